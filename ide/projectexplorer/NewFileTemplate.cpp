/*
 * Creates a template's empty file and opens it, either directly at a path or as a new element of a
 * project folder. createFile first checks that the path stays inside the project, then adds the
 * element, then writes at the path the project system reports for it. The check comes first so
 * that a refused path leaves neither an element nor folders behind. The main window is reached
 * through the Qt parent; without one the file is not opened.
 */
#include "NewFileTemplate.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <base/core/Path.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/validators/CorvelCheckedFile.h>
#include <mainwindow/CorvelWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/templates/ContainedPaths.h>

NewFileTemplate::NewFileTemplate(QObject *parent, const QString &category, const QString &name,
                                 const QString &description, const QString &extension, const QPixmap &icon)
    : QObject(parent), categoryText(category), nameText(name), descriptionText(description),
      extensionText(extension), iconPixmap(icon)
{
}

void NewFileTemplate::createAndOpen(const QString &path)
{
    CorvelCheckedFile file(path);
    // Opening for writing is enough to create or empty the file, so nothing is written before it
    // is closed.
    if (file.open(QIODevice::WriteOnly, false))
        file.close();
    if (auto *window = qobject_cast<CorvelWindow *>(parent()))
        window->openFile(Path(path), 0);
}

bool NewFileTemplate::insideItsProject(ProjectItem *item, const QString &path)
{
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    ProjectElement *project = row && row->element() ? StandardProjectSystem::projectOf(row->element()) : nullptr;
    if (!project)
        return true;
    // The name is typed and the folder editable: ".." or another absolute folder would put a
    // project's new file, and the folders made for it, anywhere on disk.
    const QString directory = project->projectSystem->projectDirectory(project);
    // An empty result from containedPath means that the path is not inside the directory.
    if (!containedPath(directory, path).isEmpty())
        return true;
    CorvelMessageBox box(QString(), QStringLiteral("File outside the project"),
                         QStringLiteral("The file '") + path + QStringLiteral("' lies outside the project directory '") +
                             directory + QStringLiteral("' and is not created."),
                         CorvelMessageBox::Warning, 1, 0, 0, nullptr, 0, item->listView());
    box.exec();
    return false;
}

ProjectElement *NewFileTemplate::createFile(ProjectItem *item, const QString &name)
{
    if (!item) {
        createAndOpen(name);
        return nullptr;
    }
    if (!insideItsProject(item, name))
        return nullptr;
    auto *added = dynamic_cast<ProjectElementItem *>(ProjectWindow::addFilesToFolder(item, name, false));
    // Without a new row there is no element to ask for a path, so no file is created either.
    if (!added)
        return nullptr;
    ProjectElement *element = added->element();
    auto *window = qobject_cast<CorvelWindow *>(parent());
    // The path is asked of the new element, not taken from `name`, because the project system
    // resolves it for the current build configuration.
    const QString path =
        element->projectSystem->elementPath(element, window ? window->buildConfiguration() : QString()).toString();
    // Opening a file for writing does not create missing folders, so they are made first.
    Path::makeParentDirectory(path);
    createAndOpen(path);
    return element;
}
