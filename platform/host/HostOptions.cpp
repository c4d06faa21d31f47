/*
 * Turns the command line into a HostOptions in one pass from left to right. An argument is matched
 * against the known flags, and a numeric value is converted and range-checked before it is stored.
 * The first bad value ends the pass with a message in error, leaving options filled up to that
 * point. A flag given twice keeps its last value.
 */
#include "platform/host/HostOptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "src/app/GameClock.h"

namespace {

// The whole text as a number of long long's range: beyond it is refused, not clamped.
bool parseInteger(const std::string& text, long long& out) {
    // For an empty text strtoll leaves end at the start, which is also the text's end, so the test
    // below would accept it as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on a failure but does not clear it on success; a leftover ERANGE would
    // refuse a good number.
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    // end must reach the end of the text: for "12x" it stops at the x, and the text is refused.
    return end == text.c_str() + text.size() && errno != ERANGE;
}

// The whole text as a finite number.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" without a range error, so finiteness is tested separately.
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(out);
}

}   // namespace

const char* hostUsage() {
    return "usage: brisklander [--headless] [--data-dir DIR] [--assets DIR] [--frames N] [--seed N]\n"
           "                   [--script FILE] [--record FILE] [--autoplay] [--trace] [--dump-store] [--stats] [--clock YYYY-MM-DDTHH:MM:SS]\n"
           "                   [--start-stage N | --endless]\n"
           "                   [--screenshot FILE [--at-frame N]] [--window-size WxH] [--render-scale 0.5..1]   (window only)\n"
           "       brisklander --inspect LAYOUT.json   (print a layout's widget tree and animations)\n";
}

bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error) {
#ifdef BL_ASSET_DIR
    // The built-in directory is only a default: it is set before the loop, so that --assets can
    // replace it.
    if (options.assetsDir.empty()) options.assetsDir = BL_ASSET_DIR;
#endif
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--frames=10" into "--frames" and "10". Only the first '=' counts, so
        // "--data-dir=a=b" gives the value "a=b". Arguments that do not begin with two dashes stay
        // whole.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        auto needValue = [&]() {
            // An inline value counts as given even when empty: "--seed=" passes here and is then
            // refused by parseInteger.
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like, so "--script --trace" names a script
            // file "--trace". Advancing i keeps the loop from reading the value as a flag of its
            // own.
            value = argv[++i];
            return true;
        };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--trace") {
            options.trace = true;
        } else if (flag == "--dump-store") {
            options.dumpStore = true;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--record") {
            if (!needValue()) return false;
            options.recordFile = value;
        } else if (flag == "--stats") {
            options.stats = true;
        } else if (flag == "--data-dir") {
            if (!needValue()) return false;
            options.dataDir = value;
        } else if (flag == "--assets") {
            if (!needValue()) return false;
            options.assetsDir = value;
        } else if (flag == "--inspect") {
            if (!needValue()) return false;
            options.inspectFile = value;
        } else if (flag == "--script") {
            if (!needValue()) return false;
            options.scriptFile = value;
        } else if (flag == "--frames") {
            long long n;
            if (!needValue()) return false;
            // The order of the tests matters: for an empty value parseInteger returns before it
            // sets n, so n may be compared only after a success. Negative counts are refused,
            // which leaves -1 to mean no limit.
            if (!parseInteger(value, n) || n < 0) {
                error = "--frames needs a count of 0 or more, not '" + value + "'";
                return false;
            }
            options.frames = n;
        } else if (flag == "--seed") {
            long long n;
            if (!needValue()) return false;
            // long is narrower than long long on some platforms, so the range is checked before
            // the cast below could change the value.
            if (!parseInteger(value, n) || n < LONG_MIN || n > LONG_MAX) {
                error = "--seed needs an integer " + std::to_string(LONG_MIN) + " to " + std::to_string(LONG_MAX) +
                        ", not '" + value + "'";
                return false;
            }
            options.seed = long(n);
        } else if (flag == "--start-stage") {
            long long n;
            if (!needValue()) return false;
            // The upper bound also keeps the index well inside int for the cast below.
            if (!parseInteger(value, n) || n < 0 || n > 100000) {
                error = "--start-stage needs a stage index of 0 or more, not '" + value + "'";
                return false;
            }
            options.startStage = int(n);
        } else if (flag == "--render-scale") {
            double scale;
            if (!needValue()) return false;
            if (!parseNumber(value, scale) || scale < 0.5 || scale > 1) {
                error = "--render-scale needs a scale from 0.5 to 1, not '" + value + "'";
                return false;
            }
            options.renderScale = float(scale);
        } else if (flag == "--endless") {
            options.endless = true;
        } else if (flag == "--clock") {
            if (!needValue()) return false;
            options.clock = GameClock::parse(value);
            // An empty optional is how a malformed time shows.
            if (!options.clock) {
                error = "--clock needs YYYY-MM-DDTHH:MM:SS, not '" + value + "'";
                return false;
            }
        } else {
            // The argument is kept as it was typed, with any "=value" still attached. A value
            // given separately arrives here on the next pass, so "--window-size 800x600" leaves
            // two entries, in order.
            options.unknown.push_back(argv[i]);
        }
    }
    return true;
}
