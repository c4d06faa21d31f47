#pragma once
// An item's picture. Style 0: the picture with its quality frame (and the gem
// background under socketable gems); 1: the other picture; 2: the picture on
// its gem-grade frame. Other styles give an empty icon.
#include "src/widgets/CIcon.h"

class CItemIcon : public CIcon {
public:
    static constexpr int SOCKETABLE_GEM = 4;   // item category

    static CItemIcon* createWithItemInfo(_ItemInfo* item, int style);
    bool initWithItemInfo(_ItemInfo* item, int style);
    _ItemInfo* getInfo() const override { return static_cast<_ItemInfo*>(info_); }
};
