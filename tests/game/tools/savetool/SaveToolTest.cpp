// Runs the real savetool executable on the sample save files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/io/File.h"
#include "tests/support/NrbfSamples.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestFolder.h"

namespace {

using Json = nlohmann::json;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// GoogleTest builds a new fixture object for each test, so folder_ is set up anew and holds the
// three stream files, the written saves and the pipe of one test.
class SaveToolTest : public ::testing::Test {
protected:
    iotest::TestFolder folder_;

    // Gives the child process three files as its standard streams and reads the output files back
    // as text. The names are fixed, so a later call overwrites them. Earlier results stay usable
    // because their text is copied into the Result before the call returns. Without an input the
    // child reads an empty file.
    Result Run(const std::vector<std::string>& args, const std::string& input = {}) {
        const auto in = folder_ / "stdin";
        const auto out = folder_ / "stdout";
        const auto err = folder_ / "stderr";
        platform::File::WriteAllBytes(in, std::vector<std::uint8_t>(input.begin(), input.end()));
        std::vector<std::string> argv = {SAVETOOL_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        Result r;
        r.status = iotest::RunProcess(argv, {in, out, err});
        r.out = iotest::ReadText(out);
        r.err = iotest::ReadText(err);
        return r;
    }

    // Gives the path, which the tool takes as an argument. nrbftest::Fixture(name) is the
    // counterpart that is compared with file contents.
    static std::string Sample(const char* name) { return nrbftest::FixturePath(name).string(); }
};

TEST_F(SaveToolTest, DumpShowsEveryFieldByName) {
    const Result player = Run({"dump", Sample("player-sample.vx")});
    ASSERT_EQ(player.status, 0) << player.err;
    // Both sides are parsed first, so key order and spacing do not count. A missing or additional
    // key still fails, because whole objects are compared.
    EXPECT_EQ(Json::parse(player.out), Json::parse(R"({
        "type": "DataSave", "Money": 1234, "ELO": 1012.5, "GameToRank": 3, "OwnedCars": [true, false, true],
        "OwnedAdd": [[true, false], [false], []],
        "OwnedColors": [[true, false, false, true], [true, false, false, false], [true, true, true, true]],
        "currentCar": 2, "currentArena": 1, "currentGameMode": "DeathMatch", "Control": 4,
        "HighScoreRounds": 17, "HighScoreSeconds": 905, "actives": [[true, false], [false], []],
        "activeColors": [[1, 0, 0, 1], [0.25, 0.5, 0.75, 1], [0, 0, 0, 1]], "username": "racer1",
        "logged": true, "OwnedLevels": [true, false, false, true], "tutorial": false, "wiki": true})"));
    const Result game = Run({"dump", Sample("game-sample.vx")});
    ASSERT_EQ(game.status, 0) << game.err;
    EXPECT_EQ(Json::parse(game.out),
              Json::parse(R"({"type": "GameDataSave", "currentArena": 2, "currentRound": 7,
                                                     "currentContatore": 6, "timer": 321.75})"));
}

TEST_F(SaveToolTest, DumpThenWriteGivesTheSampleFilesBack) {
    for (const char* name : {"player-sample.vx", "game-sample.vx"}) {
        const Result dump = Run({"dump", Sample(name)});
        ASSERT_EQ(dump.status, 0) << dump.err;
        const auto same = folder_ / "same.vx";
        // The dump's text goes in unchanged as standard input. With the sample's own library name
        // passed along, the new file has to equal the sample byte for byte.
        const Result write = Run({"write", "--library", nrbftest::kSampleLibrary, same.string()}, dump.out);
        ASSERT_EQ(write.status, 0) << write.err;
        EXPECT_EQ(platform::File::ReadAllBytes(same), nrbftest::Fixture(name)) << name;

        // Without --library the test compares content instead of bytes: the new file is dumped
        // again, and that text must equal the first dump exactly, spacing included.
        const auto ours = folder_ / "ours.vx";
        ASSERT_EQ(Run({"write", ours.string()}, dump.out).status, 0);
        EXPECT_EQ(Run({"dump", ours.string()}).out, dump.out) << name;
    }
}

TEST_F(SaveToolTest, FailuresExitNonZeroWithOneLine) {
    platform::File::WriteAllBytes(folder_ / "damaged.vx", std::vector<std::uint8_t>{0, 1, 2});
    Json numberCars = Json::parse(Run({"dump", Sample("player-sample.vx")}).out);
    // nlohmann::json turns this list into the array [1, 0]. The rest of the dump stays valid, so
    // the refusal must come from this one field, which held booleans before.
    numberCars["OwnedCars"] = {1, 0};
    // Each pair holds the arguments and the standard input. The write cases cover text that is not
    // JSON, missing keys, a string for a number, a number too large (4294967296 is 2^32, one more
    // than 32 bits hold), an unknown key, an unknown type and wrong array elements.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"dump", (folder_ / "missing.vx").string()}, ""},
        {{"dump", (folder_ / "damaged.vx").string()}, ""},
        {{"dump", Sample("README.md")}, ""},
        {{"write", (folder_ / "out.vx").string()}, "not json"},
        {{"write", (folder_ / "out.vx").string()}, R"({"type": "GameDataSave", "currentArena": 1})"},
        {{"write", (folder_ / "out.vx").string()},
         R"({"type": "GameDataSave", "currentArena": 1, "currentRound": 2, "currentContatore": 3, "timer": "x"})"},
        {{"write", (folder_ / "out.vx").string()},
         R"({"type": "GameDataSave", "currentArena": 4294967296, "currentRound": 2, "currentContatore": 3, "timer": 1})"},
        {{"write", (folder_ / "out.vx").string()},
         R"({"type": "GameDataSave", "currentArena": 1, "currentRound": 2, "currentContatore": 3, "timer": 1, "x": 0})"},
        {{"write", (folder_ / "out.vx").string()}, R"({"type": "Inventory"})"},
        {{"write", (folder_ / "out.vx").string()}, numberCars.dump()},
    };
    for (const auto& [args, input] : cases) {
        const Result r = Run(args, input);
        EXPECT_EQ(r.status, 1) << args[0] << " " << input;
        // rfind with start position 0 can match only at the very beginning, so this tests for a
        // prefix.
        EXPECT_EQ(r.err.rfind("savetool: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The write cases share this one path, so a single check shows that no refused input left a
    // file behind, not even a partial one.
    EXPECT_FALSE(platform::File::Exists(folder_ / "out.vx"));
}

TEST_F(SaveToolTest, DumpSaysWhatAPathIsWhenItIsNoSaveFile) {
    // Nothing writes to this pipe, so an ordinary blocking open for reading would wait forever.
    // The tool has to find out what the path is before it opens it, or this case hangs.
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {(folder_ / "missing.vx").string(), "no such file"},
        {folder_.Path().string(), "is a folder, not a save file"},
        {(folder_ / "pipe").string(), "is a FIFO, not a save file"},
        {"/dev/null", "is a character device, not a save file"},
    };
    for (const auto& [path, said] : cases) {
        const Result r = Run({"dump", path});
        EXPECT_EQ(r.status, 1) << path;
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    }
}

TEST_F(SaveToolTest, WriteRefusesAKeyGivenTwiceAndNestingNoSaveHas) {
    // The members stand without their braces so that a case can append more of them before closing
    // the object.
    const std::string game =
        R"("type": "GameDataSave", "currentArena": 1, "currentRound": 2, "currentContatore": 3, "timer": 1)";
    // The second case repeats a key inside an object that is itself under an unknown key, and the
    // repetition is what must be reported. Twenty levels already exceed the limit. A hundred
    // thousand must end in the same message instead of exhausting the stack.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{" + game + R"(, "currentRound": 9})", R"(the key "currentRound" is given twice)"},
        {"{" + game + R"(, "x": {"a": 1, "a": 2}})", R"(the key "a" is given twice)"},
        {std::string(20, '[') + std::string(20, ']'), "nests deeper than"},
        {std::string(100000, '[') + std::string(100000, ']'), "nests deeper than"},
    };
    for (const auto& [input, said] : cases) {
        const Result r = Run({"write", (folder_ / "out.vx").string()}, input);
        // Cuts the input because the deepest case is 200000 characters long.
        EXPECT_EQ(r.status, 1) << input.substr(0, 80);
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_FALSE(platform::File::Exists(folder_ / "out.vx"));
    // The same members without additions are accepted, which shows that the refusals above came
    // from what was added. This run creates out.vx, so it has to follow the check that the file is
    // absent.
    EXPECT_EQ(Run({"write", (folder_ / "out.vx").string()}, "{" + game + "}").status, 0);
}

}  // namespace
