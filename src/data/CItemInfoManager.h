#pragma once
// Reads the item, drop-list and lottery tables.

class CItemInfoManager {
public:
    void LoadAllTheItemsInfo();
    void LoadDropListInfo();
    void LoadChouJiangListInfo();
};
