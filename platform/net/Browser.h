#pragma once
// Opening a link in the system browser.
//
// Design decisions:
// - Only http and https addresses are opened; anything else (file:, javascript:, a bare path, an
//   address with blanks or control characters) is refused and nothing is started.
// - The default launcher starts "xdg-open" with the address as its single argument, by fork and
//   exec: no shell ever reads the address. The browser is detached (a grandchild of the game), so
//   the game neither waits for it nor leaves a zombie process behind.
// - Tests replace the launcher to capture the address instead of starting a browser.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// True for an http or https address that may be handed to the browser.
bool IsBrowsableUrl(std::string_view url);

/// Opens the address in the system browser. False when it was refused or could not be started.
bool OpenUrl(std::string_view url);

/// Starts the browser for an address that already passed IsBrowsableUrl; true when started.
using UrlLauncher = std::function<bool(const std::string& url)>;
/// Replaces the launcher (an empty one restores xdg-open) and returns the previous one.
UrlLauncher SetUrlLauncher(UrlLauncher launcher);

}  // namespace platform
