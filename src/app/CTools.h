#pragma once
// Shared small tools: number text, a grid initialiser, a box overlap test and the
// flag through which the account tells the hub to redraw its figures.
#include <vector>

#include "src/app/CSingleton.h"

class CTools : public CSingleton<CTools> {
public:
    int getRealNum(int n) const;
    // "%d" or "%d:"; the text lives until the end of the current frame.
    const char* intToChar(int n, bool colon) const;
    // rows x cols, every entry row * col (rows and columns beyond are dropped).
    void initV2D(int rows, int cols, std::vector<std::vector<int>>& grid) const;
    // Boxes given by centre and size; touching edges overlap.
    bool checkDect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) const;

    void setPinfoOn(bool on) { pinfoOn_ = on; }
    bool getPinfoOn() const { return pinfoOn_; }

private:
    bool pinfoOn_ = false;
};
