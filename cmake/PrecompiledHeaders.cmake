# The standard headers nearly every file includes are parsed once per target
# rather than once per file, with the target's own heavy headers (ARGN) beside
# them. Only headers most of the target's files include: gcc reads the whole
# precompiled copy into every file, so one big header few files need (the JSON
# library, in four of the engine's) costs more than it saves.
function(bl_precompiled_headers target)
  target_precompile_headers(${target} PRIVATE <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <functional> <map>
                            <memory> <string> <unordered_map> <vector> ${ARGN})
endfunction()
