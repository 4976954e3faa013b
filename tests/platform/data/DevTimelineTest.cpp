// The development timeline: steps run once at their time, and a step marked ifShown only acts on
// an object that is active in the scene then.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/data/DevTimeline.h"

namespace platform::test {
namespace {

class Counter : public Component {
public:
    int count = 0;
    void Bump() { ++count; }
    static void Reflect(Fields<Counter>& f) {
        f.field("count", &Counter::count).method("Bump", &Counter::Bump);
    }
};
CARCOMBAT_COMPONENT(Counter);

TEST(DevTimelineTest, AStepMarkedIfShownSkipsAHiddenObject) {
    World world;
    GameObject& parent = GameObject::Create("Panel");
    GameObject& shown = GameObject::Create("Shown");
    GameObject& hidden = GameObject::Create("Hidden", &parent.transform());
    Counter& a = shown.AddComponent<Counter>();
    Counter& b = hidden.AddComponent<Counter>();
    parent.SetActive(false);  // "Hidden" is itself on, but not in the scene

    DevTimeline& timeline = GameObject::Create("Timeline").AddComponent<DevTimeline>();
    for (GameObject* object : {&shown, &hidden}) {
        TimelineStep step;
        step.at = 0.05f;
        step.object = object;
        step.component = "Counter";
        step.call = "Bump";
        step.ifShown = true;
        timeline.steps.push_back(step);
    }
    TimelineStep always;
    always.at = 0.05f;
    always.object = &hidden;
    always.component = "Counter";
    always.call = "Bump";
    timeline.steps.push_back(always);

    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(a.count, 1) << "a shown object: the step runs, once";
    EXPECT_EQ(b.count, 1) << "only the unmarked step reached the hidden object";
}

}  // namespace
}  // namespace platform::test
