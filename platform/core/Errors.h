#pragma once
// Typed errors of the engine. The world loop catches them at the boundary of a callback or a
// routine: that callback or routine ends, the error is logged once, and the frame goes on.
#include <stdexcept>
#include <string>

namespace platform {

/// Dereferencing a reference whose target is gone (never set, or destroyed).
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A scene, template, settings or input file that cannot be used; the message names the file,
/// the object path and the key.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
