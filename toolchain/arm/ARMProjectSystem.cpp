#include "ARMProjectSystem.h"
#include "ProjectElement.h"
#include "ProjectPropertyClass.h"
#include "PropertyClass.h"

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
    platform = this;
    platformClass->setDefaultValue(QStringLiteral("ARM"));
}

ARMProjectSystem::~ARMProjectSystem() = default;

void ARMProjectSystem::setElementPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                               const QString &configuration, const QString &value)
{
    StandardProjectSystem::setElementPropertyValue(element, propertyClass, configuration, value);
    // A core that is none of the choices leaves the architecture alone: the build names the core.
    if (propertyClass != armCoreType || !armCoreType->isValidValue(value))
        return;
    const ARMArchitecture architecture = armCoreArchitecture(armCoreFromName(value));
    StandardProjectSystem::setElementPropertyValue(element, armArchitecture, configuration,
                                                   armArchitectureName(architecture));
    if (getPropertyValue(element, armInstructionSet, configuration) != QLatin1String("None"))
        return;
    StandardProjectSystem::setElementPropertyValue(
        element, armInstructionSet, configuration,
        armArchitectureHasARMState(architecture) ? QStringLiteral("ARM") : QStringLiteral("Thumb"));
}

bool ARMProjectSystem::isLoaderConfiguration(ProjectElement *configurationElement)
{
    QString loaderFile;
    if (!configurationElement || !configurationElement->hasAttribute(kLoaderFilePath, loaderFile))
        return false;
    return StandardProjectSystem::isLoaderConfiguration(configurationElement);
}

void ARMProjectSystem::initializeLoaderConfiguration(ProjectElement *configurationElement)
{
    configurationElement->setAttribute(kLoaderFilePath, QString());
}

PlatformProjectSystem *ARMProjectSystem::platformProjectSystem(ProjectElement *, const QString &)
{
    return platform;
}

bool ARMProjectSystem::linkOptions(ProjectElement *element, const QString &configuration, QStringList &options)
{
    const bool cmse = takeCMSELinkOptions(element, configuration, options);
    return GCCProjectSystem::linkOptions(element, configuration, options) || cmse;
}
