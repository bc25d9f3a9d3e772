/*
 * Describes the GCC and Clang options as static tables and turns them into live property classes.
 * createOptions walks the two schema tables through createClasses, which stores each new class in
 * the member its row names. It then teaches those classes which command-line options select which
 * values, replaces some defaults by the flags it was given, and creates the build macros. The
 * tables refer to members and not to objects, so they are shared by every project system, while
 * the classes belong to the one being constructed. Creation has to come first, because the later
 * steps work through the members it fills.
 */
#include "GCCProjectSystem.h"
#include "MacroPropertyClass.h"
#include "ProjectOptionSchema.h"
#include "ProjectPropertyClass.h"
#include "PropertyClass.h"

#include <iterator>

// The GCC/Clang options schema as the GCC project system's constructor creates it, in creation order,
// with the command-line options that select each option's values when a project is imported.
namespace {
using namespace OptionSchema;
using namespace PropertyType;
using G = GCCProjectSystem;

// Page title for the two options that concern Clang alone; their rows pass it in the page column
// where the others use a title from the schema.
const char kClang[] = "Compiler [clang]";
// Rebuild mask for options that change the compiled objects of both languages. Rows that concern
// one language pass C or Cpp by itself, so a change of the C language standard leaves the C++
// objects alone.
const unsigned kCompile = C | Cpp;
// For options that decide which tools run or what they are called with, such as the GCC prefix: a
// change makes compiled, assembled, linked and archived outputs stale alike. The two Clang rows
// list their steps without Archive.
const unsigned kEveryStep = C | Cpp | Asm | Link | Archive;

// Twelve columns, the last of which is pasted into &G::field. That is how createClasses knows
// where to store the new class, so an undeclared member stops the build. choices is a
// semicolon-separated list for an enumeration and nullptr for the other types, and an
// enumeration's default has to be spelled like one of its choices. The rebuilds column holds the
// steps whose outputs a change makes stale: gcc_entry_point has Link there, so changing it relinks
// the program and recompiles nothing.
#define ROW(name, type, page, group, shortText, defaultValue, order, rebuilds, flags, choices, longText, field) \
    {name, type, page, group, shortText, defaultValue, order, rebuilds, flags, choices, longText, nullptr,     \
     Choices::Fixed, memberOf(&G::field)}

// The compiler options, up to the C++ strictness options.
const Record kCompilerOptions[] = {
    ROW("gcc_optimization_level", Enumeration, kCode, kCodeGeneration, "Optimization Level", "None", 0, kCompile,
        CommandLineMap,
        "None;Debug;Level 0;Level 1;Level 2;Level 2 for speed;Level 2 balanced;Level 2 for size;Level 3;"
        "Optimize For Size;Optimize For More Size",
        "Specifies the optimization level to use. <b>None</b> does not specify an optimization level; "
        "<b>Debug</b> optimizes for the debugging experience; <b>Level 0</b> does not optimize, giving the "
        "fastest compilation and the best debugging; <b>Level 1</b> optimizes minimally; <b>Level 2</b> "
        "optimizes more; <b>Level 3</b> optimizes even more, takes longer to compile and may produce much "
        "larger code; <b>Optimize For Size</b> optimizes for code size; <b>Optimize For More Size</b> "
        "optimizes for code size even at the expense of speed.",
        gccOptimizationLevel),
    ROW("gcc_has_Oz_optimization_level", Boolean, kCode, kCompiler, "Compiler Has -Oz", "Yes", -123, kCompile, 0,
        nullptr, "Specifies whether the compiler accepts the -Oz option (Optimize For More Size).",
        gccHasOzOptimizationLevel),
    ROW("gcc_enable_all_warnings", Boolean, kCode, kCompiler, "Enable All Warnings", "No", -123, kCompile,
        CommandLineMap, nullptr, "Enables the warning options of the Enable All Warnings command line options.",
        gccEnableAllWarnings),
    ROW("gcc_omit_frame_pointer", Enumeration, kCode, kCodeGeneration, "Omit Frame Pointer", "None", 0, kCompile,
        CommandLineMap, kYesNoNone, "Specifies whether functions keep the frame pointer in a register.",
        gccOmitFramePointer),
    ROW("gcc_entry_point", String, kLinker, kLinkerOptions, "Entry Point", "None", -210, Link, 0, nullptr,
        "Specifies the entry point of the program. None will not supply an entry point to the linker.",
        gccEntryPoint),
    ROW("gcc_strip_symbols", Boolean, kLinker, kLinkerOptions, "Strip Symbols", "No", -180, Link, 0, nullptr,
        "Specifies whether the symbols are stripped from the linked output.", gccStripSymbols),
    ROW("gcc_no_common", Enumeration, kCode, kCodeGeneration, "No COMMON", "None", 0, kCompile, CommandLineMap,
        kYesNoNone, "Specifies whether uninitialised global variables are placed in the data section rather than "
        "as COMMON symbols.", gccNoCommon),
    ROW("gcc_debugging_level", Enumeration, kCode, kCodeGeneration, "Debugging Level", "Level 2", 0, kCompile,
        CommandLineMap, "None;Level 1;Level 2;Level 3",
        "Specifies the debugging information to generate. <b>None</b> gives no debugging information; "
        "<b>Level 1</b> backtrace and line-number information; <b>Level 2</b> adds variable display; "
        "<b>Level 3</b> adds macro display.",
        gccDebuggingLevel),
    ROW("gcc_dwarf_generate_aranges", Boolean, kCode, kCodeGeneration, "Generate Dwarf Debug Address Ranges", "Yes",
        0, kCompile, 0, nullptr, "Specifies whether the .debug_aranges section is generated.",
        gccDwarfGenerateAranges),
    ROW("gcc_dwarf_version", Enumeration, kCode, kCodeGeneration, "Dwarf Version", "None", 0, kCompile,
        CommandLineMap, "dwarf-2;dwarf-3;dwarf-4;dwarf-5;None", "Specifies the DWARF version to generate.",
        gccDwarfVersion),
    ROW("gcc_dwarf_generate_pubnames", Boolean, kCode, kCodeGeneration, "Generate Dwarf Pubnames", "Yes", 0,
        kCompile, CommandLineMap, nullptr, "Specifies whether the DWARF public names sections are generated.",
        gccDwarfGeneratePubnames),
    ROW("gcc_dwarf_generate_debug_types", Boolean, kCode, kCodeGeneration, "Generate Dwarf Debug Types", "No", 0,
        kCompile, 0, nullptr, "Specifies whether type descriptions go into a .debug_types section.",
        gccDwarfGenerateDebugTypes),
    ROW("gcc_c_language_standard", Enumeration, kCode, kCompiler, "C Language Standard", "None", -181, C,
        CommandLineMap, "None;c89;c90;c99;c11;c17;c23;gnu89;gnu90;gnu99;gnu11;gnu17;gnu23",
        "Specifies the language standard of C sources, given to the compiler with -std=. None does not specify "
        "a standard.",
        gccCLanguageStandard),
    ROW("gcc_cplusplus_language_standard", Enumeration, kCode, kCompiler, "C++ Language Standard", "None", -180,
        Cpp, CommandLineMap, "None;c++98;c++11;c++14;c++17;c++20;c++23;gnu++98;gnu++11;gnu++14;gnu++17;gnu++20;gnu++23",
        "Specifies the language standard of C++ sources, given to the compiler with -std=. None does not "
        "specify a standard.",
        gccCplusplusLanguageStandard),
    ROW("gcc_enable_coroutines", Boolean, kCode, kCodeGeneration, "Enable Coroutine Support", "No", 0, Cpp, 0,
        nullptr, "Enables C++ coroutines.", gccEnableCoroutines),
    ROW("gcc_enable_modules", Boolean, kCode, kCodeGeneration, "Enable Modules Support", "No", 0, Cpp, 0, nullptr,
        "Enables C++ modules.", gccEnableModules),
    ROW("gcc_use_cxa_at_exit", Boolean, kCode, kCodeGeneration, "Enable Use Of __cxa_atexit", "Yes", 0, Cpp,
        CommandLineMap, nullptr, "Registers destructors of static objects with __cxa_atexit.", gccUseCxaAtExit),
    ROW("gcc_thread_safe_statics", Boolean, kCode, kCodeGeneration, "Enable Use Of __cxa_guard_acquire/release",
        "Yes", 0, Cpp, CommandLineMap, nullptr,
        "Guards the initialisation of local static objects with __cxa_guard_acquire and __cxa_guard_release.",
        gccThreadSafeStatics),
    ROW("gcc_wchar_size", Enumeration, kCode, kCodeGeneration, "Wide Character Size", "None", 0, kCompile, 0,
        "16-Bit;32-Bit;None", "Specifies the size of the wchar_t type.", gccWcharSize),
    ROW("gcc_short_enum", Enumeration, kCode, kCodeGeneration, "Enumeration Size", "None", 0, kCompile,
        CommandLineMap, "Minimal Container Size;Int Size;None", "Specifies the size of enumeration types.",
        gccShortEnum),
    ROW("gcc_signed_char", Enumeration, kCode, kCodeGeneration, "Signed Char", "None", 0, kCompile, 0, kYesNoNone,
        "Specifies whether the char type is signed.", gccSignedChar),
    ROW("arm_use_builtins", Enumeration, kCode, kCodeGeneration, "Use Builtins", "None", 0, kCompile,
        CommandLineMap, kYesNoNone, "Specifies whether the compiler may replace library calls by built-in code.",
        armUseBuiltins),
    ROW("arm_math_errno", Enumeration, kCode, kCodeGeneration, "Math Errno", "None", 0, kCompile, CommandLineMap,
        kYesNoNone, "Specifies whether math functions set errno.", armMathErrno),
    // The compiler instruments the functions, so the objects are remade as well as the link.
    ROW("arm_instrument_functions", Boolean, kCode, kCodeGeneration, "Instrument Functions", "No", 0,
        kCompile | Link, 0, nullptr, "Instruments function entries and exits with calls to profiling functions.",
        armInstrumentFunctions),
    ROW("arm_unwind_tables", Enumeration, kCode, kCodeGeneration, "Unwind Tables", "No", 0, C, CommandLineMap,
        "Yes;No;Asynchronous", "Generate unwind tables for C code.", armUnwindTables),
    ROW("compiler_set_message_length_to_zero", Enumeration, kCode, kCompiler, "Show Messages On Single Lines",
        "Yes", 0, kCompile, CommandLineMap, "Yes;No", "Specifies whether messages are shown on single lines.",
        compilerSetMessageLengthToZero),
    ROW("compiler_diagnostics_show_caret", Enumeration, kCode, kCompiler, "Show Caret", "None", 0, kCompile,
        CommandLineMap, kYesNoNone, "Specifies whether diagnostics show the source line with a caret.",
        compilerDiagnosticsShowCaret),
    ROW("compiler_color_diagnostics", Enumeration, kCode, kCompiler, "Color Diagnostics", "None", 0, kCompile,
        CommandLineMap, kYesNoNone, "Specifies whether diagnostics are coloured.", compilerColorDiagnostics),
    ROW("gcc_all_warnings_command_line_options", StringList, kCode, kCompiler,
        "Enable All Warnings Command Line Options", "-Wall;-Wextra", -120, kCompile, 0, nullptr,
        "The options supplied to every compile when Enable All Warnings is enabled.",
        gccAllWarningsCommandLineOptions),
    ROW("gcc_c_only_all_warnings_command_line_options", StringList, kCode, kCompiler,
        "Enable All Warnings C Compiler Only Command Line Options", nullptr, -122, C, 0, nullptr,
        "The options supplied to C compiles when Enable All Warnings is enabled.",
        gccCOnlyAllWarningsCommandLineOptions),
    ROW("gcc_cpp_only_all_warnings_command_line_options", StringList, kCode, kCompiler,
        "Enable All Warnings C++ Compiler Only Command Line Options", nullptr, -121, Cpp, 0, nullptr,
        "The options supplied to C++ compiles when Enable All Warnings is enabled.",
        gccCppOnlyAllWarningsCommandLineOptions),
    ROW("gcc_enforce_ansi_checking_command_line_options", StringList, kCode, kCompiler,
        "Enforce ANSI Checking Command Line Options", "-pedantic", -110, kCompile, CommandLineMap, nullptr,
        "The options supplied to the compiler when Enforce ANSI Checking is enabled.",
        gccEnforceAnsiCheckingCommandLineOptions),
    ROW("gcc_c_only_enforce_ansi_checking_command_line_options", StringList, kCode, kCompiler,
        "Enforce ANSI Checking C Command Line Options", nullptr, -112, C, 0, nullptr,
        "The options supplied to the C compiler when Enforce ANSI Checking is enabled.",
        gccCOnlyEnforceAnsiCheckingCommandLineOptions),
    ROW("gcc_cpp_only_enforce_ansi_checking_command_line_options", StringList, kCode, kCompiler,
        "Enforce ANSI Checking C++ Command Line Options", nullptr, -111, Cpp, 0, nullptr,
        "The options supplied to the C++ compiler when Enforce ANSI Checking is enabled.",
        gccCppOnlyEnforceAnsiCheckingCommandLineOptions),
};

// The linker's, the toolchain's and the remaining code-generation options.
const Record kLinkerAndToolchainOptions[] = {
    ROW("linker_strip_debug_information", Boolean, kLinker, kLinkerOptions, "Strip Debug Information", "No", -190,
        Link, 0, nullptr, "Specifies whether debug information is stripped from the linked output.",
        linkerStripDebugInformation),
    ROW("link_time_optimization", Boolean, kCode, kCodeGeneration, "Link Time Optimization", "No", 0,
        kCompile | Link, 0, nullptr, "Optimizes the program as a whole when it is linked.", linkTimeOptimization),
    ROW("linker_generate_breakpad_symbols", Boolean, kLinker, kLinkerOptions, "Generate Breakpad Symbols", "No", 0,
        Link, 0, nullptr,
        "Generates Breakpad symbols from the linked image into the Breakpad Symbols Directory.",
        linkerGenerateBreakpadSymbols),
    ROW("linker_breakpad_symbols_directory", String, kLinker, kLinkerOptions, "Breakpad Symbols Directory", nullptr,
        0, Link, 0, nullptr, "The directory that receives the Breakpad symbols.", linkerBreakpadSymbolsDirectory),
    ROW("linker_requires_start_group", Boolean, kLinker, kLinkerOptions, "Start/End Group Required", "No", 0, Link,
        0, nullptr, "Linker requires --start-group and --end-group for input files.", linkerRequiresStartGroup),
    ROW("linker_use_indirect_files", Enumeration, kLinker, kLinkerOptions, "Indirect File Supported", "No", 0, Link,
        0, "Yes;No;Auto",
        "Specifies whether the linker takes its input files from an indirect file; Auto decides by the number of "
        "inputs.",
        linkerUseIndirectFiles),
    ROW("linker_keep_indirect_files", Boolean, kLinker, kLinkerOptions, "Keep Indirect Files", "Yes", 0, Link, 0,
        nullptr, "Specifies whether the generated indirect files are kept.", linkerKeepIndirectFiles),
    ROW("linker_indirect_file_name", String, kLinker, kLinkerOptions, "Indirect File Name", nullptr, 0, Link, 0,
        nullptr, "The name of the generated indirect file.", linkerIndirectFileNameClass),
    ROW("linker_additional_system_libraries", StringList, kLinker, kLinkerOptions, "Additional System Libraries",
        nullptr, 0, Link, 0, nullptr, "System libraries linked in addition to the standard ones.",
        linkerAdditionalSystemLibraries),
    ROW("linker_print_memory_usage", Boolean, kLinker, kLinkerOptions, "Print Memory Usage", "No", 0, Link, 0,
        nullptr, "Specifies whether the linker reports the use of each memory region.", linkerPrintMemoryUsage),
    ROW("arm_linker_no_enum_size_warning", Boolean, kLinker, kLinkerOptions, "No Enum Size Warning", "No", -121,
        Link, 0, nullptr, "Suppresses the warning about objects with different enumeration sizes.",
        armLinkerNoEnumSizeWarning),
    ROW("arm_linker_no_wchar_size_warning", Boolean, kLinker, kLinkerOptions, "No Wide Char Size Warning", "No",
        -120, Link, 0, nullptr, "Suppresses the warning about objects with different wchar_t sizes.",
        armLinkerNoWcharSizeWarning),
    ROW("arm_linker_treat_warnings_as_errors", Boolean, kLinker, kLinkerOptions, "Treat Linker Warnings as Errors",
        "No", -130, Link, 0, nullptr, "Makes every linker warning an error.", armLinkerTreatWarningsAsErrors),
    ROW("arm_linker_no_warn_on_mismatch", Boolean, kLinker, kLinkerOptions, "Suppress Warning on Mismatch", "No",
        -110, Link, 0, nullptr, "Links objects whose attributes do not match without a warning.",
        armLinkerNoWarnOnMismatch),
    ROW("arm_linker_no_warn_on_rwx_segments", Boolean, kLinker, kLinkerOptions, "Suppress Warning on RWX Segments",
        "No", -110, Link, 0, nullptr, "Suppresses the warning about segments that are readable, writable and "
        "executable.", armLinkerNoWarnOnRwxSegments),
    ROW("arm_linker_no_warn_on_executable_stack", Boolean, kLinker, kLinkerOptions,
        "Suppress Warning on Executable Stack", "No", -110, Link, 0, nullptr,
        "Suppresses the warning about an executable stack.", armLinkerNoWarnOnExecutableStack),
    ROW("arm_linker_allow_multiple_definition", Boolean, kLinker, kLinkerOptions, "Allow Multiple Symbol Definition",
        "No", -10, Link, 0, nullptr, "Lets the first of several definitions of a symbol win.",
        armLinkerAllowMultipleDefinition),
    ROW("arm_linker_emit_relocations", Enumeration, kLinker, kLinkerOptions, "Emit Relocations", "None", 0, Link, 0,
        kYesNoNone, "Specifies whether the relocations are kept in the linked output.", armLinkerEmitRelocations),
    ROW("arm_linker_search_path", StringList, kLinker, kLinkerOptions, "Linker Search Path", nullptr, 0, Link, 0,
        nullptr, "Specify the linker script search path.", armLinkerSearchPath),
    ROW("arm_linker_no_start_files", Boolean, kLinker, kLinkerOptions, "No Start File", "No", 0, Link, 0, nullptr,
        "Links without the toolchain's start-up files.", armLinkerNoStartFiles),
    ROW("arm_linker_whole_archive", StringList, kLinker, kLinkerOptions, "Link Whole Archive", nullptr, 0, Link, 0,
        nullptr, "List the archives that require to be linked in whole.", armLinkerWholeArchive),
    ROW("keep_linker_script_file", Boolean, kLinker, kLinkerOptions, "Keep Linker Script File", "Yes", 0, Link, 0,
        nullptr, "Specifies whether the generated linker script is kept.", keepLinkerScriptFile),
    ROW("arm_linker_symbols_files", FileName, kLinker, kLinkerOptions, "Symbols File", nullptr, -285, Link, 0,
        nullptr, "Specify the name of a symbols file to link.", armLinkerSymbolsFiles),
    ROW("gcc_prefix", String, kGeneral, kBuildOptions, "GCC Prefix", "$(GCCPREFIX:)", 0, kEveryStep, 0, nullptr,
        "The string that is prepended to the gcc toolname e.g arm-none-eabi-. The macro $(GCCPrefix) is set to "
        "this value for external build command lines.",
        gccPrefix),
    ROW("gcc_target", String, kGeneral, kBuildOptions, "GCC Target", nullptr, 0, kEveryStep, 0, nullptr,
        "The macro $(GCCTarget) is set to this value for build command lines. If clang is used then this value is "
        "supplied as the target-triple value.",
        gccTarget),
    ROW("gcc_version", String, kGeneral, kBuildOptions, "GCC Version", nullptr, 0, kEveryStep, 0, nullptr,
        "The macro $(GCCVersion) is set to this value for build command lines.", gccVersion),
    ROW("use_clang_not_gcc", Boolean, kGeneral, kBuildOptions, "Use Clang Not GCC", "No", 0, kEveryStep, 0, nullptr,
        "The build will issue clang commands.", useClangNotGcc),
    ROW("gcc_disable_function_inlining", Boolean, kCode, kCodeGeneration, "Disable Function Inlining", "No", 0,
        kCompile, 0, nullptr, "Stops the compiler from inlining functions.", gccDisableFunctionInlining),
    ROW("arm_generate_linker_script", Boolean, kLinker, kLinkerOptions, "Generate Linker Script", "Yes", 0, Link, 0,
        nullptr,
        "Specifies whether a linker script file should be generated from the section placement and/or memory "
        "map files.",
        armGenerateLinkerScript),
    ROW("arm_library_check_memory_segment_overflow", Boolean, kLinker, kLinkerOptions,
        "Check For Memory Segment Overflow", "Yes", -325, Link, 0, nullptr,
        "Makes the linker check that program sections fit in their memory segments.",
        armLibraryCheckMemorySegmentOverflow),
    ROW("arm_library_check_memory_section_overflow", Boolean, kLinker, kLinkerOptions,
        "Check For Memory Section Overflow", "Yes", -325, Link, 0, nullptr,
        "Makes the linker check that program sections do not exceed their specified size.",
        armLibraryCheckMemorySectionOverflow),
    ROW("arm_linker_script_generator_default_fill_pattern", String, kLinker, kLinkerOptions, "Default Fill Pattern",
        nullptr, -249, Link, 0, nullptr,
        "Specifies the default pattern used to fill unspecified regions of memory in a generated linker script. "
        "This pattern maybe overidden by the <i>fill</i> attribute of a program section in the section "
        "placement file.",
        armLinkerScriptGeneratorDefaultFillPattern),
    ROW("arm_additional_ldmake_options", StringList, kLinker, kLinkerOptions,
        "Additional Linker Script Generator Options", nullptr, 0, Link, 0, nullptr,
        "Additional options for the linker script generator ldmake.", armAdditionalLdmakeOptions),
    ROW("is_cpp_module", Enumeration, kCode, kCodeGeneration, "Is C++ Module", "Detect", 0, Cpp, 0,
        "Yes;No;Detect",
        "The file contains an importable C++ module unit.",
        isCppModuleClass),
    ROW("gcc_additional_modules", StringList, kCode, kCodeGeneration, "Additional C++ Modules", nullptr, 0, Cpp, 0,
        nullptr, "Add additional C++ Modules to the module mapper file of the form name=filename.",
        gccAdditionalModules),
    ROW("gcc_enable_precompiled_header", Boolean, kCode, kCodeGeneration, "Enable Precompiled Header File", "No", 0,
        kCompile, 0, nullptr, "Enables a precompiled header for the project.", gccEnablePrecompiledHeader),
    ROW("gcc_precompiled_header", Boolean, kCode, kCodeGeneration, "Precompiled Header File", "No", 0, kCompile, 0,
        nullptr, "Set on the one file of the project that is its precompiled header.", gccPrecompiledHeader),
    ROW("gcc_function_sections", Boolean, kCode, kCodeGeneration, "Function Sections", "Yes", 0, kCompile,
        CommandLineMap, nullptr, "Places each function in a section of its own.", gccFunctionSections),
    ROW("gcc_data_sections", Boolean, kCode, kCodeGeneration, "Data Sections", "Yes", 0, kCompile, CommandLineMap,
        nullptr, "Places each data item in a section of its own.", gccDataSections),
    ROW("gcc_strict_aliasing", Enumeration, kCode, kCodeGeneration, "Strict Aliasing", "None", 0, kCompile,
        CommandLineMap, kYesNoNone, "Specifies whether the compiler assumes the strictest aliasing rules.",
        gccStrictAliasing),
    ROW("gcc_tls_model", Enumeration, kCode, kCodeGeneration, "Thread-Local Storage Model", "None", 0, kCompile,
        CommandLineMap, "Local-Exec;None", "Specifies the thread-local storage model.", gccTlsModel),
    ROW("gcc_fast_math", Enumeration, kCode, kCodeGeneration, "Fast Math", "None", 0, kCompile, CommandLineMap,
        kYesNoNone, "Specifies whether floating-point arithmetic may break IEEE rules for speed.", gccFastMath),
    ROW("clang_multi_lib_config", FileName, kClang, kBuildOptions, "Multi-Lib File", nullptr, 0, C | Cpp | Asm | Link,
        CommandLineMap, nullptr, "Names a multi-lib file for Clang.", clangMultiLibConfig),
    ROW("clang_gcc_toolchain", FileName, kClang, kBuildOptions, "GCC Toolchain", nullptr, 0, C | Cpp | Asm | Link,
        CommandLineMap, nullptr, "The location of the GCC toolchain that Clang uses.", clangGccToolchain),
};
#undef ROW

// Ties one command-line spelling to the property value it selects. createOptions hands each row to
// addOption, which lets an import turn a compiler command into property values.
struct OptionRow
{
    // A pointer to member, because the table does not belong to one project system; it is applied
    // to this once createClasses has filled the member. The member has to be a
    // ProjectPropertyClass, the type through which addOption is called.
    ProjectPropertyClass *G::*field;
    // The whole option as typed, with any value attached: '-fmessage-length=0' is one entry, and
    // other lengths have none.
    const char *option;
    // Must be spelled exactly as one of the property's choices in the tables above, or as Yes or
    // No for a Boolean: '-fshort-enums' gives 'Minimal Container Size' and not Yes.
    const char *value;
};

// Several spellings may select one value: -g1 and -ggdb1 both give Level 1, and -fno-unwind-tables
// and -fno-asynchronous-unwind-tables both give No. A value need not have an option; 'Level 2 for
// speed' has none. Each property used here has CommandLineMap in its schema row, so keep the two
// in step when adding one. The bare -g, -ggdb and -gdwarf are handled in createOptions, as their
// effect depends on the level already chosen, and so are the -std= options, which are made from
// the choice lists.
const OptionRow kCommandLineOptions[] = {
    {&G::gccOptimizationLevel, "-Og", "Debug"},
    {&G::gccOptimizationLevel, "-O0", "Level 0"},
    {&G::gccOptimizationLevel, "-O1", "Level 1"},
    {&G::gccOptimizationLevel, "-O2", "Level 2"},
    {&G::gccOptimizationLevel, "-O3", "Level 3"},
    {&G::gccOptimizationLevel, "-Os", "Optimize For Size"},
    {&G::gccOptimizationLevel, "-Oz", "Optimize For More Size"},
    {&G::gccOmitFramePointer, "-fomit-frame-pointer", "Yes"},
    {&G::gccOmitFramePointer, "-fno-omit-frame-pointer", "No"},
    {&G::gccNoCommon, "-fno-common", "Yes"},
    {&G::gccNoCommon, "-fcommon", "No"},
    {&G::gccDebuggingLevel, "-g0", "None"},
    {&G::gccDebuggingLevel, "-g1", "Level 1"},
    {&G::gccDebuggingLevel, "-g2", "Level 2"},
    {&G::gccDebuggingLevel, "-g3", "Level 3"},
    {&G::gccDebuggingLevel, "-ggdb0", "None"},
    {&G::gccDebuggingLevel, "-ggdb1", "Level 1"},
    {&G::gccDebuggingLevel, "-ggdb2", "Level 2"},
    {&G::gccDebuggingLevel, "-ggdb3", "Level 3"},
    {&G::gccDwarfVersion, "-gdwarf-2", "dwarf-2"},
    {&G::gccDwarfVersion, "-gdwarf-3", "dwarf-3"},
    {&G::gccDwarfVersion, "-gdwarf-4", "dwarf-4"},
    {&G::gccDwarfVersion, "-gdwarf-5", "dwarf-5"},
    {&G::gccDwarfGeneratePubnames, "-gpubnames", "Yes"},
    {&G::gccUseCxaAtExit, "-fuse-cxa-atexit", "Yes"},
    {&G::gccUseCxaAtExit, "-fno-use-cxa-atexit", "No"},
    // The compilers spell it without the second hyphen.
    {&G::gccThreadSafeStatics, "-fthreadsafe-statics", "Yes"},
    {&G::gccThreadSafeStatics, "-fno-threadsafe-statics", "No"},
    {&G::gccShortEnum, "-fshort-enums", "Minimal Container Size"},
    {&G::gccShortEnum, "-fno-short-enums", "Int Size"},
    {&G::armUseBuiltins, "-fno-builtin", "No"},
    {&G::armUseBuiltins, "-fbuiltin", "Yes"},
    {&G::armMathErrno, "-fmath-errno", "Yes"},
    {&G::armMathErrno, "-fno-math-errno", "No"},
    {&G::armUnwindTables, "-funwind-tables", "Yes"},
    {&G::armUnwindTables, "-fno-unwind-tables", "No"},
    {&G::armUnwindTables, "-fasynchronous-unwind-tables", "Asynchronous"},
    {&G::armUnwindTables, "-fno-asynchronous-unwind-tables", "No"},
    {&G::compilerSetMessageLengthToZero, "-fmessage-length=0", "Yes"},
    {&G::compilerDiagnosticsShowCaret, "-fdiagnostics-show-caret", "Yes"},
    {&G::compilerDiagnosticsShowCaret, "-fno-diagnostics-show-caret", "No"},
    {&G::compilerColorDiagnostics, "-fdiagnostics-color=always", "Yes"},
    {&G::compilerColorDiagnostics, "-fdiagnostics-color=never", "No"},
    {&G::gccFunctionSections, "-ffunction-sections", "Yes"},
    {&G::gccDataSections, "-fdata-sections", "Yes"},
    {&G::gccStrictAliasing, "-fstrict-aliasing", "Yes"},
    {&G::gccStrictAliasing, "-fno-strict-aliasing", "No"},
    {&G::gccTlsModel, "-ftls-model=local-exec", "Local-Exec"},
    {&G::gccFastMath, "-ffast-math", "Yes"},
    {&G::gccFastMath, "-fno-fast-math", "No"},
};

// Name and description of each macro, in the order of kBuildMacroMembers below. The two arrays are
// matched by position alone, so a macro added, removed or moved here needs the same change there.
const MacroRecord kBuildMacros[] = {
    {"GCCPrefix", "The macro-expanded value of the <b>GCC Prefix</b> project property."},
    {"GCCTarget", "The macro-expanded value of the <b>GCC Target</b> project property."},
    {"GCCVersion", "The macro-expanded value of the <b>GCC Version</b> project property."},
    {"AR", "The path to the binutils ar command."},
    {"GCC", "The path to the gcc command."},
    {"GPLUSPLUS", "The path to the g++ command."},
    {"OBJCOPY", "The path to the binutils objcopy command."},
    {"OBJDUMP", "The path to the binutils objdump command."},
    {"RANLIB", "The path to the binutils ranlib command."},
    {"STRIP", "The path to the binutils strip command."},
};

// Where createOptions stores each macro class. Counting from 0, position 3 pairs AR with arMacro
// and position 5 pairs GPLUSPLUS with gplusplusMacro. As in OptionRow, these are pointers to
// members and have to be applied to an object.
MacroPropertyClass *G::*const kBuildMacroMembers[] = {
    &G::gccPrefixMacro, &G::gccTargetMacro, &G::gccVersionMacro, &G::arMacro,     &G::gccMacro,
    &G::gplusplusMacro, &G::objcopyMacro,   &G::objdumpMacro,    &G::ranlibMacro, &G::stripMacro,
};
// Catches a row added to one array and not to the other. It compares lengths alone: two entries
// swapped in one array still compile and would leave each macro in the other's member.
static_assert(std::size(kBuildMacros) == std::size(kBuildMacroMembers));

// Boolean properties hold their values as the texts Yes and No, so a constructor flag has to be
// turned into one of these before it can be a default.
QString yesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}
}

// Has to run once the base schema's classes exist, because it looks up linker_output_format,
// build_remove_unused_symbols, linker_map_file and the three names given to addOptions, and uses
// the results directly. toolchainDirectoryClass must be set by then as well, since no row in the
// tables above fills it. The arguments end up as defaults of properties, so they decide what
// applies where a project sets nothing itself.
void GCCProjectSystem::createOptions(const QString &toolchainDirectory, bool requiresStartGroup,
                                     bool removeUnusedSymbols, bool generateBreakpadSymbols, bool useIndirectFiles,
                                     bool mapFile)
{
    const ChoiceLists lists{projectTypes, fileTypes, loadFileTypes};
    // Fills the compiler members, among them gccDebuggingLevel and the two language standards,
    // which the code further down dereferences. propertySet goes along with both tables here,
    // unlike the host system's debugging options, which are created without it.
    createClasses(*this, kCompilerOptions, std::size(kCompilerOptions), lists, propertySet);
    // This class comes from the base schema and not from the tables here, so it is found by its
    // name and changed in place rather than created again.
    PropertyClass *outputFormat = findPropertyClass(QStringLiteral("linker_output_format"));
    outputFormat->setLongDescription(QStringLiteral(
        "The format used when creating an additional linked output file. <b>None</b> creates no additional "
        "output file; <b>bin</b> a binary file; <b>srec</b> a Motorola S-Record file; <b>hex</b> an Intel Hex "
        "file."));
    // Set ahead of the default, so that None is already among the choices when it becomes the
    // default. The names are the ones the description explains; a format added here needs its text
    // there.
    outputFormat->setEnumeration({QStringLiteral("None"), QStringLiteral("bin"), QStringLiteral("srec"),
                                  QStringLiteral("hex")});
    // With None as the default, a project gets no additional output file unless it selects a
    // format.
    outputFormat->setDefaultValue(QStringLiteral("None"));
    // Has to come before the linker defaults below: linkerRequiresStartGroup,
    // linkerGenerateBreakpadSymbols and linkerUseIndirectFiles get their classes from this table.
    // The members for function sections, data sections, strict aliasing, the thread-local storage
    // model and fast math are filled by it too, and kCommandLineOptions refers to them, so the
    // option loop needs both tables done.
    createClasses(*this, kLinkerAndToolchainOptions, std::size(kLinkerAndToolchainOptions), lists, propertySet);

    // Applies the table to this object: for the row with -O3, gccOptimizationLevel learns that -O3
    // means Level 3. Latin-1 is enough for the conversion, as the table holds plain ASCII.
    for (const OptionRow &row : kCommandLineOptions)
        (this->*row.field)->addOption(QString::fromLatin1(row.option), QString::fromLatin1(row.value));
    // gcc raises the level to 2 for a debugging option without a level, unless an earlier one chose 3;
    // "-gdwarf-2" to "-gdwarf-5" are the DWARF version's own, which comes after the level by name.
    const QStringList raised{QStringLiteral("None"), QStringLiteral("Level 1")};
    // After -g1 the level is Level 1, which is in raised, so a following -g makes it Level 2.
    // After -g3 the level is not in raised, and -g leaves it at Level 3. -g0 followed by -g also
    // ends at Level 2, because None is in the list.
    for (const char *option : {"-g", "-ggdb", "-gdwarf"})
        gccDebuggingLevel->addDefaultingOption(QString::fromLatin1(option), QStringLiteral("Level 2"), raised);
    // These options already have a meaning through kCommandLineOptions, where -gdwarf-4 selects
    // dwarf-4 as the version. The implied option adds the effect on the level: with the level at
    // None, -gdwarf-4 gives Level 2, while -g3 -gdwarf-4 stays at Level 3.
    for (const char *option : {"-gdwarf-2", "-gdwarf-3", "-gdwarf-4", "-gdwarf-5"})
        gccDebuggingLevel->addImpliedOption(QString::fromLatin1(option), QStringLiteral("Level 2"), raised);
    // Projects of older releases store the draft names of C++17, which the compile turns into c++17.
    gccCplusplusLanguageStandard->setUnofferedValues({QStringLiteral("c++1z"), QStringLiteral("gnu++1z")});
    // Makes the -std= options from the choices, so a standard added to a schema row is recognised
    // without a second table: gnu17 yields -std=gnu17 for C, and c++20 yields -std=c++20 for C++.
    // None is skipped because it stands for giving no option at all. Apart from None the two lists
    // share no choice, so each of these options belongs to one of the two properties.
    for (ProjectPropertyClass *standard : {gccCLanguageStandard, gccCplusplusLanguageStandard})
        for (const QString &choice : standard->enumeration())
            if (choice != QLatin1String("None"))
                standard->addOption(QStringLiteral("-std=") + choice, choice);
    // Replaces the No of the schema row by the flag the caller passed: true gives Yes, which puts
    // --start-group and --end-group around the input files. GNU ld searches the archives inside
    // such a group repeatedly, so archives that refer to each other link whatever their order.
    linkerRequiresStartGroup->setDefaultValue(yesNo(requiresStartGroup));
    // Overrides the row's default of No in the same way. The directory that receives the symbols
    // is a property of its own, and its row gives it no default.
    linkerGenerateBreakpadSymbols->setDefaultValue(yesNo(generateBreakpadSymbols));
    // An enumeration with three choices, so yesNo does not fit: true gives Auto, which leaves the
    // decision to the number of inputs, and false gives No. Yes is not used as a default here and
    // remains for a project to select.
    linkerUseIndirectFiles->setDefaultValue(useIndirectFiles ? QStringLiteral("Auto") : QStringLiteral("No"));

    // Passed on as given, with no macro expansion at this point, so a directory such as $(GCCDIR:)
    // goes in with the macro still in its text.
    toolchainDirectoryClass->setDefaultValue(toolchainDirectory);
    // False leaves the base schema's default standing rather than writing No, whereas the map
    // file's default just below is written in either case.
    if (removeUnusedSymbols)
        findPropertyClass(QStringLiteral("build_remove_unused_symbols"))->setDefaultValue(QStringLiteral("Yes"));
    findPropertyClass(QStringLiteral("linker_map_file"))->setDefaultValue(yesNo(mapFile));
    // Adds a pair of opposite options to a class of the base schema. addOption is called through
    // ProjectPropertyClass, hence the cast from what findPropertyClass returns; a class of another
    // type would give a null pointer, so a name passed here must belong to a class made with a
    // command-line map. The value for the second option is a parameter because it is not No for
    // all three properties.
    const auto addOptions = [this](const char *name, const char *yes, const char *no, const QString &noValue) {
        // The base schema makes these three classes with command-line maps.
        auto *standard = dynamic_cast<ProjectPropertyClass *>(findPropertyClass(QString::fromLatin1(name)));
        standard->addOption(QString::fromLatin1(yes), QStringLiteral("Yes"));
        standard->addOption(QString::fromLatin1(no), noValue);
    };
    // Both spellings are registered, so an import can set the property either way, whatever its
    // default is.
    addOptions("cpp_enable_exceptions", "-fexceptions", "-fno-exceptions", QStringLiteral("No"));
    addOptions("cpp_enable_rtti", "-frtti", "-fno-rtti", QStringLiteral("No"));
    // -MD writes a dependency file that lists system headers and -MMD one that leaves them out, so
    // the second option still asks for a file. It therefore selects 'User Header Files Only';
    // mapping it to No would lose that request on import.
    addOptions("build_generate_dependency_file", "-MD", "-MMD", QStringLiteral("User Header Files Only"));

    // The loop below matches the returned classes to members by index, so it depends on getting
    // them in the order of the records.
    const QList<MacroPropertyClass *> macros = createBuildMacros(*this, kBuildMacros, std::size(kBuildMacros));
    // Bounded by the returned list. As long as that has one entry per record, the static_assert
    // above keeps i within kBuildMacroMembers. For i = 4 the class made for GCC goes into
    // gccMacro.
    for (int i = 0; i < macros.size(); ++i)
        this->*kBuildMacroMembers[i] = macros[i];
}
