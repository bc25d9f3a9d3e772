#pragma once
// The project system of ARM projects: the maker's GCC/Clang toolchain half joined with the ARM
// platform half that answers every processor-family question.
#include "ARMPlatformProjectSystem.h"
#include "TaviskGCCProjectSystem.h"

class ARMStepFiles;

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
    bool setPropertiesFromToolchainOptions(ProjectElement *element, const QString &configuration,
                                           QStringList &options) override;

    // Build steps, in toolchain/arm/steps: every ARM tool is run directly (compiler proper, assembler,
    // linker, link-time optimisers), the standard libraries are named as files and a missing linker
    // script is generated from the project's memory description.
    void buildStepCommands(ProjectElement *element, const QString &configuration, int buildAction,
                           const QString &outputFile, const QString &outputPath, const QStringList &inputs,
                           Builder *builder, unsigned stepFlags, bool quiet, bool clean) override;
    // The build's compile command as the suite's Clang gives it: the target, Clang's form of the target
    // options and the suite's headers in place of the host's.
    QStringList languageServerCommand(ProjectElement *element, const QString &configuration) override;
    // The link's name=value definitions: stack, heap and debug I/O, then the formatted-I/O cores.
    QStringList linkerSymbols(ProjectElement *element, const QString &configuration) override;
    QStringList additionalSymbolDefinitions(ProjectElement *element, const QString &configuration) override;
    // The options of the Brannoc toolchain's linker for one link.
    void appendBrannocLinkerOptions(ProjectElement *element, const QString &configuration, const QString &outputFile,
                                    QStringList &options) override;

private:
    ARMPlatformProjectSystem *platform = nullptr;

    // Build-step helpers; a StepFiles names the step's files the way its commands give them.
    friend class ARMStepFiles;
    void compileStep(const ARMStepFiles &files, int buildAction, const QStringList &inputs);
    void assembleStep(const ARMStepFiles &files, const QStringList &inputs);
    void linkStep(const ARMStepFiles &files, const QStringList &inputs, unsigned stepFlags);
    // Leaves the optimised object as the only library and the link list as the indirect file.
    void linkTimeOptimization(const ARMStepFiles &files, QStringList &libraries, QString &indirectFile,
                              QStringList &temporaries);
};
