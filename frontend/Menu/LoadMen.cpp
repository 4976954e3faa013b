#include "frontend/Menu/LoadMen.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

using namespace platform;

CARCOMBAT_COMPONENT(LoadMen);

namespace {
// The load reports 0.9 once every object is built; the last tenth is the switch-over itself.
constexpr float kBuiltProgress = 0.9f;
// Absorbs the rounding of the division, so that a share that is exactly a whole percentage
// (0.45 / 0.9 = 50%) never reads one less.
constexpr double kPercentRounding = 1e-4;
}  // namespace

float LoadMen::Fraction(float progress) {
    return math::Clamp01(progress / kBuiltProgress);
}

std::string LoadMen::Percent(float fraction) {
    const double clamped = static_cast<double>(math::Clamp01(fraction));
    const int percent = static_cast<int>(std::floor(clamped * 100.0 + kPercentRounding));
    return std::to_string(percent) + "%";
}

void LoadMen::ShowProgress(float progress) {
    const float x = Fraction(progress);
    if (Image* bar = loadI.Get()) bar->SetFillAmount(x);
    if (Text* label = loadT.Get()) label->text = Percent(x);
}

bool LoadMen::loading() const {
    return load_.IsRunning() || (op && !op->isDone());
}

void LoadMen::LoadLevel(std::string sceneName) {
    if (loading()) {
        LogWarning("LoadMen: a load is under way; \"" + sceneName + "\" is not loaded");
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        // The routine lives on the panel; an inactive panel could not run it, and the load would
        // be silently lost. Showing the panel is what every caller does first anyway.
        LogWarning("LoadMen: " + gameObject().Path() + " was off when asked to load \"" + sceneName +
                   "\"; it is switched on");
        gameObject().SetActive(true);
    }
    load_ = StartCoroutine(LoadAsync(std::move(sceneName)), "LoadAsync");
}

Routine LoadMen::LoadAsync(std::string sceneName) {
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(sceneName);
    while (!operation->isDone()) {
        ShowProgress(operation->progress());
        co_await NextFrame{};
    }
    if (operation->failed()) {
        LogError("LoadMen: loading \"" + sceneName + "\" failed: " + operation->error());
    }
}
