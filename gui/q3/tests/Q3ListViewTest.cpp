// The Qt 3 list view: item order and sorting, the row list, opening by mouse and keyboard, the
// branch lines and expand boxes it draws, check-list items and renaming.
#include <gui/q3/Q3CheckListItem.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListView.h>
#include <gui/q3/Q3ListViewItemIterator.h>

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <WindowScreenshot.h>
#include <gtest/gtest.h>

namespace {

// Walks the items with the iterator, which also enters closed items; rows below lists only what
// has a row on screen.
QStringList texts(Q3ListView &view)
{
    QStringList out;
    for (Q3ListViewItemIterator it(&view); *it; ++it)
        out << (*it)->text(0);
    return out;
}

// Takes the drops of one format and remembers the last it took.
struct DropItem : Q3ListViewItem {
    using Q3ListViewItem::Q3ListViewItem;
    // Data in another format is refused, which lets a test send a drop that the item must not
    // take.
    bool acceptDrop(const QMimeData *data) const override { return data->hasFormat("x-test/row"); }
    void dropped(QDropEvent *) override { ++drops; }
    int drops = 0;
};

// Follows itemBelow from the first child, so the children of a closed item are left out.
QStringList rows(Q3ListView &view)
{
    QStringList out;
    for (Q3ListViewItem *i = view.firstChild(); i; i = i->itemBelow())
        out << i->text(0);
    return out;
}

// A view with two columns that is already on screen, so that item rectangles and mouse positions
// are real.
struct ShownView : ::testing::Test {
    Q3ListView view;
    void SetUp() override
    {
        view.addColumn("Name", 160);
        view.addColumn("Size", 80);
        view.resize(320, 240);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // The row's middle as the branch painter takes it.
    int middleOf(Q3ListViewItem *item) const
    {
        // QRect::center() would give a pixel less for an even height: with top 0 and height 20
        // this is 10, while center() gives 9.
        const QRect r = view.itemRect(item);
        return r.top() + r.height() / 2;
    }
    QPoint centreOf(Q3ListViewItem *item, int x) const { return QPoint(x, middleOf(item)); }
    QLineEdit *renameBox() const
    {
        // Hidden boxes are passed over, so one left from an earlier rename does not pass for the
        // open editor.
        for (QLineEdit *box : view.viewport()->findChildren<QLineEdit *>("qt_renamebox"))
            if (box->isVisible())
                return box;
        return nullptr;
    }
};

} // namespace

TEST(Q3ListViewItems, InsertionOrderSortingAndTheRowList)
{
    Q3ListView view;
    view.addColumn("Name");
    // Sorting is off, so the order comes from the insertions alone.
    view.setSorting(-1);
    auto *b = new Q3ListViewItem(&view, "b");
    auto *a = new Q3ListViewItem(&view, "a");               // without "after": first
    auto *c = new Q3ListViewItem(&view, b, "c");            // after b
    new Q3ListViewItem(c, "c1");
    // "b" came first, "a" went in front of it, "c" was put after "b", and "c1" follows its parent.
    EXPECT_EQ(texts(view), QStringList({"a", "b", "c", "c1"}));
    EXPECT_EQ(rows(view), QStringList({"a", "b", "c"})) << "closed items hide their children";
    view.setOpen(c, true);
    EXPECT_EQ(rows(view), QStringList({"a", "b", "c", "c1"}));
    EXPECT_EQ(c->firstChild()->parent(), c);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->firstChild()->depth(), 1);

    view.setSorting(0, false);
    // Descending order applies among siblings; "c1" stays under "c" and is not compared with "b".
    EXPECT_EQ(rows(view), QStringList({"c", "c1", "b", "a"}));
    new Q3ListViewItem(&view, "bb");                        // sorted in at the next layout
    EXPECT_EQ(rows(view), QStringList({"c", "c1", "bb", "b", "a"}));

    delete b;
    // Only top-level items count: "c", "bb" and "a", without "c1".
    EXPECT_EQ(view.childCount(), 3);
    EXPECT_EQ(rows(view), QStringList({"c", "c1", "bb", "a"}));
    // Taking an item detaches it together with its child but does not delete it, so the test has
    // to delete "c" itself.
    view.takeItem(c);
    EXPECT_EQ(rows(view), QStringList({"bb", "a"}));
    EXPECT_EQ(c->listView(), nullptr);
    delete c;
    view.clear();
    EXPECT_EQ(view.firstChild(), nullptr);
    EXPECT_EQ(view.lastItem(), nullptr);
}

TEST(Q3ListViewItems, IteratorFlagsAndHiddenItems)
{
    Q3ListView view;
    view.addColumn("Name");
    view.setSorting(-1);
    auto *one = new Q3CheckListItem(&view, "one", Q3CheckListItem::CheckBox);
    auto *two = new Q3CheckListItem(&view, one, "two", Q3CheckListItem::CheckBox);
    auto *three = new Q3ListViewItem(&view, two, "three");
    // Of the three items, only "two" is checked, and only "three" is hidden below.
    two->setOn(true);
    three->setVisible(false);
    QStringList checked;
    for (Q3ListViewItemIterator it(&view, Q3ListViewItemIterator::Checked); *it; ++it)
        checked << (*it)->text(0);
    EXPECT_EQ(checked, QStringList({"two"}));
    QStringList visible;
    for (Q3ListViewItemIterator it(&view, Q3ListViewItemIterator::Visible); *it; ++it)
        visible << (*it)->text(0);
    EXPECT_EQ(visible, QStringList({"one", "two"}));
    EXPECT_EQ(rows(view), QStringList({"one", "two"}));
    // A hidden item has no row, so it has no neighbour above either, although "two" stands before
    // it among the siblings.
    EXPECT_EQ(three->itemAbove(), nullptr);
}

TEST_F(ShownView, ExpandBoxKeysAndDoubleClickOpenItems)
{
    // Top-level items get an expand box only with this set; their text then starts one tree step
    // further right.
    view.setRootIsDecorated(true);
    view.setSorting(-1);
    auto *parent = new Q3ListViewItem(&view, "parent", "2");
    new Q3ListViewItem(parent, "child");
    auto *other = new Q3ListViewItem(&view, parent, "other", "1");
    // The mouse positions below come from item rectangles, so the view is told to update for the
    // new items first.
    view.triggerUpdate();
    QSignalSpy expanded(&view, &Q3ListView::expanded);
    QSignalSpy current(&view, &Q3ListView::currentChanged);

    // The expand box sits in the first tree step, left of the text.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(parent, view.treeStepSize() / 2));
    EXPECT_TRUE(parent->isOpen());
    EXPECT_EQ(expanded.count(), 1);
    EXPECT_EQ(current.count(), 0) << "a press on the box does not select";
    saveWindowScreenshot(&view);

    // An x of 60 lies to the right of the expand box, so this press selects.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(other, 60));
    EXPECT_EQ(view.currentItem(), other);
    EXPECT_TRUE(other->isSelected());
    // The parent is open, so the row above "other" is the child.
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(view.currentItem()->text(0), "child");
    // Left on an item with nothing to close goes to its parent; the next Left, on the open parent,
    // closes it.
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.currentItem(), parent);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_FALSE(parent->isOpen());
    // A double click on the text opens the item again without touching the box.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centreOf(parent, 60));
    EXPECT_TRUE(parent->isOpen());
}

TEST_F(ShownView, BranchLinesAndExpandBoxesAreDrawn)
{
    view.setRootIsDecorated(true);
    // The two items differ only in being open or closed, so one picture holds both a plus and a
    // minus. Their rows are looked up by middleOf and not assumed.
    auto *closed = new Q3ListViewItem(&view, "closed");
    new Q3ListViewItem(closed, "hidden child");
    auto *open = new Q3ListViewItem(&view, closed, "open");
    new Q3ListViewItem(open, "child");
    view.setOpen(open, true);
    view.triggerUpdate();
    // The viewport is grabbed and not the view, so pixel positions agree with itemRect without an
    // offset for header or frame.
    const QImage shot = view.viewport()->grab().toImage();
    saveWindowScreenshot(&view);
    // The background colour: a pixel that differs from it has been drawn on.
    const QColor base = view.palette().color(QPalette::Base);
    const int mid = view.treeStepSize() / 2;
    const int closedY = middleOf(closed);
    const int openY = middleOf(open);
    // Box outline left and right of the centre, the plus's vertical bar only on the closed item.
    EXPECT_NE(shot.pixelColor(mid - 4, closedY), base);
    EXPECT_NE(shot.pixelColor(mid + 4, closedY), base);
    // Two pixels above the centre lies off the horizontal bar, so ink there can only be the
    // vertical bar of the plus.
    EXPECT_NE(shot.pixelColor(mid, closedY - 2), base);
    EXPECT_EQ(shot.pixelColor(mid, openY - 2), base);
    EXPECT_NE(shot.pixelColor(mid - 2, openY), base) << "the minus";
    // The child's branch in the second step: a horizontal connector at its centre.
    const int childY = middleOf(open->firstChild());
    bool connector = false;
    // Scans the right half of the second step; with a step of 20 that is x 30 to 39. One drawn
    // pixel is enough, so a dotted line passes too.
    for (int x = view.treeStepSize() + mid; x < 2 * view.treeStepSize(); ++x)
        connector = connector || shot.pixelColor(x, childY) != base;
    EXPECT_TRUE(connector);
}

TEST_F(ShownView, CheckListItemsToggleOnTheirBoxOnly)
{
    auto *box = new Q3CheckListItem(&view, "check me", Q3CheckListItem::CheckBox);
    view.triggerUpdate();
    const QRect r = view.itemRect(box);
    // Halfway across the box, which starts one item margin from the left as there is no root
    // decoration.
    const int boxCentre = view.itemMargin() + box->boxSize() / 2;
    // An x of 100 is well to the right of the box, on the row but outside the part that toggles.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(100, r.center().y()));
    EXPECT_FALSE(box->isOn()) << "a click on the text only selects";
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(boxCentre, r.center().y()));
    EXPECT_TRUE(box->isOn());
    view.repaint();
    const QImage on = view.viewport()->grab().toImage();
    saveWindowScreenshot(&view);
    int ink = 0;
    // The inside of the box, three pixels in on each side, so that its outline is not counted. For
    // a box of 16 in a row of 20, the area is 10 by 10 and starts 5 below the row's top.
    const QRect inner(view.itemMargin() + 3, r.top() + (r.height() - box->boxSize()) / 2 + 3, box->boxSize() - 6,
                      box->boxSize() - 6);
    // Each comparison adds 1 for a dark pixel, so ink is the number of dark pixels inside the box.
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            ink += on.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(ink, 4) << "the check mark";
    // Space acts on the current item, which the clicks above made this one.
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_FALSE(box->isOn());

    auto *a = new Q3CheckListItem(box, "a", Q3CheckListItem::RadioButton);
    auto *b = new Q3CheckListItem(box, "b", Q3CheckListItem::RadioButton);
    a->setOn(true);
    // Radio items under one parent exclude each other, so turning "b" on turns "a" off.
    b->setOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
}

TEST_F(ShownView, RenameEditorCommitsOnReturnAndCancelsOnEscape)
{
    auto *item = new Q3ListViewItem(&view, "old");
    view.triggerUpdate();
    // The arguments are item, column and text, so index 2 below is the new text.
    QSignalSpy renamed(&view, SIGNAL(itemRenamed(Q3ListViewItem *, int, const QString &)));
    item->startRename(0);
    QLineEdit *box = renameBox();
    ASSERT_NE(box, nullptr);
    saveWindowScreenshot(&view);
    // The text reaches the item only with Return; until then it stands in the editor alone.
    box->setText("new");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(item->text(0), "new");
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed[0][2].toString(), "new");

    item->startRename(0);
    // The editor is looked up again, because the pointer from the first rename need not be the one
    // now in use.
    box = renameBox();
    ASSERT_NE(box, nullptr);
    box->setText("dropped");
    QTest::keyClick(box, Qt::Key_Escape);
    // "new" is the name from the first rename, so the typed "dropped" was thrown away.
    EXPECT_EQ(item->text(0), "new");
    EXPECT_FALSE(view.isRenaming());
}

TEST(Q3HeaderTest, SectionsByPositionAndStretching)
{
    Q3Header header;
    header.addLabel("a", 100);
    header.addLabel("b", 50);
    header.addLabel("c", 50);
    header.resize(300, 20);
    // The sections start at 0, 100 and 150, so 120 falls into the second one, whose index is 1.
    EXPECT_EQ(header.sectionAt(120), 1);
    EXPECT_EQ(header.sectionPos(2), 150);
    // The two mappings undo each other.
    EXPECT_EQ(header.mapToLogical(header.mapToIndex(2)), 2);
    QSignalSpy sizes(&header, &Q3Header::sizeChange);
    // The sections fill 200 of 300 pixels, and the spare 100 has to stay unused at this point.
    header.adjustHeaderSize();
    EXPECT_EQ(header.sectionSize(2), 50) << "nothing stretches unless asked";
    header.setStretchEnabled(true, 2);
    header.adjustHeaderSize();
    // The stretching section takes the whole spare width: 50 + 100 is 150.
    EXPECT_EQ(header.sectionSize(2), 150);
    // One signal for two calls shows that the first adjustment changed nothing; its second
    // argument is the old size.
    ASSERT_EQ(sizes.count(), 1);
    EXPECT_EQ(sizes[0][1].toInt(), 50);
}

TEST(Q3ListViewResizeMode, TheLastColumnOrEveryColumnTakesTheSpareWidth)
{
    Q3ListView view;
    view.addColumn("Name", 60);
    // Set while "Name" is still the only and thus the last column, so adding "Size" has to move
    // the stretch.
    view.setResizeMode(Q3ListView::LastColumn);
    view.addColumn("Size", 40);
    EXPECT_EQ(view.resizeMode(), Q3ListView::LastColumn);
    EXPECT_FALSE(view.header()->isStretchEnabled(0)) << "the stretch moves to a column added later";
    EXPECT_TRUE(view.header()->isStretchEnabled(1));
    view.setResizeMode(Q3ListView::AllColumns);
    EXPECT_TRUE(view.header()->isStretchEnabled(0));
    EXPECT_TRUE(view.header()->isStretchEnabled(1));
    Q3ListView plain;
    plain.addColumn("Name", 60);
    EXPECT_FALSE(plain.header()->isStretchEnabled(0)) << "no column stretches unless asked";
}

TEST_F(ShownView, ExtendedSelectionAndGrowingColumns)
{
    view.setSorting(-1);
    view.setSelectionMode(Q3ListView::Extended);
    // Each item is placed after the one before it, which keeps the order of the array; the first
    // has no predecessor.
    Q3ListViewItem *after = nullptr;
    for (const char *t : {"one", "two", "three", "four"})
        after = new Q3ListViewItem(&view, after, t);
    view.triggerUpdate();
    Q3ListViewItem *one = view.firstChild();
    // Two rows below "one" is "three", which leaves "four" outside the range selected next.
    Q3ListViewItem *three = one->itemBelow()->itemBelow();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(one, 40));
    // Shift extends the selection from the item clicked before to this one, with "two" in between.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(three, 40));
    QStringList selected;
    for (Q3ListViewItemIterator it(&view, Q3ListViewItemIterator::Selected); *it; ++it)
        selected << (*it)->text(0);
    EXPECT_EQ(selected, QStringList({"one", "two", "three"}));
    // Control toggles the clicked item alone, so the rest of the range stays selected.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(one, 40));
    EXPECT_FALSE(one->isSelected());
    EXPECT_TRUE(three->isSelected());

    Q3ListView growing;
    // No width is given, and such a column is in Maximum mode.
    const int column = growing.addColumn("N");
    EXPECT_EQ(growing.columnWidthMode(column), Q3ListView::Maximum);
    // Read before the item exists, when only the label has set the width.
    const int before = growing.columnWidth(column);
    auto *wide = new Q3ListViewItem(&growing, "a much wider text than the label");
    wide->height();
    EXPECT_GT(growing.columnWidth(column), before) << "a Maximum column grows to its widest item";
}

// A drop on a scrolled list lands on the item under the pointer: the view hands its contents
// handler contents coordinates and maps them back to find the item.
TEST_F(ShownView, ADropOnAScrolledListGoesToTheItemUnderThePointer)
{
    Q3ListViewItem *last = nullptr;
    // Sixty rows do not fit into a view 240 pixels high, so the last item can be seen only after
    // scrolling.
    for (int i = 0; i < 60; ++i)
        last = new Q3ListViewItem(&view, last, QString::number(i));
    auto *taking = new DropItem(&view, last, "taking");
    taking->setDropEnabled(true);
    view.viewport()->setAcceptDrops(true);
    // The items need their positions before the view can scroll to one of them.
    view.ensureLayout();
    view.ensureItemVisible(taking);
    // Without a scroll offset, contents and viewport coordinates would be equal and the test would
    // prove nothing.
    ASSERT_GT(view.contentsY(), 0);
    QMimeData row;
    row.setData("x-test/row", QByteArray());
    // Measured after scrolling, so this is where the item stands in the viewport now.
    const QPoint at = centreOf(taking, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &row, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent event(at, Qt::CopyAction, &row, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
    EXPECT_EQ(taking->drops, 1);
}

TEST_F(ShownView, DropsGoToTheItemThatTakesThemElseToTheView)
{
    auto *taking = new DropItem(&view, nullptr, "taking");
    taking->setDropEnabled(true);
    // Takes the same format as the first item, but setDropEnabled is not called for it.
    auto *disabled = new DropItem(&view, taking, "disabled");
    int viewDrops = 0;
    QObject::connect(&view, &Q3ListView::dropped, [&viewDrops] { ++viewDrops; });
    view.viewport()->setAcceptDrops(true);
    view.ensureLayout();
    // Two kinds of data: one in the format that DropItem accepts and one that it refuses.
    QMimeData row, other;
    row.setData("x-test/row", QByteArray());
    other.setText("text");
    // A null item stands for the empty area; the point (20, 200) lies below the two rows.
    auto drop = [this](Q3ListViewItem *item, QMimeData *data) {
        // As the window system delivers it: the drag enters and moves before it drops.
        const QPoint at = item ? centreOf(item, 20) : QPoint(20, 200);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    };
    drop(taking, &row);
    drop(taking, &other);
    drop(disabled, &row);
    drop(nullptr, &row);
    // Only the first drop suits its item. The refused format, the disabled item and the empty area
    // leave three drops for the view.
    EXPECT_EQ(taking->drops, 1);
    EXPECT_EQ(disabled->drops, 0) << "drops are off for the item";
    EXPECT_EQ(viewDrops, 3);
}

// A size at which either scroll bar alone would call for the other, or for none: the viewport is
// resized a few times at most, never back and forth from inside its own resize.
TEST(Q3ListViewLayout, EverySizeSettlesAfterAFewViewportResizes)
{
    Q3ListView view;
    view.addColumn("Name", 150);
    view.addColumn("Value", 150);
    // Columns of 300 pixels and twelve rows in a view of 200 by 200 make both scroll bars matter
    // from the start.
    for (int i = 0; i < 12; ++i)
        new Q3ListViewItem(&view, QString::number(i), "value");
    view.resize(200, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    int resizes = 0;
    // Counts through a reference to resizes, so the loop can reset the count for each size.
    struct ResizeCounter : QObject {
        int &count;
        explicit ResizeCounter(int &count) : count(count) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            count += e->type() == QEvent::Resize;
            // The event is passed on, since the viewport must still handle its own resize.
            return false;
        }
    } counter(resizes);
    // The viewport is watched and not the view, because showing or hiding a scroll bar resizes the
    // viewport.
    view.viewport()->installEventFilter(&counter);
    // The header stands above the viewport.
    const QSize content(view.contentsWidth(), view.contentsHeight() + view.header()->height());
    // The width of a bar sets how far around the content size the loops go: a bar of 14 gives
    // widths from 18 below it to 22 above.
    const int bar = view.verticalScrollBar()->sizeHint().width();
    // Around the sizes where the content just fits beside, or just beyond, the bars.
    for (int w = content.width() - bar - 4; w <= content.width() + bar + 8; ++w)
        for (int h = content.height() - bar - 4; h <= content.height() + 2 * bar + 8; h += 2) {
            resizes = 0;
            // The frame is added on both sides, so that w and h are the space inside it.
            view.resize(w + 2 * view.frameWidth(), h + 2 * view.frameWidth());
            // Delivers posted events, so that a layout put off until later is counted for this
            // size and not for the next.
            QApplication::processEvents();
            ASSERT_LE(resizes, 3) << w << "x" << h;
        }
}
