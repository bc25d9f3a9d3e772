// Copying the files a project refers to from outside its directory into it, so that it no longer
// depends on the packages or the targets directory.
#include "ActiveConfiguration.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <base/core/FileFunctions.h>
#include <base/core/FileSystemOperations.h>
#include <base/core/SystemMacros.h>
#include <editor/widget/CodeEdit.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/validators/CorvelCheckedFile.h>
#include <mainwindow/CorvelWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

#include <QDir>
#include <QFileInfo>
#include <QRegExp>

#include <memory>

namespace {

// Copies outside files into the project and points the elements and properties at the copies.
// importElementFiles() walks the element tree: configurations go to importConfigurationFiles() for
// their property values, files are copied flat or with their directories, and folders are entered
// in turn. Dynamic folders are made static on the way, so that a scan does not replace the new
// names. An element's file name is changed after its copy is in place, so a failed copy leaves it
// on the old file.
const QString kCommon = QStringLiteral("Common");
// No is both the default and the Escape answer, so dismissing a question copies and changes
// nothing by accident.
const int kNoByDefault = CorvelDialog::No | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton;

bool matchesAny(const QString &path, const QString &patterns)
{
    for (const QString &pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (QRegExp(pattern, Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(path))
            return true;
    return false;
}

// The copy of the targets directory's include folders that the list names, and the list naming the copies.
QString importUserIncludes(ProjectElement *element, const QString &includes)
{
    StandardProjectSystem *system = element->projectSystem;
    // Empty entries are kept, so a list with nothing to import is joined back to the same text and
    // the caller can tell by comparing that nothing changed.
    QStringList entries = includes.split(QLatin1Char(';'));
    for (QString &entry : entries) {
        if (!entry.startsWith(QLatin1String("$(TargetsDir)")))
            continue;
        // Expanded before the entry is rewritten, as the source location is lost after that.
        const QString source = element->systemMacros->replaceSystemMacros(entry);
        // "$(TargetsDir)/x/inc;src" comes back as "$(ProjectDir)/x/inc;src": the macro stays in
        // the list, and only the destination of the copy is expanded.
        entry.replace(0, int(qstrlen("$(TargetsDir)")), QStringLiteral("$(ProjectDir)"));
        const QString destination = element->systemMacros->replaceMacros(
            MacroMap{{QStringLiteral("ProjectDir"), system->projectDirectory(element)}}, entry, false, true);
        QTx::makeDirectory(destination);
        QTx::copyDirectory(source, destination);
    }
    return entries.join(QLatin1Char(';'));
}

} // namespace

// Looks at the macro at the start of the text, so it needs the value as stored; an expanded path
// would never match.
bool ProjectWindow::namesInstalledFile(const QString &value)
{
    return value.startsWith(QLatin1String("$(TargetsDir)")) || value.startsWith(QLatin1String("$(CorvelDir)"));
}

bool ProjectWindow::isLocalFile(ProjectElement *file, const QString &configuration)
{
    // Resolving comes first because the flag returned belongs to the file name as resolved for
    // this configuration.
    file->resolveFileName(configuration);
    return file->insideBaseDirectory;
}

void ProjectWindow::copyElementFileLocally(ProjectElement *element)
{
    StandardProjectSystem *system = element->projectSystem;
    const QString source = system->elementPath(element, activeConfiguration()).toString();
    const QString name = QFileInfo(source).fileName();
    const QString destination = system->projectDirectory(element) + QLatin1Char('/') + name;
    // Null without a main window, when the file is not open, or when its editor is not a CodeEdit;
    // the file on disk is then copied.
    auto *editor = corvelWindow ? dynamic_cast<CodeEdit *>(corvelWindow->findEdit(Path(source))) : nullptr;
    bool savedByEditor = false;
    if (editor && editor->isModified() &&
        CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Importing edited file"),
                              QStringLiteral("The file to be imported is being edited. Would you like the editor "
                                             "to save the edited file at the new location?"),
                              CorvelDialog::Yes, kNoByDefault) == CorvelDialog::Yes) {
        // The editor writes its text there and goes on with the new file.
        savedByEditor = editor->writeAs(destination);
        // An editor that could not write the new file leaves the element where it was.
        if (!savedByEditor)
            return;
    }
    if (!savedByEditor) {
        CorvelCheckedFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), QStringLiteral("Open Failed"),
                                  QStringLiteral("Failed to open '") + source + QLatin1Char('\''), CorvelDialog::Ok);
            return;
        }
        CorvelCheckedFile out(destination);
        // If the destination cannot be opened for writing, the user may take the file already
        // there. Yes falls through to the renaming below without copying anything.
        if (out.open(QIODevice::WriteOnly, true)) {
            out.write(in.readAll());
            // A copy that did not reach the disk must not become the element's file.
            if (!out.commit())
                return;
        } else if (CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Import file"),
                                         QStringLiteral("Do you wish to import the existing local file?"),
                                         CorvelDialog::Yes, kNoByDefault) != CorvelDialog::Yes) {
            return;
        }
    }
    // Reached only when the local file is in place. The bare name is enough, as the file lies in
    // the project directory itself.
    system->setFileName(element, name, true);
    if (ProjectElementItem *row = itemForElement(element)) {
        updateItemFlags(row, ProjectElementItem::RefreshSourceControl);
        row->updateText();
    }
}

// Goes through the values the element has in one configuration and imports the files they name.
// Changes are stored under that same configuration's name.
void ProjectWindow::importConfigurationFiles(ProjectElement *element, ProjectElement *configuration,
                                             bool copyUserIncludes)
{
    StandardProjectSystem *system = element->projectSystem;
    const QString name = StandardProjectSystem::elementName(configuration);
    // The list is created for this call and freed with it, so the values must not be kept.
    std::unique_ptr<PropertyValueList> values(system->createPropertyValueList(element, configuration));
    if (!values)
        return;
    for (PropertyValue *value : *values) {
        PropertyClass *property = value ? value->propertyClass() : nullptr;
        if (!property)
            continue;
        const QString text = value->propertyValue();
        // Only file-type properties whose stored text starts with an installation macro are
        // imported; the property named here keeps its value.
        if ((property->type() == PropertyType::FileName || property->type() == PropertyType::ProjFileName) &&
            namesInstalledFile(text) && property->name() != QLatin1String("build_generic_options_file_name"))
            importFileFromProperty(this, element, property, name);
        if (copyUserIncludes && property->name() == QLatin1String("c_user_include_directories")) {
            const QString imported = importUserIncludes(element, text);
            if (imported != text)
                system->setElementPropertyValue(element, property, name, imported);
        }
    }
}

// Handles the element's direct children by kind and calls itself for folders, handing its options
// down unchanged.
void ProjectWindow::importElementFiles(ProjectElement *element, bool copyNonLocalFiles, bool copyUserIncludes,
                                       bool createRelativeDirectories, const QString &excludePatterns)
{
    StandardProjectSystem *system = element->projectSystem;
    // Only at a project, so the calls for its folders do not repeat it.
    if (StandardProjectSystem::isProject(element))
        system->flattenPropertyGroups(element, kCommon);
    const QString packages = element->systemMacros->replaceSystemMacros(QStringLiteral("$(PackagesDir)"));
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child)) {
        if (StandardProjectSystem::isConfiguration(child)) {
            importConfigurationFiles(element, child, copyUserIncludes);
        } else if (StandardProjectSystem::isFile(child)) {
            if (isLocalFile(child, kCommon))
                continue;
            const QString source = system->elementPath(child, kCommon).toString();
            if (matchesAny(source, excludePatterns))
                continue;
            QString relative;
            // With packages in /pk, /pk/cm/a.c gives "cm/a.c" and is copied to that place under
            // the project directory. /opt/a.c gives a path beginning with "..", lies outside the
            // packages, and is copied flat if copyNonLocalFiles allows it.
            if (createRelativeDirectories && Path::relativePathTo(packages, source, relative) &&
                !relative.startsWith(QLatin1String(".."))) {
                // If the copy fails the element keeps its old file; there is no second try with a
                // flat copy.
                if (QTx::copyFile(source, system->projectDirectory(child) + QLatin1Char('/') + relative, true))
                    system->setFileName(child, relative, true);
            } else if (copyNonLocalFiles) {
                copyElementFileLocally(child);
            }
        } else if (system->isDynamicFolder(child) && StandardProjectSystem::firstChildElement(child)) {
            importDynamicFolderElement(child);
        } else if (StandardProjectSystem::isFolder(child)) {
            importElementFiles(child, copyNonLocalFiles, copyUserIncludes, createRelativeDirectories,
                               excludePatterns);
        }
    }
}

// Makes the folder static before its files get new names, because a later scan would fill a
// dynamic folder afresh. The walk below uses options fixed here: non-local files are copied flat,
// and no patterns exclude any.
void ProjectWindow::importDynamicFolderElement(ProjectElement *folder)
{
    // Its dynamic subfolders are made static as the walk meets them.
    folder->projectSystem->makeStaticFolder(folder, false);
    importElementFiles(folder, true, false, false, QString());
}

void ProjectWindow::importDynamicFolder()
{
    ProjectElement *element = currentElement();
    if (!element || !element->projectSystem->isDynamicFolder(element))
        return;
    importDynamicFolderElement(element);
    refresh(true);
}

void ProjectWindow::copyFileLocally()
{
    ProjectElementItem *row = currentProjectItem();
    ProjectElement *element = row ? row->element() : nullptr;
    if (!element)
        return;
    if (row->itemKind() == ProjectItem::File) {
        copyElementFileLocally(element);
    } else if (row->itemKind() == ProjectItem::Folder) {
        // Looked up once, so that the files are all judged by the same configuration; those
        // already local are left alone.
        const QString configuration = activeConfiguration();
        for (ProjectElement *file : StandardProjectSystem::fileElements(element))
            if (!isLocalFile(file, configuration))
                copyElementFileLocally(file);
    } else {
        return;
    }
    refreshAll();
}

void ProjectWindow::importPackageFiles()
{
    ProjectElement *element = currentElement();
    if (!element ||
        CorvelMessageBox::ask(CorvelMessageBox::Warning, QStringLiteral("Project System"),
                              QStringLiteral("Import Files"),
                              QStringLiteral("The action will copy non-local files into the project directory and "
                                             "modify the project to break links to the packages directory.\n\nAre "
                                             "you sure you wish to do this?"),
                              CorvelDialog::Yes, kNoByDefault) != CorvelDialog::Yes)
        return;
    // Files are copied flat and user include folders are copied too, with nothing excluded.
    importElementFiles(element, true, true, false, QString());
    projectPropertiesChanged(element);
    refresh(true);
}

// Finds the configuration and the element that the current property row belongs to, then hands
// them to the overload that does the import.
void ProjectWindow::importFileFromProperty()
{
    ProjectElementItem *row = currentItem();
    auto *parent = row ? dynamic_cast<ProjectElementItem *>(row->parent()) : nullptr;
    if (!parent || row->itemKind() != ProjectItem::Property || !row->propertyClass())
        return;
    // A property under a configuration group belongs to the configuration the group's text names;
    // one directly under its element belongs to "Common".
    const QString configuration = parent->itemKind() == ProjectItem::ConfigurationGroup ? parent->text(0) : kCommon;
    ProjectElementItem *owner = parent;
    // Group rows have no element of their own, so the climb goes on to the nearest row that has
    // one.
    while (owner && !owner->element())
        owner = dynamic_cast<ProjectElementItem *>(owner->parent());
    if (!owner)
        return;
    ProjectElement *element = owner->element();
    // Looked up by name in the owner's own project system, and nothing is imported if that system
    // does not know the property.
    PropertyClass *property = element->projectSystem->findPropertyClass(row->propertyClass()->name());
    if (property)
        importFileFromProperty(this, element, property, configuration);
}
