#pragma once
// What the calculator pad works on and its display paints: the cells read by mode and width, the
// stack (top first, shared on copy, so a saved copy costs nothing) and the rate of the tax words.
#include <QList>

struct CalcpadState {
    // 8, 16, 32 or 64; 32 and 64 pick the floating-point size.
    int width = 32;
    // 1 floating point, 2 binary, 10 decimal, 16 hexadecimal.
    int mode = 16;
    QList<quint64> stack;
    double taxRate = 0.175;
};
