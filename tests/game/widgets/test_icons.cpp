/*
 * Checks which sheet frames the item, hero and skill icons show for each style, and what greying
 * and an empty picture name do to them. The fixture adds plain 64 x 64 frames to the frame cache
 * on top of the screen set-up. layers() then flattens an icon into pairs of frame name and z,
 * which the tests compare with lists written out by hand, so no pixels are drawn or read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "src/app/CSingleton.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/progress/CPlayerInfo.h"
#include "src/widgets/CHeroIcon.h"
#include "src/widgets/CItemIcon.h"
#include "src/widgets/CSkillIcon.h"
#include "src/widgets/GreySprite.h"
#include "tests/game/support/ScreenTest.h"

namespace {

// 64 x 64 frames under the names the icons ask for.
void addFrames(const std::vector<std::string>& names) {
    // Four bytes a pixel, all 255: opaque white. One texture serves all the names, because the
    // tests compare names and sizes, not pictures.
    auto* texture = eng::Texture::createWithPixels(std::vector<uint8_t>(64 * 64 * 4, 255), 64, 64);
    for (const std::string& name : names) {
        eng::SpriteFrameCache::getInstance().addSpriteFrame(
            eng::SpriteFrame::create(texture, eng::Rect(0, 0, 64, 64), false, eng::Vec2(), eng::Size(64, 64)), name);
    }
}

// The frames drawn with the icon: its picture (when it has one), then the decorations by z.
std::vector<std::pair<std::string, int>> layers(const CIcon* icon) {
    std::vector<std::pair<std::string, int>> result;
    // Children with a negative z lie behind the icon's own picture, hence one pass before it and
    // one after. A gem in style 0 gives baoshi_bg.png at -1, then 5.png at 0, then quality_3.png
    // at 2.
    for (eng::Node* child : icon->getChildren()) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(child);
        if (image && child->getLocalZOrder() < 0) result.emplace_back(image->getTextureFile(), child->getLocalZOrder());
    }
    // An icon without a picture adds no entry, so an empty icon gives an empty list, as item style
    // 3 and hero style 4 expect.
    if (!icon->getTextureFile().empty()) result.emplace_back(icon->getTextureFile(), 0);
    for (eng::Node* child : icon->getChildren()) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(child);
        if (image && child->getLocalZOrder() >= 0)
            result.emplace_back(image->getTextureFile(), child->getLocalZOrder());
    }
    return result;
}

class IconTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Every frame named in the expected lists is registered here, so a case that expects
        // another one has to add its name.
        addFrames({"5.png", "6.png", "7.png", "9.png", "quality_0.png", "quality_1.png", "quality_3.png",
                   "quality_4.png", "quality_5.png", "baoshi_bg.png", "baoshik_2.png"});
    }
};

TEST_F(IconTest, ItemStylesPickPictureAndFrames) {
    _ItemInfo chest;
    chest.image = 5;
    chest.image2 = 6;
    chest.quality = 3;
    chest.category = 0;
    // Copied after the pictures and quality are set, so the gem differs from the chest in category
    // and grade alone.
    _ItemInfo gem = chest;
    gem.category = CItemIcon::SOCKETABLE_GEM;
    gem.grade = 2;
    using Layers = std::vector<std::pair<std::string, int>>;
    // Style 0 shows image with its quality frame, style 1 shows image2 alone, and style 2 drops
    // the quality frame. A gem gets a background too: a fixed one in style 0, one named after its
    // grade in style 2, so grade 2 gives baoshik_2.png.
    struct Case {
        _ItemInfo* item;
        int style;
        Layers expected;
    } cases[] = {
        {&chest, 0, {{"5.png", 0}, {"quality_3.png", 2}}},
        {&gem, 0, {{"baoshi_bg.png", -1}, {"5.png", 0}, {"quality_3.png", 2}}},
        {&chest, 1, {{"6.png", 0}}},
        {&gem, 2, {{"baoshik_2.png", -1}, {"5.png", 0}}},
        {&chest, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CItemIcon* icon = CItemIcon::createWithItemInfo(c.item, c.style);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getInfo(), c.item);
        EXPECT_EQ(layers(icon), c.expected);
    }
}

TEST_F(IconTest, HeroStylesPickTheirColumns) {
    _HeroInfo hero;
    hero.headImage = 5;
    hero.image1 = 6;
    hero.image2 = 7;
    hero.quality = _HeroQuality(4);
    using Layers = std::vector<std::pair<std::string, int>>;
    const Layers expected[] = {
        {{"5.png", 0}}, {{"6.png", 0}}, {{"7.png", 0}}, {{"5.png", 0}, {"quality_4.png", 2}}, {}};
    // The style is also the index into expected: head image, image1, image2, head image with the
    // quality frame, then nothing.
    for (int style = 0; style <= 4; ++style) {
        SCOPED_TRACE(style);
        CHeroIcon* icon = CHeroIcon::createWithHeroInfo(&hero, style);
        ASSERT_NE(icon, nullptr);   // style 4 too: an empty icon, not a failure
        EXPECT_EQ(layers(icon), expected[style]);
    }
}

TEST_F(IconTest, SkillFrameFollowsTheInUseHerosSkillLevel) {
    // The two styles part at both ends of the table. At level 2 style 0 is still on frame 0 while
    // style 1 is on 1; at level 12 style 0 reaches frame 5 while style 1 stays on 4.
    struct Case {
        int level, style, frame;
    } cases[] = {{1, 0, 0}, {1, 1, 0},  {2, 0, 0},  {2, 1, 1},  {3, 0, 1},
                 {3, 1, 1}, {10, 0, 4}, {10, 1, 4}, {12, 0, 5}, {12, 1, 4}};
    for (const Case& c : cases) EXPECT_EQ(CSkillIcon::qualityFrameIndex(c.level, c.style), c.frame) << c.level;
    EXPECT_EQ(CSkillIcon::qualityFrameIndex(5, 2), -1);

    // Through the tables: hero 0 in use, its skill 0 at level 3 and 12.
    auto* heroes = CSingleton<CHeroInfo>::getInstance();
    auto* skills = CSingleton<CSkillInfo>::getInstance();
    // The shared tables may already hold id 0, so a blank record is added only when the lookup
    // finds none.
    if (!heroes->getHeroInfoById(0)) heroes->addHeroInfo(new _HeroInfo());
    if (!skills->getSkillInfoById(0)) skills->addItemInfo(new _SkillInfo());
    heroes->getHeroInfoById(0)->skillId = 0;
    CSingleton<CPlayerInfo>::getInstance()->setUseHeroId(0);
    // This record supplies only the picture, 9.png. The level is found by way of the hero in use:
    // hero 0, its skillId 0, then the level stored for skill 0.
    _SkillInfo skill;
    skill.icon = 9;
    // Level 12 is one where the styles differ, so the two checks below also show that the style
    // reaches the frame choice.
    skills->setSkillLevel(0, 12);
    EXPECT_EQ(layers(CSkillIcon::createWithHeroInfo(&skill, 0)),
              (std::vector<std::pair<std::string, int>>{{"9.png", 0}, {"quality_5.png", 0}}));
    EXPECT_EQ(layers(CSkillIcon::createWithHeroInfo(&skill, 1)),
              (std::vector<std::pair<std::string, int>>{{"9.png", 0}, {"quality_4.png", 0}}));
    skills->setSkillLevel(0, 3);
    EXPECT_EQ(layers(CSkillIcon::createWithHeroInfo(&skill, 0)),
              (std::vector<std::pair<std::string, int>>{{"9.png", 0}, {"quality_1.png", 0}}));
}

TEST_F(IconTest, GreyingLeavesTheDecorationsInColour) {
    _ItemInfo item;
    item.image = 5;
    item.quality = 3;
    CItemIcon* icon = CItemIcon::createWithItemInfo(&item, 0);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isGrey());
    icon->setGrey(true);
    EXPECT_TRUE(icon->isGrey());
    EXPECT_TRUE(icon->getGreyRenderer()->isGrey());
    for (eng::Node* child : icon->getChildren()) {
        auto* frame = dynamic_cast<eng::ui::ImageView*>(child);
        ASSERT_NE(frame, nullptr);
        // Without a program state of its own the frame does not take the grey one from the icon.
        EXPECT_EQ(frame->getRenderer()->getProgramState(), nullptr);
    }
    icon->setGrey(false);
    EXPECT_FALSE(icon->isGrey());
}

TEST_F(IconTest, AnEmptyPictureNameKeepsThePreviousPicture) {
    GreyImageView* view = GreyImageView::create();
    view->loadTexture("5.png", eng::ui::ImageSource::SHEET_FRAME);
    eng::Size before = view->getContentSize();
    view->loadTexture("", eng::ui::ImageSource::SHEET_FRAME);
    EXPECT_EQ(view->getTextureFile(), "5.png");
    EXPECT_EQ(view->getContentSize(), before);
    // Shows that the first load took effect; two equal but empty sizes would pass the check above.
    EXPECT_EQ(before, eng::Size(64, 64));
}

}   // namespace
