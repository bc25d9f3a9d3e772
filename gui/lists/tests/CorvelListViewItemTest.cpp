// Rows of the IDE's list view: row kinds, icons, highlight, sort ranks, heights, colours and the
// painting of titles, selections, check boxes and alternating rows.
#include "ListTestSupport.h"
#include "PaintRecorder.h"

#include <gui/lists/CorvelListViewItem.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3Header.h>

#include <WindowScreenshot.h>
#include <algorithm>
#include <memory>

namespace {

// Counts repaint requests through the highlight setter's visible effect: the stored values.
struct Rows : ::testing::Test {
    // The fixture owns the view, and the rows that tests create with plain new belong to the view
    // they are inserted in, so no test deletes them.
    std::unique_ptr<CorvelListView> view = std::make_unique<CorvelListView>(nullptr, "rows");
    void SetUp() override
    {
        // The widths put column 0 at x 0 to 139, column 1 at 140 to 219 and column 2 at 220 to
        // 299. The pixel tests rely on this: 100 and 130 lie in the first column, 180 and 200 in
        // the second and 250 in the third.
        view->addColumn("Name", 140);
        view->addColumn("Size", 80);
        view->addColumn("Kind", 80);
        // A sort column of -1 turns sorting off, so rows stay where the "after" argument of their
        // constructor puts them.
        view->setSorting(-1);
    }
    void show() { showAndWait(*view, QSize(320, 220)); }
    // Grabs the viewport without the header, so the rectangles from itemRect() can be used
    // directly as pixel positions in the image.
    QImage shot()
    {
        view->repaint();
        return view->viewport()->grab().toImage();
    }
};

} // namespace

TEST_F(Rows, AutomaticRowKindsAndSelectability)
{
    // A chain with one row at each of the depths 0, 1 and 2. Asking for kind 4 resolves to 1, 2
    // and 0 in that order, and of these kinds just 0 can be selected.
    auto *top = new CorvelListViewItem(view.get(), nullptr, "top");
    auto *second = new CorvelListViewItem(top, nullptr, "second");
    auto *third = new CorvelListViewItem(second, nullptr, "third");
    struct Case {
        CorvelListViewItem *item;
        int kind;
        bool selectable;
    } cases[] = {{top, 1, false}, {second, 2, false}, {third, 0, true}};
    for (const Case &c : cases) {
        c.item->setRowKind(4);
        EXPECT_EQ(c.item->rowKind(), c.kind) << c.item->text(0).toStdString();
        EXPECT_EQ(c.item->isSelectable(), c.selectable);
    }
    // The detour through 5 matters: top already holds 1 from the loop, so without it a second
    // request for 4 that did nothing would pass as well.
    top->setRowKind(5);
    top->setRowKind(4);
    EXPECT_EQ(top->rowKind(), 1) << "4 is never stored, so asking again recomputes";
    auto *link = new CorvelListViewItem(view.get(), top, "link");
    // Kind 5 stays selectable on a top-level row, where the automatic choice gave top the
    // unselectable kind 1.
    link->setRowKind(5);
    EXPECT_TRUE(link->isSelectable());
}

TEST_F(Rows, IconsHighlightsRanksAndColours)
{
    auto *a = new CorvelListViewItem(view.get(), nullptr, "a", "1");
    auto *b = new CorvelListViewItem(view.get(), a, "b", "2");
    QPixmap pm(8, 8);
    pm.fill(Qt::red);
    a->setIcon(pm);
    ASSERT_NE(a->icon(), nullptr);
    EXPECT_EQ(a->icon()->size(), QSize(8, 8));
    // A null pixmap removes the icon, and icon() then returns a null pointer rather than a pointer
    // to an empty pixmap. Callers have to test the pointer.
    a->setIcon(QPixmap());
    EXPECT_EQ(a->icon(), nullptr);

    a->setHighlight(-1, 0, Qt::blue);
    a->clearHighlight();
    EXPECT_EQ(a->highlightStart(), -1);

    EXPECT_LT(a->compare(b, 0, true), 0) << "equal ranks compare by text";
    // By text b comes after a, and a still has its default rank. The result -1 with ascending set
    // to false shows that the rank decides before the text and is not reversed for a descending
    // sort.
    b->setSortRank(-1);
    EXPECT_EQ(b->compare(a, 0, false), -1) << "the smaller rank first, whatever the direction";

    const QPalette pal = view->palette();
    EXPECT_EQ(a->columnTextColor(0), pal.color(QPalette::Text));
    EXPECT_EQ(a->columnTextColor(1), pal.color(QPalette::Shadow));
    view->setSelected(a, true);
    EXPECT_EQ(a->columnTextColor(1), pal.color(QPalette::Text)) << "a selected row keeps its text colour";
    // The row is still selected here, so this also shows that a colour set for a column wins over
    // the one the selection would give.
    a->setColumnTextColor(1, Qt::green);
    EXPECT_EQ(a->columnTextColor(1), QColor(Qt::green));

    // For text styles too a negative column stands for every column; the loop covers the three
    // that the fixture adds.
    a->setTextStyle(-1, 5);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(a->textStyle(c), 5);
    a->setCellStyle(1, 3);
    EXPECT_EQ(a->cellStyle(1), 3);
    // Column 1 holds style 3 from the call before, so reading 61 there shows that styling every
    // column replaces what a single column had.
    a->setCellStyle(-1, 61);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(a->cellStyle(c), 61) << "a negative column styles every column";
    EXPECT_EQ(a->cellStyle(-1), 0) << "and is not a column of its own";
}

// A row that supplies its icon itself (as the explorer's annotation does) is measured and drawn
// with it, the icon before the row's picture.
TEST_F(Rows, AnIconGivenByTheRowIsMeasuredAndDrawn)
{
    // Supplies the icon by overriding icon() instead of calling setIcon(), so both measuring and
    // painting have to go through the virtual method. The pixmap stays a member of the row, and it
    // is mutable because the const method hands out a non-const pointer to it.
    struct Annotated : CorvelListViewItem {
        using CorvelListViewItem::CorvelListViewItem;
        QPixmap *icon() const override { return shown ? &mark : nullptr; }
        bool shown = false;
        mutable QPixmap mark{QPixmap(9, 16)};
    };
    // The explorer's rows are drawn whole, as here.
    view->setAllColumnsShowFocus(true);
    auto *row = new Annotated(view.get(), nullptr, "annotated");
    row->mark.fill(Qt::red);
    // The same row is measured before and after its icon is switched on, so text, margins and font
    // cancel out and what remains is the icon's 9 pixels and a gap of 3.
    const int plain = row->width(view->fontMetrics(), view.get(), 0);
    row->shown = true;
    EXPECT_EQ(row->width(view->fontMetrics(), view.get(), 0), plain + 9 + 3);
    show();
    const QImage image = shot();
    const QRect cell = view->itemRect(row);
    bool red = false;
    // Looks along the row's middle line and stops at the first pure red pixel, so the test does
    // not depend on the exact indent before the icon.
    for (int x = cell.left(); x < cell.left() + view->columnWidth(0) && !red; ++x)
        red = image.pixelColor(x, cell.center().y()) == QColor(Qt::red);
    EXPECT_TRUE(red) << "the row's own icon is painted at the start of its first column";
}

TEST_F(Rows, HeightsFollowKindAndFont)
{
    auto *title = new CorvelListViewItem(view.get(), nullptr, "title");
    auto *sub = new CorvelListViewItem(view.get(), title, "sub");
    auto *plain = new CorvelListViewItem(view.get(), sub, "plain");
    auto *wrapped = new CorvelListViewItem(view.get(), plain, "several words that will not fit in the first column");
    title->setRowKind(1);
    sub->setRowKind(3);
    wrapped->setWordWrap(true);
    const int fh = view->fontMetrics().height();
    // The product is cut to a whole number: a font height of 15 gives 37.5 and so a title 37
    // pixels high.
    EXPECT_EQ(title->height(), int(2.5 * fh));
    EXPECT_EQ(sub->height(), fh + 2);
    const int qtHeight = plain->height();
    plain->setBold(true);
    // A Q3 item works out its height in setup(), so it is called here to measure the row again
    // with the bold font before the height is read.
    plain->setup();
    EXPECT_GE(plain->height(), qtHeight - 1);
    EXPECT_GE(wrapped->height(), 2 * fh) << "wrapped at the column width";
    const int before = wrapped->height();
    // At 1000 pixels the text fits on one line. A Q3 item caches its height, and
    // invalidateHeight() drops that value so that the next height() measures against the new
    // column width.
    view->setColumnWidth(0, 1000);
    wrapped->invalidateHeight();
    EXPECT_LT(wrapped->height(), before);
}

TEST_F(Rows, TitleArrowsSelectionBoxAndCheckMarksAreDrawn)
{
    auto *title = new CorvelListViewItem(view.get(), nullptr, "Title", "spans");
    title->setRowKind(1);
    new CorvelListViewItem(title, nullptr, "child");
    auto *check = new CorvelListViewItem(view.get(), title, "checked row", "1");
    check->setHasCheckBox(true);
    check->setChecked(true);
    show();
    QImage image = shot();
    const QRect tr = view->itemRect(title);
    // With a font height of 15 the arrow's top lies (15 + 14) / 2 + 2 = 16 pixels above the lower
    // edge of the title row, and its left edge is at x 10.
    const int fh = view->fontMetrics().height();
    // The arrow's top-left corner; both are 6 x 9, the closed one wide on the left, the open one at its top.
    const QPoint arrow(13 - 3, tr.top() + tr.height() - (fh + 14) / 2 - 2);
    const QRgb grey = QColor(128, 128, 128).rgb();
    // Each probe lies inside just one of the two shapes: (0, 7) in the closed arrow and (5, 2) in
    // the open one. Testing both points in both states also catches an arrow that is left standing
    // when the other is drawn.
    EXPECT_EQ(image.pixel(arrow + QPoint(0, 7)), grey) << "closed arrow";
    EXPECT_NE(image.pixel(arrow + QPoint(5, 2)), grey);
    view->setOpen(title, true);
    image = shot();
    saveWindowScreenshot(view.get(), "open");
    EXPECT_EQ(image.pixel(arrow + QPoint(5, 2)), grey) << "open arrow";
    EXPECT_NE(image.pixel(arrow + QPoint(0, 7)), grey);

    // Plain mode: the selected row shows an amber box behind its column-0 text only.
    view->setFocus();
    view->setSelected(check, true);
    image = shot();
    saveWindowScreenshot(view.get(), "selected");
    const QRect cr = view->itemRect(check);
    // Each comparison adds 1 for a matching pixel. The line one pixel below the row's top is used
    // because it runs above most of the text's strokes, and x stops at 139, the end of column 0.
    int amber = 0;
    for (int x = 0; x < 140; ++x)
        amber += image.pixelColor(x, cr.top() + 1).rgb() == QColor(0xFF, 0xE7, 0xA2).rgb();
    EXPECT_GT(amber, 20);
    EXPECT_EQ(image.pixelColor(200, cr.top() + 1).rgb(), view->palette().color(QPalette::Base).rgb());
    // The seven pixel columns from itemMargin() + 7 to itemMargin() + 13 hold one stroke each, 21
    // dark pixels if all three of each stroke count. Asking for 14 leaves room for softened edges.
    int tick = 0;
    for (int x = view->itemMargin() + 7; x < view->itemMargin() + 14; ++x)
        for (int y = cr.top(); y <= cr.bottom(); ++y)
            tick += image.pixelColor(x, y).lightness() < 80;
    EXPECT_GE(tick, 14) << "seven tick strokes of three pixels";
}

// Plain mode: a long text is cut with the toolkit's "..." unless the row is fixed pitch. A selected
// row's column-0 text gets a box from the text's top down to the row's bottom and keeps the pen the
// painter had: the list view's, or after a disabled row's check box its disabled colour.
TEST_F(Rows, PlainCellsCutLongTextsAndBoxTheSelectedTextInThePaintersPen)
{
    const QString name = QStringLiteral("a rather long file name that cannot fit in the column.c");
    auto *row = new CorvelListViewItem(view.get(), nullptr, name);
    QPixmap tall(8, 40);
    tall.fill(Qt::gray);
    row->setPixmap(1, tall); // a tall row, so that the text's top lies well below the row's
    row->setup();
    QPalette palette = view->palette();
    // A colour that nothing else in the cell is likely to use, so the selection box can be found
    // among the recorded fills by its brush alone.
    palette.setColor(QPalette::Midlight, QColor(1, 2, 3));
    const QColorGroup cg(palette);
    const QColor viewText = view->palette().color(QPalette::Text);
    const QColor disabledText = view->palette().color(QPalette::Disabled, QPalette::Text);
    // Blue differs from the view's text colours, so text recorded in blue must have been drawn
    // with the pen the painter came with.
    const QColor painterPen(Qt::blue);
    const int w = 140;
    const struct {
        const char *what;
        bool fixed, selected, checkBox, enabled;
        QColor pen;
    } cases[] = {
        {"plain", false, false, false, true, viewText},
        {"selected", false, true, false, true, painterPen},
        {"selected, disabled, with a check box", false, true, true, false, disabledText},
        {"fixed pitch", true, false, false, true, viewText},
    };
    // One row serves all the cases, and each pass sets all four properties, true or false, so
    // nothing carries over from the case before.
    for (const auto &c : cases) {
        row->setFixedFont(c.fixed);
        row->setSelected(c.selected);
        row->setHasCheckBox(c.checkBox);
        row->setEnabled(c.enabled);
        // The height is read after the setters, since the font and the check box may change it,
        // and the recorder gets exactly the cell's size.
        const int h = row->height();
        PaintRecorder cell(QSize(w, h));
        QPainter p(&cell);
        p.setPen(painterPen);
        row->paintCell(&p, cg, 0, w, Qt::AlignLeft);
        p.end();
        // A text may reach the paint device in several pieces, so they are joined before they are
        // compared with the expected string.
        QString drawn;
        for (const PaintRecorder::Text &t : cell.texts)
            drawn += t.text;
        ASSERT_FALSE(cell.texts.empty()) << c.what;
        EXPECT_EQ(cell.texts.front().pen, c.pen) << c.what;
        // The check box case is there for the pen. The geometry below has the text start at x 4,
        // which leaves no room for a box.
        if (c.checkBox)
            continue;
        // The metrics are made for the recorder, not the screen, so the text is cut and measured
        // at the resolution it was drawn with.
        const QFontMetrics fm(CorvelListView::itemFont(view.get(), 0, false, false, c.fixed), &cell);
        const QString expected = c.fixed ? name : elideText(name, fm, w - 4);
        EXPECT_EQ(drawn, expected) << c.what;
        // Guards the comparison above: if the name happened to fit into the 136 pixels, cut and
        // uncut text would be the same and the test would prove nothing.
        EXPECT_EQ(drawn.endsWith(QLatin1String("...")), !c.fixed) << c.what;
        if (!c.selected)
            continue;
        const QRect bounds = fm.boundingRect(QRect(4, 0, w - 4, h), Qt::AlignLeft | Qt::AlignVCenter, expected);
        const auto box = std::find_if(cell.fills.begin(), cell.fills.end(),
                                      [](const PaintRecorder::Fill &f) { return f.brush == QColor(1, 2, 3); });
        ASSERT_NE(box, cell.fills.end()) << "an unfocused view's box is the midlight colour";
        // The box is 2 pixels wider than the text on either side. It starts at the text's top but
        // has the full row height, so its rectangle reaches past the cell's bottom: with a top of
        // 13 and a height of 42 it runs to 54.
        EXPECT_EQ(box->rect, QRect(bounds.left() - 2, bounds.top(), bounds.width() + 4, h));
        // If the text began at the row's top, a box drawn from the top of the row could not be
        // told from one drawn from the top of the text.
        EXPECT_GT(bounds.top(), 5) << "the row is taller than its text";
    }
}

TEST_F(Rows, FullRowModeAlternatesRowColours)
{
    view->setAllColumnsShowFocus(true);
    view->setStyleFlags(CorvelListView::AlternatingRows | CorvelListView::HorizontalGrid);
    CorvelListViewItem *after = nullptr;
    // Passing the previous row as predecessor keeps the rows in the order 0 to 3, which the
    // expected colours follow by position.
    for (int i = 0; i < 4; ++i)
        after = new CorvelListViewItem(view.get(), after, QString("row %1").arg(i), QString::number(i));
    show();
    const QImage image = shot();
    saveWindowScreenshot(view.get());
    int i = 0;
    for (Q3ListViewItem *item = view->firstChild(); item; item = item->nextSibling(), ++i) {
        const QRect r = view->itemRect(item);
        const QColor expected = i % 2 ? QColor(240, 240, 240) : QColor(255, 255, 255);
        // x 250 lies in column 2, for which these rows have no text, so the probe meets bare
        // background: white for rows 0 and 2, light grey for 1 and 3.
        EXPECT_EQ(image.pixelColor(250, r.top() + 2).rgb(), expected.rgb()) << i;
        EXPECT_EQ(image.pixelColor(100, r.bottom()).rgb(), gridLineColor(view->palette()).rgb()) << "grid line";
    }
}

TEST_F(Rows, FullRowSelectionCellStylesAndTheThemeFlag)
{
    view->setAllColumnsShowFocus(true);
    auto *styled = new CorvelListViewItem(view.get(), nullptr, "styled", "cell", "plain");
    auto *other = new CorvelListViewItem(view.get(), styled, "other", "x", "y");
    // Columns 0 and 1 get the same style, so a difference between them in the selected row can
    // come only from how the selection treats the column.
    styled->setCellStyle(0, 37);
    styled->setCellStyle(1, 37);
    other->setCellStyle(1, 37);
    show();
    view->setFocus();
    view->setSelected(styled, true);
    QImage image = shot();
    saveWindowScreenshot(view.get());
    // Three pixels below the row's top, x 130 and x 180 lie to the right of the short texts in
    // columns 0 and 1, so they show the fill and not a glyph.
    const int y = view->itemRect(styled).top() + 3;
    const QColor selection = image.pixelColor(130, y);
    EXPECT_EQ(selection.red(), 255) << "the first column shows the focused selection (style 40), not its style";
    EXPECT_GT(selection.blue(), 110);
    EXPECT_LT(selection.blue(), 210);
    EXPECT_EQ(image.pixel(180, y), QColor(173, 0, 0).rgb()) << "later columns keep their cell style";
    const int oy = view->itemRect(other).top() + 3;
    EXPECT_EQ(image.pixel(180, oy), QColor(173, 0, 0).rgb());
    // The flag is global, so it is set just around the one grab and put back before the check;
    // otherwise later tests would paint as under a theme.
    themeStyleSheetActive = true;
    image = shot();
    themeStyleSheetActive = false;
    EXPECT_NE(image.pixel(180, oy), QColor(173, 0, 0).rgb()) << "under a theme unselected rows paint no background";
}

TEST_F(Rows, HighlightPastTheEndAndOnlyTheFirstBadge)
{
    class Badged : public CorvelListViewItem
    {
    public:
        using CorvelListViewItem::CorvelListViewItem;
        // Part 1 is empty between two parts that have text, so a painter that skipped the gap and
        // went on to part 2 would draw a second badge.
        QString adornmentText(int column, int part) const override
        {
            return column == 0 && (part == 0 || part == 2) ? QStringLiteral("B%1").arg(part) : QString();
        }
    };
    view->setAllColumnsShowFocus(true);
    auto *row = new Badged(view.get(), nullptr, "abcdef");
    // The range 3 to 12 runs past a text of six characters, so just "def" is left to colour.
    row->setHighlight(3, 10, Qt::red);
    show();
    const QImage image = shot();
    saveWindowScreenshot(view.get());
    const QRect r = view->itemRect(row);
    int red = 0;
    int badge = 0;
    for (int x = 0; x < 140; ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // Red is matched loosely because the glyph edges blend with the background, while the
            // badge's flat fill is matched exactly.
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            badge += c.rgb() == QColor(232, 232, 232).rgb();
        }
    EXPECT_GT(red, 5) << "the characters from 3 on are red";
    EXPECT_GT(badge, 20) << "a badge is drawn";
    EXPECT_LT(badge, 2 * QFontMetrics(view->font()).horizontalAdvance("B0") * r.height()) << "only one badge";
}

// A cell is measured with room for its picture; a bold or fixed-pitch row's later columns (never
// column 0) with their own font and a margin, and a check box widens every column.
TEST_F(Rows, CellWidthsAllowForPicturesFontsAndCheckBoxes)
{
    auto *row = new CorvelListViewItem(view.get(), nullptr, "name", "1,234");
    const QFontMetrics fm = view->fontMetrics();
    // The qualified call bypasses the override and gives the plain Q3 width. It is worked out anew
    // each time, so while a picture is set it already includes the picture, and the step from 15
    // to 18 is extra room of 3 pixels.
    const auto plain = [&](int column) { return row->Q3ListViewItem::width(fm, view.get(), column); };
    EXPECT_EQ(row->width(fm, view.get(), 1), plain(1) + 15);
    QPixmap picture(8, 8);
    row->setPixmap(1, picture);
    EXPECT_EQ(row->width(fm, view.get(), 1), plain(1) + 18);
    // The picture is taken away, and bold is switched off again further down, so that each extra
    // is measured on its own on top of the constant 15.
    row->setPixmap(1, QPixmap());
    row->setBold(true);
    EXPECT_EQ(row->width(fm, view.get(), 1), plain(1) + 15 + 10);
    EXPECT_EQ(row->width(fm, view.get(), 0), row->Q3ListViewItem::width(fm, view.get(), 0) + 15)
        << "column 0 keeps the given metrics whatever the row's font";
    row->setBold(false);
    row->setHasCheckBox(true);
    EXPECT_EQ(row->width(fm, view.get(), 1), plain(1) + 15 + row->checkBoxSize() + 3);
}
