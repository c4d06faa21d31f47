#pragma once
// One finger on the screen as the event dispatcher tracks it: where it is, where
// it was at the previous event and where it started.
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Touch : public Ref {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }   // design points, origin bottom left
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void setTouchInfo(int id, const Vec2& location);   // keeps the previous location
    void setStartLocation(const Vec2& start) { start_ = start; }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

}   // namespace eng
