// The in-use hero's gem sockets through real touches and real frames: taps
// against holds on empty and filled sockets, the tooltip, the unload prompt,
// "xiezai" giving the gem back and the panel following at once.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/Text.h"
#include "src/economy/BankLayer.h"
#include "tests/game/heroes/AltarTest.h"

namespace {

using eng::ui::Widget;

// Zero-based, and also the last digit of the stored key: heroGem02 is hero 0, index 2.
constexpr int SOCKET = 2;    // socket 3 on screen
// The same number is the value stored in the socket key and the suffix of the gem's count key,
// iCount42.
constexpr int HP_GEM = 42;   // 绿宝石: HP +2000
// The tooltip and the unload prompt are put away by moving them here, so the tests compare
// positions and not visibility.
const eng::Vec2 PARKED(HeroAltarLayer::PARK_X, HeroAltarLayer::PARK_Y);

class HeroAltarSockets : public AltarTest {
protected:
    Widget* socket() const { return altar_->getGemButton(SOCKET); }
    eng::Vec2 framePosition() const { return altar_->getGemFrame(SOCKET)->getPosition(); }
    // The tooltip sits a third of its own width to the left of the socket's frame, at the same
    // height: a width of 300 would shift it by 100.
    eng::Vec2 tooltipAtFrame() const {
        return framePosition() - eng::Vec2(altar_->getGemTooltip()->getContentSize().width / 3, 0);
    }
    // Like the tooltip, but shifted by a quarter of the prompt's width: a width of 200 would shift
    // it by 50.
    eng::Vec2 promptAtFrame() const {
        return framePosition() - eng::Vec2(altar_->getUnloadPrompt()->getContentSize().width * 0.25f, 0);
    }
    std::string panelHp() const {
        return dynamic_cast<eng::ui::DigitAtlasText*>(widget("Info/stage_hero_Info/HPNum"))->getString();
    }
};

// A row is one press: whether the socket holds a gem, how long the finger stays, and which of the
// two outcomes follows, if either.
struct SocketCase {
    const char* what;
    bool filled;
    int heldFrames;
    bool promptShown;   // at its socket, else parked
    bool bank;          // the altar gave way to the bank
};

TEST_F(HeroAltarSockets, ATapIsShorterThanTenFramesAndOnlyAFilledSocketOffersTheUnloadPrompt) {
    // Nine and ten frames are tested for both socket states because the limit lies between them.
    // The 40-frame row also passes the tooltip's start at frame 21 and must still end without a
    // prompt.
    const SocketCase cases[] = {
        {"filled, one frame", true, 1, true, false},
        {"filled, nine frames", true, 9, true, false},
        {"filled, ten frames: a hold", true, 10, false, false},
        {"filled, held past the tooltip", true, 40, false, false},
        {"empty, one frame: off to the bank", false, 1, false, true},
        {"empty, nine frames: off to the bank", false, 9, false, true},
        {"empty, ten frames: nothing at all", false, 10, false, false},
        {"empty, held: nothing at all", false, 30, false, false},
    };
    for (const SocketCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // An empty socket is seeded by leaving the key out, which storedInt reads as -1.
        open(deployed(HERO, c.filled ? std::vector<Seed>{{"heroGem02", HP_GEM}} : std::vector<Seed>{}));
        pressFor(socket(), c.heldFrames);
        // Checked before more frames run: the prompt must already be there on release, and after a
        // tap on an empty socket the altar is about to leave the hub.
        const eng::Vec2 expected = c.promptShown ? promptAtFrame() : PARKED;
        EXPECT_EQ(altar_->getUnloadPrompt()->getPosition(), expected);
        EXPECT_EQ(altar_->getGemTooltip()->getPosition(), PARKED);
        frames(20);
        auto* bank = dynamic_cast<BankLayer*>(hub_->getChildByTag(5));
        EXPECT_EQ(bank != nullptr, c.bank);
        if (bank) {
            EXPECT_EQ(bank->getLocalZOrder(), 5);
        }
        // Compares the pointers without following altar_, which is no longer in the hub once the
        // bank has taken over.
        EXPECT_EQ(hub_->getChildByTag(0) == altar_, !c.bank);
        // The bank is the one open pop-up now; it clears the flag when it closes.
        EXPECT_TRUE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType());
        // Offering the prompt does not unload anything; the gem stays stored until the prompt is
        // answered.
        EXPECT_EQ(storedInt("heroGem02"), c.filled ? HP_GEM : -1);
    }
}

TEST_F(HeroAltarSockets, HoldingAFilledSocketShowsTheGemFromTheTwentyFirstFrameUntilRelease) {
    open(deployed(HERO, {{"heroGem02", HP_GEM}}));
    // The finger stays down until touchUp, and the press itself counts as the first frame held, so
    // 19 more make 20.
    touchDown(socket());
    frames(19);   // 20 frames held
    EXPECT_EQ(altar_->getGemTooltip()->getPosition(), PARKED);
    frames(1);   // 21
    EXPECT_EQ(altar_->getGemTooltip()->getPosition(), tooltipAtFrame());
    auto* label = dynamic_cast<eng::ui::Text*>(widget("Label", altar_->getGemTooltip()));
    ASSERT_NE(label, nullptr);
    // The label counts in thousands: +2 is the gem that lifts the panel from 4000 to 6000.
    EXPECT_EQ(label->getString(), "镶嵌后生命+2");
    frames(30);
    EXPECT_EQ(altar_->getGemTooltip()->getPosition(), tooltipAtFrame());
    touchUp(socket());
    EXPECT_EQ(altar_->getGemTooltip()->getPosition(), PARKED);
    // The release ends a hold, so it must not also count as a tap and bring up the prompt.
    EXPECT_EQ(altar_->getUnloadPrompt()->getPosition(), PARKED);
}

TEST_F(HeroAltarSockets, XiezaiGivesTheGemBackAndQuxiaoKeepsIt) {
    const struct {
        const char* button;
        int socketAfter, countAfter;
        const char* hpAfter;
    } cases[] = {
        {"xiezai", -1, 1, "4000"},
        {"quxiao", HP_GEM, 0, "6000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        // The count starts at 0, so a 1 afterwards can only be the gem that was given back.
        open(deployed(HERO, {{"heroGem02", HP_GEM}, {"iCount42", 0}}));
        EXPECT_EQ(panelHp(), "6000");
        tapOn(socket());
        // Fatal on purpose: the two buttons belong to the prompt and can only be tapped sensibly
        // while it is at the socket.
        ASSERT_EQ(altar_->getUnloadPrompt()->getPosition(), promptAtFrame());
        tapOn(widget(c.button, altar_->getUnloadPrompt()));
        EXPECT_EQ(altar_->getUnloadPrompt()->getPosition(), PARKED);
        EXPECT_EQ(storedInt("heroGem02"), c.socketAfter);
        EXPECT_EQ(storedInt("iCount42"), c.countAfter);
        EXPECT_EQ(panelHp(), c.hpAfter);
        // Frame and icon are opposites: an emptied socket (-1) shows the frame and no icon, a kept
        // gem (42) the icon and no frame.
        EXPECT_EQ(altar_->getGemFrame(SOCKET)->isVisible(), c.socketAfter < 0);
        EXPECT_EQ(altar_->getGemButton(SOCKET)->getChildByTag(HeroAltarLayer::ICON_TAG) != nullptr, c.socketAfter > 0);
    }
}

}   // namespace
