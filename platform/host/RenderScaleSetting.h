#pragma once
// The player's render scale, kept in the store as "renderScale": the scene's
// resolution over the window's in percent (50 to 100), or 0 for the automatic
// choice (the default). The window's F4 steps through the choices.
#include <optional>

class RenderScaleSetting {
public:
    // The stored scale, or none for the automatic choice; a value out of range is
    // logged and read as automatic.
    static std::optional<float> load();
    // Stores and commits the choice (none = automatic); a scale is kept to the nearest percent.
    static void save(std::optional<float> scale);
    // The choice after this one: automatic, 1, 0.9 ... 0.5, automatic again.
    static std::optional<float> next(std::optional<float> scale);
};
