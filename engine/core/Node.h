#pragma once
// The scene graph node: transform, children ordered by local z then insertion,
// tag/name/user data, visibility, colour and opacity, enter/exit and cleanup,
// and the node's own timers and actions (through the Director's scheduler and
// action manager).
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Action;
class Renderer;
class Scene;
class ProgramState;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static Node* create();
    ~Node() override;
    virtual bool init();

    // Transform.
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);   // normalised, (0,0) bottom left
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);   // Layers and Scenes ignore it
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return scaleX_; }   // scale x; meaningful when x == y
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);   // clockwise, as on screen
    float getRotation() const { return rotation_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;   // relative to the anchor point
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    Rect getBoundingBox() const;   // in the parent's space

    // Children.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;   // first match in child order
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const;   // sorted by local z, then insertion
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void reorderChild(Node* child, int localZOrder);

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object);   // retained
    Ref* getUserObject() const { return userObject_; }

    // Look.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setColor(const Rgb& c);
    const Rgb& getColor() const { return color_; }
    const Rgb& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeColorEnabled(bool on);
    void setCascadeOpacityEnabled(bool on);   // children's displayed opacity follows ours
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setProgramState(ProgramState* state);   // retained; null = default sprite program
    ProgramState* getProgramState() const { return programState_; }

    // Life cycle. onEnter/onExit run when the node joins/leaves a running scene;
    // cleanup() cancels the node's timers and actions and recurses to children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }
    Scene* getScene() const;

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Timers. A timer is named by the member function it calls: scheduling the
    // same function again retimes that timer, unschedule(&X::f) stops it.
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = REPEAT_FOREVER, float delay = 0) {
        static_assert(std::is_base_of_v<Node, T>, "timers call member functions of the node itself");
        scheduleTimer([this, fn](float dt) { (static_cast<T*>(this)->*fn)(dt); }, interval, repeat, delay,
                      timerKey(fn));
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unscheduleTimer(timerKey(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isTimerScheduled(timerKey(fn));
    }
    void scheduleUpdate();   // calls update(dt) every frame
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt) {}
    // Pause/resume this node's timers, actions and listeners (not the children's).
    virtual void pause();
    virtual void resume();

    // Drawing: visit() walks children with z < 0, draws itself, then the rest.
    // Invisible nodes are skipped with their children.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}
    // Order number given during the last visit; higher = drawn later (on top).
    uint32_t getVisitOrder() const { return visitOrder_; }

    // Deep traversal helpers.
    void enumerateChildren(const std::function<bool(Node*)>& visitor) const;   // depth first; return true to stop

protected:
    Node();
    void updateDisplayedColorAndOpacity();
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchor_ = false;
    int localZ_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    bool visible_ = true;
    bool running_ = false;
    Rgb color_, displayedColor_;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    bool cascadeColor_ = false, cascadeOpacity_ = false;
    ProgramState* programState_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    uint32_t visitOrder_ = 0;

private:
    void scheduleTimer(std::function<void(float)> cb, float interval, unsigned repeat, float delay,
                       const std::string& key);
    void unscheduleTimer(const std::string& key);
    bool isTimerScheduled(const std::string& key) const;
    // The scheduler's key for a member function: the bytes of the pointer itself.
    template <class F>
    static std::string timerKey(F fn) {
        static_assert(sizeof(F) <= 32);
        std::string key(sizeof(F), '\0');
        std::memcpy(key.data(), &fn, sizeof(F));
        return key;
    }
};

}   // namespace eng
