/*
 * Converts the resume record to and from its four-member NRBF form, with the class name and member
 * count checked before any value is read.
 */
#include "frontend/Data/GameDataSave.h"

using platform::NrbfError;
using platform::NrbfRecord;

GameDataSave::GameDataSave(int arena, int round, int contatore, float timer)
    : currentArena(arena), currentRound(round), currentContatore(contatore), timer(timer) {}

NrbfRecord GameDataSave::ToRecord() const {
    NrbfRecord r(kClassName);
    r.Add("currentArena", std::int32_t{currentArena})
        .Add("currentRound", std::int32_t{currentRound})
        .Add("currentContatore", std::int32_t{currentContatore})
        .Add("timer", timer);
    return r;
}

GameDataSave GameDataSave::FromRecord(const NrbfRecord& r) {
    if (r.className != kClassName) throw NrbfError("a " + r.className + " record is not a " + kClassName);
    // The 4 matches the four Add calls in ToRecord and must change with them, or records just
    // written would be refused on load.
    if (r.members.size() != 4) throw NrbfError("a GameDataSave record with unexpected members");
    return GameDataSave(r.Int32("currentArena"), r.Int32("currentRound"), r.Int32("currentContatore"),
                        r.Float("timer"));
}
