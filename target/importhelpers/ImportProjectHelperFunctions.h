#pragma once
// What a project importer may ask of the host to build a solution without linking against the
// project model. The order of the operations is shared with separately built importers: new
// operations go at the end.
#include <QList>
#include <QString>
#include <QStringList>

class ProjectElement;
class PropertyClass;

class ImportProjectHelperFunctions
{
public:
    virtual QString platformName() = 0;
    virtual QString commonConfigurationName() = 0;
    virtual ProjectElement *newSolution(const QString &name, const QString &directory, int kind) = 0;
    virtual ProjectElement *newProject(ProjectElement *parent, const QString &name, const QString &directory,
                                       const QString &projectType) = 0;
    virtual ProjectElement *addFolder(ProjectElement *parent, const QString &name) = 0;
    virtual ProjectElement *findFile(ProjectElement *element, const QString &name) = 0;
    virtual ProjectElement *addFile(ProjectElement *parent, const QString &file) = 0;
    virtual ProjectElement *findElement(ProjectElement *parent, const QString &name) = 0;
    virtual QStringList getConfigurations(ProjectElement *element) = 0;
    virtual QStringList getInheritedConfigurations(ProjectElement *element, const QString &configuration) = 0;
    virtual QString getName(ProjectElement *element) = 0;
    virtual void setName(ProjectElement *element, const QString &name) = 0;
    virtual void setProperty(ProjectElement *element, const QString &name, const QString &configuration,
                             const QString &value) = 0;
    virtual bool setPropertiesFromCommandOptions(ProjectElement *element, const QString &optionsProperty,
                                                 const QString &configuration, const QStringList &options,
                                                 bool flag) = 0;
    virtual void setProperty(ProjectElement *element, const QString &name, const QString &value) = 0;
    virtual void removeProperty(ProjectElement *element, const QString &name) = 0;
    virtual QString settingFor(ProjectElement *element, const QString &name, const QString &configuration) = 0;
    virtual QString settingFor(ProjectElement *element, const QString &name) = 0;
    virtual QString expandedSettingFor(ProjectElement *element, const QString &name, const QString &configuration) = 0;
    virtual QString specificSettingFor(ProjectElement *element, const QString &name, const QString &configuration) = 0;
    virtual void setDynamicFolder(ProjectElement *folder, const QString &path, const QString &filter, bool recurse,
                                  const QString &exclude) = 0;
    virtual bool isHidden(ProjectElement *element) = 0;
    virtual void setHidden(ProjectElement *element, bool hidden) = 0;
    // The device text is in and out: an importer that knew none learns the one the template chose.
    virtual bool createProjectFromTemplate(QString &device, ProjectElement *parent, ProjectElement *project,
                                           const QStringList &configurations, const QString &kind) = 0;
    virtual bool setTargetDevice(ProjectElement *project, const QString &configuration, const QString &device) = 0;
    virtual bool saveSolution(ProjectElement *element) = 0;
    virtual QString getFileName(ProjectElement *element) = 0;
    virtual void closeSolution() = 0;
    virtual QString getProjectType(ProjectElement *element, const QString &configuration) = 0;
    virtual void addProjectDependency(ProjectElement *project, const QString &configuration, const QString &name) = 0;
    virtual void setAttribute(ProjectElement *element, const QString &name, const QString &value) = 0;
    virtual void setProjectDependencies(ProjectElement *project, const QString &configuration,
                                        const QString &text) = 0;
    virtual void appendElement(ProjectElement *parent, ProjectElement *child) = 0;
    virtual QList<ProjectElement *> getDependentProjects(ProjectElement *project, const QString &configuration) = 0;
    virtual void reportMessage(const QString &text) = 0;
    virtual QString getTemplateName() = 0;
    virtual PropertyClass *findPropertyClass(const QString &name) = 0;
    virtual void setPropertyValue(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                                  const QString &value) = 0;
    virtual QString getPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                     const QString &configuration) = 0;
    virtual void loadPropertyGroups(ProjectElement *element, const QString &configuration) = 0;
    virtual QString expandMacros(const QString &text) = 0;
    virtual QString joinArguments(const QStringList &list) = 0;
    virtual void setImportDefaults(ProjectElement *project) = 0;
    // Detaches the child from the parent and deletes it with what lies below it.
    virtual void removeElement(ProjectElement *parent, ProjectElement *child) = 0;

protected:
    ~ImportProjectHelperFunctions() = default;
};
