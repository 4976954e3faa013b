/*
 * Checks the functions that tell the game mode from the manager component on the match object.
 * Each call of Expect builds a fresh world with one manager type and compares the answers with a
 * row of expected values. The last test leaves the world empty, to fix the answers given when
 * nothing is found.
 */
#include <gtest/gtest.h>

#include "common/MatchObject.h"
#include "match/ModeManagers.h"
#include "platform/core/World.h"

namespace {

using namespace platform;

template <class Manager>
void MakeMatchObject() {
    GameObject& m = GameObject::Create("RaceManager");
    m.SetTag("Racemanager");
    m.AddComponent<Manager>();
}

// Rows are filled by position, so the order of these fields must match the rows in the test below.
struct Answers {
    bool deathMatch, singleDeathMatch, singleSurvival, pickUpsForComputerCars, lapRace;
};

template <class Manager>
void Expect(const Answers& a, const char* exitType) {
    World world;
    MakeMatchObject<Manager>();
    SCOPED_TRACE(exitType);
    EXPECT_EQ(match::IsDeathMatch(), a.deathMatch);
    EXPECT_EQ(match::IsSinglePlayerDeathMatch(), a.singleDeathMatch);
    EXPECT_EQ(match::IsSinglePlayerSurvival(), a.singleSurvival);
    EXPECT_EQ(match::ComputerCarsTakePickUps(), a.pickUpsForComputerCars);
    EXPECT_EQ(match::IsLapRace(), a.lapRace);
    Component* exit = match::PauseExitManager();
    // A null exitType means that no exit manager is expected, as for RaceManagerRacer.
    if (exitType == nullptr) {
        EXPECT_EQ(exit, nullptr);
    } else {
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->TypeName(), exitType);
    }
}

TEST(MatchObjectTest, EachManagerAnswersTheModeTests) {
    Expect<RaceManager>({false, false, true, false, false}, "RaceManager");
    // Two-player survival is not "survival" for the fall-out check, but pick-ups treat it as such.
    Expect<MP_RaceManager>({false, false, false, false, false}, "MP_RaceManager");
    Expect<RaceManagerRacer>({false, false, false, true, true}, nullptr);
    Expect<RaceManager_DeathMatch>({true, true, false, true, false}, "RaceManager_DeathMatch");
    Expect<MP_RaceManager_DeathMatch>({true, false, false, true, false}, "MP_RaceManager_DeathMatch");
}

TEST(MatchObjectTest, NoMatchObjectAnswersNo) {
    World world;
    EXPECT_EQ(match::FindByName(), nullptr);
    EXPECT_FALSE(match::IsDeathMatch());
    EXPECT_FALSE(match::IsSinglePlayerSurvival());
    // Pick-ups for computer cars are the exception: without a match object the answer is yes.
    EXPECT_TRUE(match::ComputerCarsTakePickUps());
    EXPECT_EQ(match::PauseExitManager(), nullptr);
}

}  // namespace
