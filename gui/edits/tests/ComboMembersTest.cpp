// Members of the combo boxes: hint texts of editable boxes, the wheel that needs focus, items with
// icons, tool tips, and the file selector's keys.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/MatchListBoxItem.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3ListBox.h>

#include <PaintCount.h>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QStyleOption>
#include <QToolTip>
#include <QVBoxLayout>
#include <WindowScreenshot.h>

namespace {

// Makes a filled pixmap of a chosen size, so the tests can see whether an insertion changes the
// combo box's icon size.
QPixmap square(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::darkBlue);
    return pm;
}

} // namespace

// Follows one plain box through several insertions; the expected indexes build on each other, so
// the order of the calls matters.
TEST(ComboMembers, HintTextsEmptyTextAndItems)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *editable = new CorvelComboBox(&window, "find-what", true);
    auto *plain = new CorvelComboBox(&window, "configuration");
    layout->addWidget(editable);
    layout->addWidget(plain);
    // Stops the test here when there is no line edit, since the next lines call through the
    // pointer.
    ASSERT_NE(editable->corvelLineEdit(), nullptr);
    EXPECT_EQ(editable->lineEdit(), editable->corvelLineEdit());
    editable->setHintText("Text to find");
    EXPECT_EQ(editable->corvelLineEdit()->hintText(), "Text to find");
    // A box that is not editable has no line edit to show a hint in, so the text is not kept.
    plain->setHintText("ignored");
    EXPECT_TRUE(plain->hintText().isEmpty());
    EXPECT_EQ(plain->sizeAdjustPolicy(), QComboBox::AdjustToContents);
    plain->setEmptyText("No configurations");
    showAndWait(window, QSize(240, 80));
    saveWindowScreenshot(&window);

    PaintCount counter;
    // Installed after the window has been shown and captured, so the first paints are not counted.
    plain->installEventFilter(&counter);
    plain->setEmptyText("No configurations");
    // Delivers paint requests still waiting in the queue; without it a count of 0 would prove
    // nothing about a posted update.
    QApplication::processEvents();
    EXPECT_EQ(counter.count, 0) << "the same empty text does not repaint";

    plain->setIconSize(QSize(16, 16));
    // The box is empty, so the item lands at index 0. Its 32-pixel pixmap raises the icon size
    // from 16 to 32.
    insertComboItem(plain, square(32), "big", -1);
    EXPECT_EQ(plain->iconSize(), QSize(32, 32));
    // Back to 16, so that a change made by the 48-pixel pixmap of the list form would show.
    plain->setIconSize(QSize(16, 16));
    // Inserted at 0 in the given order, the two items push "big" from index 0 to index 2.
    insertComboItems(plain, square(48), {"a", "b"}, 0);
    EXPECT_EQ(plain->iconSize(), QSize(16, 16)) << "the list form keeps the icon size";
    EXPECT_EQ(plain->itemText(0), "a");
    EXPECT_EQ(plain->itemText(1), "b");
    EXPECT_EQ(plain->itemText(2), "big");
    // The last argument selects what is added: 1 gives an item with text alone, 0 one with the
    // pixmap alone, and 7 adds nothing. Three items plus two make the count of 5 below.
    insertComboEntry(plain, {"text only", square(8)}, 1);
    insertComboEntry(plain, {"pixmap only", square(8)}, 0);
    insertComboEntry(plain, {"none", square(8)}, 7);
    ASSERT_EQ(plain->count(), 5);
    EXPECT_TRUE(plain->itemIcon(3).isNull());
    EXPECT_TRUE(plain->itemText(4).isEmpty());
    EXPECT_FALSE(plain->itemIcon(4).isNull());
}

// Sends the same wheel step to a box without and with the focus and compares the current index.
TEST(ComboMembers, WheelNeedsTheFocus)
{
    QWidget window;
    auto *box = new ComboBox(&window);
    auto *other = new QLineEdit(&window);
    box->addItems({"one", "two", "three"});
    box->setGeometry(0, 0, 120, 24);
    other->setGeometry(0, 30, 120, 24);
    showAndWait(window, QSize(140, 60));
    other->setFocus();
    // Each call builds a new event, so the accepted state of one step does not carry over to the
    // next. The angle of -120 is one notch towards the user, which selects the next item.
    auto wheel = [&] {
        QWheelEvent event(QPointF(10, 10), box->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
    };
    wheel();
    EXPECT_EQ(box->currentIndex(), 0) << "unfocused: the wheel is left to the parent";
    box->setFocus();
    wheel();
    EXPECT_EQ(box->currentIndex(), 1);
}

// Drives the list through keys sent to the line edit, from the first item to the last, and then
// accepts the current one with Return.
TEST(ComboMembers, FileSelectorKeys)
{
    FileSelectorComboBox selector(0, nullptr, "file-selector");
    Q3ListBox *list = selector.matches();
    for (int i = 0; i < 30; ++i) {
        MatchResult match;
        match.text = QStringLiteral("src/file%1.c").arg(i);
        // The item enters the list it is given, which then owns it; hence the bare new.
        new MatchListBoxItem(list, match);
    }
    list->setCurrentItem(0);
    showAndWait(selector, QSize(240, 30));
    // The list is placed and shown by hand. Its height is too small for all 30 items, and the page
    // size read below depends on it.
    list->setGeometry(QRect(selector.mapToGlobal(QPoint(0, 30)), QSize(240, 170)));
    list->show();
    selector.searchBox()->lineEdit()->setFocus();
    CorvelLineEdit *edit = selector.searchBox()->lineEdit();
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(list->currentItem(), 0) << "Up on the first item does nothing";
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(list->currentItem(), 1);
    const int visible = list->numItemsVisible();
    // With one visible row, a page step could not be told from a single step down.
    ASSERT_GT(visible, 1);
    QTest::keyClick(edit, Qt::Key_PageDown);
    // A page is as many items as are visible: with 8 rows in view, the step goes from 1 to 9.
    EXPECT_EQ(list->currentItem(), 1 + visible);
    // With 8 visible rows, six pages from item 1 would reach 49, so the move has to stop at 29,
    // the last of 30 items.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_EQ(list->currentItem(), 29) << "stops at the last item";
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(list->currentItem(), 29);
    {
        // Typed text would refresh the list from the disk.
        const QSignalBlocker quiet(edit);
        edit->setText("file");
    }
    // Puts the cursor behind "file", so that Home has a distance to move it.
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_Home);
    EXPECT_EQ(edit->cursorPosition(), 0) << "Home moves the text cursor";
    EXPECT_EQ(list->currentItem(), 29) << "not the list";
    QSignalSpy selected(&selector, &FileSelectorComboBox::fileSelected);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(selected.count(), 1);
    // Return takes the list's current item and writes its text over the typed "file".
    EXPECT_EQ(edit->text(), "src/file29.c");
    saveWindowScreenshot(&selector);
}

// Compares the tip for an item that fits the box with the tip for one that is cut off.
TEST(ComboMembers, ToolTipShowsATextTooWideForTheBox)
{
    CorvelComboBox box(nullptr, "configuration");
    box.addItems({"Debug", "A configuration whose name is far too long for the box"});
    box.setToolTipText("Selects the configuration used to build projects.", true);
    showAndWait(box, QSize(120, 26));
    // Sends the help event directly, so no hovering delay is involved, and reads back the text of
    // the application's one tool tip.
    auto tip = [&] {
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&box, &event);
        return QToolTip::text();
    };
    EXPECT_EQ(tip(), "Selects the configuration used to build projects.");
    box.setCurrentIndex(1);
    EXPECT_EQ(tip(), "A configuration whose name is far too long for the box") << "the elided text instead";
    // The tip is shared by the whole application, so it is taken down before another test reads
    // it.
    QToolTip::hideText();
}

namespace {
// Makes the protected initStyleOption callable, so the test can ask the style for the room the box
// really has instead of assuming a width.
struct MeasuredComboBox : CorvelComboBox
{
    using CorvelComboBox::CorvelComboBox;
    using QComboBox::initStyleOption;
    int fieldWidth() const
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    }
};
} // namespace

// Uses one text in two items, with and without an icon, so that the icon alone decides which tip
// appears.
TEST(ComboMembers, ToolTipRoomIsTheEditFieldLessTheIconAndNeedsATipText)
{
    MeasuredComboBox box(nullptr, "configuration");
    showAndWait(box, QSize(160, 26));
    // Fits the bare field, not the field beside an icon.
    const int withIcon = box.fieldWidth() - box.iconSize().width() - 5;
    QString text = QStringLiteral("x");
    // Tries one more letter before adding it, so the text ends as the longest row of x that still
    // fits the bare field.
    while (box.fontMetrics().horizontalAdvance(text + QLatin1Char('x')) <= box.fieldWidth())
        text += QLatin1Char('x');
    // The text must lie between the two widths; otherwise both items would give the same tip and
    // the test would prove nothing.
    ASSERT_GT(box.fontMetrics().horizontalAdvance(text), withIcon);
    QPixmap picture(box.iconSize());
    picture.fill(Qt::red);
    box.addItem(QIcon(picture), text);
    box.addItem(text);
    box.setToolTipText("Selects the configuration.", true);
    // Takes the event by reference because the caller owns it, and each tip request uses a new
    // one.
    auto tip = [&](QHelpEvent &event) {
        QApplication::sendEvent(&box, &event);
        return QToolTip::text();
    };
    QHelpEvent first(QEvent::ToolTip, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(tip(first), text) << "the icon takes room from the text";
    box.setCurrentIndex(1);
    QHelpEvent second(QEvent::ToolTip, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(tip(second), "Selects the configuration.");
    QToolTip::hideText();

    box.setToolTipText(QString(), true);
    // Returns to the item whose text is too wide, so only the missing tip text can explain the
    // result.
    box.setCurrentIndex(0);
    QHelpEvent plain(QEvent::ToolTip, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&box, &plain);
    // QWidget ignores a tool tip event when it has no tool tip, which shows that the request went
    // on to the base class.
    EXPECT_FALSE(plain.isAccepted()) << "without a tip text the box handles the event as any widget";
}
