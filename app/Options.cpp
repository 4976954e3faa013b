/*
 * Turns argv into an Options record and holds the help text. ParseOptions walks the arguments once
 * from left to right; its two lambdas, value and number, fetch the argument after an option and
 * move the index past it. Options not given keep the defaults of the struct, and a repeated one
 * takes its last value. The first bad argument ends the walk, leaving in out what was read before
 * it.
 */
#include "app/Options.h"

#include <cstdlib>
#include <string_view>

namespace app {

// The text is one string literal, so the pointer stays valid for the whole run and is not to be
// freed. A new option has to be added here as well as to the chain in ParseOptions.
const char* UsageText() {
    return "usage: carcombat [options]\n"
           "  --headless               no window and no audio device\n"
           "  --scene NAME             first scene (default: the boot scene setting)\n"
           "  --device TYPE            desktop, console or handheld (default desktop)\n"
           "  --data-dir DIR           the per-user data folder (saves)\n"
           "  --settings FILE          settings that override content/settings.json\n"
           "  --content DIR            the content folder\n"
           "  --seed N                 random seed (default 1)\n"
           "  --fixed-dt SECONDS       every frame takes exactly this time (deterministic runs)\n"
           "  --frames N               quit after N frames\n"
           "  --seconds S              quit after S seconds of frame time\n"
           "  --input-script FILE      replay raw control values: lines of SECONDS CONTROL VALUE\n"
           "  --screenshot FILE        write a PNG of the window ...\n"
           "  --screenshot-at SECONDS  ... at this time (default 0)\n"
           "  --dump-state FILE        at exit, write every object and component as JSON\n"
           "  --help                   this text\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Captures i by reference, so the ++i below also makes the outer loop skip the value. The
        // next argument is taken as it stands, which lets a value begin with a dash.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        auto number = [&](double& into) {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            into = std::strtod(text.c_str(), &end);
            // The first test catches text with no number at all, including an empty argument; the
            // second catches leftovers, as in "12x", where strtod stops at the x. "1e3" passes as
            // 1000.
            if (end == text.c_str() || *end != '\0') {
                error = std::string(arg) + ": '" + text + "' is not a number";
                return false;
            }
            return true;
        };
        double n = 0.0;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the line still wins over the
            // help text.
            out.help = true;
        } else if (arg == "--scene") {
            if (!value(out.scene)) return false;
        } else if (arg == "--device") {
            if (!value(out.device)) return false;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--settings") {
            if (!value(out.settingsFile)) return false;
        } else if (arg == "--content") {
            if (!value(out.contentDir)) return false;
        } else if (arg == "--input-script") {
            if (!value(out.inputScript)) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--dump-state") {
            if (!value(out.dumpState)) return false;
        } else if (arg == "--seed") {
            if (!number(n)) return false;
            // Tested before the cast, because converting a double such as -1 to an unsigned type
            // is undefined. A fraction is dropped: 2.7 seeds with 2.
            if (n < 0) {
                error = "--seed must not be negative";
                return false;
            }
            out.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--fixed-dt") {
            if (!number(n)) return false;
            // Zero is refused because a fixedDt of 0 is how the main loop recognises real time.
            if (n <= 0.0 || n > 1.0) {
                error = "--fixed-dt must be above 0 and at most 1";
                return false;
            }
            out.fixedDt = static_cast<float>(n);
        } else if (arg == "--frames") {
            if (!number(n)) return false;
            // The fraction is dropped, so 2.9 means 2 frames. Zero is a real limit that ends the
            // run before its first step; only an unset optional means no limit.
            out.frames = static_cast<long long>(n);
        } else if (arg == "--seconds") {
            if (!number(n)) return false;
            out.seconds = n;
        } else if (arg == "--screenshot-at") {
            if (!number(n)) return false;
            out.screenshotAt = n;
        } else {
            // Names are compared whole, so the form "--seed=3" ends up here too.
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    return true;
}

}  // namespace app
