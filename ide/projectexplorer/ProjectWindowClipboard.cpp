// The explorer's structural edits of the solution: cut, copy and paste of elements through its own
// clipboard, delete with its questions, in-place renaming, and adding an editor's file to a project.
// Only the model changes: no file or directory on disk is created, moved or removed.
#include "ActiveConfiguration.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <base/core/Path.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QSignalBlocker>

namespace {

const QString kCommon = QStringLiteral("Common");
const int kNoByDefault = CorvelDialog::No | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton;

// The explorer's questions are shown over the explorer.
bool confirmed(QWidget *explorer, const QString &header, const QString &text, PropertyValue *setting = nullptr)
{
    const int yes = CorvelDialog::Yes | (setting ? int(CorvelMessageBox::AnswerWhenFalse) : 0);
    return CorvelMessageBox::ask(CorvelMessageBox::Warning, explorer, QString(), header, text, yes, kNoByDefault, 0,
                                 setting) == CorvelDialog::Yes;
}

// "Copy of name", then "Copy (2) name", "Copy (3) name"... until the parent has no child of that name.
QString freeCopyName(ProjectElement *parent, const QString &name)
{
    QString candidate = QStringLiteral("Copy of ") + name;
    for (int counter = 2; ProjectWindow::hasChildElementNamed(parent, candidate); ++counter)
        candidate = QStringLiteral("Copy (%1) ").arg(counter) + name;
    return candidate;
}

// The copy's files name the files on disk that the copied element's files named (paths, in the
// order of StandardProjectSystem::fileElements), seen from where the copy now sits. A lone file is
// always named from its new project; a file inside a pasted folder or project keeps a name that
// still names its file.
void keepNamingTheCopiedFiles(StandardProjectSystem *system, ProjectElement *pasted, const QStringList &paths)
{
    // What was resolved while the copy hung nowhere no longer holds where it sits now.
    system->invalidateCachedPaths(pasted);
    const QList<ProjectElement *> files = StandardProjectSystem::fileElements(pasted);
    for (int index = 0; index < files.size() && index < paths.size(); ++index) {
        ProjectElement *file = files.at(index);
        const QString &path = paths.at(index);
        if (path.isEmpty() || (file != pasted && Path(system->getAbsoluteFilePath(file, kCommon)) == Path(path)))
            continue;
        QString relative;
        system->setFileName(file, Path::relativePathTo(system->baseDirectory(file), path, relative) ? relative : path,
                            true);
    }
}

} // namespace

void ProjectWindow::copy()
{
    ProjectElement *element = currentElement();
    if (!element)
        return;
    StandardProjectSystem *system = element->projectSystem;
    clipboardElement.reset(cloneElement(system, element));
    clipboardPaths.clear();
    for (ProjectElement *file : StandardProjectSystem::fileElements(element))
        clipboardPaths.append(system->getAbsoluteFilePath(file, kCommon));
    refresh();
}

void ProjectWindow::cut()
{
    ProjectElementItem *row = currentProjectItem();
    if (!row || !row->element())
        return;
    copy();
    removeItem(row);
    refresh();
}

void ProjectWindow::paste()
{
    ProjectElementItem *target = currentProjectItem();
    if (!clipboardElement || !target || !target->element())
        return;
    StandardProjectSystem *system = target->element()->projectSystem;
    std::unique_ptr<ProjectElement, void (*)(ProjectElement *)> copied(cloneElement(system, clipboardElement.get()),
                                                                        &StandardProjectSystem::deleteElement);
    if (StandardProjectSystem::isFile(copied.get())) {
        ProjectElement *project = StandardProjectSystem::projectOf(target->element());
        const QString configuration = activeConfiguration();
        if (project && system->containsFilePath(project, configuration, Path(clipboardPaths.value(0))) &&
            !confirmed(this, QStringLiteral("File exists in project"),
                       QStringLiteral("The file '") + StandardProjectSystem::elementName(copied.get()) +
                           QStringLiteral("' exists in the project.\n\nContinue and add the file to the project?")))
            return;
        if (target->isFileItem())
            if (auto *parent = dynamic_cast<ProjectElementItem *>(target->parent()))
                target = parent;
    } else {
        const QString name = StandardProjectSystem::elementName(copied.get());
        if (hasChildElementNamed(target->element(), name))
            StandardProjectSystem::setName(copied.get(), freeCopyName(target->element(), name));
    }
    ProjectElement *element = copied.release();
    StandardProjectSystem::applyElementChange(target->element(), element);
    // A paste never copies a file on disk: the copy refers to the files the copied element did.
    keepNamingTheCopiedFiles(system, element, clipboardPaths);
    if (StandardProjectSystem::isProject(element))
        system->rebuildProjectList(nullptr);
    target->updateText();
    if (StandardProjectSystem::isFile(element) || StandardProjectSystem::isFolder(element))
        cleanElementOutputs(element, false);
    int counter = 0;
    list->suspendSorting();
    ProjectElementItem *row = createItems(element, target, nullptr, 0, counter);
    list->resumeSorting();
    refresh();
    if (row)
        undoList.append({target, row, QString(), ExplorerEditRecord::Insertion});
}

void ProjectWindow::del()
{
    ProjectElementItem *row = currentItem();
    if (!row)
        return;
    // The questions name the row by its caption, not by what a rename in progress typed.
    if (row->element())
        row->cancelRenameAndRestore();
    const QString text = row->text(0);
    const bool hasChildren = row->firstChild() != nullptr;
    auto removal = [&](const QString &naming, const QString &ending) {
        return confirmed(this, QStringLiteral("Confirm removal"),
                         QStringLiteral("Are you sure you want to remove ") + naming + ending);
    };
    switch (row->itemKind()) {
    case ProjectItem::ConfigurationGroup:
        if (confirmed(this, QStringLiteral("Confirm multiple property removal"),
                      QStringLiteral("Are you sure you wish to remove all properties set in configuration '%1'?")
                          .arg(text),
                      environmentSetting(QStringLiteral("Project Explorer/Confirm Configuration Folder Delete"))))
            while (auto *child = dynamic_cast<ProjectElementItem *>(row->firstChild())) {
                const bool last = child->nextSibling() == nullptr;
                deletePropertyItem(child);
                if (last)
                    break;
            }
        return;
    case ProjectItem::Property:
        deletePropertyItem(row);
        return;
    case ProjectItem::File:
        break;
    case ProjectItem::Folder:
        if (hasChildren && !removal(QStringLiteral("the folder '") + text + QLatin1Char('\''),
                                    QStringLiteral(" and all its contents?")))
            return;
        break;
    case ProjectItem::Project:
        if (!removal(QStringLiteral("the project '") + text + QLatin1Char('\''),
                     hasChildren ? QStringLiteral(" and all its contents?") : QStringLiteral("?")))
            return;
        break;
    case ProjectItem::Solution:
        // Only a linked solution can go; the root solution stays.
        if (!row->element() || !row->element()->imported ||
            !removal(QStringLiteral("the link to solution '") + text + QLatin1Char('\''), QStringLiteral("?")))
            return;
        break;
    default:
        return;
    }
    removeItem(row);
    refresh();
}

void ProjectWindow::rename()
{
    ProjectElementItem *row = currentProjectItem();
    if (!canRename())
        return;
    row->setRenameEnabled(0, true);
    row->startRename(0);
}

void ProjectWindow::itemRenamed(Q3ListViewItem *item, int)
{
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    ProjectElement *element = row ? row->element() : nullptr;
    if (!element)
        return;
    const QString name = row->text(0);
    if (!name.isEmpty()) {
        ProjectElement *parent = StandardProjectSystem::parentElement(element);
        if (parent && hasChildElementNamed(parent, name)) {
            CorvelMessageBox::ask(CorvelMessageBox::Critical, this, QString(), QStringLiteral("Rename error"),
                                  name + QStringLiteral(" is already in use"), CorvelDialog::Ok);
        } else {
            undoList.append({row, nullptr, StandardProjectSystem::elementName(element), ExplorerEditRecord::Rename});
            element->projectSystem->renameElement(element, name);
        }
    }
    row->updateText();
    refresh();
}

void ProjectWindow::addEditorFileToProject(const Path &file, const QString &project)
{
    StandardProjectSystem *system = projectSystem();
    ProjectElement *element = system ? system->findProject(system->solution, project) : nullptr;
    ProjectElementItem *row = itemForElement(element);
    if (!row || file.isEmpty())
        return;
    if (auto *added = dynamic_cast<ProjectElementItem *>(addFilesToFolder(row, file.toString(), false))) {
        selectElement(added->element());
        if (isSourceControlConnected())
            refreshAll();
        else
            refresh();
    }
}

ProjectElementItem *ProjectWindow::selectElement(ProjectElement *element)
{
    ProjectElementItem *row = itemForElement(element);
    if (!row)
        return nullptr;
    list->setCurrentItem(row);
    list->setSelected(row, true);
    if (windowSettingOn("Environment/Project Explorer/Sync Editor"))
        list->ensureItemVisible(row);
    return row;
}
