#pragma once
// Player two's table of named input values, on the match object. Player two always drives with the
// second game pad, so the table reads the " j2" axes whatever the scheme, once per physics step.
#include <string>

#include "platform/core/Component.h"

class P2_InputManager : public platform::Component {
public:
    float Vertical = 0.0f;
    float Horizontal = 0.0f;
    float Jump = 0.0f;
    float Fire1 = 0.0f;
    float Fire2 = 0.0f;
    float Fire3 = 0.0f;
    float Pause = 0.0f;

    /// The slot's value for a known name (exact case), 0 for any other name.
    float GetAxis(const std::string& name) const;
    /// Writes a known slot; other names are ignored.
    void SetAxis(const std::string& name, float value);

    void FixedUpdate() override { Sample(); }
    /// Reads the second pad into the table. The pad's state changes only between frames, so
    /// sampling again within a physics step gives the same values: player two's car samples
    /// before it reads, so it never sees the previous step's values (nor a stale "Pause" left
    /// from before a pause) whatever order the two run in.
    void Sample();

    static void Reflect(platform::Fields<P2_InputManager>& f) {
        f.field("Vertical", &P2_InputManager::Vertical)
            .field("Horizontal", &P2_InputManager::Horizontal)
            .field("Jump", &P2_InputManager::Jump)
            .field("Fire1", &P2_InputManager::Fire1)
            .field("Fire2", &P2_InputManager::Fire2)
            .field("Fire3", &P2_InputManager::Fire3)
            .field("Pause", &P2_InputManager::Pause);
    }

private:
    float* Slot(const std::string& name);
};
