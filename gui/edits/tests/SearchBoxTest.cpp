// Search and filter boxes: button modes, Escape, keys passed on to the filtered list, hints.
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/AddressComboBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/ForwardBackBox.h>
#include <gui/edits/SearchBox.h>
#include <gui/edits/TraceFilterBox.h>
#include <gui/icons/BuiltinIcons.h>
#include <gui/lists/MatchListBoxItem.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3ListBox.h>
#include <settings/StringProvider.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <WindowScreenshot.h>

namespace {

// Installs itself as the global string provider for its lifetime and takes itself out again, so no
// pointer to it outlives the fixture.
class Strings : public StringProvider
{
public:
    Strings() { setGlobal(this); }
    ~Strings() override { setGlobal(nullptr); }
    QString string(const QString &key) const override
    {
        // Knows one key and answers an empty string to others, so a hint can appear only if the
        // name was cut at the ":".
        return key == "symbol-filter.description" ? QStringLiteral("Filter symbols") : QString();
    }
};

// Puts a search box above a list of four rows in a shown window. Member order matters: the
// provider has to exist before the box is built, because the box asks for its hint in the
// constructor.
struct Search : ::testing::Test {
    Strings strings;
    QWidget window;
    SearchBox *box = new SearchBox(&window, "symbol-filter:main", SearchBox::ClearButton);
    QListWidget *list = new QListWidget(&window);
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(list);
        list->addItems({"main", "reset_handler", "systick", "uart_init"});
        // A known starting row, from which the navigation tests count.
        list->setCurrentRow(0);
        showAndWait(window, QSize(260, 200));
        // The box passes the focus to its line edit through the focus proxy.
        box->setFocus();
    }
};

} // namespace

// Takes the clear button through its cycle: hidden while empty, shown by typing, hidden again by
// its own click.
TEST_F(Search, ClearButtonShowsWithTextAndClearsKeepingFocus)
{
    EXPECT_EQ(box->lineEdit()->hintText(), "Filter symbols") << "hint from the name before ':'";
    EXPECT_EQ(box->focusProxy(), box->lineEdit());
    EXPECT_EQ(box->frameStyle(), QFrame::Box | QFrame::Plain);
    EXPECT_FALSE(box->toolButton()->isVisible());
    // Icons have no comparison of their own, so both are drawn at 16 by 16 and their pixels
    // compared.
    EXPECT_EQ(box->toolButton()->icon().pixmap(16, 16).toImage(), crossIcon().pixmap(16, 16).toImage())
        << "the toolkit's own cross";
    saveWindowScreenshot(&window, "empty");
    // Typed as key events, so the button appears through the line edit's textChanged signal.
    QTest::keyClicks(box->lineEdit(), "sys");
    EXPECT_TRUE(box->toolButton()->isVisible());
    EXPECT_EQ(box->toolButton()->size(), QSize(16, 16));
    saveWindowScreenshot(&window, "text");
    QTest::mouseClick(box->toolButton(), Qt::LeftButton);
    EXPECT_TRUE(box->lineEdit()->text().isEmpty());
    EXPECT_TRUE(box->lineEdit()->hasFocus());
    EXPECT_FALSE(box->toolButton()->isVisible());
}

// Switches one box through several modes in a row, so a connection left from an earlier mode would
// be noticed.
TEST_F(Search, ButtonModesEmitTheirSignal)
{
    QSignalSpy closed(box, &SearchBox::closeClicked);
    QSignalSpy cancelled(box, &SearchBox::cancelClicked);
    // Changing the mode refreshes the button at once, without any change of the text.
    box->connectButtons(SearchBox::CloseButton);
    EXPECT_TRUE(box->toolButton()->isVisible()) << "close shows with an empty text too";
    box->connectButtons(SearchBox::CancelButton);
    box->toolButton()->click();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(closed.count(), 0) << "the earlier mode's connection is gone";
    box->connectButtons(SearchBox::NoButton);
    EXPECT_FALSE(box->toolButton()->isVisible());
}

// Runs one table through the Escape modes. The first row shows that Escape leaves text and box
// alone when no mode asks for it.
TEST_F(Search, EscapeModes)
{
    QSignalSpy closed(box, &SearchBox::closeClicked);
    CorvelLineEdit *edit = box->lineEdit();
    // Each row holds the mode, the text before Escape, the text expected after it and the number
    // of closeClicked signals. The last row has two blanks: they count as empty, so the box closes
    // and the blanks stay.
    struct {
        int mode;
        const char *text;
        const char *after;
        int closes;
    } cases[] = {{SearchBox::EscapeNothing, "abc", "abc", 0},
                 {SearchBox::EscapeClears, "abc", "", 0},
                 {SearchBox::EscapeCloses, "abc", "abc", 1},
                 {SearchBox::EscapeClearsThenCloses, "abc", "", 0},
                 {SearchBox::EscapeClearsThenCloses, "  ", "  ", 1}};
    for (const auto &c : cases) {
        box->setEscapeMode(c.mode);
        edit->setText(c.text);
        // The spy collects across rows, so it is emptied for each one.
        closed.clear();
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_EQ(edit->text(), c.after) << c.mode << " " << c.text;
        EXPECT_EQ(closed.count(), c.closes) << c.mode << " " << c.text;
    }
}

// Moves the list's current row from 0 to 3 by keys sent to the line edit alone.
TEST_F(Search, NavigationKeysMoveTheTargetWhileTheCursorStaysInTheBox)
{
    CorvelLineEdit *edit = box->lineEdit();
    QTest::keyClick(edit, Qt::Key_Down);
    // The list is the box's sibling, not its parent, so a key the edit does not use cannot reach
    // it by propagation.
    EXPECT_EQ(list->currentRow(), 0) << "no key target, nothing moves";

    box->setKeyTarget(list, false);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    // Two steps down from row 0; the step up then gives row 1.
    EXPECT_EQ(list->currentRow(), 2);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 1);
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    // Row 3 is the last of four. The list receives an End without Control, and from row 1 a single
    // step down would reach only row 2.
    EXPECT_EQ(list->currentRow(), 3) << "Control+End moves the list as End";
    // Keys are sent to the list as events, so the focus never has to leave the line edit.
    EXPECT_TRUE(edit->hasFocus());

    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(returned.count(), 1) << "Return stays in the box without forward-return";
    // The same target with the flag changed; a second call replaces both settings.
    box->setKeyTarget(list, true);
    QTest::keyClick(edit, Qt::Key_Return);
    // The count stays at 1 because the filter consumes the forwarded Return before the line edit
    // sees it.
    EXPECT_EQ(returned.count(), 1) << "forwarded to the list";
}

// Uses a recording widget as the target to look at the exact modifiers that arrive.
TEST_F(Search, ControlNavigationPassesThePlainKeyWithItsOtherModifiers)
{
    // Keeps the modifiers of each key press it gets, so the list tells both what arrived and how
    // often.
    struct Recorder : QWidget {
        QList<Qt::KeyboardModifiers> seen;
        void keyPressEvent(QKeyEvent *event) override { seen << event->modifiers(); }
    } target;
    box->setKeyTarget(&target, false);
    // Built by hand to carry the keypad flag together with Control, as Home on a numeric keypad
    // would.
    QKeyEvent keypadHome(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier | Qt::KeypadModifier);
    QApplication::sendEvent(box->lineEdit(), &keypadHome);
    // Comparing the whole list also proves that the target gets one press: the original event with
    // Control is not sent after the plain one.
    EXPECT_EQ(target.seen, QList<Qt::KeyboardModifiers>{Qt::KeypadModifier}) << "only Control is dropped";
}

// Covers the two framed boxes in one window, placed apart so that their frames and buttons do not
// overlap.
TEST(SmallBoxes, ForwardBackAndTraceFilter)
{
    QWidget window;
    auto *history = new ForwardBackBox(&window, "help-address");
    auto *filter = new TraceFilterBox(&window, "trace-filter");
    history->setGeometry(5, 5, 250, 24);
    filter->setGeometry(5, 40, 250, 24);
    showAndWait(window, QSize(260, 70));
    QSignalSpy back(history, &ForwardBackBox::backClicked);
    QSignalSpy forward(history, &ForwardBackBox::forwardClicked);
    EXPECT_EQ(history->backButton()->toolTip(), "Back");
    EXPECT_EQ(history->forwardButton()->objectName(), "forward-toolbutton-no-background");
    QTest::mouseClick(history->backButton(), Qt::LeftButton);
    EXPECT_EQ(back.count(), 1);
    // Each button must emit its own signal; swapped connections would be caught here.
    EXPECT_EQ(forward.count(), 0);
    history->lineEdit()->setText("page");
    history->clearAndFocus();
    EXPECT_TRUE(history->lineEdit()->text().isEmpty());
    EXPECT_TRUE(history->lineEdit()->hasFocus());

    // The icon's strokes: green for the tick of a set filter, red for the cross of a clear one.
    const auto strokeColour = [filter] {
        const QImage picture = filter->filterButton()->icon().pixmap(16, 16).toImage();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) == 255)
                    return QColor(picture.pixel(x, y));
        return QColor();
    };
    EXPECT_TRUE(filter->includeMode()) << "one flip after construction";
    EXPECT_GT(strokeColour().green(), strokeColour().red()) << "a tick";
    // Created after the box, so the flip made by the constructor is not in the count.
    QSignalSpy flipped(filter, &TraceFilterBox::filterFlipped);
    QTest::mouseClick(filter->filterButton(), Qt::LeftButton);
    EXPECT_GT(strokeColour().red(), strokeColour().green()) << "a cross";
    EXPECT_FALSE(filter->includeMode());
    EXPECT_EQ(flipped.count(), 1);
    EXPECT_EQ(filter->filterButton()->toolTip(), "Include/Exclude Symbols");
    EXPECT_EQ(filter->backgroundRole(), QPalette::Base);
    EXPECT_TRUE(filter->autoFillBackground()) << "the box is filled like its line edit";

    const QImage image = window.grab().toImage();
    // Samples the box's left edge 10 pixels down, on the frame line and clear of the corners.
    EXPECT_EQ(image.pixel(history->x(), history->y() + 10), window.palette().color(QPalette::Mid).rgb())
        << "plain frame in the Mid colour";
    saveWindowScreenshot(&window);
}

// Walks the address field through typing, choosing by key, cancelling and clicking. One spy
// collects choices from the first Return to the end, so the later index depends on no other step
// emitting.
TEST(AddressBox, ProposesMatchesAndSetTextRefreshesNothing)
{
    QWidget window;
    auto *box = new AddressComboBox(&window, "memory-address");
    box->setAddresses({"0x20000000 SRAM", "0x08000000 FLASH", "0x40021000 RCC", "0x20001000 stack"});
    box->setGeometry(5, 5, 240, 24);
    showAndWait(window, QSize(250, 40));
    EXPECT_TRUE(box->toolButton()->isVisible()) << "button mode 4 shows its button";

    box->setText("0x2000");
    EXPECT_EQ(box->currentAddress(), "0x2000");
    EXPECT_EQ(box->text(), "0x2000");
    // The text would match two addresses, so the empty list shows that setting it from code starts
    // no search.
    EXPECT_EQ(box->matchList()->count(), 0u) << "setText runs no match refresh";
    EXPECT_FALSE(box->matchList()->isVisible());

    box->clear();
    box->lineEdit()->setFocus();
    // Real key presses, which unlike setText do run the search. Two of the four addresses begin
    // with "0x200".
    QTest::keyClicks(box->lineEdit(), "0x200");
    // Asserted because the next line reads item 0.
    ASSERT_EQ(box->matchList()->count(), 2u);
    EXPECT_NE(dynamic_cast<MatchListBoxItem *>(box->matchList()->item(0)), nullptr);
    EXPECT_TRUE(box->matchList()->isVisible());
    EXPECT_TRUE(box->lineEdit()->hasFocus()) << "the pop-up leaves the focus in the field";
    EXPECT_EQ(box->text(), "0x200") << "the matches leave the typed text alone";
    // Each entry the keys make current shows in the field.
    QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    // The first Down makes the first match current, and the field takes that entry's whole text,
    // label included.
    EXPECT_EQ(box->text(), "0x20000000 SRAM");
    QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(box->matchList()->currentItem(), 1);
    EXPECT_EQ(box->text(), "0x20001000 stack");
    // A search for the full text "0x20001000 stack" would have left one entry, so two entries
    // prove that none ran.
    EXPECT_EQ(box->matchList()->count(), 2u) << "showing an entry runs no match refresh";
    QSignalSpy chosen(box, &AddressComboBox::addressChosen);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "0x20001000 stack");
    EXPECT_FALSE(box->matchList()->isVisible());

    // Escape and F4 close the list and give back what was typed.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F4}) {
        box->clear();
        QTest::keyClicks(box->lineEdit(), "0x08");
        ASSERT_TRUE(box->matchList()->isVisible());
        QTest::keyClick(box->lineEdit(), Qt::Key_Down);
        // The field must hold the entry before the key is pressed; only then does the typed "0x08"
        // afterwards count as restored.
        EXPECT_EQ(box->text(), "0x08000000 FLASH");
        QTest::keyClick(box->lineEdit(), key);
        EXPECT_FALSE(box->matchList()->isVisible()) << key;
        EXPECT_EQ(box->text(), "0x08") << key;
    }

    // A click on an entry closes the list with that entry in the field; other items are passed over.
    box->clear();
    QTest::keyClicks(box->lineEdit(), "0x4");
    // Just "0x40021000 RCC" begins with "0x4", so item 0 below is known.
    ASSERT_EQ(box->matchList()->count(), 1u);
    // A null item stands for a click beside the entries; it must neither close the list nor crash.
    box->itemClicked(nullptr);
    EXPECT_TRUE(box->matchList()->isVisible());
    const QRect entry = box->matchList()->itemRect(box->matchList()->item(0));
    // The click goes to the viewport because itemRect gives its rectangle in the viewport's
    // coordinates.
    QTest::mouseClick(box->matchList()->viewport(), Qt::LeftButton, {}, entry.center());
    EXPECT_FALSE(box->matchList()->isVisible());
    EXPECT_EQ(box->text(), "0x40021000 RCC");

    box->setText("0x1234");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    // Index 1 is the second choice of the whole test, so neither Escape, F4 nor the click on an
    // entry emitted addressChosen.
    EXPECT_EQ(chosen.at(1).at(0).toString(), "0x1234") << "an address without match is taken as typed";
}
