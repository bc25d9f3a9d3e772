/*
 * Checks how file names in the tree become absolute paths: taken against the project's directory,
 * with macros expanded for a configuration, and then cached on the element. Other tests find
 * elements by path and check when a cached path must not be used again. Names are added under
 * "Source Files" of "App", whose directory is path("app").
 */
#include "ProjectElement.h"
#include "SolutionFixture.h"

namespace {
const QString kCommon = QStringLiteral("Common");
const QString kDebug = QStringLiteral("Debug");
}

class ElementPathTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        openSolution();
        app = project(QStringLiteral("App"));
        sources = system->findFolder(app, QStringLiteral("Source Files"));
    }

    ProjectElement *file(const QString &name) { return system->addFile(sources, name); }

    ProjectElement *app = nullptr;
    ProjectElement *sources = nullptr;
};

TEST_F(ElementPathTest, FileNamesResolveAgainstTheProjectDirectory)
{
    const QString base = path("app");
    // An absolute name is expanded to one relative to the project directory, so path("q/y.c")
    // gives ../q/y.c, while a relative name keeps its text, dots included. The resolved path is
    // normalised: sub/../../out.c goes into app/sub, up to app, up again, and ends beside app,
    // hence outside. A name that starts with $(ProjectDir) counts as absolute.
    const struct {
        QString name;
        QString resolved;
        QString expanded;
        bool relative;
        bool inside;
    } cases[] = {
        {QStringLiteral("src/main.c"), base + "/src/main.c", QStringLiteral("src/main.c"), true, true},
        {base + "/lib/x.c", base + "/lib/x.c", QStringLiteral("lib/x.c"), false, true},
        {path("q/y.c"), path("q/y.c"), QStringLiteral("../q/y.c"), false, false},
        {QStringLiteral("../common/z.c"), path("common/z.c"), QStringLiteral("../common/z.c"), true, false},
        // A relative name is inside unless a dot component takes it out.
        {QStringLiteral("sub/../../out.c"), path("out.c"), QStringLiteral("sub/../../out.c"), true, false},
        {QStringLiteral("./a/b.c"), base + "/a/b.c", QStringLiteral("./a/b.c"), true, true},
        {QStringLiteral("src/.gen/x.c"), base + "/src/.gen/x.c", QStringLiteral("src/.gen/x.c"), true, true},
        {QStringLiteral("$(ProjectDir)/m/$(Configuration).c"), base + "/m/Debug.c", QStringLiteral("m/Debug.c"),
         false, true},
    };
    for (const auto &c : cases) {
        ProjectElement *element = file(c.name);
        // This call does the resolving that fills the fields checked below, so it has to come
        // first.
        EXPECT_EQ(system->elementPath(element, kDebug).toString(), c.resolved) << c.name.toStdString();
        EXPECT_EQ(element->expandedFileName, c.expanded) << c.name.toStdString();
        EXPECT_EQ(element->fileNameWasRelative, c.relative) << c.name.toStdString();
        EXPECT_EQ(element->insideBaseDirectory, c.inside) << c.name.toStdString();
    }
}

TEST_F(ElementPathTest, NamesWithMacrosResolvePerConfigurationAndUndefinedOnesNotAtAll)
{
    ProjectElement *perConfiguration = file(QStringLiteral("out/$(Configuration)/gen.c"));
    EXPECT_EQ(system->getAbsoluteFilePath(perConfiguration, kDebug), path("app/out/Debug/gen.c"));
    // The same element is asked again for another configuration, so an answer kept from Debug
    // would fail here.
    EXPECT_EQ(system->getAbsoluteFilePath(perConfiguration, QStringLiteral("Release")),
              path("app/out/Release/gen.c"));
    ProjectElement *undefined = file(QStringLiteral("$(Undefined)/a.c"));
    undefined->resolveFileName(kDebug);
    // An empty configuration marks the cache as belonging to none, so a macro defined later can
    // still take effect.
    EXPECT_TRUE(undefined->expandedFileName.isEmpty());
    EXPECT_TRUE(undefined->resolvedConfiguration.isEmpty()) << "resolved again on the next request";
}

TEST_F(ElementPathTest, ProjectAndSolutionDirectories)
{
    ProjectElement *tools = project(QStringLiteral("Tools"));
    EXPECT_EQ(system->projectDirectory(tools), directory.path());
    EXPECT_EQ(system->projectDirectory(system->findFileByName(app, QStringLiteral("src/main.c"))), path("app"));
    // A null element falls back to the solution's directory, whereas a configuration element has
    // none and must give a null text, not merely an empty one.
    EXPECT_EQ(system->projectDirectory(nullptr), directory.path());
    EXPECT_TRUE(system->projectDirectory(StandardProjectSystem::configurationElement(app, kCommon)).isNull());
}

TEST_F(ElementPathTest, SearchesByPathAndName)
{
    ProjectElement *main = system->findFileByName(app, QStringLiteral("src/main.c"));
    // The overload that takes a configuration ignores case.
    EXPECT_EQ(system->findFileByName(app, kDebug, QStringLiteral("SRC/MAIN.C")), main);
    EXPECT_EQ(system->findFileElement(system->solution, kDebug, Path(path("app/src/main.c"))), main);
    EXPECT_TRUE(system->containsFilePath(app, kDebug, Path(path("app/src/main.c"))));
    EXPECT_FALSE(system->containsFilePath(app, kDebug, Path(path("app/src/other.c"))));
    // The list cache is searched in order, each record's element matched for the record's configuration.
    ProjectElement *perConfiguration = file(QStringLiteral("out/$(Configuration)/gen.c"));
    system->elementListCache.push_back({perConfiguration, QStringLiteral("Release"), {}, false});
    system->elementListCache.push_back({main, kDebug, {}, false});
    // The "." component shows that the path asked for is normalised before it is compared.
    EXPECT_EQ(system->findCachedListEntry(path("app/src/./main.c"))->element, main);
    EXPECT_EQ(system->findCachedListEntry(path("app/out/Release/gen.c"))->element, perConfiguration);
    EXPECT_EQ(system->findCachedListEntry(path("app/out/Debug/gen.c")), nullptr);
    system->elementListCache.clear();
    // The earlier lookups may have resolved the path. With the flag cleared, the check below can
    // tell whether the comparison resolved it again.
    main->invalidateResolvedPath();
    EXPECT_FALSE(system->elementMatchesPath(main, kDebug, Path(path("app/src/other.c"))));
    EXPECT_FALSE(main->resolvedPathValid) << "a different file name is refused without resolving";
}

TEST_F(ElementPathTest, FilePathsAreSortedWithoutDuplicates)
{
    // App already holds src/main.c, so this second entry is the duplicate that must collapse into
    // one path.
    file(QStringLiteral("src/main.c"));
    const QStringList paths = system->filePaths(app, kDebug, false);
    EXPECT_EQ(paths.count(path("app/src/main.c")), 1);
    // Comparing with a sorted copy checks the order without naming the other files of the project.
    QStringList sorted = paths;
    sorted.sort();
    EXPECT_EQ(paths, sorted);
}

TEST_F(ElementPathTest, StoringAValueDropsTheCachedPaths)
{
    ProjectElement *main = system->findFileByName(app, QStringLiteral("src/main.c"));
    // This request fills the cache with the path below app. Without it the last check would pass
    // even if storing the value dropped nothing.
    EXPECT_EQ(system->getAbsoluteFilePath(main, kDebug), path("app/src/main.c"));
    // The file's own name stays as it is; only the directory it is resolved against changes.
    system->setElementPropertyValue(app, system->projectDirectoryClass, kCommon, QStringLiteral("moved"));
    EXPECT_EQ(system->getAbsoluteFilePath(main, kDebug), path("moved/src/main.c"));
}

TEST_F(ElementPathTest, AFailedResolutionLeavesNoPathOfAnotherConfiguration)
{
    // The macro exists for Debug only, so the same name resolves there and fails for Release.
    system->setElementPropertyValue(app, system->macrosClass, kDebug, QStringLiteral("Variant=fast"));
    ProjectElement *variant = file(QStringLiteral("$(Variant)/v.c"));
    EXPECT_EQ(system->getAbsoluteFilePath(variant, kDebug), path("app/fast/v.c"));
    // The Debug path is still on the element when this request fails, and must not be handed out
    // as the Release one.
    EXPECT_TRUE(system->getAbsoluteFilePath(variant, QStringLiteral("Release")).isEmpty());
    EXPECT_FALSE(variant->insideBaseDirectory);
    // Going back to Debug shows that a failed resolution does not stick.
    EXPECT_EQ(system->getAbsoluteFilePath(variant, kDebug), path("app/fast/v.c"));
}

TEST_F(ElementPathTest, ProjectsOfAnInlineSolutionLiveBesideTheFileThatHoldsIt)
{
    // The test never deletes this element: once added it belongs to the tree.
    auto *inner = new ProjectElement(system.get(), &macros, QStringLiteral("solution"));
    system->solution->addChild(inner);
    ProjectElement *nested = system->createProject(inner, QStringLiteral("Nested"), QStringLiteral("d"),
                                                   QStringLiteral("Executable"));
    // The inner solution is given no file here, so "d" is taken against the directory of the outer
    // solution file. Both sides pass through Path so that only the location is compared, not its
    // spelling.
    EXPECT_EQ(Path(system->baseDirectory(nested)).toString(), Path(path("d")).toString());
}
