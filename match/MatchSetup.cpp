/*
 * Holds the work that mode managers share at both ends of a match: placing cars, binding HUD
 * objects, changing the player save and loading the menu. Failures are logged under the owner's
 * description and reported as null, empty or false, so the caller can carry on.
 */
#include "match/MatchSetup.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/LoadMen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"

using namespace platform;

namespace match {

void ReadyCar(GameObject& car, const GameObject* spawn, const CarParts& parts, const Component& owner) {
    // Switched on first, so that the add-ons below are refreshed under an active car.
    car.SetActive(true);
    if (Transform* addons = car.transform().Find("Carrozzeria/Addons")) {
        addons->gameObject().SetActive(false);
        addons->gameObject().SetActive(true);
    }
    if (spawn != nullptr) {
        car.transform().SetPosition(spawn->transform().position());
    } else {
        LogWarning(owner.Describe() + ": no start point for " + car.name() + "; it starts where it is");
    }
    // The controller first: the nitro switches itself off unless the controller is already on.
    for (Component* part : {parts.controller, parts.health, parts.nitroLeft, parts.nitroRight}) {
        if (part != nullptr) part->SetEnabled(true);
    }
    if (auto* audio = car.GetComponent<AudioSource>()) audio->volume = kCarVolume;
}

GameObject* HudBinder::Object(const char* path) const {
    Transform* t = hud_.transform().Find(path);
    if (t == nullptr) {
        LogWarning(owner_.Describe() + ": no \"" + hud_.name() + "\"/\"" + std::string(path) +
                   "\"; it is not shown");
        return nullptr;
    }
    return &t->gameObject();
}

Text* HudBinder::Label(const char* path) const {
    GameObject* o = Object(path);
    // An object that exists but has no Text also gives null, and that case is not logged.
    return o != nullptr ? o->GetComponent<Text>() : nullptr;
}

std::optional<DataSave> ReadPlayerRecord(const Component& owner) {
    // A missing save and an unreadable one both end as an empty result; only the log tells them
    // apart.
    try {
        std::optional<DataSave> record = SaveSystem::LoadPlayer();
        if (!record) LogWarning(owner.Describe() + ": no player save");
        return record;
    } catch (const std::exception& e) {
        LogError(owner.Describe() + ": the player save cannot be read (" + e.what() + ")");
        return std::nullopt;
    }
}

bool UpdatePlayerRecord(const Component& owner, const std::function<void(DataSave&)>& change) {
    std::optional<DataSave> record = ReadPlayerRecord(owner);
    if (!record) {
        LogWarning(owner.Describe() + ": the match's result is not kept");
        return false;
    }
    // Reached only with a record that was really read, so a failed read cannot lead to default
    // values being written over the save.
    change(*record);
    try {
        SaveSystem::SavePlayer(*record);
        return true;
    } catch (const std::exception& e) {
        // An unwritable save keeps what it had; the player still goes back to the menu.
        LogError(owner.Describe() + ": the player save cannot be written (" + e.what() + ")");
        return false;
    }
}

void LoadMenu(Component& owner, GameObject* loadingScreen) {
    LoadMen* loader = loadingScreen != nullptr ? loadingScreen->GetComponent<LoadMen>() : nullptr;
    if (loader != nullptr) {
        loader->LoadLevel(names::kMenuScene);
        return;
    }
    LogError(owner.Describe() + ": no loading panel with LoadMen; the menu is loaded without it");
    // The routine runs on the owner, so the owner has to stay alive until the load is done.
    owner.StartCoroutine(LoadMainMenuScene(), "LoadMainMenu");
}

Routine LoadMainMenuScene() {
    // The shared pointer lives in the routine's frame and keeps the operation alive across the
    // waits.
    const std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(names::kMenuScene);
    while (!operation->isDone()) co_await NextFrame{};
}

int AddClamped(int a, long long b) {
    // Added in the wider type, as an int sum could overflow: 2147483600 + 100 gives 2147483700,
    // which is then cut to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int WholeSeconds(float timer) {
    // Written as a negation because comparisons with NaN are false; timer <= 0 would let NaN
    // through to the cast.
    if (!(timer > 0.0f)) return 0;
    // This is the largest float below 2^31. From here on, infinity included, the result is
    // INT_MAX, since casting a float beyond the int range is undefined. Below it the cast
    // truncates: 59.9 gives 59.
    if (timer >= 2147483520.0f) return INT_MAX;
    return static_cast<int>(timer);
}

}  // namespace match
