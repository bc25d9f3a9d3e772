// The debugger's disassembly editor over a scripted listing: locating, marking the execution point,
// growing the range at either end, modes, refreshes and the settings that refetch.
#include <disassembly/DisassemblyCodeEdit.h>
#include <disassembly/DisassemblyListingSource.h>
#include <disassembly/ObjdumpDisassemblyCodeEdit.h>

#include <settings/ColorSchemes.h>
#include <view/CodeEditScrollBar.h>
#include <view/CodeEditView.h>
#include <widget/tests/window/CodeEditWidgetSupport.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QIcon>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// One four-byte instruction line per address of the range [start, end).
struct ScriptedListing : DisassemblyListingSource {
    // Takes 64 bytes on either side: 0x1000 gives [0xFC0, 0x1040), which is 128 bytes or 32 lines.
    // Addresses below 64 start at 0, since the unsigned subtraction would wrap around.
    void setDisassemblyRange(uint64_t address) override
    {
        start = address < 64 ? 0 : address - 64;
        end = address + 64;
    }
    QStringList disassemblyModes() override { return {"ARM", "Thumb"}; }
    QString disassemblyMode() override { return mode; }
    void setDisassemblyMode(const QString &name) override { mode = name; }
    void clearDisassemblyCache() override { ++cleared; }
    QStringList disassemblyListing() override
    {
        // Counting here lets a test tell a fetch from a listing that was merely kept.
        ++fetched;
        QStringList lines;
        for (uint64_t a = start; a < end; a += 4)
            lines.append(QStringLiteral("    0x%1  nop").arg(a, 4, 16, QLatin1Char('0')));
        return lines;
    }
    // A step of 256 bytes adds 64 lines. Going up stops at 0 instead of wrapping, so a start of
    // 0x80 gains just 32 lines.
    void extendDisassemblyRange(bool up) override
    {
        if (up)
            start = start < 256 ? 0 : start - 256;
        else
            end += 256;
    }
    int disassemblyLineOfAddress(uint64_t address) override
    {
        return address >= start && address < end ? int((address - start) / 4) + 1 : 0;
    }
    int64_t disassemblyAddressOfLine(int line) override
    {
        const uint64_t address = start + 4 * uint64_t(line - 1);
        return line >= 1 && address < end ? int64_t(address) : -1;
    }
    int debugState() override { return 3; }

    // The range is empty until an address is located, so a fetch before that gives no lines.
    uint64_t start = 0, end = 0;
    QString mode;
    int cleared = 0;
    int fetched = 0;
};

class DisassemblyCodeEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The function reads source anew at each call, so a test can take the debugger away later
        // by setting the pointer to null.
        DisassemblyCodeEdit::currentDebugger = [this] { return source; };
        // The installed theme, as the IDE finds it on the desktop.
        QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
        QIcon::setThemeName(QStringLiteral("breeze"));
        edit = std::make_unique<DisassemblyCodeEdit>(nullptr);
        // About ten rows are visible, fewer than the 32 lines of a located range, so the view has
        // room to scroll.
        edit->resize(400, 10 * edit->lineHeight + 10);
        edit->show();
        QApplication::processEvents();
    }
    // The function is static and captures this fixture, so it must not outlive the test. The
    // editor still exists at this point and is destroyed with the members afterwards.
    void TearDown() override { DisassemblyCodeEdit::currentDebugger = nullptr; }

    ScriptedListing listing;
    DisassemblyListingSource *source = &listing;
    // Declared last and therefore destroyed first, while the listing and the pointer it was given
    // still exist.
    std::unique_ptr<DisassemblyCodeEdit> edit;
};

} // namespace

TEST_F(DisassemblyCodeEditTest, LocatesAndMarksTheExecutionPoint)
{
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->fileName, "disassembly");
    EXPECT_TRUE(edit->isEditorKind(2)) << "the main window looks the listing up as kind 2";
    EXPECT_EQ(edit->lineNumberMode, CodeEdit::AddressNumbers);
    EXPECT_EQ(edit->windowIcon().name(), "debug-step-instruction");
    EXPECT_FALSE(edit->canCheckSyntax());
    edit->locate(0x1000, true);
    EXPECT_FALSE(edit->isListingStale());
    // The range of 128 bytes at four bytes a line.
    EXPECT_EQ(edit->lines.lineCount(), 32);
    EXPECT_EQ(edit->lines.lineText(16), "    0x1000  nop");
    EXPECT_EQ(edit->caretPosition(), CodeEditBufferPosition(16, 0));
    EXPECT_EQ(edit->locatedLine(), 16);
    // The setter takes 0 as "no line", while the getter counts from 0 and reports a missing mark
    // as -1.
    edit->setLocatedLine(0);
    EXPECT_EQ(edit->locatedLine(), -1) << "the main window clears the mark as in any editor";
    edit->locate(0x1000, true);
    EXPECT_EQ(edit->locatedLine(), 16);
    // Locating without the execution flag also removes the mark that the previous call set.
    edit->locate(0x1010, false);
    EXPECT_EQ(edit->locatedLine(), -1) << "no execution mark";
}

TEST_F(DisassemblyCodeEditTest, MovingPastEitherEndGrowsTheRange)
{
    edit->locate(0x1000, false);
    edit->setCaret({edit->lines.lineCount() - 1, 0});
    edit->testCaretVisible(edit->caretPosition());
    // The range should grow only when the view cannot scroll further down, so the test first makes
    // sure that it stands at the bottom.
    ASSERT_GE(edit->topLine(), edit->displayRowCount(0) - edit->visibleLineCount() - 1);
    edit->lineDown();
    EXPECT_EQ(listing.end, 0x1040u + 256);
    EXPECT_EQ(edit->lines.lineCount(), 32 + 64);
    EXPECT_EQ(edit->caretLine, 32) << "one line past the instruction it stood on";
    EXPECT_EQ(edit->caretColumn, 4) << "the caret stands on the instruction, past the blanks";
    EXPECT_EQ(edit->lines.lineText(edit->caretLine), "    0x1040  nop");

    // The caret further down than the top line: prevLine leaves the range.
    edit->setTopLine(0);
    edit->setCaret({3, 0});
    edit->prevLine();
    EXPECT_EQ(listing.start, 0xFC0u);
    edit->setCaret({0, 0});
    edit->setTopLine(0);
    edit->lineUp();
    EXPECT_EQ(listing.start, 0xFC0u - 256);
    EXPECT_EQ(edit->lines.lineText(edit->caretLine), "    0x0fbc  nop") << "one line above the first instruction";

    // Near address 0 the range stops there.
    listing.start = 0x80;
    // The start was changed behind the editor's back; the refresh makes its first line stand for
    // 0x80 before the range grows again.
    edit->requestListingRefresh();
    edit->setCaret({0, 0});
    edit->setTopLine(0);
    edit->scrollWindow(-3);
    EXPECT_EQ(listing.start, 0u);

    // The scroll bar's arrow at the bottom grows the range at its end.
    const uint64_t end = listing.end;
    edit->setCaret({edit->lines.lineCount() - 1, 0});
    edit->testCaretVisible(edit->caretPosition());
    // Emitting the signal directly spares the test from finding the arrow's place in the current
    // style.
    emit edit->view(0)->verticalBar()->moveDown();
    EXPECT_EQ(listing.end, end + 256);
}

// A wheel turn over the view reaches the listing's own scrolling: at either end the caret moves
// and the range grows, in between the view scrolls as in any editor.
TEST_F(DisassemblyCodeEditTest, TheWheelAtEitherEndGrowsTheRange)
{
    edit->locate(0x1000, false);
    const auto wheel = [&](int delta) {
        CodeEditView *view = edit->view(0);
        const QPointF at(10, 10);
        // A delta of 120 is one notch of a common wheel, and a positive one turns upwards. The
        // event is sent rather than posted, so its effect can be checked as soon as the call
        // returns.
        QWheelEvent event(at, QPointF(view->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    edit->setTopLine(10);
    edit->setCaret({20, 0});
    wheel(120);
    EXPECT_EQ(edit->topLine(), 10 - QApplication::wheelScrollLines());
    EXPECT_EQ(edit->caretLine, 20);
    EXPECT_EQ(listing.start, 0xFC0u) << "nothing grew in the middle";

    // Caret and view both go to the first line, the state in which a turn upwards has nothing left
    // to scroll.
    edit->setCaret({0, 0});
    edit->setTopLine(0);
    wheel(120);
    EXPECT_EQ(listing.start, 0xFC0u - 256);
    EXPECT_EQ(edit->lines.lineText(edit->caretLine), "    0x0fbc  nop") << "one line above the first instruction";

    edit->setCaret({edit->lines.lineCount() - 1, 0});
    edit->testCaretVisible(edit->caretPosition());
    wheel(-120);
    EXPECT_EQ(listing.end, 0x1040u + 256);
    EXPECT_EQ(edit->lines.lineText(edit->caretLine), "    0x1040  nop") << "one line below the last instruction";
}

TEST_F(DisassemblyCodeEditTest, AwayFromTheEndsTheCaretMovesAsInAnyEditor)
{
    edit->locate(0x1000, false);
    // A plain editor with the same size and text serves as the reference, so no expected positions
    // have to be written down for each move.
    CodeEdit plain(nullptr, {}, 0, false);
    plain.resize(edit->size());
    QStringList lines;
    for (int i = 0; i < edit->lines.lineCount(); ++i)
        lines << edit->lines.lineText(i);
    plain.setLines(lines);
    plain.show();
    QApplication::processEvents();
    const struct {
        const char *slot;
        void (CodeEdit::*move)();
    } moves[] = {{"lineUp", &CodeEdit::lineUp},
                 {"lineDown", &CodeEdit::lineDown},
                 {"pageUp", &CodeEdit::pageUp},
                 {"pageDown", &CodeEdit::pageDown}};
    for (const auto &m : moves) {
        for (CodeEdit *each : {static_cast<CodeEdit *>(edit.get()), &plain}) {
            each->setTopLine(8);
            each->setCaret({14, 6});
        }
        (edit.get()->*m.move)();
        (plain.*m.move)();
        EXPECT_EQ(edit->caretPosition(), plain.caretPosition()) << m.slot;
        EXPECT_EQ(edit->topLine(), plain.topLine()) << m.slot;
    }
    EXPECT_EQ(listing.start, 0xFC0u) << "nothing grew";
}

TEST_F(DisassemblyCodeEditTest, ModesRefreshesAndSettings)
{
    edit->locate(0x1000, false);
    edit->changeMode(1);
    EXPECT_EQ(listing.mode, "Thumb");
    edit->refreshDisassembly();
    // The count is 1 after both calls, so the refresh cleared the cache and the change of mode did
    // not.
    EXPECT_EQ(listing.cleared, 1);
    {
        ScopedSetting source("Environment/Debugger/Disassembly Show Source", "No");
    }
    EXPECT_GE(listing.cleared, 2) << "a change of the source setting refetches";
    // Taken after the first setting has settled, so that the unrelated setting is measured by
    // itself.
    const int before = listing.cleared;
    {
        ScopedSetting other("Text Editor/Auto Recovery Backup Time", "3");
    }
    EXPECT_EQ(listing.cleared, before);

    // Without a debugger nothing grows and the listing stays.
    source = nullptr;
    // The line count is compared at the end, after lineUp on the first line, which would grow the
    // range if there were a debugger.
    const int lines = edit->lines.lineCount();
    edit->refreshDisassembly();
    edit->changeMode(0);
    edit->setCaret({0, 0});
    edit->setTopLine(0);
    edit->lineUp();
    EXPECT_EQ(edit->lines.lineCount(), lines);
}

TEST_F(DisassemblyCodeEditTest, WithoutADebuggerTheContextMenuDoesNotOpen)
{
    edit->locate(0x1000, false);
    bool opened = false;
    // Queued before the event is sent: if a menu opened with an event loop of its own, the timer
    // would fire inside it and close the menu, and the test would not hang.
    QTimer::singleShot(0, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 5), edit->mapToGlobal(QPoint(100, 5)));
    QApplication::sendEvent(edit.get(), &event);
    // Runs the timer when no menu opened, while the flag it refers to still exists.
    QApplication::processEvents();
    EXPECT_FALSE(opened) << "the editor host reports no debugger";
}

TEST_F(DisassemblyCodeEditTest, AHiddenEditorFetchesWhenShown)
{
    edit->hide();
    // A hidden editor just remembers the request and marks itself stale.
    edit->locate(0x2000, true);
    EXPECT_TRUE(edit->isListingStale());
    // Read after locating, so the one fetch expected below can only come from showing the editor.
    const int fetched = listing.fetched;
    edit->show();
    QApplication::processEvents();
    EXPECT_FALSE(edit->isListingStale());
    EXPECT_EQ(listing.fetched, fetched + 1);
    EXPECT_EQ(edit->locatedLine(), 16);
}

// Refreshing a disassembly listing from the debugger, now or when the editor is shown again.
namespace {
// The text depends on the count and the tag alone, so two calls with the same arguments give equal
// listings and another tag changes every line. Inside the fixture's tests the name means the
// member instead.
QStringList listing(int count, const QString &tag)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1 %2: nop").arg(tag).arg(i, 8, 16, QLatin1Char('0'));
    return lines;
}

// The debugger's side: its listing and its state.
template <typename Editor> class Listed : public Editor
{
public:
    template <typename... Arguments> explicit Listed(Arguments... arguments) : Editor(arguments...)
    {
        // The base is a template parameter, so its members are found only through this. The fields
        // below are initialised before this body runs, so a fetch caused by the show finds an
        // empty list and state 3.
        this->resize(500, 200);
        this->show();
        QApplication::processEvents();
    }
    // What the next refresh will fetch; setting it does not change the text already shown.
    QStringList lines;
    int state = 3;
    int refreshes = 0;

protected:
    QStringList listingLines() override
    {
        ++refreshes;
        return lines;
    }
    int debugState() const override { return state; }
};
} // namespace

TEST(DisassemblyListingRefreshTest, ANewListingStartsAtTheTopOnlyInTheDisassemblyWindow)
{
    Listed<DisassemblyCodeEdit> window(nullptr);
    Listed<ObjdumpDisassemblyCodeEdit> dump(nullptr, QStringLiteral("main.elf"), QStringLiteral("objdump"), false,
                                            Qt::WindowFlags());
    for (CodeEdit *edit : std::initializer_list<CodeEdit *>{&window, &dump}) {
        // The old text is set directly and scrolled down, so that the refresh has a position to
        // keep or to lose.
        edit->setLines(listing(300, "a"));
        edit->setTopLine(100);
    }
    window.lines = listing(300, "b");
    dump.lines = listing(300, "b");
    window.requestListingRefresh();
    dump.requestListingRefresh();
    EXPECT_EQ(window.text(), listing(300, "b").join('\n'));
    EXPECT_EQ(window.topLine(), 0);
    EXPECT_EQ(dump.text(), listing(300, "b").join('\n'));
    EXPECT_EQ(dump.topLine(), 100);
}

TEST(DisassemblyListingRefreshTest, TheSameListingChangesNothingAndAHiddenRefreshWaitsForTheShow)
{
    Listed<DisassemblyCodeEdit> edit(nullptr);
    edit.setLines(listing(300, "a"));
    edit.setTopLine(50);
    // Equal to the text already shown, which the refresh has to notice by comparing before it
    // replaces anything.
    edit.lines = listing(300, "a");
    QSignalSpy finished(&edit, &CodeEdit::finished);
    edit.requestListingRefresh();
    EXPECT_EQ(edit.topLine(), 50);
    EXPECT_EQ(finished.count(), 0) << "no edit group, no repaint";
    EXPECT_FALSE(edit.isListingStale());

    edit.hide();
    edit.lines = listing(10, "c");
    const int before = edit.refreshes;
    edit.requestListingRefresh();
    // While hidden the listing is not even asked for; the request survives as the stale flag
    // alone.
    EXPECT_EQ(edit.refreshes, before);
    EXPECT_TRUE(edit.isListingStale());
    edit.state = 0;
    edit.show();
    EXPECT_TRUE(edit.isListingStale()) << "no debug session: nothing to show";
    // A visible widget gets no new show event, so it has to be hidden before the second attempt.
    edit.hide();
    edit.state = 2;
    edit.show();
    EXPECT_FALSE(edit.isListingStale());
    EXPECT_EQ(edit.text(), listing(10, "c").join('\n'));
}

TEST_F(DisassemblyCodeEditTest, TheExecutionPointIsPainted)
{
    // The scheme is shared by the whole process and has to be put back for later tests.
    const ColorScheme saved = ColorSchemes::instance().currentScheme();
    ColorScheme scheme;
    scheme.entries[CodeEdit::EditorBackgroundEntry].color = Qt::white;
    scheme.entries[CodeEdit::FocusedExecutionEntry].color = Qt::yellow;
    // Both entries get the same colour, so the result does not depend on whether the test window
    // has the focus.
    scheme.entries[CodeEdit::NonFocusedExecutionEntry].color = Qt::yellow;
    ColorSchemes::instance().setCurrentScheme(scheme);
    edit->locate(0x1000, true);
    // Puts the caret on the second visible row, so its own highlight cannot colour the row below,
    // which is checked as plain background.
    edit->setCaret({edit->topLine() + 1, 0});
    edit->requestRepaint();
    QApplication::processEvents();
    const QImage image = edit->view(0)->grab().toImage();
    const int x = image.width() * 2 / 3;  // past the text, before the scroll bar
    const auto rowColour = [&](int line) {
        // Samples the middle of the row's height, away from its borders with the neighbouring
        // rows.
        return image.pixelColor(x, (line - edit->topLine()) * edit->lineHeight + edit->lineHeight / 2);
    };
    // Restored before the checks, which read the picture already taken.
    ColorSchemes::instance().setCurrentScheme(saved);
    EXPECT_EQ(rowColour(16), QColor(Qt::yellow)) << "the executed instruction's row is filled";
    EXPECT_EQ(rowColour(edit->topLine() + 2), QColor(Qt::white));
}
