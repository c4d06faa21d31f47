/*
 * Reads files and resolves paths through the engine's file utilities, and supplies a C-style
 * callback that writes to a stdio stream.
 */
#include "src/app/CFileOperate.h"

#include <cstdio>

#include "engine/core/FileUtils.h"
#include "src/app/CStringObject.h"

const char* CFileOperate::getFileString(const char* name) const {
    std::string text;
    if (name != nullptr && *name != '\0') {
        text = eng::FileUtils::getInstance().getStringFromFile(name);
    }
    // A pointer into the local string would dangle after the return, so the text is handed to a
    // CStringObject and the pointer is taken from that.
    return CStringObject::create(std::move(text))->getCString();
}

std::string CFileOperate::getFilePath(const char* name) const {
    if (name == nullptr) {
        return {};
    }
    auto& files = eng::FileUtils::getInstance();
    std::string inWritable = files.getWritablePath() + name;
    return files.isFileExist(inWritable) ? inWritable : std::string(name);
}

unsigned fileWrite(void* data, unsigned size, unsigned count, void* user) {
    if (data == nullptr || user == nullptr) {
        return 0;
    }
    auto* stream = *static_cast<std::FILE**>(user);
    if (stream == nullptr) {
        return 0;
    }
    return static_cast<unsigned>(std::fwrite(data, size, count, stream));
}
