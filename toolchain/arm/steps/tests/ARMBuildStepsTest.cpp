// The commands of the ARM build steps as the builder receives them, for the choices that change
// their order, their files and their errors.
#include "ARMSystemFixture.h"
#include "StepRecorder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
// Errors and warnings join the recorded calls, so a test sees where in the step they came.
class ARMStepRecorder : public StepRecorder
{
public:
    // The prefix keeps the kinds of entry apart in one ordered list, so a test can check that an
    // error falls between a step's "begin" and its "end".
    void error(const QString &text) override { calls.append(QStringLiteral("error ") + text); }
    void warning(const QString &text) override { calls.append(QStringLiteral("warning ") + text); }
    // Gives the first recorded command whose program path ends with the text, or an empty list.
    // The slash in "/ld" matters: it matches "/bin/ld" but not a program such as "/bin/gold".
    QStringList commandWith(const QString &program) const
    {
        // value(0) gives an empty string for an empty command, where at(0) would assert.
        for (const QStringList &command : commands)
            if (command.value(0).endsWith(program))
                return command;
        return {};
    }
};

// A test sets properties, sends a request to the project system and reads what the recorder took
// down. Commands are recorded and not run, so a file that a step would produce exists only if the
// test writes it.
class ARMBuildStepsTest : public ARMSystemFixture
{
protected:
    // The expected lists in the tests are written against this baseline: quiet tools, relative
    // names and "Debug" as the intermediate directory. A test that needs something else overrides
    // the property after this has run.
    void SetUp() override
    {
        ARMSystemFixture::SetUp();
        set({{"arm_core_type", "Cortex-M3"}, {"build_quietly", "Yes"}, {"arm_supply_absolute_file_path", "No"},
             {"build_intermediate_directory", "Debug"}, {"arm_preprocess_assembly_code", "No"}});
        // The installation the fixture names has no Clang: one this host can run stands in.
        macros.setValue(QStringLiteral("CLANG"), QStringLiteral("/bin/true"));
    }
    // The absolute name of a file in the project directory, for files that must exist on disk and
    // for comparing with the absolute paths the steps produce.
    QString path(const QString &name) const { return directory.path() + QLatin1Char('/') + name; }
    // A failed assertion here returns from this helper alone, and the calling test goes on. QFile
    // does not create directories, so one named in the path has to exist beforehand.
    void writeFile(const QString &name, const QByteArray &text = "x")
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // One request, recorded afresh; the object or executable is named as the engine names it.
    void request(ProjectElement *element, int kind, const QStringList &inputs, unsigned flags = 0)
    {
        // A fresh recorder makes commands.value(0) the first command of this request. Lists that a
        // test copied out earlier are values of their own and stay valid.
        recorder = ARMStepRecorder();
        // Links and archives have fixed names; other kinds take the first input's name up to its
        // first dot, so "util.cpp" gives "Debug/util.o".
        const QString output = kind == StandardProjectSystem::LinkExecutable      ? QStringLiteral("Debug/App.elf")
                               : kind == StandardProjectSystem::ArchiveLibrary ? QStringLiteral("Debug/App.a")
                                                                        : QStringLiteral("Debug/") +
                                                                              QFileInfo(inputs.value(0)).baseName() +
                                                                              QStringLiteral(".o");
        // The output goes in twice, once as the engine names it and once as an absolute path. That
        // is why commands can show "Debug/main.o" while the recorded calls show the full path.
        system->buildStepCommands(element, debug, kind, output, path(output), inputs, &recorder, flags, false, false);
    }
    // The tests pass 0x200 as flags to export without making directories, and 0x2 to force the
    // linker script to be made again.
    void link(const QStringList &objects = {QStringLiteral("Debug/main.o")}, unsigned flags = 0)
    {
        request(app, StandardProjectSystem::LinkExecutable, objects, flags);
    }
    // A project that links with a script of its own, so that no script is generated.
    void useOwnScript()
    {
        // With a generated script the linker's command might not be the first one, and tests that
        // read commands.value(0) after a link rely on that position.
        writeFile(QStringLiteral("app.ld"));
        set({{"link_use_linker_script_file", "Yes"}, {"link_linker_script_file", "app.ld"}});
    }
    // Goes through the property class on the application element instead of through a property
    // name, and stores the value exactly as spelled.
    void setLinker(const char *variant)
    {
        system->setElementPropertyValue(app, system->armLinkerVariant, debug, QString::fromLatin1(variant));
    }

    // Holds the latest request only, because request replaces it; tests that call
    // buildStepCommands themselves reset it by hand.
    ARMStepRecorder recorder;
};

// Three forms meet in one compile: the source and the assembly file become absolute, while the
// object keeps the relative name it had in the request.
TEST_F(ARMBuildStepsTest, InAbsoluteModeTheSourceAndIntermediateFilesAreAbsolute)
{
    set({{"arm_supply_absolute_file_path", "Yes"}});
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    const QStringList compile = recorder.commands.value(0);
    EXPECT_TRUE(compile.contains(path("main.c")));
    EXPECT_EQ(compile.mid(compile.size() - 2), (QStringList{"-o", path("Debug/main.asm")}));
    // The last three arguments of the assembler command are its input and output, so the check
    // does not depend on how many options come before them.
    EXPECT_EQ(recorder.commands.value(1).mid(recorder.commands.value(1).size() - 3),
              (QStringList{path("Debug/main.asm"), "-o", "Debug/main.o"}))
        << "the object stays as the engine names it";
}

TEST_F(ARMBuildStepsTest, AnExportingRequestIssuesItsCommandsAndMakesNoDirectory)
{
    set({{"build_intermediate_directory", "Fresh/Obj"}, {"generate_stack_sizes", "Yes"}});
    // Flag 0x200 asks for the commands without touching the disk. The three commands are the
    // compiler, the stack size tool and the assembler.
    request(cppFile, StandardProjectSystem::CompileCpp, {QStringLiteral("util.cpp")}, 0x200);
    EXPECT_EQ(recorder.commands.size(), 3);
    useOwnScript();
    // The link is exported too, since it names files of its own in the intermediate directory and
    // could create that directory as well.
    link({QStringLiteral("Fresh/Obj/util.o")}, 0x200);
    EXPECT_FALSE(recorder.commandWith("/ld").isEmpty());
    // Both names are checked: "Fresh" is where the intermediate files belong and "Debug" is where
    // the request puts its output.
    EXPECT_FALSE(QFileInfo::exists(path("Fresh")));
    EXPECT_FALSE(QFileInfo::exists(path("Debug")));
}

TEST_F(ARMBuildStepsTest, OnlyTheSourceKindsLinkAndArchiveGiveSteps)
{
    // These kinds must stay silent altogether: calls holds the begin and end entries too, so an
    // empty list means that not even an empty step was opened.
    for (int kind : {0, 1, 5, 6}) {
        request(app, kind, {QStringLiteral("main.c")});
        EXPECT_TRUE(recorder.calls.isEmpty()) << kind;
    }
    // Archiving gives the contrast to the silent kinds, which shows that the requests above were
    // not empty for some other reason.
    request(app, StandardProjectSystem::ArchiveLibrary, {QStringLiteral("Debug/main.o")});
    EXPECT_EQ(recorder.calls.value(0), "begin Archiving 'App.a'");
}

// The property is set on one file. The C file goes to the driver, and the C++ file beside it,
// which does not inherit the setting, still goes straight to cc1plus.
TEST_F(ARMBuildStepsTest, AFileBuiltThroughTheCompilerDriverLeavesTheOthersToTheFrontEnds)
{
    set({{"use_compiler_driver", "Yes"}}, cFile);
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    EXPECT_TRUE(recorder.commands.value(0).value(0).endsWith("ccfront")) << recorder.calls.join('\n').toStdString();
    request(cppFile, StandardProjectSystem::CompileCpp, {QStringLiteral("util.cpp")});
    EXPECT_TRUE(recorder.commands.value(0).value(0).endsWith("cc1plus"));
}

// The order is the point here. stacksum reads the assembly, the ".su" and the ".ci" file, so the
// last two go right after it, but the assembly has to stay until the assembler has read it.
TEST_F(ARMBuildStepsTest, AGccCppCompileSumsStackSizesAssemblesAndDeletesItsIntermediateFiles)
{
    set({{"generate_stack_sizes", "Yes"}});
    request(cppFile, StandardProjectSystem::CompileCpp, {QStringLiteral("util.cpp")});
    // This string hides the fixture's project element of the same name for the rest of the test.
    const QString asmFile = path("Debug/util.asm");
    const QString object = path("Debug/util.o");
    // A "run" entry shows the program and the file it is said to produce. stacksum has nothing
    // after the arrow because no produced file is named for it.
    EXPECT_EQ(recorder.calls,
              (QStringList{"begin Compiling 'util.cpp'", "run /opt/quenmark/gcc/arm-none-eabi/bin/cc1plus -> " + asmFile,
                           "run /opt/quenmark/bin/stacksum -> ", "remove " + path("Debug/util.su"),
                           "remove " + path("Debug/util.ci"), "run /opt/quenmark/gcc/arm-none-eabi/bin/as -> " + object,
                           "remove " + asmFile, "end"}));
    const QStringList compile = recorder.commands.value(0);
    EXPECT_TRUE(compile.contains("-fcallgraph-info"));
    // The base name is given without its extension, as the auxiliary files "util.su" and "util.ci"
    // are named.
    EXPECT_EQ(compile.mid(compile.indexOf("-dumpbase"), 2), (QStringList{"-dumpbase", "util"}));
    EXPECT_EQ(compile.mid(compile.size() - 2), (QStringList{"-o", "Debug/util.asm"}));
    // The recorded calls above hold absolute paths, but the command itself names the same files
    // relative to the project directory.
    EXPECT_EQ(recorder.commands.value(1).mid(1), (QStringList{"Debug/util.asm", "Debug/util.su", "Debug/util.ci"}));

    // For C the command shrinks to three items: the program, the assembly and the ".su" file.
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    EXPECT_FALSE(recorder.commands.value(0).contains("-fcallgraph-info"));
    EXPECT_EQ(recorder.commands.value(1).size(), 3) << "a C file has no call graph";
}

// One compile runs two tools, and an option declared for the assembler has to reach the second and
// stay away from the first.
TEST_F(ARMBuildStepsTest, TheCompilersAssemblyIsAssembledWithTheAssemblerOptionsOfTheGenericOptionsFile)
{
    // The option defaults to "Yes", so it takes effect without the project setting it, and its
    // "No" value maps to no option.
    writeFile(QStringLiteral("asm_options.xml"),
              "<options><property tool=\"assembler\" name=\"asm_fatal\" type=\"Enumeration\" group=\"A\" "
              "short=\"Fatal\" long=\"l\" default=\"Yes\" order=\"0\"><enum value=\"Yes\" option=\"--fatal-warnings\"/>"
              "<enum value=\"No\" option=\"\"/></property></options>");
    set({{"build_generic_options_file_name", path(QStringLiteral("asm_options.xml")).toUtf8().constData()}});
    // The file has to be written and named in the project before this call, which selects the
    // options for the element and configuration.
    system->selectGenericOptions(cFile, debug);
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    EXPECT_FALSE(recorder.commands.value(0).contains("--fatal-warnings")) << "the compiler proper takes none";
    // After a compile the assembler options stand at the very end, behind the output name.
    EXPECT_EQ(recorder.commands.value(1).last(), "--fatal-warnings");
    // A preprocessed assembly source gets them after the source, before its output.
    set({{"arm_preprocess_assembly_code", "Yes"}});
    // Here the same option sits between source and output, so its place depends on whether the
    // assembly came from the compiler or from a source file.
    request(asmFile, StandardProjectSystem::Assemble, {QStringLiteral("start.s")});
    const QStringList preprocess = recorder.commands.value(0);
    EXPECT_EQ(preprocess.mid(preprocess.indexOf("start.s") + 1, 2), (QStringList{"--fatal-warnings", "-o"}));
}

// Both options default to "Yes" and both are for the linker, but the second is limited to the
// "brannoc" variant. With the default GNU linker it must not appear.
TEST_F(ARMBuildStepsTest, TheLinkerTakesTheLinkerOptionsOfItsKindFromTheGenericOptionsFile)
{
    useOwnScript();
    writeFile(QStringLiteral("link_options.xml"),
              "<options><property tool=\"linker\" name=\"link_trace\" type=\"Enumeration\" group=\"L\" "
              "short=\"Trace\" long=\"l\" default=\"Yes\" order=\"0\"><enum value=\"Yes\" option=\"--trace\"/>"
              "<enum value=\"No\" option=\"\"/></property>"
              "<property tool=\"linker\" name=\"link_brannoc_only\" type=\"Enumeration\" group=\"L\" "
              "short=\"B\" long=\"l\" default=\"Yes\" order=\"1\" variant=\"brannoc\">"
              "<enum value=\"Yes\" option=\"--brannoc-only\"/><enum value=\"No\" option=\"\"/></property></options>");
    set({{"build_generic_options_file_name", path(QStringLiteral("link_options.xml")).toUtf8().constData()}});
    system->selectGenericOptions(app, debug);
    link();
    const QStringList command = recorder.commands.value(0);
    // The assertion stops the test when the group is missing; otherwise the index below would be
    // -2.
    const int group = command.indexOf("--start-group");
    ASSERT_GT(group, 0) << command.join(' ').toStdString();
    // The option has to come directly before the input group, so it is in force when the linker
    // reads the objects.
    EXPECT_EQ(command.at(group - 1), "--trace");
    EXPECT_FALSE(command.contains("--brannoc-only"));
}

// Includes, macros and dependencies are dealt with by the preprocessing run. Passing them again to
// the compile of the finished text would be pointless, so the second command must be free of them.
TEST_F(ARMBuildStepsTest, KeptPreprocessorOutputIsCompiledWithoutIncludeMacroOrDependencyOptions)
{
    set({{"arm_keep_preprocessor_output", "Yes"}, {"c_user_include_directories", "inc"},
         {"c_preprocessor_definitions", "BOARD=1"}});
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    ASSERT_EQ(recorder.calls.value(0), "begin Preprocessing main.c");
    const QStringList preprocess = recorder.commands.value(0);
    EXPECT_TRUE(preprocess.contains("-Iinc") && preprocess.contains("-DBOARD=1") && preprocess.contains("-MD"));
    // The check is case-sensitive and by prefix: "-D" catches "-DBOARD=1" but lets "-dumpbase"
    // through.
    const QStringList compile = recorder.commands.value(1);
    for (const QString &item : compile)
        for (const char *dropped : {"-I", "-D", "-U", "-isystem", "-MD", "-MQ"})
            EXPECT_FALSE(item.startsWith(dropped)) << item.toStdString();
    // The preprocessed file is named absolutely and the assembly output relatively. Comparing from
    // "-fpreprocessed" to the end also shows that no option follows the output.
    const QString preprocessed = path("Debug/main_PP.c");
    EXPECT_EQ(compile.mid(compile.indexOf("-fpreprocessed")),
              (QStringList{"-fpreprocessed", preprocessed, "-o", "Debug/main.asm"}));
}

// The lists are separated by semicolons, so "-fno-common;-Wshadow" must arrive as two arguments.
// The options for C++ alone must not reach a C file.
TEST_F(ARMBuildStepsTest, AdditionalOptionsOfTheKindReachTheToolAndAMissingOptionsFileEndsThemOnly)
{
    set({{"c_additional_options", "-fno-common;-Wshadow"}, {"cpp_only_additional_options", "-fno-rtti"},
         {"asm_additional_options", "--gdwarf-sections"}, {"c_only_additional_options", "-Wcast-align"}});
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    // Copied out because the next request replaces the recorder; the list is used again after two
    // more requests.
    const QStringList c = recorder.commands.value(0);
    EXPECT_TRUE(c.contains("-fno-common") && c.contains("-Wshadow") && !c.contains("-fno-rtti"));
    request(cppFile, StandardProjectSystem::CompileCpp, {QStringLiteral("util.cpp")});
    EXPECT_TRUE(recorder.commands.value(0).contains("-fno-rtti"));
    request(asmFile, StandardProjectSystem::Assemble, {QStringLiteral("start.s")});
    EXPECT_TRUE(recorder.commands.value(0).contains("--gdwarf-sections"));

    // Shows that the option for C alone arrives while no options file is named, which gives
    // meaning to its absence further down.
    EXPECT_TRUE(c.contains("-Wcast-align"));

    // The error is reported, the options after the missing file are left out, and every command still runs.
    set({{"c_additional_options_from_file", "missing.opts"}, {"asm_additional_options_from_file", "missing.opts"},
         {"linker_additional_options_from_file", "missing.opts"}});
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    // The compiler and the assembler are both still issued, so the error does not cancel the step.
    ASSERT_EQ(recorder.commands.size(), 2);
    // "-Wshadow" comes from a list read before the options file and survives; "-Wcast-align"
    // belongs to a list read after it and is lost.
    EXPECT_TRUE(recorder.commands.value(0).contains("-Wshadow"));
    EXPECT_FALSE(recorder.commands.value(0).contains("-Wcast-align"));
    // The compile of a C file runs two tools, yet the missing file must be reported once and not
    // once per tool.
    EXPECT_EQ(recorder.calls.filter("error Additional options file").size(), 1);
    request(asmFile, StandardProjectSystem::Assemble, {QStringLiteral("start.s")});
    // The assembler's own list comes before its options file, so it is kept in the same way as the
    // C options above.
    EXPECT_TRUE(recorder.commands.value(0).contains("--gdwarf-sections"));
    EXPECT_EQ(recorder.calls.filter("error Additional options file").size(), 1);
    useOwnScript();
    link();
    // The linker's command has to be issued despite the missing file, with one error for this
    // request as well.
    EXPECT_FALSE(recorder.commandWith("/ld").isEmpty());
    EXPECT_EQ(recorder.calls.filter("error Additional options file").size(), 1);
}

// The header and the sources that use it take different routes: the header gives a ".gch" file and
// no object, and a source gives an object and names the header.
TEST_F(ARMBuildStepsTest, APrecompiledHeaderIsCompiledAloneAndIncludedByTheOthers)
{
    // The header becomes a project element of its own, so the second property can be set on it
    // alone while the first applies to the project.
    ProjectElement *header = system->addFile(app, QStringLiteral("all.h"));
    set({{"gcc_enable_precompiled_header", "Yes"}});
    set({{"gcc_precompiled_header", "Yes"}}, header);
    request(header, StandardProjectSystem::CompileC, {QStringLiteral("all.h")});
    // One command, since there is no assembly to pass on to an assembler.
    ASSERT_EQ(recorder.commands.size(), 1) << recorder.calls.join('\n').toStdString();
    const QStringList own = recorder.commands.value(0);
    // The compiler's normal output goes to "/dev/null" because the wanted result is the file named
    // by "--output-pch=".
    EXPECT_EQ(own.mid(own.size() - 4), (QStringList{"all.h", "--output-pch=all.h.gch", "-o", "/dev/null"}));
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    const QStringList other = recorder.commands.value(0);
    // "-Winvalid-pch" makes GCC warn when it finds the precompiled header but cannot use it,
    // instead of quietly reading the text.
    EXPECT_EQ(other.mid(other.size() - 3), (QStringList{"-include", "all.h", "-Winvalid-pch"}));
    EXPECT_EQ(other.count("-include"), 1) << "the header is not also forced in as text";
}

// The first pass writes the interface that importers read, the second the object for the link.
// Both start from the same source.
TEST_F(ARMBuildStepsTest, AClangModuleInterfaceUnitIsCompiledTwice)
{
    set({{"arm_compiler_variant", "clang"}, {"gcc_enable_modules", "Yes"}, {"is_cpp_module", "Yes"}});
    request(cppFile, StandardProjectSystem::CompileCpp, {QStringLiteral("util.cpp")});
    ASSERT_EQ(recorder.commands.size(), 2) << recorder.calls.join('\n').toStdString();
    const QStringList interfaceUnit = recorder.commands.value(0);
    EXPECT_TRUE(interfaceUnit.contains("-emit-module-interface"));
    EXPECT_EQ(interfaceUnit.last(), "Debug/util.pcm");
    EXPECT_TRUE(recorder.commands.value(1).contains("-emit-obj"));
    EXPECT_EQ(recorder.commands.value(1).last(), "Debug/util.o");

    // The module property is still set for the project at this point, so the single command shows
    // that the language of the file decides.
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    EXPECT_EQ(recorder.commands.size(), 1) << "a C file is no module";
}

// The name of the interface file is formed in three places: the command that writes it, the
// dependencies of the importer and the importer's own command. They must agree, or the importer
// would look for a file that is never written.
TEST_F(ARMBuildStepsTest, ClangModuleInterfacesAreNamedWhereTheirImportersLookForThem)
{
    // An intermediate directory whose name holds ".o" keeps it: only the object suffix becomes ".pcm".
    set({{"arm_compiler_variant", "clang"},
         {"gcc_enable_modules", "Yes"},
         {"build_intermediate_directory", "Debug.obj"}});
    set({{"is_cpp_module", "Yes"}}, cppFile);
    ProjectElement *user = system->addFile(app, QStringLiteral("user.cpp"));
    // The two maps are filled by hand in place of a scan of the sources: util.cpp provides "util",
    // and user.cpp requires the file that provides it.
    system->providedModules.insert(cppFile, QStringLiteral("util"));
    system->requiredModules.insert(user, {cppFile});
    // Asking the project system for the output shows the real directory in the name. Replacing
    // every ".o" in "Debug.obj/util.o" would give "Debug.pcmbj/util.pcm", and the checks below
    // would catch it.
    const QString object = system->outputPathFor(StandardProjectSystem::CompileCpp, cppFile, debug, false);
    ASSERT_EQ(object, "Debug.obj/util.o");
    // These requests bypass the helper, which always puts its output in "Debug", so the recorder
    // has to be reset here.
    recorder = ARMStepRecorder();
    system->buildStepCommands(cppFile, debug, StandardProjectSystem::CompileCpp, object, path(object), {"util.cpp"},
                              &recorder, 0, false, false);
    EXPECT_EQ(recorder.commands.value(0).last(), "Debug.obj/util.pcm");
    const QString interfaceFile = path("Debug.obj/util.pcm");
    // The importer depends on the interface file by its absolute path, and it is the first
    // dependency in the list.
    EXPECT_EQ(system->fileDependencies(user, debug, "Debug.obj/user.o").value(0), interfaceFile);
    // The directory must exist before the file can be written, and the file itself has to be made
    // by hand because the recorded compile never ran.
    QDir().mkpath(path("Debug.obj"));
    writeFile(QStringLiteral("Debug.obj/util.pcm"));
    recorder = ARMStepRecorder();
    system->buildStepCommands(user, debug, StandardProjectSystem::CompileCpp, "Debug.obj/user.o",
                              path("Debug.obj/user.o"), {"user.cpp"}, &recorder, 0, false, false);
    // The argument joins the module name and its file, so the importer finds "util" without
    // searching.
    EXPECT_TRUE(recorder.commands.value(0).contains("-fmodule-file=util=" + interfaceFile))
        << recorder.commands.value(0).join(' ').toStdString();

    // An empty part of the additional modules names nothing, not the base directory.
    set({{"gcc_additional_modules", "util=other.o;;"}}, user);
    recorder = ARMStepRecorder();
    system->buildStepCommands(user, debug, StandardProjectSystem::CompileCpp, "Debug.obj/user.o",
                              path("Debug.obj/user.o"), {"user.cpp"}, &recorder, 0, false, false);
    // The value splits into "util=other.o" and two empty parts. If the empty parts were taken as
    // file names there would be more than one such argument.
    EXPECT_EQ(recorder.commands.value(0).filter("-fmodule-file=").size(), 1);
}

TEST_F(ARMBuildStepsTest, AGccModuleCompileNamesTheModuleMapperFileItWrote)
{
    set({{"gcc_enable_modules", "Yes"}});
    // The prefix "-fmodule-mapper=" is 16 characters long, so mid(16) leaves the file name. An
    // empty result means that the command has no mapper option.
    const auto mapperOf = [&](const QStringList &command) {
        for (const QString &argument : command)
            if (argument.startsWith(QLatin1String("-fmodule-mapper=")))
                return argument.mid(16);
        return QString();
    };
    request(cppFile, StandardProjectSystem::CompileCpp, {QStringLiteral("util.cpp")});
    const QString frontEnd = mapperOf(recorder.commands.value(0));
    ASSERT_TRUE(frontEnd.endsWith(QLatin1String("util.modmap"))) << recorder.commands.value(0).join(' ').toStdString();
    // The option may name the file relative to the project directory; absoluteFilePath resolves
    // that and leaves an absolute name as it is.
    QFile written(QDir(directory.path()).absoluteFilePath(frontEnd));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The mapper file is written by the generator itself and not by a command, which is why it can
    // be read back although nothing was run.
    EXPECT_EQ(written.readAll(), "$root .\n");
    // Through an external GCC's driver as well.
    set({{"use_external_gcc", "Yes"}});
    // An external GCC is reached through another command, so the mapper option is checked again on
    // that route.
    request(cppFile, StandardProjectSystem::CompileCpp, {QStringLiteral("util.cpp")});
    EXPECT_TRUE(mapperOf(recorder.commands.value(0)).endsWith(QLatin1String("util.modmap")))
        << recorder.commands.value(0).join(' ').toStdString();
}

// A Clang that cannot run must stop the compile before a command is issued, with the reason given
// as an error.
TEST_F(ARMBuildStepsTest, WithoutAClangThatRunsHereAClangCompileIsRefused)
{
    // Replaces the "/bin/true" from SetUp, which other Clang tests depend on to get past this
    // check.
    macros.setValue(QStringLiteral("CLANG"), QStringLiteral("/opt/quenmark/llvm/bin/clang"));
    set({{"arm_compiler_variant", "clang"}});
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    EXPECT_TRUE(recorder.commands.isEmpty());
    EXPECT_TRUE(recorder.calls.contains("error Clang is not supported on this OS version"))
        << recorder.calls.join('\n').toStdString();
    set({{"arm_compiler_variant", "gcc"}});
    // The macro still names the same program, so a passing GCC compile shows that the check is
    // tied to the compiler variant.
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    EXPECT_FALSE(recorder.commands.isEmpty()) << "GCC needs no Clang";
    EXPECT_FALSE(recorder.calls.contains("error Clang is not supported on this OS version"));
}

// Clang has no separate assembler run, so a listing cannot come from the assembler and is made
// from the finished object instead.
TEST_F(ARMBuildStepsTest, ClangWritesTheObjectDirectlyAndLTOWritesBitcode)
{
    set({{"arm_compiler_variant", "clang"}, {"asm_generate_listing_file", "Yes"}});
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    // One compile and one objdump: no assembly file lies between the source and the object.
    ASSERT_EQ(recorder.commands.size(), 2) << recorder.calls.join('\n').toStdString();
    const QStringList compile = recorder.commands.value(0);
    // The source name appears twice on purpose, first as the value of "-main-file-name" and then
    // as the input.
    EXPECT_EQ(compile.mid(compile.size() - 6),
              (QStringList{"-main-file-name", "main.c", "main.c", "-emit-obj", "-o", "Debug/main.o"}));
    EXPECT_TRUE(recorder.commands.value(1).value(0).endsWith("objdump"));
    // objdump prints its listing, so the file is reached through a redirection. The index counts
    // redirections, not commands.
    EXPECT_EQ(recorder.redirections.value(0), (QStringList{">", path("Debug/main.lst")}));

    set({{"link_time_optimization", "Yes"}, {"asm_generate_listing_file", "No"}});
    // With link-time optimisation the object has to hold bitcode for ltobridge to read, so the
    // kind of output changes from "-emit-obj".
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    EXPECT_TRUE(recorder.commands.value(0).contains("-emit-llvm-bc"));
}

// The project asks to keep the assembly, but under link-time optimisation that file holds no final
// code, and the request to keep it is overruled: the file is removed all the same.
TEST_F(ARMBuildStepsTest, AGccLTOCompileKeepsNoAssemblyAndFoldsTheDebugInformation)
{
    set({{"link_time_optimization", "Yes"}, {"arm_keep_assembly", "Yes"}, {"build_debug_information", "Yes"}});
    request(cFile, StandardProjectSystem::CompileC, {QStringLiteral("main.c")});
    EXPECT_TRUE(recorder.commands.value(0).contains("-flto"));
    EXPECT_TRUE(recorder.calls.contains("remove " + path("Debug/main.asm")));
    // The whole command is compared: the object comes first, and the second file takes its name
    // from it with ".debug.o" added.
    EXPECT_EQ(recorder.commandWith("debugfold"),
              (QStringList{"/opt/quenmark/bin/debugfold", "Debug/main.o", "Debug/main.o.debug.o"}));
}

// The section is renamed after assembling, in three commands: assemble, copy with the new section
// name, and move the copy over the object.
TEST_F(ARMBuildStepsTest, TheGnuAssemblerGetsItsDependencyFileBeforeTheSourceAndRenamedSections)
{
    set({{"default_data_section", ".fastdata"}});
    request(asmFile, StandardProjectSystem::Assemble, {QStringLiteral("start.s")});
    const QStringList assemble = recorder.commands.value(0);
    const int source = assemble.indexOf("start.s");
    // Two items come before the source, so its index has to be at least 2 for the lookup that
    // follows.
    ASSERT_GT(source, 1);
    EXPECT_EQ(assemble.at(source - 2), "--MD");
    // The copy goes to a file of its own, and its name is absolute while the object keeps its
    // relative one.
    EXPECT_EQ(recorder.commands.value(1).mid(1), (QStringList{"Debug/start.o", path("Debug/start.renamed"),
                                                              "--rename-section", ".data=.fastdata"}));
    // Moving the result back gives the later steps the object under the name they expect.
    EXPECT_EQ(recorder.commands.value(2),
              (QStringList{"filemove", "-f", path("Debug/start.renamed"), "Debug/start.o"}));
}

TEST_F(ARMBuildStepsTest, AnUninstalledBrannocToolIsStillHandedToTheBuilder)
{
    // Whether the program starts is the builder's to report; the generator issues the command as it stands.
    system->setElementPropertyValue(app, system->armAssemblerVariant, debug, QStringLiteral("BRANNOC"));
    // A single command, so neither a dependency step nor a renaming step follows this assembler
    // here.
    request(asmFile, StandardProjectSystem::Assemble, {QStringLiteral("start.s")});
    ASSERT_EQ(recorder.commands.size(), 1);
    EXPECT_EQ(recorder.commands.value(0).value(1), "--silent");
    // filter looks for the text anywhere in an entry, so this also rules out a warning that
    // mentions an error.
    EXPECT_TRUE(recorder.calls.filter("error").isEmpty());

    setLinker("BRANNOC");
    useOwnScript();
    link();
    // With the script supplied the link opens its own step at once; no checking step comes before
    // it.
    EXPECT_EQ(recorder.calls.value(0), "begin Linking 'App.elf'");
    EXPECT_TRUE(recorder.calls.filter("error").isEmpty());
}

// The assembler and linker are found through the SASM and SLINK macros, and options meant for the
// GNU tools must not leak into their commands.
TEST_F(ARMBuildStepsTest, TheBrannocToolsRunFromTheirMacrosWithTheirOwnOptions)
{
    // A recording program stands in for the other firm's tools, which this machine lacks.
    writeFile(QStringLiteral("recorder"), "#!/bin/sh\necho \"$@\" > \"$0.args\"\n");
    // Without the execute permission the file could not be started as a program.
    QFile::setPermissions(path("recorder"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    macros.setValue(QStringLiteral("SASM"), path("recorder"));
    macros.setValue(QStringLiteral("SLINK"), path("recorder"));
    system->setElementPropertyValue(app, system->armAssemblerVariant, debug, QStringLiteral("BRANNOC"));
    set({{"build_debug_information", "Yes"}, {"c_user_include_directories", "inc"}});
    request(asmFile, StandardProjectSystem::Assemble, {QStringLiteral("start.s")});
    const QStringList assemble = recorder.commands.value(0);
    EXPECT_EQ(assemble.mid(0, 2), (QStringList{path("recorder"), "--silent"}));
    // Both properties are set above, but neither the include directory nor the debug switch may
    // reach this assembler.
    EXPECT_FALSE(assemble.contains("-Iinc") || assemble.contains("-g"));

    // No script has been set up yet, so this link has to fail in a checking step of its own.
    setLinker("BRANNOC");
    link();
    EXPECT_EQ(recorder.calls.mid(0, 3), (QStringList{"begin Checking Linker Control Files",
                                                     "error linker script must be specified", "end"}));
    useOwnScript();
    set({{"build_remove_unused_symbols", "Yes"}});
    // Removing unused symbols is switched on to provoke "--gc-sections", which belongs to the GNU
    // linker and must not appear here.
    link();
    const QStringList linkCommand = recorder.commands.value(0);
    EXPECT_EQ(linkCommand.value(0), path("recorder"));
    EXPECT_TRUE(linkCommand.contains("--silent"));
    for (const char *gnuOnly : {"--gc-sections", "--start-group", "--end-group", "-X"})
        EXPECT_FALSE(linkCommand.contains(gnuOnly)) << gnuOnly;
    EXPECT_TRUE(linkCommand.contains("-mcpu=7-M")) << "the linker is told the architecture";
}

// Walks through the link by changing one choice at a time. The properties stay set from one link
// to the next, so the order of the blocks matters.
TEST_F(ARMBuildStepsTest, TheLinkNamesTheStandardLibrariesAsFilesAndItsSymbols)
{
    useOwnScript();
    set({{"is_cpp_project", "No"}, {"arm_unwind_tables", "No"}});
    link();
    const QStringList command = recorder.commands.value(0);
    ASSERT_FALSE(command.isEmpty()) << recorder.calls.join('\n').toStdString();
    // The program and its first two options are fixed in this order, ahead of the part that
    // depends on the project.
    EXPECT_EQ(command.mid(0, 3), (QStringList{"/opt/quenmark/gcc/arm-none-eabi/bin/ld", "-X", "--omagic"}));
    const int group = command.indexOf("--start-group");
    ASSERT_GT(group, 0);
    // Libraries are given by full path inside the group, after the objects. The file names carry
    // the variant of the target, such as "v7m_t_le_eabi".
    EXPECT_EQ(command.mid(group + 1, 4), (QStringList{"Debug/main.o", "/opt/quenmark/lib/libm_v7m_t_le_eabi.a",
                                                      "/opt/quenmark/lib/libc_v7m_t_le_eabi.a",
                                                      "/opt/quenmark/lib/libdebugio_v7m_t_le_eabi.a"}));
    // Without C++ and unwind tables neither support library is wanted. The search runs over the
    // joined command, so it finds the name inside a path.
    EXPECT_FALSE(command.join(' ').contains("libunwind") || command.join(' ').contains("libcxxabi"));
    EXPECT_TRUE(command.contains("-Tapp.ld"));
    // The link redirects __vfprintf to the variant chosen for the project; asking the system for
    // that variant keeps the test independent of the default.
    EXPECT_TRUE(command.contains("--defsym=__vfprintf=__vfprintf_" + system->printfLibraryVariant(app, debug)));
    EXPECT_FALSE(command.join(' ').contains("--just-symbols")) << "no symbols file unless named";

    set({{"arm_linker_symbols_files", "$(ProjectName).sym"}});
    // The macro stands for the project name, so "$(ProjectName).sym" has to arrive as "App.sym".
    link();
    EXPECT_TRUE(recorder.commands.value(0).contains("--just-symbols=App.sym")) << "expanded";
    set({{"arm_linker_symbols_files", ""}});

    set({{"is_cpp_project", "Yes"}, {"cpp_enable_exceptions", "Yes"}});
    // With C++ and exceptions both libraries join the link, in the same target variant as the
    // others.
    link();
    const QString cpp = recorder.commands.value(0).join(' ');
    EXPECT_TRUE(cpp.contains("libcxxabi_v7m") && cpp.contains("libunwind_v7m"));

    set({{"link_include_standard_libraries", "No"}});
    link();
    // The trailing directory name matters: the linker itself lies below "/opt/quenmark/gcc/" and
    // would match a shorter text.
    EXPECT_FALSE(recorder.commands.value(0).join(' ').contains("/opt/quenmark/lib/"));
}

// The symbol is attached to "-e" as a single item, so a missing symbol can be recognised and the
// option left out.
TEST_F(ARMBuildStepsTest, TheEntryPointIsOneItemAndNoneOrEmptyGivesNone)
{
    useOwnScript();
    // An empty value would leave "-e" to take the next argument as the entry symbol.
    for (const auto &[value, expected] : {std::pair{"Reset_Handler", "-eReset_Handler"}, std::pair{"None", ""},
                                          std::pair{"", ""}}) {
        set({{"gcc_entry_point", value}});
        link();
        // The pattern is tied to the start of the item and does not match "--end-group", whose
        // second character is another dash.
        const QStringList entries = recorder.commandWith("/ld").filter(QRegularExpression("^-e"));
        // An empty expected text marks the cases without an option; testing its first character
        // tells them from the others.
        EXPECT_EQ(entries, expected[0] ? QStringList{expected} : QStringList()) << value;
    }
}

// The standard libraries are switched off so that the number of inputs is exactly the number of
// objects: 100 stay on the command line, 101 move to the file.
TEST_F(ARMBuildStepsTest, AnAutoIndirectFileStartsAtOneHundredAndOneInputs)
{
    useOwnScript();
    set({{"link_include_standard_libraries", "No"}, {"linker_use_indirect_files", "Auto"}});
    QStringList objects;
    // Names run from "o0.o" to "o99.o", so the object added for the second link, "o100.o", is the
    // 101st.
    for (int i = 0; i < 100; ++i)
        objects << QStringLiteral("o%1.o").arg(i);
    link(objects);
    EXPECT_TRUE(recorder.written.isEmpty());
    link(objects + QStringList{"o100.o"});
    // One file with one line for each input replaces the whole list; the command then names the
    // file and no longer the objects.
    ASSERT_EQ(recorder.written.size(), 1);
    EXPECT_EQ(recorder.writtenLines.value(0).size(), 101);
    EXPECT_TRUE(recorder.commands.value(0).contains("@Debug/App_files.ind"));
    EXPECT_FALSE(recorder.commands.value(0).contains("o100.o"));
}

// The first setting fills with a single byte, the low one, and drops out when that byte is zero.
// The second passes its number on in full.
TEST_F(ARMBuildStepsTest, TheOlderGapFillIsOneByteAndTheAdditionalFilesIsTheWholeNumber)
{
    useOwnScript();
    struct Case
    {
        const char *value;
        QString fill;  // the objcopy value, empty for none
    };
    // "0x1ab" keeps its low byte 0xab, and "0x100" has a low byte of zero and so gives no fill.
    // The leading zero makes "010" octal, which is 8. "ab" lacks the "0x" and is not read as a
    // number.
    for (const Case &c : {Case{"0xff", "0xff"}, Case{"5", "0x05"}, Case{"0", QString()}, Case{"0x1ab", "0xab"},
                          Case{"0x100", QString()}, Case{"010", "0x08"}, Case{"ab", QString()}}) {
        set({{"arm_linker_gap_fill", c.value}});
        link();
        // Reading past the end with value gives an empty string, so the same comparison covers a
        // missing fill and a missing objcopy command.
        EXPECT_EQ(recorder.commandWith("objcopy").value(4), c.fill) << c.value;
        EXPECT_TRUE(recorder.calls.filter("error").isEmpty()) << c.value;
    }
    set({{"arm_linker_gap_fill", "0"}, {"linker_output_format", "hex"},
         {"arm_linker_additional_output_file_gap_fill", "0x1ff"}});
    link();
    // commandWith returns the first match, so the older fill is set to zero above to keep its
    // objcopy command from being found instead.
    const QStringList convert = recorder.commandWith("objcopy");
    // "0x1ff" is larger than a byte and stays whole here, where the older setting would have cut
    // it to "0xff".
    EXPECT_EQ(convert.mid(3), (QStringList{"-Oihex", "--gap-fill", "0x1ff"}));
    EXPECT_TRUE(recorder.calls.filter("error").isEmpty());
}

// The driver fills with one byte, the low one of the value; the Brannoc linker it hands on to gets
// the whole number. Neither is an error.
TEST_F(ARMBuildStepsTest, TheDriverLinkFillsWithTheLowByteAndItsBrannocLinkerWithTheWholeNumber)
{
    // Both linkers are in play: the driver is the program being run, and the Brannoc linker gets
    // its options through it behind "-Wl,".
    useOwnScript();
    set({{"use_compiler_driver", "Yes"}});
    setLinker("BRANNOC");
    struct Case
    {
        const char *value;
        QString driver;  // the driver's -fill entry, empty for none
        QString linker;
    };
    // "256" is 0x100: its low byte is zero, so the driver gets no fill, while the linker gets the
    // whole number. Zero likewise gives the driver nothing but reaches the linker as "0x00".
    for (const Case &c : {Case{"0x1FF", "-fill=0xff", "-Wl,--program-segment-fill=0x1ff"},
                          Case{"256", QString(), "-Wl,--program-segment-fill=0x100"},
                          Case{"0", QString(), "-Wl,--program-segment-fill=0x00"},
                          Case{"5", "-fill=0x05", "-Wl,--program-segment-fill=0x05"}}) {
        set({{"arm_linker_additional_output_file_gap_fill", c.value}});
        link();
        const QStringList command = recorder.commandWith("ccfront++");
        ASSERT_FALSE(command.isEmpty()) << c.value << recorder.calls.join('\n').toStdString();
        // When nothing matches, the joined text is empty, and Qt treats a null string as equal to
        // it; so QString() can stand for no option.
        EXPECT_EQ(command.filter(QRegularExpression("^-fill=")).join(' '), c.driver) << c.value;
        EXPECT_EQ(command.filter("--program-segment-fill=").join(' '), c.linker) << c.value;
        // The pattern is tied to the start, so only entries recorded through error count and not a
        // command that contains the word.
        EXPECT_TRUE(recorder.calls.filter(QRegularExpression("^error")).isEmpty())
            << c.value << recorder.calls.join('\n').toStdString();
    }
}

// The driver's own options come before the target options; without the driver only those remain.
TEST_F(ARMBuildStepsTest, TheCompilerDriverGetsItsOwnOptionsForEachKindOfStep)
{
    // Gives the driver's own options by building the full list, building the target options
    // separately and cutting them off the end. The comparison in between makes sure that what is
    // cut really is the target part.
    const auto driverOptions = [&](int kind) {
        QStringList options;
        EXPECT_TRUE(system->appendCompilerDriverOptions(app, debug, kind, "Debug/App.elf", options, nullptr));
        QStringList target;
        system->buildStepTargetOptions(app, debug, kind, target, nullptr);
        EXPECT_EQ(options.mid(options.size() - target.size()), target) << "the target options come last";
        return options.mid(0, options.size() - target.size());
    };
    set({{"use_compiler_driver", "No"}, {"arm_compiler_variant", "clang"}, {"generate_stack_sizes", "Yes"}});
    // With the driver switched off nothing is left after the cut, although Clang and stack sizes
    // are selected.
    EXPECT_TRUE(driverOptions(StandardProjectSystem::CompileC).isEmpty());

    set({{"use_compiler_driver", "Yes"}, {"arm_unwind_tables", "Yes"}, {"compiler_diagnostics_show_caret", "No"},
         {"compiler_color_diagnostics", "Yes"}, {"default_code_section", ".fast"}, {"arm_assembler_variant", "clang"},
         {"link_keep_lto_files", "Yes"}});
    // The compile kinds take all six options, the assembler just its variant, and the link its
    // variant and the option to keep its files. So a setting must not spill over to a kind it does
    // not concern.
    const struct
    {
        int kind;
        QStringList options;
    } cases[] = {
        {StandardProjectSystem::CompileC,
         {"-clang", "-stack-sizes", "-unwindtables", "-fno-diagnostics-show-caret", "-fdiagnostics-color=always",
          "-Rc,.fast"}},
        {StandardProjectSystem::CompileCpp,
         {"-clang", "-stack-sizes", "-unwindtables", "-fno-diagnostics-show-caret", "-fdiagnostics-color=always",
          "-Rc,.fast"}},
        {StandardProjectSystem::Assemble, {"-clang"}},
        {StandardProjectSystem::LinkExecutable, {"-clang", "-klto"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(driverOptions(c.kind), c.options) << c.kind;

    // With the Brannoc linker each of its options and each symbol travels behind "-Wl,".
    setLinker("BRANNOC");
    set({{"arm_compiler_variant", "BRANNOC"}});
    // Set so that the Brannoc list has at least one option that is known by name; the last check
    // looks for it.
    system->setElementPropertyValue(app, system->linkDedupeCode, debug, QStringLiteral("Yes"));
    const QStringList link = driverOptions(StandardProjectSystem::LinkExecutable);
    ASSERT_FALSE(link.isEmpty());
    EXPECT_EQ(link.first(), "-brannoc-ld");
    QStringList linker;
    // The expected list is built from the same source that the driver options use, so this test
    // checks the wrapping and leaves the options themselves to other tests.
    system->appendBrannocLinkerOptions(app, debug, "Debug/App.elf", linker);
    ASSERT_FALSE(linker.isEmpty());
    QStringList wrapped;
    for (const QString &entry : linker)
        wrapped << "-Wl," + entry;
    // Symbols follow the linker options and are written as "--defsym=" entries behind the same
    // prefix.
    for (const QString &symbol : system->linkerSymbols(app, debug))
        wrapped << "-Wl,--defsym=" + symbol;
    EXPECT_EQ(link.mid(1, wrapped.size()), wrapped);
    // What remains after the wrapped part is the compiler variant and the option to keep the
    // files; no further item may slip in between.
    EXPECT_EQ(link.mid(1 + wrapped.size()), (QStringList{"-brannoc", "-klto"}));
    EXPECT_TRUE(linker.contains("--dedupe-code"));
}

// What clangd and clang-tidy are given: Clang with the target, Clang's target options, the build's
// predefined macros and the suite's headers instead of the host's.
TEST_F(ARMBuildStepsTest, ClangToolsGetTheCompileInClangsForm)
{
    set({{"use_compiler_driver", "Yes"}, {"arm_fp16_format", "IEEE"}});
    // The project builds with GCC through the driver, so the second command is a translation and
    // not the build's own command line.
    const QStringList gcc = system->compileCommand(cFile, debug);
    ASSERT_FALSE(gcc.isEmpty());
    const QStringList clang = system->languageServerCommand(cFile, debug);
    ASSERT_FALSE(clang.isEmpty());
    EXPECT_TRUE(clang.first().endsWith("/llvm/bin/clang")) << clang.first().toStdString();
    EXPECT_EQ(clang.mid(1, 2), (QStringList{"-target", "arm-none-eabi"}));
    const int isystem = clang.indexOf("-isystem");
    ASSERT_GT(isystem, 0);
    // The first system include directory has to be the suite's, and "-nostdlibinc" below keeps the
    // host's library headers out.
    EXPECT_TRUE(clang.value(isystem + 1).endsWith("/include"));
    EXPECT_TRUE(clang.contains("-nostdlibinc") && clang.contains("-D__QUENMARK_ARM"));
    // GCC's command does hold the option, so its absence from Clang's is a result of the
    // translation and not of an unset property.
    EXPECT_TRUE(gcc.contains("-mfp16-format=ieee"));
    EXPECT_FALSE(clang.contains("-mfp16-format=ieee")) << "Clang has no such option";
    // A C++ file needs the other driver name, which makes Clang treat the input and its headers as
    // C++.
    EXPECT_TRUE(system->languageServerCommand(cppFile, debug).first().endsWith("/llvm/bin/clang++"));
    // compileArguments is the same command without the program and the source name. removeAll
    // takes out the name wherever it stands.
    QStringList arguments = clang.mid(1);
    arguments.removeAll(system->getFileName(cFile, debug));
    EXPECT_EQ(system->compileArguments(cFile, debug), arguments);
}

// The segment text gives name, access, start and size, while the option wants size before start:
// "FLASH RX 0x08000000 0x10000" becomes "FLASH=0x00010000@0x08000000", with the size padded to
// eight digits.
TEST_F(ARMBuildStepsTest, TheBrannocLinkerGetsRegionsAndItsMapFileBesideTheOutput)
{
    set({{"linker_section_placements_segments", "FLASH RX 0x08000000 0x10000"}});
    system->setElementPropertyValue(app, system->linkerSupplyMemorySegments, debug, QStringLiteral("Yes"));
    system->setElementPropertyValue(app, system->linkMapFile, debug, QStringLiteral("Standard"));
    system->setElementPropertyValue(app, system->linkMapFileFormat, debug, QStringLiteral("Text"));
    QStringList options;
    system->appendBrannocLinkerOptions(app, debug, "Debug/Exe/app.elf", options);
    EXPECT_TRUE(options.contains("--add-region:FLASH=0x00010000@0x08000000")) << options.join(' ').toStdString();
    const int map = options.indexOf("--map-text");
    ASSERT_GE(map, 0);
    // The map file takes the path of the output with a new extension, so "Debug/Exe/app.elf" leads
    // to "Debug/Exe/app.map". Format, file and level must follow one another in this order.
    EXPECT_EQ(options.mid(map, 3), (QStringList{"--map-text", "--map-file=Debug/Exe/app.map", "--map-standard"}));
}

// Every choice of the Brannoc linker's settings reaches its option, in the linker's order; values
// outside the choices give nothing.
TEST_F(ARMBuildStepsTest, TheBrannocLinkerOptionsFollowTheirSettingsInOrder)
{
    // Works on the property class directly, so the test can reach entries of the padding and
    // alignment arrays by index.
    const auto setClass = [&](PropertyClass *propertyClass, const char *value) {
        system->setElementPropertyValue(app, propertyClass, debug, QString::fromLatin1(value));
    };
    // Starts from an empty list at each call, since the options are appended to whatever the list
    // already holds.
    const auto linkerOptions = [&] {
        QStringList options;
        system->appendBrannocLinkerOptions(app, debug, "Debug/Exe/app.elf", options);
        return options;
    };
    // Keeps the memory regions out of the lists for the whole test; they are covered by the test
    // before this one.
    setClass(system->linkerSupplyMemorySegments, "No");
    setClass(system->linkSectionHeaders, "Block");
    setClass(system->linkDedupeCode, "Yes");
    setClass(system->linkDedupeData, "No");
    setClass(system->linkInline, "No");
    setClass(system->linkMergeSections, "Yes");
    setClass(system->linkMergeStrings, "No");
    // The results show which section each index concerns: padding entry 2 gives "--pad-rx" and
    // alignment entry 1 gives "--min-align-rw=8".
    setClass(system->padSectionOptions[2], "Yes");
    setClass(system->armLinkerAdditionalOutputFileGapFill, "0x10");
    setClass(system->alignSectionOptions[1], "8");
    setClass(system->linkMapFile, "Compact");
    setClass(system->linkMapFileFormat, "HTML");
    setClass(system->linkerLogFile, "Yes");
    setClass(system->linkListAllUndefineds, "No");
    // The complete list is compared, so an extra option or a changed order fails too. The HTML
    // format also changes the extension of the map file to ".htm".
    EXPECT_EQ(linkerOptions(),
              (QStringList{"--block-section-headers", "--dedupe-code", "--no-dedupe-data", "--no-inline",
                           "--merge-sections", "--no-merge-strings", "--pad-rx", "--program-segment-fill=0x10",
                           "--min-align-rw=8", "--map-html", "--map-file=Debug/Exe/app.htm", "--map-compact",
                           "--log-file", "Debug/Exe/app.log", "--no-list-all-undefineds"}));

    // The last row uses lower-case "full" and "yes", which are not among the choices. It expects
    // an empty list, so the values are matched with regard to case and an unknown one adds
    // nothing.
    const struct
    {
        const char *headers;
        const char *yesNo;
        const char *map;
        QStringList options;
    } cases[] = {
        {"Full", "No", "Detailed",
         {"--full-section-headers", "--no-dedupe-code", "--no-dedupe-data", "--no-inline", "--no-merge-sections",
          "--no-merge-strings", "--map-text", "--map-file=Debug/Exe/app.map", "--map-detailed",
          "--no-list-all-undefineds"}},
        {"Minimal", "Yes", "Full",
         {"--minimal-section-headers", "--dedupe-code", "--dedupe-data", "--inline", "--merge-sections",
          "--merge-strings", "--map-text", "--map-file=Debug/Exe/app.map", "--map-full", "--list-all-undefineds"}},
        {"full", "yes", "None", {}},
    };
    // For these two settings "No" adds nothing, unlike the paired settings in the loop below,
    // where "No" has an option of its own such as "--no-inline".
    for (PropertyClass *off : {system->padSectionOptions[2], system->linkerLogFile})
        setClass(off, "No");
    // An empty fill and an alignment of "None" drop out as well, so the rows are left with the
    // settings they vary.
    setClass(system->armLinkerAdditionalOutputFileGapFill, "");
    setClass(system->alignSectionOptions[1], "None");
    setClass(system->linkMapFileFormat, "Text");
    for (const auto &c : cases) {
        setClass(system->linkSectionHeaders, c.headers);
        // One value drives all six pairs at once, and the expected rows list them in the linker's
        // order and not in the order set here.
        for (PropertyClass *pair : {system->linkDedupeCode, system->linkDedupeData, system->linkInline,
                                    system->linkMergeSections, system->linkMergeStrings, system->linkListAllUndefineds})
            setClass(pair, c.yesNo);
        setClass(system->linkMapFile, c.map);
        EXPECT_EQ(linkerOptions(), c.options) << c.headers;
    }
}

// The symbols are built up in layers: those of the platform come first, then the two for the
// library's print and scan variants, then __dso_handle for a C++ project.
TEST_F(ARMBuildStepsTest, LinkerSymbolsFollowTheLibraryAndProjectChoices)
{
    set({{"is_cpp_project", "No"}, {"link_dso_handle_value", "0"}});
    const QStringList platform = system->linkerSymbolDefinitions(app, debug);
    QStringList symbols = system->linkerSymbols(app, debug);
    EXPECT_EQ(symbols.mid(0, platform.size()), platform);
    // The two extra entries are the print and scan redirections. The value for __dso_handle is set
    // above but stays unused while the project is C.
    EXPECT_EQ(symbols.size(), platform.size() + 2) << "a C project has no __dso_handle";
    EXPECT_TRUE(symbols.last().startsWith("__vfscanf=__vfscanf_"));
    set({{"is_cpp_project", "Yes"}});
    // The same value now appears, and as the last entry, once the project counts as C++.
    EXPECT_EQ(system->linkerSymbols(app, debug).last(), "__dso_handle=0");
    // The user's own definition of a symbol the link defines holds: the generated one goes.
    set({{"link_symbol_definitions", "__dbgio_operation=my_operation; __HEAPSIZE__ = 4096;FOO=1"}});
    // Names are compared without surrounding blanks: " __HEAPSIZE__ = 4096" defines "__HEAPSIZE__"
    // and so removes the generated entry. FOO matches nothing generated and removes nothing.
    symbols = system->linkerSymbols(app, debug);
    for (const QString &symbol : symbols)
        EXPECT_FALSE(symbol.startsWith("__dbgio_operation=") || symbol.startsWith("__HEAPSIZE__=")) << symbol.toStdString();
    // A symbol that the user did not define keeps its generated value, so the filter takes out
    // single entries and not the group.
    EXPECT_TRUE(symbols.contains("__STACKSIZE__=1024")) << symbols.join(' ').toStdString();
    set({{"link_symbol_definitions", ""}, {"use_external_gcc", "Yes"}});
    // The user's definitions are cleared first, because otherwise the filter would shorten one
    // side of this comparison and not the other.
    EXPECT_EQ(system->linkerSymbols(app, debug), system->linkerSymbolDefinitions(app, debug))
        << "an outside GCC links its own library cores";
    set({{"link_supply_library_linker_symbols", "No"}});
    // This switch overrides the rest, so even the platform's own symbols are gone.
    EXPECT_TRUE(system->linkerSymbols(app, debug).isEmpty());
}

// Adds the two description files from which ldmake makes a script, and a nested intermediate
// directory that tells the script's place from the output's.
class ARMLinkerScriptTest : public ARMBuildStepsTest
{
protected:
    void SetUp() override
    {
        // The base class sets the intermediate directory to "Debug", so it has to run before that
        // property is replaced here.
        ARMBuildStepsTest::SetUp();
        // The content does not matter to these tests, which never run ldmake; the files just have
        // to exist to avoid the warnings about missing ones.
        writeFile(QStringLiteral("map.xml"));
        writeFile(QStringLiteral("place.xml"));
        set({{"linker_memory_map_file", "map.xml"}, {"linker_section_placement_file", "place.xml"},
             {"build_intermediate_directory", "Debug/Obj"}});
    }
    // An empty list means that no script was made by the latest request.
    QStringList ldmake() const { return recorder.commandWith("ldmake"); }
};

TEST_F(ARMLinkerScriptTest, TheScriptIsMadeBesideTheObjectsAndTheLinkUsesIt)
{
    set({{"linker_section_placements_segments", "RAM RWX 0 4"},
         {"arm_additional_ldmake_options", "-verbose;;-no-check-unplaced-sections"}});
    link();
    const QString script = path("Debug/Obj/App.ld");
    // Making the script is the first step of the link, as the linker reads its result.
    EXPECT_EQ(recorder.calls.value(0), "begin Generating linker script 'App.ld'");
    const QStringList command = ldmake();
    ASSERT_GE(command.size(), 4);
    // Both files exist, so the memory map wins over the segments text that is set as well.
    EXPECT_EQ(command.mid(1, 4),
              (QStringList{"-memory-map-file", path("map.xml"), "-section-placement-file", path("place.xml")}));
    // The script's name comes after the generated options and the user's additions come last. The
    // empty part between the two semicolons leaves no argument behind.
    EXPECT_EQ(command.mid(command.indexOf(script)), (QStringList{script, "-verbose", "-no-check-unplaced-sections"}));
    // The symbols travel as one argument joined with semicolons, and they are the same ones the
    // link itself defines.
    EXPECT_EQ(command.at(command.indexOf("-symbols") + 1), system->linkerSymbols(app, debug).join(';'));
    // ldmake gets the script's absolute path, but the linker gets the relative one, joined to
    // "-T".
    EXPECT_TRUE(recorder.commandWith("/ld").contains("-TDebug/Obj/App.ld"));
}

TEST_F(ARMLinkerScriptTest, AnUpToDateScriptIsNotMadeAgainUnlessForcedOrItsOptionsChanged)
{
    // This first link also creates the intermediate directory, which has to be there before the
    // test can write the script into it.
    link();
    // What the builder would have run: the script appears after its command was recorded, later
    // than its description files even where the clock's steps are coarse.
    writeFile(QStringLiteral("Debug/Obj/App.ld"));
    // The file must be open for writing before its time can be set.
    QFile script(path(QStringLiteral("Debug/Obj/App.ld")));
    ASSERT_TRUE(script.open(QIODevice::ReadWrite));
    ASSERT_TRUE(script.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
    script.close();
    link();
    EXPECT_TRUE(ldmake().isEmpty());
    // Skipping ldmake must not change the link: the existing script is still handed to the linker.
    EXPECT_TRUE(recorder.commandWith("/ld").contains("-TDebug/Obj/App.ld"));
    // Flag 0x2 forces the script to be made although its file is newer than the descriptions.
    link({QStringLiteral("Debug/main.o")}, 0x2);
    EXPECT_FALSE(ldmake().isEmpty());
    // Writes the script again so that its absence cannot be the reason for remaking it; the
    // changed macro has to be.
    writeFile(QStringLiteral("Debug/Obj/App.ld"));
    set({{"linker_section_placement_macros", "FLASH_NAME=ROM"}});
    link();
    EXPECT_TRUE(ldmake().contains("FLASH_NAME=ROM")) << "a changed option remakes the script";
}

// A missing memory map gives way to the segments text and a missing placement file still reaches
// ldmake, each with a warning that quotes the name as the project writes it.
TEST_F(ARMLinkerScriptTest, AMissingDescriptionFileIsAWarningQuotingThePropertyValue)
{
    set({{"linker_section_placement_file", "$(Configuration)/gone.xml"}});
    link();
    const QString gone = path("Debug/gone.xml");
    EXPECT_EQ(recorder.calls.mid(0, 3), (QStringList{"begin Locating Section Placement File",
                                                     "warning Section placement file '$(Configuration)/gone.xml' does not exist.",
                                                     "end"}));
    // The warning shows the macro as written, but the command needs the real path, with
    // "$(Configuration)" replaced by "Debug".
    QStringList command = ldmake();
    EXPECT_EQ(command.value(command.indexOf("-section-placement-file") + 1), gone);

    set({{"linker_section_placement_file", "place.xml"}, {"linker_memory_map_file", "gone.xml"},
         {"linker_section_placements_segments", "RAM RWX 0 4"}});
    // Forced, so that the check does not depend on whether a script counts as up to date.
    link({QStringLiteral("Debug/main.o")}, 0x2);
    EXPECT_EQ(recorder.calls.mid(0, 3), (QStringList{"begin Locating Memory Map File",
                                                     "warning Memory map file 'gone.xml' does not exist.",
                                                     "end"}));
    command = ldmake();
    // The segments option takes the place of the memory map option at the front of the command,
    // and the text goes in as a single argument.
    EXPECT_EQ(command.mid(1, 2), (QStringList{"-memory-map-segments", "RAM RWX 0 4"}));

    set({{"linker_section_placements_segments", ""}});
    // With the segments gone as well nothing describes the memory, so the warning is no longer
    // enough: an error follows and ldmake is not run.
    link({QStringLiteral("Debug/main.o")}, 0x2);
    EXPECT_TRUE(recorder.calls.contains("error no linker script, memory map file or memory segments specified"));
    EXPECT_TRUE(ldmake().isEmpty());
}

// Follows one link from the list of inputs to the final command. A single object is enough here to
// get the indirect file, which is needed as input for resmake.
TEST_F(ARMBuildStepsTest, GccLinkTimeOptimisationRunsResmakeLto1AndTheAssemblerBeforeTheLink)
{
    useOwnScript();
    set({{"link_time_optimization", "Yes"}, {"link_include_standard_libraries", "No"}});
    link();
    QStringList programs;
    for (const QStringList &command : recorder.commands)
        programs << QFileInfo(command.value(0)).fileName();
    // The order is forced by the files: resmake writes what lto1 reads, lto1 writes the assembly,
    // and the assembler makes the object for the linker.
    EXPECT_EQ(programs, (QStringList{"resmake", "lto1", "as", "ld"}));
    EXPECT_EQ(recorder.calls.value(0), "begin Link Time Optimization");
    // The first name is the input list, and the other four are files that resmake is to write for
    // lto1, for the linker or for reading by people.
    EXPECT_EQ(recorder.commands.value(0).mid(1, 5), (QStringList{"Debug/App_files.ind", "Debug/App.res",
                                                              "Debug/App_link.ind", "Debug/App_lto.ind",
                                                              "Debug/App_lto.txt"}));
    const QStringList ld = recorder.commands.value(3);
    // The linker gets the optimised object and the list for the rest. The original object must be
    // gone, or its code would be linked twice.
    EXPECT_TRUE(ld.contains("Debug/App_lto.o") && ld.contains("@Debug/App_link.ind"));
    EXPECT_FALSE(ld.contains("Debug/main.o"));
    // The assembly is removed by the optimisation step itself. The others are deleted through the
    // list of temporaries, once the tools that read them have been issued.
    for (const char *temporary : {"App_lto.s", "App.res", "App_lto.ind", "App_lto.txt", "App_lto.o", "App_files.ind"})
        EXPECT_TRUE(recorder.calls.contains("remove " + path(QStringLiteral("Debug/") + temporary))) << temporary;
}

// The bridge optimises and writes the object in one run, so together with the linker there are two
// commands where GCC needs four.
TEST_F(ARMBuildStepsTest, ClangLinkTimeOptimisationIsOneBridgeCommand)
{
    useOwnScript();
    set({{"link_time_optimization", "Yes"}, {"arm_compiler_variant", "clang"}, {"link_include_standard_libraries", "No"},
         {"gcc_optimization_level", "Level 2 balanced"}, {"gcc_data_sections", "Yes"}, {"gcc_function_sections", "No"},
         {"lto_additional_options", "-a;-b"}});
    link();
    ASSERT_EQ(recorder.commands.size(), 2);
    const QStringList bridge = recorder.commands.value(0);
    EXPECT_EQ(bridge.value(0), "/opt/quenmark/bin/ltobridge");
    // "Level 2 balanced" is matched by its beginning and becomes "-O2".
    EXPECT_TRUE(bridge.contains("-O2") && bridge.contains("-fdata-sections"));
    EXPECT_FALSE(bridge.contains("-ffunction-sections"));
    // The two options are split at the semicolon and joined again with a blank, because "-opts" is
    // followed by a single argument.
    EXPECT_EQ(bridge.at(bridge.indexOf("-opts") + 1), "-a -b");
    const int inputs = bridge.indexOf("Debug/App_files.ind");
    // The assembly is not kept in this test, so the third name is the object and no assembler has
    // to run after the bridge.
    EXPECT_EQ(bridge.mid(inputs, 3), (QStringList{"Debug/App_files.ind", "Debug/App_link.ind", "Debug/App_lto.o"}));
}
}
