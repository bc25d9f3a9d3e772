#pragma once
// The editor's printing: the print font, the eight weights and slants of it prepared for the
// printer, and the page layout of the print run under way.
#include <QFont>

class QPainter;

class CodeEditPrintState
{
public:
    int linesPerPage() const { return pageLines; }
    const QFont &printStyleFont(int style) const { return printFonts[style & 7]; }
    int printLineHeight() const { return printLineSpacing; }
    int printFontAscent() const { return printAscent; }

    QFont printFont;

private:
    friend class CodeEdit;
    QPainter *printPainter = nullptr;
    QFont printFonts[8];
    int printLineSpacing = 1;
    int printAscent = 0;
    int pageTop = 0;
    int pageBottom = -1;
    int pageLines = 0;
};
