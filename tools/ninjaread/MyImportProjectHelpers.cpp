/*
 * Carries out the helper's side of an import: it looks up the template named on the command line,
 * applies it to an executable's project and writes the target name into that project's "Target"
 * property group. Both failures are printed and answered with false, and the import goes on
 * without the target. The template and target texts have to be in the object before the first
 * executable is converted.
 */
#include "MyImportProjectHelpers.h"

#include "ProjectTemplates.h"
#include "PropertyValueGroupValue.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <cstdio>

const QString MyImportProjectHelpers::templatesSearchPath =
    QStringLiteral("$(CorvelDir)/targets/$(PROJECT_TEMPLATE_FILE:project_templates).xml;"
                   "$(TargetsDir)/*/project_templates*.xml;$(TargetsDir)/*/*/project_templates*.xml");

bool MyImportProjectHelpers::createProjectFromTemplate(QString &target, ProjectElement *solution,
                                                       ProjectElement *project, const QStringList &configurations,
                                                       const QString &)
{
    const QString path = system->systemMacros->replaceMacros(templatesSearchPath);
    ProjectTemplates templates(system->systemMacros, path);
    XMLElement *found = templates.findTemplate(commandTemplate, 0);
    const QString where = system->platformName();
    if (!found) {
        reportMessage(QStringLiteral("Project template ") + commandTemplate + QStringLiteral(" is not supported by ") +
                      where);
        return false;
    }
    templates.applyTemplate(system, solution, project, found, configurations, QStringList(), nullptr);
    const QString common = commonConfigurationName();
    // The template's settings reach other projects through the solution's values as well.
    system->invalidateElementCaches(solution, common);
    PropertyValueGroupClass *group =
        system->findPropertyGroup(project, common, QStringLiteral("Target"), system->usesCPlusPlus(project, common));
    if (!group) {
        reportMessage(QStringLiteral("Project template ") + commandTemplate +
                      QStringLiteral(" 'Target' property group not found in ") + where);
        // The template is already applied at this point: false says only that no target was set,
        // and the caller's text keeps its old value.
        return false;
    }
    target = commandTarget;
    PropertyValueGroupValue(system, group, project, common).setPropertyValue(commandTarget);
    return true;
}

void MyImportProjectHelpers::reportMessage(const QString &text)
{
    std::printf("%s\n\n", text.toLocal8Bit().constData());
    // Hands each message over at once where standard output is a pipe, which stdio would otherwise
    // fill block by block.
    std::fflush(stdout);
}
