#pragma once
// The window the game draws into, in design points over frame pixels.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

enum class ScreenFit { EXACT_FIT = 0, NO_BORDER = 1, SHOW_ALL = 2 };

// The window the game draws into; the desktop backend subclasses it, headless
// hosts use it as it is (frame size = design size).
class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect);
    const std::string& getViewName() const { return viewName_; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignSize(float width, float height, ScreenFit policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ScreenFit getScreenFit() const { return policy_; }
    float getScaleX() const;   // frame pixels per design point
    float getScaleY() const;
    Vec2 frameToDesign(const Vec2& framePixelTopLeftOrigin) const;   // window pixels -> design points
    virtual void swapBuffers() {}
    virtual bool isOpenGLReady() const { return true; }

protected:
    std::string viewName_;
    Size frameSize_{960, 540};
    Size designSize_{960, 540};
    ScreenFit policy_ = ScreenFit::EXACT_FIT;
};

}   // namespace eng
