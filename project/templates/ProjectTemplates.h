#pragma once
// The set of project and configuration templates, gathered from the template search path and the
// built-in templates, and the creation of projects from them.
#include "ProjectTemplateNodeList.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ProjectElement;
class ProjectLoadProgressInterface;
class ProjectTemplateFile;
class StandardProjectSystem;
class SystemMacros;
class XMLElement;
class XMLNode;

class ProjectTemplates
{
public:
    // Whether a template may name the path (relative ones are taken from the project's folder): it
    // stays inside the project's folder, or among the installed and package files templates share.
    static bool isAllowedTemplatePath(StandardProjectSystem *system, ProjectElement *project, const QString &path);
    // The search path: macros expanded, ";"-separated parts with wildcards; the built-in templates come last.
    ProjectTemplates(SystemMacros *macroSource, const QString &searchPath);
    ProjectTemplates(const ProjectTemplates &) = delete;
    ProjectTemplates &operator=(const ProjectTemplates &) = delete;
    virtual ~ProjectTemplates();
    // A problem found in the templates; the base ignores it.
    virtual void warning(const QString &text);

    XMLElement *findTemplate(const QString &name, unsigned target) const;
    XMLElement *findConfiguration(const QString &name, unsigned target) const;
    void checkDuplicates();

    // Fills an existing project from a template without asking anything.
    void applyTemplate(StandardProjectSystem *system, ProjectElement *solution, ProjectElement *project,
                       XMLElement *templateElement, QStringList configurations, QStringList choices,
                       ProjectLoadProgressInterface *progress);
    void instantiateItems(StandardProjectSystem *system, ProjectElement *element, XMLNode *first,
                          QStringList configurations, const QStringList &choices,
                          ProjectLoadProgressInterface *progress);
    // One template item (folder, file, property, configuration, import or choice) applied to the element.
    void instantiateItem(StandardProjectSystem *system, ProjectElement *element, XMLElement *item,
                         QStringList &configurations, const QStringList &choices,
                         ProjectLoadProgressInterface *progress);
    // Copies the template configuration of the name, and those it inherits, onto the solution; a value
    // the solution already holds differently goes to the project. False when no template has the name;
    // a configuration met again along its own inheritance is not applied twice.
    bool applyConfiguration(StandardProjectSystem *system, ProjectElement *solution, ProjectElement *project,
                            const QString &name);

    const ProjectTemplateNodeList &projectTemplates() const { return projects; }
    const ProjectTemplateNodeList &configurationTemplates() const { return configurations; }

    static const char *const kBuiltInTemplates;
    // Deeper template elements are neither collected nor instantiated, so input cannot exhaust the stack.
    static constexpr int kMaxNesting = 1000;

    ProjectElement *solutionElement = nullptr;
    ProjectElement *projectElement = nullptr;

private:
    // Indexes the element's template and the configurations below it, at any depth up to kMaxNesting.
    void collectTemplates(XMLElement *element);
    void checkDuplicates(const ProjectTemplateNodeList &list, const QString &word);
    bool applyConfiguration(StandardProjectSystem *system, ProjectElement *solution, ProjectElement *project,
                            const QString &name, QStringList &applying);
    void instantiateFolder(StandardProjectSystem *system, ProjectElement *element, XMLElement *item,
                           ProjectLoadProgressInterface *progress);
    void instantiateFile(StandardProjectSystem *system, ProjectElement *element, XMLElement *item,
                         ProjectLoadProgressInterface *progress);
    void instantiateProperty(StandardProjectSystem *system, ProjectElement *element, XMLElement *item,
                             QStringList &configurations, ProjectLoadProgressInterface *progress);
    void instantiateConfiguration(StandardProjectSystem *system, XMLElement *item, QStringList &configurations);
    void instantiateImport(StandardProjectSystem *system, XMLElement *item, ProjectLoadProgressInterface *progress);
    void instantiateChoice(StandardProjectSystem *system, ProjectElement *element, XMLElement *item,
                           const QStringList &configurations, const QStringList &choices,
                           ProjectLoadProgressInterface *progress);
    bool acceptPath(StandardProjectSystem *system, const QString &path, const char *what,
                    ProjectLoadProgressInterface *progress);

    std::vector<std::unique_ptr<ProjectTemplateFile>> files;
    int nesting = 0;
    ProjectTemplateNodeList projects;
    ProjectTemplateNodeList configurations;
};

// The template set of a solution load: its problems reach the load progress as warnings.
class MyProjectTemplates : public ProjectTemplates
{
public:
    MyProjectTemplates(SystemMacros *macroSource, const QString &searchPath, ProjectLoadProgressInterface *progress);
    void warning(const QString &text) override;

private:
    ProjectLoadProgressInterface *progress;
};

// Asked for a template when a templated project names none; false declines.
class TemplateNotFoundErrorHandler
{
public:
    virtual ~TemplateNotFoundErrorHandler();
    virtual bool chooseTemplate(ProjectTemplates *templates, const QString &projectName, QString &templateName) = 0;
};
