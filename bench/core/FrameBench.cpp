// One frame of a world with many objects and components: the overhead of the loop itself.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

// A small component with both a per-frame and a fixed-step hook, so a step of the world has to
// call into every object by each route.
class Spinner : public platform::Component {
public:
    float speed = 90.0f;
    void Update() override { transform().Rotate(platform::math::kUp, speed * platform::Time::deltaTime()); }
    void FixedUpdate() override { ticks += 1; }
    int ticks = 0;
};

void BM_Frame(benchmark::State& state) {
    platform::SetLogVerbose(false);
    platform::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        platform::GameObject& o = platform::GameObject::Create("Object");
        // One object in ten is tagged, so with 1000 objects the search below finds 100.
        o.SetTag(i % 10 == 0 ? "Enemy" : "Untagged");
        o.AddComponent<Spinner>();
    }
    for (auto _ : state) {
        world.Step(0.02f);
        // The tag search is timed together with the step; DoNotOptimize keeps its result in use.
        benchmark::DoNotOptimize(platform::GameObject::FindGameObjectsWithTag("Enemy").size());
    }
    // Makes the reported rate objects per second rather than frames.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Frame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
