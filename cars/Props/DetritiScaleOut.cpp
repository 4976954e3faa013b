/*
 * Collects the object's first children at start, waits in a coroutine, then lets Update ease their
 * scale; comiciaAScalare is the gate between the two.
 */
#include "cars/Props/DetritiScaleOut.h"

#include <algorithm>

#include "platform/core/Time.h"

using namespace platform;

void DetritiScaleOut::Start() {
    parent = &gameObject();
    detriti.clear();
    // A negative nDetriti is raised to 0 before the cast, which would otherwise make it huge.
    const auto& children = gameObject().children();
    // A template with fewer pieces than it counts scales the ones it has.
    const std::size_t count = std::min(children.size(), static_cast<std::size_t>(std::max(nDetriti, 0)));
    for (std::size_t i = 0; i < count; ++i) detriti.emplace_back(&children[i]->transform());
    comiciaAScalare = false;
    StartCoroutine(Attendi(), "Attendi");
}

Routine DetritiScaleOut::Attendi() {
    co_await Seconds(kWait);
    comiciaAScalare = true;
}

void DetritiScaleOut::Update() {
    if (!comiciaAScalare) return;
    // With scalingRate 2 and a 0.1 s frame, t is 0.2: a scale of 1 heading for 0 becomes 0.8, then
    // 0.64.
    const float t = std::clamp(scalingRate * Time::deltaTime(), 0.0f, 1.0f);
    for (const Ref<Transform>& piece : detriti) {
        Transform& p = *piece;
        p.SetLocalScale(p.localScale() + (Scale - p.localScale()) * t);
    }
}

CARCOMBAT_COMPONENT(DetritiScaleOut);
