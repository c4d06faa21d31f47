#pragma once
// The base of every UI widget. A touch-enabled widget claims a touch that
// begins inside it (and inside every clipping ancestor) and reports
// began / moved / ended / cancelled to its listener; a release outside the
// widget, or a touch a scrolling ancestor took over, reports cancelled instead
// of ended. Widgets swallow the touches they claim unless told otherwise.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace eng {
class TouchListener;
class Touch;
}   // namespace eng

namespace eng::ui {

class LayoutAnimationSet;

enum class WidgetTouch { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELLED = 3 };
// Where a widget's picture comes from: an image file, or a sprite frame of a loaded sheet.
enum class ImageSource { IMAGE_FILE = 0, SHEET_FRAME = 1 };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, WidgetTouch type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;

    // Touch.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Let scrolling ancestors see this widget's touches, so a drag that starts
    // on a button still scrolls the list (on by default).
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouches_; }
    void setTouchHandler(TouchCallback callback);
    void addClickEventListener(ClickCallback callback);
    // The world point lies in the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // The world point is hidden by a clipping ancestor (scroll view, clipping panel).
    bool isClippedByAncestors(const Vec2& worldPoint) const;
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }
    // A scrolling ancestor took the current touch over: it ends as cancelled.
    void interruptTouch();

    // State. Disabled widgets take no touches; "not bright" only changes the look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    // Widgets that show a picture or text take its size unless told to ignore it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;
    // The natural size of what the widget shows (its picture or text).
    virtual Size getVirtualRendererSize() const { return getContentSize(); }

    // Lookup among the direct child widgets; nested ones are reached by chaining.
    Widget* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    Widget* getChildByTag(int tag) const;
    // Chained lookups: "background/close"; "" is this widget.
    Widget* getChildByPath(const std::string& path) const;
    // Where child widgets live: the widget itself, or a scroll view's inner container.
    virtual Node* getChildContainer() const { return const_cast<Widget*>(this); }

    // A deep copy of the widget tree with the same properties; listeners are not copied.
    Widget* clone() const;

    // Nodes the widget draws itself with (pictures, text): not children for
    // lookup or cloning; drawn in z order at the widget's own turn, after its
    // children with negative z and before the others. They have no parent;
    // their colour and opacity follow the widget's displayed ones.
    void addProtectedChild(Node* child, int localZOrder = 0, int tag = INVALID_TAG);
    void removeProtectedChild(Node* child);
    Node* getProtectedChildByTag(int tag) const;
    const std::vector<Node*>& getProtectedChildren() const { return protected_; }

    // Named layout animations of the file this tree was read from (set on the root).
    void setLayoutAnimations(std::shared_ptr<const LayoutAnimationSet> animations);
    const std::shared_ptr<const LayoutAnimationSet>& getLayoutAnimations() const { return animations_; }

    // Descriptive type name, as layout files spell it.
    virtual const char* getTypeName() const { return "Widget"; }
    // True for widgets that hide whatever of their children lies outside them.
    virtual bool clipsChildren() const { return false; }
    // Called by a child widget for its own touches; scroll views react, others pass it up.
    virtual void interceptTouchEvent(WidgetTouch type, Widget* sender, Touch* touch);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;
    void cleanup() override;

protected:
    virtual void initRenderer() {}
    virtual void onSizeChanged() {}
    virtual void onPressStateChanged() {}   // bright, highlighted or enabled changed
    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* source) {}
    virtual void copyClonedWidgetChildren(const Widget* source);
    void copyProperties(const Widget* source);

    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    void propagateTouchEvent(WidgetTouch type, Touch* touch);
    void fireTouchEvent(WidgetTouch type);
    Widget* getWidgetParent() const;
    // The widget and every ancestor are visible and every widget ancestor is enabled.
    bool isShownAndEnabledInTree() const;

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool ignoreSize_ = false;
    bool touchInterrupted_ = false;
    Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
    Size customSize_;   // the size asked for; used while the widget does not follow its content
    // Applies the size policy: the content's size when ignoring custom sizes, else the custom size.
    void updateContentSize();

private:
    void registerTouchListener();
    TouchListener* listener_ = nullptr;
    bool listenerRegistered_ = false;
    // Shared, so firing one costs no copy of the handler.
    std::shared_ptr<const TouchCallback> touchCallback_;
    std::shared_ptr<const ClickCallback> clickCallback_;
    std::vector<Node*> protected_;   // retained, sorted by z then insertion
    std::shared_ptr<const LayoutAnimationSet> animations_;
};

}   // namespace eng::ui
