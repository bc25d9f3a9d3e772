#include "ProjectOptionSchema.h"
#include "ProjectSystem.h"
#include "PropertyClass.h"

#include <iterator>

// The options every project system has, whatever its toolchain, as the base construction creates them.
namespace {
using namespace OptionSchema;
using namespace PropertyType;
using S = ProjectSystem;

const char kFileOptions[] = "File Options";
const char kPackageOptions[] = "Package Options";
const char kSourceCodeOptions[] = "Source Code Options";
const char kStaging[] = "Staging Options";
const char kCombining[] = "Combining Options";
const char kFlagText[] = "Flag which you can use to draw attention to important projects in your solution.";
const char kPerConfigurationDir[] = "$(ProjectName) $(Configuration)";

const Record kGeneralOptions[] = {
    {"date_created", String, kGeneral, kFileOptions, "Date Created", nullptr, 0, None, ReadOnly | NotRegistered,
     nullptr, "The date/time the file was created.", nullptr, Choices::Fixed, &S::dateCreatedClass},
    {"date_modified", String, kGeneral, kFileOptions, "Date Modified", nullptr, 0, None, ReadOnly | NotRegistered,
     nullptr, "The date/time the file was last modified.", nullptr, Choices::Fixed, &S::dateModifiedClass},
    {"Platform", String, "Properties", "(Information)", "Platform", "ARM", 0, None, 0, nullptr,
     "Specifies the platform for the project.", nullptr, Choices::Fixed, &S::platformClass},
    {"target", Integer, "Properties", "(Information)", "Target", nullptr, 0, None, 0, nullptr,
     "Configuration is target specific.", nullptr, Choices::Fixed, &S::targetClass},
    {"full_path", String, kGeneral, kFileOptions, "Full Path", nullptr, 0, None, ReadOnly | NotRegistered, nullptr,
     "Specifies a full path to the file.", nullptr, Choices::Fixed, &S::fullPathClass},
    {"relative_path", String, kGeneral, kFileOptions, "Relative Path", nullptr, 0, None, ReadOnly | NotRegistered,
     nullptr, "Path of the file relative to the project directory.", nullptr, Choices::Fixed, &S::relativePathClass},
    {"Name", String, "Properties", "(Information)", "Name", nullptr, 0, None, ReadOnly, nullptr,
     "Names the item. The macro $(ProjectNodeName) is set to this value."},
    {"hidden", Boolean, kGeneral, "Configuration Options", "Hidden", "No", 0, None, ReadOnly, nullptr,
     "Configuration is public."},
    {"file_name", String, kGeneral, kFileOptions, "File Name", nullptr, 0, None, ReadOnly, nullptr,
     "The name of the file. This property will have global macro expansion applied to it. The following macros "
     "are set based on the value: $(InputDir) relative directory of file, $(InputName) file name without "
     "directory or extension, $(InputFileName) file name, $(InputExt) file name extension, $(InputPath) absolute "
     "path to the file name, $(RelInputPath) relative path from project directory to the file name."},
    {"file_codec", Enumeration, kGeneral, kFileOptions, "File Encoding", "Default", 0, None, NotConfigurable,
     nullptr, "Specifies the encoding to use when reading and writing the file.", nullptr, Choices::TextEncodings,
     &S::fileCodecClass},
    {"file_open_with", Enumeration, kGeneral, kFileOptions, "File Open Action", "Default", 0, None, NotConfigurable,
     "Default;Text Editor;Binary Editor;Web Browser;HTML Viewer;Run File",
     "Specifies how to open the file when it is double clicked."},
    {"file_type", Enumeration, kGeneral, kFileOptions, "File Type", "Default", 0, Compile, NotConfigurable, nullptr,
     "The type of file. Default setting uses the file extension to determine file type.", nullptr,
     Choices::FileTypes},
    {"file_flag", Enumeration, kGeneral, kFileOptions, "Flag", "None", 0, None, NotConfigurable, nullptr,
     "Flag which you can use to draw attention to important files in your project.", nullptr,
     Choices::PaletteColours},
    {"project_flag", Enumeration, kGeneral, "Project Options", "Flag", "None", 0, None, NotConfigurable, nullptr,
     kFlagText, nullptr, Choices::PaletteColours},
    {"solution_flag", Enumeration, kGeneral, "Solution Options", "Flag", "None", 0, None, NotConfigurable, nullptr,
     kFlagText, nullptr, Choices::PaletteColours},
    {"filter", String, kGeneral, kFolderOptions, "Folder Filter", nullptr, 0, None, NotConfigurable, nullptr,
     nullptr, nullptr, Choices::Fixed, &S::filterClass},
    {"path", DirPath, kGeneral, kFolderOptions, "Folder Directory", nullptr, 0, None, NotConfigurable, nullptr,
     "Dynamic folder directory specification - ; seperated directory names that will have global macro "
     "expansion applied to them.",
     nullptr, Choices::Fixed, &S::pathClass},
    {"recurse", Boolean, kGeneral, kFolderOptions, "Folder Recurse", "No", 0, None, NotConfigurable, nullptr,
     "Dynamic folder recurse into subdirectories.", nullptr, Choices::Fixed, &S::recurseClass},
    {"exclude", StringList, kGeneral, kFolderOptions, "Folder Exclude", nullptr, 0, None, NotConfigurable, nullptr,
     "Dynamic folder exclude specification - ; seperated wildcards.", nullptr, Choices::Fixed, &S::excludeClass},
    {"project_type", Enumeration, kGeneral, kBuildOptions, "Project Type", "Executable", -1000, None,
     ChoicesInLongText, nullptr, "Specifies the type of project to build. The options are <b>", nullptr,
     Choices::ProjectTypes, &S::projectTypeClass},
    {"name", String, kGeneral, kFileOptions, "Solution File Name", nullptr, 0, None, ReadOnly | NotRegistered,
     nullptr, "The name of the solution file.", nullptr, Choices::Fixed, &S::nameClass},
    {"project_directory", String, kGeneral, kBuildOptions, "Project Directory", nullptr, -239, None,
     NotConfigurable, nullptr,
     "Path of the project directory relative to the directory containing the project file. The macro "
     "$(ProjectDir) is set to the absolute path of this property.",
     nullptr, Choices::Fixed, &S::projectDirectoryClass},
    {"full_project_directory", String, kGeneral, kFileOptions, "Full Project Directory", nullptr, 0, None,
     ReadOnly | NotRegistered, nullptr, "Specifies a full path to the project directory.", nullptr,
     Choices::Fixed, &S::fullProjectDirectoryClass},
    {"project_dependencies", StringList, kGeneral, kBuildOptions, "Project Dependencies", nullptr, -140, None, 0,
     nullptr,
     "Specifies the projects that are built before the current project is built. For Staging project types the "
     "dependent projects are built in sequence."},
    {"project_can_build_in_parallel", Enumeration, kGeneral, kBuildOptions, "Project Can Build In Parallel",
     "Default", -150, None, 0, "Default;Yes;No",
     "Specifies that dependent projects can be built in parallel. Default is No for Staging and Combining "
     "project types, Yes for all other project types.",
     nullptr, Choices::Fixed, &S::canBuildInParallelClass},
    {"macros", StringList, kGeneral, kBuildOptions, "Project Macros", nullptr, -210, None, 0, nullptr,
     "Specifies macro values which are expanded in project properties and for file names in Common "
     "configuration only. Each macro is defined as <b>name=value</b> and are seperated by <b>;</b>.",
     nullptr, Choices::Fixed, &S::macrosClass},
    {"package_dependencies", StringList, kGeneral, kPackageOptions, "Package Dependencies", nullptr, 0, None,
     NotConfigurable, nullptr, "Specifies the packages the current project depends upon."},
    {"package_directory", DirPath, kGeneral, kPackageOptions, "Package Directory", nullptr, 0, None,
     NotConfigurable, nullptr,
     "Specifies the directory packages are installed to. If no directory is specified, the default package "
     "directory is used."},
    {"batch_build_configurations", StringList, kGeneral, kBuildOptions, "Batch Build Configurations", nullptr,
     -160, None, 0, nullptr, "The set of configurations to batch build."},
    {"inherited_configurations", StringList, kGeneral, "General Options", "Inherited Configurations", nullptr, 0,
     None, 0, nullptr, "The list of configurations that are inherited by this configuration.", nullptr,
     Choices::Fixed, &S::inheritedConfigurationsClass},
    {"project_inhibit_indexing", Boolean, kGeneral, kSourceCodeOptions, "Inhibit Source Indexing", "No", 0, None,
     NotConfigurable, nullptr,
     "Disable source indexing and code completion for files/folders/projects that would normally be indexed "
     "(C/C++ files in executable and library projects)."},
    {"source_code_control_directory", DirPath, kGeneral, kSourceCodeOptions, "Source Code Control Directory",
     "$(SolutionDir)", 0, None, NotConfigurable, nullptr, "Source code control directory root."},
    {"code_completion_options", StringList, kGeneral, kSourceCodeOptions,
     "Additional Code Completion Compiler Options", nullptr, 0, None, 0, nullptr,
     "Additional source indexing and code completion compiler options."},
    {"environment_variables", StringList, kGeneral, "General Options", "Environment Variables", nullptr, 0, None,
     NotConfigurable, nullptr, "Environment variables to set on solution load.", nullptr, Choices::Fixed,
     &S::environmentVariablesClass},
    {"compilation_database_file", FileName, kGeneral, kBuildOptions, "Compilation Database File",
     "$(OutDir)/$(ProjectName).json", 0, None, 0, nullptr, "The name of the compilation database file"},
    {"generate_compilation_database_file", Enumeration, kGeneral, kBuildOptions, "Generate Compilation Database",
     "No", 0, None, 0, "Yes;No", "Generate a JSON formatted file named by the Compilation Database property."},
};

const MacroRecord kElementMacros[] = {
    {"Configuration", "The build configuration e.g. ARM Flash Debug."},
    {"ConfigurationHash", "The hash value of build configuration."},
    {"EXE", "The default file extension for an executable file including the dot e.g. .elf."},
    {"FolderName", "The folder name of the containing folder."},
    {"FolderPath", "The folder path of the containing folders."},
    {"InputDir", "The absolute directory of the input file."},
    {"InputExt", "The extension of an input file not including the dot e.g cpp."},
    {"InputFileName", "The name of an input file relative to the project directory."},
    {"InputName", "The name of an input file relative to the project directory without the extension."},
    {"InputPath", "The absolute name of an input file including the extension."},
    {"InputPathHash", "The hash value of the absolute name of an input file including the extension."},
    {"IntDir", "The macro-expanded value of the <b>Intermediate Directory</b> project property."},
    {"LIB", "The default file extension for a library file including the dot e.g. .lib."},
    {"OBJ", "The default file extension for an object file including the dot e.g. .o."},
    {"OutDir", "The macro-expanded value of the <b>Output Directory</b> project property."},
    {"PackageExt", "The file extension of a package file e.g. duq."},
    {"ProjectDir", "The absolute value of the <b>Project Directory</b> project property of the current proje ct. "
                   "If this isn't set then the directory containing the solution file."},
    {"ProjectName", "The project name of the current project."},
    {"ProjectNodeName", "The name of the selected project node."},
    {"RootOutDir", "The macro-expanded value of the <b>Root Output Directory</b> project property."},
    {"RootRelativeOutDir", "The relative path to get from the path specified by the <b>Output Directory</b> "
                           "project property to the path specified by the <b>Root Output Directory</b> project "
                           "property."},
    {"RelInputPath", "The relative path to the input file from the project directory or the full path if not "
                     "relative."},
    {"RelInputDir", "The relative path to the directory containing the input file from the project directory or "
                    "dot if not relative."},
    {"SolutionDir", "The absolute path of the directory containing the solution file."},
    {"SolutionExt", "The extension of the solution file without the dot."},
    {"SolutionFileName", "The filename of the solution file."},
    {"SolutionName", "The basename of the solution file."},
    {"SolutionPath", "The absolute path of the solution file."},
    {"ToolChainDir", "The macro-expanded value of the <b>Tool Chain Directory</b> project property."},
};

const Record kBuildOptionsTable[] = {
    {"build_toolchain_directory", DirPath, kGeneral, kBuildOptions, "Toolchain Directory", "$(CorvelDir)", -100,
     Compile | Link, 0, nullptr,
     "Specify the root of the toolchain directory. This property will have macro expansion applied to it. The "
     "macro $(ToolChainDir) is set to this value.",
     nullptr, Choices::Fixed, &S::toolchainDirectoryClass},
    {"build_treat_warnings_as_errors", Boolean, kGeneral, kBuildOptions, "Treat Warnings as Errors", "No", -170,
     Compile | Link, 0, nullptr, "Treat all warnings as errors."},
    {"build_suppress_warnings", Boolean, kGeneral, kBuildOptions, "Suppress Warnings", "No", -180, Compile | Link,
     0, nullptr, "Don't report warnings."},
    {"build_intermediate_directory", DirPath, kGeneral, kBuildOptions, "Intermediate Directory",
     kPerConfigurationDir, 0, None, 0, nullptr,
     "Specifies a relative path to the intermediate file directory. This property will have macro expansion "
     "applied to it. The macro $(IntDir) is set to this value.",
     nullptr, Choices::Fixed, &S::intermediateDirectoryClass},
    {"build_output_directory", DirPath, kGeneral, kBuildOptions, "Output Directory", kPerConfigurationDir, 0, None,
     0, nullptr,
     "Specifies a relative path to the output file directory. This property will have macro expansion applied "
     "to it. The macro $(OutDir) is set to this value. The macro $(RootRelativeOutDir) is set relative to the "
     "<b>Root Output Directory</b> if specified.",
     nullptr, Choices::Fixed, &S::outputDirectoryClass},
    {"build_root_output_directory", DirPath, kGeneral, kBuildOptions, "Root Output Directory", nullptr, -229, None,
     0, nullptr,
     "Allows a common root output directory to be specified that can be referenced using the $(RootOutDir) "
     "macro.",
     nullptr, Choices::Fixed, &S::rootOutputDirectoryClass},
    {"build_object_file_name", FileName, kGeneral, kBuildOptions, "Object File Name", "$(IntDir)/$(InputName)$(OBJ)",
     -224, None, 0, nullptr, "Specifies a name to override the default object file name."},
    // The texts and default follow the project type (executable or library).
    {"build_output_file_name", FileName, kGeneral, nullptr, nullptr, nullptr, -225, None, 0, nullptr, nullptr},
    {"build_preprocess_output_file_name", FileName, kGeneral, kBuildOptions, "Preprocess Output File Name",
     "$(OutDir)/$(ProjectName).i", -224, None, 0, nullptr,
     "Specifies a name to override the default preprocess output file name."},
    {"build_quietly", Boolean, kGeneral, kBuildOptions, "Build Quietly", "Yes", -190, Compile | Link, 0, nullptr,
     "Suppress the display of startup banners and information messages."},
    {"build_debug_information", Boolean, kGeneral, kBuildOptions, "Include Debug Information", "Yes", -120,
     Compile | Link, 0, nullptr, "Specifies whether symbolic debug information is generated."},
    {"build_exclude_from_build", Boolean, kGeneral, kBuildOptions, "Exclude From Build", "No", -1001, None, 0,
     nullptr, "Specifies whether or not to exclude the project/folder/file from the build."},
    {"build_always_rebuild", Boolean, kGeneral, kBuildOptions, "Always Rebuild", "No", -200, None, 0, nullptr,
     "Specifies whether or not to always rebuild the project/folder/file."},
    {"stage_output_filepath", String, kGeneral, kStaging, "Output File Path", "$(OutDir)/$(RelInputPath)", 0, Stage,
     0, nullptr,
     "The output file path the stage command will create. This property will have macro expansion applied to "
     "it."},
    {"stage_command", CommandLine, kGeneral, kStaging, "Stage Command",
     "filecopy \"$(RelInputPath)\" \"$(StageOutputFilePath)\"", 0, Stage, 0, nullptr,
     "The command to execute. This property will have macro expansion applied to it with the additional "
     "<b>$(StageOutputFilePath)</b> macro set to the output filepath of the stage command."},
    {"stage_command_wd", String, kGeneral, kStaging, "Stage Command Working Directory", kProjectDir, 0, Stage, 0,
     nullptr,
     "The working directory in which the stage command is run. This property will have macro expansion applied "
     "to it."},
    {"stage_set_readonly", Enumeration, kGeneral, kStaging, "Set To Read-only", "No", 0, Stage, 0, "Yes;No;Don't",
     "Set the output file permissions to read only or read/write."},
    {"stage_post_build_command", CommandLine, kGeneral, kStaging, "Stage Project Command", nullptr, 0, None, 0,
     nullptr,
     "The command to execute after staging commands have executed. This property will have macro expansion "
     "applied to it."},
    {"stage_post_build_command_wd", String, kGeneral, kStaging, "Stage Project Command Working Directory",
     kProjectDir, 0, None, 0, nullptr,
     "The working directory where the post build command runs. This property will have macro expansion applied "
     "to it."},
    {"stage_output_filepath_replace", String, kGeneral, kStaging, "Output File Path Replace", nullptr, 0, None, 0,
     nullptr,
     "A string to search for and optionally a string to replace it with. The search and replace strings are "
     "separated with a semicolon. If no replace string is supplied then the search string is removed. This "
     "property will have macro expansion applied to it."},
    {"combine_output_filepath", String, kGeneral, kCombining, "Output File Path", nullptr, 0, Combine, 0, nullptr,
     "The output file path the stage command will create. This property will have macro expansion applied to "
     "it."},
    {"combine_command", CommandLine, kGeneral, kCombining, "Combine Command", nullptr, 0, Combine, 0, nullptr,
     "The command to execute. This property will have macro expansion applied to it with the macro "
     "<b>$(CombiningOutputFilePath)</b> set to the output filepath of the combine command and the macro "
     "<b>$(CombiningRelInputPaths)</b> is set to the (project relative) names of all of the files in the "
     "project."},
    {"combine_command_wd", String, kGeneral, kCombining, "Combine Command Working Directory", kProjectDir, 0,
     Combine, 0, nullptr,
     "The working directory in which the combine command is run. This property will have macro expansion "
     "applied to it."},
    {"combine_set_readonly", Enumeration, kGeneral, kCombining, "Set To Read-only", "No", 0, Combine, 0,
     "Yes;No;Don't", "Set the output file to read only or read/write."},
    {"property_groups_file_path", ProjFileName, kGeneral, kBuildOptions, "Property Groups File", nullptr, -80, None,
     0, nullptr,
     "The file containing the property groups for this project. This is applicable to <b>Executable</b> and "
     "<b>Externally Built Executable</b> project types only.",
     kXmlFilter, Choices::Fixed, &S::propertyGroupsFilePathClass},
    {"pre_build_command", CommandLine, kGeneral, kUserSteps, "Pre-Build Command", nullptr, 0, None, 0, nullptr,
     "The command to execute before a project build. This property will have macro expansion applied to it."},
    {"pre_build_command_wd", String, kGeneral, kUserSteps, "Pre-Build Command Working Directory", kProjectDir, 0,
     None, 0, nullptr,
     "The working directory in which the pre-build command is run. This property will have macro expansion "
     "applied to it."},
    {"pre_build_command_control", Enumeration, kGeneral, kUserSteps, "Pre-Build Command Control",
     "Run When Build Required", 0, None, 0, "Always Run;Run When Build Required",
     "Controls when the pre-build command is run, either <b>Always Run</b> or when <b>Run When Build "
     "Required</b>."},
    {"post_build_command", CommandLine, kGeneral, kUserSteps, "Post-Build Command", nullptr, 0, None, 0, nullptr,
     "The command to execute after a project build. This property will have macro expansion applied to it."},
    {"post_build_command_wd", String, kGeneral, kUserSteps, "Post-Build Command Working Directory", kProjectDir, 0,
     None, 0, nullptr,
     "The working directory in which the post-build command is run. This property will have macro expansion "
     "applied to it."},
    {"post_build_command_control", Enumeration, kGeneral, kUserSteps, "Post-Build Command Control",
     "Run When Build Has Occurred", 0, None, 0, "Always Run;Run When Build Has Occurred",
     "Controls when the post-build command is run, either <b>Always Run</b> or when <b>Run When Build Has "
     "Occurred</b>."},
};

template <class Visit>
void forEachTable(Visit visit)
{
    visit(kGeneralOptions, std::size(kGeneralOptions));
    visit(kBuildOptionsTable, std::size(kBuildOptionsTable));
}
}

void ProjectSystem::createGeneralOptions()
{
    ChoiceLists lists{projectTypes, fileTypes, QStringList()};
    createClasses(*this, kGeneralOptions, std::size(kGeneralOptions), lists);
    createBuildMacros(*this, kElementMacros, std::size(kElementMacros));
    createClasses(*this, kBuildOptionsTable, std::size(kBuildOptionsTable), lists);
}

void ProjectSystem::addGeneralOptionsToRebuildSets(std::set<PropertyClass *> *rebuildSets)
{
    forEachTable([&](const Record *table, size_t count) {
        for (const Record *record = table; record != table + count; ++record)
            if (record->rebuilds)
                addToRebuildSets(rebuildSets, findPropertyClass(QString::fromLatin1(record->name)),
                                 record->rebuilds);
    });
}
