// The target selector: narrowing and grouping by category, the current row after a rebuild, the
// keys that skip title rows, and choosing by click, double click and Return.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/narrowing/TargetSelectionWidget.h>
#include <gui/q3/Q3ListBoxItem.h>

#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <WindowScreenshot.h>

#include <memory>

namespace {

// Read together with vendors by position: entry i belongs to category i, so both lists must keep
// the same length and order. The mixed case and the unsorted order are there for the sorting
// checks.
const QStringList devices{"STM32F407", "LPC1768", "stm32f103", "nRF52840", "LPC11U24"};
const QStringList vendors{"ST", "NXP", "ST", "Nordic", "NXP"};

struct TargetSelector : ::testing::Test {
    QWidget window;
    TargetSelectionWidget *widget = nullptr;
    // Without arguments it gives five devices in three categories. An empty category list gives a
    // list without titles. The widget is a child of the window and is deleted with it.
    void make(bool popup, const QStringList &names = devices, const QStringList &categories = vendors,
              bool fitHeight = false)
    {
        widget = new TargetSelectionWidget(true, fitHeight, popup, false, names, categories, &window, "targets");
        widget->setGeometry(0, 0, 240, 400);
        showAndWait(window, QSize(240, 400));
        widget->lineEdit()->setFocus();
    }
    // Puts "# " before title rows, so that one comparison checks texts, order and kind of row. The
    // blank in front of the entries is part of the list's own text.
    QStringList rows() const
    {
        QStringList texts;
        for (uint i = 0; i < widget->listBox()->count(); ++i)
            texts.append((widget->isTitleRow(int(i)) ? "# " : "") + widget->listBox()->text(int(i)));
        return texts;
    }
    int current() const { return widget->listBox()->currentItem(); }
    void type(const QString &text)
    {
        // Emptied first, since keyClicks() adds to what is there and the filter of the previous
        // case would otherwise still apply.
        widget->lineEdit()->clear();
        QTest::keyClicks(widget->lineEdit(), text);
    }
    void click(int row, bool twice = false)
    {
        CorvelListBox *list = widget->listBox();
        // The rectangle is in viewport coordinates, which is why the clicks below go to the
        // viewport.
        const QPoint at = list->itemRect(list->item(row)).center();
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

TEST_F(TargetSelector, NarrowsAndGroupsUnderCategoryTitles)
{
    make(false);
    EXPECT_EQ(widget->lineEdit()->badgeText(), "Working");
    EXPECT_FALSE(widget->listBox()->isVisible()) << "hidden until a rebuild finds rows";
    // A null string means no selection is asked for. Until this call the list stays hidden and the
    // badge says "Working".
    widget->rebuild(QString());
    // Three titles and five entries make eight rows. Under ST, "STM32F407" comes before
    // "stm32f103", because capitals sort before small letters.
    EXPECT_EQ(rows(), (QStringList{"# Nordic", " nRF52840", "# NXP", " LPC11U24", " LPC1768", "# ST", " STM32F407",
                                   " stm32f103"}))
        << "categories in case-insensitive order, names in character order";
    EXPECT_TRUE(widget->listBox()->isVisible());
    EXPECT_TRUE(widget->lineEdit()->badgeText().isEmpty());
    saveWindowScreenshot(&window);

    // A match works in both directions: the name may contain the filter or the filter the name, as
    // with "lpc1768-extra". Blanks around the filter are ignored, and a category without matches
    // loses its title.
    const struct {
        const char *filter;
        QStringList rows;
    } cases[] = {
        {"stm32", {"# ST", " STM32F407", " stm32f103"}},
        {"lpc1768-extra", {"# NXP", " LPC1768"}},  // the filter contains the name
        {"  Nrf52  ", {"# Nordic", " nRF52840"}},
    };
    for (const auto &c : cases) {
        type(c.filter);
        EXPECT_EQ(rows(), c.rows) << c.filter;
    }
    type("zz");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(widget->listBox()->isVisible());
    EXPECT_EQ(widget->lineEdit()->badgeText(), "No match");
    EXPECT_EQ(widget->lineEdit()->badgeFillStyle().style(), 0xF01);
    // One Backspace leaves "z", which matches nothing either. The second empties the field and
    // brings back the eight rows.
    QTest::keyClick(widget->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(widget->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(rows().size(), 8);
    EXPECT_TRUE(widget->lineEdit()->badgeText().isEmpty()) << "rows back, badge gone";
}

// Every entry row shows the device icon left of its name; title rows show none.
TEST_F(TargetSelector, EntryRowsAreDrawnWithTheEntryIcon)
{
    // Theme path and name are global settings of QIcon, so they also hold for whatever runs later
    // in the same process.
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("breeze"));
    make(false);
    widget->rebuild(QString());
    CorvelListBox *list = widget->listBox();
    for (uint i = 0; i < list->count(); ++i) {
        const QPixmap *icon = list->item(int(i))->pixmap();
        // A missing pixmap and an empty one both count as no icon, and the result must be the
        // opposite of being a title row.
        EXPECT_EQ(icon != nullptr && !icon->isNull(), !widget->isTitleRow(int(i))) << list->text(int(i)).toStdString();
    }
    saveWindowScreenshot(&window);
    // Drawn: the icon's column of an entry row differs from the same column of a title row.
    const QImage shot = list->viewport()->grab().toImage();
    // Row 0 is the title "Nordic" and row 1 its entry "nRF52840".
    const QRect title = list->itemRect(list->item(0)), entry = list->itemRect(list->item(1));
    EXPECT_GE(entry.height(), 18);
    // Compares a square of 16 by 16 pixels, 256 in all, at the same offset in both rows. More than
    // 20 must differ, which leaves room for small differences in drawing.
    int differing = 0;
    for (int x = 3; x < 19; ++x)
        for (int y = 1; y < 17; ++y)
            differing += shot.pixel(entry.left() + x, entry.top() + y) != shot.pixel(title.left() + x, title.top() + y) ? 1 : 0;
    EXPECT_GT(differing, 20);
}

TEST_F(TargetSelector, WithoutCategoriesOneSortedListAndTheSelectionBecomesCurrent)
{
    make(false, devices, {});
    // The argument is the selection and not a filter: all five rows stay, and "LPC1768" becomes
    // current although the case differs.
    widget->rebuild("lpc1768");
    EXPECT_EQ(rows(), (QStringList{" LPC11U24", " LPC1768", " STM32F407", " nRF52840", " stm32f103"}));
    EXPECT_EQ(widget->currentText(), "LPC1768");
}

TEST_F(TargetSelector, AnEntryEqualToTheSelectionWinsOverOneContainingIt)
{
    // "ALPC1768" sorts first and contains the selection, so taking the first row that contains it
    // would stop at the wrong entry.
    make(false, {"ALPC1768", "LPC1768"}, {});
    widget->rebuild("lpc1768");
    EXPECT_EQ(widget->currentText(), "LPC1768");
}

TEST_F(TargetSelector, EmbeddedListLeavesTheKeysToTheHostAndReportsReturn)
{
    // Built directly, because make() passes false for the fourth flag, which this test needs.
    widget = new TargetSelectionWidget(true, false, false, true, devices, {}, &window, "embedded");
    widget->setGeometry(0, 0, 240, 300);
    showAndWait(window, QSize(240, 300));
    EXPECT_TRUE(widget->listBox()->isVisible()) << "always laid out";
    widget->rebuild("LPC1768");
    // The sorted list begins with "LPC11U24", so "LPC1768" is row 1, with room for Down to move if
    // the widget handled it.
    ASSERT_EQ(current(), 1);
    widget->lineEdit()->setFocus();
    QTest::keyClick(widget->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(current(), 1);
    // The signal is overloaded, so the version that carries the text has to be named.
    QSignalSpy returned(widget, qOverload<const QString &>(&TargetSelectionWidget::returnPressed));
    widget->listBox()->setFocus();
    QTest::keyClick(widget->listBox(), Qt::Key_Return);
    ASSERT_EQ(returned.count(), 1);
    EXPECT_EQ(returned[0][0].toString(), "LPC1768");
}

TEST_F(TargetSelector, WithoutASelectionTheFirstGivenEntryIsChosen)
{
    make(false);
    widget->rebuild(QString());
    // First in the list as given, not as shown: in the grouped rows "STM32F407" stands at row 6,
    // and the first entry shown is "nRF52840".
    EXPECT_EQ(widget->currentText(), "STM32F407");
    EXPECT_EQ(widget->chosenName(), "STM32F407");
    // "NXP" is the text of a title row, so it is not taken as a selection.
    widget->rebuild("NXP");
    EXPECT_EQ(widget->currentText(), "STM32F407") << "a title is never made current for a value";
}

TEST_F(TargetSelector, ArrowsSkipTitlesTabRoundsTheListAndReturnOnATitleDoesNothing)
{
    make(true);
    widget->rebuild("nrf52840");
    // The rows are 0 Nordic, 1 nRF52840, 2 NXP, 3 LPC11U24, 4 LPC1768, 5 ST, 6 STM32F407 and 7
    // stm32f103, with titles at 0, 2 and 5.
    ASSERT_EQ(current(), 1);
    QSignalSpy selected(widget, &TargetSelectionWidget::selected);
    const struct {
        Qt::Key key;
        int row;
    } steps[] = {
        {Qt::Key_Up, 1},       // row 0 is a title: stays
        {Qt::Key_Down, 3},     // over the NXP title
        {Qt::Key_Up, 1},       // back over it
        {Qt::Key_Backtab, 0},  // Tab and Backtab stop on titles too
        {Qt::Key_Backtab, 7},  // and wrap
        {Qt::Key_Down, 7},     // the last row stays
        {Qt::Key_Tab, 0},
    };
    // Each step starts where the one before ended, so the order of the table matters. The last one
    // leaves the current row on title 0 for the Return below.
    for (const auto &s : steps) {
        widget->lineEdit()->setBadgeText("3");
        QTest::keyClick(widget->lineEdit(), s.key);
        EXPECT_EQ(current(), s.row) << s.key;
    }
    QTest::keyClick(widget->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(selected.count(), 0) << "Return on a title";
    EXPECT_TRUE(widget->isVisible());
    // Goes from the title to row 1, so the same Return now finds an entry to choose.
    QTest::keyClick(widget->lineEdit(), Qt::Key_Down);
    QTest::keyClick(widget->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].toString(), "nRF52840");
    EXPECT_FALSE(widget->isVisible()) << "a pop-up closes on a choice";
}

TEST_F(TargetSelector, FitHeightShowsAtMostTheMaximumRowsAndPagesThroughTheRest)
{
    QStringList names;
    // Padded to two digits, so that sorting by character gives the order of the numbers.
    for (int i = 0; i < 30; ++i)
        names.append(QString("Board %1").arg(i, 2, 10, QChar('0')));
    make(false, names, {}, true);
    widget->rebuild(QString());
    CorvelListBox *list = widget->listBox();
    // Thirty rows are there but the height is that of twenty, so the rest is reached by paging.
    EXPECT_EQ(list->height(), 20 * list->itemHeight(0));
    const int separator = 3;
    const int margins = 2;
    EXPECT_EQ(widget->height(), list->height() + widget->searchBox()->sizeHint().height() + separator + margins);
    list->setCurrentItem(0);
    QTest::keyClick(widget->lineEdit(), Qt::Key_PageDown);
    EXPECT_EQ(current(), list->numItemsVisible());
    // With twenty rows visible a second page would lead to row 40 and is held at 29. Going back
    // gives 9 and then 0, not a negative row.
    QTest::keyClick(widget->lineEdit(), Qt::Key_PageDown);
    EXPECT_EQ(current(), 29) << "at most the last row";
    QTest::keyClick(widget->lineEdit(), Qt::Key_PageUp);
    QTest::keyClick(widget->lineEdit(), Qt::Key_PageUp);
    EXPECT_EQ(current(), 0);
    saveWindowScreenshot(&window);
}

TEST_F(TargetSelector, ClicksChooseEntriesWithTheirBlanksFoldedAndNeverTitles)
{
    // Row 0 is the title "Kit", row 1 "Board A" and row 2 "Board B".
    make(false, {"  Board   A  ", "Board B"}, {"Kit", "Kit"});
    widget->rebuild("board b");
    QSignalSpy selected(widget, &TargetSelectionWidget::selected);
    QSignalSpy doubled(widget, &TargetSelectionWidget::doubleClicked);
    click(0);
    // The selection given to rebuild() has not become the chosen name either, so it is still empty
    // here.
    EXPECT_TRUE(widget->chosenName().isEmpty()) << "a title changes nothing";
    click(1);
    // Blanks at the ends are removed and runs inside become one, so the name differs from the
    // string passed in.
    EXPECT_EQ(widget->chosenName(), "Board A");
    EXPECT_EQ(selected.count(), 0) << "a single click only stores the name outside pop-ups";
    // Outside a pop-up it takes a double click to choose: both signals are sent once.
    click(2, true);
    ASSERT_EQ(selected.count(), 1);
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled[0][0].toString(), "Board B");
    click(0, true);
    // Still one, so the double click on the title has added nothing.
    EXPECT_EQ(selected.count(), 1);
    EXPECT_TRUE(widget->isVisible());
}

TEST_F(TargetSelector, PopUpClosesOnEscapeAndOnAClickBesideTheRows)
{
    make(true);
    widget->rebuild(QString());
    QTest::keyClick(widget->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(widget->isVisible());
    // The same widget is opened again after Escape, which hid it without deleting it.
    widget->show();
    // A null item stands for a click that hit no row, and a pop-up closes on it.
    widget->itemClicked(nullptr);
    EXPECT_FALSE(widget->isVisible());
}
