#pragma once
// The project system the project model provides: it owns the open solution's tree and answers
// navigation, editing, path, macro and property questions; toolchain systems derive from it.
#include "ProjectSystem.h"
#include "ProjectPropertySystem.h"
#include "PropertyClassRegistry.h"
#include "PropertyValueTrace.h"
#include "BuildValueCache.h"
#include "ChangeRecordIndex.h"
#include "DependencyRecord.h"

#include <QSet>
#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <vector>

struct BuildStepContext;
class GenericProjectOptions;
class Idler;
class GenericPropertyClass;
class PropertyValueGroupClass;
class MemoryMap;
class ProjectPropertyClass;
class ProjectPropertyValue;
class PropertyValueProvider;
class PropertyValueGroupFile;
class ProjectFileNotFoundErrorHandler;
class ProjectFileSaveErrorHandler;
class ProjectItem;
class ProjectLoadProgressInterface;
class PropertyValueGroupClass;
class TemplateNotFoundErrorHandler;
class QXMLDocument;
class XMLDocument;
class XMLElement;


class StandardProjectSystem : public ProjectSystem, public ProjectPropertySystem, public PropertyClassRegistry
{
public:
    StandardProjectSystem(SystemMacros *systemMacros, const QString &templatesFile, const QStringList &loadFileTypes,
                          bool listCacheEnabled, const QString &defaultOptionsFile, ProjectSystemHelpers *helpers,
                          const QString &corvelDirText);
    ~StandardProjectSystem() override;

    // Project dependencies: the "project_dependencies" list of names and wildcard patterns.
    PropertyClass *projectDependenciesClass();
    QString getOwnProjectDependencies(ProjectElement *element, const QString &configuration);
    void addProjectDependency(ProjectElement *element, const QString &configuration, const QString &name);
    // Stores the rest even when nothing was removed; an empty own value then hides inherited ones.
    void removeProjectDependency(ProjectElement *element, const QString &configuration, const QString &name);
    void removeProjectDependencies(ProjectElement *element, const QString &configuration);
    // Patterns expanded against the projects of the element's solution, in name order; duplicates stay.
    QStringList getProjectDependencyNames(ProjectElement *element, const QString &configuration, bool ownOnly);
    // Names of no project are dropped.
    QList<ProjectElement *> getProjectDependencies(ProjectElement *element, const QString &configuration);
    // The project first, then every project it reaches through dependencies, once each, depth first.
    void collectProjectDependencies(ProjectElement *project, const QString &configuration,
                                    QList<ProjectElement *> &projects);

    // Property groups: the selected entry of a group for an element, and selecting one.
    QString getPropertyGroupValue(ProjectElement *element, const QString &configuration,
                                  PropertyValueGroupClass *group);
    void setPropertyValue(ProjectElement *element, const QString &configuration, PropertyValueGroupClass *group,
                          const QString &entry);
    // The property-group selectors that apply to the element, from its property-groups file.
    QList<PropertyValueGroupClass *> propertyGroupProperties(ProjectElement *element, const QString &configuration)
    {
        return elementPropertyGroups(element, configuration);
    }

    // Step class set `index` holds the classes whose change makes build steps of that kind out of date.
    void addToPropertySet(PropertyClass *propertyClass, int index);

    // The make-rule prerequisites of a compiled element and configuration, kept while the list
    // cache is on; a compile marks its record stale.
    struct ElementListRecord
    {
        ProjectElement *element;
        QString configuration;
        QStringList list;
        bool stale;
    };


    // ProjectSystem
    PropertyValueList *elementPropertyValues(ProjectElement *element, const QString &configuration) override;
    void setElementPropertyValue(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                                 const QString &value) override;
    ProjectElement *newSolution(const QString &directory, const QString &name, unsigned target) override;
    ProjectElement *createProject(ProjectElement *parent, const QString &name, const QString &directory,
                                  const QString &type) override;
    QString getPlatform(ProjectElement *element, const QString &configuration) override;
    void closeSolution() override;
    PropertyValueList *applicablePropertyValues(ProjectElement *element, const QString &configuration) override;
    QList<ProjectElement *> indexedSourceFiles(ProjectElement *project, const QString &configuration) override;
    QString projectDirectory(ProjectElement *element) override;
    QString fileType(ProjectElement *element, const QString &configuration) override;
    // The language of a file by its type: 1 for "C", 2 for "C++", 3 for "Header", 0 for any other.
    int sourceLanguage(ProjectElement *element, const QString &configuration) override;
    PropertyClass *lookupPropertyClass(ProjectElement *element, const QString &name) override;
    bool memorySegments(ProjectElement *element, const QString &configuration, bool merge,
                        MemorySegmentList &segments) override;
    QString debugProjectName(ProjectElement *element, const QString &configuration) override;
    QString outputFileNameOf(ProjectElement *element, const QString &configuration, bool flag) override;
    // The files a build action of the element reads: absolute, existing names with `absolute`, each
    // object file rather than a unity build's one with `eachObject`, and the outputs of the projects
    // it depends on with `withDependents`. Link files it cannot find are left out without a word: the
    // link step reports them.
    void buildInputs(ProjectElement *element, const QString &configuration, bool absolute, bool eachObject,
                     bool withDependents, QStringList &inputs) override;
    // The files a build action of the element writes.
    void buildOutputs(ProjectElement *element, const QString &configuration, QStringList &files) override;
    bool isExecutableProject(ProjectElement *element, const QString &configuration) override;
    bool isBuildable(ProjectElement *element, const QString &configuration, unsigned flags = 0) override;
    // "build_exclude_from_build" is "No" for the element in the configuration.
    bool isIncludedInBuild(ProjectElement *element, const QString &configuration);
    bool canPreprocess(ProjectElement *element, const QString &configuration) override;
    bool isCompilable(ProjectElement *element, const QString &configuration) override;
    bool isExcludedFromBuild(ProjectElement *element, const QString &configuration) override;
    int countBuildSteps(ProjectElement *element, const QString &configuration, unsigned flags) override;
    // The step generator: every step the element needs in the configuration goes to the builder,
    // its progress to the idler; true when the element produced new output or counts as changed.
    bool generateBuildSteps(ProjectElement *element, const QString &configuration, Builder *builder, Idler *idler,
                            unsigned flags) override;
    void toolName(ProjectElement *element, const QString &configuration, MacroMap &macros) override;
    bool isUnityBuildFolder(ProjectElement *element, const QString &configuration, bool flag) override;
    QString dependencyFileName(ProjectElement *element, const QString &configuration, const QString &sourceFile,
                               bool absolute, bool create) override;
    void selectGenericOptions(ProjectElement *element, const QString &configuration) override;
    PropertyClass *findGenericOption(const QString &name) override;
    QString elementDisplayName(ProjectElement *element) override;
    bool usesCPlusPlus(ProjectElement *element, const QString &configuration) override;
    // In the order of addition.
    PropertyValueList *createRegisteredPropertyValues(ProjectElement *element, const QString &configuration) override;

    QStringList languageOptions(ProjectElement *element, const QString &configuration) override;
    void writeCompileCommands(QTextStream &stream, ProjectElement *element, const QString &configuration,
                              bool &first) override;
    // Runs the static analyzer over one C or C++ file: clang-tidy, or the project's own command.
    void clangTidyStep(ProjectElement *element, const QString &configuration, Builder *builder) override;

    // Further operations of the standard system, in the order toolchain systems override them.
    virtual bool isHostProjectSystem();
    // The collectors of the classes that apply to an element; toolchain systems add their own and call these.
    using ClassSet = std::set<PropertyClass *>;
    virtual void addCCompilerProperties(ProjectElement *element, const QString &configuration, ClassSet &classes);
    virtual void addCppCompilerProperties(ProjectElement *element, const QString &configuration, ClassSet &classes);
    virtual void addAssemblerProperties(ProjectElement *element, const QString &configuration, ClassSet &classes);
    virtual void addHeaderProperties(ProjectElement *element, const QString &configuration, ClassSet &classes);
    virtual void addLinkerProperties(ProjectElement *element, const QString &configuration, ClassSet &classes);
    virtual void addArchiverProperties(ProjectElement *element, const QString &configuration, ClassSet &classes);
    virtual void addProjectTypeProperties(ProjectElement *element, const QString &configuration, ClassSet &classes,
                                          const QString &type);
    virtual void addDebugProperties(ProjectElement *element, const QString &configuration, ClassSet &classes);
    virtual void addExternalToolProperties(ProjectElement *element, const QString &configuration, ClassSet &classes);
    // The link's log file, when its linker writes one; none here.
    virtual bool linkerLogFileName(ProjectElement *element, const QString &configuration, QString &path);
    // Toolchain hooks of the build steps; the standard system emits and adds nothing.
    virtual void buildStepCommands(ProjectElement *element, const QString &configuration, int action,
                                   const QString &relativeOutput, const QString &output, const QStringList &inputs,
                                   Builder *builder, unsigned flags, bool quiet, bool clean);
    virtual bool optionsUpToDate(ProjectElement *element, const QString &configuration,
                                       const QDateTime &targetTime, int buildAction, Builder *builder, bool quiet);
    virtual QStringList fileDependencies(ProjectElement *element, const QString &configuration,
                                         const QString &targetFile);
    virtual void getIncludeFileList(ProjectElement *element, const QString &configuration, int buildAction,
                                    QStringList &list);
    // Toolchain hooks of the link command; the standard system adds nothing.
    virtual void linkerScriptOptions(ProjectElement *element, const QString &configuration, int kind,
                                     const QString &script, QStringList &arguments);
    // The libraries of the selected property-group entries, then the additional link files.
    virtual QStringList linkLibraries(ProjectElement *element, const QString &configuration);
    // Extension points of the platform project systems; nothing and the empty text here.
    virtual void reservedHook(ProjectElement *element, const QString &configuration);
    // What a link of another executable project takes from this one (an import library); also a
    // file its build writes.
    virtual QString platformOutputFile(ProjectElement *element, const QString &configuration, bool absolute);
    // The alternative linker needs a script of the user's whatever the manual-script switch says.
    virtual bool usesBrannocLinker(ProjectElement *element, const QString &configuration);
    // Where a relative linker script name is looked for after the project directory, and the "-L"
    // directories of an external link.
    virtual QStringList linkerSearchPaths(ProjectElement *element, const QString &configuration);
    virtual QString outputPathFor(int action, ProjectElement *element, const QString &configuration,
                                  bool makeAbsolute);
    // Symbol files the link reads, so also inputs of its up-to-date test.
    virtual void appendLinkerSymbolFiles(ProjectElement *element, const QString &configuration, QStringList &files);
    virtual bool mapFileName(ProjectElement *element, const QString &configuration, const QString &outputFile,
                                   QString &path);
    // The build action of a header that the toolchain precompiles; nothing in the base system.
    virtual int precompiledHeaderKind(ProjectElement *element, const QString &configuration);
    // Takes the linker options it knows out of an imported option list into properties; true when any.
    virtual bool setPropertiesFromToolchainOptions(ProjectElement *element, const QString &configuration,
                                                   QStringList &options);
    // The file's "-D", "-I" and "-isystem" options; none here.
    virtual QStringList preprocessorOptions(ProjectElement *element, const QString &configuration);
    // Build files of the configuration layer.
    QString intermediateFileName(ProjectElement *element, const QString &configuration, const QString &sourceFile,
                                 const QString &suffix, bool create) override;
    // The folder of the intermediate files named after the file (an object, most often): the
    // intermediate directory, or the folder below it that holds the file, so that two objects of
    // their own never share an assembly, dependency or listing file. The directory's own form
    // (relative or absolute) is kept; without one, the file's folder.
    QString intermediateFolder(ProjectElement *element, const QString &configuration, const QString &file);
    // Every file the build or a clean deletes goes through here; a missing file is no failure.
    void removeFile(const QString &fileName, Builder *builder);
    QStringList linkSideOutputFiles(ProjectElement *element, const QString &configuration,
                                    const QString &outputFile);
    void invalidateDependencies(ProjectElement *element, const QString &configuration);
    // Whether dependency files are answered from, and taken into, a record beside them
    // (see DependencyRecord); off, nothing but the dependency files is read or written.
    bool dependencyRecordsEnabled = false;
    // Off for a run that only shows its commands: what it noted of targets it never built must
    // not reach the next build.
    bool dependencyRecordsSaved = true;
    // Writes the dependency records that changed (the end of a build does); the records that
    // could not be written.
    QStringList saveDependencyRecords();
    // With the records on: whether the step's option values for the element are those the target
    // (a full path, of the given time) was built with; an option edited in the solution file leaves
    // no change record. recordOptionValues notes the values as a build of the target begins. The
    // inputs of a link or an archive count with them: a file taken out of the project is older than
    // the target, yet the target still holds it.
    bool optionValuesUnchanged(ProjectElement *element, const QString &configuration, const QString &target,
                               qint64 targetTime, int buildAction, Builder *builder, bool quiet,
                               const QStringList &inputs = {});
    void recordOptionValues(ProjectElement *element, const QString &configuration, const QString &target,
                            int buildAction, const QStringList &inputs = {});
    // Takes a compiled file's new dependency file into its directory's record.
    void recordCompileDependencies(ProjectElement *element, const QString &configuration);
    bool checkPropertyUpToDate(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                               const QDateTime &targetTime, Builder *builder, bool quiet, bool checkFile);
    bool checkFileUpToDate(ProjectElement *element, const QString &configuration, const QDateTime &targetTime,
                           PropertyClass *propertyClass, Builder *builder, bool quiet);
    bool printfOptionsUnchanged(ProjectElement *element, const QString &configuration, const QDateTime &time,
                                Builder *builder);
    bool scanfOptionsUnchanged(ProjectElement *element, const QString &configuration, const QDateTime &time,
                               Builder *builder);
    bool locateAdditionalOptionsFile(ProjectElement *element, const QString &configuration,
                                     PropertyClass *propertyClass, Builder *builder, QStringList &options);
    // The link's description files: a file element of the matching type first, else the path property.
    // True when found; a missing one is a warning in its own step when a builder is given.
    bool locateLinkerScript(ProjectElement *element, const QString &configuration, QString &path, Builder *builder);
    bool locateMemoryMapFile(ProjectElement *element, const QString &configuration, QString &path, Builder *builder);
    bool locateSectionPlacementFile(ProjectElement *element, const QString &configuration, QString &path,
                                    Builder *builder);
    // The located linker script, else the section placement and memory map files, for the link's inputs.
    void appendLinkDescriptionFiles(ProjectElement *element, const QString &configuration, bool absolute,
                                    QStringList &inputs);
    // The caller owns the map; null when the project names none or it does not load.
    MemoryMap *loadMemoryMap(ProjectElement *element, const QString &configuration, Builder *builder);
    // Replaces the file only once it is complete; false when it could not be written.
    bool writeCompileCommandsFile(const QString &filePath, const QString &configuration, ProjectElement *element,
                                  bool base);
    // Writes the element's compilation database beside the solution file or where the project's
    // property puts it; the path written, or empty when it could not be.
    QString exportCompilationDatabase(ProjectElement *element, const QString &configuration, bool base);
    // The compile commands of the solution's indexed files for clangd, the active project first,
    // each file once, as one JSON object keyed by file.
    QString clangdCompilationCommands(const QString &configuration, ProjectElement *activeProject);
    void appendClangdCompilationCommands(QString &text, ProjectElement *project, const QString &configuration,
                                         QSet<QString> &written);
    // The five preprocessor families in the general variant and, for 1 to 3, the assembler, C or C++ one.
    void addPreprocessorProperties(ProjectElement *element, const QString &configuration, ClassSet &classes,
                                   int variant);
    void addCompileProperties(ProjectElement *element, const QString &configuration, ClassSet &classes, int variant);
    // Hooks of the platform project systems; the standard system adds and changes nothing.
    virtual void solutionLoaded(ProjectElement *solution);
    // Called once a project made from a template is filled, before the project list is rebuilt.
    virtual void projectCreatedFromTemplate(ProjectElement *solution);
    // Told by the explorer which project a script or the main window made active, with its configuration.
    virtual void activeProjectChanged(ProjectElement *project, const QString &configuration);
    virtual QString mapTemplateSourcePath(const QString &source);
    virtual QStringList languageServiceOptions(ProjectElement *element, const QString &configuration);
    // A class the plain name registry may not hold: the active generic options' options and groups.
    virtual PropertyClass *findPropertyClassFor(ProjectElement *element, const QString &configuration,
                                                const QString &name, bool cpp);
    // Generic options files: the active one is registered and its overrides are in force.
    GenericProjectOptions *loadGenericOptionsFile(const QString &fileName);
    // Deactivates the current set, then activates the given one (none leaves no set current).
    void selectOptionSet(GenericProjectOptions *options);
    // Registers the set's classes, enters them in the step class sets and applies its default overrides.
    void activateOptionSet(GenericProjectOptions *options);
    // Unregisters the set's classes and restores the defaults it overrode.
    void deactivateOptionSet(GenericProjectOptions *options);
    // Registers an options file's class, remembering the class whose name it takes for deactivation.
    void takeOverName(PropertyClass *propertyClass);
    // One value per attribute of the configuration element, for the properties it sets; the caller owns it.
    PropertyValueList *createPropertyValueList(ProjectElement *element, ProjectElement *configurationElement);
    // The properties window's rows: the applicable properties, or a configuration's own values when
    // isPlainConfiguration selects them; registered providers add theirs after the element's.
    virtual void basePropertyValues(ProjectElement *element, const QString &configuration, PropertyValueList *list);
    virtual bool isPlainConfiguration(ProjectElement *configurationElement);
    virtual void configurationPropertyValues(ProjectElement *element, const QString &configuration,
                                             PropertyValueList *list);
    void addPropertyValueProvider(PropertyValueProvider *provider);
    void removePropertyValueProvider(PropertyValueProvider *provider);

    // ProjectPropertySystem and PropertyClassRegistry, for the option values of the settings layer.
    QString getPropertyValue(XMLElement *element, PropertyClass *propertyClass, const QString &configuration) override;
    QString getElementPropertyValue(XMLElement *element, PropertyClass *propertyClass,
                                    const QString &configuration) override;
    void setElementPropertyValue(XMLElement *element, PropertyClass *propertyClass, const QString &configuration,
                                 const QString &text) override;
    XMLElement *projectOf(XMLElement *element) override;
    PropertyClass *findPropertyClass(const QString &name) override;

    // What the build does with an element; the codes also index the step class sets.
    enum BuildAction : int {
        None = 0,
        Excluded = 1,
        CompileC = 2,
        CompileCpp = 3,
        Assemble = 4,
        Input = 5,
        LinkExecutable = 7,
        ArchiveLibrary = 8,
        Stage = 9,
        Combine = 10
    };
    // A C, C++ or assembly compile: an action with an object, a dependency file and a compile command.
    static bool isCompileAction(int action) { return action == CompileC || action == CompileCpp || action == Assemble; }
    // Build flag: classify header files as sources of the project's language.
    static constexpr unsigned ClassifyHeadersAsSources = 0x40;
    int buildActionFor(ProjectElement *element, const QString &configuration, unsigned flags);
    // The first file of the type below the element that is not excluded from the build, in document order.
    ProjectElement *findFile(ProjectElement *element, const QString &configuration, const QString &type);
    bool isExternallyBuilt(ProjectElement *element, const QString &configuration);
    // The names of the target library's formatted-output and formatted-input variants the options select.
    QString printfLibraryVariant(ProjectElement *element, const QString &configuration);
    QString scanfLibraryVariant(ProjectElement *element, const QString &configuration);

    // Importing raw command-line options: recognised ones move into their properties, the rest stays in
    // the additional-options property, and the given list is kept in its backup.
    static bool isAdditionalOptionsName(const QString &name);
    void setPropertiesFromCommandOptions(ProjectElement *element, const QString &configuration,
                                         PropertyClass *additional, const QStringList &options,
                                         bool useMappedProjectClasses);
    // Move the values of options with the value in the same item ("-DX") and in the next one
    // ("-include x") onto the element's own list of the target, the options taken out as null texts.
    bool takeJoinedOptions(ProjectElement *element, const QString &configuration, PropertyClass *target,
                           const QString &option, QStringList &options);
    bool takeSeparateOptions(ProjectElement *element, const QString &configuration, PropertyClass *target,
                             const QString &option, QStringList &options);
    // At most one item, or one pair of adjacent items, that the class's options file maps to a value.
    bool matchOptionsToProperty(ProjectElement *element, const QString &configuration,
                                GenericPropertyClass *propertyClass, QStringList &options);
    // Each option the class's map gives a non-empty value sets the class and becomes a null text,
    // unless it is one the class only implies.
    bool applyOptionMap(ProjectElement *element, const QString &configuration, ProjectPropertyClass *propertyClass,
                        QStringList &options);
    // The registered classes that map any of the options, in registry order, each with the places
    // of the options it maps.
    std::vector<std::pair<ProjectPropertyClass *, std::vector<int>>> classesMappingOptions(const QStringList &options);

    // Walks of the project tree for the build. The sibling walks start at an element and go on
    // through its following siblings; callers pass the first child of what they want listed.
    static constexpr unsigned CountElementOnly = 0x10;
    static constexpr unsigned UnityBuildsOff = 0x400;
    QList<ProjectElement *> projectsInBuildOrder(ProjectElement *solutionElement, const QString &configuration);
    void appendInBuildOrder(ProjectElement *project, const QString &configuration, QList<ProjectElement *> &order);
    void includedFileNames(ProjectElement *start, const QString &configuration, QStringList &names);
    // Files whose name matches an exclude pattern go to `excluded`, the other included ones to `included`.
    void partitionByFilter(ProjectElement *start, const QString &configuration, const QStringList &patterns,
                           QList<ProjectElement *> &included, QList<ProjectElement *> &excluded);
    void collectOutputFiles(ProjectElement *start, const QString &configuration, QStringList &outputs, bool flag,
                            bool unityBuildsOff);
    void collectLinkOrderFiles(ProjectElement *start, const QString &configuration, bool unityBuildsOff,
                               QStringList &names);
    int buildStepCount(ProjectElement *element, const QString &configuration, unsigned flags);
    // Classification and outputs of the build.
    virtual bool hasCompileCommand(ProjectElement *element, const QString &configuration, unsigned flags);
    virtual bool hasOutputFile(ProjectElement *element, const QString &configuration);
    // Whether the file gets a compile job of its own in the configuration (an excluded source too).
    virtual bool isCompiledFile(ProjectElement *element, const QString &configuration);
    // Whether the code analyser takes the file's language: C and C++ sources, and headers, which an
    // analysis counts as sources of their project's language.
    virtual bool isAnalyzableFile(ProjectElement *element, const QString &configuration);
    virtual QString outputFilePath(ProjectElement *element, const QString &configuration, bool makeAbsolute);
    // Where the default object name would give two sources of one project the same object file
    // (Src/main.c and Lib/main.c), each of them gets its source's folder below the object's own, and
    // the source's whole file name where the folders agree too (main.c and main.s). `path` is the
    // file's object path in the form wanted; a source named otherwise, or sharing its name with no
    // other, keeps it.
    QString distinctObjectPath(ProjectElement *file, const QString &configuration, const QString &path);
    // Appends the side files of a step that its outputs list besides the output file; none here.
    virtual void additionalOutputFiles(ProjectElement *element, const QString &configuration, int action,
                                       const QString &output, QStringList &files);
    // Appends the side files of a step that a clean deletes besides its output; none here.
    virtual void cleanFiles(ProjectElement *element, const QString &configuration, int action, const QString &output,
                            QStringList &files);
    virtual void addImplicitInputs(ProjectElement *element, const QString &configuration, int action,
                                   QStringList &inputs);
    // The project, then every project it depends on, depth first, each once.
    QList<ProjectElement *> dependencyClosure(ProjectElement *project, const QString &configuration);
    // The link or archive inputs: the inputs order, the inputs file, or the outputs of the files below.
    bool collectLinkInputs(ProjectElement *project, const QString &configuration, Builder *builder, unsigned flags,
                           QStringList &inputs);
    bool linkSideFilesExist(ProjectElement *project, const QString &configuration, const QString &output,
                            Builder *builder, bool quiet);
    void cleanLinkOutput(ProjectElement *project, const QString &configuration, const QString &output,
                         Builder *builder);
    bool mapFilePresent(ProjectElement *project, const QString &configuration, const QString &output,
                        Builder *builder, bool quiet);
    // "-include" and "-imacros" before each forced-include and macro file of the action's language.
    QStringList includeFileOptions(ProjectElement *element, const QString &configuration, int buildAction,
                                   bool escapedSplit, bool escapeQuotes);
    QStringList macroFileOptions(ProjectElement *element, const QString &configuration, int buildAction,
                                 bool escapedSplit, bool escapeQuotes);
    bool hasConfiguration(ProjectElement *element, const QString &configuration);
    QString solutionFileName();
    // While a build runs, values the same for many elements are computed once (see BuildValueCache).
    void setInBuild(bool inBuild);
    BuildValueCache buildValues;
    ChangeRecordIndex changeIndex;

    // The external-change check of the solution files.
    void rememberSolutionFileTimes();
    // After unity builds were switched on or off: the folders forget the unity file names the
    // build gave them, so the next build names them again.
    void clearFolderFileNames(ProjectElement *element);
    void clearFolderFileNames() { clearFolderFileNames(solution); }
    bool solutionFilesChanged();

    // Configuration lists. Flags of configurationNames: bits combine, except the loader mode alone.
    enum ConfigurationFlags : unsigned {
        AddCommon = 1,
        IncludeHidden = 2,
        IncludeVisible = 4,
        LoaderConfigurations = 8
    };
    void collectConfigurationNames(ProjectElement *element, std::set<QString> &names, unsigned flags);
    // Unordered: callers that show or compare them sort them.
    QStringList configurationNames(ProjectElement *element, unsigned flags);
    // The configurations "batch_build_configurations" selects, by name or wildcard.
    QStringList matchingConfigurations(ProjectElement *element, const QString &configuration);
    bool isLoaderConfiguration(ProjectElement *element) override;
    bool isKnownProperty(const QString &name) const;
    static QStringList attributeNames(const ProjectElement *element);
    // The configuration under which the element itself stores the value that applies in the asked one.
    QString definingConfiguration(ProjectElement *element, PropertyClass *propertyClass,
                                  const QString &configuration);
    bool isPropertyUnchangedSince(ProjectElement *element, PropertyClass *propertyClass,
                                  const QString &configuration, const QDateTime &time);
    ProjectElement *findProject(const QString &name);
    void setConfigurations(ProjectElement *solutionElement, const QStringList &names, unsigned flags);
    void setInheritedConfigurations(ProjectElement *element, const QString &configuration,
                                    const QStringList &names);

    // Element flags, counts and small queries the explorer and the build share.
    static bool isLinkedSolution(const ProjectElement *element);
    static void setCachedFileType(ProjectElement *element, const QString &type);
    static QString dotIfEmpty(const QString &text);
    void setProjectDependencies(ProjectElement *element, const QString &configuration, const QString &value);
    // The configurations the element indexes by name, in name order.
    static QList<ProjectElement *> configurationsOf(const ProjectElement *element);
    // A file with any child, another element with a configuration child.
    static bool hasOwnConfigurationValues(const ProjectElement *element);
    // The "target" of the element's solution, or of the solution that links it when it names none.
    static int solutionTarget(ProjectElement *element);
    static int countProjectChildren(const ProjectElement *element);
    // The element and its later siblings, projects below counted too.
    static int countProjectsInTree(const ProjectElement *element);
    static int countFileChildren(const ProjectElement *element);
    // Files directly below and in folders below; files of child projects are not counted.
    static int countFilesInTree(const ProjectElement *element);
    static void deleteElement(ProjectElement *element);
    static ProjectElement *parentFolderOf(const ProjectElement *element);
    // Every file among the element, its later siblings and below them, each after its descendants.
    static void collectFileElements(QList<ProjectElement *> &files, ProjectElement *element);
    static bool matchesWildcards(const QString &name, const QStringList &patterns);
    // The element and the files and folders below it recompute their paths; the listener hears of
    // each folder after those inside it, and of the element last.
    void invalidateCachedPaths(XMLElement *element) override;
    void reportProjectChanged(XMLElement *project) override;
    static bool readAttribute(const ProjectElement *element, const QString &name, QString &value);
    // The build steps' up-to-date checks. Times are nanoseconds since the epoch, as the file system
    // keeps them, so an input changed in the second its target was written is newer; while a
    // FileTimeScope lives each path is looked at once. The file relative to the directory: its
    // path, and its time when it exists (and is not empty when asked); else the reason goes to the
    // builder unless quiet.
    static bool checkBuildInput(const QString &directory, const QString &fileName, QString &path, qint64 &time,
                                Builder *builder, bool quiet, bool requireNonEmpty);
    // No dependency is missing or newer than the target; an absolute dependency is also looked for
    // below the alternative root, where finding it still means a rebuild.
    static bool dependenciesUpToDate(const QString &directory, const QString &targetName, qint64 targetTime,
                                     const QStringList &dependencies, Builder *builder, bool quiet,
                                     const QString &alternativeRoot);
    // The element's input file: false when the element names none. The base answers a file
    // element's resolved path; the base file is where a relative name may also be found.
    virtual bool resolveInputFile(ProjectElement *element, const QString &configuration, const QString &baseFile,
                                  QString &file);
    // Whether the file that the element names exists.
    bool elementFileExists(ProjectElement *element, const QString &configuration);
    // The element's file exists, here or next to the base file; a missing one is an error unless allowed.
    bool checkInputExists(ProjectElement *element, const QString &configuration, const QString &baseFile,
                          Builder *builder, bool allowMissing);
    bool affectsStepKind(int kind, PropertyClass *propertyClass) const;
    // The classes the active generic options file registers for one kind of build step, by its
    // tool list (GenericProjectOptions::Tool: assembler, C and C++ compiler, C compiler, C++
    // compiler, linker); nothing without an active file.
    void addRegisteredStepProperties(int list, ClassSet &set) const;

    // Navigation and queries.
    static bool isSolution(const ProjectElement *element);
    static bool isConfiguration(const ProjectElement *element);
    static bool isProject(const ProjectElement *element);
    static bool isFolder(const ProjectElement *element);
    static bool isFile(const ProjectElement *element);
    // False for null; only the exact attribute value "Yes" hides an element from the explorer.
    static bool isHidden(const ProjectElement *element);
    // A configuration that only others inherit from ("hidden" set to "Yes", as the editors write
    // it; "No" marks a public one), and one that builds.
    static bool isPrivateConfiguration(const ProjectElement *element);
    static bool isPublicConfiguration(const ProjectElement *element);
    // The element's own editable flag and that of its solution; false for null or without a solution.
    static bool isEditable(ProjectElement *element);
    // The explorer row that shows the element, kept on the element by the explorer.
    static ProjectItem *itemOfElement(const ProjectElement *element);
    static void setItemOfElement(ProjectElement *element, ProjectItem *item);
    static ProjectElement *firstChildElement(const ProjectElement *element);
    static ProjectElement *nextSiblingElement(const ProjectElement *element);
    static ProjectElement *parentElement(const ProjectElement *element);
    static ProjectElement *projectOf(ProjectElement *element);
    static ProjectElement *solutionOf(ProjectElement *element);
    QList<ProjectElement *> projectElementsOf(ProjectElement *element) const;
    ProjectElement *findProject(ProjectElement *element, const QString &name) const;
    // The loaded solution or one of the solutions it holds, by its exact name; null when none.
    ProjectElement *findSolution(const QString &name) const;
    QString projectName(ProjectElement *project) const;
    static QList<ProjectElement *> fileElements(ProjectElement *element);
    static ProjectElement *findFileByName(ProjectElement *element, const QString &name);
    ProjectElement *findChildByName(ProjectElement *element, const QString &name);
    ProjectElement *findFolder(ProjectElement *element, const QString &name);
    static ProjectElement *configurationElement(const ProjectElement *element, const QString &configuration);
    static ProjectElement *findConfigurationElement(const ProjectElement *element, const QString &configuration,
                                                    bool walkUp);
    static bool hasAttribute(const ProjectElement *element, const QString &name);
    static QString getAttribute(const ProjectElement *element, const QString &name);
    static QString elementText(const ProjectElement *element);
    static QString elementTextOrEmpty(const ProjectElement *element);
    static QString getElementName(ProjectElement *element, bool resolve);
    static QString elementName(ProjectElement *element);
    static QString fileDisplayName(ProjectElement *element);
    static QString folderPath(ProjectElement *element);

    // Creation and editing.
    static void setAttribute(ProjectElement *element, const QString &name, const QString &value);
    static void setName(ProjectElement *element, const QString &name);
    // Appends the child under the parent; a configuration child joins the parent's configuration index.
    static void applyElementChange(ProjectElement *parent, ProjectElement *child);
    // Every occurrence of the text in each attribute value of the element (not its children).
    void replaceInAttributes(ProjectElement *element, const QString &text, const QString &replacement);
    void setFileName(ProjectElement *element, const QString &fileName, bool modified);
    static void setHidden(ProjectElement *element, bool hidden);
    ProjectElement *createElement(ProjectElement *parent, const QString &configuration, int mode);
    ProjectElement *addFolder(ProjectElement *parent, const QString &name, const QString &filter);
    ProjectElement *addFile(ProjectElement *parent, const QString &fileName);
    void removeElement(ProjectElement *element, bool destroy);
    void visitElementsNamed(ProjectElement *element, const QString &name);
    void invalidateElementCaches(ProjectElement *element, const QString &configuration);
    void clearModified(ProjectElement *element, bool descendIntoSolutions);
    // The element or one below it carries the modified mark; without deep, included solutions are not asked.
    static bool isModified(const ProjectElement *element, bool deep);
    // Unsaved changes anywhere in the open solution's tree, property values of its elements included.
    bool isSolutionModified() const;
    void clearChangeList();

    // Element paths.
    Path elementPath(ProjectElement *element, const QString &configuration);
    QString getAbsoluteFilePath(ProjectElement *element, const QString &configuration);
    QString elementFileName(ProjectElement *element, const QString &configuration);
    QString elementDirectory(ProjectElement *element, const QString &configuration, bool absolute);
    QString getBaseName(ProjectElement *element, const QString &configuration, bool complete);
    QString getSuffix(ProjectElement *element, const QString &configuration, bool complete);
    QString getFileName(ProjectElement *element, const QString &configuration);
    QString cachedFileType(ProjectElement *element, const QString &configuration);
    QString baseDirectory(ProjectElement *element);
    QString getSolutionDirectory();
    bool elementMatchesPath(ProjectElement *element, const QString &configuration, const Path &path);
    ProjectElement *findFileElement(ProjectElement *element, const QString &configuration, const Path &path);
    bool containsFilePath(ProjectElement *element, const QString &configuration, const Path &path);
    ProjectElement *findFileByName(ProjectElement *element, const QString &configuration, const QString &name);
    QStringList filePaths(ProjectElement *element, const QString &configuration, bool withDependencies);
    // The files of a solution or project, with the files each depends on when asked, as absolute
    // normalised paths, sorted, each once. Every caller passes no builder: the query reports nothing.
    QStringList projectFiles(ProjectElement *element, const QString &configuration, bool dependencies,
                             Builder *builder);
    const ElementListRecord *findCachedListEntry(const QString &path);

    // Macros.
    MacroMap getMacros(ProjectElement *element, const QString &configuration);
    QString expandMacros(ProjectElement *element, const QString &text, const QString &configuration);

    // Property values.
    QString getPropertyValue(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                             PropertyValueTrace *trace = nullptr);
    QString getElementPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                    const QString &configuration);
    bool testPropertyValue(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                           QString &value);
    QString getExpandedPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                     const QString &configuration);
    QString getProjectType(ProjectElement *element, const QString &configuration);
    // The value of the option of that name; a null text when no such option is registered.
    QString namedPropertyValue(ProjectElement *element, const char *name, const QString &configuration);
    // The file's "File Encoding" in "Common"; empty for no element.
    QString fileCodecName(ProjectElement *element);
    bool canBuildInParallel(ProjectElement *element, const QString &configuration);
    QString getFileCodec(ProjectElement *element);
    QStringList inheritedConfigurations(ProjectElement *element, const QString &configuration) const;
    // The list the element's own solution holds for the configuration; enclosing solutions are not asked.
    QStringList getPropertyList(ProjectElement *element, const QString &configuration) const;
    // Adds the text to the element's own list value, also when the list already holds it.
    void appendPropertyValue(ProjectElement *element, const QString &configuration, PropertyClass *propertyClass,
                             const QString &text);
    void removePropertyValue(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration);
    void revertPropertyChanges(const QDateTime &time);
    bool hasChangesSince(const QDateTime &time) const;

    // List values accumulated along the tree and configuration inheritance, as command-line words.
    QStringList getPropertyValueList(ProjectElement *element, PropertyClass *propertyClass,
                                     const QString &configuration, const QString &prefix, bool expand,
                                     bool escapedSplit, bool escapeQuotes);
    // Builds the element's macro table once, and only when an item refers to a macro.
    QStringList expandMacrosInList(ProjectElement *element, const QString &configuration, const QStringList &list);
    QStringList getDefineOptions(ProjectElement *element, const QString &configuration, int buildAction,
                                 bool escapedSplit, bool escapeQuotes);
    QStringList getUndefineOptions(ProjectElement *element, const QString &configuration, int buildAction,
                                   bool escapedSplit, bool escapeQuotes);
    QStringList getPathList(ProjectElement *element, const QString &configuration, int buildAction,
                            bool escapedSplit, bool escapeQuotes);
    void getMacroFileList(ProjectElement *element, const QString &configuration, int buildAction, QStringList &list);
    QString getPropertyValueWithMacros(ProjectElement *element, PropertyClass *propertyClass,
                                       const QString &configuration, const MacroMap &extraMacros);
    void addLinkPatchCommand(ProjectElement *element, const QString &configuration, const QString &targetPath,
                             Builder *builder);
    void appendOptions(const QList<GenericPropertyClass *> &classes, ProjectElement *element,
                       const QString &configuration, QStringList &list, const QString &variant);
    QMap<QString, QString> getPropertyValueTable(ProjectElement *element, const QString &configuration);

    // Contributions of the selected property-group entries.
    // The packages' group files are scanned again on next use, after the package directory or the
    // set of installed packages changed.
    void clearPackageCache();
    // The group file that the expanded "property_groups_file_path" names; null for none.
    PropertyValueGroupFile *findPropertyGroupFile(ProjectElement *element, const QString &configuration);
    PropertyValueGroupClass *findPropertyGroup(const QString &fileName, const QString &groupName, bool cpp,
                                               unsigned target);
    // The group of that name in the element's group list that applies to the element's target.
    PropertyValueGroupClass *findPropertyGroup(ProjectElement *element, const QString &configuration,
                                               const QString &groupName, bool cpp);
    void addPropertyGroupDefines(ProjectElement *element, const QString &configuration, QStringList &list);
    void addPropertyGroupIncludes(ProjectElement *element, const QString &configuration, QStringList &list);
    void addPackageDependencies(ProjectElement *project, const QString &configuration, QStringList &list);
    void collectPackageDependencies(ProjectElement *element, const QString &configuration, QStringList &list);
    // The group rows of the properties window; the list owns them.
    void addPropertyGroupValues(ProjectElement *element, const QString &configuration, PropertyValueList *values);
    // Writes the selections into the element's own values; it then names no group file of its own.
    void flattenPropertyGroups(ProjectElement *element, const QString &configuration);

    // Dynamic folders.
    void makeDynamicFolder(ProjectElement *folder, const QString &path, const QString &filter, bool recurse,
                           const QString &exclude);
    void populateDynamicFolder(ProjectElement *folder, const QString &configuration);
    // Turns a dynamic folder into an ordinary one: its directory, filter, recurse and exclude settings
    // go and the folder and its files become editable elements that the solution file keeps; with
    // `recursive` the dynamic folders below it go the same way.
    void makeStaticFolder(ProjectElement *folder, bool recursive);
    bool isDynamicFolder(const ProjectElement *element) const;
    // False for none or a locked element; what a dynamic folder generated follows the folder's flag.
    bool isElementEditable(const ProjectElement *element) const;
    bool getDynamicFolderSettings(const ProjectElement *element, QString &directories, QString &filter,
                                  bool &recurse, QString &exclude) const;

    // Solution files.
    ProjectElement *loadSolutionFile(const QString &baseDirectory, const QString &fileName,
                                     ProjectFileNotFoundErrorHandler *notFound,
                                     ProjectLoadProgressInterface *progress, const QString &macros);
    ProjectElement *processLoadedElement(const QString &baseDirectory, XMLNode *node,
                                         ProjectFileNotFoundErrorHandler *notFound,
                                         ProjectLoadProgressInterface *progress);
    // The file an import of the name into the solution element reads.
    QString importedSolutionPath(ProjectElement *element, const QString &fileName);
    ProjectElement *linkSolution(ProjectElement *element, const QString &fileName,
                                 ProjectFileNotFoundErrorHandler *notFound, ProjectLoadProgressInterface *progress);
    // The open-solution step: load, check the target, fill the templated projects from their templates, map
    // the projects, populate the dynamic folders and mark the solution open.
    void expandTemplatedProjects(const QString &fileName, ProjectFileNotFoundErrorHandler *notFound,
                                 TemplateNotFoundErrorHandler *templateHandler, ProjectLoadProgressInterface *progress,
                                 bool checkTarget);
    // The templates step of it; a project without a usable template drops the solution and throws
    // SolutionLoadError. With `loadedBefore` (a solution was open when the load began) each expanded
    // project is marked modified.
    void instantiateTemplatedProjects(const QString &solutionFileName, TemplateNotFoundErrorHandler *templateHandler,
                                      ProjectLoadProgressInterface *progress, bool loadedBefore);
    void mapProjects(ProjectElement *element, ProjectLoadProgressInterface *progress);
    // Enters a new, still empty project in the maps of the solutions above it, without mapping the
    // whole tree again (an importer makes thousands, one by one).
    void mapProject(ProjectElement *project);

    // Configurations: inheritance tables and renaming through the tree.
    void rebuildInheritedConfigurations(ProjectElement *element);
    bool renameConfiguration(ProjectElement *element, const QString &oldName, const QString &newName);
    void renameElement(ProjectElement *element, const QString &name);
    void refresh();
    void rebuildProjectList(ProjectLoadProgressInterface *progress);
    bool saveSolutionFile(ProjectElement *element, bool sorted);
    // Writes every loaded solution file (the root's, then each linked one's) that has changes of its
    // own; a file that cannot be written is handed to the handler, and when it gives up or the
    // second try fails too, SolutionSaveError is thrown for it.
    void saveModifiedSolutionFiles(ProjectFileSaveErrorHandler *handler, bool sorted);
    bool saveSolutionFileAs(ProjectElement *element, const QString &path, bool sorted);
    XMLElement *createSaveElement(XMLDocument *document, ProjectElement *element, bool sorted);

    // Memory-map and section-placement files, preprocessed with the macro definitions ("name=value;...").
    MemoryMap *loadMemoryMapFile(const QString &path, const QString &macros, bool flag);
    MemoryMap *loadSectionPlacementFile(ProjectElement *element, const QString &configuration, const QString &path);

    std::set<PropertyClass *> propertySet[11];
    // A step set's classes in name order, for the digests of option values; made again when the set grows.
    const std::vector<PropertyClass *> &stepClassesByName(int buildAction);
    bool listCacheEnabled;
    std::vector<ElementListRecord> elementListCache;
    // Macro tables built so far (not the cached ones handed out), for the benchmarks.
    unsigned long macroTableBuilds = 0;
    // Positions in elementListCache by element and configuration.
    QHash<QPair<ProjectElement *, QString>, size_t> dependencyIndex;
    ElementListRecord *dependencyRecord(ProjectElement *element, const QString &configuration);
    // The prerequisites a dependency file names for the target; none when it cannot be read.
    QStringList readDependencyFile(ProjectElement *element, const QString &path, const QString &targetFile);
    // Each directory's record of parsed dependency files, read when first asked for.
    std::map<QString, std::unique_ptr<DependencyRecord>> dependencyRecords;
    std::vector<PropertyClass *> sortedStepClasses[11];
    // The digest of the values of every option of the step kind, as the element has them in the configuration.
    QByteArray optionValuesDigest(ProjectElement *element, const QString &configuration, int buildAction);
    // That digest together with the step's inputs, in their order.
    QByteArray stepValuesDigest(ProjectElement *element, const QString &configuration, int buildAction,
                                const QStringList &inputs);
    DependencyRecord &dependencyRecordFor(const QString &directory);
    QString defaultOptionSetFile;
    // Every generic options file loaded, in load order, and the one active now.
    std::vector<std::unique_ptr<GenericProjectOptions>> optionSets;
    std::vector<PropertyValueProvider *> propertyValueProviders;
    GenericProjectOptions *currentOptionSet = nullptr;
    QString expandedDefaultOptionSetFile;
    // Classes whose names an active options file's classes took over, by name.
    QMap<QString, PropertyClass *> displacedClasses;
    bool optionSetFlag = false;
    const QStringList loadFileTypes;
    // The descriptions whose macro names the pre-link and the post-link command set.
    MacroPropertyClass *preLinkOutputMacroClass = nullptr;
    MacroPropertyClass *postLinkOutputMacroClass = nullptr;

private:
    friend struct BuildStepContext;
    QString lookUpPropertyValue(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                                PropertyValueTrace *trace);
    MacroMap buildMacroMap(ProjectElement *element, const QString &configuration, bool withElementEntries);
    void addElementMacros(ProjectElement *element, const QString &configuration, MacroMap &map,
                          const QString *onlyFor = nullptr);
    // Takes the stand-ins of the element's own entries out of a map built without them; false when
    // the map depends on those entries, so that it cannot be shared.
    bool removeElementStandIns(MacroMap &map) const;
    // While a build runs: the macro map the element shares with the others below its holder of values.
    const MacroMap *sharedBuildMacros(ProjectElement *element, const QString &configuration);
    // The element whose values, with those above it, decide the shared part of an element's macro map.
    ProjectElement *macroHolder(ProjectElement *element);
    QString computeOutputPath(int action, ProjectElement *element, const QString &configuration, bool makeAbsolute);
    // The object file the file's own object name gives it, relative as the name is.
    QString plainObjectPath(ProjectElement *file, const QString &configuration);
    // The project's compiled sources (headers aside) whose name without its extension is the one given.
    QList<ProjectElement *> compiledSourcesNamed(ProjectElement *project, const QString &configuration,
                                                 const QString &name);
    // The unity file of a unity-build folder, written unless cleaning only; false when nothing is left to do.
    bool unityFolderStep(BuildStepContext &step, bool &force);
    QString fileTypeFromName(ProjectElement *element, const QString &configuration);
    // Classes by name; names the schema does not hold are passed over.
    void addClasses(ClassSet &classes, std::initializer_list<const char *> names);
    void addClasses(ClassSet &classes, const char *const *names, size_t count);
    void addSourceCollectors(ProjectElement *element, const QString &configuration, ClassSet &classes);
    // An externally built project's registered step classes of its assembler and compilers.
    void addExternalOptionSetClasses(ProjectElement *element, const QString &configuration, ClassSet &classes);
    void addOutputFileName(ClassSet &classes, bool library);
    void addExternalProjectProperties(ProjectElement *element, const QString &configuration, ClassSet &classes);
    void addFileProperties(ProjectElement *file, const QString &configuration, ClassSet &classes);
    // Appends the items to the element's own list value.
    void extendOwnList(ProjectElement *element, const QString &configuration, PropertyClass *propertyClass,
                       const QStringList &items);
    // The files of a unity folder that its exclude filter leaves to be compiled on their own.
    QList<ProjectElement *> unityExcludedFiles(ProjectElement *folder, const QString &configuration);
    int projectBuildAction(ProjectElement *project, const QString &configuration);
    int fileBuildAction(ProjectElement *file, const QString &configuration, unsigned flags);
    // The project options of the C/C++, linker, debugging and general pages and the build-step macros.
    void createProjectOptions();
    // The accepted children of the selected entries, as command-line words or names.
    QList<PropertyValueGroupClass *> propertyGroupsOfFile(const QString &fileName, bool cpp);
    // A value of the class for the element and configuration; the project directory and macros
    // get the values that make the project's files resolve again when written.
    ProjectPropertyValue *newPropertyValue(PropertyClass *propertyClass, const QString &configuration,
                                           ProjectElement *element);
    // Rows of the properties window: a value of each registered class named, or a fixed text.
    void appendValueRows(PropertyValueList *list, ProjectElement *element, const QString &configuration,
                         std::initializer_list<const char *> names);
    void appendTextRow(PropertyValueList *list, PropertyClass *propertyClass, const QString &text);
    void appendFileDateRows(PropertyValueList *list, const QString &path);
    void appendFolderRows(PropertyValueList *list, ProjectElement *folder);
    // The property-groups file name with global and system macros only: package and table lookups
    // happen where project macros are not meant to apply.
    QString globalPropertyGroupFile(ProjectElement *element, const QString &configuration);
    QList<PropertyValueGroupClass *> elementPropertyGroups(ProjectElement *element, const QString &configuration);
    bool changeMatches(const PropertyChangeRecord &record, ProjectElement *element, const QString &configuration,
                       const QDateTime &time) const;
    // The expanded value of the named property; empty when no such property is registered.
    QString expandedValue(ProjectElement *element, const char *name, const QString &configuration);
    // The general list property's words, then those of its variant for the build action's language.
    QStringList languageList(ProjectElement *element, const QString &configuration, const QString &name,
                             int buildAction, const QString &prefix, bool escapedSplit, bool escapeQuotes);
    // Drops every list entry, cache and change record that points into a subtree about to be deleted.
    void releaseReferences(ProjectElement *subtree);
    void runLoadCommands(ProjectElement *root, const QString &fileName, const QString &solutionPath,
                         ProjectLoadProgressInterface *progress);
    void notifyPropertyChange(ProjectElement *element, const QString &configuration, PropertyClass *propertyClass);
    void recordChange(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                      const QString &oldValue, bool elementModified, bool configurationModified);
    // The solutions above a project, each with the name it knows the project by.
    QList<QPair<ProjectElement *, QString>> projectKeys(ProjectElement *project);
    // Takes a project that holds no other project out of the maps before it is removed; false when
    // only mapping the tree again gives the right maps.
    bool unmapProject(ProjectElement *project);
    static bool holdsProjects(ProjectElement *element);
    int mappedProjects = 0;
    int projectTotal = 0;
    // Set when a map met a name twice; the first project keeps it.
    bool sharedProjectNames = false;
};

// The linker map file of a project's linked output, for the project windows to open; false when
// the project writes none.
bool projectMapFile(StandardProjectSystem *system, ProjectElement *project, const QString &configuration,
                    QString &fileName);
