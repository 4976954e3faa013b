/*
 * Checks how settings load from JSON files and how the JSON reader and writer behave at their
 * limits. The settings tests write a defaults file and sometimes a user file into a temporary
 * folder, point the content root at it, call Settings::Load and read values back by dotted key.
 * Content root and Settings are static state shared by the whole process, so the root is saved
 * before a test changes it and put back afterwards. The JSON tests need no root and work on text
 * or on files they write themselves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/Errors.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"

namespace platform::test {
namespace {

TEST(SettingsTest, UserFileOverridesKeysAndKeepsTheRest) {
    const std::string dir = ::testing::TempDir() + "settings_test";
    std::filesystem::create_directories(dir);
    WriteJsonFile(
        dir + "/settings.json",
        ParseJson(R"({"web": {"baseUrl": "", "timeout": 30}, "boot": {"scene": "Main Menù_NEW"}})", "d"));
    WriteJsonFile(dir + "/user.json", ParseJson(R"({"web": {"baseUrl": "https://127.0.0.1:8443"}})", "u"));
    // The root is switched only around Load. The lookups below run after it has been restored, so
    // they also show that Load keeps the values and does not go back to the folder for them.
    const std::string previous = Content::root();
    Content::SetRoot(dir);
    Settings::Load(dir + "/user.json");
    Content::SetRoot(previous);
    EXPECT_EQ(Settings::GetString("web.baseUrl"), "https://127.0.0.1:8443");
    // Objects merge key by key: the user file has a "web" object without "timeout", and the
    // default 30 must survive next to the overridden baseUrl.
    EXPECT_EQ(Settings::GetInt("web.timeout"), 30);
    EXPECT_EQ(Settings::GetString("boot.scene"), "Main Menù_NEW");
    EXPECT_EQ(Settings::GetString("missing.key", "fallback"), "fallback");
    Settings::Put("dev.deviceType", Value(2));
    EXPECT_EQ(Settings::GetInt("dev.deviceType"), 2);
}

// Writes text byte for byte, in binary mode and without going through the JSON writer, so
// malformed or wrongly typed content can reach the loader. The ASSERT inside requires a void
// return type.
void WriteText(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

TEST(SettingsTest, ValuesOfTheWrongTypeOrOutOfRangeAreErrorsNamingFileAndKey) {
    const std::string dir = ::testing::TempDir() + "settings_rules_test";
    std::filesystem::create_directories(dir);
    WriteText(dir + "/settings.json",
              R"({"physics": {"fixedStep": 0.02}, "web": {"timeoutSeconds": 30, "baseUrl": ""},
                  "mail": {"port": 587}, "save": {"libraryName": "Lib"}})");
    // The ranges include both ends unless the last argument of Number is true, which opens the
    // lower one: a timeout of 0 is refused as outside (0, 3600], while 3600 itself belongs to the
    // range. Text takes a flag that forbids the empty string and a limit counted in bytes.
    const std::vector<SettingRule> rules = {
        SettingRule::Number("physics.fixedStep", 0.001, 0.1),
        SettingRule::Number("web.timeoutSeconds", 0.0, 3600.0, true),
        SettingRule::Whole("mail.port", 1, 65535),
        SettingRule::Text("save.libraryName", true, 16),
        SettingRule::Flag("dev.internetReachable"),
    };
    const std::string previous = Content::root();
    Content::SetRoot(dir);
    // An empty path means no user file, so only the defaults are read. They satisfy the rules,
    // which gives the loop below a known good state to compare with.
    Settings::Load({}, rules);
    const double before = Settings::GetNumber("physics.fixedStep");

    // Each pair holds a user file and the start of the message expected after "user.json: ". The
    // long library name has 28 bytes against a limit of 16.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"physics": {"fixedStep": 0}})", "physics.fixedStep: 0 is outside [0.001, 0.1]"},
        {R"({"physics": {"fixedStep": -0.02}})", "physics.fixedStep: -0.02 is outside"},
        {R"({"physics": {"fixedStep": 1e9}})", "physics.fixedStep: 1000000000 is outside"},
        {R"({"physics": {"fixedStep": "fast"}})", "physics.fixedStep: expected a number, found a string"},
        {R"({"physics": 3})", "physics: expected an object, found a number"},
        {R"({"web": {"timeoutSeconds": 1e30}})", "web.timeoutSeconds: 1e+30 is outside (0, 3600]"},
        {R"({"web": {"timeoutSeconds": 0}})", "web.timeoutSeconds: 0 is outside (0, 3600]"},
        {R"({"web": {"baseUrl": 5}})", "web.baseUrl: expected a string, found a number"},
        {R"({"mail": {"port": 58.7}})", "mail.port: 58.7 is not a whole number"},
        {R"({"mail": {"port": 70000}})", "mail.port: 70000 is outside [1, 65535]"},
        {R"({"save": {"libraryName": ""}})", "save.libraryName: must not be empty"},
        {R"({"save": {"libraryName": "A library name of many bytes"}})", "save.libraryName: 28 bytes long"},
        {R"({"dev": {"internetReachable": "yes"}})", "dev.internetReachable: expected a boolean"},
        {"[1, 2, 3]", "settings must be one JSON object, found an array"},
        {"null", "settings must be one JSON object, found null"},
    };
    for (const auto& [text, expected] : cases) {
        WriteText(dir + "/user.json", text);
        try {
            Settings::Load(dir + "/user.json", rules);
            ADD_FAILURE() << "taken: " << text;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(dir + "/user.json: " + expected), std::string::npos)
                << e.what();
        }
        // Load must check everything before it replaces anything. The step of 0.02 read earlier
        // has to be there still after every refused file.
        EXPECT_EQ(Settings::GetNumber("physics.fixedStep"), before) << "a refused file changed the settings";
    }
    // The defaults file is held to the same rules.
    WriteText(dir + "/settings.json", R"({"physics": {"fixedStep": 0}})");
    // EXPECT rather than ASSERT, so that a failure here still reaches the line that restores the
    // root.
    EXPECT_THROW(Settings::Load({}, rules), LoadError);
    Content::SetRoot(previous);
}

TEST(SettingsTest, JsonRoundTripKeepsOrderAndShortNumbers) {
    Value v = Value::MakeObject();
    // 0.1f widened to double is about 0.100000001, so printing "0.1" needs the shortest form that
    // fits a float. Setting b before a shows that members keep insertion order and are not sorted.
    v.Set("b", Value(0.1f));
    v.Set("a", Value(1000.0f));
    EXPECT_EQ(ToJson(v, false), R"({"b":0.1,"a":1000})");
    EXPECT_THROW(ParseJson("{", "x.json"), LoadError);
}

TEST(SettingsTest, DeepNestingIsAnErrorNamingTheFile) {
    // Puts a 0 inside depth pairs of brackets: nested(2, "[", "]") gives "[[0]]".
    const auto nested = [](std::size_t depth, const std::string& open, const std::string& close) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += open;
        text += "0";
        for (std::size_t i = 0; i < depth; ++i) text += close;
        return text;
    };
    const std::string dir = ::testing::TempDir() + "deep_json_test";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        std::string text;
    };
    // One level of children.json opens both an object and an array, so 20000 repeats are 40000
    // levels deep, plus the two outer ones.
    const Case cases[] = {
        {"arrays.json", nested(100000, "[", "]")},
        {"objects.json", "{\"a\":" + nested(100000, "{\"a\":", "}") + "}"},
        {"children.json", "{\"objects\":[" + nested(20000, "{\"name\":\"n\",\"children\":[", "]}") + "]}"},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name;
        {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(c.text.data(), 1, c.text.size(), f);
            std::fclose(f);
        }
        try {
            (void)ReadJsonFile(path);
            ADD_FAILURE() << c.name << " was read";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
        }
    }
    // At the limit, brackets inside strings not counted, the text still reads.
    EXPECT_NO_THROW((void)ParseJson(nested(kMaxJsonDepth, "[", "]"), "limit.json"));
    EXPECT_NO_THROW((void)ParseJson("[\"" + std::string(100000, '[') + "\"]", "text.json"));
    // The limit is inclusive: kMaxJsonDepth levels parse, and one more is an error.
    EXPECT_THROW((void)ParseJson(nested(kMaxJsonDepth + 1, "[", "]"), "over.json"), LoadError);
}

}  // namespace
}  // namespace platform::test
