// Layout files: any bytes give a widget tree or null, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (eng::ui::Widget* root = eng::ui::LayoutReader::createWidgetFromString(text, "fuzz.json")) {
        eng::ui::Widget* copy = root->clone();
        eng::ui::playLayoutAnimation(copy, "Animation0");
    }
    eng::FrameReleasePool::current().drain();
    return 0;
}
