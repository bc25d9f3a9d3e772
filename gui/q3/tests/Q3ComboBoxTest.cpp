// The Qt 3 combo box: its drop-down list of entries, activation by key, click and typed text, the
// insertion policies and inline completion.
#include <gui/q3/Q3ComboBox.h>
#include <gui/q3/Q3ListBox.h>
#include <gui/q3/Q3ListBoxItem.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <WindowScreenshot.h>
#include <gtest/gtest.h>

// One combo goes through the whole sequence, and each step relies on the current entry that the
// step before it left.
TEST(Q3ComboBoxTest, DropDownKeysClicksAndSignals)
{
    Q3ComboBox combo(false, nullptr, "colours");
    EXPECT_FALSE(combo.editable());
    EXPECT_EQ(combo.lineEdit(), nullptr);
    for (const char *text : {"Red", "Green", "Blue"})
        combo.insertItem(text);
    // An item created on the list box counts as an entry of the combo: three inserted texts and
    // this one make 4.
    new Q3ListBoxText(combo.listBox(), "Black");
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentItem(), 0) << "the first entry becomes current";
    EXPECT_EQ(combo.currentText(), "Red");
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    saveWindowScreenshot(&combo);

    // Both signals are overloaded, so QOverload has to pick the variant each spy listens to.
    QSignalSpy indexes(&combo, QOverload<int>::of(&Q3ComboBox::activated));
    QSignalSpy texts(&combo, QOverload<const QString &>::of(&Q3ComboBox::activated));
    QSignalSpy lights(&combo, QOverload<int>::of(&Q3ComboBox::highlighted));
    // The spies exist before this call, so a signal sent by it would be counted.
    combo.setCurrentItem(2);
    EXPECT_EQ(lights.count(), 0) << "a programmatic change is no highlight";
    EXPECT_EQ(indexes.count(), 0);

    QTest::mouseClick(&combo, Qt::LeftButton);
    ASSERT_TRUE(combo.isPopupVisible());
    // The list opens with the combo's own current entry, 2, which is where the Down key starts
    // from.
    EXPECT_EQ(combo.listBox()->currentItem(), 2);
    QTest::keyClick(combo.listBox(), Qt::Key_Down);
    // Down moves from 2 to 3 and only highlights; the choice is announced when Return closes the
    // list.
    ASSERT_EQ(lights.count(), 1);
    EXPECT_EQ(lights.last().at(0).toInt(), 3);
    QTest::keyClick(combo.listBox(), Qt::Key_Return);
    EXPECT_FALSE(combo.isPopupVisible());
    ASSERT_EQ(indexes.count(), 1);
    EXPECT_EQ(indexes.last().at(0).toInt(), 3);
    EXPECT_EQ(texts.last().at(0).toString(), "Black");
    EXPECT_EQ(combo.currentText(), "Black");

    combo.popup();
    QTest::keyClick(combo.listBox(), Qt::Key_Escape);
    EXPECT_FALSE(combo.isPopupVisible());
    EXPECT_EQ(indexes.count(), 1) << "Escape closes without choosing";

    combo.popup();
    // Item 1 is "Green". Its rectangle is in viewport coordinates, so the click goes to the
    // viewport and not to the list box.
    const QRect green = combo.listBox()->itemRect(combo.listBox()->item(1));
    QTest::mouseClick(combo.listBox()->viewport(), Qt::LeftButton, {}, green.center());
    EXPECT_FALSE(combo.isPopupVisible());
    EXPECT_EQ(indexes.last().at(0).toInt(), 1);

    // The click left entry 1 current, so Up chooses 0, and the next Up has nowhere to go.
    QTest::keyClick(&combo, Qt::Key_Up);
    EXPECT_EQ(indexes.last().at(0).toInt(), 0) << "arrows on the closed combo step and choose";
    QTest::keyClick(&combo, Qt::Key_Up);
    EXPECT_EQ(combo.currentItem(), 0) << "stays at the first entry";

    // "Red" goes and "Green" moves from index 1 to 0, where the current entry was.
    combo.removeItem(0);
    EXPECT_EQ(combo.currentText(), "Green") << "the next entry takes over";
    combo.clear();
    EXPECT_EQ(combo.count(), 0);
    combo.popup();
    EXPECT_FALSE(combo.isPopupVisible()) << "nothing to drop down";
}

TEST(Q3ComboBoxTest, TypedTextCompletionAndInsertion)
{
    // One policy with the entries expected afterwards; activated is the index expected from the
    // int signal, or -1 when it must not be sent.
    struct Case {
        Q3ComboBox::Policy policy;
        int current;
        QStringList after;
        int activated;
    };
    // Each case starts from one, two, three with "two" current. AtCurrent overwrites "two",
    // BeforeCurrent pushes it to index 2, and AfterCurrent leaves it and puts "new" at 2.
    const Case cases[] = {
        {Q3ComboBox::NoInsertion, 1, {"one", "two", "three"}, -1},
        {Q3ComboBox::AtTop, 1, {"new", "one", "two", "three"}, 0},
        {Q3ComboBox::AtBottom, 1, {"one", "two", "three", "new"}, 3},
        {Q3ComboBox::AtCurrent, 1, {"one", "new", "three"}, 1},
        {Q3ComboBox::AfterCurrent, 1, {"one", "two", "new", "three"}, 2},
        {Q3ComboBox::BeforeCurrent, 1, {"one", "new", "two", "three"}, 1},
    };
    for (const Case &c : cases) {
        // A fresh combo for each policy, since an insertion changes the entries.
        Q3ComboBox combo(true, nullptr, nullptr);
        for (const char *text : {"one", "two", "three"})
            combo.insertItem(text);
        combo.setInsertionPolicy(c.policy);
        combo.setCurrentItem(c.current);
        QSignalSpy indexes(&combo, QOverload<int>::of(&Q3ComboBox::activated));
        QSignalSpy texts(&combo, QOverload<const QString &>::of(&Q3ComboBox::activated));
        combo.lineEdit()->setText("new");
        QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.text(i);
        EXPECT_EQ(items, c.after) << int(c.policy);
        // With NoInsertion the text has no index to report, so the int signal stays silent while
        // the text signal still comes once.
        EXPECT_EQ(indexes.isEmpty() ? -1 : indexes.last().at(0).toInt(), c.activated) << int(c.policy);
        ASSERT_EQ(texts.count(), 1);
        EXPECT_EQ(texts.last().at(0).toString(), "new");
    }

    Q3ComboBox combo(true, nullptr, nullptr);
    for (const char *text : {"Courier", "Consolas", "Menlo"})
        combo.insertItem(text);
    // Typed text cannot add entries from here on, so an index announced below belongs to one of
    // the three.
    combo.setInsertionPolicy(Q3ComboBox::NoInsertion);
    QSignalSpy indexes(&combo, QOverload<int>::of(&Q3ComboBox::activated));
    combo.lineEdit()->clear();
    QTest::keyClicks(combo.lineEdit(), "me");
    EXPECT_EQ(combo.lineEdit()->text(), "me") << "no completion unless asked for";
    combo.setAutoCompletion(true);
    combo.lineEdit()->clear();
    // "co" fits "Courier" and "Consolas" regardless of case. The earlier entry wins, its own
    // spelling replaces the typed one, and the completed rest is selected.
    QTest::keyClicks(combo.lineEdit(), "co");
    EXPECT_EQ(combo.lineEdit()->text(), "Courier");
    EXPECT_EQ(combo.lineEdit()->selectedText(), "urier");
    // The key replaces the selected "urier", which leaves "Con", and only "Consolas" fits that.
    QTest::keyClicks(combo.lineEdit(), "n");
    EXPECT_EQ(combo.lineEdit()->text(), "Consolas");
    combo.lineEdit()->setText("Menlo");
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    ASSERT_EQ(indexes.count(), 1) << "a typed entry that exists is chosen";
    EXPECT_EQ(indexes.last().at(0).toInt(), 2);
}
