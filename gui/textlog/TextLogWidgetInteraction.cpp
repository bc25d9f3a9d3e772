// The user side of the text log: selecting with the mouse by characters, words or lines, the
// clipboard, and finding text.
#include "TextLogWidget.h"
#include "TextLogWidgetFindIncrementalDialog.h"

#include <base/core/SearchExpressions.h>
#include <base/core/TextTransforms.h>
#include <gui/clipboard/CorvelClipboard.h>
#include <gui/groups/ShellHost.h>
#include <gui/qtx/QTxWidgets.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
// Strict order, line first and then index: (9, 2) comes before (0, 3), and equal positions are not
// before each other.
bool before(const TextPosition &a, const TextPosition &b)
{
    return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
}
} // namespace

TextPosition TextLogWidget::selectionStart() const
{
    return before(selectionEnd, anchor) ? selectionEnd : anchor;
}

TextPosition TextLogWidget::selectionStop() const
{
    return before(selectionEnd, anchor) ? anchor : selectionEnd;
}

bool TextLogWidget::isInSelection(const TextPosition &position) const
{
    // Half-open test: a selection from index 4 to 9 holds 4 to 8 but not 9, so an empty selection
    // holds nothing.
    return !before(position, selectionStart()) && before(position, selectionStop());
}

bool TextLogWidget::showsSelection() const
{
    const QWidget *focus = QApplication::focusWidget();
    return hasFocus() || (focus && isAncestorOf(focus));
}

// Starts a mouse selection over a first range that stays selected however the mouse moves. A plain
// click passes an empty range, a double click the word or line it hit; from then on mouseTick
// grows the selection until stopMouseSelection.
void TextLogWidget::startSelection(const TextPosition &from, const TextPosition &to, int mode)
{
    beginUpdate();
    selectionMode = mode;
    // Ticks change nothing until the mouse moves, because lastMousePoint may still hold a point
    // from before this press.
    mouseMoved = false;
    mouseSelecting = true;
    mouseTimer.start(50);
    // Applying the unchanged style again lets the blinking follow mouseSelecting, so the flag has
    // to be set first.
    setCursorStyle(cursorShape);
    anchor = anchorStart = from;
    selectionEnd = anchorEnd = to;
    emit selectionChanged();
    endUpdate(0);
}

void TextLogWidget::stopMouseSelection()
{
    if (!mouseSelecting)
        return;
    mouseTimer.stop();
    mouseSelecting = false;
    setCursorStyle(cursorShape);
}

// Recomputes the selection from the last mouse point. mouseMoved stays set after the first move,
// so later ticks go on scrolling even while the mouse rests outside the view.
void TextLogWidget::mouseTick()
{
    if (!mouseMoved)
        return;
    TextPosition p = positionAt(lastMousePoint);
    // The view scrolls towards the mouse's own cell, not the end of the word the selection grows to.
    const QPoint shown = visualPosition(p);
    const TextLogWidgetLine *at = line(p.y());
    const QString text = at ? at->text() : QString();
    beginUpdate();
    // The ends of the starting range in text order. When the mouse is before a, the anchor moves
    // to b, and when it is past b, the anchor is a, so the starting word or line is kept in both
    // directions.
    const TextPosition a = before(anchorEnd, anchorStart) ? anchorEnd : anchorStart;
    const TextPosition b = before(anchorEnd, anchorStart) ? anchorStart : anchorEnd;
    if (selectionMode == SelectCharacters) {
        selectionEnd = p;
    } else if (selectionMode == SelectWords) {
        // In "run build all" with "build" (4 to 9) as the starting word, dragging to index 1 moves
        // p back to 0 and selects 0 to 9; dragging to index 11 moves p on to 13 and selects 4 to
        // 13.
        if (before(p, a)) {
            while (p.x() > 0 && p.x() < text.size() && QTx::isIdentifierCharacter(text[p.x()])
                   && QTx::isIdentifierCharacter(text[p.x() - 1]))
                p.rx()--;
            anchor = b, selectionEnd = p;
        } else if (before(b, p)) {
            // With the mouse left of the widget, the first word of the line it is level with is
            // not pulled in.
            if (lastMousePoint.x() >= 0)
                while (p.x() < text.size() && QTx::isIdentifierCharacter(text[p.x()]))
                    p.rx()++;
            anchor = a, selectionEnd = p;
        } else {
            anchor = a, selectionEnd = b;
        }
    } else {
        if (before(p, a))
            anchor = b, selectionEnd = TextPosition(0, p.y());
        else if (before(b, p))
            anchor = a, selectionEnd = TextPosition(0, p.y() + 1);
        else
            anchor = a, selectionEnd = b;
    }
    emit selectionChanged();
    // Holding the mouse outside the text keeps scrolling.
    if (shown.x() < firstColumn)
        setLeftColumn(shown.x());
    else if (shown.x() >= firstColumn + visibleColumns())
        setLeftColumn(shown.x() - visibleColumns() + 1);
    // Scrolls just far enough: with 20 rows shown from row 10, a mouse on row 30 makes row 11 the
    // top, which puts row 30 last.
    if (shown.y() < topLine())
        setTopLine(shown.y());
    else if (shown.y() >= topLine() + visibleRows())
        setTopLine(shown.y() - visibleRows() + 1);
    endUpdate(0);
}

void TextLogWidget::selectWordAt(const TextPosition &position)
{
    // No line at the position, for instance below the last one, leaves the selection as it was.
    TextLogWidgetLine *found = line(position.y());
    if (!found)
        return;
    const QString &text = found->text();
    const int column = position.x();
    // The last character is the last one shown: escape sequences after it do not count.
    const int last = rawIndexAtColumn(found, visualColumn(found, text.size() - 1), false);
    if (column >= 0 && column < last && !text[column].isSpace()) {
        // A character that is no identifier character is selected alone; an identifier character
        // grows to both sides over its neighbours.
        int from = column, to = column + 1;
        if (QTx::isIdentifierCharacter(text[column])) {
            while (from > 0 && QTx::isIdentifierCharacter(text[from - 1]))
                --from;
            while (to < text.size() && QTx::isIdentifierCharacter(text[to]))
                ++to;
        }
        startSelection(TextPosition(from, position.y()), TextPosition(to, position.y()), SelectWords);
    } else {
        // Ending at the start of the next line takes the line break in. On the last line that
        // index lies past the end, where textBetween stops.
        startSelection(TextPosition(0, position.y()), TextPosition(0, position.y() + 1), SelectLines);
    }
}

void TextLogWidget::updateMouseCursor(Qt::KeyboardModifiers modifiers)
{
    // The exact position gives index -1 where no character starts, so empty space does not count
    // as the nearest character.
    const TextPosition position = positionAt(lastMousePoint, true);
    setCursor(mouseCursorAt(modifiers, position.y(), position.x()));
}

// Pressing or releasing a modifier changes the mouse cursor without a mouse move, using the last
// known point.
void TextLogWidget::controlKeyboardModifierChanged(Qt::KeyboardModifiers modifiers)
{
    if (testAttribute(Qt::WA_UnderMouse))
        updateMouseCursor(modifiers);
}

void TextLogWidget::mousePressEvent(QMouseEvent *event)
{
    // Recorded for every button, before the button test, because copyLink later looks for the link
    // at this position.
    pressed = positionAt(event->pos());
    if (event->button() != Qt::LeftButton)
        return;
    // Only Ctrl alone with the left button alone opens a link; where there is none, the click
    // selects as a double click does. With links not highlighted, Ctrl+click starts a plain
    // selection.
    if (highlight && event->buttons() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
        if (const TextLogWidgetLineAnnotation *link = linkAt(pressed.y(), pressed.x()))
            ShellHost::current()->focusURL(line(pressed.y())->annotationText(*link));
        else
            mouseDoubleClickEvent(event);
        return;
    }
    startSelection(pressed, pressed, SelectCharacters);
}

void TextLogWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The move is only noted here; the selection itself grows in mouseTick.
    lastMousePoint = event->pos();
    mouseMoved = true;
    updateMouseCursor(event->modifiers());
}

void TextLogWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        stopMouseSelection();
}

void TextLogWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        selectWordAt(positionAt(event->pos()));
}

void TextLogWidget::focusInEvent(QFocusEvent *event)
{
    beginUpdate();
    QWidget::focusInEvent(event);
    // Set before the cursor style is applied again, since blinking depends on the focus.
    focused = true;
    setCursorStyle(cursorShape);
    endUpdate(0);
}

void TextLogWidget::focusOutEvent(QFocusEvent *event)
{
    beginUpdate();
    QWidget::focusOutEvent(event);
    focused = false;
    setCursorStyle(cursorShape);
    endUpdate(0);
}

void TextLogWidget::setSelection(const TextPosition &from, const TextPosition &to)
{
    beginUpdate();
    anchor = from;
    selectionEnd = to;
    endUpdate(0);
}

QString TextLogWidget::selectedText()
{
    return textBetween(selectionStart(), selectionStop());
}

// The start must not come after the end, which selectedText ensures by passing the sorted ends.
QString TextLogWidget::textBetween(const TextPosition &start, const TextPosition &end)
{
    if (start.y() == end.y()) {
        const TextLogWidgetLine *only = line(start.y());
        if (start.x() == end.x() || !only || only->isHidden())
            return QString();
        return only->text().mid(start.x(), end.x() - start.x());
    }
    QString result;
    bool first = true;
    for (int index = qMax(0, start.y()); index <= end.y() && index < lineCount(); ++index) {
        const TextLogWidgetLine *each = line(index);
        if (each->isHidden())
            continue;
        const int from = index == start.y() ? start.x() : 0;
        const int to = index == end.y() ? end.x() : each->text().size();
        if (!first)
            result += QLatin1Char('\n');
        result += each->text().mid(from, to - from);
        first = false;
    }
    return result;
}

void TextLogWidget::copyText(const QString &text) const
{
    CorvelClipboard::instance()->setText(copyEscapes ? text : stripEscapeSequences(text), 0);
}

void TextLogWidget::copy()
{
    if (hasSelection())
        copyText(selectedText());
}

void TextLogWidget::copyLink()
{
    if (const TextLogWidgetLineAnnotation *link = linkAt(pressed.y(), pressed.x()))
        copyText(line(pressed.y())->annotationText(*link));
}

void TextLogWidget::selectAll()
{
    setSelection(TextPosition(), TextPosition(lastLine()->text().size(), lineCount() - 1));
}

void TextLogWidget::find()
{
    findDialog = new TextLogWidgetFindIncrementalDialog(this);
    // The pointer is reset when the bar is destroyed, so findBar never returns a deleted one.
    connect(findDialog, &QObject::destroyed, this, &TextLogWidget::findIncrementalDialogClosed);
    if (hasSelection()) {
        findDialog->lineEdit()->setText(selectedText());
        findDialog->lineEdit()->selectAll();
    }
    const int width = int(QTx::averageCharacterWidth(findDialog->fontMetrics(), 40));
    findDialog->popUpAt(mapToGlobal(contentsRect().topRight()) - QPoint(width, 0), width);
}

void TextLogWidget::findIncrementalDialogClosed()
{
    findDialog = nullptr;
}

void TextLogWidget::findNext()
{
    if (findExpression.isEmpty())
        return;
    // Starts one character into the current match, so overlapping matches are found: after "aa" at
    // 0 in "aaaa" comes the one at 1.
    const TextPosition start = hasSelection() ? selectionStart() + TextPosition(1, 0) : cursor;
    findFrom(start, findExpression, false, findWholeWord);
}

void TextLogWidget::findPrev()
{
    if (findExpression.isEmpty())
        return;
    // For a match at index 0 this gives -1, which makes findFrom skip the line and go on with the
    // one above.
    const TextPosition start = hasSelection() ? selectionStart() - TextPosition(1, 0) : cursor;
    findFrom(start, findExpression, true, findWholeWord);
}

void TextLogWidget::incrementalFind(int flags, const QString &text)
{
    findExpression = QTx::searchRegExp(text, flags);
    findWholeWord = flags & SearchWholeWord;
    // Starting at the selection's start, not behind it, lets a longer text match again in the same
    // place. The expression and the whole-word choice are kept for findNext and findPrev.
    findFrom(hasSelection() ? selectionStart() : cursor, findExpression, flags & SearchBackwards, findWholeWord);
}

bool TextLogWidget::findFrom(const TextPosition &start, QRegExp &expression, bool backwards, bool wholeWord)
{
    int index = start.y(), from = start.x();
    bool wrapped = false;
    for (;;) {
        const TextLogWidgetLine *each = line(index);
        // Searching back from before a line's start finds nothing on it (-1 would mean its end).
        if (each && !each->isHidden() && from >= 0) {
            QString matched;
            const int at = QTx::findMatch(expression, each->text(), from, !backwards, wholeWord, matched);
            if (at >= 0) {
                beginUpdate();
                ensureVisible(TextPosition(at, index), matched.size());
                setSelection(TextPosition(at, index), TextPosition(at + matched.size(), index));
                endUpdate(0);
                return true;
            }
        }
        // The starting line is searched a second time after wrapping, which finds matches on the
        // other side of the start, including the current one if it is the only one.
        if (wrapped && index == start.y()) {
            findFailed();
            return false;
        }
        if (backwards) {
            if (--index < 0) {
                index = lineCount() - 1;
                wrapped = true;
            }
            // Going backwards, each further line is searched from its end.
            from = index >= 0 && line(index) ? line(index)->text().size() : 0;
        } else {
            if (++index >= lineCount()) {
                index = 0;
                wrapped = true;
            }
            from = 0;
        }
        // In an empty log a backwards step leaves index at -1, which would never equal the
        // starting line; this ends the search.
        if (lineCount() == 0) {
            findFailed();
            return false;
        }
    }
}

void TextLogWidget::findFailed()
{
    beginUpdate();
    endUpdate(ClearSelection);
}
