#pragma once
// The host's helper for project-import plug-ins: nearly everything forwards to the project model,
// with the checks, messages and conversions an importer relies on.
#include <QHash>
#include "ImportProjectHelperFunctions.h"

#include <QByteArray>

class ImportTemplates;
class StandardProjectSystem;
class XMLElement;

class ImportProjectHelperFunctionsImpl : public ImportProjectHelperFunctions
{
public:
    explicit ImportProjectHelperFunctionsImpl(StandardProjectSystem *system) : system(system) {}
    virtual ~ImportProjectHelperFunctionsImpl() = default;

    QString platformName() override;
    QString commonConfigurationName() override { return QStringLiteral("Common"); }
    ProjectElement *newSolution(const QString &name, const QString &directory, int kind) override;
    ProjectElement *newProject(ProjectElement *parent, const QString &name, const QString &directory,
                               const QString &projectType) override;
    ProjectElement *addFolder(ProjectElement *parent, const QString &name) override;
    ProjectElement *findFile(ProjectElement *element, const QString &name) override;
    // One element per file: a path that names a file the project already holds ("./main.c" beside
    // "main.c") gives that file's element.
    ProjectElement *addFile(ProjectElement *parent, const QString &file) override;
    ProjectElement *findElement(ProjectElement *parent, const QString &name) override;
    QStringList getConfigurations(ProjectElement *element) override;
    QStringList getInheritedConfigurations(ProjectElement *element, const QString &configuration) override;
    QString getName(ProjectElement *element) override;
    void setName(ProjectElement *element, const QString &name) override;
    // Stores the value only when it differs from the one that applies now.
    void setProperty(ProjectElement *element, const QString &name, const QString &configuration,
                     const QString &value) override;
    bool setPropertiesFromCommandOptions(ProjectElement *element, const QString &optionsProperty,
                                         const QString &configuration, const QStringList &options,
                                         bool flag) override;
    // Stores the value in "Common" without comparing.
    void setProperty(ProjectElement *element, const QString &name, const QString &value) override;
    void removeProperty(ProjectElement *element, const QString &name) override;
    QString settingFor(ProjectElement *element, const QString &name, const QString &configuration) override;
    QString settingFor(ProjectElement *element, const QString &name) override;
    QString expandedSettingFor(ProjectElement *element, const QString &name, const QString &configuration) override;
    QString specificSettingFor(ProjectElement *element, const QString &name, const QString &configuration) override;
    void setDynamicFolder(ProjectElement *folder, const QString &path, const QString &filter, bool recurse,
                          const QString &exclude) override;
    bool isHidden(ProjectElement *element) override;
    void setHidden(ProjectElement *element, bool hidden) override;
    // Left to the importers' own classes: which template suits is theirs to decide.
    bool createProjectFromTemplate(QString &, ProjectElement *, ProjectElement *, const QStringList &,
                                   const QString &) override
    {
        return false;
    }
    // The first executable template whose "Target" group has an entry of the device's name; that
    // template becomes the template name and the entry the project's "Target" value.
    bool setTargetDevice(ProjectElement *project, const QString &configuration, const QString &device) override;
    // Writes first the template's memory map and placement files that a project still needs.
    bool saveSolution(ProjectElement *element) override;
    QString getFileName(ProjectElement *element) override;
    void closeSolution() override;
    QString getProjectType(ProjectElement *element, const QString &configuration) override;
    void addProjectDependency(ProjectElement *project, const QString &configuration, const QString &name) override;
    void setAttribute(ProjectElement *element, const QString &name, const QString &value) override;
    void setProjectDependencies(ProjectElement *project, const QString &configuration, const QString &text) override;
    void appendElement(ProjectElement *parent, ProjectElement *child) override;
    QList<ProjectElement *> getDependentProjects(ProjectElement *project, const QString &configuration) override;
    void reportMessage(const QString &) override {}
    QString getTemplateName() override { return templateName; }
    PropertyClass *findPropertyClass(const QString &name) override;
    void setPropertyValue(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                          const QString &value) override;
    QString getPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                             const QString &configuration) override;
    void loadPropertyGroups(ProjectElement *element, const QString &configuration) override;
    QString expandMacros(const QString &text) override;
    // Blank-separated; quotes inside an item escaped, an item with a blank enclosed in quotes. The
    // text is for the suite's own word splitter, never for a shell.
    QString joinArguments(const QStringList &list) override;
    void setImportDefaults(ProjectElement *project) override;
    void removeElement(ProjectElement *parent, ProjectElement *child) override;

protected:
    // Applies the chosen template to an imported project: the template's sample sources give way
    // to the project's own, and the memory map and placement files it names are kept to be written
    // at save unless the import gave the project its own memory layout.
    void applyImportTemplate(ImportTemplates &templates, XMLElement *chosen, ProjectElement *parent,
                             ProjectElement *project, const QStringList &configurations);

    StandardProjectSystem *system;
    // Set by setTargetDevice; importers' own classes may keep a name of their own instead.
    QString templateName;

private:
    struct TemplateDefault
    {
        ProjectElement *project;
        ProjectElement *file;
        const char *property;
        QString path;
        QByteArray text;
    };
    void writeTemplateDefaults();
    // Template files waiting for the save; forgotten when the solution closes.
    QList<TemplateDefault> templateDefaults;

    // The files a project holds, by their written path and by their absolute one, so that adding
    // thousands of files does not look through all earlier ones each time. Made on a project's
    // first added file, for the directory the paths were resolved in; forgotten whenever an
    // operation other than adding may have changed what the project holds or how paths resolve.
    struct FileIndex
    {
        QString directory;
        QHash<QString, ProjectElement *> byPath;
        QHash<QString, ProjectElement *> byAbsolutePath;
        QHash<ProjectElement *, int> order;
    };
    QHash<ProjectElement *, FileIndex> fileIndexes;
    FileIndex &fileIndexOf(ProjectElement *project, const QString &directory);
    void noteFile(FileIndex &index, ProjectElement *file, const QString &absolute);
    void optionsChanging(ProjectElement *of);

    // The class of a name; null after reporting "<operation> <name> failed".
    PropertyClass *lookUp(const char *operation, const QString &name);
};
