/*
 * Checks the file names, dependency lists, options files, memory segments and change checks that a
 * build asks a project system for. Most tests set project properties, call the fixture's system
 * and compare a returned list or a recorder's log as one joined string. Properties stay set for
 * the rest of a test, so later expectations build on earlier settings and the order of the lines
 * matters. Much the same questions are put to two systems, one that reads a dependency file at
 * each ask and one that keeps the lists it has read.
 */
#include "ConfigurationFixture.h"
#include "MemorySegment.h"
#include "MemorySegmentList.h"
#include "ProjectElement.h"
#include "PropertyClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {
// Flattens a list so that one string comparison covers its content, order and length, and a
// failure prints it whole. An entry that held a bar itself would look like two entries.
QString joined(const QStringList &list)
{
    return list.join(QLatin1Char('|'));
}

// Writes each segment as name, inclusive hexadecimal range without 0x, and access number, in list
// order. The arg calls run one after another, so a segment name holding a place marker such as %2
// would be filled in by a later call; keep test names free of them.
QString segmentText(const MemorySegmentList &segments)
{
    QStringList texts;
    for (const auto &segment : segments)
        texts.append(QStringLiteral("%1 %2-%3 %4")
                         .arg(QString::fromUtf8(segment->name()))
                         .arg(segment->start(), 0, 16)
                         .arg(segment->end(), 0, 16)
                         .arg(segment->access()));
    return texts.join(QLatin1Char(','));
}
}

class BuildFilesTest : public ConfigurationFixture
{
protected:
    ProjectElement *app() const { return project(QStringLiteral("App")); }
    // A build time one minute back: whatever a test sets or writes afterwards counts as later than
    // the build, with no need to sleep.
    QDateTime past() const { return QDateTime::currentDateTime().addSecs(-60); }
};

TEST_F(BuildFilesTest, IntermediateAndDependencyFileNames)
{
    set(app(), "build_intermediate_directory", "Common", "");
    // With an empty intermediate directory the result keeps the source's own folder. The fourth
    // argument picks the form: false gives a path relative to the project's folder, true an
    // absolute one.
    EXPECT_EQ(system->dependencyFileName(sourceFile(), "Debug", "src/main.c", false, false), "src/main.d");
    EXPECT_EQ(system->dependencyFileName(sourceFile(), "Debug", "src/main.c", true, false), path("app/src/main.d"));
    EXPECT_EQ(system->intermediateFileName(sourceFile(), "Debug", "src/main.c", ".o", false), path("app/src/main.o"));
    set(app(), "build_intermediate_directory", "Common", "obj/$(Configuration)");
    // The macro becomes the configuration's name, the source folder src is dropped, and main.tar.c
    // loses just its last suffix. The final argument is true here, and the directory is expected
    // to exist after the call.
    EXPECT_EQ(system->dependencyFileName(sourceFile(), "Debug", "src/main.tar.c", true, true),
              path("app/obj/Debug/main.tar.d"));
    EXPECT_TRUE(QFileInfo(path("app/obj/Debug")).isDir());
    // The name's last suffix goes, as QFileInfo's complete base name drops it: never a directory's.
    for (const char *source : {"src/main", "src.v2/main", ".hidden.c", "src/.hidden", "main.tar.gz.c", "dir/"}) {
        // The dot in src.v2/main belongs to the folder, so the name stays main. For src/.hidden
        // and dir/ the base name is empty, and the expected files are plain .d and .o in
        // obj/Debug.
        const QString expected = path("app/obj/Debug/") + QFileInfo(QString::fromLatin1(source)).completeBaseName();
        EXPECT_EQ(system->dependencyFileName(sourceFile(), "Debug", source, true, false), expected + ".d") << source;
        EXPECT_EQ(system->intermediateFileName(sourceFile(), "Debug", source, ".o", false), expected + ".o") << source;
    }
    // A file in a folder below the intermediate directory (an object of a source that shares its
    // name) keeps that folder; one beside or outside it, or in a folder that only begins alike, does not.
    const struct {
        // The path handed in, either relative to the project's folder or absolute.
        QString file;
        // The folder expected in the answer, relative to the project's folder.
        const char *folder;
    } placed[] = {
        {"obj/Debug/a/util.o", "obj/Debug/a"},
        {path("app/obj/Debug/a/b/util.c.o"), "obj/Debug/a/b"},
        {"obj/Debug/./a/../b/util.o", "obj/Debug/b"},
        {"obj/Debug/util.o", "obj/Debug"},
        {"a/util.o", "obj/Debug"},
        {"obj/Debug2/util.o", "obj/Debug"},
        {"obj/Debug/../util.o", "obj/Debug"},
    };
    for (const auto &each : placed) {
        SCOPED_TRACE(each.file.toStdString());
        // Folder and base name without the last suffix: util.c.o below a/b gives
        // obj/Debug/a/b/util.c. Dots in the path are resolved before folders are compared, so
        // obj/Debug/./a/../b/util.o lands in obj/Debug/b.
        const QString stem = QLatin1String(each.folder) + '/' + QFileInfo(each.file).completeBaseName();
        // This answer is absolute, hence the app/ prefix, while the dependency name below is asked
        // for in relative form and equals the bare stem.
        EXPECT_EQ(system->intermediateFileName(sourceFile(), "Debug", each.file, ".asm", false), path("app/" + stem + ".asm"));
        EXPECT_EQ(system->dependencyFileName(sourceFile(), "Debug", each.file, false, false), stem + ".d");
    }
    set(app(), "build_dependency_file_name", "Common", "/tmp/deps/x.d");
    // An explicit dependency file name wins over the intermediate directory, and being absolute it
    // comes back unchanged even though a relative form was asked for.
    EXPECT_EQ(system->dependencyFileName(sourceFile(), "Debug", "src/main.c", false, false), "/tmp/deps/x.d");
}

// A build keeps each file's answer: it must still follow the object text asked for, the absolute
// flag and every change of the properties that decide it.
TEST_F(BuildFilesTest, DependencyFileNamesKeptDuringABuild)
{
    set(app(), "build_intermediate_directory", "Common", "obj/$(Configuration)");
    // The first object returns after a different one, so an answer kept without regard to the
    // object's text would show up as a mismatch.
    const QStringList objects = {"obj/Debug/a/util.o", "src/main.o", "obj/Debug/a/util.o", "other.o"};
    // The reference answers, eight in all from four objects and two flags, are collected before
    // build mode starts, so they cannot come from what a build has kept.
    QStringList expected;
    for (const QString &object : objects)
        for (bool absolute : {false, true})
            expected << system->dependencyFileName(sourceFile(), "Debug", object, absolute, false);
    system->setInBuild(true);
    // The first round fills whatever is kept and the second is answered with it in place; both
    // must match the reference.
    for (int round = 0; round < 2; ++round) {
        QStringList answers;
        for (const QString &object : objects)
            for (bool absolute : {false, true})
                answers << system->dependencyFileName(sourceFile(), "Debug", object, absolute, false);
        EXPECT_EQ(answers, expected) << "round " << round;
    }
    set(app(), "build_dependency_file_name", "Common", "/tmp/deps/x.d");
    // The property changed while build mode was still on, and src/main.o has been asked for
    // before, so an answer kept from the rounds above would be wrong here.
    EXPECT_EQ(system->dependencyFileName(sourceFile(), "Debug", "src/main.o", false, false), "/tmp/deps/x.d");
    system->setInBuild(false);
}

TEST_F(BuildFilesTest, MapAndSideOutputFiles)
{
    QString map;
    set(app(), "linker_map_file", "Common", "No");
    // The return value says whether a map is written at all; with the property at No there is
    // none.
    EXPECT_FALSE(system->mapFileName(app(), "Debug", "/out/app.elf", map));
    set(app(), "linker_map_file", "Common", "Yes");
    ASSERT_TRUE(system->mapFileName(app(), "Debug", "/out/app.v1.elf", map));
    // Just the last suffix is replaced, so the v1 in app.v1.elf survives.
    EXPECT_EQ(map, "/out/app.v1.map");
    set(app(), "linker_output_format", "Common", "hex");
    set(app(), "linker_post_build_command_output_file", "Common", "app.bin");
    set(app(), "linker_post_build_command_wd", "Common", "/work");
    // The converted image sits beside the linked file with the format as its suffix. The
    // post-build output is a relative name, so it is resolved against that command's working
    // directory, /work, and not against /out.
    EXPECT_EQ(joined(system->linkSideOutputFiles(app(), "Debug", "/out/app.elf")), "/out/app.hex|/work/app.bin");
}

TEST_F(BuildFilesTest, ProjectMapFileFollowsTheLinkedOutput)
{
    // The expected paths are built from this answer instead of being spelled out, so the test
    // holds wherever the fixture places its project.
    const QString output = system->outputPathFor(StandardProjectSystem::LinkExecutable, app(), "Debug", true);
    const QFileInfo info(output);
    ASSERT_TRUE(info.isAbsolute()) << output.toStdString();
    // An empty map name falls back to the output's base name plus .map, an absolute one is taken
    // as it is, and a relative one is resolved against the output's folder, not the project's.
    struct Case {
        const char *writesMap, *mapName;
        bool answer;
        QString expected;
    } cases[] = {
        {"No", "", false, ""},
        {"Yes", "", true, info.absolutePath() + "/" + info.completeBaseName() + ".map"},
        {"Yes", "/maps/app.map", true, "/maps/app.map"},
        {"Yes", "lists/app.map", true, info.absolutePath() + "/lists/app.map"},
    };
    // Both properties are written in each pass, since a value from the previous case would
    // otherwise remain in force.
    for (const Case &c : cases) {
        set(app(), "linker_map_file", "Common", c.writesMap);
        set(app(), "linker_map_file_name", "Common", c.mapName);
        QString map;
        EXPECT_EQ(projectMapFile(system.get(), app(), "Debug", map), c.answer) << c.writesMap << " " << c.mapName;
        EXPECT_EQ(map, c.expected);
    }
}

TEST_F(BuildFilesTest, CleaningTheLinkRemovesEachOutputIgnoringFailure)
{
    set(app(), "linker_map_file", "Common", "Yes");
    set(app(), "linker_output_format", "Common", "hex");
    RecordingBuilder builder;
    system->cleanLinkOutput(app(), "Debug", "/out/app.elf", &builder);
    const QStringList removed = builder.lines.filter("remove ");
    // The linked file goes first, then the converted image, then the map. Comparing the first
    // three entries pins that order and leaves room for further removals after them.
    EXPECT_EQ(removed.mid(0, 3), QStringList({"remove /out/app.elf ignoring failure",
                                               "remove /out/app.hex ignoring failure",
                                               "remove /out/app.map ignoring failure"}));
}

TEST_F(BuildFilesTest, MakeRulesWrittenByTheCompiler)
{
    // The space in the name matters: the compiler escapes it with a backslash in the rule, and the
    // reader has to give back one file name rather than two.
    writeFile("app/src/my header.h", "#define X 1\n");
    writeFile("app/src/other.h", "");
    writeFile("app/src/main.c", "#include \"my header.h\"\n#include \"other.h\"\nint main(void) { return X; }\n");
    set(app(), "build_intermediate_directory", "Common", "obj");
    QDir().mkpath(path("app/obj"));
    QProcess gcc;
    gcc.setWorkingDirectory(path("app"));
    // With -MD and this -o the rules go to obj/main.d, where the intermediate directory makes the
    // system look. -MP adds an empty rule for each header; these must not disturb the list for
    // main.o.
    gcc.start("arm-none-eabi-gcc", {"-MD", "-MP", "-c", "src/main.c", "-o", "obj/main.o"});
    // Also fails when the compiler cannot be started, so the test needs arm-none-eabi-gcc on the
    // search path.
    ASSERT_TRUE(gcc.waitForFinished(60000));
    ASSERT_EQ(gcc.exitCode(), 0) << gcc.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(path("app/obj/main.d")));
    EXPECT_EQ(joined(system->fileDependencies(sourceFile(), "Debug", "obj/main.o")),
              "src/main.c|src/my header.h|src/other.h");
    EXPECT_EQ(joined(system->fileDependencies(sourceFile(), "Debug", path("app/obj/main.o"))),
              "src/main.c|src/my header.h|src/other.h")
        << "targets compare as paths";
}

// The IDE's system keeps the prerequisites it read; the command-line tools read them each time.
class CachedBuildFilesTest : public BuildFilesTest
{
protected:
    // Replaces the system the fixture would use, so that tests on this class run against one that
    // keeps its prerequisite lists.
    std::unique_ptr<StandardProjectSystem> makeSystem() override
    {
        return std::make_unique<StandardProjectSystem>(&macros, QStringLiteral("$(CorvelDir)/templates.xml"),
                                                       QStringList(), true, QString(), &helpers,
                                                       QStringLiteral("/opt/quenmark"));
    }
};

TEST_F(BuildFilesTest, WithoutTheListCacheEveryAskReadsTheFile)
{
    set(app(), "build_intermediate_directory", "Common", "obj");
    writeFile("app/obj/main.d", "obj/main.o: b.h\n");
    EXPECT_EQ(joined(system->fileDependencies(sourceFile(), "Debug", "obj/main.o")), "b.h");
    // Same path and target with new content and no invalidation between the two asks: without kept
    // lists the second answer must already be d.h.
    writeFile("app/obj/main.d", "obj/main.o: d.h\n");
    EXPECT_EQ(joined(system->fileDependencies(sourceFile(), "Debug", "obj/main.o")), "d.h");
    EXPECT_TRUE(system->elementListCache.empty());
}

TEST_F(CachedBuildFilesTest, MakeRulesOfOtherTargetsAndTheCache)
{
    set(app(), "build_intermediate_directory", "Common", "obj");
    // The rule for other.o comes first and must not leak a.h into the answer. The backslash at the
    // line's end continues the rule, so c.h belongs to main.o as well.
    writeFile("app/obj/main.d", "obj/other.o: a.h\nobj/main.o: b.h \\\n c.h\n");
    EXPECT_EQ(joined(system->fileDependencies(sourceFile(), "Debug", "obj/main.o")), "b.h|c.h");
    writeFile("app/obj/main.d", "obj/main.o: d.h\n");
    // The file now names d.h, but the kept list is still given out until invalidateDependencies is
    // called for this element and configuration.
    EXPECT_EQ(joined(system->fileDependencies(sourceFile(), "Debug", "obj/main.o")), "b.h|c.h");
    system->invalidateDependencies(sourceFile(), "Debug");
    EXPECT_EQ(joined(system->fileDependencies(sourceFile(), "Debug", "obj/main.o")), "d.h");
    QFile::remove(path("app/obj/main.d"));
    system->invalidateDependencies(sourceFile(), "Debug");
    // A dependency file that is gone gives an empty list, not the last one known.
    EXPECT_TRUE(system->fileDependencies(sourceFile(), "Debug", "obj/main.o").isEmpty());
    // A missing file is not remembered: the next question reads the file that has appeared since.
    writeFile("app/obj/main.d", "obj/main.o: e.h\n");
    EXPECT_EQ(joined(system->fileDependencies(sourceFile(), "Debug", "obj/main.o")), "e.h");
}

TEST_F(BuildFilesTest, AdditionalOptionsFiles)
{
    // Over two thousand characters on one line, to show that long options arrive uncut.
    const QString longOption = QStringLiteral("-D") + QString(2000, QLatin1Char('L'));
    // Lines starting with // or # and blank lines are skipped. The block comment swallows its
    // closing line to the end, so -Wno after the end mark is dropped too. The last option has no
    // newline and must still be read.
    const QString file = writeFile("app/opts.txt", ("// note\n# note\n-Os\n\n/* block\n-Wnever\nend */ -Wno\nx\n" +
                                                    longOption + "\n-flast")
                                                       .toUtf8());
    PropertyClass *options = propertyClass("c_additional_options_from_file");
    set(app(), "c_additional_options_from_file", "Common", "$(ProjectDir)/opts.txt");
    RecordingBuilder builder;
    QStringList list;
    EXPECT_TRUE(system->locateAdditionalOptionsFile(app(), "Debug", options, &builder, list));
    EXPECT_EQ(joined(list), "-Os|x|" + longOption + "|-flast");
    set(app(), "c_additional_options_from_file", "Common", "missing.txt");
    EXPECT_FALSE(system->locateAdditionalOptionsFile(app(), "Debug", options, &builder, list));
    // The whole log comes from the failing call, so the successful one before it wrote nothing.
    // The message quotes the property's text, not a resolved path.
    EXPECT_EQ(joined(builder.lines), "begin Locating Additional Options File|error Additional options file "
                                     "'missing.txt' does not exist.|end");
    (void)file;
}

TEST_F(BuildFilesTest, PlacementSegments)
{
    MemorySegmentList segments;
    // With neither placements nor a memory map set there is nothing to describe, and the call says
    // so by returning false.
    EXPECT_FALSE(system->memorySegments(app(), "Debug", false, segments));
    set(app(), "linker_section_placements_segments", "Common",
        "FLASH RX 0x08000000 0x10000;RAM RW 0x20000000 0x5000;BOOT R 0x0 0x100;EMPTY RW 0x30000000 0;"
        "BAD R 0x1;LONG RW 0x1 0x2 x");
    EXPECT_TRUE(system->memorySegments(app(), "Debug", false, segments));
    // The end is start plus size minus one: 0x08000000 and 0x10000 give 800ffff. Segments come out
    // by start address, so BOOT moves to the front. EMPTY has size zero, BAD lacks a field and
    // LONG has one too many; all three are left out without failing the call. R and RX give access
    // 1, RW gives 0.
    EXPECT_EQ(segmentText(segments), "BOOT 0-ff 1,FLASH 8000000-800ffff 1,RAM 20000000-20004fff 0");
}

TEST_F(BuildFilesTest, MemoryMapSegments)
{
    writeFile("app/map.xml", "<!DOCTYPE Board_Memory_Definition_File>\n<Root name=\"Board\">\n"
                             "<MemorySegment access=\"ReadOnly\" name=\"FLASH\" size=\"0x40000\" start=\"0x0\"/>\n"
                             "<MemorySegment name=\"SRAM\" size=\"0x1000\" start=\"0x20000000\"/>\n"
                             "<MemorySegment access=\"None\" name=\"HOLE\" size=\"0\" start=\"0x30000000\"/>\n"
                             "</Root>\n");
    set(app(), "linker_memory_map_file", "Common", "map.xml");
    set(app(), "linker_section_placements_segments", "Common", "IGNORED RW 0x0 0x10");
    MemorySegmentList segments;
    EXPECT_TRUE(system->memorySegments(app(), "Debug", false, segments));
    // The memory map takes precedence, so the placement text contributes nothing. SRAM names no
    // access and is treated as writable, 0, and HOLE is dropped for its zero size.
    EXPECT_EQ(segmentText(segments), "FLASH 0-3ffff 1,SRAM 20000000-20000fff 0");
}

TEST_F(BuildFilesTest, ChangedPropertiesMakeStepsOutOfDate)
{
    PropertyClass *defines = propertyClass("c_preprocessor_definitions");
    // Enters the property for step kind 2, the kind asked about below; a step kind answers for the
    // properties in its own set.
    system->propertySet[2].insert(defines);
    RecordingBuilder builder;
    const QDateTime built = past();
    EXPECT_TRUE(system->optionsUpToDate(sourceFile(), "Debug", built, 2, &builder, false));
    set(app(), "c_preprocessor_definitions", "Release", "R");
    EXPECT_TRUE(system->optionsUpToDate(sourceFile(), "Debug", built, 2, &builder, false));
    set(app(), "c_preprocessor_definitions", "ARM", "A");
    EXPECT_TRUE(system->optionsUpToDate(sourceFile(), "Debug", built, 2, &builder, false));
    // A value set for ARM reaches the configuration ARM Debug but not plain Debug, as the line
    // before shows. The last argument is true here, which keeps this failure out of the log.
    EXPECT_FALSE(system->optionsUpToDate(sourceFile(), "ARM Debug", built, 2, &builder, true));
    EXPECT_TRUE(system->optionsUpToDate(sourceFile(), "ARM Debug", built, 7, &builder, false))
        << "the link step does not read the definitions";
    set(app(), "c_preprocessor_definitions", "Common", "C");
    EXPECT_FALSE(system->optionsUpToDate(sourceFile(), "Release", built, 2, &builder, false));
    // The same changes are older than a build time one minute ahead, so the step counts as current
    // again.
    EXPECT_TRUE(system->optionsUpToDate(sourceFile(), "Release", QDateTime::currentDateTime().addSecs(60), 2,
                                              &builder, false));
    // Two checks failed but one was quiet, which leaves a single message, worded with the
    // property's short description.
    EXPECT_EQ(joined(builder.lines), "message " + propertyClass("c_preprocessor_definitions")->shortDescription() +
                                         " property has changed.");
}

TEST_F(BuildFilesTest, ModifiedOptionsFilesMakeStepsOutOfDate)
{
    const QDateTime built = past();
    writeFile("app/opts.txt", "-Os\n");
    set(app(), "asm_additional_options_from_file", "Common", "$(ProjectDir)/opts.txt");
    // Setting the property above is itself a change later than the build. Clearing the list leaves
    // the options file's own modification time as the reason to rebuild.
    system->clearChangeList();
    RecordingBuilder builder;
    EXPECT_TRUE(system->optionsUpToDate(app(), "Debug", built, 7, &builder, false));
    // Step kind 3 takes the assembler options file into account, while kind 7 in the check before
    // does not.
    EXPECT_FALSE(system->optionsUpToDate(app(), "Debug", built, 3, &builder, false));
    EXPECT_EQ(joined(builder.lines), "message " + path("app/opts.txt") + " has been modified.");
    EXPECT_TRUE(system->optionsUpToDate(app(), "Debug", QDateTime::currentDateTime().addSecs(60), 3, &builder,
                                              false));
}

TEST_F(BuildFilesTest, PrintfAndScanfOptionChanges)
{
    const QDateTime built = past();
    RecordingBuilder builder;
    set(app(), "linker_scanf_fp_enabled", "Common", "Yes");
    EXPECT_TRUE(system->scanfOptionsUnchanged(app(), "Debug", built, &builder));
    EXPECT_TRUE(system->printfOptionsUnchanged(app(), "Debug", built, &builder));
    set(app(), "linker_printf_wchar_enabled", "Debug", "Yes");
    // The value was set for Debug, so Debug is out of date while Release, asked next, is
    // unaffected.
    EXPECT_FALSE(system->printfOptionsUnchanged(app(), "Debug", built, &builder));
    EXPECT_TRUE(system->printfOptionsUnchanged(app(), "Release", built, &builder));
    EXPECT_TRUE(builder.lines.isEmpty()) << "the checks are quiet";
}
