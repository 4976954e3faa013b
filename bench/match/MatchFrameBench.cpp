// A whole headless frame of a survival match: the driving, the combat drivers, physics, the HUD
// and the match manager together, as a player's machine runs them without drawing.
#include <benchmark/benchmark.h>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"

namespace {

void BM_SurvivalFrame(benchmark::State& state) {
    using namespace platform;
    SetLogVerbose(false);
    Content::Open(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
    World world;
    world.GetOrAddSystem<InputSystem>();
    world.GetOrAddSystem<PhysicsSystem>();
    world.GetOrAddSystem<UiSystem>();
    Physics::LoadIgnoredLayerPairs(Content::IgnoredLayerCollisions());
    SceneManager::LoadSceneNow("Desert_Test");
    // Into the first rounds, so that computer cars are out and driving.
    for (int i = 0; i < 600; ++i) world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_SurvivalFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
