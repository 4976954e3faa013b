/*
 * Gives tests a component whose life-cycle callbacks append "label.Callback" to one list, so that
 * the order of calls across several objects can be compared as text.
 */
#pragma once
// A component that records its callbacks, shared by the core tests.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform::test {

// An inline function's local static is a single list for the whole program. Entries stay until
// someone clears them, so a test that compares the list has to start from an empty one.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Probe : public Component {
public:
    std::string label = "p";
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;
    bool throwInUpdate = false;
    bool logUpdates = false;  // also record the per-frame and per-step callbacks

    void Awake() override { Events().push_back(label + ".Awake"); }
    void OnEnable() override { Events().push_back(label + ".OnEnable"); }
    void Start() override { Events().push_back(label + ".Start"); }
    void FixedUpdate() override {
        ++fixedUpdates;
        if (logUpdates) Events().push_back(label + ".FixedUpdate");
    }
    void Update() override {
        ++updates;
        if (logUpdates) Events().push_back(label + ".Update");
        // Thrown last, so an update that fails has already been counted and logged.
        if (throwInUpdate) throw MissingReferenceError("probe failure");
    }
    void LateUpdate() override {
        ++lateUpdates;
        if (logUpdates) Events().push_back(label + ".LateUpdate");
    }
    void OnDisable() override { Events().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Events().push_back(label + ".OnDestroy"); }

    static void Reflect(Fields<Probe>& f) { f.field("label", &Probe::label); }
};

}  // namespace platform::test
