#pragma once
// A short message to the player over the menu ("Canvas"/"SaveMessage"): what went wrong with a
// save, said once.
//
// - One notice at a time: showing another replaces the text and starts its time again.
// - It stays for `showSeconds`, fades out over `fadeSeconds` and is then switched off; pad A,
//   Return or a click after the frame it appeared in dismisses it at once (the press still does
//   what it does on the screen below).
// - It sits in the strip along the top edge that no screen draws in, and takes no pointer
//   presses, so it covers nothing the player needs.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class MenuNotice : public platform::Component {
public:
    static constexpr const char* kObjectName = "SaveMessage";

    float showSeconds = 6.0f;
    float fadeSeconds = 1.0f;

    /// Shows the text on the notice under "Canvas", making the notice when the scene has none.
    /// Null when there is no "Canvas".
    static MenuNotice* Show(const std::string& text);
    /// The notice now shown, or null.
    static MenuNotice* Shown();

    const std::string& text() const { return text_; }
    void Dismiss();

    void Update() override;

    static void Reflect(platform::Fields<MenuNotice>& f);

private:
    void Restart(const std::string& text);

    std::string text_;
    float shownFor_ = 0.0f;
    std::int64_t shownFrame_ = -1;
};
