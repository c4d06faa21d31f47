/*
 * Builds a hero's icon in two steps: the factory allocates and initialises, and deletes the icon
 * if that fails. A null hero still yields a valid, empty icon.
 */
#include "src/widgets/CHeroIcon.h"

CHeroIcon* CHeroIcon::createWithHeroInfo(_HeroInfo* hero, int style) {
    auto* icon = new CHeroIcon();
    if (icon->initWithHeroInfo(hero, style)) {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

bool CHeroIcon::initWithHeroInfo(_HeroInfo* hero, int style) {
    if (!init()) return false;
    initWithInfo(hero);
    if (!hero) return true;
    switch (style) {
        case 0:
            loadPicture(hero->headImage);
            break;
        case 1:
            loadPicture(hero->image1);
            break;
        case 2:
            loadPicture(hero->image2);
            break;
        case 3:
            loadPicture(hero->headImage);
            // The cast gives a whole number for the file name: quality 3 becomes "quality_3.png",
            // drawn above the picture.
            addDecoration("quality_" + std::to_string(int(hero->quality)) + ".png", 2);
            break;
        default:
            break;
    }
    return true;
}
