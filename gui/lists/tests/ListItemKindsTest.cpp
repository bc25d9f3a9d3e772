// The shared row classes: their sort orders, fixed folders, help entries, title buttons and
// count bars, and the usage meter.
#include "ListTestSupport.h"

#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/CompanyLogoListViewItem.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/icons/CorvelPixmaps.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/lists/EListViewItem.h>
#include <gui/lists/ProjectItem.h>
#include <gui/lists/FolderListViewItem.h>
#include <gui/lists/SimpleFolderItem.h>
#include <gui/lists/TitleItemWithButtons.h>
#include <gui/lists/TopLevelCountItem.h>
#include <gui/lists/UsageMeter.h>
#include <gui/packages/VendorLogos.h>

#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <WindowScreenshot.h>
#include <memory>

namespace {
// A fresh view for every test, not shown unless the test does so itself. The widths matter to the
// pixel checks further down: column 1 covers x 150 to 249 and a row ends at 350. Rows are made
// with plain new because their view or parent row deletes them.
struct Kinds : ::testing::Test {
    std::unique_ptr<CorvelListView> view = std::make_unique<CorvelListView>(nullptr, "kinds");
    void SetUp() override
    {
        view->addColumn("Name", 150);
        view->addColumn("Count", 100);
        view->addColumn("Address", 100);
        // Column -1 turns sorting off, so rows stay where their "after" argument puts them and the
        // tests on row order can rely on it.
        view->setSorting(-1);
    }
};
} // namespace

// Calls compare() directly with a column and an ascending flag, so each row class's order is
// checked without the view sorting anything.
TEST_F(Kinds, SortOrders)
{
    auto *function = new TopLevelCountItem(view.get(), nullptr, "f");
    auto *busier = new TopLevelCountItem(view.get(), function, "g");
    function->setExecutionCount(3);
    busier->setExecutionCount(10);
    // 3 against 10 tells a numeric order from a text order: as text, "10" comes before "3" and the
    // result would be 1.
    EXPECT_EQ(function->compare(busier, 2, true), -1);
    auto *low = new EListViewItem(function, nullptr, 0x1000, 1);
    auto *high = new EListViewItem(function, low, 0x2001, 1);
    // Carries the same address as the row before it, so compare() has to give 0 and not break the
    // tie by position.
    auto *same = new EListViewItem(function, high, 0x2001, 1);
    EXPECT_EQ(high->compare(low, 0, true), -1) << "the higher address first in an ascending sort";
    EXPECT_EQ(high->compare(same, 0, true), 0);
    EXPECT_EQ(high->text(2), "0x00002000") << "bit 0 cleared, eight upper-case digits";

    // The two groups differ only in the flag. The one made with true sorts after the other,
    // although it comes first in the view.
    auto *group = new BreakpointGroupItem(view.get(), nullptr, true);
    auto *ungrouped = new BreakpointGroupItem(view.get(), group, false);
    EXPECT_EQ(group->compare(ungrouped, 0, true), 1);

    // The names run against the expected order: by text "a solution" would precede "z project", so
    // the results below can only come from the kinds. Both directions are checked because a sort
    // needs compare() to change sign when its operands are swapped.
    auto *solution = new ProjectItem(view.get(), nullptr, ProjectItem::Solution, "a solution");
    auto *project = new ProjectItem(view.get(), solution, ProjectItem::Project, "z project");
    auto *big = new ProjectItem(project, nullptr, ProjectItem::File, "a.c");
    auto *small = new ProjectItem(project, big, ProjectItem::File, "b.c");
    // The two sizes run in opposite directions. Column 1 compares 500 with 20 and gives 1, column
    // 2 compares 10 with 90 and gives -1, so swapped columns would fail. Column 1 also contradicts
    // the name order, a.c before b.c.
    big->setSizes(500, 10);
    small->setSizes(20, 90);
    EXPECT_EQ(project->compare(solution, 0, true), -1);
    EXPECT_EQ(solution->compare(project, 0, true), 1);
    EXPECT_EQ(big->compare(small, 1, true), 1);
    EXPECT_EQ(big->compare(small, 2, true), -1);
    EXPECT_LT(big->compare(small, 0, true), 0) << "names elsewhere";
}

TEST_F(Kinds, AFolderRowShowsItsOpenOrClosedFolder)
{
    // The false at the end leaves the folder free to close; a later test passes true and gets a
    // row that stays open.
    auto *types = new SimpleFolderItem(view.get(), nullptr, "C Source Files", false);
    new CorvelListViewItem(types, nullptr, "main.c");
    view->setOpen(types, true);
    // Compares addresses, not contents: a row that kept its own copy of the picture would fail
    // here.
    EXPECT_EQ(types->pixmap(0), &CorvelPixmaps::pixmap(CorvelPixmaps::OpenFolder));
    view->setOpen(types, false);
    EXPECT_EQ(types->pixmap(0), &CorvelPixmaps::pixmap(CorvelPixmaps::Folder)) << "one shared picture for every row";
    EXPECT_EQ(types->pixmap(1), nullptr);
    EXPECT_EQ(CorvelPixmaps::pixmap(CorvelPixmaps::Folder).size(), QSize(16, 16));
    EXPECT_EQ(CorvelPixmaps::pixmap(CorvelPixmaps::OpenFolder).size(), QSize(16, 16));
    // Compared as images because QPixmap has no equality operator.
    EXPECT_NE(CorvelPixmaps::pixmap(CorvelPixmaps::OpenFolder).toImage(),
              CorvelPixmaps::pixmap(CorvelPixmaps::Folder).toImage());
    // A yellow folder.
    EXPECT_NEAR(CorvelPixmaps::pixmap(CorvelPixmaps::Folder).toImage().pixelColor(8, 10).hsvHue(), 45, 10);
}

// The open and the closed picture are looked up separately: the row shows its own picture for its
// present state if one is set, else the built-in one for that state.
TEST_F(Kinds, AFolderRowShowsItsOwnPicturesWhileSetAndTheBuiltInOnesOtherwise)
{
    // Never filled, since only their addresses are compared; pixmap() returns the very pointer
    // that was set.
    QPixmap open(16, 16), closed(16, 16);
    auto *folder = new FolderListViewItem(view.get(), nullptr, "src");
    new CorvelListViewItem(folder, nullptr, "main.c");
    folder->setClosedPixmap(&closed);
    EXPECT_EQ(folder->pixmap(0), &closed) << "a new picture shows at once";
    view->setOpen(folder, true);
    EXPECT_EQ(folder->pixmap(0), &CorvelPixmaps::pixmap(CorvelPixmaps::OpenFolder)) << "no open picture of its own";
    // Set while the row is open, so the change has to show without another setOpen().
    folder->setOpenPixmap(&open);
    EXPECT_EQ(folder->pixmap(0), &open);
    view->setOpen(folder, false);
    EXPECT_EQ(folder->pixmap(0), &closed);
    // Null takes the closed picture back. The open one is still set, but it doesn't apply to a
    // closed row.
    folder->setClosedPixmap(nullptr);
    EXPECT_EQ(folder->pixmap(0), &CorvelPixmaps::pixmap(CorvelPixmaps::Folder));
    EXPECT_EQ(folder->pixmap(1), nullptr);
}

TEST_F(Kinds, FoldersHelpEntriesAndLogoGroups)
{
    auto *fixed = new SimpleFolderItem(view.get(), nullptr, "fixed", true);
    new CorvelListViewItem(fixed, nullptr, "in");
    // Opened first, so the check on the refused close holds whether or not the constructor already
    // opens the row.
    view->setOpen(fixed, true);
    view->setOpen(fixed, false);
    EXPECT_TRUE(fixed->isOpen());
    EXPECT_EQ(fixed->rowKind(), CorvelListViewItem::SubTitle);

    auto *book = new CorvelListViewItem(view.get(), fixed, "book");
    // Each URL isolates one rule. The external-file: prefix counts in spite of the .html ending,
    // the .pdf ending counts without a prefix, and manual.PDF shows that the ending is matched
    // with its case.
    struct Case {
        const char *url;
        bool external;
    } cases[] = {{"external-file:/doc/a.html", true}, {"manual.pdf", true}, {"manual.PDF", false}, {"page.html", false}};
    for (const Case &c : cases) {
        auto *entry = new ContentsListViewItem(book, "entry", c.url);
        EXPECT_EQ(entry->opensExternally(), c.external) << c.url;
        EXPECT_EQ(entry->text(1), c.url);
        EXPECT_EQ(entry->rowKind(), CorvelListViewItem::LinkRow);
    }
    EXPECT_EQ(book->childCount(), 4);
    // A Q3ListView child made without an "after" row normally becomes the first one. The first URL
    // still being in front shows that this constructor appends.
    EXPECT_EQ(book->firstChild()->text(1), "external-file:/doc/a.html") << "appended in order";
    // The factory's rows are open titles after the last child, with the third text in column 2.
    ContentsListViewItem *chapter = ContentsListViewItem::newContentsItem(book, "chapter", "guide.pdf", "third");
    new CorvelListViewItem(chapter, nullptr, "section");
    EXPECT_EQ(book->lastChild(), chapter);
    EXPECT_EQ(chapter->rowKind(), CorvelListViewItem::TopLevelTitle);
    EXPECT_TRUE(chapter->isOpen());
    EXPECT_TRUE(chapter->opensExternally());
    EXPECT_EQ(QStringList({chapter->text(0), chapter->text(1), chapter->text(2)}),
              QStringList({"chapter", "guide.pdf", "third"}));

    // A company without a built-in logo gets its name drawn as one, made once for every row of it.
    auto *vendor = new CompanyLogoListViewItem(view.get(), book, "Nordvik Instruments");
    new CorvelListViewItem(vendor, nullptr, "template");
    EXPECT_EQ(vendor->text(0), "Nordvik Instruments");
    // Rows start as not the first group, which is why the height below includes the extra 30 until
    // the flag is set.
    EXPECT_FALSE(vendor->isFirstGroup());
    const QPixmap *logo = vendor->pixmap(0);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), companyLogoPixmap("Nordvik Instruments", view->font()).size());
    // The second row is a temporary that is gone at the end of the statement. Its picture has the
    // same address as the first row's, so the logo is shared by the company name and not owned by
    // a row.
    EXPECT_EQ(CompanyLogoListViewItem(view.get(), vendor, "Nordvik Instruments").pixmap(0), logo);
    // setup() is where a Q3ListView row works out its height, and an unshown view hasn't
    // necessarily called it. A logo 40 pixels high would give 40 + 50 + 30 = 120, and 90 once the
    // row is the first group.
    vendor->setup();
    EXPECT_EQ(vendor->height(), logo->height() + 50 + 30);
    // No second setup() follows, so the setter itself has to bring the height up to date.
    vendor->setFirstGroup(true);
    EXPECT_EQ(vendor->height(), logo->height() + 50);
    EXPECT_EQ(vendor->pixmap(1), nullptr);
    // Company rows open but never collapse, also when the view asks.
    vendor->setOpen(true);
    vendor->setOpen(false);
    view->setOpen(vendor, false);
    EXPECT_TRUE(vendor->isOpen());
}

// A title follows the last top-level row only when that row is one of the toolkit's own; after a
// row of another kind the view names no last row and the title goes first.
TEST_F(Kinds, ATitleAfterARowOfAnotherKindGoesFirst)
{
    new CorvelListViewItem(view.get(), nullptr, "first row");
    auto *plain = new Q3ListViewItem(view.get(), view->firstChild(), "plain row");
    auto *title = new TitleItemWithButtons(view.get());
    // The order is now title, first row, plain row. With a toolkit row at the end the title would
    // be appended instead, as the next test shows.
    EXPECT_EQ(view->firstChild(), title);
    ASSERT_NE(title->nextSibling(), nullptr);
    EXPECT_EQ(title->nextSibling()->nextSibling(), plain);
}

// Covers placement, button layout and the count bar in one shown view, because the last two are
// read from the real geometry and pixels.
TEST_F(Kinds, TitleButtonsAndCountBars)
{
    new CorvelListViewItem(view.get(), nullptr, "first row");
    auto *title = new TitleItemWithButtons(view.get());
    EXPECT_EQ(view->firstChild()->nextSibling(), title) << "appended after the last top-level row";
    // The buttons are made without a parent and handed over; the title owns them from addButton()
    // on. Their order counts, as the first one added ends up rightmost.
    for (const char *text : {"A", "B"}) {
        auto *button = new QToolButton;
        button->setText(text);
        button->resize(24, 18);
        title->addButton(button);
    }
    new CorvelListViewItem(title, nullptr, "child");
    auto *counted = new TopLevelCountItem(view.get(), title, "counted");
    // A count of 0 against a largest count of 1 is the smallest share a bar can stand for.
    const int largest = 1;
    counted->setLargestCount(&largest);
    counted->setExecutionCount(0);
    EXPECT_EQ(view->lastTopLevelItem(), counted);
    // 380 pixels leave room for the 350 of the three columns, so the view needn't scroll sideways
    // and view x equals column x in the checks below.
    showAndWait(*view, QSize(380, 260));
    view->repaint();
    saveWindowScreenshot(view.get());
    EXPECT_TRUE(title->isOpen());
    EXPECT_EQ(title->rowKind(), CorvelListViewItem::TopLevelTitle);
    const QRect r = view->itemRect(title);
    QWidget *a = title->buttons()[0];
    QWidget *b = title->buttons()[1];
    EXPECT_TRUE(a->isVisible());
    // QRect::right() is the last pixel inside, left + width - 1, hence the final -1: 350 - 3 - 3 -
    // 1 = 343.
    EXPECT_EQ(a->geometry().right(), 350 - 3 - 3 - 1) << "the first button ends 6 pixels before the row's end";
    // At its width of 24 the first button covers x 320 to 343, so the second ends at 316 and
    // pixels 317 to 319 stay free between them.
    EXPECT_EQ(b->geometry().right(), a->geometry().left() - 3 - 1);
    EXPECT_EQ(a->geometry().bottom(), r.bottom() - 2 - 1);

    const QImage image = view->viewport()->grab().toImage();
    const QRect cr = view->itemRect(counted);
    // Counts clearly coloured pixels on the row's middle line across column 1. Black, white and
    // grey have no saturation and so don't count.
    int bar = 0;
    for (int x = 150; x < 250; ++x)
        bar += image.pixelColor(x, cr.top() + cr.height() / 2).saturation() > 60;
    EXPECT_GE(bar, 1) << "a zero count still shows a bar";
    EXPECT_LE(bar, 3);
}

TEST_F(Kinds, ARowMakesOneToolButtonOfEachKindWithItsOwnPicture)
{
    auto *row = new CorvelListViewItem(view.get(), nullptr, "row");
    // Valid kinds are 0 to 4. The values just outside give null instead of a button.
    EXPECT_EQ(row->toolButton(-1), nullptr);
    EXPECT_EQ(row->toolButton(5), nullptr);
    QList<QImage> pictures;
    // QPointer turns null when its object is deleted, so the buttons can be asked about after the
    // row is gone.
    QList<QPointer<CorvelToolButton>> made;
    for (int kind = 0; kind < 5; ++kind) {
        CorvelToolButton *button = row->toolButton(kind);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(row->toolButton(kind), button) << "the same button on later calls";
        EXPECT_EQ(button->size(), QSize(22, 22));
        // The viewport is the Qt parent and would delete the buttons too, but only along with the
        // view. The view outlives the row below, so null pointers there are the row's doing.
        EXPECT_EQ(button->parentWidget(), view->viewport());
        EXPECT_TRUE(button->isHidden());
        const QImage picture = button->icon().pixmap(16, 16).toImage();
        EXPECT_FALSE(picture.isNull());
        EXPECT_FALSE(pictures.contains(picture)) << "kind " << kind << " has a picture of its own";
        pictures << picture;
        made << button;
    }
    delete row;
    for (const QPointer<CorvelToolButton> &button : made)
        EXPECT_TRUE(button.isNull()) << "the row deletes its buttons";

    // A title row owns the buttons it is given; its own buttons handed to it are deleted once.
    auto *title = new TitleItemWithButtons(view.get());
    QPointer<CorvelToolButton> remove = title->toolButton(1);
    // The title now knows this button in two ways, as its own kind 1 and as an added one. Its
    // destructor must not delete it through both.
    title->addButton(remove);
    delete title;
    EXPECT_TRUE(remove.isNull());
}

TEST(UsageMeter, BandsFillTheInsideAndNeverTheRightFrame)
{
    QImage image(60, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends this painter before the pixels are read and before another one opens on
        // the image, as a paint device takes one painter at a time.
        QPainter p(&image);
        paintUsageMeter(&p, 0, 0, 60, 12, 100, {{0, 100, Qt::red}});
    }
    const QRgb frame = QColor(163, 163, 163).rgb();
    EXPECT_EQ(image.pixel(59, 6), frame);
    EXPECT_EQ(image.pixel(0, 6), frame);
    EXPECT_EQ(image.pixel(0, 0), QColor(Qt::white).rgb()) << "open corners";
    // 1 and 58 are the outermost columns inside the frame at 0 and 59. Asking only for red well
    // above green leaves the meter free to shade its bands.
    for (int x : {1, 30, 58})
        EXPECT_GT(QColor(image.pixel(x, 6)).red(), QColor(image.pixel(x, 6)).green() + 60) << x;
    QPainter p(&image);
    // A total of 0 gives the bands no scale. Nothing is compared afterwards; the call only has to
    // return.
    paintUsageMeter(&p, 0, 0, 60, 12, 0, {{0, 10, Qt::red}});
}

TEST(UsageMeter, PercentTextIsTruncatedToTenths)
{
    // 2 of 3 is 66.66 per cent and tells truncating from rounding, which would give 66.7%. 3 of 2
    // shows that the text isn't capped at 100.
    const struct {
        uint64_t used, size;
        const char *text;
    } cases[] = {{1, 3, "33.3%"}, {2, 3, "66.6%"}, {3, 3, "100.0%"}, {0, 7, "0.0%"}, {3, 2, "150.0%"}};
    for (const auto &c : cases)
        EXPECT_EQ(usagePercentText(c.used, c.size), c.text) << c.used << '/' << c.size;
}
