// The editor's views and their scrolling, and the edit groups that repaint and scroll once an edit ends.
#include "CodeEdit.h"
#include "EditorSettingValue.h"

#include <lsp/LanguageServerDocument.h>
#include <view/CodeEditScrollBar.h>
#include <view/CodeEditView.h>
#include <view/CodeEditViewSplitter.h>
#include <view/CodeEditViewSplitterHandle.h>

#include <QKeyEvent>

#include <algorithm>
#include <climits>

namespace {

// Distances the caret keeps from the edges of the text area, in columns for left and right and in
// lines for top and bottom. The switch governs the vertical ones; shiftOnScroll() applies left and
// right even when it is off.
struct ScrollMargins {
    int left = 10, right = 10, top = 5, bottom = 5;
    bool enabled = false;
};
// One instance serves all editors, so a margin set through one of them changes the scrolling of
// the others too.
ScrollMargins margins;

} // namespace

// Views -------------------------------------------------------------------------------------------

CodeEditView *CodeEdit::createView(int index)
{
    // The view is attached and stored in views before it joins the splitter, which becomes its
    // parent and thus its owner.
    auto *v = new CodeEditView;
    v->attach(this);
    v->setIndex(index);
    views[index] = v;
    splitter->addWidget(v);
    return v;
}

void CodeEdit::splitWindow()
{
    // A closed split hides its second view rather than deleting it, so splitting again brings the
    // same view back.
    if (views[1]) {
        views[0]->show();
        views[1]->show();
        return;
    }
    createView(1);
    // The splitter has this handle once it holds a second widget, so the filter cannot be
    // installed earlier. eventFilter() watches it and the corner handle for the end of a drag.
    if (QSplitterHandle *handle = splitter->handle(1))
        handle->installEventFilter(this);
    views[0]->cornerHandle()->installEventFilter(this);
    views[1]->updateGeometry();
}

bool CodeEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Releasing a handle with either view squeezed to no text height closes the split. It is the
    // second view that is hidden in both cases, so the first one survives even when it was the one
    // squeezed.
    if (event->type() == QEvent::MouseButtonRelease && views[1] &&
        (watched == splitter->handle(1) || watched == views[0]->cornerHandle()) &&
        (views[0]->textAreaHeight() <= 0 || views[1]->textAreaHeight() <= 0)) {
        views[1]->hide();
        // Equal oversized values make the splitter share out the space it really has, and with the
        // second view hidden the first gets all of it.
        splitter->setSizes(QVector<int>(splitter->count(), INT_MAX).toList());
        if (activeView == views[1])
            setCurrentView(views[0]);
    }
    return QWidget::eventFilter(watched, event);
}

// Returns the view that was active, so that a caller can switch for a while and restore it. A null
// view leaves viewIndex on the last one used, which keeps lookups of fold state by index valid.
CodeEditView *CodeEditViews::setCurrentView(CodeEditView *v)
{
    CodeEditView *previous = activeView;
    activeView = v;
    if (v && v->index() >= 0)
        viewIndex = v->index();
    return previous;
}

void CodeEditViews::selectView(int index)
{
    if ((index == 0 || index == 1) && views[index])
        setCurrentView(views[index]);
}

int CodeEditViews::currentViewIndex() const
{
    return activeView ? activeView->index() : -1;
}

int CodeEditViews::visibleViewCount() const
{
    // isHidden() is true for a view hidden on purpose, not for one whose window is merely off
    // screen, so a split in a background editor still counts as two.
    return views[0] && views[1] && !views[0]->isHidden() && !views[1]->isHidden() ? 2 : 1;
}

// This and the size queries below answer 0 without an active view. testCaretVisible() relies on
// that by treating a page of less than one row as a case of its own.
int CodeEditViews::topLine() const
{
    return activeView ? activeView->topLine() : 0;
}

int CodeEditViews::visibleLineCount() const
{
    return activeView ? activeView->visibleRows() : 0;
}

int CodeEditViews::leftColumn() const
{
    return activeView ? activeView->leftColumn() : 0;
}

int CodeEditViews::textAreaWidth() const
{
    return activeView ? activeView->textAreaWidth() : 0;
}

int CodeEditViews::textAreaHeight() const
{
    return activeView ? activeView->textAreaHeight() : 0;
}

int CodeEditViews::rowY(int row) const
{
    // The active view may be the lower half of a split, so its own offset within the editor is
    // added to the row's offset.
    const int offset = activeView ? activeView->mapTo(&codeEdit(), QPoint(0, 0)).y() : 0;
    return rowOffset(row, topLine()) + offset;
}

void CodeEdit::setTopLine(int row)
{
    if (activeView)
        activeView->setTopLine(row);
}

void CodeEdit::setLeftColumn(int column)
{
    if (activeView)
        activeView->setLeftColumn(column);
}

void CodeEdit::visibleLinesChanged(CodeEditView *v)
{
    if (!v)
        return;
    // The maximum is the highest top row that still fills the page: 100 rows with 30 visible give
    // 70. It stays at 0 when everything fits.
    const int maximum = qMax(0, displayRowCount(qMax(v->index(), 0)) - v->visibleRows());
    QScrollBar *bar = v->verticalBar();
    if (bar->maximum() == maximum)
        return;
    // Lowering the maximum can clamp the bar's value, and the listeners should not take that for
    // the user scrolling. The earlier blocked state is restored rather than simply switched off.
    const bool blocked = bar->blockSignals(true);
    bar->setMaximum(maximum);
    bar->blockSignals(blocked);
}

void CodeEdit::visibleLinesChanged()
{
    visibleLinesChanged(activeView);
}

void CodeEdit::linesChanged()
{
    // The breakpoints window keeps its breakpoints by line number: a line's cached state moved
    // with the line, so it is asked again.
    clearBreakpointMarkers();
    for (CodeEditView *v : views)
        visibleLinesChanged(v);
    // The number column widens at 100, 1000 and 10000 lines.
    refreshViews();
}

void CodeEdit::columnsChanged()
{
    for (CodeEditView *v : views)
        if (v)
            v->updateHorizontalRange();
}

bool CodeEditViews::showsLastPage()
{
    // True from one row before the end: with 100 rows and 30 visible the last top row is 70, and
    // 69 already counts.
    return topLine() >= displayRowCount(viewIndex) - visibleLineCount() - 1;
}

QPair<int, int> CodeEditViews::rowLineRange(int line, int view)
{
    return {line, line + (lines.isCollapsed(line, view) ? foldSize(line) : 0) + 1};
}

void CodeEdit::scrollTop()
{
    setTopLine(rowOfLine(caretLine));
}

void CodeEdit::scrollMiddle()
{
    // Works in display rows rather than line numbers, because collapsed folds take lines out of
    // the view. With the caret on row 50 and 30 rows visible the top becomes 35.
    setTopLine(rowOfLine(caretLine) - visibleLineCount() / 2);
}

void CodeEdit::scrollBottom()
{
    setTopLine(rowOfLine(caretLine) - visibleLineCount() + 1);
}

void CodeEdit::preview(int row)
{
    if (row >= 0)
        setTopLine(row - visibleLineCount() / 2);
}

// Tells whether the position lies outside the comfortable rows and, unless noScroll is set,
// scrolls to it. The result describes the state before the scroll, so true also comes back when
// the position has just been brought into view.
bool CodeEditViews::testCaretVisible(const CodeEditBufferPosition &position, bool center, bool noScroll)
{
    const int r = rowOfLine(position.line), top = topLine(), page = visibleLineCount();
    const bool centre = center || (editDepth() > 0 && (editFlags & CentreOnJump));
    if (page < 1) {
        codeEdit().setTopLine(margins.enabled ? r - margins.top : r);
        return false;
    }
    // With top 100, a page of 30 and margins of 5, rows 105 to 124 need no scroll. Row 103 moves
    // the top to 98 and row 125 moves it to 101, the least that restores the margin.
    if (margins.enabled) {
        const int tm = margins.top, bm = margins.bottom;
        if (r < top + tm) {
            if (!noScroll) {
                if (centre && r < top - 5)
                    codeEdit().scrollMiddle();
                else
                    codeEdit().setTopLine(r - tm);
            }
            return true;
        }
        if (r < top + page - bm)
            return false;
        if (!noScroll) {
            if (centre && r > top + 4)
                codeEdit().scrollMiddle();
            else
                codeEdit().setTopLine(r + bm - page + 1);
        }
        return true;
    }
    if (r < top) {
        if (!noScroll) {
            if (centre && r < top - 5)
                codeEdit().scrollMiddle();
            else
                codeEdit().setTopLine(r);
        }
        return true;
    }
    // With top 100 and a page of 30, row 130 moves the top to 101 so that it becomes the last row.
    // Centring starts at row 135, so stepping just past the edge scrolls by a little instead of
    // jumping.
    if (r >= top + page) {
        if (!noScroll) {
            if (centre && r > top + page + 4)
                codeEdit().scrollMiddle();
            else
                codeEdit().setTopLine(r - page + 1);
        }
        return true;
    }
    return false;
}

// Edit groups -------------------------------------------------------------------------------------

void CodeEdit::setMarginsEnabled(bool on)
{
    margins.enabled = on;
}

void CodeEdit::setTopMargin(int lines)
{
    margins.top = lines;
}

void CodeEdit::setBottomMargin(int lines)
{
    margins.bottom = lines;
}

void CodeEdit::setLeftMargin(int columns)
{
    margins.left = columns;
}

void CodeEdit::setRightMargin(int columns)
{
    margins.right = columns;
}

int CodeEditSettingValues::leftScrollMargin()
{
    return margins.left;
}

int CodeEditSettingValues::rightScrollMargin()
{
    return margins.right;
}

int CodeEditSettingValues::topScrollMargin()
{
    return margins.top;
}

int CodeEditSettingValues::bottomScrollMargin()
{
    return margins.bottom;
}

bool CodeEditSettingValues::scrollMarginsEnabled()
{
    return margins.enabled;
}

void CodeEdit::requestRepaint()
{
    // Inside an edit group the request is only noted. The second set of flags tells
    // editGroupClosing() that the changed lines alone will not do and the whole text area has to
    // be painted.
    if (editDepth() > 0) {
        editFlags |= RepaintAll;
        wholeRepaintFlags |= RepaintAll;
        return;
    }
    update();
    for (CodeEditView *v : views)
        if (v) {
            v->update();
            // The bars paint over the view and are not repainted with it.
            v->refreshScrollBars();
        }
}

void CodeEdit::scrollWindow(int lines)
{
    // KeepView stops shiftOnScroll() from pulling the view back to the caret, which may leave the
    // screen here.
    beginEdit(KeepView);
    setTopLine(topLine() + lines);
    endEdit();
}

// Records the state from before the edit, which the closing steps compare with the result to
// decide what to scroll, repaint and report.
void CodeEdit::editGroupOpened(int flags)
{
    // A caret already inside a margin, say on one of the rows 0 to 5 with a top margin of 5, turns
    // off the vertical correction in shiftOnScroll(). Otherwise a click near the edge would make
    // the text jump.
    const int row = rowOfLine(caretLine) - topLine();
    caretNearTop = margins.top >= row;
    caretNearBottom = row >= visibleLineCount() - margins.bottom;
    if (flags & ClearSelection)
        dropSelection();
    if (flags & ClearBlockSelection)
        clearMultiLineBlock();
    // The fixed end of a new selection is where the caret stands before it moves; editEnded() sets
    // the other end. An existing selection keeps its fixed end. This follows the clearing above,
    // so both flags together start a fresh selection.
    if ((flags & ExtendSelection) && !hasSelection() && !isMultiLineBlock()) {
        anchor[0] = caretPosition();
        anchorView[0] = bufferToViewPosition(caretPosition());
    }
    if (flags & HoldLineTracking)
        lines.setTrackFolds(false);
    startCaret = caretPosition();
    startColumnCount = lines.widestLine();
    startLeftMargin = leftMargin();
    startCollapsed[0] = lines.collapsed[0];
    startCollapsed[1] = lines.collapsed[1];
    // Touched before the group: repainted by whoever touched them.
    lines.takeTouchedLines();
}

// Scrolls so that the caret stays in the text area and, with margins on, clear of the top and
// bottom rows. The result is 0 or the flag bits that editGroupClosing() adds to the group.
int CodeEdit::shiftOnScroll(int flags)
{
    if (flags & KeepView)
        return 0;
    int scrolled = 0;
    double width = averageCharWidth;
    const double x = viewPositionX(bufferToViewPosition(caretPosition()), &width) - leftMargin();
    const int area = textAreaWidth();
    if (x < 0) {
        // x is negative here, so its width in columns is taken off as well as the margin: at -16
        // with 8 pixels a column, a left column of 40 becomes 28.
        setLeftColumn(int(leftColumn() - (-x / averageCharWidth + margins.left)));
        scrolled = 0x82;
    } else if (area > 0 && x + width > area) {
        setLeftColumn(int((x - area) / averageCharWidth + leftColumn() + margins.right + 1.0));
        scrolled = 0x82;
    }
    // Small views are left alone, since the margins would take up most of their rows.
    if (!margins.enabled || visibleLineCount() <= 12 || caretNearTop || caretNearBottom)
        return scrolled;
    const int row = rowOfLine(caretLine), rel = row - topLine();
    if (rel <= margins.top) {
        setTopLine(qMax(row - margins.top - 1, 0));
        scrolled = 0x82;
    } else if (rel >= visibleLineCount() - margins.bottom) {
        // Puts the caret just inside the margin: row 76 with 30 rows visible and a bottom margin
        // of 5 gives top 52, so the caret is on row 24 of the view.
        setTopLine(row + margins.bottom - visibleLineCount() + 1);
        scrolled = 0x82;
    }
    return scrolled;
}

void CodeEdit::editGroupClosing(int &flags)
{
    const int scrolled = shiftOnScroll(flags);
    flags |= scrolled;
    wholeRepaintFlags |= scrolled;
    // After the scroll, so that a mate left off screen is judged in the view the caret ends in; a
    // new connector is painted in this group's repaint, not left for the next one.
    if (mateMatchingMode == AlwaysMatch)
        updateMateHighlight(charAtCaret());
    if (pendingTieRepaint) {
        pendingTieRepaint = false;
        flags |= RepaintAll;
        wholeRepaintFlags |= RepaintAll;
    }
    const int wholeRepaint = RepaintAll | ExtendSelection | ClearSelection | ClearBlockSelection;
    // True when the repaint stems from changed text and nothing recorded asks for the whole area.
    // Then repaintTouchedLines() gets the first try, and a false result falls back to painting
    // everything.
    const bool textRepaint = (flags & RepaintAll) && !(wholeRepaintFlags & wholeRepaint);
    if (flags & wholeRepaint) {
        if (!(textRepaint && repaintTouchedLines()))
            repaintTextAreas();
    } else if (!(caretPosition() == startCaret)) {
        // The caret merely moved. Its phase is off while the old line is repainted, so the caret
        // is not drawn there, and on again for the new one.
        const bool shown = caretPhase;
        if (shown) {
            caretPhase = false;
            repaintLineInViews(startCaret.line);
        }
        if (caretLine != startCaret.line)
            for (CodeEditView *v : views) {
                if (!v)
                    continue;
                // The margin is repainted from the upper to the lower of the two rows, since it
                // may mark the caret's line. Rows are computed per view because folds and scroll
                // position differ between them.
                const int a = rowOfLine(qMin(caretLine, startCaret.line), v->index()) - v->topLine();
                const int b = rowOfLine(qMax(caretLine, startCaret.line), v->index()) - v->topLine();
                v->update(0, a * lineHeight, leftMargin(), (b - a + 1) * lineHeight);
            }
        if (shown) {
            caretPhase = true;
            repaintCaretLines();
        }
    }
}

// Repaints the rows of the changed lines in both views. It returns false when that would not be
// enough: with a selection or block, when the margin width has shifted the text, or when parsing
// has changed which folds are collapsed.
bool CodeEdit::repaintTouchedLines()
{
    if (!isVisible() || hasSelection() || isMultiLineBlock() || leftMargin() != startLeftMargin)
        return false;
    // Parsed now rather than in the paint, so that lines whose colours the change spoilt are known.
    prepareStyles();
    if (lines.collapsed[0] != startCollapsed[0] || lines.collapsed[1] != startCollapsed[1])
        return false;
    const QPair<int, int> touched = lines.takeTouchedLines();

    // The caret's old and new rows lose and gain the current-line fill and the caret.
    const int first = std::min({touched.first, startCaret.line, caretLine});
    const int last = std::max({touched.second, startCaret.line, caretLine});
    for (CodeEditView *v : views)
        if (v) {
            const int index = qMax(v->index(), 0);
            // INT_MAX means down to the bottom and is passed on as it is, since it is not a line
            // that could be turned into a row.
            v->repaintRows(rowOfLine(first, index) - v->topLine(),
                           last == INT_MAX ? INT_MAX : rowOfLine(last, index) - v->topLine());
            v->refreshScrollBars();
        }
    return true;
}

void CodeEdit::repaintTextAreas()
{
    for (CodeEditView *v : views)
        if (v) {
            v->repaintRows(0, INT_MAX);
            v->refreshScrollBars();
        }
}

void CodeEdit::editGroupClosed(int flags)
{
    const int columnsNow = lines.widestLine();
    // Reports the new width and the difference: growing from 80 to 95 columns emits 95 and 15.
    if (columnsNow != startColumnCount)
        emit numberOfColumnsChanged(columnsNow, columnsNow - startColumnCount);
    if (flags & RowsChanged)
        visibleLinesChanged();
    // Undoes the HoldLineTracking of editGroupOpened(), and does no harm when tracking was not
    // held.
    lines.setTrackFolds(true);
    popupFollowUps(flags);
    if ((flags & RequestHighlights) && editorBoolSetting("Text Editor/Highlight References", false))
        requestReferenceHighlights();
    // Links found before the text or the view moved may no longer be where the mouse is.
    if ((flags & ViewMoved) && serverDocument)
        serverDocument->linksReceived = false;
}

void CodeEdit::dropSelection()
{
    // Dropping the selection ends block mode too, so the next move clamps to the line again.
    anchor[0] = anchor[1] = {-1, -1};
    selectionMode = StreamSelection;
}

// Completes the selection with the caret's final position. The selection flags are handled for
// nested groups as well, while the backup and the finished signal wait for the outermost one.
void CodeEdit::editEnded(int passed, bool outermost)
{
    if (passed & ExtendSelection) {
        anchor[1] = caretPosition();
        // A block keeps its screen column on lines too short to reach it.
        anchorView[1] = bufferToViewPosition(caretPosition());
        refreshSelectionHighlight();
    }
    // Runs after the extension above, so with both flags set the selection ends up dropped.
    if (passed & ClearSelection)
        dropSelection();
    if (passed & ClearBlockSelection)
        clearMultiLineBlock();
    if (passed & CloseSuggestions)
        dismissEditorCompletionPopup();
    if (outermost)
        discardBackup();
    if (outermost && !(editFlags & NoFinished))
        emit finished();
}
