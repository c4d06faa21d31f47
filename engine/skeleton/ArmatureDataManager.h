#pragma once
// Armature files added once by name; each adds its sprite sheets to the
// sprite-frame cache and makes its armature available to Armature::create.
#include <map>
#include <memory>
#include <string>

namespace eng {

struct ArmatureData;

class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();
    // False (and a log line) when the file is missing or broken. Adding a file
    // again is a no-op.
    bool addArmatureFileInfo(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& armatureName) const;   // null when unknown
    void removeAll();

private:
    std::map<std::string, std::shared_ptr<const ArmatureData>> byFile_;
};

}  // namespace eng
