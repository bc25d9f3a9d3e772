/*
 * Checks the commands that the project systems make for compile, link, archive and memory usage
 * steps. A test sets project properties on the fixture, has the system fill a recorder or an
 * argument list, and compares the result with literal text. The helpers compile and link start
 * from a fresh recorder and return its first command, leaving later commands, redirections and
 * written files in builder for the test to read. The cross tools are not run; the host test at the
 * end does run gcc and the program it builds.
 */
#include "MemorySegmentList.h"
#include "StepRecorder.h"
#include "ToolchainFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Splits at spaces, so an expected argument that itself holds a space must be written as a
// QStringList instead.
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

class GCCBuildStepsTest : public ToolchainFixture<GCCProjectSystem>
{
protected:
    void SetUp() override
    {
        // The tool directory becomes the start of the program paths expected below. It need not
        // exist, because the recorder stands in for running the commands.
        open(std::make_unique<GCCProjectSystem>(&macros, QString(), QStringLiteral(".elf"), QStringList(),
                                                QStringLiteral("/opt/tc/bin"), true, true, false, true, true, false,
                                                &helpers, QString(), QStringLiteral("/opt/quenmark")));
        // Debug information is off here, so a test that expects -g options has to turn it on. The
        // directory "obj" shows up in the names of the listing and indirect files.
        apply({{"gcc_prefix", "arm-none-eabi-"},
               {"build_intermediate_directory", "obj"},
               {"build_debug_information", "No"}});
        set(app, "c_user_include_directories", QString());
        set(app, "arm_generate_linker_script", QStringLiteral("No"));
    }
    // The action number has to suit the file: the tests pass 2 for C, 3 for C++ and precompiled
    // headers, and 4 for assembly. The relative object name goes into the command, the absolute
    // one to the builder as the output file.
    QStringList compile(ProjectElement *file, int action, const QString &object = QStringLiteral("obj/main.o"))
    {
        builder = StepRecorder();
        system->buildStepCommands(file, kDebug, action, object, directory.filePath(object),
                                  {system->getFileName(file, kDebug)}, &builder, 0x200, false, false);
        // value(0) gives an empty list when nothing was recorded, so a missing command fails the
        // comparison instead of indexing out of range.
        return builder.commands.value(0);
    }
    // Action 7 links. The output is relative in both places here, unlike in compile, which affects
    // the paths of files derived from it. Strip and objcopy commands that follow the link stay in
    // builder.
    QStringList link(const QStringList &inputs)
    {
        builder = StepRecorder();
        system->buildStepCommands(app, kDebug, 7, QStringLiteral("out/app.elf"), QStringLiteral("out/app.elf"), inputs,
                                  &builder, 0, false, false);
        return builder.commands.value(0);
    }
    StepRecorder builder;
};

TEST_F(GCCBuildStepsTest, CCompileCommandInItsOrder)
{
    apply({{"compiler_set_message_length_to_zero", "Yes"},
           {"build_debug_information", "Yes"},
           {"gcc_debugging_level", "Level 3"},
           {"gcc_dwarf_version", "dwarf-4"},
           {"gcc_dwarf_generate_pubnames", "No"},
           {"gcc_optimization_level", "Optimize For More Size"},
           {"gcc_has_Oz_optimization_level", "Yes"},
           {"gcc_short_enum", "Int Size"},
           {"c_preprocessor_definitions", "A=1;B"},
           {"build_generate_dependency_file", "User Header Files Only"}});
    // The whole list is compared, so a moved option fails as well as a missing one. "A=1;B" splits
    // at the semicolon into -DA=1 and -DB, "User Header Files Only" gives -MMD, and the size level
    // becomes -Oz with gcc_has_Oz_optimization_level on.
    EXPECT_EQ(compile(cFile, 2),
              words("/opt/tc/bin/arm-none-eabi-gcc -xc -c -fmessage-length=0 -DA=1 -DB -MMD -MF obj/main.d -MQ "
                    "obj/main.o -ffunction-sections -fdata-sections -gdwarf-4 -g3 -fno-short-enums -Oz main.c -o "
                    "obj/main.o"));
    // The builder is told the absolute object path although the command itself names obj/main.o,
    // which is relative to the project directory checked below.
    EXPECT_EQ(builder.calls, QStringList({QStringLiteral("begin Compiling 'main.c'"),
                                          QStringLiteral("run /opt/tc/bin/arm-none-eabi-gcc -> ") +
                                              directory.filePath(QStringLiteral("obj/main.o")),
                                          QStringLiteral("end")}));
    EXPECT_EQ(builder.directories.value(0), directory.path());
}

TEST_F(GCCBuildStepsTest, LanguagesProgramsAndClangTarget)
{
    apply({{"build_generate_dependency_file", "No"},
           {"use_clang_not_gcc", "Yes"},
           {"gcc_target", "arm-none-eabi"}});
    // The prefix is kept in front of the clang names, and the target option comes before the
    // language.
    const QStringList cpp = compile(cppFile, 3);
    EXPECT_EQ(cpp.mid(0, 4), words("/opt/tc/bin/arm-none-eabi-clang++ --target=arm-none-eabi -xc++ -c"));
    // Assembly goes to the plain clang driver, not clang++, and is passed through the
    // preprocessor.
    const QStringList assembly = compile(asmFile, 4);
    EXPECT_EQ(assembly.mid(0, 3), words("/opt/tc/bin/arm-none-eabi-clang --target=arm-none-eabi -xassembler-with-cpp"));
    EXPECT_EQ(assembly.mid(assembly.size() - 3), words("start.s -o obj/main.o"));
}

TEST_F(GCCBuildStepsTest, ValuesStaySingleArgumentsAndNeverBecomeRedirections)
{
    apply({{"build_generate_dependency_file", "No"},
           {"c_preprocessor_definitions", "X=a b"},
           {"c_user_include_directories", ">"}});
    // The definition "X=a b" must stay one argument despite its space, and an include directory
    // named ">" must stay attached to its -I.
    const QStringList command = compile(cFile, 2);
    EXPECT_TRUE(command.contains(QStringLiteral("-DX=a b")));
    EXPECT_TRUE(command.contains(QStringLiteral("-I>")));
    EXPECT_TRUE(builder.redirections.isEmpty());
    set(app, "linker_additional_options", QStringLiteral(">;/etc/passwd;|;true"));
    // The option string splits at semicolons into four arguments. Redirections travel in a list of
    // their own, so ">" and "|" reach the linker as text and that list stays empty.
    const QStringList linkCommand = link({QStringLiteral("main.o")});
    EXPECT_TRUE(linkCommand.contains(QStringLiteral(">")));
    EXPECT_TRUE(linkCommand.contains(QStringLiteral("|")));
    EXPECT_TRUE(builder.redirections.isEmpty());
}

TEST_F(GCCBuildStepsTest, ListingRunsObjdumpWithALiteralRedirection)
{
    set(app, "build_generate_dependency_file", QStringLiteral("No"));
    set(app, "asm_generate_listing_file", QStringLiteral("Yes"));
    // The returned compile command is not needed; the listing is the second command in builder.
    compile(cFile, 2);
    ASSERT_EQ(builder.commands.size(), 2);
    EXPECT_EQ(builder.commands[1], words("/opt/tc/bin/arm-none-eabi-objdump obj/main.o -d -S"));
    ASSERT_EQ(builder.redirections.size(), 1);
    // The listing takes the object's name with .lst in place of .o. Its path is absolute, while
    // objdump gets the relative object name.
    EXPECT_EQ(builder.redirections[0],
              QStringList({QStringLiteral(">"), directory.filePath(QStringLiteral("obj/main.lst"))}));
}

TEST_F(GCCBuildStepsTest, PrecompiledHeaderIncludedElsewhereCompiledAsItself)
{
    set(app, "build_generate_dependency_file", QStringLiteral("No"));
    ProjectElement *header = system->addFile(app, QStringLiteral("all.h"));
    set(app, "gcc_enable_precompiled_header", QStringLiteral("Yes"));
    set(header, "gcc_precompiled_header", QStringLiteral("Yes"));
    // The header is marked as precompiled and the project has the feature enabled, so an ordinary
    // source must pick it up through -include.
    const QStringList user = compile(cFile, 2);
    const int include = int(user.indexOf(QStringLiteral("-include")));
    // indexOf gives -1 when the option is absent, and the slice taken below would then mean
    // nothing.
    ASSERT_GE(include, 0);
    EXPECT_EQ(user.mid(include, 3), words("-include all.h -Winvalid-pch"));
    // Compiling the header itself must select the header language. With no -o, gcc names the
    // result after the header, with .gch added.
    const QStringList itself = compile(header, 3);
    EXPECT_TRUE(itself.contains(QStringLiteral("c++-header")));
    EXPECT_FALSE(itself.contains(QStringLiteral("-o")));
}

TEST_F(GCCBuildStepsTest, IndirectFileFromAHundredInputsQuotedOnePerLine)
{
    // With "Auto" the number of inputs decides: the test links 99 inputs directly, then 101
    // through an indirect file.
    apply({{"linker_use_indirect_files", "Auto"},
           {"linker_keep_indirect_files", "No"},
           {"arm_linker_whole_archive", "lib b.a"}});
    QStringList inputs;
    for (int i = 0; i < 99; ++i)
        inputs << QStringLiteral("o%1.o").arg(i);
    EXPECT_TRUE(link(inputs).contains(QStringLiteral("o98.o")));
    EXPECT_TRUE(builder.written.isEmpty());
    // These two names bring the count from 99 to 101. One holds a space and is also the
    // whole-archive library, the other holds a backslash followed by a quote.
    inputs << QStringLiteral("lib b.a") << QStringLiteral("a\\\"b.o");
    const QStringList command = link(inputs);
    ASSERT_EQ(builder.written.size(), 1);
    // The file is written under an absolute path, but the linker is given the relative
    // @obj/app.ind, and the objects leave the command line.
    EXPECT_TRUE(builder.written[0].endsWith(QLatin1String("/obj/app.ind")));
    EXPECT_TRUE(command.contains(QStringLiteral("@obj/app.ind")));
    EXPECT_FALSE(command.contains(QStringLiteral("o0.o")));
    const QStringList lines = builder.writtenLines[0];
    // Entries 0 to 98 are the plain objects, so mid(99) starts at the library. It is wrapped in
    // the whole-archive pair, so that the option does not reach later inputs. In the last name the
    // backslash is doubled and the quote escaped: a\"b.o becomes "a\\\"b.o" inside its quotes.
    EXPECT_EQ(lines.mid(99),
              QStringList({QStringLiteral("-Wl,--whole-archive\n"), QStringLiteral("\"lib b.a\""),
                           QStringLiteral("-Wl,--no-whole-archive\n"), QStringLiteral("\"a\\\\\\\"b.o\"")}));
    // The file is removed because linker_keep_indirect_files is "No".
    EXPECT_TRUE(builder.calls.contains(QStringLiteral("remove ") + builder.written[0]));
}

TEST_F(GCCBuildStepsTest, LinkOptionsAndSideCommands)
{
    // The empty entry in "A=1;;B=2" must vanish rather than give a bare --defsym, and "Other" must
    // add no option for unused symbols.
    apply({{"build_quietly", "Yes"},
           {"gcc_entry_point", "reset"},
           {"link_symbol_definitions", "A=1;;B=2"},
           {"build_remove_unused_symbols", "Other"},
           {"linker_map_file", "No"},
           {"linker_requires_start_group", "No"},
           {"linker_use_indirect_files", "No"},
           {"linker_additional_system_libraries", "m;c"},
           {"linker_output_format", "srec"},
           {"gcc_strip_symbols", "Yes"}});
    set(app, "arm_linker_search_path", QString());
    const QStringList command = link({QStringLiteral("main.o")});
    // The libraries come after the objects, since a linker searches an archive for symbols still
    // undefined at that point.
    EXPECT_EQ(command, words("/opt/tc/bin/arm-none-eabi-g++ -Wl,-ereset -Wl,--defsym=A=1 -Wl,--defsym=B=2 main.o "
                             "-o out/app.elf -lm -lc"));
    // The link is followed by strip and then objcopy, so the srec file is made from the stripped
    // program.
    ASSERT_EQ(builder.commands.size(), 3);
    EXPECT_EQ(builder.commands[1], words("/opt/tc/bin/arm-none-eabi-strip out/app.elf"));
    EXPECT_EQ(builder.commands[2], words("/opt/tc/bin/arm-none-eabi-objcopy out/app.elf out/app.srec -Osrec"));
    // As link passes a relative output path, the converted file is reported under the current
    // directory of the test process, not the project directory.
    EXPECT_TRUE(builder.calls.contains(QStringLiteral("run /opt/tc/bin/arm-none-eabi-objcopy -> ") +
                                       QDir::currentPath() + QStringLiteral("/out/app.srec")));
    EXPECT_EQ(builder.calls.front(), QStringLiteral("begin Linking 'app.elf'"));

    // An empty format names no output format: no objcopy with a bare "-O".
    apply({{"linker_output_format", ""}});
    // Confirms that the empty value reads back as empty and is not replaced by a default;
    // otherwise the count below would test something else.
    ASSERT_TRUE(system->getPropertyValue(app, option("linker_output_format"), kDebug).isEmpty());
    link({QStringLiteral("main.o")});
    // The link and the strip remain.
    EXPECT_EQ(builder.commands.size(), 2);
}

TEST_F(GCCBuildStepsTest, ArchiveRemovesTheOldArchiveThenRunsArAndRanlib)
{
    set(app, "linker_use_indirect_files", QStringLiteral("No"));
    // Action 8 archives. The archive is removed first because ar with "r" adds to an existing
    // archive, so members of objects since dropped from the project would stay in it.
    system->buildStepCommands(app, kDebug, 8, QStringLiteral("lib.a"), QStringLiteral("lib.a"),
                              {QStringLiteral("a.o"), QStringLiteral("b.o")}, &builder, 0, false, false);
    EXPECT_EQ(
        builder.calls,
        QStringList({QStringLiteral("begin Archiving 'lib.a'"),
                     QStringLiteral("remove ") + directory.filePath(QStringLiteral("lib.a")) + QStringLiteral(" force"),
                     QStringLiteral("run /opt/tc/bin/arm-none-eabi-ar -> lib.a"),
                     QStringLiteral("run /opt/tc/bin/arm-none-eabi-ranlib -> "), QStringLiteral("end")}));
    EXPECT_EQ(builder.commands[0], words("/opt/tc/bin/arm-none-eabi-ar -rcs lib.a a.o b.o"));
    builder = StepRecorder();
    // For these action numbers not even a begin and end pair is recorded.
    for (int action : {0, 5, 9, 10})
        system->buildStepCommands(app, kDebug, action, QStringLiteral("x"), QStringLiteral("x"), {}, &builder, 0, false,
                                  false);
    EXPECT_TRUE(builder.calls.isEmpty());
}

TEST_F(GCCBuildStepsTest, MemoryUsageListsTheSegmentsByAddress)
{
    set(app, "linker_section_placements_segments", QStringLiteral("RAM RWX 0x8000 0x1000;FLASH RX 0x0 0x8000"));
    QStringList arguments;
    system->memoryUsageCommand(app, kDebug, QStringLiteral("app.elf"), arguments);
    // The segments are given with RAM first but come out by start address, FLASH at 0x0 before RAM
    // at 0x8000. Name, start and size are passed on; the access letters are left out.
    EXPECT_EQ(arguments,
              words("/opt/quenmark/bin/elfinspect app.elf -memory-usage FLASH,0x0,0x8000,RAM,0x8000,0x1000"));
}

class HostBuildStepsTest : public ToolchainFixture<GCCHostProjectSystem>
{
protected:
    void SetUp() override { open(GCCHostProjectSystem::createForTarget(15, &macros, QString(), &helpers)); }
};

// A native program is built with the host compiler: plain "-g", no linker script, and it runs.
TEST_F(HostBuildStepsTest, NativeProgramBuildsAndRuns)
{
    // The commands are run for real here, so a machine without gcc skips the test.
    if (QStandardPaths::findExecutable(QStringLiteral("gcc")).isEmpty())
        GTEST_SKIP() << "no host gcc";
    set(app, "build_toolchain_directory", QString());
    apply({{"build_debug_information", "Yes"},
           {"gcc_debugging_level", "Level 3"},
           {"build_generate_dependency_file", "No"}});
    set(app, "c_user_include_directories", QString());
    set(app, "build_quietly", QStringLiteral("Yes"));
    set(app, "linker_use_indirect_files", QStringLiteral("No"));
    QFile source(directory.filePath(QStringLiteral("main.c")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("int main(void) { return 7; }\n");
    source.close();
    // One recorder serves both calls, so its commands end up as the compile followed by the link.
    StepRecorder builder;
    system->buildStepCommands(cFile, kDebug, 2, QStringLiteral("main.o"), directory.filePath(QStringLiteral("main.o")),
                              {QStringLiteral("main.c")}, &builder, 0, false, false);
    ASSERT_EQ(builder.commands.size(), 1);
    // "Level 3" gives -g3 in the cross compile test above, but a host build is to get plain -g.
    EXPECT_TRUE(builder.commands[0].contains(QStringLiteral("-g")));
    EXPECT_FALSE(builder.commands[0].contains(QStringLiteral("-g3")));
    set(app, "is_cpp_project", QStringLiteral("No"));
    system->buildStepCommands(app, kDebug, 7, QStringLiteral("app"), directory.filePath(QStringLiteral("app")),
                              {QStringLiteral("main.o")}, &builder, 0, false, false);
    ASSERT_EQ(builder.commands.size(), 2);
    // Runs the commands in recorded order, as the link needs the main.o that the compile leaves in
    // the project directory.
    for (const QStringList &command : builder.commands) {
        EXPECT_FALSE(command.join(QLatin1Char(' ')).contains(QLatin1String("-T")))
            << command.join(QLatin1Char(' ')).toStdString();
        QProcess process;
        process.setWorkingDirectory(directory.path());
        process.start(command.front(), command.mid(1));
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    // 7 is the value main returns. QProcess::execute gives a negative number if the program cannot
    // start or crashes, so this shows that it ran to its end.
    EXPECT_EQ(QProcess::execute(directory.filePath(QStringLiteral("app")), {}), 7);
}
