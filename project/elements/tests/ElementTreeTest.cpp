/*
 * Checks that the element tree and everything derived from it stay in step while elements are
 * created, renamed, pasted, removed and saved. The system keeps pointers into the tree in its
 * project maps, dynamic folder list, macro cache and change records, and each edit has to update
 * or drop the ones it affects. Most tests open the fixture's solution, make one edit and then look
 * at those members directly. An element pointer is good until its element is removed or the
 * solution closed, so tests do not use it after that.
 */
#include "ProjectElement.h"
#include "SolutionFixture.h"

#include <QDir>
#include <tuple>

namespace {
const QString kCommon = QStringLiteral("Common");
const QString kDebug = QStringLiteral("Debug");
}

TEST(ProjectElementTest, KindComesFromTheExactTag)
{
    // Tags are compared by case: "project" is kind 2 while "Project" has no kind.
    const struct {
        const char *tag;
        unsigned kind;
    } cases[] = {{"solution", 0}, {"configuration", 1}, {"project", 2}, {"folder", 3}, {"file", 4},
                 {"Project", ProjectElement::NoKind}, {"import", ProjectElement::NoKind}};
    for (const auto &c : cases) {
        ProjectElement element(nullptr, nullptr, QString::fromLatin1(c.tag));
        EXPECT_EQ(element.kind, c.kind) << c.tag;
    }
    // A number out of range gives a null string, which is stricter than an empty one.
    EXPECT_TRUE(ProjectElement::kindTagName(7).isNull());
}

TEST(ProjectElementTest, AttributesKeepUnicodeAndAbsenceLeavesTheText)
{
    ProjectElement element(nullptr, nullptr, QStringLiteral("file"));
    QString value = QStringLiteral("untouched");
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("missing"), value));
    EXPECT_EQ(value, QStringLiteral("untouched"));
    // Storing a null text still creates the attribute: the lookup succeeds and overwrites the
    // value with an empty text. Absent and empty can thus be told apart.
    element.setAttribute(QStringLiteral("empty"), QString());
    EXPECT_TRUE(element.hasAttribute(QStringLiteral("empty"), value));
    EXPECT_TRUE(value.isEmpty());
    // The check mark is outside Latin-1, so a store that went through Latin-1 would lose it while
    // keeping the umlaut.
    const QString text = QStringLiteral("Gr\u00fc\u00dfe \u2713");
    element.setAttribute(QStringLiteral("Name"), text);
    EXPECT_EQ(element.attribute(QStringLiteral("Name")), text);
}

class ElementTreeTest : public SolutionFixture
{
};

TEST_F(ElementTreeTest, NavigationFindsProjectsFilesAndConfigurations)
{
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    ASSERT_TRUE(app);
    EXPECT_EQ(system->projectNames, (QStringList{"App", "Lib", "Tools"}));
    ProjectElement *sources = system->findFolder(app, QStringLiteral("Source Files"));
    ASSERT_TRUE(sources);
    ProjectElement *main = system->findFileByName(app, QStringLiteral("src/main.c"));
    ASSERT_TRUE(main);
    // The search going up starts with the element itself, so a project is its own project; above
    // the projects there is none to find.
    EXPECT_EQ(StandardProjectSystem::projectOf(main), app);
    EXPECT_EQ(StandardProjectSystem::projectOf(app), app);
    EXPECT_EQ(StandardProjectSystem::projectOf(system->solution), nullptr);
    // A file gives the path of the folder that holds it, a folder includes itself, and a project
    // gives a null string.
    EXPECT_EQ(StandardProjectSystem::folderPath(main), QStringLiteral("Source Files"));
    EXPECT_EQ(StandardProjectSystem::folderPath(sources), QStringLiteral("Source Files"));
    EXPECT_TRUE(StandardProjectSystem::folderPath(app).isNull());
    EXPECT_EQ(StandardProjectSystem::getElementName(main, false), QStringLiteral("main.c"));
    ProjectElement *util = StandardProjectSystem::nextSiblingElement(main);
    EXPECT_EQ(StandardProjectSystem::getElementName(util, false), QStringLiteral("util.c"));
    EXPECT_EQ(StandardProjectSystem::getElementName(util, true), QStringLiteral("util.c"));

    // The nearest configuration of that name going up; none without walking.
    EXPECT_EQ(StandardProjectSystem::findConfigurationElement(util, kDebug, true),
              StandardProjectSystem::configurationElement(app, kDebug));
    EXPECT_EQ(StandardProjectSystem::findConfigurationElement(util, kDebug, false), nullptr);
    // Two files of Source Files and two that the dynamic folder Generated takes from the disk.
    EXPECT_EQ(StandardProjectSystem::fileElements(app).size(), 2 + 2);
    EXPECT_EQ(system->projectName(app), QStringLiteral("App"));
    EXPECT_EQ(system->elementDisplayName(system->configurationElement(app, kDebug)), kDebug);
}

TEST_F(ElementTreeTest, EditingMarksModifiedOnlyWhileOpen)
{
    // No solution is open yet, so setting an attribute does not mark the element. After
    // openSolution the same kind of call does.
    ProjectElement loose(system.get(), &macros, QStringLiteral("project"));
    loose.setAttribute(QStringLiteral("Name"), QStringLiteral("X"));
    EXPECT_FALSE(loose.modified);

    openSolution();
    ProjectElement *lib = project(QStringLiteral("Lib"));
    EXPECT_FALSE(lib->modified);
    StandardProjectSystem::setName(lib, QStringLiteral("Lib"));
    EXPECT_TRUE(lib->modified) << "an equal value still marks the element";

    ProjectElement *first = system->createElement(lib, kDebug, 2);
    ProjectElement *second = system->createElement(lib, kDebug, 4);
    EXPECT_EQ(first->attribute(QStringLiteral("hidden")), QStringLiteral("Yes"));
    // Two configurations of one name now stand below Lib; the index keeps the first and the second
    // does not replace it.
    EXPECT_EQ(lib->configurations.value(kDebug), first);
    // Only takes the element out of its parent and the index. The caller owns it afterwards and
    // has to delete it.
    lib->removeChildElement(first);
    delete first;
    // The entry is not handed on to the second configuration of the name, unlike the project map,
    // where a second project of the name moves up.
    EXPECT_EQ(lib->configurations.value(kDebug), nullptr);
    system->removeElement(second, true);

    // An element appended from elsewhere (a paste) is indexed as one the model made.
    auto *pasted = new ProjectElement(system.get(), &macros, QStringLiteral("configuration"));
    // The name is set before the element is handed over, because the index is keyed by it.
    StandardProjectSystem::setName(pasted, kDebug);
    StandardProjectSystem::applyElementChange(lib, pasted);
    EXPECT_EQ(StandardProjectSystem::parentElement(pasted), lib);
    EXPECT_EQ(lib->configurations.value(kDebug), pasted);
}

TEST_F(ElementTreeTest, AValueSetDeepInTheTreeLeavesTheSolutionModifiedUntilSaved)
{
    EXPECT_FALSE(system->isSolutionModified()) << "no solution";
    openSolution();
    EXPECT_FALSE(system->isSolutionModified());
    ProjectElement *main =
        StandardProjectSystem::findFileByName(project(QStringLiteral("App")), QStringLiteral("src/main.c"));
    ASSERT_NE(main, nullptr);
    // The file has no value for Release yet, so a new configuration is made below it, and that new
    // element alone carries the mark.
    system->setElementPropertyValue(main, system->findPropertyClass(QStringLiteral("build_always_rebuild")),
                                    QStringLiteral("Release"), QStringLiteral("Yes"));
    // The solution's own flag says nothing about what lies below it; whoever wants to know if
    // there is something to save has to ask isSolutionModified.
    EXPECT_FALSE(system->solution->modified) << "only the file's new configuration is marked";
    // Even the shallow query goes down to the file's configuration; what it leaves out are linked
    // solutions.
    EXPECT_TRUE(StandardProjectSystem::isModified(project(QStringLiteral("App")), false));
    // The query stays below the element it is given, so a change in App does not show in Lib.
    EXPECT_FALSE(StandardProjectSystem::isModified(project(QStringLiteral("Lib")), true));
    EXPECT_TRUE(system->isSolutionModified());
    // Saving has to clear the flags throughout the tree, as the mark sits several levels below the
    // solution.
    ASSERT_TRUE(system->saveSolutionFile(system->solution, false));
    EXPECT_FALSE(system->isSolutionModified());
}

TEST_F(ElementTreeTest, AddFilePicksTheFirstFolderWhoseFilterListsTheSuffix)
{
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    ProjectElement *sources = system->findFolder(app, QStringLiteral("Source Files"));
    // The folder exists, so it is returned and no second one is made. Its filter does not take on
    // "h" either, as the header below shows by going elsewhere.
    EXPECT_EQ(system->addFolder(app, QStringLiteral("Source Files"), QStringLiteral("h")), sources);
    ProjectElement *headers = system->addFolder(app, QStringLiteral("Headers"), QStringLiteral("C,h"));

    // Headers lists C too, but Source Files comes first in the project and gets the file.
    EXPECT_EQ(StandardProjectSystem::parentElement(system->addFile(app, QStringLiteral("src/Extra.C"))), sources);
    EXPECT_EQ(StandardProjectSystem::parentElement(system->addFile(app, QStringLiteral("inc/a.h"))), headers);
    // No folder lists txt, so the file goes directly below the project.
    EXPECT_EQ(StandardProjectSystem::parentElement(system->addFile(app, QStringLiteral("notes.txt"))), app);
}

TEST_F(ElementTreeTest, CreateProjectStoresARelativeDirectory)
{
    system->newSolution(directory.path(), QStringLiteral("Fresh"), 8);
    // The directory is given as an absolute path inside the solution's directory. It is stored
    // relative to it, as new/app, in the Common configuration that createProject makes.
    ProjectElement *created = system->createProject(system->solution, QStringLiteral("New"), path("new/app"),
                                                    QStringLiteral("Executable"));
    ProjectElement *common = StandardProjectSystem::configurationElement(created, kCommon);
    ASSERT_TRUE(common);
    EXPECT_EQ(common->attribute(QStringLiteral("project_directory")), QStringLiteral("new/app"));
    EXPECT_EQ(system->projectDirectory(created), path("new/app"));

    // A relative directory names a folder of the solution, whatever the working directory is.
    const QString working = QDir::currentPath();
    // Moves away from the solution, so that resolving "rel" against the working directory would
    // give a different result.
    QDir::setCurrent(QDir::tempPath());
    ProjectElement *relative = system->createProject(system->solution, QStringLiteral("Rel"), QStringLiteral("rel"),
                                                     QStringLiteral("Executable"));
    // The working directory belongs to the whole process, so it is put back before anything is
    // checked.
    QDir::setCurrent(working);
    EXPECT_EQ(StandardProjectSystem::configurationElement(relative, kCommon)->attribute(QStringLiteral("project_directory")),
              QStringLiteral("rel"));
    EXPECT_EQ(system->projectDirectory(relative), path("rel"));
}

TEST_F(ElementTreeTest, VisitElementsNamedRemovesOneConfigurationEverywhere)
{
    openSolution();
    // Despite its name this removes the configurations of that name from the whole tree; the loop
    // looks at the solution, a project and a file.
    system->visitElementsNamed(system->solution, kDebug);
    for (ProjectElement *element : {system->solution, project(QStringLiteral("App")),
                                    system->findFileByName(system->solution, QStringLiteral("src/main.c"))})
        EXPECT_EQ(StandardProjectSystem::configurationElement(element, kDebug), nullptr);
    EXPECT_NE(StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Release")), nullptr);
}

TEST_F(ElementTreeTest, ClosingReleasesEveryPointerIntoTheTree)
{
    openSolution();
    EXPECT_FALSE(system->dynamicFolders.isEmpty());
    system->macroCacheEnabled = true;
    // Fills the macro cache, which remembers the project by pointer. The check after it makes sure
    // that there is something for closing to forget.
    system->getMacros(project(QStringLiteral("App")), kDebug);
    EXPECT_NE(system->macroCacheElement, nullptr);
    system->closeSolution();
    EXPECT_EQ(system->solution, nullptr);
    EXPECT_TRUE(system->dynamicFolders.isEmpty());
    EXPECT_TRUE(system->templatedProjects.isEmpty());
    EXPECT_EQ(system->macroCacheElement, nullptr);
    EXPECT_TRUE(system->elementListCache.empty());
    EXPECT_EQ(system->templatesFile, system->defaultTemplatesFile);
    EXPECT_FALSE(system->solutionOpen);
    // Closing again without a solution has to be harmless, since everything has been reset
    // already.
    system->closeSolution();
    EXPECT_EQ(system->solution, nullptr);
}

TEST_F(ElementTreeTest, StandardDefaults)
{
    EXPECT_EQ(system->platformName(), QStringLiteral("ARM"));
    // With no solution open and no element given, the answers are the system's own defaults.
    EXPECT_EQ(system->targetId(nullptr, kCommon), 8u);
    EXPECT_TRUE(system->objectFileExtension().isEmpty());
    EXPECT_TRUE(system->libraryFileExtension().isEmpty());
    EXPECT_EQ(system->getPlatform(nullptr, kCommon), QStringLiteral("ARM"));
}

TEST_F(ElementTreeTest, CompilableMeansCompiledAssembledOrStaged)
{
    openSolution();
    ProjectElement *main = system->findFileByName(project(QStringLiteral("App")), QStringLiteral("src/main.c"));
    // A header outside the solution, used for the staged case of the test's name; its suffix alone
    // would not make it a compile.
    ProjectElement *staged =
        system->findFileByName(project(QStringLiteral("Tools")), QStringLiteral("/usr/include/stdio.h"));
    ASSERT_TRUE(main && staged);
    EXPECT_TRUE(system->isCompilable(main, kCommon));
    EXPECT_TRUE(system->isCompilable(staged, kCommon));
    EXPECT_FALSE(system->isCompilable(project(QStringLiteral("App")), kCommon)) << "a link is no compile";
    // Exclusion outweighs the kind of file: main.c was compilable just before.
    system->setElementPropertyValue(main, propertyClass("build_exclude_from_build"), kCommon, QStringLiteral("Yes"));
    EXPECT_FALSE(system->isCompilable(main, kCommon)) << "excluded";
}

TEST_F(ElementTreeTest, RemovingAnElementForgetsWhatPointedIntoIt)
{
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    ProjectElement *main = system->findFileByName(app, QStringLiteral("src/main.c"));
    // Lies before the change below, so the revert at the end would reach that change if its record
    // were still there.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    system->setElementPropertyValue(main, system->findPropertyClass(QStringLiteral("c_defines")), kDebug,
                                    QStringLiteral("X"));
    system->macroCacheEnabled = true;
    // The cache and the change record now both point to main.c.
    system->getMacros(main, kDebug);
    // Removes the project and not the file, so the system has to forget pointers to anything below
    // the removed element as well.
    system->removeElement(app, true);
    EXPECT_TRUE(system->dynamicFolders.isEmpty());
    EXPECT_TRUE(system->propertyChangeRecords.empty());
    EXPECT_EQ(system->macroCacheElement, nullptr);
    EXPECT_EQ(project(QStringLiteral("App")), nullptr);
    // With the records gone there is nothing to undo; a leftover one would lead to the deleted
    // main.c.
    system->revertPropertyChanges(before);
}

TEST_F(ElementTreeTest, DisplayNames)
{
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    ProjectElement *folder = system->addFolder(app, QStringLiteral("Docs"), QString());
    // Made with a name that is then taken away. With neither Name nor file_name left, the element
    // shows the placeholder text, whereas a null pointer gives a null string.
    ProjectElement *anonymous = system->createElement(folder, QStringLiteral("X"), 4);
    anonymous->removeAttribute(QStringLiteral("Name"));
    EXPECT_EQ(StandardProjectSystem::elementName(anonymous), QStringLiteral("<NULL>"));
    // The macro stays unexpanded in the attribute; the shown name is just the part after the last
    // slash.
    ProjectElement *file = system->addFile(folder, QStringLiteral("$(ProjectDir)/doc/readme.txt"));
    StandardProjectSystem::setName(file, QString());
    EXPECT_EQ(StandardProjectSystem::elementName(file), QStringLiteral("readme.txt")) << "an empty Name counts as none";
    // Gives the display name of the kind and not the folder's own name, Docs.
    EXPECT_EQ(StandardProjectSystem::elementTextOrEmpty(folder), QStringLiteral("Folder"));
    EXPECT_TRUE(StandardProjectSystem::elementName(nullptr).isNull());
    EXPECT_EQ(StandardProjectSystem::folderPath(file), QStringLiteral("Docs"));
}

TEST_F(ElementTreeTest, TheMacroCacheFollowsFileNamesAndWorksWithoutAHost)
{
    openSolution();
    ProjectElement *main = system->findFileByName(project(QStringLiteral("App")), QStringLiteral("src/main.c"));
    system->macroCacheEnabled = true;
    EXPECT_EQ(system->getMacros(main, kDebug).value(QStringLiteral("InputFileName")), QStringLiteral("main.c"));
    // The cached macros hold InputFileName, so renaming has to drop them; otherwise the next
    // lookup would still say main.c.
    system->setFileName(main, QStringLiteral("src/other.c"), true);
    EXPECT_EQ(system->macroCacheElement, nullptr);
    EXPECT_EQ(system->getMacros(main, kDebug).value(QStringLiteral("InputFileName")), QStringLiteral("other.c"));
    EXPECT_TRUE(main->modified);

    // From here on there is nobody to report to, and each of the following calls has to cope with
    // that.
    system->helpers = nullptr;
    // The macro is defined by itself, so plain substitution would never end; expanding it has to
    // return all the same.
    system->setElementPropertyValue(main, system->macrosClass, kCommon, QStringLiteral("A=$(A)"));
    system->expandMacros(main, QStringLiteral("$(A)"), kDebug);
    system->invalidateCachedPaths(project(QStringLiteral("App")));
    // Reaches back past the change just made. Undoing it also removes the Common configuration
    // that setting the value had created.
    system->revertPropertyChanges(QDateTime::currentDateTime().addSecs(-5));
    EXPECT_TRUE(StandardProjectSystem::configurationElement(main, kCommon) == nullptr);
}

TEST_F(ElementTreeTest, ProjectsMadeAndRemovedOneByOneAreMappedAsAWholeMapWouldMapThem)
{
    openSolution();
    // A solution inside the solution, added by hand. The rebuild below is needed because addChild
    // goes past the project maps.
    auto *inner = new ProjectElement(system.get(), &macros, QStringLiteral("solution"));
    StandardProjectSystem::setName(inner, QStringLiteral("Inner"));
    system->solution->addChild(inner);
    system->rebuildProjectList(nullptr);
    // Returns copies of both solutions' maps and of the flat name list, so a result taken earlier
    // does not change with a later rebuild.
    const auto maps = [&] { return std::make_tuple(system->solution->projects, inner->projects, system->projectNames); };
    // The maps as they stand, then as mapping the whole tree again gives them.
    const auto mappedAsAWhole = [&] {
        // Taken before the rebuild overwrites it. Each check leaves freshly built maps, so one
        // wrong step does not carry over into the next.
        const auto incremental = maps();
        system->rebuildProjectList(nullptr);
        return incremental == maps();
    };
    const auto make = [&](ProjectElement *parent, const char *name) {
        ProjectElement *made = system->createProject(parent, QString::fromLatin1(name), QString(), QString());
        // Enters this one project without a rebuild; this is the step compared with mapping the
        // whole tree.
        system->mapProject(made);
        return made;
    };
    ProjectElement *added = make(system->solution, "Added");
    EXPECT_TRUE(mappedAsAWhole());
    make(inner, "Deep");
    // In the flat list a project of an inner solution carries that solution's name in brackets.
    EXPECT_TRUE(system->projectNames.contains(QStringLiteral("Deep(Inner)")));
    EXPECT_TRUE(mappedAsAWhole());
    system->removeElement(added, true);
    EXPECT_FALSE(system->projectNames.contains(QStringLiteral("Added")));
    EXPECT_TRUE(mappedAsAWhole());
    // A second "App": the first keeps the name, and takes it back from nobody when it goes.
    ProjectElement *first = project(QStringLiteral("App"));
    ProjectElement *second = make(system->solution, "App");
    EXPECT_EQ(system->solution->projects.value(QStringLiteral("App")), first);
    EXPECT_TRUE(mappedAsAWhole());
    // Removing the owner of the name has to find the other App in the tree and enter it, as a
    // rebuild would.
    system->removeElement(first, true);
    EXPECT_EQ(system->solution->projects.value(QStringLiteral("App")), second);
    EXPECT_TRUE(mappedAsAWhole());
    // Renamed behind the maps' back: the removal still leaves no entry for it.
    StandardProjectSystem::setName(second, QStringLiteral("Renamed"));
    system->removeElement(second, true);
    EXPECT_FALSE(system->solution->projects.contains(QStringLiteral("App")));
    EXPECT_TRUE(mappedAsAWhole());
}
