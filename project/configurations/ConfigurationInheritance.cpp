#include "ProjectElement.h"
#include "ProjectLoadProgressInterface.h"
#include "ProjectSystemHelpers.h"
#include "StandardProjectSystem.h"

namespace {
const QString kCommon = QStringLiteral("Common");
const QString kInherited = QStringLiteral("inherited_configurations");
const QString kName = QStringLiteral("Name");
}

bool ProjectElement::renameConfiguration(const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return true;
    if (newName == kCommon || configurations.contains(newName))
        return false;
    markModified();
    ProjectElement *renamed = nullptr;
    for (XMLNode *node = firstChild; node; node = node->nextSibling) {
        ProjectElement *child = asProjectElement(node);
        if (!child || child->kind != Configuration)
            continue;
        if (child->attribute(kName) == oldName)
            renamed = child;
        QString inherited;
        if (child->hasAttribute(kInherited, inherited)) {
            QStringList names = inherited.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            for (QString &name : names)
                if (name == oldName)
                    name = newName;
            child->setAttribute(kInherited, names.join(QLatin1Char(';')));
        }
    }
    if (renamed) {
        configurations.remove(oldName);
        renamed->setAttribute(kName, newName);
        configurations.insert(newName, renamed);
    }
    rebuildInheritedConfigurations();
    for (XMLNode *node = firstChild; node; node = node->nextSibling) {
        ProjectElement *child = asProjectElement(node);
        if (child && child->kind != Configuration)
            child->renameConfiguration(oldName, newName);
    }
    return true;
}

void StandardProjectSystem::rebuildInheritedConfigurations(ProjectElement *element)
{
    element->rebuildInheritedConfigurations();
}

bool StandardProjectSystem::renameConfiguration(ProjectElement *element, const QString &oldName,
                                                const QString &newName)
{
    return element->renameConfiguration(oldName, newName);
}

void StandardProjectSystem::mapProjects(ProjectElement *element, ProjectLoadProgressInterface *progress)
{
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child)) {
        if (isProject(child)) {
            const QString name = elementName(child);
            if (progress) {
                progress->setProgress(++mappedProjects, projectTotal);
                progress->beginGroup(QStringLiteral("Mapping project ") + name, 0);
                progress->endGroup();
            }
            // Outer solutions know the project by its name qualified with the solutions in between.
            QString qualifier;
            for (ProjectElement *owner = element; owner; owner = parentElement(owner)) {
                if (!isSolution(owner))
                    continue;
                const QString key =
                    qualifier.isEmpty() ? name : name + QLatin1Char('(') + qualifier + QLatin1Char(')');
                if (!owner->projects.contains(key))
                    owner->projects.insert(key, child);
                const QString ownerName = elementName(owner);
                qualifier = qualifier.isEmpty() ? ownerName : ownerName + QLatin1Char(',') + qualifier;
            }
        } else if (isSolution(child)) {
            // Filled again below, so renamed and removed projects leave no entry behind.
            child->projects.clear();
            solutions.append(child);
            child->rebuildInheritedConfigurations();
        }
        mapProjects(child, progress);
    }
}

void StandardProjectSystem::renameElement(ProjectElement *element, const QString &name)
{
    setName(element, name);
    if (isSolution(element) || isProject(element))
        rebuildProjectList(nullptr);
}

void StandardProjectSystem::refresh()
{
    rebuildProjectList(nullptr);
    if (solution)
        clearModified(solution, true);
    clearChangeList();
}
