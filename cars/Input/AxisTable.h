#pragma once
// The name-to-slot lookup shared by both players' input tables: each table lists its slots once,
// and GetAxis/SetAxis compare names exactly (case-sensitive), ignoring names not in the list.
#include <string>
#include <utility>

template <class Table, std::size_t N>
using AxisSlots = std::pair<const char*, float Table::*>[N];

template <class Table, std::size_t N>
float* FindAxisSlot(Table& table, const AxisSlots<Table, N>& slots, const std::string& name) {
    for (const auto& slot : slots) {
        if (name == slot.first) return &(table.*(slot.second));
    }
    return nullptr;
}
