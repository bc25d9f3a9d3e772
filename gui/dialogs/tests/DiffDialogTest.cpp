// "File Difference": the caption, sizes and optional heading, the two titles over the aligned
// display, and Prev and Next that step without closing while OK ends the dialog.
#include <gui/dialogs/DiffDialog.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/textlog/DiffDisplayWidget.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Without a heading headerLabel() is null, so a caller has to test it before use. Both dialogs are
// built but not shown, since sizes, caption and labels are already set by the constructor.
TEST(DiffDialogTest, TheHeadingIsShownOnlyWhenGiven)
{
    DiffDialog plain(nullptr, "a.c (in editor)", "a.c (on disk)", {"x"}, {"y"}, QString());
    EXPECT_EQ(plain.windowTitle(), "File Difference");
    EXPECT_EQ(plain.minimumSize(), QSize(300, 200));
    EXPECT_EQ(plain.size(), QSize(450, 300));
    EXPECT_EQ(plain.headerLabel(), nullptr);
    QStringList titles;
    // Direct children alone are collected, so a label nested deeper, inside another widget of the
    // frame, would not disturb the comparison with the two titles.
    for (QLabel *label : plain.mainFrame()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        titles << label->text();
    EXPECT_EQ(titles, (QStringList{"a.c (in editor)", "a.c (on disk)"}));

    DiffDialog headed(nullptr, "left", "right", {"x"}, {"y"}, "Comparing editor copy of a.c and disk copy");
    ASSERT_NE(headed.headerLabel(), nullptr);
    EXPECT_EQ(headed.headerLabel()->text(), "Comparing editor copy of a.c and disk copy");
}

TEST(DiffDialogTest, PrevAndNextStepWithoutClosingAndOkEndsTheDialog)
{
    // The second and fourth lines differ (b and B, d and D) while a and c match, which gives two
    // differences with the indexes 0 and 1.
    DiffDialog dialog(nullptr, "left", "right", {"a", "b", "c", "d"}, {"a", "B", "c", "D"}, QString());
    ASSERT_EQ(dialog.display()->differenceCount(), 2);
    EXPECT_EQ(dialog.display()->statusLabel->text(), "Files have 2 differences");
    QStringList buttons;
    for (int i = 0; i < dialog.buttonCount(); ++i)
        buttons << dialog.buttonAt(i)->text();
    EXPECT_EQ(buttons, (QStringList{"< &Prev", "&Next >", "OK"}));
    EXPECT_TRUE(dialog.button(CorvelDialog::Ok)->isDefault());

    // show() returns at once, unlike exec(), so the test can click and check in turn.
    dialog.show();
    QApplication::processEvents();
    // Three clicks for two differences are bound to run past the end. The index stops at 1 rather
    // than wrapping or counting on, so a single Prev then lands on 0.
    for (int click = 0; click < 3; ++click)
        QTest::mouseClick(dialog.button(CorvelDialog::Next), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << "Next past the last difference keeps the dialog open";
    EXPECT_EQ(dialog.display()->currentDifference, 1);
    QTest::mouseClick(dialog.button(CorvelDialog::Prev), Qt::LeftButton);
    EXPECT_EQ(dialog.display()->currentDifference, 0);
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.button(CorvelDialog::Ok), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Hiding alone would not tell acceptance from cancelling; the result code does.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
