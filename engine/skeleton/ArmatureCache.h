#pragma once
// Armature files added once by name; each adds its sprite sheets to the
// sprite-frame cache and makes its armature available to Armature::create.
#include <map>
#include <memory>
#include <string>

namespace eng {

struct ArmatureData;

class ArmatureCache {
public:
    static ArmatureCache& getInstance();
    // False (and a log line) when the file is missing or broken. Adding a file
    // again is a no-op.
    bool addFile(const std::string& file);
    void removeFile(const std::string& file);
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& armatureName) const;   // null when unknown
    void removeAll();

private:
    std::map<std::string, std::shared_ptr<const ArmatureData>> byFile_;
};

}   // namespace eng
