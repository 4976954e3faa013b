#pragma once
// What the account forms (log-in, gamertag sign-in, registration, password change, recovery)
// share, written once.
//
// - The hub is found each time it is needed, as the component on "Canvas"/"Selection Menu": a
//   path look-up, so it is found while the hub is hidden. Without one the routine or button that
//   asked ends with a MissingReferenceError.
// - One call in flight per form: a press while the form's call runs is ignored, so one reply can
//   never be applied twice. The call ends when its routine does: at its reply, at the web
//   client's time-out, or when the form's object is switched off.
// - A call that ended with a transport error (no connection, time-out, HTTP error status)
//   changes nothing on the device; the label shows kServerNotReachable.
// - Names are lower-cased by the invariant culture: letters of every script, the same on every
//   machine whatever its language settings.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class SelectionMenuManager;

namespace accounts {

/// The label text of an account call that ended with a transport error.
inline constexpr const char* kServerNotReachable = "Server not reachable";

/// The hub on "Canvas"/"Selection Menu"; throws platform::MissingReferenceError when missing.
SelectionMenuManager& Hub();

/// The text in lower case by the invariant culture (UTF-8 in, UTF-8 out; stray bytes kept).
std::string LowerInvariant(std::string_view text);

/// A word character: a letter or digit of any script, or "_" (by the same invariant table).
bool IsWordCharacter(char32_t cp);

/// a + b, held at the bounds of int.
int AddSaturated(int a, int b);

/// The log-in bonus of a reply that starts with "ok" ("ok|50;"): the reply split at every "|"
/// (empty parts kept), its second part without any ";", read as a decimal integer. None when
/// there is no second part or it is not an integer in the range of int.
std::optional<int> LoginBonus(std::string_view reply);

/// A log-in the service accepted: the hub's `username` becomes `name`, `logged` is set, the bonus
/// is added to `Money` (and "Canvas"/"Money" shows it), and the profile is saved (nothing is
/// written before the hub's start-up has completed once).
void ApplyLogIn(SelectionMenuManager& hub, const std::string& name, int bonus = 0);

/// The one call a form has in flight.
class FormCall {
public:
    /// A call is under way.
    bool Busy() const { return handle_.IsRunning(); }
    /// Starts the call's routine on the form; false, starting nothing, while one is under way.
    bool Start(platform::Component& form, platform::Routine routine, const std::string& name);

private:
    platform::RoutineHandle handle_;
};

}  // namespace accounts
