#pragma once
// An image widget that can be drawn in grey: its renderer is a GreySprite.
// Child widgets (decoration frames) keep their colours.
#include "engine/ui/ImageView.h"

class GreySprite;

class GreyImageView : public eng::ui::ImageView {
public:
    static GreyImageView* create();
    void setGrey(bool grey);
    bool isGrey() const;
    GreySprite* getGreyRenderer() const;

protected:
    void initRenderer() override;
    eng::ui::Widget* createCloneInstance() const override;
};
