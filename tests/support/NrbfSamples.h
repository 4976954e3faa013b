/*
 * Pairs each sample file with a record that should equal it, so reading can be checked against the
 * model and writing against the bytes. Fixture and FixtureText load the files, while SamplePlayer
 * and SampleGame build the expected records, using BoolList and FloatList for the nested lists.
 */
#pragma once
// The records held by the sample files in tests/fixtures/nrbf (written by .NET's own formatter),
// built by hand in the generic model, and helpers to load the files.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "platform/io/Nrbf.h"

namespace nrbftest {

inline constexpr const char* kSampleLibrary =
    "SaveRef, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(CARCOMBAT_SOURCE_DIR) / "tests" / "fixtures" / "nrbf" / name;
}

inline std::vector<std::uint8_t> Fixture(const std::string& name) {
    return platform::File::ReadAllBytes(FixturePath(name));
}

// Copies byte for byte, so zero bytes and line endings survive.
inline std::string FixtureText(const std::string& name) {
    const std::vector<std::uint8_t> bytes = Fixture(name);
    return std::string(bytes.begin(), bytes.end());
}

// Each inner vector becomes one array and empty ones are kept: {{true, false}, {false}, {}} gives
// three arrays of lengths 2, 1 and 0.
inline platform::NrbfList BoolList(std::vector<std::vector<bool>> entries) {
    std::vector<platform::NrbfArray> arrays(entries.begin(), entries.end());
    return platform::NrbfList::Built(platform::NrbfPrimitive::Bool, std::move(arrays));
}

// The same construction as BoolList, with four floats per entry where SamplePlayer uses it for
// colours.
inline platform::NrbfList FloatList(std::vector<std::vector<float>> entries) {
    std::vector<platform::NrbfArray> arrays(entries.begin(), entries.end());
    return platform::NrbfList::Built(platform::NrbfPrimitive::Float, std::move(arrays));
}

/// player-sample.vx, every value as the reference reader prints it.
inline platform::NrbfRecord SamplePlayer(const std::string& library = kSampleLibrary) {
    // Values are spelled with their exact types, such as std::int32_t and std::string, so that no
    // literal picks the member's type by conversion. The lists kept per car all have three
    // entries, and the empty third entry of OwnedAdd and actives covers a car without add-ons.
    platform::NrbfRecord r("DataSave");
    r.libraryName = library;
    r.Add("Money", std::int32_t{1234})
        .Add("ELO", 1012.5f)
        .Add("GameToRank", std::int32_t{3})
        .Add("OwnedCars", platform::NrbfArray(std::vector<bool>{true, false, true}))
        .Add("OwnedAdd", BoolList({{true, false}, {false}, {}}))
        .Add("OwnedColors",
             BoolList({{true, false, false, true}, {true, false, false, false}, {true, true, true, true}}))
        .Add("currentCar", std::int32_t{2})
        .Add("currentArena", std::int32_t{1})
        .Add("currentGameMode", std::string("DeathMatch"))
        .Add("Control", std::int32_t{4})
        .Add("HighScoreRounds", std::int32_t{17})
        .Add("HighScoreSeconds", std::int32_t{905})
        .Add("actives", BoolList({{true, false}, {false}, {}}))
        .Add("activeColors",
             FloatList({{1.0f, 0.0f, 0.0f, 1.0f}, {0.25f, 0.5f, 0.75f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}))
        .Add("username", std::string("racer1"))
        .Add("logged", true)
        .Add("OwnedLevels", platform::NrbfArray(std::vector<bool>{true, false, false, true}))
        .Add("tutorial", false)
        .Add("wiki", true);
    return r;
}

/// game-sample.vx.
inline platform::NrbfRecord SampleGame(const std::string& library = kSampleLibrary) {
    // currentArena is 2 here but 1 in the player sample, so mixing up the two records shows.
    platform::NrbfRecord r("GameDataSave");
    r.libraryName = library;
    r.Add("currentArena", std::int32_t{2})
        .Add("currentRound", std::int32_t{7})
        .Add("currentContatore", std::int32_t{6})
        .Add("timer", 321.75f);
    return r;
}

}  // namespace nrbftest
