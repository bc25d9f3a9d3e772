/*
 * Checks the walks over a solution's element tree: which sources are indexed, how projects are
 * ordered, how exclusion patterns split a unity folder, and which outputs, link entries and step
 * counts result. SetUp writes one small solution to disk and opens it anew for each test, so a
 * test may set properties or add folders without disturbing the others. Within a test the order
 * matters, because property changes and collected lists carry over to the statements below them.
 * The last test works on the solution file's modification time instead of its elements.
 */
#include "ProjectElement.h"
#include "SolutionFixture.h"

#include <QDateTime>
#include <QFile>

namespace {
const QString kDebug = QStringLiteral("Debug");

// Gives every element an output named after it, so the output walks can be seen.
class NamedOutputProjectSystem : public StandardProjectSystem
{
public:
    using StandardProjectSystem::StandardProjectSystem;
    // Ignores the configuration, so a folder and a file both come out as their plain name plus the
    // suffix: the Unity folder shows as Unity.o, its file one.c as one.c.o.
    QString outputFileNameOf(ProjectElement *element, const QString &, bool) override
    {
        return getElementName(element, false) + QStringLiteral(".o");
    }
};

// Turns elements into names, so that a failed comparison prints readable text instead of pointers.
// The order of the list is kept, because several tests check it.
QStringList names(StandardProjectSystem &system, const QList<ProjectElement *> &elements)
{
    QStringList result;
    for (ProjectElement *element : elements)
        result.append(system.getElementName(element, false));
    return result;
}

// App names its dependencies in the order Lib, Tool, while the document has Tool before App and
// Lib after it, so list order and document order can be told apart. Ping and Pong depend on each
// other to form a cycle. The exclude filter holds an empty part between its two semicolons.
// Expected lists and counts below all follow from this text, so a file added here changes several
// of them.
const char *const kWalkSolution = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Walk" target="8" version="2">
  <configuration Name="Debug"/>
  <project Name="Tool">
    <configuration Name="Common" project_type="Object file"/>
    <file file_name="tool.c"/>
  </project>
  <project Name="App">
    <configuration Name="Common" project_type="Executable" project_dependencies="Lib;Tool"/>
    <file file_name="main.c"/>
    <file file_name="api.h"/>
    <file file_name="excluded.c"><configuration Name="Debug" build_exclude_from_build="Yes"/></file>
    <file file_name="quiet.c"><configuration Name="Debug" project_inhibit_indexing="Yes"/></file>
    <folder Name="Unity">
      <configuration Name="Common" unity_build_file_name="unity.cpp" unity_build_exclude_filter="one;;gen/*"/>
      <file file_name="one.c"/>
      <file file_name="two.cpp"/>
      <file file_name="gen/three.cpp"/>
      <file file_name="four.cpp"/>
    </folder>
  </project>
  <project Name="Lib">
    <configuration Name="Common" project_type="Library"/>
    <file file_name="lib.c"/>
  </project>
  <project Name="Ping"><configuration Name="Common" project_type="Library" project_dependencies="Pong"/></project>
  <project Name="Pong"><configuration Name="Common" project_type="Library" project_dependencies="Ping"/></project>
</solution>
)";
}

class ProjectTreeWalkTest : public SolutionFixture
{
protected:
    // The base SetUp runs first, then the project system is replaced before the solution is
    // opened, so that the elements belong to the system with the predictable output names. The
    // lookups of app and unity need the opened solution and come last.
    void SetUp() override
    {
        SolutionFixture::SetUp();
        system = std::make_unique<NamedOutputProjectSystem>(&macros, QString(), QStringList(), false, QString(),
                                                            &helpers, QStringLiteral("/opt/quenmark"));
        solutionFile = writeFile(QStringLiteral("walk.duz"), kWalkSolution);
        openSolution();
        app = project(QStringLiteral("App"));
        unity = system->findFolder(app, QStringLiteral("Unity"));
    }

    ProjectElement *app = nullptr;
    ProjectElement *unity = nullptr;
};

TEST_F(ProjectTreeWalkTest, IndexedSourcesAndBuildOrder)
{
    EXPECT_EQ(names(*system, system->indexedSourceFiles(app, kDebug)),
              QStringList({"main.c", "one.c", "two.cpp", "three.cpp", "four.cpp", "lib.c"}))
        << "no header, excluded or inhibited file, nothing of the object-file project";
    EXPECT_TRUE(system->indexedSourceFiles(project(QStringLiteral("Tool")), kDebug).isEmpty());
    // Debug says No and Common says Yes for App. The expected result drops all of App's own files,
    // so the Yes in Common counts here, while lib.c still arrives through the dependency on Lib.
    system->setElementPropertyValue(app, propertyClass("project_inhibit_indexing"), kDebug, QStringLiteral("No"));
    system->setElementPropertyValue(app, propertyClass("project_inhibit_indexing"), QStringLiteral("Common"),
                                    QStringLiteral("Yes"));
    EXPECT_EQ(names(*system, system->indexedSourceFiles(app, kDebug)), QStringList("lib.c"));

    // Lib and Tool must precede App, and they stand in the order of App's dependency list, not of
    // the document. No order can satisfy both Ping and Pong, so this also checks that the walk
    // ends and lists each of them once.
    EXPECT_EQ(names(*system, system->projectsInBuildOrder(system->solution, kDebug)),
              QStringList({"Lib", "Tool", "App", "Ping", "Pong"}));
    // Given a project instead of the solution, the walk finds no projects to order.
    EXPECT_TRUE(system->projectsInBuildOrder(app, kDebug).isEmpty());
}

// A pattern matches when some part of the file name does: "*.c" also takes the C++ files.
TEST_F(ProjectTreeWalkTest, UnityExcludePatternsMatchAnywhereInTheName)
{
    const struct {
        QStringList patterns;
        QStringList excluded;
    } cases[] = {
        {{"*.c"}, {"one.c", "two.cpp", "three.cpp", "four.cpp"}},
        {{"one", "gen/*"}, {"one.c", "three.cpp"}},
        {{"?our"}, {"four.cpp"}},
        {{"[tf]*.cpp"}, {"two.cpp", "three.cpp", "four.cpp"}},
        {{"*.C", "ONE"}, {}},
        {{}, {}},
    };
    for (const auto &c : cases) {
        QList<ProjectElement *> included;
        QList<ProjectElement *> excluded;
        system->partitionByFilter(StandardProjectSystem::firstChildElement(unity), kDebug, c.patterns, included,
                                  excluded);
        EXPECT_EQ(names(*system, excluded), c.excluded) << c.patterns.join(';').toStdString();
        // The folder has four files, so a sum of four shows that none was lost or put in both
        // lists.
        EXPECT_EQ(included.size() + excluded.size(), 4) << c.patterns.join(';').toStdString();
    }
    // Three files of which "*.c" takes main.cpp alone: its step and the unity file's, or one each.
    ProjectElement *folder = system->addFolder(app, QStringLiteral("Mixed"), QString());
    system->setElementPropertyValue(folder, propertyClass("unity_build_file_name"), QStringLiteral("Common"),
                                    QStringLiteral("mixed.cpp"));
    system->setElementPropertyValue(folder, propertyClass("unity_build_exclude_filter"), QStringLiteral("Common"),
                                    QStringLiteral("*.c"));
    for (const char *name : {"main.cpp", "start.s", "vectors.s"})
        system->addFile(folder, QString::fromLatin1(name));
    EXPECT_EQ(system->countBuildSteps(folder, kDebug, 0), 2);
    EXPECT_EQ(system->countBuildSteps(folder, kDebug, StandardProjectSystem::UnityBuildsOff), 3);
}

TEST_F(ProjectTreeWalkTest, OutputsLinkOrderAndStepCounts)
{
    // The walk starts at App's first child and goes on through its siblings and into the folder.
    // two.cpp and four.cpp are covered by Unity.o, while one.c and three.cpp match the filter and
    // keep their own outputs. excluded.c is listed too: this walk does not drop files excluded
    // from the build.
    ProjectElement *first = StandardProjectSystem::firstChildElement(app);
    QStringList outputs;
    system->collectOutputFiles(first, kDebug, outputs, false, false);
    EXPECT_EQ(outputs, QStringList({"main.c.o", "excluded.c.o", "quiet.c.o", "Unity.o", "one.c.o", "three.cpp.o"}));
    outputs.clear();
    system->collectOutputFiles(first, kDebug, outputs, false, true);
    EXPECT_EQ(outputs.size(), 7) << "every source on its own with unity builds off";
    QStringList buildInputs;
    system->buildInputs(app, kDebug, false, false, false, buildInputs);
    EXPECT_TRUE(buildInputs.contains("Unity.o"));
    buildInputs.clear();
    system->buildInputs(app, kDebug, false, true, false, buildInputs);
    EXPECT_FALSE(buildInputs.contains("Unity.o")) << "each object asked for";
    // outputs still holds the seven names of the walk with unity builds off. Only the first seven
    // inputs are compared, since others may follow them.
    EXPECT_EQ(buildInputs.mid(0, 7), outputs);

    // Unlike the output list, the link order leaves out excluded.c. The file names keep their
    // path, as in gen/three.cpp, and the expected list has an empty entry ahead of the files of
    // the Unity folder.
    QStringList linkOrder;
    system->collectLinkOrderFiles(first, kDebug, false, linkOrder);
    EXPECT_EQ(linkOrder, QStringList({"main.c", "quiet.c", "", "one.c", "gen/three.cpp"}));

    QStringList included;
    system->includedFileNames(first, kDebug, included);
    // App has eight files including those in the folder. excluded.c drops out and the header
    // stays, which leaves seven.
    EXPECT_EQ(included.size(), 7);
    EXPECT_FALSE(included.contains(QStringLiteral("excluded.c")));

    // One step compiles the unity file for two.cpp and four.cpp, and one.c and three.cpp take one
    // each, which makes three. With unity builds off the four files take four.
    EXPECT_EQ(system->countBuildSteps(unity, kDebug, 0), 3);
    EXPECT_EQ(system->countBuildSteps(unity, kDebug, StandardProjectSystem::UnityBuildsOff), 4);
    // The link step, main.c, quiet.c and the unity folder's three steps; the header is not built.
    EXPECT_EQ(system->countBuildSteps(app, kDebug, 0), 6);
    // Counting the element alone leaves App its link step. An object-file project has none, hence
    // 0 for Tool.
    EXPECT_EQ(system->countBuildSteps(app, kDebug, StandardProjectSystem::CountElementOnly), 1);
    EXPECT_EQ(system->countBuildSteps(project(QStringLiteral("Tool")), kDebug,
                                      StandardProjectSystem::CountElementOnly),
              0);
}

TEST_F(ProjectTreeWalkTest, SolutionFilesChangedOutside)
{
    // The remembered times are the baseline for the comparisons below, so they must be taken
    // before the file is touched.
    system->rememberSolutionFileTimes();
    EXPECT_FALSE(system->solutionFilesChanged());
    QFile file(solutionFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Ten seconds ahead is a clear difference even on a file system with coarse time stamps, and
    // it spares the test a wait.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(system->solutionFilesChanged());
    QFile::remove(solutionFile);
    EXPECT_FALSE(system->solutionFilesChanged()) << "a missing file is no change";
}
