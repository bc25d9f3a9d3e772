#pragma once
// The host's helper for project-import plug-ins: nearly everything forwards to the project model,
// with the checks, messages and conversions an importer relies on.
#include "ImportProjectHelperFunctions.h"

class StandardProjectSystem;

class ImportProjectHelperFunctionsImpl : public ImportProjectHelperFunctions
{
public:
    explicit ImportProjectHelperFunctionsImpl(StandardProjectSystem *system) : system(system) {}
    virtual ~ImportProjectHelperFunctionsImpl() = default;

    QString platformName() override;
    QString commonConfigurationName() override { return QStringLiteral("Common"); }
    ProjectElement *newSolution(const QString &directory, const QString &name, unsigned target) override;
    ProjectElement *newProjectElement(ProjectElement *parent, const QString &name, const QString &directory,
                                      const QString &type) override;
    ProjectElement *addFolder(ProjectElement *parent, const QString &name) override;
    ProjectElement *findFileByName(ProjectElement *element, const QString &name) override;
    ProjectElement *addFile(ProjectElement *parent, const QString &file) override;
    ProjectElement *findChildElement(ProjectElement *element, const QString &name) override;
    QStringList configurationNames(ProjectElement *element) override;
    QStringList getPropertyList(ProjectElement *element, const QString &configuration) override;
    QString elementName(ProjectElement *element) override;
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
    ProjectElement *addProject(ProjectElement *parent, const QString &name, const QString &type, bool flag,
                               const QString &templateName) override;
    bool isHidden(ProjectElement *element) override;
    void setHidden(ProjectElement *element, bool hidden) override;
    ProjectElement *createProjectFromTemplate(ProjectElement *, const QString &) override { return nullptr; }
    bool setProjectTarget(ProjectElement *, const QString &) override { return false; }
    bool saveSolutionFile(ProjectElement *element) override;
    QString fileName(ProjectElement *element) override;
    void closeSolution() override;
    QString activeSettingFor(ProjectElement *element, const QString &name) override;
    void addProjectDependency(ProjectElement *project, const QString &configuration, const QString &name) override;
    void setAttribute(ProjectElement *element, const QString &name, const QString &value) override;
    void setProjectDependencies(ProjectElement *project, const QString &configuration, const QString &text) override;
    void appendElement(ProjectElement *parent, ProjectElement *child) override;
    QList<ProjectElement *> projectDependencies(ProjectElement *project, const QString &configuration) override;
    void reportMessage(const QString &) override {}
    QString storedText() override { return stored; }
    PropertyClass *findPropertyClass(const QString &name) override;
    void setPropertyValue(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration,
                          const QString &value) override;
    QString getPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                             const QString &configuration) override;
    void loadGenericBuildOptions(ProjectElement *project, const QString &configuration) override;
    void hostService() override {}
    // Blank-separated; quotes inside an item escaped, an item with a blank enclosed in quotes. The
    // text is for the suite's own word splitter, never for a shell.
    QString joinCommandLine(const QStringList &list) override;
    void applyImportDefaults(ProjectElement *project) override;

protected:
    StandardProjectSystem *system;

private:
    // The class of a name; null after reporting "<operation> <name> failed".
    PropertyClass *lookUp(const char *operation, const QString &name);

    QString stored;
};
