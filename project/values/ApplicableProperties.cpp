/*
 * Collects the property classes that apply to one element in one configuration and turns them into
 * a list of values. applicablePropertyValues branches on the kind of element, and the helpers pass
 * a single ClassSet down by reference, each adding the classes for a tool, a project type or a
 * file type. Several helpers add the same class, for example c_additional_options from both the C
 * and the C++ path, so the set has to absorb repeats. selectGenericOptions runs before the
 * collecting. Values are created only at the end, once the set is complete and the page filter has
 * been applied.
 */
#include "GenericProjectOptions.h"
#include "ProjectElement.h"
#include "ProjectPropertyValue.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "PropertyValueGroupValue.h"
#include "PropertyValueList.h"
#include "StandardProjectSystem.h"

#include <initializer_list>
#include <iterator>

namespace {
// Used by the ordinary compile path and by both externally built paths (project and file), so a
// name added here appears in all of them.
const char *const kCompileCommands[] = {"compile_pre_build_command", "compile_pre_build_command_output_file_name",
                                        "compile_pre_build_command_wd", "compile_post_build_command",
                                        "compile_post_build_command_wd"};
// Base names without a language. addPreprocessorProperties adds each as it stands and, for
// variants 1 to 3, once more with a suffix from the next table.
const char *const kPreprocessorFamilies[] = {"c_preprocessor_definitions", "c_preprocessor_undefinitions",
                                             "c_user_include_directories", "c_include_files", "c_macros_files"};
// Indexed by the variant number that the callers pass: 1 for assembly, 2 for C, 3 for C++.
// Reordering the entries would give one language the classes of another. Entry 0 only keeps the
// numbering aligned, since the lookup reads 1 to 3.
const char *const kVariantSuffixes[] = {"", "_asm_only", "_c_only", "_cpp_only"};
// Added as a block for the ordinary and the externally built executable, library and object file
// types. Staging and Combining name just the output directory themselves, and Preprocess just the
// toolchain directory.
const char *const kBuildDirectories[] = {"build_toolchain_directory", "build_output_directory",
                                         "build_intermediate_directory", "build_object_file_name"};
// An ordinary executable gets these only when the project system is not the host one, while an
// externally built executable gets them in either case.
const char *const kLoaderClasses[] = {
    "external_build_file_name", "external_load_address", "external_load_file_type",
    "external_debug_symbols_file_name", "external_debug_symbols_load_address", "external_debug_symbols_file_name1",
    "external_debug_symbols_load_address1", "external_debug_symbols_file_name2",
    "external_debug_symbols_load_address2", "external_debug_symbols_file_name3",
    "external_debug_symbols_load_address3"};
// Added as a whole for the externally built types. Ordinary builds reach the same names through
// addCompileProperties, where the variant decides whether the two C++ ones are included.
const char *const kAnalysisClasses[] = {"clang_tidy_checks_c",  "clang_tidy_checks_cpp",     "analyze_after_compile",
                                        "analyze_command", "analyze_command_c_options", "analyze_command_cpp_options"};
// Only for ordinary executables outside the host system. The library types list their own external
// commands, with an archive command in place of the link commands.
const char *const kExternalExecutableCommands[] = {
    "external_c_compile_command", "external_cpp_compile_command", "external_assemble_command",
    "external_link_command",      "external_cpp_link_command",    "external_objects_file_name"};
// Options offered on an externally built project. A single file in such a project gets just the
// ones for its language, chosen in addFileProperties.
const char *const kExternalSourceOptions[] = {"asm_additional_options", "c_additional_options",
                                              "c_only_additional_options", "cpp_only_additional_options"};
// One backup for each entry of kExternalSourceOptions. Externally built executables and libraries
// get them, externally built object files do not.
const char *const kBackups[] = {"asm_additional_options_backup", "c_additional_options_backup",
                                "c_only_additional_options_backup", "cpp_only_additional_options_backup"};

// Compares whole names, so "Externally Built Library" gives false here. Callers that want the
// externally built types as well test for that prefix themselves.
bool typeBuildsSources(const QString &type)
{
    return type == QLatin1String("Executable") || type == QLatin1String("Library") ||
           type == QLatin1String("Object file");
}
}

// Forwards to the pointer and count overload. The array behind the list lives until the call ends,
// which is enough because the class pointers are kept and the names are not.
void StandardProjectSystem::addClasses(ClassSet &classes, std::initializer_list<const char *> names)
{
    addClasses(classes, names.begin(), names.size());
}

// A name without a registered class is skipped without any message. That lets the lists name
// classes that a project system does not register, but it also means that a mistyped name shows up
// only as a missing row.
void StandardProjectSystem::addClasses(ClassSet &classes, const char *const *names, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (PropertyClass *propertyClass = findPropertyClass(QString::fromLatin1(names[i])))
            classes.insert(propertyClass);
}

// Variant 0 adds just the language-neutral families. Variant 3, for instance, adds both
// "c_macros_files" and "c_macros_files_cpp_only", so a language-specific value can stand beside
// the common one.
void StandardProjectSystem::addPreprocessorProperties(ProjectElement *, const QString &, ClassSet &classes,
                                                      int variant)
{
    for (const char *family : kPreprocessorFamilies) {
        addClasses(classes, {family});
        // Besides choosing the suffix, the range test keeps the index inside the four entries of
        // kVariantSuffixes; any other number falls back to the plain family.
        if (variant >= 1 && variant <= 3)
            if (PropertyClass *propertyClass =
                    findPropertyClass(QString::fromLatin1(family) + QString::fromLatin1(kVariantSuffixes[variant])))
                classes.insert(propertyClass);
    }
}

// The part that assembly, C and C++ have in common, told apart by the variant number explained at
// kVariantSuffixes. The tool methods below call it and add the options and the registered step
// that belong to their tool alone.
void StandardProjectSystem::addCompileProperties(ProjectElement *element, const QString &configuration,
                                                 ClassSet &classes, int variant)
{
    addPreprocessorProperties(element, configuration, classes, variant);
    addClasses(classes, {"c_system_include_directories", "c_undefine_all_preprocessor_definitions",
                         "c_ignore_includes", "build_treat_warnings_as_errors", "build_suppress_warnings",
                         "build_debug_information", "build_quietly"});
    // Code and data section names are offered only when building for a target, not for the host.
    if (!isHostProjectSystem())
        addClasses(classes, {"default_code_section", "default_data_section", "default_zeroed_section",
                             "default_const_section", "default_vector_section", "default_isr_section"});
    addClasses(classes, kCompileCommands, std::size(kCompileCommands));
    addClasses(classes, {"build_generate_dependency_file", "build_dependency_file_name"});
    // Assembly stops here, so it gets neither the analysis classes nor the Compiler step;
    // addAssemblerProperties adds the Assembler step after this returns.
    if (variant == 1)
        return;
    addClasses(classes, {"clang_tidy_checks_c", "analyze_after_compile", "c_files_are_cpp", "analyze_command",
                         "analyze_command_c_options", "asm_generate_listing_file"});
    // C++ gets the C analysis classes from above as well as its own two.
    if (variant == 3)
        addClasses(classes, {"clang_tidy_checks_cpp", "analyze_command_cpp_options"});
    addRegisteredStepProperties(GenericProjectOptions::Compiler, classes);
}

// C source classes. The registered Compiler step comes in through addCompileProperties, so only
// the CCompiler step is added here, and a C source ends up with both.
void StandardProjectSystem::addCCompilerProperties(ProjectElement *element, const QString &configuration,
                                                   ClassSet &classes)
{
    addClasses(classes, {"c_additional_options", "c_additional_options_from_file", "c_only_additional_options",
                         "c_only_additional_options_from_file", "c_enforce_ansi_checking"});
    addCompileProperties(element, configuration, classes, 2);
    addRegisteredStepProperties(GenericProjectOptions::CCompiler, classes);
}

// C++ source classes. The c_additional_options pair is shared with C, while the "only" options
// differ, so a project with both languages shows one common and two separate sets of options.
void StandardProjectSystem::addCppCompilerProperties(ProjectElement *element, const QString &configuration,
                                                     ClassSet &classes)
{
    addClasses(classes, {"c_additional_options", "c_additional_options_from_file", "cpp_only_additional_options",
                         "cpp_only_additional_options_from_file", "cpp_enable_exceptions", "cpp_enable_rtti",
                         "is_cpp_project"});
    addCompileProperties(element, configuration, classes, 3);
    addRegisteredStepProperties(GenericProjectOptions::CppCompiler, classes);
}

// Variant 1 makes addCompileProperties return early, which leaves assembly with the Assembler step
// as its only registered one.
void StandardProjectSystem::addAssemblerProperties(ProjectElement *element, const QString &configuration,
                                                   ClassSet &classes)
{
    addClasses(classes, {"asm_additional_options", "asm_additional_options_from_file"});
    addCompileProperties(element, configuration, classes, 1);
    addRegisteredStepProperties(GenericProjectOptions::Assembler, classes);
}

// Used for the "Library" type in place of the linker classes. Unlike the compiler, assembler and
// linker methods, it adds no registered step properties.
void StandardProjectSystem::addArchiverProperties(ProjectElement *, const QString &, ClassSet &classes)
{
    addClasses(classes, {"archive_post_build_command", "archive_post_build_command_wd", "inputs_file",
                         "inputs_order", "delete_intermediate_directory"});
}

void StandardProjectSystem::addLinkerProperties(ProjectElement *element, const QString &configuration,
                                                ClassSet &classes)
{
    addClasses(classes, {"link_dependent_projects", "link_include_standard_libraries",
                         "link_standard_libraries_directory", "linker_additional_files", "linker_additional_options",
                         "linker_additional_options_from_file", "linker_output_format"});
    // Memory map, section placement and printf/scanf settings are left out for the host system.
    if (!isHostProjectSystem()) {
        addClasses(classes, {"linker_memory_map_file", "linker_memory_map_macros", "linker_map_file",
                             "linker_map_file_name"});
        // A linker script and a section placement file are alternatives. Only the exact value
        // "Yes" shows the script; an empty or other value shows the placement file. The switch
        // itself is added below in both cases, so the choice can be changed back.
        if (namedPropertyValue(element, "link_use_linker_script_file", configuration) == QLatin1String("Yes"))
            addClasses(classes, {"link_linker_script_file"});
        else
            addClasses(classes, {"linker_section_placement_file", "linker_section_placement_macros"});
        addClasses(classes, {"linker_section_placements_segments", "link_use_linker_script_file",
                             "linker_printf_fmt_level", "linker_printf_fp_enabled", "linker_printf_wchar_enabled",
                             "linker_printf_width_precision_supported", "linker_scanf_fmt_level",
                             "linker_scanf_fp_enabled", "linker_scanf_character_group_matching_enabled"});
    }
    addClasses(classes, {"linker_pre_build_command", "linker_pre_build_command_output_file_name",
                         "linker_pre_build_command_wd", "linker_patch_build_command", "linker_patch_build_command_wd",
                         "linker_post_build_command", "linker_post_build_command_wd",
                         "linker_post_build_command_output_file", "link_symbol_definitions", "linker_keep_symbols",
                         "inputs_file", "inputs_order", "delete_intermediate_directory"});
    addRegisteredStepProperties(GenericProjectOptions::Linker, classes);
}

// Adds the registered classes first and the built-in debug classes after them. The host check
// comes later, so registered classes are considered for host projects too.
void StandardProjectSystem::addDebugProperties(ProjectElement *element, const QString &configuration,
                                               ClassSet &classes)
{
    // A class of category 0 is taken for any element, and a solution takes every category.
    // Otherwise category 8 needs the platform "ARM" and category 20 the platform "RISCV"; a class
    // of category 8 is thus left out of a RISCV project. Remaining categories appear on a solution
    // only.
    for (const AddedPropertyClass &added : addedClasses) {
        bool wanted = added.category == 0 || isSolution(element);
        // The platform is looked up only for the two categories that depend on it.
        if (!wanted && (added.category == 8 || added.category == 20))
            wanted = getPlatform(element, configuration) ==
                     QLatin1String(added.category == 8 ? "ARM" : "RISCV");
        if (wanted)
            classes.insert(added.propertyClass);
    }
    addClasses(classes, {"debug_command_arguments", "debug_working_directory", "debug_html_watch",
                         "debug_terminal_log_file"});
    // Host programs keep the arguments, working directory, watch and log classes above; what
    // follows concerns a target connection.
    if (isHostProjectSystem())
        return;
    addClasses(classes, {"debug_target_connection", "debug_target_connection_string", "debug_leave_target_running",
                         "debug_threads_script", "debug_threads_max"});
    // Looks up four numbered groups of three names. The number goes at the very end, so suffix 2
    // gives "debug_additional_load_file_address2", not a number in the middle of the name.
    for (const char *suffix : {"", "1", "2", "3"})
        for (const char *name :
             {"debug_additional_load_file", "debug_additional_load_file_address", "debug_additional_load_file_type"})
            if (PropertyClass *propertyClass = findPropertyClass(QString::fromLatin1(name) + QLatin1String(suffix)))
                classes.insert(propertyClass);
    addClasses(classes, {"debug_start_from_entry_point_symbol", "debug_entry_point_symbol",
                         "debug_startup_completion_point", "debug_load_additional_projects",
                         "debug_dependent_projects", "debug_additional_configurations", "debug_project_name",
                         "debug_initial_breakpoint", "debug_initial_breakpoint_set_option",
                         "debug_cpu_registers_file", "debug_register_definition_file",
                         "debug_register_definition_file_type"});
}

// Adds nothing, so a header file keeps just the general file classes that addFileProperties has
// already inserted.
void StandardProjectSystem::addHeaderProperties(ProjectElement *, const QString &, ClassSet &) {}

// Adds nothing here. It is called for the three externally built project types, just before their
// analysis classes.
void StandardProjectSystem::addExternalToolProperties(ProjectElement *, const QString &, ClassSet &) {}

// C and assembly are offered whatever sources the element holds; only C++ depends on the
// configuration.
void StandardProjectSystem::addSourceCollectors(ProjectElement *element, const QString &configuration,
                                                ClassSet &classes)
{
    addCCompilerProperties(element, configuration, classes);
    if (usesCPlusPlus(element, configuration))
        addCppCompilerProperties(element, configuration, classes);
    addAssemblerProperties(element, configuration, classes);
}

// Changes the shared class itself and not just this set, so the chosen form stays until the next
// call sets the other one. Each project type that has an output name therefore has to call this
// and state its form. Nothing happens when the class is not registered.
void StandardProjectSystem::addOutputFileName(ClassSet &classes, bool library)
{
    PropertyClass *output = findPropertyClass(QStringLiteral("build_output_file_name"));
    if (!output)
        return;
    // One shared class shows the executable or the library form of the name.
    if (library)
        output->makeLibraryOutputFileName();
    else
        output->makeBuildOutputFileName();
    classes.insert(output);
}

// Common to the three externally built project types. Variant 0 keeps the preprocessor classes
// language-neutral at project level; the language variants are offered on the single files.
void StandardProjectSystem::addExternalProjectProperties(ProjectElement *element, const QString &configuration,
                                                         ClassSet &classes)
{
    addClasses(classes, {"external_build_command", "external_clean_command", "external_c_compile_command",
                         "external_cpp_compile_command", "external_assemble_command"});
    addClasses(classes, kExternalSourceOptions, std::size(kExternalSourceOptions));
    addPreprocessorProperties(element, configuration, classes, 0);
    addClasses(classes, kCompileCommands, std::size(kCompileCommands));
}

// Registered step options for externally built executables and libraries, without the section and
// warning classes that addCompileProperties would bring along. The Linker step is not included,
// because only the executable has one and adds it itself.
void StandardProjectSystem::addExternalOptionSetClasses(ProjectElement *element, const QString &configuration,
                                                        ClassSet &classes)
{
    addRegisteredStepProperties(GenericProjectOptions::Assembler, classes);
    addRegisteredStepProperties(GenericProjectOptions::Compiler, classes);
    addRegisteredStepProperties(GenericProjectOptions::CCompiler, classes);
    if (usesCPlusPlus(element, configuration))
        addRegisteredStepProperties(GenericProjectOptions::CppCompiler, classes);
}

// The type is a parameter and is not read from the element, because the two often differ: a folder
// is handled as "Object file", and a solution is passed once for each project with that project's
// type. An unknown type adds nothing.
void StandardProjectSystem::addProjectTypeProperties(ProjectElement *element, const QString &configuration,
                                                     ClassSet &classes, const QString &type)
{
    if (type == QLatin1String("Executable")) {
        addClasses(classes, kBuildDirectories, std::size(kBuildDirectories));
        addSourceCollectors(element, configuration, classes);
        addLinkerProperties(element, configuration, classes);
        addDebugProperties(element, configuration, classes);
        addOutputFileName(classes, false);
        addClasses(classes, {"property_groups_file_path", "add_property_group_includes_defines"});
        // The loader and external command classes are for target builds only.
        if (!isHostProjectSystem()) {
            addClasses(classes, kLoaderClasses, std::size(kLoaderClasses));
            addClasses(classes, kExternalExecutableCommands, std::size(kExternalExecutableCommands));
        }
    } else if (type == QLatin1String("Library")) {
        addClasses(classes, kBuildDirectories, std::size(kBuildDirectories));
        addSourceCollectors(element, configuration, classes);
        addArchiverProperties(element, configuration, classes);
        addOutputFileName(classes, true);
        addClasses(classes, {"external_c_compile_command", "external_cpp_compile_command", "external_assemble_command",
                             "external_archive_command", "external_objects_file_name"});
    } else if (type == QLatin1String("Object file")) {
        // Compiles but neither links nor archives, so there is no output file name. Folders in
        // source-building projects take this branch too.
        addClasses(classes, kBuildDirectories, std::size(kBuildDirectories));
        addSourceCollectors(element, configuration, classes);
    } else if (type == QLatin1String("Staging")) {
        // Copies rather than compiles, so none of the compiler classes and just one of the build
        // directories apply.
        addClasses(classes, {"build_output_directory", "stage_post_build_command", "stage_post_build_command_wd",
                             "stage_command", "stage_command_wd", "stage_output_filepath", "stage_set_readonly",
                             "stage_output_filepath_replace"});
    } else if (type == QLatin1String("Combining")) {
        addClasses(classes, {"build_output_directory", "combine_command", "combine_command_wd",
                             "combine_output_filepath", "combine_set_readonly"});
    } else if (type == QLatin1String("Externally Built Executable")) {
        // Chosen by hand instead of through addSourceCollectors and addLinkerProperties, which
        // would also bring in classes for the built-in compile and link steps, such as warnings
        // and default sections.
        addClasses(classes, kBuildDirectories, std::size(kBuildDirectories));
        addOutputFileName(classes, false);
        addClasses(classes, {"external_link_command", "external_cpp_link_command", "external_objects_file_name",
                             "linker_additional_options"});
        addExternalProjectProperties(element, configuration, classes);
        addClasses(classes, {"link_use_linker_script_file", "link_linker_script_file", "link_dependent_projects",
                             "linker_pre_build_command", "linker_pre_build_command_wd",
                             "linker_pre_build_command_output_file_name", "linker_post_build_command",
                             "linker_post_build_command_wd", "linker_post_build_command_output_file",
                             "build_generic_options_file_name"});
        addExternalOptionSetClasses(element, configuration, classes);
        addRegisteredStepProperties(GenericProjectOptions::Linker, classes);
        addClasses(classes, kBackups, std::size(kBackups));
        addClasses(classes, {"link_additional_options_backup"});
        addClasses(classes, kLoaderClasses, std::size(kLoaderClasses));
        // The same debug classes as for an ordinary executable, including the stop for host
        // systems.
        addDebugProperties(element, configuration, classes);
        addClasses(classes, {"property_groups_file_path", "add_property_group_includes_defines",
                             "linker_memory_map_file", "linker_memory_map_macros",
                             "linker_section_placements_segments"});
        addExternalToolProperties(element, configuration, classes);
        addClasses(classes, kAnalysisClasses, std::size(kAnalysisClasses));
    } else if (type == QLatin1String("Externally Built Library")) {
        // Follows the externally built executable, but with an archive command and without linker,
        // loader and debug classes.
        addClasses(classes, kBuildDirectories, std::size(kBuildDirectories));
        addOutputFileName(classes, true);
        addClasses(classes, {"external_archive_command", "external_objects_file_name",
                             "build_generic_options_file_name"});
        addExternalProjectProperties(element, configuration, classes);
        addExternalOptionSetClasses(element, configuration, classes);
        addClasses(classes, kBackups, std::size(kBackups));
        addExternalToolProperties(element, configuration, classes);
        addClasses(classes, kAnalysisClasses, std::size(kAnalysisClasses));
    } else if (type == QLatin1String("Externally Built Object file")) {
        // The shortest externally built form: no output file name, no registered steps and no
        // backups.
        addClasses(classes, kBuildDirectories, std::size(kBuildDirectories));
        addExternalProjectProperties(element, configuration, classes);
        addExternalToolProperties(element, configuration, classes);
        addClasses(classes, kAnalysisClasses, std::size(kAnalysisClasses));
    } else if (type == QLatin1String("Preprocess")) {
        // Takes all source classes, but writes to its own output name instead of an object file or
        // a linked result.
        addClasses(classes, {"build_toolchain_directory", "build_preprocess_output_file_name"});
        addSourceCollectors(element, configuration, classes);
    }
}

// Narrows down step by step: a file without a project, a file in a staging project, and then the
// language of the file. The first two return early with their own short sets.
void StandardProjectSystem::addFileProperties(ProjectElement *file, const QString &configuration,
                                              ClassSet &classes)
{
    ProjectElement *project = projectOf(file);
    // Without a project there is no project type to ask for and nothing to build, so just the
    // three general classes apply.
    if (!project) {
        addClasses(classes, {"file_codec", "file_open_with", "file_type"});
        return;
    }
    const QString projectType = getProjectType(project, configuration);
    // A staged file is copied, not compiled. It gets its own set, without the codec and file type
    // classes that other files get.
    if (projectType == QLatin1String("Staging")) {
        addClasses(classes, {"stage_output_filepath", "stage_command", "stage_command_wd",
                             "build_exclude_from_build", "stage_set_readonly"});
        return;
    }
    addClasses(classes, {"file_codec", "file_open_with", "file_type", "build_exclude_from_build",
                         "build_always_rebuild"});
    // The prefix covers the executable, library and object file forms at once.
    const bool external = projectType.startsWith(QLatin1String("Externally Built"));
    const QString type = fileType(file, configuration);
    // Stands in for the tool methods when the project is built externally: the registered steps,
    // the options named by the caller, the preprocessor families and the compile commands, but no
    // analysis, section or warning classes. A C file passes variant 2 and the steps Compiler and
    // CCompiler. The lambda captures by reference and must not outlive this call.
    const auto externalSource = [&](std::initializer_list<const char *> options, int variant,
                                    std::initializer_list<int> tools) {
        for (int tool : tools)
            addRegisteredStepProperties(tool, classes);
        addClasses(classes, options);
        addPreprocessorProperties(file, configuration, classes, variant);
        addClasses(classes, kCompileCommands, std::size(kCompileCommands));
    };
    if (type == QLatin1String("C")) {
        addClasses(classes, {"external_c_compile_command"});
        if (external)
            externalSource({"c_additional_options", "c_only_additional_options"}, 2,
                           {GenericProjectOptions::Compiler, GenericProjectOptions::CCompiler});
        else
            addCCompilerProperties(file, configuration, classes);
    } else if (type == QLatin1String("C++")) {
        addClasses(classes, {"external_cpp_compile_command"});
        if (external)
            externalSource({"c_additional_options", "cpp_only_additional_options"}, 3,
                           {GenericProjectOptions::Compiler, GenericProjectOptions::CppCompiler});
        else
            addCppCompilerProperties(file, configuration, classes);
    } else if (type == QLatin1String("Assembly")) {
        addClasses(classes, {"external_assemble_command"});
        if (external)
            externalSource({"asm_additional_options"}, 1, {GenericProjectOptions::Assembler});
        else
            addAssemblerProperties(file, configuration, classes);
    } else {
        // Headers and unknown types return here, before the object file name that only C, C++ and
        // assembly files have.
        if (type == QLatin1String("Header"))
            addHeaderProperties(file, configuration, classes);
        return;
    }
    addClasses(classes, {"build_object_file_name"});
}

// Returns a new list that the caller has to take over; basePropertyValues empties and deletes it.
// An element of a kind not handled here still gets a list, though an empty one.
PropertyValueList *StandardProjectSystem::applicablePropertyValues(ProjectElement *element,
                                                                   const QString &configuration)
{
    ClassSet classes;
    selectGenericOptions(element, configuration);
    switch (element->kind) {
    case ProjectElement::File:
        addFileProperties(element, configuration, classes);
        break;
    case ProjectElement::Folder:
        // A folder offers what its sources need and nothing for linking or debugging, hence the
        // type "Object file" even in an executable project. In a staging project it gets the
        // staging classes. In other project types, or without a project, only the general classes
        // below are added.
        if (ProjectElement *project = projectOf(element)) {
            const QString type = getProjectType(project, configuration);
            if (typeBuildsSources(type)) {
                addProjectTypeProperties(element, configuration, classes, QStringLiteral("Object file"));
                addClasses(classes, {"build_intermediate_directory", "unity_build_file_name",
                                     "unity_build_exclude_filter"});
            } else if (type == QLatin1String("Staging")) {
                addProjectTypeProperties(element, configuration, classes, type);
            }
        }
        addClasses(classes, {"build_exclude_from_build", "build_always_rebuild", "file_type", "file_codec"});
        break;
    case ProjectElement::Project:
        addProjectTypeProperties(element, configuration, classes, getProjectType(element, configuration));
        addClasses(classes, {"build_exclude_from_build", "build_always_rebuild", "file_codec"});
        break;
    // The result is the union over the projects: one Executable and one Staging project give the
    // solution both sets.
    case ProjectElement::Solution:
        // Asked for the solution itself, so that every target-interface class is offered there.
        for (ProjectElement *project : projectElementsOf(element))
            addProjectTypeProperties(element, configuration, classes, getProjectType(project, configuration));
        addClasses(classes, {"file_codec"});
        break;
    default:
        break;
    }
    // Skipping empty parts makes an unset filter an empty list, which means all pages. "A;;B"
    // gives the pages A and B.
    const QStringList pages =
        namedPropertyValue(element, "properties_filter", configuration).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    auto *values = new PropertyValueList(1);
    for (PropertyClass *propertyClass : classes)
        if (pages.isEmpty() || pages.contains(propertyClass->page()))
            values->append(newPropertyValue(propertyClass, configuration, element));
    // Groups are added past the page filter, and to projects only. Staging, Combining and
    // Preprocess projects get none, as they fail both type tests.
    if (currentOptionSet && isProject(element)) {
        const QString type = getProjectType(element, configuration);
        if (typeBuildsSources(type) || type.startsWith(QLatin1String("Externally Built")))
            for (PropertyValueGroupClass *group : currentOptionSet->groupDefinitions)
                values->append(new PropertyValueGroupValue(this, group, element, configuration));
    }
    return values;
}
