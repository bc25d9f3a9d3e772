#pragma once
// The editor's painting: the gutters, the text in the parser's colours with the selection, the
// caret, brace boxes and diagnostics, and the measuring and hit-testing of the styled text.
#include "CodeEditViews.h"

#include <settings/ColorScheme.h>

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QVector>

class QBrush;
class QPainter;
class QPixmap;
class QPointF;

class CodeEditPainting : public CodeEditViews
{
public:
    int lineNumberWidth() const;
    // Where the text area starts: the icon gutter, the line numbers and the fold gutter.
    int leftMargin() const;
    void paintLines(QPainter &painter, const QRect &update, const QRect &geometry, int viewIndex, bool viewHasFocus,
                    int left, int firstRow, int rowCount);
    void paintLine(QPainter &painter, const QRect &update, const QRect &geometry, int lineIndex, int y,
                   CodeEditLine *line, const CodeEditViewPosition &caretView, bool selectionExists, bool debuggerMarkers,
                   int viewIndex, bool viewHasFocus, int caretY, int left, int firstRow);
    void paintStyledText(QPainter &painter, const QRect &geometry, int lineIndex, CodeEditLine *line,
                         const ushort *styled, int y, bool dimmed, bool drawText, bool drawBackgrounds, int left);
    bool isMonospacedLine(int lineIndex, CodeEditLine *line);
    double columnX(CodeEditLine *line, int column, double *width, int left);
    double viewColumnX(CodeEditLine *line, int column, double *width);
    double viewPositionX(const CodeEditViewPosition &position, double *width);
    CodeEditBufferPosition positionAtPoint(const QPoint &point, int firstRow, int left, bool virtualSpace);
    CodeEditBufferPosition positionAt(const QPoint &point, bool virtualSpace);
    QRect wordRect(const CodeEditBufferPosition &position);
    void fillSelection(QPainter &painter, int lineIndex, CodeEditLine *line, const QColor &colour, int y);
    void paintBraceBoxes(QPainter &painter, int lineIndex, CodeEditLine *line, bool outline, bool fill, int y);
    void drawGutterPixmap(QPainter &painter, int y, const QPixmap &pixmap);
    void drawCaret(QPainter &painter, int shape, const QBrush &brush, int y, int x, int width);
    void prepareStyles();
    bool lineHasCode(int lineIndex, CodeEditLine *line);
    // The active scheme's entry; an empty entry without schemes.
    const ColorSchemeEntry &schemeEntry(int index) const;
    QColor schemeColor(int index, const QColor &fallback = QColor()) const;
    bool anyScrollBarMarkers() const { return scrollBarMarkers != 0; }
    // The marker of a line in the vertical scroll bar; invalid for none.
    QColor scrollBarMarkerColor(int lineIndex, CodeEditLine *line) const;

private:
    friend class CodeEdit;
    // The styled-text walk shared by measuring and hit-testing: calls back with each run's text,
    // its buffer start column, its font and its width, until the callback answers false.
    template <typename RunVisitor> void forEachRun(CodeEditLine *line, RunVisitor visit);
    int runVariant(int style, int attributes) const;
    QFont runFont(int style, int attributes) const { return styleFonts[runVariant(style, attributes)]; }
    // Draws text of one character per cell from the raw font's glyphs; only the characters
    // between the two x limits are drawn. False, drawing nothing, when the font lacks a character.
    bool drawCells(QPainter &painter, const QPointF &baseline, const QString &text, const QRawFont &font, double cell,
                   double fromX, double toX) const;
    void paintFoldMarker(QPainter &painter, int lineIndex, CodeEditLine *line, int y, int viewIndex);
    void paintLineNumber(QPainter &painter, int lineIndex, CodeEditLine *line, int y, bool viewHasFocus,
                         bool selectionExists);
    void paintSquiggles(QPainter &painter, CodeEditLine *line, int y);
    void paintInlineDiagnostic(QPainter &painter, CodeEditLine *line, int y);
    void findLinks(CodeEditLine *line, const ushort *styled);
    // The styled text of a long line from a display column on, for the given number of columns.
    QVector<ushort> longLineWindow(CodeEditLine *line, int first, int count);
    struct LongLineColours {
        struct Switch {
            int column;
            int style;
            int attributes;
        };
        const CodeEditLine *line = nullptr;
        qint32 changes = -1;
        int tabWidth = 0;
        bool whitespace = false;
        int lineCount = -1;
        QVector<ushort> styled;
        QVector<Switch> switches;
    } longLineColours;
};
