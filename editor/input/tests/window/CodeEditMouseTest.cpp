// The mouse on a shown editor: clicks and selections that follow the pointer, modified clicks,
// margin clicks, the wheel, and dragging and dropping text and files.
#include "InputTestSupport.h"

#include <widget/tests/window/KeptBreakpoints.h>

#include <buffer/CodeEditLineAnnotation.h>
#include <input/CodeEditHost.h>
#include <view/CodeEditView.h>

#include <WindowScreenshot.h>

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <paint/ToolkitLook.h>
#include <settings/PaletteColors.h>

#include <QAction>
#include <QTimer>
#include <QToolButton>
#include <QMimeData>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <functional>
#include <tuple>

namespace {

using P = CodeEditBufferPosition;

// An editor whose text drags run a given drop instead of the window system's drag loop.
class DraggingEdit : public CodeEdit
{
public:
    DraggingEdit() : CodeEdit(nullptr, {}, 0, true) {}
    // The text is stored before the callback runs, because the callbacks build their drop data
    // from `dragged`. The returned action tells the editor how the drag ended: a move makes it
    // give up the text, while an unset callback stands for a drag that was not accepted.
    Qt::DropAction execTextDrag(const QString &text) override
    {
        dragged = text;
        return drop ? drop() : Qt::IgnoreAction;
    }
    std::function<Qt::DropAction()> drop;
    QString dragged;
};

// Writes all requests into one list, so a test can check their order across kinds as well as their
// content. Positions are written as zero-based "line,column" behind the kind of request.
class RecordingHost : public CodeEditHost
{
public:
    void openTextFile(CodeEdit &, const QString &path) override { opened << path; }
    void focusURL(const QString &url) override { opened << url; }
    void goToDefinition(CodeEdit &, const CodeEditBufferPosition &at) override
    {
        opened << QStringLiteral("definition %1,%2").arg(at.line).arg(at.column);
    }
    void findReferences(CodeEdit &, const CodeEditBufferPosition &at) override
    {
        opened << QStringLiteral("references %1,%2").arg(at.line).arg(at.column);
    }
    QStringList opened;
};

// Turns buffer positions into pointer events for a shown editor. Button events go to the view,
// moves are handed to the editor's own handler, and wheel and drag events are sent to the editor
// widget, so each helper has to use the coordinates of its receiver. The editor is a member, so
// each test starts with a new one; the settings, clipboard, host and action registry are shared
// and have to be put back by the test that changes them.
class CodeEditMouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        edit.resize(640, 400);
        edit.show();
        // Lets the pending show and resize events be handled before a test turns positions into
        // points.
        QApplication::processEvents();
    }

    CodeEditView *view() { return edit.view(0); }
    // The middle of the character cell at a position, in the view's coordinates.
    QPoint at(const P &p)
    {
        const CodeEditViewPosition v = edit.bufferToViewPosition(p);
        // One pixel in from the cell's left edge, so that a click resolves to this column and not
        // to the one after it, and half a line down to stay inside the row. The row is taken
        // relative to the top line, so the point is only inside the view while the position is
        // scrolled into sight.
        return {int(edit.viewPositionX(v, nullptr)) + 1, edit.rowOffset(v.row, edit.topLine()) + edit.lineHeight / 2};
    }
    QPoint inEditor(const P &p) { return view()->mapTo(&edit, at(p)); }
    // Calls the tick directly after the move, so the selection has followed the pointer when this
    // returns and no test has to wait for the timer. The buttons passed are those held during the
    // move; a move itself has no button of its own.
    void moveTo(const P &p, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent move(QEvent::MouseMove, at(p), view()->mapToGlobal(at(p)), Qt::NoButton, buttons, modifiers);
        edit.mouseMoved(&move, view());
        edit.mouseTick();
    }
    // The points are in the editor's coordinates, unlike those of the button helpers, because the
    // events go to the editor. The data stays the caller's and has to live until this returns.
    void drop(const P &p, QMimeData *data, Qt::DropAction action)
    {
        // The drag enter makes the editor the target that the drop goes to.
        QDragEnterEvent enter(inEditor(p), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(&edit, &enter);
        QDropEvent event(inEditor(p), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
        // The event offers both copy and move, so the wanted action is set explicitly instead of
        // being left to the one Qt proposes.
        event.setDropAction(action);
        QApplication::sendEvent(&edit, &event);
    }
    // The delta is in Qt's angle units, 120 for one notch of a common wheel, and a negative one
    // scrolls towards the end. The pixel delta is left null so that the angle alone decides.
    void wheel(int delta, Qt::KeyboardModifiers modifiers = {}, bool horizontal = false,
               Qt::MouseButtons buttons = Qt::NoButton)
    {
        const QPoint angle = horizontal ? QPoint(delta, 0) : QPoint(0, delta);
        QWheelEvent event(QPointF(at({0, 0})), QPointF(view()->mapToGlobal(at({0, 0}))), QPoint(), angle,
                          buttons, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&edit, &event);
    }
    // Ordered by position, so the result is the same whichever way the selection was dragged.
    std::pair<P, P> selected() const { return {edit.selection().earlier(), edit.selection().later()}; }

    DraggingEdit edit;
};

TEST_F(CodeEditMouseTest, PressesAndDragsSelectByCharactersWordsAndLines)
{
    edit.setLines({"alpha beta gamma", "second line here", "third"});
    QTest::mouseClick(view(), Qt::LeftButton, {}, at({0, 2}));
    EXPECT_EQ(edit.caretPosition(), P(0, 2));
    EXPECT_FALSE(edit.hasSelection()) << "a click without a drag leaves no selection";

    QTest::mousePress(view(), Qt::LeftButton, {}, at({0, 1}));
    // The state names the unit a drag extends by: 1 for characters, 2 for words and 3 for lines,
    // as the cases below show. It is 0 again once the button is up.
    EXPECT_EQ(edit.mouseState(), 1);
    moveTo({1, 3});
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at({1, 3}));
    EXPECT_EQ(selected(), std::make_pair(P(0, 1), P(1, 3)));
    EXPECT_EQ(edit.mouseState(), 0);

    QTest::mouseClick(view(), Qt::LeftButton, Qt::ShiftModifier, at({2, 2}));
    EXPECT_EQ(selected(), std::make_pair(P(0, 1), P(2, 2))) << "Shift extends from the anchor";

    // With "Copy On Mouse Select" a selection made with the mouse is copied when the button goes up.
    {
        // The setting holds only to the end of this block, so the later selections in this test
        // are made without copying.
        ScopedSetting copying("Text Editor/Copy On Mouse Select", "Yes");
        QApplication::clipboard()->clear();
        QTest::mousePress(view(), Qt::LeftButton, {}, at({1, 0}));
        moveTo({1, 6});
        QTest::mouseRelease(view(), Qt::LeftButton, {}, at({1, 6}));
        EXPECT_EQ(QApplication::clipboard()->text(), "second");
        QTest::mouseClick(view(), Qt::LeftButton, {}, at({2, 1}));
        EXPECT_EQ(QApplication::clipboard()->text(), "second") << "a click copies nothing";
    }

    // Double-click a word, then drag backwards: whole words follow the pointer.
    QTest::mouseDClick(view(), Qt::LeftButton, {}, at({0, 8}));
    EXPECT_EQ(edit.selectedText(), "beta");
    EXPECT_EQ(edit.mouseState(), 2);
    QTest::mousePress(view(), Qt::LeftButton, {}, at({0, 8}));
    QTest::mouseDClick(view(), Qt::LeftButton, {}, at({0, 8}));
    // Column 13 lies in "gamma" and column 2 in "alpha". The word first clicked stays selected in
    // both directions, so "beta" is the last word of the one result and the first of the other.
    moveTo({0, 13});
    EXPECT_EQ(edit.selectedText(), "beta gamma");
    moveTo({0, 2});
    EXPECT_EQ(edit.selectedText(), "alpha beta");
    EXPECT_EQ(edit.caretPosition(), P(0, 0)) << "the caret is at the moving end";
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at({0, 2}));

    // Double-click on white space takes the line; dragging adds whole lines.
    QTest::mouseDClick(view(), Qt::LeftButton, {}, at({1, 6}));
    EXPECT_EQ(edit.mouseState(), 3);
    EXPECT_EQ(selected(), std::make_pair(P(1, 0), P(2, 0)));
    moveTo({0, 3});
    EXPECT_EQ(selected(), std::make_pair(P(0, 0), P(2, 0)));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at({0, 3}));

    // Alt makes a block selection.
    QTest::mousePress(view(), Qt::LeftButton, Qt::AltModifier, at({0, 1}));
    moveTo({2, 3}, Qt::LeftButton, Qt::AltModifier);
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::AltModifier, at({2, 3}));
    EXPECT_EQ(edit.selectionMode, CodeEdit::BlockSelection);
    // Columns 1 to 3 of each row: "lp" from "alpha", "ec" from "second" and "hi" from "third".
    EXPECT_EQ(edit.selectedText(), "lp\nec\nhi");
    saveWindowScreenshot(&edit, "block");
}

// The release copies a mouse selection as the copy command does: a block stays a block and
// replaces the clipboard. Other buttons and margin clicks only leave their position behind.
TEST_F(CodeEditMouseTest, AReleaseCopiesTheMouseSelectionAsTheCopyCommandDoes)
{
    edit.setLines({"alpha beta", "second line", "third"});
    ScopedSetting copying("Text Editor/Copy On Mouse Select", "Yes");
    QSignalSpy messages(&edit, &CodeEdit::message);
    QApplication::clipboard()->setText("before");
    QTest::mousePress(view(), Qt::LeftButton, Qt::AltModifier, at({0, 1}));
    moveTo({2, 3}, Qt::LeftButton, Qt::AltModifier);
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::AltModifier, at({2, 3}));
    EXPECT_EQ(QApplication::clipboard()->text(), "lp\nec\nhi") << "not appended to what the clipboard held";
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last()[0].toString(), "Selection copied to clipboard");
    // The position is kept in the editor's coordinates, not in those of the view that received the
    // release.
    EXPECT_EQ(edit.lastMousePosition, inEditor({2, 3}));
    EXPECT_EQ(edit.mouseState(), 0);

    // A fresh marker: if either of the releases below copied the block that is still selected, it
    // would be overwritten.
    QApplication::clipboard()->setText("kept");
    QTest::mouseRelease(view(), Qt::RightButton, {}, at({1, 4}));
    EXPECT_EQ(edit.lastMousePosition, inEditor({1, 4})) << "any release records where it was";
    EXPECT_EQ(edit.selectedText(), "lp\nec\nhi") << "only the left button ends a selection";
    // The margin part only makes sense when there is a margin; at zero width the point would fall
    // on the text.
    if (edit.leftMargin() > 0) {
        const QPoint margin(1, at({1, 0}).y());
        QTest::mousePress(view(), Qt::LeftButton, {}, margin);
        QTest::mouseRelease(view(), Qt::LeftButton, {}, margin);
        EXPECT_EQ(QApplication::clipboard()->text(), "kept") << "a click in the margin copies nothing";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "nor offers the mini toolbar";
    }
}

TEST_F(CodeEditMouseTest, APointerHeldBelowTheViewKeepsSelectingAndScrollingUntilReleased)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    edit.setLines(lines);
    QTest::mousePress(view(), Qt::LeftButton, {}, at({0, 1}));
    // One move below the view, then the pointer rests: only the timer moves the selection on.
    const QPoint below(at({0, 1}).x(), view()->height() + 2 * edit.lineHeight);
    QMouseEvent move(QEvent::MouseMove, below, view()->mapToGlobal(below), Qt::NoButton, Qt::LeftButton, {});
    edit.mouseMoved(&move, view());
    // Taken after the move, which may scroll by itself, so the wait counts only the scrolling that
    // the timer adds.
    const int moved = edit.topLine();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.topLine() > moved + 4; }, 5000)) << "the held button scrolls on";
    EXPECT_EQ(edit.selection().earlier(), P(0, 1));
    EXPECT_GT(edit.caretLine, edit.topLine()) << "the caret follows the pointer's row";
    QTest::mouseRelease(view(), Qt::LeftButton, {}, below);
    const int top = edit.topLine();
    // Gives a timer that was still running the time to scroll, which the comparison with the old
    // top line would show.
    QTest::qWait(200);
    EXPECT_EQ(edit.topLine(), top) << "the release stops the timer";
}

TEST_F(CodeEditMouseTest, ModifiedClicksRunTheirConfiguredActions)
{
    QAction paste, definition;
    QSignalSpy pasted(&paste, &QAction::triggered), defined(&definition, &QAction::triggered);
    // The registry is shared by all editors and this function refers to local actions, so it is
    // replaced further down and cleared before those actions go out of scope.
    CodeEdit::actionRegistry = [&](const QString &id) -> QAction * {
        return id == "EditPaste" ? &paste : id == "EditGoToDefinition" ? &definition : nullptr;
    };
    ScopedSetting ctrlLeft("Environment/Project Explorer/Ctrl+Left Click Action", "Paste");
    ScopedSetting middle("Environment/Project Explorer/Middle Click Action", "Go To Definition");
    edit.setLines({"some text"});
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, at({0, 5}));
    EXPECT_EQ(pasted.count(), 1);
    EXPECT_EQ(edit.caretPosition(), P(0, 5)) << "the caret goes to the click first";
    QTest::mouseClick(view(), Qt::MiddleButton, {}, at({0, 2}));
    EXPECT_EQ(defined.count(), 1);
    QTest::mouseClick(view(), Qt::MiddleButton, Qt::ShiftModifier, at({0, 3}));
    EXPECT_EQ(defined.count(), 1) << "Shift+middle keeps its default: none";
    EXPECT_EQ(edit.caretPosition(), P(0, 3));

    // The include and function choices open their menus where the click was, running no action.
    QAction findInclude, findMethod;
    QSignalSpy included(&findInclude, &QAction::triggered), methods(&findMethod, &QAction::triggered);
    CodeEdit::actionRegistry = [&](const QString &id) -> QAction * {
        return id == "EditFindInclude" ? &findInclude : id == "EditFindMethod" ? &findMethod : nullptr;
    };
    ScopedSetting altRight("Environment/Project Explorer/Alt+Right Click Action", "Go To Include");
    ScopedSetting ctrlMiddle("Environment/Project Explorer/Ctrl+Middle Click Action", "Go To Method");
    // The title serves twice: as the trace shown on failure and to choose which of the editor's
    // two menus is expected.
    for (const auto &[button, modifier, title] :
         {std::tuple{Qt::RightButton, Qt::AltModifier, "include"}, std::tuple{Qt::MiddleButton, Qt::ControlModifier, "function"}}) {
        SCOPED_TRACE(title);
        QTest::mouseClick(view(), button, modifier, at({0, 4}));
        auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // An assertion and not an expectation, since the checks that follow dereference the menu.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, QString(title) == "include" ? edit.includeFilesMenu : edit.gotoFunctionMenu);
        EXPECT_EQ(shown->geometry().topLeft(), view()->mapToGlobal(at({0, 4})));
        ASSERT_FALSE(shown->actions().isEmpty());
        EXPECT_EQ(shown->activeAction(), shown->actions().first()) << "Return picks from the menu at once";
        // Closed before the next round, which asks for the active pop-up again and must not find
        // this one.
        shown->close();
    }
    EXPECT_EQ(included.count() + methods.count(), 0);
    CodeEdit::actionRegistry = nullptr;

    // Ctrl+click without an action of its own follows a link.
    RecordingHost host;
    // The host is installed for all editors but lives in this test, so it is taken out again
    // before the test ends.
    CodeEditHost::install(&host);
    edit.setLines({"see https://example.org/ and f()"});
    // The numbers are start column and length: "see " puts the address at 4 with 20 characters,
    // and after " and " the `f` stands alone at 29.
    edit.lines.line(0)->addAnnotation(new CodeEditLineParserLinkAnnotation(4, 20, QUrl("https://example.org/")));
    edit.lines.line(0)->addAnnotation(new CodeEditLineParserLinkAnnotation(29, 1, QUrl("symbol:f")));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, at({0, 10}));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, at({0, 29}));
    // A server's link opens its target too; a coloured word is no link, so the click places the caret.
    edit.setLines({"#include <a.h> int x;"});
    // The file name with its brackets starts behind "#include " at 9 and is 5 long, which puts `x`
    // at 19.
    edit.lines.line(0)->addAnnotation(new CodeEditLineDocumentLinkAnnotation(9, 5, QUrl("file:///w/a.h")));
    edit.lines.line(0)->addAnnotation(new CodeEditLineSemanticTokenAnnotation(19, 1, 71));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, at({0, 10}));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, at({0, 19}));
    CodeEditHost::install(nullptr);
    // The symbol link becomes a definition request at the clicked position, while the other two
    // are recorded as whole URLs. The click at 19 adds no entry.
    EXPECT_EQ(host.opened, QStringList({"https://example.org/", "definition 0,29", "file:///w/a.h"}));
    EXPECT_EQ(edit.caretPosition(), CodeEditBufferPosition(0, 19));
}

// Find References asks at the selection's start: the earlier end of a stream selection, the top
// left corner of a block.
TEST_F(CodeEditMouseTest, FindReferencesAsksAtTheStartOfTheSelection)
{
    RecordingHost host;
    CodeEditHost::install(&host);
    edit.setLines({"int alpha;", "int beta;"});
    edit.setCaretPosition({1, 1});
    // Nothing is selected yet, so the caret's own position is used.
    edit.findReferences();
    edit.setAnchor(0, {1, 2});
    edit.setAnchor(1, {0, 8});
    edit.findReferences();
    edit.setSelectionMode(CodeEditTextQueries::BlockSelection);
    edit.findReferences();
    CodeEditHost::install(nullptr);
    EXPECT_EQ(host.opened, QStringList({"references 1,1", "references 0,8", "references 0,2"}));
}

TEST_F(CodeEditMouseTest, EachClickKindReadsItsSettingAndNamesAWindowAction)
{
    std::vector<std::unique_ptr<QAction>> actions;
    // Makes an action for whatever id is asked for and uses the id as its text, so the action that
    // comes back shows which id was looked up. The vector owns the actions and keeps them alive
    // for the comparison.
    CodeEdit::actionRegistry = [&](const QString &id) -> QAction * {
        actions.push_back(std::make_unique<QAction>(id));
        return actions.back().get();
    };
    const struct {
        int kind;
        const char *setting, *value, *action;
    } cases[] = {
        {1, "Middle Click Action", "Paste", "EditPaste"},
        {4, "Shift+Middle Click Action", "Go To Definition", "EditGoToDefinition"},
        {5, "Shift+Right Click Action", "Find References", "EditFindReferences"},
        {6, "Ctrl+Left Click Action", "Find in Solution", "EditFindInSolution"},
        {7, "Ctrl+Middle Click Action", "Find Help", "HelpF1Help"},
        {8, "Ctrl+Right Click Action", "Go To Include", "EditFindInclude"},
        {9, "Alt+Left Click Action", "Go To Method", "EditFindMethod"},
        {10, "Alt+Middle Click Action", "Default", nullptr},
        {11, "Alt+Right Click Action", "Paste", "EditPaste"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        // A named string, because the setting is given a pointer into it; declared first, it also
        // outlives the setting.
        const std::string key = std::string("Environment/Project Explorer/") + c.setting;
        ScopedSetting setting(key.c_str(), c.value);
        QAction *action = edit.mouseActionFor(c.kind);
        // "Default" stands for no action: a null result and a null expectation both become the
        // empty string and compare equal.
        EXPECT_EQ(action ? action->text() : QString(), QString(c.action ? c.action : ""));
    }
    // Kinds outside the table of settings, between its entries or past its end, give no action.
    EXPECT_EQ(edit.mouseActionFor(2), nullptr);
    EXPECT_EQ(edit.mouseActionFor(12), nullptr);
    CodeEdit::actionRegistry = nullptr;
}

TEST_F(CodeEditMouseTest, MarginClicksToggleBreakpointsAndFolds)
{
    KeptBreakpoints breakpoints;
    CodeEditCParser parser(false);
    edit.setParser(&parser);
    edit.setLines({"int f() {", "  return 1;", "}", "int g;"});
    // The fold regions come from the parse, so the gutter is updated after it. Without this order
    // there would be no fold column to click in.
    edit.lines.reparse(edit.parseMode);
    edit.updateFoldGutter();
    QApplication::processEvents();
    ASSERT_GT(edit.iconGutterWidth, 0);
    const QPoint icon(1, at({1, 0}).y());
    QTest::mouseClick(view(), Qt::LeftButton, {}, icon);
    bool flag = false;
    // The states run 0 for no breakpoint, 1 after a plain click and 2 after a Ctrl+click on it. A
    // plain click in state 2 removes the breakpoint and does not go back to 1. The flag is only an
    // output the call needs and is not checked.
    EXPECT_EQ(edit.breakpointState(1, edit.lines.line(1), flag), 1);
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, icon);
    EXPECT_EQ(edit.breakpointState(1, edit.lines.line(1), flag), 2) << "Ctrl switches the state";
    QTest::mouseClick(view(), Qt::LeftButton, {}, icon);
    EXPECT_EQ(edit.breakpointState(1, edit.lines.line(1), flag), 0);

    ASSERT_GT(edit.foldGutterWidth, 0);
    // Over the fold column the region of the line under the pointer is remembered for drawing.
    const int foldX = edit.leftMargin() - edit.foldGutterWidth / 2;
    for (const auto &[line, first, last] : {std::tuple{1, 0, 2}, std::tuple{2, 0, 2}, std::tuple{0, 0, 2},
                                            std::tuple{3, -1, -1}}) {
        const QPoint point(foldX, at({line, 0}).y());
        QMouseEvent move(QEvent::MouseMove, point, view()->mapToGlobal(point), Qt::NoButton, Qt::NoButton, {});
        edit.mouseMoved(&move, view());
        EXPECT_EQ(edit.highlightedFold[0], first) << line;
        EXPECT_EQ(edit.highlightedFold[1], last) << line;
    }
    QTest::mouseClick(view(), Qt::LeftButton, {}, QPoint(foldX, at({0, 0}).y()));
    EXPECT_TRUE(edit.lines.isCollapsed(0, 0));
    EXPECT_EQ(edit.caretPosition(), P(0, 0)) << "margin clicks leave the caret alone";

    // Alt offers the bookmark colours for the line.
    QTimer::singleShot(0, [] {
        QWidget *menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu);
        for (QToolButton *swatch : menu->findChildren<QToolButton *>())
            if (swatch->text() == "Blue")
                swatch->click();
    });
    QTest::mouseClick(view(), Qt::LeftButton, Qt::AltModifier, QPoint(1, at({3, 0}).y()));
    EXPECT_TRUE(edit.lines.lineFlags(3) & CodeEditLine::Bookmark);
    // The colour is stored in the line's flags from bit 5 up, so it is masked and shifted down to
    // compare it with the palette index.
    EXPECT_EQ(int((edit.lines.lineFlags(3) & CodeEditLine::BookmarkColour) >> 5), paletteColorIndex("Blue"));
}

TEST_F(CodeEditMouseTest, TheWheelScrollsPagesAndSizesTheText)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1 ").arg(i) + QString(200, 'x');
    edit.setLines(lines);
    const int step = QApplication::wheelScrollLines();
    wheel(-120);
    EXPECT_EQ(edit.topLine(), step);
    // A high-resolution wheel: small deltas add up until a line is due.
    const int small = 120 / step / 2 + 1;
    wheel(-small);
    EXPECT_EQ(edit.topLine(), step);
    wheel(-small);
    EXPECT_EQ(edit.topLine(), step + 1);

    edit.setLeftColumn(5);
    wheel(240, Qt::ShiftModifier);
    // 240 / 120 is 2 columns, and a positive delta goes left, from 5 to 3.
    EXPECT_EQ(edit.leftColumn(), 3) << "Shift scrolls by delta/120 columns";

    const int top = edit.topLine();
    wheel(-120, Qt::AltModifier);
    EXPECT_GT(edit.topLine(), top + step) << "Alt pages";
    const int paged = edit.topLine();
    wheel(-120, Qt::AltModifier, false, Qt::LeftButton);
    EXPECT_EQ(edit.topLine(), paged + step) << "Alt with the left button held scrolls by lines";

    // One point below the limit, so the first turn reaches 36 and the second has to leave it
    // there.
    edit.setFontSize(35);
    for (int i = 0; i < 2; ++i) {
        wheel(120, Qt::ControlModifier);
        ASSERT_TRUE(edit.textSizePopup());
        EXPECT_EQ(edit.textSizePopup()->objectName(), "TextSizePopup");
        // While shown, the pop-up takes the wheel itself.
        edit.textSizePopup()->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(edit.editorFont.pointSize(), 36) << "36 points is the largest";
    {
        ScopedSetting off("Text Editor/Mouse Wheel Adjusts Font Size", "No");
        const int size = edit.editorFont.pointSize();
        wheel(-120, Qt::ControlModifier);
        EXPECT_EQ(edit.editorFont.pointSize(), size);
        // Passes both when there is no pop-up at all and when an earlier one still exists but is
        // hidden.
        EXPECT_FALSE(edit.textSizePopup() && edit.textSizePopup()->isVisible());
    }
    edit.setFontSize(10);
}

// A zoomed size belongs to the editor until the pop-up's keep button stores it for all editors.
TEST_F(CodeEditMouseTest, AZoomedSizeStaysTheEditorsOwnUntilItIsKept)
{
    EnvironmentPropertyValue *font = EnvironmentSettings::current()->builtinValue(QStringLiteral("Text Editor/Font"));
    ASSERT_TRUE(font);
    edit.setFontSize(12);
    const QString stored = font->value();
    wheel(120, Qt::ControlModifier);
    ASSERT_TRUE(edit.textSizePopup());
    // The pop-up has to be open at this point, because saving the size further down stores it only
    // while it is.
    ASSERT_EQ(QApplication::activePopupWidget(), edit.textSizePopup());
    EXPECT_EQ(edit.editorFont.pointSize(), 13);
    EXPECT_EQ(font->value(), stored) << "zooming stores nothing";
    {
        ScopedSetting other("Text Editor/Highlight Cursor Line", "Yes");
        EXPECT_EQ(edit.editorFont.pointSize(), 13) << "reading the settings again keeps the zoomed size";
    }
    saveWindowScreenshot(edit.textSizePopup());
    // Stores the size in the setting and closes the pop-up, so the second call below finds none
    // open and must leave the value alone.
    edit.saveTextSize();
    QApplication::processEvents();
    EXPECT_EQ(fontFromPropertyValue(font, QFont()).pointSize(), 13);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "keeping the size closes the pop-up";

    font->setValue(stored);
    edit.saveTextSize();
    EXPECT_EQ(font->value(), stored) << "without a pop-up open nothing is kept";
    // Drops the value this test has set, so that it does not reach other editors.
    font->reset();
}

// The text size commands zoom a point at a time between 6 and 36 points; at a limit the size
// stays, and the icon gutter follows the new line height.
TEST_F(CodeEditMouseTest, ZoomingStopsAtTheLimitsAndResizesTheIconGutter)
{
    const struct {
        int from;
        const char *command;
        int to;
    } cases[] = {{12, "increaseTextSize", 13}, {12, "decreaseTextSize", 11}, {36, "increaseTextSize", 36},
                 {6, "decreaseTextSize", 6}};
    for (const auto &c : cases) {
        edit.setFontSize(c.from);
        // Called by name, so the commands have to remain slots or otherwise invokable. If a name
        // were not found, the size would stay at 12, which the first two cases would show.
        QMetaObject::invokeMethod(&edit, c.command);
        EXPECT_EQ(edit.editorFont.pointSize(), c.to) << c.from << " " << c.command;
        // Checked after each change because the gutter is two line heights wide and the line
        // height comes from the font.
        EXPECT_EQ(edit.iconGutterWidth, 2 * edit.lineHeight);
    }
    edit.restoreTextSize();
}

// Restoring the size gives up the editor's own size for the font of the settings, which is left as it is.
TEST_F(CodeEditMouseTest, RestoringTheTextSizeReturnsToTheSettingsFont)
{
    EnvironmentPropertyValue *font = EnvironmentSettings::current()->builtinValue(QStringLiteral("Text Editor/Font"));
    ASSERT_TRUE(font);
    edit.setFontSize(19);
    edit.increaseTextSize();
    // A copy of the editor's font with only the size changed, so the checks on size are not
    // disturbed by another family.
    QFont stored = edit.editorFont;
    stored.setPointSize(11);
    font->setValue(stored.toString());
    // 19 plus one step is 20; the 11 just stored is not taken over while the editor has a size of
    // its own.
    ASSERT_EQ(edit.editorFont.pointSize(), 20) << "a zoomed size outlives a change of the setting";
    edit.restoreTextSize();
    EXPECT_EQ(edit.editorFont.pointSize(), 11);
    EXPECT_EQ(font->value(), stored.toString()) << "restoring writes no setting";
    font->setValue(QStringLiteral("Mono,13,-1,5,50,0,0,0,0,0"));
    // The restore above has given up the editor's own size, so this reading takes the 13 from the
    // second field of the font string.
    edit.readSettings();
    EXPECT_EQ(edit.editorFont.pointSize(), 13) << "the settings apply again after a restore";

    font->setValue(QString());
    edit.restoreTextSize();
    // The expected font is worked out in two steps: a 10 point monospace font, replaced by the
    // property class's default where there is one that is not empty.
    QFont fallback = defaultMonospaceFont(10);
    if (font->propertyClass() && !font->propertyClass()->defaultValue().isEmpty())
        fallback.fromString(font->propertyClass()->defaultValue());
    EXPECT_EQ(edit.editorFont.pointSize(), fallback.pointSize()) << "an empty setting uses its default";
    font->reset();
}

TEST_F(CodeEditMouseTest, DraggingTextMovesItWithinTheEditor)
{
    ScopedSetting dragging("Text Editor/Drag Drop Editing", "Yes");
    // To a later place on the same line: where the pointer pointed before the move.
    edit.setLines({"abc def ghi"});
    edit.selectRange({0, 0}, {0, 3}, true);
    // Runs from within the editor's own handling of the drag, as a real drop on the same widget
    // would: the insertion happens before the source learns that the drag was a move.
    edit.drop = [this] {
        auto *data = new QMimeData;
        data->setText(edit.dragged);
        drop({0, 7}, data, Qt::MoveAction);
        delete data;
        return Qt::MoveAction;
    };
    // The press lands inside the selection, so it leads to a drag and does not start a new
    // selection.
    QTest::mousePress(view(), Qt::LeftButton, {}, at({0, 1}));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at({0, 1}));
    EXPECT_EQ(edit.dragged, "abc");
    // The drop points behind "def" at column 7. Taking "abc" away shifts that place to 4, so the
    // text goes in between " def" and " ghi".
    EXPECT_EQ(edit.text(), " defabc ghi");
    EXPECT_EQ(edit.selectedText(), "abc") << "the dropped text is selected";
    saveWindowScreenshot(&edit, "moved");
    edit.undo();
    EXPECT_EQ(edit.text(), "abc def ghi") << "one undo step";

    // From two lines to a place on the selection's last line: still where the pointer pointed.
    edit.setLines({"ab", "cd ef"});
    edit.selectRange({0, 1}, {1, 2}, true);
    edit.drop = [this] {
        QMimeData data;
        data.setText(edit.dragged);
        drop({1, 4}, &data, Qt::MoveAction);
        return Qt::MoveAction;
    };
    QTest::mousePress(view(), Qt::LeftButton, {}, at({1, 1}));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at({1, 1}));
    // "b\ncd" is taken out, which joins the lines to "a ef". The drop pointed between "e" and "f"
    // at (1, 4); that place is now (0, 3), and the two lines go in there.
    EXPECT_EQ(edit.text(), "a eb\ncdf");

    // Onto its own selection: nothing moves, the selection goes.
    edit.setLines({"abc def ghi"});
    edit.selectRange({0, 4}, {0, 7}, true);
    edit.drop = [this] {
        QMimeData data;
        data.setText(edit.dragged);
        drop({0, 5}, &data, Qt::MoveAction);
        // A move is reported although nothing was moved, so the editor has to notice that the drop
        // hit its own selection; otherwise it would remove "def".
        return Qt::MoveAction;
    };
    QTest::mousePress(view(), Qt::LeftButton, {}, at({0, 5}));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at({0, 5}));
    EXPECT_EQ(edit.text(), "abc def ghi");
    EXPECT_FALSE(edit.hasSelection());

    // Released without moving: no drag happened, the selection goes.
    edit.selectRange({0, 4}, {0, 7}, true);
    edit.drop = nullptr;
    QTest::mousePress(view(), Qt::LeftButton, {}, at({0, 5}));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at({0, 5}));
    EXPECT_FALSE(edit.hasSelection());
    EXPECT_EQ(edit.mouseState(), 0);

    // Dropped in another editor as a move: the text leaves this one.
    edit.selectRange({0, 4}, {0, 8}, true);
    // No drop event reaches this editor, so the returned move alone makes it delete the selected
    // "def ".
    edit.drop = [] { return Qt::MoveAction; };
    QTest::mousePress(view(), Qt::LeftButton, {}, at({0, 5}));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at({0, 5}));
    EXPECT_EQ(edit.text(), "abc ghi");
}

TEST_F(CodeEditMouseTest, DropsFromOutsideInsertTextAndOpenFiles)
{
    edit.setLines({"one two"});
    QMimeData text;
    text.setText("new ");
    drop({0, 4}, &text, Qt::CopyAction);
    EXPECT_EQ(edit.text(), "one two") << "text drops need drag-drop editing";
    {
        ScopedSetting dragging("Text Editor/Drag Drop Editing", "Yes");
        drop({0, 4}, &text, Qt::CopyAction);
        EXPECT_EQ(edit.text(), "one new two");
        // The position is the end of the inserted text: column 4 plus the 4 characters of "new ".
        EXPECT_EQ(edit.savedDragPosition, P(0, 8));
    }
    {
        // Dragging text over the top line scrolls towards the start.
        ScopedSetting dragging("Text Editor/Drag Drop Editing", "Yes");
        QStringList many;
        for (int i = 0; i < 100; ++i)
            many << QStringLiteral("line %1").arg(i);
        edit.setLines(many);
        edit.setTopLine(10);
        const QPoint top = inEditor({10, 2});
        QDragEnterEvent enter(top, Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(&edit, &enter);
        QDragMoveEvent move(top, Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(&edit, &move);
        EXPECT_TRUE(move.isAccepted());
        EXPECT_EQ(edit.topLine(), 9);
        // Ends the drag before the text is replaced, since no drop follows to end it.
        QDragLeaveEvent leave;
        QApplication::sendEvent(&edit, &leave);
        edit.setLines({"one new two"});
    }
    RecordingHost host;
    CodeEditHost::install(&host);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.c"), QUrl("https://example.org/x.c"), QUrl::fromLocalFile("/tmp/b.h")});
    // Runs outside the blocks that allow drag-drop editing, because opening files does not depend
    // on that setting. The local files reach the host as plain paths and in order, the web address
    // is passed over, and the text is not touched.
    drop({0, 0}, &files, Qt::CopyAction);
    CodeEditHost::install(nullptr);
    EXPECT_EQ(host.opened, QStringList({"/tmp/a.c", "/tmp/b.h"}));
    EXPECT_EQ(edit.text(), "one new two");
}

// The case slots change the word at the caret through the overridable word commands.
TEST_F(CodeEditMouseTest, CaseSlotsWithoutASelectionUseTheWordCommands)
{
    // Notes each call and then runs the real command, so both the route taken and the resulting
    // text can be checked.
    struct WordEdit : CodeEdit {
        WordEdit() : CodeEdit(nullptr, {}, 0, false) {}
        void uppercaseWord() override { calls << "upper", CodeEdit::uppercaseWord(); }
        void lowercaseWord() override { calls << "lower", CodeEdit::lowercaseWord(); }
        void switchCaseWord() override { calls << "switch", CodeEdit::switchCaseWord(); }
        QStringList calls;
    } words;
    words.setLines({"foo Bar baz"});
    words.setCaretPosition({0, 5});
    words.uppercase();
    EXPECT_EQ(words.text(), "foo BAR baz");
    // A word command leaves its word selected, and a slot that finds a selection does not call the
    // word command. Clearing it lets the next slot work from the caret again.
    words.clearSelection();
    words.setCaretPosition({0, 1});
    words.switchcase();
    EXPECT_EQ(words.text(), "FOO BAR baz");
    // "FOO" is still selected from the step before, so the slot changes the selection directly and
    // "lower" is missing from the calls.
    words.lowercase();
    EXPECT_EQ(words.text(), "foo BAR baz");
    EXPECT_EQ(words.calls, QStringList({"upper", "switch"})) << "a selection is changed as it stands";
}

} // namespace
