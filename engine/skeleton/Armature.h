#pragma once
// A node showing an armature from ArmatureCache: one sprite per bone,
// posed by its ArmaturePlayer in the skeleton phase of each frame. An
// unknown name gives an empty armature that accepts every call.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/skeleton/ArmaturePlayer.h"

namespace eng {

class Sprite;
class SpriteFrame;
struct ArmatureData;
struct ArmaturePose;

class Armature : public Node {
public:
    static Armature* create(const std::string& name);
    ~Armature() override;

    ArmaturePlayer* getAnimation() { return &animation_; }
    const ArmatureData* getArmatureData() const { return data_.get(); }
    Sprite* getBone(const std::string& name) const;   // the bone's sprite; null when unknown

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    // Also stop and restart the animation (leaving the scene pauses, entering resumes).
    void pause() override;
    void resume() override;

private:
    friend class ArmaturePlayer;
    explicit Armature(std::shared_ptr<const ArmatureData> data);
    void buildBones();
    void poseBone(int bone, const ArmaturePose& pose);

    std::shared_ptr<const ArmatureData> data_;
    ArmaturePlayer animation_;
    std::vector<Sprite*> sprites_;                    // children, one per bone
    std::vector<std::vector<SpriteFrame*>> frames_;   // retained; null when missing
    bool paused_ = false;
    std::vector<int> shown_;   // display index each sprite shows
};

}   // namespace eng
