// Pixmap links, progress labels, gradient strips and the painted bars and boxes.
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/paint/ColorBar.h>
#include <gui/paint/FillStyle.h>
#include <gui/widgets/GradientWidget.h>
#include <gui/widgets/PixmapLabel.h>
#include <gui/widgets/ProgressLabel.h>

#include <QPainter>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <WindowScreenshot.h>

namespace {

QColor colourAt(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

TEST(StateWidgets, PixmapLabelLinksAndHover)
{
    QWidget window;
    auto *link = new PixmapLabel(&window);
    EXPECT_EQ(link->sizeHint(), QSize(4, link->fontMetrics().lineSpacing())) << "empty, default margin";
    EXPECT_EQ(link->minimumSizeHint(), QSize(22, 22)) << "the small icon size, whatever the contents";
    link->setText("Open the datasheet");
    link->setLink("https://example.invalid/ds.pdf");
    QPixmap pm(16, 16);
    pm.fill(Qt::darkCyan);
    link->setPixmap(pm);
    // The pixmap's 16 and the text's advance, plus two fours; the empty label's width of 4 is one
    // of them.
    EXPECT_EQ(link->sizeHint().width(), 16 + 4 + 4 + link->fontMetrics().horizontalAdvance("Open the datasheet"));
    link->setGeometry(5, 5, 200, 20);
    showAndWait(window, QSize(220, 30));

    // The spies start only after the window is up, so enter and leave events from showing it are
    // not counted and the indexes below start at 0.
    QSignalSpy clicked(link, &PixmapLabel::linkClicked);
    QSignalSpy highlighted(link, &PixmapLabel::linkHighlighted);
    QEvent leave(QEvent::Leave);
    // sendEvent() delivers at once, so the signal count can be checked on the next line without
    // running the event loop.
    QApplication::sendEvent(link, &leave);
    ASSERT_EQ(highlighted.count(), 1);
    EXPECT_EQ(highlighted.at(0).at(0).toString(), "") << "leaving says empty, even without an enter";
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->isHovered());
    EXPECT_EQ(highlighted.at(1).at(0).toString(), "https://example.invalid/ds.pdf");
    saveWindowScreenshot(&window, "hover");
    QTest::mouseClick(link, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), "https://example.invalid/ds.pdf");
    EXPECT_EQ(colourAt(link->grab().toImage(), 2 + 8, 8), QColor(Qt::darkCyan)) << "pixmap at the margin";
}

// Two bars cover both outcomes of barWidth(): at 300 wide, 300 / 3 = 100 is below the maximum of
// 150, while 600 / 3 = 200 is cut to 150. The done and remaining widths add up to 2 pixels less,
// hence 98 and 148.
TEST(StateWidgets, ProgressLabelBarWidthsAndFill)
{
    QWidget window;
    auto *narrow = new ProgressLabel(&window, "download");
    auto *wide = new ProgressLabel(&window, "build");
    narrow->setGeometry(0, 0, 300, 20);
    wide->setGeometry(0, 30, 600, 20);
    narrow->setTotalSteps(4);
    narrow->setProgress(1);
    narrow->setText("Downloading device pack");
    wide->setTotalSteps(10);
    wide->setProgress(25);
    EXPECT_EQ(wide->progress(), 10) << "capped at the total";
    wide->setText("Done");
    showAndWait(window, QSize(600, 50));
    EXPECT_EQ(narrow->doneWidth() + narrow->remainingWidth(), 100 - 2) << "W / 3 below the maximum of 150";
    // Integer division drops the rest: 98 / 4 is 24 here, and two steps of four further down give
    // 2 * 98 / 4 = 49.
    EXPECT_EQ(narrow->doneWidth(), 98 / 4);
    EXPECT_EQ(wide->doneWidth(), 148);
    EXPECT_EQ(wide->remainingWidth(), 0);
    narrow->incrementProgress();
    EXPECT_EQ(narrow->doneWidth(), 2 * 98 / 4);
    narrow->setTotalSteps(0);
    EXPECT_EQ(narrow->totalSteps(), 4) << "a total of 0 is ignored";

    const QImage image = narrow->grab().toImage();
    // With 49 of 98 pixels done, x 10 lies in the done part and x 90 in the remaining one.
    const QColor doneColour = image.pixelColor(10, 10);
    const QColor leftColour = image.pixelColor(90, 10);
    EXPECT_GT(doneColour.green(), doneColour.red() + 40) << "green done part";
    EXPECT_LT(qAbs(leftColour.red() - leftColour.green()), 20) << "grey remaining part";
    saveWindowScreenshot(&window);
}

TEST(StateWidgets, GradientStripColourBarsAndStyledBoxes)
{
    GradientWidget strip(nullptr);
    strip.resize(25, 40);
    strip.setFillStyle(FillStyle(35));
    const QColor band = colourAt(strip.grab().toImage(), 12, 20);
    EXPECT_GT(band.green(), band.red() + 40);

    QImage canvas(60, 20, QImage::Format_ARGB32);
    // White marks what no call has touched; the zero-width red bar is checked against it.
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    paintColorBar(&p, QRect(0, 0, 20, 20), Qt::yellow);
    paintColorBar(&p, QRect(30, 0, 0, 20), Qt::red);
    // Invalid text and border colours switch both off, so the box must match the bare fill style.
    paintStyledBox(&p, QRect(40, 0, 20, 20), FillStyle(54), QColor(), QColor(), "X");
    p.end();
    QImage grey(20, 20, QImage::Format_ARGB32);
    grey.fill(Qt::white);
    QPainter g(&grey);
    // The reference has the same size and origin as the yellow bar, so the same pixel can be
    // compared even if the fill is shaded.
    FillStyle(57).paint(&g, QRectF(0, 0, 20, 20), true, 0);
    g.end();
    EXPECT_EQ(canvas.pixel(10, 10), grey.pixel(10, 10)) << "yellow paints the grey style";
    EXPECT_EQ(colourAt(canvas, 30, 10), QColor(Qt::white)) << "an empty rectangle paints nothing";
    QImage green(20, 20, QImage::Format_ARGB32);
    green.fill(Qt::white);
    QPainter gp(&green);
    FillStyle(54).paint(&gp, QRectF(0, 0, 20, 20), true, 0);
    gp.end();
    // The box starts at x 40, so canvas x 40 to 59 maps to 0 to 19 in the reference.
    for (int x = 40; x < 60; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(canvas.pixel(x, y), green.pixel(x - 40, y)) << "no text or border without their colours";
}
