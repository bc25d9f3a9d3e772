#include "NewFileTemplate.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <base/core/Path.h>
#include <gui/validators/CorvelCheckedFile.h>
#include <mainwindow/CorvelWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

NewFileTemplate::NewFileTemplate(QObject *parent, const QString &category, const QString &name,
                                 const QString &description, const QString &extension, const QPixmap &icon)
    : QObject(parent), categoryText(category), nameText(name), descriptionText(description),
      extensionText(extension), icon(icon)
{
}

void NewFileTemplate::createAndOpen(const QString &path)
{
    CorvelCheckedFile file(path);
    if (file.open(QIODevice::WriteOnly, false))
        file.close();
    if (auto *window = qobject_cast<CorvelWindow *>(parent()))
        window->openFile(Path(path), 0);
}

ProjectElement *NewFileTemplate::createFile(ProjectItem *item, const QString &name)
{
    if (!item) {
        createAndOpen(name);
        return nullptr;
    }
    auto *added = dynamic_cast<ProjectElementItem *>(ProjectWindow::addFilesToFolder(item, name));
    if (!added)
        return nullptr;
    ProjectElement *element = added->element();
    auto *window = qobject_cast<CorvelWindow *>(parent());
    const QString path =
        element->projectSystem->elementPath(element, window ? window->buildConfiguration() : QString()).toString();
    Path::makeParentDirectory(path);
    createAndOpen(path);
    return element;
}
