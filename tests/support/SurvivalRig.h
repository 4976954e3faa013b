#pragma once
// The survival tests' one small arena, built from the real HUD, car, spawn point and crate
// templates: a ground, the match object, "_UI", a player start, two spawn points (or as many as a
// case asks for) that deliver light stand-in cars, three prop positions and the car "Car0" placed
// the way the menu leaves it. A case changes the manager's values (lower timers, say) with an
// override object, and seeds the save files before building. The two-player tests set
// `twoPlayers` first: the match object then carries the two-player manager, and the scene adds
// "_UI_P2", player two's start and the car "Car0_P2". The lap race tests set `lapRace`: the match
// object carries the lap race manager wired to the HUD's panels, and the car a lap system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "accounts/Login/WebService.h"
#include "cars/PlayerScript/Health.h"
#include "common/Names.h"
#include "frontend/Data/GameSaveSystem.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/LoadMen.h"
#include "match/RaceManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/io/DataFolder.h"
#include "platform/net/Web.h"
#include "tests/support/TestFolder.h"
#include "tests/support/webservice/TestWebService.h"

namespace survivaltest {

inline constexpr float kDt = 0.02f;
inline constexpr const char* kEnemyName = "TestEnemy";
inline constexpr const char* kBossName = "TestBoss";

/// The per-frame web poll; a frame may wait up to 20 ms for loopback replies.
class WebPollSystem : public platform::WorldSystem {
public:
    void FrameBegin() override { platform::WebClient::Instance().PollWaiting(std::chrono::milliseconds(20)); }
};

/// A stand-in computer car: the tag on its root and on its body, nothing else.
inline platform::TemplateRef StandInCar(const char* name) {
    auto t = std::make_shared<platform::Template>();
    t->name = name;
    t->prototype = std::make_unique<platform::GameObject>(name);
    t->prototype->SetTag(names::kEnemy);
    auto body = std::make_unique<platform::GameObject>("Carrozzeria");
    body->SetTag(names::kEnemy);
    t->prototype->AdoptChild(std::move(body));
    return t;
}

class SurvivalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { authority_ = std::make_unique<testsupport::TestCertificateAuthority>(); }
    static void TearDownTestSuite() { authority_.reset(); }

    void SetUp() override {
        platform::SetLogVerbose(false);
        platform::Content::LoadTables();
        platform::AssetLibrary::Instance().ClearCache();
        platform::RegisterTemplateLoader();
        platform::AssetLibrary::Instance().Put("template", "test/Enemy", StandInCar(kEnemyName));
        platform::AssetLibrary::Instance().Put("template", "test/Boss", StandInCar(kBossName));
        dataDir_ = iotest::MakeFreshFolder("carcombat-survival");
        platform::DataFolder::Set(dataDir_);
        world.GetOrAddSystem<WebPollSystem>();
        world.random().Seed(4);
        WebService::SetBaseUrl("");
    }
    void TearDown() override {
        world.Clear();
        service.reset();
        WebService::SetBaseUrl("");
        platform::WebClient::Instance().Configure(platform::WebSettings{});
        platform::DataFolder::Set({});
        std::filesystem::remove_all(dataDir_);
    }

    /// Starts the loopback web service and points the base address at it (before Build, since the
    /// manager takes its address when it is made).
    void StartService() {
        service = std::make_unique<testsupport::TestWebService>(*authority_);
        platform::WebSettings web;
        web.caFile = authority_->CaFile();
        platform::WebClient::Instance().Configure(web);
        WebService::SetBaseUrl(service->BaseUrl());
    }

    /// The scene: `points` spawn points, the manager's values changed by `overrides` (JSON object).
    /// `beforeSetUp` runs once the scene is in place, before its first frame.
    void Build(const std::string& overrides = "{}", int points = 2, bool withHud = true,
               const std::function<void()>& beforeSetUp = {}) {
        std::string spawnRefs;
        std::string spawnObjects;
        for (int i = 1; i <= points; ++i) {
            const std::string name = "SpawnPoint_" + std::to_string(i);
            spawnRefs += std::string(i > 1 ? "," : "") + R"({"ref": "/)" + name + R"("})";
            spawnObjects += R"(,{"template": "spawn/SpawnPoint", "name": ")" + name + R"(", "position": [)" +
                            std::to_string(-40 + 12 * i) + R"(, 0, 60], "rotation": [0, 180, 0],
                 "overrides": {"Spawn": {"enemies": [{"template": "test/Enemy"}]},
                               "SpawnBoss": {"enemis": [{"template": "test/Boss"}]}}})";
        }
        platform::Value fields = platform::ParseJson(R"({
            "playerSpawn": {"ref": "/PlayerSpawn"}, "ArenaName": "Desert",
            "DynamicPrefab": {"template": "props/Crate_Dynamic"}, "DynamicNum": 3,
            "DynamicPosition": [{"ref": "/DynamicPos_1"}, {"ref": "/DynamicPos_2"}, {"ref": "/DynamicPos_3"}],
            "DynamicFolder": {"ref": "/DynamicFolder"},
            "numberOfSpawnPoint": )" + std::to_string(points) +
                                                         R"(, "spawnPoints": [)" + spawnRefs + "]}",
                                                     "fields");
        if (twoPlayers) {
            fields.Set("playerSpawn2", platform::ParseJson(R"({"ref": "/PlayerSpawn2"})", "ref"));
        } else {
            fields.Set("ArenaId", platform::Value(0));
        }
        if (lapRace) {
            const platform::Value refs = platform::ParseJson(R"({
                "enemyCount": {"ref": "/_UI/EnemyCountBackground/enemyCount", "component": "Text"},
                "gameOverI": {"ref": "/_UI/GameOver"}, "inGameI": {"ref": "/_UI/InGameMessages"},
                "loadingScreen": {"ref": "/_UI/LoadingMenu"}, "LapsNumber": 3})",
                                                             "refs");
            for (const auto& [key, value] : refs.AsObject()) fields.Set(key, value);
        }
        const platform::Value changes = platform::ParseJson(overrides, "overrides");
        for (const auto& [key, value] : changes.AsObject()) fields.Set(key, value);
        const std::string text = R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [300, 1, 300]}}]},
            {"name": "RaceManager", "tag": "Racemanager",
             "components": [{"type": ")" +
                                 std::string(twoPlayers ? "MP_RaceManager"
                                             : lapRace  ? "RaceManagerRacer"
                                                        : "RaceManager") +
                                 R"(", "fields": )" + platform::ToJson(fields, false) +
                                 R"(}, {"type": "InputManager"}, {"type": "P2_InputManager"}]},
            )" + std::string(withHud ? R"({"template": "ui/HUD", "name": "_UI"},)" : "") +
                                 R"(
            {"name": "PlayerSpawn", "position": [0, 0.6, 0]},
            {"name": "DynamicFolder"},
            {"name": "DynamicPos_1", "position": [-6, 1, 20]},
            {"name": "DynamicPos_2", "position": [0, 1, 20]},
            {"name": "DynamicPos_3", "position": [6, 1, 20]},
            {"template": "cars/Car0", "name": "Car0", "position": [30, 0.6, -30], "rotation": [0, 90, 0],
             "overrides": {"TevosCarController": {"Control": )" +
                                 std::string(twoPlayers ? "1" : "4") + R"(}})" +
                                 std::string(lapRace ? kLapSystem : "") + R"(}
            )" + std::string(twoPlayers ? kPlayerTwoObjects : "") +
                                 spawnObjects + "]}";
        platform::BuiltScene built =
            platform::BuildScene(platform::ParseJson(text, "survival fixture"), "Desert");
        world.ReplaceScene("Desert", std::move(built.roots), built.sceneValues);
        car = platform::GameObject::Find("Car0");
        car2 = platform::GameObject::Find("Car0_P2");
        if (beforeSetUp) beforeSetUp();
        world.Step(kDt);  // the set-up
    }

    void Seconds(float s) {
        const int frames = static_cast<int>(s / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    /// Steps until done() holds, at most maxSeconds; returns whether it did.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 60.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt); ++i) {
            if (done()) return true;
            world.Step(kDt);
        }
        return done();
    }

    RaceManager& manager() const {
        platform::GameObject* m = platform::GameObject::Find(names::kRaceManager);
        if (m == nullptr || m->GetComponent<RaceManager>() == nullptr)
            throw std::runtime_error("no survival manager");
        return *m->GetComponent<RaceManager>();
    }
    Health& health() const { return *car->GetComponent<Health>(); }
    platform::GameObject& hud(const char* path) const {
        platform::GameObject* root = platform::GameObject::Find(names::kUI);
        platform::Transform* found = root != nullptr ? root->transform().Find(path) : nullptr;
        if (found == nullptr) throw std::runtime_error(std::string("no _UI/") + path);
        return found->gameObject();
    }
    platform::Text& hudText(const char* path) const { return *hud(path).GetComponent<platform::Text>(); }
    LoadMen& loadingPanel() const { return *hud("LoadingMenu").GetComponent<LoadMen>(); }

    /// Live objects (not being destroyed) of this name.
    static int CountNamed(const std::string& name) {
        int n = 0;
        platform::World::Current().ForEachObject([&](platform::GameObject& o) {
            if (o.name() == name && !o.destroyPending()) ++n;
            return true;
        });
        return n;
    }
    static void DestroyEnemies() {
        for (platform::GameObject* o : platform::GameObject::FindGameObjectsWithTag(names::kEnemy)) {
            if (o->parent() == nullptr) platform::Destroy(o);
        }
    }

    static DataSave Profile(int money, bool logged, const std::string& username) {
        DataSave record;
        record.Money = money;
        record.logged = logged;
        record.username = username;
        record.currentGameMode = names::kSurvival;
        return record;
    }
    void WriteGarbage(const std::string& path) const {
        std::filesystem::create_directories(dataDir_);
        std::ofstream(path, std::ios::binary) << "not a save";
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    /// The score posts the service received (the two-player path in the two-player tests).
    std::vector<testsupport::RecordedRequest> ScorePosts() const {
        std::vector<testsupport::RecordedRequest> out;
        const char* path = twoPlayers ? "/PHP/AddHighScore_mp.php" : "/PHP/AddHighScore.php";
        for (auto& r : service->Requests()) {
            if (r.path == path) out.push_back(r);
        }
        return out;
    }
    /// Runs frames until the menu scene is active, then waits for the web client alone (the menu
    /// itself is not run).
    bool RunToMenuAndSettleWeb() {
        // The lap race returns to the older menu scene.
        const char* scene = lapRace ? names::kOldMenuScene : names::kMenuScene;
        const bool menu =
            StepUntil([scene] { return platform::SceneManager::ActiveSceneName() == scene; }, 20.0f);
        for (int i = 0; i < 500 && platform::WebClient::Instance().PendingCount() > 0; ++i) {
            platform::WebClient::Instance().PollWaiting(std::chrono::milliseconds(20));
        }
        return menu;
    }

    /// Player two's HUD, start and car, as the menu leaves the car (its components off).
    static constexpr const char* kPlayerTwoObjects = R"(,
            {"template": "ui/HUD_P2", "name": "_UI_P2"},
            {"name": "PlayerSpawn2", "position": [10, 0.6, 0]},
            {"template": "cars/Car0_P2", "name": "Car0_P2", "position": [-30, 0.6, -30], "rotation": [0, 90, 0]})";

    /// The lap system on the race's car, its course array sized as the scene sizes it.
    static constexpr const char* kLapSystem = R"(,
             "components": [{"type": "LapSystem", "fields": {"checkPointArray": [null, null, null, null, null,
                                                                                 null, null, null, null, null]}}])";

    static inline std::unique_ptr<testsupport::TestCertificateAuthority> authority_;
    /// Build the two-player arena with its manager.
    bool twoPlayers = false;
    /// Build the lap race arena with its manager.
    bool lapRace = false;
    platform::World world;
    platform::Ref<platform::GameObject> car;
    platform::Ref<platform::GameObject> car2;
    std::unique_ptr<testsupport::TestWebService> service;
    std::filesystem::path dataDir_;
};

}  // namespace survivaltest
