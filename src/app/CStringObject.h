#pragma once
// A string owned by the engine's reference counting: handed to the autorelease
// pool, so text returned through a plain C string stays valid until the frame ends.
#include <string>

#include "engine/core/Ref.h"

class CStringObject : public eng::Ref {
public:
    // A new autoreleased object holding text.
    static CStringObject* create(std::string text);
    const char* getCString() const { return text_.c_str(); }
    const std::string& getString() const { return text_; }

private:
    explicit CStringObject(std::string text) : text_(std::move(text)) {}
    std::string text_;
};
