/*
 * Paints the editor's background behind a view's scroll bar and, on the vertical bar, a caret line
 * and coloured marks over the slider. What is taken from the editor is summed up in a Picture: a
 * full paint stores it, and a refresh compares a new one with it to decide whether a repaint is
 * due. The marks live in a transparent image that is rebuilt only when its key differs, while the
 * caret line is drawn afresh at each paint. The vertical bar's parent widget must be the
 * CodeEditView, whose index picks the row count and the folds; with another parent it paints no
 * marks.
 */
#include "CodeEditScrollBar.h"
#include "CodeEditView.h"

#include <widget/CodeEdit.h>

#include <QPaintEvent>
#include <QPainter>
#include <QImage>
#include <QStyle>
#include <QStyleOptionSlider>

void CodeEditScrollBar::refresh()
{
    if (editor && isVisible() && !(picture() == painted))
        update();
}

CodeEditScrollBar::Picture CodeEditScrollBar::picture() const
{
    Picture p;
    if (editor)
        p.background = editor->schemeColor(CodeEdit::EditorBackgroundEntry, palette().color(QPalette::Base)).rgba();
    return p;
}

CodeEditVerticalScrollBar::Picture CodeEditVerticalScrollBar::picture() const
{
    Picture p = CodeEditScrollBar::picture();
    auto *view = qobject_cast<CodeEditView *>(parentWidget());
    if (!editor || !view || !editor->anyScrollBarMarkers())
        return p;
    // A view not numbered yet has index -1 and is read as view 0, so that the index can subscript
    // the per-view fold lists.
    const int viewIndex = qMax(view->index(), 0);
    p.rows = editor->displayRowCount(viewIndex);
    p.switches = editor->scrollBarMarkers;
    // Fields of a marker that is switched off keep their -1, so a caret move, for instance, causes
    // no repaint while the caret mark is off.
    if (editor->scrollBarMarkers & CodeEdit::CaretMarker)
        p.caretRow = editor->rowOfLine(editor->caretLine, viewIndex);
    if (editor->scrollBarMarkers & ~CodeEdit::CaretMarker) {
        p.lines = editor->lines.lineCount();
        p.marks = editor->marksGeneration;
        p.collapsed = editor->lines.collapsed[viewIndex];
    }
    return p;
}

bool CodeEditScrollBar::event(QEvent *event)
{
    const bool handled = CorvelScrollBar::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        setOpaque();
    return handled;
}

void CodeEditScrollBar::paintEvent(QPaintEvent *event)
{
    // A part repainted shows the rest as it was.
    if (event->rect().contains(rect()))
        painted = picture();
    if (editor) {
        QPainter painter(this);
        painter.fillRect(rect(), editor->schemeColor(CodeEdit::EditorBackgroundEntry, palette().color(QPalette::Base)));
    }
    QScrollBar::paintEvent(event);
}

void CodeEditVerticalScrollBar::paintEvent(QPaintEvent *event)
{
    CodeEditScrollBar::paintEvent(event);
    auto *view = qobject_cast<CodeEditView *>(parentWidget());
    if (!editor || !view || !editor->anyScrollBarMarkers())
        return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    const int viewIndex = qMax(view->index(), 0);
    // With 101 rows and a groove 200 high the scale is 2.0: row 0 lies at the groove's top and row
    // 100 at its bottom edge.
    const int rows = editor->displayRowCount(viewIndex);
    // A document of one row puts everything at the groove's top.
    const double scale = rows > 1 ? double(groove.height()) / (rows - 1) : 0.0;
    QPainter painter(this);
    if (editor->scrollBarMarkers & CodeEdit::CaretMarker) {
        const int row = editor->rowOfLine(editor->caretLine, viewIndex);
        const int y = qMin(int(int(row * scale) + groove.top()), groove.top() + groove.height());
        painter.setPen(editor->schemeColor(0, palette().color(QPalette::Text)));
        painter.drawLine(0, y, width(), y);
    }
    if (!(editor->scrollBarMarkers & ~CodeEdit::CaretMarker))
        return;
    const QVector<qint32> &collapsed = editor->lines.collapsed[viewIndex];
    const Key key{editor->lines.lineCount(), editor->marksGeneration,
                  editor->scrollBarMarkers, groove.size(), collapsed};
    if (!(key == overlayKey)) {
        // The old image is not cleared here: overlayEmpty alone tells whether it counts, and a new
        // one is made at the first coloured line.
        overlayKey = key;
        overlayEmpty = true;
        // Declared inside this block so that it has ended its painting on the image before the
        // image itself is drawn below.
        QPainter marks;
        int row = 0;
        int guard = -1;
        int index = -1;
        auto nextCollapsed = collapsed.cbegin();
        // A walk of its own, so that the buffer's cursor stays where the editor left it.
        for (CodeEditLine *line : editor->lines.lines) {
            ++index;
            // A line hidden in a collapsed fold is still marked, on the row after its header.
            const bool hidden = guard >= 0 && line->foldLevel > guard;
            const QColor colour = editor->scrollBarMarkerColor(index, line);
            if (colour.isValid()) {
                if (overlayEmpty) {
                    overlay = QImage(groove.size(), QImage::Format_ARGB32_Premultiplied);
                    overlay.fill(Qt::transparent);
                    marks.begin(&overlay);
                    overlayEmpty = false;
                }
                const int x = int(groove.width() * 0.5);
                marks.fillRect(QRect(x - 2, int(row * scale) - 2, 5, 5), colour);
            }
            // Hidden lines take no row. If the header at row 4 has level 1 and is collapsed, the
            // deeper lines after it are all marked at row 5, and the next line of level 1 ends the
            // fold and takes row 5 too.
            if (hidden)
                continue;
            guard = -1;
            // Headers inside a hidden fold never reached this point, so their entries are passed
            // over now; this relies on the list being in ascending order.
            while (nextCollapsed != collapsed.cend() && *nextCollapsed < index)
                ++nextCollapsed;
            ++row;
            if (nextCollapsed != collapsed.cend() && *nextCollapsed == index &&
                line->foldKind() == CodeEditLine::FoldStart)
                guard = line->foldLevel;
        }
    }
    if (overlayEmpty)
        return;
    painter.setOpacity(0.75);
    painter.drawImage(groove.topLeft(), overlay);
}
