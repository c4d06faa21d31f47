// The save file: any bytes as the store's database open as a store, are moved
// aside for a fresh one, or leave the settings in memory; never a crash. A
// store that says it is writable must keep a write across a reopen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const testsupport::TempDir dir("bl_fuzz_store");
    eng::FileUtils::getInstance().setWritablePath(dir.path());
    dir.clear();
    dir.write("progress.sqlite", std::string(reinterpret_cast<const char*>(data), size));

    eng::SettingsStore::resetForTesting();
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    const bool writable = store->isWritable();
    for (const auto& [key, value] : store->entries()) {
        (void)store->getInt(key.c_str());
        (void)store->getBool(key.c_str());
    }
    store->setInt("fuzzCount", 7);
    store->erase("heroLevel0");
    if (store->commit() != writable) std::abort();
    if (store->getInt("fuzzCount") != 7) std::abort();

    eng::SettingsStore::resetForTesting();
    if (writable && eng::SettingsStore::getInstance()->getInt("fuzzCount") != 7) std::abort();
    eng::SettingsStore::resetForTesting();
    return 0;
}
