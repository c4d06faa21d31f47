/*
 * Keeps parsed armature files by file name and finds armatures in them by the name written inside.
 * Data is handed out as shared pointers, so an armature already created keeps its data after
 * removeFile() or removeAll().
 */
#include "engine/skeleton/ArmatureCache.h"

#include "engine/core/DataLimits.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/skeleton/ArmatureData.h"

namespace eng {

ArmatureCache& ArmatureCache::getInstance() {
    static ArmatureCache* manager = new ArmatureCache();   // never destroyed, like the other caches
    return *manager;
}

bool ArmatureCache::addFile(const std::string& file) {
    if (byFile_.count(file)) return true;
    FileUtils& files = FileUtils::getInstance();
    std::string text, fault;
    if (!files.readDataFile(file, limits::TEXT_FILE_BYTES, text, fault)) {
        log("armature", "%s: file %s", file.c_str(), fault.c_str());
        return false;
    }
    // Sheet names are relative to the armature file: "ui/hero.json" gives the folder "ui/", and a
    // name without a slash gives an empty one.
    std::size_t slash = file.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    std::shared_ptr<ArmatureData> data = ArmatureData::parse(text, folder, file);
    if (!data) return false;
    for (const std::string& sheet : data->sheets)
        if (!SpriteFrameCache::getInstance().isSheetLoaded(sheet)) SpriteFrameCache::getInstance().addSheet(sheet);
    // Stored only after a successful parse, so a file that failed is read again on the next call.
    byFile_[file] = std::move(data);
    return true;
}

// The sprite sheets that the file brought in stay loaded.
void ArmatureCache::removeFile(const std::string& file) {
    byFile_.erase(file);
}

std::shared_ptr<const ArmatureData> ArmatureCache::getArmatureData(const std::string& armatureName) const {
    // If two files hold the same armature name, the one whose file name sorts first is returned.
    for (const auto& [file, data] : byFile_)
        if (data->name == armatureName) return data;
    return nullptr;
}

void ArmatureCache::removeAll() {
    byFile_.clear();
}

}   // namespace eng
