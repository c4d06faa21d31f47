#pragma once
// A stage on a chapter page: "bigLevel_N.png" for a stage with a big icon,
// "smallLevel.png" otherwise, drawn grey while locked. It takes no touches of
// its own: the stage map listens for them.
#include "data/TableRecords.h"
#include "widgets/GreyImageView.h"

class CStageIcon : public GreyImageView {
public:
    static CStageIcon* createWithStageInfo(_StageInfo* stage);
    bool initWithStageInfo(_StageInfo* stage);
    _StageInfo* getInfo() const { return info_; }

private:
    _StageInfo* info_ = nullptr;   // a table record: not owned
};
