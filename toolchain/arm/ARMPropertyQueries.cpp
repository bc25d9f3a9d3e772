/*
 * Turns stored property texts into the answers the rest of the platform part works with:
 * architecture, core, endianness, floating-point ABI and feature flags. Reads go through value(),
 * isYes(), ownerValue() or expandedValue() to the owner, and nothing is cached, so a changed
 * property shows in the next answer. The derived answers build on each other: architecture() asks
 * coreType() first, and unalignedAccess() asks architecture(). A few setters at the end write core
 * type and CMSE file names back through the owner.
 */
#include "ARMPlatformProjectSystem.h"
#include "ProjectPropertyClass.h"
#include "StandardProjectSystem.h"

QString ARMPlatformProjectSystem::value(ProjectElement *element, PropertyClass *propertyClass,
                                        const QString &configuration)
{
    return owner->getPropertyValue(element, propertyClass, configuration);
}

bool ARMPlatformProjectSystem::isYes(ProjectElement *element, PropertyClass *propertyClass,
                                     const QString &configuration)
{
    // Only the exact text "Yes" counts; whatever else is stored reads as false.
    return value(element, propertyClass, configuration) == QLatin1String("Yes");
}

QString ARMPlatformProjectSystem::ownerValue(ProjectElement *element, const char *name, const QString &configuration)
{
    return owner->namedPropertyValue(element, name, configuration);
}

QString ARMPlatformProjectSystem::expandedValue(ProjectElement *element, PropertyClass *propertyClass,
                                                const QString &configuration)
{
    return owner->getExpandedPropertyValue(element, propertyClass, configuration);
}

QString ARMPlatformProjectSystem::libraryInstructionSet(ProjectElement *element, const QString &configuration)
{
    // "Default" means that the libraries follow the code: with armInstructionSet at "Thumb" the
    // answer is "Thumb", while a library setting of "ARM" wins over it.
    const QString library = value(element, armLibraryInstructionSet, configuration);
    return library == QLatin1String("Default") ? value(element, armInstructionSet, configuration) : library;
}

ARMArchitecture ARMPlatformProjectSystem::architecture(ProjectElement *element, const QString &configuration)
{
    // A known core decides and the armArchitecture property is then ignored, even if the two
    // disagree. The property counts only when the core name is not recognised. Code that needs the
    // architecture should ask here rather than read armArchitecture itself.
    const ARMCoreType core = coreType(element, configuration);
    if (core != unknownCoreType)
        return armCoreArchitecture(core);
    return armArchitectureFromName(value(element, armArchitecture, configuration));
}

ARMCoreType ARMPlatformProjectSystem::coreType(ProjectElement *element, const QString &configuration)
{
    return armCoreFromName(value(element, armCoreType, configuration));
}

bool ARMPlatformProjectSystem::endianness(ProjectElement *element, const QString &configuration)
{
    const QString endian = value(element, armEndian, configuration);
    // BE-8 has big-endian data with little-endian instructions, so it counts as big-endian here.
    // Callers that must tell the two apart ask propertyIsBE8 as well.
    return endian == QLatin1String("Big") || endian == QLatin1String("BE-8");
}

bool ARMPlatformProjectSystem::propertyIsBE8(ProjectElement *element, const QString &configuration)
{
    return value(element, armEndian, configuration) == QLatin1String("BE-8");
}

QString ARMPlatformProjectSystem::effectiveFPABI(ProjectElement *element, const QString &configuration,
                                                 ARMArchitecture architecture)
{
    // These architectures have no floating-point unit to pass arguments in, so a stored "Hard",
    // perhaps left from another core, must not get through. The caller supplies the architecture,
    // which has to be the one of the same element and configuration.
    if (architecture == v4T || architecture == v6M || architecture == v8M_Baseline)
        return QStringLiteral("Soft");
    const QString abi = value(element, armFpAbi, configuration);
    // "None" is reported as "Soft", so callers need not handle it; other texts, such as "Hard",
    // pass unchanged.
    return abi == QLatin1String("None") ? QStringLiteral("Soft") : abi;
}

QString ARMPlatformProjectSystem::instructionSet(ProjectElement *element, const QString &configuration)
{
    return value(element, armInstructionSet, configuration);
}

bool ARMPlatformProjectSystem::hasFPU(ProjectElement *element, const QString &configuration)
{
    // The test is for the one text "None"; any other FPU name counts as having a unit.
    return value(element, armFpuType, configuration) != QLatin1String("None");
}

bool ARMPlatformProjectSystem::fpuIsD16(ProjectElement *element, const QString &configuration)
{
    // The FPU's traits are read from its name. "FPv4-SP-D16" ends in "D16" and contains "-SP-", so
    // it is both D16 and single precision; "VFPv3-D16" is D16 only. A new FPU name has to follow
    // this pattern to be classified.
    return value(element, armFpuType, configuration).endsWith(QLatin1String("D16"));
}

bool ARMPlatformProjectSystem::fpuIsSinglePrecision(ProjectElement *element, const QString &configuration)
{
    return value(element, armFpuType, configuration).contains(QLatin1String("-SP-"));
}

bool ARMPlatformProjectSystem::hasCMSE(ProjectElement *element, const QString &configuration)
{
    // The architecture is not checked, so a caller has to know that it is a v8-M one before
    // relying on the answer.
    return isYes(element, armV8MHasCmse, configuration);
}

bool ARMPlatformProjectSystem::hasMVE(ProjectElement *element, const QString &configuration)
{
    return value(element, armV81MMveType, configuration) != QLatin1String("None");
}

bool ARMPlatformProjectSystem::hasMonitorMode(ProjectElement *element, const QString &configuration)
{
    return isYes(element, armHasMonitorMode, configuration);
}

bool ARMPlatformProjectSystem::hasHypervisorMode(ProjectElement *element, const QString &configuration)
{
    return isYes(element, armHasHypervisorMode, configuration);
}

bool ARMPlatformProjectSystem::hasVectorCatch(ProjectElement *element, const QString &configuration)
{
    return isYes(element, armHasVectorCatch, configuration);
}

bool ARMPlatformProjectSystem::displayDCC(ProjectElement *element, const QString &configuration)
{
    return isYes(element, armDisplayDCC, configuration);
}

bool ARMPlatformProjectSystem::alternativeLdrDisassembly(ProjectElement *element, const QString &configuration)
{
    return isYes(element, debugAlternativeLdrDis, configuration);
}

QString ARMPlatformProjectSystem::debugIOImplementation(ProjectElement *element, const QString &configuration)
{
    return value(element, armDebugIOImplementation, configuration);
}

QString ARMPlatformProjectSystem::customCoprocessorDisassembly(ProjectElement *element, const QString &configuration)
{
    return value(element, debugCustomCpDis, configuration);
}

bool ARMPlatformProjectSystem::unalignedAccess(ProjectElement *element, const QString &configuration, bool &enabled)
{
    // The return value says whether the setting was understood, and enabled carries the answer.
    // "No" gives true with enabled false, while an unrecognised text gives false with enabled
    // false, so a caller must look at both. For "Auto" the architecture decides: v7M enables
    // unaligned access, v6M does not.
    enabled = false;
    const QString setting = value(element, armUnalignedAccess, configuration);
    if (setting == QLatin1String("Auto")) {
        const ARMArchitecture arch = architecture(element, configuration);
        enabled = !(arch == unknownArchitecture || arch == v4T || arch == v5TE || arch == v6M || arch == v8M_Baseline);
        return true;
    }
    if (setting == QLatin1String("Yes")) {
        enabled = true;
        return true;
    }
    return setting == QLatin1String("No");
}

bool ARMPlatformProjectSystem::isCoreTypeName(const QString &name)
{
    return armCoreType->enumeration().contains(name);
}

void ARMPlatformProjectSystem::setCoreType(ProjectElement *element, const QString &configuration,
                                           const QString &value)
{
    // The value goes through the owner's virtual setter, so that an override which reacts to a new
    // core type, as the one in ARMProjectSystem does, also runs.
    owner->setElementPropertyValue(element, armCoreType, configuration, value);
}

namespace {
QString withoutEnclosingQuotes(const QString &text)
{
    // One pair of quotes is removed, and only when both ends have one. For a quoted out.o, seven
    // characters long, mid(1, 5) leaves out.o; a text with a quote at just one end stays as it is.
    if (text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}
}

void ARMPlatformProjectSystem::setCMSEImportLibraryFileName(ProjectElement *element, const QString &configuration,
                                                            const QString &text)
{
    // The property holds the bare file name, without the quotes an option text may carry, because
    // buildStepTargetOptions later joins the expanded value directly to "-cmselib=".
    owner->setElementPropertyValue(element, armLinkerCmseImportLibraryFileName, configuration,
                                   withoutEnclosingQuotes(text));
}

void ARMPlatformProjectSystem::setCheckCMSEImportLibraryFileName(ProjectElement *element,
                                                                 const QString &configuration, const QString &text)
{
    owner->setElementPropertyValue(element, armLinkerCheckCmseImportLibraryFileName, configuration,
                                   withoutEnclosingQuotes(text));
}
