/*
 * Keeps the record behind an icon and builds its art from sheet frames, so the sheets must be
 * loaded first: image 12 is "12.png".
 */
#include "src/widgets/CIcon.h"

bool CIcon::initWithInfo(_Info* info) {
    info_ = info;
    return true;
}

void CIcon::loadPicture(int imageId) {
    loadTexture(std::to_string(imageId) + ".png", eng::ui::ImageSource::SHEET_FRAME);
}

void CIcon::addDecoration(const std::string& frameName, int zOrder) {
    auto* frame = eng::ui::ImageView::create(frameName, eng::ui::ImageSource::SHEET_FRAME);
    if (!frame) return;
    frame->setAnchorPoint(eng::Vec2(0, 0));
    frame->setPosition(0, 0);
    addChild(frame, zOrder);
}
