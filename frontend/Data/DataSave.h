#pragma once
// The player save record: the profile as the player save file "/player.vx" holds it.

#include <string>
#include <vector>

#include "platform/io/Nrbf.h"

/// The player profile record. Its fields, in this order and with these types, are the members of
/// the stored class "DataSave"; lists are stored as generic lists of arrays.
class DataSave {
public:
    static constexpr const char* kClassName = "DataSave";

    DataSave() = default;

    int Money = 0;
    float ELO = 0.0f;
    int GameToRank = 0;
    std::vector<bool> OwnedCars;
    std::vector<std::vector<bool>> OwnedAdd;
    std::vector<std::vector<bool>> OwnedColors;
    int currentCar = 0;
    int currentArena = 0;
    std::string currentGameMode;
    int Control = 0;
    int HighScoreRounds = 0;
    int HighScoreSeconds = 0;
    std::vector<std::vector<bool>> actives;
    std::vector<std::vector<float>> activeColors;  ///< red, green, blue, alpha per car
    std::string username;
    bool logged = false;
    std::vector<bool> OwnedLevels;
    bool tutorial = false;
    bool wiki = false;

    /// The stored form.
    platform::NrbfRecord ToRecord() const;

    /// Reads the stored form. Throws platform::NrbfError for a record that is not a "DataSave" with
    /// exactly these members and types, or whose lists hold a null array. A null string reads as "".
    static DataSave FromRecord(const platform::NrbfRecord& record);

    bool operator==(const DataSave&) const = default;
};
