/*
 * Checks the settings that start-up builds from a command line. Each test constructs an
 * Environment from a list of words, which points the user directory at a temporary folder, parses
 * the words and creates the settings; the test then reads built-in values by key. Tests that
 * depend on descriptions first load the installed environment.xml into a GUIBuilder's strings,
 * because the settings have to find them when they are created. The user directory root is shared
 * by the process, so the Environment constructed last decides it.
 */
#include "HalvaneArgParse.h"
#include "StartupEnvironment.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <base/core/InstallDirectories.h>
#include <base/core/SystemMacros.h>
#include <base/core/UserDirectories.h>
#include <base/qtx/ErrorRecord.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/GUIStringTable.h>
#include <settings/GCCHostCorvelEnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueList.h>
#include <settings/StringProvider.h>

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTextStream>
#include <gui/paint/DefaultProportionalFont.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Member order matters here: stream writes into errors, record uses stream, and parser uses
// record. The settings come last, so they are destroyed before the parser and macros they were
// created from.
struct Environment
{
    explicit Environment(const QStringList &words)
    {
        // Set before the settings are created, so that user files are looked up in an empty
        // temporary folder and not in the real user's directory.
        setRootUserDirectory(root.path());
        parser.parse(words, 0);
        parser.parse(words, 1);
        settings.reset(createStartupEnvironment(parser, macros));
    }
    // This body runs before the members are destroyed, so the root is cleared while the temporary
    // folder still exists. When several Environments are alive, the first one destroyed clears the
    // root for the rest.
    ~Environment() { setRootUserDirectory(QString()); }
    // The key must name an existing built-in value, because the result is dereferenced unchecked.
    // Tests that want to check for existence call builtinValue themselves.
    QString value(const char *key) { return settings->builtinValue(QLatin1String(key))->value(); }

    QTemporaryDir root;
    QString errors;
    QTextStream stream{&errors};
    ErrorRecord record{"halvane", stream};
    HalvaneArgParse parser{record};
    SystemMacros macros;
    std::unique_ptr<EnvironmentSettings> settings;
};

} // namespace

TEST(StartupEnvironment, CommandLineSettingsFontsAndGlobalMacros)
{
    // Set before the settings are created, since font defaults are derived from it. A size of 13
    // differs from the monospace font's fixed 10, so the two rules can be told apart below.
    QApplication::setFont(QFont("Sans", 13));
    Environment first({"-set-setting", "Environment/Macros/Global Macros=NAME", "-set-setting",
                       "Environment/Qt Style Sheet=/a.qss", "-set-setting", "Environment/Qt Style Sheet=/b.qss",
                       "-save-settings-off"});
    // The command line's settings are in force before the global macros are read from them.
    EXPECT_EQ(first.macros.globalMacroMap.keys(), QStringList({"NAME"}));
    // They come in through the product macros, which are defined again now that the settings exist.
    EXPECT_EQ(first.macros.systemMacro("CorvelProjectFileExt"), "duz");
    // The same key was given twice on the command line; the later word wins, so "/b.qss" replaces
    // "/a.qss".
    EXPECT_EQ(first.value("Environment/Qt Style Sheet"), "/b.qss");
    EXPECT_FALSE(first.settings->isSaveEnabled());
    // The monospace font is 10 points whatever the application's size; the editor's follows the application.
    QFont monospace, editor;
    ASSERT_TRUE(monospace.fromString(first.value("Environment/Application Monospace Font")));
    ASSERT_TRUE(editor.fromString(first.value("Text Editor/Font")));
    EXPECT_EQ(monospace.pointSize(), 10);
    EXPECT_EQ(editor.pointSize(), 13);
    // The main font is the first proportional family installed, asked at the application's size
    // (only the first choice keeps it; the others have sizes of their own).
    QFont main;
    ASSERT_TRUE(main.fromString(first.settings->builtinValue("Environment/Application Main Font")->value()));
    EXPECT_EQ(main, defaultProportionalFont(13)) << main.toString().toStdString();
    // Without -host the settings are not of the host class; HostModeAndTemplatesFile checks the
    // opposite case.
    EXPECT_EQ(dynamic_cast<HostCorvelEnvironmentSettings *>(first.settings.get()), nullptr);
    EXPECT_TRUE(projectTemplatesPath(first.parser).startsWith("$(CorvelDir)/targets/$(PROJECT_TEMPLATE_FILE"));
}

// The start-up's settings reach the process's builder: a menu's check item follows a change made
// elsewhere, as the options dialog makes it.
TEST(StartupEnvironment, SettingChangesReachTheBuildersMenuItems)
{
    // Declared before the environment, so it is in place while the settings are created and is
    // destroyed after them.
    GUIBuilder builder(nullptr);
    Environment environment({});
    PropertyValue *value = environment.settings->builtinValue("Environment/Build/Show Command Lines");
    ASSERT_NE(value, nullptr);
    QWidget window;
    CorvelPopupMenu menu(&window, "menu");
    GUIBuilder::addPropertyItem(&menu, value, QString());
    ASSERT_EQ(menu.actions().size(), 1);
    QAction *item = menu.actions().at(0);
    // The starting state is read and not assumed, so the test holds for either default: if it is
    // false, the value is set to true and the item must become checked.
    const bool before = item->isChecked();
    value->setValue(!before);
    EXPECT_EQ(item->isChecked(), !before);
}

TEST(StartupEnvironment, HostModeAndTemplatesFile)
{
    Environment host({"-host"});
    EXPECT_NE(dynamic_cast<GCCHostCorvelEnvironmentSettings *>(host.settings.get()), nullptr);
    EXPECT_NE(host.settings->builtinValue("Debug Terminal/TTY"), nullptr) << "the debugged host program's terminal";
    EXPECT_EQ(projectTemplatesPath(host.parser), "$(CorvelDir)/targets/host_project_templates.xml");
    Environment given({"-templatesfile", "/t/a.xml;/t/b.xml"});
    // The option's text comes back as given: a list separated by semicolons stays one string.
    EXPECT_EQ(projectTemplatesPath(given.parser), "/t/a.xml;/t/b.xml");
}

TEST(StartupEnvironment, TheFormattingStyleIsChosenOnceUnlessTheCommandLineStartsAfresh)
{
    QTx::setInstallDirectories(QUENMARK_INSTALL_DIR "/bin/halvane", 1);
    Environment first({});
    // Only the parser is passed, yet the outcome is read from this environment's settings, so each
    // Environment is set up before the next one is constructed.
    setUpFormattingStyle(first.parser);
    EXPECT_EQ(first.value("Text Editor/Formatting Style"), "LLVM");
    EXPECT_EQ(first.settings->builtinValue("Text Editor/Formatting Options")->stringListValue(),
              QStringList({"BasedOnStyle: LLVM"}));

    // Both values differ from the LLVM result above, so an overwrite of either one would show.
    const QStringList chosen = {"-set-setting", "Text Editor/Formatting Style=GNU", "-set-setting",
                                "Text Editor/Formatting Options=IndentWidth: 3"};
    Environment later(chosen);
    setUpFormattingStyle(later.parser);
    EXPECT_EQ(later.value("Text Editor/Formatting Style"), "GNU");
    EXPECT_EQ(later.value("Text Editor/Formatting Options"), "IndentWidth: 3");

    // The same choices with one more word, so that word alone accounts for the return to LLVM.
    Environment afresh(chosen + QStringList{"-initialise-formatting-style-settings"});
    // The temporary root starts empty, so the folder has to be made before a file can be created
    // in it.
    QDir().mkpath(corvelUserDirectory());
    QFile generated(corvelUserDirectory() + "/corvel-clang-format.yaml");
    ASSERT_TRUE(generated.open(QIODevice::WriteOnly));
    generated.close();
    setUpFormattingStyle(afresh.parser);
    EXPECT_EQ(afresh.value("Text Editor/Formatting Style"), "LLVM");
    EXPECT_EQ(afresh.settings->builtinValue("Text Editor/Formatting Options")->stringListValue(),
              QStringList({"BasedOnStyle: LLVM"}));
    // QFile::exists asks the file system again, so this shows that set-up deleted the file created
    // above.
    EXPECT_FALSE(generated.exists());
}

TEST(StartupEnvironment, TheSourceControlImmediateSettingsAreOnTheirPageWithTheirStoredValues)
{
    // The installed descriptions give each setting its page and choices, as at start-up.
    SystemMacros macros;
    // Held by pointer so that it can be destroyed as soon as the settings exist; the page and its
    // values are then read without it.
    auto builder = std::make_unique<GUIBuilder>(nullptr);
    GUIStringTable &strings = builder->strings();
    QFile file(QUENMARK_INSTALL_DIR "/bin/environment.xml");
    QDomDocument document;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file));
    strings.addSchemeItems(document.documentElement(), &macros);
    // One operation is given a value other than "No", so the loop can tell a stored value from a
    // default.
    Environment environment({"-set-setting", "Environment/Source Code Control/Immediate Revert=Yes"});
    builder.reset();

    QStringList operations;
    const PropertyValueList *page = environment.settings->pageValues("Source Control");
    ASSERT_NE(page, nullptr);
    for (PropertyValue *value : *page) {
        const QString name = value->propertyClass()->name();
        if (!name.startsWith("Environment/Source Code Control/Immediate "))
            continue;
        // Keeps the last word of the name: "Environment/Source Code Control/Immediate Revert"
        // gives "Revert".
        operations << name.section(' ', -1);
        EXPECT_EQ(value->propertyClass()->enumeration(), QStringList({"No", "Yes"})) << name.toStdString();
        EXPECT_EQ(value->value(), name.endsWith("Revert") ? "Yes" : "No") << name.toStdString();
    }
    // The list is compared in page order, so a missing, extra or moved operation fails here.
    EXPECT_EQ(operations, QStringList({"Commit", "Update", "Revert", "Lock", "Unlock", "Add", "Remove", "Resolved", "Get"}));
}

TEST(StartupEnvironment, TheDockWindowSettingsComeFromTheInstalledDescriptions)
{
    SystemMacros macros;
    auto builder = std::make_unique<GUIBuilder>(nullptr);
    QFile file(QUENMARK_INSTALL_DIR "/bin/environment.xml");
    QDomDocument document;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file));
    builder->strings().addSchemeItems(document.documentElement(), &macros);
    Environment environment({});
    builder.reset();

    // One row for each expected setting. The choices are written as one string and split at the
    // semicolons before comparing, so "Hide;Show" stands for the list "Hide", "Show".
    const struct {
        const char *key, *shortText, *longText, *choices, *defaultValue;
    } shipped[] = {
        {"Environment/Dock Window Headers", "Dock Window Title Bar", "Select whether dock window title bars are shown.",
         "Hide;Show", "Show"},
        {"Environment/Dock Window Buttons", "Dock Window Document Buttons",
         "Select whether one button or multiple buttons are shown for documents in window groups.", "Single;Multiple",
         "Multiple"},
    };
    const PropertyValueList *page = environment.settings->pageValues("Environment");
    ASSERT_NE(page, nullptr);
    for (const auto &s : shipped) {
        SCOPED_TRACE(s.key);
        const auto found = std::find_if(page->begin(), page->end(),
                                        [&](PropertyValue *v) { return v->propertyClass()->name() == s.key; });
        // Has to be an ASSERT: the lines below dereference the iterator, which is not allowed at
        // the end of the page.
        ASSERT_NE(found, page->end()) << "offered on the Environment page of the options";
        const PropertyClass *description = (*found)->propertyClass();
        EXPECT_EQ(description->group(), "User Interface");
        EXPECT_EQ(description->shortDescription(), s.shortText);
        EXPECT_EQ(description->longDescription(), s.longText);
        EXPECT_EQ(description->enumeration(), QString(s.choices).split(';'));
        EXPECT_EQ((*found)->value(), s.defaultValue);
    }
}
