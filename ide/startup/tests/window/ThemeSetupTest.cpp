/*
 * Runs setUpCorvelTheme on a small installation written to a temporary folder and checks which
 * theme it picks and what that theme changes. A test sets "Environment/Corvel Theme", calls the
 * set-up, then reads the palette, style sheets, icon state and settings. Much of this state
 * belongs to the whole process, so SetUp clears the macros, dark-icon flag and palette before each
 * test, and the tests that end with a Qt style sheet applied remove it themselves.
 */
#include "ThemeSetup.h"

#include <gui/actions/GuiSettings.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/style/CorvelStyle.h>
#include <gui/svg/CorvelSvgRenderer.h>
#include <gui/web/CorvelNetworkAccessManager.h>
#include <settings/ColorSchemes.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <web/CorvelWebWidget.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPalette>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates missing folders and truncates an existing file, so a test can call it again to replace
// what the fixture wrote. A failed ASSERT leaves only this function: the failure is recorded, but
// the caller carries on.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// An installation with a theme list, and fresh settings whose theme is `wanted`.
class ThemeSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loaded first because the Dark theme refers to the scheme "Quenmark Dark" by name, and a
        // test looks it up.
        ASSERT_TRUE(ColorSchemes::instance().loadFile(QUENMARK_SOURCE_DIR "/settings/data/color-schemes.xml"));
        themeMacros().clear();
        setDarkIcons(false);
        QApplication::setPalette(QPalette());
        // The details of this list are relied on. Light and Dark are both marked as default, with
        // Dark later and inside a group, which tests the fallback and the reading of groups.
        // BackgroundColor refers to Base before Base is defined, so expansion must not depend on
        // the order of the macros. Light defines only MidColor, so its link colour has to come
        // from the built-in defaults.
        writeFile(root.path() + "/bin/themes/themes.xml",
                  "<!DOCTYPE Corvel_Theme_File>\n<themes>\n"
                  " <theme name=\"Light\" default=\"1\" macros=\"MidColor=#123456\"/>\n"
                  " <group><theme name=\"Dark\" default=\"1\" icon-set=\"DARK\" color-scheme=\"Quenmark Dark\""
                  "  macros=\"BackgroundColor=$(Base);Base=#202020;LinkColor=#ff0000\" html-style-sheet=\"dark.css\""
                  "  svg-icon-style-sheet=\"icons.css\" disabled-icon-color=\"#808080\" disabled-icon-opacity=\"0.3\"/>"
                  "</group>\n <theme name=\"Plain\" default=\"0\"/>\n</themes>\n");
        writeFile(root.path() + "/bin/themes/dark.css", "a { color: $(LinkColor); } body { background: $(Base); }");
        writeFile(root.path() + "/bin/themes/icons.css", "path { fill: $(BackgroundColor); }");
    }
    // Goes through the free function and not the settings member, so it finds a setting by the
    // same key whichever property currently answers to it.
    EnvironmentPropertyValue *value(const char *key) { return environmentSetting(key); }
    // The installation's own theme list and sheets in place of the fixture's.
    void installShippedThemes()
    {
        for (const QFileInfo &shipped : QDir(QUENMARK_SOURCE_DIR "/ide/startup/themes").entryInfoList(QDir::Files)) {
            const QString installed = root.path() + "/bin/themes/" + shipped.fileName();
            // QFile::copy does not overwrite, so a file of the same name must go first. Fixture
            // files with other names stay in place.
            QFile::remove(installed);
            ASSERT_TRUE(QFile::copy(shipped.filePath(), installed));
        }
    }

    // Declared before settings, whose initialiser uses user.path(); the folders also outlive the
    // settings.
    QTemporaryDir root, user;
    EnvironmentSettings settings{false, user.path(), user.path() + "/v5", {}};
};

} // namespace

TEST_F(ThemeSetup, AnUnknownThemeFallsBackToTheLastDefault)
{
    value("Environment/Corvel Theme")->setValue(QStringLiteral("Solarised"));
    setUpCorvelTheme(root.path());
    EXPECT_NE(dynamic_cast<CorvelStyle *>(QApplication::style()), nullptr);
    // The setting is rewritten to the theme in use. "Solarised" is not in the list, and of the two
    // defaults the later one, Dark, wins.
    EXPECT_EQ(value("Environment/Corvel Theme")->value(), "Dark");
    EXPECT_EQ(value("Environment/Corvel Theme")->propertyClass()->storedEnumeration(),
              QStringList({"Light", "Dark", "Plain"}));
}

TEST_F(ThemeSetup, TheDarkThemeBringsItsSheetsPaletteIconsAndColourScheme)
{
    value("Environment/Corvel Theme")->setValue(QStringLiteral("Dark"));
    setUpCorvelTheme(root.path());
    // Both macros are replaced in the sheet: $(LinkColor) becomes #ff0000 and $(Base) becomes
    // #202020.
    EXPECT_EQ(CorvelWebWidget::commonStyleSheet(), "a { color: #ff0000; } body { background: #202020; }");
    // The pages' link to the theme's sheet is answered from memory.
    QString served;
    const QUrl sheet("file:///usr/share/quenmark/html/corvel/styles/theme.css");
    ASSERT_TRUE(CorvelNetworkAccessManager::staticContent(sheet, &served));
    EXPECT_EQ(served, CorvelWebWidget::commonStyleSheet());
    EXPECT_TRUE(darkIcons());
    EXPECT_EQ(disabledIconMode(), 1);
    // Macros in the palette are expanded fully.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#202020"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Inactive, QPalette::Link), QColor("#ff0000"));
    // The dark theme has an editor colour scheme of its own, filled from the theme's at the first switch.
    EnvironmentPropertyValue *scheme = value("Text Editor/Color Scheme V4");
    // The usual key now leads to another property, so code that asks for "Color Scheme V4" gets
    // the dark scheme without knowing about themes.
    EXPECT_EQ(scheme->propertyClass()->name(), "Text Editor/Dark Color Scheme");
    ColorScheme quenmarkDark;
    ASSERT_TRUE(ColorSchemes::instance().findScheme("Quenmark Dark", quenmarkDark));
    EXPECT_EQ(scheme->stringListValue(), ColorSchemes::encodeColorScheme(quenmarkDark));
    EXPECT_EQ(value("Environment/Active Corvel Theme")->value(), "Dark");
}

TEST_F(ThemeSetup, TheLightThemeKeepsTheSharedSchemeAndDefaultSheets)
{
    // This name is not in the theme list either, but unlike an unknown theme it is kept in the
    // setting, and the theme in use is recorded separately.
    value("Environment/Corvel Theme")->setValue(QStringLiteral("Operating System Default"));
    // Starts with the wrong value, so that finding "Light" afterwards proves that the set-up wrote
    // it.
    value("Environment/Active Corvel Theme")->setValue(QStringLiteral("Dark"));
    setUpCorvelTheme(root.path());
    EXPECT_EQ(value("Environment/Corvel Theme")->value(), "Operating System Default");
    EXPECT_EQ(value("Environment/Active Corvel Theme")->value(), "Light");
    EXPECT_EQ(value("Text Editor/Color Scheme V4")->propertyClass()->name(), "Text Editor/Color Scheme V4");
    EXPECT_TRUE(value("Text Editor/Color Scheme V4")->value().isEmpty());
    // Only the end of the default sheet is compared. Its link colour is the same #419dd5 that the
    // palette gets, as Light defines no LinkColor.
    EXPECT_TRUE(
        CorvelWebWidget::commonStyleSheet().endsWith("a:active, a:link, a:visited { color: #419dd5; outline: none; }"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Link), QColor("#419dd5"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Mid), QColor("#123456"));
    EXPECT_FALSE(darkIcons());
}

TEST_F(ThemeSetup, TheThemeFlagIsSetOnlyWhenAStyleSheetWasApplied)
{
    // Replaces the fixture's list. "Lost" names lost.qss, which is not written, so it covers a
    // sheet that is named but cannot be read.
    writeFile(root.path() + "/bin/themes/themes.xml",
              "<!DOCTYPE Corvel_Theme_File>\n<themes>\n <theme name=\"Light\" default=\"1\"/>\n"
              " <theme name=\"Sheet\" qt-style-sheet=\"sheet.qss\"/>\n <theme name=\"Lost\" qt-style-sheet=\"lost.qss\"/>\n"
              "</themes>\n");
    writeFile(root.path() + "/bin/themes/sheet.qss", "QToolTip { color: $(LinkColor); }");
    // "Sheet" has to stay last, because the check after the loop reads the style sheet that the
    // final case leaves applied.
    struct Case {
        const char *theme;
        bool flag;
    } cases[] = {{"Light", false}, {"Lost", false}, {"Sheet", true}};
    for (const Case &c : cases) {
        // The flag, sheet and macros outlive a call, so they are reset for each case; otherwise a
        // result could be left over from the one before.
        themeStyleSheetActive = false;
        qApp->setStyleSheet(QString());
        themeMacros().clear();
        value("Environment/Corvel Theme")->setValue(QString::fromLatin1(c.theme));
        setUpCorvelTheme(root.path());
        EXPECT_EQ(themeStyleSheetActive, c.flag) << c.theme;
        EXPECT_EQ(qApp->styleSheet().isEmpty(), !c.flag) << c.theme;
    }
    EXPECT_EQ(qApp->styleSheet(), "QToolTip { color: #419dd5; }");
    themeStyleSheetActive = false;
    qApp->setStyleSheet(QString());
}

TEST_F(ThemeSetup, SheetsTheThemeNamesButCannotBeReadAreSkipped)
{
    writeFile(root.path() + "/bin/themes/themes.xml",
              "<!DOCTYPE Corvel_Theme_File>\n<themes>\n"
              " <theme name=\"Lost\" default=\"1\" html-style-sheet=\"gone.css\" svg-icon-style-sheet=\"gone.css\"/>\n"
              "</themes>\n");
    // The theme setting is left alone: "Lost" is the only theme in the list, and also its default.
    setUpCorvelTheme(root.path());
    EXPECT_TRUE(
        CorvelWebWidget::commonStyleSheet().endsWith("a:active, a:link, a:visited { color: #419dd5; outline: none; }"));
    // The pages keep their own sheet: no empty text stands in for it.
    QString served;
    const bool overridden = CorvelNetworkAccessManager::staticContent(
        QUrl("file:///usr/share/quenmark/html/corvel/styles/theme.css"), &served);
    // Two outcomes are accepted: the address is not answered from memory, or it is answered with
    // some text. Only an empty answer fails.
    EXPECT_FALSE(overridden && served.isEmpty());
}

// The installation's own theme list: "Light" is the default, "Dark" brings its sheets, icons and scheme.
TEST_F(ThemeSetup, TheShippedThemesAreLightByDefaultAndDark)
{
    installShippedThemes();
    setUpCorvelTheme(root.path());
    EXPECT_EQ(value("Environment/Corvel Theme")->value(), "Light");
    EXPECT_EQ(value("Environment/Corvel Theme")->propertyClass()->storedEnumeration(), QStringList({"Light", "Dark"}));
    EXPECT_FALSE(darkIcons());

    value("Environment/Corvel Theme")->setValue(QStringLiteral("Dark"));
    setUpCorvelTheme(root.path());
    EXPECT_TRUE(darkIcons());
    EXPECT_TRUE(themeStyleSheetActive);
    EXPECT_FALSE(qApp->styleSheet().contains("$(")) << "every macro of the sheet is defined";
    EXPECT_FALSE(CorvelWebWidget::commonStyleSheet().contains("$("));
    // Compared with the macro and not with a literal colour, so the shipped colour can change
    // without breaking this test.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(themeMacros().value("BackgroundColor")));
    EXPECT_FALSE(value("Text Editor/Color Scheme V4")->value().isEmpty()) << "the theme's scheme is known";
    themeStyleSheetActive = false;
    qApp->setStyleSheet(QString());
}

// The theme's icon style sheet reaches the icon set's drawings: the light theme leaves them in their
// own ink, the dark theme's sheet inks them in the dark theme's text colour.
TEST_F(ThemeSetup, TheThemesIconStyleSheetColoursTheIconSet)
{
    installShippedThemes();
    // Draws the "Dot" icon and returns its most frequent fully opaque colour. Partly transparent
    // edge pixels are left out, as they would blur the count.
    auto inkOf = [] {
        // Without this, a pixmap drawn under the previous theme could be returned from the cache.
        QPixmapCache::clear();
        const QImage image = iconPixmap(QStringLiteral("Dot"))->pixmap(32, 32).toImage();
        QMap<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    ++counts[image.pixel(x, y) | 0xff000000u];
        // Zero cannot be a key, since the keys have full alpha, so its count reads as 0 and the
        // first colour replaces it. With counts of 12 and 100, the second colour then takes over.
        // On a tie the lower key stays, and an image with no opaque pixel gives black.
        QRgb most = 0;
        for (auto count = counts.cbegin(); count != counts.cend(); ++count)
            if (count.value() > counts.value(most))
                most = count.key();
        return QColor(most);
    };
    setUpCorvelTheme(root.path());
    EXPECT_EQ(inkOf(), QColor("#232629"));

    value("Environment/Corvel Theme")->setValue(QStringLiteral("Dark"));
    setUpCorvelTheme(root.path());
    EXPECT_EQ(inkOf(), QColor("#eff0f1"));
    EXPECT_EQ(inkOf(), QColor(themeMacros().value(QStringLiteral("TextColor"))));

    // The renderer's default sheet is shared by the process, and the cache may hold icons coloured
    // by it, so both are cleared for later tests.
    CorvelSvgRenderer::setDefaultStyleSheet(QString());
    QPixmapCache::clear();
    themeStyleSheetActive = false;
    qApp->setStyleSheet(QString());
}
