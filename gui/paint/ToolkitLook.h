#pragma once
// Process-wide look of the toolkit: whether the theme's style sheet is applied (painters then take
// palette colours instead of their fixed ones), the grid-line colour and the item fonts.
#include <QColor>
#include <QFont>

class QFontMetrics;
class QPalette;
class QWidget;

// Set once at start-up when the theme's style sheet has been applied.
extern bool themeStyleSheetActive;

// The palette's Mid colour under a theme style sheet, else light grey (#E0E0E0).
QColor gridLineColor(const QPalette &palette);
// The text shortened to fit the width, ending in "..."; null for a width below 1.
QString elideText(const QString &text, const QFontMetrics &metrics, int width);
// The suite's fixed-pitch font at the platform's fixed-font size.
QFont defaultMonospaceFont();
// The font itself when it is fixed pitch, else a fixed-pitch family at its size and weight.
QFont fixedPitchFont(const QFont &font);
// The first of the usual fixed-pitch families that the system has at the size, else a fixed-pitch
// family at that size.
QFont defaultMonospaceFont(int pointSize);

class FillStyle;
class QPixmap;

// The badge style of a row: focused view, selected row, and a per-row flag.
FillStyle itemStateFillStyle(bool focused, bool selected, bool third);
// The closed (pointing right) and open (pointing down) branch arrows of titles and list views, 6 x 9 each.
const QPixmap &branchClosedPixmap();
const QPixmap &branchOpenPixmap();
