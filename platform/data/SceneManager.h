#pragma once
// Loading scenes by name, at once or spread over frames.
//
// Design decisions:
// - A load replaces the scene at the end of a frame: every object not marked to survive is
//   destroyed (its routines end), then the new objects are attached and activated. Gravity and
//   the sky come from the new scene's file.
// - An asynchronous load reads and builds a few objects per frame; its progress runs from 0 to 0.9
//   while it builds and it is done once the new scene is active (progress 1). A load that fails
//   is done with failed() set, and the old scene stays.
// - The active scene's name is the name it was loaded by (a manifest maps names to files, so names
//   may hold any character, "ù" included).
#include <memory>
#include <string>

namespace platform {

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool IsDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    friend class SceneLoadSystem;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};

class SceneManager {
public:
    /// Loads at the end of this frame (before the next one starts). Throws LoadError when the
    /// scene cannot be read or built; the current scene then stays.
    static void LoadScene(const std::string& name);
    /// Loads over the coming frames.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Loads and activates at once, outside any frame (the executable's first scene, tests).
    static void LoadSceneNow(const std::string& name);
    static const std::string& ActiveSceneName();
};

}  // namespace platform
