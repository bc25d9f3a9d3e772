#pragma once
// What a project-import plug-in may ask of the host to build a solution without linking against
// the project model. The order of the operations is shared with separately built importers.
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
    virtual ProjectElement *newSolution(const QString &directory, const QString &name, unsigned target) = 0;
    virtual ProjectElement *newProjectElement(ProjectElement *parent, const QString &name, const QString &directory,
                                              const QString &type) = 0;
    virtual ProjectElement *addFolder(ProjectElement *parent, const QString &name) = 0;
    virtual ProjectElement *findFileByName(ProjectElement *element, const QString &name) = 0;
    virtual ProjectElement *addFile(ProjectElement *parent, const QString &file) = 0;
    virtual ProjectElement *findChildElement(ProjectElement *element, const QString &name) = 0;
    virtual QStringList configurationNames(ProjectElement *element) = 0;
    virtual QStringList getPropertyList(ProjectElement *element, const QString &configuration) = 0;
    virtual QString elementName(ProjectElement *element) = 0;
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
    virtual ProjectElement *addProject(ProjectElement *parent, const QString &name, const QString &type, bool flag,
                                       const QString &templateName) = 0;
    virtual bool isHidden(ProjectElement *element) = 0;
    virtual void setHidden(ProjectElement *element, bool hidden) = 0;
    virtual ProjectElement *createProjectFromTemplate(ProjectElement *parent, const QString &device) = 0;
    virtual bool setProjectTarget(ProjectElement *project, const QString &target) = 0;
    virtual bool saveSolutionFile(ProjectElement *element) = 0;
    virtual QString fileName(ProjectElement *element) = 0;
    virtual void closeSolution() = 0;
    virtual QString activeSettingFor(ProjectElement *element, const QString &name) = 0;
    virtual void addProjectDependency(ProjectElement *project, const QString &configuration, const QString &name) = 0;
    virtual void setAttribute(ProjectElement *element, const QString &name, const QString &value) = 0;
    virtual void setProjectDependencies(ProjectElement *project, const QString &configuration,
                                        const QString &text) = 0;
    virtual void appendElement(ProjectElement *parent, ProjectElement *child) = 0;
    virtual QList<ProjectElement *> projectDependencies(ProjectElement *project, const QString &configuration) = 0;
    virtual void reportMessage(const QString &text) = 0;
    virtual QString storedText() = 0;
    virtual PropertyClass *findPropertyClass(const QString &name) = 0;
    virtual void setPropertyValue(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                                  const QString &value) = 0;
    virtual QString getPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                     const QString &configuration) = 0;
    virtual void loadGenericBuildOptions(ProjectElement *project, const QString &configuration) = 0;
    virtual void hostService() = 0;
    virtual QString joinCommandLine(const QStringList &list) = 0;
    virtual void applyImportDefaults(ProjectElement *project) = 0;

protected:
    ~ImportProjectHelperFunctions() = default;
};
