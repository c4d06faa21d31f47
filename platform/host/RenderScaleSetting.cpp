/*
 * Reads, writes and cycles one integer setting, where zero means no fixed scale and any accepted
 * value is a percentage that callers see as a fraction.
 */
#include "platform/host/RenderScaleSetting.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {
constexpr const char* KEY = "renderScale";
constexpr int AUTOMATIC = 0;
constexpr int LOWEST_PERCENT = 50, STEP_PERCENT = 10;
}   // namespace

std::optional<float> RenderScaleSetting::load() {
    const int percent = eng::SettingsStore::getInstance()->getInt(KEY, AUTOMATIC);
    if (percent == AUTOMATIC) return std::nullopt;
    if (percent < LOWEST_PERCENT || percent > 100) {
        eng::log("store", "%s=%d is no render scale (50 to 100, or 0 for automatic): automatic", KEY, percent);
        return std::nullopt;
    }
    return float(percent) / 100.0f;
}

void RenderScaleSetting::save(std::optional<float> scale) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setInt(KEY, scale ? int(std::lround(*scale * 100.0f)) : AUTOMATIC);
    store->commit();
}

std::optional<float> RenderScaleSetting::next(std::optional<float> scale) {
    if (!scale) return 1.0f;
    // Rounded before stepping, because a float fraction times 100 need not be a whole number and
    // truncating could lose a percent. From 0.5 the result is 40, below the lowest, so the cycle
    // returns to automatic.
    const int percent = int(std::lround(*scale * 100.0f)) - STEP_PERCENT;
    if (percent < LOWEST_PERCENT) return std::nullopt;
    return float(percent) / 100.0f;
}
