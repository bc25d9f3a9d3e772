// The flat progress bar's painting and totals, and the progress dialog's cancelling.
#include <gui/progress/CorvelProgressBar.h>
#include <gui/progress/CorvelProgressDialog.h>
#include <gui/progress/PackageManagerProgressBarWidget.h>

#include <settings/ColorSchemes.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <WindowScreenshot.h>
#include <gtest/gtest.h>

namespace {

// The bar painted over a white or black card.
QImage paintedBar(const QColor &background, int width, int total, int progress)
{
    QImage image(width, 10, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    CorvelProgressBar::paintBar(&p, background, 0, 0, width, 10, total, progress);
    return image;
}

// Columns of the middle row that differ from the empty capsule.
int filledColumns(const QImage &image)
{
    const QImage empty = paintedBar(Qt::white, image.width(), 100, -1);
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, 5) != empty.pixel(x, 5))
            ++n;
    return n;
}

} // namespace

TEST(ProgressBar, FilledWidthIsRoundedUp)
{
    struct Case {
        int width, total, progress, filled;
    } cases[] = {
        {100, 100, -1, 0}, {100, 100, 0, 0}, {100, 100, 50, 50}, {100, 3, 1, 34}, {100, -1, 50, 0}, {60, 10, 20, 60},
    };
    for (const Case &c : cases) {
        const int filled = filledColumns(paintedBar(Qt::white, c.width, c.total, c.progress));
        EXPECT_EQ(filled, c.filled) << c.progress << " of " << c.total;
    }
}

TEST(ProgressBar, CapsuleContrastsWithTheBackground)
{
    const QColor light = paintedBar(Qt::white, 100, 100, -1).pixel(50, 5);
    const QColor dark = paintedBar(Qt::black, 100, 100, -1).pixel(50, 5);
    EXPECT_NEAR(light.red(), 255 - 26, 2) << "black at 10 % on white";
    EXPECT_NEAR(dark.red(), 26, 2) << "white at 10 % on black";
}

TEST(ProgressBar, FillsWithTheActiveSchemeColourOnceSchemesAreLoaded)
{
    ColorSchemes &schemes = ColorSchemes::instance();
    const ColorSchemes saved = schemes;
    EXPECT_EQ(QColor(paintedBar(Qt::white, 100, 100, 100).pixel(50, 5)), QColor(76, 154, 255)) << "built-in blue";
    ColorScheme scheme;
    scheme.name = "Green";
    scheme.entries[ColorScheme::ProgressBar].color = QColor(0, 200, 0);
    schemes.append(scheme);
    schemes.setCurrentScheme(scheme);
    EXPECT_EQ(QColor(paintedBar(Qt::white, 100, 100, 100).pixel(50, 5)), QColor(0, 200, 0));
    schemes = saved;
}

TEST(ProgressBar, TotalsAndSizes)
{
    CorvelProgressBar bar(nullptr);
    EXPECT_EQ(bar.totalSteps(), 100);
    EXPECT_EQ(bar.progress(), -1);
    bar.setProgress(20);
    bar.setTotalSteps(10);
    EXPECT_EQ(bar.totalSteps(), -1) << "a total below the progress";
    bar.setProgress(5, 40);
    EXPECT_EQ(bar.totalSteps(), 40);
    EXPECT_EQ(bar.progress(), 5);
    bar.reset();
    EXPECT_EQ(bar.progress(), -1);
    EXPECT_EQ(bar.sizeHint().height(), int(0.6 * bar.fontMetrics().height()));
    EXPECT_EQ(bar.minimumSizeHint(), bar.sizeHint());
    EXPECT_EQ(bar.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    PackageManagerProgressBarWidget rows(nullptr);
    EXPECT_EQ(rows.parent(), nullptr);
    EXPECT_EQ(rows.progressBar()->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
}

TEST(ProgressDialog, ClosingOrRejectingCancels)
{
    CorvelProgressDialog quiet("Erasing", QString(), 10, nullptr);
    EXPECT_TRUE(quiet.findChildren<QPushButton *>().isEmpty()) << "no cancel text, no button row";
    quiet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quiet));
    EXPECT_FALSE(quiet.wasCancelled());
    quiet.close();
    EXPECT_TRUE(quiet.wasCancelled());

    CorvelProgressDialog dialog("Loading", "Cancel", 10, nullptr);
    dialog.setValue(4);
    EXPECT_EQ(dialog.progressBar()->progress(), 4);
    EXPECT_EQ(dialog.progressBar()->totalSteps(), 10);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    saveWindowScreenshot(&dialog);
    QTest::mouseClick(dialog.findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_TRUE(dialog.wasCancelled());
}
