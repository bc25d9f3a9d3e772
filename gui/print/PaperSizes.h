#pragma once
// The paper sizes and paper sources the suite offers, in the order of the printer's enumerations.
#include <QSize>
#include <QString>

enum { PaperSizeCount = 30, CustomPaperSize = 30, PaperSourceCount = 13 };

// "Unknown" outside the tables; index 30 is "Custom".
QString paperSizeNames(int index);
QString paperSourceNames(int index);
// The size in points (1/72 inch) the page picture draws; empty for Custom and outside the table.
QSize paperSizePoints(int index);
// The size in whole millimetres that printing uses, portrait; A4 outside the table.
QSize paperSizeMillimetres(int index);
