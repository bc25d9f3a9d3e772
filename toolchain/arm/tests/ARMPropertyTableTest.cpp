/*
 * Checks the table of ARM properties that platform registers with owner: defaults, choices, option
 * mappings, texts, build macros and the build actions a property belongs to. build creates the
 * platform either for Cortex-M only or for the full range of cores, and several tests depend on
 * which edition was built last. propertyClass looks a class up by name, so a null result means
 * that it isn't registered, even where platform still holds a pointer to it.
 */
#include "ARMLinkerStackSizePropertyClass.h"
#include "ARMPlatformFixture.h"
#include "MacroPropertyClass.h"
#include "ProjectPropertyClass.h"

namespace {
class ARMPropertyTableTest : public ARMPlatformFixture
{
protected:
    // Compares pointers, not names, so a second class object with the same name doesn't count as a
    // member.
    bool inSet(PropertyClass *propertyClass, int action) const
    {
        return owner->propertySet[action].count(propertyClass) != 0;
    }
};
}

TEST_F(ARMPropertyTableTest, TheEditionDecidesDefaultsChoicesAndTheSIMDRegistration)
{
    // The order matters: the loop ends with the Cortex-M edition in place, and the checks after it
    // use that build.
    for (bool cortexMOnly : {false, true}) {
        build(cortexMOnly);
        SCOPED_TRACE(cortexMOnly);
        EXPECT_EQ(propertyClass("arm_architecture")->defaultValue(), cortexMOnly ? "None" : "v4T");
        EXPECT_EQ(propertyClass("arm_instruction_set")->defaultValue(), cortexMOnly ? "Thumb" : "ARM");
        EXPECT_EQ(propertyClass("arm_advanced_SIMD_type") != nullptr, !cortexMOnly);
        EXPECT_EQ(propertyClass("arm_advanced_SIMD_auto_vectorize") != nullptr, !cortexMOnly);
        // Both objects exist in either edition. For Cortex-M only their registration and their
        // place in the compile set are dropped, so a non-null member doesn't prove that the
        // property can be found by name.
        EXPECT_TRUE(platform->armAdvancedSIMDType && platform->armAdvancedSIMDAutoVectorize);
        EXPECT_EQ(inSet(platform->armAdvancedSIMDType, StandardProjectSystem::CompileC), !cortexMOnly);

        // The table maps a compiler option to the choice it selects. Iterating over it yields the
        // choices, so the loop below shows that None has no option of its own.
        const auto &cores = platform->armCoreType->commandLineOptions;
        EXPECT_EQ(cores.size(), cortexMOnly ? 10 : 43);
        for (const QString &choice : cores)
            EXPECT_NE(choice, QStringLiteral("None"));
        // The option spells out plus where the choice has a plus sign, so neither text can be
        // derived from the other by changing case alone.
        EXPECT_EQ(platform->armCoreType->commandLineOptions.value(QStringLiteral("-mcpu=cortex-m0plus")), "Cortex-M0+");
        EXPECT_EQ(platform->armFpuType->commandLineOptions.size(), 9);
        // The option names no register count, yet it maps to the D32 choice.
        EXPECT_EQ(platform->armFpuType->commandLineOptions.value(QStringLiteral("-mfpu=vfpv3")), "VFPv3-D32");
        EXPECT_TRUE(platform->armInstructionSet->refreshOnChange() && platform->armArchitecture->refreshOnChange() &&
                    platform->armCoreType->refreshOnChange());
        EXPECT_FALSE(platform->armFpuType->refreshOnChange());
    }
    // Looking up a missing key gives a null string, which is how an absent option shows here.
    EXPECT_EQ(platform->armCoreType->commandLineOptions.value(QStringLiteral("-mcpu=arm926ej-s")), QString())
        << "the Cortex-M edition pairs Cortex-M cores only";
    // List comparison includes the order, so moving an entry fails this check as surely as
    // removing one.
    EXPECT_EQ(platform->armLibraryArchitecture->enumeration(),
              (QStringList{"v6M", "v7M", "v7EM", "v8M_Baseline", "v8M_Mainline", "v8.1M_Mainline", "None",
                           "Default"}));
    // The full edition has to be built again before its XScale and Cortex-R4F entries can be
    // looked up.
    build(false);
    EXPECT_EQ(platform->armCoreType->commandLineOptions.value(QStringLiteral("-mcpu=xscale")), "XScale");
    EXPECT_EQ(platform->armCoreType->commandLineOptions.value(QStringLiteral("-mcpu=cortex-r4f")), "Cortex-R4F");
}

TEST_F(ARMPropertyTableTest, ImportedCompilerOptionsSetTheirPropertiesEvenWhereTheChoiceListLacksThem)
{
    build(true);
    QStringList imported{"-O2", "-mfpu=vfpv3"};
    // The -O2 in front isn't an FPU option and doesn't keep the later entry from being found.
    EXPECT_TRUE(owner->applyOptionMap(project, debug, platform->armFpuType, imported));
    EXPECT_EQ(owner->getPropertyValue(project, platform->armFpuType, debug), QStringLiteral("VFPv3-D32"));
    QStringList options{"-mcpu=cortex-m4", "-mthumb", "-mfloat-abi=hard", "-g"};
    // The three classes work on the same list in turn, each taking the option that belongs to it.
    for (ProjectPropertyClass *mapped : {platform->armCoreType, platform->armInstructionSet, platform->armFpAbi})
        EXPECT_TRUE(owner->applyOptionMap(project, debug, mapped, options));
    // A used option is blanked in place, not removed, so the list keeps its length of four and -g
    // stays at index 3.
    EXPECT_EQ(options, (QStringList{QString(), QString(), QString(), "-g"}));
    // The imported core alone gives the architecture: -mcpu=cortex-m4 selects Cortex-M4, which
    // resolves to v7EM.
    EXPECT_EQ(platform->architecture(project, debug), v7EM);
    EXPECT_EQ(platform->instructionSet(project, debug), QStringLiteral("Thumb"));
}

TEST_F(ARMPropertyTableTest, TextsPagesAndBuildActionSets)
{
    EXPECT_EQ(platform->armFp16Format->shortDescription(), QStringLiteral("FP16 Format."));
    EXPECT_TRUE(platform->armV8AHasI8mm->longDescription().contains(QLatin1String("maxtrix")));
    EXPECT_EQ(platform->armInstructionSet->page(), QStringLiteral("Code"));
    EXPECT_EQ(platform->armInstructionSet->group(), QStringLiteral("Code Generation"));
    EXPECT_EQ(platform->arm64StrictAlign->enumeration(), (QStringList{"Yes", "No", "None"}));
    EXPECT_EQ(platform->armDisplayDCC->enumeration(), (QStringList{"No", "Yes"}));

    // The element type is written out so that members of different pointer types convert to the
    // base class; a plain braced list needs them all to have one type.
    for (PropertyClass *compileOnly : std::initializer_list<PropertyClass *>{platform->armCm0HasSmallMultiplier, platform->armUnalignedAccess,
                                       platform->armTlsModel, platform->armFp16Format, platform->arm64OutlineAtomics,
                                       platform->arm64StrictAlign}) {
        EXPECT_TRUE(inSet(compileOnly, StandardProjectSystem::CompileC) &&
                    inSet(compileOnly, StandardProjectSystem::CompileCpp))
            << compileOnly->name().toStdString();
        EXPECT_FALSE(inSet(compileOnly, StandardProjectSystem::Assemble)) << compileOnly->name().toStdString();
    }
    // The heap size belongs to the assembling set as well as to the link.
    EXPECT_TRUE(inSet(platform->armLinkerHeapSize, StandardProjectSystem::Assemble));
    EXPECT_TRUE(inSet(platform->armLinkerHeapSize, StandardProjectSystem::LinkExecutable));
    EXPECT_FALSE(inSet(platform->armLinkerStackSize, StandardProjectSystem::CompileC));
    // These serve the debugger, so they must be missing from the set of every build action, and
    // the inner loop goes through all of them.
    for (PropertyClass *debuggerOnly : {platform->armDebugIOImplementation, platform->armTargetDeviceName,
                                        platform->armInterruptNames, platform->armNumInterruptPriorityBits})
        for (const auto &set : owner->propertySet)
            EXPECT_EQ(set.count(debuggerOnly), 0u) << debuggerOnly->name().toStdString();

    EXPECT_EQ(platform->armNumInterruptPriorityBits->defaultValue(), QStringLiteral("0"));
    EXPECT_EQ(platform->armNumInterruptPriorityBits->minimum(), 2);
    // The default is one text with semicolons between the names. Its 32 entries are numbered from
    // 0, so the last is 31; the size is asserted first because first and last need a list that
    // isn't empty.
    const QStringList names = platform->armInterruptNames->defaultValue().split(QLatin1Char(';'));
    ASSERT_EQ(names.size(), 32);
    EXPECT_EQ(names.first(), QStringLiteral("External interrupt 0"));
    EXPECT_EQ(names.last(), QStringLiteral("External interrupt 31"));
    EXPECT_EQ(platform->armLinkerIrqStackSize->suffix(), QStringLiteral("bytes"));
    EXPECT_EQ(platform->armLinkerIrqStackSize->singleStep(), 8);
    EXPECT_EQ(platform->armLinkerStackSize->defaultValue(), QStringLiteral("1024"));
    EXPECT_EQ(propertyClass("arm_linker_stack_size"), platform->armLinkerStackSize);
    EXPECT_EQ(platform->armLibraryInstructionSet->order(), -120);
}

TEST_F(ARMPropertyTableTest, DebuggerCopiesAreUnregisteredAndCarryNoOptionTable)
{
    // The debugger's copy has the same name, so this lookup shows which of the two objects is
    // registered.
    EXPECT_EQ(propertyClass("arm_core_type"), platform->armCoreType);
    EXPECT_EQ(platform->targetCoreType->name(), QStringLiteral("arm_core_type"));
    // The copy is a plain property class. applyOptionMap is given ProjectPropertyClass pointers,
    // so the copy has no part in importing compiler options.
    EXPECT_EQ(dynamic_cast<ProjectPropertyClass *>(platform->targetCoreType), nullptr);
    EXPECT_EQ(platform->targetCoreType->enumeration(), platform->armCoreType->enumeration());
    EXPECT_EQ(platform->targetCoreType->page(), QStringLiteral("Debug"));
    EXPECT_EQ(platform->targetCoreType->group(), QStringLiteral("Debugger"));
    EXPECT_EQ(platform->targetCoreType->longDescription(), QStringLiteral("The target core type."));
    // The core type copy has a description of its own, while this one keeps the text of the
    // original.
    EXPECT_EQ(platform->targetV8MHasCmse->longDescription(), platform->armV8MHasCmse->longDescription());
}

TEST_F(ARMPropertyTableTest, TheOwnerTakesTheARMDefaultsAndListsTheBuildMacros)
{
    // Nothing is set in this test, so the values read here and below are defaults.
    EXPECT_EQ(owner->getPropertyValue(project, propertyClass("gcc_target"), debug), QStringLiteral("arm-none-eabi"));
    EXPECT_EQ(owner->getPropertyValue(project, propertyClass("gcc_entry_point"), debug),
              QStringLiteral("reset_handler"));
    EXPECT_EQ(owner->getPropertyValue(project, propertyClass("cpp_enable_exceptions"), debug), QStringLiteral("No"));

    QStringList names;
    for (MacroPropertyClass *macro : owner->buildMacroClasses)
        names << macro->macroName();
    // Other macros may be in the list too; only these nine have to be there.
    for (const char *name : {"CoreType", "Arch", "Arch2", "FPU", "FPU2", "FPU3", "Endian", "FPABI", "DeviceName"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    EXPECT_EQ(platform->fpuMacro->group(), QStringLiteral("(Build Macro Values)"));

    // The count is taken while the platform still exists, to be compared after its destruction.
    const size_t macroCount = owner->buildMacroClasses.size();
    // The owner keeps a plain pointer to the platform, which would dangle after the reset below.
    owner->platform = nullptr;
    platform.reset();
    EXPECT_EQ(propertyClass("arm_core_type"), nullptr) << "the owner forgets the classes it no longer has";
    // The nine are the macros named in the loop above; those that belong to others stay.
    EXPECT_EQ(owner->buildMacroClasses.size(), macroCount - 9);
    // Leaves the fixture with a platform again before the test ends.
    build(false);
}
