// The bars above computer cars: each health event moves the fill over updateSpeedSeconds; a bar
// hidden with its car ignores events and later starts from the fill it kept.
#include <gtest/gtest.h>

#include "cars/Driving/EnemyCarControl.h"
#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/AllyHealthBar.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/EnemyScript/EnemyHealthBar.h"
#include "tests/support/HealthRig.h"

namespace {

using namespace platform;
using namespace healthtest;

/// A computer car with health H and, on its child "HealthBar", the bar B over a full image.
template <class H, class B>
struct BarCar {
    H* health = nullptr;
    B* bar = nullptr;
    Image* fill = nullptr;

    explicit BarCar(const char* name) {
        EnemyCarControl& car =
            MakeCar<EnemyCarControl>(name, names::kEnemy, names::kEnemy, {0.0f, 0.0f, 0.0f});
        health = &car.gameObject().AddComponent<H>();
        GameObject& holder = GameObject::Create("HealthBar", &car.transform());
        holder.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
        GameObject& image = GameObject::Create("Fill", &holder.transform());
        image.AddComponent<RectTransform>();
        fill = &image.AddComponent<Image>();
        fill->type = ImageType::Filled;
        bar = &holder.AddComponent<B>();
        bar->foregroundImage = fill;
    }
};

class HealthBarTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    World world;
    BarCar<EnemyHealth, EnemyHealthBar> car{"Enemy0"};
};

TEST_F(HealthBarTest, TheFillMovesOverUpdateSpeedSeconds) {
    Frames(1);
    car.health->ModifyHealth(-50, false);
    EXPECT_NEAR(car.fill->fillAmount(), 0.95f, 1e-5f);  // the first step runs at once
    for (int frame = 2; frame <= 9; ++frame) {
        Frames(1);
        EXPECT_NEAR(car.fill->fillAmount(), 1.0f - 0.05f * static_cast<float>(frame), 1e-4f) << frame;
    }
    Frames(1);
    EXPECT_FLOAT_EQ(car.fill->fillAmount(), 0.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(car.fill->fillAmount(), 0.5f);
}

TEST_F(HealthBarTest, ABarHiddenWithItsCarIgnoresEventsAndResumesFromItsFill) {
    Frames(1);
    car.health->ModifyHealth(-50, false);
    Frames(3);  // part way: 0.95, 0.9, 0.85, 0.8
    GameObject& root = car.health->gameObject();
    root.SetActive(false);  // the move ends with its object
    const float kept = car.fill->fillAmount();
    EXPECT_NEAR(kept, 0.8f, 1e-4f);
    car.health->ModifyHealth(-20, false);
    Frames(15);
    EXPECT_FLOAT_EQ(car.fill->fillAmount(), kept);
    root.SetActive(true);  // refilled to 100
    car.health->ModifyHealth(-10, false);
    EXPECT_NEAR(car.fill->fillAmount(), kept + (0.9f - kept) * 0.1f, 1e-5f);
    Frames(12);
    EXPECT_FLOAT_EQ(car.fill->fillAmount(), 0.9f);
}

TEST_F(HealthBarTest, ALaterEventWritesLastAndBothMovesRunOut) {
    Frames(1);
    car.health->ModifyHealth(-50, false);
    Frames(2);
    car.health->ModifyHealth(-30, false);  // 0.2 from where the first move stands
    Frames(20);
    EXPECT_FLOAT_EQ(car.fill->fillAmount(), 0.2f);
}

TEST_F(HealthBarTest, AnAllyBarShowsItsAllyHealth) {
    BarCar<AllyHealth, AllyHealthBar> allyCar("Ally0");
    Frames(1);
    allyCar.health->ModifyHealth(-75, false);
    Frames(12);
    EXPECT_FLOAT_EQ(allyCar.fill->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(car.fill->fillAmount(), 1.0f);
}

TEST_F(HealthBarTest, ABarDestroyedBeforeItsCarStopsListening) {
    Frames(1);
    EXPECT_EQ(car.health->OnHealthPctChanged.handlerCount(), 2u);  // the empty one and the bar
    Destroy(car.bar->gameObject());
    Frames(1);
    EXPECT_EQ(car.health->OnHealthPctChanged.handlerCount(), 1u);
    car.health->ModifyHealth(-10, false);
    EXPECT_EQ(car.health->currentHealth, 90);
}

TEST_F(HealthBarTest, ACarOfNoMaximumShowsEmpty) {
    Frames(1);
    car.health->maxHealth = 0;
    car.health->currentHealth = 0;
    car.health->ModifyHealth(0, true);              // 0 / 0
    EXPECT_FLOAT_EQ(car.fill->fillAmount(), 0.9f);  // on its way to 0, not NaN
}

}  // namespace
