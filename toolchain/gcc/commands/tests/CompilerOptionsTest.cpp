/*
 * Exercises option building on the project system held by the fixture and compares the resulting
 * argument lists, mostly word for word and in order. A test first stores property values through
 * apply or set, then calls the system and looks at the returned list or at what a StepRecorder
 * noted. Stored values stay until they are overwritten, so later steps of a test build on earlier
 * ones and the order of statements matters. The methods append to the list they are given, which
 * is why repeated calls start with a fresh or cleared one.
 */
#include "StepRecorder.h"
#include "ToolchainFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Splits at blanks, so an argument that itself holds a blank can't be written this way and needs
// an explicit QStringList. Empty parts are skipped, which makes "" the empty list, used for "no
// option expected".
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

// Adds two helpers for the code generation table to the shared fixture: one collects the options
// of one compiler form, the other brings the properties to a state that yields none.
class CompilerOptionsTest : public ToolchainFixture<FixedTaviskSystem>
{
protected:
    void SetUp() override { open(std::make_unique<FixedTaviskSystem>(&macros, &helpers, QStringLiteral("/opt/q"))); }
    // Starts from an empty list each time, so the GCC and Clang results of one case can't mix.
    QStringList codeGeneration(bool gcc)
    {
        QStringList arguments;
        system->codeGenerationOptions(gcc, cFile, kDebug, arguments);
        return arguments;
    }
    // Everything that adds an option by default is switched off.
    void neutral()
    {
        // The list names the properties that produce options, not those that merely refine them,
        // such as the debugging level. Such values, and default_code_section, survive from one
        // case to the next; a case that depends on one must set it itself. A new property that
        // adds an option by default belongs here too.
        apply({{"build_debug_information", "No"},
               {"gcc_optimization_level", "None"},
               {"gcc_omit_frame_pointer", "None"},
               {"arm_use_builtins", "None"},
               {"arm_math_errno", "None"},
               {"gcc_function_sections", "No"},
               {"gcc_data_sections", "No"},
               {"gcc_strict_aliasing", "None"},
               {"gcc_tls_model", "None"},
               {"gcc_fast_math", "None"},
               {"clang_machine_outliner", "None"},
               {"gcc_wchar_size", "None"},
               {"gcc_short_enum", "None"},
               {"gcc_signed_char", "None"},
               {"gcc_no_common", "None"},
               {"arm_instrument_functions", "No"},
               {"gcc_disable_function_inlining", "No"}});
    }
};

// Runs each group of settings through both dialects, so a change meant for one compiler that leaks
// into the other shows up.
TEST_F(CompilerOptionsTest, CodeGenerationOfBothForms)
{
    // One row of the table: the properties to store, then the expected options for GCC and for
    // Clang's front end, written as blank-separated text.
    struct Case
    {
        Settings settings;
        const char *gcc;
        const char *clang;
    };
    // The rows lean on cases where the two forms differ or where nothing may appear. "Level 2
    // balanced" is "-O2" for GCC but "-Os" for Clang, debug information with level "None" gives
    // nothing, and "level 3" in lower case matches no level. The row with default_code_section
    // stands last because neutral() does not reset that property; a row added after it would see
    // "-mtext=.fast" as well.
    const Case cases[] = {
        {{{"build_debug_information", "Yes"},
          {"gcc_debugging_level", "Level 3"},
          {"gcc_dwarf_version", "dwarf-5"},
          {"gcc_dwarf_generate_aranges", "Yes"},
          {"gcc_dwarf_generate_pubnames", "Yes"},
          {"gcc_dwarf_generate_debug_types", "Yes"}},
         "-gdwarf-5 -g3 -gpubnames -fdebug-types-section",
         "-dwarf-version=5 -debug-info-kind=standalone -debug-info-macro -debugger-tuning=gdb -mllvm "
         "-generate-arange-section -gpubnames -mllvm -generate-type-units -fno-dwarf-directory-asm"},
        {{{"build_debug_information", "Yes"}, {"gcc_debugging_level", "None"}, {"gcc_dwarf_version", "dwarf-4"}},
         "",
         ""},
        {{{"build_debug_information", "No"}, {"gcc_debugging_level", "Level 3"}}, "", ""},
        {{{"gcc_optimization_level", "Optimize For More Size"}, {"gcc_has_Oz_optimization_level", "No"}}, "-Os", "-Oz"},
        {{{"gcc_optimization_level", "Level 2 balanced"}, {"gcc_has_Oz_optimization_level", "No"}}, "-O2", "-Os"},
        {{{"gcc_optimization_level", "Level 3 for speed"}}, "-O3", "-O3"},
        {{{"gcc_optimization_level", "level 3"}}, "", ""},
        {{{"gcc_disable_function_inlining", "Yes"}}, "-fno-inline-functions", "-fno-inline-functions"},
        {{{"gcc_omit_frame_pointer", "No"}}, "-fno-omit-frame-pointer", "-mframe-pointer=all"},
        {{{"gcc_omit_frame_pointer", "Yes"}}, "-fomit-frame-pointer", ""},
        {{{"arm_use_builtins", "Yes"}, {"arm_math_errno", "Yes"}}, "-fbuiltin", "-fmath-errno"},
        {{{"arm_use_builtins", "No"}, {"arm_math_errno", "No"}}, "-fno-builtin -fno-math-errno", "-fno-builtin"},
        {{{"gcc_strict_aliasing", "No"}, {"gcc_tls_model", "Local-Exec"}},
         "-fno-strict-aliasing -ftls-model=local-exec",
         "-relaxed-aliasing -ftls-model=local-exec"},
        {{{"clang_machine_outliner", "Always"}}, "", "-mllvm -enable-machine-outliner=always"},
        {{{"gcc_fast_math", "No"}}, "-fno-fast-math", ""},
        {{{"gcc_fast_math", "Yes"}}, "-ffast-math", "-ffast-math"},
        {{{"gcc_short_enum", "Int Size"}, {"gcc_wchar_size", "16-Bit"}},
         "-fshort-wchar -fno-short-enums",
         "-fwchar-type=short"},
        {{{"gcc_signed_char", "Yes"}, {"gcc_no_common", "No"}}, "-fsigned-char -fcommon", "-fcommon"},
        {{{"default_code_section", ".fast"}, {"arm_instrument_functions", "Yes"}},
         "-mtext=.fast -finstrument-functions",
         "-mtext=.fast -finstrument-functions"},
    };
    for (const Case &test : cases) {
        // Resetting comes first and the case's own settings second; the other way round neutral()
        // would wipe out most of what the case sets.
        neutral();
        apply(test.settings);
        // The expected text is repeated in the failure message, since the loop runs through many
        // rows and the row would otherwise be hard to tell.
        EXPECT_EQ(codeGeneration(true), words(test.gcc)) << test.gcc;
        EXPECT_EQ(codeGeneration(false), words(test.clang)) << test.clang;
    }
}

// Compares complete command beginnings, so the order of the options is checked along with their
// presence.
TEST_F(CompilerOptionsTest, CommandStarts)
{
    apply({{"compiler_set_message_length_to_zero", "Yes"},
           {"compiler_color_diagnostics", "No"},
           {"compiler_diagnostics_show_caret", "No"},
           {"arm_unwind_tables", "Asynchronous"},
           {"gcc_c_language_standard", "gnu11"},
           {"gcc_cplusplus_language_standard", "c++17"},
           {"clang_relocation_model", "static"},
           {"clang_gnu_version", "Auto"},
           {"cpp_enable_exceptions", "No"},
           {"cpp_enable_rtti", "No"}});
    // Fixed paths stand in for the tools, so "$(CC1)" expands to /t/cc1 and the expected lists do
    // not depend on an installed toolchain.
    macros.setValue(QStringLiteral("CC1"), QStringLiteral("/t/cc1"));
    macros.setValue(QStringLiteral("CC1PLUS"), QStringLiteral("/t/cc1plus"));
    macros.setValue(QStringLiteral("CLANG"), QStringLiteral("/t/clang"));
    macros.setValue(QStringLiteral("AS"), QStringLiteral("/t/as"));
    // Picks the method by number: 0 is C, 1 is assembly through the same method with isC false, 2
    // is C++, and any other number is the assembler. The file passed matches the kind of source.
    const auto start = [&](int which, bool gcc) {
        QStringList arguments;
        if (which == 0)
            system->cc1CommandStart(gcc, cFile, kDebug, arguments, true);
        else if (which == 1)
            system->cc1CommandStart(gcc, asmFile, kDebug, arguments, false);
        else if (which == 2)
            system->cc1plusCommandStart(gcc, cppFile, kDebug, arguments);
        else
            system->assemblerCommandStart(gcc, asmFile, kDebug, arguments);
        return arguments;
    };
    EXPECT_EQ(start(0, true), words("/t/cc1 -fmessage-length=0 -fdiagnostics-color=never -fno-diagnostics-show-caret "
                                    "-fasynchronous-unwind-tables -std=gnu11"));
    // Compared with the C command above, "-lang-asm" appears while the unwind tables and "-std="
    // are gone, although both properties are still set.
    EXPECT_EQ(start(1, true),
              words("/t/cc1 -fmessage-length=0 -lang-asm -fdiagnostics-color=never -fno-diagnostics-show-caret"));
    // "Auto" shows up as a concrete GNU version, and the asynchronous unwind tables as the number
    // 2. The message length setting leaves no trace, as it is written for GCC alone.
    EXPECT_EQ(start(0, false), words("/t/clang -cc1 -disable-free -disable-llvm-verifier -fgnuc-version=15.2.1 "
                                     "-mrelocation-model static -mconstructor-aliases -x c -fno-caret-diagnostics "
                                     "-fno-diagnostics-fixit-info -funwind-tables=2 -std=gnu11"));
    EXPECT_EQ(start(2, true), words("/t/cc1plus -fmessage-length=0 -fdiagnostics-color=never "
                                    "-fno-diagnostics-show-caret -std=c++17 -fno-exceptions -fno-rtti"));
    // Exceptions are off here too, but unlike the GCC command before it no "-fno-exceptions" is
    // written; "-fno-rtti" appears in both.
    EXPECT_EQ(start(2, false), words("/t/clang -cc1 -disable-free -disable-llvm-verifier -fgnuc-version=15.2.1 "
                                     "-mrelocation-model static -mconstructor-aliases -x c++ -fno-caret-diagnostics "
                                     "-fno-diagnostics-fixit-info -std=c++17 -fno-rtti"));
    EXPECT_EQ(start(3, true), words("/t/as --traditional-format"));
    EXPECT_EQ(start(3, false), words("/t/clang -cc1as -filetype obj -mrelocation-model static"));
    // Overrides three properties and leaves the rest as set above, so the next list still has the
    // static relocation model and c++17.
    apply({{"clang_gnu_version", "None"},
           {"cpp_enable_exceptions", "Yes"},
           {"arm_unwind_tables", "Yes"}});
    // The first four words are the program, "-cc1" and the two "-disable" options. The fifth is
    // already "-mrelocation-model", which shows that "None" leaves no "-fgnuc-version" in between.
    EXPECT_EQ(start(2, false).mid(4), words("-mrelocation-model static -mconstructor-aliases -x c++ "
                                            "-fno-caret-diagnostics -fno-diagnostics-fixit-info -funwind-tables=1 "
                                            "-std=c++17 -fcxx-exceptions -fexceptions -fno-rtti"));
}

// Covers the target options given to the Clang driver: properties with an empty value are skipped,
// and so is everything when GCC is the chosen compiler.
TEST_F(CompilerOptionsTest, ClangDriverTargetsSkipEmptyValues)
{
    set(app, "use_clang_not_gcc", QStringLiteral("Yes"));
    set(app, "gcc_target", QString());
    set(app, "clang_multi_lib_config", QStringLiteral("/a b/multilib.yaml"));
    set(app, "clang_gcc_toolchain", QStringLiteral("/gcc"));
    QStringList arguments;
    system->clangDriverTargetOptions(cFile, kDebug, arguments);
    // The empty gcc_target leaves no bare "--target=" behind. The path with a blank stays inside
    // one argument, without quotes.
    EXPECT_EQ(arguments, QStringList({QStringLiteral("--multi-lib-config=/a b/multilib.yaml"),
                                      QStringLiteral("--gcc-toolchain=/gcc")}));
    set(app, "use_clang_not_gcc", QStringLiteral("No"));
    // The method appends, so without clearing, the two options of the first call would still be
    // there and the check below would fail.
    arguments.clear();
    system->clangDriverTargetOptions(cFile, kDebug, arguments);
    EXPECT_TRUE(arguments.isEmpty());
}

// Follows the include, define and dependency options of one C file while the properties change
// step by step.
TEST_F(CompilerOptionsTest, PreprocessorOptions)
{
    apply({{"c_user_include_directories", "inc"},
           {"c_system_include_directories", "/sys inc"},
           {"c_preprocessor_definitions", "A"},
           {"c_preprocessor_undefinitions", "B"},
           {"build_intermediate_directory", "obj"},
           {"build_generate_dependency_file", "Yes"}});
    // The target name is the only thing that varies; the properties are read anew at each call, so
    // the same lambda serves all the steps below.
    const auto options = [&](const QString &target) {
        QStringList arguments;
        system->preprocessorOptions(cFile, kDebug, 2, target, arguments, true);
        return arguments;
    };
    set(app, "c_ignore_includes", QStringLiteral("No"));
    set(app, "c_undefine_all_preprocessor_definitions", QStringLiteral("No"));
    // System directories come before user ones. The dependency file takes its name from the
    // target, obj/main.o giving obj/main.d, and "-MQ" names the target in the rule that is
    // written.
    EXPECT_EQ(options(QStringLiteral("obj/main.o")),
              QStringList({QStringLiteral("-isystem"), QStringLiteral("/sys inc"), QStringLiteral("-Iinc"),
                           QStringLiteral("-DA"), QStringLiteral("-UB"), QStringLiteral("-MD"), QStringLiteral("-MF"),
                           QStringLiteral("obj/main.d"), QStringLiteral("-MQ"), QStringLiteral("obj/main.o")}));
    // Without a target no dependency options appear, although the property still asks for them.
    // The underscore holds the place of the blank in "/sys inc": words() would split there, so it
    // is put back after the split.
    EXPECT_EQ(options(QString()), words("-isystem /sys_inc -Iinc -DA -UB").replaceInStrings("_", " "));
    // Each forced file is one argument as it stands: nothing is escaped for a shell.
    set(app, "c_include_files", QStringLiteral("say \"hi\".h"));
    set(app, "c_macros_files", QStringLiteral("m.h"));
    // Skips the five arguments already checked above: "-isystem", its directory, "-Iinc", "-DA"
    // and "-UB".
    EXPECT_EQ(options(QString()).mid(5), QStringList({QStringLiteral("-include"), QStringLiteral("say \"hi\".h"),
                                                      QStringLiteral("-imacros"), QStringLiteral("m.h")}));
    set(app, "c_include_files", QString());
    set(app, "c_macros_files", QString());
    set(app, "c_ignore_includes", QStringLiteral("Yes"));
    set(app, "c_undefine_all_preprocessor_definitions", QStringLiteral("Yes"));
    // Ignoring includes drops both directories, while definitions stay. "-undef" comes first and
    // removes the predefined macros, not the project's own "A".
    EXPECT_EQ(options(QString()), words("-undef -DA -UB"));
    // Naming obj/main.d in the options must not create the directory as a side effect.
    EXPECT_FALSE(QDir(directory.filePath(QStringLiteral("obj"))).exists());
}

// Checks which modules a source sees: those of the files it requires, those these require in turn,
// and the pairs typed in by hand.
TEST_F(CompilerOptionsTest, ModulesTransitiveOnceEachWithAdditionalPairs)
{
    ProjectElement *b = system->addFile(app, QStringLiteral("b.cpp"));
    ProjectElement *c = system->addFile(app, QStringLiteral("c.cpp"));
    system->providedModules.insert(b, QStringLiteral("mb"));
    system->providedModules.insert(c, QStringLiteral("mc"));
    // The requirements run from util.cpp to b, from b to c and from c back to b. The walk has to
    // remember the files it has visited, or this circle would never end.
    system->requiredModules.insert(cppFile, {b});
    system->requiredModules.insert(b, {c});
    system->requiredModules.insert(c, {b});
    set(app, "gcc_additional_modules", QStringLiteral("mb=other.o;;x=x.o"));
    GCCProjectSystem::ModuleEntries entries;
    // The hand-written list names "mb" a second time with other.o and has an empty item in the
    // middle, so both the clash and the gap are covered.
    system->moduleMapperEntries(cppFile, kDebug, QStringLiteral("util.o"), entries);
    EXPECT_EQ(entries.keys(),
              QStringList({QString(), QStringLiteral("mb"), QStringLiteral("mc"), QStringLiteral("x")}));
    // The file found through the requirements wins over the pair: "mb" leads to b's object and not
    // to other.o.
    EXPECT_TRUE(entries.value(QStringLiteral("mb")).endsWith(QLatin1String("b.o")));
    EXPECT_TRUE(entries.value(QStringLiteral("mc")).endsWith(QLatin1String("c.o")));
    EXPECT_EQ(entries.value(QStringLiteral("x")), QStringLiteral("x.o"));
    // File b now provides no module but still requires c, which provides "mc". The empty result
    // shows that the walk does not go on through such a file.
    system->providedModules.remove(b);
    entries.clear();
    set(app, "gcc_additional_modules", QString());
    system->moduleMapperEntries(cppFile, kDebug, QStringLiteral("util.o"), entries);
    EXPECT_TRUE(entries.isEmpty());
}

// The object file lies in a directory whose name also contains ".obj". Replacing a suffix anywhere
// but at the end would change the directory and point to a file that no step writes.
TEST_F(CompilerOptionsTest, ModuleInterfaceChangesOnlyTheLastSuffix)
{
    set(cppFile, "build_object_file_name", QStringLiteral("x.obj/util.o"));
    set(app, "arm_compiler_variant", QStringLiteral("gcc"));
    // Both variants start from the same object file name; the compiler variant decides between
    // ".gcm" and ".pcm".
    EXPECT_TRUE(system->moduleInterfaceFileName(cppFile, kDebug).endsWith(QLatin1String("/x.obj/util.gcm")));
    set(app, "arm_compiler_variant", QStringLiteral("clang"));
    EXPECT_TRUE(system->moduleInterfaceFileName(cppFile, kDebug).endsWith(QLatin1String("/x.obj/util.pcm")));
}

// Follows the linker's indirect file from its name through listing and cleaning to removal.
TEST_F(CompilerOptionsTest, IndirectFileNameAndSideFiles)
{
    set(app, "linker_indirect_file_name", QStringLiteral("all.rsp"));
    // The configured name takes the place of the one that would come from out/app.elf and ".ind",
    // and is made absolute against the project directory.
    EXPECT_EQ(system->linkerIndirectFileName(app, kDebug, QStringLiteral("out/app.elf"), QStringLiteral(".ind"), false),
              directory.filePath(QStringLiteral("all.rsp")));
    set(app, "linker_keep_indirect_files", QStringLiteral("Yes"));
    set(app, "keep_linker_script_file", QStringLiteral("Yes"));
    // Creates the file empty. The temporary QFile closes it at the end of the statement, so
    // nothing holds it open during the calls below.
    QFile(directory.filePath(QStringLiteral("all.rsp"))).open(QIODevice::WriteOnly);
    QStringList files;
    system->additionalOutputFiles(app, kDebug, 8, QStringLiteral("out/lib.a"), files);
    // keep_linker_script_file is on as well, yet for this step the list holds the indirect file
    // alone.
    EXPECT_EQ(files, QStringList(directory.filePath(QStringLiteral("all.rsp"))));
    QStringList cleaned;
    system->cleanFiles(app, kDebug, 8, QStringLiteral("out/lib.a"), cleaned);
    // Cleaning has to name the same file that the step reported as its extra output; otherwise a
    // kept file would stay behind.
    EXPECT_EQ(cleaned, files);
    set(app, "linker_keep_indirect_files", QStringLiteral("No"));
    cleaned.clear();
    system->cleanFiles(app, kDebug, 8, QStringLiteral("out/lib.a"), cleaned);
    // The file is still on disk, but with the keep setting off it is no longer listed for
    // cleaning.
    EXPECT_TRUE(cleaned.isEmpty());
    // The recorder turns each request into a line of text, so removal is checked without touching
    // real files.
    StepRecorder builder;
    system->removeStepFile(QStringLiteral("/base"), QStringLiteral("x.ind"), false, &builder);
    system->removeStepFile(QStringLiteral("/base"), QStringLiteral("/abs/y.ind"), true, &builder);
    // A relative name is joined to the base directory, an absolute one is left alone, and the flag
    // appears as "force".
    EXPECT_EQ(builder.calls,
              QStringList({QStringLiteral("remove /base/x.ind"), QStringLiteral("remove /abs/y.ind force")}));
}

// Covers the options given to language services first, then the command that checks a file's
// syntax.
TEST_F(CompilerOptionsTest, LanguageOptionsAndSyntaxCheck)
{
    apply({{"gcc_c_language_standard", "gnu11"},
           {"cpp_enable_exceptions", "No"},
           {"cpp_enable_rtti", "Yes"},
           {"arm_compiler_variant", "gcc"},
           {"gcc_cplusplus_language_standard", "None"}});
    // The search for "-U__clang__" cuts off what stands before it, so the check covers the order
    // from there to the end of the list.
    const QStringList c = system->languageOptions(cFile, kDebug);
    // The maker system's own Clang arguments follow: the GNU version the sources are read as.
    EXPECT_EQ(c.mid(c.indexOf(QStringLiteral("-U__clang__"))), words("-U__clang__ -std=gnu11 -fgnuc-version=15.2.1"));
    const QStringList cpp = system->languageOptions(cppFile, kDebug);
    // Exceptions are off and type information is on, so neither of these two options may appear.
    EXPECT_FALSE(cpp.contains(QStringLiteral("-fno-rtti")));
    EXPECT_FALSE(cpp.contains(QStringLiteral("-fexceptions")));
    // No element is a permitted argument and gives an empty list.
    EXPECT_TRUE(system->languageOptions(nullptr, kDebug).isEmpty());
    // Naming the base class bypasses the override, so the GNU version that the maker system adds
    // is not in this list.
    EXPECT_EQ(system->GCCProjectSystem::clangArguments(asmFile, kDebug), words("-U__clang__"))
        << "an assembly source takes no language standard";
    // Language services see the includes and defines the compile step gives, but no dependency file.
    set(app, "c_user_include_directories", QStringLiteral("inc"));
    set(app, "c_preprocessor_definitions", QStringLiteral("A"));
    set(app, "build_generate_dependency_file", QStringLiteral("Yes"));
    // The list is taken again after the properties have changed; c above is a copy from before.
    const QStringList served = system->languageOptions(cFile, kDebug);
    EXPECT_EQ(served.mid(served.indexOf(QStringLiteral("-Iinc")), 2), words("-Iinc -DA"))
        << served.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(served.contains(QStringLiteral("-MD")));

    set(app, "use_clang_not_gcc", QStringLiteral("Yes"));
    set(app, "gcc_target", QString());
    set(app, "build_generate_dependency_file", QStringLiteral("Yes"));
    set(app, "c_user_include_directories", QString());
    // An invented compiler path is enough, because the recorder keeps the command instead of
    // running it.
    macros.setValue(QStringLiteral("GPLUSPLUS"), QStringLiteral("/t/clang++"));
    StepRecorder builder;
    system->GCCProjectSystem::syntaxCheckCommand(cppFile, kDebug, &builder);
    // An assertion rather than an expectation, since the next line takes the first command and
    // needs it to exist.
    ASSERT_EQ(builder.commands.size(), 1);
    const QStringList check = builder.commands[0];
    EXPECT_EQ(check.mid(0, 4), words("/t/clang++ --target= -c -fno-exceptions"));
    // The source comes last, directly after the option that stops the compiler from writing an
    // object file.
    EXPECT_EQ(check.mid(check.size() - 2), words("-fsyntax-only util.cpp"));
    // Dependency files are enabled for the project, but a syntax check must not write one: no
    // object is built that it could describe.
    EXPECT_FALSE(check.contains(QStringLiteral("-MD")));
    EXPECT_EQ(builder.calls.front(), QStringLiteral("begin Checking Syntax util.cpp"));
}

// Checks that language services are told where compiled module interfaces lie, as long as those
// files exist and no dependency scan is running.
TEST_F(CompilerOptionsTest, LanguageOptionsNameTheBuiltModulesButNotWhileTheScanWrites)
{
    apply({{"gcc_enable_modules", "Yes"}, {"arm_compiler_variant", "gcc"}});
    ProjectElement *first = system->addFile(app, QStringLiteral("first.cpp"));
    ProjectElement *second = system->addFile(app, QStringLiteral("second.cpp"));
    ProjectElement *third = system->addFile(app, QStringLiteral("third.cpp"));
    // The names are out of alphabetical order on purpose of the check below: first provides "zeta"
    // and second provides "alpha". The third module, "mid", gets no file on disk.
    system->providedModules = {{first, QStringLiteral("zeta")}, {second, QStringLiteral("alpha")},
                               {third, QStringLiteral("mid")}};
    system->requiredModules = {{cppFile, {first, second, third}}};
    QStringList built;
    // Writes an empty interface file for two of the three providers; their existence is enough
    // here, the content is not looked at.
    for (ProjectElement *provider : {first, second}) {
        const QString object = system->outputPathFor(3, provider, kDebug, false);
        // Cuts the two characters of ".o" and adds ".pcm". The suffix is Clang's even though the
        // variant is "gcc".
        const QString pcm = directory.filePath(object.left(object.size() - 2) + QStringLiteral(".pcm"));
        // Opening a file for writing does not create its directory, so the path has to be made
        // first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pcm).path()));
        QFile file(pcm);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        built << pcm;
    }
    // Keeps the module options in their order and drops the rest, so other options can change
    // without breaking this test.
    const auto moduleOptions = [](const QStringList &options) {
        QStringList found;
        for (const QString &option : options)
            if (option.startsWith(QLatin1String("-fmodule-file=")))
                found << option;
        return found;
    };
    // The options are sorted by module name, so alpha, written second and stored in built[1],
    // comes first. "mid" is absent because its file does not exist.
    const QStringList expected = {QStringLiteral("-fmodule-file=alpha=") + built[1],
                                  QStringLiteral("-fmodule-file=zeta=") + built[0]};
    EXPECT_EQ(moduleOptions(system->languageOptions(cppFile, kDebug)), expected);
    // The code-analysis arguments see the same modules.
    EXPECT_EQ(moduleOptions(system->GCCProjectSystem::clangArguments(cppFile, kDebug)), expected);
    system->dependencyScan = true;
    // The interface files are still there, so it is the flag alone that empties the list.
    EXPECT_TRUE(moduleOptions(system->languageOptions(cppFile, kDebug)).isEmpty());
    // Put back so that code running after this point sees the system in its usual state.
    system->dependencyScan = false;
}

// Covers the opposite direction: linker arguments are read, stored as properties and taken out of
// the list.
TEST_F(CompilerOptionsTest, LinkOptionsTakeTheLinkerArgumentsOver)
{
    // Six words: "-T" and "-L" each have their value in the next word, while the map file is
    // packed into a single "-Wl," argument.
    QStringList arguments = words("-T app.ld -Wl,-Map,out/app.map -L lib main.o");
    EXPECT_TRUE(system->setPropertiesFromToolchainOptions(app, kDebug, arguments));
    // Arguments that were taken over are emptied in place and not removed, so the list keeps its
    // length and main.o keeps its position.
    EXPECT_EQ(arguments,
              QStringList({QString(), QString(), QString(), QString(), QString(), QStringLiteral("main.o")}));
    EXPECT_EQ(value(app, "link_linker_script_file"), QStringLiteral("app.ld"));
    // Taking over a script file also switches its use on; the name alone would not tell that a
    // script is wanted.
    EXPECT_EQ(value(app, "link_use_linker_script_file"), QStringLiteral("Yes"));
    EXPECT_EQ(value(app, "linker_map_file_name"), QStringLiteral("out/app.map"));
    EXPECT_EQ(value(app, "arm_linker_search_path"), QStringLiteral("lib"));

    // Mixes quoted values, a repeated option, a pair that is not understood and a "-T" with
    // nothing after it.
    QStringList more = {QStringLiteral("--gcc-toolchain=\"/g c\""),
                        QStringLiteral("--target=\"t\""),
                        QStringLiteral("-Wl,--defsym=A=1"),
                        QStringLiteral("-Wl,--defsym=B=2"),
                        QStringLiteral("-Xlinker"),
                        QStringLiteral("--gc-sections"),
                        QStringLiteral("-T")};
    EXPECT_TRUE(system->linkOptions(cFile, kDebug, more));
    // The quotes around the toolchain path are removed, whereas the target in the next check keeps
    // them.
    EXPECT_EQ(value(cFile, "clang_gcc_toolchain"), QStringLiteral("/g c"));
    EXPECT_EQ(value(cFile, "gcc_target"), QStringLiteral("\"t\""));
    // Repeated definitions are gathered in one property, separated by semicolons, and do not
    // overwrite each other.
    EXPECT_EQ(value(cFile, "link_symbol_definitions"), QStringLiteral("A=1;B=2"));
    // The first four entries are skipped. The unknown "-Xlinker" pair is left for the caller,
    // while the final "-T" is emptied although no file name follows it.
    EXPECT_EQ(more.mid(4), QStringList({QStringLiteral("-Xlinker"), QStringLiteral("--gc-sections"), QString()}));

    // Nothing here is recognised: the result is false and the list stays untouched, which lets a
    // caller tell that no property was changed.
    QStringList none = words("main.o -lm");
    EXPECT_FALSE(system->setPropertiesFromToolchainOptions(app, kDebug, none));
    EXPECT_EQ(none, words("main.o -lm"));
}

// Checks what a new search path is added to: the value the lookup finds, be it the element's own
// or an inherited one.
TEST_F(CompilerOptionsTest, LinkerSearchPathsFollowWhatTheLookupFinds)
{
    PropertyClass *searchPath = option("arm_linker_search_path");
    // The surrounding quotes are dropped and the blank inside stays, so the property holds the
    // bare path.
    system->addLinkerSearchPath(cFile, kDebug, QStringLiteral("\"/q d\""));
    EXPECT_EQ(system->getElementPropertyValue(cFile, searchPath, kDebug), QStringLiteral("/q d"));

    set(system->solution, searchPath, QStringLiteral("s"));
    system->addLinkerSearchPath(app, kDebug, QStringLiteral("x"));
    // The app had no value of its own, so the solution's "s" was found and copied in front of "x".
    // Storing "x" alone would hide the inherited path.
    EXPECT_EQ(system->getElementPropertyValue(app, searchPath, kDebug), QStringLiteral("s;x"));

    // A stored empty text is a value too: its empty item stays.
    system->removePropertyValue(app, searchPath, kDebug);
    set(system->solution, searchPath, QLatin1String(""));
    system->addLinkerSearchPath(app, kDebug, QStringLiteral("y"));
    // Joining an existing empty text with "y" gives ";y". Had the empty value been treated as
    // missing, the result would be a plain "y".
    EXPECT_EQ(system->getElementPropertyValue(app, searchPath, kDebug), QStringLiteral(";y"));
}
