// The e-mail check: a table of addresses, a long run of labels that would stall a backtracking
// engine, and agreement with a backtracking engine running the pattern on generated short ASCII
// strings (where its ASCII-only \w is the same class).
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "accounts/Login/EmailAddress.h"

namespace {

struct AddressCase {
    std::string address;
    bool passes;
};

TEST(EmailAddressTest, AddressesAsThePatternReadsThem) {
    const AddressCase cases[] = {
        {"racer@example.com", true},
        {"racer.one@example.com", true},
        {"Racer.One@example.co.uk", true},
        {"a@example.com", true},
        {"ab@example.com", true},
        {"a-b_c@ex-ample.info", true},
        {"1@example.com", false},  // a lone one-character word must be a letter a-z or A-Z
        {"_@example.com", false},
        {"12@example.com", true},
        {"a@10.0.0.255", true},
        {"a@010.1.1.1", true},
        {"a@0.0.0.0", true},
        {"a@256.1.1.1", false},
        {"a@1.2.3", false},
        {"a@1.2.3.4.5", false},
        {"a@1.2.3.4a", false},
        {"racer@example.abcde", false},  // the last label has two to four letters
        {"racer@example.c", false},
        {"racer@example.c0m", false},
        {"a+b@example.com", false},
        {"racer@example.com\n", false},  // nothing after the address, not even a line break
        {"racer@example.com\r\nBcc: x@example.com", false},
        {"racer@example.com,x@example.com", false},
        {"racer@@example.com", false},
        {"racer@a@example.com", false},
        {"@example.com", false},
        {"racer@", false},
        {"racer", false},
        {"", false},
        {".racer@example.com", false},
        {"racer.@example.com", false},
        {"ra..cer@example.com", false},
        {"racer@example..com", false},
        {"racer@e.com", false},   // a label has at least two characters
        {"racer@1x.com", false},  // and starts with a letter a-z or A-Z
        {"racer@ex_ample.com", true},
        {"racer@äx.com", false},
        {"racer@xä.com", true},
        {"ärger@example.com", true},  // a word character is a letter of any script
        {"ä@example.com", false},     // but a lone letter must be a-z or A-Z
        {"äb@example.com", true},
        {"٣٤@example.com", true},  // digits of any script
        {"ra cer@example.com", false},
        {std::string("ra\xffr@example.com"), false},
    };
    for (const AddressCase& c : cases) {
        EXPECT_EQ(accounts::MatchesEmailPattern(c.address), c.passes) << "\"" << c.address << "\"";
    }
}

TEST(EmailAddressTest, ALongRunOfLabelsIsAnsweredAtOnce) {
    std::string labels;
    for (int i = 0; i < 5000; ++i) labels += "aaaaaaaa.";
    EXPECT_FALSE(accounts::MatchesEmailPattern(labels));
    EXPECT_FALSE(accounts::MatchesEmailPattern(labels + "@example.com"));
    EXPECT_TRUE(accounts::MatchesEmailPattern(labels + "a@example.com"));
    EXPECT_TRUE(accounts::MatchesEmailPattern("a@" + labels + "com"));
    EXPECT_FALSE(accounts::MatchesEmailPattern("a@" + labels + "!"));
}

TEST(EmailAddressTest, AgreesWithABacktrackingEngineOnShortAsciiStrings) {
    // The pattern as a .NET engine reads it, for a whole-string match: "$" also matches before a
    // final line break there, and regex_match does not, which is the rule the check keeps.
    const std::regex pattern(accounts::kEmailPattern, std::regex::ECMAScript);
    const std::string alphabet = "ab1Z_-.@9025";
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 12);
    int accepted = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int size = length(random);
        for (int i = 0; i < size; ++i) text.push_back(alphabet[pick(random)]);
        // Half of the strings get a plausible shape, so that both answers are common.
        if (n % 2 == 0) text = text.substr(0, text.size() / 2) + "@" + text.substr(text.size() / 2) + ".ab";
        const bool expected = std::regex_match(text, pattern);
        accepted += expected ? 1 : 0;
        ASSERT_EQ(accounts::MatchesEmailPattern(text), expected) << "\"" << text << "\"";
    }
    EXPECT_GT(accepted, 500) << "the generated strings reach the accepting paths";
}

}  // namespace
