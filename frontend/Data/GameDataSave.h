#pragma once
// The resume save record: one single-player survival match left through save and exit, as the
// resume save file "/game.vx" holds it.

#include "platform/io/Nrbf.h"

/// Its fields, in this order, are the members of the stored class "GameDataSave".
class GameDataSave {
public:
    static constexpr const char* kClassName = "GameDataSave";

    int currentArena = 0;      ///< level of the saved match
    int currentRound = 0;      ///< round reached
    int currentContatore = 0;  ///< the survival manager's round counter
    float timer = 0.0f;        ///< seconds played

    GameDataSave() = default;
    GameDataSave(int arena, int round, int contatore, float timer);

    /// The stored form.
    platform::NrbfRecord ToRecord() const;

    /// Reads the stored form. Throws platform::NrbfError for a record that is not a "GameDataSave"
    /// with exactly these members and types.
    static GameDataSave FromRecord(const platform::NrbfRecord& record);

    bool operator==(const GameDataSave&) const = default;
};
