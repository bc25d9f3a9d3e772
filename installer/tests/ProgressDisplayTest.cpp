#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// Last: Xlib's macros would clash with the headers above.
#include <ide/startup/tests/VirtualDisplay.h>
#include <progress/InstallerDisplay.h>
#include <progress/ProgressWindow.h>
#include <progress/TextProgressWindow.h>

namespace {

std::string drawn(const std::function<void(TextProgressWindow &)> &steps)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    TextProgressWindow window(stream);
    steps(window);
    fclose(stream);
    const std::string result(text, size);
    free(text);
    return result;
}

TEST(TextProgressWindow, DrawsSeventyNineColumnsWhateverTheLabel)
{
    EXPECT_EQ(drawn([](TextProgressWindow &w) { w.begin("Extracting files", 200); }),
              "\rExtracting files [" + std::string(54, '.') + "]   0% ");
    EXPECT_EQ(drawn([](TextProgressWindow &w) {
                  w.begin("Removing temporary files", 100);
                  w.setProgress(50);
              }).substr(80),
              "\rRemoving temporary files [" + std::string(23, '*') + std::string(23, '.') + "]  50% ");
    // A label past 70 characters leaves no room: neither stars nor dots.
    const std::string label(75, 'l');
    EXPECT_EQ(drawn([&](TextProgressWindow &w) {
                  w.begin(label.c_str(), 10);
                  w.setProgress(5);
              }).substr(85),
              "\r" + label + " []  50% ");
}

TEST(TextProgressWindow, BlanksTheLineWhenThePhaseEnds)
{
    const std::string blank = "\r" + std::string(79, ' ') + "\r";
    EXPECT_EQ(drawn([](TextProgressWindow &w) {
                  w.begin("Extracting files", 4);
                  w.setProgress(4);
              }).substr(80),
              blank);
    EXPECT_EQ(drawn([](TextProgressWindow &w) {
                  w.begin("Extracting files", 0);
                  w.setProgress(0);
              }).substr(80),
              blank);
}

class ProgressWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!screen.display)
            GTEST_SKIP() << "no virtual X server";
        InstallerDisplay::display = screen.display;
        InstallerDisplay::screen = DefaultScreen(screen.display);
    }
    void TearDown() override { InstallerDisplay::display = nullptr; }
    QImage grab(Window window)
    {
        XSync(screen.display, False);
        XImage *image = XGetImage(screen.display, window, 0, 0, 360, 60, AllPlanes, ZPixmap);
        QImage result(360, 60, QImage::Format_RGB32);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 360; ++x)
                result.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000u);
        XDestroyImage(image);
        return result;
    }
    int mapState(Window window)
    {
        XSync(screen.display, False);
        XWindowAttributes attributes;
        XGetWindowAttributes(screen.display, window, &attributes);
        return attributes.map_state;
    }
    VirtualDisplay screen;
};

TEST_F(ProgressWindowTest, FillsTheBarAndTitlesTheWindowWithThePercentage)
{
    ProgressWindow window("Extracting files");
    EXPECT_EQ(screen.title(window.window()), "Extracting files");
    EXPECT_EQ(mapState(window.window()), IsUnmapped);
    window.begin("Extracting files", 1000000);
    EXPECT_EQ(mapState(window.window()), IsViewable);
    window.setProgress(500000);
    EXPECT_EQ(screen.title(window.window()), "Extracting files (50%)");
    // Repainted on exposure: the outline and the fill, which covers 160 of the 320 pixels.
    XClearArea(screen.display, window.window(), 0, 0, 0, 0, True);
    XSync(screen.display, False);
    window.processEvents();
    const QImage shot = grab(window.window());
    QDir().mkpath(QUENMARK_INSTALL_DIR "/../screenshots");
    shot.save(QUENMARK_INSTALL_DIR "/../screenshots/ProgressWindowTest.FillsTheBarAndTitlesTheWindowWithThePercentage.png");
    EXPECT_EQ(shot.pixel(100, 30), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(20 + 159, 30), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(20 + 161, 30), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(300, 20), qRgb(0, 0, 0)); // the outline's top edge
    EXPECT_EQ(shot.pixel(10, 30), qRgb(255, 255, 255));

    window.setProgress(1000000);
    EXPECT_EQ(screen.title(window.window()), "Extracting files (100%)");
    EXPECT_EQ(mapState(window.window()), IsUnmapped);
}

TEST_F(ProgressWindowTest, AnEmptyPhaseDrawsNothingAndHides)
{
    ProgressWindow window("Extracting files");
    window.begin("Removing temporary files", 0);
    window.setProgress(0);
    EXPECT_EQ(screen.title(window.window()), "Extracting files");
    EXPECT_EQ(mapState(window.window()), IsUnmapped);
}

} // namespace
