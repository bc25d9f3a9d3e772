/*
 * Builds small projects with the real compiler and checks what ends up in the log and on disk.
 * buildWithLog runs the engine with two CorvelBuilders that share the fixture's log and parser,
 * and collect flattens the resulting tree so that a test can search its rows.
 */
#include "../../tests/EngineFixture.h"
#include "BuildLog.h"
#include "CorvelBuilder.h"
#include "StandardDiagnosticParser.h"

namespace {
// A real build of two projects with arm-none-eabi-gcc through CorvelBuilders and one log.
class CorvelBuildTest : public EngineFixture
{
protected:
    CorvelBuildTest() : EngineFixture(true) {}

    int buildWithLog(ProjectElement *element, bool omitProjectNames)
    {
        ProjectSystemBuilder engine(&system);
        // The engine gets bare pointers, so this vector keeps the builders alive until build
        // returns.
        std::vector<std::unique_ptr<CorvelBuilder>> owned;
        std::vector<Builder *> builders;
        // Builders are numbered from 1, while their places in the array start at 0.
        for (int i = 1; i <= 2; ++i) {
            owned.push_back(std::make_unique<CorvelBuilder>(&engine, i, &parser, &log, 0, omitProjectNames));
            builders.push_back(owned.back().get());
        }
        return engine.build(element, kDebug, 2, builders.data(), &idler, 0, true, false);
    }
    // Every row below the item, depth first.
    static void collect(const BuildLogItem *item, std::vector<const BuildLogItem *> &rows)
    {
        for (int i = 0; i < item->childCount(); ++i) {
            // The parent goes in before its children, so rows come out in the order in which the
            // tree reads from top to bottom.
            rows.push_back(item->child(i));
            collect(item->child(i), rows);
        }
    }

    BuildLog log;
    StandardDiagnosticParser parser;
};
}

TEST_F(CorvelBuildTest, StepsNameTheirProjectAndAFailedCompileLeavesALocatedErrorAndNoObject)
{
    ProjectElement *lib = project("Lib", "Library");
    ProjectElement *app = project("App", "Object file");
    file(lib, "good.c", "int good(void) { return 1; }\n");
    // The undeclared name stands on the second line of the file, which is the line the bookmark
    // must show below.
    ProjectElement *bad = file(app, "bad.c", "int bad(void) {\n  return missing;\n}\n");
    EXPECT_EQ(buildWithLog(system.solution, false), BuildResult::Failed);

    std::vector<const BuildLogItem *> rows;
    collect(log.root(), rows);
    QStringList titles;
    const BuildLogItem *error = nullptr;
    for (const BuildLogItem *row : rows) {
        if (row->messageText().startsWith("Compiling"))
            titles.append(row->messageText());
        // Kind 4 is an error. Asking for a line above 0 skips errors that point to no place in a
        // source.
        if (row->kind() == 4 && row->bookmark().line() > 0)
            error = row;
    }
    EXPECT_TRUE(titles.contains("Compiling 'good.c' from project 'Lib' in configuration 'Debug'"))
        << titles.join('\n').toStdString();
    EXPECT_TRUE(titles.contains("Compiling 'bad.c' from project 'App' in configuration 'Debug'"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->bookmark().url(), projectDirectory(app) + "/bad.c");
    EXPECT_EQ(error->bookmark().line(), 2);
    // The parent of the error row is the compile step, which must be marked as ended by a failure.
    EXPECT_TRUE(error->parent()->flags() & BuildLogFlags::Terminated);
    EXPECT_FALSE(QFileInfo::exists(objectOf(bad)));

    log.clear();
    // bad.c still cannot compile, so success is not expected; the second run is there for its
    // titles.
    EXPECT_NE(buildWithLog(system.solution, true), BuildResult::Terminated);
    // The old pointers belong to the rows of the first build and must not be read after the log
    // was cleared.
    rows.clear();
    collect(log.root(), rows);
    for (const BuildLogItem *row : rows)
        EXPECT_FALSE(row->messageText().contains(" from project ")) << row->messageText().toStdString();
}

TEST_F(CorvelBuildTest, TheBuildWritesTheProjectsCompilationDatabaseIntoItsOutputFolder)
{
    ProjectElement *app = project("App", "Object file");
    file(app, "ok.c", "int ok(void) { return 0; }\n");
    set(app, "generate_compilation_database_file", "Yes");
    EXPECT_EQ(buildWithLog(app, true), BuildResult::Complete);
    const QString expected = system.expandMacros(app, "$(OutDir)/$(ProjectName).json", kDebug);
    // The expanded path may be relative, and is then taken from the project's directory.
    const QString path = QDir::isAbsolutePath(expected) ? expected : projectDirectory(app) + '/' + expected;
    QFile database(path);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly)) << path.toStdString();
    // Only the start is compared, which shows that the first entry is for ok.c under its absolute
    // path.
    EXPECT_TRUE(database.readAll().startsWith("[{\"file\":\"" + projectDirectory(app).toUtf8() + "/ok.c\""));
}
