#pragma once
// What every screen of the game shares: a layer holding a root widget built
// from a layout file, widgets found by chained name lookups, button handlers
// that hear only the touch-ended event, closing through the layout animation
// "Animation1" and a delayed _RemoveFromParent, the pop-up-open flag and the
// tutorial hooks. Screens derive from CScreen<Self> for create()/createScene().
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"

class PlayerGuide;
namespace eng::ui {
class ScrollView;
}

class CScreenLayer : public eng::Layer {
public:
    using WidgetTouch = eng::ui::WidgetTouch;

    // Fixed tags and depths shared by all screens.
    static constexpr int PROMPT_TAG = 2000, PROMPT_Z_ORDER = 2000;
    static constexpr int GUIDE_TAG = 500, GUIDE_Z_ORDER = 100;

    eng::ui::Widget* getRoot() const { return root_; }

    // The widget reached from `from` (the root when null) by a path of direct
    // child names, "background/close"; null when missing or of another kind.
    template <class W = eng::ui::Widget>
    W* findWidget(const std::string& path, eng::ui::Widget* from = nullptr) const {
        eng::ui::Widget* start = from ? from : root_;
        return start ? dynamic_cast<W*>(start->getChildByPath(path)) : nullptr;
    }

    // The close timer's target. By default it removes the screen with clean-up.
    virtual void _RemoveFromParent(float dt);

    // A screen added on top of another one traces "popup NAME open" when it
    // joins the running scene and "popup NAME close" when it leaves.
    void onEnter() override;
    void onExit() override;

    // The pop-up-open flag of the player account: at most one pop-up at a time.
    static bool isPopupOpen();
    static void setPopupOpen(bool open);

    // Tutorial hooks. The current step of the guide progress.
    static int guideStep();
    // The same without the debug log line, for checks the game adds on top of the screens' own.
    static int peekGuideStep();
    // When the progress is `step`: removes this screen's overlay (tag 500), stores
    // `next` and returns true.
    bool finishGuideStep(int step, int next);
    // A new overlay for the step, added to `parent` (this screen when null) in
    // place of the one it holds; its hole is the rectangle of `holeStep` (the
    // step's own when negative).
    PlayerGuide* showGuideStep(int step, eng::Node* parent = nullptr, int holeStep = -1);
    // The action of `step` done: when the progress is `step` it moves to `next`,
    // and when it is now `next` (moved here, or already there after a relaunch)
    // the overlay of `next` is shown on `parent` (this screen when null).
    void advanceGuideStep(int step, int next, eng::Node* parent = nullptr);

protected:
    // Builds the root from the layout file and adds it with the z-order and tag;
    // null (and a log line) when the file is missing or broken.
    eng::ui::Widget* loadLayout(const std::string& file, int zOrder = 0, int tag = eng::Node::INVALID_TAG);
    // Plays a named layout animation of the root; false when it has none of that name.
    bool playScreenAnimation(const std::string& name);

    // Gives the widget a tag and a handler that runs on touch ended only.
    template <class T>
    void bindTouchEnded(eng::ui::Widget* widget, int tag, void (T::*handler)(eng::Ref*, WidgetTouch)) {
        if (!widget) return;
        widget->setTag(tag);
        bindTouchEnded(widget, handler);
    }
    template <class T>
    void bindTouchEnded(eng::ui::Widget* widget, void (T::*handler)(eng::Ref*, WidgetTouch)) {
        if (!widget) return;
        widget->setTouchEnabled(true);
        T* self = static_cast<T*>(this);
        widget->setTouchHandler([self, handler](eng::Ref* sender, WidgetTouch type) {
            if (type == WidgetTouch::ENDED) (self->*handler)(sender, type);
        });
    }

    // Gives the widget a handler that hears every touch event, for buttons that
    // react while held (see pressFeedback).
    template <class T>
    void bindTouch(eng::ui::Widget* widget, void (T::*handler)(eng::Ref*, WidgetTouch)) {
        if (!widget) return;
        widget->setTouchEnabled(true);
        T* self = static_cast<T*>(this);
        widget->setTouchHandler(
            [self, handler](eng::Ref* sender, WidgetTouch type) { (self->*handler)(sender, type); });
    }
    // The list buttons' feel: 1.05 while held, 1.0 when moved, cancelled or
    // released. True on the release, the one event that acts.
    static bool pressFeedback(eng::Ref* sender, WidgetTouch type);

    // Puts row `index` of a list `rowHeight` apart from the top of the list's
    // inner container, centred across it, whatever the row's anchor.
    static void placeListRow(eng::ui::ScrollView* list, eng::Node* row, int index, float rowHeight);

    // Plays "Animation1" (when the layout has it) and removes the screen after the delay.
    void closeWithAnimation(float delay);
    // Removes the screen after the delay.
    void removeAfter(float delay);
    // True the first time only: a close button stays live during the close
    // delay, and a second press must not close (or pay, or leave) twice.
    bool beginClosing();

    static eng::Scene* wrapInScene(eng::Layer* screen, const char* sceneName);
    // Prompt boxes and tutorial overlays sit on screens without being pop-ups.
    virtual bool isPopup() const;

    eng::ui::Widget* root_ = nullptr;

private:
    bool closing_ = false;
};

template <class T>
class CScreen : public CScreenLayer {
public:
    static T* create() { return eng::createInitialized<T>(); }
    // For the screens that fill a whole scene; the scene carries the screen's name.
    static eng::Scene* createScene() { return wrapInScene(create(), T::SCENE_NAME); }
};
