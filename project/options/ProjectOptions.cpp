/*
 * Holds the standard project system's options as tables of records and creates their classes in
 * one pass. createProjectOptions walks the tables in a fixed sequence: plain tables go straight to
 * createClasses, while the records of a family table are templates that createFamilyMember first
 * copies and extends. The resulting classes are owned by the system, registered by name and
 * entered in the sets of propertySet that their rebuild bits select. The build macro descriptions
 * follow, and the last step sets a default on an option it looks up by name, so it depends on the
 * tables having been created before it.
 */
#include "MacroPropertyClass.h"
#include "ProjectOptionSchema.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"

#include <base/core/ProductInformation.h>

#include <iterator>

// The project options of the C/C++, linker, debugging and general pages and the build macro
// descriptions, as the standard project system's constructor creates them, in creation order.
namespace {
using namespace OptionSchema;
using namespace PropertyType;
using S = ProjectSystem;

// Groups that only the tables here use; the ones shared with other tables are in OptionSchema. The
// group cache goes by address, so naming one constant in many records gives their classes one
// shared string, where literals repeated in each record could each get an entry.
const char kPreprocessor[] = "Preprocessor Options";
const char kSections[] = "Section Options";
const char kAnalyzer[] = "Code Analyzer Options";
const char kPrintfScanf[] = "Printf/Scanf Options";
const char kExternal[] = "External Build Options";
// Choices of both the printf and the scanf integer level, split at the semicolons into "int",
// "long" and "long long". Both records name "long long" as their default, so a change to that
// entry has to be made there as well.
const char kIntegerLevels[] = "int;long;long long";
// Starts with a space because it is joined to the sentence before it. This works only between
// string literals, which is why it is a macro and not a character array like the names above. It
// merely tells the user about the expansion: no flag of a record switches expansion on.
#define EXPANDED " This property will have macro expansion applied to it."
// Opens a list that it does not close. List items have to follow, and the text has to end with the
// closing tag, which SOURCE_MACROS and LINK_MACROS bring along and the archive record writes
// itself. There is no leading space here, so the sentence before it must end in one.
#define MACROS "This property will have macro expansion applied to it with the additional macros:<ul>"
// The argument must be a string literal, as it is joined with the literals around it: "MapPath"
// becomes a list item that reads $(MapPath). Every name passed to it here also has a record in
// kBuildStepMacros, so a macro renamed in one place has to be renamed in the other.
#define LI(name) "<li>$(" name ")</li>"
// The items that the C and C++ compile commands have in common, with the one that differs as the
// argument: "COnlyOptions" or "CppOnlyOptions". The list stays open for SOURCE_MACROS to finish.
// The assemble record writes out its own items, since it offers AsmOptions in place of COptions
// and the language's own options.
#define COMPILE_MACROS(only) \
    LI("TargetPath") LI("RelTargetPath") LI("COptions") LI(only) LI("DependencyPath") LI("RelDependencyPath")
// Ends the list that MACROS opened, so nothing but plain text may come after it. The two compile
// commands and the assemble command share it.
#define SOURCE_MACROS LI("Defines") LI("Undefines") LI("Includes") LI("IncludeFiles") "</ul>"
// Leaves the list open, unlike SOURCE_MACROS, because the link text goes on with the linker script
// and map paths. The archive record has nothing to add and closes the list straight after it.
#define OBJECTS_MACROS LI("Objects") LI("ObjectsFilePath") LI("RelObjectsFilePath")
// A complete long text, from its first sentence to the end of the list, because the link command
// and the C++ link command show the same one. An edit here changes both.
#define LINK_MACROS                                                                                            \
    "The command line to link an executable. " MACROS LI("TargetPath") LI("RelTargetPath") LI("LinkOptions")   \
        OBJECTS_MACROS LI("LinkerScriptPath") LI("RelLinkerScriptPath") LI("MapPath") LI("RelMapPath") "</ul>"
// Stops after a comma and a space, so the record has to finish the sentence: the C checks add "for
// C source files." and the C++ checks "for C++ source files."
#define TIDY_CHECKS                                                                                            \
    "The checks that clang-tidy runs, see <a href=\"https://clang.llvm.org/extra/clang-tidy/checks/list.html\">" \
    "the clang-tidy documentation</a>, "

// The values follow the fields of Record: name, type, page, group, short text, default, order,
// rebuild bits, flags, choices and long text, then the optional filter, choice source and system
// member. To reach a late field a record has to spell out the ones before it.
// link_standard_libraries_directory does so, with a null filter and Choices::Fixed in front of the
// member that keeps its class. A null default gives the class a null string. Compile stands for C,
// C++ and assembly together, so one value enters three rebuild sets.
const Record kLibraryAndFirstCompilerOptions[] = {
    {"link_include_standard_libraries", Boolean, kLinker, kLibrary, "Include Standard Libraries", "Yes", -1001,
     Link, CommandLineMap, nullptr,
     "Specifies whether the standard libraries should be linked into your application."},
    {"link_standard_libraries_directory", String, kLinker, kLibrary, "Standard Libraries Directory",
     "$(CorvelLibDir:$(CorvelDir)/lib)", -100, Link, 0, nullptr, "Specifies where to find the standard libraries",
     nullptr, Choices::Fixed, &S::standardLibrariesDirectoryClass},
    {"link_symbol_definitions", StringList, kLinker, kLinkerOptions, "Linker Symbol Definitions", nullptr, -220,
     Link, 0, nullptr, "Specifies one or more linker symbol definitions."},
    {"linker_keep_symbols", StringList, kLinker, kLinkerOptions, "Keep Symbols", nullptr, -200, Link, 0, nullptr,
     "Specifies the symbols that should be kept by the linker even if they are not reachable."},
    {"c_enforce_ansi_checking", Boolean, kCode, kCompiler, "Enforce ANSI Checking", "No", -119, C | Cpp, 0, nullptr,
     "Perform additional checks for ensure strict conformance to the selected ISO (ANSI) C or C++ standard."},
    {"c_undefine_all_preprocessor_definitions", Boolean, kCode, kPreprocessor,
     "Undefine All Preprocessor Definitions", "No", 0, Compile, 0, nullptr,
     "Does not define any standard preprocessor definitions."},
};

// Each base option comes in four variants: for every tool, then for one tool only.
const Record kPreprocessorFamily[] = {
    {"c_preprocessor_definitions", StringList, kCode, kPreprocessor, "Preprocessor Definitions", nullptr, 0, 0, 0,
     nullptr, "Specifies one or more preprocessor definitions." EXPANDED},
    {"c_preprocessor_undefinitions", StringList, kCode, kPreprocessor, "Preprocessor Undefinitions", nullptr, 0, 0,
     0, nullptr, "Specifies one or more preprocessor undefinitions." EXPANDED},
    {"c_user_include_directories", StringList, kCode, kPreprocessor, "User Include Directories", ".", 0, 0, 0,
     nullptr, "Specifies the user include path." EXPANDED},
    {"c_include_files", StringList, kCode, kPreprocessor, "Include Files", nullptr, 0, 0, 0, nullptr,
     "Specifies the list of files to include before preprocessing." EXPANDED},
    {"c_macros_files", StringList, kCode, kPreprocessor, "Macro Files", nullptr, 0, 0, 0, nullptr,
     "Specifies the list of macro files to include before preprocessing." EXPANDED},
};

// What changes from one pass over kPreprocessorFamily to the next. The records of that family
// leave their rebuild bits at 0 because the variant supplies them; bits written in such a record
// would be overwritten and have no effect.
struct Variant
{
    // Added to the record's name to form the name the class is registered under, so it brings its
    // own underscore: c_include_files with "_asm_only" becomes c_include_files_asm_only. Each
    // variant needs a different suffix, or two classes would claim the same name.
    const char *nameSuffix;
    // Added to the short text and so begins with a space: "Macro Files" becomes "Macro Files C
    // Compiler Only". It is only shown, while the name suffix is what identifies the option.
    const char *shortSuffix;
    // Takes the place of the base record's bits. The variant for every tool enters sets 2, 3 and
    // 4, while the C++ one enters set 3 alone and so leaves the C and assembly sets untouched.
    unsigned rebuilds;
    // When false, the member is created without the base record's default. This matters for
    // c_user_include_directories alone, whose default is ".": the general variant keeps it and the
    // three narrower ones start with none. The other four records of the family have no default to
    // drop.
    bool keepsDefault;
};
// With five base records these four variants make 20 classes. The order of the rows is the order
// of creation: the five general options, then five for the assembler, five for C and five for C++.
// The first row has empty suffixes, so it keeps the plain names and short texts.
const Variant kPreprocessorVariants[] = {{"", "", Compile, true},
                                         {"_asm_only", " Assembler Only", Asm, false},
                                         {"_c_only", " C Compiler Only", C, false},
                                         {"_cpp_only", " C++ Compiler Only", Cpp, false}};

// Rebuild bits follow the action an option feeds, not its page: the external C compile command is
// on the General page yet enters only the C set, and the objects file enters both Link and Archive
// because either command may use it. CommandLineMap makes an option a ProjectPropertyClass, so the
// toolchain can attach command-line text to its values. The section defaults are pointers returned
// by functions and serve as cache keys, so the characters behind them must last and stay the same.
// Long texts are kept as pointers as well, which is why they are all literals.
const Record kCompilerToExternalOptions[] = {
    {"c_ignore_includes", Boolean, kCode, kPreprocessor, "Ignore Includes", "No", 0, Compile, CommandLineMap,
     nullptr, "Ignore the include directories properties."},
    {"c_system_include_directories", StringList, kCode, kPreprocessor, "System Include Directories",
     "$(CorvelIncDir:$(CorvelDir)/include)", 0, Compile, 0, nullptr,
     "Specifies the system include path." EXPANDED},
    {"c_additional_options", StringList, kCode, kCompiler, "Additional C/C++ Compiler Options", nullptr, -105,
     C | Cpp, 0, nullptr, "Enables additional options to be supplied to the C/C++ compiler." EXPANDED},
    {"c_additional_options_from_file", ProjFileName, kCode, kCompiler, "Additional C/C++ Compiler Options From File",
     nullptr, -104, C | Cpp, 0, nullptr,
     "Enables additional options to be supplied to the C/C++ compiler from a file." EXPANDED},
    {"c_only_additional_options", StringList, kCode, kCompiler, "Additional C Compiler Only Options", nullptr, -103,
     C, 0, nullptr, "Enables additional options to be supplied to the C compiler only." EXPANDED},
    {"c_only_additional_options_from_file", ProjFileName, kCode, kCompiler,
     "Additional C Compiler Only Options From File", nullptr, -102, C, 0, nullptr,
     "Enables additional options to be supplied to the C compiler only from a file." EXPANDED},
    {"cpp_only_additional_options", StringList, kCode, kCompiler, "Additional C++ Compiler Only Options", nullptr,
     -101, Cpp, 0, nullptr, "Enables additional options to be supplied to the C++ compiler only." EXPANDED},
    {"cpp_only_additional_options_from_file", ProjFileName, kCode, kCompiler,
     "Additional C++ Compiler Only Options From File", nullptr, -100, Cpp, 0, nullptr,
     "Enables additional options to be supplied to the C++ compiler only from a file." EXPANDED},
    {"cpp_enable_exceptions", Enumeration, kCode, kCodeGeneration, "Enable Exception Support", "None", 0, Cpp,
     CommandLineMap, kYesNoNone, "Specifies whether exception support is enabled for C++ programs."},
    {"cpp_enable_rtti", Enumeration, kCode, kCodeGeneration, "Enable RTTI Support", "None", 0, Cpp, CommandLineMap,
     kYesNoNone, "Specifies whether RTTI support is enabled for C++ programs."},
    {"asm_additional_options", StringList, kCode, kAssembler, "Additional Assembler Options", nullptr, 0, Asm, 0,
     nullptr, "Enables additional options to be supplied to the assembler." EXPANDED},
    {"asm_additional_options_from_file", ProjFileName, kCode, kAssembler, "Additional Assembler Options From File",
     nullptr, 0, Asm, 0, nullptr, "Enables additional options to be supplied to the assembler from a file." EXPANDED},
    {"asm_generate_listing_file", Boolean, kCode, kCodeGeneration, "Generate Listing File", "No", 0, Compile, 0,
     nullptr, "An source/assembler listing file is generated which can be found in the output files folder"},
    {"default_code_section", String, kCode, kSections, "Code Section Name", defaultCodeSectionName(), 0, Compile, 0,
     nullptr, "Specifies the default name to use for the program code section."},
    {"default_data_section", String, kCode, kSections, "Data Section Name", defaultDataSectionName(), 0, Compile, 0,
     nullptr, "Specifies the default name to use for the initialized, writable data section."},
    {"default_zeroed_section", String, kCode, kSections, "Zeroed Section Name", defaultZeroedSectionName(), 0, Compile, 0,
     nullptr, "Specifies the default name to use for the zero-initialized, writable data section."},
    {"default_const_section", String, kCode, kSections, "Constant Section Name", defaultConstSectionName(), 0, Compile, 0,
     nullptr, "Specifies the default name to use for the read-only constant section."},
    {"default_vector_section", String, kCode, kSections, "Vector Section Name", defaultVectorsSectionName(), 0, Compile, 0,
     nullptr, "Specifies the default name to use for the interrupt vector section."},
    {"default_isr_section", String, kCode, kSections, "ISR Section Name", defaultIsrSectionName(), 0, Compile, 0,
     nullptr, "Specifies the default name to use for the ISR code."},
    {"linker_additional_files", StringList, kLinker, kLinkerOptions, "Additional Input Files", nullptr, -230, Link,
     0, nullptr, "Enables additional object and library files to be supplied to the linker."},
    {"linker_additional_options", StringList, kLinker, kLinkerOptions, "Additional Linker Options", nullptr, -101,
     Link, 0, nullptr, "Enables additional options to be supplied to the linker."},
    {"linker_additional_options_from_file", ProjFileName, kLinker, kLinkerOptions,
     "Additional Linker Options From File", nullptr, -100, Link, 0, nullptr,
     "Enables additional options to be supplied to the linker from a file."},
    {"linker_memory_map_file", ProjFileName, kLinker, kLinkerOptions, "Memory Map File", nullptr, -321, Link, 0,
     nullptr, "The name of the file containing the memory map description.", kXmlFilter},
    {"linker_memory_map_macros", StringList, kLinker, kLinkerOptions, "Memory Map Macros", nullptr, -320, Link, 0,
     nullptr,
     "Macro values to substitue in memory map nodes. Each macro is defined as <b>name=value</b> and are "
     "seperated by <b>;</b>."},
    {"linker_section_placement_file", ProjFileName, kLinker, kLinkerOptions, "Section Placement File", nullptr,
     -291, Link, 0, nullptr, "The name of the file containing section placement description.", kXmlFilter},
    {"linker_section_placement_macros", StringList, kLinker, kLinkerOptions, "Section Placement Macros", nullptr,
     -290, Link, 0, nullptr,
     "Macro values to substitue in section placement nodes - MACRO1=value1;MACRO2=value2."},
    {"linker_section_placements_segments", StringList, kLinker, kLinkerOptions, "Memory Segments", nullptr, -300,
     Link, 0, nullptr,
     "The start, access and size of named segments in the target, these are used when no memory map file is "
     "available.Each segment is specified by NAME RWX HEXSTART HEXSIZE for example FLASH RX 0x08000000 "
     "0x00010000"},
    {"link_use_linker_script_file", Boolean, kLinker, kLinkerOptions, "Use Manual Linker Script", "No", -331, Link,
     RefreshOnChange, nullptr, "Specifies whether to use a manual linker script."},
    {"link_linker_script_file", ProjFileName, kLinker, kLinkerOptions, "Linker Script File", nullptr, -330, Link, 0,
     nullptr, "The name of the manual linker script file.", "LD (*.ld)"},
    {"link_dependent_projects", Boolean, kLinker, kLinkerOptions, "Link Dependent Projects", "Yes", -240, Link, 0,
     nullptr, "Specifies whether to link the output of dependent library projects."},
    {"debug_cpu_registers_file", ProjFileName, kDebugging, kDebugger, "CPU Register File",
     "$(CorvelDir)/targets/cpu_registers.xml", -50, None, 0, nullptr,
     "The name of the file containing CPU register definitions.", kXmlFilter},
    {"debug_register_definition_file", ProjFileName, kDebugging, kDebugger, "Register Definition File", nullptr,
     -50, None, 0, nullptr, "The name of the file containing register definitions.", kXmlFilter},
    {"debug_register_definition_file_type", Enumeration, kDebugging, kDebugger, "Register Definition File Type",
     "Default", 0, None, 0, "Default;Memory Map;SVD", "The type of the file containing register definitions."},
    // The toolchain project system supplies the choices, the default and the full help text.
    {"linker_output_format", Enumeration, kLinker, kLinkerOptions, "Additional Output Format", nullptr, -251, Link,
     0, nullptr, "The format used when creating an additional linked output file."},
    {"linker_map_file", Boolean, kLinker, kLinkerOptions, "Generate Linker Map File", "Yes", -271, Link, 0, nullptr,
     "Specifies whether to generate a linkage map file."},
    {"linker_map_file_name", FileName, kLinker, kLinkerOptions, "Linker Map File Name", nullptr, -130, Link, 0,
     nullptr, "The file name to contain the linkage map file."},
    {"linker_printf_fmt_level", Enumeration, kLinker, kPrintfScanf, "Printf Integer Support", "long long", 0, Link,
     0, kIntegerLevels, "The largest integer type supported by the printf function group."},
    {"linker_printf_width_precision_supported", Boolean, kLinker, kPrintfScanf, "Printf Width/Precision Supported",
     "Yes", 0, Link, 0, nullptr,
     "Enables support for width and precision specification in the printf function group."},
    {"linker_printf_fp_enabled", Enumeration, kLinker, kPrintfScanf, "Printf Floating Point Supported", "Double", 0,
     Link, 0, "No;Float;Double", "Are floating point numbers supported by the printf function group."},
    {"linker_printf_wchar_enabled", Boolean, kLinker, kPrintfScanf, "Wide Characters Supported", "No", 0, Link, 0,
     nullptr, "Are wide characters supported by the printf function group."},
    {"linker_scanf_fmt_level", Enumeration, kLinker, kPrintfScanf, "Scanf Integer Support", "long long", 0, Link, 0,
     kIntegerLevels, "The largest integer type supported by the scanf function group."},
    {"linker_scanf_fp_enabled", Boolean, kLinker, kPrintfScanf, "Scanf Floating Point Supported", "Yes", 0, Link, 0,
     nullptr, "Are floating point numbers supported by the scanf function group."},
    {"linker_scanf_character_group_matching_enabled", Boolean, kLinker, kPrintfScanf, "Scanf Classes Supported",
     "Yes", 0, Link, 0, nullptr,
     "Enables support for %[...] and %[^...] character class matching in the scanf functions."},
    {"compile_pre_build_command", CommandLine, kCode, kUserSteps, "Pre-Compile Command", nullptr, 0, Compile, 0,
     nullptr, "A command to run before the compile command." EXPANDED},
    {"compile_pre_build_command_output_file_name", String, kCode, kUserSteps, "Pre-Compile Command Output File Path",
     nullptr, 0, Compile, 0, nullptr, "The pre-compile generated file name." EXPANDED},
    {"compile_pre_build_command_wd", DirPath, kCode, kUserSteps, "Pre-Compile Working Directory", kProjectDir, 0,
     Compile, 0, nullptr, "The working directory where the pre-compile command is run." EXPANDED},
    {"compile_post_build_command", CommandLine, kCode, kUserSteps, "Post-Compile Command", nullptr, 0, Compile, 0,
     nullptr,
     "A command to run after the compile command has completed. This property will have macro expansion applied "
     "to it with the additional <b>$(TargetPath)</b> macro set to the output filepath of the compiler command."},
    {"compile_post_build_command_wd", DirPath, kCode, kUserSteps, "Post-Compile Working Directory", kProjectDir, 0,
     Compile, 0, nullptr, "The working directory where the post-compile command is run." EXPANDED},
    {"linker_pre_build_command", CommandLine, kLinker, kUserSteps, "Pre-Link Command", nullptr, 0, Link, 0, nullptr,
     "A command to run before the link command." EXPANDED},
    {"linker_pre_build_command_output_file_name", String, kLinker, kUserSteps, "Pre-Link Command Output File Path",
     nullptr, 0, Link, 0, nullptr, "The pre-link generated file name." EXPANDED},
    {"linker_pre_build_command_wd", DirPath, kLinker, kUserSteps, "Pre-Link Working Directory", kProjectDir, 0, Link,
     0, nullptr, "The working directory where the pre-link command is run." EXPANDED},
    {"linker_patch_build_command", CommandLine, kLinker, kUserSteps, "Link Patch Command", nullptr, 0, Link, 0,
     nullptr,
     "A command to run after the link but prior to additional binary file generation. This property will have "
     "macro expansion applied to it with the additional <b>$(TargetPath)</b> macro set to the output filepath of "
     "the linker command."},
    {"linker_patch_build_command_wd", DirPath, kLinker, kUserSteps, "Link Patch Working Directory", kProjectDir, 0,
     Link, 0, nullptr, "The working directory where the link patch command is run." EXPANDED},
    {"linker_post_build_command", CommandLine, kLinker, kUserSteps, "Post-Link Command", nullptr, 0, Link, 0,
     nullptr,
     "A command to run after the link command has completed.This property will have macro expansion applied to "
     "it with the additional <b>$(TargetPath)</b> macro set to the output filepath of the linker command and "
     "<b>$(PostLinkOutputFilePath)</b> set to the value of the output filepath of the post link command."},
    {"linker_post_build_command_wd", DirPath, kLinker, kUserSteps, "Post-Link Working Directory", kProjectDir, 0,
     Link, 0, nullptr, "The working directory where the post-link command is run." EXPANDED},
    {"linker_post_build_command_output_file", String, kLinker, kUserSteps, "Post-Link Output File", nullptr, 0,
     Link, 0, nullptr, "The name of the file created by the post-link command." EXPANDED},
    {"archive_post_build_command", CommandLine, kLinker, kUserSteps, "Post-Archive Command", nullptr, 0, Archive, 0,
     nullptr,
     "A command to run after the archive command has completed.This property will have macro expansion applied "
     "to it with the additional <b>$(TargetPath)</b> macro set to the output filepath of the archive command."},
    {"archive_post_build_command_wd", DirPath, kLinker, kUserSteps, "Post-Archive Working Directory", kProjectDir, 0,
     Archive, 0, nullptr, "The working directory where the post-archive command is run." EXPANDED},
    {"external_build_file_name", ProjFileName, kDebugging, kLoader, "Load File", nullptr, -100, None, 0, nullptr,
     "The name of the main load file." EXPANDED
     " If it is not defined then the output filepath of the linker command is used."},
    {"external_build_command", CommandLine, kGeneral, kExternal, "Build Command", nullptr, 0, None, 0, nullptr,
     "The command line to build the executable e.g. make." EXPANDED},
    {"external_clean_command", CommandLine, kGeneral, kExternal, "Clean Command", nullptr, 0, None, 0, nullptr,
     "The command line to clean the executable e.g. make clean." EXPANDED},
    {"external_c_compile_command", CommandLine, kGeneral, kExternal, "C Compile Command", nullptr, 0, C, 0, nullptr,
     "The command line to compile a C source file. " MACROS COMPILE_MACROS("COnlyOptions") SOURCE_MACROS},
    {"external_cpp_compile_command", CommandLine, kGeneral, kExternal, "C++ Compile Command", nullptr, 0, Cpp, 0,
     nullptr, "The command line to compile a C++ source file. " MACROS COMPILE_MACROS("CppOnlyOptions") SOURCE_MACROS},
    {"external_assemble_command", CommandLine, kGeneral, kExternal, "Assemble Command", nullptr, 0, Asm, 0, nullptr,
     "The command line to assemble an assembly source file. " MACROS LI("TargetPath") LI("RelTargetPath")
         LI("AsmOptions") LI("DependencyPath") LI("RelDependencyPath") SOURCE_MACROS},
    {"external_link_command", CommandLine, kGeneral, kExternal, "Link Command", nullptr, 0, Link, 0, nullptr,
     LINK_MACROS},
    {"external_cpp_link_command", CommandLine, kGeneral, kExternal, "C++ Link Command", nullptr, 0, Link, 0, nullptr,
     LINK_MACROS},
    {"external_archive_command", CommandLine, kGeneral, kExternal, "Archive Command", nullptr, 0, Archive, 0,
     nullptr,
     "The command line to archive object files. " MACROS LI("TargetPath") LI("RelTargetPath") OBJECTS_MACROS
     "</ul>"},
    {"external_objects_file_name", CommandLine, kGeneral, kExternal, "Objects File", nullptr, 0, Link | Archive, 0,
     nullptr,
     "The name of the file containing the list of files to archive or link, generated from the source files of "
     "the project.This property will have macro expansion applied to it. The macro $(ObjectsFilePath) is set to "
     "this value."},
    {"external_start_address", String, kDebugging, kDebugger, "Start Address", nullptr, 0, None, 0, nullptr,
     "The address to start the externally built executable running from."},
    {"external_load_address", String, kDebugging, kLoader, "Load File Address", nullptr, -90, None, 0, nullptr,
     "The address to download the main load file to."},
    {"unity_build_file_name", FileName, kGeneral, kFolderOptions, "Unity Build File Name", nullptr, 0, C | Cpp, 0,
     nullptr, "The file name created that #includes all files in the folder for the unity build."},
    {"unity_build_exclude_filter", String, kGeneral, kFolderOptions, "Unity Build Exclude Filter", nullptr, 0,
     C | Cpp, 0, nullptr, "The filter specification to exclude from the unity build - ; seperated wildcards."},
    {"build_generate_dependency_file", Enumeration, kGeneral, kBuildOptions, "Generate Dependency File", "Yes", 0, Compile,
     CommandLineMap, "Yes;No;User Header Files Only", "Generate a dependency file"},
    {"build_dependency_file_name", FileName, kGeneral, kBuildOptions, "Dependency File Name", nullptr, 0, Compile, 0,
     nullptr, "The file name to contain the dependencies."},
    // Its default is set once the build macros exist.
    {"build_generic_options_file_name", ProjFileName, kGeneral, kBuildOptions, "Build Options Generic File Name", nullptr,
     0, None, 0, nullptr, "The file name containing the generic options."},
    {"properties_filter", StringList, kGeneral, "Solution Options", "Properties Filter", nullptr, 0, None, 0,
     nullptr, "The names of project properties that can be displayed at the solution"},
    {"external_load_file_type", Enumeration, kDebugging, kLoader, "Load File Type", "Detect", -95, None,
     ChoicesInLongText, nullptr, "The file type of the main load file. The options are <b>", nullptr,
     Choices::LoadFileTypes},
};

// Created for i = 0 to 3, file then address.
const Record kDebugSymbolsFamily[] = {
    {"external_debug_symbols_file_name", ProjFileName, kDebugging, kDebugger, "Debug Symbols File", nullptr, 1,
     None, 0, nullptr,
     "The name of the debug symbols file." EXPANDED " If it is not defined then the main load file is used."},
    {"external_debug_symbols_load_address", String, kDebugging, kDebugger, "Debug Symbols Load Address", nullptr, 2,
     None, 0, nullptr, "The (code) address to be added to the debug symbol (code) addresses."},
};

// Created between the two indexed families. build_remove_unused_symbols has the Link bit and so
// enters set 7, although it is shown among the build options of the General page. The two
// connection enumerations are created with an empty choice list and a null default, so they offer
// nothing until their choices are supplied. EditableChoices on the second makes createClass set
// its extra flag.
const Record kDebugTargetOptions[] = {
    {"build_remove_unused_symbols", Enumeration, kGeneral, kBuildOptions, "Enable Unused Symbol Removal", "None", -110,
     Link, CommandLineMap, kYesNoNone, "Enable the removal of unused symbols from the executable."},
    // The target integration supplies the choices of both.
    {"debug_target_connection", Enumeration, kDebugging, kDebugger, "Target Connection", nullptr, -100, None, 0,
     nullptr, "Specifies the target to connect to for debugging actions."},
    {"debug_target_connection_string", Enumeration, kDebugging, kDebugger, "Target Connection String", nullptr, 0,
     None, EditableChoices, nullptr, "A target interface specific connection string."},
    {"debug_working_directory", DirPath, kDebugging, kDebugger, "Working Directory", kProjectDir, -20, None, 0,
     nullptr, "The working directory for a debug session." EXPANDED},
    {"debug_command_arguments", String, kDebugging, kDebugger, "Command Arguments", "$(ProjectName)$(EXE)", -10,
     None, 0, nullptr, "The command arguments passed to the executable." EXPANDED},
};

// Created for i = 0 to 3, file, address, type.
const Record kAdditionalLoadFileFamily[] = {
    {"debug_additional_load_file", ProjFileName, kDebugging, kLoader, "Additional Load File", nullptr, -80, None, 0,
     nullptr, "Additional file to load on debug load." EXPANDED},
    {"debug_additional_load_file_address", String, kDebugging, kLoader, "Additional Load File Address", nullptr, -78,
     None, 0, nullptr, "The address to load the additional load file."},
    {"debug_additional_load_file_type", Enumeration, kDebugging, kLoader, "Additional Load File Type", "Detect", -79,
     None, ChoicesInLongText, nullptr, "The file type of the additional load file. The options are <b>", nullptr,
     Choices::LoadFileTypes},
};

// The debugger options carry None and enter no rebuild set. Some options near the end do feed a
// build step and carry its bits: c_files_are_cpp enters sets 2 and 3, and inputs_file and
// inputs_order enter sets 7 and 8. debug_threads_max gives its default as the text "25", which
// newPlainClassOf turns into a number. The terminal log has the type SaveFileName because the file
// to write need not exist when it is chosen, unlike the script and watch files, which use
// ProjFileName.
const Record kDebuggerToInputOptions[] = {
    {"debug_start_from_entry_point_symbol", Enumeration, kDebugging, kDebugger, "Start From Entry Point Symbol",
     "Yes", -70, None, 0, "Yes;No;Don't",
     "If <b>Yes</b> the debugger will start execution from the entry point symbol. If <b>No</b> the debugger "
     "will start execution from the target specific location. If <b>Don't</b> the debugger will not start "
     "execution."},
    {"debug_entry_point_symbol", String, kDebugging, kDebugger, "Entry Point Symbol", nullptr, 0, None, 0, nullptr,
     "Debugger will start execution at symbol if defined."},
    {"debug_startup_completion_point", StringList, kDebugging, kDebugger, "Startup Completion Point", nullptr, -80,
     None, 0, nullptr,
     "Specifies the point in the program where startup is complete. Software breakpoints and debugIO will be "
     "enabled after this point has been reached."},
    {"debug_load_additional_projects", StringList, kDebugging, kDebugger, "Load Additional Projects", nullptr, 0,
     None, 0, nullptr, "The debugger will load the outputs of the specified additional projects."},
    {"debug_dependent_projects", StringList, kDebugging, kDebugger, "Debug Additional Projects", "No", 0, None, 0,
     nullptr,
     "The debugger will load (if not already loaded by Load Additional Projects) and debug the specified "
     "additional projects."},
    {"debug_additional_configurations", StringList, kDebugging, kDebugger, "Debug Additional Configurations",
     nullptr, 0, None, 0, nullptr, "The debugger will debug the project in the specified additional configurations."},
    {"debug_project_name", String, kDebugging, kDebugger, "Debug Project Name", "$(ProjectName)_$(Configuration)", 0,
     None, 0, nullptr, "The name of the project used by the debugger when debugging multiple projects"},
    {"debug_initial_breakpoint", String, kDebugging, kDebugger, "Initial Breakpoint", "main", -90, None, 0, nullptr,
     "The initial breakpoint to set"},
    {"debug_initial_breakpoint_set_option", Enumeration, kDebugging, kDebugger, "Initial Breakpoint Is Set",
     "Always", -91, None, 0, "Always;Only With No Breakpoints Set;Never;On Entry",
     "Specify when the initial breakpoint should be set"},
    {"debug_leave_target_running", Boolean, kDebugging, kDebugger, "Leave Target Running", "Yes", -60, None, 0,
     nullptr, "Debugger will leave the target running on debug stop."},
    {"debug_threads_script", ProjFileName, kDebugging, kDebugger, "Threads Script File", nullptr, -40, None, 0,
     nullptr, "The threads script used by the debugger."},
    // The one integer-range option: 1 to 1000.
    {"debug_threads_max", IntegerRange, kDebugging, kDebugger, "Thread Maximum", "25", -30, None, 0, nullptr,
     "The maximum number of threads to display."},
    {"debug_html_watch", ProjFileName, kDebugging, kDebugger, "HTML Watch File", nullptr, -41, None, 0, nullptr,
     "The file used by the debugger's HTML Watch window, see $(CorvelDir)/html/heap.htm for example."},
    {"debug_terminal_log_file", SaveFileName, kDebugging, kDebugger, "Debug Terminal Log File", nullptr, -41, None, 0,
     nullptr, "A file to write the output from the debug terminal to."},
    {"asm_additional_options_backup", String, kCode, kAssembler, "Backup Additional Assembler Options", nullptr, 0,
     None, 0, nullptr, "Value of additional assembler options prior to generic options processing."},
    {"c_additional_options_backup", String, kCode, kCompiler, "Backup Additional Compiler Options", nullptr, 0, None,
     0, nullptr, "Value of additional compiler options prior to generic options processing"},
    {"c_only_additional_options_backup", String, kCode, kCompiler, "Backup Additional C Compiler Only Options",
     nullptr, 0, None, 0, nullptr, "Value of additional C compiler options prior to generic options processing"},
    {"cpp_only_additional_options_backup", String, kCode, kCompiler, "Backup Additional C++ Compiler Only Options",
     nullptr, 0, None, 0, nullptr, "Value of additional C++ compiler options prior to generic options processing"},
    {"link_additional_options_backup", String, kLinker, kLinkerOptions, "Backup Additional Linker Options", nullptr,
     0, None, 0, nullptr, "Value of additional linker options prior to generic options processing"},
    {"analyze_after_compile", Boolean, kCode, kAnalyzer, "Analyze After Compile", "No", 0, None, 0, nullptr,
     "Run the static code analyzer after compile"},
    {"clang_tidy_checks_c", StringList, kCode, kAnalyzer, "Clang Tidy Checks C",
     "clang-analyzer-*;-clang-analyzer-cplusplus*", 0, None, 0, nullptr, TIDY_CHECKS "for C source files."},
    {"clang_tidy_checks_cpp", StringList, kCode, kAnalyzer, "Clang Tidy Checks C++", "clang-analyzer-*", 0, None, 0,
     nullptr, TIDY_CHECKS "for C++ source files."},
    {"c_files_are_cpp", Boolean, kCode, kCompiler, "Compile C Files As C++", "No", 0, C | Cpp, 0, nullptr,
     "Compile files that have the .c extension with the C++ compiler."},
    {"is_cpp_project", Enumeration, kCode, kBuildOptions, "Is C++ Project", "Detect", 0, None, 0, "Yes;No;Detect",
     "Supply C++ include directories and libraries to the project build."},
    {"analyze_command", CommandLine, kCode, kAnalyzer, "Analyze Command", nullptr, 0, None, 0, nullptr,
     "The command to execute for the Analyze action. This property will have macro expansion applied to it with "
     "the additional macros:<ul><li>$(DEFINES) contains a space seperated list of preprocessor definitions as set "
     "in the <b>Preprocessor Definitions</b> property.</li><li>$(INCLUDES) contains a space seperated list of "
     "user include directories as set in the <b>User Include Directories</b> property.</li></ul>"},
    {"analyze_command_c_options", StringList, kCode, kAnalyzer, "Analyze Command Options C", nullptr, 0, None, 0,
     nullptr, "Options to supply to the analyze command for C source files."},
    {"analyze_command_cpp_options", StringList, kCode, kAnalyzer, "Analyze Command Options C++", nullptr, 0, None, 0,
     nullptr, "Options to supply to the analyze command for C++ source files."},
    {"inputs_file", FileName, kGeneral, kBuildOptions, "Inputs File", nullptr, 0, Link | Archive, 0, nullptr,
     "Specifies the inputs file to be used for Linking/Archiving. The files listed in this file will be used "
     "rather than the outputs of the project."},
    {"add_property_group_includes_defines", Boolean, kCode, kPreprocessor, "Add Property Group Options", "Yes", 0,
     Compile, 0, nullptr, "Supply the defines and includes that are selected by the property group."},
    {"inputs_order", StringList, kGeneral, kBuildOptions, "Inputs Order", nullptr, 0, Link | Archive, 0, nullptr,
     "Specifies the order to supply input files to be used for Linking/Archiving."},
    {"delete_intermediate_directory", Boolean, kGeneral, kBuildOptions, "Delete Intermediate Directory", "No", 0,
     Link | Archive, 0, nullptr, "Delete intermediate directory after successful Linking/Archiving."},
};

// The order of the two PostLinkOutputFilePath records decides which class becomes the pre-link
// one, so swapping them would swap the descriptions. A third record of that name would take the
// place of the post-link class in its member. Names may repeat because these classes are kept by
// the system without being registered. The descriptions reach the classes as pointers and
// therefore have to be lasting constants, as the long texts of the options are.
const MacroRecord kBuildStepMacros[] = {
    {"CombiningOutputFilePath", "The full path of the output file of the combining command."},
    {"CombiningRelInputPaths", "The relative inputs to the combining command."},
    {"StageOutputFilePath", "The full path of the output file of the stage command."},
    {"TargetPath", "The full path of the output file of the link or compile command."},
    {"RelTargetPath", "The project directory relative path of the output file of the link or compile command."},
    // The pre-link and the post-link command publish their output under the one name.
    {"PostLinkOutputFilePath", "The full path of the output file of the pre link command."},
    {"PostLinkOutputFilePath", "The full path of the output file of the post link command."},
    {"MapPath", "The full path of the map file of the external link command."},
    {"RelMapPath", "The relative path of the map file of the external link command."},
    {"DependencyPath", "The path of the dependency file for the external compile command."},
    {"RelDependencyPath", "The relative path of the dependency file for the external compile command."},
    {"Defines", "The preprocessor defines property value for the external compile command."},
    {"Includes", "The user directories property value for the external compile command."},
    {"IncludeFiles", "The user includes property value for the external compile command."},
    {"MacroFiles", "The user macros property value for the external compile command."},
    {"Undefines", "The preprocessor undefines property value for the external compile command."},
    {"Objects", "A space seperated list of files for the external archive or link command."},
    {"ObjectsFilePath", "The full path containing the files for the external archive or link command."},
    {"RelObjectsFilePath", "The relative path containing the files for the external archive or link command."},
    {"LinkerScriptPath", "The full path of the linker script file for the link command."},
    {"RelLinkerScriptPath", "The relative path of the linker script file for the link command."},
    {"AsmOptions", "A space seperated list of assembler options for the external assemble command."},
    {"COptions", "A space seperated list of compiler options for the external c and c++ compile commands."},
    {"COnlyOptions", "A space seperated list of compiler options for the external c compile command."},
    {"CppOnlyOptions", "A space seperated list of compiler options for the external c++ compile command."},
    {"LinkOptions", "A space seperated list of compiler options for the external link command."},
    {"CLANGTIDY", "The path to the clang-tidy command."},
    {"MemorySegments", "The value of the Memory Segments property supplied to pre/post link command."},
    {"CCFRONT", "The path to the ccfront command."},
    {"CCFRONTPP", "The path to the ccfront command."},
    {"LinkLibraries", "The value of the <b>Standard Libraries Directory</b> project property."},
};

// Reads the system's lists at the moment of the call, so they have to be filled before the options
// are created: a load file type added later would not appear in classes already made. Qt string
// lists share their data until one is changed, so calling this again for each family member stays
// cheap.
ChoiceLists choiceLists(const StandardProjectSystem &system)
{
    // The values are matched to the fields of ChoiceLists by position. All three are lists of
    // strings, so a swapped pair would still compile and would give the load file options the
    // wrong types.
    return {system.projectTypes, system.fileTypes, system.loadFileTypes};
}

// One member of a family: the record with its name and short text extended, its order moved on and the
// rebuild set of its variant.
void createFamilyMember(StandardProjectSystem &system, const Record &base, const QByteArray &nameSuffix,
                        const QByteArray &shortSuffix, int orderStep, unsigned rebuilds, bool keepDefault)
{
    // Holds the extended name for the length of the call, since a record can only point at
    // characters. The class converts the name into a string of its own while it is created, so the
    // buffer may go when this function returns.
    QByteArray name = QByteArray(base.name) + nameSuffix;
    // A named variable for the same reason: the result of the addition would otherwise be
    // destroyed at the end of its statement, and the record would point at freed characters.
    QByteArray shortText = QByteArray(base.shortText) + shortSuffix;
    // Copies pointers, not texts, so page, group, choices and long text still refer to the
    // constants of the base table. The caches thus find the same addresses for every member, and
    // the long text pointer that the class keeps stays valid after this copy is gone.
    Record member = base;
    // Only the name and the short text may point at local buffers, because they are converted at
    // once. Page, group, default and choices serve as cache keys by address, and the long text is
    // kept as a pointer; building one of those here would leave a stale address behind.
    member.name = name.constData();
    member.shortText = shortText.constData();
    // Moves a whole index on by the same distance. With steps of 0, 4, 8 and 12 the debug symbols
    // files get the orders 1, 5, 9 and 13 and their addresses 2, 6, 10 and 14. The preprocessor
    // variants pass 0, so they all stay at the base order.
    member.order = base.order + orderStep;
    // Replaces the bits instead of adding to them. The indexed families pass in the base record's
    // own bits and so change nothing, while the preprocessor variants pass in theirs.
    member.rebuilds = rebuilds;
    // Clearing works on the copy only, so the base record still has its default for the next
    // variant. The null pointer ends up as a null string, the same as for a record written without
    // a default.
    if (!keepDefault)
        member.defaultValue = nullptr;
    // Passes the copy as a table of one record, so a family member is owned, registered and
    // entered in the rebuild sets just as the plain options are. A system member named in a base
    // record would be overwritten by each new member of the family and end up with the last one;
    // no family record names one.
    createClasses(system, &member, 1, choiceLists(system), system.propertySet);
}

// Families indexed 0 to 3: no name suffix for 0, the number otherwise; the short text ends in "[i]".
void createIndexedFamily(StandardProjectSystem &system, const Record *family, size_t count)
{
    // The count is fixed here and is not tied to the tables. Raising it adds options under new
    // names, such as a debug_additional_load_file4, and leaves the names of the present ones
    // unchanged.
    for (int i = 0; i < 4; ++i) {
        // Keeps the first option's name free of a number, so the names run
        // debug_additional_load_file, debug_additional_load_file1, then 2 and 3. Code that builds
        // these names from an index has to treat 0 in the same way.
        QByteArray suffix = i ? QByteArray::number(i) : QByteArray();
        // The short text does show the 0, unlike the name: "Debug Symbols File[0]" belongs to
        // external_debug_symbols_file_name, and "Debug Symbols File[1]" to the name ending in 1.
        QByteArray index = '[' + QByteArray::number(i) + ']';
        // Finishes all records of one index before the next. The step of 4 keeps the indexes apart
        // only while the base orders of a family lie within four consecutive numbers. The load
        // file family uses -80, -78 and -79, so index 0 covers -80 to -78 and index 1 covers -76
        // to -74. A family with more orders than that needs a larger step.
        for (const Record *base = family; base != family + count; ++base)
            createFamilyMember(system, *base, suffix, index, 4 * i, base->rebuilds, true);
    }
}
}

// Meant to run once for a system. A second run would create another class for every name, and the
// macro loop near the end would go wrong: it gives a class to the pre-link member while that
// member is null and to the post-link member afterwards, so the pre-link member has to be null
// when this method starts.
void StandardProjectSystem::createProjectOptions()
{
    // Serves the four plain tables. The families do not use it, because createFamilyMember asks
    // for the lists itself.
    ChoiceLists lists = choiceLists(*this);
    // Fills the same array of sets that the tables below add to. The array is indexed by
    // build-action code, and addToRebuildSets may reach code 10, so it needs at least 11 sets.
    // Since they are sets, a class entered twice is still held once.
    addGeneralOptionsToRebuildSets(propertySet);
    // An array passed as a pointer loses its length, so the length travels beside it. The calls
    // below take it from the array itself with std::size, so a record added to a table is picked
    // up without a change here.
    auto create = [&](const Record *table, size_t count) { createClasses(*this, table, count, lists, propertySet); };

    // The sequence of these calls is the creation order of the options. This first table makes six
    // classes and also sets standardLibrariesDirectoryClass, the one system member that the tables
    // here fill, so code that needs that member has to come after this call.
    create(kLibraryAndFirstCompilerOptions, std::size(kLibraryAndFirstCompilerOptions));
    // The variant is the outer loop, so all five general options exist before the first assembler
    // one. The order step is 0 because the variants are told apart by their names and short texts:
    // c_macros_files and c_macros_files_cpp_only both have order 0, but the first enters sets 2, 3
    // and 4 and the second only set 3.
    for (const Variant &variant : kPreprocessorVariants)
        for (const Record &base : kPreprocessorFamily)
            createFamilyMember(*this, base, variant.nameSuffix, variant.shortSuffix, 0, variant.rebuilds,
                               variant.keepsDefault);
    // Creates build_generic_options_file_name among others, still without a default. Its default
    // is filled in by the last statement of this method.
    create(kCompilerToExternalOptions, std::size(kCompilerToExternalOptions));
    // Two records and four indexes make eight classes, from external_debug_symbols_file_name to
    // external_debug_symbols_load_address3. Both records carry None, so no rebuild set receives
    // any of them.
    createIndexedFamily(*this, kDebugSymbolsFamily, std::size(kDebugSymbolsFamily));
    create(kDebugTargetOptions, std::size(kDebugTargetOptions));
    // Three records and four indexes make twelve classes. Each of the four type options offers
    // "Detect" followed by the system's load file types, and lists the same choices in its long
    // text, which is therefore made anew for each class and not kept as a pointer to the record's.
    createIndexedFamily(*this, kAdditionalLoadFileFamily, std::size(kAdditionalLoadFileFamily));
    // The last of the option tables. The macro descriptions come next; createBuildMacros returns
    // them in table order, and the loop relies on that to tell apart the two classes that share a
    // name.
    create(kDebuggerToInputOptions, std::size(kDebuggerToInputOptions));

    // The first description of the shared output macro serves the pre-link command, the second the post-link one.
    for (MacroPropertyClass *macro : createBuildMacros(*this, kBuildStepMacros, std::size(kBuildStepMacros)))
        if (macro->macroName() == QLatin1String("PostLinkOutputFilePath"))
            (preLinkOutputMacroClass ? postLinkOutputMacroClass : preLinkOutputMacroClass) = macro;

    // The result of the lookup is used at once, so the record of this name has to stay in its
    // table, spelled the same, and must not carry NotRegistered, which would keep the class out of
    // the lookup by name. The default is set here because its value is a member of the system,
    // while the records hold constants.
    findPropertyClass(QStringLiteral("build_generic_options_file_name"))
        ->setDefaultValue(defaultOptionSetFile);
}
