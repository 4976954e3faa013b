/*
 * Loads scenes by name into the current world, either in one call or through a queue that works a
 * step per frame. The direct paths build the whole file first and then replace the scene, at once
 * or at the end of the frame. The queued path keeps its state in a job: one frame reads the file,
 * later frames build roots in batches, and an end-of-frame callback swaps them in. The caller
 * follows that path through a shared operation object, which also receives any error raised while
 * reading or building.
 */
#include "platform/data/SceneManager.h"

#include <deque>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"

namespace platform {

/// Advances asynchronous loads once per frame.
class SceneLoadSystem final : public WorldSystem {
public:
    struct Job {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<SceneBuilder> builder;
        Value file;
        Value sceneValues;
        std::size_t next = 0;
        bool read = false;
        // True from Finish until the end-of-frame callback; the builder is spent by then, so
        // FrameBegin must not advance the job again.
        bool swapQueued = false;
    };

    void Add(const std::string& name, std::shared_ptr<AsyncOperation> op) {
        Job job;
        job.name = name;
        job.op = std::move(op);
        jobs_.push_back(std::move(job));
    }

    // Only the front job advances, so loads complete in the order they were asked for.
    void FrameBegin() override {
        if (jobs_.empty()) return;
        Job& job = jobs_.front();
        if (job.swapQueued) return;
        try {
            Advance(job);
        } catch (const std::exception& e) {
            // The job is a reference into the queue, so its name and operation are used before
            // pop_front destroys it.
            LogError("loading scene '" + job.name + "' failed: " + e.what());
            job.op->failed_ = true;
            job.op->error_ = e.what();
            job.op->done_ = true;
            jobs_.pop_front();
        }
    }

private:
    static constexpr std::size_t kRootsPerFrame = 8;

    void Advance(Job& job) {
        if (!job.read) {
            const std::string path = SceneFile(job.name);
            job.file = ReadJsonFile(path);
            if (!job.file.IsObject()) throw LoadError(path + ": a scene file must be a JSON object");
            job.builder = std::make_unique<SceneBuilder>(path);
            job.sceneValues = Value::MakeObject();
            for (const auto& [key, value] : job.file.AsObject()) {
                if (key != "objects") job.sceneValues.Set(key, value);
            }
            job.read = true;
            job.op->progress_ = 0.1f;
            return;
        }
        const Value* objects = job.file.Find("objects");
        const std::size_t total = objects != nullptr ? objects->AsArray().size() : 0;
        // With 20 objects the batches are 8, 8 and 4, and progress goes 0.42, 0.74, 0.9; the last
        // batch goes straight on to Finish.
        for (std::size_t n = 0; n < kRootsPerFrame && job.next < total; ++n, ++job.next) {
            job.builder->AddRoot(objects->AsArray()[job.next]);
        }
        job.op->progress_ =
            0.1f + 0.8f * (total == 0 ? 1.0f : static_cast<float>(job.next) / static_cast<float>(total));
        if (job.next < total) return;
        // Held by shared pointer so the callback stays copyable, which a captured vector of
        // unique_ptr would prevent.
        auto roots = std::make_shared<std::vector<std::unique_ptr<GameObject>>>(job.builder->Finish());
        job.op->progress_ = 0.9f;
        job.swapQueued = true;
        World& world = World::Current();
        world.AtEndOfFrame([this, &world, roots, name = job.name, values = job.sceneValues]() mutable {
            Job done = std::move(jobs_.front());
            jobs_.pop_front();
            world.ReplaceScene(name, std::move(*roots), values);
            done.op->progress_ = 1.0f;
            done.op->done_ = true;
        });
    }

    std::deque<Job> jobs_;
};

void SceneManager::LoadScene(const std::string& name) {
    // Built before anything is queued, so a LoadError reaches the caller.
    auto built = std::make_shared<BuiltScene>(BuildSceneFile(SceneFile(name), name));
    World& world = World::Current();
    world.AtEndOfFrame(
        [&world, built] { world.ReplaceScene(built->name, std::move(built->roots), built->sceneValues); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    World::Current().GetOrAddSystem<SceneLoadSystem>().Add(name, op);
    return op;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    BuiltScene built = BuildSceneFile(SceneFile(name), name);
    World::Current().ReplaceScene(built.name, std::move(built.roots), built.sceneValues);
}

const std::string& SceneManager::ActiveSceneName() {
    return World::Current().sceneName();
}

}  // namespace platform
