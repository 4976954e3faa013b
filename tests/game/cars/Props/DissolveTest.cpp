// The dissolving piece, seeded: its random waits, the four red and three green blinks on its own
// material slot, the twenty amounts each way accumulated in single precision, the renderer and
// collider off while gone and on again at the dissolve in, the water's states, and a new cycle
// once the last finished. And the two debris effects.
#include <gtest/gtest.h>

#include <vector>

#include "cars/Props/DetritiScaleOut.h"
#include "cars/Props/Dissolve.h"
#include "cars/Props/DissolveDetriti.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/game/cars/Props/PropsRig.h"

namespace {

using namespace platform;
using namespace propstest;

// Records what a dissolving piece looks like after every 0.01 s frame and then searches that
// record for the moments when something changes. The fixture seeds the shared random source before
// the piece starts, so a second generator with the same seed predicts its waits. Run steps the
// world and stores one Look per frame; BlinksOn and Amounts turn the record into the start times
// of blinks and the sequence of amounts. The debris tests have no such fixture and step their own
// small world directly.
constexpr float kDt = 0.01f;
constexpr std::uint64_t kSeed = 7;
// The float property read as the dissolve amount; a material that lacks it is not being dissolved.
constexpr const char* kAmount = "Vector1_B8352403";

/// One frame's look of the piece.
struct Look {
    double time = 0.0;
    bool shown = false;
    bool solid = false;
    bool water = false;
    bool lit = false;
    Color emission;
    const Material* material = nullptr;  // what slot 0 draws with
    bool hasAmount = false;
    float amount = 0.0f;
};

/// The amounts a run of twenty steps sets, starting at from and stepping by step in floats.
std::vector<float> Steps(float from, float step) {
    std::vector<float> amounts{from};
    float amount = from;
    for (;;) {
        amount += step;
        // Adding 0.1f twenty times to -1 lands just above 1 because of rounding, so the run ends
        // at about 0.9 with twenty amounts; exact arithmetic would allow a twenty-first.
        if (amount > 1.0f || amount < -1.0f) break;
        amounts.push_back(amount);
    }
    return amounts;
}

class DissolveTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        // Must come before the piece's first frame, where it draws its two random waits.
        Random::InitState(kSeed);
        GameObject& bridge = GameObject::Create("DissolveBridge");
        look = &AddBoxLook(bridge, {6.0f, 0.4f, 12.0f}, {0.5f, 0.5f, 0.55f, 1.0f});
        original = look->materials[0];
        collider = &bridge.AddComponent<BoxCollider>();
        collider->size = {6.0f, 0.4f, 12.0f};
        GameObject& water = GameObject::Create("Water");
        waterLook = &AddBoxLook(water, {30.0f, 0.05f, 30.0f}, {0.1f, 0.3f, 0.8f, 1.0f});
        piece = &bridge.AddComponent<Dissolve>();
        piece->dissolve = DissolveMaterial();
        piece->materialeOriginale = original;
        piece->meshAcqua = &water;
        piece->ID_Materiale = 0;
    }
    Look Now() const {
        Look l;
        l.time = world.time();
        l.shown = look->enabled();
        l.solid = collider->enabled();
        l.water = waterLook->enabled();
        // The piece may draw a slot with its own copy of a material, so the look is read from
        // DrawnMaterial and not from the materials list.
        const Material& drawn = look->DrawnMaterial(0);
        l.lit = drawn.IsKeywordEnabled("_EMISSION");
        l.emission = drawn.GetColor("_EmissionColor");
        l.material = &drawn;
        l.hasAmount = drawn.HasFloat(kAmount);
        l.amount = drawn.GetFloat(kAmount);
        return l;
    }
    /// Frames until time has passed seconds from now, each frame's look recorded.
    void Run(double seconds) {
        const double until = world.time() + seconds;
        // The half frame of slack keeps rounding in the summed time from adding one frame too
        // many.
        while (world.time() < until - 0.5 * kDt) {
            world.Step(kDt);
            looks.push_back(Now());
        }
    }
    /// The times at which the lit state turned on with this colour.
    std::vector<double> BlinksOn(const Color& colour) const {
        std::vector<double> on;
        for (std::size_t i = 1; i < looks.size(); ++i) {
            // Looks for the change from unlit to lit, so a blink that lasts many frames counts
            // once.
            if (looks[i].lit && !looks[i - 1].lit && looks[i].emission == colour) on.push_back(looks[i].time);
        }
        return on;
    }
    /// The amounts set, in order: each change of the drawn material or of its amount.
    std::vector<std::pair<double, float>> Amounts(double from, double to) const {
        std::vector<std::pair<double, float>> set;
        for (std::size_t i = 1; i < looks.size(); ++i) {
            const Look& l = looks[i];
            if (l.time < from || l.time > to || !l.hasAmount) continue;
            const Look& before = looks[i - 1];
            // A new material counts as a set amount even if the number is the same; frames that
            // merely hold an amount are skipped.
            if (l.material != before.material || !before.hasAmount || l.amount != before.amount)
                set.emplace_back(l.time, l.amount);
        }
        return set;
    }

    World world;
    MeshRenderer* look = nullptr;
    MeshRenderer* waterLook = nullptr;
    BoxCollider* collider = nullptr;
    Dissolve* piece = nullptr;
    MaterialRef original;
    std::vector<Look> looks;
};

TEST_F(DissolveTest, OneWholeCycleWarnsDissolvesStaysGoneComesBackAndBeginsAgain) {
    // Draws in the same order as the piece does: first the wait, then the time it stays gone.
    RandomGenerator random(kSeed);
    const float wait = static_cast<float>(random.Range(30, 180));
    const float gone = static_cast<float>(random.Range(5, 20));
    world.Step(kDt);
    ASSERT_FLOAT_EQ(piece->secondiRandom, wait);
    ASSERT_FLOAT_EQ(piece->secondiRipristinoRandom, gone);
    const double start = world.time();
    EXPECT_FALSE(waterLook->enabled()) << "the water is hidden at the start";

    // The fixed phases take about 7.2 s: 4 s of red blinks, 1 s out, 1 s in and 1.2 s of green.
    // Ten seconds therefore end inside the next cycle's wait, which is at least 30 s long.
    Run(wait + gone + 10.0);
    // Gives the time of the first look later than the given moment that fits, or -1 if there is
    // none; the assertions on the order below catch the -1.
    const auto first = [&](auto pred, double after) {
        for (const Look& l : looks)
            if (l.time > after && pred(l)) return l.time;
        return -1.0;
    };
    const double warn = first([](const Look& l) { return l.water; }, start);
    const double goneAt = first([](const Look& l) { return !l.shown; }, start);
    const double back = first([](const Look& l) { return l.shown; }, goneAt);
    ASSERT_GT(warn, 0.0);
    ASSERT_GT(goneAt, warn);
    ASSERT_GT(back, goneAt);
    // Two frames of tolerance, since a wait can only end on a frame boundary.
    EXPECT_NEAR(warn - start, wait, 2.0 * kDt);
    for (const Look& l : looks) {
        if (l.time < warn) {
            EXPECT_TRUE(l.shown && l.solid && !l.lit) << l.time;
        }
        if (l.time >= warn && l.time < back) {
            EXPECT_TRUE(l.water) << l.time;
        }
        if (l.time >= goneAt && l.time < back) {
            EXPECT_FALSE(l.shown || l.solid) << l.time;
        }
        if (l.time >= back) {
            EXPECT_TRUE(l.solid) << l.time;
        }
    }

    // Four red blinks, 0.5 s on and 0.5 s off, from the moment the water shows.
    const std::vector<double> red = BlinksOn({1.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_EQ(red.size(), 4u);
    // An exact comparison: the first blink and the water must appear in the same frame.
    EXPECT_EQ(red[0], warn);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(red[i] - red[i - 1], 1.0, 2.0 * kDt);
    const double redOff = first([](const Look& l) { return !l.lit; }, red[0]);
    EXPECT_NEAR(redOff - red[0], 0.5, 2.0 * kDt);

    // Twenty amounts out, 0.05 s apart: the -1 on the piece's own material, the rest on the
    // dissolve material; the step after the last hides the piece and its collider.
    const auto out = Amounts(red[3], goneAt);
    ASSERT_EQ(out.size(), 20u);
    // The dissolve waits for the fourth blink to finish both its lit and its dark half.
    EXPECT_EQ(out[0].first - red[3] > 0.9, true);
    const std::vector<float> up = Steps(-1.0f, 0.1f);
    ASSERT_EQ(up.size(), 20u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].second, up[i]) << i;  // exactly the single-precision sums
        if (i > 0) {
            // A wait of 0.05 s may end up to one frame off, and the tiny extra absorbs rounding.
            EXPECT_NEAR(out[i].first - out[i - 1].first, 0.05, kDt + 1e-6) << i;
        }
    }
    EXPECT_NEAR(goneAt - out.back().first, 0.05, kDt + 1e-6);
    EXPECT_NEAR(back - goneAt, gone, 2.0 * kDt) << "gone for the random time";

    // Back: on again at once, twenty amounts in from 1, then the original and three green blinks.
    const std::vector<double> green = BlinksOn({0.0f, 1.0f, 0.0f, 1.0f});
    ASSERT_EQ(green.size(), 3u);
    const auto in = Amounts(back, green[0]);
    ASSERT_EQ(in.size(), 20u);
    // The first amount must be set in the very frame that shows the piece again; a frame later,
    // the whole piece would flash up first.
    EXPECT_EQ(in.front().first, back);
    const std::vector<float> down = Steps(1.0f, -0.1f);
    for (std::size_t i = 0; i < in.size(); ++i) EXPECT_EQ(in[i].second, down[i]) << i;
    EXPECT_NEAR(green[1] - green[0], 0.4, 2.0 * kDt);
    EXPECT_NEAR(green[2] - green[1], 0.4, 2.0 * kDt);
    const double waterOff = first([](const Look& l) { return !l.water; }, back);
    EXPECT_NEAR(waterOff, green[0], 1e-9) << "the water hides as the original comes back";
    const Look& last = looks.back();
    EXPECT_TRUE(last.shown && last.solid && !last.water && !last.lit);
    EXPECT_EQ(last.material->color(), original->color()) << "the original material is back";
    EXPECT_FALSE(last.hasAmount);
    EXPECT_FALSE(piece->attivato);

    // A new cycle with new times.
    EXPECT_FALSE(piece->terminato);
    // The same generator simply continues, so these match only if the piece made exactly two draws
    // for the first cycle and nothing else drew from the shared source.
    EXPECT_FLOAT_EQ(piece->secondiRandom, static_cast<float>(random.Range(30, 180)));
    EXPECT_FLOAT_EQ(piece->secondiRipristinoRandom, static_cast<float>(random.Range(5, 20)));
}

TEST_F(DissolveTest, APauseHoldsABlink) {
    world.Step(kDt);
    // Stops 0.2 s into the first red blink, which stays lit for 0.5 s.
    Run(piece->secondiRandom + 0.2);
    ASSERT_TRUE(Now().lit);
    world.SetTimeScale(0.0f);
    // Steps by count, because Run waits for world.time() to move on. The 300 steps would be 3 s
    // unpaused, far longer than a blink.
    for (int i = 0; i < 300; ++i) world.Step(kDt);
    EXPECT_TRUE(Now().lit);
    world.SetTimeScale(1.0f);
    // With the 0.2 s from before the pause this makes 0.6 s, inside the dark half of the blink.
    Run(0.4);
    EXPECT_FALSE(Now().lit);
}

TEST_F(DissolveTest, TheBlinkLightsItsOwnSlotAndLeavesTheSharedMaterialAlone) {
    // A second slot shows that the blink follows ID_Materiale and does not simply take the first
    // slot.
    look->materials.push_back(Material::Create("Stripe", {1.0f, 1.0f, 1.0f, 1.0f}));
    piece->ID_Materiale = 1;
    world.Step(kDt);
    Run(piece->secondiRandom + 0.2);
    EXPECT_TRUE(look->DrawnMaterial(1).IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(look->DrawnMaterial(0).IsKeywordEnabled("_EMISSION"));
    // Other renderers may share this material, so the glow has to go onto the piece's own copy.
    EXPECT_FALSE(look->materials[1]->IsKeywordEnabled("_EMISSION")) << "the asset stays as it was";
}

TEST(DebrisTest, APieceDissolvesAfterItsDelayInTwentyStepsAndStays) {
    World world;
    GameObject& piece = GameObject::Create("Piece");
    auto& look = AddBoxLook(piece, Vector3(0.4f), {0.6f, 0.45f, 0.2f, 1.0f});
    auto& fade = piece.AddComponent<DissolveDetriti>();
    fade.dissolve = DissolveMaterial();
    fade.secondi = 1.0f;
    std::vector<float> amounts;
    const Material* drawn = nullptr;
    // Four seconds cover the 1 s delay and the whole dissolve, with time left over to show that
    // nothing follows.
    for (int i = 0; i < 400; ++i) {
        world.Step(kDt);
        const Material& now = look.DrawnMaterial(0);
        if (world.time() < 1.0 - kDt) {
            EXPECT_FALSE(now.HasFloat(kAmount));
        }
        // Stores an amount only when it or the drawn material changes, so the list can be compared
        // with the steps themselves.
        if (now.HasFloat(kAmount) &&
            (&now != drawn || amounts.empty() || now.GetFloat(kAmount) != amounts.back()))
            amounts.push_back(now.GetFloat(kAmount));
        drawn = &now;
    }
    EXPECT_EQ(amounts, Steps(-1.0f, 0.1f));
    EXPECT_FLOAT_EQ(amounts.back(), 0.9f);
    EXPECT_FLOAT_EQ(look.DrawnMaterial(0).GetFloat(kAmount), 0.9f) << "it rests at its last amount";
    EXPECT_TRUE(look.enabled());
    EXPECT_TRUE(piece.activeSelf());
}

TEST(DebrisTest, TheFirstPiecesScaleTowardTheTargetFromOneAndAHalfSecondsOnAndAPauseHoldsThem) {
    World world;
    GameObject& debris = GameObject::Create("Debris_Crate");
    for (int i = 0; i < 3; ++i) GameObject::Create("Piece" + std::to_string(i), &debris.transform());
    auto& scaler = debris.AddComponent<DetritiScaleOut>();
    // One fewer than the three pieces, so that the last one shows the limit.
    scaler.nDetriti = 2;
    scaler.Scale = Vector3(0.0f);
    scaler.scalingRate = 2.0f;
    const auto pieceScale = [&](int i) { return debris.children()[i]->transform().localScale().x; };
    // 1.48 s, just short of the start at 1.5 s; the five frames further down carry it to 1.53 s.
    for (int i = 0; i < 148; ++i) world.Step(kDt);
    EXPECT_FALSE(scaler.comiciaAScalare);
    EXPECT_FLOAT_EQ(pieceScale(0), 1.0f);
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    ASSERT_TRUE(scaler.comiciaAScalare);
    const float before = pieceScale(0);
    world.Step(kDt);
    // The target is 0, so a frame covers 2 x 0.01 = 0.02 of the remaining way and leaves 98 % of
    // the scale.
    EXPECT_NEAR(pieceScale(0), before * (1.0f - 2.0f * kDt), 1e-6f) << "rate x frame time of the way";
    EXPECT_FLOAT_EQ(pieceScale(1), pieceScale(0));
    EXPECT_FLOAT_EQ(pieceScale(2), 1.0f) << "only the first nDetriti pieces";
    world.SetTimeScale(0.0f);
    const float held = pieceScale(0);
    for (int i = 0; i < 50; ++i) world.Step(kDt);
    EXPECT_FLOAT_EQ(pieceScale(0), held);
}

}  // namespace
