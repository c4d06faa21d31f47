/*
 * Builds an item's icon from its record and a style, layering decorations around the picture by
 * z-order. A null item gives an empty icon, not a failure.
 */
#include "src/widgets/CItemIcon.h"

CItemIcon* CItemIcon::createWithItemInfo(_ItemInfo* item, int style) {
    auto* icon = new CItemIcon();
    if (icon->initWithItemInfo(item, style)) {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

bool CItemIcon::initWithItemInfo(_ItemInfo* item, int style) {
    if (!init()) return false;
    initWithInfo(item);
    if (!item) return true;
    switch (style) {
        case 0:
            loadPicture(item->image);
            // Negative z puts the gem background behind the picture, while the quality frame at 2
            // lies in front.
            if (item->category == SOCKETABLE_GEM) addDecoration("baoshi_bg.png", -1);
            addDecoration("quality_" + std::to_string(item->quality) + ".png", 2);
            break;
        case 1:
            loadPicture(item->image2);
            break;
        case 2:
            loadPicture(item->image);
            addDecoration("baoshik_" + std::to_string(item->grade) + ".png", -1);
            break;
        default:
            break;
    }
    return true;
}
