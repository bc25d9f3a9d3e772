#include "StartupEnvironment.h"

#include "HalvaneArgParse.h"
#include "StartupMessages.h"

#include <base/core/FileNameClasses.h>
#include <base/core/InstallDirectories.h>
#include <base/core/SystemMacros.h>
#include <base/core/UserDirectories.h>
#include <mainwindow/CorvelWindow.h>
#include <ide/sourcecontrol/SourceControl.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/paint/DefaultProportionalFont.h>
#include <gui/paint/ToolkitLook.h>
#include <settings/ARMHalvaneEnvironmentSettings.h>
#include <settings/CorvelXml.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/GCCHostCorvelEnvironmentSettings.h>

#include <QApplication>
#include <QFile>

namespace {

void fillFont(const char *key, const QFont &font)
{
    EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    if (value && value->value().isEmpty())
        value->setFontValue(font);
}

void setUpFonts()
{
    showStartupMessage(QStringLiteral("Setting up fonts"));
    const int size = QApplication::font().pointSize();
    fillFont("Environment/Application Main Font", defaultProportionalFont(size));
    fillFont("Environment/Application Monospace Font", defaultMonospaceFont(10));
    fillFont("Text Editor/Font", defaultMonospaceFont(size));
}

} // namespace

EnvironmentSettings *createStartupEnvironment(const HalvaneArgParse &parser, SystemMacros &macros)
{
    const QStringList encodings = textEncodingNames(true, true);
    EnvironmentSettings *settings;
    if (parser.hostMode())
        settings = new GCCHostCorvelEnvironmentSettings(true, rootUserDirectory(), corvelUserDirectory(), encodings);
    else
        settings = new ARMHalvaneEnvironmentSettings(true, rootUserDirectory(), corvelUserDirectory(), encodings);
    // The IDE's source-control object lives until the process ends, as the settings do; its nine
    // settings are made now so that they are on their options page and their stored values count.
    SourceControl::instance().createImmediateSettings();
    showStartupMessage(QStringLiteral("Updating environment settings"));
    CorvelXml::instance(&macros)->updateEnvironmentSettings(settings);
    // The live menu items follow every change of a setting, wherever it is made.
    if (GUIBuilder *builder = GUIBuilder::globalBuilder())
        QObject::connect(settings, &EnvironmentSettings::settingChanged, builder,
                         &GUIBuilder::environmentSettingChanged);
    settings->setSaveEnabled(parser.saveSettings());
    for (const auto &pair : parser.settingsToApply())
        settings->setStoredSetting(pair.first, pair.second);
    setUpFonts();
    // With the settings in place the product macros are defined again and the global ones load.
    macros.addCorvelMacros(QTx::installDirectory());
    return settings;
}

void setUpFormattingStyle(const HalvaneArgParse &parser)
{
    EnvironmentPropertyValue *style = environmentSetting(QStringLiteral("Text Editor/Formatting Style"));
    EnvironmentPropertyValue *options = environmentSetting(QStringLiteral("Text Editor/Formatting Options"));
    if (!style || !options || (!style->value().isEmpty() && !parser.initialiseFormattingStyle()))
        return;
    const QString name = QStringLiteral("LLVM");
    style->setValue(name);
    options->setValue(CorvelWindow::formattingStyleOptions(name).split(QLatin1Char(';'), Qt::SkipEmptyParts));
    // The next window rewrites the generated file from the options it finds.
    if (parser.initialiseFormattingStyle())
        QFile::remove(CorvelWindow::clangFormatStylePath());
}

QString projectTemplatesPath(const HalvaneArgParse &parser)
{
    if (!parser.templatesFile().isEmpty())
        return parser.templatesFile();
    if (parser.hostMode())
        return QStringLiteral("$(CorvelDir)/targets/host_project_templates.xml");
    return QStringLiteral("$(CorvelDir)/targets/$(PROJECT_TEMPLATE_FILE:project_templates).xml;"
                          "$(TargetsDir)/*/project_templates*.xml;$(TargetsDir)/*/*/project_templates*.xml");
}
