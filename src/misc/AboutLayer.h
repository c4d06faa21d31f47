#pragma once
// The about page ("UI/ui_about.json") or the three help pages
// ("UI/ui_help.json", turned by swiping, with a page counter "N/3").
#include "src/screen/CScreenLayer.h"

namespace eng::ui {
class Text;
}

class AboutLayer : public CScreen<AboutLayer> {
public:
    void showLayer(bool about);
    void clickButtonBack(eng::Ref* sender, WidgetTouch type);
    void pageviewCallBack(eng::Ref* sender);

    eng::ui::Text* getPageLabel() const { return pageLabel_; }

private:
    eng::ui::Text* pageLabel_ = nullptr;
};
