/*
 * Keeps two view slots, a pointer to the active view and the splitter, all null until they are
 * assigned. The row tests are derived from topLine() and visibleLineCount(), so they follow
 * whatever those two report, and CodeEdit and CodeEditPainting reach the pointers directly as
 * friends.
 */
#pragma once
// The editor's one or two views in their splitter: which is current, what rows they show, and
// whether a position is in sight.
#include "CodeEditDelimiters.h"

#include <QPair>
#include <QVector>

class CodeEditView;
class CodeEditViewSplitter;

class CodeEditViews : public CodeEditDelimiters
{
public:
    CodeEditView *view(int index) const { return index == 0 || index == 1 ? views[index] : nullptr; }
    CodeEditViewSplitter *viewSplitter() const { return splitter; }
    CodeEditView *setCurrentView(CodeEditView *view);
    void selectView(int index);
    CodeEditView *currentView() const { return activeView; }
    int currentViewIndex() const;
    int visibleViewCount() const;
    int topLine() const;
    int visibleLineCount() const;
    int leftColumn() const;
    bool isAtTop() const { return topLine() == 0; }
    // The range is half open: with topLine() 10 and 5 visible lines, rows 10 to 14 are shown and
    // row 15 is not.
    bool isRowShown(int row) const { return topLine() <= row && row < topLine() + visibleLineCount(); }
    int textAreaWidth() const;
    int textAreaHeight() const;
    // Negative for a row above top: row 3 with top 5 gives minus two line heights.
    int rowOffset(int row, int top) const { return (row - top) * lineHeight; }
    int rowY(int row) const;
    const QVector<qint32> &collapsedList(int viewIndex) const { return lines.collapsed[viewIndex]; }
    bool showsLastPage();
    QPair<int, int> rowLineRange(int line, int viewIndex);
    bool testCaretVisible(const CodeEditBufferPosition &position, bool center = false, bool noScroll = false);

private:
    friend class CodeEdit;
    friend class CodeEditPainting;
    CodeEditView *views[2] = {nullptr, nullptr};
    CodeEditView *activeView = nullptr;
    CodeEditViewSplitter *splitter = nullptr;
};
