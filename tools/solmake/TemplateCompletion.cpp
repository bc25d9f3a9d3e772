/*
 * Finishes projects after template expansion by settling each file element whose file is missing
 * but whose text the template holds: the file is written or the element removed. The names are
 * collected by projectTemplateNames before the expansion and used by completeTemplateFiles after
 * it, with the project's name as the key that joins the two.
 */
#include "TemplateCompletion.h"

#include "MyProjectSystem.h"
#include "ProjectElement.h"
#include "ProjectTemplates.h"
#include "TemplateLayout.h"

#include <QFileInfo>

#include <cstdio>

QMap<QString, QString> projectTemplateNames(ProjectElement *solution)
{
    QMap<QString, QString> names;
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(solution); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        if (StandardProjectSystem::isProject(child) && child->containsAttribute(QStringLiteral("template_name")))
            names.insert(StandardProjectSystem::elementName(child), child->attribute(QStringLiteral("template_name")));
    return names;
}

void completeTemplateFiles(MyProjectSystem &system, ProjectElement *solution,
                           const QMap<QString, QString> &templateNames)
{
    ProjectTemplates templates(system.systemMacros, system.templatesFilePath());
    for (ProjectElement *project = StandardProjectSystem::firstChildElement(solution); project;
         project = StandardProjectSystem::nextSiblingElement(project)) {
        const XMLElement *projectTemplate =
            StandardProjectSystem::isProject(project)
                ? templates.findTemplate(templateNames.value(StandardProjectSystem::elementName(project)), 0)
                : nullptr;
        if (!projectTemplate)
            continue;
        // Gathered into a list first, since removeElement below takes elements out of the tree.
        QList<ProjectElement *> files;
        StandardProjectSystem::collectFileElements(files, project);
        for (ProjectElement *file : files) {
            const QString path = system.getAbsoluteFilePath(file, QStringLiteral("Common"));
            const QByteArray text = TemplateLayout::fileText(projectTemplate, QFileInfo(path).fileName());
            // A file that exists is never overwritten, and one the template has no text for is
            // left as it is.
            if (QFileInfo::exists(path) || text.isEmpty())
                continue;
            const char *layout = TemplateLayout::propertyNaming(&system, project, path);
            if (layout && TemplateLayout::needed(&system, project, layout) && TemplateLayout::write(path, text)) {
                printf("%s: written from the project template\n", path.toLocal8Bit().constData());
                continue;
            }
            // The layout property names this path, so it is emptied before the file element goes;
            // otherwise it would point at a file the project no longer has.
            if (layout)
                system.setConfigurationValue(project, QLatin1String(layout), QStringLiteral("Common"), QString());
            system.removeElement(file, true);
        }
    }
}
