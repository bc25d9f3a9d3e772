/*
 * Expands the projects of a solution that are only references to templates, and supplies the base
 * versions of the hooks that platform systems override. Each project's template attributes are
 * read and removed, its template is looked up, and ProjectTemplates fills it in. A missing
 * template closes the solution and ends the load with an exception.
 */
#include "GenericProjectOptions.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "ProjectLoadProgressInterface.h"
#include "ProjectTemplates.h"
#include "PropertyValueGroupClass.h"
#include "SolutionLoadError.h"
#include "StandardProjectSystem.h"

namespace {
const QString kCommon = QStringLiteral("Common");

void endStep(ProjectLoadProgressInterface *progress)
{
    if (progress)
        progress->endGroup();
}
}

void StandardProjectSystem::solutionLoaded(ProjectElement *) {}

void StandardProjectSystem::activeProjectChanged(ProjectElement *, const QString &) {}

void StandardProjectSystem::projectCreatedFromTemplate(ProjectElement *) {}

QString StandardProjectSystem::mapTemplateSourcePath(const QString &source)
{
    return source;
}

// Generic options go before property groups of the same name. The last parameter is unnamed
// because this version does not use it.
PropertyClass *StandardProjectSystem::findPropertyClassFor(ProjectElement *element, const QString &configuration,
                                                           const QString &name, bool)
{
    // Has to come first, since the option lookup and currentOptionSet below depend on the
    // selection.
    selectGenericOptions(element, configuration);
    if (PropertyClass *option = findGenericOption(name))
        return option;
    if (currentOptionSet)
        for (PropertyClass *group : currentOptionSet->groupDefinitions)
            if (group->name() == name)
                return group;
    return nullptr;
}

void StandardProjectSystem::instantiateTemplatedProjects(const QString &solutionFileName,
                                                         TemplateNotFoundErrorHandler *templateHandler,
                                                         ProjectLoadProgressInterface *progress,
                                                         bool loadedBefore)
{
    // Only projects are made from templates. Dropping the solution empties the list, so the loop works on a copy.
    QList<ProjectElement *> projects;
    for (ProjectElement *element : templatedProjects)
        if (isProject(element))
            projects.append(element);
    // Returns before any progress group is opened, so there is none to end.
    if (projects.isEmpty())
        return;
    if (progress)
        progress->beginGroup(QStringLiteral("Expanding templated projects"), 0);
    MyProjectTemplates templates(systemMacros, templatesFilePath(), progress);
    templates.checkDuplicates();
    int count = 0;
    for (ProjectElement *project : projects) {
        if (progress)
            progress->setProgress(++count, projects.size());
        const QString name = project->attribute(QStringLiteral("Name"));
        QString templateName = project->attribute(QStringLiteral("template_name"));
        const QString configurations = project->attribute(QStringLiteral("template_configurations"));
        const QString choices = project->attribute(QStringLiteral("template_choices"));
        if (progress)
            progress->beginGroup(QStringLiteral("Expanding project '") + name + QLatin1Char('\''), 0);
        // The values were copied out above. Once the attributes are gone the project no longer
        // refers to a template.
        for (const char *attribute : {"template_name", "template_configurations", "template_choices"})
            project->attributeMap.remove(attribute);
        // The load runs with the solution closed, where edits mark nothing: the flag is set directly.
        if (loadedBefore)
            project->modified = true;
        // The handler is asked only when the project names no template, and it fills in
        // templateName.
        if (templateName.isEmpty() && !(templateHandler && templateHandler->chooseTemplate(&templates, name, templateName))) {
            closeSolution();
            // Two groups are open here, the project's and the outer one, and both are ended before
            // the throw.
            endStep(progress);
            endStep(progress);
            throw SolutionLoadError(solutionFileName, QStringLiteral("no template for project ") + name);
        }
        // Target 0 puts no limit on the target, and the name alone decides.
        XMLElement *templateElement = templates.findTemplate(templateName, 0);
        if (!templateElement) {
            closeSolution();
            endStep(progress);
            endStep(progress);
            throw SolutionLoadError(templateName, QStringLiteral("project template not found"));
        }
        templates.applyTemplate(this, solutionOf(project), project, templateElement,
                                configurations.split(QLatin1Char(';'), Qt::SkipEmptyParts),
                                choices.split(QLatin1Char(';'), Qt::SkipEmptyParts), progress);
        endStep(progress);
    }
    endStep(progress);
}
