#pragma once
// Reads the gem table.
#include "src/app/CSingleton.h"

class GemListManager : public CSingleton<GemListManager> {
public:
    void LoadGemInfo();
};
