#include "ProjectWindow.h"
#include "ProjectElementItem.h"

#include <gui/lists/CorvelListView.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/ListServices.h>
#include <gui/validators/CorvelCheckedFile.h>
#include <base/core/Path.h>
#include <mainwindow/CorvelWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QFileInfo>
#include <QVBoxLayout>

namespace {

int askWith(QWidget *parent, int kind, const QString &heading, const QString &text, int button0, int button1)
{
    CorvelMessageBox box(QString(), heading, text, kind, button0, button1, 0, nullptr, 0, parent);
    return box.exec();
}

} // namespace

ProjectWindow::ProjectWindow(QWidget *parent) : QWidget(parent), list(new CorvelListView(this, "ProjectWindow"))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
}

void ProjectWindow::collapseToLevel(int kind)
{
    collapseToProjectKind(list, kind);
}

ProjectItem *ProjectWindow::addFilesToFolder(ProjectItem *folder, const QString &fileName)
{
    auto *row = dynamic_cast<ProjectElementItem *>(folder);
    if (!row || !row->element())
        return nullptr;
    ProjectElement *parent = row->element();
    StandardProjectSystem *system = parent->projectSystem;
    ProjectElement *project = StandardProjectSystem::projectOf(parent);
    const QString configuration = corvelWindow ? corvelWindow->buildConfiguration() : QString();
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    if (system->containsFilePath(project ? project : parent, configuration, Path(absolute))) {
        askWith(folder->listView(), CorvelMessageBox::Warning, QStringLiteral("File already in project"),
                QStringLiteral("The file '") + absolute + QStringLiteral("' is already in the project."), 1, 0);
        return nullptr;
    }
    QString relative;
    if (!Path::relativePathTo(system->projectDirectory(parent), absolute, relative))
        relative = absolute;
    ProjectElement *element = system->addFile(parent, relative);
    Q3ListViewItem *last = folder->firstChild();
    while (last && last->nextSibling())
        last = last->nextSibling();
    auto *added = new ProjectElementItem(folder, last, ProjectItem::File, QFileInfo(absolute).fileName(), element);
    if (Q3ListView *list = folder->listView()) {
        list->setCurrentItem(added);
        list->setSelected(added, true);
    }
    return added;
}

void ProjectWindow::importFileFromProperty(QWidget *parent, ProjectElement *element, PropertyClass *property,
                                           const QString &configuration)
{
    enum { Ok = 1, Yes = 3, No = 4, Default = 0x100, Escape = 0x200 };
    StandardProjectSystem *system = element->projectSystem;
    const QString source =
        system->expandMacros(element, system->getPropertyValue(element, property, configuration), configuration);
    const QString fileName = QFileInfo(source).fileName();
    CorvelCheckedFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        askWith(parent, CorvelMessageBox::Critical, QStringLiteral("Open Failed"),
                QStringLiteral("Failed to open '") + fileName + QLatin1Char('\''), Ok, 0);
        return;
    }
    CorvelCheckedFile out(system->projectDirectory(element) + QLatin1Char('/') + fileName);
    if (out.open(QIODevice::WriteOnly, true)) {
        out.write(in.readAll());
        // A copy that did not reach the disk must not become the property's file.
        if (!out.commit())
            return;
    } else if (askWith(parent, CorvelMessageBox::Warning, QStringLiteral("Import file"),
                       QStringLiteral("Do you wish to import the existing local file?"), Yes,
                       No | Default | Escape) != Yes) {
        return;
    }
    system->setElementPropertyValue(element, property, configuration, QStringLiteral("$(ProjectDir)/") + fileName);
}
