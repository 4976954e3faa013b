#pragma once
// The single-player ranking screen ("Canvas"/"Rankings"). For now it only takes the downloader's
// call to show the list it has read; the rows, pages and player window come with the screen.
#include "platform/core/Component.h"

class DisplayHighScoreManager : public platform::Component {
public:
    /// Shows the downloader's list.
    void Display() { ++displayCount_; }
    /// How often the list was shown (for tests).
    int displayCount() const { return displayCount_; }

    static void Reflect(platform::Fields<DisplayHighScoreManager>& f) {
        f.method("Display", &DisplayHighScoreManager::Display);
    }

private:
    int displayCount_ = 0;
};
