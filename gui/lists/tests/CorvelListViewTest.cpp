// The IDE's list view: remembered column widths, the overlay message, hover tracking, presses on
// check boxes, link and title rows and item buttons, header drags, sizes and sorting.
#include "ListTestSupport.h"

#include <gui/lists/CorvelListViewItem.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3PopupMenu.h>

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <PaintCount.h>
#include <WindowScreenshot.h>
#include <memory>

namespace {

struct ListView : ::testing::Test {
    // Members are destroyed in reverse order, so the window and the views in it go first, and a
    // view that saves its widths in its destructor still finds the store.
    MemoryEnvironmentStore store;
    CorvelListView *view = nullptr;
    std::unique_ptr<QWidget> window;

    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        // The name becomes part of the settings key, as in "Environment/Window/Headers/Widths".
        window->setObjectName("Window");
        // With option 2 alone the view has no settings key, so the fixture's own view neither
        // takes widths from the store nor leaves any there.
        view = new CorvelListView(window.get(), "List", {}, 2);
        // Column 1 starts at x 150, which is the limit that ButtonRow::buttonAt() tests against.
        view->addColumn("Name", 150);
        view->addColumn("Value", 100);
        view->setSorting(-1);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
    }
    void show() { showAndWait(*window, QSize(300, 200)); }
    // A viewport position at the given x and at half the row's height, where a click hits the row
    // whatever the font.
    QPoint at(Q3ListViewItem *item, int x) const { return QPoint(x, rowMiddle(*view, item)); }
};

// A row with one button in column 1 that records its clicks.
class ButtonRow : public CorvelListViewItem
{
public:
    using CorvelListViewItem::CorvelListViewItem;
    // Claims everything from the start of column 1 as button. The index is written only if the
    // caller passes a pointer for it, so the method also serves as a plain hit test.
    bool buttonAt(const QPoint &pos, int *index) const override
    {
        if (pos.x() < 150)
            return false;
        if (index)
            *index = 7;
        return true;
    }
    void buttonClicked(int index) override { clicks.append(index); }
    QList<int> clicks;
};

} // namespace

TEST(CorvelListViewWidths, KeyNamesTheDialogOrTheTopLevelWindow)
{
    MemoryEnvironmentStore store;
    QWidget top;
    top.setObjectName("Main");
    // The dialog is itself a child of the window named Main, so the first case shows that a view
    // inside it is filed under the dialog and not under the outer window.
    auto *dialog = new QDialog(&top);
    dialog->setObjectName("Project Open");
    auto *inner = new QWidget(dialog);
    auto *plain = new QWidget(&top);
    // Options 3 and 1 give a key and 2 does not, so it is the lowest bit that asks for saving. An
    // empty or null name gives no key even with that bit, since such views could not be told apart
    // in the store.
    struct Case {
        QWidget *parent;
        const char *name;
        int options;
        QString key;
    } cases[] = {
        {inner, "Project Open List View", 3, "Environment/Project Open/Headers/Project Open List View"},
        {plain, "Files", 1, "Environment/Main/Headers/Files"},
        {plain, "", 3, ""},
        {plain, nullptr, 3, ""},
        {plain, "Files", 2, ""},
    };
    for (const Case &c : cases) {
        CorvelListView view(c.parent, c.name, {}, c.options);
        EXPECT_EQ(view.headerSettingsKey(), c.key) << (c.name ? c.name : "(null)");
        // An empty key and "does not save" have to go together, or a view would write its widths
        // under an empty name.
        EXPECT_EQ(view.savesHeaderSizes(), !c.key.isEmpty());
    }
}

TEST_F(ListView, StoredWidthsApplyOnceAndAreSavedAtDestruction)
{
    delete view;
    // The value has to be in the store before the view is shown. Dropping the empty entry leaves
    // 120 and 80 for columns 0 and 1, not for 0 and 2.
    store.values.insert("Environment/Window/Headers/Widths", "120,,80");
    view = new CorvelListView(window.get(), "Widths", {}, 1);
    view->addColumn("A", 50);
    view->addColumn("B", 50);
    view->addColumn("C", 50);
    window->layout()->addWidget(view);
    show();
    EXPECT_EQ(view->columnWidth(0), 120);
    EXPECT_EQ(view->columnWidth(1), 80) << "the empty entry is dropped before numbering";
    // Differs from the stored 120, so a resize that applied the stored widths a second time would
    // be noticed.
    view->setColumnWidth(0, 150);
    window->resize(400, 260);
    QTest::qWait(10);
    EXPECT_EQ(view->columnWidth(0), 150) << "a later resize keeps what the user set";
    // Deleting the view is what saves the widths. The pointer is cleared because the fixture would
    // otherwise keep the address of a deleted view.
    delete view;
    view = nullptr;
    // Three columns give two numbers, because the last column is not written; the two-column view
    // below likewise stores just "33".
    EXPECT_EQ(store.values.value("Environment/Window/Headers/Widths"), "150,80");

    CorvelListView two(window.get(), "Two", {}, 1);
    two.addColumn("A", 33);
    two.addColumn("B", 10);
    // Saving also works on request, while the view still lives and without it ever having been
    // shown.
    two.saveHeaderSizes();
    EXPECT_EQ(store.values.value("Environment/Window/Headers/Two"), "33");
}

TEST_F(ListView, OverlayShowsOverAnEmptyListAndAsAProgressBar)
{
    show();
    // A progress of -1 gives the plain message, while the later 0.5 and 0.75 turn the same badge
    // into a bar.
    view->setOverlayText("No frames", 3873, -1);
    EXPECT_EQ(view->overlayText(), "No frames");
    view->repaint();
    const QImage plain = view->viewport()->grab().toImage();
    const QPoint centre = view->viewport()->rect().center();
    EXPECT_EQ(plain.pixelColor(centre).rgb(), QColor(232, 232, 232).rgb()) << "style 33 badge";
    saveWindowScreenshot(window.get(), "message");

    view->setOverlayText("Loading", 0, 0.5f);
    const QImage bar = view->viewport()->grab().toImage();
    saveWindowScreenshot(window.get(), "progress");
    // Left of the middle the green progress part, right of it the grey badge.
    const int y = centre.y();
    // At 0.5 the colours meet in the middle, so green counts only left of the centre and grey only
    // right of it. A bar filled from the wrong end would leave both counts at 0.
    int green = 0, grey = 0;
    for (int x = 0; x < plain.width(); ++x) {
        const QRgb c = bar.pixel(x, y);
        green += c == QColor(110, 202, 98).rgb() && x < centre.x();
        grey += c == QColor(232, 232, 232).rgb() && x > centre.x();
    }
    EXPECT_GT(green, 10);
    EXPECT_GT(grey, 10);

    // The same message again paints nothing.
    PaintCount paints;
    // Installed after the first "Loading" has been painted, so the counter sees just what the two
    // calls below cause.
    view->viewport()->installEventFilter(&paints);
    view->setOverlayText("Loading", 0, 0.5f);
    EXPECT_EQ(paints.count, 0);
    // No event loop runs between this call and the check, so the one paint must happen inside
    // setOverlayText() itself.
    view->setOverlayText("Loading", 0, 0.75f);
    EXPECT_EQ(paints.count, 1) << "a progress value repaints at once";
    view->viewport()->removeEventFilter(&paints);

    new CorvelListViewItem(view, nullptr, "row");
    view->repaint();
    EXPECT_NE(view->viewport()->grab().toImage().pixelColor(centre).rgb(), QColor(232, 232, 232).rgb())
        << "no overlay while a row is visible";
}

TEST_F(ListView, HoverItemFollowsTheMouseAndForgetsDeletedRows)
{
    auto *first = new CorvelListViewItem(view, nullptr, "first");
    auto *second = new CorvelListViewItem(view, first, "second");
    show();
    QTest::mouseMove(view->viewport(), at(second, 40));
    EXPECT_EQ(view->hoverItem(), second);
    EXPECT_TRUE(second->isHoverItem());
    // The view remembers the hovered row by pointer, so a row that is deleted under the mouse has
    // to be forgotten at once or the pointer would dangle.
    delete second;
    EXPECT_EQ(view->hoverItem(), nullptr);
    // Sets the hovered row without a mouse move, which lets the test check clear() as the second
    // way in which rows disappear.
    view->hyperlinkOnItem(first);
    EXPECT_EQ(view->hoverItem(), first);
    view->clear();
    EXPECT_EQ(view->hoverItem(), nullptr);
}

TEST_F(ListView, PressesOnCheckBoxesLinkRowsTitlesAndButtons)
{
    // Without root decoration a top-level cell starts at x 0, so the check box is hit at
    // itemMargin() + 8 with no indent to add.
    view->setRootIsDecorated(false);
    auto *check = new CorvelListViewItem(view, nullptr, "check", "1");
    check->setHasCheckBox(true);
    auto *link = new CorvelListViewItem(view, check, "link", "2");
    link->setRowKind(CorvelListViewItem::LinkRow);
    auto *title = new CorvelListViewItem(view, link, "title");
    title->setRowKind(CorvelListViewItem::TopLevelTitle);
    new CorvelListViewItem(title, nullptr, "inside");
    auto *buttons = new ButtonRow(view, title, "buttons", "press");
    show();
    QSignalSpy boxes(view, &CorvelListView::checkboxClicked);

    // Press and release are sent apart to show that the signal comes with the press: the count is
    // already 1 before the button is let go.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(check, view->itemMargin() + 5 + 3));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(check->isSelected()) << "the press still selects";
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(check, view->itemMargin() + 5 + 3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(check, 100));
    EXPECT_EQ(boxes.count(), 1) << "a press on the text is no box click";

    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at(link, 40));
    EXPECT_FALSE(link->isSelected()) << "a right press on a link row does nothing";
    // The pointing hand appears on moving over a link row, without a button being pressed.
    QTest::mouseMove(view->viewport(), at(link, 40));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(link, 40));
    EXPECT_TRUE(link->isSelected());

    // A Q3 list view gives its in-place editor this object name, so a line edit of that name
    // inside the viewport passes for a rename in progress.
    auto *rename = new QLineEdit(view->viewport());
    rename->setObjectName("qt_renamebox");
    QSignalSpy edits(rename, &QLineEdit::textChanged);
    bool escaped = false;
    struct Watch : QObject {
        bool *flag;
        explicit Watch(bool *f) : flag(f) {}
        // Only notes the Escape key and returns false, so the editor still receives the event.
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                *flag = true;
            return false;
        }
    } watch(&escaped);
    rename->installEventFilter(&watch);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(title, 10));
    EXPECT_TRUE(title->isOpen());
    // Lets a key event that was posted rather than sent arrive before the flag is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(escaped) << "an open rename editor is cancelled first";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(title, 10));
    EXPECT_FALSE(title->isOpen());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(title, 60));
    EXPECT_FALSE(title->isOpen()) << "right of 17 pixels a title press does not toggle";

    QTest::mouseMove(view->viewport(), at(buttons, 200));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // The 7 that buttonAt() reports has to come back as the argument of buttonClicked(), which
    // ties the hit test to the action.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(buttons, 200));
    EXPECT_EQ(buttons->clicks, QList<int>({7}));
    EXPECT_FALSE(buttons->isSelected()) << "a button press has no default processing";
    // At x 40 buttonAt() returns false, so the hand cursor set a moment ago must be taken back.
    QTest::mouseMove(view->viewport(), at(buttons, 40));
    EXPECT_NE(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    saveWindowScreenshot(window.get());
}

TEST_F(ListView, CheckBoxHitTestFollowsTheTreeIndent)
{
    view->setRootIsDecorated(true);
    auto *parent = new CorvelListViewItem(view, nullptr, "parent");
    auto *child = new CorvelListViewItem(parent, nullptr, "child");
    child->setHasCheckBox(true);
    // The parent is opened so that the child has a visible row whose middle can be clicked.
    view->setOpen(parent, true);
    show();
    QSignalSpy boxes(view, &CorvelListView::checkboxClicked);
    // One tree step for the child's depth and one for the root decoration: with a step of 20 the
    // child's cell starts at x 40. A hit test that ignored the indent would miss the box.
    const int cellLeft = 2 * view->treeStepSize();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(child, cellLeft + view->itemMargin() + 8));
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(ListView, OnlyUserDragsOnTheHeaderReportSizeChanges)
{
    show();
    QSignalSpy user(view, &CorvelListView::userHeaderSizeChange);
    view->setColumnWidth(0, 90);
    EXPECT_EQ(user.count(), 0);
    Q3Header *header = view->header();
    // The last pixel of the first section, x 89 at a width of 90, lies in the zone where a header
    // section is grabbed for resizing.
    const int edge = header->sectionSize(0) - 1;
    // Delivers the event straight to the header's viewport, so its effects can be read on return.
    // The held buttons are passed separately because a move has to report the left button as down
    // and the release has to report none.
    const auto send = [header](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPoint(x, 5), header->viewport()->mapToGlobal(QPoint(x, 5)), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(header->viewport(), &e);
    };
    send(QEvent::MouseButtonPress, edge, Qt::LeftButton);
    send(QEvent::MouseMove, edge + 30, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, edge + 30, Qt::NoButton);
    ASSERT_GE(user.count(), 1);
    EXPECT_EQ(user.last()[0].toInt(), 0);
    // A drag may report more than once, so the count after the release is the baseline. It must
    // not grow when the program sets a width, which shows that the release ended the drag.
    const int afterRelease = user.count();
    view->setColumnWidth(0, 70);
    EXPECT_EQ(user.count(), afterRelease);
}

TEST_F(ListView, SizesFocusAndSorting)
{
    EXPECT_EQ(view->minimumSizeHint(), QSize(40, 40));
    view->header()->hide();
    EXPECT_EQ(view->minimumSizeHint(), QSize(40, 15));
    Q3PopupMenu menu;
    // Declared after the menu that is its parent, so it is destroyed first and the menu does not
    // try to delete an object on the stack.
    CorvelListView inMenu(&menu, "menu list");
    EXPECT_EQ(inMenu.sizeHint().height(), 10);

    auto *low = new CorvelListViewItem(view, nullptr, "b");
    auto *high = new CorvelListViewItem(view, low, "a");
    // The text "a" was inserted second and comes first only through the ascending sort.
    view->setSorting(0, true);
    EXPECT_EQ(view->firstChild(), high);
    // Suspensions are counted: after two of them the first resumption leaves the sort column at
    // -1, and the second brings back column 0.
    view->suspendSorting();
    view->suspendSorting();
    EXPECT_EQ(view->sortColumn(), -1);
    view->resumeSorting();
    EXPECT_EQ(view->sortColumn(), -1) << "sorting resumes with the last resumption";
    view->resumeSorting();
    EXPECT_EQ(view->sortColumn(), 0);
    // By text this row would come second, so its place at the front is due to the rank alone.
    low->setSortRank(-1);
    EXPECT_EQ(view->firstChild(), low) << "rank before text";

    show();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(view->hasFocus()) << "Tab never leaves a list view";
}

TEST_F(ListView, DoubleClickOpensOnlyItemsThatAllowIt)
{
    auto *refuses = new CorvelListViewItem(view, nullptr, "refuses");
    // The row needs a child; otherwise its staying closed would say nothing about the double
    // click.
    new CorvelListViewItem(refuses, nullptr, "child");
    refuses->opensOnDoubleClick = false;
    view->setRootIsDecorated(true);
    show();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at(refuses, 80));
    EXPECT_FALSE(refuses->isOpen());
    // Half a tree step from the left is the middle of the expand box, whose click does not depend
    // on opensOnDoubleClick. expandAll() below opens the row in spite of it too.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(refuses, view->treeStepSize() / 2));
    EXPECT_TRUE(refuses->isOpen()) << "the expand box still works";
    view->collapseAll();
    EXPECT_FALSE(refuses->isOpen());
    view->expandAll();
    EXPECT_TRUE(refuses->isOpen());
    view->setOpenRecursive(refuses, false);
    EXPECT_FALSE(refuses->isOpen());
    EXPECT_EQ(view->lastTopLevelItem(), refuses);
}
