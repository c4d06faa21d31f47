#pragma once
// Reads skeleton JSON (docs/formats.md "Skeletons") into SkeletonData.
#include <memory>
#include <string>

namespace eng {

class Atlas;
struct SkeletonData;

class SkeletonReader {
public:
    // Null and a log line when the JSON is broken; the atlas (may be null)
    // becomes the data's own.
    static std::shared_ptr<SkeletonData> parse(const std::string& json, std::unique_ptr<Atlas> atlas,
                                               const std::string& fileNameForLog);
    // Reads both files through FileUtils.
    static std::shared_ptr<SkeletonData> readFiles(const std::string& jsonFile, const std::string& atlasFile);
};

}   // namespace eng
