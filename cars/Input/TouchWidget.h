#pragma once
// What the on-screen joystick and slider share: the rectangle of an image, required to exist.
#include "platform/core/Errors.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

/// The image's rectangle; a missing image or rectangle ends the pointer event that needed it.
inline platform::RectTransform& WidgetRect(const platform::Ref<platform::Image>& image) {
    platform::RectTransform* rect = image->rectTransform();
    if (rect == nullptr) throw platform::MissingReferenceError(image->Describe() + " has no RectTransform");
    return *rect;
}
