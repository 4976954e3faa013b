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
    const std::string previous = Content::root();
    Content::SetRoot(dir);
    Settings::Load(dir + "/user.json");
    Content::SetRoot(previous);
    EXPECT_EQ(Settings::GetString("web.baseUrl"), "https://127.0.0.1:8443");
    EXPECT_EQ(Settings::GetInt("web.timeout"), 30);
    EXPECT_EQ(Settings::GetString("boot.scene"), "Main Menù_NEW");
    EXPECT_EQ(Settings::GetString("missing.key", "fallback"), "fallback");
    Settings::Put("dev.deviceType", Value(2));
    EXPECT_EQ(Settings::GetInt("dev.deviceType"), 2);
}

TEST(SettingsTest, JsonRoundTripKeepsOrderAndShortNumbers) {
    Value v = Value::MakeObject();
    v.Set("b", Value(0.1f));
    v.Set("a", Value(1000.0f));
    EXPECT_EQ(ToJson(v, false), R"({"b":0.1,"a":1000})");
    EXPECT_THROW(ParseJson("{", "x.json"), LoadError);
}

}  // namespace
}  // namespace platform::test
