#pragma once
// What both players' nitro components share. A player car has one on each rear wheel collider; each
// keeps its own gauge, and both write the same HUD bar and the car controller's one isNitroOn. The
// twins (NitroSystem, NitroSystemP2) are this one class over their own car tag, HUD root, input
// table and controller; they differ only in when the step runs (player one's every frame, player
// two's after every frame) and in having each a holder of its own for the trails it leaves behind.
//
// Rates are per frame, not scaled by frame time: a skidding frame adds kSkidGain, a boosting frame
// takes kBoostDrain. A trail exists from the first boosting frame until "Fire3" is released or the
// nitro runs out, then stays kTrailLifetime seconds under the holder.
//
// The binding is made each time the component is enabled, and only while the car's controller is
// active and enabled: whoever switches the nitro on (a mode manager, a scene) switches the
// controller on first, or the nitro switches itself off again.
#include <string>

#include "cars/Nitro/NitroStats.h"
#include "common/Names.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/WheelCollider.h"

template <class Self, class Controller, class Table>
class NitroWheel : public platform::Component {
public:
    /// This wheel's gauge.
    NitroStats nitro;
    /// The player's axis table, on the object tagged "Racemanager".
    platform::Ref<Table> input;
    /// The controller of the player's car.
    platform::Ref<Controller> lcc;
    platform::TemplateRef nitroTrailsPrefab;
    /// The current trail.
    platform::Ref<platform::Transform> m_nitroTrails;
    platform::Ref<platform::WheelCollider> m_WheelCollider;
    /// The boost sound, copied under the "RR" wheel when a boost starts.
    platform::TemplateRef nitroSound;

    /// A trail of this wheel exists.
    bool boosting() const { return boosting_; }

    static constexpr float kSkidGain = 0.15f;
    static constexpr float kBoostDrain = 0.25f;
    static constexpr float kTrailLifetime = 3.5f;
    static constexpr const char* kHolderName = "Nitro Trails - Detached";
    /// The wheel whose boost plays the sound.
    static constexpr const char* kSoundWheel = "RR";

    void OnEnable() override {
        BindToCar();
        // The holder goes with the scene; the next nitro switched on makes it again.
        if (!Self::nitroTrailsDetachedParent) {
            Self::nitroTrailsDetachedParent = &platform::GameObject::Create(kHolderName).transform();
        }
    }

    /// Leaves the trail under the holder, keeping its world position, for kTrailLifetime seconds.
    void EndNitroTrail() {
        if (!boosting_) return;
        boosting_ = false;
        // The trail may still be on its way (or gone with whatever removed it): then there is
        // nothing to leave behind.
        platform::Transform* trail = m_nitroTrails.Get();
        if (trail == nullptr) return;
        trail->SetParent(Self::nitroTrailsDetachedParent.Get(), true);
        platform::Destroy(trail->gameObject(), kTrailLifetime);
    }

    /// Makes this wheel's trail and hangs it the wheel's radius below the wheel's centre.
    platform::Routine StartNitroTrail() {
        boosting_ = true;
        m_nitroTrails = &platform::Instantiate(nitroTrailsPrefab).transform();
        while (!m_nitroTrails) co_await platform::NextFrame();
        m_nitroTrails->SetParent(&transform());
        m_nitroTrails->SetLocalPosition(platform::Vector3(0.0f, -m_WheelCollider->radius, 0.0f));
    }

protected:
    /// One frame of the gauge: skids fill it and make nitro available, "Fire3" drains it and shows
    /// the trail, an empty gauge makes nitro unavailable.
    void NitroStep() {
        Controller& car = *lcc;
        if (car.AnySkidSoundPlaying()) {
            nitro.SetCurrentVal(nitro.CurrentVal() + kSkidGain);
            car.isNitroOn = true;
        }
        const float boost = input->GetAxis(names::kFire3);
        if (boost > 0.0f && car.isNitroOn) {
            nitro.SetCurrentVal(nitro.CurrentVal() - kBoostDrain);
            if (!boosting_) {
                if (gameObject().name() == kSoundWheel) platform::Instantiate(nitroSound, &transform());
                StartCoroutine(StartNitroTrail(), "StartNitroTrail");
            }
        }
        if (nitro.CurrentVal() <= 0.0f && car.isNitroOn) {
            car.isNitroOn = false;
        } else if (boost == 0.0f || !car.isNitroOn) {
            EndNitroTrail();
        }
    }

private:
    void BindToCar() {
        platform::GameObject* carObject = platform::GameObject::FindWithTag(Self::kCarTag);
        Controller* controller = carObject != nullptr ? carObject->GetComponent<Controller>() : nullptr;
        if (controller == nullptr || !controller->isActiveAndEnabled()) {
            SetEnabled(false);
            return;
        }
        lcc = controller;
        m_WheelCollider = GetComponent<platform::WheelCollider>();
        platform::GameObject* match = platform::GameObject::FindWithTag(names::kRaceManagerTag);
        if (match == nullptr)
            throw platform::MissingReferenceError(Describe() + ": no object tagged \"Racemanager\"");
        input = match->GetComponent<Table>();
        if (!input)
            throw platform::MissingReferenceError(Describe() + ": the match object has no input table");
        nitro.bar = nullptr;
        if (platform::GameObject* hud = platform::GameObject::Find(Self::kHud)) {
            if (platform::Transform* mask = hud->transform().Find("Mask"))
                nitro.bar = mask->gameObject().GetComponent<NitroScript>();
        }
        if (!nitro.bar) {
            platform::LogOnce(
                platform::LogLevel::Warning, std::string("nitro-no-bar|") + Self::kHud,
                Describe() + ": no NitroScript on \"" + Self::kHud + "\"/\"Mask\"; the gauge is not shown");
        }
        nitro.Initialize();
    }

    bool boosting_ = false;
};
