// The preprocess and syntax-check commands of single sources: their shape, and runs of them with the
// cross GCC's front ends and Clang on a small project.
#include "ARMSystemFixture.h"
#include "Builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Runs each command as the IDE's builder does and keeps its title, arguments and outcome.
class RunningBuilder : public Builder
{
public:
    // Titles are kept even when run is false, so tests can check them without starting a process.
    void beginStep(ProjectElement *, const QString &title, const QString &, int) override { titles << title; }
    void runCommand(const QString &directory, const QStringList &arguments, const QString &) override
    {
        // Recorded before the test of run, so the command's shape is available either way. With
        // run on, commands, exitCodes and errors grow together, and one index means the same
        // command in all three.
        commands << arguments;
        if (!run)
            return;
        QProcess process;
        // Relative names in a command, such as the include directory inc, resolve against this
        // directory.
        process.setWorkingDirectory(directory);
        // The first argument is the program and the rest are passed without a shell, so they need
        // no quoting.
        process.start(arguments.first(), arguments.mid(1));
        // False when the program couldn't start or is still running after 60 seconds.
        const bool finished = process.waitForFinished(60000);
        // -1 stands for a process that didn't start, ran out of time or crashed; exitCode has no
        // meaning after a crash and mustn't be taken for success.
        exitCodes << (finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1);
        // Added for a failed process too, or the indexes would no longer match those of commands.
        errors << QString::fromLocal8Bit(process.readAllStandardError());
    }
    // Off by default, because the paths given in SetUp are only there to be compared.
    bool run = false;
    QStringList titles;
    QList<QStringList> commands;
    QList<int> exitCodes;
    QStringList errors;
};

class ARMSingleFileCommandsTest : public ARMSystemFixture
{
protected:
    void SetUp() override
    {
        // Must come first, since the lines below already use macros and set.
        ARMSystemFixture::SetUp();
        // Fixed paths let a test compare the start of a command on a machine without the
        // toolchain. useInstalledFrontEnds replaces them for the tests that run something.
        macros.setValue(QStringLiteral("CC1"), QStringLiteral("/tc/cc1"));
        macros.setValue(QStringLiteral("CC1PLUS"), QStringLiteral("/tc/cc1plus"));
        macros.setValue(QStringLiteral("CLANG"), QStringLiteral("/llvm/clang"));
        set({{"arm_core_type", "Cortex-M4"}, {"arm_fpu_type", "FPv4-SP-D16"}});
    }
    // Returns the path the command writes to. With an empty output the project system chooses that
    // path itself.
    QString preprocess(ProjectElement *file, bool definitionsOnly = false, const QString &output = QString())
    {
        // Through the interface every program holds.
        ProjectSystem &projectSystem = *system;
        return projectSystem.preprocessCommand(file, debug, definitionsOnly, output, &builder);
    }
    // The program macros name the cross GCC's front ends and Clang; false when either is missing.
    bool useInstalledFrontEnds()
    {
        // Both programs are looked up before a macro changes, so a false result leaves the paths
        // from SetUp in place.
        const QString gcc = QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-gcc"));
        const QString clang = QStandardPaths::findExecutable(QStringLiteral("clang-14"));
        if (gcc.isEmpty() || clang.isEmpty())
            return false;
        // Front ends normally aren't on the search path, so the GCC driver is asked where its own
        // are. The answer ends in a line break, which trimmed removes.
        const auto frontEnd = [&](const char *name) {
            QProcess process;
            process.start(gcc, {QStringLiteral("-print-prog-name=") + QLatin1String(name)});
            process.waitForFinished();
            return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
        };
        macros.setValue(QStringLiteral("CC1"), frontEnd("cc1"));
        macros.setValue(QStringLiteral("CC1PLUS"), frontEnd("cc1plus"));
        macros.setValue(QStringLiteral("CLANG"), clang);
        return true;
    }
    // GoogleTest creates a new fixture for each test, so its lists start empty.
    RunningBuilder builder;
};

TEST_F(ARMSingleFileCommandsTest, APreprocessRunsTheFrontEndIntoTheIntermediateDirectory)
{
    const QString output = preprocess(cFile);
    EXPECT_TRUE(output.endsWith(QLatin1String("/main_PP.c"))) << output.toStdString();
    // Stops the test here if nothing was recorded, because first needs a list that isn't empty.
    ASSERT_EQ(builder.commands.size(), 1);
    const QStringList command = builder.commands.first();
    EXPECT_EQ(builder.titles, QStringList{"Preprocessing main.c"});
    // Messages on single lines are an ARM default.
    EXPECT_EQ(command.mid(0, 6), QStringList({"/tc/cc1", "-fmessage-length=0", "-fdiagnostics-color=never",
                                              "-fdiagnostics-show-caret", "-E", "-quiet"}));
    EXPECT_TRUE(command.contains(QStringLiteral("-mcpu=cortex-m4"))) << command.join(' ').toStdString();
    // Turns off the compiler's standard header directories, so headers come only from the
    // directories the command names.
    EXPECT_TRUE(command.contains(QStringLiteral("-nostdinc")));
    EXPECT_EQ(command.mid(command.size() - 3), QStringList({directory.path() + "/main.c", "-o", output}));

    preprocess(cFile, true);
    // Four arguments come before it, so -dM takes index 4 and pushes -E to 5. It makes the
    // compiler print macro definitions in place of the preprocessed text.
    EXPECT_EQ(builder.commands.last().mid(4, 2), QStringList({"-dM", "-E"}));

    // A C++ source takes its language options once, as its compile does.
    preprocess(cppFile);
    // Counting also catches an option that was added twice, which contains would miss.
    EXPECT_EQ(builder.commands.last().count(QStringLiteral("-fno-rtti")), 1) << builder.commands.last().join(' ').toStdString();

    // Sources of one name in two folders preprocess into files of their own, beside their objects.
    ProjectElement *one = system->addFile(app, QStringLiteral("one/main.c"));
    const QString first = preprocess(one);
    // Keeping the folder one in the path separates this result from that of the other main.c; with
    // a shared path the later run would overwrite the earlier one.
    EXPECT_TRUE(first.endsWith(QLatin1String("/one/main_PP.c"))) << first.toStdString();
    EXPECT_EQ(QFileInfo(first).path(), QFileInfo(system->outputFilePath(one, debug, true)).path());
    EXPECT_TRUE(preprocess(cFile).endsWith(QLatin1String("/main_PP.c")));
    EXPECT_NE(preprocess(cFile), first);
}

TEST_F(ARMSingleFileCommandsTest, AFileThatProvidesAModuleIsTitledByTheModule)
{
    ProjectElement *shapes = system->addFile(app, QStringLiteral("shapes.cpp"));
    // The entry is made by hand, with no scan of the source, and the file name shapes.cpp then
    // gives way to the module name in both titles.
    system->providedModules.insert(shapes, QStringLiteral("geometry.shapes"));
    preprocess(shapes);
    system->syntaxCheckCommand(shapes, debug, &builder);
    EXPECT_EQ(builder.titles,
              QStringList({"Preprocessing geometry.shapes", "Checking Syntax geometry.shapes"}));
}

TEST_F(ARMSingleFileCommandsTest, TheAssemblerVariantDecidesThePreprocessTheCompilerVariantTheSyntaxCheck)
{
    set({{"arm_compiler_variant", "clang"}, {"arm_assembler_variant", "gcc"},
         {"compiler_set_message_length_to_zero", "No"}});
    // The assembler variant is gcc, so cc1 runs with -lang-asm although the compiler variant is
    // clang. The message length option is switched off above, which moves -lang-asm up to index 1.
    preprocess(asmFile);
    EXPECT_EQ(builder.commands.last().mid(0, 6), QStringList({"/tc/cc1", "-lang-asm", "-fdiagnostics-color=never",
                                                              "-fdiagnostics-show-caret", "-E", "-quiet"}));
    // The same file goes to Clang this time, because the syntax check follows the compiler
    // variant.
    system->syntaxCheckCommand(asmFile, debug, &builder);
    const QStringList check = builder.commands.last();
    EXPECT_EQ(check.mid(0, 2), QStringList({"/llvm/clang", "-cc1"}));
    EXPECT_TRUE(check.contains(QStringLiteral("assembler-with-cpp")));
    // That option belongs to GCC's front end and mustn't carry over to Clang's.
    EXPECT_FALSE(check.contains(QStringLiteral("-quiet")));
    EXPECT_EQ(builder.titles.last(), QStringLiteral("Checking Syntax start.s"));
    // The text is thrown away; what counts is the messages and the exit code.
    EXPECT_EQ(check.mid(check.size() - 4), QStringList({"-E", directory.path() + "/start.s", "-o", "/dev/null"}))
        << "assembly is checked by its preprocessing";
    system->syntaxCheckCommand(cFile, debug, &builder);
    // A C source is parsed without producing a file, so the command ends with the source and has
    // no -o.
    EXPECT_EQ(builder.commands.last().mid(builder.commands.last().size() - 2),
              QStringList({"-fsyntax-only", directory.path() + "/main.c"}));
}

TEST_F(ARMSingleFileCommandsTest, SourcesArePreprocessedAndCheckedWithTheHeaderTheirCompileIncludes)
{
    // The compile gives every other source the precompiled header, so these commands see the same text.
    ProjectElement *header = system->addFile(app, QStringLiteral("stdafx.h"));
    set({{"gcc_enable_precompiled_header", "Yes"}});
    set({{"gcc_precompiled_header", "Yes"}}, header);
    // The header must follow -include directly. A missing option gives -1, which has to be ruled
    // out before index 0 is read, and value returns an empty string when nothing follows.
    const auto includesHeader = [](const QStringList &command) {
        const int at = command.indexOf(QStringLiteral("-include"));
        return at >= 0 && command.value(at + 1) == QLatin1String("stdafx.h");
    };
    system->syntaxCheckCommand(cppFile, debug, &builder);
    EXPECT_TRUE(includesHeader(builder.commands.last())) << builder.commands.last().join(' ').toStdString();
    preprocess(cFile);
    EXPECT_TRUE(includesHeader(builder.commands.last()));
    // The header is itself the source of the precompiled header, so it mustn't include itself.
    system->syntaxCheckCommand(header, debug, &builder);
    EXPECT_FALSE(includesHeader(builder.commands.last()));
    // C declarations would be no use to the assembler, so assembly goes without the header.
    preprocess(asmFile);
    EXPECT_FALSE(includesHeader(builder.commands.last()));
}

TEST_F(ARMSingleFileCommandsTest, TheCompilerDriverAndExternalGCCTakeTheDriverForm)
{
    set({{"use_compiler_driver", "Yes"}, {"arm_compiler_variant", "clang"}});
    const QString output = preprocess(cppFile);
    QStringList command = builder.commands.last();
    EXPECT_EQ(command.first(), QStringLiteral("$(CorvelDir)/bin/ccfront++").replace("$(CorvelDir)", "/opt/quenmark"));
    // The driver form names the source relative to the project, where the front-end form gives the
    // full path.
    EXPECT_EQ(command.mid(command.size() - 4), QStringList({"-clang", "util.cpp", "-o", output}));
    // The compile's target, data-type and optimisation options decide the predefined macros too.
    set({{"gcc_optimization_level", "Level 1"}, {"gcc_short_enum", "Int Size"}});
    preprocess(cppFile);
    command = builder.commands.last();
    // Level 1 becomes -O1 and Int Size becomes -fno-short-enums. GCC defines __OPTIMIZE__ for the
    // first, so without these options the output could take other conditional branches than the
    // compile.
    for (const char *option : {"-mcpu=cortex-m4", "-fno-short-enums", "-O1"})
        EXPECT_TRUE(command.contains(QLatin1String(option))) << option;
    set({{"arm_compiler_variant", "gcc"}});
    preprocess(cFile, true);
    command = builder.commands.last();
    // In the driver form -dM follows -E, the reverse of the front-end form.
    EXPECT_EQ(command.mid(1, 3), QStringList({"-c", "-E", "-dM"}));
    // A null string equals an empty one in Qt, so this finds any blank entry left by an option
    // that isn't set.
    EXPECT_FALSE(command.contains(QString())) << "no empty argument";
    set({{"use_external_gcc", "Yes"}, {"use_clang_not_gcc", "Yes"}, {"gcc_target", "arm-none-eabi"},
         {"clang_multi_lib_config", "multilib.yaml"}});
    preprocess(cppFile);
    // Only the C++ command carries the library configuration; the C command below has the target
    // but not this option.
    EXPECT_TRUE(builder.commands.last().contains(QStringLiteral("--multi-lib-config=multilib.yaml")));
    preprocess(cFile);
    // The words are joined first because the option carries a value after its equals sign, and
    // contains on the list matches whole words only.
    EXPECT_FALSE(builder.commands.last().join(' ').contains(QLatin1String("--multi-lib-config")));
    EXPECT_TRUE(builder.commands.last().contains(QStringLiteral("--target=arm-none-eabi")));
}

TEST_F(ARMSingleFileCommandsTest, ARequestedOutputIsWrittenAndIsTheDependencyTarget)
{
    // Nothing runs in this test, so the pp directory doesn't need to exist.
    const QString requested = directory.path() + QStringLiteral("/pp/main.i");
    EXPECT_EQ(preprocess(cFile, false, requested), requested);
    const QStringList command = builder.commands.last();
    // -MQ names the target of the dependency rule, which must be the file really written. If it
    // were missing, indexOf would give -1 and at(0) the program name, so the comparison would
    // still fail.
    EXPECT_EQ(command.at(command.indexOf(QStringLiteral("-MQ")) + 1), requested);
    EXPECT_EQ(command.last(), requested);
}

// A small project: a header of its own, C, C++ and assembly sources.
void writeProject(const QString &root)
{
    // Opening a file for writing doesn't create its directory, so inc must exist before config.h
    // is written.
    QDir().mkpath(root + QStringLiteral("/inc"));
    // BOARD is defined in none of these files and config.h lies in inc, so main.c compiles only if
    // both the definitions and the include directories reach the command.
    for (const auto &[name, text] : {
             std::pair<const char *, const char *>{"inc/config.h", "#define ANSWER 42\n"},
             {"main.c", "#include \"config.h\"\nint answer(void) { return ANSWER + BOARD; }\n"},
             {"util.cpp", "#include \"config.h\"\nstruct S { int f() const { return ANSWER; } };\n"
                          "int use() { return S().f(); }\n"},
             {"start.s", "#include \"config.h\"\n\t.syntax unified\n\t.thumb\n\t.text\n\tmovs r0, #ANSWER\n"}}) {
        QFile file(root + QLatin1Char('/') + QLatin1String(name));
        // A failure here leaves only this function; the calling test goes on, already marked as
        // failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
}

TEST_F(ARMSingleFileCommandsTest, EveryCommandRunsWithTheCrossGCCAndClang)
{
    if (!useInstalledFrontEnds())
        GTEST_SKIP() << "arm-none-eabi-gcc and clang-14 are needed";
    writeProject(directory.path());
    set({{"c_user_include_directories", "inc"}, {"c_preprocessor_definitions", "BOARD=1"}});
    // Switched on once the sources, properties and program paths are in place.
    builder.run = true;
    // Each round runs nine commands: for each of three sources a preprocess, a list of definitions
    // and a syntax check.
    for (const char *variant : {"gcc", "clang"}) {
        set({{"arm_compiler_variant", variant}, {"arm_assembler_variant", variant}});
        for (ProjectElement *file : {cFile, cppFile, asmFile}) {
            const QString output = preprocess(file);
            QFile result(output);
            ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << output.toStdString();
            const QByteArray text = result.readAll();
            // Each source uses ANSWER, which must have become 42. The search respects case, so the
            // function answer in main.c doesn't disturb it.
            EXPECT_FALSE(text.contains("ANSWER")) << variant << " " << output.toStdString();
            preprocess(file, true);
            system->syntaxCheckCommand(file, debug, &builder);
        }
        // The loop below uses one index for three lists, so a command without a result has to stop
        // the test first.
        ASSERT_EQ(builder.exitCodes.size(), builder.commands.size());
        for (int i = 0; i < builder.commands.size(); ++i)
            EXPECT_EQ(builder.exitCodes.at(i), 0) << builder.commands.at(i).join(' ').toStdString() << "\n"
                                                  << builder.errors.at(i).toStdString();
        // The second round checks its own commands from index 0; what is left here would be
        // counted again.
        builder.commands.clear();
        builder.exitCodes.clear();
        builder.errors.clear();
    }
}

TEST_F(ARMSingleFileCommandsTest, ASyntaxCheckReadsTheSourceAsItsCompileDoes)
{
    // The check starts as the compile does: with its language standard, exceptions and run-time types.
    if (!useInstalledFrontEnds())
        GTEST_SKIP() << "arm-none-eabi-gcc and clang-14 are needed";
    // Each source passes under one setting only: main.c stops with an error unless the standard is
    // C99, and util.cpp throws, which both compilers reject when exceptions are off.
    for (const auto &[name, text] : {std::pair<const char *, const char *>{
                                         "main.c", "#if __STDC_VERSION__ != 199901L\n#error not C99\n#endif\n"},
                                     {"util.cpp", "int f() { throw 1; }\n"}}) {
        QFile file(directory.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    builder.run = true;
    for (const char *variant : {"gcc", "clang"}) {
        set({{"arm_compiler_variant", variant}, {"gcc_c_language_standard", "None"},
             {"cpp_enable_exceptions", "Yes"}});
        for (ProjectElement *file : {cFile, cppFile})
            system->syntaxCheckCommand(file, debug, &builder);
        set({{"gcc_c_language_standard", "c99"}, {"cpp_enable_exceptions", "No"}});
        for (ProjectElement *file : {cFile, cppFile})
            system->syntaxCheckCommand(file, debug, &builder);
        QList<bool> passed;
        // A process that didn't finish is stored as -1 and counts as not passed.
        for (int exitCode : builder.exitCodes)
            passed << (exitCode == 0);
        // The order is main.c and util.cpp under the first settings, then both under the second.
        // Without a chosen standard main.c fails and the throw passes; with c99 and exceptions off
        // it is the other way round.
        EXPECT_EQ(passed, QList<bool>({false, true, true, false}))
            << variant << '\n' << builder.commands.value(2).join(' ').toStdString() << '\n'
            << builder.commands.value(3).join(' ').toStdString();
        builder.commands.clear();
        builder.exitCodes.clear();
        builder.errors.clear();
    }
}

// Every file below the directory, relative to it.
QStringList treeListing(const QString &root)
{
    // Hidden files are listed as well, so a stray one shows up in a comparison; directories
    // aren't.
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order, and the listings are compared as whole lists.
    files.sort();
    return files;
}

TEST_F(ARMSingleFileCommandsTest, ACleanRemovesExactlyThePreprocessorOutputThePeersWrote)
{
    // Only GCC is looked up here, as useInstalledFrontEnds would skip the test on a machine
    // without Clang.
    const QString gcc = QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-gcc"));
    if (gcc.isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is needed";
    QProcess process;
    process.start(gcc, {QStringLiteral("-print-prog-name=cc1")});
    process.waitForFinished();
    const QString cc1 = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    macros.setValue(QStringLiteral("CC1"), cc1);
    // The C++ front end lies beside cc1, and its name is the same with plus at the end.
    macros.setValue(QStringLiteral("CC1PLUS"), cc1 + QStringLiteral("plus"));
    writeProject(directory.path());
    set({{"c_user_include_directories", "inc"}, {"c_preprocessor_definitions", "BOARD=1"},
         {"arm_keep_preprocessor_output", "Yes"}, {"arm_preprocess_assembly_code", "Yes"}});
    // Taken after the sources are written and before anything runs, so it is the state a clean has
    // to restore.
    const QStringList before = treeListing(directory.path());
    builder.run = true;
    for (ProjectElement *file : {cFile, cppFile, asmFile})
        preprocess(file);
    ASSERT_EQ(builder.exitCodes, QList<int>({0, 0, 0})) << builder.errors.join('\n').toStdString();
    const QStringList built = treeListing(directory.path());
    // One new file for each of the three sources; any other file left behind by a run would fail
    // here.
    ASSERT_EQ(built.size(), before.size() + 3);
    QStringList cleaned;
    // Each source goes with the action of its own language: 2 for C, 3 for C++ and 4 for assembly.
    // cleanFiles only adds names to cleaned, and the files are removed below.
    for (const auto &[file, action] : {std::pair{cFile, 2}, std::pair{cppFile, 3}, std::pair{asmFile, 4}})
        system->cleanFiles(file, debug, action, system->outputPathFor(action, file, debug, true), cleaned);
    // Removing a file that doesn't exist returns false, so a name too many fails here, while a
    // missing name leaves its file in the last listing.
    for (const QString &file : cleaned)
        EXPECT_TRUE(QFile::remove(file)) << file.toStdString();
    EXPECT_EQ(treeListing(directory.path()), before);
}

} // namespace

namespace {

using ARMClangArgumentsTest = ARMSystemFixture;

TEST_F(ARMClangArgumentsTest, CppFilesRunSingleThreadedBetweenTheGCCListAndTheGNUVersion)
{
    set({{"arm_core_type", "Cortex-M4"}});
    const QStringList c = system->clangArguments(cFile, debug);
    EXPECT_EQ(c.first(), QStringLiteral("-U__clang__")) << "GCC compiles this project";
    EXPECT_FALSE(c.contains(QStringLiteral("-mthread-model")));
    // Marks where the target options begin: all that follows this entry must equal the list built
    // below.
    const int version = c.indexOf(QStringLiteral("-fgnuc-version=15.2.1"));
    ASSERT_GE(version, 0);
    QStringList target;
    // The qualified name calls this class's own version, even if a derived class overrides it.
    system->ARMPlatformProjectSystem::clangDriverTargetOptions(cFile, debug, target);
    // An empty list would match an empty tail and prove nothing, and first is called on it at the
    // end.
    ASSERT_FALSE(target.isEmpty());
    EXPECT_EQ(c.mid(version + 1), target);

    const QStringList cpp = system->clangArguments(cppFile, debug);
    const int thread = cpp.indexOf(QStringLiteral("-mthread-model"));
    // At least 1, because the comparison below starts one entry before it.
    ASSERT_GE(thread, 1);
    // -Xclang passes on just the one argument after it, so the option and its value each need
    // their own.
    EXPECT_EQ(cpp.mid(thread - 1, 5),
              QStringList({"-Xclang", "-mthread-model", "-Xclang", "single", "-fgnuc-version=15.2.1"}));
    EXPECT_FALSE(system->clangArguments(asmFile, debug).contains(QStringLiteral("single")));
    // Without a file there is nothing to derive options from, and the list is empty.
    EXPECT_TRUE(system->clangArguments(nullptr, debug).isEmpty());

    // The language server's options of a file carry the same arguments: the ARM target, the GNU
    // version and, for C++, the thread model.
    const QStringList serverCpp = system->languageOptions(cppFile, debug);
    // Checks that each word is present but not its position, since the server's list may hold
    // other options between them.
    for (const QString &word : cpp)
        EXPECT_TRUE(serverCpp.contains(word)) << word.toStdString();
    EXPECT_TRUE(serverCpp.contains(QStringLiteral("-mthread-model")));
    const QStringList serverC = system->languageOptions(cFile, debug);
    EXPECT_TRUE(serverC.contains(QStringLiteral("-fgnuc-version=15.2.1")));
    EXPECT_FALSE(serverC.contains(QStringLiteral("-mthread-model")));
    EXPECT_TRUE(serverC.contains(target.first()));
}

} // namespace
