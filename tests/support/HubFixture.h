/*
 * Gives each test a world and a data folder of its own, then lets it assemble the menu scene from
 * a CatalogueSpec. SetUp prepares the platform. Build creates the screens switched off and fills
 * in the managers' fields, so a test can still change those fields or write a save before OpenHub
 * or OpenShop sets the start-up code running. Build has to come first, because the canvas, hub and
 * shop pointers are null until then. Afterwards the tests read the outcome from the save file, the
 * labels and the turntable's children.
 */
#pragma once
// A small menu scene for the hub and the car shop: "Canvas" with the hub, the car shop, the
// palette, the level list and the labels they write, the turntable "Piattaforma" with "Look", the
// object "StartLook", and a catalogue of car templates made in code (body renderer with paint
// slots, add-ons, a controller and a health component). Every test gets its own data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cars/Driving/TevosCarController.h"
#include "cars/PlayerScript/Health.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/ColorMenuManager.h"
#include "frontend/Menu/GarageMenuManager.h"
#include "frontend/Menu/LevelMenuManager.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/input/InputSystem.h"
#include "platform/io/DataFolder.h"
#include "platform/io/File.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "tests/support/TestFolder.h"

namespace hubtest {

namespace fs = std::filesystem;
using namespace platform;

// The recipe CarTemplate turns into one car. paintSlots are indices into the body's materials, so
// each should be below materialSlots; Build passes them to the shop as that car's matIndex entry.
struct CarSpec {
    int addons = 0;
    Color body{1.0f, 1.0f, 1.0f, 1.0f};  // the colour of every body material slot
    int materialSlots = 1;
    std::vector<int> paintSlots{0};
};

// cars and prices are matched by index and nothing checks that their lengths agree. RecordFor also
// needs at least one palette colour and one level, since it marks entry 0 of each as owned.
struct CatalogueSpec {
    std::vector<CarSpec> cars;
    std::vector<Color> palette;
    int levels = 3;
    std::vector<int> prices;  // one per car
};

/// Two cars (2 and 0 add-ons), a four-colour palette, three levels.
inline CatalogueSpec SmallCatalogue() {
    CatalogueSpec c;
    // Car 0 is orange with two add-ons and a single painted slot. Car 1 is red with no add-ons and
    // three slots, of which 0 and 2 are paint slots, so slot 1 can show whether a material outside
    // the list was left alone.
    c.cars = {{2, {1.0f, 0.5f, 0.0f, 1.0f}, 1, {0}}, {0, {0.8f, 0.0f, 0.0f, 1.0f}, 3, {0, 2}}};
    c.palette = {{0.9f, 0.9f, 0.9f, 1.0f},
                 {0.8f, 0.1f, 0.1f, 1.0f},
                 {1.0f, 0.85f, 0.1f, 1.0f},
                 {0.1f, 0.3f, 0.9f, 1.0f}};
    c.levels = 3;
    c.prices = {0, 300};
    return c;
}

class HubFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has to be set before LoadTables, and it comes from the source directory so that
        // the tests do not depend on where they are started.
        Content::SetRoot(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        Content::LoadTables();
        SetLogVerbose(false);
        dataDir = iotest::MakeFreshFolder("carcombat-hub");
        DataFolder::Set(dataDir);
        Application::SetDeviceType(DeviceType::Desktop);
        // A fixed seed makes the world's random draws repeat from run to run.
        world.random().Seed(1);
        input = &world.GetOrAddSystem<InputSystem>();
    }
    // The scene is cleared while the data folder is still set, and the folder is deleted only
    // after DataFolder has stopped pointing at it.
    void TearDown() override {
        world.Clear();
        SaveSystem::StopKeeping();
        DataFolder::Set({});
        fs::remove_all(dataDir);
    }

    // ---- the scene ----
    void Build(const CatalogueSpec& spec) {
        GameObject& turntable = GameObject::Create("Piattaforma");
        turntable.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        GameObject::Create("Look", &turntable.transform()).transform().SetPosition({3.0f, 0.5f, 4.0f});
        GameObject::Create("StartLook").transform().SetPosition({0.0f, 0.5f, -5.0f});

        // Must be set before the first call of Screen, which parents every screen to it.
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<EventSystem>();
        canvas->AddComponent<StandaloneInputModule>();

        // Screen returns the object already inactive, so adding the manager does not start it; its
        // fields can be filled in first, and OpenHub triggers the start-up.
        GameObject& hubScreen = Screen("Selection Menu");
        hub = &hubScreen.AddComponent<SelectionMenuManager>();
        hub->CarCost = spec.prices;
        hub->SM = hub;
        hub->start = &ButtonUnder(hubScreen, "Start");
        hub->garage = &ButtonUnder(hubScreen, "Garage");
        hub->resumeButton = &ButtonUnder(hubScreen, "Resume");
        GameObject& price = GameObject::Create("ResumePrice", &hubScreen.transform());
        LabelUnder(price, "Price");
        // This is the object around the label, not the label itself; the Text sits on its child
        // "Price".
        hub->resumeText = &price;

        GameObject& shopScreen = Screen("Garage Menu");
        shopScreen.AddComponent<EventSystem>();
        shop = &shopScreen.AddComponent<GarageMenuManager>();
        // The shop gets no pointers to these buttons, so their names and their place under its
        // screen are what identify them.
        for (const char* name : {"Left", "Right", "BUY", "CONFIRM", "CUSTOMIZE", "Back"})
            ButtonUnder(shopScreen, name);
        shop->checkMark = &GameObject::Create("CheckMark", &shopScreen.transform());
        GameObject& lock = GameObject::Create("Lock", &shopScreen.transform());
        LabelUnder(lock, "Price");
        shop->lockIm = &lock;
        // nPrefabs, Prefabs and matIndex describe the same cars and must stay the same length; the
        // loop below adds one entry per car to both lists.
        shop->nPrefabs = static_cast<int>(spec.cars.size());
        for (std::size_t i = 0; i < spec.cars.size(); ++i) {
            shop->Prefabs.push_back(CarTemplate("Car" + std::to_string(i), spec.cars[i]));
            shop->matIndex.push_back({spec.cars[i].paintSlots});
        }

        auto& paint = Screen("Color Menu").AddComponent<ColorMenuManager>();
        paint.nMat = static_cast<int>(spec.palette.size());
        paint.colors = spec.palette;
        auto& levelList = Screen("Level Menu").AddComponent<LevelMenuManager>();
        levelList.nArenas = spec.levels;
        for (int i = 0; i < spec.levels; ++i) levelList.Scenes.push_back("Level" + std::to_string(i));
        Screen("Customization Menu");
        LabelUnder(*canvas, "Money");
        LabelUnder(Screen("DMRankings"), "CurrentRankELO");
        Screen("Rankings");
    }

    /// Switches the hub on: its start-up runs at once.
    void OpenHub() { hub->gameObject().SetActive(true); }
    /// The hub's start-up, then the hub's Garage button.
    void OpenShop() {
        // The first frame lets the opened hub settle before Garage is called directly, without a
        // simulated click; the second runs what that call set off.
        OpenHub();
        world.Step(kDt);
        hub->Garage();
        world.Step(kDt);
    }

    GameObject& Screen(const char* name) {
        GameObject& screen = GameObject::Create(name, &canvas->transform());
        screen.SetActive(false);
        return screen;
    }
    static GameObject& ButtonUnder(GameObject& parent, const char* name) {
        GameObject& b = GameObject::Create(name, &parent.transform());
        b.AddComponent<Button>();
        return b;
    }
    static Text& LabelUnder(GameObject& parent, const char* name) {
        return GameObject::Create(name, &parent.transform()).AddComponent<Text>();
    }
    // The template owns the prototype, which is built with make_unique and AdoptChild, unlike the
    // scene's objects, which come from GameObject::Create. The "Player" tag is what ShowroomCars
    // later looks for.
    TemplateRef CarTemplate(const std::string& name, const CarSpec& car) {
        auto tmpl = std::make_shared<Template>();
        tmpl->name = name;
        tmpl->prototype = std::make_unique<GameObject>(name);
        GameObject& root = *tmpl->prototype;
        root.SetTag("Player");
        // Switched on here, so that the tests see the showroom switch them off.
        root.AddComponent<TevosCarController>();
        root.AddComponent<Health>();
        // Two nested objects share this name: the renderer is at "Carrozzeria/Carrozzeria", while
        // the add-ons are at "Carrozzeria/Addons".
        GameObject& body = root.AdoptChild(std::make_unique<GameObject>("Carrozzeria"));
        auto& renderer =
            body.AdoptChild(std::make_unique<GameObject>("Carrozzeria")).AddComponent<MeshRenderer>();
        for (int slot = 0; slot < car.materialSlots; ++slot) {
            // The name combines car, slot and test, for example "Car1-2-" plus the test's name, so
            // cars and slots do not share a material name.
            renderer.materials.push_back(
                Material::Create(name + "-" + std::to_string(slot) + "-" + testId(), car.body));
        }
        GameObject& addons = body.AdoptChild(std::make_unique<GameObject>("Addons"));
        for (int k = 0; k < car.addons; ++k) {
            addons.AdoptChild(std::make_unique<GameObject>("Addon" + std::to_string(k))).SetActive(false);
        }
        return tmpl;
    }
    // Valid only while a test is running, because GoogleTest has no current test info otherwise.
    static std::string testId() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // ---- reading the results ----
    std::string PlayerPath() const { return (dataDir / "player.vx").string(); }
    // A missing save is recorded as a failure but does not stop the test; the caller then goes on
    // with a default record.
    static DataSave Saved() {
        std::optional<DataSave> saved = SaveSystem::LoadPlayer();
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(DataSave{});
    }
    // Finds a text on the object or below it, inactive ones included: "Selection Menu/ResumePrice"
    // yields the Text of its child "Price". Null when the path or the text is missing.
    Text* Label(const std::string& path) const {
        Transform* t = canvas->transform().Find(path);
        return t != nullptr ? t->gameObject().GetComponentInChildren<Text>(true) : nullptr;
    }
    GameObject* Under(GameObject& parent, const std::string& path) const {
        Transform* t = parent.transform().Find(path);
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    /// The cars standing on the turntable (destroyed ones gone after a frame).
    std::vector<GameObject*> ShowroomCars() const {
        // The turntable also carries "Look", which the tag test leaves out. Build must have run,
        // as the turntable is used without a null check.
        std::vector<GameObject*> cars;
        GameObject* turntable = GameObject::Find("Piattaforma");
        for (const auto& child : turntable->children()) {
            if (child->CompareTag("Player") && !child->destroyPending()) cars.push_back(child.get());
        }
        return cars;
    }

    /// A player record shaped like the given catalogue: nothing owned but level 0, white cars.
    static DataSave RecordFor(const CatalogueSpec& spec) {
        // With SmallCatalogue, OwnedAdd becomes {false, false} and {}, each car's OwnedColors
        // {true, false, false, false}, and OwnedLevels {true, false, false}. The active colour is
        // pure white, which differs from that palette's first entry of 0.9 grey.
        DataSave d;
        d.Money = 120;
        d.ELO = 1100.0f;
        d.GameToRank = 3;
        d.currentGameMode = "Survival";
        d.Control = 2;
        for (const CarSpec& car : spec.cars) {
            d.OwnedCars.push_back(false);
            d.OwnedAdd.emplace_back(static_cast<std::size_t>(car.addons), false);
            d.actives.emplace_back(static_cast<std::size_t>(car.addons), false);
            std::vector<bool> colours(spec.palette.size(), false);
            colours[0] = true;
            d.OwnedColors.push_back(colours);
            d.activeColors.push_back({1.0f, 1.0f, 1.0f, 1.0f});
        }
        d.OwnedLevels.assign(static_cast<std::size_t>(spec.levels), false);
        d.OwnedLevels[0] = true;
        return d;
    }

    static constexpr float kDt = 0.02f;
    // Owns the scene; the raw pointers below only borrow from it and must not be used once
    // TearDown has cleared it.
    World world;
    InputSystem* input = nullptr;
    fs::path dataDir;
    GameObject* canvas = nullptr;
    SelectionMenuManager* hub = nullptr;
    GarageMenuManager* shop = nullptr;
};

}  // namespace hubtest
