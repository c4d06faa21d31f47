// The brisklander executable: the desktop window, or --headless.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/ui/LayoutReader.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/host/HostOptions.h"
#include "platform/host/HostSession.h"
#ifdef BL_HAVE_DESKTOP
#include "engine/sdl/SdlTextRasterizer.h"
#include "platform/desktop/DesktopEntry.h"
#endif

// Help and layout inspection return before any host is made, so neither launches the game or
// touches the save.
int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "brisklander: %s\n%s", error.c_str(), hostUsage());
        return HostSession::EXIT_USAGE;
    }
    if (options.help) {
        std::fputs(hostUsage(), stdout);
        return 0;
    }
    if (!options.inspectFile.empty()) {
        // Inspection never reaches HostSession::start, which sets the search paths on a normal
        // run, so they are set here.
        eng::FileUtils::getInstance().setSearchPaths({options.assetsDir});
        const std::string outline = eng::ui::describeLayout(options.inspectFile);
        std::fputs(outline.c_str(), stdout);
        // An empty outline counts as failure and gives exit code 1.
        return outline.empty() ? 1 : 0;
    }
#ifdef BL_HAVE_DESKTOP
    // SDL_ttf needs no window: headless runs measure with the real font too.
    auto text = std::make_unique<eng::SdlTextRasterizer>();
    // The rasterizer is handed over only when it is ready; otherwise the current instance stays in
    // place and this object is destroyed when main ends.
    if (text->isReady()) eng::TextRasterizer::setInstance(std::move(text));
#endif
    if (options.headless) return HeadlessHost(options).run();
#ifdef BL_HAVE_DESKTOP
    return runDesktop(options);
#else
    std::fprintf(stderr, "brisklander: the window backend is not built into this binary; run with --headless\n");
    return HostSession::EXIT_USAGE;
#endif
}
