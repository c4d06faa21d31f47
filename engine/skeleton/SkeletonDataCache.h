#pragma once
// Skeleton data loaded once per (skeleton file, atlas file) pair and shared by
// every node made from it. Data stays until removed here (and after that until
// the last node using it is gone). A file that failed to load is remembered as
// failed, so it is logged once.
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace eng {

struct SkeletonData;

class SkeletonDataCache {
public:
    static SkeletonDataCache& getInstance();
    // Null when the skeleton file is missing or broken.
    std::shared_ptr<const SkeletonData> get(const std::string& jsonFile, const std::string& atlasFile);
    bool contains(const std::string& jsonFile, const std::string& atlasFile) const;
    void remove(const std::string& jsonFile, const std::string& atlasFile);
    void removeAll();

private:
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const SkeletonData>> entries_;
};

}   // namespace eng
