#pragma once
// Player one's table of named input values, on the match object. Every control scheme fills it
// (platform axes, the device's tilt or the on-screen buttons) and the car, the nitro and the
// weapons read it by name, so one car code serves every scheme.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class InputManager : public platform::Component {
public:
    float Vertical = 0.0f;
    float Horizontal = 0.0f;
    float Jump = 0.0f;
    float Fire1 = 0.0f;
    float Fire2 = 0.0f;
    float Fire3 = 0.0f;
    float Pause = 0.0f;
    float Cancel = 0.0f;
    float Escape = 0.0f;
    int comand = 0;
    platform::Ref<platform::GameObject> player;

    /// The slot's value for a known name (exact case), 0 for any other name.
    float GetAxis(const std::string& name) const;
    /// Writes a known slot; other names are ignored.
    void SetAxis(const std::string& name, float value);

    /// Fills the table for the scheme, once per frame.
    void Update() override;

    static void Reflect(platform::Fields<InputManager>& f) {
        f.field("Vertical", &InputManager::Vertical)
            .field("Horizontal", &InputManager::Horizontal)
            .field("Jump", &InputManager::Jump)
            .field("Fire1", &InputManager::Fire1)
            .field("Fire2", &InputManager::Fire2)
            .field("Fire3", &InputManager::Fire3)
            .field("Pause", &InputManager::Pause)
            .field("Cancel", &InputManager::Cancel)
            .field("Escape", &InputManager::Escape)
            .field("comand", &InputManager::comand)
            .field("player", &InputManager::player);
    }

private:
    float* Slot(const std::string& name);
    /// Takes the scheme from player one's car; false while there is no such car yet.
    bool ReadScheme();
    // The scheme is read at the first sampling rather than at start: a mode manager on the same
    // object writes the car's scheme in its own start, and every start of a frame runs before the
    // first update, so the table sees that value whatever order the components start in.
    bool schemeRead_ = false;
};
