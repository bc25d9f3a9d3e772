/*
 * Builds a standard project system for every test and compares the options its construction
 * registers with tables of expected types, defaults, orders, choices and property sets. The tests
 * look options up by name through the fixture's option(), and some also compare the system's own
 * member pointers with the registry. One test goes further and feeds records of its own to
 * createClasses(), for two systems in turn. The tables are samples, while the total number of
 * registered names is checked separately.
 */
#include "MacroPropertyClass.h"
#include "ProjectPropertyClass.h"
#include "ProjectOptionSchema.h"
#include "SolutionFixture.h"

#include <QSet>

#include <iterator>

namespace {
// The schema of a standard project system, built with two load-file types.
class OptionSchemaTest : public ::testing::Test
{
protected:
    // CorvelDir is defined before the system is made, because the default of
    // build_generic_options_file_name is expected in expanded form. The list "bin", "hex" given
    // here reappears, after "Detect", as the choices of the load file types.
    OptionSchemaTest()
    {
        macros.setMacro(QStringLiteral("CorvelDir"), QStringLiteral("/opt/q"), QString());
        system = std::make_unique<StandardProjectSystem>(&macros, QString(), QStringList({"bin", "hex"}), false,
                                                         QStringLiteral("$(CorvelDir)/options.xml"), &helpers,
                                                         QStringLiteral("/opt/q"));
    }

    // Gives null for a name that is not registered, which some tests use to prove that an option
    // is absent.
    PropertyClass *option(const char *name) const { return system->findPropertyClass(QString::fromLatin1(name)); }

    // The system keeps a set of classes for each code; this turns the question round and collects
    // the codes whose set holds one option. Codes 0 to 10 are looked at, and 10 is the highest the
    // table below expects, so a new code above it needs a larger bound.
    QSet<int> rebuildSetsOf(const char *name) const
    {
        QSet<int> codes;
        for (int code = 0; code < 11; ++code)
            if (system->propertySet[code].count(option(name)))
                codes.insert(code);
        return codes;
    }

    // The system is made with the addresses of these two objects. Members are destroyed in reverse
    // order, so declaring them first lets them outlive it.
    SystemMacros macros;
    RecordingHelpers helpers;
    std::unique_ptr<StandardProjectSystem> system;
};

// Brings a list into the form used by the tables, so one string comparison covers the entries,
// their number and their order.
QString joined(const QStringList &list)
{
    return list.join(QLatin1Char('|'));
}
}

// Takes some options from each page, with at least one for many of the property types, and
// compares every column of the table with the registered class.
TEST_F(OptionSchemaTest, SampleOfEveryPageAndType)
{
    // Defaults are written as the class stores them, so macros such as $(ProjectDir) stay
    // unexpanded. In the last column null and an empty string differ: null skips the check, while
    // the empty string given for linker_output_format demands a list without entries.
    const struct
    {
        const char *name;
        int type;
        const char *defaultValue;
        int order;
        const char *choices;  // "|"-joined; null to skip
    } cases[] = {
        // Properties and General pages of the base construction
        {"Platform", PropertyType::String, "ARM", 0, nullptr},
        {"target", PropertyType::Integer, "", 0, nullptr},
        {"hidden", PropertyType::Boolean, "No", 0, "No|Yes"},
        {"file_open_with", PropertyType::Enumeration, "Default", 0,
         "Default|Text Editor|Binary Editor|Web Browser|HTML Viewer|Run File"},
        {"path", PropertyType::DirPath, "", 0, nullptr},
        {"exclude", PropertyType::StringList, "", 0, nullptr},
        {"project_type", PropertyType::Enumeration, "Executable", -1000,
         "Executable|Library|Object file|Staging|Combining|Externally Built Executable|Externally Built Library|"
         "Externally Built Object file|Preprocess"},
        {"project_can_build_in_parallel", PropertyType::Enumeration, "Default", -150, "Default|Yes|No"},
        {"build_intermediate_directory", PropertyType::DirPath, "$(ProjectName) $(Configuration)", 0, nullptr},
        {"build_output_file_name", PropertyType::FileName, "", -225, nullptr},
        {"build_exclude_from_build", PropertyType::Boolean, "No", -1001, nullptr},
        {"stage_command", PropertyType::CommandLine, "filecopy \"$(RelInputPath)\" \"$(StageOutputFilePath)\"", 0,
         nullptr},
        {"combine_set_readonly", PropertyType::Enumeration, "No", 0, "Yes|No|Don't"},
        {"property_groups_file_path", PropertyType::ProjFileName, "", -80, nullptr},
        {"post_build_command_control", PropertyType::Enumeration, "Run When Build Has Occurred", 0,
         "Always Run|Run When Build Has Occurred"},
        // C/C++
        {"c_user_include_directories", PropertyType::StringList, ".", 0, nullptr},
        {"c_user_include_directories_c_only", PropertyType::StringList, "", 0, nullptr},
        {"c_system_include_directories", PropertyType::StringList, "$(CorvelIncDir:$(CorvelDir)/include)", 0,
         nullptr},
        {"c_enforce_ansi_checking", PropertyType::Boolean, "No", -119, nullptr},
        {"cpp_enable_exceptions", PropertyType::Enumeration, "None", 0, "Yes|No|None"},
        {"default_vector_section", PropertyType::String, ".vectors", 0, nullptr},
        {"compile_pre_build_command_wd", PropertyType::DirPath, "$(ProjectDir)", 0, nullptr},
        {"clang_tidy_checks_c", PropertyType::StringList, "clang-analyzer-*;-clang-analyzer-cplusplus*", 0, nullptr},
        {"is_cpp_project", PropertyType::Enumeration, "Detect", 0, "Yes|No|Detect"},
        // Linker
        {"link_standard_libraries_directory", PropertyType::String, "$(CorvelLibDir:$(CorvelDir)/lib)", -100, nullptr},
        {"linker_memory_map_file", PropertyType::ProjFileName, "", -321, nullptr},
        {"linker_output_format", PropertyType::Enumeration, "", -251, ""},
        {"linker_printf_fmt_level", PropertyType::Enumeration, "long long", 0, "int|long|long long"},
        {"linker_printf_fp_enabled", PropertyType::Enumeration, "Double", 0, "No|Float|Double"},
        {"linker_post_build_command_output_file", PropertyType::String, "", 0, nullptr},
        // Debugging
        {"external_load_file_type", PropertyType::Enumeration, "Detect", -95, "Detect|bin|hex"},
        {"debug_cpu_registers_file", PropertyType::ProjFileName, "$(CorvelDir)/targets/cpu_registers.xml", -50,
         nullptr},
        {"debug_initial_breakpoint_set_option", PropertyType::Enumeration, "Always", -91,
         "Always|Only With No Breakpoints Set|Never|On Entry"},
        {"debug_dependent_projects", PropertyType::StringList, "No", 0, nullptr},
        {"debug_threads_max", PropertyType::IntegerRange, "25", -30, nullptr},
        {"debug_terminal_log_file", 18, "", -41, nullptr},
        // General page of the project options
        {"external_objects_file_name", PropertyType::CommandLine, "", 0, nullptr},
        {"build_generate_dependency_file", PropertyType::Enumeration, "Yes", 0, "Yes|No|User Header Files Only"},
        {"build_remove_unused_symbols", PropertyType::Enumeration, "None", -110, "Yes|No|None"},
        {"inputs_file", PropertyType::FileName, "", 0, nullptr},
    };
    for (const auto &c : cases) {
        PropertyClass *found = option(c.name);
        // A missing option ends the test here, since the lines below use the pointer.
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->type(), c.type) << c.name;
        EXPECT_EQ(found->defaultValue(), QString::fromLatin1(c.defaultValue)) << c.name;
        EXPECT_EQ(found->order(), c.order) << c.name;
        if (c.choices) {
            EXPECT_EQ(joined(found->enumeration()), QString::fromLatin1(c.choices)) << c.name;
        }
    }
    // The table has no column for the bounds of an integer range, so the one such option in it is
    // checked on its own.
    EXPECT_EQ(option("debug_threads_max")->minimum(), 1);
    EXPECT_EQ(option("debug_threads_max")->maximum(), 1000);
}

// A second class registered under a used name would take the first one's place, leaving the
// registry one entry short and a warning behind. The exact total of 220 and the empty warning list
// catch that from two sides, and the total has to be raised with each option added to the schema.
TEST_F(OptionSchemaTest, NamesAreUniqueAndTheInformationalOnesUnregistered)
{
    // 61 registered general options and the 159 project options, none lost to a repeated name.
    EXPECT_EQ(system->nameRegistry.size(), 61 + 159);
    EXPECT_TRUE(helpers.warnings.isEmpty());
    // None of these may be found by name. The macro is tried both with and without its $( )
    // wrapping, since either spelling could have been registered.
    for (const char *name : {"date_created", "date_modified", "full_path", "relative_path", "name",
                             "full_project_directory", "$(TargetPath)", "TargetPath"})
        EXPECT_FALSE(option(name)) << name;
    // Being unregistered does not mean being absent: these classes exist and are reached through
    // members of the system.
    EXPECT_EQ(system->fullProjectDirectoryClass->name(), "full_project_directory");
    EXPECT_TRUE(system->dateCreatedClass->isReadOnly());
}

// These choices are not written out in the schema's rows but come from lists the system holds or
// was given, so size, first and last entry are checked to show that a list arrived whole and in
// order.
TEST_F(OptionSchemaTest, ChoiceListsFromTheSystemsLists)
{
    QStringList fileTypes = option("file_type")->enumeration();
    EXPECT_EQ(fileTypes.size(), 14);
    EXPECT_EQ(fileTypes.first(), "Default");
    EXPECT_EQ(fileTypes.last(), "Object file");

    QStringList flags = option("file_flag")->enumeration();
    EXPECT_EQ(flags.size(), 25);
    EXPECT_EQ(flags.first(), "Red");
    EXPECT_EQ(flags.last(), "Dark Maroon");
    // The default is not among the colours, so a file without a flag can be told from one with any
    // flag chosen.
    EXPECT_FALSE(flags.contains(option("file_flag")->defaultValue()));
    EXPECT_EQ(option("solution_flag")->enumeration(), flags);

    EXPECT_EQ(option("file_codec")->enumeration().first(), "Default");
    // The categories form a list beside the choices, so the first category belongs to the first
    // codec.
    EXPECT_EQ(option("file_codec")->enumerationCategories().first(), "Common");

    // The help text ends with the choices in bold, joined by commas. It has to agree with the list
    // the class offers, including the load file types passed to the constructor.
    EXPECT_TRUE(option("project_type")->longDescription().endsWith("Externally Built Object file, Preprocess</b>."));
    EXPECT_TRUE(option("external_load_file_type")->longDescription().endsWith("<b>Detect, bin, hex</b>."));
    EXPECT_TRUE(option("debug_additional_load_file_type2")->longDescription().endsWith("<b>Detect, bin, hex</b>."));
}

// Some options come in numbered families or in variants for one language, and names, short texts
// and orders follow from the position in the family. For the additional load files the order is
// -80 plus 4 for each index plus 0, 1 or 2 for file, type and address: the address with index 3
// gets -80 + 12 + 2 = -66.
TEST_F(OptionSchemaTest, Families)
{
    const struct
    {
        const char *name;
        const char *shortText;
        int order;
    } cases[] = {
        {"c_preprocessor_definitions", "Preprocessor Definitions", 0},
        {"c_macros_files_asm_only", "Macro Files Assembler Only", 0},
        {"c_include_files_cpp_only", "Include Files C++ Compiler Only", 0},
        {"debug_additional_load_file", "Additional Load File[0]", -80},
        {"debug_additional_load_file_type", "Additional Load File Type[0]", -79},
        {"debug_additional_load_file_address", "Additional Load File Address[0]", -78},
        {"debug_additional_load_file1", "Additional Load File[1]", -76},
        {"debug_additional_load_file_address3", "Additional Load File Address[3]", -66},
        {"external_debug_symbols_file_name", "Debug Symbols File[0]", 1},
        {"external_debug_symbols_load_address2", "Debug Symbols Load Address[2]", 10},
    };
    for (const auto &c : cases) {
        PropertyClass *found = option(c.name);
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->shortDescription(), QString::fromLatin1(c.shortText)) << c.name;
        EXPECT_EQ(found->order(), c.order) << c.name;
    }
    // The first member has no digit in its name, although its short text shows [0]. The name with
    // a 0 must therefore not exist.
    EXPECT_FALSE(option("debug_additional_load_file0"));
    // The last member of the family gets the same default as the first, so the default does not
    // depend on the index.
    EXPECT_EQ(option("debug_additional_load_file_type3")->defaultValue(), "Detect");
}

// Compares whole sets, so a code too many fails just like a missing one. A suffix narrows an
// option to one language: the C-only macro files are in set 2, the C++-only options in 3 and the
// assembler-only include directories in 4, while the definitions shared by all three are in each
// of them. An empty entry demands that the option is in no set at all.
TEST_F(OptionSchemaTest, RebuildSets)
{
    using Codes = QSet<int>;
    const struct
    {
        const char *name;
        Codes codes;
    } cases[] = {
        {"file_type", {2, 3, 4}},
        {"build_quietly", {2, 3, 4, 7}},
        {"stage_set_readonly", {9}},
        {"stage_post_build_command", {}},
        {"combine_command_wd", {10}},
        {"c_preprocessor_definitions", {2, 3, 4}},
        {"c_user_include_directories_asm_only", {4}},
        {"c_macros_files_c_only", {2}},
        {"cpp_only_additional_options", {3}},
        {"c_undefine_all_preprocessor_definitions", {2, 3, 4}},
        {"external_c_compile_command", {2}},
        {"external_cpp_compile_command", {3}},
        {"external_objects_file_name", {7, 8}},
        {"archive_post_build_command_wd", {8}},
        {"linker_post_build_command_wd", {7}},
        {"unity_build_file_name", {2, 3}},
        {"c_additional_options_backup", {}},
        {"link_additional_options_backup", {}},
        {"debug_working_directory", {}},
        {"build_generic_options_file_name", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rebuildSetsOf(c.name), c.codes) << c.name;
}

TEST_F(OptionSchemaTest, ClassKindsAndFlags)
{
    // A cast of a null pointer gives null, so these checks also fail if one of the options is not
    // registered.
    for (const char *name : {"link_include_standard_libraries", "c_ignore_includes", "cpp_enable_exceptions",
                             "cpp_enable_rtti", "build_generate_dependency_file", "build_remove_unused_symbols"})
        EXPECT_TRUE(dynamic_cast<ProjectPropertyClass *>(option(name))) << name;
    // The counterpart: a plain yes or no option that must stay an ordinary PropertyClass.
    EXPECT_FALSE(dynamic_cast<ProjectPropertyClass *>(option("c_enforce_ansi_checking")));

    for (const char *name : {"path", "filter", "recurse", "exclude", "file_codec", "project_directory"})
        EXPECT_FALSE(option(name)->isConfigurable()) << name;
    EXPECT_TRUE(option("project_type")->isConfigurable());
    EXPECT_TRUE(option("Name")->isReadOnly());
    EXPECT_TRUE(option("link_use_linker_script_file")->refreshOnChange());
    EXPECT_TRUE(option("debug_target_connection_string")->extraFlag());
    EXPECT_EQ(option("link_linker_script_file")->specialValueText(), "LD (*.ld)");
    EXPECT_EQ(option("property_groups_file_path")->specialValueText(), "XML (*.xml)");
    // This default was expanded when the system was made: "$(CorvelDir)/options.xml" with
    // CorvelDir set to "/opt/q". Other defaults, such as that of debug_cpu_registers_file, keep
    // their macro.
    EXPECT_EQ(option("build_generic_options_file_name")->defaultValue(), "/opt/q/options.xml");
    // The member and the registry must lead to the same object, otherwise a change made through
    // one would not show through the other.
    EXPECT_EQ(system->standardLibrariesDirectoryClass, option("link_standard_libraries_directory"));
}

// Records that share their page, group, default and choices, made into classes of one system and then
// of another: every class shows the texts a class made alone would, also where showing a group twice
// would shorten it again.
TEST_F(OptionSchemaTest, RecordsSharingTheirTextsGiveTheClassesEachWouldAlone)
{
    using namespace OptionSchema;
    // Named arrays let several records point to the very same text, so they share addresses and
    // not only equal characters.
    static const char page[] = "General", settingsGroup[] = "Build Settings Options", group[] = "Git Options",
                      choices[] = "One;Two", defaultValue[] = "Two";
    // shared_a and shared_b agree in everything but name and wording. shared_c has neither default
    // nor choices and stands between records that do, so texts carried over from its neighbours
    // would show. shared_d uses the group of shared_c on another page.
    const Record table[] = {
        {"shared_a", PropertyType::Enumeration, page, settingsGroup, "A", defaultValue, 0, None, 0, choices, "a"},
        {"shared_b", PropertyType::Enumeration, page, settingsGroup, "B", defaultValue, 0, None, 0, choices, "b"},
        {"shared_c", PropertyType::String, kLinker, group, "C", nullptr, 0, None, 0, nullptr, "c"},
        {"shared_d", PropertyType::Enumeration, "Debugging", group, "D", defaultValue, 0, None, 0, choices, "d"},
    };
    // A second system, filled from the same table after the first, shows whether anything kept
    // from the first run changes the result of the next.
    StandardProjectSystem other(&macros, QString(), QStringList(), false, QString(), &helpers, QString());
    for (ProjectSystem *target : {static_cast<ProjectSystem *>(system.get()), static_cast<ProjectSystem *>(&other)}) {
        createClasses(*target, table, std::size(table), ChoiceLists());
        for (const Record &record : table) {
            // The yardstick: the same record passed straight to the constructor, with nothing
            // shared. The choices "One;Two" are split into two entries here, as createClasses() is
            // expected to do by itself.
            const PropertyClass alone(record.name, record.type,
                                      record.choices ? QString(record.choices).split(';') : QStringList(),
                                      record.page, record.group, record.shortText, record.longText,
                                      record.defaultValue, 0, 0);
            const PropertyClass *made = target->findPropertyClass(record.name);
            ASSERT_TRUE(made) << record.name;
            EXPECT_EQ(made->page(), alone.page()) << record.name;
            EXPECT_EQ(made->group(), alone.group()) << record.name;
            EXPECT_EQ(made->defaultValue(), alone.defaultValue()) << record.name;
            EXPECT_EQ(made->enumeration(), alone.enumeration()) << record.name;
        }
        // The constructor shortens "Build Settings Options" for display. The second record with
        // this group must show the same text as the first, not one shortened again.
        EXPECT_EQ(target->findPropertyClass("shared_b")->group(), "Build Settings");
        // The linker page is shown under the name "Code" too.
        EXPECT_EQ(target->findPropertyClass("shared_c")->page(), "Code");
    }
}

// The help for an external command lists the macros a user may write in it, so a change to the
// macros set for the C++ compile command has to be made in this text as well. The first four
// entries and the last are fixed here, the ones between are not.
TEST_F(OptionSchemaTest, ExternalCommandHelpListsTheMacrosTheBuildSets)
{
    const QString text = option("external_cpp_compile_command")->longDescription();
    EXPECT_TRUE(text.startsWith("The command line to compile a C++ source file. This property will have macro "
                                "expansion applied to it with the additional macros:<ul><li>$(TargetPath)</li>"
                                "<li>$(RelTargetPath)</li><li>$(COptions)</li><li>$(CppOnlyOptions)</li>"));
    EXPECT_TRUE(text.endsWith("<li>$(IncludeFiles)</li></ul>"));
    for (const char *name : {"external_c_compile_command", "external_assemble_command", "external_link_command",
                             "external_cpp_link_command", "external_archive_command"})
        EXPECT_FALSE(option(name)->longDescription().contains("RelTargePath")) << name;
}

// The macro descriptions are property classes as well, but they are kept in a list of their own,
// 29 + 31 = 60 entries long, and all of them show the same group.
TEST_F(OptionSchemaTest, BuildMacroDescriptions)
{
    EXPECT_EQ(system->buildMacroClasses.size(), size_t(29 + 31));
    for (MacroPropertyClass *macro : system->buildMacroClasses)
        EXPECT_EQ(macro->group(), system->preLinkOutputMacroClass->group()) << macro->name().toStdString();
    ASSERT_TRUE(system->preLinkOutputMacroClass && system->postLinkOutputMacroClass);
    // Two classes describe one macro. name() gives it with the $( ) wrapping and macroName()
    // without, and only the long descriptions tell the value before linking from the value after
    // it.
    EXPECT_EQ(system->preLinkOutputMacroClass->name(), "$(PostLinkOutputFilePath)");
    EXPECT_EQ(system->postLinkOutputMacroClass->macroName(), "PostLinkOutputFilePath");
    EXPECT_TRUE(system->preLinkOutputMacroClass->longDescription().contains("pre link"));
    EXPECT_TRUE(system->postLinkOutputMacroClass->longDescription().contains("post link"));
    EXPECT_NE(system->preLinkOutputMacroClass->group(), "System Macro Values");
}
