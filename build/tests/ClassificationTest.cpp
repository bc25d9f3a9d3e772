/*
 * Questions the project system directly, without running a build, about the paths and options it
 * derives from properties and about whether a property change outdates a step. The tests set
 * properties on small projects and compare the answers with literal values. Settings accumulate
 * within a test, so later expectations can depend on earlier ones. Only the last test needs a
 * builder, to collect the message that explains a stale step.
 */
#include "CommandFragments.h"
#include "EngineFixture.h"
#include "PropertyClass.h"

namespace {
class ClassificationTest : public EngineFixture
{
};

TEST_F(ClassificationTest, OutputsFollowTheBuildAction)
{
    ProjectElement *app = project("App", "Executable");
    ProjectElement *source = file(app, "main.c");
    ProjectElement *excluded = file(app, "off.c");
    set(excluded, "build_exclude_from_build", "Yes");
    const QString directory = projectDirectory(app);
    // The last argument chooses between a path relative to the project directory and an absolute
    // one.
    EXPECT_EQ(system.outputFilePath(source, kDebug, false), "App Debug/main.o");
    EXPECT_EQ(system.outputFilePath(source, kDebug, true), directory + "/App Debug/main.o");
    EXPECT_EQ(system.outputFilePath(app, kDebug, false), "App Debug/App.elf");
    EXPECT_TRUE(system.hasCompileCommand(excluded, kDebug, 0)) << "an excluded file still gets its job";
    // The two questions differ for an excluded file: it has a compile command but no output, so
    // code that collects objects must ask this one.
    EXPECT_FALSE(system.hasOutputFile(excluded, kDebug));
    EXPECT_TRUE(system.hasOutputFile(source, kDebug));

    set(app, "project_type", "Library");
    EXPECT_EQ(system.outputFilePath(app, kDebug, false), "App Debug/App.a") << "the library form of the default";

    ProjectElement *stage = project("Stage", "Staging");
    ProjectElement *data = file(stage, "data/x.bin");
    // The value is a pair of search text and replacement: "data;out" turns data/x.bin into
    // out/x.bin. Without a second half the match is dropped, so "data/" leaves x.bin, and an empty
    // value changes nothing.
    const struct
    {
        const char *replace;
        QString staged;
    } cases[] = {{"", "Stage Debug/data/x.bin"}, {"data;out", "Stage Debug/out/x.bin"}, {"data/", "Stage Debug/x.bin"}};
    for (const auto &c : cases) {
        set(stage, "stage_output_filepath_replace", c.replace);
        EXPECT_EQ(system.outputPathFor(StandardProjectSystem::Stage, data, kDebug, false), c.staged) << c.replace;
    }
    // Only files are staged; the staging project itself has no such output and gives an empty
    // path.
    EXPECT_EQ(system.outputPathFor(StandardProjectSystem::Stage, stage, kDebug, false), "");
}

TEST_F(ClassificationTest, SharedCommandLineFragments)
{
    ProjectElement *app = project("App", "Executable");
    ProjectElement *assembly = file(app, "start.s");
    ProjectElement *c = file(app, "main.c");
    set(app, "c_include_files", "one.h;two.h");
    set(app, "c_include_files_asm_only", "asm.inc");
    set(app, "c_macros_files", "macros.h");
    // The list for assembly only is added after the general one, and the C file below does not get
    // it.
    EXPECT_EQ(system.includeFileOptions(assembly, kDebug, StandardProjectSystem::Assemble, true, false),
              (QStringList{"-include", "one.h", "-include", "two.h", "-include", "asm.inc"}));
    EXPECT_EQ(system.includeFileOptions(c, kDebug, StandardProjectSystem::CompileC, true, false),
              (QStringList{"-include", "one.h", "-include", "two.h"}));
    EXPECT_EQ(system.macroFileOptions(c, kDebug, StandardProjectSystem::CompileC, true, false),
              (QStringList{"-imacros", "macros.h"}));
    // The two list options reach the list: an escaped split keeps "\;" in its item, quotes are escaped on request.
    set(app, "c_macros_files_c_only", "a\\;b.h;\"q\".h");
    // macros.h comes first in each row because the general list is still set from above.
    const struct {
        bool escapedSplit, escapeQuotes;
        QStringList options;
    } listOptions[] = {
        {true, false, {"-imacros", "macros.h", "-imacros", "a;b.h", "-imacros", "\"q\".h"}},
        {false, false, {"-imacros", "macros.h", "-imacros", "a\\", "-imacros", "b.h", "-imacros", "\"q\".h"}},
        {true, true, {"-imacros", "macros.h", "-imacros", "a;b.h", "-imacros", "\\\"q\\\".h"}},
    };
    for (const auto &each : listOptions)
        EXPECT_EQ(system.macroFileOptions(c, kDebug, StandardProjectSystem::CompileC, each.escapedSplit,
                                          each.escapeQuotes),
                  each.options)
            << each.escapedSplit << each.escapeQuotes;
    QStringList options;
    appendVersionMacros(&system, options);
    // The macros are appended to the caller's list, which starts out empty here.
    EXPECT_EQ(options, (QStringList{"-D__QUENMARK_MAJOR_VERSION=5", "-D__QUENMARK_MINOR_VERSION=4",
                                    "-D__QUENMARK_REVISION=0"}));
    // The "/./" shows that paths are compared by the file they name, not by their spelling.
    EXPECT_TRUE(isSolutionFile(&system, root() + "/./S.duz"));
    EXPECT_FALSE(isSolutionFile(&system, root() + "/T.duz"));
}

TEST_F(ClassificationTest, TheEarliestLaterChangeOfTheElementOrAnAncestorIsNamed)
{
    ProjectElement *app = project("App", "Executable");
    ProjectElement *source = file(app, "main.c");
    ProjectElement *other = file(project("Other", "Executable"), "other.c");
    PropertyClass *defines = system.ProjectSystem::findPropertyClass("c_preprocessor_definitions");
    // If the compile step did not depend on this property, its changes would be ignored and the
    // checks below would prove nothing.
    ASSERT_TRUE(system.propertySet[StandardProjectSystem::CompileC].count(defines));
    // A second in the past, so that every change made from here on is later than the output.
    const QDateTime built = QDateTime::currentDateTime().addSecs(-1);
    // Setting up the projects may have recorded changes too, and these would also count as later.
    system.clearChangeList();
    // Changes elsewhere, however many, do not count.
    for (int i = 0; i < 200; ++i)
        system.setElementPropertyValue(other, defines, "Common", QString::number(i));
    ScriptedBuilder builder(run);
    // Other is neither the source nor one of its ancestors, so its 200 changes leave the step
    // current.
    EXPECT_TRUE(system.optionsUpToDate(source, kDebug, built, StandardProjectSystem::CompileC, &builder, false));
    system.setElementPropertyValue(app, defines, "Common", "A");
    system.setElementPropertyValue(source, system.ProjectSystem::findPropertyClass("c_user_include_directories"),
                                   "Common", "inc");
    EXPECT_FALSE(system.optionsUpToDate(source, kDebug, built, StandardProjectSystem::CompileC, &builder, false));
    // Both changes are later than the output, but only the first is reported: the one on App, not
    // the include directories set on the file afterwards.
    EXPECT_EQ(run.lines, QStringList{"message " + defines->shortDescription() + " property has changed."});
    // An output dated five seconds ahead is newer than both changes, so the same step counts as
    // current again.
    EXPECT_TRUE(system.optionsUpToDate(source, kDebug, QDateTime::currentDateTime().addSecs(5),
                                             StandardProjectSystem::CompileC, &builder, false));
}
}
