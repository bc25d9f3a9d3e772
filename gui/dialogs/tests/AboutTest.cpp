// The version text, the about box's layout and painting, and the start-up splash.
#include <base/core/ProductInformation.h>
#include <gui/dialogs/AboutDialog.h>
#include <gui/dialogs/AboutImages.h>
#include <gui/dialogs/Splash.h>
#include <gui/dialogs/VersionText.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <base/core/SystemMacros.h>
#include <settings/CorvelXml.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <ToolRun.h>
#include <WindowScreenshot.h>
#include <gtest/gtest.h>

namespace {

// A configuration document with the given settings, loaded the way the IDE loads its own.
struct Configuration {
    // The document keeps the address of the macros, so they are declared before it: members are
    // built in declaration order and destroyed in reverse.
    explicit Configuration(const QString &settings) : xml(&macros)
    {
        // The file goes into the bin directory, while loadConfigFile below is given the directory
        // above it.
        QDir().mkpath(dir.filePath("bin"));
        QFile file(dir.filePath("bin/config.xml"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("<config>" + settings + "</config>").toUtf8());
        // Closing flushes the buffered text, so the load that follows reads the complete document.
        file.close();
        xml.loadConfigFile(dir.path());
    }
    QTemporaryDir dir;
    SystemMacros macros;
    CorvelXml xml;
};

// The word at the given index of the first line of "--version" of a program of the installation.
QString installedCompilerVersion(const QString &program, int word)
{
    const ToolResult result = runTool(QStringLiteral(QUENMARK_INSTALL_DIR "/") + program, {"--version"});
    // Runs of spaces count as one separator. An index past the last word gives an empty string,
    // which the test asserts against before it compares any text.
    const QStringList words = QString::fromLocal8Bit(result.out).section('\n', 0, 0).split(' ', Qt::SkipEmptyParts);
    return words.value(word);
}

} // namespace

TEST(About, VersionTextFullAndBrief)
{
    const QString release = QStringLiteral("Release ") + fullVersionString();
    Configuration plain("");
    const QStringList full = versionTextLines(false, plain.xml);
    // The fixed positions read below need at least these four lines; at() on a shorter list would
    // abort the run instead of failing the test.
    ASSERT_GE(full.size(), 4);
    EXPECT_EQ(full.at(0), QString::fromLatin1(productGenericName()));
    EXPECT_EQ(full.at(1), release);
    EXPECT_EQ(full.at(2), "Linux x64") << "no variant line without a caption";
    EXPECT_EQ(full.at(3), "");
    // The toolchain lines name the compilers the installation runs, as they report themselves.
    const QString gcc = installedCompilerVersion("gcc/arm-none-eabi/bin/arm-none-eabi-gcc", 2);
    const QString clang = installedCompilerVersion("llvm/bin/clang", 3);
    ASSERT_FALSE(gcc.isEmpty());
    ASSERT_FALSE(clang.isEmpty());
    // Counted from the end, because a configured variant adds a line near the top and would shift
    // indexes counted from the start.
    EXPECT_EQ(full.mid(full.size() - 4),
              (QStringList{"",
                           "GCC/BINUTILS: built using the GNU ARM Embedded Toolchain version " + gcc + " source distribution",
                           "", "Clang/LLVM: built using the version " + clang + " source distribution"}));

    Configuration captionOnly(R"(<setting name="variant-caption" value="Evaluation"/>)");
    EXPECT_EQ(versionTextLines(false, captionOnly.xml).at(2), "Evaluation") << "no trailing space";
    Configuration both(R"(<setting name="variant-caption" value="Evaluation"/>)"
                       R"(<setting name="variant-version" value="30 days"/>)");
    EXPECT_EQ(versionTextLines(false, both.xml).at(2), "Evaluation 30 days");

    // The configuration with both variant settings is used on purpose: the short form has to leave
    // them out even when they are present.
    const QStringList brief = versionTextLines(true, both.xml);
    EXPECT_EQ(brief.mid(0, 3), (QStringList{QString::fromLatin1(productGenericName()), release, ""}));
    for (const QString &line : brief) {
        EXPECT_NE(line, "Linux x64");
        EXPECT_FALSE(line.contains("built using")) << "the splash has no toolchain lines";
        EXPECT_FALSE(line.contains("Evaluation"));
    }
}

TEST(About, AboutBoxLayoutAndPainting)
{
    AboutDialog about(nullptr);
    EXPECT_EQ(about.objectName(), "AboutDialog");
    EXPECT_TRUE(about.isModal());
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about.font().pointSize(), 8);
    // The width is 90 average characters and the height follows from the golden ratio, both cut to
    // whole pixels: a width of 540 gives a height of 333.
    const int width = int(QFontMetricsF(about.font()).averageCharWidth() * 90);
    EXPECT_EQ(about.size(), QSize(width, int(width / 1.618)));
    QPushButton *ok = about.okButton();
    // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the edge from which
    // the margin of 30 is measured.
    EXPECT_EQ(ok->geometry().right() + 1, about.width() - 30);
    EXPECT_EQ(ok->geometry().bottom() + 1, about.height() - 30);
    EXPECT_TRUE(ok->isDefault());
    QLabel *text = about.textLabel();
    EXPECT_EQ(text->text(), versionTextLines(false).join("<br/>"));
    // 33 is the height of the wordmark, checked further down, and the text starts 40 pixels below
    // it.
    EXPECT_EQ(text->geometry().topLeft(), QPoint(30, 33 + 40));
    // The right-hand column is as wide as the picture (180) or the button, whichever is wider. It
    // starts 30 pixels plus that width from the edge, and the text ends 10 pixels before it.
    EXPECT_EQ(text->geometry().right(), about.width() - 41 - std::max(180, ok->width()));
    EXPECT_EQ(text->geometry().bottom(), about.height() - 31);
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);

    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    saveWindowScreenshot(&about);
    const QImage shot = about.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 10), QColor(Qt::black)) << "the outline";
    EXPECT_EQ(shot.pixelColor(about.width() - 2, 10), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::white));
    // The picture: 30 pixels from the right edge, 60 below the wordmark; its package is dark.
    const QImage picture = aboutPicture().toImage();
    // A point within the picture, compared with the same point in the grabbed box: the picture's
    // top is at 33 + 60 = 93, so the sample is taken at y = 163.
    const QPoint inPackage(90, 70);
    EXPECT_EQ(shot.pixelColor(about.width() - 30 - 180 + inPackage.x(), 33 + 60 + inPackage.y()),
              picture.pixelColor(inPackage));
    EXPECT_EQ(aboutWordmark().size(), QSize(296, 33));
    EXPECT_EQ(aboutPicture().size(), QSize(180, 147));

    // exec() blocks until the box ends, so the click is queued first and delivered by the loop
    // that exec() runs.
    QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

TEST(About, SplashMessageTimerAndHiding)
{
    MemoryEnvironmentStore store;
    Splash splash(nullptr, 0, QString());
    EXPECT_EQ(splash.message(), "Initializing...");
    EXPECT_EQ(splash.timer(), nullptr) << "no timeout, no timer";
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.windowOpacity(), 1.0);
    // The message and a blank line come before the short version text, so the version lines start
    // at index 2.
    EXPECT_EQ(splash.lines().mid(0, 2), (QStringList{"Initializing...", ""}));
    EXPECT_EQ(splash.lines().mid(2), versionTextLines(true));
    splash.showMessage("Creating Registers...");
    EXPECT_EQ(splash.lines().first(), "Creating Registers...");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    saveWindowScreenshot(&splash);
    EXPECT_EQ(Splash::firstBaseline(600, 15, 6), 480);
    const QImage shot = splash.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 20), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(splash.width() - 2, 20), QColor(Qt::black));
    const QRect centred = QGuiApplication::primaryScreen()->geometry();
    // The right edge is inclusive, so the halving has to match to the pixel: a screen from 0 to
    // 1919 has its centre at 959.
    EXPECT_EQ(splash.x(), (centred.left() + centred.right()) / 2 - splash.width() / 2);

    // With this setting the splash is fully transparent but still shown as far as Qt is concerned.
    // That is why isVisible() can tell below that the timer has hidden it.
    store.values.insert("Environment/Splash Screen", "1");
    Splash unseen(nullptr, 30, "Starting");
    EXPECT_EQ(unseen.windowOpacity(), 0.0);
    unseen.showMessage("Loading plug-ins...");
    EXPECT_EQ(unseen.message(), "Loading plug-ins...") << "still takes messages";
    ASSERT_NE(unseen.timer(), nullptr);
    EXPECT_TRUE(unseen.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !unseen.isVisible(); }, 2000)) << "the timer hides it";
}
