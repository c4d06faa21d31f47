/*
 * Keeps loaded skeletons in a map keyed by both file names, so one skeleton file paired with two
 * atlases makes two entries. Removing an entry drops the cache's reference alone.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonReader.h"

namespace eng {

SkeletonDataCache& SkeletonDataCache::getInstance() {
    // Never destroyed: the data holds textures, which must not outlive the renderer at exit.
    static SkeletonDataCache* cache = new SkeletonDataCache();
    return *cache;
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::get(const std::string& jsonFile, const std::string& atlasFile) {
    auto key = std::make_pair(jsonFile, atlasFile);
    auto it = entries_.find(key);
    // A null result is stored too, so a failed pair is not read again until it is removed.
    if (it == entries_.end()) it = entries_.emplace(key, SkeletonReader::readFiles(jsonFile, atlasFile)).first;
    return it->second;
}

// True for a failed pair as well.
bool SkeletonDataCache::contains(const std::string& jsonFile, const std::string& atlasFile) const {
    return entries_.count(std::make_pair(jsonFile, atlasFile)) > 0;
}

void SkeletonDataCache::remove(const std::string& jsonFile, const std::string& atlasFile) {
    entries_.erase(std::make_pair(jsonFile, atlasFile));
}

void SkeletonDataCache::removeAll() {
    entries_.clear();
}

}   // namespace eng
