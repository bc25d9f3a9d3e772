#pragma once
// The project system of ARM projects: the maker's GCC/Clang toolchain half joined with the ARM
// platform half that answers every processor-family question.
#include "ARMPlatformProjectSystem.h"
#include "TaviskGCCProjectSystem.h"

class ARMProjectSystem : public TaviskGCCProjectSystem, public ARMPlatformProjectSystem
{
public:
    // The macro table and the helpers are not owned and must outlive the project system; toolRoot is
    // the directory below which the suite's own tools lie, kept unexpanded.
    ARMProjectSystem(SystemMacros &systemMacros, const QString &templatesFile, const QStringList &loadFileTypes,
                     bool dependencyCache, bool cortexMOnly, ProjectSystemHelpers *helpers,
                     const QString &genericOptionsFile, const QString &toolRoot);
    ~ARMProjectSystem() override;

    using StandardProjectSystem::setElementPropertyValue;
    // A new core type also stores its architecture and settles an instruction set of "None".
    void setElementPropertyValue(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                                 const QString &value) override;
    // Only a configuration carrying the loader-file attribute is put to the standard test.
    bool isLoaderConfiguration(ProjectElement *configurationElement) override;
    void initialiseLoaderConfiguration(ProjectElement *configurationElement) override;
    PlatformProjectSystem *platformProjectSystem(ProjectElement *element, const QString &configuration) override;
    // The main window's preparation of a listed property: the platform part sets the stack-size texts.
    void updateStackSizePropertyTexts(ProjectElement *element, const QString &configuration,
                                      const PropertyClass *propertyClass);
    // The CMSE import-library options of the list go into their properties before the GCC options are read.
    bool linkOptions(ProjectElement *element, const QString &configuration, QStringList &options) override;

    // The build's compile command as the suite's Clang gives it: the target, Clang's form of the target
    // options and the suite's headers in place of the host's.
    QStringList languageServerCommand(ProjectElement *element, const QString &configuration) override;
    // The link's name=value definitions: stack, heap and debug I/O, then the formatted-I/O cores.
    QStringList linkerSymbols(ProjectElement *element, const QString &configuration) override;
    QStringList additionalSymbolDefinitions(ProjectElement *element, const QString &configuration) override;

private:
    ARMPlatformProjectSystem *platform = nullptr;
};
