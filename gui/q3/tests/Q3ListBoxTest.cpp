// The Qt 3 list box: entries, current item and the Qt 3 selection signals.
#include <gui/q3/Q3ListBox.h>
#include <gui/q3/Q3ListBoxItem.h>

#include <QSignalSpy>
#include <QTest>
#include <WindowScreenshot.h>
#include <gtest/gtest.h>

namespace {
// An entry that cannot be selected, used to see that clicks and keys pass over it.
class Unselectable : public Q3ListBoxText
{
public:
    Unselectable(Q3ListBox *box, const QString &text) : Q3ListBoxText(box, text) { setSelectable(false); }
};
} // namespace

TEST(Q3ListBoxTest, ClicksKeysAndSignals)
{
    Q3ListBox box;
    // The order becomes alpha 0, beta 1, title 2 and gamma 3; the index checks below rest on it.
    box.insertStringList({"alpha", "beta"});
    new Unselectable(&box, "title");
    box.insertItem("gamma");
    box.resize(200, 150);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.count(), 4u);
    EXPECT_EQ(box.text(3), "gamma");

    // The signature string selects the overload that carries the text.
    QSignalSpy chosen(&box, SIGNAL(selected(const QString &)));
    QSignalSpy highlighted(&box, SIGNAL(highlighted(int)));
    const QRect beta = box.itemRect(box.item(1));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, beta.center());
    EXPECT_EQ(box.currentItem(), 1);
    EXPECT_TRUE(box.isSelected(1));
    EXPECT_EQ(highlighted.count(), 1);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.itemRect(box.item(2)).center());
    EXPECT_EQ(box.currentItem(), 1) << "an unselectable entry takes no click";
    // From beta at 1, Down passes the title at 2 and stops at 3.
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.currentItem(), 3) << "keys skip unselectable entries";
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), "gamma");
    // A double click chooses just as Return does, and it makes "alpha" the current entry.
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, box.itemRect(box.item(0)).center());
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen[1][0].toString(), "alpha");
    saveWindowScreenshot(&box);

    // Deleting an item takes it out of the box. The current entry was the deleted one, and "beta"
    // moves up into index 0.
    delete box.item(0);
    EXPECT_EQ(box.currentItem(), 0);
    EXPECT_EQ(box.text(0), "beta");
    EXPECT_EQ(box.numItemsVisible(), 3);
}

// Items appended one at a time extend the layout; it matches the layout of the whole list made anew.
TEST(Q3ListBoxTest, AppendedItemsExtendTheLayoutAsAFullLayoutWould)
{
    Q3ListBox box;
    box.resize(80, 100);
    for (const char *text : {"one", "a much longer second entry", "3"})
        new Q3ListBoxText(&box, QString::fromLatin1(text));
    // The final order is "inserted first", "second", "one", the long entry and "3", so item 4 is
    // "3".
    box.insertItem(new Q3ListBoxText(QStringLiteral("inserted first")), 0);
    box.insertItem(new Q3ListBoxText(QStringLiteral("second")), 1);
    // Taken before the full layout, as the values that it must reproduce.
    const QSize grown(box.contentsWidth(), box.contentsHeight());
    // The last row lies below the others, so a wrong offset in an earlier row would show here.
    const QRect last = box.itemRect(box.item(4));
    box.triggerUpdate(true);
    EXPECT_EQ(QSize(box.contentsWidth(), box.contentsHeight()), grown);
    EXPECT_EQ(box.itemRect(box.item(4)), last);
    // Equal heights are expected: five rows, each as high as the first.
    EXPECT_EQ(box.contentsHeight(), 5 * box.itemHeight(0));
    EXPECT_EQ(box.text(0), "inserted first");
}
