#pragma once
// Plays one animation of an armature at a time.
#include <cstdint>
#include <string>

namespace eng {

class Armature;
struct ArmatureAnimationData;

class ArmaturePlayer {
public:
    explicit ArmaturePlayer(Armature& owner) : owner_(owner) {}

    // loop: -1 = as the file says, 0 = once, 1 = repeat. Unknown names and
    // indexes are logged and change nothing.
    void play(const std::string& name, int loop = -1);
    void playAt(int index, int loop = -1);
    void stop();   // back to the rest pose
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    void setSpeedScale(float scale) { speedScale_ = scale > 0 ? scale : 0; }
    float getSpeedScale() const { return speedScale_; }
    bool isPlaying() const { return anim_ && !paused_ && !complete_; }
    bool isComplete() const { return complete_; }   // a once animation reached its last frame
    const std::string& getCurrentName() const;      // "" when none
    int getAnimationCount() const;
    float getCurrentFrame() const;

    void update(float dt);

private:
    void start(int index, int loop);
    void applyPose() const;

    Armature& owner_;
    const ArmatureAnimationData* anim_ = nullptr;
    bool loop_ = false, paused_ = false, complete_ = false;
    float speedScale_ = 1;
    int64_t time_ = 0;   // microseconds
};

}   // namespace eng
