// The explorer's commands on one row: opening, editing, running and viewing files, the desktop's file
// browser, the clipboard, Return and double-click on a row, and pointing project settings at the selected file.
#include "ActiveConfiguration.h"
#include "ExplorerHelpers.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <base/core/Path.h>
#include <base/core/SystemMacros.h>
#include <base/qtx/ExternalPrograms.h>
#include <editor/widget/CodeEdit.h>
#include <gui/groups/WindowGroup.h>
#include <gui/lists/ListServices.h>
#include <gui/validators/CorvelCheckedFile.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>

namespace {

// Narrows a row to a File row and passes null through, so callers can hand in the current row
// unchecked. FilePath rows yield null too, which is why run, view and quickView do nothing on them
// while openItem and edit accept both kinds.
ProjectElementItem *fileRow(ProjectElementItem *row)
{
    return row && row->itemKind() == ProjectItem::File ? row : nullptr;
}

// The whole modifier state must equal Shift. Ctrl+Shift fails the comparison and is handled like a
// press without Shift.
bool shiftAlone(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::KeyboardModifierMask) == Qt::ShiftModifier;
}

} // namespace

// Opens one File or FilePath row and ignores null and other kinds, so openAllBelow can pass it
// each row it meets. A row with an element is opened as its project settings say; a row without
// one is judged by the file on disk.
void ProjectWindow::openItem(ProjectItem *item)
{
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    if (!row || !corvelWindow || (row->itemKind() != ProjectItem::File && row->itemKind() != ProjectItem::FilePath))
        return;
    const QString text = row->filePathText();
    if (text.isEmpty())
        return;
    addRecentItem(row);
    const Path path(text);
    if (ProjectElement *element = row->element()) {
        // The choice is read from the Common configuration, so it does not change with the active
        // one. If the project system has no such property, the string stays null and openFile gets
        // no preference.
        PropertyClass *openWith = element->projectSystem->findPropertyClass(QStringLiteral("file_open_with"));
        const QString how = openWith ? element->projectSystem->getElementPropertyValue(
                                           element, openWith, QStringLiteral("Common"))
                                     : QString();
        corvelWindow->openFile(path, how);
        return;
    }
    const QFileInfo file(text);
    // Only rows without an element are checked for existence; those with one have already returned
    // above, so a missing project file is still handed to openFile.
    if (!file.exists())
        return;
    // Lower-casing makes the test independent of case: INDEX.HTM gives "htm" and goes to the Web
    // Browser.
    const QString suffix = file.completeSuffix().toLower();
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        corvelWindow->openFile(path, QStringLiteral("Web Browser"));
    else
        corvelWindow->openFile(path, 0);
}

// Visits the given row, its later siblings and everything beneath them, parents before children. A
// null start does nothing, which also ends the recursion at rows without children. Folder rows are
// passed to openItem as well, which skips them, but their children are still reached.
void ProjectWindow::openAllBelow(ProjectItem *item)
{
    for (Q3ListViewItem *each = item; each; each = each->nextSibling()) {
        auto *row = dynamic_cast<ProjectItem *>(each);
        // A sibling that is not a ProjectItem ends this level, and the siblings after it are not
        // visited.
        if (!row)
            return;
        openItem(row);
        openAllBelow(dynamic_cast<ProjectItem *>(row->firstChild()));
    }
}

void ProjectWindow::open()
{
    openItem(currentProjectItem());
}

void ProjectWindow::openAll()
{
    // Starts at the first child, so the current row itself is not opened, nor are its siblings.
    if (ProjectElementItem *row = currentProjectItem())
        openAllBelow(dynamic_cast<ProjectItem *>(row->firstChild()));
}

void ProjectWindow::edit()
{
    ProjectElementItem *row = currentProjectItem();
    if (corvelWindow && row && (row->itemKind() == ProjectItem::File || row->itemKind() == ProjectItem::FilePath))
        corvelWindow->editFile(Path(row->filePathText()), true);
}

void ProjectWindow::run()
{
    if (ProjectElementItem *row = fileRow(currentProjectItem()); row && corvelWindow)
        corvelWindow->runFile(Path(row->filePathText()));
}

void ProjectWindow::view()
{
    if (ProjectElementItem *row = fileRow(currentProjectItem()); row && corvelWindow)
        corvelWindow->viewFile(Path(row->filePathText()));
}

void ProjectWindow::quickView()
{
    ProjectElementItem *row = fileRow(currentProjectItem());
    if (!row || !corvelWindow)
        return;
    // The editor is created first and placed afterwards. Without a right-hand group it stays where
    // openTextFile put it, and it receives the focus in both cases.
    QWidget *editor = corvelWindow->openTextFile(row->filePath(), 0, QString(), QPixmap(), nullptr);
    if (!editor)
        return;
    if (corvelWindow->editRightGroup)
        corvelWindow->editRightGroup->addWidget(editor, 3);
    corvelWindow->focusWindow(editor);
}

void ProjectWindow::openInExplorer()
{
    ProjectElementItem *row = currentProjectItem();
    const QString text = row ? row->filePathText() : QString();
    if (!text.isEmpty())
        QTx::openInFileExplorer(Path(text));
}

void ProjectWindow::copyFullPath()
{
    if (ProjectElementItem *row = currentProjectItem())
        QApplication::clipboard()->setText(row->filePath().toString(), QClipboard::Clipboard);
}

void ProjectWindow::returnPressed(Q3ListViewItem *)
{
    activateItem(QApplication::keyboardModifiers());
}

// Shift alone asks for the external editor and ends here even if none is specified or the row is
// not a file, so Shift never falls through to a normal open. Otherwise a project row becomes the
// active project and any other row goes to open().
void ProjectWindow::activateItem(Qt::KeyboardModifiers modifiers)
{
    ProjectElementItem *row = currentProjectItem();
    if (shiftAlone(modifiers)) {
        if (fileRow(row) && corvelWindow && corvelWindow->externalEditorSpecified())
            corvelWindow->openWithExternalEditor(Path(row->filePathText()));
        return;
    }
    if (row && row->itemKind() == ProjectItem::Project) {
        makeActiveUnlessDebugging(row);
        return;
    }
    open();
}

// True while the target is busy or the session state is 2 or 3. Without a main window the state
// counts as 0 and the answer is false. Changing the active project and editing a property by
// double-click both depend on it.
bool ProjectWindow::debugging() const
{
    const int state = corvelWindow ? corvelWindow->debugSessionState() : 0;
    return (corvelWindow && corvelWindow->targetBusy()) || state == 2 || state == 3;
}

void ProjectWindow::makeActiveUnlessDebugging(ProjectElementItem *row)
{
    if (!debugging())
        makeActiveItem(row);
}

// The Shift variant of a double-click. It differs from activateItem in its fallbacks: a project
// row is made active, and a file row without a specified external editor is opened normally
// instead of being left alone.
void ProjectWindow::openAlternative(Qt::KeyboardModifiers modifiers)
{
    ProjectElementItem *row = currentItem();
    if (!row || !shiftAlone(modifiers))
        return;
    if (fileRow(row) && corvelWindow && corvelWindow->externalEditorSpecified())
        corvelWindow->openWithExternalEditor(Path(row->filePathText()));
    else if (row->itemKind() == ProjectItem::Project)
        makeActiveUnlessDebugging(row);
    else
        open();
}

void ProjectWindow::doubleClicked(Q3ListViewItem *)
{
    // Configuration nodes and property rows count too: they are not element rows.
    ProjectElementItem *row = currentItem();
    if (!row)
        return;
    // The kind decides only when Shift is not held alone; openAlternative reads the current row
    // again for itself. Kinds not named below, such as folders, get no action here.
    const ProjectItem::ProjectItemKind kind = row->itemKind();
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    if (shiftAlone(modifiers)) {
        openAlternative(modifiers);
        return;
    }
    if (kind == ProjectItem::File || kind == ProjectItem::FilePath)
        open();
    else if (kind == ProjectItem::Project)
        makeActiveUnlessDebugging(row);
    else if (kind == ProjectItem::ConfigurationGroup)
        focusProperties();
    else if (kind == ProjectItem::Property && !debugging())
        editProperty();
}

// Looks at direct children only and compares names exactly, including case. A null name matches a
// child whose name is empty.
bool ProjectWindow::hasChildElementNamed(ProjectElement *element, const QString &name)
{
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        if (StandardProjectSystem::elementName(child) == name)
            return true;
    return false;
}

// Stores the value on the project that encloses the element, not on the element itself, and
// announces the change after each write. Setting two properties therefore announces twice.
void ProjectWindow::setProjectProperty(ProjectElement *element, PropertyClass *property, const QString &configuration,
                                       const QString &value)
{
    // A solution row encloses no project: there is nothing to store the value on.
    ProjectElement *project = StandardProjectSystem::projectOf(element);
    if (!project)
        return;
    element->projectSystem->setElementPropertyValue(project, property, configuration, value);
    projectPropertiesChanged(project);
}

// Points a project property at the selected file for the active configuration only. An optional
// switch property is set first; pass null for switchName when there is none. Each property is
// looked up separately, so an unknown switch does not keep the file from being stored.
void ProjectWindow::useSelectedFileFor(const char *property, const char *switchName, const char *switchValue)
{
    ProjectElement *element = currentElement();
    if (!element)
        return;
    StandardProjectSystem *system = element->projectSystem;
    // As written in the solution: macros and the relative form stay.
    const QString fileName = StandardProjectSystem::elementText(element);
    // The file name and configuration are both fetched before the first write, because
    // setProjectProperty announces the change and the second write must use the same values as the
    // first.
    const QString configuration = activeConfiguration();
    if (switchName)
        if (PropertyClass *flag = system->findPropertyClass(QLatin1String(switchName)))
            setProjectProperty(element, flag, configuration, QLatin1String(switchValue));
    if (PropertyClass *target = system->findPropertyClass(QLatin1String(property)))
        setProjectProperty(element, target, configuration, fileName);
}

void ProjectWindow::useForMemoryMap()
{
    useSelectedFileFor("linker_memory_map_file", nullptr, nullptr);
}

// Shares its switch with useForLinkerScript: this one sets it to "No", the other to "Yes", so the
// last command used decides. Neither clears the file property the other has stored.
void ProjectWindow::useForSectionPlacement()
{
    useSelectedFileFor("linker_section_placement_file", "link_use_linker_script_file", "No");
}

void ProjectWindow::useForLinkerScript()
{
    useSelectedFileFor("link_linker_script_file", "link_use_linker_script_file", "Yes");
}

void ProjectWindow::useForRegisterDefinitions()
{
    useSelectedFileFor("debug_register_definition_file", nullptr, nullptr);
}

void ProjectWindow::useForThreadsScript()
{
    useSelectedFileFor("debug_threads_script", nullptr, nullptr);
}

void ProjectWindow::useForTargetScript()
{
    useSelectedFileFor("target_script_file", nullptr, nullptr);
}

// Updates the source control state of each project row whose project contains the path in the
// active configuration. The containment test stands last in the condition, so it runs only for
// project rows that have an element.
void ProjectWindow::markProjectsForFile(const Path &path)
{
    StandardProjectSystem *system = projectSystem();
    if (!system)
        return;
    const QString configuration = activeConfiguration();
    for (Q3ListViewItemIterator it(list); *it; ++it) {
        auto *row = dynamic_cast<ProjectElementItem *>(*it);
        if (!row || row->itemKind() != ProjectItem::Project || !row->element() ||
            !system->containsFilePath(row->element(), configuration, path))
            continue;
        // The flags are compared before and after, so that only rows whose state really changed
        // are repainted.
        const unsigned before = row->refreshFlags;
        updateItemFlags(row, ProjectElementItem::RefreshSourceControl);
        if (row->refreshFlags != before)
            row->repaint();
    }
}

void ProjectWindow::collapseToLevel(int kind)
{
    collapseToProjectKind(list, kind);
}

// Adds the file to the project system and inserts a matching row under the folder. Returns that
// row, or null if the folder has no element, if a duplicate is met in silent mode, or if the user
// declines to duplicate. Nothing has been changed in those cases, since all the checks come before
// addFile.
ProjectItem *ProjectWindow::addFilesToFolder(ProjectItem *folder, const QString &fileName, bool silent)
{
    auto *row = dynamic_cast<ProjectElementItem *>(folder);
    if (!row || !row->element())
        return nullptr;
    ProjectElement *parent = row->element();
    StandardProjectSystem *system = parent->projectSystem;
    ProjectElement *project = StandardProjectSystem::projectOf(parent);
    const QString configuration = activeConfiguration();
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    Q3ListView *list = folder->listView();
    auto *explorer = list ? qobject_cast<ProjectWindow *>(list->parentWidget()) : nullptr;
    // A folder outside any project has no enclosing project, so the parent element itself is
    // searched instead.
    if (system->containsFilePath(project ? project : parent, configuration, Path(absolute))) {
        if (silent)
            return nullptr;
        const int no = CorvelDialog::No | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton;
        // The explorer's questions are shown over the explorer.
        if (askWith(explorer ? static_cast<QWidget *>(explorer) : list, CorvelMessageBox::Warning, QStringLiteral("Project System"),
                    QStringLiteral("File already in project"),
                    QStringLiteral("The file ") + absolute +
                        QStringLiteral(" is already in the project.\n\n"
                                       "Do you wish to duplicate this file in the project?"),
                    CorvelDialog::Yes, no) != CorvelDialog::Yes)
            return nullptr;
    }
    // The stored name is chosen in order: a relative name as it was given, then a macro form, then
    // a path relative to the project directory or an absolute one. The macro form is empty when no
    // macro fits.
    QString stored = QDir::isRelativePath(fileName) ? fileName : macroRelativePath(parent, absolute);
    if (stored.isEmpty())
        stored = Path::relativeOrAbsolutePath(system->projectDirectory(project ? project : parent), absolute);
    ProjectElement *element = system->addFile(parent, stored);
    // Column -1 turns sorting off while the row is inserted and selected; sorting by column 0,
    // ascending, is turned on again at the end.
    if (list)
        list->setSorting(-1, true);
    auto *added = new ProjectElementItem(folder, nullptr, ProjectItem::File, QFileInfo(absolute).fileName(), element);
    // The row already knows its element from the constructor; this sets the link from the element
    // back to the row.
    StandardProjectSystem::setItemOfElement(element, added);
    added->setDragEnabled(true);
    added->setDropEnabled(true);
    if (list) {
        // Undo is recorded only when the list's parent is a ProjectWindow. The record holds the
        // folder row and the new row.
        if (explorer)
            explorer->undoList.append({row, added, QString(), ExplorerEditRecord::Insertion});
        list->setCurrentItem(added);
        list->setSelected(added, true);
        list->ensureItemVisible(added);
        list->setSorting(0, true);
    }
    return added;
}

// Tries the macros in the order of the setting, and the first whose directory holds the path wins.
// With LibDir as /opt/lib, /opt/lib/src/a.c becomes $(LibDir)/src/a.c, and /opt/lib itself becomes
// $(LibDir). Results starting with ".." lie outside and are skipped. Empty means that no macro
// fits.
QString ProjectWindow::macroRelativePath(ProjectElement *element, const QString &path)
{
    for (const QString &name : windowSettingList("Environment/Project Explorer/Filename Replace Macros")) {
        const QString value = element->systemMacros ? element->systemMacros->value(name) : QString();
        QString relative;
        if (!value.isEmpty() && Path::relativePath(value, path, relative) &&
            !relative.startsWith(QLatin1String("..")))
            return QStringLiteral("$(") + name + QLatin1Char(')') +
                   (relative.isEmpty() || relative == QLatin1String(".") ? QString() : QLatin1Char('/') + relative);
    }
    return QString();
}

// Copies the file a property names into the project directory and points the property at the copy.
// A source of /lib/startup.s is stored as $(ProjectDir)/startup.s. The property is written last,
// so each early return leaves it unchanged.
void ProjectWindow::importFileFromProperty(QWidget *parent, ProjectElement *element, PropertyClass *property,
                                           const QString &configuration)
{
    enum { Ok = 1, Yes = 3, No = 4, Default = 0x100, Escape = 0x200 };
    StandardProjectSystem *system = element->projectSystem;
    // The property may hold macros, so it is expanded for this configuration before being used as
    // a path on disk.
    const QString source =
        system->expandMacros(element, system->getPropertyValue(element, property, configuration), configuration);
    const QString fileName = QFileInfo(source).fileName();
    CorvelCheckedFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        askWith(parent, CorvelMessageBox::Critical, QString(), QStringLiteral("Open Failed"),
                QStringLiteral("Failed to open '") + fileName + QLatin1Char('\''), Ok, 0);
        return;
    }
    CorvelCheckedFile out(system->projectDirectory(element) + QLatin1Char('/') + fileName);
    if (out.open(QIODevice::WriteOnly, true)) {
        out.write(in.readAll());
        // A copy that did not reach the disk must not become the property's file.
        if (!out.commit())
            return;
    } else if (askWith(parent, CorvelMessageBox::Warning, QString(), QStringLiteral("Import file"),
                       QStringLiteral("Do you wish to import the existing local file?"), Yes,
                       No | Default | Escape) != Yes) {
        return;
    }
    system->setElementPropertyValue(element, property, configuration, QStringLiteral("$(ProjectDir)/") + fileName);
}
