#pragma once
// The loading screen: its first 0.1 s tick (after the label has been drawn)
// loads every table, animation, sprite sheet and sound in one go; the next
// tick goes to the city hub.
#include "app/CScreenLayer.h"

class CLoadingScene : public CScreen<CLoadingScene> {
public:
    static constexpr const char* kSceneName = "CLoadingScene";

    bool init() override;
    void myUpdate(float dt);
    void Loading();
    void gotoGame();

    bool isFirstPhasePending() const { return m_firstPhasePending; }

private:
    bool m_firstPhasePending = true;
};
