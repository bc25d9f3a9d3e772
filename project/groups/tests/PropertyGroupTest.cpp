#include "ProjectElement.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "PropertyValueGroupFile.h"
#include "PropertyValueGroupStore.h"
#include "ProjectTemplateFile.h"
#include "MemoryMap.h"
#include "MemoryMapElement.h"
#include "Path.h"
#include "XMLElement.h"
#include "SolutionFixture.h"
#include "Logging.h"
#include "base/core/tests/RunApart.h"

#include <QDateTime>
#include <QFile>

#include <functional>

namespace {
const QString kCommon = QStringLiteral("Common");
const QString kDebug = QStringLiteral("Debug");

QByteArray groupFile(const QByteArray &groups)
{
    return "<!DOCTYPE Property_Groups>\n<groups>\n" + groups + "</groups>\n";
}

QStringList names(const QList<PropertyValueGroupClass *> &groups)
{
    QStringList result;
    for (PropertyValueGroupClass *group : groups)
        result.append(group->name() + QLatin1Char('@') + QString::number(group->target()));
    return result;
}

void touch(const QString &path, int seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
}
}

// Library directories below a temporary installation and packages folder, and a solution in memory.
class PropertyGroupTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        macros.addCorvelMacros(path("install"));
        macros.addPackageMacros(path("packages"));
        store = system->libraryGroups.get();
        system->newSolution(directory.path(), QStringLiteral("S"), 0);
        app = system->createProject(system->solution, QStringLiteral("App"), directory.path(),
                                    QStringLiteral("Executable"));
    }

    PropertyValueGroupStore *store = nullptr;
    ProjectElement *app = nullptr;
};

TEST_F(PropertyGroupTest, LibraryDirectoriesAreScannedInLookupOrder)
{
    // Found through the ".." entry of the packages' library directory.
    writeFile(QStringLiteral("packages/propertyGroups.xml"),
              groupFile(R"(<group name="Parent"/><group name="Shared"/>)"));
    writeFile(QStringLiteral("install/targets/propertyGroups.xml"),
              groupFile(R"(<group name="Here" target="3"/><group name="Here"/>)"));
    writeFile(QStringLiteral("install/targets/board/propertyGroups.xml"), groupFile(R"(<group name="Board"/>)"));
    writeFile(QStringLiteral("install/source/lib/propertyGroups.xml"),
              groupFile(R"(<group name="libcxx_runtime"/><group name="STLport"/><group name="Shared"/>)"));
    writeFile(QStringLiteral("packages/libraries/a/propertyGroups.xml"),
              groupFile(R"(<group name="Shared"/><group name="Pack"/><group name="Pack"/><group name="libcxxabi"/>)"));
    writeFile(QStringLiteral("install/samples/x/propertyGroups.xml"), groupFile(R"(<group name="STLport"/>)"));
    writeFile(QStringLiteral("app/groups.xml"), groupFile(R"(<group name="libcxxOwn"/><other name="no"/>)"));
    PropertyValueGroupFile *own = store->projectFile(path("app/groups.xml"));
    ASSERT_TRUE(own);

    EXPECT_EQ(names(store->collectGroups(own, false)),
              QStringList({"libcxxOwn@0", "Shared@0", "Parent@0", "Pack@0", "Here@3", "Here@0", "Board@0",
                           "STLport@0"}));
    EXPECT_EQ(names(store->collectGroups(nullptr, true)),
              QStringList({"libcxx_runtime@0", "STLport@0", "Shared@0", "Parent@0", "Pack@0", "libcxxabi@0",
                           "Here@3", "Here@0", "Board@0", "STLport@0"}));
    EXPECT_EQ(store->findGroup(nullptr, QStringLiteral("Here"), false, 3)->target(), 3u);
    EXPECT_EQ(store->findGroup(nullptr, QStringLiteral("Here"), false, 8)->target(), 0u);
    EXPECT_EQ(store->findGroup(own, QStringLiteral("Shared"), false, 8)->isFromLibrary(), true);
    EXPECT_EQ(store->findGroup(nullptr, QStringLiteral("libcxx_runtime"), false, 8), nullptr);
    EXPECT_EQ(store->projectFile(QStringLiteral("None")), nullptr);
    EXPECT_EQ(store->projectFile(QString()), nullptr);
    EXPECT_EQ(store->projectFile(path("app/missing.xml")), nullptr);
}

TEST_F(PropertyGroupTest, PreprocessorWarningsAreLoggedAsTheyStand)
{
    const QString own =
        writeFile(QStringLiteral("app/groups.xml"), groupFile(R"(<define value="1"/><group name="Own"/>)"));
    const std::string log = path("log.txt").toStdString();
    EXPECT_APART([&] {
        setLogFile(log.c_str());
        setLogMask(2);
        return store->projectFile(own) != nullptr;
    });
    QFile written(QString::fromStdString(log));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), "warning: XmlPP::processConditionals(): missing name in <define>\n");
}

TEST_F(PropertyGroupTest, MacrosWithoutAnElementTakeTheLibraryGroups)
{
    writeFile(QStringLiteral("install/targets/board/propertyGroups.xml"),
              groupFile(R"(<group name="Board" default="X"><groupEntry name="X"><macro name="BoardMacro" value="m"/>)"
                        R"(</groupEntry></group>)"));
    const MacroMap map = system->getMacros(nullptr, kDebug);
    EXPECT_EQ(map.value(QStringLiteral("Board")), QStringLiteral("X"));
    EXPECT_EQ(map.value(QStringLiteral("BoardMacro")), QStringLiteral("m"));
}

TEST_F(PropertyGroupTest, ChangedFilesAreLoadedAgainAndEarlierGroupsStayValid)
{
    const QString board = writeFile(QStringLiteral("install/targets/board/propertyGroups.xml"),
                                    groupFile(R"(<group name="Board"/>)"));
    const QString own = writeFile(QStringLiteral("app/groups.xml"), groupFile(R"(<group name="Own"/>)"));
    PropertyValueGroupClass *before = store->findGroup(nullptr, QStringLiteral("Board"), false, 0);
    PropertyValueGroupFile *ownBefore = store->projectFile(own);
    ASSERT_TRUE(before && ownBefore);
    EXPECT_EQ(store->projectFile(own), ownBefore) << "an unchanged file is not read again";

    writeFile(QStringLiteral("install/targets/board/propertyGroups.xml"), groupFile(R"(<group name="Board2"/>)"));
    touch(board, 5);
    EXPECT_EQ(store->findGroup(nullptr, QStringLiteral("Board2"), false, 0), nullptr) << "kept until invalidated";
    store->targetLibraries.invalidate();
    EXPECT_TRUE(store->findGroup(nullptr, QStringLiteral("Board2"), false, 0));
    EXPECT_EQ(before->name(), "Board") << "the retired file still owns its groups";

    touch(own, 5);
    PropertyValueGroupFile *ownAfter = store->projectFile(own);
    ASSERT_TRUE(ownAfter);
    EXPECT_NE(ownAfter, ownBefore);
    EXPECT_EQ(ownBefore->groups.first()->name(), "Own");

    // Packages are scanned again once the project system clears its package cache.
    const QString pack = writeFile(QStringLiteral("packages/libraries/a/propertyGroups.xml"),
                                   groupFile(R"(<group name="Pack"/>)"));
    EXPECT_EQ(store->findGroup(nullptr, QStringLiteral("Pack"), false, 0), nullptr) << "scanned before it existed";
    system->clearPackageCache();
    ASSERT_TRUE(store->findGroup(nullptr, QStringLiteral("Pack"), false, 0));
    writeFile(QStringLiteral("packages/libraries/a/propertyGroups.xml"), groupFile(R"(<group name="Pack2"/>)"));
    touch(pack, 5);
    EXPECT_EQ(store->findGroup(nullptr, QStringLiteral("Pack2"), false, 0), nullptr);
    system->clearPackageCache();
    EXPECT_TRUE(store->findGroup(nullptr, QStringLiteral("Pack2"), false, 0));

    QFile::remove(board);
    store->targetLibraries.invalidate();
    EXPECT_EQ(store->findGroup(nullptr, QStringLiteral("Board2"), false, 0), nullptr);
    store->clear();
    EXPECT_TRUE(store->projectFiles.isEmpty());
    EXPECT_FALSE(store->targetLibraries.loaded);
}

// A project group file whose "Chip" group selects definitions, macros, includes and libraries.
class GroupDefinitionTest : public PropertyGroupTest
{
protected:
    void SetUp() override
    {
        PropertyGroupTest::SetUp();
        // The configuration "ARM Debug" inherits "Flash".
        system->setInheritedConfigurations(app, QStringLiteral("ARM Debug"), QStringList(QStringLiteral("Flash")));
        writeFile(QStringLiteral("app/groups.xml"), groupFile(R"(
  <group name="Chip" default="A">
    <groupEntry name="A">
      <cdefine name="DEBUG"/>
      <!-- a comment between the children -->
      <cdefine name="EMPTY" value=""/>
      <cdefine name="FLASH" value="1" configuration="Flash"/>
      <cdefine name="ONLY_EMPTY" property="c_defines"/>
      <cdefine name="UNKNOWN" property="no_such_option" property_value=""/>
      <cinclude value="$(Dir)/inc"/>
      <library name="libchip.a"/>
      <macro name="Chip" value="overridden"/>
      <macro name="Family" value="STM" configuration="Flash"/>
      <file name="ignored"/>
    </groupEntry>
  </group>
  <group name="Second" default="B"><groupEntry name="B"><cdefine name="DEBUG"/></groupEntry></group>
)"));
        file = store->projectFile(path("app/groups.xml"));
        ASSERT_TRUE(file);
    }

    PropertyValueGroupFile *file = nullptr;
};

TEST_F(GroupDefinitionTest, DefineOptionsFollowTheConditions)
{
    const struct {
        const char *configuration;
        QStringList expected;
    } cases[] = {
        {"Debug", {"-DDEBUG", "-DEMPTY=", "-DONLY_EMPTY", "-DDEBUG"}},
        {"Flash", {"-DDEBUG", "-DEMPTY=", "-DFLASH=1", "-DONLY_EMPTY", "-DDEBUG"}},
        {"ARM Debug", {"-DDEBUG", "-DEMPTY=", "-DFLASH=1", "-DONLY_EMPTY", "-DDEBUG"}},
    };
    for (const auto &c : cases) {
        QStringList options;
        store->defineOptions(file, app, QString::fromLatin1(c.configuration), false, options);
        EXPECT_EQ(options, c.expected) << c.configuration;
    }
    system->setElementPropertyValue(app, propertyClass("c_defines"), kCommon, QStringLiteral("X"));
    QStringList options{QStringLiteral("-D__TARGET_PROCESSOR=A")};
    store->defineOptions(file, app, kDebug, false, options);
    EXPECT_EQ(options, QStringList({"-D__TARGET_PROCESSOR=A", "-DDEBUG", "-DEMPTY=", "-DDEBUG"}));
}

TEST_F(GroupDefinitionTest, MacroValuesLetLaterEntriesWin)
{
    MacroMap macros;
    store->macroValues(file, app, QStringLiteral("ARM Debug"), macros);
    EXPECT_EQ(macros.value(QStringLiteral("Chip")), "overridden");
    EXPECT_EQ(macros.value(QStringLiteral("Family")), "STM");
    EXPECT_EQ(macros.value(QStringLiteral("Second")), "B");
    macros.clear();
    store->macroValues(file, app, kDebug, macros);
    EXPECT_FALSE(macros.contains(QStringLiteral("Family")));
}

TEST_F(GroupDefinitionTest, ApplyingToTheProjectTwiceAddsEachTextTwice)
{
    const QString armDebug = QStringLiteral("ARM Debug");
    const auto own = [&](const char *name, const QString &configuration) {
        return system->getElementPropertyValue(app, propertyClass(name), configuration);
    };
    store->applyToProject(file, app, armDebug);
    EXPECT_EQ(own("c_preprocessor_definitions", kCommon), "DEBUG;EMPTY=;ONLY_EMPTY;DEBUG") << "both groups define it";
    EXPECT_EQ(own("c_preprocessor_definitions", QStringLiteral("Flash")), "FLASH=1")
        << "written into the inherited configuration it names";
    EXPECT_EQ(own("c_user_include_directories", kCommon), "$(Dir)/inc");
    EXPECT_EQ(own("linker_additional_files", kCommon), "libchip.a");
    EXPECT_EQ(own("macros", kCommon), "Chip=A;Chip=overridden;Second=B");
    EXPECT_EQ(own("macros", QStringLiteral("Flash")), "Family=STM");
    EXPECT_TRUE(own("c_preprocessor_definitions", armDebug).isEmpty());

    store->applyToProject(file, app, armDebug);
    EXPECT_EQ(own("c_preprocessor_definitions", kCommon),
              "DEBUG;EMPTY=;ONLY_EMPTY;DEBUG;DEBUG;EMPTY=;ONLY_EMPTY;DEBUG");
    EXPECT_EQ(own("c_preprocessor_definitions", QStringLiteral("Flash")), "FLASH=1;FLASH=1");
}

TEST_F(PropertyGroupTest, TemplateFilesAreLoadedAtConstruction)
{
    const QString file = writeFile(QStringLiteral("templates.xml"),
                                   "<!DOCTYPE Templates>\n<projects><project name=\"A\"/></projects>\n");
    ProjectTemplateFile loaded(&macros, Path(file));
    ASSERT_TRUE(loaded.root);
    EXPECT_TRUE(XMLElement::findChild(loaded.root->firstChild, "project"));
    ProjectTemplateFile missing(&macros, Path(path("none.xml")));
    EXPECT_FALSE(missing.root);
}

TEST_F(PropertyGroupTest, SectionPlacementFilesTakeTheProjectsMacros)
{
    const QString file = writeFile(QStringLiteral("placement.xml"),
                                   "<!DOCTYPE Linker_Placement_File>\n<Root name=\"$(Placement)\">\n"
                                   "  <MemorySegment name=\"FLASH\"/>\n</Root>\n");
    system->setElementPropertyValue(app, propertyClass("linker_section_placement_macros"), QStringLiteral("Common"),
                                    QStringLiteral("Placement=Flash"));
    std::unique_ptr<MemoryMap> map(system->loadSectionPlacementFile(app, kDebug, file));
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->rootElement());
    EXPECT_EQ(QString::fromUtf8(map->rootElement()->attribute("name")), "Flash");
    EXPECT_EQ(system->loadMemoryMapFile(path("missing.xml"), QString(), true), nullptr);
}

TEST_F(GroupDefinitionTest, ProjectMacrosHoldTheGroupSelections)
{
    system->setElementPropertyValue(app, system->propertyGroupsFilePathClass, QStringLiteral("Common"),
                                    path("app/groups.xml"));
    EXPECT_EQ(system->expandMacros(app, QStringLiteral("$(Chip)/$(Second)/$(Family)"), QStringLiteral("Flash")),
              "overridden/B/STM");
    EXPECT_EQ(system->expandMacros(app, QStringLiteral("$(Family)"), kDebug), "$(Family)");
}

TEST_F(GroupDefinitionTest, ABuildGivesEveryFileTheMacrosItHasOutsideABuild)
{
    ProjectElement *first = system->addFile(app, QStringLiteral("a.c"));
    ProjectElement *second = system->addFile(app, QStringLiteral("b.c"));
    ProjectElement *nested = system->addFile(system->addFolder(app, QStringLiteral("Src"), QString()),
                                             QStringLiteral("c.c"));
    PropertyClass *groupsFile = system->propertyGroupsFilePathClass;
    PropertyValueGroupClass *secondGroup = nullptr;
    for (PropertyValueGroupClass *group : file->groups)
        if (group->name() == QLatin1String("Second"))
            secondGroup = group;
    ASSERT_TRUE(secondGroup);
    const QString own = writeFile(QStringLiteral("app/own.xml"), groupFile(R"(
  <group name="Kind" default="K"><groupEntry name="K"><macro name="Obj" value="$(InputName).o"/></groupEntry></group>
)"));
    const QString folder = writeFile(QStringLiteral("app/folder.xml"), groupFile(R"(
  <group name="Kind" default="K"><groupEntry name="K"><macro name="FolderName" value="grouped"/></groupEntry></group>
)"));
    const struct {
        const char *what;
        std::function<void()> setUp;
        ProjectElement *element;
        const char *text;
    } cases[] = {
        {"a file's own group selection",
         [&] { system->setElementPropertyValue(second, secondGroup, kCommon, QStringLiteral("C")); }, second,
         "$(Second)"},
        {"a group macro naming an input", [&] { system->setElementPropertyValue(app, groupsFile, kCommon, own); },
         second, "$(Obj)"},
        {"a global macro naming an input", [&] { macros.setValue(QStringLiteral("Global"), QStringLiteral("$(InputFileName)!")); },
         second, "$(Global)"},
        {"a group macro set after the folder's name",
         [&] { system->setElementPropertyValue(app, groupsFile, kCommon, folder); }, nested, "$(FolderName)"},
    };
    for (const auto &c : cases) {
        system->setElementPropertyValue(app, groupsFile, kCommon, path("app/groups.xml"));
        system->removePropertyValue(second, secondGroup, kCommon);
        macros.setValue(QStringLiteral("Global"), QString());
        c.setUp();
        const QString text = QString::fromLatin1(c.text);
        const QString expected = system->expandMacros(c.element, text, kDebug);
        const MacroMap map = system->getMacros(c.element, kDebug);
        ASSERT_NE(expected, text) << c.what;
        system->setInBuild(true);
        system->expandMacros(first, text, kDebug);
        EXPECT_EQ(system->expandMacros(c.element, text, kDebug), expected) << c.what;
        system->getMacros(first, kDebug);
        EXPECT_EQ(system->getMacros(c.element, kDebug), map) << c.what;
        system->setInBuild(false);
    }
}
