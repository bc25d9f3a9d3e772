// Narrowing lists: the "Working" badge until the first refresh, matches and the no-match badge,
// and the keys typed in the filter field that move through the list or choose.
#include <gui/buttons/CorvelToolButton.h>
#include <base/qtx/MatchIterator.h>
#include <gui/lists/MatchListBoxItem.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/narrowing/ChoiceNarrowingWidget.h>
#include <gui/paint/FillStyle.h>
#include <gui/groups/ShellHost.h>
#include <gui/q3/Q3ListBoxItem.h>
#include <gui/q3/Q3PopupMenu.h>

#include <WindowScreenshot.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>

namespace {

// Marks every occurrence of the filter, as the configuration chooser does, and numbers its words.
class Words : public MatchIterator
{
public:
    ~Words() override
    {
        // Set through a pointer, so a test can still read the flag once the iterator itself has
        // been deleted.
        if (gone)
            *gone = true;
    }
    QStringList words;
    bool *gone = nullptr;
    // Lower-cases the words but not the filter, so a filter with capitals would match nothing. The
    // test that types "BLI" gets its rows because the chooser hands the filter over in lower case.
    QList<MatchResult> match(const QString &filter) const override
    {
        QList<MatchResult> results;
        for (int i = 0; i < words.size(); ++i) {
            const QString lower = words[i].toLower();
            // An empty filter is contained in every word, so it returns the whole list, without
            // highlights.
            if (!lower.contains(filter))
                continue;
            MatchResult result;
            result.text = words[i];
            // The index in words, not the row shown, so it still tells an entry apart when others
            // are filtered out or share its text.
            result.line = i;
            // The search goes on one character after each hit, so "ma" in "mama" gives {0, 2} and
            // {2, 2}, and hits that overlap would be found as well. An empty filter would be found
            // at every position and add ranges of length zero, so it is kept out.
            for (int at = lower.indexOf(filter); !filter.isEmpty() && at >= 0; at = lower.indexOf(filter, at + 1))
                result.highlights.append({at, int(filter.size())});
            results.append(result);
        }
        return results;
    }
};

// Overrides the hooks the base class calls on a choice and on a move, and logs each call in order.
// The logs are not cleared between steps, so a test compares the whole history.
class Chooser : public ChoiceNarrowingWidget
{
public:
    using ChoiceNarrowingWidget::ChoiceNarrowingWidget;
    QStringList chosen;
    QList<int> synced;

    // A call without an item is logged as "none" instead of reading text from a null pointer.
    void itemClicked(Q3ListBoxItem *item) override { chosen.append(item ? matchText(item) : QStringLiteral("none")); }
    void syncItem(int index) override { synced.append(index); }
};

struct Narrowing : ::testing::Test {
    // Not to be deleted here: the chooser deletes its iterator. The pointer is kept so that a test
    // can change the words later.
    Words *words = nullptr; // the chooser's own
    QWidget window;
    Chooser *chooser = nullptr;
    // May be called twice in a test. The earlier chooser then stays a child of the window until
    // the window goes, while words and chooser point to the new pair.
    void make(bool popup)
    {
        words = new Words;
        // "blinky" is there twice to show how repeats are treated, and "Blink twice" has a capital
        // to show that case is ignored when narrowing.
        words->words = QStringList{"blinky", "Blink twice", "uart echo", "blinky", "usb host"};
        chooser = new Chooser(words, &window, "chooser", {}, popup);
        chooser->setGeometry(0, 0, 240, 200);
        // Shown before the focus is set, because a field has the focus only in an active window,
        // and later checks of hasFocus() and of the text cursor depend on it.
        showAndWait(window, QSize(240, 200));
        chooser->lineEdit()->setFocus();
    }
    QString current() const { return currentMatchText(chooser->listBox()); }
};

} // namespace

TEST_F(Narrowing, WorkingUntilTheFirstRefreshThenMatches)
{
    make(false);
    EXPECT_EQ(chooser->lineEdit()->badgeText(), "Working");
    EXPECT_EQ(chooser->searchBox()->toolButton()->isVisible(), false) << "an empty field has no clear button";
    // "bli" is in both "blinky" entries and in "Blink twice", which makes three rows.
    QTest::keyClicks(chooser->lineEdit(), "BLI");
    EXPECT_TRUE(chooser->lineEdit()->badgeText().isEmpty());
    EXPECT_EQ(chooser->listBox()->count(), 3u) << "every match counts while typing";
    EXPECT_EQ(current(), "blinky");
    // An explicit refresh with false drops the second "blinky", so three rows become two. Typing
    // alone leaves the repeat in.
    chooser->refreshMatches(false);
    EXPECT_EQ(chooser->listBox()->count(), 2u) << "each text once";
    saveWindowScreenshot(&window);
    // The keys are added to the text already there, so the filter is now "BLIzz", which no word
    // contains.
    QTest::keyClicks(chooser->lineEdit(), "zz");
    EXPECT_EQ(chooser->listBox()->count(), 0u);
    EXPECT_EQ(chooser->lineEdit()->badgeText(), "No match");
    EXPECT_EQ(chooser->lineEdit()->badgeFillStyle().style(), 0xF01);
}

TEST_F(Narrowing, KeysInTheFieldMoveThroughTheList)
{
    make(false);
    // "h" is found in "uart echo" and "usb host", neither of which begins with it.
    QTest::keyClicks(chooser->lineEdit(), "h");
    EXPECT_EQ(current(), "uart echo") << "no entry starts with the filter: the first";
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(chooser->lineEdit(), "s");
    EXPECT_EQ(current(), "usb host") << "the first that starts with the filter";
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(chooser->lineEdit(), "b");
    ASSERT_EQ(chooser->listBox()->count(), 4u) << "blinky, Blink twice, blinky, usb host";
    // Planted by the test: the field has no badge after a match, so without it the check that a
    // move clears the badge would pass by itself.
    chooser->lineEdit()->setBadgeText("7");
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(current(), "Blink twice");
    EXPECT_TRUE(chooser->lineEdit()->badgeText().isEmpty()) << "moving clears the badge";
    // With Control, End and Home belong to the list. Without it they move the text cursor, as
    // checked further down.
    QTest::keyClick(chooser->lineEdit(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(current(), "usb host");
    chooser->lineEdit()->setBadgeText("7");
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(current(), "usb host") << "down on the last stays";
    EXPECT_TRUE(chooser->lineEdit()->badgeText().isEmpty());
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(current(), "blinky");
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(chooser->listBox()->currentItem(), 0);

    // The field holds the single letter "b", so the cursor can stand at 0 or 1 and each of the two
    // keys has somewhere to go.
    chooser->lineEdit()->setCursorPosition(1);
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Home);
    EXPECT_EQ(chooser->lineEdit()->cursorPosition(), 0) << "Home in the focused field moves the text cursor";
    EXPECT_EQ(chooser->listBox()->currentItem(), 0);
    // The list is on its first row, so a stray move to the last row would show here, while one
    // caused by Home would not.
    QTest::keyClick(chooser->lineEdit(), Qt::Key_End);
    EXPECT_EQ(chooser->lineEdit()->cursorPosition(), 1);
    EXPECT_EQ(chooser->listBox()->currentItem(), 0);

    // How far a page goes depends on the rows that fit, so the test asks just for some move down
    // and a full return.
    QTest::keyClick(chooser->lineEdit(), Qt::Key_PageDown);
    EXPECT_GT(chooser->listBox()->currentItem(), 0);
    QTest::keyClick(chooser->lineEdit(), Qt::Key_PageUp);
    EXPECT_EQ(chooser->listBox()->currentItem(), 0);
    // The field hears Return too, so a dialog that accepts on it does; the row is chosen once.
    QSignalSpy returned(chooser->lineEdit(), &QLineEdit::returnPressed);
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(chooser->chosen, QStringList{"blinky"});
    EXPECT_EQ(returned.count(), 1);
    Q3ListBoxItem *second = chooser->listBox()->item(1);
    // Item rectangles are in the coordinates of the viewport, so the click is sent there and not
    // to the list box itself.
    QTest::mouseClick(chooser->listBox()->viewport(), Qt::LeftButton, {},
                      chooser->listBox()->itemRect(second).center());
    EXPECT_EQ(chooser->chosen, (QStringList{"blinky", "Blink twice"})) << "a click chooses the row too";
}

// Records the key presses that reach the watched widget.
struct KeyWatch : QObject {
    QList<QPair<int, Qt::KeyboardModifiers>> keys;
    // Returning false lets the event go on to the watched widget, so watching does not change what
    // the key does.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            keys.append({key->key(), key->modifiers()});
        }
        return false;
    }
};

// A navigation key held with Shift, Control or Alt is not the chooser's: it reaches the parent.
TEST_F(Narrowing, KeysWithAModifierGoOnToTheParent)
{
    make(false);
    KeyWatch parent;
    // Qt passes a key press that a widget ignores to its parent. The window is the chooser's
    // parent, so a press recorded here is one the chooser did not take.
    window.installEventFilter(&parent);
    QTest::keyClicks(chooser->lineEdit(), "b");
    ASSERT_EQ(chooser->listBox()->count(), 4u);
    // A row in the middle, so that a wrongly handled Up, Down, Home, End or page key would have
    // room to move and be noticed.
    chooser->listBox()->setCurrentItem(1);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } passed[] = {
        {Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Up, Qt::AltModifier},
        {Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_PageDown, Qt::ShiftModifier},
        {Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto &row : passed) {
        parent.keys.clear();
        // A move through the list clears the badge, so a "7" that survives shows that the key was
        // not treated as a move.
        chooser->lineEdit()->setBadgeText("7");
        QTest::keyClick(chooser->lineEdit(), row.key, row.modifiers);
        EXPECT_EQ(chooser->listBox()->currentItem(), 1) << row.key << " " << row.modifiers;
        EXPECT_EQ(chooser->lineEdit()->badgeText(), "7") << row.key;
        EXPECT_TRUE(chooser->chosen.isEmpty()) << row.key;
        // Where the field does not take the key for its text, it arrives at the chooser, which
        // hands it on (the modifier keys pressed first go on as well).
        parent.keys.clear();
        // Sent to the chooser itself, since the field may use up a key such as Shift+Home to
        // select text, and then nothing would reach the window.
        QTest::keyClick(chooser, row.key, row.modifiers);
        EXPECT_TRUE(parent.keys.contains({row.key, row.modifiers})) << row.key << " " << row.modifiers;
        EXPECT_EQ(chooser->listBox()->currentItem(), 1) << row.key << " " << row.modifiers;
    }
    // Keypad keys carry their own modifier and still move, and the chooser keeps them.
    parent.keys.clear();
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Down, Qt::KeypadModifier);
    EXPECT_EQ(chooser->listBox()->currentItem(), 2);
    EXPECT_TRUE(parent.keys.isEmpty());
}

TEST_F(Narrowing, PageKeysMoveTheCurrentAndTopRowsByTheVisibleRows)
{
    // Built by hand instead of through make(), because paging needs more rows than its five words
    // give.
    words = new Words;
    for (int i = 0; i < 30; ++i)
        words->words.append(QString("row %1").arg(i, 2, 10, QLatin1Char('0')));
    chooser = new Chooser(words, &window, "pages", {}, false);
    chooser->setGeometry(0, 0, 240, 200);
    showAndWait(window, QSize(240, 200));
    chooser->lineEdit()->setFocus();
    QTest::keyClicks(chooser->lineEdit(), "r");
    CorvelListBox *list = chooser->listBox();
    ASSERT_EQ(list->count(), 30u);
    // The number of visible rows depends on font and style, so it is asked for and then bounded.
    // Above 1, a page differs from an arrow step. With 2 * n below 30 there are enough rows below
    // row n to scroll it to the top: for n = 8, rows 8 to 15 fill the list.
    const int n = list->numItemsVisible();
    ASSERT_GT(n, 1);
    ASSERT_LT(2 * n, 30);
    list->setCurrentItem(0);
    QTest::keyClick(chooser->lineEdit(), Qt::Key_PageDown);
    EXPECT_EQ(list->currentItem(), n);
    // The list scrolls by the same amount as the current row moves, so the current row stays at
    // the same height in the view.
    EXPECT_EQ(list->topItem(), n);
    QTest::keyClick(chooser->lineEdit(), Qt::Key_PageUp);
    EXPECT_EQ(list->currentItem(), 0);
    EXPECT_EQ(list->topItem(), 0);
}

TEST_F(Narrowing, PopupHidesTheEmptyListAndClosesOnAlt)
{
    make(true);
    EXPECT_FALSE(chooser->listBox()->isVisible());
    EXPECT_EQ(chooser->searchBox()->toolButton()->isVisible(), true) << "a close button";
    QTest::keyClicks(chooser->lineEdit(), "b");
    EXPECT_TRUE(chooser->listBox()->isVisible());
    // The filter becomes "bq", which matches nothing. The list is hidden again but the pop-up
    // stays open until Alt is pressed.
    QTest::keyClicks(chooser->lineEdit(), "q");
    EXPECT_FALSE(chooser->listBox()->isVisible());
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Alt);
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(Narrowing, TabAndBacktabGoRoundTheListAndEscapeClosesOnlyAPopup)
{
    make(false);
    QTest::keyClicks(chooser->lineEdit(), "b");
    ASSERT_EQ(chooser->listBox()->count(), 4u);
    // Row 3 is the last of the four, so the next Tab has to wrap.
    chooser->listBox()->setCurrentItem(3);
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(chooser->listBox()->currentItem(), 0) << "after the last the first";
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Backtab);
    EXPECT_EQ(chooser->listBox()->currentItem(), 3) << "before the first the last";
    // Neither the typing nor setCurrentItem(3) is in the log: syncItem() has been called for the
    // Tab and Backtab moves alone.
    EXPECT_EQ(chooser->synced, (QList<int>{0, 3})) << "each move told with its row";
    EXPECT_TRUE(chooser->lineEdit()->hasFocus()) << "Tab stays in the field";

    chooser->selectText("Blink twice");
    EXPECT_EQ(current(), "Blink twice");
    // A text that no row has leaves the current row as it was instead of clearing it.
    chooser->selectText("nothing of that name");
    EXPECT_EQ(current(), "Blink twice");

    QTest::keyClick(chooser->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(chooser->isVisible()) << "an embedded chooser leaves Escape to its dialog";
    // From here on chooser is a second one, opened as a pop-up in the same window.
    make(true);
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(Narrowing, RowsKeepTheIteratorsRecordAndOnlyACaseSensitivePrefixChoosesTheStart)
{
    make(false);
    // Replaced after the chooser was built. This works because the iterator is asked again when
    // the filter changes.
    words->words = QStringList{"Main", "make", "mama"};
    // All three rows are shown, since narrowing ignores case. The start row is chosen with case
    // respected, so it is row 1, "make", and not row 0, "Main".
    QTest::keyClicks(chooser->lineEdit(), "ma");
    EXPECT_EQ(current(), "make") << "\"Main\" does not start with \"ma\"";
    chooser->listBox()->setCurrentItem(2);
    chooser->listBox()->setSelected(2, true);
    const MatchResult chosen = chooser->selectedMatch();
    EXPECT_EQ(chosen.line, 2);
    EXPECT_EQ(chosen.highlights, (QList<QPair<int, int>>{{0, 2}, {2, 2}})) << "every range the iterator gave";
    const auto *row = dynamic_cast<const MatchListBoxItem *>(chooser->listBox()->item(2));
    ASSERT_NE(row, nullptr);
    // Two marked ranges that touch stay two segments and are not joined into one "mama".
    EXPECT_EQ(MatchListBoxItem::segments(row->match().text, row->match().highlights),
              (QList<MatchListBoxItem::Segment>{{"ma", true}, {"ma", true}}));
}

TEST_F(Narrowing, APopupShowsAtMostTwentyRows)
{
    make(true);
    // The iterator is refilled with 25 words, five more than the pop-up shows at once.
    words->words.clear();
    for (int i = 0; i < 25; ++i)
        words->words.append(QStringLiteral("project %1").arg(i));
    QTest::keyClicks(chooser->lineEdit(), "pro");
    ASSERT_EQ(chooser->listBox()->count(), 25u);
    const int row = chooser->listBox()->item(0)->height(chooser->listBox());
    // The limit is on the height and not on the rows: the list still holds all 25 and is sized for
    // 20. With rows 18 pixels high it would be 361 pixels.
    EXPECT_EQ(chooser->listBox()->height(), 20 * row + 1);
    EXPECT_EQ(chooser->height(), 20 * row + chooser->searchBox()->sizeHint().height() + 8);
    bool gone = false;
    words->gone = &gone;
    // Deleting a child takes it out of its parent, so the window does not delete it again. It has
    // to happen inside the test, as the flag the iterator writes to is a local variable.
    delete chooser;
    EXPECT_TRUE(gone) << "the iterator goes with its chooser";
}

namespace {
class MenuBar : public ShellHost
{
public:
    // A count and not a flag, so that a second request to close would be noticed too.
    int closed = 0;
    void closeActiveMenu() override { ++closed; }
};
} // namespace

TEST_F(Narrowing, AChooserInADropDownMenuClosesTheMenuBarsOpenMenu)
{
    MenuBar host;
    // The host is a local object, so the null install at the end is needed: otherwise a pointer to
    // a destroyed host would stay behind for later tests.
    ShellHost::install(&host);
    Q3PopupMenu menu;
    auto *inMenu = new Chooser(new Words, &menu, "chooser", {}, true);
    // Shown without exec(), which would wait here until the menu is closed.
    menu.show();
    // Closing the chooser has to do two things: hide the menu it lies in and ask the host once to
    // close its open menu.
    inMenu->close();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(host.closed, 1) << "the menu bar's menu goes with the sub-menu";
    // Also a pop-up, but its parent is a plain window. What decides is therefore the menu around
    // the chooser and not the pop-up mode.
    make(true);
    chooser->close();
    EXPECT_EQ(host.closed, 1) << "a chooser outside a menu leaves the menu bar alone";
    ShellHost::install(nullptr);
}
