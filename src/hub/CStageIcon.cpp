#include "hub/CStageIcon.h"

#include <string>

CStageIcon* CStageIcon::createWithStageInfo(_StageInfo* stage) {
    auto* icon = new CStageIcon();
    if (icon->initWithStageInfo(stage)) {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

bool CStageIcon::initWithStageInfo(_StageInfo* stage) {
    if (!init() || !stage) return false;
    info_ = stage;
    loadTexture(stage->bigIconOn ? "bigLevel_" + std::to_string(stage->bigIcon) + ".png" : "smallLevel.png",
                eng::ui::ImageSource::SHEET_FRAME);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setTouchEnabled(false);
    setEnabled(false);
    return true;
}
