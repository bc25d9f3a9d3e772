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
    bool appliesInConfiguration(ProjectElement *element, const QString &configuration, const QString &wanted);
    bool meetsPropertyCondition(const XMLElement *child, ProjectElement *element, const QString &configuration);
};
