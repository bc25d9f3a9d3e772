#pragma once
// The texts of the data tips: a value in the number bases the extended tool-tip settings switch
// on, under a heading, for the variable views' tool tip and the editor's data tip.
#include <QString>

class ExpressionValue;

// The setting of a display format code (10, 16, 2, 8, 1, 11); false for other codes.
bool extendedTooltipModeEnabled(int format);
bool anyExtendedTooltipMode();
// One table row per switched-on base, decimal, hexadecimal, binary, octal, ASCII, unsigned.
QString extendedValueRows(const ExpressionValue &value);
// The heading and table frame around the rows.
QString dataTipFrame(const QString &title, const QString &body);
