#pragma once
// The project system of cross builds with the suite's own toolchain distribution: where its GCC,
// Clang and binutils live, the compiler, assembler and linker variants, the run-time library,
// loader and debugger options. A processor family's project system derives from it.
#include "GCCProjectSystem.h"

#include <vector>

class ARMStepFiles;
class PlatformProjectSystem;

// Marks the systems whose command lines Clang can take as well as GCC; it holds nothing.
class ClangCompatibility
{
};

class TaviskGCCProjectSystem : public GCCProjectSystem, public ClangCompatibility
{
public:
    TaviskGCCProjectSystem(SystemMacros *systemMacros, const QString &templatesFile,
                           const QStringList &loadFileTypes, bool listCacheEnabled, ProjectSystemHelpers *helpers,
                           const QString &genericOptionsFile, const QString &corvelDirText);
    ~TaviskGCCProjectSystem() override;

    // The processor-family part that answers the platform questions for the element.
    virtual PlatformProjectSystem *platformProjectSystem(ProjectElement *element, const QString &configuration) = 0;

    // Build steps, in toolchain/arm/steps: every ARM tool is run directly (compiler proper, assembler,
    // linker, link-time optimisers), the standard libraries are named as files and a missing linker
    // script is generated from the project's memory description.
    void buildStepCommands(ProjectElement *element, const QString &configuration, int buildAction,
                           const QString &outputFile, const QString &outputPath, const QStringList &inputs,
                           Builder *builder, unsigned stepFlags, bool quiet, bool clean) override;

    // The distribution's programs: GNU ones from the toolchain directory, Clang and the LTO library from
    // the LLVM folder and the compiler driver from the installation; with an external GCC, its own names.
    void toolName(ProjectElement *element, const QString &configuration, MacroMap &macros) override;
    QString executableFileExtension(ProjectElement *element, const QString &configuration) override;
    void solutionLoaded(ProjectElement *solution) override;
    QString mapTemplateSourcePath(const QString &source) override;
    // Library places of older installations, rewritten by the processor family.
    void upgradeElementPaths(ProjectElement *element) override;
    QString upgradePath(const QString &text) override;
    QString platformName() override;
    unsigned targetId(ProjectElement *element, const QString &configuration) override;
    // The property classes each kind of node offers: the platform's first, then the toolchain's, without
    // those a build through an external GCC cannot use.
    void addCCompilerProperties(ProjectElement *element, const QString &configuration, ClassSet &classes) override;
    void addAssemblerProperties(ProjectElement *element, const QString &configuration,
                                ClassSet &classes) override;
    void addLinkerProperties(ProjectElement *element, const QString &configuration, ClassSet &classes) override;
    void addArchiverProperties(ProjectElement *element, const QString &configuration, ClassSet &classes) override;
    void addProjectTypeProperties(ProjectElement *element, const QString &configuration, ClassSet &classes,
                                  const QString &type) override;
    void addDebugProperties(ProjectElement *element, const QString &configuration, ClassSet &classes) override;
    void addExternalToolProperties(ProjectElement *element, const QString &configuration,
                                   ClassSet &classes) override;
    QString platformOutputFile(ProjectElement *element, const QString &configuration, bool absolute) override;
    bool mapFileName(ProjectElement *element, const QString &configuration, const QString &outputFile,
                           QString &path) override;
    bool platformOptionsUpToDate(ProjectElement *element, const QString &configuration,
                                 const QDateTime &targetTime, Builder *builder) override;
    bool compilesWithGCC(ProjectElement *element, const QString &configuration) override;
    bool runsRanlib(ProjectElement *element, const QString &configuration) override;
    bool propertyValueIfSet(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                            QString &value) override;
    bool usesModuleMapper(ProjectElement *element, const QString &configuration) override;
    bool linkerLogFileName(ProjectElement *element, const QString &configuration, QString &path) override;
    bool usesBrannocLinker(ProjectElement *element, const QString &configuration) override;

    // The compiler driver's own options for a compile, assemble or link (file: the link's output),
    // then the platform's target options; false when the target cannot be built.
    bool appendCompilerDriverOptions(ProjectElement *element, const QString &configuration, int buildAction,
                                     const QString &file, QStringList &options, Builder *builder);
    bool platformCompileOptions(ProjectElement *element, const QString &configuration, int buildAction,
                                const QString &outputFile, QStringList &arguments, Builder *builder) override;
    // The option list of the Brannoc toolchain's linker for one link.
    void appendBrannocLinkerOptions(ProjectElement *element, const QString &configuration,
                                    const QString &outputFile, QStringList &options);

    // How the element's sources are built, each from its raw Boolean: through an external GCC driver,
    // through the suite's compiler driver, or (neither) by running the front ends directly.
    bool usesExternalGcc(ProjectElement *element, const QString &configuration);
    // The stack, heap and debug-I/O sizes of the platform and the library cores to link, each
    // name=value; none when the project supplies no library symbols.
    QStringList linkerSymbols(ProjectElement *element, const QString &configuration) override;
    // The standard list, its installed library names corrected by the platform.
    QStringList linkLibraries(ProjectElement *element, const QString &configuration) override;
    bool usesCompilerDriver(ProjectElement *element, const QString &configuration);

    // The include, macro and dependency options of a front-end command, in GCC's (useGCC) or Clang's
    // dialect; without a dependency target no dependency options are written.
    void appendPreprocessorOptions(bool useGCC, ProjectElement *element, const QString &configuration, int kind,
                                   const QString &dependencyTarget, QStringList &options, bool absoluteDependencyPath,
                                   bool keepDependencyDirectory);
    // The driver form for external-GCC and compiler-driver builds, else the front-end form in GCC's dialect.
    void addPreprocessorOptions(ProjectElement *element, const QString &configuration, int kind,
                                const QString &dependencyTarget, QStringList &options, bool keepDirectory) override;
    // The front-end form for the element's own build action, whatever the toolchain choice.
    QStringList preprocessorOptions(ProjectElement *element, const QString &configuration) override;
    using GCCProjectSystem::preprocessorOptions;
    // The generic options of the kind for the variant, then its additional options; a link gets no generic ones.
    // A named options file that is missing is reported and ends the additional options; the command runs.
    void appendAdditionalOptions(bool useGCC, ProjectElement *element, const QString &configuration, int kind,
                                 QStringList &options, Builder *builder);

    QString preprocessCommand(ProjectElement *element, const QString &configuration, bool definitionsOnly,
                              const QString &requestedOutput, Builder *builder) override;
    // The front end with the platform's preprocessor target options and "-fsyntax-only".
    void syntaxCheckCommand(ProjectElement *element, const QString &configuration, Builder *builder) override;

    // The GCC list, single-threaded C++, the GNU version and the platform's Clang driver target options.
    QStringList clangArguments(ProjectElement *element, const QString &configuration) override;

    // Clang's bitcode objects and the precompiled header's output; every other name is the standard one.
    QString outputPathFor(int action, ProjectElement *element, const QString &configuration,
                           bool makeAbsolute) override;
    // The side files of a step that exist now: kept assembly and preprocessor output, listings, module
    // files, the generated script and its command file, indirect and link-time-optimisation files, the
    // linker log.
    void cleanFiles(ProjectElement *element, const QString &configuration, int action, const QString &output,
                    QStringList &files) override;
    // A step's outputs list the same side files as its clean.
    void additionalOutputFiles(ProjectElement *element, const QString &configuration, int action,
                               const QString &output, QStringList &files) override;
    // A relative path joined to the element's project directory.
    QString absoluteToProject(ProjectElement *element, const QString &path);
    // The direct-form commands: `gcc` selects GCC's compiler proper and assembler, otherwise
    // Clang's "-cc1" and "-cc1as" front ends. Each appends to the caller's list.
    void gnuVersionOptions(ProjectElement *element, const QString &configuration, QStringList &arguments);
    void codeGenerationOptions(bool gcc, ProjectElement *element, const QString &configuration,
                               QStringList &arguments);
    // A C compile (isC) or the preprocessing of an assembler source.
    void cc1CommandStart(bool gcc, ProjectElement *element, const QString &configuration, QStringList &arguments,
                         bool isC);
    void cc1plusCommandStart(bool gcc, ProjectElement *element, const QString &configuration,
                             QStringList &arguments);
    // The language standard of C or C++ sources, and C++'s exception and RTTI switches.
    void languageStandardOptions(bool gcc, ProjectElement *element, const QString &configuration, bool cpp,
                                 QStringList &arguments);
    void assemblerCommandStart(bool gcc, ProjectElement *element, const QString &configuration,
                               QStringList &arguments);
    // GCC's compiled interface, or Clang's precompiled module unless the compiler is GCC.
    QString moduleInterfaceFileName(ProjectElement *element, const QString &configuration) override;

    // An absolute path as it is; a relative one joined to the base directory and normalised.
    static QString makeAbsolutePath(const QString &path, const QString &baseDirectory);

    // Build macro descriptions, in creation order; the last three are not listed.
    MacroPropertyClass *libExtMacro = nullptr;
    MacroPropertyClass *libArchMacro = nullptr;
    MacroPropertyClass *libEndianExtMacro = nullptr;
    MacroPropertyClass *asMacro = nullptr;
    MacroPropertyClass *cc1Macro = nullptr;
    MacroPropertyClass *clangMacro = nullptr;
    MacroPropertyClass *cc1plusMacro = nullptr;
    MacroPropertyClass *libltoMacro = nullptr;
    MacroPropertyClass *ldMacro = nullptr;
    MacroPropertyClass *lto1Macro = nullptr;
    MacroPropertyClass *sasmMacro = nullptr;
    MacroPropertyClass *sccMacro = nullptr;
    MacroPropertyClass *slinkMacro = nullptr;

    // Memory access names whose padding and alignment the alternative linker can be told.
    QStringList padSectionNames;
    QStringList alignSectionNames;

    // Tool variants, code generation and the linkers.
    PropertyClass *armSupplyAbsoluteFilePath = nullptr;
    PropertyClass *armLinkerAdditionalOutputFileGapFill = nullptr;
    PropertyClass *armLinkerVariant = nullptr;
    PropertyClass *armKeepAssembly = nullptr;
    PropertyClass *cAsmAdditionalOptions = nullptr;
    PropertyClass *armKeepPreprocessorOutput = nullptr;
    PropertyClass *armCompilerVariant = nullptr;
    PropertyClass *armAssemblerVariant = nullptr;
    PropertyClass *armLinkerGapFill = nullptr;
    PropertyClass *clangRelocationModel = nullptr;
    PropertyClass *clangMachineOutliner = nullptr;
    PropertyClass *clangGnuVersion = nullptr;
    PropertyClass *clangThreadModel = nullptr;
    PropertyClass *generateStackSizes = nullptr;
    PropertyClass *linkerLogFile = nullptr;
    PropertyClass *linkerSupplyMemorySegments = nullptr;
    PropertyClass *linkKeepLtoFiles = nullptr;
    PropertyClass *ltoAdditionalOptions = nullptr;
    PropertyClass *linkSectionHeaders = nullptr;
    PropertyClass *linkDedupeCode = nullptr;
    PropertyClass *linkDedupeData = nullptr;
    PropertyClass *linkInline = nullptr;
    PropertyClass *linkListAllUndefineds = nullptr;
    PropertyClass *linkMergeSections = nullptr;
    PropertyClass *linkMergeStrings = nullptr;
    PropertyClass *linkMapFile = nullptr;
    PropertyClass *linkMapFileFormat = nullptr;
    // One per entry of the access-name lists, in list order.
    std::vector<PropertyClass *> padSectionOptions;
    std::vector<PropertyClass *> alignSectionOptions;
    // Tool sources, the run-time library, the loader and the debugger.
    PropertyClass *useExternalGcc = nullptr;
    PropertyClass *useCompilerDriver = nullptr;
    PropertyClass *armPreprocessAssemblyCode = nullptr;
    PropertyClass *libraryIoType = nullptr;
    PropertyClass *libraryHeapType = nullptr;
    PropertyClass *libraryHeapLocking = nullptr;
    PropertyClass *libraryLocales = nullptr;
    PropertyClass *debugLoadFileOffset = nullptr;
    PropertyClass *debugIgnoreDebugAranges = nullptr;
    PropertyClass *debugIgnoreDebugFrame = nullptr;
    PropertyClass *debugLoadSections = nullptr;
    PropertyClass *debugLoadFileOffsetLimit = nullptr;
    PropertyClass *debugRestrictMemoryAccess = nullptr;
    PropertyClass *reservedMemberName = nullptr;
    PropertyClass *debugTypeFile = nullptr;
    PropertyClass *debugTypeFile2 = nullptr;
    PropertyClass *debugMemoryUploadPageSize = nullptr;
    PropertyClass *debugEnableRTT = nullptr;
    PropertyClass *debugRTTCB = nullptr;
    PropertyClass *debugRTTChannel = nullptr;
    PropertyClass *debugStackPointerStart = nullptr;
    PropertyClass *compilerSupplyEditorInputCharset = nullptr;
    PropertyClass *compilerSupplyEditorExecuteCharset = nullptr;
    PropertyClass *brannocCcfrontNoUnsupportedArchitecture = nullptr;
    PropertyClass *linkerTreatLibrariesAsObjectFiles = nullptr;
    PropertyClass *linkDsoHandleValue = nullptr;
    PropertyClass *linkSupplyLibraryLinkerSymbols = nullptr;

private:
    // Build-step helpers; a StepFiles names the step's files the way its commands give them.
    friend class ARMStepFiles;
    void compileStep(const ARMStepFiles &files, int buildAction, const QStringList &inputs);
    void assembleStep(const ARMStepFiles &files, const QStringList &inputs);
    void linkStep(const ARMStepFiles &files, const QStringList &inputs, unsigned stepFlags);
    // Leaves the optimised object as the only library and the link list as the indirect file.
    void linkTimeOptimizationStep(const ARMStepFiles &files, QStringList &libraries, QString &indirectFile,
                                  QStringList &temporaries);
    void clangFrontEndStart(ProjectElement *element, const QString &configuration, QStringList &arguments);
    void diagnosticsOptions(bool gcc, ProjectElement *element, const QString &configuration,
                            QStringList &arguments);
    // The C front end for C and assembly sources, the C++ one for every other kind.
    void frontEndProgram(bool useGCC, ProjectElement *element, const QString &configuration, int kind,
                         QStringList &command);
    void createOptions();
    void createSectionOptions();
    void createMacroDescriptions();
};
