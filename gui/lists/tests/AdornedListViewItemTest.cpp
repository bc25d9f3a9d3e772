// Inline editors of adorned rows: one row at a time, their placing, and the pop-up choice list
// that a click outside or Escape closes.
#include "ListTestSupport.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/AdornedListViewItem.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/narrowing/TargetSelectionWidget.h>
#include <gui/q3/Q3Header.h>
#include <settings/PropertyType.h>

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <WindowScreenshot.h>
#include <memory>

namespace {

// A row that records what the base class asks of it: edits counts the requests to edit, and chosen
// keeps the value picked last. The line flag decides whether the row gets a line edit with a
// button or a button alone, so one class serves both layouts.
class EditedRow : public AdornedListViewItem
{
public:
    EditedRow(Q3ListView *view, Q3ListViewItem *after, bool withLine) : AdornedListViewItem(view, after), line(withLine)
    {
    }
    void createEditors() override
    {
        if (line)
            addLineEditWithButton();
        else
            addEditButton();
    }
    void editProperty() override
    {
        ++edits;
        // The second argument is the index of the entry that starts as current, here "two".
        showChoiceList({"one", "two", "three"}, 1);
    }
    void setValue() override
    {
        // Reads from whichever pop-up is open, the choice list first. The pop-up must still exist
        // when this runs; with neither open, chosen becomes a null string.
        chosen = choiceList() ? choiceList()->currentText() : targetSelector() ? targetSelector()->chosenName() : QString();
    }
    bool line;
    int edits = 0;
    QString chosen;
};

// Two rows in a shown view: first has a line edit and a button, second only a button. The view
// owns the rows, so the raw pointers are valid only while it lives and the row is not deleted.
struct Adorned : ::testing::Test {
    std::unique_ptr<CorvelListView> view = std::make_unique<CorvelListView>(nullptr, "props");
    EditedRow *first = nullptr;
    EditedRow *second = nullptr;
    void SetUp() override
    {
        view->addColumn("Property", 120);
        view->addColumn("Value", 150);
        // Sorting is off, so the rows keep the order in which they were inserted.
        view->setSorting(-1);
        first = new EditedRow(view.get(), nullptr, true);
        first->setText(0, "first");
        second = new EditedRow(view.get(), first, false);
        second->setText(0, "second");
        // The geometry checks need a view that has been shown and laid out.
        showAndWait(*view, QSize(300, 200));
    }
};

} // namespace

// Moving the adornments to another row must remove the editors of the previous one, and passing
// null must remove them altogether. The positions are checked after a repaint, once the editors
// have been placed.
TEST_F(Adorned, EditorsOnOneRowAtATimeAndTheirPlaces)
{
    view->updateAdornments(first);
    ASSERT_NE(first->editor(), nullptr);
    ASSERT_NE(first->editButton(), nullptr);
    EXPECT_EQ(first->editor()->objectName(), "edit-lineedit:flat");
    EXPECT_TRUE(qobject_cast<CorvelLineEdit *>(first->editor())) << "the toolkit's line edit, with hint and badge";
    view->updateAdornments(second);
    EXPECT_EQ(first->editor(), nullptr);
    EXPECT_EQ(first->editButton(), nullptr);
    ASSERT_NE(second->editButton(), nullptr);
    EXPECT_EQ(second->editor(), nullptr);
    view->viewport()->repaint();
    const QRect r = view->itemRect(second);
    // QRect::bottom() is top + height - 1, so h is one less than the row height. A row 20 pixels
    // high gives h = 19 and a button of 21 by 21.
    const int h = r.bottom() - r.top();
    EXPECT_EQ(second->editButton()->size(), QSize(h + 2, h + 2)) << "a button alone gets the full square";
    // The sum is 270, the width of both columns together (120 + 150), so the button ends at the
    // right of column 1.
    EXPECT_EQ(second->editButton()->geometry().right(), 120 + 2 + 151 - 2 - 1);
    saveWindowScreenshot(view.get());

    view->updateAdornments(first);
    view->viewport()->repaint();
    const QRect fr = view->itemRect(first);
    EXPECT_EQ(first->editor()->pos(), QPoint(122, fr.top()));
    // The line edit starts two pixels into column 1 and gives up the width of the square button, h
    // + 2, out of 151.
    EXPECT_EQ(first->editor()->width(), 151 - (fr.bottom() - fr.top() + 2));
    view->updateAdornments(nullptr);
    EXPECT_EQ(first->editor(), nullptr);
}

TEST_F(Adorned, LayoutScrollsAnOutOfViewRowIntoView)
{
    EditedRow *last = second;
    // Forty more rows cannot fit in a view 200 pixels high, so the last one starts below the
    // visible part.
    for (int i = 0; i < 40; ++i)
        last = new EditedRow(view.get(), last, false);
    view->updateAdornments(last);
    // itemRect() is invalid for a row outside the viewport, which makes it a test of visibility
    // before and after the layout.
    EXPECT_FALSE(view->itemRect(last).isValid());
    last->layoutEditors();
    EXPECT_TRUE(view->itemRect(last).isValid());
}

TEST_F(Adorned, ChoiceListOpensUnderTheRowAndClosesOutsideOrOnEscape)
{
    view->updateAdornments(second);
    view->viewport()->repaint();
    // Closing without an open list must do nothing, however often it is called.
    second->closeChoiceList();
    second->closeChoiceList();
    QTest::mousePress(second->editButton(), Qt::LeftButton);
    QTest::mouseRelease(second->editButton(), Qt::LeftButton);
    EXPECT_EQ(second->edits, 1) << "the list opens on the press";
    CorvelListBox *list = second->choiceList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->width(), view->header()->sectionSize(1) + 1);
    EXPECT_EQ(list->currentItem(), 1);
    const QRect r = view->itemRect(second);
    // The row rectangle is in viewport coordinates, while the point is mapped from the view
    // itself, whose header lies above the viewport; hence the header height is added. The check
    // below allows a few pixels for frames.
    const QPoint under = view->mapToGlobal(QPoint(r.left() + 120, r.bottom() + view->header()->height()));
    EXPECT_LE((list->frameGeometry().topLeft() - under).manhattanLength(), 4) << "under the row, at column 1";

    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(second->choiceList(), nullptr);
    EXPECT_TRUE(second->chosen.isEmpty()) << "Escape chooses nothing";

    // A press outside on the button closes the list and is not taken as a new press.
    second->editProperty();
    list = second->choiceList();
    const QPoint onButton = second->editButton()->mapToGlobal(second->editButton()->rect().center());
    // The event goes to the list itself with a position outside its rectangle, the way an open
    // pop-up receives a click made elsewhere.
    QMouseEvent outside(QEvent::MouseButtonPress, list->mapFromGlobal(onButton), onButton, Qt::LeftButton,
                        Qt::LeftButton, {});
    QApplication::sendEvent(list, &outside);
    EXPECT_EQ(second->choiceList(), nullptr);
    const int edits = second->edits;
    // The click that closed the list also lands on the button. Without the swallowed press, it
    // would open the list again at once.
    QTest::mousePress(second->editButton(), Qt::LeftButton);
    EXPECT_EQ(second->edits, edits) << "the closing press is swallowed once";
    // The release ends the swallowed click, so that the next press counts as a new one.
    QTest::mouseRelease(second->editButton(), Qt::LeftButton);
    QTest::mousePress(second->editButton(), Qt::LeftButton);
    EXPECT_EQ(second->edits, edits + 1);
    list = second->choiceList();
    ASSERT_NE(list, nullptr);

    // Once the mouse has been inside, moving without a button moves the current entry along.
    QTest::mouseMove(list->viewport(), list->itemRect(list->item(1)).center());
    QMouseEvent hover(QEvent::MouseMove, list->itemRect(list->item(0)).center(),
                      list->viewport()->mapToGlobal(list->itemRect(list->item(0)).center()), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(list->viewport(), &hover);
    EXPECT_EQ(list->currentItem(), 0);

    // A press and release inside choose the entry under the release.
    const QPoint entry = list->itemRect(list->item(2)).center();
    // The current entry was 0 after the hover, so "three" can only come from the position of the
    // click.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, entry);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, entry);
    EXPECT_EQ(second->chosen, "three");
}

TEST_F(Adorned, TargetSelectorOpensUnderTheRowOneWiderThanColumnOne)
{
    // Each entry holds a target name, then "~~" and its category. Two targets in two categories
    // make four list entries, because each category adds a title.
    PropertyClass targets("Target", PropertyType::String, QStringList{"STM32F4~~ST", "LPC1768~~NXP"}, QString(),
                          QString(), QString(), QString(), QString(), 0, 0);
    view->updateAdornments(second);
    view->viewport()->repaint();
    second->showTargetSelector(&targets, "LPC1768");
    TargetSelectionWidget *selector = second->targetSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->width(), view->header()->sectionSize(1) + 1);
    EXPECT_EQ(selector->currentText(), "LPC1768");
    EXPECT_EQ(selector->listBox()->count(), 4u) << "a title for each category";
    // The search field has the focus, so Escape arrives there and must still close the whole
    // pop-up.
    EXPECT_TRUE(selector->lineEdit()->hasFocus());
    QTest::keyClick(selector->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(second->targetSelector(), nullptr);
    EXPECT_TRUE(second->chosen.isEmpty());

    second->showTargetSelector(&targets, "LPC1768");
    selector = second->targetSelector();
    CorvelListBox *list = selector->listBox();
    // Titles take up indexes too: entry 3 is a target, STM32F4, and differs from the preselected
    // LPC1768, so the click has to change the value.
    const QPoint entry = list->itemRect(list->item(3)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
    EXPECT_EQ(second->chosen, "STM32F4") << "one click chooses in the pop-up";
}

TEST_F(Adorned, DeletingARowClosesItsOpenChoiceList)
{
    view->updateAdornments(second);
    second->editProperty();
    // The list may be destroyed together with the row or only hidden at first. QPointer turns null
    // in the first case, so the check at the end can accept both.
    QPointer<CorvelListBox> list = second->choiceList();
    ASSERT_TRUE(list);
    delete second;
    // The row is gone, so the fixture's pointer is cleared to keep it from dangling.
    second = nullptr;
    EXPECT_TRUE(!list || !list->isVisible()) << "no pop-up is left open without its row";
}
