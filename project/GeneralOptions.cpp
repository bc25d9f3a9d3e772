/*
 * Creates the property classes the project model needs and keeps a pointer to each in a member of
 * ProjectSystem. Nearly all go through one helper that builds the class from plain literals and
 * hands it to addOwnedClass, so the system owns the classes and the members only refer to them.
 * Settings the constructor does not take are applied right after a class is made.
 */
#include "FilterPropertyClass.h"
#include "ProjectSystem.h"
#include "PropertyClass.h"

namespace {
// Builds one class and returns what addOwnedClass gives back, for the caller to store. Defaults
// are text whatever the type, so a Boolean takes "No", and leaving the argument out means an empty
// default. The literals are read as Latin-1, so they must stay within that character set.
PropertyClass *option(ProjectSystem *system, const char *name, int type, const char *page, const char *group,
                      const char *shortText, const char *defaultValue = "")
{
    return system->addOwnedClass(new PropertyClass(QString::fromLatin1(name), type, QString::fromLatin1(page),
                                                   QString::fromLatin1(group), QString::fromLatin1(shortText),
                                                   QString(), QString::fromLatin1(defaultValue), 0));
}
}

// The classes the project model itself consults. The options schema adds its pages around them,
// with their full texts, through the same registry.
void ProjectSystem::createGeneralOptions()
{
    using namespace PropertyType;
    // The filter has a class type of its own and so does not go through the helper.
    filterClass = addOwnedClass(new FilterPropertyClass);
    pathClass = option(this, "path", DirPathList, "General", "Folder Options", "Dynamic Folder Directory");
    recurseClass = option(this, "recurse", Boolean, "General", "Folder Options", "Recurse Into Subdirectories", "No");
    excludeClass = option(this, "exclude", String, "General", "Folder Options", "Dynamic Folder Exclude");
    platformClass = option(this, "Platform", String, "General", "Project Options", "Platform", "ARM");
    targetClass = option(this, "target", String, "General", "Solution Options", "Target");
    projectDirectoryClass = option(this, "project_directory", DirPath, "General", "Project Options",
                                   "Project Directory");
    // Of the classes made here, the project directory and the project type are the two marked as
    // not configurable. The full project directory, made next, keeps the setting it was
    // constructed with.
    projectDirectoryClass->setConfigurable(false);
    fullProjectDirectoryClass = option(this, "full_project_directory", DirPath, "General", "Project Options",
                                       "Full Project Directory");
    projectTypeClass = option(this, "project_type", Enumeration, "General", "Project Options", "Project Type",
                              "Executable");
    // The default "Executable" is given by name above, while the choices come from projectTypes,
    // so that list and the default must agree.
    projectTypeClass->setEnumeration(projectTypes);
    projectTypeClass->setConfigurable(false);
    nameClass = option(this, "name", String, "General", "Project Options", "Name");
    macrosClass = option(this, "macros", StringList, "General", "Macros", "Macros");
    // The name is the same text as the attribute that ConfigurationInheritance.cpp reads and
    // writes on configuration nodes, so the two have to change together.
    inheritedConfigurationsClass = option(this, "inherited_configurations", String, "General",
                                          "Configurations", "Inherited Configurations");
    environmentVariablesClass = option(this, "environment_variables", StringList, "General", "Solution Options",
                                       "Environment Variables");
    fileCodecClass = option(this, "file_codec", Enumeration, "General", "Editor Options", "File Encoding",
                            "Default");
    canBuildInParallelClass = option(this, "project_can_build_in_parallel", Enumeration, "Build",
                                     "Build Options", "Project Can Build In Parallel", "Default");
    propertyGroupsFilePathClass = option(this, "property_groups_file_path", FileName, "General",
                                         "Project Options", "Property Groups File");
    // The default is stored as the literal text $(Configuration); nothing expands it here. The
    // output directory below has the same default, so the two hold equal text until one is set.
    intermediateDirectoryClass = option(this, "build_intermediate_directory", DirPath, "Build", "Build Options",
                                        "Intermediate Directory", "$(Configuration)");
    // No default is given, so the root output directory starts out as empty text.
    rootOutputDirectoryClass = option(this, "build_root_output_directory", DirPath, "Build", "Build Options",
                                      "Root Output Directory");
    outputDirectoryClass = option(this, "build_output_directory", DirPath, "Build", "Build Options",
                                  "Output Directory", "$(Configuration)");
    toolchainDirectoryClass = option(this, "build_toolchain_directory", DirPath, "Build", "Build Options",
                                     "Toolchain Directory");
    standardLibrariesDirectoryClass = option(this, "link_standard_libraries_directory", DirPath, "Linker",
                                             "Linker Options", "Standard Libraries Directory");
}
