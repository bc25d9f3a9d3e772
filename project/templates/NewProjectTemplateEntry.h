#pragma once
// The new-project dialog's state for one offered template: the project it created, and what the
// dialog's later pages still show or ask (values to edit, choices, files, folders, configurations).
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class ProjectElement;
class ProjectTemplates;
class PropertyValue;
class PropertyValueList;
class StandardProjectSystem;
class XMLElement;
class XMLNode;

// One file the template offers: kind 0 is created (copied from a source or written from the
// template's text), kind 1 is new and empty, kind 2 is a dynamic folder whose directory the user picks.
struct NewProjectFileEntry
{
    QString name;
    XMLElement *item = nullptr;
    ProjectElement *parent = nullptr;
    QString source;
    bool open = false;
    int kind = 1;
    bool selected = true;
};

// A configuration the template defines, with the check mark the user left on it.
struct NewProjectConfigurationEntry
{
    QMap<QString, QString> attributes;
    bool included = true;
};

class NewProjectTemplateEntry
{
public:
    NewProjectTemplateEntry(const QString &projectType, unsigned target, ProjectTemplates *templates,
                            XMLElement *templateElement);
    ~NewProjectTemplateEntry();

    // Rebuilds the lists; null without a template element.
    ProjectElement *createProject(StandardProjectSystem *system, ProjectElement *solution, const QString &name,
                                  const QString &directory);
    void collectEntries(StandardProjectSystem *system, ProjectElement *solution, ProjectElement *element,
                        XMLNode *first);
    // The dialog's finishing step for the files: each selected file of kind 0 or 1 is written inside the
    // project folder (an existing file is kept) and added to the project. False with `errors` on failure.
    bool createFiles(StandardProjectSystem *system, QStringList &errors);
    // Fills the project the dialog accepted: the chosen options, the configurations, the files (kept
    // inside the project folder), dynamic folders, no empty template folders, the property settings.
    // Problems go to the project system's warnings.
    void instantiate(StandardProjectSystem *system, ProjectElement *solution, ProjectElement *projectElement);
    // One template item applied to the target element.
    void applyElement(StandardProjectSystem *system, ProjectElement *solution, ProjectElement *target,
                      XMLElement *item);

    QString projectType;
    unsigned target;
    ProjectTemplates *templates;
    XMLElement *templateElement;
    std::unique_ptr<PropertyValueList> values;
    QList<XMLElement *> unresolvedProperties;
    QList<NewProjectFileEntry> files;
    ProjectElement *project = nullptr;
    QList<ProjectElement *> createdFolders;
    QList<XMLElement *> configurationItems;
    QList<NewProjectConfigurationEntry> configurations;
    // Each with "configuration", "name", "value" and "expand".
    QList<QMap<QString, QString>> propertySettings;
    // What the dialog opens once the project is made.
    QStringList filesToOpen;

private:
    void collectProperty(StandardProjectSystem *system, ProjectElement *solution, ProjectElement *element,
                         XMLElement *item);
    void collectPropertyGroup(StandardProjectSystem *system, ProjectElement *element, XMLElement *item);
    // The list owns what it offers.
    void offer(PropertyValue *value);
    void createFileFromTemplate(StandardProjectSystem *system, ProjectElement *solution,
                                const NewProjectFileEntry &entry);

    int nesting = 0;
};
