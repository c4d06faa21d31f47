/*
 * The session's input callback shares ownership of one Autoplay, so its pending events and timing
 * last between frames.
 */
#include "platform/autoplay/AutoplayInput.h"

#include <memory>

#include "platform/autoplay/Autoplay.h"
#include "platform/host/HostSession.h"

void attachAutoplay(HostSession& session) {
    if (!session.options().autoplay) return;
    auto autoplay = std::make_shared<Autoplay>();
    session.setInputSource([autoplay](uint64_t frame) { return autoplay->eventsFor(frame); });
}
