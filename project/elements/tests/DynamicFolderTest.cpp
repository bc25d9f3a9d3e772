/*
 * Checks folders whose content is read from a directory on disk: what opening the solution fills
 * in, how the settings are read, how remaking applies recursion and excludes, and what stays once
 * the folder is made static. Each test starts from a freshly opened solution and changes the
 * "Generated" folder of "App" in place. Element pointers belong to the open tree, so a test that
 * closes the solution looks its elements up again.
 */
#include "ProjectElement.h"
#include "SolutionFixture.h"

#include <QFile>
#include <unistd.h>

namespace {
const QString kCommon = QStringLiteral("Common");

// Gives the stored names rather than resolved paths, in tree order, so the comparisons below also
// check the order.
QStringList fileNames(ProjectElement *folder)
{
    QStringList names;
    for (ProjectElement *file : StandardProjectSystem::fileElements(folder))
        names.append(file->attribute(QStringLiteral("file_name")));
    return names;
}
}

class DynamicFolderTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        openSolution();
        app = project(QStringLiteral("App"));
        // The lookup gives null when there is no such folder, hence the assertion before its first
        // use.
        generated = system->findFolder(app, QStringLiteral("Generated"));
    }

    ProjectElement *app = nullptr;
    ProjectElement *generated = nullptr;
};

TEST_F(DynamicFolderTest, OpeningFillsTheFolderFromTheDisk)
{
    ASSERT_TRUE(generated);
    // The subfolder's file comes ahead of the folder's own. gen/skipme.c is absent because the
    // folder's exclude is "skip*".
    EXPECT_EQ(fileNames(generated), (QStringList{"gen/sub/b.c", "gen/a.c"}));
    ProjectElement *sub = system->findFolder(generated, QStringLiteral("sub"));
    ASSERT_TRUE(sub);
    EXPECT_FALSE(sub->canModify);
    EXPECT_EQ(sub->attribute(QStringLiteral("path")), QStringLiteral("gen/sub"));
    EXPECT_EQ(system->getAbsoluteFilePath(StandardProjectSystem::firstChildElement(sub), kCommon),
              path("app/gen/sub/b.c"));
}

TEST_F(DynamicFolderTest, SettingsAreReadOnlyFromFoldersWithAPath)
{
    QString directories = QStringLiteral("x"), filter, exclude;
    bool recurse = false;
    EXPECT_TRUE(system->getDynamicFolderSettings(generated, directories, filter, recurse, exclude));
    EXPECT_EQ(directories, QStringLiteral("gen"));
    EXPECT_TRUE(recurse);
    EXPECT_EQ(exclude, QStringLiteral("skip*"));
    ProjectElement *plain = system->findFolder(app, QStringLiteral("Source Files"));
    // The marker shows that a refused call leaves the caller's text alone, just as the "x" above
    // shows that an accepted one overwrites it.
    directories = QStringLiteral("untouched");
    EXPECT_FALSE(system->getDynamicFolderSettings(plain, directories, filter, recurse, exclude));
    EXPECT_EQ(directories, QStringLiteral("untouched"));
    app->setAttribute(QStringLiteral("path"), QString());
    EXPECT_FALSE(system->isDynamicFolder(app));
}

TEST_F(DynamicFolderTest, RemakingKeepsConfigurationsAndHonoursRecurseAndExcludes)
{
    // The configuration child is added first so that the remake has something to keep while it
    // replaces the listed files.
    system->createElement(generated, kCommon, 4);
    system->makeDynamicFolder(generated, QStringLiteral("gen"), QString(), false, QStringLiteral("*.txt"));
    EXPECT_TRUE(StandardProjectSystem::isConfiguration(StandardProjectSystem::firstChildElement(generated)));
    // Without recursion gen/sub is gone, and skipme.c appears because "*.txt" has replaced the
    // "skip*" exclude.
    EXPECT_EQ(fileNames(generated), (QStringList{"gen/a.c", "gen/skipme.c"}));

    system->makeDynamicFolder(generated, QStringLiteral("gen"), QString(), true, QStringLiteral("*/sub"));
    EXPECT_EQ(system->findFolder(generated, QStringLiteral("sub")), nullptr) << "excluded through its path";
}

TEST_F(DynamicFolderTest, AWildcardRunCrossesSlashesOfTheRelativeText)
{
    const struct
    {
        const char *exclude;
        bool subListed;
    } cases[] = {{"*/sub", false}, {"sub", false}, {"*/g?n/s[tu]b", false}, {"*/gen", true},
                 {"S*", true}};
    for (const auto &c : cases) {
        system->makeDynamicFolder(generated, QStringLiteral("$(ProjectDir)/gen"), QString(), true,
                                  QString::fromLatin1(c.exclude));
        EXPECT_EQ(system->findFolder(generated, QStringLiteral("sub")) != nullptr, c.subListed) << c.exclude;
    }
}

TEST_F(DynamicFolderTest, LinkLoopsAreWalkedOnce)
{
    // Both links lead from sub back to gen, one by absolute path and one by "..". A walk that did
    // not notice this would list the same files again under gen/sub/loop and gen/sub/up. The
    // assertions matter, since without the links the test would prove nothing.
    ASSERT_EQ(symlink(path("app/gen").toLocal8Bit().constData(), path("app/gen/sub/loop").toLocal8Bit().constData()),
              0);
    ASSERT_EQ(symlink("..", path("app/gen/sub/up").toLocal8Bit().constData()), 0);
    system->makeDynamicFolder(generated, QStringLiteral("gen"), QStringLiteral("*.c"), true, QString());
    EXPECT_EQ(fileNames(generated), (QStringList{"gen/sub/b.c", "gen/a.c", "gen/skipme.c"}));
}

TEST_F(DynamicFolderTest, AStaticFolderKeepsItsFilesInTheSolutionFile)
{
    // Fetched before the change so that the same node can be checked after both calls.
    ProjectElement *sub = system->findFolder(generated, QStringLiteral("sub"));
    system->makeStaticFolder(generated, false);
    EXPECT_FALSE(system->isDynamicFolder(generated));
    // The qualified call is needed because the two-argument hasAttribute of ProjectElement hides
    // the one in XMLElement.
    for (const char *setting : {"path", "filter", "recurse", "exclude"})
        EXPECT_FALSE(generated->XMLElement::hasAttribute(setting)) << setting;
    EXPECT_TRUE(generated->canModify);
    EXPECT_TRUE(StandardProjectSystem::findFileByName(generated, QStringLiteral("gen/a.c"))->canModify);
    EXPECT_EQ(fileNames(generated), (QStringList{"gen/sub/b.c", "gen/a.c"}));
    EXPECT_TRUE(system->isDynamicFolder(sub)) << "without the recursive flag";
    system->makeStaticFolder(generated, true);
    EXPECT_FALSE(system->isDynamicFolder(sub));
    EXPECT_TRUE(StandardProjectSystem::firstChildElement(sub)->canModify);

    // The files are now written out, and the reloaded folder reads no directory.
    ASSERT_TRUE(system->saveSolutionFile(system->solution, false));
    system->closeSolution();
    // Written after the save and before the reopening, so a folder that still read its directory
    // would list it.
    writeFile(QStringLiteral("app/gen/new.c"), "int n;\n");
    openSolution();
    generated = system->findFolder(project(QStringLiteral("App")), QStringLiteral("Generated"));
    ASSERT_TRUE(generated);
    EXPECT_FALSE(system->isDynamicFolder(generated));
    EXPECT_EQ(fileNames(generated), (QStringList{"gen/sub/b.c", "gen/a.c"})) << "gen/new.c is not read";
    ProjectElement *reloadedSub = system->findFolder(generated, QStringLiteral("sub"));
    ASSERT_TRUE(reloadedSub);
    EXPECT_EQ(fileNames(reloadedSub), (QStringList{"gen/sub/b.c"}));
    EXPECT_TRUE(StandardProjectSystem::isEditable(StandardProjectSystem::firstChildElement(reloadedSub)));
}
