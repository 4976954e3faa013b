#pragma once
// The loading panel ("LoadingMenu": under "Canvas" in the menu scene, under "_UI" in match
// scenes). It loads a scene asynchronously and shows the progress in a bar and a percentage.
//
// - The loading routine runs on the panel's own object, which stays on while the scene loads, so
//   switching the screen that started the load off does not stop it. The load replaces the scene,
//   panel included, when it completes.
// - Shown progress: x = progress / 0.9 clamped to 0..1 (the load reports 0.9 once everything is
//   built), the bar filled to x, the label the whole-number percentage of x followed by "%".
// - `op` is the load operation that the resume button and the lap-race manager hand over when
//   they load a scene themselves; the panel only keeps it.
// - One load at a time: while the panel's own load or a handed-over one runs, LoadLevel ignores
//   further requests (a match end and a pause-menu exit in the same frame, a second press of a
//   launch), so two loads never race to replace the scene.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Value.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LoadMen : public platform::Component {
public:
    platform::Ref<platform::Text> loadT;
    platform::Ref<platform::Image> loadI;
    std::shared_ptr<platform::AsyncOperation> op;

    /// Starts LoadAsync(sceneName) on the panel; ignored while a load is under way.
    void LoadLevel(std::string sceneName);
    /// The panel's own load, or the one handed over in `op`, has not finished.
    bool loading() const;
    /// Loads the scene asynchronously, showing the progress every frame until the load is done.
    platform::Routine LoadAsync(std::string sceneName);
    /// Shows a load progress (0..1, 0.9 meaning built) in the bar and the label.
    void ShowProgress(float progress);

    /// The share of the bar for a load progress: progress / 0.9, clamped to 0..1.
    static float Fraction(float progress);
    /// The label for a share: its whole-number percentage with "%" ("50%").
    static std::string Percent(float fraction);

    static void Reflect(platform::Fields<LoadMen>& f) {
        f.field("loadT", &LoadMen::loadT)
            .field("loadI", &LoadMen::loadI)
            .property(
                "op",
                [](const LoadMen& m) { return m.op ? platform::Value(m.op->progress()) : platform::Value(); })
            .property("loading", [](const LoadMen& m) { return m.loading(); })
            .method("LoadLevel", &LoadMen::LoadLevel)
            .method("LoadAsync", &LoadMen::LoadAsync);
    }

private:
    platform::RoutineHandle load_;
};
