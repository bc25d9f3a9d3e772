#pragma once
// The project system of projects built with a GCC or Clang toolchain and the GNU binutils: the
// GCC/Clang options schema, the toolchain's program macros and its answers to the build's questions.
#include "ProjectPropertyClass.h"
#include "StandardProjectSystem.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <initializer_list>
#include <set>

class Builder;
class MacroPropertyClass;

class GCCProjectSystem : public StandardProjectSystem
{
public:
    // The base receives the macros, templates file, load-file types, cache flag, generic options
    // file, helpers and installation directory; the rest sets the defaults of the toolchain's options.
    GCCProjectSystem(SystemMacros *systemMacros, const QString &templatesFile, const QString &executableExtension,
                     const QStringList &loadFileTypes, const QString &toolchainDirectory, bool requiresStartGroup,
                     bool removeUnusedSymbols, bool generateBreakpadSymbols, bool useIndirectFiles, bool mapFile,
                     bool listCacheEnabled, ProjectSystemHelpers *helpers, const QString &genericOptionsFile,
                     const QString &corvelDirText);
    ~GCCProjectSystem() override;

    QString objectFileExtension() override;
    QString libraryFileExtension() override;
    QString executableFileExtension(ProjectElement *element, const QString &configuration) override;
    QString platformName() override;
    unsigned targetId(ProjectElement *element, const QString &configuration) override;
    bool isCOrCxxSource(ProjectElement *element, const QString &configuration) override;
    // A file whose build action compiles it as C or C++.
    bool isCompilable(ProjectElement *element, const QString &configuration) override;
    // Directory, prefix and compiler choice give the program macros, unless the map or the
    // system macros already define them.
    void toolName(ProjectElement *element, const QString &configuration, MacroMap &macros) override;
    void addCCompilerProperties(ProjectElement *element, const QString &configuration, ClassSet &classes) override;
    void addCppCompilerProperties(ProjectElement *element, const QString &configuration,
                                  ClassSet &classes) override;
    // The precompiled-header flag, while the header's project enables one.
    void addHeaderProperties(ProjectElement *element, const QString &configuration, ClassSet &classes) override;
    void addLinkerProperties(ProjectElement *element, const QString &configuration, ClassSet &classes) override;
    // The expanded linker search path, one directory per item.
    QStringList linkerSearchPaths(ProjectElement *element, const QString &configuration) override;
    // "-T" before the script, when the link has one.
    void linkerScriptOptions(ProjectElement *element, const QString &configuration, int kind, const QString &script,
                             QStringList &arguments) override;
    // The expanded "arm_linker_symbols_files", when set.
    void appendLinkerSymbolFiles(ProjectElement *element, const QString &configuration, QStringList &files) override;

    // A file that provides a C++ module goes by the module's name; every other element by its own.
    QString elementDisplayName(ProjectElement *element) override;
    QString moduleName(ProjectElement *element);

    // Operations the GCC family adds; the answers here are those of a plain GCC toolchain.
    virtual bool platformCompileOptions(ProjectElement *element, const QString &configuration, int buildAction,
                                        const QString &outputFile, QStringList &arguments, Builder *builder);
    virtual bool platformOptionsUpToDate(ProjectElement *element, const QString &configuration,
                                         const QDateTime &targetTime, Builder *builder);
    virtual QStringList additionalSymbolDefinitions(ProjectElement *element, const QString &configuration);
    virtual bool compilesWithGCC(ProjectElement *element, const QString &configuration);
    virtual bool runsRanlib(ProjectElement *element, const QString &configuration);
    // The value, and whether the element or an ancestor sets it.
    virtual bool propertyValueIfSet(ProjectElement *element, PropertyClass *propertyClass,
                                      const QString &configuration, QString &value);
    virtual bool usesModuleMapper(ProjectElement *element, const QString &configuration);

    // "use_clang_not_gcc" is "Yes", compared raw.
    bool usesClang(ProjectElement *element, const QString &configuration);
    // "is_cpp_module" "Yes", or "Detect" for a file the module scan found providing a module.
    bool isCppModule(ProjectElement *element, const QString &configuration);

    // The driver command's language, warning, code-generation, diagnostics and build options, the generic
    // options of the kind without a variant restriction, then the typed and file-held additional options.
    void appendCompilerOptions(ProjectElement *element, const QString &configuration, QStringList &options,
                               Builder *builder, int kind);
    // The include, define and dependency options of a driver command; with keepDirectory the dependency
    // file's directory is not created.
    virtual void addPreprocessorOptions(ProjectElement *element, const QString &configuration, int kind,
                                        const QString &dependencyTarget, QStringList &options, bool keepDirectory);

    // Runs the preprocess-only command of one source and returns the file it writes: the requested one,
    // else "<name>_PP.<suffix>" in the intermediate directory.
    QString preprocessCommand(ProjectElement *element, const QString &configuration, bool definitionsOnly,
                              const QString &requestedOutput, Builder *builder) override;
    // The driver form; extraOptions is ";"-separated.
    QString buildPreprocessCommand(ProjectElement *element, const QString &configuration, bool definitionsOnly,
                                   const QString &requestedOutput, Builder *builder, bool useCompilerDriver,
                                   const QString &extraOptions);
    // What Clang-based analysis needs to see a source as this toolchain compiles it, after the language
    // option: "-U__clang__" for GCC, the standard, exceptions, run-time types and built modules; none
    // without an element.
    virtual QStringList clangArguments(ProjectElement *element, const QString &configuration);
    // Whether the project's files must be built in dependency order; scans the C++ modules when enabled.
    bool scanModuleDependencies(ProjectElement *project, const QString &configuration) override;
    // What the build makes first: the project's precompiled header for its other sources, else the files
    // whose modules the element imports.
    QList<ProjectElement *> prerequisiteElements(ProjectElement *element, const QString &configuration) override;
    // Module name -> object file: the element's own, those it imports (walked), then "gcc_additional_modules".
    void moduleFileMap(ProjectElement *element, const QString &configuration, const QString &outputPath,
                       QMap<QString, QString> &map);
    // Writes the GCC module mapper file of the compile writing outputPath; empty when it cannot be written.
    QString writeModuleMapFile(ProjectElement *element, const QString &configuration, const QString &outputPath,
                               bool absolute);
    // The dependency file's list, then the compiled interfaces of the modules the element imports.
    QStringList fileDependencies(ProjectElement *element, const QString &configuration,
                                 const QString &targetFile) override;
    // The include-file properties' files, then the project's precompiled header for any other C or C++ source.
    void getIncludeFileList(ProjectElement *element, const QString &configuration, int buildAction,
                            QStringList &list) override;
    void appendPrecompiledHeader(ProjectElement *element, const QString &configuration, int buildAction,
                                 QStringList &list);
    // The scanner the module scan runs, from the installation.
    QString moduleScanner();

    // The code-generation and diagnostics classes every C and C++ compile offers.
    void compilePropertyClasses(ProjectElement *element, const QString &configuration, ClassSet &classes);
    // The element itself or its first file, depth first, that is the project's precompiled header.
    ProjectElement *findPrecompiledHeaderFile(ProjectElement *element, const QString &configuration);
    // One pair of surrounding double quotes is dropped; the file is then switched on.
    void setLinkerScriptFile(ProjectElement *element, const QString &configuration, const QString &text);
    void setLinkerMapFile(ProjectElement *element, const QString &configuration, const QString &text);

    // Compiler command lines: each appends to the caller's argument list, one entry per argument;
    // values are never split, quoted or read as redirections.
    void debuggingOptions(ProjectElement *element, const QString &configuration, QStringList &arguments);
    void optimizationOptions(ProjectElement *element, const QString &configuration, QStringList &arguments,
                             bool hasOz);
    void dataTypeOptions(ProjectElement *element, const QString &configuration, QStringList &arguments);
    void clangDriverTargetOptions(ProjectElement *element, const QString &configuration, QStringList &arguments);
    // Include paths, defines, forced includes and, unless the target is null, the dependency file.
    void preprocessorOptions(ProjectElement *element, const QString &configuration, int buildAction,
                             const QString &target, QStringList &arguments, bool noCreate);
    // The language options of a file for the tools that parse sources as its compiler does.
    QStringList languageOptions(ProjectElement *element, const QString &configuration) override;
    // The file's include and define options as its compile step gives them, without a dependency file.
    QStringList languageServiceOptions(ProjectElement *element, const QString &configuration) override;
    virtual void syntaxCheckCommand(ProjectElement *element, const QString &configuration, Builder *builder);
    // C++ modules a file can see, as module name -> file; the first insertion of a name wins.
    using ModuleEntries = QMap<QString, QString>;
    void moduleMapperEntries(ProjectElement *element, const QString &configuration, const QString &ownFile,
                             ModuleEntries &entries);
    void collectRequiredModules(ProjectElement *element, const QString &configuration, ModuleEntries &entries);
    virtual QString moduleInterfaceFileName(ProjectElement *element, const QString &configuration);
    // The compile language of the project's precompiled header: 0 none, 2 C, 3 C++.
    int precompiledHeaderLanguage(ProjectElement *element, const QString &configuration);
    // The project's precompiled header compiles in that language; any other header builds nothing,
    // as compiling each of them would put objects of headers into the link.
    int precompiledHeaderKind(ProjectElement *element, const QString &configuration) override;
    // The project's precompiled header for every element but the header itself, which gets the
    // modules the dependency scan found it importing.
    QList<ProjectElement *> elementDependencies(ProjectElement *element, const QString &configuration);
    // Whether the generated linker script at outputPath is newer than its memory map and section
    // placement (either path may be empty) and none of the options it is made from changed since;
    // the first failing test is explained to the log when one is given.
    bool linkerScriptUpToDate(ProjectElement *element, const QString &configuration, const QString &memoryMapPath,
                              const QString &placementPath, const QString &outputPath, Builder *log);
    // The project's precompiled header and its "file_name"; null when it has none.
    ProjectElement *precompiledHeaderOf(ProjectElement *element, const QString &configuration, QString &name);
    QString linkerIndirectFileName(ProjectElement *element, const QString &configuration, const QString &outputFile,
                                   const QString &suffix, bool create);
    // The side files of a step that exist now.
    void additionalOutputFiles(ProjectElement *element, const QString &configuration, int buildAction,
                               const QString &outputFile, QStringList &files) override;
    void removeStepFile(const QString &baseDirectory, const QString &fileName, bool force, Builder *builder);
    // What a clean removes besides the output: the side files that exist.
    void cleanFiles(ProjectElement *element, const QString &configuration, int buildAction,
                    const QString &outputFile, QStringList &files) override;
    // The titled steps of one compile, link or archive; the command-line output path goes into the
    // commands, the output file is what the builder is told the step writes.
    void buildStepCommands(ProjectElement *element, const QString &configuration, int buildAction,
                           const QString &outputPath, const QString &outputFile, const QStringList &inputs,
                           Builder *builder, unsigned stepFlags, bool quiet, bool clean) override;
    // The inputs of a link or archive, one quoted entry a line, with the whole-archive markers.
    void writeLinkerIndirectFile(ProjectElement *element, const QString &configuration, const QString &path,
                                 const QStringList &inputs, Builder *builder, bool wholeArchive, bool driverForm);
    void memoryUsageCommand(ProjectElement *element, const QString &configuration, const QString &elfFile,
                            QStringList &arguments);
    // Moves the linker options of a command line into the element's properties, blanking them.
    virtual bool linkOptions(ProjectElement *element, const QString &configuration, QStringList &arguments);
    // An import's toolchain options: those of the link.
    bool setPropertiesFromToolchainOptions(ProjectElement *element, const QString &configuration,
                                           QStringList &arguments) override;
    // Appends a directory, without one pair of surrounding quotes, to the linker search path.
    void addLinkerSearchPath(ProjectElement *element, const QString &configuration, const QString &text);
    // The element's own list value gains the item; a list only defaulted is replaced.
    void appendToList(ProjectElement *element, const QString &configuration, PropertyClass *propertyClass,
                      const QString &value);
    // The compiler arguments of a file's compile step, without the program and the file itself,
    // for tools that put their own program and file around them.
    QStringList compileArguments(ProjectElement *element, const QString &configuration) override;
    // Entries whose "arguments" are the whole compile command of the build, program first.
    void writeCompileCommands(QTextStream &stream, ProjectElement *element, const QString &configuration,
                              bool &first) override;
    // The compile command of a file, as its build step runs it; empty for files that are not compiled.
    QStringList compileCommand(ProjectElement *element, const QString &configuration);
    // The command Clang's tools (clangd, clang-tidy) are given for a file, to parse it as the build
    // compiles it; here the build's own command.
    virtual QStringList languageServerCommand(ProjectElement *element, const QString &configuration);
    // The language, warning, code-generation, diagnostics and build options of a driver compile and
    // the typed and generic ones (appendCompilerOptions); the other hooks of the platform systems
    // write no module mapper file on a plain GCC toolchain.
    virtual void driverCodeGenerationOptions(ProjectElement *element, const QString &configuration,
                                             QStringList &arguments, Builder *builder, int buildAction);
    // The linker script of a link without one of its own, made by ldmake from the memory map (or the
    // segments text) and the section placement; empty when there is nothing to make it from.
    QString generateLinkerScript(ProjectElement *element, const QString &configuration, const QString &outputPath,
                                 Builder *builder, unsigned stepFlags);
    // The whole ldmake command, program first; an empty memory-map path or segments text is left out.
    void linkerScriptGeneratorArguments(ProjectElement *element, const QString &configuration,
                                        const QString &memoryMapPath, const QString &segments,
                                        const QString &placementPath, const QString &scriptPath,
                                        QStringList &arguments);
    // True when the script is newer than the description files and was made with the same command.
    bool linkerScriptIsUpToDate(ProjectElement *element, const QString &configuration, const QString &memoryMapPath,
                                const QString &segments, const QString &placementPath, const QString &scriptPath,
                                Builder *builder);
    // The link's symbol definitions (name=value) that the platform supplies; none here.
    virtual QStringList linkerSymbols(ProjectElement *element, const QString &configuration);

    // The options schema, in creation order.
    ProjectPropertyClass *gccOptimizationLevel = nullptr;
    PropertyClass *gccHasOzOptimizationLevel = nullptr;
    ProjectPropertyClass *gccEnableAllWarnings = nullptr;
    ProjectPropertyClass *gccOmitFramePointer = nullptr;
    PropertyClass *gccEntryPoint = nullptr;
    PropertyClass *gccStripSymbols = nullptr;
    ProjectPropertyClass *gccNoCommon = nullptr;
    ProjectPropertyClass *gccDebuggingLevel = nullptr;
    PropertyClass *gccDwarfGenerateAranges = nullptr;
    ProjectPropertyClass *gccDwarfVersion = nullptr;
    ProjectPropertyClass *gccDwarfGeneratePubnames = nullptr;
    PropertyClass *gccDwarfGenerateDebugTypes = nullptr;
    ProjectPropertyClass *gccCLanguageStandard = nullptr;
    ProjectPropertyClass *gccCplusplusLanguageStandard = nullptr;
    PropertyClass *gccEnableCoroutines = nullptr;
    PropertyClass *gccEnableModules = nullptr;
    ProjectPropertyClass *gccUseCxaAtExit = nullptr;
    ProjectPropertyClass *gccThreadSafeStatics = nullptr;
    PropertyClass *gccWcharSize = nullptr;
    ProjectPropertyClass *gccShortEnum = nullptr;
    PropertyClass *gccSignedChar = nullptr;
    ProjectPropertyClass *armUseBuiltins = nullptr;
    ProjectPropertyClass *armMathErrno = nullptr;
    PropertyClass *armInstrumentFunctions = nullptr;
    ProjectPropertyClass *armUnwindTables = nullptr;
    ProjectPropertyClass *compilerSetMessageLengthToZero = nullptr;
    ProjectPropertyClass *compilerDiagnosticsShowCaret = nullptr;
    ProjectPropertyClass *compilerColorDiagnostics = nullptr;
    PropertyClass *gccAllWarningsCommandLineOptions = nullptr;
    PropertyClass *gccCOnlyAllWarningsCommandLineOptions = nullptr;
    PropertyClass *gccCppOnlyAllWarningsCommandLineOptions = nullptr;
    ProjectPropertyClass *gccEnforceAnsiCheckingCommandLineOptions = nullptr;
    PropertyClass *gccCOnlyEnforceAnsiCheckingCommandLineOptions = nullptr;
    PropertyClass *gccCppOnlyEnforceAnsiCheckingCommandLineOptions = nullptr;
    PropertyClass *linkerStripDebugInformation = nullptr;
    PropertyClass *linkTimeOptimization = nullptr;
    PropertyClass *linkerGenerateBreakpadSymbols = nullptr;
    PropertyClass *linkerBreakpadSymbolsDirectory = nullptr;
    PropertyClass *linkerRequiresStartGroup = nullptr;
    PropertyClass *linkerUseIndirectFiles = nullptr;
    PropertyClass *linkerKeepIndirectFiles = nullptr;
    PropertyClass *linkerIndirectFileNameClass = nullptr;
    PropertyClass *linkerAdditionalSystemLibraries = nullptr;
    PropertyClass *linkerPrintMemoryUsage = nullptr;
    PropertyClass *armLinkerNoEnumSizeWarning = nullptr;
    PropertyClass *armLinkerNoWcharSizeWarning = nullptr;
    PropertyClass *armLinkerTreatWarningsAsErrors = nullptr;
    PropertyClass *armLinkerNoWarnOnMismatch = nullptr;
    PropertyClass *armLinkerNoWarnOnRwxSegments = nullptr;
    PropertyClass *armLinkerNoWarnOnExecutableStack = nullptr;
    PropertyClass *armLinkerAllowMultipleDefinition = nullptr;
    PropertyClass *armLinkerEmitRelocations = nullptr;
    PropertyClass *armLinkerSearchPath = nullptr;
    PropertyClass *armLinkerNoStartFiles = nullptr;
    PropertyClass *armLinkerWholeArchive = nullptr;
    PropertyClass *keepLinkerScriptFile = nullptr;
    PropertyClass *armLinkerSymbolsFiles = nullptr;
    PropertyClass *gccPrefix = nullptr;
    PropertyClass *gccTarget = nullptr;
    PropertyClass *gccVersion = nullptr;
    PropertyClass *useClangNotGcc = nullptr;
    PropertyClass *gccDisableFunctionInlining = nullptr;
    PropertyClass *armGenerateLinkerScript = nullptr;
    PropertyClass *armLibraryCheckMemorySegmentOverflow = nullptr;
    PropertyClass *armLibraryCheckMemorySectionOverflow = nullptr;
    PropertyClass *armLinkerScriptGeneratorDefaultFillPattern = nullptr;
    PropertyClass *armAdditionalLdmakeOptions = nullptr;
    PropertyClass *isCppModuleClass = nullptr;
    PropertyClass *gccAdditionalModules = nullptr;
    PropertyClass *gccEnablePrecompiledHeader = nullptr;
    PropertyClass *gccPrecompiledHeader = nullptr;
    ProjectPropertyClass *gccFunctionSections = nullptr;
    ProjectPropertyClass *gccDataSections = nullptr;
    ProjectPropertyClass *gccStrictAliasing = nullptr;
    ProjectPropertyClass *gccTlsModel = nullptr;
    ProjectPropertyClass *gccFastMath = nullptr;
    ProjectPropertyClass *clangMultiLibConfig = nullptr;
    ProjectPropertyClass *clangGccToolchain = nullptr;

    // The build macros that name the toolchain and its programs.
    MacroPropertyClass *gccPrefixMacro = nullptr;
    MacroPropertyClass *gccTargetMacro = nullptr;
    MacroPropertyClass *gccVersionMacro = nullptr;
    MacroPropertyClass *arMacro = nullptr;
    MacroPropertyClass *gccMacro = nullptr;
    MacroPropertyClass *gplusplusMacro = nullptr;
    MacroPropertyClass *objcopyMacro = nullptr;
    MacroPropertyClass *objdumpMacro = nullptr;
    MacroPropertyClass *ranlibMacro = nullptr;
    MacroPropertyClass *stripMacro = nullptr;

    // Set while the module scan writes its compilation database: the language options then name no
    // module files, which the scan is yet to find.
    bool dependencyScan = false;
    // Filled by the module dependency scan; elements are not owned.
    QMap<ProjectElement *, QList<ProjectElement *>> requiredModules;
    QMap<ProjectElement *, QString> providedModules;
    std::set<ProjectElement *> visitedModuleElements;
    const QString executableExtension;

protected:
    // The object file's name with its ".o" suffix replaced; a ".o" inside a folder name stays.
    static QString withObjectSuffix(const QString &objectFile, const QString &suffix);
    // A diagnostics option of GCC's driver as Clang's driver spells it; any other option unchanged.
    static QString clangSpelling(const QString &option);
    // Whether the named option is "Yes" for the element.
    bool isSet(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration);
    // Classes by name; names no class is registered under are passed over.
    void insertNamed(ClassSet &classes, std::initializer_list<const char *> names);
    void eraseNamed(ClassSet &classes, std::initializer_list<const char *> names);
    // The value of the registered option of that name (a null text when there is none).
    QString valueOf(ProjectElement *element, const char *name, const QString &configuration);
    QString expandedValueOf(ProjectElement *element, const char *name, const QString &configuration);
    // The options of the current generic options file for the kind: the compiler lists for C and C++,
    // the assembler list for assembly; classes restricted to another variant are left out.
    void appendGenericOptions(ProjectElement *element, const QString &configuration, int kind,
                              const QString &variant, QStringList &options);
    // The additional-options pairs of the kind; a missing options file stops them, reported to the builder.
    void appendAdditionalOptionPairs(ProjectElement *element, const QString &configuration, int kind,
                                     QStringList &options, Builder *builder);
    // "-isystem" and "-I" entries and the property groups' include options, unless includes are ignored.
    void appendIncludeDirectories(ProjectElement *element, const QString &configuration, int kind,
                                  QStringList &options);
    // The kind's "-D", "-U", "-include" and "-imacros" entries.
    void appendUserMacros(ProjectElement *element, const QString &configuration, int kind, QStringList &options);
    // The "-include" pair of the project's precompiled header, unless the file is that header.
    void appendPrecompiledHeaderInclude(ProjectElement *element, const QString &configuration, int kind,
                                        QStringList &options);
    QString defaultPreprocessOutput(ProjectElement *element, const QString &configuration);
    // One step titled "Preprocessing " and the element's name that runs the command; returns the output.
    QString runPreprocessStep(ProjectElement *element, const QString &configuration, const QStringList &command,
                              const QString &output, Builder *builder);
    QString expandedPropertyValue(ProjectElement *element, const char *name, const QString &configuration);
    void reportScanProblem(ProjectElement *project, const QString &configuration, const QStringList &lines);
    // The P1689 rules: which file provides which module and which files each one imports.
    void readScanRules(ProjectElement *project, const QString &configuration, const QString &text);
    // The two list properties joined with ";" and split, empty parts dropped.
    void appendOptionList(ProjectElement *element, const QString &configuration, const char *common,
                          const char *ownList, QStringList &options);
    // The value expanded with a macro map still being built.
    QString valueExpandedWith(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                              const MacroMap &macros);

private:
    // One call of buildStepCommands, handed to the step of its build action.
    struct StepCall
    {
        ProjectElement *element;
        const QString &configuration;
        int buildAction;
        const QString &outputPath;
        const QString &outputFile;
        const QStringList &inputs;
        Builder *builder;
        unsigned stepFlags;
        QString directory;
        bool noCreate;
    };
    void compileStep(const StepCall &step);
    void archiveStep(const StepCall &step);
    void linkStep(const StepCall &step);
    // The inputs inline, or one "@" argument naming the indirect file; that file's name, or empty.
    QString addLinkInputs(const StepCall &step, QStringList &arguments, bool link);
    void createOptions(const QString &toolchainDirectory, bool requiresStartGroup, bool removeUnusedSymbols,
                       bool generateBreakpadSymbols, bool useIndirectFiles, bool mapFile);
};
