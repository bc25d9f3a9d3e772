/*
 * Turns projects that were read with template attributes into full projects, and gives templates
 * the lookups and setters they need on the project system. expandTemplatedProjects takes each
 * project in templatedProjects, strips its template attributes, resolves a template by name or
 * through the handler, and hands both to MyProjectTemplates::applyTemplate. A project without a
 * usable template closes the whole solution and throws SolutionLoadError, so callers must not use
 * project pointers after that. Progress groups are nested two deep and have to be ended in pairs
 * on those paths.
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

void StandardProjectSystem::applyTemplateTarget(ProjectElement *, unsigned) {}

// An option class wins over a group definition of the same name, and null means that neither
// exists. prepareOptionSet has to come first because currentOptionSet is state of the system, not
// of the element.
PropertyClass *StandardProjectSystem::findPropertyClassFor(ProjectElement *element, const QString &configuration,
                                                           const QString &name, bool)
{
    prepareOptionSet(element, configuration);
    if (PropertyClass *option = optionSetClass(name))
        return option;
    if (currentOptionSet)
        for (PropertyClass *group : currentOptionSet->groupDefinitions)
            if (group->name() == name)
                return group;
    return nullptr;
}

void StandardProjectSystem::setPropertyGroupValue(ProjectElement *element, const QString &configuration,
                                                  PropertyValueGroupClass *group, const QString &value)
{
    setElementPropertyValue(element, group, configuration, value);
}

void StandardProjectSystem::expandTemplatedProjects(const QString &solutionFileName,
                                                    TemplateNotFoundErrorHandler *templateHandler,
                                                    ProjectLoadProgressInterface *progress)
{
    if (templatedProjects.isEmpty())
        return;
    if (progress)
        progress->beginGroup(QStringLiteral("Expanding templated projects"), 0);
    MyProjectTemplates templates(systemMacros, templatesFilePath(), progress);
    templates.checkDuplicates();
    // Dropping the solution empties the list, so the loop works on its own copy.
    const QList<ProjectElement *> projects = templatedProjects;
    int count = 0;
    for (ProjectElement *project : projects) {
        if (progress)
            progress->setProgress(count++, projects.size());
        // These four values are copied before the attributes are removed and before closeSolution
        // can run, so the error text can still use the name.
        const QString name = project->attribute(QStringLiteral("Name"));
        QString templateName = project->attribute(QStringLiteral("template_name"));
        const QString configurations = project->attribute(QStringLiteral("template_configurations"));
        const QString choices = project->attribute(QStringLiteral("template_choices"));
        if (progress)
            progress->beginGroup(QStringLiteral("Expanding project '") + name + QLatin1Char('\''), 0);
        for (const char *attribute : {"template_name", "template_configurations", "template_choices"})
            project->attributeMap.remove(attribute);
        if (solutionOpen)
            project->markModified();
        // The handler is asked only when the project names no template; a null handler counts as a
        // refusal.
        if (templateName.isEmpty() && !(templateHandler && templateHandler->chooseTemplate(&templates, name, templateName))) {
            closeSolution();
            // Two groups are open here, the project's and the outer one, so both are ended before
            // the exception leaves.
            endStep(progress);
            endStep(progress);
            throw SolutionLoadError(solutionFileName, QStringLiteral("no template for project ") + name);
        }
        XMLElement *templateElement = templates.findTemplate(templateName, 0);
        if (!templateElement) {
            closeSolution();
            endStep(progress);
            endStep(progress);
            throw SolutionLoadError(templateName, QStringLiteral("project template not found"));
        }
        // Empty parts are dropped, so "Debug;;Release;" gives two configurations and a missing
        // attribute gives an empty list.
        templates.applyTemplate(this, solutionOf(project), project, templateElement,
                                configurations.split(QLatin1Char(';'), Qt::SkipEmptyParts),
                                choices.split(QLatin1Char(';'), Qt::SkipEmptyParts), progress);
        endStep(progress);
    }
    endStep(progress);
}
