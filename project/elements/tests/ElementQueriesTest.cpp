/*
 * Checks what the element tree answers when asked for counts, names, file lists, hidden, editable
 * and modified state, and for projects across linked solutions, plus the edits that reset cached
 * paths or the change list. Most tests open the fixture's solution first, because project,
 * findFolder and findFileByName look into that tree, and then compare the results of
 * StandardProjectSystem functions with the known content of it. Tests about linked solutions write
 * linked.duz before linkSolution reads it. Single elements made with null system and macros cover
 * what works without a solution.
 */
#include "ProjectElement.h"
#include "PropertyChangeRecord.h"
#include "SolutionFixture.h"

#include <QFile>

namespace {
const QString kCommon = QStringLiteral("Common");

// Tells which elements' paths were invalidated, in order.
class PathListener : public RecordingHelpers
{
public:
    // Called by the system while it invalidates paths, so the order of the collected names is the
    // order of the reports.
    void elementPathsChanged(ProjectElement *element) override
    {
        // The name as stored: resolving it would make the paths valid again.
        names.append(element->attribute(QStringLiteral("Name")));
    }
    QStringList names;
};

// Turns elements into text so that lists can be compared in order. A file without a Name shows the
// last part of its file_name, so src/main.c comes out as main.c.
QStringList namesOf(const QList<ProjectElement *> &elements)
{
    QStringList names;
    for (ProjectElement *element : elements)
        names.append(StandardProjectSystem::elementName(element));
    return names;
}
}

class ElementQueriesTest : public SolutionFixture
{
};

TEST(ProjectElementAttributesTest, KindNamesAttributesAndRemoval)
{
    // Both tables are indexed by the kind number, so kind 3 must give "folder" as the tag and
    // "Folder" as the text shown.
    const char *const tags[] = {"solution", "configuration", "project", "folder", "file"};
    const char *const shown[] = {"Solution", "Configuration", "Project", "Folder", "File"};
    for (unsigned kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(ProjectElement::kindName(kind), QString::fromLatin1(tags[kind]));
        EXPECT_EQ(ProjectElement::kindDisplayName(kind), QString::fromLatin1(shown[kind]));
    }
    // The last kind is 4, so 5 is the first number out of range; such numbers must give an empty
    // text.
    EXPECT_TRUE(ProjectElement::kindName(5).isEmpty());
    EXPECT_TRUE(ProjectElement::kindDisplayName(9).isEmpty());

    ProjectElement file(nullptr, nullptr, QStringLiteral("file"));
    file.setAttribute(QStringLiteral("file_name"), QStringLiteral("src/\u00e4.c"));
    EXPECT_EQ(file.fileNameAttribute(), QStringLiteral("src/\u00e4.c"));
    EXPECT_TRUE(file.containsAttribute(QStringLiteral("file_name")));
    // Attribute names are compared by case: one capital letter is enough to miss.
    EXPECT_FALSE(file.containsAttribute(QStringLiteral("File_name")));
    // A name beyond ASCII is looked up by its 8-bit form.
    file.setAttribute(QStringLiteral("n\u00e9"), QStringLiteral("\u2713"));
    EXPECT_EQ(file.attribute(QStringLiteral("n\u00e9")), QStringLiteral("\u2713"));
    QString value;
    // A null element is answered with false, like an attribute that is not there.
    EXPECT_FALSE(StandardProjectSystem::readAttribute(nullptr, QStringLiteral("file_name"), value));
    // On failure the output must stay as it was, so that a caller can put a default into it before
    // asking.
    value = QStringLiteral("kept");
    EXPECT_FALSE(StandardProjectSystem::readAttribute(&file, QStringLiteral("missing"), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_TRUE(StandardProjectSystem::readAttribute(&file, QStringLiteral("file_name"), value));
    EXPECT_EQ(value, QStringLiteral("src/\u00e4.c"));
}

TEST_F(ElementQueriesTest, RemovingAMissingAttributeStillMarksTheElementModified)
{
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    // Clears the flags of the whole tree, so that the flag checked at the end can only come from
    // the removal.
    system->clearModified(system->solution, true);
    const int before = int(app->attributes().size());
    app->removeAttribute(QStringLiteral("no_such_attribute"));
    EXPECT_EQ(int(app->attributes().size()), before);
    EXPECT_TRUE(app->modified);
}

TEST_F(ElementQueriesTest, CountsOfProjectsAndFiles)
{
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    ProjectElement *sources = system->findFolder(app, QStringLiteral("Source Files"));
    EXPECT_EQ(StandardProjectSystem::countProjectChildren(system->solution), 3);
    EXPECT_EQ(StandardProjectSystem::countProjectsInTree(system->solution), 3);
    // The walk starts at App and goes on through the siblings after it, Lib and Tools, which makes
    // 3. Do not use it to count the projects below one project.
    EXPECT_EQ(StandardProjectSystem::countProjectsInTree(app), 3) << "the later siblings count too";
    // The file count does not go down into projects: the solution gives 0 although App has files.
    EXPECT_EQ(StandardProjectSystem::countFilesInTree(system->solution), 0);
    EXPECT_EQ(StandardProjectSystem::countFileChildren(sources), 2);
    // The dynamic folder's files are counted through the folder.
    EXPECT_EQ(StandardProjectSystem::countFilesInTree(app), 2 + StandardProjectSystem::countFilesInTree(
                                                                    system->findFolder(app, QStringLiteral("Generated"))));
    // The two folders, Source Files and Generated. App's configurations are children too but are
    // left out.
    EXPECT_EQ(app->countNonConfigurationChildren(), 2);
    EXPECT_EQ(StandardProjectSystem::countFileChildren(app), 0);
}

TEST_F(ElementQueriesTest, ModifiedStateOfALinkedSolutionCountsOnlyDeep)
{
    writeFile(QStringLiteral("linked.duz"),
              "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Linked\" version=\"2\"><project Name=\"L\"/>"
              "</solution>\n");
    openSolution();
    // The linked solution becomes part of the tree of the open one, which is why the deep calls
    // below reach it.
    ProjectElement *linked = system->linkSolution(system->solution, path("linked.duz"), nullptr, nullptr);
    ASSERT_TRUE(linked);
    EXPECT_TRUE(StandardProjectSystem::isLinkedSolution(linked));
    EXPECT_FALSE(StandardProjectSystem::isLinkedSolution(system->solution));
    // A deep clear, so that linking itself cannot be what makes the solution modified below.
    system->clearModified(system->solution, true);
    EXPECT_FALSE(system->isSolutionModified());
    // Marks the linked solution alone. The deep query from the outer solution sees it, the shallow
    // one does not, and isSolutionModified agrees with the deep one.
    linked->markModified();
    EXPECT_TRUE(StandardProjectSystem::isModified(system->solution, true));
    EXPECT_FALSE(StandardProjectSystem::isModified(system->solution, false));
    EXPECT_TRUE(system->isSolutionModified());
    system->clearModified(system->solution, false);
    EXPECT_TRUE(linked->modified) << "a shallow clear leaves included solutions";
    system->clearModified(system->solution, true);
    EXPECT_FALSE(linked->modified);

    // A linked solution without a target takes the target of the solution that links it.
    EXPECT_EQ(StandardProjectSystem::solutionTarget(StandardProjectSystem::firstChildElement(linked)), 8);
    linked->setAttribute(QStringLiteral("target"), QStringLiteral("15"));
    EXPECT_EQ(StandardProjectSystem::solutionTarget(linked), 15);
    // A target that is present but no number gives 0; it does not fall back to the outer
    // solution's 8 as a missing one does.
    linked->setAttribute(QStringLiteral("target"), QStringLiteral("x"));
    EXPECT_EQ(StandardProjectSystem::solutionTarget(linked), 0);
    EXPECT_EQ(StandardProjectSystem::solutionTarget(nullptr), 0);
}

TEST_F(ElementQueriesTest, AnImportedSolutionIsSearchedBeforeTheOneThatImportsIt)
{
    // The linked solution gets an App of its own besides L, so that one name exists in both
    // solutions and the order of the search shows.
    writeFile(QStringLiteral("linked.duz"),
              "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Linked\" version=\"2\"><project Name=\"L\"/>"
              "<project Name=\"App\"/></solution>\n");
    openSolution();
    ProjectElement *linked = system->linkSolution(system->solution, path("linked.duz"), nullptr, nullptr);
    ASSERT_TRUE(linked);
    ProjectElement *inner = system->findProject(linked, QStringLiteral("L"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(StandardProjectSystem::solutionOf(inner), linked);
    // The search starts from the solution that holds L. Lib is not in it, so the search goes on to
    // the solution that links it.
    EXPECT_EQ(system->findProject(inner, QStringLiteral("Lib")), project(QStringLiteral("Lib"))) << "the importer's";
    EXPECT_NE(system->findProject(inner, QStringLiteral("App")), project(QStringLiteral("App"))) << "its own first";
    EXPECT_EQ(system->findProject(nullptr, QStringLiteral("App")), nullptr);
}

TEST_F(ElementQueriesTest, HiddenEditableAndConfigurations)
{
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    // Only the exact text "Yes" hides an element; other spellings, even "YES", leave it visible.
    for (const char *text : {"yes", "YES", "No"}) {
        app->setAttribute(QStringLiteral("hidden"), QString::fromLatin1(text));
        EXPECT_FALSE(StandardProjectSystem::isHidden(app)) << text;
    }
    app->setAttribute(QStringLiteral("hidden"), QStringLiteral("Yes"));
    EXPECT_TRUE(StandardProjectSystem::isHidden(app));
    EXPECT_FALSE(StandardProjectSystem::isHidden(nullptr));
    // Being private or public takes a configuration as well as the hidden attribute, so a project
    // is neither, whatever its attribute says.
    EXPECT_FALSE(StandardProjectSystem::isPrivateConfiguration(app)) << "a hidden project is no configuration";
    EXPECT_FALSE(StandardProjectSystem::isPublicConfiguration(app));
    EXPECT_FALSE(StandardProjectSystem::isPrivateConfiguration(nullptr));
    EXPECT_FALSE(StandardProjectSystem::isPublicConfiguration(nullptr));
    // Without the attribute a configuration is public. For a configuration the two answers are
    // opposites, which the loop below checks for both texts.
    ProjectElement configuration(nullptr, nullptr, QStringLiteral("configuration"));
    EXPECT_TRUE(StandardProjectSystem::isPublicConfiguration(&configuration));
    EXPECT_FALSE(StandardProjectSystem::isPrivateConfiguration(&configuration));
    for (const auto &[text, hidden] : {std::pair{"No", false}, std::pair{"Yes", true}}) {
        configuration.setAttribute(QStringLiteral("hidden"), QString::fromLatin1(text));
        EXPECT_EQ(StandardProjectSystem::isPrivateConfiguration(&configuration), hidden) << text;
        EXPECT_EQ(StandardProjectSystem::isPublicConfiguration(&configuration), !hidden) << text;
    }

    ProjectElement *generated = system->findFolder(app, QStringLiteral("Generated"));
    // value(0) gives null for an empty list, so the assertion stops the test if the dynamic folder
    // found no file.
    ProjectElement *diskFile = StandardProjectSystem::fileElements(generated).value(0);
    ASSERT_TRUE(diskFile);
    EXPECT_TRUE(StandardProjectSystem::isEditable(app));
    EXPECT_FALSE(StandardProjectSystem::isEditable(diskFile)) << "made from the disk by a dynamic folder";
    // The flag is set on the solution but asked about for a project below it. It is put back at
    // once, because the rest of the test uses the same tree.
    system->solution->canModify = false;
    EXPECT_FALSE(StandardProjectSystem::isEditable(app)) << "a solution that cannot be changed";
    system->solution->canModify = true;
    EXPECT_FALSE(StandardProjectSystem::isEditable(nullptr));

    EXPECT_EQ(namesOf(StandardProjectSystem::configurationsOf(system->solution)),
              (QStringList{"Base", "Common", "Debug", "Release"}));
    EXPECT_TRUE(StandardProjectSystem::configurationsOf(system->findFolder(app, QStringLiteral("Generated"))).isEmpty());
    ProjectElement *main = system->findFileByName(app, QStringLiteral("src/main.c"));
    EXPECT_TRUE(StandardProjectSystem::hasOwnConfigurationValues(main));
    // The sibling is util.c, which has no configuration of its own, although it lies in the same
    // folder as main.c.
    EXPECT_FALSE(StandardProjectSystem::hasOwnConfigurationValues(StandardProjectSystem::nextSiblingElement(main)));
    EXPECT_TRUE(StandardProjectSystem::hasOwnConfigurationValues(app));

    EXPECT_TRUE(system->hasConfiguration(main, QStringLiteral("Debug")));
    EXPECT_TRUE(system->hasConfiguration(main, kCommon));
    // Configuration names are compared by case, as attribute names are.
    EXPECT_FALSE(system->hasConfiguration(main, QStringLiteral("debug")));
    EXPECT_FALSE(system->hasConfiguration(nullptr, kCommon));
    EXPECT_EQ(StandardProjectSystem::parentFolderOf(main), system->findFolder(app, QStringLiteral("Source Files")));
    // A project directly below the solution has no folder around it, which gives null and not the
    // solution.
    EXPECT_EQ(StandardProjectSystem::parentFolderOf(app), nullptr);
    EXPECT_EQ(StandardProjectSystem::dotIfEmpty(QString()), QStringLiteral("."));
    EXPECT_EQ(StandardProjectSystem::dotIfEmpty(QStringLiteral("a")), QStringLiteral("a"));
}

TEST_F(ElementQueriesTest, FilesOfASubfolderComeBeforeTheFilesAfterIt)
{
    // The root of a small tree outside any solution; no solution is opened in this test.
    ProjectElement folder(system.get(), &macros, QStringLiteral("folder"));
    // Appends a new file to the parent, so the order of the calls below is the order of the
    // children.
    auto file = [&](ProjectElement *parent, const char *name) {
        auto *element = new ProjectElement(system.get(), &macros, QStringLiteral("file"));
        element->setAttribute(QStringLiteral("file_name"), QString::fromLatin1(name));
        parent->addChild(element);
    };
    file(&folder, "first.c");
    auto *sub = new ProjectElement(system.get(), &macros, QStringLiteral("folder"));
    sub->setAttribute(QStringLiteral("Name"), QStringLiteral("sub"));
    folder.addChild(sub);
    file(sub, "inner.c");
    file(&folder, "last.c");
    QList<ProjectElement *> files;
    // Starts at the first child and follows the siblings, going into a folder where it stands.
    // Taking the direct files first would give first.c, last.c, inner.c instead.
    StandardProjectSystem::collectFileElements(files, StandardProjectSystem::firstChildElement(&folder));
    EXPECT_EQ(namesOf(files), (QStringList{"first.c", "inner.c", "last.c"}));
    EXPECT_EQ(namesOf(StandardProjectSystem::fileElements(&folder)), namesOf(files));

    // The folder has three children, first.c, sub and last.c, and one call leaves none: the whole
    // chain behind the first child goes with it. lastChild must be reset too, or it would still
    // point to a child that is no longer in the list.
    folder.dropFirstChild();
    EXPECT_EQ(StandardProjectSystem::firstChildElement(&folder), nullptr);
    EXPECT_EQ(folder.lastChild, nullptr);
}

TEST_F(ElementQueriesTest, WildcardsAreCaseSensitiveAndTriedInOrder)
{
    // The a1.c row matches by its second pattern only, so a miss must not end the search. An empty
    // list matches nothing. The main.cpp row shows that a pattern has to cover the whole name and
    // not just its beginning.
    const struct {
        const char *name;
        QStringList patterns;
        bool matches;
    } cases[] = {
        {"main.c", {"*.c"}, true},         {"MAIN.C", {"*.c"}, false},    {"main.c", {}, false},
        {"a1.c", {"*.h", "a?.c"}, true},   {"b.c", {"[ab].c"}, true},     {"c.c", {"[ab].c"}, false},
        {"main.cpp", {"*.c"}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StandardProjectSystem::matchesWildcards(QString::fromLatin1(c.name), c.patterns), c.matches)
            << c.name;
}

TEST_F(ElementQueriesTest, InvalidatedPathsAreReportedFoldersInsideFirst)
{
    PathListener listener;
    // Replaces the fixture's system before the solution is opened, because the listener is handed
    // over in the constructor.
    system = std::make_unique<StandardProjectSystem>(&macros, QString(), QStringList(), false, QString(), &listener,
                                                     QStringLiteral("/opt/quenmark"));
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    ProjectElement *main = system->findFileByName(app, QStringLiteral("src/main.c"));
    // Called for its side effect: it resolves the path and leaves a valid cached one, which the
    // invalidation can then take away.
    system->elementPath(main, kCommon);
    ASSERT_TRUE(main->resolvedPathValid);
    // Drops reports made while opening and resolving, so that the list holds those of the next
    // call alone.
    listener.names.clear();
    system->invalidateCachedPaths(app);
    EXPECT_FALSE(main->resolvedPathValid);
    EXPECT_FALSE(app->resolvedPathValid);
    ASSERT_FALSE(listener.names.isEmpty());
    EXPECT_EQ(listener.names.last(), QStringLiteral("App"));
    // The folder sub lies inside Generated and has to be reported before it; App, the element
    // asked for, comes last.
    EXPECT_LT(listener.names.indexOf(QStringLiteral("sub")), listener.names.indexOf(QStringLiteral("Generated")));
    EXPECT_EQ(listener.names.count(QStringLiteral("main.c")), 0) << "only folders and the element are reported";
    system->invalidateCachedPaths(nullptr);
    system->closeSolution();
    // The system keeps a pointer to the listener, a local of this test, while the fixture's member
    // lives longer. It has to be destroyed before the listener goes out of scope; the fixture then
    // gets a fresh one.
    system.reset();
    system = makeSystem();
}

TEST_F(ElementQueriesTest, ChangeListAndProjectDependencies)
{
    system->addOwnedClass(new PropertyClass(QStringLiteral("project_dependencies"), PropertyType::StringList,
                                            QString(), QString(), QString(), QString(), QString(), 0));
    openSolution();
    // One second back, so that the change made below certainly falls after this time.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    // Loading a solution leaves no change records.
    EXPECT_FALSE(system->hasChangesSince(before));
    ProjectElement *app = project(QStringLiteral("App"));
    system->setProjectDependencies(app, kCommon, QStringLiteral("Lib"));
    EXPECT_EQ(system->getOwnProjectDependencies(app, kCommon), QStringLiteral("Lib"));
    EXPECT_TRUE(system->hasChangesSince(before));
    // With a record in the list, a later time still gives false, so the times are compared and it
    // is not enough that the list has entries.
    EXPECT_FALSE(system->hasChangesSince(QDateTime::currentDateTimeUtc().addSecs(60)));
    // The last change itself is not earlier than its own time.
    const QDateTime last = system->propertyChangeRecords.front()->time;
    EXPECT_TRUE(system->hasChangesSince(last));
    EXPECT_FALSE(system->hasChangesSince(last.addMSecs(1)));
    system->clearChangeList();
    EXPECT_FALSE(system->hasChangesSince(before));
}

TEST_F(ElementQueriesTest, UnityFileNamesLeaveEveryFolderButNoFile)
{
    // Puts a folder with a file_name into a project of the linked solution, so that clearing has
    // to pass the link and the project to reach it.
    writeFile(QStringLiteral("linked.duz"),
              "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Linked\" version=\"2\"><project Name=\"L\">"
              "<folder Name=\"f\" file_name=\"u.c\"/></project></solution>\n");
    openSolution();
    ProjectElement *linked = system->linkSolution(system->solution, path("linked.duz"), nullptr, nullptr);
    ASSERT_TRUE(linked);
    ProjectElement *linkedFolder = system->findFolder(system->findProject(linked, QStringLiteral("L")), QStringLiteral("f"));
    ASSERT_TRUE(linkedFolder);
    ProjectElement *app = project(QStringLiteral("App"));
    ProjectElement *sources = system->findFolder(app, QStringLiteral("Source Files"));
    ProjectElement *generated = system->findFolder(app, QStringLiteral("Generated"));
    ProjectElement *sub = system->findFolder(generated, QStringLiteral("sub"));
    ASSERT_TRUE(sub);
    // One folder directly below the project and one nested in another folder.
    for (ProjectElement *folder : {sources, sub})
        folder->setAttribute(QStringLiteral("file_name"), QStringLiteral("unity.c"));
    // Takes no element: it works through the whole open solution.
    system->clearFolderFileNames();
    EXPECT_FALSE(sources->containsAttribute(QStringLiteral("file_name")));
    EXPECT_FALSE(sub->containsAttribute(QStringLiteral("file_name"))) << "folders below folders too";
    EXPECT_FALSE(linkedFolder->containsAttribute(QStringLiteral("file_name"))) << "and in linked solutions";
    // On a file the same attribute is the path of the file itself, so clearing it there would lose
    // the file.
    EXPECT_EQ(system->findFileByName(app, QStringLiteral("src/main.c"))->fileNameAttribute(),
              QStringLiteral("src/main.c"));
}

TEST_F(ElementQueriesTest, AStoredResolvedPathAnswersTheNextLookupUntilTheNameChanges)
{
    openSolution();
    EXPECT_EQ(system->solution->fileName(kCommon), solutionFile) << "the loader stores the solution's own path";
    ProjectElement *main = StandardProjectSystem::fileElements(project(QStringLiteral("App"))).value(0);
    ASSERT_NE(main, nullptr);
    // The name is resolved against the project's directory: src/main.c in app gives
    // app/src/main.c.
    ASSERT_EQ(main->fileName(kCommon), path(QStringLiteral("app/src/main.c")));
    // A path that resolving the name could not give, so getting it back proves that the stored
    // path is used.
    main->setResolvedPath(QStringLiteral("/elsewhere/main.c"));
    EXPECT_EQ(main->fileName(kCommon), "/elsewhere/main.c");
    // A new name has to drop the stored path, or the lookup would go on giving /elsewhere/main.c.
    main->setFileName(QStringLiteral("src/other.c"));
    EXPECT_EQ(main->fileName(kCommon), path(QStringLiteral("app/src/other.c")));
}
