/*
 * Adapts the GCC project system to ARM by letting one object serve both as the project system and
 * as its own platform back end. Property writes go to the base class first, and choosing a core
 * then brings the architecture and instruction set into line with it. Linker options for CMSE
 * import libraries are turned into project settings before the GCC base class sees the rest. For
 * the language server, the GCC compile command is rebuilt as a Clang command, with the target
 * options supplied by the platform side.
 */
#include "ARMProjectSystem.h"
#include "MacroMaps.h"
#include "PlatformProjectSystem.h"
#include "ProjectElement.h"
#include "ProjectPropertyClass.h"
#include "PropertyClass.h"
#include "SystemMacros.h"

namespace {
const QString kLoaderFilePath = QStringLiteral("arm_target_flash_loader_file_path");
}

ARMProjectSystem::ARMProjectSystem(SystemMacros &systemMacros, const QString &templatesFile,
                                   const QStringList &loadFileTypes, bool dependencyCache, bool cortexMOnly,
                                   ProjectSystemHelpers *helpers, const QString &genericOptionsFile,
                                   const QString &toolRoot)
    : TaviskGCCProjectSystem(&systemMacros, templatesFile, loadFileTypes, dependencyCache, helpers,
                             genericOptionsFile, toolRoot),
      ARMPlatformProjectSystem(this, cortexMOnly)
{
    applyDefaultValues();
    // The platform is this same object seen through its ARMPlatformProjectSystem base, so it must
    // not be deleted separately. platformProjectSystem and updateStackSizePropertyTexts both go
    // through this pointer.
    platform = this;
    platformClass->setDefaultValue(QStringLiteral("ARM"));
}

ARMProjectSystem::~ARMProjectSystem() = default;

void ARMProjectSystem::setElementPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                               const QString &configuration, const QString &value)
{
    // The value is stored for every property before any core handling, so the early returns below
    // never lose the write.
    StandardProjectSystem::setElementPropertyValue(element, propertyClass, configuration, value);
    // A text that names no core ("None" among them) leaves the architecture and instruction set as they
    // were: the unknown architecture's name is no choice of "arm_architecture", and the build refuses it.
    if (propertyClass != armCoreType)
        return;
    const ARMCoreType core = armCoreFromName(value);
    if (core == unknownCoreType)
        return;
    const ARMArchitecture architecture = armCoreArchitecture(core);
    StandardProjectSystem::setElementPropertyValue(element, armArchitecture, configuration,
                                                   armArchitectureName(architecture));
    // Only an instruction set still reading "None" is filled in; an explicit choice survives a
    // change of core. With "None", a core whose architecture has no ARM state gets "Thumb", and
    // one that has it gets "ARM".
    if (getPropertyValue(element, armInstructionSet, configuration) != QLatin1String("None"))
        return;
    StandardProjectSystem::setElementPropertyValue(
        element, armInstructionSet, configuration,
        armArchitectureHasARMState(architecture) ? QStringLiteral("ARM") : QStringLiteral("Thumb"));
}

bool ARMProjectSystem::isLoaderConfiguration(ProjectElement *configurationElement)
{
    QString loaderFile;
    // Only the presence of the attribute counts here; the path read into loaderFile is not
    // examined. The null check comes first because the element is dereferenced next.
    if (!configurationElement || !configurationElement->hasAttribute(kLoaderFilePath, loaderFile))
        return false;
    return StandardProjectSystem::isLoaderConfiguration(configurationElement);
}

void ARMProjectSystem::initialiseLoaderConfiguration(ProjectElement *configurationElement)
{
    configurationElement->setAttribute(kLoaderFilePath, QString());
}

PlatformProjectSystem *ARMProjectSystem::platformProjectSystem(ProjectElement *, const QString &)
{
    return platform;
}

void ARMProjectSystem::updateStackSizePropertyTexts(ProjectElement *element, const QString &configuration,
                                                    const PropertyClass *propertyClass)
{
    platform->updateStackSizePropertyTexts(element, configuration, propertyClass);
}

// Consumes the CMSE arguments it recognises and returns true if it took one or the base class
// reports true.
bool ARMProjectSystem::linkOptions(ProjectElement *element, const QString &configuration, QStringList &options)
{
    const QString outPrefix = QStringLiteral("--out-implib=");
    const QString inPrefix = QStringLiteral("--in-implib=");
    const QString wl = QStringLiteral("-Wl,");
    // Takes one linker argument; false for one that is no CMSE option.
    const auto take = [&](const QString &argument) {
        // Accepted without storing anything; the file names come from the two prefixed options.
        if (argument == QLatin1String("--cmse-implib"))
            return true;
        if (argument.startsWith(outPrefix)) {
            setCMSEImportLibraryFileName(element, configuration, argument.mid(outPrefix.size()));
            return true;
        }
        if (argument.startsWith(inPrefix)) {
            setCheckCMSEImportLibraryFileName(element, configuration, argument.mid(inPrefix.size()));
            return true;
        }
        return false;
    };
    bool taken = false;
    for (int i = 0; i < options.size(); ++i) {
        QString &entry = options[i];
        if (entry.startsWith(wl) && take(entry.mid(wl.size()))) {
            // Consumed entries are blanked rather than removed, so indexes stay valid during the
            // loop and the base class receives empty strings in their place.
            entry.clear();
            taken = true;
        } else if (entry == QLatin1String("-Xlinker") && i + 1 < options.size()) {
            if (take(options[i + 1])) {
                options[i].clear();
                options[i + 1].clear();
                taken = true;
            }
            // Skips the argument even when it was not taken, so it is not examined again as an
            // option of its own.
            ++i;
        }
    }
    // The base call stands on the left of || so that it runs even when taken is already true.
    return GCCProjectSystem::linkOptions(element, configuration, options) || taken;
}

QStringList ARMProjectSystem::languageServerCommand(ProjectElement *element, const QString &configuration)
{
    // The GCC command is the source of the remaining flags; if it is empty there is nothing to
    // translate and the empty list is returned.
    const QStringList command = compileCommand(element, configuration);
    if (command.isEmpty())
        return command;
    PlatformProjectSystem *target = platformProjectSystem(element, configuration);
    QStringList gccTarget;
    // Collects the target options in GCC form purely as a filter, because Clang gets its own form
    // from clangDriverTargetOptions.
    target->compilerTargetOptions(true, element, configuration, gccTarget);
    const bool cpp = buildActionFor(element, configuration, 0) == CompileCpp;
    QStringList result{systemMacros->replaceMacros(
        MacroMap(), corvelDirText + (cpp ? QStringLiteral("/llvm/bin/clang++$(HostEXE)") : QStringLiteral("/llvm/bin/clang$(HostEXE)")),
        true, true)};
    target->clangDriverTargetOptions(element, configuration, result);
    // Clang's own headers stay; the host's give way to the suite's C library.
    result << QStringLiteral("-nostdlibinc") << QStringLiteral("-isystem")
           << systemMacros->replaceMacros(MacroMap(), corvelDirText + QStringLiteral("/include"), true, true);
    // The compiler driver of the build defines these itself.
    target->predefinedMacros(element, configuration, result);
    // mid(1) drops the GCC executable, already replaced by the Clang path. Arguments are compared
    // as whole strings: if gccTarget holds "-mthumb", each "-mthumb" in the command is dropped,
    // while the others pass through clangSpelling in their original order.
    for (const QString &argument : command.mid(1))
        if (!gccTarget.contains(argument))
            result << clangSpelling(argument);
    return result;
}
