#pragma once
// A stage on a chapter page: "bigLevel_N.png" for a stage with a big icon,
// "smallLevel.png" otherwise, drawn grey while locked. It takes no touches of
// its own: the stage map listens for them.
#include "src/data/TableRecords.h"
#include "src/widgets/GreyImageView.h"

namespace eng::ui {
class DigitAtlasText;
}

class CStageIcon : public GreyImageView {
public:
    static CStageIcon* createWithStageInfo(_StageInfo* stage);
    bool initWithStageInfo(_StageInfo* stage);
    _StageInfo* getInfo() const { return info_; }
    // The stage's number (1 for the first stage) on the lower rim of the frame
    // shown now, in the icon's parent's space: the page draws its numbers over
    // all of its icons, in one go. Null when the digits' picture is missing.
    eng::ui::DigitAtlasText* createNumber() const;

private:
    _StageInfo* info_ = nullptr;   // a table record: not owned
};
