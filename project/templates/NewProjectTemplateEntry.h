#pragma once
// The new-project dialog's state for one offered template: the project it created, and what the
// dialog's later pages still show or ask (values to edit, choices, files, folders, configurations).
#include <QList>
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

// One file the template offers: kind 0 is copied from a source, kind 1 is new and empty, kind 2 is a
// dynamic folder whose directory the user picks.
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

private:
    void collectProperty(StandardProjectSystem *system, ProjectElement *solution, ProjectElement *element,
                         XMLElement *item);
    void collectPropertyGroup(StandardProjectSystem *system, ProjectElement *element, XMLElement *item);
    // The list owns what it offers.
    void offer(PropertyValue *value);

    int nesting = 0;
};
