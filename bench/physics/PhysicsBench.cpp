// Physics steps with 1, 8 and 32 cars driving on a flat arena: our wheel colliders on our rigid
// bodies, beside the same cars as Bullet's own btRaycastVehicle (same mass, drag, body box, centre
// of mass, wheel layout, suspension, drive force per wheel and steer), both driving the same
// gentle circle at the same 60 km/h, so the cost above the library's floor is read in one run.
// Counters: per_car_step (time per car per physics step), mean_kmh (both fleets really hold the
// same speed) and, in the Ratio benchmarks, ours / Bullet's with both times in microseconds.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/physics/RaycastVehicleArena.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/TestCar.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using platform::World;

using bench::BulletArena;
using bench::GridPoint;
using bench::kStep;
using bench::kTopSpeedKmh;
using bench::kTurn;

/// Our cars: a World with a ground and N cars of the templates' layout and wheel values.
class OurArena {
public:
    explicit OurArena(int count) {
        platform::SetLogVerbose(false);
        GameObject& ground = GameObject::Create("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<platform::BoxCollider>().size = Vector3(1000.0f, 1.0f, 1000.0f);
        for (int i = 0; i < count; ++i) cars_.push_back(platform::test::MakeCar("Car", GridPoint(i)));
        for (auto& car : cars_) {
            car.driver->forward = 1.0f;
            car.driver->topSpeed = kTopSpeedKmh;
        }
        for (int i = 0; i < 50; ++i) Step();  // settle and get going
    }
    void Step() {
        for (auto& car : cars_) car.driver->turn = kTurn;
        world_.Step(kStep);
        ++steps_;
    }
    double MeanSpeedKmh() const {
        double total = 0.0;
        for (const auto& car : cars_) total += car.speedKmh();
        return total / static_cast<double>(cars_.size());
    }

private:
    World world_;
    std::vector<platform::test::TestCar> cars_;
    int steps_ = 0;
};

/// Seconds per car per physics step (shown with an SI prefix: "6.4u" is 6.4 microseconds).
void PerCarStep(benchmark::State& state, int cars, double meanSpeedKmh) {
    state.counters["per_car_step"] =
        benchmark::Counter(static_cast<double>(cars),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["mean_kmh"] = meanSpeedKmh;
}

void BM_WheelColliderCars(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    OurArena arena(cars);
    for (auto _ : state) arena.Step();
    PerCarStep(state, cars, arena.MeanSpeedKmh());
}

void BM_BulletRaycastVehicleCars(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    BulletArena arena(cars);
    for (auto _ : state) arena.Step();
    PerCarStep(state, cars, arena.MeanSpeedKmh());
}

/// Both arenas side by side for the same number of steps: the ratio of their step times.
void BM_RatioToRaycastVehicle(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    OurArena ours(cars);
    BulletArena theirs(cars);
    using Clock = std::chrono::steady_clock;
    double ourSeconds = 0.0;
    double theirSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 10; ++i) ours.Step();
        const auto t1 = Clock::now();
        for (int i = 0; i < 10; ++i) theirs.Step();
        const auto t2 = Clock::now();
        ourSeconds += std::chrono::duration<double>(t1 - t0).count();
        theirSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = theirSeconds > 0.0 ? ourSeconds / theirSeconds : 0.0;
    state.counters["ours_us_per_car_step"] =
        ourSeconds * 1e6 / (static_cast<double>(state.iterations()) * 10.0 * cars);
    state.counters["bullet_us_per_car_step"] =
        theirSeconds * 1e6 / (static_cast<double>(state.iterations()) * 10.0 * cars);
}

BENCHMARK(BM_WheelColliderCars)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycastVehicleCars)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RatioToRaycastVehicle)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
