/*
 * Converts the player profile to and from its stored record, field by field. ToRecord adds the
 * members in the stored order, and FromRecord checks the class name and the member count before it
 * reads each member by name. The lists of arrays pass through ToList and FromList, which are each
 * other's inverse. A new field has to be added to the class, to kMembers and to both conversions
 * together.
 */
#include "frontend/Data/DataSave.h"

#include <array>
#include <string_view>

using platform::NrbfArray;
using platform::NrbfError;
using platform::NrbfList;
using platform::NrbfPrimitive;
using platform::NrbfRecord;

static_assert(sizeof(int) == 4, "save records store 32-bit integers");

namespace {

// FromRecord compares a record's member count with the length of this list, 19, so the list has to
// grow or shrink with the members that ToRecord adds.
constexpr std::array<std::string_view, 19> kMembers = {
    "Money",      "ELO",          "GameToRank",      "OwnedCars", "OwnedAdd",        "OwnedColors",
    "currentCar", "currentArena", "currentGameMode", "Control",   "HighScoreRounds", "HighScoreSeconds",
    "actives",    "activeColors", "username",        "logged",    "OwnedLevels",     "tutorial",
    "wiki"};

template <typename T>
NrbfList ToList(NrbfPrimitive type, const std::vector<std::vector<T>>& entries) {
    return NrbfList::Built(type, std::vector<NrbfArray>(entries.begin(), entries.end()));
}

// Turns a stored list back into nested vectors, keeping the order of the entries.
template <typename T>
std::vector<std::vector<T>> FromList(const NrbfRecord& record, std::string_view name, NrbfPrimitive type) {
    const platform::NrbfEntries& items = record.List(name, type).items;
    // Nulls are refused before anything is copied, so the result has as many entries as the stored
    // list and entry i stays entry i; a skipped null would shift the later ones.
    if (items.NullCount() != 0)
        throw NrbfError(record.className + "." + std::string(name) + " holds a null entry");
    std::vector<std::vector<T>> entries;
    entries.reserve(items.size());
    for (const platform::NrbfEntries::Entry& item : items.Present())
        entries.push_back(std::get<std::vector<T>>(item.second));
    return entries;
}

}  // namespace

NrbfRecord DataSave::ToRecord() const {
    NrbfRecord r(kClassName);
    // The braces refuse a narrowing conversion at compile time; together with the size assertion
    // above, this keeps every int field whole in its 32-bit member.
    r.Add("Money", std::int32_t{Money})
        .Add("ELO", ELO)
        .Add("GameToRank", std::int32_t{GameToRank})
        .Add("OwnedCars", NrbfArray(OwnedCars))
        .Add("OwnedAdd", ToList(NrbfPrimitive::Bool, OwnedAdd))
        .Add("OwnedColors", ToList(NrbfPrimitive::Bool, OwnedColors))
        .Add("currentCar", std::int32_t{currentCar})
        .Add("currentArena", std::int32_t{currentArena})
        .Add("currentGameMode", currentGameMode)
        .Add("Control", std::int32_t{Control})
        .Add("HighScoreRounds", std::int32_t{HighScoreRounds})
        .Add("HighScoreSeconds", std::int32_t{HighScoreSeconds})
        .Add("actives", ToList(NrbfPrimitive::Bool, actives))
        .Add("activeColors", ToList(NrbfPrimitive::Float, activeColors))
        .Add("username", username)
        .Add("logged", logged)
        .Add("OwnedLevels", NrbfArray(OwnedLevels))
        .Add("tutorial", tutorial)
        .Add("wiki", wiki);
    return r;
}

DataSave DataSave::FromRecord(const NrbfRecord& r) {
    if (r.className != kClassName) throw NrbfError("a " + r.className + " record is not a " + kClassName);
    // Reading by name cannot notice a surplus member, so the count does: a record with all 19
    // known members and one more has 20 and is refused here.
    if (r.members.size() != kMembers.size()) throw NrbfError("a DataSave record with unexpected members");
    DataSave d;
    d.Money = r.Int32("Money");
    d.ELO = r.Float("ELO");
    d.GameToRank = r.Int32("GameToRank");
    d.OwnedCars = r.BoolArray("OwnedCars");
    d.OwnedAdd = FromList<bool>(r, "OwnedAdd", NrbfPrimitive::Bool);
    d.OwnedColors = FromList<bool>(r, "OwnedColors", NrbfPrimitive::Bool);
    d.currentCar = r.Int32("currentCar");
    d.currentArena = r.Int32("currentArena");
    d.currentGameMode = r.String("currentGameMode");
    d.Control = r.Int32("Control");
    d.HighScoreRounds = r.Int32("HighScoreRounds");
    d.HighScoreSeconds = r.Int32("HighScoreSeconds");
    d.actives = FromList<bool>(r, "actives", NrbfPrimitive::Bool);
    d.activeColors = FromList<float>(r, "activeColors", NrbfPrimitive::Float);
    d.username = r.String("username");
    d.logged = r.Bool("logged");
    d.OwnedLevels = r.BoolArray("OwnedLevels");
    d.tutorial = r.Bool("tutorial");
    d.wiki = r.Bool("wiki");
    return d;
}
