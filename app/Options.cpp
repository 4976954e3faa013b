/*
 * Turns the command line into an Options value, and builds the file names for timed state dumps.
 * ParseOptions walks the arguments once; small lambdas fetch an option's value, check its range
 * and word the refusal, while the strict number parsers above it accept an argument only when the
 * whole text is used. The first bad argument stops the walk with false and one error text. The
 * rule that ties two options together is checked after the walk.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace app {

// Nothing ties this text to the parser, so a new option needs a line here as well as a branch in
// ParseOptions.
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
           "  --window-size WxH        the window's size in pixels (default 1280x720)\n"
           "  --dump-state FILE        at exit, write every object and component as JSON\n"
           "  --dump-at T1,T2,...      also dump when the run reaches each time, to FILE_T1.json ...\n"
           "  --report-fps SECONDS     at exit, print the frames per second of real time from this\n"
           "                           time of the run on: with the frame cap's waits, and without\n"
           "  --help                   this text\n";
}

namespace {

// Full-text parses: the whole argument, in decimal, nothing else ("1.5", "1e30", "nan" and
// "0x10" are not whole numbers; "inf" and "nan" are not numbers here).
bool ParseWhole(std::string_view text, long long& into) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, into);
    // from_chars succeeds on a leading number alone: "1.5" reads as 1 and stops at the dot, so at
    // == end is what refuses it.
    return error == std::errc() && at == end;
}

// The seed uses the full unsigned 64-bit range, which long long cannot hold. For an unsigned type
// from_chars takes no minus sign, so "-1" is refused and does not wrap round.
bool ParseWhole(std::string_view text, std::uint64_t& into) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, into);
    return error == std::errc() && at == end;
}

bool ParseFinite(std::string_view text, double& into) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, into, std::chars_format::general);
    // from_chars itself reads "inf" and "nan" as numbers, so isfinite has to turn them away.
    // Exponents are fine: "1e3" gives 1000.
    return error == std::errc() && at == end && std::isfinite(into);
}

}  // namespace

// A repeated option overwrites its earlier value. On false, out may already hold the options read
// before the bad one, so callers should use it only on true.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // again as an option. The text is not looked at: "--scene --headless" makes "--headless"
        // the scene name.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        // Always returns false, so a branch can set the message and fail in one return statement.
        auto refuse = [&](const std::string& text, const char* what) {
            error = std::string(arg) + ": '" + text + "' is not " + what;
            return false;
        };
        // A finite number in [min, max] (above min when aboveMin).
        auto number = [&](double& into, double min, double max, bool aboveMin, const char* what) {
            std::string text;
            if (!value(text)) return false;
            double n = 0.0;
            if (!ParseFinite(text, n)) return refuse(text, "a number");
            if ((aboveMin ? !(n > min) : !(n >= min)) || !(n <= max)) return refuse(text, what);
            // Written only once both checks have passed, so a refused number leaves the target as
            // it was.
            into = n;
            return true;
        };
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Does not end the walk: a bad option after --help still makes the parse fail.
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
        } else if (arg == "--dump-at") {
            std::string text;
            if (!value(text)) return false;
            // A second --dump-at replaces the first list; without this its times would also be
            // compared with the old ones.
            out.dumpAt.clear();
            std::string_view rest = text;
            while (true) {
                const std::size_t comma = rest.find(',');
                // With no comma left, substr takes the whole rest. "1,2.5" gives "1" and then
                // "2.5"; "1," leaves an empty text for the second round, which ParseFinite
                // refuses.
                const std::string time(rest.substr(0, comma));
                double at = 0.0;
                if (!ParseFinite(time, at) || at < 0.0 || at > kMaxSeconds)
                    return refuse(time, "a number of seconds from 0 to 1e9");
                // Times must rise strictly, so "2,2" and "3,1" are both refused. The first time
                // has nothing before it to compare with.
                if (!out.dumpAt.empty() && !(at > out.dumpAt.back().first))
                    return refuse(time, "later than the time before it");
                // The text is kept beside the number as it was typed, so "1.50" stays "1.50" and
                // is not reformatted.
                out.dumpAt.emplace_back(at, time);
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
        } else if (arg == "--seed") {
            std::string text;
            if (!value(text)) return false;
            if (!ParseWhole(text, out.seed))
                return refuse(text, "a whole number from 0 to 18446744073709551615");
        } else if (arg == "--fixed-dt") {
            double dt = 0.0;
            if (!number(dt, kMinFixedDt, 1.0, false, "a frame time from 0.0001 to 1 second")) return false;
            // The range is checked on the double, before the value is narrowed to float.
            out.fixedDt = static_cast<float>(dt);
        } else if (arg == "--frames") {
            std::string text;
            if (!value(text)) return false;
            long long frames = 0;
            if (!ParseWhole(text, frames) || frames < 0)
                return refuse(text, "a whole number of frames, 0 or more");
            out.frames = frames;
        } else if (arg == "--seconds") {
            double seconds = 0.0;
            if (!number(seconds, 0.0, kMaxSeconds, false, "a number of seconds from 0 to 1e9")) return false;
            out.seconds = seconds;
        } else if (arg == "--window-size") {
            std::string text;
            if (!value(text)) return false;
            const std::size_t x = text.find('x');
            long long w = 0;
            long long h = 0;
            // The test for a missing "x" must come first, because the substr calls after it rely
            // on a real position. "1280x720" splits into 1280 and 720; "1x2x3" leaves "2x3" for
            // the height, which is not a whole number.
            if (x == std::string::npos || !ParseWhole(std::string_view(text).substr(0, x), w) ||
                !ParseWhole(std::string_view(text).substr(x + 1), h) || w < 1 || h < 1 ||
                w > kMaxWindowSide || h > kMaxWindowSide) {
                return refuse(text, "a window size WIDTHxHEIGHT, each from 1 to 8192 pixels");
            }
            // The numbers were read as long long so that the limit check sees large input
            // unchanged; after it, both fit an int.
            out.windowWidth = static_cast<int>(w);
            out.windowHeight = static_cast<int>(h);
        } else if (arg == "--report-fps") {
            double from = 0.0;
            if (!number(from, 0.0, kMaxSeconds, false, "a number of seconds from 0 to 1e9")) return false;
            out.reportFpsFrom = from;
        } else if (arg == "--screenshot-at") {
            if (!number(out.screenshotAt, 0.0, kMaxSeconds, false, "a number of seconds from 0 to 1e9"))
                return false;
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    // Waits until all arguments are read, because --dump-state may come after --dump-at.
    if (!out.dumpAt.empty() && out.dumpState.empty()) {
        error = "--dump-at needs --dump-state";
        return false;
    }
    return true;
}

// Puts the time before the extension: "out/state.json" with "2.5" gives "out/state_2.5.json". A
// dot counts as an extension only after the last "/", so "run.1/state" becomes "run.1/state_2.5".
std::string DumpAtPath(const std::string& dumpState, const std::string& time) {
    const std::size_t slash = dumpState.find_last_of('/');
    const std::size_t dot = dumpState.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (!hasExtension) return dumpState + "_" + time;
    return dumpState.substr(0, dot) + "_" + time + dumpState.substr(dot);
}

}  // namespace app
