/*
 * Tests GCCProjectSystem: the options it registers and their defaults, the import of command line
 * options into values, the build steps a change makes out of date, and its answers about modules,
 * precompiled headers and linker scripts. SetUp opens a system made by gccSystem, and most tests
 * set values on the app project or a file and read them back through the system. The last three
 * tests run arm-none-eabi-gcc, and one of them clang-14 too, so these programs must be installed;
 * they hold the schema against what the compilers really do.
 */
#include "MacroPropertyClass.h"
#include "ProjectElement.h"
#include "ProjectPropertyClass.h"
#include "ToolchainFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <project/buildfiles/tests/PeerProgram.h>

namespace {
// A plain GCC system with the linker defaults given; the cross system passes set, set, clear, set, set.
std::unique_ptr<GCCProjectSystem> gccSystem(SystemMacros &macros, ProjectSystemHelpers &helpers, bool flags[5])
{
    // The flags are positional bools that the compiler cannot tell apart, so their order has to
    // follow the constructor. flags[2] decides linker_generate_breakpad_symbols; it is the one
    // that differs from the other four in both sets used here.
    return std::make_unique<GCCProjectSystem>(&macros, QString(), QStringLiteral(".elf"), QStringList(),
                                              QStringLiteral("$(CorvelDir)/gcc/$(GCCTarget)/bin"), flags[0], flags[1],
                                              flags[2], flags[3], flags[4], false, &helpers, QString(),
                                              QStringLiteral("/opt/quenmark"));
}
}

class GCCProjectSystemTest : public ToolchainFixture<GCCProjectSystem>
{
protected:
    void SetUp() override
    {
        // These give the defaults Yes for the start group and unused symbol removal, No for
        // breakpad symbols, Auto for indirect files and Yes for the map file.
        bool cross[5] = {true, true, false, true, true};
        open(gccSystem(macros, helpers, cross));
    }
    void import(const QStringList &options)
    {
        // Options that are recognised become values of their own classes. c_additional_options
        // names the property the list belongs to, and other tests check that it stays empty once
        // every option has been taken.
        system->setPropertiesFromCommandOptions(cFile, kDebug, option("c_additional_options"), options, true);
    }
    // The system as the build engine asks it when it orders the jobs of a project's files.
    ProjectSystem &build() { return *system; }
};

TEST_F(GCCProjectSystemTest, TheSchemaAddsSeventyEightClassesOfWhichTwentyTwoMapOptions)
{
    // The plain system gets its own helpers, so that its warnings cannot mix with those of the
    // system under test, which must be none at the end.
    WarningProjectHelpers plainHelpers;
    StandardProjectSystem plain(&macros, QString(), QStringList(), false, QString(), &plainHelpers,
                                QStringLiteral("/opt/quenmark"));
    int added = 0, mapped = 0, withOptions = 0;
    // A class counts as added when the plain system has no class of the same name. Of the 78
    // added, 26 are ProjectPropertyClass objects, and 22 of those have a non-empty option table,
    // which leaves four that map nothing. A new option in the schema has to be reflected in these
    // numbers.
    for (PropertyClass *propertyClass : system->nameRegistry) {
        if (plain.findPropertyClass(propertyClass->name()))
            continue;
        ++added;
        if (auto *projectClass = dynamic_cast<ProjectPropertyClass *>(propertyClass)) {
            ++mapped;
            withOptions += !projectClass->commandLineOptions.isEmpty();
        }
    }
    EXPECT_EQ(added, 78);
    EXPECT_EQ(mapped, 26);
    EXPECT_EQ(withOptions, 22);
    EXPECT_TRUE(helpers.warnings.isEmpty()) << helpers.warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GCCProjectSystemTest, DefaultsOfANewProject)
{
    const std::pair<const char *, const char *> defaults[] = {
        {"linker_requires_start_group", "Yes"},
        {"build_remove_unused_symbols", "Yes"},
        {"linker_generate_breakpad_symbols", "No"},
        {"linker_use_indirect_files", "Auto"},
        {"linker_map_file", "Yes"},
        {"build_toolchain_directory", "$(CorvelDir)/gcc/$(GCCTarget)/bin"},
        {"gcc_debugging_level", "Level 2"},
        {"gcc_function_sections", "Yes"},
        {"gcc_data_sections", "Yes"},
        {"gcc_use_cxa_at_exit", "Yes"},
        {"gcc_thread_safe_statics", "Yes"},
        {"gcc_omit_frame_pointer", "None"},
        {"gcc_fast_math", "None"},
        {"gcc_dwarf_version", "None"},
        {"arm_unwind_tables", "No"},
        {"is_cpp_module", "Detect"},
        {"gcc_prefix", "$(GCCPREFIX:)"},
        {"gcc_entry_point", "None"},
        {"gcc_all_warnings_command_line_options", "-Wall;-Wextra"},
        {"gcc_enforce_ansi_checking_command_line_options", "-pedantic"},
        {"gcc_c_only_all_warnings_command_line_options", ""},
        {"compiler_set_message_length_to_zero", "Yes"},
        {"linker_output_format", "None"},
    };
    // Values are read at a file on which nothing is set, so each answer is the schema's default,
    // with macros such as $(GCCPREFIX:) still unexpanded.
    for (const auto &[name, expected] : defaults)
        EXPECT_EQ(value(cFile, name), QString::fromLatin1(expected)) << name;
    EXPECT_EQ(system->getMacros(cFile, kDebug).value(QStringLiteral("EXE")), QStringLiteral(".elf"));
    // The lists are compared in order, so reordering the choices fails here just as adding or
    // removing one does.
    EXPECT_EQ(option("linker_output_format")->enumeration(),
              QStringList({QStringLiteral("None"), QStringLiteral("bin"), QStringLiteral("srec"),
                           QStringLiteral("hex")}));
    EXPECT_EQ(option("is_cpp_module")->longDescription(),
              QStringLiteral("The file contains an importable C++ module unit."));
    EXPECT_EQ(option("gcc_tls_model")->enumeration(),
              QStringList({QStringLiteral("Local-Exec"), QStringLiteral("None")}));
    EXPECT_EQ(option("compiler_set_message_length_to_zero")->enumeration(),
              QStringList({QStringLiteral("Yes"), QStringLiteral("No")}));
    // Macro expansion of the prefix: the GCCPREFIX macro when defined, else nothing.
    EXPECT_EQ(system->getExpandedPropertyValue(cFile, option("gcc_prefix"), kDebug), QString());
    // The macro is defined after the system was opened and still takes effect, because expansion
    // happens at each read: the same property gives an empty string first and then arm-none-eabi-.
    macros.setValue(QStringLiteral("GCCPREFIX"), QStringLiteral("arm-none-eabi-"));
    EXPECT_EQ(system->getExpandedPropertyValue(cFile, option("gcc_prefix"), kDebug), QStringLiteral("arm-none-eabi-"));
}

TEST_F(GCCProjectSystemTest, TheOtherLinkerDefaultsFollowTheirFlags)
{
    // SetUp has already opened a system, so its solution is closed before another one is opened.
    system->closeSolution();
    // The exact inverse of the flags in SetUp, so the two tests together see each default in both
    // states. Not all of them switch between Yes and No: indirect files go from Auto to No, and
    // unused symbol removal from Yes to None.
    bool host[5] = {false, false, true, false, false};
    open(gccSystem(macros, helpers, host));
    EXPECT_EQ(value(app, "linker_requires_start_group"), "No");
    EXPECT_EQ(value(app, "build_remove_unused_symbols"), "None") << "the base default stays";
    EXPECT_EQ(value(app, "linker_generate_breakpad_symbols"), "Yes");
    EXPECT_EQ(value(app, "linker_use_indirect_files"), "No");
    EXPECT_EQ(value(app, "linker_map_file"), "No");
}

TEST_F(GCCProjectSystemTest, ImportedOptionsBecomeValues)
{
    // Each row is an option list, the property it should reach and the value expected there. With
    // "-O0", "-O2" the later option wins, as on a compiler command line, and both
    // -fno-unwind-tables and its asynchronous form end as No in the same property.
    const struct {
        QStringList options;
        const char *property;
        const char *expected;
    } cases[] = {
        {{"-O0", "-O2"}, "gcc_optimization_level", "Level 2"},
        // The debugging levels are compared with gcc's own reading below.
        {{"-gdwarf-4"}, "gcc_dwarf_version", "dwarf-4"},
        {{"-std=gnu11"}, "gcc_c_language_standard", "gnu11"},
        {{"-std=gnu++17"}, "gcc_cplusplus_language_standard", "gnu++17"},
        {{"-fno-asynchronous-unwind-tables"}, "arm_unwind_tables", "No"},
        {{"-fno-unwind-tables"}, "arm_unwind_tables", "No"},
        {{"-fshort-enums"}, "gcc_short_enum", "Minimal Container Size"},
        {{"-fexceptions"}, "cpp_enable_exceptions", "Yes"},
        {{"-fno-rtti"}, "cpp_enable_rtti", "No"},
        {{"-MMD"}, "build_generate_dependency_file", "User Header Files Only"},
        {{"-fdiagnostics-color=never"}, "compiler_color_diagnostics", "No"},
    };
    for (const auto &c : cases) {
        // A new file for each row keeps the values of one row from showing up in the next; it is
        // removed at the end, so the name can be used again.
        ProjectElement *file = system->addFile(app, QStringLiteral("case.c"));
        system->setPropertiesFromCommandOptions(file, kDebug, option("c_additional_options"), c.options, true);
        EXPECT_EQ(system->getElementPropertyValue(file, option(c.property), kDebug), QString::fromLatin1(c.expected))
            << c.options.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(system->getElementPropertyValue(file, option("c_additional_options"), kDebug), QString())
            << "every option was taken";
        system->removeElement(file, true);
    }
}

TEST_F(GCCProjectSystemTest, AStandardSetsOnlyItsLanguageAndNoneHasNoOption)
{
    import({"-std=gnu11"});
    // gnu11 is a C standard, so the C++ property of the same file must be left without a value.
    EXPECT_EQ(system->getElementPropertyValue(cFile, option("gcc_cplusplus_language_standard"), kDebug), QString());
    for (const char *name : {"gcc_c_language_standard", "gcc_cplusplus_language_standard"}) {
        // The table maps option text to enumeration value. One entry fewer than the enumeration,
        // with None absent from the values, means that None is the choice that adds nothing to the
        // command line.
        const auto &options = dynamic_cast<ProjectPropertyClass *>(option(name))->commandLineOptions;
        EXPECT_EQ(options.size(), option(name)->enumeration().size() - 1) << name;
        EXPECT_FALSE(options.values().contains(QStringLiteral("None"))) << name;
    }
    for (const char *name : {"gcc_enable_all_warnings", "gcc_enforce_ansi_checking_command_line_options",
                             "clang_multi_lib_config", "clang_gcc_toolchain"})
        EXPECT_TRUE(dynamic_cast<ProjectPropertyClass *>(option(name))->commandLineOptions.isEmpty()) << name;
}

TEST_F(GCCProjectSystemTest, AChangeMakesOnlyTheStepsOfItsSetsOutOfDate)
{
    // 2 and 3 are the C and C++ compile actions that buildActionFor returns in a later test, and 7
    // is what the options used only for linking give. An option can belong to several sets:
    // link_time_optimization affects compiling and linking, so it gives 2, 3 and 7. The lists are
    // compared in order.
    const struct {
        const char *property;
        std::vector<int> codes;
    } cases[] = {
        {"arm_instrument_functions", {2, 3, 7}},
        {"link_time_optimization", {2, 3, 7}},
        {"gcc_prefix", {2, 3, 4, 7, 8}},
        {"use_clang_not_gcc", {2, 3, 4, 7, 8}},
        {"clang_multi_lib_config", {2, 3, 4, 7}},
        {"gcc_entry_point", {7}},
        {"arm_unwind_tables", {2}},
        {"gcc_c_only_all_warnings_command_line_options", {2}},
        {"gcc_cpp_only_enforce_ansi_checking_command_line_options", {3}},
        {"gcc_optimization_level", {2, 3}},
        {"is_cpp_module", {3}},
        {"linker_use_indirect_files", {7}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rebuildCodes(option(c.property)), c.codes) << c.property;
}

TEST_F(GCCProjectSystemTest, BuildMacroDescriptionsAreListedButNotRegistered)
{
    QStringList names;
    for (MacroPropertyClass *macro : system->buildMacroClasses)
        names.append(macro->macroName());
    for (const char *name : {"GCCPrefix", "GCCTarget", "GCCVersion", "AR", "GCC", "GPLUSPLUS", "OBJCOPY", "OBJDUMP",
                             "RANLIB", "STRIP"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
        // Looks for the macro in the form in which it is referenced, $(AR) for AR. The
        // descriptions live in buildMacroClasses alone, so the registry must not find them.
        EXPECT_EQ(system->findPropertyClass(QStringLiteral("$(%1)").arg(QString::fromLatin1(name))), nullptr);
    }
}

TEST_F(GCCProjectSystemTest, SmallAnswersOfAGCCToolchain)
{
    EXPECT_EQ(system->objectFileExtension(), ".o");
    EXPECT_EQ(system->libraryFileExtension(), ".a");
    EXPECT_EQ(system->platformName(), "LINUX");
    EXPECT_EQ(system->targetId(app, kDebug), 15u);
    EXPECT_TRUE(system->isCOrCxxSource(cFile, kDebug));
    EXPECT_TRUE(system->isCOrCxxSource(cppFile, kDebug));
    EXPECT_FALSE(system->isCOrCxxSource(asmFile, kDebug));
    // A project is not a source file, so the question is answered with false for it rather than
    // being an error.
    EXPECT_FALSE(system->isCOrCxxSource(app, kDebug));
    EXPECT_EQ(system->moduleName(cppFile), "util.cpp");
    // Until a module is recorded for a file, moduleName falls back to the file's name; the entry
    // in providedModules then takes precedence.
    system->providedModules.insert(cppFile, QStringLiteral("util"));
    EXPECT_EQ(system->moduleName(cppFile), "util");
    EXPECT_EQ(system->elementDisplayName(cppFile), "util") << "step titles and messages name the module";
    EXPECT_EQ(system->elementDisplayName(cFile), "main.c");

    set(app, "arm_linker_search_path", QStringLiteral("$(ProjectName)/ld;common\\;dir"));
    // The value is set on the project and read through one of its files. It splits at plain
    // semicolons only: the backslash keeps the second one inside its entry, giving common;dir, and
    // $(ProjectName) expands to App.
    EXPECT_EQ(system->linkerSearchPaths(cFile, kDebug), QStringList({"App/ld", "common;dir"}));

    QString valueText;
    // The return value tells whether the option was set, but the text is filled in either case,
    // here with the default None.
    EXPECT_FALSE(system->propertyValueIfSet(cFile, option("gcc_fast_math"), kDebug, valueText));
    EXPECT_EQ(valueText, "None");
    set(app, "gcc_fast_math", QStringLiteral("Yes"));
    // A value set on the project counts as set for a file inside it.
    EXPECT_TRUE(system->propertyValueIfSet(cFile, option("gcc_fast_math"), kDebug, valueText));
    EXPECT_EQ(valueText, "Yes");
}

TEST_F(GCCProjectSystemTest, CompileClassesDependOnTheProjectType)
{
    StandardProjectSystem::ClassSet c, cpp;
    // The add functions put their classes into the set they are given, so C and C++ need a set
    // each to be told apart.
    system->addCCompilerProperties(cFile, kDebug, c);
    system->addCppCompilerProperties(cppFile, kDebug, cpp);
    for (const char *name : {"gcc_optimization_level", "gcc_wchar_size", "arm_unwind_tables", "gcc_fast_math",
                             "link_time_optimization", "gcc_enable_precompiled_header"}) {
        EXPECT_TRUE(c.count(option(name))) << name;
        EXPECT_TRUE(cpp.count(option(name))) << name;
    }
    EXPECT_TRUE(c.count(option("gcc_c_language_standard")));
    EXPECT_FALSE(c.count(option("gcc_cplusplus_language_standard")));
    EXPECT_TRUE(cpp.count(option("gcc_thread_safe_statics")));

    set(app, "project_type", QStringLiteral("Library"));
    // Starts from an empty set, since the one filled before the project became a library already
    // holds the two classes that must now be missing.
    StandardProjectSystem::ClassSet library;
    system->addCCompilerProperties(cFile, kDebug, library);
    EXPECT_FALSE(library.count(option("link_time_optimization")));
    EXPECT_FALSE(library.count(option("gcc_enable_precompiled_header")));
}

TEST_F(GCCProjectSystemTest, PrecompiledHeaderLinkerScriptAndMapFile)
{
    EXPECT_EQ(system->findPrecompiledHeaderFile(app, kDebug), nullptr);
    // The header lies in a folder below the project, so the search has to descend to find it.
    ProjectElement *folder = system->addFolder(app, QStringLiteral("Headers"), QString());
    ProjectElement *header = system->addFile(folder, QStringLiteral("pch.h"));
    set(header, "gcc_precompiled_header", QStringLiteral("Yes"));
    EXPECT_EQ(system->findPrecompiledHeaderFile(app, kDebug), header);
    // Asking from the header itself gives the header as well, which is why the prerequisites of a
    // header need care not to include it.
    EXPECT_EQ(system->findPrecompiledHeaderFile(header, kDebug), header);

    // The surrounding quotes are removed before the path is stored, and setting a path also
    // switches the use of a linker script on.
    system->setLinkerScriptFile(app, kDebug, QStringLiteral("\"my app.ld\""));
    EXPECT_EQ(value(app, "link_linker_script_file"), "my app.ld");
    EXPECT_EQ(value(app, "link_use_linker_script_file"), "Yes");
    system->setLinkerMapFile(app, kDebug, QStringLiteral("\"out.map"));
    EXPECT_EQ(value(app, "linker_map_file_name"), "\"out.map") << "only a pair of quotes goes";
    EXPECT_EQ(value(app, "linker_map_file"), "Yes");
}

TEST_F(GCCProjectSystemTest, PrecompiledHeaderActionDependenciesAndSymbolFiles)
{
    EXPECT_EQ(system->precompiledHeaderKind(cFile, kDebug), 0) << "no file is the header";
    // cFile now needs a module from cppFile, so cppFile must be built first. The assembly file has
    // no entry and so no prerequisites.
    system->requiredModules.insert(cFile, {cppFile});
    EXPECT_EQ(build().prerequisiteElements(cFile, kDebug), QList<ProjectElement *>({cppFile}));
    EXPECT_TRUE(build().prerequisiteElements(asmFile, kDebug).isEmpty());

    ProjectElement *header = system->addFile(app, QStringLiteral("pch.h"));
    set(header, "gcc_precompiled_header", QStringLiteral("Yes"));
    set(app, "gcc_enable_precompiled_header", QStringLiteral("Yes"));
    // Gives the header a required module of its own, so that its prerequisites can be told from
    // those of cFile below.
    system->requiredModules.insert(header, {asmFile});
    // A precompiled header compiles as C++ with action 3 unless is_cpp_project is explicitly No,
    // which gives the C action 2; Detect counts as C++ here.
    const struct {
        const char *isCpp;
        int language;
    } languages[] = {{"Detect", 3}, {"Yes", 3}, {"No", 2}};
    ProjectElement *otherHeader = system->addFile(app, QStringLiteral("other.h"));
    for (const auto &c : languages) {
        set(app, "is_cpp_project", QLatin1String(c.isCpp));
        EXPECT_EQ(system->buildActionFor(header, kDebug, 0), c.language) << c.isCpp;
        EXPECT_EQ(system->buildActionFor(otherHeader, kDebug, 0), 0) << "only the precompiled header compiles";
    }
    // While the precompiled header is enabled, cFile waits for the header alone, although its
    // entry for cppFile is still in requiredModules. Switching the option off brings that entry
    // back.
    EXPECT_EQ(build().prerequisiteElements(cFile, kDebug), QList<ProjectElement *>({header}));
    EXPECT_EQ(build().prerequisiteElements(header, kDebug), QList<ProjectElement *>({asmFile}))
        << "the header does not depend on itself";
    set(app, "gcc_enable_precompiled_header", QStringLiteral("No"));
    EXPECT_EQ(system->buildActionFor(header, kDebug, 0), 0);
    EXPECT_EQ(build().prerequisiteElements(cFile, kDebug), QList<ProjectElement *>({cppFile}));

    // The list starts with an entry so that appending can be told from replacing. The first call,
    // with no symbol files set, must leave it as it is.
    QStringList files{QStringLiteral("first.sym")};
    system->appendLinkerSymbolFiles(app, kDebug, files);
    EXPECT_EQ(files, QStringList({"first.sym"}));
    set(app, "arm_linker_symbols_files", QStringLiteral("$(ProjectName).sym"));
    system->appendLinkerSymbolFiles(app, kDebug, files);
    EXPECT_EQ(files, QStringList({"first.sym", "App.sym"})) << "appended, expanded, the list kept";
}

TEST_F(GCCProjectSystemTest, LinkerScriptUpToDateComparesFilesAndChangedOptions)
{
    // Times are set explicitly, with the script an hour old and the other files a minute to either
    // side, so the test needs no waiting and does not depend on how finely the file system records
    // time.
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    const auto write = [&](const char *name, const QDateTime &time) {
        QFile file(directory.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        // The byte has to reach the file before its time is set; if it were written only on
        // closing, that write would replace the chosen time with the current one.
        file.flush();
        EXPECT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        return file.fileName();
    };
    const QString script = directory.filePath(QStringLiteral("app.ld"));
    // The script does not exist yet, and a missing script is never up to date.
    EXPECT_FALSE(system->linkerScriptUpToDate(app, kDebug, QString(), QString(), script, nullptr)) << "no script";
    write("app.ld", hourAgo);
    const QString oldMap = write("old_map.xml", hourAgo.addSecs(-60));
    const QString newMap = write("new_map.xml", hourAgo.addSecs(60));
    const QString oldPlacement = write("old_placement.xml", hourAgo.addSecs(-60));
    const QString newPlacement = write("new_placement.xml", hourAgo.addSecs(60));

    // Empty names stand for no map file and no placement file, which leaves only the script's
    // existence and the options to judge by.
    EXPECT_TRUE(system->linkerScriptUpToDate(app, kDebug, QString(), QString(), script, nullptr));
    EXPECT_TRUE(system->linkerScriptUpToDate(app, kDebug, oldMap, oldPlacement, script, nullptr));
    EXPECT_FALSE(system->linkerScriptUpToDate(app, kDebug, newMap, oldPlacement, script, nullptr));
    EXPECT_FALSE(system->linkerScriptUpToDate(app, kDebug, oldMap, newPlacement, script, nullptr));

    // An option changed after the script was made: the segments text counts only without a map
    // file, the placement macros only with a placement file.
    set(app, "linker_section_placements_segments", QStringLiteral("FLASH RX 0x0 0x1000"));
    // The option was changed just now and the script is an hour old. The next check passes a map
    // file, so the same change no longer matters.
    EXPECT_FALSE(system->linkerScriptUpToDate(app, kDebug, QString(), QString(), script, nullptr));
    EXPECT_TRUE(system->linkerScriptUpToDate(app, kDebug, oldMap, QString(), script, nullptr));
    set(app, "linker_section_placement_macros", QStringLiteral("A=1"));
    EXPECT_TRUE(system->linkerScriptUpToDate(app, kDebug, oldMap, QString(), script, nullptr));
    EXPECT_FALSE(system->linkerScriptUpToDate(app, kDebug, oldMap, oldPlacement, script, nullptr));
    set(app, "arm_additional_ldmake_options", QStringLiteral("-v"));
    // The additional options count even with a map file and without a placement file, unlike the
    // two options before.
    EXPECT_FALSE(system->linkerScriptUpToDate(app, kDebug, oldMap, QString(), script, nullptr));
    // A few seconds in the future puts the script clearly after the option changes made moments
    // ago, so all three stop counting, even with a placement file given.
    write("app.ld", QDateTime::currentDateTime().addSecs(5));
    EXPECT_TRUE(system->linkerScriptUpToDate(app, kDebug, oldMap, oldPlacement, script, nullptr))
        << "made again after the changes";
}

// The peers: every option that selects a value is taken by the real compilers without complaint.
namespace {
// Only the warning and error lines count: the driver's "-###" listing goes to the error stream too,
// and its lines are quoted commands.
struct CompilerRun
{
    int exitCode = -1;
    QString errors;
};

// Empty errors therefore mean that no warning or error was printed. That matters beside the exit
// code, because a compiler can complain about an option and still exit with 0.
CompilerRun runCompiler(const QString &program, const QStringList &arguments, const QString &directory)
{
    const PeerResult result = runPeerProgram(program, arguments, directory);
    CompilerRun run;
    run.exitCode = result.exitCode;
    for (const QString &line : QString::fromLocal8Bit(result.errors).split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("warning:")) || line.contains(QLatin1String("error:")))
            run.errors += line + QLatin1Char('\n');
    return run;
}

// Options the installed compilers predate or spell differently: C23 came after GCC 12, and Clang 14
// spells the caret switches -f[no-]caret-diagnostics and knows C23 and C++23 only as c2x and c++2b.
const QStringList kNotForGcc = {QStringLiteral("-std=c23"), QStringLiteral("-std=gnu23")};
const QStringList kNotForClang = {QStringLiteral("-std=c23"), QStringLiteral("-std=gnu23"),
                                  QStringLiteral("-std=c++23"), QStringLiteral("-std=gnu++23"),
                                  QStringLiteral("-fdiagnostics-show-caret"),
                                  QStringLiteral("-fno-diagnostics-show-caret")};
}

TEST_F(GCCProjectSystemTest, EveryMappedOptionIsAcceptedByTheCrossCompilers)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QFile c(work.filePath(QStringLiteral("x.c"))), cpp(work.filePath(QStringLiteral("x.cpp")));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly) && cpp.open(QIODevice::WriteOnly));
    c.write("int x;\n");
    cpp.write("int y;\n");
    // Closing writes the buffered text to disk, where the compilers started later can read it.
    c.close();
    cpp.close();
    // These options belong to C++ only. Tried on the C source they could draw a warning from the
    // compiler, which would count as a failure.
    const QStringList cppOnly = {QStringLiteral("gcc_cplusplus_language_standard"),
                                 QStringLiteral("gcc_use_cxa_at_exit"),
                                 QStringLiteral("gcc_thread_safe_statics"), QStringLiteral("cpp_enable_exceptions"),
                                 QStringLiteral("cpp_enable_rtti")};
    const struct {
        QString program;
        QStringList driverArguments;
        const QStringList &exceptions;
    } compilers[] = {
        {QStringLiteral("arm-none-eabi-gcc"), {}, kNotForGcc},
        {QStringLiteral("clang-14"), {QStringLiteral("--target=arm-none-eabi")}, kNotForClang},
    };
    int checked = 0;
    // Walks the whole registry, so a newly mapped option is tested without being added here; an
    // option that an installed compiler does not know needs an entry in that compiler's exception
    // list.
    for (PropertyClass *propertyClass : system->nameRegistry) {
        auto *mapped = dynamic_cast<ProjectPropertyClass *>(propertyClass);
        if (!mapped)
            continue;
        const QString source = cppOnly.contains(mapped->name()) ? QStringLiteral("x.cpp") : QStringLiteral("x.c");
        for (const QString &commandLineOption : mapped->commandLineOptions.keys())
            for (const auto &compiler : compilers) {
                if (compiler.exceptions.contains(commandLineOption))
                    continue;
                // The driver's view first, then the compiler proper, which alone checks the standards.
                for (const QString &mode : {QStringLiteral("-###"), QStringLiteral("-fsyntax-only")}) {
                    const CompilerRun run = runCompiler(
                        compiler.program, compiler.driverArguments + QStringList{mode, QStringLiteral("-c"), source,
                                                                                 commandLineOption},
                        work.path());
                    EXPECT_EQ(run.exitCode, 0) << compiler.program.toStdString() << ' ' << mode.toStdString() << ' '
                                               << commandLineOption.toStdString();
                    EXPECT_EQ(run.errors, QString()) << compiler.program.toStdString() << ' '
                                                     << commandLineOption.toStdString();
                }
                // Counts pairs of option and compiler, not runs: each pair is run in two modes.
                ++checked;
            }
    }
    // Guards against a loop that finds hardly anything to test and would otherwise pass in
    // silence.
    EXPECT_GT(checked, 100);
}

TEST_F(GCCProjectSystemTest, ImportedDebuggingLevelsAreTheOnesTheCrossGccCompilesWith)
{
    // gcc raises a level below 2 to 2 for an option without a level ("-g1 -g" is level 2) and keeps 3.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QFile source(work.filePath(QStringLiteral("d.c")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    // The local variable has a distinctive name, so finding it in the assembly shows that locals
    // were described.
    source.write("int f(int a) { int localcount = a * 2; return localcount; }\n");
    source.close();
    // The level the compiler used, read from its assembly: macros at 3, locals from 2, lines at 1.
    const auto compiledLevel = [&](const QStringList &options) {
        // The output file "-" sends the assembly to standard output, where it is read without a
        // file in between.
        const PeerResult result =
            runPeerProgram(QStringLiteral("arm-none-eabi-gcc"),
                           QStringList{QStringLiteral("-S"), QStringLiteral("-O0")} + options +
                               QStringList{QStringLiteral("d.c"), QStringLiteral("-o"), QStringLiteral("-")},
                           work.path());
        EXPECT_EQ(result.exitCode, 0) << options.join(QLatin1Char(' ')).toStdString();
        const QByteArray &assembly = result.output;
        // The order of these checks matters. Level 3 output describes locals too, so macros are
        // looked for first; testing localcount before them would report level 3 as level 2.
        if (!assembly.contains(".debug_info"))
            return QStringLiteral("None");
        if (assembly.contains(".debug_macro"))
            return QStringLiteral("Level 3");
        return assembly.contains("localcount") ? QStringLiteral("Level 2") : QStringLiteral("Level 1");
    };
    // No expected levels are listed, since the compiler supplies them. The order within a list
    // counts: "-g1", "-g" ends at level 2, while "-g", "-g1" ends at level 1 because an explicit
    // level replaces the earlier one.
    const QStringList cases[] = {{"-g"},          {"-g1"},         {"-g0"},
                                 {"-g3"},         {"-g3", "-g"},   {"-g0", "-g"},
                                 {"-g1", "-g"},   {"-g", "-g1"},   {"-ggdb"},
                                 {"-ggdb3"},      {"-g1", "-ggdb"}, {"-gdwarf-4"},
                                 {"-g1", "-gdwarf-4"}, {"-g3", "-gdwarf-4"}, {"-g0", "-gdwarf"}};
    for (const QStringList &options : cases) {
        ProjectElement *file = system->addFile(app, QStringLiteral("case.c"));
        system->setPropertiesFromCommandOptions(file, kDebug, option("c_additional_options"), options, true);
        EXPECT_EQ(system->getElementPropertyValue(file, option("gcc_debugging_level"), kDebug),
                  compiledLevel(options))
            << options.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(system->getElementPropertyValue(file, option("c_additional_options"), kDebug), QString())
            << "every option was taken";
        system->removeElement(file, true);
    }
}

TEST_F(GCCProjectSystemTest, DefaultsThatAreTheCompilersOwnAgreeWithIt)
{
    // The schema's "Yes" for __cxa_atexit and guarded statics and "No" for C unwind tables are what the
    // cross GCC does when it is given none of their options.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // Compiles the source without any of the options in question, so the assembly shows the
    // compiler's own choice. The file name is relative and is found through the working directory.
    const auto assembly = [&](const QString &name, const QByteArray &source) {
        QFile file(work.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
        file.close();
        QProcess gcc;
        gcc.setWorkingDirectory(work.path());
        gcc.start(QStringLiteral("arm-none-eabi-gcc"),
                  {QStringLiteral("-S"), QStringLiteral("-O2"), QStringLiteral("-w"), name, QStringLiteral("-o"),
                   QStringLiteral("-")});
        // False when the compiler could not be started or takes longer than 30 seconds; the output
        // is read only after this wait, so that it is complete.
        EXPECT_TRUE(gcc.waitForFinished(30000));
        return QString::fromLatin1(gcc.readAllStandardOutput());
    };
    // A static local with a constructor and a destructor needs both things under test: a guard
    // around its first use and a registration to destroy it at exit.
    const QString cpp =
        assembly(QStringLiteral("s.cpp"), "struct A { A(); ~A(); };\nA &get() { static A a; return a; }\n");
    EXPECT_EQ(cpp.contains(QLatin1String("__cxa_guard_acquire")), value(cppFile, "gcc_thread_safe_statics") == "Yes");
    // On ARM EABI targets the registration goes through __aeabi_atexit, so that is the name to
    // look for instead of __cxa_atexit.
    EXPECT_EQ(cpp.contains(QLatin1String("__aeabi_atexit")), value(cppFile, "gcc_use_cxa_at_exit") == "Yes");
    const QString c = assembly(QStringLiteral("u.c"), "int g(int);\nint f(int x) { return g(x) + 1; }\n");
    // .fnstart opens a function's unwind entry in ARM assembly. With the default No both sides are
    // false; if the compiler began to emit tables by itself, they would differ.
    EXPECT_EQ(c.contains(QLatin1String(".fnstart")), value(cFile, "arm_unwind_tables") != "No");
}
