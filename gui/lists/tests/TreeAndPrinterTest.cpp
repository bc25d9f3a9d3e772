// The tree widget (arrows, message badge, column lines, stretch column, copying) and the list
// printer that lays rows out in text columns for pages and the clipboard.
#include "ListTestSupport.h"

#include <gui/groups/ShellHost.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <gui/lists/CorvelTreeWidgetComboBox.h>
#include <gui/lists/ListViewPrinter.h>
#include <gui/paint/ToolkitLook.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <WindowScreenshot.h>

namespace {
// A main window that only announces colour-scheme changes.
class SchemeWindow : public QWidget
{
    Q_OBJECT
signals:
    void colorSchemeUpdated();
};

// Offers its own window as the main window, so a test can emit the signal that widgets listen to.
class SchemeHost : public ShellHost
{
public:
    QWidget *mainWindow() override { return &window; }
    SchemeWindow window;
};

// Appends a row under the parent, or at the top level when the parent is null. The tree owns the
// result.
CorvelTreeWidgetItem *row(QTreeWidget *tree, QTreeWidgetItem *parent, const QStringList &texts)
{
    auto *item = parent ? new CorvelTreeWidgetItem(parent, texts) : new CorvelTreeWidgetItem(tree, texts);
    return item;
}
} // namespace

// Finds the arrows by their exact grey in a grab of the viewport, so it checks both whether a row
// has one and where it lies.
TEST(TreeWidget, ArrowsOnlyOnRowsWithChildrenAndRootDecoration)
{
    CorvelTreeWidget tree;
    tree.setColumnCount(2);
    auto *parent = row(&tree, nullptr, {"parent", "1"});
    row(&tree, parent, {"child", "2"});
    auto *leaf = row(&tree, nullptr, {"leaf", "3"});
    // A logo row far taller than the branch area is wide.
    auto *tall = row(&tree, nullptr, {"tall", "4"});
    tall->setSizeHint(0, QSize(40, 150));
    row(&tree, tall, {"inside", "5"});
    showAndWait(tree, QSize(300, 260));
    const QRgb grey = QColor(128, 128, 128).rgb();
    // The arrow's pixels in the branch area of the row, and the leftmost column they reach.
    auto arrow = [&](QTreeWidgetItem *item, int *left = nullptr) {
        const QImage image = tree.viewport()->grab().toImage();
        const QRect r = tree.visualItemRect(item);
        int n = 0;
        for (int x = 0; x < tree.indentation(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (image.pixel(x, y) == grey) {
                    // Columns form the outer loop, so the first hit is in the leftmost column the
                    // arrow reaches. Without a hit the caller's value stays as it was, which is
                    // why the count is checked as well.
                    if (left && n == 0)
                        *left = x;
                    ++n;
                }
        return n;
    };
    const auto arrowPixels = [&](QTreeWidgetItem *item) { return arrow(item); };
    int left = -1;
    EXPECT_GT(arrow(parent, &left), 10);
    const QImage closed = branchClosedPixmap().toImage();
    // Counts the picture's left columns that contain none of the grey. The grab only shows where
    // the grey begins, so this margin has to be added to the picture's own position.
    int inset = 0;
    while (inset < closed.width() && [&] {
        for (int y = 0; y < closed.height(); ++y)
            if (closed.pixel(inset, y) == grey)
                return false;
        return true;
    }())
        ++inset;
    const int height = tree.visualItemRect(parent).height();
    // With an indentation of 20, a row 18 high, a picture 8 wide and an inset of 1, this gives 20
    // - 1 - 13 + 1 = 7.
    EXPECT_EQ(left, tree.indentation() - 1 - (height + closed.width()) / 2 + inset)
        << "an ordinary row's arrow is centred in the square of its height at the right of the area";
    EXPECT_EQ(arrowPixels(leaf), 0);
    // At a height of 150 the formula above would put the arrow far left of 0, for the same example
    // numbers at 20 - 1 - 79 + 1 = -59, and so out of sight.
    EXPECT_GT(arrow(tall, &left), 10) << "a tall row's arrow stays inside the branch area";
    EXPECT_GE(left, 0);
    saveWindowScreenshot(&tree);
    tree.setRootIsDecorated(false);
    tree.viewport()->repaint();
    EXPECT_EQ(arrowPixels(parent), 0) << "top-level rows of an undecorated tree show no arrow";
}

TEST(TreeWidget, MessageBadgeWhileNoRowIsShownAndColumnLinesOtherwise)
{
    CorvelTreeWidget tree;
    tree.setColumnCount(3);
    auto *only = row(&tree, nullptr, {"a", "b", "c"});
    // The tree has a row, but a hidden one: the message depends on rows being shown, not on their
    // number.
    only->setHidden(true);
    EXPECT_EQ(std::make_pair(tree.emptyMessageStyle(), tree.emptyProgress()), std::make_pair(0, -1.0));
    tree.setEmptyMessage("Searching", 3873, 0.25f);
    EXPECT_EQ(std::make_pair(tree.emptyMessageStyle(), tree.emptyProgress()), std::make_pair(3873, 0.25));
    // A negative progress takes the earlier 0.25 away and leaves the text alone.
    tree.setEmptyMessage("Nothing found", 3873, -1);
    tree.setOverlayFlag(true);
    showAndWait(tree, QSize(300, 160));
    tree.viewport()->repaint();
    QImage image = tree.viewport()->grab().toImage();
    saveWindowScreenshot(&tree, "message");
    // Samples the badge at the centre of the viewport. The same pixel is read again once the row
    // is back, and must have changed.
    EXPECT_EQ(image.pixel(tree.viewport()->rect().center()), QColor(232, 232, 232).rgb());
    // Showing the row is enough to remove the badge; the message itself is never cleared.
    only->setHidden(false);
    tree.viewport()->repaint();
    image = tree.viewport()->grab().toImage();
    // The last pixel of column 0. It is read two pixels above the bottom edge, far below the
    // single row, so the line has to run on through the empty area.
    const int x = tree.header()->sectionViewportPosition(0) + tree.header()->sectionSize(0) - 1;
    // The style's own table grid colour, not the one its style sheet would give the tree.
    const QStyleOption option;
    const QRgb grid = QRgb(tree.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, nullptr));
    EXPECT_EQ(image.pixel(x, tree.viewport()->height() - 2), grid);
    EXPECT_NE(image.pixel(tree.viewport()->rect().center()), QColor(232, 232, 232).rgb());
}

TEST(TreeWidget, FollowsTheColourSchemeOnlyWithoutAThemeStyleSheet)
{
    CorvelTreeWidget plain;
    EXPECT_TRUE(plain.styleSheet().startsWith("QTreeWidget{outline:0;selection-background-color:#"));
    EXPECT_TRUE(plain.header()->styleSheet().contains(";padding:4px;}"));
    const QStyleOption option;
    EXPECT_EQ(CorvelTreeWidget::gridLineColor(&plain),
              QColor::fromRgb(QRgb(plain.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, nullptr))));
    // A global flag that the constructor and gridLineColor() both depend on. It has to be reset
    // before the test ends, or later trees would come up without their style sheet.
    themeStyleSheetActive = true;
    CorvelTreeWidget themed;
    EXPECT_EQ(CorvelTreeWidget::gridLineColor(&themed), themed.palette().color(QPalette::Mid));
    themeStyleSheetActive = false;
    // Still empty with the flag off again, because the tree was built while it was on and nothing
    // has restyled it since.
    EXPECT_TRUE(themed.styleSheet().isEmpty());
}

TEST(TreeWidget, RestylesWhenTheMainWindowsColourSchemeChanges)
{
    SchemeHost host;
    // The host is installed only while the tree is constructed. The signal below still reaches the
    // tree, so the connection must be made in the constructor and to the window itself.
    ShellHost::install(&host);
    CorvelTreeWidget tree;
    ShellHost::install(nullptr);
    QPalette palette = tree.palette();
    palette.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    tree.setPalette(palette);
    // A new palette alone doesn't rebuild the style sheet; the old colours stay until the signal
    // arrives.
    EXPECT_FALSE(tree.styleSheet().contains("#123456"));
    emit host.window.colorSchemeUpdated();
    EXPECT_TRUE(tree.styleSheet().contains("selection-background-color:#123456"));
}

TEST(TreeWidget, StretchColumnFillsOnceAndCopyingSkipsForeignRows)
{
    CorvelTreeWidget tree;
    tree.setColumnCount(3);
    auto *top = row(&tree, nullptr, {"top", "1", "x"});
    row(&tree, top, {"mine", "2"});
    // A plain Qt item among the toolkit's own rows, there to be left out of the copied text.
    new QTreeWidgetItem(top, QStringList{"foreign"});
    row(&tree, nullptr, {"second"});
    tree.setStretchColumn(1);
    // The stretch lasts only until the first paint. After that the section is interactive again,
    // so it can be dragged, and keeps the width it was given.
    EXPECT_EQ(tree.header()->sectionResizeMode(1), QHeaderView::Stretch);
    showAndWait(tree, QSize(400, 160));
    tree.viewport()->repaint();
    EXPECT_EQ(tree.header()->sectionResizeMode(1), QHeaderView::Interactive);
    // -1 means that no column is waiting to be stretched, so later paints leave the widths alone.
    EXPECT_EQ(tree.pendingStretchColumn(), -1);
    EXPECT_GT(tree.columnWidth(1), 100);

    tree.copyAllText();
    // Column 0 only, two spaces for each level, and no line break after the last row.
    EXPECT_EQ(QApplication::clipboard()->text(), "top\n  mine\nsecond");
    tree.setCurrentItem(top->child(0));
    tree.copy();
    // A single row is copied without its indent.
    EXPECT_EQ(QApplication::clipboard()->text(), "mine");

    auto *combo = new CorvelTreeWidgetComboBox(2, top);
    combo->addItems({"one", "two"});
    // -120 is one wheel notch down, which would move an ordinary combo box from "one" to "two".
    // The event is sent straight to the box, which never gets the focus.
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->currentIndex(), 0) << "the wheel scrolls the tree, not the unfocused box";
}

// Checks the text layout, an empty list, paging with a measured font, and paging without one.
TEST(ListPrinter, TextColumnsPagesAndHiddenColumns)
{
    CorvelListView view(nullptr, "printed");
    view.addColumn("Name", 100);
    view.addColumn("Hidden", 0);
    view.addColumn("Value", 60);
    view.setSorting(-1);
    auto *top = new CorvelListViewItem(&view, nullptr, "top", "h", "1");
    auto *mid = new CorvelListViewItem(top, nullptr, "mid", "h", "22");
    new CorvelListViewItem(mid, nullptr, "leaf", "h", "333");
    ListViewPrinter printer;
    printer.setListView(&view);
    // Depth 0 pads column 0 by eight spaces, depth 1 by four, depth 2 by none; the width-0 column
    // neither prints nor separates.
    const auto sp = [](int n) { return QString(n, QLatin1Char(' ')); };
    // Column 0 is as wide as its longest text, "leaf" with 4 characters, and the value column 3.
    // With indent, padding and the four separating spaces, each value starts at character 16: 3 +
    // 1 + 8 + 4, then 4 + 3 + 1 + 4 + 4, then 8 + 4 + 4. The last column is padded and followed by
    // four spaces too.
    EXPECT_EQ(printer.allText(), "top" + sp(1 + 8 + 4) + "1" + sp(2 + 4) + "\n" +
                                     sp(4) + "mid" + sp(1 + 4 + 4) + "22" + sp(1 + 4) + "\n" +
                                     sp(8) + "leaf" + sp(4) + "333" + sp(4) + "\n");

    CorvelListView empty(nullptr, "empty");
    empty.addColumn("Name");
    ListViewPrinter none;
    none.setListView(&empty);
    // An empty list has to give empty text, also over what an earlier test left on the clipboard.
    none.copyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), "");

    CorvelListView many(nullptr, "many");
    many.addColumn("Row", 80);
    many.setSorting(-1);
    // Each row is placed after the one before it; otherwise new rows would go to the top and the
    // list would run backwards.
    Q3ListViewItem *after = nullptr;
    for (int i = 1; i <= 25; ++i)
        after = new CorvelListViewItem(&many, after, QString("row %1").arg(i));
    QImage page(400, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PrintContext context;
    context.painter = &painter;
    ListViewPrinter pages;
    pages.setListView(&many);
    // Comes before the page layout, which needs the line height of the painter's font to know how
    // many rows fit.
    pages.prepare(context);
    const int line = painter.fontMetrics().lineSpacing();
    context.deviceTop = 0;
    // The bottom is the last pixel inside the page, so the page holds exactly ten lines and 25
    // rows need three pages.
    context.deviceBottom = 10 * line - 1;
    pages.setPageLayout(context);
    EXPECT_EQ(pages.pageCount(), 3);
    // Pages count from 0, so this is the third one, with rows 21 to 25 on its first five lines.
    pages.printPage(2);
    painter.end();
    // Counts dark pixels in the left 200 columns, from top up to but not including bottom, so
    // neighbouring lines don't overlap.
    auto inkIn = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 200; ++x)
                n += qGray(page.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(inkIn(0, line), 0) << "the first line of a page lies on the page";
    EXPECT_GT(inkIn(4 * line, 5 * line), 0) << "page 3 draws rows 21 to 25";
    // The lower half stays blank: the last page isn't filled up with rows of another page.
    EXPECT_EQ(inkIn(5 * line, 10 * line), 0);

    ListViewPrinter unprepared;
    unprepared.setListView(&many);
    unprepared.setPageLayout(context);
    // Without prepare() the layout comes to one row a page, so the 25 rows give 25 pages.
    EXPECT_EQ(unprepared.pageCount(), 25) << "a layout before prepare still counts pages";
}

#include "TreeAndPrinterTest.moc"
