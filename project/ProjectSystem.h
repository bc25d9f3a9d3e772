#pragma once
// The interface through which every program reaches its open solution: the tree, the options
// schema, property values, macros and file names. One per program, kept for its lifetime.
#include "MacroMaps.h"
#include "PropertyChangeLog.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Builder;
class Idler;
class MacroPropertyClass;
class MemorySegmentList;
class Path;
class ProjectElement;
class ProjectPropertyClass;
class QTextStream;
class ProjectSystemHelpers;
class PropertyClass;
class PropertyValueFilter;
class PropertyValueGroupStore;
class PropertyValueList;
class SystemMacros;
class XMLNode;
struct PropertyChangeRecord;

class ProjectSystem
{
public:
    ProjectSystem(SystemMacros *systemMacros, const QStringList &fileTypes, const QStringList &projectTypes,
                  const QString &templatesFile, ProjectSystemHelpers *helpers, const QString &corvelDirText);
    ProjectSystem(const ProjectSystem &) = delete;
    ProjectSystem &operator=(const ProjectSystem &) = delete;
    virtual ~ProjectSystem();

    // The virtual operations in the order the toolchain systems and the build engine rely on.
    virtual PropertyValueList *elementPropertyValues(ProjectElement *element, const QString &configuration) = 0;
    virtual void setElementPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                         const QString &configuration, const QString &value) = 0;
    virtual ProjectElement *newSolution(const QString &directory, const QString &name, unsigned target) = 0;
    virtual ProjectElement *createProject(ProjectElement *parent, const QString &name, const QString &directory,
                                          const QString &type) = 0;
    virtual QString getPlatform(ProjectElement *element, const QString &configuration) = 0;
    // Deletes the solution tree and resets what belongs to the solution; the schema and registry stay.
    virtual void closeSolution();
    virtual PropertyValueList *applicablePropertyValues(ProjectElement *element, const QString &configuration) = 0;
    virtual QList<ProjectElement *> indexedSourceFiles(ProjectElement *element, const QString &configuration);
    virtual QString projectDirectory(ProjectElement *element) = 0;
    virtual QString fileType(ProjectElement *element, const QString &configuration) = 0;
    virtual QString objectFileExtension();
    virtual QString libraryFileExtension();
    virtual QString executableFileExtension(ProjectElement *element, const QString &configuration);
    virtual QString templatesFilePath();
    virtual PropertyClass *lookupPropertyClass(ProjectElement *element, const QString &name) = 0;
    virtual void upgradeElementPaths(ProjectElement *element);
    virtual QString upgradePath(const QString &text);
    // True when the segments came from a memory map or from the placement segment property.
    virtual bool memorySegments(ProjectElement *element, const QString &configuration, bool merge,
                                MemorySegmentList &segments) = 0;
    virtual QString debugProjectName(ProjectElement *element, const QString &configuration) = 0;
    // Appends the compilation-database entries of the element's files, each after a "," unless
    // `first` is set; `first` is cleared after the first entry.
    virtual void writeCompileCommands(QTextStream &stream, ProjectElement *element, const QString &configuration,
                                      bool &first);
    // Lets a toolchain adapt a project created from a template meant for a target; the standard one does nothing.
    virtual void applyTemplateTarget(ProjectElement *project, unsigned target);
    virtual QString platformName();
    virtual unsigned targetId(ProjectElement *element, const QString &configuration);
    virtual QString outputFileNameOf(ProjectElement *element, const QString &configuration, bool flag) = 0;
    virtual void buildInputs(ProjectElement *element, const QString &configuration, bool absolute, bool eachObject,
                             bool withDependents, QStringList &inputs) = 0;
    virtual void buildOutputs(ProjectElement *element, const QString &configuration, QStringList &files);
    virtual bool isExecutableProject(ProjectElement *element, const QString &configuration) = 0;
    virtual bool isBuildable(ProjectElement *element, const QString &configuration, unsigned flags = 0) = 0;
    virtual bool canPreprocess(ProjectElement *element, const QString &configuration);
    virtual bool isCompilable(ProjectElement *element, const QString &configuration) = 0;
    virtual bool isExcludedFromBuild(ProjectElement *element, const QString &configuration) = 0;
    // Runs the preprocess-only command of one source and returns the file it writes; none here.
    virtual QString preprocessCommand(ProjectElement *element, const QString &configuration, bool definitionsOnly,
                                      const QString &requestedOutput, Builder *builder);
    virtual QStringList compileArguments(ProjectElement *element, const QString &configuration);
    virtual QStringList languageOptions(ProjectElement *element, const QString &configuration);
    virtual int countBuildSteps(ProjectElement *element, const QString &configuration, unsigned flags) = 0;
    virtual bool generateBuildSteps(ProjectElement *element, const QString &configuration, Builder *builder,
                                    Idler *idler, unsigned flags) = 0;
    virtual void toolName(ProjectElement *element, const QString &configuration, MacroMap &macros) = 0;
    virtual bool isUnityBuildFolder(ProjectElement *element, const QString &configuration, bool flag) = 0;
    virtual bool isCOrCxxSource(ProjectElement *element, const QString &configuration);
    virtual void syntaxCheckCommand(ProjectElement *element, const QString &configuration, Builder *builder);
    virtual int sourceLanguage(ProjectElement *element, const QString &configuration);
    virtual void clangTidyStep(ProjectElement *element, const QString &configuration, Builder *builder);
    // A file named after the source with the suffix, in the intermediate directory.
    virtual QString intermediateFileName(ProjectElement *element, const QString &configuration,
                                         const QString &sourceFile, const QString &suffix, bool create) = 0;
    virtual QString dependencyFileName(ProjectElement *element, const QString &configuration,
                                       const QString &sourceFile, bool absolute, bool create) = 0;
    // Reserved for platform systems; every system here answers the empty text and false.
    virtual QString reservedText(ProjectElement *element, const QString &configuration);
    virtual bool reservedCondition(ProjectElement *element, const QString &configuration);
    virtual void selectGenericOptions(ProjectElement *element, const QString &configuration) = 0;
    virtual PropertyClass *findGenericOption(const QString &name) = 0;
    virtual bool scanModuleDependencies(ProjectElement *element, const QString &configuration);
    virtual QString elementDisplayName(ProjectElement *element) = 0;
    virtual QList<ProjectElement *> prerequisiteElements(ProjectElement *element, const QString &configuration);
    virtual bool usesCPlusPlus(ProjectElement *element, const QString &configuration) = 0;
    virtual bool isLoaderConfiguration(ProjectElement *element);
    // A value of each class added through addPropertyClass to be listed; none here. The caller owns the list.
    virtual PropertyValueList *createRegisteredPropertyValues(ProjectElement *element, const QString &configuration);
    virtual void initialiseLoaderConfiguration(ProjectElement *configuration);
    virtual bool fallbackPropertyValue(ProjectElement *element, const QString &configuration,
                                       PropertyClass *propertyClass, QString &value);
    virtual bool reservedQuery(ProjectElement *element, const QString &configuration);
    virtual bool reservedCheck(ProjectElement *element, const QString &configuration);

    // Registers and keeps the class; the name registry holds one class per name (a later one replaces it).
    PropertyClass *addOwnedClass(PropertyClass *propertyClass);
    // Keeps the class without registering it: it is reached through its member or a value list only.
    PropertyClass *keepClass(PropertyClass *propertyClass);
    PropertyClass *findPropertyClass(const QString &name) const;
    // The same for a Latin-1 name, remembered until the registry changes: the build asks for a few
    // names for every element.
    PropertyClass *findPropertyClass(const char *name);
    // The last registration of a name wins; another class taking a name warns "PropertyClass Multiple Definition".
    void registerPropertyClass(PropertyClass *propertyClass);
    // Frees the class's name when the class holds it; a class it had replaced is not restored.
    void unregisterPropertyClass(PropertyClass *propertyClass);
    // A class a target interface adds: the first class of a name wins, later ones are ignored.
    void addPropertyClass(PropertyClass *propertyClass, bool listed, int category);

    // One class added through addPropertyClass, in the order of addition.
    struct AddedPropertyClass
    {
        PropertyClass *propertyClass;
        bool listed;
        int category;
    };
    std::vector<AddedPropertyClass> addedClasses;
    void addPropertyValueFilter(PropertyValueFilter *filter) { propertyFilters.push_back(filter); }

    const QStringList fileTypes;
    const QStringList projectTypes;

    // General options the model itself consults; the schema owns them.
    PropertyClass *filterClass = nullptr;
    PropertyClass *pathClass = nullptr;
    PropertyClass *recurseClass = nullptr;
    PropertyClass *excludeClass = nullptr;
    PropertyClass *platformClass = nullptr;
    PropertyClass *targetClass = nullptr;
    PropertyClass *projectDirectoryClass = nullptr;
    PropertyClass *fullProjectDirectoryClass = nullptr;
    PropertyClass *projectTypeClass = nullptr;
    PropertyClass *nameClass = nullptr;
    PropertyClass *macrosClass = nullptr;
    PropertyClass *inheritedConfigurationsClass = nullptr;
    PropertyClass *environmentVariablesClass = nullptr;
    PropertyClass *fileCodecClass = nullptr;
    PropertyClass *canBuildInParallelClass = nullptr;
    PropertyClass *propertyGroupsFilePathClass = nullptr;
    // Informational options kept out of the name registry; value lists show them.
    PropertyClass *dateCreatedClass = nullptr;
    PropertyClass *dateModifiedClass = nullptr;
    PropertyClass *fullPathClass = nullptr;
    PropertyClass *relativePathClass = nullptr;
    std::set<MacroPropertyClass *> buildMacroClasses;

    ProjectElement *solution = nullptr;
    QStringList projectNames;
    QStringList solutionNames;
    QList<ProjectElement *> solutions;
    QStringList loadingSolutionFiles;
    QString openSolutionFileName;
    QList<ProjectElement *> templatedProjects;
    QList<ProjectElement *> dynamicFolders;
    QString templatesFile;
    QString defaultTemplatesFile;
    QMap<QString, PropertyClass *> nameRegistry;
    // By the names asked for as C texts; compared as they are, so a look-up allocates nothing.
    std::map<std::string, PropertyClass *, std::less<>> classesByLatin1Name;
    // The registered classes that map a command-line option, by option, in registry order, each
    // with the place of its name among theirs; built when an import first asks and dropped
    // whenever the registry changes.
    QHash<QString, QList<QPair<int, ProjectPropertyClass *>>> classesByCommandOption;
    bool commandOptionIndexBuilt = false;
    PropertyChangeLog propertyChangeRecords;
    // Off for a run that writes the model out and ends: nothing reverts its edits or checks a
    // build against them, so no record of them is kept.
    bool propertyChangesRecorded = true;
    bool propertyChangeFlag = false;

    // Build options the model consults for its macros.
    PropertyClass *intermediateDirectoryClass = nullptr;
    PropertyClass *rootOutputDirectoryClass = nullptr;
    PropertyClass *outputDirectoryClass = nullptr;
    PropertyClass *toolchainDirectoryClass = nullptr;
    PropertyClass *standardLibrariesDirectoryClass = nullptr;

    // The property-group files of the projects and of the four library directories.
    std::unique_ptr<PropertyValueGroupStore> libraryGroups;
    std::vector<XMLNode *> replacedImportNodes;
    QDateTime loadTime;
    SystemMacros *systemMacros;
    std::vector<PropertyValueFilter *> propertyFilters;
    bool solutionOpen = false;
    bool macroCacheEnabled = false;
    MacroMap macroCache;
    ProjectElement *macroCacheElement = nullptr;
    QString macroCacheConfiguration;
    ProjectSystemHelpers *helpers;
    QString corvelDirText;

protected:
    // The general, solution, project, folder, file and build options.
    void createGeneralOptions();
    // The general options that make build steps out of date, entered in the sets of their build actions.
    void addGeneralOptionsToRebuildSets(std::set<PropertyClass *> *rebuildSets);

private:
    std::vector<std::unique_ptr<PropertyClass>> ownedClasses;
};
