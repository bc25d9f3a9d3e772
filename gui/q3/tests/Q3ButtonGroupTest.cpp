// The Qt 3 group boxes: a titled, named frame, and a group of numbered buttons of which one at a
// time is selected, clicks announced with the button's number.
#include <gui/q3/Q3ButtonGroup.h>

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(Q3ButtonGroup, GroupBoxCarriesItsTitleAndName)
{
    QWidget parent;
    Q3GroupBox box("Paper", &parent, "paperGroupBox");
    EXPECT_EQ(box.title(), "Paper");
    EXPECT_EQ(box.objectName(), "paperGroupBox");
    EXPECT_EQ(parent.findChild<Q3GroupBox *>("paperGroupBox"), &box);
    // The name argument is left out here, and the object name then stays empty.
    EXPECT_TRUE(Q3GroupBox("Untitled").objectName().isEmpty());
}

TEST(Q3ButtonGroup, OneButtonAtATimeIsSelectedAndClicksCarryTheNumber)
{
    Q3ButtonGroup group("Orientation", nullptr, "orientationGroupBox");
    EXPECT_EQ(group.title(), "Orientation");
    auto *first = new QRadioButton("First", &group);
    auto *second = new QRadioButton("Second", &group);
    auto *numbered = new QRadioButton("Numbered", &group);
    auto *next = new QRadioButton("Next", &group);
    EXPECT_EQ(group.insert(first), 0);
    EXPECT_EQ(group.insert(second), 1);
    EXPECT_EQ(group.insert(numbered, 7), 7);
    // The numbers are now 0, 1, 7 and 8. A count of the buttons would have given 3 instead.
    EXPECT_EQ(group.insert(next), 8) << "after the highest number in use";
    EXPECT_EQ(group.find(7), numbered);
    EXPECT_EQ(group.find(3), nullptr);
    // Nothing is checked yet, which is reported as -1, a value that none of the buttons here has.
    EXPECT_EQ(group.selectedId(), -1);

    group.setButton(1);
    EXPECT_EQ(group.selectedId(), 1);
    group.setButton(7);
    EXPECT_EQ(group.selectedId(), 7);
    EXPECT_FALSE(second->isChecked()) << "selection is exclusive";
    // No button has the number 3, as the find above showed, so the selection made with 7 has to
    // survive.
    group.setButton(3);
    EXPECT_EQ(group.selectedId(), 7) << "an unknown number changes nothing";

    // The spy starts after the setButton calls, so it counts the two mouse clicks alone.
    QSignalSpy clicked(&group, &Q3ButtonGroup::clicked);
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 0);
    EXPECT_EQ(clicked.at(1).at(0).toInt(), 8);
    // The clicks also move the selection: first 0, then 8, which unchecks the first button again.
    EXPECT_EQ(group.selectedId(), 8);
    EXPECT_FALSE(first->isChecked());
}

TEST(Q3ButtonGroup, ButtonsLeaveTheGroupAndExclusiveSelectionCanBeLifted)
{
    Q3ButtonGroup group(QString(), nullptr, nullptr);
    auto *first = new QRadioButton("First", &group);
    auto *second = new QRadioButton("Second", &group);
    group.insert(first);
    group.insert(second);
    EXPECT_EQ(group.count(), 2);
    EXPECT_TRUE(group.isExclusive());
    EXPECT_EQ(group.selected(), nullptr);
    second->setChecked(true);
    EXPECT_EQ(group.selected(), second);

    // A checked radio button in an exclusive group refuses setChecked(false), so the exclusion is
    // lifted before the button is unchecked.
    group.setExclusive(false);
    second->setChecked(false);
    EXPECT_EQ(group.selected(), nullptr) << "without exclusion no button needs to stay checked";
    // Exclusion has to be on again, or the last check below would hold for a button still in the
    // group too.
    group.setExclusive(true);

    group.remove(first);
    EXPECT_EQ(group.count(), 1);
    EXPECT_EQ(first->parentWidget(), &group) << "a removed button keeps its parent";
    // The order matters: checking the second button last would uncheck the first if the two still
    // shared a group.
    first->setChecked(true);
    second->setChecked(true);
    EXPECT_TRUE(first->isChecked()) << "and is no longer excluded by the group";
}

TEST(Q3ButtonGroup, AFramelessBoxGivesItsChildrenTheWholeBox)
{
    Q3ButtonGroup group(QString(), nullptr, nullptr);
    EXPECT_EQ(group.frameShape(), QFrame::Box);
    group.setFrameShape(QFrame::NoFrame);
    EXPECT_EQ(group.frameShape(), QFrame::NoFrame);
    // The title is empty as well, so without a frame no margin is left on any side.
    EXPECT_EQ(group.contentsMargins(), QMargins());
}
