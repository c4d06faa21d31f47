#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// Walks a built asset tree and reports every file, sprite frame, skeleton
// animation, custom event and widget name that the game names but the tree
// lacks. The names come from three places: the fixed-name manifest
// ("manifest/fixed-names.txt"), the data tables under "Info/" and the layouts
// under "UI/". Each problem is one readable line naming what is missing. Sheets,
// atlases, skeletons, armatures and layouts are read with the engine's own
// readers (with the tree as the only search path while check() runs), so a
// file the engine refuses fails the check. Texts the font cannot draw are
// reported too (GlyphChecker), and so are a tutorial banner's text outside its
// plate and a colour emoji font (AssetCheckerTexts.cpp), and a run lane that
// does not stand out from the ground of its background (AssetCheckerLanes.cpp).
class AssetChecker {
public:
    explicit AssetChecker(std::filesystem::path root);

    std::vector<std::string> check();

    // Every (skeleton, atlas) pair the last check() looked at, with the
    // animations and events it required of it.
    struct SkeletonUse {
        std::string skeleton, atlas;
        std::set<std::string> animations;
        std::map<std::string, std::set<std::string>> events;
    };
    const std::map<std::string, SkeletonUse>& skeletonUses() const { return uses_; }

private:
    struct Skeleton {
        bool loaded = false;
        std::set<std::string> animations;
        std::map<std::string, std::set<std::string>> events;   // animation -> event names
    };

    void checkManifest();
    void checkTables();
    void checkLayouts();
    void checkTexts();   // AssetCheckerTexts.cpp
    void checkLanes();   // AssetCheckerLanes.cpp

    bool requireFile(const std::string& rel, const std::string& why);
    const std::set<std::string>* sheetFrames(const std::string& plistRel, const std::string& why);
    void requireStartFrame(const std::string& frame, const std::string& why);
    const Skeleton* requireSkeleton(const std::string& skeletonRel, const std::string& atlasRel,
                                    const std::string& why);
    void requireAnimations(const std::string& skeletonRel, const std::string& atlasRel,
                           const std::set<std::string>& names, const std::string& why);
    void requireEvents(const std::string& skeletonRel, const std::string& anim, const std::vector<std::string>& events,
                       const std::string& why);
    void requireArmature(const std::string& rel, const std::vector<std::string>& anims, const std::string& why);
    std::vector<std::vector<std::string>> table(const std::string& rel, int headerRows = 1);
    void problem(const std::string& text);

    std::filesystem::path root_;
    std::vector<std::string> problems_;
    std::set<std::string> reported_;
    std::map<std::string, std::set<std::string>> sheets_;   // plist -> frames (empty when unreadable)
    std::map<std::string, Skeleton> skeletons_;
    std::map<std::string, SkeletonUse> uses_;
};
