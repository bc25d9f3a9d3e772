/*
 * Installs the widget style, picks one theme from the installation's XML list and passes its
 * attributes on to the application, web pages, SVG icons and editor colours. The steps share the
 * map behind themeMacros: the theme fills it, then style sheets and palette colours are expanded
 * through it. The order therefore matters, since a text expanded early does not see a macro added
 * later. Missing theme texts are replaced by built-in defaults.
 */
#include "ThemeSetup.h"

#include "StartupMessages.h"

#include <base/core/HException.h>
#include <base/core/TextTransforms.h>
#include <base/xml/DomLoading.h>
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
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QRegExp>
#include <QTextStream>

#include <cstdio>

namespace {

// The folder under the installation's "html" whose "styles/theme.css" the web pages link.
const char webStyleDirectory[] = "corvel";

// Used when the theme leaves the page text empty; its link colour comes from the macro map.
const QString defaultHtmlStyleSheet = QStringLiteral(
    "table { background: #f0f0f0 !important; border-collapse: collapse; } thead tr { background: #cccccc; } "
    "td { border: 2px solid #FFFFFF !important; } body { font-size: 13px; } table { font-size: 13px; } "
    "a:active, a:link, a:visited { color: $(LinkColor); outline: none; }");

// The whole file as text; false, with the text left alone, when it cannot be opened.
bool readText(const QString &path, QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QTextStream(&file).readAll();
    return true;
}

QString expanded(const QString &text, bool singleLevel)
{
    return QTx::expandMacros(text, themeMacros(), singleLevel);
}

// The web views answer a style sheet's URL with the text from memory, never from the file.
void registerPageText(const QString &wildcard, const QString &text)
{
    // In wildcard syntax "*" matches any run of characters, slashes included, so one pattern fits
    // whatever folder the installation is in.
    CorvelNetworkAccessManager::registerStaticContent(QRegExp(wildcard, Qt::CaseSensitive, QRegExp::Wildcard), text);
}

EnvironmentPropertyValue *setting(const char *key)
{
    return environmentSetting(QString::fromLatin1(key));
}

// The theme's attributes that change the program-wide look, and its colour scheme for the editor.
void applyTheme(const QDomElement &theme, const QString &themesDirectory, const QString &wanted, QString &styleSheetFile,
                QString &htmlText, QString &svgText)
{
    const QString sheet = theme.attribute(QStringLiteral("qt-style-sheet"));
    // A relative "dark.qss" is looked up in the themes folder; an absolute path is taken as it is.
    if (!sheet.isEmpty())
        styleSheetFile = QFileInfo(sheet).isRelative() ? themesDirectory + QLatin1Char('/') + sheet : sheet;
    for (const QString &entry : theme.attribute(QStringLiteral("macros")).split(QLatin1Char(';'))) {
        // The split is at the first equals sign, so "A=b=c" stores "b=c" under "A". Entries
        // without one are skipped, among them the empty entry that a missing attribute yields.
        const int equals = entry.indexOf(QLatin1Char('='));
        if (equals >= 0)
            themeMacros().insert(entry.left(equals), entry.mid(equals + 1));
    }
    // Comes after the theme's own macros so that they win, and before the page text is expanded,
    // which may use the link colour.
    if (!themeMacros().contains(QStringLiteral("LinkColor")))
        themeMacros().insert(QStringLiteral("LinkColor"), QStringLiteral("#419dd5"));
    const QString html = theme.attribute(QStringLiteral("html-style-sheet"));
    // A sheet that cannot be read leaves the pages' own file to them.
    if (!html.isEmpty() && readText(themesDirectory + QLatin1Char('/') + html, htmlText)) {
        // The expanded text goes back to the caller too, which makes it the common style sheet of
        // the web widgets.
        htmlText = expanded(htmlText, false);
        registerPageText(
            QStringLiteral("file://*") + QLatin1String(webStyleDirectory) + QStringLiteral("/styles/theme.css"), htmlText);
    }
    const QString svg = theme.attribute(QStringLiteral("svg-icon-style-sheet"));
    // The result can be ignored: an unreadable file leaves the text empty, and setUpCorvelTheme
    // then uses its default.
    if (!svg.isEmpty())
        readText(themesDirectory + QLatin1Char('/') + svg, svgText);
    // Any value other than "dark", in whatever case, leaves the icon variant untouched.
    if (theme.attribute(QStringLiteral("icon-set")).toLower() == QLatin1String("dark"))
        setDarkIcons(true);
    const QString disabledColor = theme.attribute(QStringLiteral("disabled-icon-color"));
    const QString disabledOpacity = theme.attribute(QStringLiteral("disabled-icon-opacity"));
    // When a theme gives both, the colour wins and the opacity is not read.
    if (!disabledColor.isEmpty())
        setDisabledIconTint(QColor(disabledColor));
    else if (!disabledOpacity.isEmpty())
        setDisabledIconOpacity(disabledOpacity.toDouble());

    const QString schemeName = theme.attribute(QStringLiteral("color-scheme"));
    ColorSchemes::instance().setThemeSchemeName(schemeName);
    EnvironmentPropertyValue *active = setting("Environment/Active Corvel Theme");
    // The setting remembers the theme applied last. While it is unchanged, the editor's colour
    // scheme is left alone.
    if (!active || active->value() == wanted)
        return;
    EnvironmentPropertyValue *scheme = setting("Text Editor/Color Scheme V4");
    // The theme's scheme only fills an empty setting; a scheme already stored there stays.
    ColorScheme found;
    if (!schemeName.isEmpty() && scheme && scheme->value().isEmpty()
        && ColorSchemes::instance().findScheme(schemeName, found))
        scheme->setValue(ColorSchemes::encodeColorScheme(found));
    // Recorded even when no scheme was filled in, so the next start with this theme returns above.
    active->setValue(wanted);
}

// Reads the theme list and applies the wanted theme; the names become the setting's choices.
void applyThemeFile(const QString &themesDirectory, const QString &themeFile, QString &styleSheetFile,
                    QString &htmlText, QString &svgText)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    EnvironmentPropertyValue *themeSetting = setting("Environment/Corvel Theme");
    QString wanted = settings ? settings->colorThemeName() : QString();
    QDomDocument document;
    try {
        loadDomDocument(document, themeFile, QStringLiteral("Corvel_Theme_File"));
    } catch (const HException &e) {
        std::fprintf(stderr, "error: %s\n", e.message.c_str());
        // A list that fails to load counts as empty: no theme is applied, and the setting ends up
        // without choices.
        document.clear();
    }
    const QDomNodeList themes = document.elementsByTagName(QStringLiteral("theme"));
    QStringList names;
    QString defaultTheme;
    for (int i = 0; i < themes.size(); ++i) {
        const QDomElement theme = themes.at(i).toElement();
        names.append(theme.attribute(QStringLiteral("name")));
        // An attribute value of "0" does not mark a default. If several themes are marked, the
        // last one wins.
        if (theme.hasAttribute(QStringLiteral("default")) && theme.attribute(QStringLiteral("default")) != QLatin1String("0"))
            defaultTheme = names.last();
    }
    if (!names.isEmpty()) {
        if (defaultTheme.isNull())
            defaultTheme = names.first();
        // With "Light" and "Dark" listed and "Dark" marked as default, a stored "Blue" becomes
        // "Dark", in the setting as well.
        if (!names.contains(wanted)) {
            wanted = defaultTheme;
            if (themeSetting)
                themeSetting->setValue(wanted);
        }
        // Every theme but the light one keeps an editor colour scheme of its own.
        EnvironmentPropertyValue *scheme = setting("Text Editor/Color Scheme V4");
        // For "Dark" the property class is named "Text Editor/Dark Color Scheme". This has to
        // precede applyTheme, which tests whether this same setting is empty.
        if (wanted != QLatin1String("Light") && scheme) {
            scheme->propertyClass()->setName(QStringLiteral("Text Editor/") + wanted + QStringLiteral(" Color Scheme"));
            scheme->invalidate();
        }
        // Set before applyTheme, because the page sheet is expanded there and may refer to the
        // folder.
        themeMacros().insert(QStringLiteral("ThemesDir"), themesDirectory);
        for (int i = 0; i < themes.size(); ++i) {
            const QDomElement theme = themes.at(i).toElement();
            if (theme.attribute(QStringLiteral("name")) == wanted) {
                applyTheme(theme, themesDirectory, wanted, styleSheetFile, htmlText, svgText);
                // Of several themes with the same name only the first is applied.
                break;
            }
        }
    }
    if (themeSetting)
        themeSetting->propertyClass()->setEnumeration(names);
}

void applyStyleSheet(QString styleSheetFile)
{
    // The theme's sheet takes precedence; the user's setting is read only when the theme names
    // none.
    if (styleSheetFile.isEmpty()) {
        const EnvironmentPropertyValue *sheet = setting("Environment/Qt Style Sheet");
        styleSheetFile = sheet ? sheet->value() : QString();
    }
    QFile file(styleSheetFile);
    if (styleSheetFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // The background colour that applyPalette may add is not in the map yet, so a sheet can rely
    // on that macro only if the theme defines it.
    qApp->setStyleSheet(expanded(QTextStream(&file).readAll(), false));
    themeStyleSheetActive = true;
}

void applyPalette()
{
    // Other macros serve text expansion only. A new palette macro needs an entry here and a branch
    // in setPaletteColor.
    static const QStringList paletteMacros = {"LinkColor", "LightColor", "MidlightColor", "DarkColor",
                                              "MidColor", "ShadowColor", "BackgroundColor"};
    QPalette palette = QApplication::palette();
    for (auto entry = themeMacros().cbegin(); entry != themeMacros().cend(); ++entry) {
        // The value is expanded first, so a "DarkColor" given as "$(MidColor)" takes the colour of
        // that macro.
        if (paletteMacros.contains(entry.key()))
            setPaletteColor(palette, entry.key(), QColor(expanded(entry.value(), false)));
    }
    QApplication::setPalette(palette);
    // When the theme sets no background, the palette's window colour is entered as "#rrggbb" for
    // the expansions that follow.
    if (!themeMacros().contains(QStringLiteral("BackgroundColor")))
        themeMacros().insert(QStringLiteral("BackgroundColor"), palette.color(QPalette::Window).name());
}

} // namespace

QMap<QString, QString> &themeMacros()
{
    // Built on the first call and shared by all callers, who change the map through the returned
    // reference.
    static QMap<QString, QString> macros;
    return macros;
}

void setPaletteColor(QPalette &palette, const QString &macro, const QColor &color)
{
    // An unknown macro leaves this list empty, and the palette is then unchanged.
    QList<QPalette::ColorRole> roles;
    if (macro == QLatin1String("LinkColor"))
        roles = {QPalette::Link, QPalette::LinkVisited};
    else if (macro == QLatin1String("LightColor"))
        roles = {QPalette::Light};
    else if (macro == QLatin1String("MidlightColor"))
        roles = {QPalette::Midlight};
    else if (macro == QLatin1String("DarkColor"))
        roles = {QPalette::Dark};
    else if (macro == QLatin1String("MidColor"))
        roles = {QPalette::Mid};
    else if (macro == QLatin1String("ShadowColor"))
        roles = {QPalette::Shadow};
    else if (macro == QLatin1String("BackgroundColor"))
        roles = {QPalette::Window};
    for (QPalette::ColorRole role : roles)
        palette.setBrush(QPalette::All, role, QBrush(color));
}

void setUpCorvelTheme(const QString &installationRoot)
{
    showStartupMessage(QStringLiteral("Creating corvel style"));
    // The application takes ownership of the style. It is installed before applyPalette, which
    // starts from the palette then in force.
    QApplication::setStyle(new CorvelStyle);
    const QString themesDirectory = installationRoot + QStringLiteral("/bin/themes");
    const QString themeFile = themesDirectory + QStringLiteral("/themes.xml");
    // An empty text below means that the theme supplied none; without a theme file all three stay
    // empty.
    QString styleSheetFile, htmlText, svgText;
    if (QFileInfo::exists(themeFile))
        applyThemeFile(themesDirectory, themeFile, styleSheetFile, htmlText, svgText);
    applyStyleSheet(styleSheetFile);
    CorvelWebWidget::setCommonStyleSheet(htmlText.isEmpty() ? expanded(defaultHtmlStyleSheet, true) : htmlText);
    CorvelSvgRenderer::setDefaultStyleSheet(svgText.isEmpty() ? QStringLiteral("path { fill: #31363B; }")
                                                              : expanded(svgText, true));
    applyPalette();
    // Has to follow applyPalette, so that the variables include a background colour in every case.
    CorvelSvgRenderer::setThemeVariables(themeMacros());
    QString icons;
    // If the file cannot be read, nothing is registered for its address.
    if (readText(installationRoot + QStringLiteral("/html/styles/corvel-icons.css"), icons))
        registerPageText(QStringLiteral("file://*html/styles/corvel-icons.css"), expanded(icons, false));
}
