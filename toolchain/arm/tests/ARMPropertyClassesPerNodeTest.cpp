// The property classes the ARM project system offers on each kind of node.
#include "ARMSystemFixture.h"
#include "PropertyClass.h"

namespace {

// Collects the class sets that the system offers for sources, the linker and project types, each
// into a fresh set, so that a test can compare them before and after a toolchain choice.
class ARMPropertyClassesPerNodeTest : public ARMSystemFixture
{
protected:
    using ClassSet = StandardProjectSystem::ClassSet;
    // The names of the set that are among the given ones.
    QStringList present(const ClassSet &classes, std::initializer_list<const char *> names) const
    {
        // Results follow the order of the given names, not that of the set, so they can be
        // compared with a literal list. Null entries in the set are skipped.
        QStringList found;
        for (const char *name : names)
            for (PropertyClass *propertyClass : classes)
                if (propertyClass && propertyClass->name() == QLatin1String(name))
                    found << QLatin1String(name);
        return found;
    }
    ClassSet cClasses(ProjectElement *element)
    {
        ClassSet classes;
        system->addCCompilerProperties(element, debug, classes);
        return classes;
    }
    ClassSet linkerClasses()
    {
        // The linker set is asked of the toolchain side of the system, for the application
        // project.
        ClassSet classes;
        toolchain()->addLinkerProperties(app, debug, classes);
        return classes;
    }
    ClassSet projectClasses(ProjectElement *project, const char *type)
    {
        ClassSet classes;
        system->addProjectTypeProperties(project, debug, classes, QLatin1String(type));
        return classes;
    }
};

// Extra choices for a C source. The unwind-table entry is the one that remains when an external
// GCC is used.
const std::initializer_list<const char *> kCAdditions = {
    "arm_keep_assembly", "c_asm_additional_options", "arm_compiler_variant", "clang_relocation_model",
    "clang_machine_outliner", "clang_gnu_version", "clang_thread_model", "generate_stack_sizes", "arm_unwind_tables",
    "compiler_supply_editor_input_charset", "compiler_supply_editor_execute_charset"};

TEST_F(ARMPropertyClassesPerNodeTest, ACSourceOffersTheARMAdditionsUnlessAnExternalGCCBuildsIt)
{
    const ClassSet own = cClasses(cFile);
    // 11 is the length of the whole list, so each addition has to be present.
    EXPECT_EQ(present(own, kCAdditions).size(), 11);
    EXPECT_EQ(present(own, {"clang_merge_globals", "gcc_c_language_standard"}).size(), 2) << "platform and GCC classes";
    set({{"use_external_gcc", "Yes"}});
    const ClassSet external = cClasses(cFile);
    EXPECT_EQ(present(external, kCAdditions), QStringList{QStringLiteral("arm_unwind_tables")})
        << "the GCC compile classes bring the unwind-table choice themselves";
}

// A C++ file is not offered the ARM additions itself; its project offers them, so they are set
// there. The module choices do appear on the file.
TEST_F(ARMPropertyClassesPerNodeTest, ACppSourceGetsTheARMAdditionsOnlyThroughItsProject)
{
    ClassSet cpp;
    system->addCppCompilerProperties(cppFile, debug, cpp);
    EXPECT_TRUE(present(cpp, {"arm_compiler_variant", "arm_keep_assembly"}).isEmpty());
    EXPECT_EQ(present(cpp, {"gcc_enable_modules", "gcc_additional_modules", "is_cpp_module"}).size(), 3);
    const ClassSet project = projectClasses(app, "Executable");
    EXPECT_EQ(present(project, {"arm_compiler_variant", "arm_keep_assembly", "use_external_gcc",
                                "use_compiler_driver", "link_keep_lto_files"})
                  .size(),
              5);
}

// Two groups trade places when an external GCC is chosen: the front-end group goes from none to
// all four, and the other from all four to none. Testing both groups in both states catches a
// class that is offered regardless of the choice.
TEST_F(ARMPropertyClassesPerNodeTest, TheLinkerSetDependsOnTheToolchainChoice)
{
    const std::initializer_list<const char *> frontEndOnly = {"linker_generate_breakpad_symbols",
                                                              "linker_breakpad_symbols_directory",
                                                              "linker_requires_start_group", "arm_linker_no_start_files"};
    const std::initializer_list<const char *> externalDrops = {
        "link_standard_libraries_directory", "linker_printf_fmt_level", "linker_scanf_fp_enabled",
        "arm_linker_additional_output_file_gap_fill"};
    ClassSet own = linkerClasses();
    EXPECT_TRUE(present(own, frontEndOnly).isEmpty());
    EXPECT_EQ(present(own, externalDrops).size(), 4);
    // These six come from different sides, "arm_linker_stack_size" from the platform part and
    // "gcc_entry_point" from the toolchain options, and have to meet in one set.
    EXPECT_EQ(present(own, {"link_keep_lto_files", "lto_additional_options", "arm_linker_gap_fill",
                            "link_dso_handle_value", "gcc_entry_point", "arm_linker_stack_size"})
                  .size(),
              6);
    set({{"use_external_gcc", "Yes"}});
    ClassSet external = linkerClasses();
    EXPECT_EQ(present(external, frontEndOnly).size(), 4);
    EXPECT_TRUE(present(external, externalDrops).isEmpty());
    // Keeping LTO files and the gap fill also vanish, although they are not in the list above,
    // while "gcc_target" remains on offer.
    EXPECT_TRUE(present(external, {"link_keep_lto_files", "arm_linker_gap_fill"}).isEmpty());
    EXPECT_EQ(present(external, {"gcc_target"}).size(), 1);
}

// The new project holds a single C file, so nothing in it calls for the DSO handle. Asking with
// the "Library" type also shows that the entry point is not offered there.
TEST_F(ARMPropertyClassesPerNodeTest, TheDSOHandleIsOfferedToCppProjectsOnly)
{
    ProjectElement *plain = system->createProject(system->solution, QStringLiteral("Plain"), directory.path(),
                                                  QStringLiteral("Executable"));
    system->addFile(plain, QStringLiteral("only.c"));
    ClassSet classes;
    toolchain()->addLinkerProperties(plain, debug, classes);
    EXPECT_TRUE(present(classes, {"link_dso_handle_value"}).isEmpty());
    EXPECT_TRUE(present(projectClasses(plain, "Library"), {"link_dso_handle_value", "gcc_entry_point"}).isEmpty());
}

// The flag on a header depends on a setting of its project: the set is empty until the project
// enables precompiled headers.
TEST_F(ARMPropertyClassesPerNodeTest, AHeaderOffersThePrecompiledHeaderFlagWhileItsProjectEnablesOne)
{
    ProjectElement *header = system->addFile(app, QStringLiteral("stdafx.h"));
    ClassSet before;
    system->addHeaderProperties(header, debug, before);
    EXPECT_TRUE(before.empty());
    set({{"gcc_enable_precompiled_header", "Yes"}});
    // A second set is used so that its size tells what this call added.
    ClassSet after;
    system->addHeaderProperties(header, debug, after);
    EXPECT_EQ(present(after, {"gcc_precompiled_header"}).size(), 1);
    // The flag is the sole class added, so a header gains no compile options through it.
    EXPECT_EQ(after.size(), 1u);
}

// The type is passed as text, so the same project can be asked about each type without being
// changed.
TEST_F(ARMPropertyClassesPerNodeTest, ProjectTypesWithoutSourcesGetNoToolchainChoice)
{
    for (const char *type : {"Staging", "Combining", "Externally Built Library"})
        EXPECT_TRUE(present(projectClasses(app, type), {"use_external_gcc", "use_compiler_driver"}).isEmpty())
            << type;
    // An externally built executable is still debugged, and it offers the GCC prefix, target and
    // version together with the sections to load.
    const ClassSet externalExecutable = projectClasses(app, "Externally Built Executable");
    EXPECT_EQ(present(externalExecutable, {"gcc_prefix", "gcc_target", "gcc_version", "debug_load_sections"}).size(),
              4);
}

// All five additions depend on the project's toolchain: with an external GCC each of them is gone,
// "gcc_target" included.
TEST_F(ARMPropertyClassesPerNodeTest, AnAssemblySourceOffersTheAssemblerChoices)
{
    ClassSet classes;
    system->addAssemblerProperties(asmFile, debug, classes);
    const std::initializer_list<const char *> additions = {"arm_keep_preprocessor_output",
                                                           "arm_supply_absolute_file_path", "arm_assembler_variant",
                                                           "arm_preprocess_assembly_code", "gcc_target"};
    EXPECT_EQ(present(classes, additions).size(), 5);
    // The core type is not one of the additions; it is checked apart to show that platform classes
    // reach assembly sources too.
    EXPECT_EQ(present(classes, {"arm_core_type"}).size(), 1);
    set({{"use_external_gcc", "Yes"}});
    ClassSet external;
    system->addAssemblerProperties(asmFile, debug, external);
    EXPECT_TRUE(present(external, additions).isEmpty());
}

} // namespace
