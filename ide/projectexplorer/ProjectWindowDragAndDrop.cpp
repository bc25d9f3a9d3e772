// Drops on the explorer's rows: a dragged row is moved by cutting and pasting it, files and folders
// from the file manager join the project. A move that would leave the tree inconsistent or lose
// the row is refused before anything changes.
#include "ActiveConfiguration.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

// Why the move of the dragged row onto the target cannot be made; empty when it can.
QString refusalOf(ProjectElementItem *dragged, ProjectElementItem *target, const QString &configuration)
{
    ProjectElement *moved = dragged->element();
    ProjectElement *into = target->element();
    const QString name = StandardProjectSystem::elementName(moved);
    if (!StandardProjectSystem::isEditable(moved) || !StandardProjectSystem::isEditable(into))
        return QStringLiteral("'%1' can't be moved: the solution can't be changed").arg(name);
    const bool toSolution = StandardProjectSystem::isSolution(into);
    if (StandardProjectSystem::isProject(moved) != toSolution)
        return StandardProjectSystem::isProject(moved)
                   ? QStringLiteral("'%1' can't be moved: a project goes into a solution").arg(name)
                   : QStringLiteral("'%1' can't be moved: files and folders go into projects").arg(name);
    if (StandardProjectSystem::isFile(moved)) {
        ProjectElement *project = StandardProjectSystem::projectOf(into);
        StandardProjectSystem *system = moved->projectSystem;
        if (project && project != StandardProjectSystem::projectOf(moved) &&
            system->containsFilePath(project, configuration, system->elementPath(moved, configuration)))
            return QStringLiteral("File already in project");
    }
    return QString();
}

} // namespace

void ProjectWindow::itemDropped(ProjectElementItem *target, QDropEvent *event)
{
    if (!target || !event || !target->element())
        return;
    const QMimeData *data = event->mimeData();
    if (!data->hasUrls()) {
        auto *dragged = dynamic_cast<ProjectElementItem *>(list->selectedItem());
        if (!dragged || !dragged->element() || isSameOrDescendant(dragged, target))
            return;
        // A file row stands for the folder that holds it.
        if (target->isFileItem())
            if (auto *parent = dynamic_cast<ProjectElementItem *>(target->parent()))
                target = parent;
        if (dragged->parent() == target)
            return;
        const QString refusal = refusalOf(dragged, target, activeConfiguration());
        if (!refusal.isEmpty()) {
            emit message(refusal);
            return;
        }
        event->acceptProposedAction();
        list->setCurrentItem(dragged);
        cut();
        list->setCurrentItem(target);
        list->setSelected(target, true);
        paste();
        return;
    }

    // Files from outside land in a folder or project; the solution row takes none.
    if (target->isSolutionItem())
        return;
    if (target->isFileItem())
        if (auto *parent = dynamic_cast<ProjectElementItem *>(target->parent()))
            target = parent;
    if (!StandardProjectSystem::isEditable(target->element())) {
        emit message(QStringLiteral("'%1' can't be changed").arg(StandardProjectSystem::elementName(target->element())));
        return;
    }
    QStringList names;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            names.append(url.toLocalFile());
    std::sort(names.begin(), names.end());
    event->acceptProposedAction();
    list->suspendSorting();
    for (const QString &name : names) {
        const QFileInfo file(name);
        if (file.isDir())
            newFolder(target, file.fileName(), file.absoluteFilePath(), QStringLiteral("*.*"), false, QString());
        else if (file.exists())
            addFilesToFolder(target, file.absoluteFilePath(), true);
    }
    list->resumeSorting();
    list->setSorting(0, true);
    refresh();
}
