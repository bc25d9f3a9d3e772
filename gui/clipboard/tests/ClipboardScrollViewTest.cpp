/*
 * Renders the scroll view into an image and reads pixels on its left edge to check which colour
 * the frame gets in the plain box style and in another.
 */
#include <gui/clipboard/ClipboardScrollView.h>

#include <QTest>
#include <WindowScreenshot.h>

#include <gtest/gtest.h>

TEST(ClipboardScrollView, PlainBoxFrameInMid)
{
    ClipboardScrollView view(nullptr);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Mid, QColor(255, 0, 0));
    // A white background ensures that red pixels can only come from Mid.
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    view.setPalette(palette);
    view.setFrameStyle(QFrame::Box | QFrame::Plain);
    view.setLineWidth(2);
    view.resize(120, 80);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QImage image = view.grab().toImage();
    saveWindowScreenshot(&view);
    // The frame is two pixels wide, so columns 0 and 1 belong to it; row 40 is half the height,
    // clear of the corners.
    EXPECT_EQ(image.pixelColor(0, 40), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 40), QColor(255, 0, 0));

    // Other frames are drawn as the scroll view always draws them.
    view.setFrameStyle(QFrame::Box | QFrame::Sunken);
    image = view.grab().toImage();
    EXPECT_NE(image.pixelColor(0, 40), QColor(255, 0, 0));
}
