#pragma once
// The project system's store of property-group files: each project's own file and the files of the
// four library directories, and what the selected entries of the visible groups define.
#include "MacroMaps.h"
#include "PropertyValueGroupLibraryFiles.h"

#include <QStringList>

class ProjectElement;
class XMLElement;

class PropertyValueGroupStore
{
public:
    explicit PropertyValueGroupStore(StandardProjectSystem *projectSystem);
    PropertyValueGroupStore(const PropertyValueGroupStore &) = delete;
    PropertyValueGroupStore &operator=(const PropertyValueGroupStore &) = delete;
    ~PropertyValueGroupStore();

    // The project's own group file, loaded again when it changed on disk; null for "" and "None".
    PropertyValueGroupFile *projectFile(const QString &path);
    // Every group visible to a project, the project's own first.
    QList<PropertyValueGroupClass *> collectGroups(PropertyValueGroupFile *projectFile,
                                                   bool includeCxxLibraryGroups);
    PropertyValueGroupClass *findGroup(PropertyValueGroupFile *projectFile, const QString &name,
                                       bool includeCxxLibraryGroups, unsigned target);
    // Destroys every loaded file; the directories are scanned again on next use.
    void clear();

    // The "-D" options of the selected entries' "cdefine" children.
    void defineOptions(PropertyValueGroupFile *projectFile, ProjectElement *element, const QString &configuration,
                       bool includeCxxLibraryGroups, QStringList &options);
    // The "-I" options of the selected entries' "cinclude" children that carry a value, expanded.
    void addIncludeOptions(PropertyValueGroupFile *projectFile, ProjectElement *element,
                           const QString &configuration, bool includeCxxLibraryGroups, QStringList &options);
    // The expanded names of the selected entries' "library" children.
    QStringList libraryFiles(PropertyValueGroupFile *projectFile, ProjectElement *element,
                             const QString &configuration, bool includeCxxLibraryGroups);
    // The expanded names of the selected entries' "package" children; nothing is de-duplicated.
    void addPackages(PropertyValueGroupFile *projectFile, ProjectElement *element, const QString &configuration,
                     bool includeCxxLibraryGroups, QStringList &packages);
    // Each group's selection under the group's name, then the entries' "macro" children.
    void macroValues(PropertyValueGroupFile *projectFile, ProjectElement *element, const QString &configuration,
                     MacroMap &macros);
    // Writes what the project's own groups select into its ordinary properties.
    void applyToProject(PropertyValueGroupFile *projectFile, ProjectElement *element,
                        const QString &configuration);

    QList<PropertyValueGroupFile *> projectFiles;
    QList<PropertyValueGroupFile *> retiredProjectFiles;
    StandardProjectSystem *projectSystem;
    PropertyValueGroupLibraryFiles packageLibraries;
    PropertyValueGroupLibraryFiles targetLibraries;
    PropertyValueGroupLibraryFiles sampleLibraries;
    PropertyValueGroupLibraryFiles sourceLibraries;

    // The child elements of the group's selected entry that apply to the element in the configuration.
    std::vector<const XMLElement *> selectedChildren(PropertyValueGroupClass *group, ProjectElement *element,
                                                     const QString &configuration, const char *tag);

private:
    // The expanded "value" (for "cinclude", after "-I") or "name" of every applying child with the tag.
    QStringList contributions(PropertyValueGroupFile *projectFile, ProjectElement *element,
                              const QString &configuration, bool includeCxxLibraryGroups, const char *tag);
    bool appliesInConfiguration(ProjectElement *element, const QString &configuration, const QString &wanted);
    bool meetsPropertyCondition(const XMLElement *child, ProjectElement *element, const QString &configuration);
};
