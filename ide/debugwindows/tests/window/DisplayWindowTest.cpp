// The debug display windows' shared behaviour and the call stack window: the state texts that
// follow the main window's debug signals, the lazy update of a hidden window, and the call stack's
// rows, columns, stack use, row icons and commands over a scripted debugger.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/CallStackItem.h>
#include <debugwindows/CallsWindow.h>
#include <mainwindow/WindowLookups.h>
#include <hostdebug/HostDebugger.h>

#include <base/core/HException.h>
#include <base/link/ExpressionValue.h>
#include <base/link/ParserException.h>
#include <debugwindows/CallFrameArgumentsText.h>
#include <toolchain/gcc/hostdebug/VariableListBuilder.h>
#include <editor/icons/CodeEditPixmaps.h>
#include <editor/widget/CodeEdit.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3Header.h>

#include <QMenu>
#include <QTest>
#include <QMetaMethod>
#include <QShowEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {
// A display window that records what the base shows and how often it reads the debugger.
class RecordingWindow : public DisplayWindow
{
public:
    // An empty stoppedText skips enableStatusTexts, which gives the tests a window that records no
    // state text whatever the main window signals. A non-empty one is the text shown while the
    // target is stopped.
    RecordingWindow(QWidget *parent, bool followsInvalidate, const QString &stoppedText)
        : DisplayWindow(QStringLiteral("Recording"), QIcon(), "RecordingWindow", parent, "RecordingWindow", {},
                        followsInvalidate)
    {
        // This has to run in this constructor's body. A virtual call made from the base
        // constructor would not reach the showMessage override below, so the first text would be
        // missing from the record.
        if (!stoppedText.isEmpty())
            enableStatusTexts(stoppedText);
    }
    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottomRight"); }
    // Texts are appended and not replaced, so a test sees their order and also repeats, such as
    // "Running..." twice in a row.
    void showMessage(const QString &text) override { messages << text; }
    QStringList exportLines() override { return lines; }
    // A show event as the window system delivers it, which sending through the application would
    // mark as the program's own.
    void deliverShowEvent(QShowEvent *event) { showEvent(event); }
    QStringList messages;
    QStringList lines;
    int updates = 0;
    bool failNext = false;

protected:
    // The count goes up before the possible throw, so a failed read counts as a read too. The
    // tests of the lazy update rely on this when they add up their totals.
    void updateDisplay() override
    {
        ++updates;
        if (failNext) {
            // Clearing the flag before throwing makes exactly one read fail, and the next one
            // succeeds without help from the test.
            failNext = false;
            throw HException("unreadable");
        }
    }
};

// A display window made by either constructor, with nothing of its own.
class PlainWindow : public DisplayWindow
{
public:
    // The icon is passed on with its own type, so a QPixmap and a QIcon each select their own base
    // constructor. A plain QIcon parameter would convert the pixmap first and leave the other
    // constructor untested.
    template <typename Icon>
    PlainWindow(const Icon &icon, QWidget *parent)
        : DisplayWindow(QStringLiteral("&Plain View"), icon, "PlainStem", parent, "$plain_window",
                        Qt::FramelessWindowHint, false)
    {
    }
    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottomRight"); }

protected:
    void updateDisplay() override {}
};

// Frames as a debugger would report them: function (empty for a frame it cannot describe),
// source file, line, program counter and stack pointer.
struct ScriptedFrame
{
    QString function;
    QString source;
    int line;
    uint64_t pc, sp;
    // Integer parameters by name; printing fails after `failAfter` of them when it is not negative.
    std::vector<std::pair<QString, int>> parameters = {};
    // The default of -1 can't equal the running count, which starts at 0, so all parameters print.
    // With 1, the first prints and the second throws.
    int failAfter = -1;
};

// The host debuggers' neutral answers serve for all but the frames, whose addresses read as a
// target debugger's do.
class ScriptedDebugger : public HostDebugger
{
public:
    ScriptedDebugger() : HostDebugger(nullptr) {}
    std::vector<ScriptedFrame> frames;

    // The qualified call goes straight to the interface's own formatting and bypasses virtual
    // dispatch, which would come back here and recurse. The tests expect eight hexadecimal digits
    // from it, as in 0x08000300.
    QString codeAddressText(uint64_t address) override { return SymbolicDebuggerInterface::codeAddressText(address); }
    QString dataAddressText(uint64_t address) override { return SymbolicDebuggerInterface::dataAddressText(address); }

    int frameCount() const override { return int(frames.size()); }
    // A frame handle is just the index plus one, cast to a pointer: frame 0 becomes 1, so that it
    // differs from the null returned for an index out of range. No object lies behind it, so it
    // may be passed back to this class but must not be dereferenced.
    ElfDwarfFrame *frame(int index) const override
    {
        return index >= 0 && index < frameCount() ? reinterpret_cast<ElfDwarfFrame *>(intptr_t(index + 1)) : nullptr;
    }
    // Undoes the cast made by frame() by subtracting one. The handle has to come from frame() and
    // be non-null, and frames must not have shrunk since, because the index isn't checked here.
    bool frameInfo(ElfDwarfFrame *frame, DebuggerLocation &location) override
    {
        const ScriptedFrame &from = frames[size_t(reinterpret_cast<intptr_t>(frame) - 1)];
        // The program counter is filled in even for a frame that can't be described. The call
        // stack lines need it to print "Unknown function at" with an address although the result
        // is false.
        location.pc = from.pc;
        if (from.function.isEmpty())
            return false;
        location.programFile = QStringLiteral("app.elf");
        location.sourceFile = from.source.isEmpty() ? Path() : Path(from.source);
        location.function = from.function;
        location.line = from.line;
        location.pc = from.pc;
        location.sp = from.sp;
        return true;
    }

    void frameParameters(ElfDwarfFrame *frame, VariableListBuilder *view) override
    {
        const ScriptedFrame &from = frames[size_t(reinterpret_cast<intptr_t>(frame) - 1)];
        int printed = 0;
        for (const auto &[name, value] : from.parameters) {
            // The comparison uses the count before this parameter. With failAfter 1, the first
            // compares 0 and is added, then the second compares 1 and throws, so the view keeps
            // what it was already given.
            if (printed++ == from.failAfter)
                throw ParserException(QStringLiteral("no such register"));
            // The value is four bytes wide, which is why -2 reads as 0xfffffffe when the display
            // mode is hexadecimal.
            view->addValue(name, name, ExpressionValue::makeSigned(value, 4), QStringLiteral("int"), QString());
        }
    }
};

QStringList columnTitles(CorvelListView *list)
{
    QStringList titles;
    for (int column = 0; column < list->columns(); ++column)
        titles << list->columnText(column);
    return titles;
}

// Follows the sibling links, so it gives the texts in list order and leaves out child rows. That
// makes it fit for checking the sort order.
QStringList rowTexts(CorvelListView *list, int column)
{
    QStringList texts;
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling())
        texts << row->text(column);
    return texts;
}
} // namespace

using DisplayWindowTest = MainWindowTest;

TEST_F(DisplayWindowTest, TheDebugSignalsShowTheStateTextsOfAWindowThatHasThem)
{
    // The signals are emitted by hand on the main window, so no debugger is needed. The null
    // project element is enough because the texts don't depend on it.
    RecordingWindow texts(window.get(), true, "Nothing stopped");
    EXPECT_EQ(texts.messages, QStringList({"No target connection"})) << "the text a new window starts with";
    emit window->startingDebugger(nullptr, "Debug");
    emit window->switchingDebugger(nullptr, "Release");  // shows nothing
    emit window->startingExecution();
    emit window->stoppingDebugger();
    emit window->onConnect();
    emit window->onDisconnect();
    // The starting text plus five of the six signals make six entries, as switching adds none.
    // Both the debugger's start and the execution's start give "Running...", so a repeated text is
    // not filtered out.
    EXPECT_EQ(texts.messages, QStringList({"No target connection", "Running...", "Running...", "Not debugging",
                                           "Not attached", "No connection"}));
    EXPECT_FALSE(texts.isUpToDate()) << "a connection change leaves the contents out of date";
    // Passing through the stopped mode 3 first makes mode 2 a real change from stopped to running.
    // The text checked is the last one, since the step to 3 may add its own.
    window->setMode(3);
    window->setMode(2);
    EXPECT_EQ(texts.messages.last(), "Running...") << "letting the target run says so";
    window->setMode(0);

    // The host window is always connected; the debug state picks the text.
    const struct
    {
        int mode;
        const char *text;
    } states[] = {{2, "Running..."}, {3, "Nothing stopped"}, {1, "Not debugging"}, {0, "Not debugging"}};
    for (const auto &state : states) {
        // Writing the field directly avoids what setMode would signal, so the text that follows
        // comes from updateStateMessage alone. Modes 0 and 1 share one text.
        window->mode = state.mode;
        texts.updateStateMessage();
        EXPECT_EQ(texts.messages.last(), state.text) << state.mode;
    }

    // Created after the signals above, so its record starts empty. It then receives the same kinds
    // of signals as the first window and must still show nothing, while onConnect has to mark it
    // out of date all the same.
    RecordingWindow silent(window.get(), true, QString());
    emit window->onConnect();
    emit window->startingDebugger(nullptr, "Debug");
    emit window->startingExecution();
    emit window->stoppingDebugger();
    silent.updateStateMessage();
    EXPECT_TRUE(silent.messages.isEmpty()) << silent.messages.join('|').toStdString();
    EXPECT_FALSE(silent.isUpToDate()) << "a window without texts is still invalidated by a connection";
    window->mode = 4;
}

TEST_F(DisplayWindowTest, EitherConstructorMakesTheDockWindowItsArgumentsName)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    PlainWindow withPixmap(picture, window.get());
    PlainWindow withIcon(QIcon(picture), window.get());
    for (PlainWindow *made : {&withPixmap, &withIcon}) {
        // The ampersand of the title "&Plain View" marks a menu mnemonic and is gone from the
        // window title. The action's object name below is "Show" put before the stem, which
        // lookups by name depend on.
        EXPECT_EQ(made->windowTitle(), "Plain View");
        EXPECT_FALSE(made->windowIcon().isNull());
        EXPECT_EQ(made->dockWindowName(), "PlainStem");
        EXPECT_EQ(made->showAction()->objectName(), "ShowPlainStem");
        EXPECT_EQ(made->objectName(), "$plain_window");
        EXPECT_EQ(made->parentWidget(), window.get());
        EXPECT_TRUE(made->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(made->listView(), nullptr) << "a list is the window's own choice";
        EXPECT_TRUE(made->listLines().isEmpty());
    }
    // Both windows were built with the last argument false. They have not been invalidated
    // otherwise, so being up to date afterwards shows that the signal is not followed.
    emit window->invalidateDisplayWindows();
    EXPECT_TRUE(withPixmap.isUpToDate()) << "the last argument keeps the window off the main window's invalidation";

    // Scripts and the main window reach the slots by name, the show handler among them.
    QStringList names;
    // methodOffset skips the inherited methods, and the filter keeps out signals. The comparison
    // is exact in spelling and order, so adding, renaming or moving a slot of the base window
    // means changing this list too.
    const QMetaObject &meta = DisplayWindow::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            names << QString::fromLatin1(meta.method(i).methodSignature());
    EXPECT_EQ(names, QStringList({"invalidate()", "onConnect()", "onDisconnect()", "start(ProjectElement*,QString)",
                                  "switched(ProjectElement*,QString)", "reset()", "showEvent(QShowEvent*)",
                                  "targetExecuting()", "refresh()", "saveToFile()", "exportToCorvel()"}));
}

TEST_F(DisplayWindowTest, ExportingOpensAnEditorOnlyForLinesToExport)
{
    RecordingWindow exporter(window.get(), true, QString());
    // Editors are counted relative to this number, so the test holds whatever the fixture has
    // already open.
    const int editors = window->codeEdits().size();
    exporter.exportToCorvel();
    EXPECT_EQ(window->codeEdits().size(), editors) << "nothing to export opens no editor";
    exporter.lines = QStringList{"main()", "reset_handler()"};
    exporter.exportToCorvel();
    ASSERT_EQ(window->codeEdits().size(), editors + 1);
    // Two exported lines give two editor lines, so no empty line is added after the last one.
    EXPECT_EQ(window->codeEdits().last()->lineCount(), 2);
}

TEST_F(DisplayWindowTest, AHiddenWindowReadsTheDebuggerOnceWhenTheProgramShowsIt)
{
    // A child widget becomes visible only when its parent is. Without showing the main window
    // first, the show() calls below would not deliver a show event and no read would happen.
    showWindow();
    RecordingWindow follower(window.get(), true, QString());
    RecordingWindow own(window.get(), false, QString());
    emit window->invalidateDisplayWindows();
    emit window->invalidateDisplayWindows();
    EXPECT_EQ(follower.updates, 0) << "hidden";
    EXPECT_FALSE(follower.isUpToDate());
    EXPECT_TRUE(own.isUpToDate()) << "a window invalidated by the main window itself does not follow the signal";

    QShowEvent uncovered;
    // Marks the event as coming from the window system, as when a minimised window is restored.
    // Such an event must not trigger a read even though the contents are out of date.
    QSpontaneKeyEvent::setSpontaneous(&uncovered);
    follower.deliverShowEvent(&uncovered);
    EXPECT_EQ(follower.updates, 0) << "the window system giving the window back reads nothing";
    follower.show();
    // The two invalidations made while hidden collapse into this one read. A hidden window just
    // remembers that it is out of date.
    EXPECT_EQ(follower.updates, 1);
    EXPECT_TRUE(follower.isUpToDate());
    emit window->invalidateDisplayWindows();
    EXPECT_EQ(follower.updates, 2) << "a visible window reads at once";

    follower.failNext = true;
    // The exception passes through invalidate() to the caller. This attempt is read number 3,
    // although it delivered nothing.
    EXPECT_THROW(follower.invalidate(), HException);
    EXPECT_FALSE(follower.isUpToDate()) << "a failed read stays out of date";
    // Calling show() on a visible widget sends no event, so the window has to be hidden first. The
    // retry at the following show is read number 4.
    follower.hide();
    follower.show();
    EXPECT_EQ(follower.updates, 4) << "and is tried again at the next show";
    EXPECT_TRUE(follower.isUpToDate());
}

// The window under test reads four scripted frames from a debugger owned by the fixture. The
// frames may be changed by a test after SetUp, but the rows follow after a new read, which
// refresh() does.
class CallsWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Four frames: main calls work, work calls leaf; the innermost frame has no debug information.
        debugger.frames = {{"", "", 0, 0x0800'0100, 0x2000'0FD0},
                           {"leaf", source("leaf.c"), 7, 0x0800'0200, 0x2000'0FE0},
                           {"work", source("work.c"), 12, 0x0800'0300, 0x2000'0FE6},
                           {"main", source("main.c"), 30, 0x0800'0400, 0x2000'1000}};
        // The frames are scripted before the window gets its debugger, so a read made at that
        // moment already finds them. The base SetUp has to come first because it provides the main
        // window passed here.
        calls = std::make_unique<CallsWindow>(window.get());
        calls->setDebugger(&debugger);
        // Turning the options off leaves the function column alone, so a test switches on exactly
        // the columns it checks. The two settings for bytes or words are not covered here, and
        // tests that show stack use set them themselves.
        for (const char *option : {"Show Call Address", "Show Call Location", "Show Stack Pointer", "Show Stack Usage",
                                   "Show Cumulative Stack Usage", "Most Recent At Top"})
            setSetting((QByteArray("Environment/Call Stack/") + option).constData(), "No");
    }
    void TearDown() override
    {
        // The window is destroyed while the main window it was built on and the debugger it reads
        // still exist. The order setting then goes back to "Yes", as it would otherwise carry over
        // to tests outside this fixture.
        calls.reset();
        setSetting("Environment/Call Stack/Most Recent At Top", "Yes");
        window->mode = 4;
        MainWindowTest::TearDown();
    }
    QString source(const char *name)
    {
        return writeTestFile(dir, name, QByteArray("int x;\n").repeated(40));
    }
    // Finds a row by its frame index and not by its position, because the order setting can
    // reverse the list. The result is null when the frame has no row. The cast relies on the
    // top-level rows being call stack items.
    CallStackItem *row(int frame)
    {
        for (Q3ListViewItem *each = calls->listView()->firstChild(); each; each = each->nextSibling())
            if (static_cast<CallStackItem *>(each)->frameIndex() == frame)
                return static_cast<CallStackItem *>(each);
        return nullptr;
    }

    QTemporaryDir dir;
    ScriptedDebugger debugger;
    // Declared after the debugger, so that it is also destroyed before it if TearDown does not get
    // to run its reset.
    std::unique_ptr<CallsWindow> calls;
};

// Large stack sizes are written with their thousands grouped, in bytes or whole words.
TEST_F(CallsWindowTest, LargeStackSizesAreGroupedByThousands)
{
    // The stack pointers differ by 1234567 bytes. Divided by 4 that is 308641.75, and the fraction
    // is dropped, so the cumulative column reads 308,641 words. Both texts end in a blank.
    debugger.frames = {{"leaf", source("leaf.c"), 7, 0x0800'0200, 0x2000'0000},
                       {"main", source("main.c"), 30, 0x0800'0400, 0x2000'0000 + 1234567}};
    setSetting("Environment/Call Stack/Show Stack Usage", "Yes");
    setSetting("Environment/Call Stack/Show Cumulative Stack Usage", "Yes");
    setSetting("Environment/Call Stack/Show Stack Usage In Bytes", "Yes");
    setSetting("Environment/Call Stack/Show Cumulative Stack Usage In Bytes", "No");
    calls->refresh();
    EXPECT_EQ(row(0)->text(calls->frameSizeColumn), "1,234,567 bytes ");
    EXPECT_EQ(row(0)->text(calls->stackUsedColumn), "308,641 words ");
}

TEST_F(CallsWindowTest, TheFramesShowTheirStackUseInEitherOrder)
{
    // Bytes and words are chosen separately for the two columns. The frame size is shown in bytes
    // and the cumulative use in words, which lets one pass check both units.
    setSetting("Environment/Call Stack/Show Stack Usage", "Yes");
    setSetting("Environment/Call Stack/Show Cumulative Stack Usage", "Yes");
    setSetting("Environment/Call Stack/Show Stack Usage In Bytes", "Yes");
    setSetting("Environment/Call Stack/Show Cumulative Stack Usage In Bytes", "No");
    CorvelListView *list = calls->listView();
    EXPECT_EQ(columnTitles(list), QStringList({"Function", "Frame Size", "Stack Used"}));
    EXPECT_FALSE(list->header()->isHidden());
    // The mask ignores any vertical alignment flag that is set along with the right alignment.
    EXPECT_EQ(list->columnAlignment(calls->frameSizeColumn) & Qt::AlignRight, int(Qt::AlignRight));

    for (const char *top : {"Yes", "No"}) {
        // The setting alone is not relied on to reorder the rows: refresh() reads the frames again
        // before the order is compared. The figures further down must come out the same in both
        // orders, as they depend on the frame index.
        setSetting("Environment/Call Stack/Most Recent At Top", top);
        calls->refresh();
        const QStringList functions = rowTexts(list, 0);
        const QStringList innermostFirst = {"(Unknown function)()", "leaf()", "work()", "main()"};
        QStringList outermostFirst = innermostFirst;
        std::reverse(outermostFirst.begin(), outermostFirst.end());
        EXPECT_EQ(functions, QString(top) == "Yes" ? innermostFirst : outermostFirst) << top;
        for (int frame = 0; frame < 4; ++frame)
            EXPECT_EQ(row(frame)->rtti(), frame) << "a row's type code is its frame index";
        // A frame's size is its caller's stack pointer less its own. For leaf that is 0x20000FE6 -
        // 0x20000FE0 = 6, for work 0x20001000 - 0x20000FE6 = 26. main has no caller to measure
        // against and gets 0.
        EXPECT_EQ(row(1)->text(calls->frameSizeColumn), "6 bytes ") << top;
        EXPECT_EQ(row(2)->text(calls->frameSizeColumn), "26 bytes ") << top;
        EXPECT_EQ(row(3)->text(calls->frameSizeColumn), "0 bytes ") << "the outermost frame uses none";
        EXPECT_EQ(row(3)->text(calls->stackUsedColumn), "0 words ");
        EXPECT_EQ(row(2)->text(calls->stackUsedColumn), "6 words ") << "26 bytes are 6 whole words";
        // The cumulative use runs from the outermost frame inward: 26 for work plus 6 for leaf is
        // 32 bytes, or 8 words. Adding up rounded words would give 6 + 1 = 7, so the sum has to be
        // kept in bytes and divided last.
        EXPECT_EQ(row(1)->text(calls->stackUsedColumn), "8 words ");
        EXPECT_EQ(row(1)->stackUsed(), 32u);
        EXPECT_EQ(row(0)->functionName(), "(Unknown function)");
        EXPECT_FALSE(row(0)->hasFrameInfo());
        EXPECT_TRUE(row(0)->location().isEmpty());
    }
}

// The frame combo's lines and the rows' parameter texts print the parameters alike, as the
// call-stack settings ask; a frame without a function shows its address.
TEST_F(CallsWindowTest, TheCallStackLinesAndTheRowsParameterTextsFollowTheSettings)
{
    debugger.frames[1].parameters = {{"a", 1}, {"b", -2}};
    debugger.frames[2].parameters = {{"n", 10}, {"broken", 0}};
    debugger.frames[2].failAfter = 1;
    // A short address shows the padding: 0x1A5 has to print with eight digits, as 0x000001A5.
    debugger.frames[0].pc = 0x1A5;
    setSetting("Environment/Debugger/Default Variable Display Mode", "Decimal");
    setSetting("Environment/Call Stack/Show Parameter Types", "No");
    setSetting("Environment/Call Stack/Show Parameter Names", "Yes");
    setSetting("Environment/Call Stack/Show Parameter Values", "Yes");
    const QStringList innermostFirst = {"Unknown function at 0x000001A5", "leaf(a=1, b=-2)", "work(n=10)", "main()"};
    // In the frame for work the second parameter throws after "n" was added, so the line ends as
    // "work(n=10)". The failing parameter leaves no trace and the frames after it still print.
    EXPECT_EQ(calls->callStackLines(true), innermostFirst) << "a failure ends the printing quietly";
    QStringList outermostFirst = innermostFirst;
    std::reverse(outermostFirst.begin(), outermostFirst.end());
    EXPECT_EQ(calls->callStackLines(false), outermostFirst);
    // The parameters were scripted after SetUp had handed over the debugger, so the rows are read
    // again before their texts are compared with the lines.
    calls->refresh();
    ASSERT_NE(row(1), nullptr);
    EXPECT_EQ(callFrameArgumentsText(*row(1)), "a=1, b=-2");
    EXPECT_EQ(row(1)->text(0), "leaf(a=1, b=-2)");

    // The expected line belongs to leaf, whose parameters are 1 and -2. Types, names and values
    // can each be left out, and "=" appears only when a name and a value are both shown.
    const struct {
        const char *types, *names, *values, *mode, *line;
    } settings[] = {{"No", "No", "Yes", "Decimal", "leaf(1, -2)"},
                    {"Yes", "Yes", "Yes", "Decimal", "leaf(int a=1, int b=-2)"},
                    {"No", "Yes", "No", "Decimal", "leaf(a, b)"},
                    {"No", "Yes", "Yes", "Hexadecimal", "leaf(a=0x00000001, b=0xfffffffe)"}};
    for (const auto &each : settings) {
        setSetting("Environment/Call Stack/Show Parameter Types", each.types);
        setSetting("Environment/Call Stack/Show Parameter Names", each.names);
        setSetting("Environment/Call Stack/Show Parameter Values", each.values);
        setSetting("Environment/Debugger/Default Variable Display Mode", each.mode);
        // Index 1 is leaf, counted from the innermost frame. value() gives an empty string if the
        // list is too short, so a missing line fails the comparison and doesn't stop the run with
        // an index out of range.
        EXPECT_EQ(calls->callStackLines(true).value(1), QString(each.line));
    }

    // Taking the debugger away is a valid state. The lines are then empty, and the parameter text
    // accepts null for both of its arguments as well.
    calls->setDebugger(nullptr);
    EXPECT_TRUE(calls->callStackLines(false).isEmpty());
    EXPECT_TRUE(frameParametersText(nullptr, nullptr).isEmpty());
}

TEST_F(CallsWindowTest, TheColumnsFollowTheSettingsAndAChangeWhileStoppedReadsTheFramesAgain)
{
    CorvelListView *list = calls->listView();
    emit window->invalidateDisplayWindows();
    EXPECT_TRUE(calls->isUpToDate()) << "the main window invalidates the call stack itself after a stop";
    EXPECT_EQ(list->overlayText(), "No target connection") << "before a connection";
    EXPECT_TRUE(list->objectName().isEmpty()) << "the list has no name of its own";
    EXPECT_TRUE(list->header()->isHidden()) << "no optional column";
    // No refresh follows, so the changed setting has to rebuild the columns by itself.
    setSetting("Environment/Call Stack/Show Stack Pointer", "Yes");
    EXPECT_EQ(columnTitles(list), QStringList({"Function", "Stack Pointer"}));
    EXPECT_TRUE(list->header()->isHidden()) << "the stack pointer alone shows no header";

    window->mode = 3;
    calls->refresh();
    EXPECT_EQ(list->childCount(), 4);
    // Drops main from the script without telling the window. The row count now reveals whether the
    // frames were read: 4 means the old rows are still there, 3 means a new read.
    debugger.frames.pop_back();
    // The mode is set before the option changes because the window looks at it while handling the
    // change. In mode 2 the target is running, so its frames can't be read and the existing rows
    // stay.
    window->mode = 2;
    setSetting("Environment/Call Stack/Show Call Address", "Yes");
    EXPECT_EQ(columnTitles(list), QStringList({"Function", "Call Address", "Stack Pointer"}));
    EXPECT_EQ(list->childCount(), 4) << "while running only the columns change";
    EXPECT_FALSE(list->header()->isHidden()) << "the call address shows the header";
    window->mode = 3;
    setSetting("Environment/Call Stack/Show Call Location", "Yes");
    // The stack pointer was switched on first but still comes last. The columns have a fixed order
    // that doesn't depend on when they were turned on.
    EXPECT_EQ(columnTitles(list), QStringList({"Function", "Call Address", "File", "Stack Pointer"}));
    EXPECT_EQ(list->childCount(), 3) << "while stopped the frames are read again";
    EXPECT_FALSE(list->header()->isHidden());
    // The column indexes are taken from the window at this point because they move as columns come
    // and go. The stack pointer, for instance, was column 1 when it was the sole option and is
    // column 3 now.
    EXPECT_EQ(row(2)->text(calls->callAddressColumn), "0x08000300");
    EXPECT_EQ(row(2)->text(calls->stackPointerColumn), "0x20000FE6");
    EXPECT_EQ(row(2)->text(calls->fileColumn), row(2)->location().toString() + " : 12");
    EXPECT_EQ(row(0)->text(calls->fileColumn), "") << "a frame without source";
}

TEST_F(CallsWindowTest, ARowSwitchesFrameOpensItsSourceAndTogglesABreakpointThere)
{
    window->mode = 3;
    // The selection is made before the refresh, so the new rows are built with frame 1 already
    // selected.
    window->selectCallFrame(1);
    calls->refresh();
    CorvelListView *list = calls->listView();
    ASSERT_EQ(list->currentItem(), row(1)) << "the main window's selected frame is the current row";
    EXPECT_TRUE(row(1)->isCurrentFrame());

    // The row menu holds the window's two commands and the main window's toggle.
    QStringList entries;
    // The handler is set up before the menu is requested, since it looks at the entries while the
    // menu is open.
    closeWhenShown([&](QWidget *shown) {
        for (QAction *entry : qobject_cast<QMenu *>(shown)->actions())
            entries << entry->text();
    });
    calls->callContextMenuRequested(row(2), QCursor::pos(), 0);
    EXPECT_GE(entries.size(), 3);
    EXPECT_EQ(entries.mid(0, 2), QStringList({"&Go To Source Code", "&Switch To Frame"}));
    // The second handler appends to the same list, so the first menu's entries have to go before
    // the request off the rows.
    entries.clear();
    closeWhenShown([&](QWidget *shown) {
        EXPECT_EQ(shown->objectName(), "display-popup");
        for (QAction *entry : qobject_cast<QMenu *>(shown)->actions())
            entries << entry->text();
    });
    calls->callContextMenuRequested(nullptr, QCursor::pos(), 0);
    EXPECT_EQ(entries, QStringList({"&Refresh"})) << "off the rows the display menu opens";

    // A frame without source opens nothing and sets no breakpoint.
    const int editors = window->codeEdits().size();
    // The row commands work on the list's current item, so the tests choose a frame by making its
    // row current first.
    list->setCurrentItem(row(0));
    calls->goToSource();
    calls->toggleBreakpoint();
    EXPECT_EQ(window->codeEdits().size(), editors);

    list->setCurrentItem(row(2));
    calls->switchToFrame();
    EXPECT_EQ(window->selectedFrameIndex(), 2);
    calls->goToSource();
    ASSERT_EQ(window->codeEdits().size(), editors + 1);
    EXPECT_EQ(window->codeEdits().last()->caretPosition().line, 11) << "line 12, counted from 0";

    // Taken after the switch to frame 2, so the row already has the icon of the selected frame.
    // The breakpoint is then the one thing that can change the picture.
    const QImage plain = row(2)->pixmap(0)->toImage();
    calls->toggleBreakpoint();
    bool trace = false;
    // The breakpoint is looked up by the row's file and its line as the debugger counts it, from
    // 1, unlike the caret position above.
    EXPECT_EQ(window->breakpointWindow->lineBreakpointState(row(2)->location(), 12, trace), 1);
    EXPECT_NE(row(2)->pixmap(0)->toImage(), plain) << "the breakpoint shows under the frame's icon";
    calls->markCurrentFrame(1);
    EXPECT_FALSE(row(2)->isCurrentFrame());
    EXPECT_TRUE(row(1)->isCurrentFrame());
    EXPECT_EQ(list->currentItem(), row(1));
    EXPECT_FALSE(row(1)->setCurrentFrame(true)) << "marking it again changes nothing";
    calls->toggleBreakpoint();
    EXPECT_EQ(window->breakpointWindow->lineBreakpointState(row(1)->location(), 7, trace), 1);

    emit window->stoppingDebugger();
    EXPECT_EQ(list->childCount(), 0) << "the end of the session removes the rows";
    EXPECT_EQ(list->overlayText(), "Not debugging");
}

// The row commands as the user reaches them: the row's own menu opened by a right click, a
// double click, Return, and the main window's toggle while the list has the focus.
TEST_F(CallsWindowTest, TheRowCommandsActOnTheRowTheUserPointsAt)
{
    showWindow();
    window->makeConnections();
    window->mode = 3;
    // Starting with frame 0 selected means that the later switches to 2, 3 and 1 are all real
    // changes.
    window->selectCallFrame(0);
    calls->show();
    calls->refresh();
    CorvelListView *list = calls->listView();
    QWidget *viewport = list->viewport();
    // The main window of the fixture lays out no docks: the window keeps room for its rows and
    // stays above the editors, so that the clicks reach it.
    const auto centre = [&](int frame) {
        calls->resize(400, 300);
        calls->raise();
        return list->itemRect(row(frame)).center();
    };
    // Right-clicks the frame's row and chooses the menu's entry at the position.
    const auto rightClick = [&](int frame, int choose) {
        QStringList texts;
        closeWhenShown([&](QWidget *shown) {
            auto *menu = qobject_cast<QMenu *>(shown);
            ASSERT_NE(menu, nullptr);
            for (QAction *entry : menu->actions()) {
                texts << entry->text();
                EXPECT_TRUE(entry->shortcut().isEmpty()) << entry->text().toStdString();
            }
            // A failed assertion here leaves just this handler, not the test. It keeps the index
            // below within the menu's entries.
            ASSERT_LT(choose, menu->actions().size());
            // Making the entry active and pressing Return chooses it as a user would from the
            // keyboard, so the menu closes itself and the command runs through its action.
            menu->setActiveAction(menu->actions()[choose]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mousePress(viewport, Qt::RightButton, {}, centre(frame));
        QTest::mouseRelease(viewport, Qt::RightButton, {}, centre(frame));
        // QTest's mouse functions send press and release but no context menu event, which the
        // window system would add. It is sent by hand with the matching local and global
        // positions.
        QContextMenuEvent click(QContextMenuEvent::Mouse, centre(frame), viewport->mapToGlobal(centre(frame)));
        QApplication::sendEvent(viewport, &click);
        return texts;
    };

    const int editors = window->codeEdits().size();
    // Entry 0 opens the source, 1 switches the frame, 2 is the separator and 3 is the toggle. The
    // later calls choose by these positions, so the check for four entries guards them as well.
    const QStringList entries = rightClick(2, 0);
    ASSERT_EQ(entries.size(), 4) << entries.join('|').toStdString();
    EXPECT_EQ(entries.mid(0, 2), QStringList({"&Go To Source Code", "&Switch To Frame"}));
    EXPECT_TRUE(entries[2].isEmpty()) << "a separator before the main window's toggle";
    ASSERT_EQ(window->codeEdits().size(), editors + 1);
    EXPECT_EQ(window->codeEdits().last()->caretPosition().line, 11) << "the clicked frame's line 12";

    // The main window's toggle, enabled as it is while a solution is open.
    Q3Action *toggle = registeredAction("BreakpointToggle");
    ASSERT_NE(toggle, nullptr);
    toggle->setEnabled(true);
    // A widget gets the keyboard focus only inside the active window. The toggle depends on that
    // focus, so the window is activated before the list asks for it.
    QApplication::setActiveWindow(window.get());
    list->setFocus();
    rightClick(1, 3);
    bool trace = false;
    EXPECT_EQ(window->breakpointWindow->lineBreakpointState(row(1)->location(), 7, trace), 1)
        << "the toggle of the row menu sets the breakpoint at the clicked frame's line";

    rightClick(2, 1);
    EXPECT_EQ(window->selectedFrameIndex(), 2);
    // A click picks the row (the first press after a closed menu only ends the menu's grab).
    const QPoint top = centre(3);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, top);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, top);
    EXPECT_EQ(window->selectedFrameIndex(), 3) << "a double click switches to the frame";
    // Return acts on the current row, so moving from the double-clicked frame 3 to row 1 makes the
    // resulting switch visible.
    list->setCurrentItem(row(1));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(window->selectedFrameIndex(), 1) << "so does Return";

    // The main window's toggle goes to the call stack while its list has the focus.
    list->setFocus();
    // Without the focus the action would not be directed to the call stack, and the failure below
    // would point at the wrong cause.
    ASSERT_TRUE(list->hasFocus());
    list->setCurrentItem(row(2));
    toggle->activate();
    EXPECT_EQ(window->breakpointWindow->lineBreakpointState(row(2)->location(), 12, trace), 1);

    EXPECT_EQ(calls->switchToFrameAction()->iconSet().pixmap(16, 16).toImage(),
              CallStackItem::selectedFrameIcon().toImage())
        << "the switch command shows the selected frame's icon";
}

TEST_F(CallsWindowTest, TheRowIconsLeaveTheEditorsIconSizeToTheEditorsLineHeight)
{
    // A default set of neither the rows' size nor the editor's line height, and an open editor
    // that has not asked for its icons yet: the rows' icons come first.
    const int defaultSize = CodeEditPixmaps::defaultSet() ? CodeEditPixmaps::defaultSet()->size() : 0;
    // Size 5 differs from the rows' 16, so an icon of either expected size can't simply have come
    // from the default set.
    CodeEditPixmaps::createDefaultSet(5);
    // The order matters: the rows are built before the editor opens and asks for its own icons, so
    // any effect of the row icons on the shared set would show up in the editor.
    calls->refresh();
    calls->listView()->setCurrentItem(row(1));
    calls->goToSource();
    CodeEdit *editor = window->codeEdits().last();
    // If the line height happened to be 16, the editor's size and the rows' size could not be told
    // apart and the checks below would prove nothing.
    ASSERT_NE(editor->lineHeight, 16);
    std::unique_ptr<CodeEditPixmaps> none;
    CodeEditPixmaps::fontChanged(-1, false, none);
    ASSERT_EQ(row(0)->pixmap(0)->width(), 16) << "the innermost frame's current-position icon";
    EXPECT_EQ(editor->pixmaps()->size(), editor->lineHeight);
    CodeEditPixmaps::fontChanged(-1, false, none);
    // The default set is shared by the whole process, so the previous size is put back for later
    // tests when there was a set before.
    if (defaultSize)
        CodeEditPixmaps::createDefaultSet(defaultSize);
}

TEST(CallStackItem, TheUpperImageCoversTheLowerOnesOpaquePixels)
{
    // The lower image is solid red except for a half clear pixel at (3,3). The upper one is solid
    // blue except for a clear pixel at (0,0). These two pixels carry the special cases of the
    // merge.
    QImage lower(4, 4, QImage::Format_ARGB32);
    lower.fill(qRgba(255, 0, 0, 255));
    lower.setPixel(3, 3, qRgba(255, 0, 0, 128));
    QImage upper(2, 2, QImage::Format_ARGB32);
    upper.fill(qRgba(0, 0, 255, 255));
    upper.setPixel(0, 0, qRgba(0, 0, 255, 0));
    const struct
    {
        Qt::Alignment alignment;
        // Where the upper image's top left pixel lands in the lower one. Centred, that is (4 - 2)
        // / 2 = 1 in both directions, and at the bottom right it is 4 - 2 = 2.
        QPoint corner;
    } cases[] = {{Qt::AlignCenter, {1, 1}}, {Qt::AlignLeft | Qt::AlignTop, {0, 0}}, {Qt::AlignRight | Qt::AlignBottom, {2, 2}}};
    for (const auto &each : cases) {
        const QImage result = CallStackItem::combineImages(upper, lower, each.alignment);
        ASSERT_EQ(result.size(), QSize(4, 4));
        // One step in from the corner is the upper image's opaque pixel (1,1). At the bottom right
        // it falls on (3,3), so an opaque upper pixel also covers the half clear lower one.
        EXPECT_EQ(result.pixel(each.corner + QPoint(1, 1)), qRgba(0, 0, 255, 255)) << int(each.alignment);
        EXPECT_EQ(result.pixel(each.corner), QRgb(qRgba(255, 0, 0, 255))) << "a clear upper pixel leaves the lower one";
    }
    const QImage result = CallStackItem::combineImages(upper, lower, Qt::AlignLeft | Qt::AlignTop);
    // With the upper image at the top left, (3,3) lies outside it. The lower pixel's alpha of 128
    // is not carried over or blended, and the result there is fully clear.
    EXPECT_EQ(qAlpha(result.pixel(3, 3)), 0) << "a partly clear lower pixel is not copied";
    // The RGB32 format has no alpha channel, so the pixel at (0,0) that was clear before now
    // counts as opaque and covers the red one.
    const QImage opaque = CallStackItem::combineImages(upper.convertToFormat(QImage::Format_RGB32), lower, Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(qAlpha(opaque.pixel(0, 0)), 255) << "an upper image without alpha is copied whole";
}
