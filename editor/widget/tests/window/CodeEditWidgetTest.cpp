// The editor widget without pixels: construction, settings, views and scroll bars, display rows,
// edit groups, the caret and focus, the state record, tool tips and folding.
#include "CodeEditWidgetSupport.h"

#include <find/CodeEditFindIncrementalDialog.h>
#include <input/CodeEditHost.h>
#include <popups/CodeEditToolTip.h>
#include <gui/menus/CorvelPopupMenu.h>

#include <gui/groups/ShellHost.h>
#include <gui/paint/ToolkitLook.h>

#include <core/CodeEditSpellChecker.h>
#include <view/CodeEditScrollBar.h>
#include <view/CodeEditView.h>
#include <view/CodeEditViewSplitter.h>
#include <view/CodeEditViewSplitterHandle.h>
#include <widget/StyledRuns.h>

#include <buffer/CodeEditLineAnnotation.h>
#include <settings/PaletteColors.h>
#include <log/BuildLog.h>
#include <log/BuildLogItem.h>
#include <labels/TextIconLabel.h>

#include <WindowScreenshot.h>

#include <QDomDocument>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTest>
#include <QToolTip>

#include <climits>

// The fixture hands over a freshly made editor in edit. The second half makes another editor and
// destroys it, to check the state that editors share across the program: the spell checker and the
// list of living editors.
TEST_F(CodeEditWidgetTest, NewEditorHoldsOneEmptyLineInOneView)
{
    EXPECT_EQ(edit->objectName(), "$code-edit");
    EXPECT_EQ(edit->lines.lineCount(), 1);
    EXPECT_EQ(edit->lines.lineText(0), "");
    EXPECT_EQ(edit->caretPosition(), CodeEditBufferPosition(0, 0));
    EXPECT_NE(edit->view(0), nullptr);
    EXPECT_EQ(edit->view(1), nullptr);
    EXPECT_EQ(edit->currentView(), edit->view(0));
    // QSplitter numbers a handle by the widget that follows it, so the grip in the corner of view
    // 0 carries index 1 although no second view exists yet.
    EXPECT_EQ(edit->view(0)->cornerHandle()->index(), 1);
    EXPECT_TRUE(edit->ready);
    EXPECT_EQ(edit->keyMap.size(), 50);
    // The values are slot signatures as Qt's SLOT macro writes them, with the digit 1 before the
    // method name. A binding compared without that digit would not match.
    EXPECT_EQ(edit->keyMap.value(Qt::SHIFT | Qt::Key_Backspace), "1deleteBack()");
    EXPECT_EQ(edit->keyMap.value(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter), "1insertLineAbove()");
    // Ctrl+Up is bound to lineScrollDown, so the direction in the slot's name is the opposite of
    // the arrow on the key.
    EXPECT_EQ(edit->keyMap.value(Qt::CTRL | Qt::Key_Up), "1lineScrollDown()");
    EXPECT_EQ(edit->printFont.pointSize(), 8);

    CodeEditSpellChecker *checker = CodeEditSpellChecker::installed();
    ASSERT_NE(checker, nullptr);
    auto second = makeEditor();
    // The checker is shared: making a second editor must leave the installed one in place rather
    // than put a new one there.
    EXPECT_EQ(CodeEditSpellChecker::installed(), checker);
    // The newest editor stands at the front of the list. When it is destroyed its entry is
    // removed, not left behind as a null, and the older editor moves back to position 0.
    EXPECT_EQ(CodeEdit::editors().value(0), second.get());
    second.reset();
    EXPECT_FALSE(CodeEdit::editors().contains(nullptr));
    EXPECT_EQ(CodeEdit::editors().value(0), edit.get());
}

TEST_F(CodeEditWidgetTest, TheInsertKeyTogglesOverwriteThroughTheKeyMap)
{
    // Overwrite is one static state for the whole program, so the second key press also puts it
    // back to off for the tests that run later.
    QTest::keyClick(edit.get(), Qt::Key_Insert);
    EXPECT_TRUE(CodeEdit::isOverwrite());
    QTest::keyClick(edit.get(), Qt::Key_Insert);
    EXPECT_FALSE(CodeEdit::isOverwrite());
}

TEST(CodeEditCaretStyleTest, StylesDecodeFromTheirNames)
{
    // The number is a shape plus a blink flag: underline 0, block 1, vertical bar 2, and 4 more
    // when blinking. A blinking vertical bar is therefore 4 + 2 = 6, and a steady one is 2.
    const struct {
        const char *text;
        int style;
    } cases[] = {{"Blinking Vertical Bar", 6}, {"Blinking Block", 5}, {"Blinking Underline", 4},
                 {"Steady Vertical Bar", 2},   {"Steady Block", 1},   {"Steady Underline", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(CodeEdit::parseCaretStyle(c.text), c.style) << c.text;
}

TEST_F(CodeEditWidgetTest, SettingsSetGutterAlphaAndProgramWideMargins)
{
    EXPECT_EQ(edit->iconGutterWidth, 2 * edit->lineHeight);
    {
        // A ScopedSetting holds its value until the end of the enclosing braces. The editor
        // follows both the change and the return without being called, which is why the width is
        // back to two line heights after the block.
        ScopedSetting off("Text Editor/Icon Gutter", "No");
        EXPECT_EQ(edit->iconGutterWidth, 0);
    }
    EXPECT_EQ(edit->iconGutterWidth, 2 * edit->lineHeight);
    {
        ScopedSetting opacity("Text Editor/Inactive Code Opacity", "40");
        ScopedSetting whenNot("Text Editor/Show Inactive Code", "When Not Debugging");
        // The setting is a percentage and the field an alpha out of 255: 40 percent of 255 is 102.
        EXPECT_EQ(edit->inactiveCodeAlpha, 102);
        ScopedSetting no("Text Editor/Show Inactive Code", "No");
        // Switching the display to No gives full alpha, although the opacity of 40 is still set in
        // this scope.
        EXPECT_EQ(edit->inactiveCodeAlpha, 255);
    }
    {
        ScopedSetting selection("Text Editor/Selection Opacity", "100");
        EXPECT_DOUBLE_EQ(edit->selectionOpacity, 1.0);
    }
    auto other = makeEditor();
    // An editor that numbers by address is left out when the line number setting changes: edit
    // takes the new mode below while this one keeps its own.
    other->lineNumberMode = CodeEdit::AddressNumbers;
    {
        ScopedSetting numbers("Text Editor/Line Number Mode", "Every 10 Lines");
        EXPECT_EQ(edit->lineNumberMode, CodeEdit::Every10Numbers);
        EXPECT_EQ(other->lineNumberMode, CodeEdit::AddressNumbers);
        ScopedSetting left("Text Editor/Margins/Left", "3");
        // The scroll margins are static, so the value belongs to the program and not to one
        // editor. It returns to 10 once the setting's scope ends.
        EXPECT_EQ(CodeEdit::leftScrollMargin(), 3);
    }
    EXPECT_EQ(CodeEdit::leftScrollMargin(), 10);
}

TEST_F(CodeEditWidgetTest, LanguageGroupGivesTabsAndColumnGuides)
{
    ScopedSetting tabs("Text Editor/Indent/C and C++/Tab Size", "4");
    // The list mixes semicolon, colon and comma and has empty entries. Each of these separators
    // splits, empty pieces are dropped and the order is kept, which gives 80, 120, 4 without
    // sorting.
    ScopedSetting guides("Text Editor/Indent/C and C++/Column Guides", "80;;120:4,");
    edit->setFileName("/tmp/main.c");
    EXPECT_EQ(edit->columns.tabSize, 4);
    EXPECT_EQ(edit->columnGuides, (QList<int>{80, 120, 4}));
    // A file of another language reads another settings group, so the tab size falls back to 8 and
    // the guides disappear. Naming the file main.c again further down brings them back.
    edit->setFileName("/tmp/notes.txt");
    EXPECT_EQ(edit->columns.tabSize, 8);
    EXPECT_TRUE(edit->columnGuides.isEmpty());

    edit->setFileName("/tmp/main.c");
    edit->setCaret({0, 0});
    // The toggle works on the caret's column, here 0. A guide not yet in the list is appended at
    // the end, and a second toggle at the same column takes out that guide alone.
    edit->toggleColumnGuide();
    EXPECT_EQ(edit->columnGuides, (QList<int>{80, 120, 4, 0}));
    // The toggle also writes the list back to the language's setting, now joined with plain commas
    // whatever separators the text had before.
    EXPECT_EQ(EnvironmentSettings::current()->builtinValue("Text Editor/Indent/C and C++/Column Guides")->value(),
              "80,120,4,0");
    edit->toggleColumnGuide();
    EXPECT_EQ(edit->columnGuides, (QList<int>{80, 120, 4}));
}

TEST_F(CodeEditWidgetTest, TheLanguagesKeywordsColourAsKeywords)
{
    ScopedSetting keywords("Text Editor/Indent/C and C++/Keywords", "myword;other");
    edit->setFileName("/tmp/main.c");
    setFoldedSource({"myword x;"});
    const auto firstStyle = [&] {
        QString text;
        const QVector<StyledRun> runs =
            splitRuns(edit->lines.styledLineText(0, edit->columns.tabSize, false, edit->parseMode), text);
        return runs.isEmpty() ? -1 : runs.first().style;
    };
    EXPECT_EQ(firstStyle(), CodeEditParser::KeywordClass);
    // Another language's group has no such word.
    edit->setFileName("/tmp/notes.txt");
    EXPECT_EQ(firstStyle(), CodeEditParser::TextClass);
}

TEST_F(CodeEditWidgetTest, TopLineAndLeftColumnAreClamped)
{
    setNumberedLines(10);
    CodeEditView *view = edit->view(0);
    // With 10 lines the top line may go from 0 to 9, so even the last line can stand at the top of
    // the view. Asking for -5 gives 0 and asking for 1000 gives 9.
    const struct {
        int asked, top;
    } cases[] = {{-5, 0}, {0, 0}, {1000, 9}, {3, 3}};
    for (const auto &c : cases) {
        view->setTopLine(c.asked);
        EXPECT_EQ(view->topLine(), c.top) << c.asked;
    }
    view->setLeftColumn(-1);
    EXPECT_EQ(view->leftColumn(), 0);
}

TEST_F(CodeEditWidgetTest, HorizontalRangeFollowsWidestLineAndMargin)
{
    edit->setLines({QString(100, QLatin1Char('x'))});
    CodeEditView *view = edit->view(0);
    // 80 visible columns exactly.
    const int width = edit->leftMargin() + int(80 * edit->averageCharWidth + 0.999) + view->barExtent();
    view->resize(width, 200);
    // The numbers below hold for exactly 80 columns, so the test stops here if the computed width
    // gives another count.
    ASSERT_EQ(view->visibleColumns(), 80);
    view->updateHorizontalRange();
    // The range is the widest line plus the right margin of 10, less what is visible: 100 + 10 -
    // 80 = 30.
    EXPECT_EQ(view->horizontalBar()->maximum(), 30);
    // A left column beyond the range is accepted and the range grows to hold it, so the maximum
    // becomes 50 instead of pulling the view back to 30.
    view->setLeftColumn(50);
    EXPECT_EQ(view->horizontalBar()->maximum(), 50);
    {
        ScopedSetting minimum("Text Editor/Minimum Scroll Width", "200");
        view->updateHorizontalRange();
        // The minimum width replaces the text's width and gets no margin added: 200 - 80 = 120.
        // That is more than the current left column of 50, so the column no longer decides.
        EXPECT_EQ(view->horizontalBar()->maximum(), 120);
    }
}

TEST_F(CodeEditWidgetTest, ScrollBarsAndGripFollowTheirSwitches)
{
    CodeEditView *view = edit->view(0);
    const int extent = view->barExtent();
    EXPECT_TRUE(view->horizontalBar()->isVisible());
    EXPECT_TRUE(view->cornerHandle()->isVisible());
    // Both bars stop one bar thickness short of the view's edge, which leaves the corner square to
    // the grip.
    EXPECT_EQ(view->horizontalBar()->width(), view->width() - extent);
    EXPECT_EQ(view->verticalBar()->height(), view->height() - extent);
    {
        ScopedSetting hide("Text Editor/HScroll Bar", "Hide");
        EXPECT_FALSE(view->horizontalBar()->isVisible());
        EXPECT_FALSE(view->cornerHandle()->isVisible());
        // Without the horizontal bar the grip goes too, and the vertical bar and the text area
        // take over the full height of the view.
        EXPECT_EQ(view->verticalBar()->height(), view->height());
        EXPECT_EQ(view->textAreaHeight(), view->height());
    }
    // A text area 3.5 lines high shows 3 rows.
    view->resize(300, extent + edit->lineHeight * 7 / 2);
    // A row that is cut off at the bottom does not count as visible, so 3.5 lines round down to 3.
    EXPECT_EQ(view->visibleRows(), 3);
}

TEST_F(CodeEditWidgetTest, GripSplitsAndDraggingTheSplitterToNothingJoins)
{
    setNumberedLines(50);
    QSignalSpy split(edit->viewSplitter(), &CodeEditViewSplitter::splitWindow);
    CodeEditViewSplitterHandle *grip = edit->view(0)->cornerHandle();
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(2, 2));
    // The move event is built by hand to say that the left button is held while no button changes.
    // The pointer travels from y 2 to y 5, which is enough for the grip to split.
    QMouseEvent move(QEvent::MouseMove, QPoint(2, 5), grip->mapToGlobal(QPoint(2, 5)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(grip, &move);
    EXPECT_EQ(split.count(), 1);
    ASSERT_NE(edit->view(1), nullptr);
    EXPECT_EQ(edit->visibleViewCount(), 2);
    EXPECT_EQ(edit->view(1)->index(), 1);

    // A size of 0 squeezes the second view flat but does not hide it. The view is hidden when the
    // mouse is released on the splitter's handle, so the release below is part of the gesture.
    edit->viewSplitter()->setSizes({edit->height(), 0});
    QApplication::processEvents();
    QSplitterHandle *handle = edit->viewSplitter()->handle(1);
    QTest::mouseRelease(handle, Qt::LeftButton);
    EXPECT_TRUE(edit->view(1)->isHidden());
    EXPECT_EQ(edit->visibleViewCount(), 1);
    // A double click on the grip splits again, so the grip must still answer after the views were
    // joined.
    QTest::mouseDClick(grip, Qt::LeftButton);
    EXPECT_EQ(edit->visibleViewCount(), 2);
}

TEST_F(CodeEditWidgetTest, CollapsedFoldsShiftRowsOfTheirViewOnly)
{
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines.append(QStringLiteral("x;"));
    lines[10] = "{";
    lines[15] = "}";
    setFoldedSource(lines);
    ASSERT_EQ(edit->lines.line(10)->foldKind(), CodeEditLine::FoldStart);
    // The collapse is kept per view: the middle argument names view 0, and view 1 goes on showing
    // the lines. This makes view 1 the control for the checks below.
    edit->lines.setCollapsed(10, 0, true);
    EXPECT_EQ(edit->rowOfLine(16, 0), 11);
    EXPECT_EQ(edit->lineOfRow(11), 16);
    EXPECT_EQ(edit->displayRowCount(0), 15);
    EXPECT_EQ(edit->displayRowCount(1), 20);
    EXPECT_EQ(edit->rowOfLine(16, 1), 16);
    EXPECT_EQ(edit->rowLineRange(10, 0), qMakePair(10, 16));
    EXPECT_EQ(edit->rowLineRange(10, 1), qMakePair(10, 11));
    // Rows past the end count one line each, both ways; rows before the first are their own line.
    EXPECT_EQ(edit->rowOfLine(25, 1), 25);
    EXPECT_EQ(edit->lineOfRow(17), 22);
    EXPECT_EQ(edit->lineOfRow(-3), -3);
}

// Records the top rows asked of the editor.
class TopLineRecordingEdit : public CodeEdit
{
public:
    TopLineRecordingEdit() : CodeEdit(nullptr, Qt::WindowFlags(), 0, true) {}
    void setTopLine(int row) override
    {
        asked.append(row);
        // The call is passed on, so the view really scrolls and the next command starts from the
        // position that the last one reached.
        CodeEdit::setTopLine(row);
    }
    QList<int> asked;
};

TEST(CodeEditScrollTest, ScrollCommandsGoThroughAnOverriddenSetTopLine)
{
    TopLineRecordingEdit edit;
    edit.resize(640, 400);
    edit.show();
    QApplication::processEvents();
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    edit.setLines(lines);
    CodeEditView *view = edit.view(0);
    // Twenty whole rows are fixed here because the rows expected at the end are computed from that
    // number.
    view->resize(400, view->barExtent() + 20 * edit.lineHeight);
    ASSERT_EQ(edit.visibleLineCount(), 20);
    edit.setCaret({100, 0});
    // Rows that were asked for while the editor was set up are dropped, so the list holds the five
    // commands alone.
    edit.asked.clear();
    edit.scrollTop();
    edit.scrollMiddle();
    edit.scrollBottom();
    edit.preview(50);
    edit.testCaretVisible({150, 0});
    EXPECT_EQ(edit.asked, (QList<int>{100, 90, 81, 40, 131}));
}

TEST_F(CodeEditWidgetTest, CaretVisibilityScrollsWithAndWithoutMargins)
{
    setNumberedLines(1000);
    CodeEditView *view = edit->view(0);
    view->resize(400, view->barExtent() + 30 * edit->lineHeight);
    ASSERT_EQ(edit->visibleLineCount(), 30);
    // Each case starts at top 100 with 30 rows, so rows 100 to 129 are visible. Without margins
    // row 130 needs 130 - 29 = 101. With margins of 3, row 102 needs 102 - 3 = 99 and row 127
    // needs 127 - 29 + 3 = 101, while 126 still fits. Centring puts the caret 15 rows down, so 200
    // gives 185. The result is true when the view had to scroll.
    const struct {
        bool margins;
        int row;
        bool center;
        bool result;
        int top;
    } cases[] = {
        {false, 129, false, false, 100}, {false, 130, false, true, 101}, {false, 200, true, true, 185},
        {false, 99, false, true, 99},    {true, 102, false, true, 99},   {true, 126, false, false, 100},
        {true, 127, false, true, 101},   {true, 127, true, true, 112},
    };
    for (const auto &c : cases) {
        edit->setMarginsEnabled(c.margins);
        // The margins are set in every case, also where they are switched off, so the first four
        // cases prove that disabled margins have no effect.
        edit->setTopMargin(3);
        edit->setBottomMargin(3);
        view->setTopLine(100);
        edit->setCaret({c.row, 0});
        EXPECT_EQ(edit->testCaretVisible(edit->caretPosition(), c.center), c.result) << c.row;
        EXPECT_EQ(view->topLine(), c.top) << c.row;
    }
    edit->setMarginsEnabled(false);
    edit->setTopMargin(5);
    edit->setBottomMargin(5);

    view->setTopLine(100);
    // A negative line asks for no preview and leaves the view where it is.
    edit->preview(-1);
    EXPECT_EQ(view->topLine(), 100);
    edit->preview(50);
    // The line goes to the middle, 50 - 15 = 35, and the disabled margins of 5 play no part.
    EXPECT_EQ(view->topLine(), 35);
    edit->setCaret({5, 0});
    edit->scrollBottom();
    // Putting row 5 at the bottom would need a top of 5 - 29 = -24, which is clamped to 0.
    EXPECT_EQ(view->topLine(), 0);
    edit->setCaret({500, 0});
    edit->scrollMiddle();
    EXPECT_EQ(view->topLine(), 485);
    edit->scrollTop();
    EXPECT_EQ(view->topLine(), 500);
    // This scroll is relative to the current top line: 500 - 10 = 490.
    edit->scrollWindow(-10);
    EXPECT_EQ(view->topLine(), 490);
}

TEST_F(CodeEditWidgetTest, NestedGroupsSignalOnceAndRepaintAtTheEnd)
{
    QSignalSpy finished(edit.get(), &CodeEdit::finished);
    QSignalSpy columns(edit.get(), &CodeEdit::numberOfColumnsChanged);
    // Groups nest, and the outermost endEdit does the closing work. The repaint request waits as a
    // flag in editFlags, and finished is emitted once although endEdit runs twice.
    edit->beginEdit();
    edit->beginEdit();
    edit->requestRepaint();
    EXPECT_TRUE(edit->editFlags & RepaintAll);
    edit->endEdit();
    EXPECT_EQ(finished.count(), 0);
    edit->endEdit();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(columns.count(), 0);
    // A group in which no text changed leaves nothing on the undo stack, so an undo never meets an
    // empty step.
    EXPECT_TRUE(edit->undoStack.empty());

    // NoFinished holds back the finished signal for this group, so its count stays at 1. The
    // column signal is still sent, and the insertion is recorded as one undo step.
    edit->beginEdit(NoFinished);
    edit->insertText({0, 0}, "abc", true);
    edit->endEdit();
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(columns.count(), 1);
    EXPECT_EQ(columns[0], (QVariantList{3, 3}));
    EXPECT_EQ(edit->undoStack.size(), 1u);
}

TEST_F(CodeEditWidgetTest, ScrollRangesFollowInsertedLinesAndColumns)
{
    setNumberedLines(10);
    CodeEditView *view = edit->view(0);
    const int rows = view->visibleRows();
    // Inserting that many line breaks leaves 10 + rows + 20 lines. The bar's maximum is the line
    // count less the visible rows, which is 30 whatever the height of the view.
    edit->insertText({5, 0}, QString(rows + 20, QLatin1Char('\n')), true);
    EXPECT_EQ(view->verticalBar()->maximum(), 10 + rows + 20 - rows);
    edit->insertText({0, 0}, QString(300, QLatin1Char('y')), true);
    // The first line was 6 characters long, so the insertion makes it 306. The range follows from
    // the edit itself, with no call to update it.
    EXPECT_EQ(view->horizontalBar()->maximum(), 306 + CodeEdit::rightScrollMargin() - view->visibleColumns());
}

TEST_F(CodeEditWidgetTest, GroupFlagsSelectAndHoldFoldTracking)
{
    edit->setLines({"alpha beta", "gamma"});
    edit->setCaret({0, 2});
    // ExtendSelection fixes the start of the selection at the caret when the group opens, and
    // passing it to endEdit takes the caret's new position as the other end. HoldLineTracking
    // keeps fold tracking off until the group ends.
    edit->beginEdit(ExtendSelection | HoldLineTracking);
    EXPECT_FALSE(edit->lines.trackFolds);
    edit->setCaret({1, 3});
    edit->endEdit(ExtendSelection);
    EXPECT_TRUE(edit->lines.trackFolds);
    EXPECT_EQ(edit->anchor[0], CodeEditBufferPosition(0, 2));
    EXPECT_EQ(edit->anchor[1], CodeEditBufferPosition(1, 3));
    // ClearSelection acts as the group opens: the selection is gone before endEdit runs.
    edit->beginEdit(ClearSelection);
    EXPECT_FALSE(edit->hasSelection());
    edit->endEdit();
}

TEST_F(CodeEditWidgetTest, CaretOutsideTheTextAreaScrollsByTheHorizontalMargins)
{
    edit->setLines({QString(400, QLatin1Char('x'))});
    CodeEditView *view = edit->view(0);
    view->setLeftColumn(100);
    // The view is scrolled by the edit group and not by setCaret alone: the group's end brings the
    // caret into the text area.
    edit->beginEdit();
    edit->setCaret({0, 99});
    edit->endEdit();
    // One column left of the edge: the caret stands 10 columns inside.
    EXPECT_EQ(view->leftColumn(), 89);
    const int visible = view->visibleColumns();
    edit->beginEdit();
    edit->setCaret({0, 89 + visible + 5});
    edit->endEdit();
    // Past the right edge: the caret ends up the right margin inside it.
    const double x = (visible + 5) * edit->averageCharWidth;
    // The overshoot in pixels is turned into columns and added to the old left column of 89 and
    // the right margin of 10. The extra 1.0 makes the truncation to int round up, so the caret
    // never ends short of its margin.
    const int expected = int((x - view->textAreaWidth()) / edit->averageCharWidth + 89 + 10 + 1.0);
    EXPECT_EQ(view->leftColumn(), expected);
    // This checks the formula above against a plain bound. The caret stands 5 columns past the
    // whole visible ones, and less than one of those can be a partly visible column, so at least 4
    // are missing: 89 + 4 + 10 + 1 = 104.
    EXPECT_GE(expected, 89 + 4 + 10 + 1);
    // KeepView stops the scrolling at the group's end, even though the caret at column 0 is now
    // far outside the view.
    edit->beginEdit(KeepView);
    edit->setCaret({0, 0});
    edit->endEdit();
    EXPECT_EQ(view->leftColumn(), expected);
}

TEST_F(CodeEditWidgetTest, VerticalMarginsApplyOnlyToTallViewsAndFreshlyEnteredMargins)
{
    setNumberedLines(200);
    CodeEditView *view = edit->view(0);
    edit->setMarginsEnabled(true);
    view->resize(400, view->barExtent() + 20 * edit->lineHeight);
    view->setTopLine(50);
    edit->setCaret({60, 0});
    edit->beginEdit();
    edit->setCaret({52, 0});
    edit->endEdit();
    // The caret moves from row 60 to 52 and so enters the margin at the top of a view that starts
    // at 50. The view goes back to 46, which leaves six rows above the caret.
    EXPECT_EQ(view->topLine(), 46);
    // Already inside the margin when the group opened: no margin scrolling.
    edit->setCaret({48, 0});
    edit->beginEdit();
    edit->setCaret({47, 0});
    edit->endEdit();
    EXPECT_EQ(view->topLine(), 46);
    // Twelve rows are too few for margins. The caret goes from the middle to the second row, at
    // 101 with the top at 100, and the view stays.
    view->resize(400, view->barExtent() + 12 * edit->lineHeight);
    view->setTopLine(100);
    edit->setCaret({106, 0});
    edit->beginEdit();
    edit->setCaret({101, 0});
    edit->endEdit();
    EXPECT_EQ(view->topLine(), 100);
    edit->setMarginsEnabled(false);
}

TEST_F(CodeEditWidgetTest, OverwriteModeSignalsOnceAndIsShared)
{
    QSignalSpy finished(edit.get(), &CodeEdit::finished);
    edit->setOverwrite(true);
    edit->setOverwrite(true);
    // The second call changes nothing, so it must not send a second finished signal.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(edit->currentCaretStyle(), edit->overwriteCaretStyle);
    // An editor made while overwrite is on starts in that mode, since the state is shared. The
    // toggle below turns it off again for later tests.
    auto other = makeEditor();
    EXPECT_TRUE(other->isOverwrite());
    edit->overwriteToggle();
    EXPECT_FALSE(CodeEdit::isOverwrite());
}

TEST_F(CodeEditWidgetTest, BlinkingStopsWithoutFlashTimeAndSteadyCaretsStayShown)
{
    // The flash time belongs to the whole application, so it is saved here and put back as soon as
    // the case without blinking is done.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    // The caret is switched off first, so that a shown caret in the checks below comes from the
    // call under test.
    edit->caretOff();
    edit->setCaretEnabled(true, edit->caretPosition());
    EXPECT_TRUE(edit->caretPhase);
    EXPECT_FALSE(edit->blinkTimer.isActive());
    edit->caretOff();
    EXPECT_FALSE(edit->caretPhase);
    QApplication::setCursorFlashTime(flash);
    // A bar without the blink flag stays shown with no timer, even though the flash time is back.
    // With the flag added further down, the timer runs.
    edit->insertCaretStyle = CodeEdit::BarCaret;
    EXPECT_FALSE(edit->setCaretEnabled(true, edit->caretPosition()));
    EXPECT_TRUE(edit->caretPhase);
    EXPECT_FALSE(edit->blinkTimer.isActive());
    edit->insertCaretStyle = CodeEdit::BarCaret | CodeEdit::BlinkingCaret;
    edit->caretOff();
    edit->caretOn();
    EXPECT_TRUE(edit->blinkTimer.isActive());
}

TEST_F(CodeEditWidgetTest, FocusOrderKeepsEachEditorOnce)
{
    // The test takes the editor away from the fixture, so edit is null from here on and both
    // editors belong to this function.
    auto a = std::move(edit);
    auto b = makeEditor();
    QSignalSpy focused(a.get(), &CodeEdit::editorFocused);
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    // The focus events are sent directly, so the test does not depend on which window the platform
    // makes active.
    QApplication::sendEvent(a.get(), &in);
    QApplication::sendEvent(b.get(), &in);
    QApplication::sendEvent(a.get(), &in);
    EXPECT_EQ(focused.count(), 2);
    EXPECT_EQ(CodeEdit::currentEditor(), a.get());
    // The last focused editor comes first. When a gets the focus again it moves to the front, and
    // its earlier entry goes, so it is still listed once.
    EXPECT_EQ(CodeEdit::focusList().mid(0, 2), (QList<CodeEdit *>{a.get(), b.get()}));
    EXPECT_EQ(CodeEdit::focusList().count(a.get()), 1);
    EXPECT_TRUE(a->isCaretEnabled());
    QApplication::sendEvent(a.get(), &out);
    EXPECT_FALSE(a->isCaretEnabled());
    EXPECT_EQ(CodeEdit::currentEditor(), nullptr);
    QApplication::sendEvent(b.get(), &in);
    // Destroying the editor that has the focus must clear the current editor, or the static
    // pointer would refer to a deleted object.
    b.reset();
    EXPECT_EQ(CodeEdit::currentEditor(), nullptr);
}

TEST_F(CodeEditWidgetTest, FocusGoingToTheFindBarOrAnOwnPopupKeepsTheCaret)
{
    edit->setLines({"alpha beta"});
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    // Sends the focus in and out again, then tells whether the editor still has its caret and is
    // still the current one. Starting with focus in makes the calls independent of each other.
    const auto focusLeaves = [&] {
        QApplication::sendEvent(edit.get(), &in);
        QApplication::sendEvent(edit.get(), &out);
        return edit->isCaretEnabled() && CodeEdit::currentEditor() == edit.get();
    };
    edit->findIncremental();
    ASSERT_NE(edit->findIncrementalDialog(), nullptr);
    // The offscreen platform activates no tool window by itself.
    QApplication::setActiveWindow(edit->findIncrementalDialog());
    ASSERT_EQ(QApplication::activeWindow(), edit->findIncrementalDialog());
    EXPECT_TRUE(focusLeaves()) << "the find bar";
    // The find bar has to go before the next case, or it could still be the reason why the caret
    // stays.
    delete edit->findIncrementalDialog();

    // The editor is the menu's parent, and this marks the pop-up as its own. The menu named
    // stranger further down has no parent, so it counts as foreign and the caret is lost.
    QMenu menu(edit.get());
    menu.addAction("entry");
    menu.popup(edit->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_TRUE(focusLeaves()) << "a pop-up of the editor";
    menu.close();

    QMenu stranger;
    stranger.addAction("entry");
    stranger.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stranger));
    EXPECT_FALSE(focusLeaves()) << "another pop-up";
    EXPECT_EQ(CodeEdit::currentEditor(), nullptr);
    stranger.close();
}

TEST_F(CodeEditWidgetTest, DragLeaveWithoutDropCaretChangesNothing)
{
    // The caret is on and no drag has entered the editor. Leaving must not switch off the normal
    // caret as if it had been the mark for a drop.
    edit->setCaretEnabled(true, edit->caretPosition());
    QDragLeaveEvent leave;
    QApplication::sendEvent(edit.get(), &leave);
    EXPECT_TRUE(edit->isCaretEnabled());
}

TEST_F(CodeEditWidgetTest, StateRecordRoundTrip)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines.append(QStringLiteral("x;"));
    lines[3] = "{";
    lines[5] = "}";
    lines[17] = "{";
    lines[19] = "}";
    setFoldedSource(lines);
    QDomDocument document;
    QDomElement single = document.createElement("editor");
    edit->saveSession(document, single, QString());
    EXPECT_EQ(single.attribute("x"), "0");
    EXPECT_EQ(single.attribute("y"), "0");
    EXPECT_EQ(single.attribute("useTextEdit"), "1");
    // An editor with one view and nothing folded writes neither attributes for a second view nor
    // empty fold lists.
    for (const char *absent : {"views", "activeView", "top1", "left1", "folds0", "folds1", "openedFrom"})
        EXPECT_FALSE(single.hasAttribute(absent)) << absent;

    edit->splitWindow();
    edit->view(0)->setTopLine(7);
    edit->view(1)->setTopLine(12);
    edit->view(1)->setLeftColumn(0);
    edit->selectView(1);
    edit->lines.setCollapsed(3, 0, true);
    edit->lines.setCollapsed(17, 0, true);
    edit->lines.setCollapsed(17, 1, true);
    edit->setCaret({20, 1});
    edit->openedFromFile = "/src/other.c";
    edit->codecName = "UTF-8";
    QDomElement split = document.createElement("editor");
    edit->saveSession(document, split, QString());
    EXPECT_EQ(split.attribute("views"), "2");
    EXPECT_EQ(split.attribute("activeView"), "1");
    EXPECT_EQ(split.attribute("top"), "7");
    EXPECT_EQ(split.attribute("top1"), "12");
    EXPECT_EQ(split.attribute("folds0"), "3,17");
    EXPECT_EQ(split.attribute("folds1"), "17");
    EXPECT_EQ(split.attribute("codecName"), "UTF-8");

    auto restored = makeEditor();
    // The parser and the text come before the record, since the folds, top lines and caret it
    // names are applied to lines that must already be there.
    restored->setParser(&parser);
    restored->setLines(lines);
    restored->restoreSession(document, split, QString());
    ASSERT_NE(restored->view(1), nullptr);
    EXPECT_EQ(restored->view(0)->topLine(), 7);
    EXPECT_EQ(restored->view(1)->topLine(), 12);
    EXPECT_EQ(restored->currentViewIndex(), 1);
    EXPECT_EQ(restored->caretPosition(), CodeEditBufferPosition(20, 1));
    EXPECT_EQ(restored->collapsedList(0), (QVector<qint32>{3, 17}));
    EXPECT_EQ(restored->collapsedList(1), (QVector<qint32>{17}));
    EXPECT_EQ(restored->openedFromFile, "/src/other.c");

    // A hidden second view counts as one view but still writes its place.
    edit->view(1)->hide();
    QDomElement joined = document.createElement("editor");
    edit->saveSession(document, joined, QString());
    EXPECT_FALSE(joined.hasAttribute("views"));
    EXPECT_TRUE(joined.hasAttribute("top1"));

    // Fold lists with gaps and junk, and a caret past the document, from an older file.
    QDomElement stale = document.createElement("editor");
    // The empty entry between the commas is skipped, and the fold after it is still read.
    stale.setAttribute("folds0", "3,,17");
    stale.setAttribute("folds1", "3,abc,30");
    stale.setAttribute("y", "5000");
    stale.setAttribute("x", "77");
    auto fresh = makeEditor();
    fresh->setParser(&parser);
    fresh->setLines(lines);
    fresh->restoreSession(document, stale, QString());
    EXPECT_EQ(fresh->collapsedList(0), (QVector<qint32>{3, 17}));
    EXPECT_EQ(fresh->collapsedList(1), (QVector<qint32>{3}));
    EXPECT_EQ(fresh->caretPosition(), CodeEditBufferPosition(39, 2));

    auto disassembly = makeEditor(2, false);
    QDomElement listing = document.createElement("editor");
    disassembly->saveSession(document, listing, QString());
    EXPECT_FALSE(listing.hasAttribute("useTextEdit"));
}

TEST_F(CodeEditWidgetTest, FoldsExpandOneRecursivelyOrAll)
{
    setFoldedSource({"int f()", "{", "  if (a)", "  {", "    b;", "    if (c) {", "      d;", "    }", "  }", "}", "x;"});
    ASSERT_EQ(edit->lines.line(1)->foldKind(), CodeEditLine::FoldStart);
    ASSERT_EQ(edit->lines.line(3)->foldKind(), CodeEditLine::FoldStart);
    ASSERT_EQ(edit->lines.line(5)->foldKind(), CodeEditLine::FoldStart);
    for (int line : {1, 3, 5})
        edit->lines.setCollapsed(line, 0, true);
    edit->lines.setCollapsed(3, 1, true);

    edit->splitWindow();
    QSignalSpy finished(edit.get(), &CodeEdit::finished);
    edit->setCaret({4, 0});
    edit->expandFold();
    EXPECT_EQ(finished.count(), 0);
    edit->setCaret({3, 0});
    edit->selectView(1);
    edit->expandFold();
    EXPECT_TRUE(edit->collapsedList(1).isEmpty());
    EXPECT_EQ(edit->collapsedList(0), (QVector<qint32>{1, 3, 5}));

    edit->selectView(0);
    edit->setCaret({6, 0});
    edit->expandFoldRecursively();
    // The fold starting at line 5 is at a lower level than line 6, so it and its nested folds open.
    EXPECT_EQ(edit->collapsedList(0), (QVector<qint32>{1, 3}));
    edit->setCaret({4, 0});
    edit->expandFoldRecursively();
    EXPECT_EQ(edit->collapsedList(0), (QVector<qint32>{1}));
    edit->setCaret({10, 0});
    edit->expandFoldRecursively();
    EXPECT_EQ(edit->collapsedList(0), (QVector<qint32>{1}));
    edit->expandAllFolds();
    EXPECT_TRUE(edit->collapsedList(0).isEmpty());

    // Hiding the fold gutter opens the folds of both views, since nothing would be left to open
    // them with. Bringing the gutter back does not collapse them again.
    edit->lines.setCollapsed(1, 0, true);
    edit->lines.setCollapsed(1, 1, true);
    EXPECT_GT(edit->foldGutterWidth, 0);
    {
        ScopedSetting off("Text Editor/Fold Gutter", "No");
        EXPECT_EQ(edit->foldGutterWidth, 0);
    }
    EXPECT_GT(edit->foldGutterWidth, 0);
    EXPECT_TRUE(edit->collapsedList(0).isEmpty());
    EXPECT_TRUE(edit->collapsedList(1).isEmpty());
}

TEST_F(CodeEditWidgetTest, FoldPreviewDropsCommonIndentAndStopsAtTheLimit)
{
    QStringList lines{"        {"};
    for (int i = 0; i < 30; ++i)
        lines.append(QStringLiteral("        x%1;").arg(i));
    lines.append("        }");
    setFoldedSource(lines);
    edit->lines.setCollapsed(0, 0, true);
    // The limit counts the opening brace: the brace and x0 to x8 make ten lines, then three dots
    // stand for the rest. The eight blanks that the lines share are removed.
    edit->foldPreviewLimit = 10;
    edit->view(0)->installEventFilter(edit.get());
    QHelpEvent help(QEvent::ToolTip, QPoint(edit->leftMargin() - 2, edit->lineHeight / 2), QPoint(100, 100));
    QApplication::sendEvent(edit->view(0), &help);
    // The editor's own tip, whose rich text the preview's markup is written for.
    CodeEditToolTip *tip = CodeEditToolTip::instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    const QString shown = tip->text();
    EXPECT_TRUE(shown.startsWith("<code><pre>{\nx0;\nx1;")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("x8;\n...</pre></code>")) << shown.toStdString();
    tip->hide();
}

// Stands for a debugger that answers data tips.
class DebuggingEdit : public CodeEdit
{
public:
    DebuggingEdit() : CodeEdit(nullptr, Qt::WindowFlags(), 0, true) {}
    int debugState() const override { return 3; }
};

TEST(CodeEditDataTipTest, ExpressionsUnderThePointerGoToTheDebugger)
{
    DebuggingEdit edit;
    edit.resize(600, 300);
    edit.show();
    edit.setLines({"  a.b->p[1] = q  + r;"});
    QStringList asked;
    QObject::connect(&edit, &CodeEdit::dataTipRequested, [&](CodeEdit *e, int, const QString &expression) {
        asked.append(expression);
        // The answer is appended while the signal is being sent, so a receiver has to be connected
        // directly and reply at once.
        e->appendToolTipLine("value");
    });
    struct Case {
        int column;
        const char *expression;
    };
    const auto expectAsked = [&](std::initializer_list<Case> cases) {
        for (const Case &c : cases) {
            asked.clear();
            // One pixel is added so that the point falls inside the column and not on its left
            // edge.
            const int x = edit.leftMargin() + int(c.column * edit.averageCharWidth + 1);
            QHelpEvent help(QEvent::ToolTip, QPoint(x, 2), QPoint(10, 10));
            QApplication::sendEvent(edit.view(0), &help);
            EXPECT_EQ(asked, c.expression ? QStringList{c.expression} : QStringList()) << c.column;
        }
    };
    // The whole member chain is taken wherever the pointer is in it. The place just after an
    // expression still belongs to it: the bracket at column 8 gives a.b->p and the blank at 15
    // gives q. One column further, at 16, there is nothing, nor in the indent.
    expectAsked({{2, "a.b->p"}, {7, "a.b->p"}, {8, "a.b->p"}, {15, "q"}, {16, nullptr}, {0, nullptr}});
    EXPECT_EQ(QToolTip::text(), "value");
    QToolTip::hideText();

    // The language's keywords, from either table and matched with their case, get no tip.
    CodeEditCParser parser(false);
    edit.setParser(&parser);
    // NULL is put into the second keyword table to show that both are searched. Int differs from
    // int by its capital, so it counts as an ordinary name and is asked for.
    parser.keywordList2 = QStringList{"NULL"};
    edit.setLines({"int NULL Int"});
    expectAsked({{1, nullptr}, {5, nullptr}, {10, "Int"}});
    QToolTip::hideText();
    // The parser is declared after the editor and so is destroyed before it. The editor must let
    // go of it here, or it would keep a pointer to a dead object.
    edit.setParser(nullptr);
}

TEST_F(CodeEditWidgetTest, MarginTipsShowOnlyWhatTheOwnerAppends)
{
    setNumberedLines(5);
    QList<int> asked;
    QString answer;
    QObject::connect(edit.get(), &CodeEdit::marginTipRequested, [&](CodeEdit *e, int line) {
        asked.append(line);
        if (!answer.isEmpty())
            e->appendToolTipLine(answer);
    });
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, edit->lineHeight * 2 + 1), QPoint(10, 10));
    QApplication::sendEvent(edit->view(0), &help);
    EXPECT_EQ(asked, QList<int>{2});
    // The owner was asked but appended nothing, so no empty tip appears. With an answer set, the
    // same event shows it.
    EXPECT_FALSE(QToolTip::isVisible());
    answer = "Breakpoint";
    QApplication::sendEvent(edit->view(0), &help);
    EXPECT_EQ(QToolTip::text(), "Breakpoint");
    QToolTip::hideText();
}

// Without a stored font the editor writes in the suite's fixed-pitch font at 10 points, the
// one the font setting offers as its default.
TEST_F(CodeEditWidgetTest, WithoutAStoredFontTheEditorTakesTheSuitesFixedPitchFont)
{
    ScopedSetting stored("Text Editor/Font", QString());
    CodeEdit fresh(nullptr, Qt::WindowFlags(), 0, true);
    const QFont expected = defaultMonospaceFont(10);
    EXPECT_EQ(fresh.editorFont.family(), expected.family());
    EXPECT_EQ(fresh.editorFont.pointSize(), 10);
}

TEST_F(CodeEditWidgetTest, AntialiasThresholdPicksTheStrategy)
{
    // Sizes below the threshold lose antialiasing and the threshold itself keeps it: 10 is drawn
    // without, 12 with.
    ScopedSetting threshold("Text Editor/Antialias Threshold", "12");
    QFont font = edit->editorFont;
    font.setPointSize(10);
    edit->setEditorFont(font);
    EXPECT_EQ(edit->editorFont.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    font.setPointSize(12);
    edit->setEditorFont(font);
    EXPECT_EQ(edit->editorFont.styleStrategy() & QFont::NoAntialias, 0);
    EXPECT_FALSE(EnvironmentSettings::current()->builtinValue("Text Editor/Font")->value().isEmpty());
    // Setting the editor's font also stored it as a setting. The reset keeps it from reaching the
    // tests that follow.
    EnvironmentSettings::current()->builtinValue("Text Editor/Font")->reset();
}

TEST_F(CodeEditWidgetTest, SnippetFieldsAreClearedEvenAfterTheirLineWentAway)
{
    edit->setLines({"for (int i = 0; i < n; ++i)", "body"});
    // The field covers one character at column 9, the first i of the loop.
    edit->setSnippetAnnotations(edit->lines.line(0), {new CodeEditLineSnippetAnnotation(9, 1, 1)});
    EXPECT_TRUE(edit->lines.line(0)->hasAnnotation(CodeEditLineAnnotation::Snippet));
    edit->clearSnippetAnnotations();
    EXPECT_FALSE(edit->lines.line(0)->hasAnnotations());

    edit->setSnippetAnnotations(edit->lines.line(1), {new CodeEditLineSnippetAnnotation(0, 4, 2)});
    // Joining the lines deletes the remembered one.
    edit->deleteText({0, 27}, {1, 0}, true);
    ASSERT_EQ(edit->lines.lineCount(), 1);
    edit->clearSnippetAnnotations();
    EXPECT_FALSE(edit->lines.line(0)->hasAnnotation(CodeEditLineAnnotation::Snippet));
}

// Stands for an editor whose document has a language server, switched on and off by the test.
class ServedEdit : public CodeEdit
{
public:
    ServedEdit() : CodeEdit(nullptr, Qt::WindowFlags(), 0, true) {}
    bool hasLanguageServer() const override { return served; }
    bool served = true;
};

TEST(CodeEditDiagnosticsTest, DiagnosticsGoWhenTheServerOrTheSettingDoes)
{
    ServedEdit edit;
    edit.setLines({"int x = y;"});
    edit.updateDiagnosticsVisibility();
    const auto diagnose = [&] {
        edit.lines.line(0)->setAnnotations(CodeEditLineAnnotation::Diagnostic,
                                            {new CodeEditLineDiagnosticAnnotation(8, 1, "unknown", 0)});
    };
    diagnose();
    edit.updateDiagnosticsVisibility();
    EXPECT_TRUE(edit.lines.line(0)->hasAnnotation(CodeEditLineAnnotation::Diagnostic));
    {
        ScopedSetting hide("Text Editor/Show Diagnostics", "No");
        EXPECT_FALSE(edit.lines.line(0)->hasAnnotation(CodeEditLineAnnotation::Diagnostic));
        // The line carries the diagnostic twice, as an annotation and as bits in its flags, and
        // both have to go when the setting turns diagnostics off.
        EXPECT_FALSE(edit.lines.lineFlags(0) & CodeEditLine::DiagnosticBits);
    }
    // The removed diagnostics do not return when the setting does, so they are set again for the
    // case of the server.
    diagnose();
    edit.served = false;
    // The editor is not told when served changes. It learns of it when it is asked to look again.
    edit.updateDiagnosticsVisibility();
    EXPECT_FALSE(edit.lines.line(0)->hasAnnotation(CodeEditLineAnnotation::Diagnostic));
}

TEST_F(CodeEditWidgetTest, AnnotationTipListsDiagnosticsLinksAndTheQuickFix)
{
    edit->setLines({"call(https://x.org/a, bad);"});
    CodeEditLine *line = edit->lines.line(0);
    line->setAnnotations(CodeEditLineAnnotation::Diagnostic,
                         {new CodeEditLineDiagnosticAnnotation(22, 3, "'bad' undeclared", 0, "fix-data"),
                          new CodeEditLineDiagnosticAnnotation(20, 6, "unused", 1)});
    // Column 23 lies in both ranges, 22 to 24 and 20 to 25, so the tip lists both messages. The
    // fourth argument decides the label, 0 for an error and 1 for a warning, and the extra data of
    // the first brings the quick fix link.
    edit->showAnnotationToolTip({0, 23}, QPoint(), edit->view(0));
    ASSERT_NE(CodeEditToolTip::instance(), nullptr);
    EXPECT_TRUE(CodeEditToolTip::instance()->isVisible());
    const QString tip = CodeEditToolTip::instance()->text();
    EXPECT_TRUE(tip.contains("<p><nobr><b>Error:</b> 'bad' undeclared</nobr></p>")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("<b>Warning:</b> unused"));
    EXPECT_TRUE(tip.contains("<p><a href='quickfix'>" + CodeEdit::quickFixShortcutText + "</a></p>"));

    line->setAnnotations(CodeEditLineAnnotation::ParserLink,
                         {new CodeEditLineParserLinkAnnotation(5, 15, QUrl("https://x.org/a"))});
    // Hover text is cut at 4096 characters and marked with dots. The link under the pointer
    // follows it, so a long answer from the server cannot push the link out of the tip.
    const QVariantMap hover{{"contents", QVariantMap{{"kind", "plaintext"}, {"value", QString(5000, 'h')}}}};
    edit->showAnnotationToolTip({0, 7}, QPoint(), edit->view(0), &hover);
    EXPECT_TRUE(CodeEditToolTip::instance()->text().startsWith(QString(4096, 'h') +
                                                               "...<p>https://x.org/a<br/>Ctrl + click to follow link</p>"));
    CodeEditToolTip::instance()->hide();
}

TEST_F(CodeEditWidgetTest, TheSharedTipBelongsToTheMainWindowNotToTheEditorsWindow)
{
    struct Host : ShellHost {
        QWidget window;
        QWidget *mainWindow() override { return &window; }
    } host;
    ShellHost::install(&host);
    // The tip is shared and takes its parent when it is made. An existing one is deleted so that
    // the next is made under the host installed above.
    delete CodeEditToolTip::instance();
    edit->setLines({"call(bad);"});
    edit->lines.line(0)->setAnnotations(CodeEditLineAnnotation::Diagnostic,
                                         {new CodeEditLineDiagnosticAnnotation(5, 3, "'bad' undeclared", 0)});
    edit->showAnnotationToolTip({0, 6}, QPoint(), edit->view(0));
    CodeEditToolTip *tip = CodeEditToolTip::instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->parentWidget(), &host.window) << "the editor is a window of its own here";
    // The tip is a child of the host's window and the installed host is a local object, so both
    // are taken away before the function ends.
    delete tip;
    ShellHost::install(nullptr);
}

TEST_F(CodeEditWidgetTest, BuildAnnotationsFollowTheLogsMessagesForThisFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("main.c");
    edit->setFileName(path);
    setNumberedLines(10);
    // A stale mark goes; the line's bookmark, a mark of another kind, stays.
    edit->lines.setLineFlags(7, CodeEditLine::ErrorMark | CodeEditLine::Bookmark);
    BuildLog log;
    log.addResult(Bookmark(path, 2, 1, "warning: unused", 3), 0);
    log.addResult(Bookmark(path, 4, 1, "error: bad", 4), 0);
    log.addResult(Bookmark(path, 5, 1, "note: here", 2), 0);
    log.addResult(Bookmark(path, 6, 1, "remark", 1), 0);
    log.addResult(Bookmark(dir.filePath("other.c"), 1, 1, "error: elsewhere", 4), 0);
    log.addResult(Bookmark(path, 0, 1, "error: no line", 4), 0);
    log.addResult(Bookmark(path, 500, 1, "error: past the end", 4), 0);
    log.addResult(Bookmark(path, 4, 1, "warning: also", 3), 0);
    // The log is a local object behind a static pointer. Setting null further down tests the
    // clearing and also ends that use before the log is destroyed.
    CodeEdit::setBuildLog(&log);
    int generation = edit->marksGeneration;
    edit->updateBuildAnnotations();
    EXPECT_NE(edit->marksGeneration, generation);
    const quint32 expected[] = {0, CodeEditLine::WarningMark, 0, CodeEditLine::ErrorMark | CodeEditLine::WarningMark,
                                CodeEditLine::NoteMark, 0, 0, CodeEditLine::Bookmark};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(edit->lines.lineFlags(i) & (CodeEditLine::BuildMarks | CodeEditLine::Bookmark), expected[i]) << i;

    // The same messages again change nothing, so nothing is repainted.
    generation = edit->marksGeneration;
    edit->updateBuildAnnotations();
    EXPECT_EQ(edit->marksGeneration, generation);

    // A log without this file's messages clears the marks.
    CodeEdit::setBuildLog(nullptr);
    edit->updateBuildAnnotations();
    EXPECT_NE(edit->marksGeneration, generation);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(edit->lines.lineFlags(i) & CodeEditLine::BuildMarks, 0u) << i;
}

TEST_F(CodeEditWidgetTest, DiagnosticPopupShowsTheOptionNameInItsBadge)
{
    BuildLog log;
    BuildLogItem *warning = log.addResult(Bookmark("/f.c", 1, 1, "unused variable 'x' [-Wunused-variable]", 3), 0);
    BuildLogItem *remark = log.addResult(Bookmark("/f.c", 1, 1, "remark", 1), 0);
    // The option in square brackets is cut from the end of the message and shown in a badge of its
    // own, so the label holds the rest without brackets.
    edit->showDiagnosticPopup(warning);
    QWidget *popup = edit->diagnosticPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), "DiagnosticPopup");
    const QList<TextIconLabel *> labels = popup->findChildren<TextIconLabel *>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(0), "unused variable 'x'");
    EXPECT_FALSE(labels[0]->icon(0).isNull()) << "the warning's icon beside its text";
    EXPECT_FALSE(labels[0]->isBold(0));
    auto *badge = popup->findChild<QToolButton *>("tool-no-background");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), "-Wunused-variable");
    EXPECT_TRUE(badge->toolTip().isEmpty());
    saveWindowScreenshot(popup);

    // A remark gets no popup, and asking for one also takes away the popup of the earlier warning.
    // Events are processed before the check, so the old one has time to go.
    edit->showDiagnosticPopup(remark);
    QApplication::processEvents();
    EXPECT_EQ(edit->diagnosticPopup(), nullptr);
    {
        ScopedSetting bold("Text Editor/Bold Popup Diagnostics", "Yes");
        edit->showDiagnosticPopup(warning);
        ASSERT_NE(edit->diagnosticPopup(), nullptr);
        EXPECT_TRUE(edit->diagnosticPopup()->findChild<TextIconLabel *>()->isBold(0));
    }
    {
        ScopedSetting off("Text Editor/Enable Popup Diagnostics", "No");
        edit->showDiagnosticPopup(warning);
        EXPECT_EQ(edit->diagnosticPopup(), nullptr);
    }
}

TEST_F(CodeEditWidgetTest, MiniToolbarShowsOnlyWhenItsSettingIsOn)
{
    QStringList asked;
    // The registry notes the names it is asked for and returns null, so the test reads the
    // toolbar's choice from the requests. The toolbar has to cope with actions that do not exist.
    CodeEdit::actionRegistry = [&](const QString &id) -> QAction * {
        asked.append(id);
        return nullptr;
    };
    edit->showMiniToolbar(QPoint(100, 100));
    // With the setting off the toolbar is not even prepared: no action is looked up.
    EXPECT_TRUE(asked.isEmpty());
    {
        ScopedSetting on("Text Editor/Mini Toolbar", "Yes");
        edit->setLines({"text"});
        edit->setSelection({{0, 0}, {0, 2}, CodeEditSelection::Stream});
        edit->showMiniToolbar(QPoint(100, 100));
        EXPECT_EQ(asked, (QStringList{"EditIndent", "EditOutdent", "EditComment", "HTMLBold", "HTMLItalic",
                                      "HTMLUnderline"}));
        asked.clear();
        edit->clearSelection();
        edit->showMiniToolbar(QPoint(100, 100));
        // Without a selection the toolbar offers navigation in place of indenting and formatting.
        // Just the first three names are compared, so what follows them is left open.
        EXPECT_EQ(asked.mid(0, 3), (QStringList{"EditGoToDefinition", "EditGoToDeclaration", "EditFindNextSelected"}));
    }
    // The function refers to the local list asked, so it must be removed before the test returns.
    CodeEdit::actionRegistry = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == "EditorHUD")
            top->close();
}

// Stands for an editor whose language server answers hover requests.
class HoveringEdit : public CodeEdit
{
public:
    HoveringEdit() : CodeEdit(nullptr, Qt::WindowFlags(), 0, true) {}
    bool requestHover(const CodeEditBufferPosition &position, CodeEditView *, const QPoint &) override
    {
        asked.append(position);
        return true;
    }
    QList<CodeEditBufferPosition> asked;
};

TEST(CodeEditHoverTest, TextTipsAskTheServerUnlessSomethingIsSelectedOrTheEditorIsNotServed)
{
    HoveringEdit edit;
    edit.resize(500, 300);
    edit.show();
    edit.setLines({"int value;"});
    // Half a character past column 4 puts the pointer on the first letter of value, so the
    // recorded position does not depend on rounding at a column edge.
    QHelpEvent help(QEvent::ToolTip, QPoint(edit.leftMargin() + int(4.5 * edit.averageCharWidth), 2), QPoint(5, 5));
    QApplication::sendEvent(edit.view(0), &help);
    EXPECT_EQ(edit.asked, QList<CodeEditBufferPosition>{CodeEditBufferPosition(0, 4)});
    edit.setSelection({{0, 0}, {0, 3}, CodeEditSelection::Stream});
    QApplication::sendEvent(edit.view(0), &help);
    // The count is still 1: with text selected, the same event asks the server nothing.
    EXPECT_EQ(edit.asked.size(), 1);
    edit.clearSelection();
    struct : CodeEditHost {
        bool acceptsLanguageServer(const CodeEdit &) const override { return false; }
    } refusing;
    // Each host is a local object, so it is installed for a single event and removed right after
    // it.
    CodeEditHost::install(&refusing);
    QApplication::sendEvent(edit.view(0), &help);
    CodeEditHost::install(nullptr);
    EXPECT_EQ(edit.asked.size(), 1) << "an editor the host does not serve asks no server";
    QApplication::sendEvent(edit.view(0), &help);
    // The same event asks again once the host is gone, which proves that the refusal came from the
    // host and not from something left over from the selection.
    EXPECT_EQ(edit.asked.size(), 2);
    struct : CodeEditHost {
        bool isDebugging() const override { return true; }
    } debugging;
    CodeEditHost::install(&debugging);
    QApplication::sendEvent(edit.view(0), &help);
    CodeEditHost::install(nullptr);
    EXPECT_EQ(edit.asked.size(), 2) << "a window that says it is debugging gets no hover";
}

TEST_F(CodeEditWidgetTest, FoldSettingsMarkEveryLineForParsing)
{
    setFoldedSource({"/* a", " b */", "x;"});
    // The lines have to start without the flag, or finding it set below would prove nothing.
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(edit->lines.lineFlags(i) & CodeEditLine::NeedsReparse);
    ScopedSetting comments("Text Editor/Fold Comments", "No");
    // The lowest bit of parseMode stands for folding comments. Changing it affects how any line is
    // parsed, so all three are marked, the plain one included.
    EXPECT_EQ(edit->parseMode & 1, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(edit->lines.lineFlags(i) & CodeEditLine::NeedsReparse) << i;
}

TEST_F(CodeEditWidgetTest, TheBookmarkPaletteSetsAndClearsTheRecordedLine)
{
    setNumberedLines(8);
    CodeEdit::setBookmarkPaletteLine(3);
    edit->setBookmark("Red");
    const quint32 flags = edit->lines.line(3)->flags;
    EXPECT_TRUE(flags & CodeEditLine::Bookmark);
    // The colour sits in the line's flags from bit 5 upward, so shifting the masked bits right by
    // 5 gives the index in the palette.
    EXPECT_EQ(int((flags & CodeEditLine::BookmarkColour) >> 5), paletteColorIndex("Red"));
    EXPECT_FALSE(edit->lines.line(2)->flags & CodeEditLine::Bookmark);
    edit->setBookmark("Clear");
    EXPECT_FALSE(edit->lines.line(3)->flags & CodeEditLine::Bookmark);
    // A line that is gone by the time the colour is chosen is left alone.
    CodeEdit::setBookmarkPaletteLine(40);
    edit->setBookmark("Red");
    // The recorded line is static, so it is set back to -1 rather than left for the next test.
    CodeEdit::setBookmarkPaletteLine(-1);
}

TEST_F(CodeEditWidgetTest, TheGoToMenusFillAsTheyOpenAndPreviewTheirLines)
{
    setNumberedLines(300);
    edit->setCaretPosition({250, 0});
    edit->bookmarkToggle();
    // The menus are filled on aboutToShow. Sending the signal by hand fills one without opening it
    // on the screen.
    emit edit->gotoBookmarkMenu->aboutToShow();
    QStringList texts;
    for (QAction *action : edit->gotoBookmarkMenu->actions())
        texts << action->text();
    ASSERT_TRUE(texts.contains("Line 251")) << texts.join('|').toStdString();
    // The view is put back to the top before each check, so a high top line afterwards can only
    // come from the entry that was touched.
    edit->setTopLine(0);
    edit->gotoBookmarkMenu->actions().value(texts.indexOf("Line 251"))->hover();
    EXPECT_GT(edit->topLine(), 200) << "hovering an entry shows its line";
    edit->setTopLine(0);
    ASSERT_TRUE(qobject_cast<Q3PopupMenu *>(edit->gotoBookmarkMenu));
    emit qobject_cast<Q3PopupMenu *>(edit->gotoBookmarkMenu)->highlighted(250);
    EXPECT_GT(edit->topLine(), 200) << "the menu's highlighted entry number is the line it shows";
    // The shared clear-all action has no line: moving to it leaves the view where it is, however
    // far down the menu it stands.
    for (int line = 100; line < 200; ++line) {
        // A hundred more bookmarks push the shared action past position 100. If its position were
        // mistaken for a line number, the view would visibly scroll.
        edit->setCaretPosition({line, 0});
        edit->bookmarkToggle();
    }
    QAction clearAll("Clear All Bookmarks", nullptr);
    CodeEdit::actionRegistry = [&](const QString &id) { return id == "BookmarkClearAll" ? &clearAll : nullptr; };
    edit->setTopLine(0);
    // The menu is really opened here, so that making the action active goes the same way as moving
    // to it by mouse or key.
    edit->gotoBookmarkMenu->popup(QPoint(0, 0));
    ASSERT_TRUE(edit->gotoBookmarkMenu->actions().contains(&clearAll));
    edit->gotoBookmarkMenu->setActiveAction(&clearAll);
    edit->gotoBookmarkMenu->hide();
    // The registry refers to the local action clearAll, so it has to be emptied before that action
    // is destroyed.
    CodeEdit::actionRegistry = nullptr;
    EXPECT_EQ(edit->topLine(), 0);

    emit edit->gotoBreakpointMenu->aboutToShow();
    ASSERT_FALSE(edit->gotoBreakpointMenu->actions().isEmpty());
    EXPECT_EQ(edit->gotoBreakpointMenu->actions().first()->text(), "(No Breakpoints)");

    emit edit->includeFilesMenu->aboutToShow();
    emit edit->gotoFunctionMenu->aboutToShow();
    // With nothing to list, both menus still hold a single entry, so they never open empty.
    EXPECT_EQ(edit->includeFilesMenu->actions().size(), 1);
    EXPECT_EQ(edit->gotoFunctionMenu->actions().size(), 1);
}
