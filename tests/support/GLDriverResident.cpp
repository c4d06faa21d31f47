// Linked into the GL test programs of sanitizer builds. LeakSanitizer reports
// at exit, but Mesa unloads its driver when the last GL display closes, so a
// leak inside the driver would show only "<unknown module>" frames that no
// suppression can name. Loading the driver once more, never to be unloaded,
// keeps it mapped until the report, where lsan.supp matches it by name.
#include <dlfcn.h>

namespace {

[[maybe_unused]] void* const residentDriver = dlopen(BL_GL_DRIVER, RTLD_LAZY | RTLD_NODELETE);

}   // namespace
