#pragma once
// A greyable picture that stands for one table record (hero, item, skill).
// Pictures and decoration frames are sprite frames of the loaded sheets.
#include <string>

#include "src/data/TableRecords.h"
#include "src/widgets/GreyImageView.h"

class CIcon : public GreyImageView {
public:
    static constexpr int SCREEN_TAG = 150;   // icons placed on a screen

    // Stores the record (not owned: records live as long as their tables).
    virtual bool initWithInfo(_Info* info);
    virtual _Info* getInfo() const { return info_; }

protected:
    // The picture "<imageId>.png".
    void loadPicture(int imageId);
    // A frame over (or, with z < 0, under) the icon: anchored at its origin,
    // covering it when the art has the icon's size.
    void addDecoration(const std::string& frameName, int zOrder);

    _Info* info_ = nullptr;
};
