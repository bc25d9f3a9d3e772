/*
 * Sets up the solution that the configuration tests work on and gives them short ways to register,
 * set and look up things in it. Set-up first registers the property classes, then writes the
 * solution and one source file to disk, and opens the solution last, so that the properties are
 * known by the time it is loaded. Derived fixtures can reuse the solution text and change it
 * before loading a copy.
 */
#include "ConfigurationFixture.h"
#include "PropertyClass.h"
#include "PropertyType.h"

// "ARM Debug" inherits from the hidden "ARM" and from "Debug", and two projects are called App,
// one in each solution, so a lookup by name has to choose. CompileCommandsTest.cpp inserts files
// by replacing exact pieces of this text; if the spelling of main.c's file line or of the lib
// directory changes, those replacements silently do nothing.
const char *const ConfigurationFixture::kConfigurationSolution = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Outer" target="8" version="2">
  <configuration Name="Common"/>
  <configuration Name="Debug"/>
  <configuration Name="Release"/>
  <configuration Name="ARM" hidden="Yes"/>
  <configuration Name="ARM Debug" inherited_configurations="ARM;Debug"/>
  <project Name="App">
    <configuration Name="Common" project_directory="app"/>
    <folder Name="Source Files">
      <file file_name="src/main.c"/>
    </folder>
  </project>
  <solution Name="Inner">
    <configuration Name="Common"/>
    <project Name="App">
      <configuration Name="Common" project_directory="inner"/>
    </project>
    <project Name="Lib">
      <configuration Name="Common" project_directory="lib"/>
    </project>
  </solution>
</solution>
)";

void ConfigurationFixture::SetUp()
{
    SolutionFixture::SetUp();
    using namespace PropertyType;
    // Five names, each registered plain and with three suffixes, make twenty list options, such as
    // c_macros_files and c_macros_files_cpp_only.
    for (const char *base : {"c_preprocessor_definitions", "c_preprocessor_undefinitions",
                             "c_user_include_directories", "c_include_files", "c_macros_files"}) {
        // Only the plain user include list has a default, the directory "."; its suffixed variants
        // start empty like the rest.
        option(base, StringList, qstrcmp(base, "c_user_include_directories") == 0 ? "." : "");
        for (const char *suffix : {"_asm_only", "_c_only", "_cpp_only"})
            option((QByteArray(base) + suffix).constData(), StringList);
    }
    for (const char *name : {"linker_patch_build_command", "build_dependency_file_name",
                             "c_additional_options_from_file", "c_only_additional_options_from_file",
                             "cpp_only_additional_options_from_file", "asm_additional_options_from_file",
                             "linker_additional_options_from_file", "linker_section_placements_segments",
                             "linker_memory_map_macros", "linker_printf_fmt_level", "linker_printf_fp_enabled",
                             "linker_printf_width_precision_supported", "linker_printf_wchar_enabled",
                             "linker_scanf_fmt_level", "linker_scanf_character_group_matching_enabled",
                             "linker_scanf_fp_enabled", "code_completion_options", "linker_memory_map_file", "linker_map_file",
                             "linker_map_file_name", "linker_output_format",
                             "linker_post_build_command_output_file", "linker_post_build_command_wd"})
        option(name, String);
    option("linker_patch_build_command_wd", DirPath, "$(ProjectDir)");
    solutionFile = writeFile(QStringLiteral("outer.duz"), kConfigurationSolution);
    writeFile(QStringLiteral("app/src/main.c"), "int main(void) { return 0; }\n");
    openSolution();
    // A fatal failure during set-up makes gtest skip the test body, so tests can use the solution
    // without checking it again.
    ASSERT_NE(system->solution, nullptr);
}

// When the name is already registered, the existing class is returned as it is, and the type and
// default given here are ignored.
PropertyClass *ConfigurationFixture::option(const char *name, int type, const char *defaultValue)
{
    if (PropertyClass *existing = propertyClass(name))
        return existing;
    return system->addOwnedClass(new PropertyClass(QString::fromLatin1(name), type, QString(), QString(),
                                                   QString::fromLatin1(name), QString(),
                                                   QString::fromLatin1(defaultValue), 0));
}

void ConfigurationFixture::set(ProjectElement *element, const char *name, const QString &configuration,
                               const QString &value)
{
    system->setElementPropertyValue(element, propertyClass(name), configuration, value);
}

ProjectElement *ConfigurationFixture::sourceFile() const
{
    // The first file of App, or null when the project has no files.
    return StandardProjectSystem::fileElements(project(QStringLiteral("App"))).value(0);
}
