/*
 * Splits a query at its ampersands and turns each piece into a command-line flag. A piece goes
 * through percent decoding, then the list of permitted names, then the host's option parser.
 * Pieces that pass keep their order in the arguments, while a failing one adds a sentence to the
 * problems and the loop goes on.
 */
#include "platform/web/PageQuery.h"

#include <optional>

#include "platform/host/HostOptions.h"

namespace {

// The flags a page may set; the rest (files, frame budgets) mean nothing in a browser.
bool allowedInPage(const std::string& flag) {
    static const char* const ALLOWED[] = {"--seed",  "--autoplay",    "--trace",  "--stats",
                                          "--clock", "--start-stage", "--endless"};
    for (const char* a : ALLOWED) {
        if (flag == a) return true;
    }
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Nothing when a '%' is not followed by two hex digits.
std::optional<std::string> percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // The bound keeps both digits inside the text, so "%4" at the end gives -1. The low digit
        // is looked up only after a good high one, which lets one test cover both. For "%41" the
        // digits 4 and 1 make 4 * 16 + 1 = 65, the letter A.
        const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

}   // namespace

PageQuery readPageQuery(const std::string& query) {
    PageQuery result;
    result.args.push_back("brisklander");
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const std::optional<std::string> decoded = percentDecoded(part);
        if (!decoded) {
            result.problems.push_back("'" + part + "' is not a valid part of an address; it is left out.");
            continue;
        }
        const std::string arg = "--" + *decoded;
        // Only the name is compared: "--seed=5" is cut to "--seed", and without an equals sign
        // find returns npos and the whole flag is taken.
        if (!allowedInPage(arg.substr(0, arg.find('=')))) {
            result.problems.push_back("The page has no setting '" + *decoded + "'; it is left out.");
            continue;
        }
        // Checked alone, so one bad value costs only its own flag.
        const char* argv[] = {"brisklander", arg.c_str()};
        HostOptions options;
        std::string error;
        if (!parseHostOptions(2, argv, options, error)) {
            result.problems.push_back(error + "; it is left out.");
            continue;
        }
        result.args.push_back(arg);
    }
    return result;
}
