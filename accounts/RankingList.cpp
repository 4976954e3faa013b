/*
 * Turns ranking text into records by cutting it at ";" and each piece at "|", with a strict read
 * for the two numbers. The first piece that does not read ends the parse with nullopt, so a caller
 * gets the full list or none.
 */
#include "accounts/RankingList.h"

#include <charconv>

namespace {

// The parts are views into the text and must not outlive it. "a;" gives "a" and "", and an empty
// text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

/// A decimal integer in int range, the whole text and nothing else.
std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') return std::nullopt;  // from_chars takes no sign but '-'
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x".
    if (error != std::errc() || end != last || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<Record>> ParseRankingList(std::string_view text) {
    std::vector<Record> records;
    for (std::string_view piece : Split(text, ';')) {
        if (piece.empty()) continue;
        const std::vector<std::string_view> fields = Split(piece, '|');
        if (fields.size() < 4) return std::nullopt;
        const std::optional<int> score = ReadInt(fields[1]);
        const std::optional<int> seconds = ReadInt(fields[2]);
        if (!score || !seconds) return std::nullopt;
        records.emplace_back(std::string(fields[0]), *score, *seconds, std::string(fields[3]));
    }
    // An empty text ends here with no records: an empty list, not a failure.
    return records;
}
