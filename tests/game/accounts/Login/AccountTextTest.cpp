// The texts the account forms read and write: the log-in bonus of an "ok" reply and the
// invariant lower-casing of names.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "accounts/Login/AccountForms.h"

namespace {

// Checks three stateless text and number helpers against fixed inputs: reading the bonus from a
// reply, adding within the int range, and lower-casing UTF-8 names.
TEST(AccountTextTest, LoginBonusReadsTheSecondBarPartWithoutSemicolons) {
    struct Case {
        const char* reply;
        std::optional<int> bonus;
    };
    // Outer spaces and a single sign are accepted; an empty part, leftover characters or a value
    // beyond int gives no bonus, so 2147483647 passes and 2147483648 does not.
    const Case cases[] = {
        {"ok|50;", 50},
        {"ok|7", 7},
        {"ok|;5;", 5},
        {"ok|5|9;", 5},
        {"ok|-3;", -3},
        {"ok| 12 ;", 12},
        {"ok|+4", 4},
        {"ok", std::nullopt},
        {"ok|", std::nullopt},
        {"ok||5;", std::nullopt},
        {"ok|x;", std::nullopt},
        {"ok|5x;", std::nullopt},
        {"ok|+-4", std::nullopt},
        {"ok|2147483647;", INT_MAX},
        {"ok|2147483648;", std::nullopt},
        {"ok|99999999999;", std::nullopt},
        {"ok|-2147483649;", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(accounts::LoginBonus(c.reply), c.bonus) << c.reply;
}

TEST(AccountTextTest, AddSaturatedHoldsAtTheIntBounds) {
    // The true sum, 2147484000, is 353 above INT_MAX.
    EXPECT_EQ(accounts::AddSaturated(1000, 2147483000), INT_MAX);
    EXPECT_EQ(accounts::AddSaturated(-1000, INT_MIN), INT_MIN);
    EXPECT_EQ(accounts::AddSaturated(350, 50), 400);
}

TEST(AccountTextTest, LowerInvariantLowersLettersOfEveryScriptAndKeepsStrayBytes) {
    EXPECT_EQ(accounts::LowerInvariant("RacerOne"), "racerone");
    EXPECT_EQ(accounts::LowerInvariant("ÄRGER Ωmega"), "ärger ωmega");
    EXPECT_EQ(accounts::LowerInvariant("Big Player 7"), "big player 7");
    // The literal is split because "\xffB" would read B as another hex digit. The lone 0xFF is not
    // valid UTF-8 and must come through unchanged.
    EXPECT_EQ(accounts::LowerInvariant(std::string("A\xff"
                                                   "B",
                                                   3)),
              std::string("a\xff"
                          "b",
                          3));
    EXPECT_EQ(accounts::LowerInvariant("İ"), "i") << "no language's special rule";
}

}  // namespace
