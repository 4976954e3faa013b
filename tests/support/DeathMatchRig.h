#pragma once
// The deathmatch tests' small arena: a ground, the match object with its manager, the real HUD,
// "CentralPoint", the player start, as many blue and red start points and respawn points as a
// case asks for, and the car "Car0" placed the way the menu leaves it. The computer cars are the
// real templates held still (no motor torque, no unstick spin), so only a test knocks them out.
// A case changes the manager's values with an override object and writes the player save first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "common/Names.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/LoadMen.h"
#include "match/ModeManagers.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/io/DataFolder.h"
#include "platform/ui/Text.h"
#include "tests/support/TestFolder.h"

namespace deathmatchtest {

inline constexpr float kDt = 0.02f;

/// The arena's points and the team lists of one case.
struct Layout {
    int blueStarts = 1;
    int redStarts = 1;
    int respawns = 3;
    /// Template names of the two lists.
    std::vector<std::string> red = {"cars/Enemy0"};
    std::vector<std::string> blue = {"cars/Ally0"};
    bool withHud = true;
    bool withCar = true;
    /// Player two's car "Car0_P2", its start "PlayerSpawnP2" and "_UI_P2" too.
    bool twoPlayers = false;
};

inline const platform::Vector3 kPlayerSpawn{0.0f, 0.6f, -70.0f};
inline const platform::Vector3 kPlayerSpawnP2{10.0f, 0.6f, -70.0f};

inline platform::Vector3 RespawnPosition(int k) {
    return {-80.0f + 40.0f * static_cast<float>(k), 0.6f, 100.0f};
}
inline platform::Vector3 BlueStartPosition(int k) {
    return {-40.0f + 15.0f * static_cast<float>(k), 0.6f, -50.0f};
}
inline platform::Vector3 RedStartPosition(int k) {
    return {-40.0f + 15.0f * static_cast<float>(k), 0.6f, 50.0f};
}
inline const platform::Vector3 kCentre{5.0f, 0.6f, 3.0f};

/// A real car template, cached, whose copies stand still: no motor torque and no unstick spin.
template <class Driver>
void HoldStill(const char* name) {
    auto t = std::static_pointer_cast<platform::Template>(
        platform::AssetLibrary::Instance().Load("template", platform::Value(std::string(name))));
    t->prototype->GetComponent<EnemyCarControl>()->maxTorque = 0.0f;
    t->prototype->GetComponent<Driver>()->NoMoveTime = 1.0e9f;
}

class DeathMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogVerbose(false);
        platform::Content::LoadTables();
        platform::AssetLibrary::Instance().ClearCache();
        platform::RegisterTemplateLoader();
        HoldStill<EnemyAI>("cars/Enemy0");
        HoldStill<EnemyAI>("cars/Enemy1");
        HoldStill<EnemyAI>("cars/Boss0");
        HoldStill<AllyAI>("cars/Ally0");
        HoldStill<AllyAI>("cars/Ally1");
        dataDir_ = iotest::MakeFreshFolder("carcombat-deathmatch");
        platform::DataFolder::Set(dataDir_);
        world.random().Seed(5);
    }
    void TearDown() override {
        world.Clear();
        platform::DataFolder::Set({});
        std::filesystem::remove_all(dataDir_);
    }

    /// The manager's scene values: a one-minute clock, one car a side, the layout's lists.
    static std::string ManagerFields(const Layout& layout, const std::string& overrides) {
        auto list = [](const std::vector<std::string>& names) {
            std::string out = "[";
            for (std::size_t i = 0; i < names.size(); ++i)
                out += std::string(i > 0 ? "," : "") + R"({"template": ")" + names[i] + R"("})";
            return out + "]";
        };
        platform::Value fields = platform::ParseJson(R"({
            "timerFinePartita": 60, "blueTeamPlayers": 2, "redTeamPlayers": 1,
            "playerSpawn": {"ref": "/PlayerSpawn"}, "ArenaName": "Desert",
            "randomRedComponents": )" + list(layout.red) +
                                                         R"(, "randomBlueComponents": )" + list(layout.blue) +
                                                         "}",
                                                     "fields");
        const platform::Value changes = platform::ParseJson(overrides, "overrides");
        for (const auto& [key, value] : changes.AsObject()) fields.Set(key, value);
        return platform::ToJson(fields, false);
    }

    /// A scene object at p, tagged unless tag is null.
    static std::string Point(const std::string& name, const char* tag, const platform::Vector3& p) {
        const std::string tagged = tag != nullptr ? R"(, "tag": ")" + std::string(tag) + R"(")" : "";
        return R"(,{"name": ")" + name + R"(")" + tagged + R"(, "position": [)" + std::to_string(p.x) + "," +
               std::to_string(p.y) + "," + std::to_string(p.z) + "]}";
    }

    /// The scene with manager type `manager` and its values `fields` (a JSON object); `extraObjects`
    /// are more scene objects (a leading comma each); `beforeSetUp` runs once the scene is in
    /// place, before its first frame.
    void BuildWith(const char* manager, const Layout& layout, const std::string& fields,
                   const std::string& extraObjects, const std::function<void()>& beforeSetUp) {
        std::string points;
        for (int k = 0; k < layout.blueStarts; ++k)
            points += Point("BlueStart_" + std::to_string(k + 1), names::kStartSpawnPointsBlue,
                            BlueStartPosition(k));
        for (int k = 0; k < layout.redStarts; ++k)
            points +=
                Point("RedStart_" + std::to_string(k + 1), names::kStartSpawnPointsRed, RedStartPosition(k));
        for (int k = 0; k < layout.respawns; ++k)
            points += Point("Respawn_" + std::to_string(k + 1), names::kSpawnTag, RespawnPosition(k));
        const std::string text =
            R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
            {"name": "RaceManager", "tag": "Racemanager",
             "components": [{"type": ")" +
            std::string(manager) + R"(", "fields": )" + fields +
            R"(}, {"type": "InputManager"}, {"type": "P2_InputManager"}]})" +
            std::string(layout.withHud ? R"(,{"template": "ui/HUD", "name": "_UI"})" : "") +
            Point("PlayerSpawn", nullptr, kPlayerSpawn) +
            (layout.twoPlayers ? Point("PlayerSpawnP2", nullptr, kPlayerSpawnP2) +
                                     R"(,{"template": "ui/HUD_P2", "name": "_UI_P2"},
                 {"template": "cars/Car0_P2", "name": "Car0_P2", "position": [-30, 0.6, -30], "rotation": [0, -90, 0]})"
                               : std::string()) +
            Point("CentralPoint", nullptr, kCentre) + points +
            std::string(layout.withCar
                            ? R"(,{"template": "cars/Car0", "name": "Car0", "position": [30, 0.6, -30],
                 "rotation": [0, 90, 0], "overrides": {"TevosCarController": {"Control": 4}}})"
                            : "") +
            extraObjects + "]}";
        platform::BuiltScene built =
            platform::BuildScene(platform::ParseJson(text, "deathmatch fixture"), "Desert_DeathMatch");
        world.ReplaceScene("Desert_DeathMatch", std::move(built.roots), built.sceneValues);
        car = platform::GameObject::Find("Car0");
        car2 = platform::GameObject::Find("Car0_P2");
        if (beforeSetUp) beforeSetUp();
        world.Step(kDt);  // the set-up and the first frame
    }
    void Build(const Layout& layout = {}, const std::string& overrides = "{}",
               const std::function<void()>& beforeSetUp = {}) {
        BuildWith("RaceManager_DeathMatch", layout, ManagerFields(layout, overrides), "", beforeSetUp);
    }
    /// The two-player match: both cars, one ally and one red car by default.
    void BuildTwoPlayers(Layout layout = {}, const std::string& overrides = "{}",
                         const std::function<void()>& beforeSetUp = {}) {
        layout.twoPlayers = true;
        platform::Value fields = platform::ParseJson(
            R"({"blueTeamPlayers": 3, "playerSpawnP2": {"ref": "/PlayerSpawnP2"}})", "fields");
        const platform::Value changes = platform::ParseJson(overrides, "overrides");
        for (const auto& [key, value] : changes.AsObject()) fields.Set(key, value);
        BuildWith("MP_RaceManager_DeathMatch", layout, ManagerFields(layout, platform::ToJson(fields, false)),
                  "", beforeSetUp);
    }

    void Seconds(float s) {
        const int frames = static_cast<int>(s / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    /// Steps until done() holds, at most maxSeconds; returns whether it did.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 30.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt); ++i) {
            if (done()) return true;
            world.Step(kDt);
        }
        return done();
    }

    template <class Manager = RaceManager_DeathMatch>
    Manager& manager() const {
        static_assert(std::is_base_of_v<TeamDeathMatch, Manager>);
        platform::GameObject* m = platform::GameObject::Find(names::kRaceManager);
        Manager* found = m != nullptr ? m->GetComponent<Manager>() : nullptr;
        if (found == nullptr) throw std::runtime_error("no deathmatch manager");
        return *found;
    }
    Health& health() const { return *car->GetComponent<Health>(); }
    P2_Health& health2() const { return *car2->GetComponent<P2_Health>(); }
    platform::GameObject& hud(const char* path, const char* root = names::kUI) const {
        platform::GameObject* r = platform::GameObject::Find(root);
        platform::Transform* found = r != nullptr ? r->transform().Find(path) : nullptr;
        if (found == nullptr) throw std::runtime_error(std::string(root) + "/" + path + " missing");
        return found->gameObject();
    }
    std::string hudText(const char* path, const char* root = names::kUI) const {
        return hud(path, root).GetComponent<platform::Text>()->text;
    }
    LoadMen& loadingPanel() const { return *hud("LoadingMenu").GetComponent<LoadMen>(); }

    /// The top-level cars with this tag, active or not (their bodies carry the tag too).
    static std::vector<platform::GameObject*> Cars(const char* tag) {
        std::vector<platform::GameObject*> out;
        platform::World::Current().ForEachObject([&](platform::GameObject& o) {
            if (o.parent() == nullptr && o.CompareTag(tag) && !o.destroyPending()) out.push_back(&o);
            return true;
        });
        return out;
    }
    /// Live objects (not being destroyed) of this name.
    static int CountNamed(const std::string& name) {
        int n = 0;
        platform::World::Current().ForEachObject([&](platform::GameObject& o) {
            if (o.name() == name && !o.destroyPending()) ++n;
            return true;
        });
        return n;
    }
    /// The respawn point a car stands at, or -1.
    static int RespawnPointOf(const platform::GameObject& c) {
        for (int k = 0; k < 8; ++k) {
            const platform::Vector3 d = c.transform().position() - RespawnPosition(k);
            if (std::abs(d.x) < 0.2f && std::abs(d.z) < 0.2f) return k;
        }
        return -1;
    }

    static DataSave Profile(int money, float elo, int gameToRank) {
        DataSave record;
        record.Money = money;
        record.ELO = elo;
        record.GameToRank = gameToRank;
        record.currentGameMode = names::kDeathMatch;
        return record;
    }
    /// The player save as it is now; none without one.
    static std::optional<DataSave> Saved() { return SaveSystem::LoadPlayer(); }
    void WriteGarbage(const std::string& path) const {
        std::filesystem::create_directories(dataDir_);
        std::ofstream(path, std::ios::binary) << "not a save";
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    /// Runs until the end's save step asks the loading panel for the menu (the menu itself is not run).
    bool RunToMenuLoad(float maxSeconds = 20.0f) {
        return StepUntil([this] { return loadingPanel().loading(); }, maxSeconds);
    }

    platform::World world;
    platform::Ref<platform::GameObject> car;
    platform::Ref<platform::GameObject> car2;
    std::filesystem::path dataDir_;
};

}  // namespace deathmatchtest
