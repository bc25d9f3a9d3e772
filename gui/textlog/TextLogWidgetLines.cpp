// The log's lines: reading them, appending text with its carriage returns and erases, removing,
// trimming to the maximum and the update bracket.
#include "TextLogWidget.h"

namespace {
const QChar escape(27);
} // namespace

int TextLogWidget::lineCount() const
{
    return lines.size();
}

TextLogWidgetLine *TextLogWidget::line(int index) const
{
    return index >= 0 && index < lines.size() ? lines[index] : nullptr;
}

int TextLogWidget::indexOfLine(const TextLogWidgetLine *wanted) const
{
    return lines.indexOf(const_cast<TextLogWidgetLine *>(wanted));
}

// Starts a walk that nextLine and previousLine go on with. An index out of range leaves the walk
// where it was.
TextLogWidgetLine *TextLogWidget::seekLine(int index)
{
    if (index < 0 || index >= lines.size())
        return nullptr;
    iterator = index;
    return lines[index];
}

TextLogWidgetLine *TextLogWidget::nextLine()
{
    if (iterator < 0 || iterator >= lines.size())
        return nullptr;
    // From the last line this steps to the list's size and gives null; while the walk stands
    // there, previousLine gives null as well.
    ++iterator;
    return iterator < lines.size() ? lines[iterator] : nullptr;
}

TextLogWidgetLine *TextLogWidget::previousLine()
{
    if (iterator <= 0 || iterator >= lines.size())
        return nullptr;
    return lines[--iterator];
}

QString TextLogWidget::lineText(int index) const
{
    const TextLogWidgetLine *found = line(index);
    return found ? found->text() : QString();
}

TextLogWidgetLine *TextLogWidget::createLine(const QString &text, TextAttributes attributes)
{
    return new TextLogWidgetLine(text, attributes);
}

TextLogWidgetLine *TextLogWidget::lastLine()
{
    if (lines.isEmpty())
        newLine(QString());
    return lines.last();
}

void TextLogWidget::appendText(const QString &text)
{
    if (text.isEmpty())
        return;
    emit textAppended(text);
    // The split keeps empty pieces: "a\n" gives "a" and "", so the last line gets "a" and an empty
    // line opens after it.
    appendLines(text.split(QLatin1Char('\n')));
}

void TextLogWidget::appendLines(const QStringList &pieces)
{
    if (pieces.isEmpty())
        return;
    // Read before the lines arrive, because the update may change atEnd. A view scrolled away from
    // the end gets no ShowCursor and is not pulled down to the new text.
    const bool follow = autoScrollOn && atEnd;
    beginUpdate();
    appendToLastLine(pieces.first());
    for (int i = 1; i < pieces.size(); ++i)
        newLine(pieces[i]);
    endUpdate(follow ? MoveCursorToEnd | ShowCursor : MoveCursorToEnd);
}

void TextLogWidget::followScroll(TextLogWidget *first, TextLogWidget *second, const QObject *sender, int column,
                                 int row)
{
    first->beginUpdate();
    second->beginUpdate();
    TextLogWidget *other = sender == second ? first : second;
    {
        // With its signals blocked, the view that follows does not report this move as one of its
        // own, which would send it back to the first.
        const QSignalBlocker quiet(other);
        other->setContentsPos(column, row);
    }
    first->endUpdate(RepaintNow);
    second->endUpdate(RepaintNow);
}

void TextLogWidget::followSelection(TextLogWidget *other)
{
    const QSignalBlocker quiet(other);
    other->findFailed();
}

void TextLogWidget::newLine(const QString &text)
{
    beginUpdate();
    TextAttributes attributes = TextAttributesDefault;
    if (!lines.isEmpty()) {
        // The new line begins with the rendition at the end of the last one: that line's start
        // attributes with the sequences in its text applied.
        attributes = lines.last()->startAttributes();
        applyEscapeSequences(lines.last()->text(), attributes);
    }
    lines.append(createLine(QString(), attributes));
    // A return that ended the previous line must not empty the new one: in "abc\r\ndef" the return
    // after "abc" is dropped here, and both lines keep their text.
    carriageReturnPending = false;
    appendToLastLine(text);
    endUpdate(Trim | UpdateScrollBars);
}

void TextLogWidget::appendToLastLine(const QString &text)
{
    TextLogWidgetLine *last = lastLine();
    // A return that ended an earlier append takes effect only when more text comes: "50%" and a
    // return leave "50%" on show until "60%" replaces it.
    if (carriageReturnPending && !text.isEmpty()) {
        last->setText(QString());
        carriageReturnPending = false;
    }
    // Joining the old and new text lets an erase sequence that was split between two appends be
    // found.
    QString s = last->text() + text;
    for (int i = 0; i < s.size();) {
        const QChar c = s[i];
        if (i + 3 < s.size() && c == escape && s[i + 1] == QLatin1Char('[')
            && (s[i + 2] == QLatin1Char('1') || s[i + 2] == QLatin1Char('2'))
            && (s[i + 3] == QLatin1Char('J') || s[i + 3] == QLatin1Char('K'))) {
            // The text before the erase goes, its rendition stays.
            TextAttributes attributes = last->startAttributes();
            // Worked out before clear(), which deletes the line `last` points to; lastLine() then
            // makes a fresh one to carry the rendition.
            applyEscapeSequences(s.left(i), attributes);
            if (s[i + 3] == QLatin1Char('J'))
                clear();
            last = lastLine();
            last->setStartAttributes(attributes);
            s = s.mid(i + 4);
            i = 0;
        } else if (c == QChar(8)) {
            // A backspace goes together with the character before it: "ab", a backspace and "c"
            // become "ac". At position 0 only the backspace goes.
            const int from = qMax(0, i - 1);
            s.remove(from, i + 1 - from);
            i = from;
        } else if (c == QChar(13)) {
            // Returns at the very end are cut off and only set the pending flag. One with text
            // after it drops what stands before it, so "10%", a return and "20%" become "20%".
            int after = i + 1;
            while (after < s.size() && s[after] == QChar(13))
                ++after;
            if (after == s.size()) {
                s.truncate(i);
                carriageReturnPending = true;
            } else {
                s = s.mid(i + 1);
                i = 0;
            }
        } else {
            ++i;
        }
    }
    last->setText(s);
    lineChanged(last);
}

void TextLogWidget::lineChanged(TextLogWidgetLine *changed)
{
    const int width = visualWidth(changed) + 1;
    if (width > widest) {
        beginUpdate();
        widest = width;
        endUpdate(UpdateScrollBars);
    }
    update();
}

void TextLogWidget::removeTrailingCharacters(int count, bool countLineBreaks)
{
    if (count <= 0)
        return;
    beginUpdate();
    // With line breaks counted, removing 5 characters from the lines "ab" and "cde" takes "cde"
    // and its break, 4 in all, then one from "ab", leaving "a". The first line stays even when the
    // count exceeds the whole text; it is only emptied.
    while (lastLine()->text().size() < count && lines.size() > 1) {
        count -= lines.last()->text().size() + (countLineBreaks ? 1 : 0);
        removeLastLine();
    }
    TextLogWidgetLine *last = lastLine();
    QString text = last->text();
    text.chop(qMax(0, count));
    last->setText(text);
    endUpdate(MoveCursorToEnd | MeasureWidth);
}

void TextLogWidget::clearCurrentLine()
{
    const int length = lastLine()->text().size();
    if (length > 0)
        removeTrailingCharacters(length, false);
}

void TextLogWidget::removeLastLines(int count)
{
    if (count <= 0)
        return;
    beginUpdate();
    eraseLines(lines.end() - qMin(count, lines.size()), lines.end());
    newLine(QString());
    endUpdate(MoveCursorToEnd);
}

// Has to run before the line is deleted: it reads the hidden flag and resets `marked`, which would
// otherwise point to freed memory.
void TextLogWidget::forgetLine(TextLogWidgetLine *gone)
{
    if (gone->isHidden())
        --hiddenLines;
    if (gone == marked)
        marked = nullptr;
}

void TextLogWidget::setLineHidden(TextLogWidgetLine *target, bool hidden)
{
    // Without this test a repeated call would count the same line twice.
    if (target->isHidden() == hidden)
        return;
    target->setHidden(hidden);
    hiddenLines += hidden ? 1 : -1;
    update();
}

TextLogWidgetLines::iterator TextLogWidget::eraseLines(TextLogWidgetLines::iterator first,
                                                       TextLogWidgetLines::iterator last)
{
    for (auto it = first; it != last; ++it)
        forgetLine(*it);
    return lines.deleteRange(first, last);
}

void TextLogWidget::removeFirstLine()
{
    if (lines.isEmpty())
        return;
    forgetLine(lines.first());
    lines.deleteFirst();
}

void TextLogWidget::removeLastLine()
{
    if (lines.isEmpty())
        return;
    forgetLine(lines.last());
    lines.deleteLast();
}

void TextLogWidget::beginUpdate()
{
    // Only the outermost bracket starts with no flags. Nested ones add theirs in endUpdate, and
    // the work is done once, when the last bracket closes.
    if (nesting++ == 0)
        pendingFlags = 0;
}

bool TextLogWidget::trim()
{
    const int excess = lines.size() - lineLimit;
    if (lineLimit <= 0 || excess <= 0)
        return false;
    // The selection stays on its text; an end on a deleted line goes to the start.
    for (TextPosition *end : {&anchor, &selectionEnd}) {
        end->ry() -= excess;
        if (end->y() < 0)
            *end = TextPosition();
    }
    // Losing the widest line narrows the range: everything is measured again.
    bool widestGoes = false;
    for (int i = 0; i < excess; ++i) {
        widestGoes = widestGoes || visualWidth(lines.first()) + 1 >= widest;
        removeFirstLine();
    }
    measuredLines = widestGoes ? 0 : qMax(0, measuredLines - excess);
    if (widestGoes)
        widest = 0;
    if (!atEnd)
        setTopLine(topLine() - excess);
    return true;
}

void TextLogWidget::endUpdate(int flags)
{
    pendingFlags |= flags;
    if (--nesting > 0)
        return;
    nesting = 0;
    // Copied because lastLine() below may open a new line, whose own bracket resets pendingFlags.
    const int work = pendingFlags;
    // Trimming comes first, since the cursor, the widths and the scroll bars all depend on which
    // lines remain.
    const bool trimmed = (work & Trim) && trim();
    if ((work & MoveCursorToEnd) || trimmed)
        cursor = TextPosition(lastLine()->text().size(), lines.size() - 1);
    if (work & ClearSelection) {
        anchor = selectionEnd = TextPosition();
        stopMouseSelection();
    }
    if (work & RecountHidden) {
        hiddenLines = 0;
        for (const TextLogWidgetLine *each : lines)
            hiddenLines += each->isHidden() ? 1 : 0;
        status = !filterWords.isEmpty() && visibleLineCount() == 0 ? QStringLiteral("No results") : QString();
    }
    // Appends only touch the last measured line and the lines after it.
    if ((work & MeasureWidth) || lines.size() < measuredLines)
        widest = measuredLines = 0;
    measureWidth(qMax(0, measuredLines - 1));
    updateScrollBars();
    if (work & ShowCursor)
        ensureCursorVisible();
    if (work & RepaintNow)
        repaint();
    else
        update();
    vertical->update();
}

void TextLogWidget::setCursorPosition(const TextPosition &position)
{
    if (position == cursor)
        return;
    beginUpdate();
    cursor = position;
    endUpdate(0);
}

void TextLogWidget::setMaximumLines(int count)
{
    lineLimit = count;
    if (count != 0) {
        beginUpdate();
        endUpdate(Trim | UpdateScrollBars);
    }
}

void TextLogWidget::clear()
{
    beginUpdate();
    lines.deleteAll();
    iterator = -1;
    hiddenLines = 0;
    marked = nullptr;
    carriageReturnPending = false;
    cursor = TextPosition();
    // Set directly, as setTopLine does nothing while there are no visible rows. A valueChanged
    // from the bar then finds row 0 already current.
    firstRow = 0;
    atEnd = true;
    vertical->setValue(0);
    widest = measuredLines = 0;
    setLeftColumn(0);
    endUpdate(UpdateScrollBars | ClearSelection);
}
