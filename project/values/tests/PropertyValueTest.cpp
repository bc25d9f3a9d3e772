/*
 * Checks how a property value is looked up, stored, removed, reverted and expanded through macros.
 * A lookup combines three things: the element and its parents, the configuration with those it
 * inherits, and the default of the property class. The tests change values through the project
 * system or through value objects and then read them back, along with the change records and the
 * calls the helpers recorded. Some tests alter state that outlives a single call, such as class
 * flags, defaults, the time zone or the build mode, and put it back before they end.
 */
#include "ProjectElement.h"
#include "ProjectPropertyValue.h"
#include "PropertyChangeRecord.h"
#include "PropertyClass.h"
#include "SolutionFixture.h"

#include <ctime>

namespace {
const QString kCommon = QStringLiteral("Common");
const QString kDebug = QStringLiteral("Debug");
const QString kRelease = QStringLiteral("Release");
}

class PropertyValueTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        // The solution has to be open before the projects and files can be looked up in it.
        openSolution();
        app = project(QStringLiteral("App"));
        lib = project(QStringLiteral("Lib"));
        main = system->findFileByName(app, QStringLiteral("src/main.c"));
        defines = propertyClass("c_defines");
        optimization = propertyClass("c_optimization");
    }

    ProjectElement *app = nullptr;
    ProjectElement *lib = nullptr;
    ProjectElement *main = nullptr;
    PropertyClass *defines = nullptr;
    PropertyClass *optimization = nullptr;
};

TEST_F(PropertyValueTest, LookupFollowsElementsThenInheritedConfigurationsThenCommon)
{
    // For main in Debug the list joins SOLUTION from the solution's Common, BASE from the
    // inherited Base configuration, then the project's and the file's own Debug parts. A single
    // value is not joined: the first one found is the answer.
    const struct {
        ProjectElement *element;
        const char *property;
        QString configuration;
        const char *expected;
    } cases[] = {
        // A list gathers every level, the most general part first.
        {main, "c_defines", kDebug, "SOLUTION;BASE;APP_DEBUG;MAIN_DEBUG"},
        {main, "c_defines", kRelease, "SOLUTION"},
        {main, "c_defines", kCommon, "SOLUTION"},
        // A single value: the nearest element wins, then the inherited configuration, then the default.
        {main, "c_optimization", kDebug, "None"},
        {lib, "c_optimization", kDebug, "Size"},
        {lib, "c_optimization", kRelease, "Level 1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(system->getPropertyValue(c.element, propertyClass(c.property), c.configuration),
                  QString::fromLatin1(c.expected))
            << c.property << " " << c.configuration.toStdString();
}

TEST_F(PropertyValueTest, TraceAndTestNameWhereValuesCameFrom)
{
    PropertyValueTrace trace;
    system->getPropertyValue(main, defines, kDebug, &trace);
    // One entry for each of the four parts of the list. The trace runs from the nearest source to
    // the most general one, the reverse of the order in the value.
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace.front().element, main);
    EXPECT_EQ(trace.back().configuration, kCommon);
    QString value;
    // False says that no element stores a value; the default is still handed back through the last
    // argument.
    EXPECT_FALSE(system->testPropertyValue(lib, optimization, kRelease, value));
    EXPECT_EQ(value, QStringLiteral("Level 1"));
    // True although the value may come from further up: the solution stores one in Common.
    EXPECT_TRUE(system->testPropertyValue(lib, defines, kRelease, value));
}

TEST_F(PropertyValueTest, SetRemoveAndRevertRestoreValuesAndFlags)
{
    // One second back, so that changes made from here on surely count as later.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_FALSE(system->hasChangesSince(before));
    system->setElementPropertyValue(lib, optimization, kRelease, QStringLiteral("Speed"));
    system->setElementPropertyValue(lib, optimization, kRelease, QStringLiteral("Speed"));
    EXPECT_EQ(system->propertyChangeRecords.size(), 2u) << "an equal value is still a change";
    EXPECT_EQ(helpers.changes, 2);
    // The change marks the configuration child it was stored in.
    EXPECT_TRUE(StandardProjectSystem::configurationElement(lib, kRelease)->modified);
    EXPECT_EQ(system->getPropertyValue(lib, optimization, kRelease), QStringLiteral("Speed"));
    EXPECT_TRUE(system->hasChangesSince(before));

    system->revertPropertyChanges(before);
    // Both changes are undone, back to the state without a stored value, so the default shows
    // again.
    EXPECT_EQ(system->getPropertyValue(lib, optimization, kRelease), QStringLiteral("Level 1"));
    EXPECT_EQ(StandardProjectSystem::configurationElement(lib, kRelease), nullptr)
        << "the emptied configuration child goes below the solution";
    EXPECT_EQ(helpers.reverts, 2);
    // The count stays at two, not zero and not four: undoing a change replaces its record instead
    // of adding to it.
    EXPECT_EQ(system->propertyChangeRecords.size(), 2u) << "one record per undone change";

    // The solution keeps its configuration children.
    system->removePropertyValue(system->solution, optimization, QStringLiteral("Base"));
    system->removePropertyValue(system->solution, defines, QStringLiteral("Base"));
    system->removePropertyValue(system->solution, propertyClass("build_output_directory"), QStringLiteral("Base"));
    // Removing its values leaves the solution's Base child in place, whereas the project's Release
    // child vanished above.
    EXPECT_NE(StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Base")), nullptr);
}

// The log keeps UTC times; callers ask with local ones, here nine hours away from UTC.
TEST_F(PropertyValueTest, ChangesCompareWithLocalTimesByTheInstant)
{
    const QByteArray zone = qgetenv("TZ");
    // In this notation a negative offset lies east of Greenwich, so local time is nine hours ahead
    // of UTC. A change at 18:00 local is logged as 09:00; comparing the digits alone would place
    // it before a limit of 17:59:59 and miss it.
    qputenv("TZ", "JST-9");
    // Makes the C library read the changed variable.
    tzset();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime after = QDateTime::currentDateTime().addSecs(60);
    system->setElementPropertyValue(lib, optimization, kRelease, QStringLiteral("Speed"));
    EXPECT_TRUE(system->hasChangesSince(before));
    EXPECT_FALSE(system->hasChangesSince(after));
    EXPECT_FALSE(system->isPropertyUnchangedSince(lib, optimization, kRelease, before));
    EXPECT_TRUE(system->isPropertyUnchangedSince(lib, optimization, kRelease, after));
    // The limit lies after the change, so nothing may be undone.
    system->revertPropertyChanges(after);
    EXPECT_EQ(system->getPropertyValue(lib, optimization, kRelease), QStringLiteral("Speed"));
    system->revertPropertyChanges(before);
    EXPECT_EQ(system->getPropertyValue(lib, optimization, kRelease), QStringLiteral("Level 1"));
    // A null value means the variable was not set at all, which differs from being set to an empty
    // text.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST_F(PropertyValueTest, ValueObjectsReadTheElementsOwnPartOfLists)
{
    ProjectPropertyValue value(system.get(), defines, kDebug, main);
    // Reading through the value object gives the file's own part only, not the joined list of four
    // parts that a plain lookup returns.
    EXPECT_EQ(value.propertyValue(), QStringLiteral("MAIN_DEBUG"));
    // The flag belongs to the class, which other values share, so it is set back at the end of the
    // test.
    optimization->setConfigurable(false);
    ProjectPropertyValue common(system.get(), optimization, kDebug, main);
    // Debug was asked for, but a class that is not configurable moves the value object to Common,
    // and the write below lands there.
    EXPECT_EQ(common.configuration(), kCommon);
    common.setValue(QStringLiteral("Size"));
    EXPECT_EQ(system->getElementPropertyValue(main, optimization, kCommon), QStringLiteral("Size"));
    optimization->setConfigurable(true);
}

TEST_F(PropertyValueTest, ProjectMacrosDescribeTheElement)
{
    // This file lies directly in the project's directory, so its relative directory is "." while
    // main's is "src".
    ProjectElement *util = StandardProjectSystem::nextSiblingElement(main);
    const MacroMap map = system->getMacros(main, kDebug);
    EXPECT_EQ(map.value(QStringLiteral("ProjectDir")), path("app"));
    EXPECT_EQ(map.value(QStringLiteral("ProjectName")), QStringLiteral("App"));
    EXPECT_EQ(map.value(QStringLiteral("SolutionDir")), directory.path());
    EXPECT_EQ(map.value(QStringLiteral("SolutionName")), QStringLiteral("demo"));
    EXPECT_EQ(map.value(QStringLiteral("InputDir")), path("app/src"));
    EXPECT_EQ(map.value(QStringLiteral("RelInputDir")), QStringLiteral("src"));
    EXPECT_EQ(map.value(QStringLiteral("FolderName")), QStringLiteral("Source Files"));
    EXPECT_EQ(map.value(QStringLiteral("Greeting")), QStringLiteral("hello"));
    EXPECT_EQ(map.value(QStringLiteral("OutDir")), QStringLiteral("base_out"));
    EXPECT_EQ(map.value(QStringLiteral("IntDir")), QStringLiteral("App ") + kDebug);
    // The tool's path ends in the host's suffix for programs, taken from the global macros.
    EXPECT_EQ(map.value(QStringLiteral("CCFRONT")),
              QStringLiteral("/opt/quenmark/bin/ccfront") + macros.value(QStringLiteral("HostEXE")));
    // The number matches a running sum multiplied by 31 before each character code is added. For
    // "Debug" that goes 68, 2209, 68577, 2126004, 65906227, which is 3eda633 in hexadecimal.
    EXPECT_EQ(map.value(QStringLiteral("ConfigurationHash")), QStringLiteral("3eda633"));
    // Latin-1 codes above 0x7f count as negative bytes.
    EXPECT_EQ(system->getMacros(main, QStringLiteral("\u00e9")).value(QStringLiteral("ConfigurationHash")),
              QStringLiteral("ffffffe9"));
    EXPECT_EQ(system->getMacros(util, kDebug).value(QStringLiteral("RelInputDir")), QStringLiteral("."));
    EXPECT_EQ(system->expandMacros(main, QStringLiteral("$(ProjectName)-$(Configuration)"), kRelease),
              QStringLiteral("App-Release"));
}

TEST_F(PropertyValueTest, ToolMacrosFillOnlyWhatNeitherTheMapNorTheGlobalMacrosSet)
{
    macros.setValue(QStringLiteral("CCFRONTPP"), QStringLiteral("/usr/bin/c++"));
    macros.setValue(QStringLiteral("CLANGTIDY"), QStringLiteral(""));
    MacroMap map;
    map.insert(QStringLiteral("CCFRONT"), QStringLiteral("mine"));
    // An entry already in the map wins, and a filled global macro keeps the tool's entry out, so
    // the user's program is not hidden by the default.
    system->toolName(main, kDebug, map);
    EXPECT_EQ(map.value(QStringLiteral("CCFRONT")), QStringLiteral("mine"));
    EXPECT_FALSE(map.contains(QStringLiteral("CCFRONTPP"))) << "a global macro names it";
    EXPECT_EQ(map.value(QStringLiteral("CLANGTIDY")),
              QStringLiteral("/opt/quenmark/llvm/bin/clang-tidy") + macros.value(QStringLiteral("HostEXE")))
        << "an emptied global macro leaves the default";
    EXPECT_TRUE(map.contains(QStringLiteral("LinkLibraries")));

    // Unlike the emptied value of CLANGTIDY above, a macro defined through setMacro counts even
    // when empty.
    macros.setMacro(QStringLiteral("LinkLibraries"), QLatin1String(""), QString());
    // A fresh map is needed, since the first one already holds LinkLibraries.
    MacroMap defined;
    system->toolName(main, kDebug, defined);
    EXPECT_FALSE(defined.contains(QStringLiteral("LinkLibraries"))) << "a system macro with an empty value names it";
}

TEST_F(PropertyValueTest, MacroCyclesEndWithAWarning)
{
    // A macro that is exactly its own reference ends quietly. A loop through other macros gives
    // back the text as written, with a single warning however long the loop is: A to B and back,
    // or A through B, C and D.
    const struct {
        const char *macros;
        const char *text;
        const char *expanded;
        bool warns;
    } cases[] = {
        // A value equal to the text it expands stands for itself.
        {"A=$(A)", "$(A)", "$(A)", false},
        {"A=$(A)", "x$(A)", "x$(A)", false},
        {"A=$(B);B=$(A)", "x$(A)", "x$(A)", true},
        {"A=$(B);B=$(C);C=$(D);D=$(A)", "$(A)/y", "$(A)/y", true},
    };
    for (const auto &c : cases) {
        // Warnings are counted per case, so those of the case before must go.
        helpers.warnings.clear();
        system->setElementPropertyValue(lib, system->macrosClass, kCommon, QString::fromLatin1(c.macros));
        EXPECT_EQ(system->expandMacros(lib, QString::fromLatin1(c.text), kDebug), QString::fromLatin1(c.expanded));
        // Asserted, because front() below needs an entry.
        ASSERT_EQ(helpers.warnings.size(), c.warns ? 1u : 0u) << c.macros << " " << c.text;
        if (c.warns) {
            EXPECT_TRUE(helpers.warnings.front().contains(QStringLiteral("refers back to itself")));
        }
    }
}

TEST_F(PropertyValueTest, EmptyStoredTextsAreValues)
{
    // fromLatin1("") gives a text that is empty but not null. A null text stands for nothing
    // stored, so the difference decides whether the lookup goes on to the project.
    system->setElementPropertyValue(main, optimization, kDebug, QString::fromLatin1(""));
    const QString single = system->getPropertyValue(main, optimization, kDebug);
    EXPECT_TRUE(single.isEmpty() && !single.isNull()) << "the project's value is not consulted";
    system->setElementPropertyValue(main, defines, kRelease, QStringLiteral("a"));
    system->setElementPropertyValue(app, defines, kCommon, QString::fromLatin1(""));
    system->removePropertyValue(system->solution, defines, kCommon);
    // With the solution's Common value removed, the project's empty text is the first part and the
    // file's "a" the second, hence the leading semicolon. Had the project stored nothing, the
    // result would be "a".
    EXPECT_EQ(system->getPropertyValue(main, defines, kRelease), QStringLiteral(";a"));
}

TEST_F(PropertyValueTest, InheritedListsAreReadOnceAndNotFollowedFurther)
{
    // "common" in lower case is an ordinary configuration; a list naming itself reads its part twice.
    ProjectElement *self = system->createElement(system->solution, QStringLiteral("common"), 4);
    self->setAttribute(QStringLiteral("inherited_configurations"), QStringLiteral("common;Debug"));
    self->setAttribute(QStringLiteral("c_defines"), QStringLiteral("LOWER"));
    // The attributes were set directly on the element, so the inheritance has to be worked out
    // again before the lookup.
    system->solution->rebuildInheritedConfigurations();
    // SOLUTION comes from the real Common. LOWER comes once because the list names its own
    // configuration and once as the configuration's own value.
    EXPECT_EQ(system->getPropertyValue(lib, defines, QStringLiteral("common")),
              QStringLiteral("SOLUTION;LOWER;LOWER"))
        << "Debug's own inherited Base is not followed";
}

TEST_F(PropertyValueTest, ClassesThatAreNotConfigurableStoreInCommon)
{
    ProjectElement *folder = system->addFolder(app, QStringLiteral("Dyn"), QString());
    for (const char *name : {"path", "filter", "recurse", "exclude"}) {
        PropertyClass *folderClass = propertyClass(name);
        ASSERT_TRUE(folderClass) << name;
        // The write names Debug, yet the value is found in Common, can be read from Release, and a
        // removal that names Release clears it.
        system->setElementPropertyValue(folder, folderClass, kDebug, QStringLiteral("x"));
        EXPECT_EQ(system->getElementPropertyValue(folder, folderClass, kCommon), "x") << name;
        EXPECT_EQ(system->getPropertyValue(folder, folderClass, kRelease), "x") << name;
        system->removePropertyValue(folder, folderClass, kRelease);
        EXPECT_TRUE(system->getElementPropertyValue(folder, folderClass, kCommon).isNull()) << name;
    }
    // Storing under Debug must not leave an empty Debug child behind.
    EXPECT_FALSE(StandardProjectSystem::configurationElement(folder, kDebug));
}

TEST_F(PropertyValueTest, ProjectDirectoryValueMovesTheFilesAndTellsTheHost)
{
    ProjectDirectoryProjectPropertyValue value(system.get(), propertyClass("project_directory"), kCommon, app);
    // Taken first because only the increase counts, not what setting up the test already reported.
    const int before = helpers.projectChanges;
    value.setValue(QStringLiteral("moved"));
    // The file keeps its path relative to the project, "src/main.c", below the new directory.
    EXPECT_EQ(system->getAbsoluteFilePath(main, kDebug), path("moved/src/main.c"));
    EXPECT_EQ(helpers.projectChanges, before + 1);
}

TEST_F(PropertyValueTest, TheBuildsMacroCacheNeverAnswersForNoElement)
{
    PropertyClass *userMacros = system->macrosClass;
    const QString before = userMacros->defaultValue();
    system->setInBuild(true);
    // In a build the macros of the last element are kept. This first question, with no element,
    // must not leave a map that answers the next one.
    EXPECT_FALSE(system->getMacros(nullptr, kDebug).contains(QStringLiteral("Late")));
    // An options file may replace a default; a stored value then empties the cached element.
    userMacros->setDefaultValue(QStringLiteral("Late=1"));
    system->setElementPropertyValue(app, defines, kDebug, QStringLiteral("X"));
    // After the stored value the cache names no element, which looks the same as a question for no
    // element. Taking that for a hit would return an old map without Late.
    EXPECT_EQ(system->getMacros(nullptr, kDebug).value(QStringLiteral("Late")), QStringLiteral("1"));
    system->setInBuild(false);
    // The default belongs to the class, not to this test's element, so the former text is put
    // back.
    userMacros->setDefaultValue(before);
}

TEST_F(PropertyValueTest, UserMacrosNamedLikeAnElementsEntriesStayInBuildsWhereTheElementSetsNone)
{
    ProjectElement *libC = StandardProjectSystem::findFileByName(lib, QStringLiteral("lib.c"));
    ASSERT_NE(libC, nullptr);
    system->setElementPropertyValue(lib, system->macrosClass, kCommon, QStringLiteral("FolderName=U;InputName=V"));
    // Both names are also entries the project system fills in for a file. The user's text must
    // show wherever the element has no such entry and give way where it has one.
    const struct {
        ProjectElement *element;
        const char *text;
        const char *expanded;
    } cases[] = {
        {libC, "$(FolderName)", "U"},  // its parent is no folder
        {libC, "$(InputName)", "lib"}, // a file's own entry replaces the user's
        {lib, "$(InputName)/$(FolderName)", "V/U"},
    };
    // A build takes macros from its cache, so the same cases run both ways and must agree.
    for (const bool inBuild : {false, true}) {
        system->setInBuild(inBuild);
        for (const auto &c : cases)
            EXPECT_EQ(system->expandMacros(c.element, QString::fromLatin1(c.text), kDebug),
                      QString::fromLatin1(c.expanded))
                << c.text << (inBuild ? " in a build" : "");
        // The complete map must hold the user's entry too, not just the expansion of a single
        // name.
        EXPECT_EQ(system->getMacros(libC, kDebug).value(QStringLiteral("FolderName")), QStringLiteral("U"));
    }
    system->setInBuild(false);
}

TEST_F(PropertyValueTest, ListenersSeeThePathsAsTheChangeLeftThem)
{
    struct PathReader : RecordingHelpers {
        // Asks for the path in the middle of the notification, so the new directory must already
        // be in effect when listeners are called.
        void propertyChanged(ProjectElement *, const QString &, const PropertyClass *) override
        {
            seen = system->getAbsoluteFilePath(file, QStringLiteral("Debug"));
        }
        StandardProjectSystem *system = nullptr;
        ProjectElement *file = nullptr;
        QString seen;
    } reader;
    reader.system = system.get();
    reader.file = main;
    // Asking once beforehand gives any remembered path the chance to be stale when the change
    // comes.
    EXPECT_EQ(system->getAbsoluteFilePath(main, kDebug), path("app/src/main.c"));
    system->helpers = &reader;
    system->setElementPropertyValue(app, propertyClass("project_directory"), kCommon, QStringLiteral("moved"));
    // The reader is local to this test, so the system must not keep pointing at it.
    system->helpers = &helpers;
    EXPECT_EQ(reader.seen, path("moved/src/main.c"));
}
