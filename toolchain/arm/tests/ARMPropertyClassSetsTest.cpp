/*
 * Checks which property classes the ARM platform part offers for code generation, compiling,
 * linking, debugging and target description as the architecture, core type and toolchain choice
 * change. Each test stores option texts on the project, asks the platform to fill a class set, and
 * compares the sorted names or their number. Settings stay in force until they are overwritten or
 * the fixture is rebuilt, so later steps of a test build on earlier ones. Some linker calls also
 * change the texts of a shared property class, which makes their order matter.
 */
#include "ARMLinkerStackSizePropertyClass.h"
#include "ARMPlatformFixture.h"
#include "ProjectPropertyClass.h"

namespace {
class ARMPropertyClassSetsTest : public ARMPlatformFixture
{
protected:
    // Runs one of the platform's add methods on a set and returns the resulting names. The set is
    // taken by value, so calls do not affect each other, and a caller may pass a starting set to
    // see what the method removes. Sorting makes the result independent of the set's own order.
    template <class Operation> QStringList namesOf(Operation operation, PlatformProjectSystem::ClassSet classes = {})
    {
        // The callers' lambdas take their arguments by reference, so the add method writes into
        // this local set; a copy there would leave it unchanged.
        operation(project, debug, classes);
        QStringList names;
        for (PropertyClass *propertyClass : classes)
            names << propertyClass->name();
        names.sort();
        return names;
    }
    QStringList codeGeneration()
    {
        return namesOf([this](auto &...a) { platform->addCodeGenerationPropertyClasses(a...); });
    }
    QStringList linker()
    {
        return namesOf([this](auto &...a) { platform->addLinkerPropertyClasses(a...); });
    }
};
}

// The full edition accepts even an undecided architecture, while the Cortex-M edition refuses
// "None" as well as "v7A".
TEST_F(ARMPropertyClassSetsTest, CapabilityCheckRefusesOnlyNonCortexMOnTheCortexMEdition)
{
    RecordingBuilder builder;
    set({{"arm_architecture", "None"}});
    EXPECT_TRUE(platform->checkCapability(project, debug, &builder));
    EXPECT_TRUE(builder.lines.isEmpty());

    // Rebuilding discards the "None" stored above along with the old project, so the architecture
    // has to be stored again.
    build(true);
    set({{"arm_architecture", "v7EM"}});
    EXPECT_TRUE(platform->checkCapability(project, debug, &builder));
    set({{"arm_architecture", "v7A"}});
    EXPECT_FALSE(platform->checkCapability(project, debug, &builder));
    // The builder has been in use since the start of the test, so these three lines also prove
    // that the accepted "v7EM" check reported nothing.
    EXPECT_EQ(builder.lines,
              (QStringList{"step: Checking ARM capability", "error: Only Cortex-M cores are supported", "end"}));
    set({{"arm_architecture", "None"}});
    // The builder is optional: with null the check still returns its verdict.
    EXPECT_FALSE(platform->checkCapability(project, debug, nullptr));
}

TEST_F(ARMPropertyClassSetsTest, CodeGenerationClassesFollowTheArchitecture)
{
    set({{"arm_instruction_set", "ARM64"}, {"arm_architecture", "v7M"}});
    // "ARM64" outranks the stored architecture: with "v7M" still set, none of the 32-bit ABI or
    // FPU choices appear.
    EXPECT_EQ(codeGeneration(), (QStringList{"arm64_strict_align", "arm_core_type", "arm_instruction_set"}));

    const QStringList common{"arm_abi", "arm_architecture", "arm_core_type", "arm_endian"};
    const QStringList compilerOnly{"arm_fp16_format", "arm_tls_model", "arm_unaligned_access"};
    // Each row lists what an architecture adds to the shared classes. "v6M" adds nothing, and
    // "v8.1M_Mainline" has the "v8M" CMSE and DSP choices plus its own PACBTI and MVE ones.
    const struct
    {
        const char *architecture;
        QStringList own;
    } cases[] = {
        {"v4T", {"arm_instruction_set"}},
        {"v7M", {"arm_fp_abi", "arm_fpu_type"}},
        {"v6M", {}},
        {"v7R", {"arm_fp_abi", "arm_fpu_type", "arm_instruction_set", "arm_v7_has_divide_instructions"}},
        {"v8M_Baseline", {"arm_v8M_has_cmse"}},
        {"v8.1M_Mainline", {"arm_fp_abi", "arm_fpu_type", "arm_v81M_has_pacbti", "arm_v81M_mve_type",
                            "arm_v8M_has_cmse", "arm_v8M_has_dsp"}},
    };
    set({{"arm_instruction_set", "Thumb"}});
    for (const auto &c : cases) {
        set({{"arm_architecture", c.architecture}});
        QStringList expected = c.own + common + compilerOnly;
        expected.removeDuplicates();
        expected.sort();
        EXPECT_EQ(codeGeneration(), expected) << c.architecture;
    }
    set({{"use_external_gcc", "Yes"}, {"arm_architecture", "v6M"}});
    // An external GCC drops the three compiler-only classes, and "v6M" has none of its own, so the
    // common four remain.
    EXPECT_EQ(codeGeneration(), common);
}

TEST_F(ARMPropertyClassSetsTest, CompilerLibraryDebuggerAndTargetDescriptionClasses)
{
    const auto compiler = [this](PlatformProjectSystem::ClassSet start) {
        return namesOf([this](auto &...a) { platform->addCompilerPropertyClasses(a...); }, start);
    };
    set({{"arm_core_type", "Cortex-M0+"}});
    // The starting set holds the unaligned-access class to show that this method can also take
    // classes away: it survives here but is gone in the external GCC case below.
    EXPECT_EQ(compiler({platform->armUnalignedAccess}),
              (QStringList{"arm_cm0_has_small_multiplier", "arm_long_calls", "arm_unaligned_access",
                           "clang_merge_globals"}));
    set({{"arm_core_type", "Cortex-M3"}, {"use_external_gcc", "Yes"}});
    EXPECT_EQ(compiler({platform->armUnalignedAccess}), QStringList{"clang_merge_globals"});

    EXPECT_EQ(namesOf([this](auto &...a) { platform->addLibraryPropertyClasses(a...); }),
              QStringList{"arm_library_optimization"});
    EXPECT_EQ(namesOf([this](auto &...a) { platform->addDebuggerPropertyClasses(a...); }).size(), 10);

    const auto description = [this] {
        return namesOf([this](auto &...a) { platform->addTargetDescriptionPropertyClasses(a...); }).size();
    };
    set({{"arm_architecture", "v8.1M_Mainline"}});
    // The counts step with the architecture: "v7M" gives 5, "v8M_Mainline" one more, and
    // "v8.1M_Mainline" another one.
    EXPECT_EQ(description(), 7);
    set({{"arm_architecture", "v7M"}});
    EXPECT_EQ(description(), 5);
    set({{"arm_architecture", "v8M_Mainline"}});
    EXPECT_EQ(description(), 6);

    // The external GCC choice made further up is still in force, hence ".axf"; switching it off
    // gives ".elf".
    EXPECT_EQ(platform->executableExtension(project, debug), ".axf");
    set({{"use_external_gcc", "No"}});
    EXPECT_EQ(platform->executableExtension(project, debug), ".elf");
    EXPECT_EQ(platform->platformName(), "ARM");
    EXPECT_EQ(platform->platformFlags(), 8);
}

TEST_F(ARMPropertyClassSetsTest, LinkerClassesAndStackSizeTextsFollowTheArchitecture)
{
    const QStringList library{"arm_library_architecture", "arm_library_optimization", "arm_link_debugio_type"};
    const QStringList modeStacks{"arm_linker_abt_stack_size", "arm_linker_fiq_stack_size", "arm_linker_irq_stack_size",
                                 "arm_linker_svc_stack_size", "arm_linker_und_stack_size"};
    const auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    set({{"arm_core_type", "Cortex-M4"}, {"arm_architecture", "v7A"}});
    // The core type outranks the architecture: Cortex-M4 with "v7A" stored gets a main and a
    // process stack, not the five mode stacks.
    EXPECT_EQ(linker(),
              sorted(library + QStringList{"arm_linker_heap_size", "arm_linker_process_stack_size", "arm_linker_stack_size"}));
    // The text was changed by the linker() call above, on the one class object that the platform
    // shares, so this check has to follow that call.
    EXPECT_EQ(platform->armLinkerStackSize->shortDescription(), "Main Stack Size");

    set({{"arm_core_type", "Cortex-M33"}, {"arm_v8M_has_cmse", "Yes"}});
    EXPECT_TRUE(linker().contains("arm_linker_cmse_import_library_file_name"));
    EXPECT_TRUE(linker().contains("arm_linker_check_cmse_import_library_file_name"));
    set({{"arm_core_type", "Cortex-M7"}});
    // The CMSE option is still "Yes", but a Cortex-M7 does not offer the import library whatever
    // the option says.
    EXPECT_FALSE(linker().contains("arm_linker_cmse_import_library_file_name"));

    set({{"arm_core_type", "None"}, {"arm_architecture", "None"}});
    EXPECT_EQ(linker(), sorted(library + modeStacks +
                               QStringList{"arm_library_instruction_set", "arm_linker_heap_size", "arm_linker_stack_size"}));
    EXPECT_EQ(platform->armLinkerStackSize->shortDescription(), "Stack Size (User/System Mode)");
    EXPECT_TRUE(platform->armLinkerStackSize->longDescription().startsWith("The size of the User/System mode stack"));

    set({{"arm_architecture", "v8A"}, {"arm_instruction_set", "ARM64"}, {"use_external_gcc", "Yes"}});
    // With "ARM64" and an external GCC both the mode stacks and the three library choices
    // disappear, leaving the instruction set, heap and stack.
    EXPECT_EQ(linker(), (QStringList{"arm_library_instruction_set", "arm_linker_heap_size", "arm_linker_stack_size"}));

    set({{"arm_core_type", "Cortex-M3"}});
    // Passing any class but the stack size leaves the texts alone, so the old wording is still
    // there; the second call passes the stack size class itself and switches it to the Cortex-M
    // wording.
    platform->updateStackSizePropertyTexts(project, debug, platform->armLinkerHeapSize);
    EXPECT_EQ(platform->armLinkerStackSize->shortDescription(), "Stack Size (User/System Mode)");
    platform->updateStackSizePropertyTexts(project, debug, platform->armLinkerStackSize);
    EXPECT_EQ(platform->armLinkerStackSize->shortDescription(), "Main Stack Size");
}
