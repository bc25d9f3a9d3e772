/*
 * Takes CorvelXml from a config.xml on disk to its effects. loadConfigFile reads the file below a
 * temporary installation directory, fills the variables, the SystemMacros and the process
 * environment, and keeps the document. updateEnvironmentSettings and mergeInto work from that
 * document, so they come after the load; with nothing loaded, a merge changes nothing. An object
 * looks at the file once and counts as loaded even when reading failed. Messages are captured to
 * check what was reported.
 */
#include "EnvironmentFixture.h"
#include "LogCapture.h"
#include "TestFiles.h"

#include <base/core/Settings.h>
#include <base/core/SystemMacros.h>
#include <settings/CorvelXml.h>

#include <QDir>

#include <cstdlib>

namespace {
class ConfigurationFixture : public EnvironmentFixture
{
protected:
    // loadConfigFile is given the installation directory and looks for bin/config.xml below it.
    void writeConfig(const QString &text) { writeTextFile(install.filePath("bin/config.xml"), text); }
    QTemporaryDir install;
    // The CorvelXml objects are given a pointer to this; they are locals of the test bodies and so
    // are gone before it is.
    SystemMacros macros;
};

// An indent of -1 makes Qt write the tree without added line breaks or spaces, so two trees can be
// compared as plain text.
std::string canonical(const QDomDocument &document)
{
    return document.toString(-1).trimmed().toStdString();
}
} // namespace

TEST_F(ConfigurationFixture, VariablesMacrosAndEnvironmentVariables)
{
    writeConfig("<config>"
                "<setting name='root-user-dir' value='$(CorvelDir)/users'/>"
                "<group><setting name='raw' value='$(CorvelDir)/x' expand='No'/></group>"
                "<setting name='other' value='$(Elsewhere)tail'/>"
                "<setting name='twice' value='1'/><setting name='twice' value='2'/>"
                "<setting value='nameless'/>"
                "<system-macro name='BoardDir' value='$(CorvelDir)/boards'/>"
                "<environment-variable name='QM_CONFIG_VARIABLE' value='$(CorvelDir)'/>"
                "</config>");
    // Cleared first, so that the value found later can only come from the file.
    unsetenv("QM_CONFIG_VARIABLE");
    CorvelXml config(&macros);
    config.loadConfigFile(install.path());
    EXPECT_TRUE(config.isLoaded());
    EXPECT_EQ(config.variable("root-user-dir"), install.path() + "/users");
    // expand='No' keeps the reference as written, and the setting is found although it sits inside
    // a group element.
    EXPECT_EQ(config.variable("raw"), "$(CorvelDir)/x");
    // An unknown reference becomes empty text, so $(Elsewhere)tail leaves tail.
    EXPECT_EQ(config.variable("other"), "tail");
    // When a name is repeated, the last value counts.
    EXPECT_EQ(config.variable("twice"), "2");
    EXPECT_EQ(config.variable("missing", "fallback"), "fallback");
    EXPECT_EQ(macros.systemMacro("BoardDir"), install.path() + "/boards");
    EXPECT_STREQ(getenv("QM_CONFIG_VARIABLE"), install.path().toLocal8Bit().constData());

    // Read once per process: a later file is not looked at.
    writeConfig("<config><setting name='twice' value='3'/></config>");
    config.loadConfigFile(install.path());
    EXPECT_EQ(config.variable("twice"), "2");
}

TEST_F(ConfigurationFixture, ABrokenFileAppliesNothing)
{
    // Two good entries stand before the mismatched tag. Neither may take effect, so nothing can be
    // applied until the whole file has been parsed.
    writeConfig("<config><setting name='early' value='1'/><system-macro name='M' value='v'/><broken></config>");
    CorvelXml config(&macros);
    const std::string log = logOutputOf([&] { config.loadConfigFile(install.path()); });
    EXPECT_NE(log.find("cannot load configuration file - "), std::string::npos) << log;
    config.loadConfigFile(install.path());
    // Loaded says that the attempt was made, not that it succeeded; a directory without the file
    // gives the same answer below.
    EXPECT_TRUE(config.isLoaded());
    EXPECT_EQ(config.variable("early"), "");
    EXPECT_EQ(macros.systemMacro("M"), "");
    EXPECT_TRUE(config.document().isNull());

    CorvelXml none(&macros);
    none.loadConfigFile(install.path() + "/nowhere");
    EXPECT_TRUE(none.isLoaded());
}

TEST_F(ConfigurationFixture, EnvironmentSettingsFromTheConfiguration)
{
    writeConfig("<config>"
                "<environment-setting name='Environment/Number Menus' value='Yes' default-value='Yes'/>"
                "<environment-setting name='Environment/Build/Building Threads' value='lots'/>"
                "<environment-setting name='Environment/Max Window Menu Items' default-value='ten'/>"
                "<environment-setting name='Site/Server' type='string' page='Site' group='Network' title='Server'"
                " description='The site server.' default-value='build.example'/>"
                "<environment-setting name='Site/Retries' type='integer' minimum-value='1' default-value='3'/>"
                "<environment-setting name='Site/Jobs' type='integer' page='Site' minimum-value='1' maximum-value='8'"
                " default-value='2' special-value-text='Auto' suffix='jobs'/>"
                "<environment-setting name='Site/Odd' type='colour' page='Site'/>"
                "<environment-setting name='Site/Flag' type='boolean' page='Site'/>"
                "</config>");
    CorvelXml config(&macros);
    config.loadConfigFile(install.path());
    EnvironmentSettings &s = open();
    // A value set by the user beforehand, which the configuration is expected to replace with its
    // own.
    value("Environment/Build/Building Threads")->setValue(6);
    // The values are read inside the capture as well, so that a complaint about lots or ten on
    // reading would reach the last check.
    const std::string log = logOutputOf([&] {
        // Names that already exist get a new value or default; unknown names make a new setting
        // from their type, page and limits.
        config.updateEnvironmentSettings(&s);
        // The value is stored before the default changes, so the entry stays although it equals the default.
        EXPECT_EQ(value("Environment/Number Menus")->value(), "Yes");
        EXPECT_EQ(s.settingsStore(1)->value("Environment/Number Menus"), "Yes");
        EXPECT_EQ(value("Environment/Number Menus")->propertyClass()->defaultValue(), "Yes");
        // Values and defaults are applied as given, without a check against the setting.
        EXPECT_EQ(value("Environment/Build/Building Threads")->value(), "lots");
        EXPECT_EQ(s.settingsStore(1)->value("Environment/Build/Building Threads"), "lots");
        EXPECT_EQ(value("Environment/Max Window Menu Items")->propertyClass()->defaultValue(), "ten");
        EnvironmentPropertyValue *server = s.findValue("Site/Server");
        // A failed ASSERT leaves only this lambda; the log checks after it still run.
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(server->value(), "build.example");
        EXPECT_EQ(server->propertyClass()->shortDescription(), "Server");
        EXPECT_EQ(server->propertyClass()->group(), "Network");
        // Without a page a new setting works but is not registered.
        EnvironmentPropertyValue *retries = s.builtinValue("Site/Retries");
        ASSERT_NE(retries, nullptr);
        EXPECT_EQ(s.findValue("Site/Retries"), nullptr);
        EXPECT_EQ(retries->propertyClass()->type(), PropertyType::Integer);
        // A minimum alone makes no range: the type stays Integer and the maximum reads 0.
        EXPECT_EQ(retries->propertyClass()->maximum(), 0);
        const PropertyClass *jobs = s.findValue("Site/Jobs")->propertyClass();
        // With both limits given, here 1 and 8, type integer becomes IntegerRange.
        EXPECT_EQ(jobs->type(), PropertyType::IntegerRange);
        EXPECT_EQ(jobs->maximum(), 8);
        EXPECT_EQ(jobs->defaultValue(), "2");
        EXPECT_EQ(jobs->specialValueText(), "Auto");
        EXPECT_EQ(jobs->suffix(), "jobs");
        // An unknown type makes no setting, just the message looked for below.
        EXPECT_EQ(s.findValue("Site/Odd"), nullptr);
        // A boolean without a default reads as No.
        EXPECT_EQ(s.findValue("Site/Flag")->value(), "No");
    });
    EXPECT_NE(log.find("unknown environment setting type: colour"), std::string::npos) << log;
    EXPECT_EQ(log.find("not a valid"), std::string::npos) << log;
}

TEST_F(ConfigurationFixture, MergesIntoTheGuiDocument)
{
    writeConfig("<config>"
                "<messagescheme name='English'><item name='A'><text>config</text></item></messagescheme>"
                "<messagescheme name='French'><item name='B'/></messagescheme>"
                "<definemenu name='File' insert-after='Open'><item name='X'/><item name='Y'/></definemenu>"
                "<definemenu name='Edit' insert-before='Cut'><item name='P'/><item name='Q'/></definemenu>"
                "<definemenu name='View' insert-after='Nothing' insert-before='Zoom'><item name='Z'/></definemenu>"
                "<definemenu name='Missing'><item name='M'/></definemenu>"
                "<dialog name='Help' url='help.html' open-action='HelpOpen' style='s'><child/></dialog>"
                "<dialog name='Half' url='half.html'/>"
                "<window name='News' url='news.html'/><window name='Blank'/>"
                "</config>");
    CorvelXml config(&macros);
    config.loadConfigFile(install.path());
    QDomDocument gui;
    ASSERT_TRUE(gui.setContent(QStringLiteral(
        "<gui><messagescheme name='English'><item name='A'><text>gui</text></item></messagescheme>"
        "<definemenu name='File'><menu><item name='Open'/><item name='Save'/></menu></definemenu>"
        "<definemenu name='Edit'><item name='Copy'/><item name='Cut'/></definemenu>"
        "<definemenu name='View'><item name='Zoom'/></definemenu></gui>")));
    config.mergeInto(gui);
    // Attribute order is not kept by the DOM, so the entries are compared apart.
    QDomElement dialog = gui.elementsByTagName("dialog").item(0).toElement();
    // The first dialog is Help with its four attributes; its child element is not taken over.
    // Half, which has no open-action, is left out altogether, as the full comparison below shows.
    EXPECT_EQ(dialog.attributes().count(), 4);
    EXPECT_EQ(dialog.attribute("open-action"), "HelpOpen");
    EXPECT_EQ(dialog.attribute("style"), "s");
    EXPECT_FALSE(dialog.hasChildNodes());
    // A window needs no open-action, but Blank, which has no url, is left out.
    QDomElement window = gui.elementsByTagName("window").item(0).toElement();
    EXPECT_EQ(window.attributes().count(), 2);
    EXPECT_EQ(window.attribute("url"), "news.html");
    // Copies of a QDomElement share one node, so removing the attributes through entry changes gui
    // itself and leaves bare elements to compare.
    for (QDomElement entry : {dialog, window})
        for (const char *attribute : {"name", "url", "open-action", "style"})
            entry.removeAttribute(attribute);
    // Items inserted after an anchor keep their order: Open, X, Y. Items inserted before one end
    // up reversed: P and Q become Q, P, Cut. View names both anchors; Open-style insertion finds
    // no Nothing, and Z goes to the end instead of before Zoom. The English item is added beside
    // the one of the same name, while French and Missing have no counterpart in the GUI document
    // and are dropped.
    EXPECT_EQ(canonical(gui),
              "<gui><messagescheme name=\"English\"><item name=\"A\"><text>gui</text></item>"
              "<item name=\"A\"><text>config</text></item></messagescheme>"
              "<definemenu name=\"File\"><menu><item name=\"Open\"/><item name=\"X\"/><item name=\"Y\"/>"
              "<item name=\"Save\"/></menu></definemenu>"
              "<definemenu name=\"Edit\"><item name=\"Copy\"/><item name=\"Q\"/><item name=\"P\"/>"
              "<item name=\"Cut\"/></definemenu>"
              "<definemenu name=\"View\"><item name=\"Zoom\"/><item name=\"Z\"/></definemenu>"
              "<dialogs><dialog/></dialogs><windows><window/></windows></gui>");

    // Without a loaded configuration the merge must not even add empty dialogs and windows
    // elements.
    CorvelXml empty(&macros);
    QDomDocument untouched;
    untouched.setContent(QStringLiteral("<gui/>"));
    empty.mergeInto(untouched);
    EXPECT_EQ(canonical(untouched), "<gui/>");
}
