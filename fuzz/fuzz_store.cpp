// The save file: any bytes as the store's database open as a store, are moved
// aside for a fresh one, or leave the settings in memory; never a crash. A
// store that says it is writable must keep a write across a reopen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/store/UserDefault.h"
#include "support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const testsupport::TempDir dir("bl_fuzz_store");
    eng::FileUtils::getInstance().setWritablePath(dir.path());
    dir.clear();
    dir.write("UserDefault.sqlite", std::string(reinterpret_cast<const char*>(data), size));

    eng::UserDefault::resetForTesting();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    const bool writable = store->isWritable();
    for (const auto& [key, value] : store->entries()) {
        (void)store->getIntegerForKey(key.c_str());
        (void)store->getBoolForKey(key.c_str());
    }
    store->setIntegerForKey("fuzzCount", 7);
    store->deleteValueForKey("heroLevel0");
    if (store->flush() != writable) std::abort();
    if (store->getIntegerForKey("fuzzCount") != 7) std::abort();

    eng::UserDefault::resetForTesting();
    if (writable && eng::UserDefault::getInstance()->getIntegerForKey("fuzzCount") != 7) std::abort();
    eng::UserDefault::resetForTesting();
    return 0;
}
