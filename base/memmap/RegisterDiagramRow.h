#pragma once
// One row of a register diagram: the register's name and access over a row of bit cells, each
// cell labelled with the bit field that covers it.
#include <QString>

struct RegisterDiagramRow
{
    static constexpr int kMaxBits = 32;

    int cellWidth = 0;
    int height = 0;
    int top = 0;
    int bitCount = 0;
    QString name;
    QString access;
    // Per bit number: the covering field's name (empty when none), the number of bits of the cell
    // the bit belongs to, and the width of the field's name in the cell font.
    QString bitNames[kMaxBits];
    int spans[kMaxBits] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                           1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int textWidths[kMaxBits] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // The register element's line in its file.
    int line = -1;
};
