/*
 * Checks how the hub's profile is created, restored, spent from and saved, mostly by comparing the
 * hub's fields with the player file read back. A test puts its files in the data folder, Build
 * makes the hub for a catalogue, and OpenHub runs the start-up, which loads or creates the
 * profile, fits it to the catalogue and writes it back. Files must therefore be in place before
 * OpenHub, and between Build and OpenHub no profile can be saved. The snapshot tests need none of
 * this and use a bare SelectionMenuManager.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "frontend/Data/GameSaveSystem.h"
#include "frontend/Data/SaveFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HubFixture.h"
#include "tests/support/TestFolder.h"

namespace hubtest {
namespace {

// NaN is unequal to itself, so where it is expected the tests ask std::isnan instead of comparing.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---- a new profile ---------------------------------------------------------------------------------

struct DeviceCase {
    // The device set before the start-up, and the Control value that the new profile must then
    // hold.
    DeviceType device;
    int control;
};
void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << "device " << static_cast<int>(c.device);
}

class NewProfileTest : public HubFixture, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(NewProfileTest, StartsWithTheDefaultsAndEachCarInItsBodyColour) {
    // Has to come before OpenHub, because the start-up picks the control scheme from the device
    // type.
    Application::SetDeviceType(GetParam().device);
    const CatalogueSpec spec = SmallCatalogue();
    Build(spec);
    OpenHub();

    ASSERT_TRUE(hub->profileReady());
    const DataSave saved = Saved();  // a new profile is on disk at once
    EXPECT_EQ(saved.Control, GetParam().control);
    EXPECT_EQ(saved.Money, 350);
    EXPECT_EQ(saved.ELO, 1000.0f);
    EXPECT_EQ(saved.GameToRank, 10);
    EXPECT_EQ(saved.OwnedCars, (std::vector<bool>{false, false}));  // car 0 is the splash's gift
    EXPECT_EQ(saved.OwnedLevels, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(saved.currentGameMode, "Survival");
    EXPECT_EQ(saved.currentCar, 0);
    EXPECT_EQ(saved.currentArena, 0);
    // One inner list for each car, as long as that car's add-ons: two for car 0, none for car 1.
    // The active flags and the price table have the same shape.
    EXPECT_EQ(saved.OwnedAdd, (std::vector<std::vector<bool>>{{false, false}, {}}));
    EXPECT_EQ(saved.actives, saved.OwnedAdd);
    // Both cars have four colour flags, one for each palette entry, and own only entry 0.
    EXPECT_EQ(saved.OwnedColors, (std::vector<std::vector<bool>>(2, {true, false, false, false})));
    // The colour in use is the car's body colour, one set of four components for each car, and not
    // the owned palette entry.
    EXPECT_EQ(saved.activeColors,
              (std::vector<std::vector<float>>{{1.0f, 0.5f, 0.0f, 1.0f}, {0.8f, 0.0f, 0.0f, 1.0f}}));
    EXPECT_EQ(hub->AddCost, (std::vector<std::vector<int>>{{15, 15}, {}}));
    EXPECT_EQ(Label("Money")->text, "350Cr");
    EXPECT_EQ(Label("DMRankings/CurrentRankELO")->text, "1000");
}

// Supplies the last part of the test name, which must consist of letters, digits and underscores;
// the printed form "device 1" would not do.
std::string DeviceName(const ::testing::TestParamInfo<DeviceCase>& info) {
    switch (info.param.device) {
        case DeviceType::Handheld:
            return "Handheld";
        case DeviceType::Console:
            return "Console";
        case DeviceType::Desktop:
            return "Desktop";
        default:
            return "Unknown";
    }
}

// A device of unknown type gets the same scheme as a handheld one, 5; console and desktop share 4.
INSTANTIATE_TEST_SUITE_P(Devices, NewProfileTest,
                         ::testing::Values(DeviceCase{DeviceType::Handheld, 5},
                                           DeviceCase{DeviceType::Console, 4},
                                           DeviceCase{DeviceType::Desktop, 4},
                                           DeviceCase{DeviceType::Unknown, 5}),
                         DeviceName);

// ---- restoring and fitting a saved profile ---------------------------------------------------------

struct RestoreCase {
    const char* name;
    // Run inside the test to make the catalogue. The record is derived from it, so both change
    // functions start from lists that already have the right sizes.
    std::function<CatalogueSpec()> catalogue;
    std::function<void(DataSave&)> saved;     // changes to a record that fits the catalogue
    std::function<void(DataSave&)> expected;  // changes to that record that the start-up writes back
};
void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

class RestoreTest : public HubFixture, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, WritesBackTheRecordFittedToTheCatalogue) {
    const CatalogueSpec spec = GetParam().catalogue();
    DataSave record = RecordFor(spec);
    // Copied before the record is changed. Both start from the same fitting record, so a compared
    // field that neither function touches must come through the start-up unaltered.
    DataSave expected = record;
    GetParam().saved(record);
    GetParam().expected(expected);
    // The altered record is on disk before the hub exists; the start-up then reads it like a save
    // left by an earlier session.
    SaveSystem::SavePlayer(record);
    Build(spec);
    OpenHub();

    ASSERT_TRUE(hub->profileReady());
    // Read from the file and not from the hub, because the fitted lists must also be written back.
    const DataSave written = Saved();
    EXPECT_EQ(written.OwnedCars, expected.OwnedCars);
    EXPECT_EQ(written.OwnedAdd, expected.OwnedAdd);
    EXPECT_EQ(written.actives, expected.actives);
    EXPECT_EQ(written.OwnedColors, expected.OwnedColors);
    EXPECT_EQ(written.activeColors, expected.activeColors);
    EXPECT_EQ(written.OwnedLevels, expected.OwnedLevels);
    EXPECT_EQ(written.currentCar, expected.currentCar);
    EXPECT_EQ(written.currentArena, expected.currentArena);
    // A rating that is not a number would fail EXPECT_EQ even when it was kept correctly.
    if (std::isnan(expected.ELO)) {
        EXPECT_TRUE(std::isnan(written.ELO));
    } else {
        EXPECT_EQ(written.ELO, expected.ELO);
    }
    EXPECT_EQ(written.Money, expected.Money);
    EXPECT_EQ(written.Control, expected.Control);
    // The add-on price table follows the templates, not the save.
    ASSERT_EQ(hub->AddCost.size(), spec.cars.size());
    // The size check above ends the test on a mismatch, so this loop cannot index past the end of
    // AddCost.
    for (std::size_t i = 0; i < spec.cars.size(); ++i)
        EXPECT_EQ(hub->AddCost[i].size(), static_cast<std::size_t>(spec.cars[i].addons));
}

// Seven cars with a price each, and five levels. The case that uses it cuts the saved lists to
// five cars and four levels, as if the catalogue had grown since.
CatalogueSpec SevenCarsFiveLevels() {
    CatalogueSpec c = SmallCatalogue();
    c.cars = {{1, {}, 1, {0}}, {0, {}, 1, {0}}, {2, {}, 1, {0}}, {1, {}, 1, {0}},
              {0, {}, 1, {0}}, {2, {}, 1, {0}}, {3, {}, 1, {0}}};
    c.prices = {0, 100, 200, 300, 400, 500, 600};
    c.levels = 5;
    return c;
}

// Car 1 has no add-ons in the small catalogue; here it has three, more than the saved list knows.
CatalogueSpec ThreeAddonsOnCarOne() {
    CatalogueSpec c = SmallCatalogue();
    c.cars[1].addons = 3;
    return c;
}

// Adds two colours to the palette of four, so the saved colour lists are too short.
CatalogueSpec SixColours() {
    CatalogueSpec c = SmallCatalogue();
    c.palette.push_back({0.1f, 0.7f, 0.2f, 1.0f});
    c.palette.push_back({0.1f, 0.1f, 0.1f, 1.0f});
    return c;
}

const std::vector<float> kWhite{0.9f, 0.9f, 0.9f, 1.0f};  // palette entry 0
// Unlike kWhite, so a colour that was kept cannot be mistaken for one that was replaced by the
// fallback.
const std::vector<float> kPainted{0.2f, 0.4f, 0.6f, 1.0f};

// In a row the first function spoils or alters the record that goes to disk, and the second gives
// what differs from the fitting record once the start-up is done. A change missing from the second
// function is one that the start-up must undo, such as the shortened lists of the grown catalogue.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreTest,
    ::testing::Values(RestoreCase{"RatingZeroIsFresh", SmallCatalogue, [](DataSave& d) { d.ELO = 0.0f; },
                                  [](DataSave& d) { d.ELO = 1000.0f; }},
                      RestoreCase{"NegativeRatingIsFresh", SmallCatalogue,
                                  [](DataSave& d) { d.ELO = -40.0f; }, [](DataSave& d) { d.ELO = 1000.0f; }},
                      RestoreCase{"RatingThatIsNoNumberStays", SmallCatalogue,
                                  [](DataSave& d) { d.ELO = kNaN; }, [](DataSave& d) { d.ELO = kNaN; }},
                      RestoreCase{"FittingProfileIsKept", SmallCatalogue,
                                  [](DataSave& d) {
                                      // All values lie inside the small catalogue: two cars, two
                                      // add-ons on car 0, four colours and three levels. The
                                      // second function repeats them word for word because nothing
                                      // may be changed.
                                      d.OwnedCars = {true, true};
                                      d.OwnedAdd[0] = {true, false};
                                      d.actives[0] = {true, false};
                                      d.OwnedColors[1] = {true, false, true, false};
                                      d.activeColors[1] = kPainted;
                                      d.currentCar = 1;
                                      d.currentArena = 2;
                                  },
                                  [](DataSave& d) {
                                      d.OwnedCars = {true, true};
                                      d.OwnedAdd[0] = {true, false};
                                      d.actives[0] = {true, false};
                                      d.OwnedColors[1] = {true, false, true, false};
                                      d.activeColors[1] = kPainted;
                                      d.currentCar = 1;
                                      d.currentArena = 2;
                                  }},
                      // A save from a catalogue of 5 cars and 4 levels, restored with 7 and 5.
                      RestoreCase{"CatalogueGrewFromFiveToSevenCars", SevenCarsFiveLevels,
                                  [](DataSave& d) {
                                      // The record was made for seven cars, so cutting its lists
                                      // to five yields the older save. The expected record keeps
                                      // its seven entries and shows what has to be filled in
                                      // again.
                                      d.OwnedCars.resize(5);
                                      d.OwnedCars[2] = true;
                                      d.OwnedAdd.resize(5);
                                      d.actives.resize(5);
                                      d.OwnedColors.resize(5);
                                      d.activeColors.resize(5);
                                      // Paint on the last saved car, index 4, tests the edge: the
                                      // old entries must keep their places when two more are
                                      // appended.
                                      d.activeColors[4] = kPainted;
                                      // The fifth level is missing from the save and must come
                                      // back as the fitting record has it.
                                      d.OwnedLevels.resize(4);
                                  },
                                  [](DataSave& d) {
                                      d.OwnedCars[2] = true;
                                      d.activeColors[4] = kPainted;
                                      // Cars 5 and 6 have no saved colour and get palette entry 0.
                                      // This differs from a new profile, where a car starts in its
                                      // body colour.
                                      d.activeColors[5] = kWhite;
                                      d.activeColors[6] = kWhite;
                                  }},
                      RestoreCase{"MoreCarsThanTheCatalogueAreDropped", SmallCatalogue,
                                  [](DataSave& d) {
                                      // Four cars against a catalogue of two. The lists below are
                                      // lengthened to match, so the save is consistent in itself
                                      // and merely too long.
                                      d.OwnedCars = {true, false, true, true};
                                      d.OwnedAdd.push_back({true});
                                      d.OwnedAdd.push_back({});
                                      d.actives.push_back({true});
                                      d.actives.push_back({});
                                      d.OwnedColors.push_back({true});
                                      d.OwnedColors.push_back({true});
                                      d.activeColors.push_back(kPainted);
                                      d.activeColors.push_back(kPainted);
                                  },
                                  [](DataSave& d) {
                                      // The first two flags stay and the cars at index 2 and 3 are
                                      // lost, although the save says they are owned. The other
                                      // lists return to the two entries of the fitting record.
                                      d.OwnedCars = {true, false};
                                  }},
                      RestoreCase{"AddonListThatGrewIsPadded", ThreeAddonsOnCarOne,
                                  [](DataSave& d) {
                                      // One flag for a car that now has three add-ons: the saved
                                      // one stays in front and the two new ones are filled in as
                                      // false.
                                      d.OwnedAdd[1] = {true};
                                      d.actives[1] = {true};
                                  },
                                  [](DataSave& d) {
                                      d.OwnedAdd[1] = {true, false, false};
                                      d.actives[1] = {true, false, false};
                                  }},
                      RestoreCase{"AddonListThatShrankIsCut", SmallCatalogue,
                                  [](DataSave& d) {
                                      // Four flags for a car with two add-ons. Only the first two
                                      // count, so {false, true, true, false} becomes {false,
                                      // true}.
                                      d.OwnedAdd[0] = {true, true, true, true};
                                      d.actives[0] = {false, true, true, false};
                                  },
                                  [](DataSave& d) {
                                      d.OwnedAdd[0] = {true, true};
                                      d.actives[0] = {false, true};
                                  }},
                      RestoreCase{"PaletteThatGrewIsPaddedAndEntryZeroOwned", SixColours,
                                  [](DataSave& d) {
                                      // Two faults at once: the list is shorter than the palette
                                      // of six, and entry 0 is not owned. The start-up must add
                                      // four flags and also grant entry 0, while the purchase at
                                      // index 1 is kept.
                                      d.OwnedColors[0] = {false, true};
                                      d.OwnedColors[1] = {true, false, false, true};
                                  },
                                  [](DataSave& d) {
                                      d.OwnedColors[0] = {true, true, false, false, false, false};
                                      d.OwnedColors[1] = {true, false, false, true, false, false};
                                  }},
                      RestoreCase{"ColourThatIsNoColourBecomesPaletteEntryZero", SmallCatalogue,
                                  [](DataSave& d) {
                                      // Two components where a colour has four: the pair is not
                                      // completed but replaced as a whole by palette entry 0.
                                      d.activeColors[0] = {0.5f, 0.5f};
                                  },
                                  [](DataSave& d) { d.activeColors[0] = kWhite; }},
                      RestoreCase{"IndicesOutsideTheirListsBecomeZero", SmallCatalogue,
                                  [](DataSave& d) {
                                      // With two cars the valid indices are 0 and 1, so 2 is the
                                      // first value past the end; -1 below tests the other side.
                                      d.currentCar = 2;
                                      d.currentArena = -1;
                                  },
                                  [](DataSave& d) {
                                      d.currentCar = 0;
                                      d.currentArena = 0;
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the snapshot ----------------------------------------------------------------------------------

struct SnapshotCase {
    // The first two values go into the profile. The stored ones are expected twice: in the record
    // and in the profile it was taken from.
    int money;
    float rating;
    int storedMoney;
    float storedRating;
};
void PrintTo(const SnapshotCase& c, std::ostream* os) {
    *os << c.money << " Cr, rating " << c.rating;
}

class SnapshotTest : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(SnapshotTest, NegativeCreditsAndRatingAreStoredAndKeptAsZero) {
    SelectionMenuManager profile;
    profile.Money = GetParam().money;
    profile.ELO = GetParam().rating;
    // Taking the record also corrects the profile itself, which is why the profile's fields are
    // checked only after this call.
    const DataSave record = profile.ProfileRecord();
    EXPECT_EQ(record.Money, GetParam().storedMoney);
    EXPECT_EQ(profile.Money, GetParam().storedMoney);
    if (std::isnan(GetParam().storedRating)) {
        EXPECT_TRUE(std::isnan(record.ELO));
        EXPECT_TRUE(std::isnan(profile.ELO));
    } else {
        EXPECT_EQ(record.ELO, GetParam().storedRating);
        EXPECT_EQ(profile.ELO, GetParam().storedRating);
    }
}

// Credits and rating are limited independently: in the last row -1 credits become 0 while the
// rating stays NaN. The third row shows that ordinary values pass unchanged, with the fraction of
// 1012.5 kept.
INSTANTIATE_TEST_SUITE_P(Values, SnapshotTest,
                         ::testing::Values(SnapshotCase{-5, -2.5f, 0, 0.0f}, SnapshotCase{0, 0.0f, 0, 0.0f},
                                           SnapshotCase{20, 1012.5f, 20, 1012.5f},
                                           SnapshotCase{-1, kNaN, 0, kNaN}));

TEST(SnapshotFieldsTest, CarriesEveryProfileFieldIntoItsRecordField) {
    SelectionMenuManager p;
    // The values differ from one another where two fields have the same type, for example 12
    // rounds and 345 seconds, so a mix-up of fields can be told from a correct copy.
    p.Money = 7;
    p.ELO = 900.0f;
    p.GameToRank = 4;
    p.OwnedCars = {true, false};
    p.OwnedAddons = {{true}, {}};
    p.OwnedColors = {{true, false}, {true, true}};
    p.currentCar = 1;
    p.currentLevel = 2;
    p.currentGameMode = "DeathMatch";
    p.Control = 3;
    p.HighScoreRounds = 12;
    p.HighScoreSeconds = 345;
    p.actives = {{false}, {}};
    // The second alpha is 0.5, so a conversion that dropped the fourth component or set it to 1
    // would be noticed.
    p.activeColors = {{0.1f, 0.2f, 0.3f, 1.0f}, {0.4f, 0.5f, 0.6f, 0.5f}};
    p.username = "tevo";
    p.logged = true;
    p.OwnedLevels = {true, true, false};
    p.tutorial = true;
    p.wikiCompleted = true;
    const DataSave d = p.ProfileRecord();
    // Some fields change their name on the way into the record: OwnedAddons becomes OwnedAdd,
    // currentLevel becomes currentArena and wikiCompleted becomes wiki.
    EXPECT_EQ(d.OwnedAdd, p.OwnedAddons);
    EXPECT_EQ(d.currentArena, 2);
    EXPECT_EQ(d.activeColors,
              (std::vector<std::vector<float>>{{0.1f, 0.2f, 0.3f, 1.0f}, {0.4f, 0.5f, 0.6f, 0.5f}}));
    EXPECT_TRUE(d.wiki);
    EXPECT_TRUE(d.tutorial);
    EXPECT_EQ(d.HighScoreSeconds, 345);
    EXPECT_EQ(d.username, "tevo");
}

// ---- spending credits ------------------------------------------------------------------------------

struct SpendCase {
    const char* name;
    // The credits before the attempt and the price asked; moneyAfter must hold for the hub and the
    // save file alike.
    int money, price;
    bool owned;
    SelectionMenuManager::Purchase outcome;
    int moneyAfter;
    bool granted;
};

// The one rule every shop spends by: the item reaches the save file with its charge, or nothing
// changes at all.
TEST_F(HubFixture, EveryShopSpendsCreditsByOneRule) {
    using P = SelectionMenuManager::Purchase;
    // The price is subtracted only in the first row, 300 - 300 = 0. In the last the credits would
    // not pay either, 50 against 300, so the row also shows that ownership is reported ahead of
    // the missing credits.
    const SpendCase cases[] = {
        {"exact price", 300, 300, false, P::Bought, 0, true},
        {"one short", 299, 300, false, P::TooDear, 299, false},
        {"owned", 50, 300, true, P::AlreadyOwned, 50, false},
    };
    Build(SmallCatalogue());
    OpenHub();
    ASSERT_TRUE(hub->profileReady());
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One hub serves the three rows, so credits, ownership and the file are put into a known
        // state at the start of each. The file is saved as well, because a refused purchase must
        // leave it at these values.
        hub->Money = c.money;
        hub->OwnedLevels.assign(3, false);
        SaveSystem::SavePlayer(*hub);
        // A text no credit display produces, so it can be told afterwards whether Spend has
        // written the label.
        Label("Money")->text = "before";

        // The grant is passed as a function that Spend calls only for a purchase that goes
        // through. Level 2 stands for any item; its flag is part of the profile and so reaches the
        // file.
        EXPECT_EQ(hub->Spend(c.price, c.owned, [&] { hub->OwnedLevels[2] = true; }), c.outcome);

        EXPECT_EQ(hub->Money, c.moneyAfter);
        const DataSave saved = Saved();
        EXPECT_EQ(saved.Money, c.moneyAfter);
        EXPECT_EQ(saved.OwnedLevels[2], c.granted);  // granted before the save, not after it
        // The label is left alone only when the credits fall short. For an owned item it is
        // written again, with the same 50 credits.
        EXPECT_EQ(Label("Money")->text,
                  c.outcome == P::TooDear ? "before" : MenuScreen::Credits(c.moneyAfter));
    }
}

// ---- saving before the profile exists --------------------------------------------------------------

TEST_F(HubFixture, NothingIsSavedBeforeTheStartUpHasRun) {
    // Without OpenHub the start-up has not run and the hub holds no loaded profile. Saving it now
    // would put empty fields in the player file, so both ways of saving are tried and must leave
    // no file.
    Build(SmallCatalogue());
    hub->saveGame();
    EXPECT_FALSE(SaveSystem::SavePlayer(*hub));
    EXPECT_FALSE(File::Exists(PlayerPath()));
}

// ---- the resume offer ------------------------------------------------------------------------------

struct ResumeCase {
    const char* name;
    const char* resumeFile;  // "record", "damaged" or "none"
    // Matters only when a match can be resumed: it decides whether the button may be pressed, not
    // whether it is shown.
    int money;
    bool shown;
    bool interactable;
};
void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.name;
}

class ResumeTest : public HubFixture, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, IsOfferedForASavedMatchAndPayableWithMoreCreditsThanItsPrice) {
    const CatalogueSpec spec = SmallCatalogue();
    DataSave record = RecordFor(spec);
    record.Money = GetParam().money;
    SaveSystem::SavePlayer(record);
    const std::string kind = GetParam().resumeFile;
    // The resume file has to exist before OpenHub, as the offer is checked right after the
    // start-up without another frame.
    if (kind == "record") GameSaveSystem::SaveGame(GameDataSave(1, 4, 2, 80.5f));
    if (kind == "damaged") {
        // A file that exists but holds no record: the offer must depend on reading it, not on
        // finding it.
        const std::vector<std::uint8_t> junk{0x00, 0x01, 0x02};
        File::WriteAllBytes(GameSaveSystem::GamePath(), junk);
    }
    Build(spec);
    OpenHub();

    ASSERT_TRUE(hub->profileReady());
    EXPECT_EQ(hub->resumeButton->activeSelf(), GetParam().shown);
    EXPECT_EQ(hub->resumeText->activeSelf(), GetParam().shown);
    // Price and button state are checked only for a visible offer, since they say nothing while it
    // is hidden.
    if (GetParam().shown) {
        EXPECT_EQ(hub->resumeText->GetComponentInChildren<Text>(true)->text, "15Cr");
        EXPECT_EQ(hub->resumeButton->GetComponent<Button>()->interactable(), GetParam().interactable);
    }
}

// The comparison is strict: with 15 credits the offer of 15 is visible but cannot be pressed, and
// 16 are needed. The unreadable file has 100 credits beside it, so a lack of credits cannot be
// what hides the offer.
INSTANTIATE_TEST_SUITE_P(Cases, ResumeTest,
                         ::testing::Values(ResumeCase{"NoSavedMatch", "none", 100, false, false},
                                           ResumeCase{"UnreadableSavedMatch", "damaged", 100, false, false},
                                           ResumeCase{"FifteenCreditsDoNotPayFifteen", "record", 15, true,
                                                      false},
                                           ResumeCase{"SixteenCreditsDo", "record", 16, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a player save that cannot be read -------------------------------------------------------------

struct DamagedCase {
    const char* name;
    // Makes the content when the test calls it, so the cases that write temporary files do so
    // during the test and not while the suite is being registered.
    std::function<std::vector<std::uint8_t>()> bytes;
};
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedSaveTest : public HubFixture, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSaveTest, IsKeptAsideAndToldBeforeANewProfileReplacesIt) {
    // Kept for the comparison, because the new profile will have replaced the player file by then.
    const std::vector<std::uint8_t> original = GetParam().bytes();
    File::WriteAllBytes(PlayerPath(), original);
    Build(SmallCatalogue());
    OpenHub();

    EXPECT_EQ(File::ReadAllBytes(PlayerPath() + ".bad"), original);
    Text* message = Label(SelectionMenuManager::kSaveMessageLabel);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->gameObject().activeInHierarchy());
    // The message ends with the name of the copy alone, without its folder.
    EXPECT_EQ(message->text, std::string(SelectionMenuManager::kSaveMessage) + " as player.vx.bad.");
    EXPECT_EQ(Saved().Money, 350);  // then the new profile is saved
}

// Three degrees of damage: bytes that were never a save, a real save cut in half, and a whole
// record of the wrong type. The last can be read without an error, so its type has to be checked
// too.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveTest,
    ::testing::Values(
        DamagedCase{"Garbage", [] { return std::vector<std::uint8_t>{0x00, 0x01, 0x00, 0x00, 0xff, 0x7f}; }},
        DamagedCase{"CutShort",
                    [] {
                        // A folder of its own keeps the helper file away from the data folder
                        // under test. The bytes are in memory before the folder object is
                        // destroyed at the end of the lambda.
                        const iotest::TestFolder folder;
                        SaveFile::Write((folder / "cut.vx").string(), DataSave{});
                        auto b = File::ReadAllBytes(folder / "cut.vx");
                        // The beginning is still that of a genuine save, so the fault appears only
                        // when the data runs out.
                        b.resize(b.size() / 2);
                        return b;
                    }},
        DamagedCase{"ResumeRecordInThePlayerSave",
                    [] {
                        const iotest::TestFolder folder;
                        SaveFile::Write((folder / "other.vx").string(), GameDataSave(1, 2, 3, 4.0f));
                        return File::ReadAllBytes(folder / "other.vx");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each damaged start-up keeps its own copy: the copies of earlier ones are never written over.
TEST_F(HubFixture, EveryDamagedSaveIsKeptInACopyOfItsOwn) {
    // Copies from two earlier start-ups occupy ".bad" and ".bad.1", so the next free name is
    // ".bad.2".
    const std::string earlier[] = {"first damaged save", "second damaged save"};
    File::WriteAllBytes(PlayerPath() + ".bad",
                        std::vector<std::uint8_t>(earlier[0].begin(), earlier[0].end()));
    File::WriteAllBytes(PlayerPath() + ".bad.1",
                        std::vector<std::uint8_t>(earlier[1].begin(), earlier[1].end()));
    const std::vector<std::uint8_t> third{0x00, 0x01, 0x02, 0x03};
    File::WriteAllBytes(PlayerPath(), third);
    Build(SmallCatalogue());
    OpenHub();

    // Both older copies are compared byte for byte: a later start-up may only add a file.
    EXPECT_EQ(File::ReadAllBytes(PlayerPath() + ".bad"),
              std::vector<std::uint8_t>(earlier[0].begin(), earlier[0].end()));
    EXPECT_EQ(File::ReadAllBytes(PlayerPath() + ".bad.1"),
              std::vector<std::uint8_t>(earlier[1].begin(), earlier[1].end()));
    EXPECT_EQ(File::ReadAllBytes(PlayerPath() + ".bad.2"), third);
    // The player is told the numbered name, or they would look for the newest copy in the oldest
    // file.
    EXPECT_EQ(Label(SelectionMenuManager::kSaveMessageLabel)->text,
              std::string(SelectionMenuManager::kSaveMessage) + " as player.vx.bad.2.");
}

TEST_F(HubFixture, AnUnreadableSaveThatCannotBeKeptAsideIsNotOverwritten) {
    // Two bytes, one more than the limit below allows, so even this small copy fails.
    const std::vector<std::uint8_t> original{0x13, 0x37};
    File::WriteAllBytes(PlayerPath(), original);
    Build(SmallCatalogue());
    {
        // The limit ends with the block. The saves tried further down are therefore refused
        // because the file was kept, not because the disk is still full.
        const iotest::FileSizeLimit fullDisk(1);  // the copy cannot be written
        OpenHub();
    }

    // The player goes on with a new profile in memory and is told; the file stays as it was.
    EXPECT_TRUE(hub->profileReady());
    EXPECT_EQ(hub->Money, 350);
    // The start-up has gone on to the end: a car is there although nothing was written.
    EXPECT_TRUE(hub->car);
    EXPECT_EQ(Label(SelectionMenuManager::kSaveMessageLabel)->text, SelectionMenuManager::kSaveKeptMessage);
    // Once the file is kept, later saves must leave it alone as well. saveGame is the hub's own
    // way to save, and SavePlayer underneath reports the refusal by returning false.
    hub->saveGame();
    EXPECT_FALSE(SaveSystem::SavePlayer(*hub));
    EXPECT_EQ(File::ReadAllBytes(PlayerPath()), original);
}

}  // namespace
}  // namespace hubtest
