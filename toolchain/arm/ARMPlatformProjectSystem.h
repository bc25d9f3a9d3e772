/*
 * Holds the ARM property classes of one project system and offers the queries and option builders
 * that read them. The constructor builds the classes and ties them to the owner; the destructor
 * withdraws them, so an object has to live inside its owner's lifetime. After that a call names an
 * element and a configuration, and the answer is worked out from the property values found there.
 * The architecture comes early on that path, since the floating-point ABI and the library name
 * depend on it. The raw class pointers are views into ownedClasses, which does the deleting.
 */
#pragma once
// The ARM half of the ARM project system: the ARM project properties and everything that turns
// them into target options, macros, library names, runtime libraries and link definitions.
#include "ARMArchitecture.h"
#include "PlatformProjectSystem.h"

#include <memory>
#include <vector>

// Forward declarations are enough while the header only holds pointers to these types. A source
// file that calls their methods, or converts such a pointer to PropertyClass *, has to include the
// full definition.
class ARMLinkerStackSizePropertyClass;
class MacroPropertyClass;
class ProjectPropertyClass;
class StandardProjectSystem;

class ARMPlatformProjectSystem : public PlatformProjectSystem
{
public:
    // The owner is the project system whose properties are read and with which the classes are
    // registered; with cortexMOnly the choices offer Cortex-M targets only.
    ARMPlatformProjectSystem(StandardProjectSystem *owner, bool cortexMOnly);
    // Reaches into the owner to withdraw the classes, so the owner must still be alive and usable
    // when this runs.
    ~ARMPlatformProjectSystem() override;

    bool checkCapability(ProjectElement *element, const QString &configuration, Builder *builder) override;
    void addRuntimeLibraries(ProjectElement *element, const QString &configuration, const QString &libraryDirectory,
                             QStringList &files, Builder *builder) override;
    bool linkPropertiesUpToDate(ProjectElement *element, const QString &configuration, const QDateTime &outputTime,
                                QString &reason) override;
    QStringList linkerSymbolDefinitions(ProjectElement *element, const QString &configuration) override;
    void linkerTargetOptions(ProjectElement *element, const QString &configuration, QStringList &options) override;
    void compilerTargetOptions(bool useGCC, ProjectElement *element, const QString &configuration,
                               QStringList &options) override;
    void assemblerTargetOptions(bool useGCC, ProjectElement *element, const QString &configuration,
                                QStringList &options) override;
    void preprocessorTargetOptions(bool useGCC, ProjectElement *element, const QString &configuration,
                                   QStringList &options) override;
    // Appends to the list and leaves what the caller has already put there. The entries are
    // finished command-line options such as "-D__QUENMARK_ARM", not bare macro names, and an
    // include option can be among them.
    void predefinedMacros(ProjectElement *element, const QString &configuration, QStringList &options) override;
    void ltoBridgeTargetOptions(ProjectElement *element, const QString &configuration, QStringList &options) override;
    bool buildStepTargetOptions(ProjectElement *element, const QString &configuration, int stepKind,
                                QStringList &options, Builder *builder) override;
    void addCodeGenerationPropertyClasses(ProjectElement *element, const QString &configuration,
                                          ClassSet &classes) override;
    void addCompilerPropertyClasses(ProjectElement *element, const QString &configuration,
                                    ClassSet &classes) override;
    void addLinkerPropertyClasses(ProjectElement *element, const QString &configuration, ClassSet &classes) override;
    void addLibraryPropertyClasses(ProjectElement *element, const QString &configuration, ClassSet &classes) override;
    void addDebuggerPropertyClasses(ProjectElement *element, const QString &configuration,
                                    ClassSet &classes) override;
    void addTargetDescriptionPropertyClasses(ProjectElement *element, const QString &configuration,
                                             ClassSet &classes) override;
    void addBuildMacros(ProjectElement *element, const QString &configuration, MacroMap &macros) override;
    void clangDriverTargetOptions(ProjectElement *element, const QString &configuration,
                                  QStringList &options) override;
    void adjustLinkerInputFiles(ProjectElement *element, const QString &configuration, QStringList &files) override;
    QString cmseImportLibraryFile(ProjectElement *element, const QString &configuration, bool absolute) override;
    void upgradeLibraryPaths(ProjectElement *element) override;
    QString upgradeLibraryPathText(const char *text) override;
    QString platformName() override;
    int platformFlags() override;
    QString executableExtension(ProjectElement *element, const QString &configuration) override;
    QString libraryConfigurationName(ProjectElement *element, const QString &configuration) override;

    // Queries of an element's ARM target; the core type decides over the architecture property.
    ARMArchitecture architecture(ProjectElement *element, const QString &configuration);
    ARMCoreType coreType(ProjectElement *element, const QString &configuration);
    // Big-endian ("Big" or "BE-8").
    bool endianness(ProjectElement *element, const QString &configuration);
    bool propertyIsBE8(ProjectElement *element, const QString &configuration);
    // "Soft" where the architecture has no FP registers or the property says "None", else the property.
    QString effectiveFPABI(ProjectElement *element, const QString &configuration, ARMArchitecture architecture);
    QString instructionSet(ProjectElement *element, const QString &configuration);
    bool hasFPU(ProjectElement *element, const QString &configuration);
    bool fpuIsD16(ProjectElement *element, const QString &configuration);
    bool fpuIsSinglePrecision(ProjectElement *element, const QString &configuration);
    bool hasCMSE(ProjectElement *element, const QString &configuration);
    bool hasMVE(ProjectElement *element, const QString &configuration);
    bool hasMonitorMode(ProjectElement *element, const QString &configuration);
    bool hasHypervisorMode(ProjectElement *element, const QString &configuration);
    bool hasVectorCatch(ProjectElement *element, const QString &configuration);
    bool displayDCC(ProjectElement *element, const QString &configuration);
    bool alternativeLdrDisassembly(ProjectElement *element, const QString &configuration);
    QString debugIOImplementation(ProjectElement *element, const QString &configuration);
    QString customCoprocessorDisassembly(ProjectElement *element, const QString &configuration);
    // False for a value that is none of "Yes", "No" and "Auto"; `enabled` tells the setting.
    bool unalignedAccess(ProjectElement *element, const QString &configuration, bool &enabled);
    bool isCoreTypeName(const QString &name);
    void setCoreType(ProjectElement *element, const QString &configuration, const QString &value);
    // One pair of double quotes round the whole name is dropped.
    void setCMSEImportLibraryFileName(ProjectElement *element, const QString &configuration, const QString &text);
    void setCheckCMSEImportLibraryFileName(ProjectElement *element, const QString &configuration,
                                           const QString &text);
    // Gives the stack-size class the texts for the element's architecture; other classes are left alone.
    void updateStackSizePropertyTexts(ProjectElement *element, const QString &configuration,
                                      const PropertyClass *propertyClass);

    // GCC-style target options; compiler mode adds "-mcpu=", "-mabi=" and the compile-only options.
    void gccArchitectureOptions(ProjectElement *element, const QString &configuration, QStringList &options,
                                bool compilerMode);
    void gccTargetOptions(ProjectElement *element, const QString &configuration, QStringList &options,
                          bool compilerMode);
    // The target part of a Clang front-end command; compiler mode adds "-mcmse" and the float-ABI group.
    void clangTargetOptions(ProjectElement *element, const QString &configuration, QStringList &options,
                            bool compilerMode);

    // Not owned. The pointer is needed from the constructor to the destructor and is const,
    // because the classes are registered with this one owner and could not follow a change of it.
    StandardProjectSystem *const owner;

    // Code generation.
    PropertyClass *armArchitecture = nullptr;
    // The members typed ProjectPropertyClass are those that also receive pairs of compiler option
    // and property value, for example "-mthumb" and "Thumb". Settings without such a pair are
    // plain PropertyClass objects.
    ProjectPropertyClass *armCoreType = nullptr;
    ProjectPropertyClass *armEndian = nullptr;
    ProjectPropertyClass *armFpuType = nullptr;
    // Both Advanced SIMD classes exist in either edition, so the pointers are valid after
    // construction, but they are registered with the owner only when cortexMOnly is false.
    PropertyClass *armAdvancedSIMDType = nullptr;
    PropertyClass *armAdvancedSIMDAutoVectorize = nullptr;
    ProjectPropertyClass *armFpAbi = nullptr;
    ProjectPropertyClass *armAbi = nullptr;
    // Besides the offered choices a stored "ARM64" is accepted, so code that tests this value must
    // not assume that it is either ARM or Thumb.
    ProjectPropertyClass *armInstructionSet = nullptr;
    PropertyClass *armCm0HasSmallMultiplier = nullptr;
    // Affects linking as well as compiling: for v7A and v7R it adds "_IDIV" to the architecture
    // word of the library name.
    PropertyClass *armV7HasDivideInstructions = nullptr;
    ProjectPropertyClass *armV8MHasCmse = nullptr;
    // Selects between the "V8M Mainline DSP" and "V8M Mainline" libraries, and is consulted for
    // the library name only when the architecture is v8M_Mainline.
    PropertyClass *armV8MHasDsp = nullptr;
    PropertyClass *armV81MMveType = nullptr;
    PropertyClass *armV81MHasPacbti = nullptr;
    PropertyClass *armV8AArchitectureExtension = nullptr;
    PropertyClass *armV8AHasCrc = nullptr;
    PropertyClass *armV8AHasCrypto = nullptr;
    PropertyClass *armV8AHasFp16 = nullptr;
    PropertyClass *armV8AHasFp16fml = nullptr;
    PropertyClass *armV8AHasBf16 = nullptr;
    PropertyClass *armV8AHasI8mm = nullptr;
    ProjectPropertyClass *armUnalignedAccess = nullptr;
    ProjectPropertyClass *armTlsModel = nullptr;
    ProjectPropertyClass *armFp16Format = nullptr;
    // The ARM64 settings are registered in both editions. With the "ilp32" data model the name of
    // a 64-bit library gets the extra word "ILP32".
    PropertyClass *arm64Abi = nullptr;
    PropertyClass *arm64CodeModel = nullptr;
    PropertyClass *arm64OutlineAtomics = nullptr;
    PropertyClass *arm64StrictAlign = nullptr;

    // Unregistered copies for the debugger page.
    PropertyClass *targetInstructionSet = nullptr;
    // Each copy is taken from the finished class above it in this list of members, so a later
    // change to the original's choices does not reach the copy.
    PropertyClass *targetArchitecture = nullptr;
    PropertyClass *targetCoreType = nullptr;
    PropertyClass *targetEndian = nullptr;
    PropertyClass *targetFpuType = nullptr;
    PropertyClass *targetV8MHasCmse = nullptr;
    PropertyClass *targetV81MMveType = nullptr;

    // Debugger.
    PropertyClass *armDebugIOImplementation = nullptr;
    // The debugger classes are registered with the owner but entered in no build action's set, as
    // they describe the debugging session and not the build output.
    PropertyClass *armDisplayDCC = nullptr;
    PropertyClass *debugAlternativeLdrDis = nullptr;
    PropertyClass *debugCustomCpDis = nullptr;
    PropertyClass *armHasMonitorMode = nullptr;
    PropertyClass *armHasHypervisorMode = nullptr;
    PropertyClass *armHasVectorCatch = nullptr;
    PropertyClass *armNumInterruptPriorityBits = nullptr;
    PropertyClass *armInterruptNames = nullptr;

    // Chooses the lists, some defaults and the long texts while the classes are being built. It is
    // const because nothing rebuilds the classes afterwards.
    const bool cortexMOnly;

    // Long calls, libraries and runtime memory.
    PropertyClass *armLongCalls = nullptr;
    // "Default" is a real stored value here and means that the instruction set is used; resolve it
    // with libraryInstructionSet before comparing.
    PropertyClass *armLibraryInstructionSet = nullptr;
    PropertyClass *armLibraryOptimization = nullptr;
    // Offers the architecture's own choices plus "Default", and accepts the same unoffered
    // spellings as armArchitecture.
    PropertyClass *armLibraryArchitecture = nullptr;
    // Has a type of its own because its short and long texts start empty and are supplied per
    // element by updateStackSizePropertyTexts.
    ARMLinkerStackSizePropertyClass *armLinkerStackSize = nullptr;
    PropertyClass *armLinkerIrqStackSize = nullptr;
    PropertyClass *armLinkerFiqStackSize = nullptr;
    PropertyClass *armLinkerSvcStackSize = nullptr;
    PropertyClass *armLinkerAbtStackSize = nullptr;
    PropertyClass *armLinkerUndStackSize = nullptr;
    // Belongs to the compile and assemble sets as well as the link set, because sources can see
    // the size through a macro.
    PropertyClass *armLinkerHeapSize = nullptr;
    PropertyClass *armLinkDebugioType = nullptr;
    PropertyClass *armLinkerProcessStackSize = nullptr;
    PropertyClass *armLinkerCmseImportLibraryFileName = nullptr;
    PropertyClass *armLinkerCheckCmseImportLibraryFileName = nullptr;
    PropertyClass *clangMergeGlobals = nullptr;
    // Belongs to the link set too: it decides whether the library name contains "STOP".
    PropertyClass *stackOverflowPrevention = nullptr;
    PropertyClass *armTargetDeviceName = nullptr;

    // Descriptions of the build macros addBuildMacros defines.
    MacroPropertyClass *coreTypeMacro = nullptr;
    // These objects only describe the macros. They are listed in the owner's buildMacroClasses and
    // must be removed from there before they are deleted, so a new member also has to be added to
    // the destructor's list.
    MacroPropertyClass *archMacro = nullptr;
    MacroPropertyClass *arch2Macro = nullptr;
    MacroPropertyClass *fpuMacro = nullptr;
    MacroPropertyClass *fpu2Macro = nullptr;
    MacroPropertyClass *fpu3Macro = nullptr;
    MacroPropertyClass *endianMacro = nullptr;
    MacroPropertyClass *fpabiMacro = nullptr;
    MacroPropertyClass *deviceNameMacro = nullptr;

private:
    // Has to run before the next two: the debugger page copies classes made here, and the library
    // architecture takes over the choices of armArchitecture.
    void createCodeGenerationProperties();
    void createDebuggerProperties();
    void createLibraryProperties();
    void createBuildMacroDescriptions();
    // Sets defaults on classes that belong to the owner, which it looks up by name; none of them
    // is created in this class.
    void collectDefaultValues();
    // Takes ownership and hands back the same pointer with its exact type. The template's body is
    // in the source file that creates the properties, so it can be used only there.
    template <class Class> Class *keep(Class *propertyClass);
    // Registers the class and enters it in the sets of the build actions.
    void enter(PropertyClass *propertyClass, std::initializer_list<int> buildActions);

    // The unexpanded value, compared by callers exactly.
    QString value(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration);
    bool isYes(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration);
    // A property of the toolchain half, reached by name; a null text when it is not registered.
    QString ownerValue(ProjectElement *element, const char *name, const QString &configuration);
    QString expandedValue(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration);
    // The library instruction set, "Default" standing for the instruction set.
    QString libraryInstructionSet(ProjectElement *element, const QString &configuration);
    void architectureExtensions(ProjectElement *element, const QString &configuration, QString &entry);
    void cortexMVariant(ProjectElement *element, const QString &configuration, QStringList &options);
    void clangFeatures(ProjectElement *element, const QString &configuration, QStringList &options,
                       bool compilerMode, ARMArchitecture architecture, ARMCoreType core);
    QStringList clangFPUFeatures(ProjectElement *element, const QString &configuration,
                                 ARMArchitecture architecture, ARMCoreType core, const QString &fpABI);
    QString stackSizeText(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration);

    // Deletes through PropertyClass, so the derived classes rely on a virtual destructor. Members
    // are destroyed after the destructor's body has run, which is why that body can still use the
    // classes while it withdraws them.
    std::vector<std::unique_ptr<PropertyClass>> ownedClasses;
};
