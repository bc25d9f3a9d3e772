// The flow layout: where items land over a table of widths, wrapping, height for width, and
// moving items onto one another's places.
#include <gui/layouts/FlowLayout.h>

#include <QPushButton>
#include <QSpacerItem>
#include <QTest>
#include <QWidget>
#include <WindowScreenshot.h>
#include <gtest/gtest.h>

namespace {

// The fixed policy makes the spacer's minimum size equal to its hint, so the same numbers drive
// both placement and minimumSize(). The layout it is added to deletes it.
QSpacerItem *box(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Reads back what setGeometry stored in the items, so the layout has to be run first.
QList<QPoint> positions(const FlowLayout &layout)
{
    QList<QPoint> result;
    for (int i = 0; i < layout.count(); ++i)
        result.append(layout.itemAt(i)->geometry().topLeft());
    return result;
}

} // namespace

TEST(FlowLayout, PlacesItemsOverATableOfWidths)
{
    struct Case {
        int width;
        QList<int> itemWidths;
        QList<QPoint> expected;
        int height;
    };
    // Items are 20 high with spacing 6, in rectangles that start at x 0.
    const Case cases[] = {
        {100, {40, 40, 40}, {{0, 0}, {46, 0}, {0, 26}}, 46},   // the third would end at 132 > 99
        {132, {40, 40, 40}, {{0, 0}, {46, 0}, {0, 26}}, 46},   // 132 > 131 still wraps
        {133, {40, 40, 40}, {{0, 0}, {46, 0}, {92, 0}}, 20},   // ends on the last pixel column
        {100, {54, 40}, {{0, 0}, {0, 26}}, 46},                // 60 + 40 = 100 > 99: wraps
        {101, {54, 40}, {{0, 0}, {60, 0}}, 20},
        {50, {300}, {{0, 0}}, 20},                             // wider than the rectangle: stays put
        {50, {300, 10}, {{0, 0}, {0, 26}}, 46},
        {10, {20, 20, 20}, {{0, 0}, {0, 26}, {0, 52}}, 72},    // one item a row
    };
    // The rectangle's height of 200 has no influence on the rows. The expected height is checked
    // through a separate dry run, which must agree with the placement: three rows of 20 with two
    // gaps of 6 make 72.
    for (const Case &c : cases) {
        FlowLayout layout(6);
        for (int w : c.itemWidths)
            layout.addItem(box(w, 20));
        layout.setGeometry(QRect(0, 0, c.width, 200));
        EXPECT_EQ(positions(layout), c.expected) << c.width;
        EXPECT_EQ(layout.heightForWidth(c.width), c.height) << c.width;
    }
}

TEST(FlowLayout, RowsTakeTheTallestItemAndSizesTheLargestMinimum)
{
    FlowLayout layout(4);
    EXPECT_EQ(layout.minimumSize(), QSize(0, 0));
    EXPECT_EQ(layout.heightForWidth(0), 0) << "an empty layout at width 0";
    layout.addItem(box(30, 10));
    layout.addItem(box(30, 25));
    layout.addItem(box(50, 5));
    // The right edge is 79. The second item starts at 10 + 30 + 4 = 44 and ends at 74; the third
    // would start at 78 and end at 128, so it wraps to y = 7 + 25 + 4 = 36.
    layout.setGeometry(QRect(10, 7, 70, 100));
    EXPECT_EQ(positions(layout), (QList<QPoint>{{10, 7}, {44, 7}, {10, 36}})) << "no margin is taken off";
    EXPECT_EQ(layout.minimumSize(), QSize(50, 25)) << "widest and tallest taken separately";
    EXPECT_EQ(layout.sizeHint(), layout.minimumSize());
    EXPECT_TRUE(layout.hasHeightForWidth());
    // Two rows, 25 and 5 high, with one gap of 4.
    EXPECT_EQ(layout.heightForWidth(70), 34);
    // One width is cached and kept when the items change.
    layout.addItem(box(80, 40));
    EXPECT_EQ(layout.heightForWidth(70), 34);
    // Another width forces a new pass, in which the item 80 wide takes a third row of its own.
    EXPECT_EQ(layout.heightForWidth(71), 34 + 4 + 40);

    EXPECT_EQ(layout.itemAt(-1), nullptr);
    EXPECT_EQ(layout.itemAt(4), nullptr);
    EXPECT_EQ(layout.takeAt(4), nullptr);
    // Taking an item passes its ownership to the test, hence the delete below.
    QLayoutItem *taken = layout.takeAt(0);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(layout.count(), 3);
    delete taken;
}

TEST(FlowLayout, MovedItemsEndAtTheTargetsFormerIndex)
{
    QWidget window;
    // The window owns the layout and the three buttons; the loose one has no parent and is deleted
    // by hand at the end.
    auto *layout = new FlowLayout(&window, 0, 6);
    QPushButton *a = new QPushButton("A", &window), *b = new QPushButton("B", &window),
                *c = new QPushButton("C", &window), *loose = new QPushButton("loose");
    for (QPushButton *button : {a, b, c})
        layout->addWidget(button);
    auto order = [&] {
        QString names;
        for (int i = 0; i < layout->count(); ++i)
            names += static_cast<QPushButton *>(layout->itemAt(i)->widget())->text();
        return names;
    };
    EXPECT_EQ(layout->itemForWidget(b), layout->itemAt(1));
    EXPECT_EQ(layout->itemForWidget(loose), nullptr);
    // C's index, 2, is read before A is taken out, so A lands behind C rather than in front of it.
    layout->moveWidget(a, c);
    EXPECT_EQ(order(), "BCA");
    layout->moveWidget(a, b);
    EXPECT_EQ(order(), "ABC");
    layout->moveWidget(c, a);
    EXPECT_EQ(order(), "CAB");
    // The loose button has no item in the layout, so the lookup yields null and the move returns
    // early.
    layout->moveWidget(loose, a);
    layout->moveItem(nullptr, layout->itemAt(0));
    layout->moveItem(layout->itemAt(0), nullptr);
    EXPECT_EQ(order(), "CAB") << "moves with a missing end change nothing";

    // Leaves room for two buttons of A's width, the gap of 6 and 4 pixels to spare, so a third of
    // similar width must wrap.
    window.resize(a->sizeHint().width() * 2 + 10, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(c->pos(), QPoint(0, 0));
    EXPECT_EQ(a->y(), 0);
    EXPECT_GT(b->y(), 0) << "the third button wrapped";
    saveWindowScreenshot(&window);
    // This item wraps the loose button without being added to the layout, so its index is -1 and B
    // is put at 0.
    QWidgetItem stray(loose);
    layout->moveItem(layout->itemAt(2), &stray);
    EXPECT_EQ(order(), "BCA") << "a target outside the layout puts the item first";
    delete loose;
}
