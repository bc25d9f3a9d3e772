// The toolkit's list boxes: fitted pop-ups, titles and separators, the Qt 4 title row and the
// keyboard moves of the narrowing dialogs.
#include "ListTestSupport.h"

#include <gui/groups/ShellHost.h>
#include <gui/icons/TextPixmap.h>
#include <gui/paint/ToolkitLook.h>

#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/ListBoxNavigation.h>
#include <gui/lists/ListBoxSeparator.h>
#include <gui/lists/ListBoxTitle.h>
#include <gui/lists/ListBoxTitleQt4.h>
#include <gui/lists/MatchListBoxItem.h>

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <WindowScreenshot.h>

namespace {
// The parent owns the box, so the tests keep only a plain pointer. Rows are numbered from 0, so a
// row's text matches its index.
CorvelListBox *filled(QWidget *parent, int rows)
{
    auto *box = new CorvelListBox(parent);
    for (int i = 0; i < rows; ++i)
        box->insertItem(QString("row %1").arg(i));
    return box;
}

// The smallest host the lists need: it hands out a window of its own whose palette a test can
// change.
class MainWindowHost : public ShellHost
{
public:
    QWidget *mainWindow() override { return &window; }
    QWidget window;
};
} // namespace

TEST(ListBoxes, FittedPopupTakesItsParentsWidthAndClosesOnAPressOutside)
{
    QComboBox combo;
    // The combo's width is set before the pop-up is shown, as that is when the list takes over its
    // parent's 240 pixels.
    combo.resize(240, 24);
    CorvelListBox list(true, &combo, "popup", Qt::Popup);
    list.insertItem("a");
    list.show();
    EXPECT_EQ(list.minimumSizeHint(), QSize(1, 1));
    EXPECT_EQ(list.minimumWidth(), 240);
    list.hide();

    // With no parent to copy a width from, the list is fitted to its entry with at least 20 pixels
    // to spare.
    CorvelListBox lonely(true, nullptr, "lonely", Qt::Popup);
    lonely.insertItem("some longer entry");
    lonely.show();
    EXPECT_GE(lonely.minimumWidth(), lonely.item(0)->width(&lonely) + 20);
    // The press is sent to the list itself at a position outside it, as a pop-up that holds the
    // mouse receives it. It must hide the list and leave no current entry, so nothing counts as
    // chosen.
    QMouseEvent outside(QEvent::MouseButtonPress, QPoint(-20, -20), lonely.mapToGlobal(QPoint(-20, -20)),
                        Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&lonely, &outside);
    EXPECT_FALSE(lonely.isVisible());
    EXPECT_EQ(lonely.currentItem(), -1);
}

TEST(ListBoxes, TitlesAndSeparatorsAreNeverSelected)
{
    QWidget window;
    auto *box = new CorvelListBox(&window);
    // Titles and separators add themselves through their constructor, which makes the indexes 0
    // title, 1 member, 2 separator and 3 other.
    new ListBoxTitle(box, "Group");
    box->insertItem("member");
    new ListBoxSeparator(box);
    box->insertItem("other");
    box->setGeometry(0, 0, 200, 120);
    showAndWait(window, QSize(200, 120));
    // The plain text item is never inserted and serves as a ruler: a title is 20 pixels wider than
    // its text as an ordinary entry.
    EXPECT_EQ(box->item(0)->width(box), Q3ListBoxText("Group").width(box) + 20);
    for (int i : {0, 2}) {
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->itemRect(box->item(i)).center());
        EXPECT_FALSE(box->isSelected(i)) << i;
    }
    // The same kind of click does select an ordinary entry, so the two failures to select above
    // are not due to the click itself.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->itemRect(box->item(1)).center());
    EXPECT_TRUE(box->isSelected(1));
    const QImage image = box->viewport()->grab().toImage();
    saveWindowScreenshot(&window);
    const QRect sep = box->itemRect(box->item(2));
    EXPECT_EQ(image.pixelColor(50, sep.top() + sep.height() / 2).rgb(), box->palette().color(QPalette::Mid).rgb());

    // Scrolled sideways past a long entry, the separator still runs across the whole viewport.
    box->insertItem(QString(80, QLatin1Char('w')));
    box->setHScrollBarMode(Q3ScrollView::AlwaysOn);
    box->viewport()->repaint();
    // Without a good distance to scroll, the check at the right edge would pass even for a line
    // that does not follow the scrolling.
    ASSERT_GT(box->contentsWidth(), box->visibleWidth() + 100);
    // Scrolls to the far right. With contents 800 wide and 180 visible the shift is 620, so a line
    // drawn from 0 to 180 in contents coordinates would be out of sight.
    box->setContentsPos(box->contentsWidth() - box->visibleWidth(), 0);
    box->viewport()->repaint();
    const QImage scrolled = box->viewport()->grab().toImage();
    const QRect shifted = box->itemRect(box->item(2));
    EXPECT_EQ(scrolled.pixelColor(box->visibleWidth() - 3, shifted.top() + shifted.height() / 2).rgb(),
              box->palette().color(QPalette::Mid).rgb());

    QListWidget widgets;
    auto *title = new ListBoxTitleQt4(&widgets, "Qt 4 title");
    EXPECT_EQ(title->flags(), Qt::NoItemFlags);
    EXPECT_EQ(title->textAlignment(), int(Qt::AlignCenter));
    // 75 is the bold weight on this Qt font scale.
    EXPECT_EQ(title->font().weight(), 75);
}

TEST(ListBoxes, PopupTitleUnderAThemeTakesTheMainWindowsColour)
{
    MainWindowHost host;
    QPalette palette = host.window.palette();
    // A colour that the default palette is unlikely to hold, so finding it in the pop-up shows
    // that it came from the main window.
    palette.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
    host.window.setPalette(palette);
    ShellHost::install(&host);
    themeStyleSheetActive = true;
    CorvelListBox popup(true, nullptr);
    new ListBoxTitle(&popup, "Group");
    popup.insertItem("member");
    showAndWait(popup, QSize(160, 80));
    const QImage image = popup.viewport()->grab().toImage();
    // The flag and the host are both global. The host is a local object, so leaving it installed
    // would keep a pointer to it after the test has ended.
    themeStyleSheetActive = false;
    ShellHost::install(nullptr);
    // The title is the first entry, and (2, 2) lies in its corner, clear of the centred or
    // indented text.
    EXPECT_EQ(image.pixelColor(2, 2).rgb(), QColor(0x20, 0x40, 0x60).rgb());
}

TEST(ListBoxes, NavigationByPagesAndWithWrapping)
{
    QWidget window;
    CorvelListBox *five = filled(&window, 5);
    five->setGeometry(0, 0, 150, 400);
    CorvelListBox *many = filled(&window, 30);
    // Exactly ten rows plus the frame at top and bottom, so one page is ten entries; the other box
    // is high enough to show its five at once.
    many->setGeometry(160, 0, 150, 10 * many->itemHeight() + 2 * many->frameWidth());
    showAndWait(window, QSize(320, 400));
    five->setCurrentItem(0);
    listBoxPageDown(five);
    EXPECT_EQ(five->currentItem(), 4);
    EXPECT_EQ(five->topItem(), 0) << "the top cannot move past what fits";

    ASSERT_EQ(many->numItemsVisible(), 10);
    many->setCurrentItem(3);
    // A page of ten up from entry 3 would end below 0, so the move stops at the first entry.
    listBoxPageUp(many);
    EXPECT_EQ(many->currentItem(), 0);
    EXPECT_EQ(many->topItem(), 0);
    EXPECT_TRUE(listBoxAtTop(many));
    // The flag says whether to wrap: without it the move stays on entry 0, with it the move goes
    // to 29, and listBoxNext() mirrors this at the other end.
    listBoxPrevious(many, false);
    EXPECT_EQ(many->currentItem(), 0);
    listBoxPrevious(many, true);
    EXPECT_EQ(many->currentItem(), 29);
    EXPECT_TRUE(listBoxAtBottom(many));
    listBoxNext(many, false);
    EXPECT_EQ(many->currentItem(), 29);
    listBoxNext(many, true);
    EXPECT_EQ(many->currentItem(), 0);
    // The moves also select the entry they reach; they do not just make it current.
    EXPECT_TRUE(many->isSelected(0));
}

TEST(ListBoxes, MatchEntriesColourEachMatchedCharacterOnce)
{
    using Seg = MatchListBoxItem::Segment;
    // Highlights are start and length, and may come in any order: {0, 3} covers 0 to 2 and {6, 4}
    // covers 6 to 9, which leaves "def" and "klmn" unmarked.
    EXPECT_EQ(MatchListBoxItem::segments("abcdefghijklmn", {{6, 4}, {0, 3}}),
              QList<Seg>({{"abc", true}, {"def", false}, {"ghij", true}, {"klmn", false}}));
    // The ranges cover 0 to 4 and 2 to 7. The second adds just 5 to 7, so no character is written
    // twice, and "fgh" stays a piece of its own instead of being joined to "abcde".
    EXPECT_EQ(MatchListBoxItem::segments("abcdefghij", {{0, 5}, {2, 6}}),
              QList<Seg>({{"abcde", true}, {"fgh", true}, {"ij", false}}));
    // A range that runs past the end is cut to the text: 1 to 10 becomes 1 to 2.
    EXPECT_EQ(MatchListBoxItem::segments("abc", {{1, 10}}), QList<Seg>({{"a", false}, {"bc", true}}));

    QWidget window;
    auto *box = new CorvelListBox(&window);
    box->setGeometry(0, 0, 240, 80);
    MatchResult match;
    match.text = QStringLiteral("startup_stm32.s");
    match.highlights = {{0, 7}};
    match.annotation = QStringLiteral("Ctrl+1");
    new MatchListBoxItem(box, match);
    showAndWait(window, QSize(240, 80));
    box->viewport()->repaint();
    const QImage image = box->viewport()->grab().toImage();
    saveWindowScreenshot(&window);
    const QRect r = box->itemRect(box->item(0));
    // The two counts look at separate parts of the row, red left of 120 for the matched letters
    // and the badge's grey right of 160, so neither can stand in for the other.
    int red = 0, badge = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = r.top(); y <= r.bottom() && y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && x < 120;
            badge += c.rgb() == QColor(232, 232, 232).rgb() && x > 160;
        }
    EXPECT_GT(red, 10);
    EXPECT_GT(badge, 20) << "the badge at the right end";
    // The width is the text's plus 24. The annotation does not count, although it is drawn in the
    // same row.
    EXPECT_EQ(box->item(0)->width(box), box->fontMetrics().horizontalAdvance("startup_stm32.s") + 24);

    // With a vertical scroll bar the badge ends beside the bar, not under it.
    for (int i = 0; i < 20; ++i)
        box->insertItem(QString("row %1").arg(i));
    box->setVScrollBarMode(Q3ScrollView::AlwaysOn);
    box->viewport()->repaint();
    ASSERT_TRUE(box->verticalScrollBar()->isVisible());
    // Makes sure that the bar really takes space from the entries, since otherwise its two
    // possible badge positions would be the same.
    ASSERT_LT(box->visibleWidth(), box->width() - 10);
    const QImage scrolled = box->viewport()->grab().toImage();
    // x runs upwards, so the last match that is stored is the badge's right edge. The row
    // rectangle from before still holds, because the new rows were added below the entry.
    int rightmost = -1;
    for (int x = 0; x < scrolled.width(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (scrolled.pixelColor(x, y).rgb() == QColor(232, 232, 232).rgb())
                rightmost = x;
    EXPECT_LE(rightmost, box->visibleWidth() - 6);
    // Together with the line above this puts the edge 6 to 12 pixels inside the visible part: with
    // 220 visible, between x 208 and x 214.
    EXPECT_GE(rightmost, box->visibleWidth() - 12);
}

TEST(ListBoxes, ComboBoxShowsItsEmptyTextOnlyWithoutItems)
{
    CorvelComboBox combo(nullptr, "target");
    combo.addItem("one");
    // Set while the box still has an item, so the text must be kept without being shown yet.
    combo.setEmptyText("No targets");
    showAndWait(combo, QSize(220, 28));
    auto greyPixels = [&] {
        combo.repaint();
        const QImage image = combo.grab().toImage();
        const QColor grey = combo.palette().color(QPalette::Disabled, QPalette::Text);
        int n = 0;
        for (int x = 4; x < 100; ++x)
            for (int y = 2; y < 26; ++y)
                n += image.pixelColor(x, y).rgb() == grey.rgb();
        return n;
    };
    // A combo box with an item may already contain some pixels of this grey, so its count is the
    // baseline instead of 0.
    const int withItem = greyPixels();
    combo.clear();
    EXPECT_GT(greyPixels(), withItem + 10) << "the grey text appears once the last item is gone";
    saveWindowScreenshot(&combo, "grey");
    combo.setEmptyText("No targets", FillStyle(33));
    combo.repaint();
    const QImage image = combo.grab().toImage();
    saveWindowScreenshot(&combo, "badge");
    EXPECT_EQ(image.pixel(combo.width() / 2 - 8, combo.height() / 2 - 5), QColor(232, 232, 232).rgb()) << "a centred badge";
    // The badge is the toolkit's text pixmap, centred in (4, 2)-(width - 20, height - 3): its middle row,
    // the text's strokes included, is painted as the pixmap has it.
    const QImage badge = makeTextPixmap(FillStyle(33), "No targets", combo.font(), 15, 0, 7).toImage();
    // For a combo of 220 x 28 the centre comes to x 4 + 197 / 2 = 102 and y 2 + 24 / 2 = 14, so a
    // badge of 80 x 15 starts at (62, 7). The divisions cut to whole pixels, and the order of the
    // halving matters for the exact match below.
    const QPoint at(4 + (combo.width() - 24 + 1) / 2 - badge.width() / 2,
                    2 + (combo.height() - 5 + 1) / 2 - badge.height() / 2);
    const int y = badge.height() / 2;
    int compared = 0;
    int differing = 0;
    for (int x = 0; x < badge.width(); ++x) {
        // Pixels that are not fully opaque mix with the combo's background and cannot equal the
        // pixmap, so they are left out.
        if (qAlpha(badge.pixel(x, y)) < 255)
            continue;
        ++compared;
        differing += image.pixel(at + QPoint(x, y)) != badge.pixel(x, y);
    }
    // Keeps the next check meaningful: if nearly every pixel had been skipped, 0 differences would
    // say nothing.
    EXPECT_GT(compared, badge.width() / 2);
    EXPECT_EQ(differing, 0);
    // The pixel just right of the badge must differ from its last column, so a badge that was
    // stretched or painted too wide is noticed.
    EXPECT_NE(image.pixel(at + QPoint(badge.width(), y)), badge.pixel(badge.width() - 1, y)) << "and no wider";
}
