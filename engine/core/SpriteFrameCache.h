#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/SpriteFrame.h"

namespace eng {

// Named frames from sprite sheets (XML property lists); see docs/formats.md.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    // Adds every frame of the sheet; the texture file defaults to the sheet's
    // "textureFileName" or the sheet name with .png. False (and a log line) on a broken sheet.
    bool addSheet(const std::string& plist, const std::string& textureFile = "");
    void removeSheet(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    SpriteFrame* getFrame(const std::string& name) const;   // null when unknown
    bool isSheetLoaded(const std::string& plist) const;
    // Loads the shared sheets an index file lists, one file a line: ".plist"
    // sheets add their frames, ".png" pages (skeleton atlases' shared pages)
    // go into the texture cache. False (and a log line) when it is missing.
    bool addSheetsFromIndex(const std::string& indexFile);
    // The frame a loaded sheet holds under a picture's file name
    // ("UI/widget/close.png"): file pictures are drawn from it when there is one.
    SpriteFrame* getFrameForFile(const std::string& file) const { return getFrame(file); }
    void removeAll();   // every frame and every sheet record

private:
    std::unordered_map<std::string, SpriteFrame*> frames_;               // retained
    std::unordered_map<std::string, std::vector<std::string>> sheets_;   // sheet -> its frame names
};

}   // namespace eng
