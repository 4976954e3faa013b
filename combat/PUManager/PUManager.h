#pragma once
// The item slot of a car, on its body collider object ("Carrozzeria"): a car holds at most one
// item at a time. Only a pick-up's grant fills the slot and only the granted item, once spent or
// over, frees it; nothing else writes funcPU.
#include "platform/core/Component.h"

class PUManager : public platform::Component {
public:
    /// The car holds an item.
    bool funcPU = false;

    /// A car's slot starts free.
    void Start() override { funcPU = false; }

    /// The slot on this object, or null when it has none.
    static PUManager* On(const platform::GameObject* object);

    static void Reflect(platform::Fields<PUManager>& f) { f.field("funcPU", &PUManager::funcPU); }
};
