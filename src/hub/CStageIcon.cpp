/*
 * Makes the picture of one stage and, separately, the number that belongs to it.
 * createWithStageInfo picks the frame from the table record; the caller then positions the icon,
 * may swap its picture, and only then asks createNumber for the digits, which are placed by the
 * icon's state at that moment.
 */
#include "src/hub/CStageIcon.h"

#include <string>

#include "engine/ui/DigitAtlasText.h"

namespace {

constexpr const char* NUMBER_DIGITS = "UI/digits/white.png";
constexpr int DIGIT_W = 20, DIGIT_H = 28;
constexpr float NUMBER_SCALE = 0.8f;
constexpr float NUMBER_RIM_Y = 6;      // the number's middle above the frame's bottom edge
constexpr float BIG_NUMBER_X = 0.3f;   // a boss stage's badge takes the right of its rim

}   // namespace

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
    // A null record fails here, and createWithStageInfo then deletes the icon and returns null.
    if (!init() || !stage) return false;
    info_ = stage;
    loadTexture(stage->bigIconOn ? "bigLevel_" + std::to_string(stage->bigIcon) + ".png" : "smallLevel.png",
                eng::ui::ImageSource::SHEET_FRAME);
    // createNumber counts from the icon's middle, so this anchor must stay centred.
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setTouchEnabled(false);
    setEnabled(false);
    return true;
}

eng::ui::DigitAtlasText* CStageIcon::createNumber() const {
    if (!info_) return nullptr;
    // Ids start at 0 across all chapters, so id 0 reads "1".
    auto* number = eng::ui::DigitAtlasText::create(std::to_string(info_->id + 1), NUMBER_DIGITS, DIGIT_W, DIGIT_H, "0");
    if (!number) return nullptr;
    const eng::Size size = getContentSize();
    const float across = info_->bigIconOn ? BIG_NUMBER_X : 0.5f;
    number->setScale(NUMBER_SCALE);
    // For a 100 by 80 icon at (400, 300) the number sits at y 300 - 40 + 6 = 266. Its x is 400 on
    // a small icon and 400 - 20 = 380 on a big one.
    number->setPosition(
        eng::Vec2(getPositionX() + size.width * (across - 0.5f), getPositionY() - size.height / 2 + NUMBER_RIM_Y));
    return number;
}
