/*
 * Decides which property classes apply to an element by inserting class pointers into a ClassSet
 * the caller passes in, so the calls can build up one set and a class named twice is held once.
 * The code-generation and linker choices turn on architecture(), which reads the element's
 * properties afresh, while use_external_gcc leaves out classes that belong to the suite's own
 * tools and libraries. The linker part has a side effect: it writes display texts into the shared
 * armLinkerStackSize object, so the element asked about last decides what that class says. The
 * capability check and the platform's fixed answers stand beside these.
 */
#include "ARMLinkerStackSizePropertyClass.h"
#include "ARMPlatformProjectSystem.h"
#include "Builder.h"
#include "ProjectPropertyClass.h"
#include "StandardProjectSystem.h"

bool ARMPlatformProjectSystem::checkCapability(ProjectElement *element, const QString &configuration,
                                               Builder *builder)
{
    // The restriction only bites when cortexMOnly is set; otherwise the element's architecture is
    // not even read.
    if (!cortexMOnly || armArchitectureIsMProfile(architecture(element, configuration)))
        return true;
    // The builder may be null: the refusal is then silent and only the return value tells of it.
    // With a builder, the error is wrapped in a step of its own, so beginStep and endStep must
    // stay paired.
    if (builder) {
        builder->beginStep(element, QStringLiteral("Checking ARM capability"), configuration, 0);
        builder->error(QStringLiteral("Only Cortex-M cores are supported"));
        builder->endStep(element, configuration);
    }
    return false;
}

void ARMPlatformProjectSystem::addCodeGenerationPropertyClasses(ProjectElement *element,
                                                                const QString &configuration, ClassSet &classes)
{
    // ARM64 is settled before the switch and returns, because the ABI, endianness and FPU classes
    // below describe 32-bit code. The architecture of such an element plays no part here.
    if (instructionSet(element, configuration) == QLatin1String("ARM64")) {
        classes.insert({armInstructionSet, armCoreType, arm64StrictAlign});
        return;
    }
    // The FPU and ABI classes must agree with effectiveFPABI: v4T, v6M and v8M_Baseline get no
    // armFpAbi here, and there they are answered "Soft" without reading it. The M profiles get no
    // armInstructionSet, since those processors run Thumb code only. v6M has no case and falls to
    // the default, so it ends up with just the common classes inserted after the switch.
    switch (architecture(element, configuration)) {
    case unknownArchitecture:
        classes.insert({armInstructionSet, armFpAbi});
        break;
    case v4T:
        classes.insert(armInstructionSet);
        break;
    case v5TE:
    case v6:
        classes.insert({armInstructionSet, armFpuType, armFpAbi});
        break;
    case v7M:
    case v7EM:
        classes.insert({armFpuType, armFpAbi});
        break;
    case v7R:
        classes.insert({armInstructionSet, armFpuType, armFpAbi, armV7HasDivideInstructions});
        break;
    case v7A:
        classes.insert({armInstructionSet, armAdvancedSIMDType, armAdvancedSIMDAutoVectorize, armFpuType, armFpAbi,
                        armV7HasDivideInstructions});
        break;
    case v8A:
        classes.insert({armInstructionSet, armAdvancedSIMDType, armAdvancedSIMDAutoVectorize, armFpuType, armFpAbi,
                        armV8AArchitectureExtension, armV8AHasCrc, armV8AHasCrypto, armV8AHasFp16, armV8AHasFp16fml,
                        armV8AHasBf16, armV8AHasI8mm});
        break;
    case v8R:
        classes.insert({armInstructionSet, armAdvancedSIMDType, armAdvancedSIMDAutoVectorize, armFpuType, armFpAbi});
        break;
    case v8M_Baseline:
        classes.insert(armV8MHasCmse);
        break;
    case v8M_Mainline:
        classes.insert({armFpuType, armFpAbi, armV8MHasDsp, armV8MHasCmse});
        break;
    case v8_1M_Mainline:
        classes.insert({armFpuType, armFpAbi, armV8MHasDsp, armV8MHasCmse, armV81MMveType, armV81MHasPacbti});
        break;
    default:
        break;
    }
    classes.insert({armAbi, armArchitecture, armCoreType, armEndian});
    if (ownerValue(element, "use_external_gcc", configuration) != QLatin1String("Yes"))
        classes.insert({armUnalignedAccess, armTlsModel, armFp16Format});
}

void ARMPlatformProjectSystem::addCompilerPropertyClasses(ProjectElement *element, const QString &configuration,
                                                          ClassSet &classes)
{
    // Erasing a class that is not in the set does nothing, so this works whether or not the
    // code-generation classes were added first.
    if (ownerValue(element, "use_external_gcc", configuration) == QLatin1String("Yes"))
        classes.erase(armUnalignedAccess);
    else
        classes.insert(armLongCalls);
    const ARMCoreType core = coreType(element, configuration);
    // The test is on the core, not the architecture: an element that names only an architecture
    // has an unknown core type and is not offered the multiplier choice.
    if (core == Cortex_M0 || core == Cortex_M0plus || core == Cortex_M1)
        classes.insert(armCm0HasSmallMultiplier);
    classes.insert(clangMergeGlobals);
}

void ARMPlatformProjectSystem::addLibraryPropertyClasses(ProjectElement *, const QString &, ClassSet &classes)
{
    classes.insert(armLibraryOptimization);
}

void ARMPlatformProjectSystem::addDebuggerPropertyClasses(ProjectElement *, const QString &, ClassSet &classes)
{
    classes.insert({armDebugIOImplementation, armDisplayDCC, debugAlternativeLdrDis, debugCustomCpDis,
                    armHasMonitorMode, armHasHypervisorMode, armHasVectorCatch, armNumInterruptPriorityBits,
                    armInterruptNames, armTargetDeviceName});
}

void ARMPlatformProjectSystem::addTargetDescriptionPropertyClasses(ProjectElement *element,
                                                                   const QString &configuration, ClassSet &classes)
{
    classes.insert({targetInstructionSet, targetArchitecture, targetCoreType, targetEndian, targetFpuType});
    // The architecture comes from the targetArchitecture property, not from architecture(), so the
    // core type chosen for the build has no influence on these classes.
    const ARMArchitecture described = armArchitectureFromName(value(element, targetArchitecture, configuration));
    if (described == v8M_Mainline)
        classes.insert(targetV8MHasCmse);
    else if (described == v8_1M_Mainline)
        classes.insert({targetV81MMveType, targetV8MHasCmse});
}

namespace {
// The texts belong to the property class and not to an element, so each call overwrites what the
// previous element left. After an architecture with ARM state the title reads "Stack Size
// (User/System Mode)"; a following v7M element turns it into "Main Stack Size".
void setStackSizeTexts(PropertyClass *stackSize, ARMArchitecture architecture)
{
    if (armArchitectureHasARMState(architecture)) {
        stackSize->setShortDescription(QStringLiteral("Stack Size (User/System Mode)"));
        stackSize->setLongDescription(
            QStringLiteral("The size of the User/System mode stack in bytes. The size must be a multiple of 8."));
    } else {
        stackSize->setShortDescription(QStringLiteral("Main Stack Size"));
        stackSize->setLongDescription(
            QStringLiteral("The size of the main stack in bytes. The size must be a multiple of 8."));
    }
}
}

void ARMPlatformProjectSystem::updateStackSizePropertyTexts(ProjectElement *element, const QString &configuration,
                                                            const PropertyClass *propertyClass)
{
    // Classes are compared by address. For another class nothing is touched, so the call can be
    // made for whichever property is about to be shown.
    if (propertyClass == armLinkerStackSize)
        setStackSizeTexts(armLinkerStackSize, architecture(element, configuration));
}

void ARMPlatformProjectSystem::addLinkerPropertyClasses(ProjectElement *element, const QString &configuration,
                                                        ClassSet &classes)
{
    if (ownerValue(element, "use_external_gcc", configuration) != QLatin1String("Yes"))
        classes.insert({armLibraryOptimization, armLibraryArchitecture, armLinkDebugioType});
    const ARMArchitecture arch = architecture(element, configuration);
    // Asking for the linker classes also sets the texts, so they fit this element until another
    // one is asked about.
    setStackSizeTexts(armLinkerStackSize, arch);
    switch (arch) {
    case v6M:
    case v7M:
    case v7EM:
        classes.insert({armLinkerStackSize, armLinkerProcessStackSize, armLinkerHeapSize});
        return;
    // The v8-M cases are apart from the older M profiles only for CMSE. hasCMSE does not look at
    // the architecture itself, so asking it outside these cases could let a leftover "Yes" bring
    // in the import-library classes.
    case v8M_Baseline:
    case v8M_Mainline:
    case v8_1M_Mainline:
        classes.insert({armLinkerStackSize, armLinkerProcessStackSize, armLinkerHeapSize});
        if (hasCMSE(element, configuration))
            classes.insert({armLinkerCmseImportLibraryFileName, armLinkerCheckCmseImportLibraryFileName});
        return;
    // An unknown architecture lands here with the A and R profiles. The five extra stacks serve
    // the banked modes of 32-bit ARM, which ARM64 does not have. A v7A element set to "ARM" thus
    // gets eight classes from this branch, and an ARM64 one gets three.
    default:
        classes.insert({armLibraryInstructionSet, armLinkerStackSize, armLinkerHeapSize});
        if (instructionSet(element, configuration) != QLatin1String("ARM64"))
            classes.insert({armLinkerIrqStackSize, armLinkerFiqStackSize, armLinkerSvcStackSize,
                            armLinkerAbtStackSize, armLinkerUndStackSize});
    }
}

QString ARMPlatformProjectSystem::executableExtension(ProjectElement *element, const QString &configuration)
{
    return ownerValue(element, "use_external_gcc", configuration) == QLatin1String("Yes") ? QStringLiteral(".axf")
                                                                                          : QStringLiteral(".elf");
}

QString ARMPlatformProjectSystem::platformName()
{
    return QStringLiteral("ARM");
}

int ARMPlatformProjectSystem::platformFlags()
{
    return 8;
}
