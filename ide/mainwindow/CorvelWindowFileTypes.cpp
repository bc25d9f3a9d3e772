// The main window's file types and file handling: the table of types by suffix, the handler
// operations, the commands that act on a file by its type, the external editor, script texts and
// the shared file dialog.
#include "CorvelWindow.h"

#include <base/core/FileNameClasses.h>

#include <gui/shell/FileFilters.h>

#include <QRegularExpression>


#include <filetypes/AsmFileType.h>
#include <filetypes/BinaryFileType.h>
#include <filetypes/CFileType.h>
#include <filetypes/CppFileType.h>
#include <filetypes/HFileType.h>
#include <filetypes/HtmlFileType.h>
#include <filetypes/IncFileType.h>
#include <filetypes/JavaScriptFileType.h>
#include <filetypes/MarkdownFileType.h>
#include <filetypes/PackageFileType.h>
#include <filetypes/ProjectFileType.h>
#include <filetypes/PythonFileType.h>

#include <projectexplorer/NewFileDialog.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectWindow.h>
#include <projectexplorer/NewFileTemplate.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <base/core/ProductInformation.h>
#include <base/core/UserDirectories.h>
#include <base/qtx/ExternalPrograms.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/FileDialog.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/ProjectItem.h>
#include <settings/BuiltinFileIcons.h>
#include <settings/EnvironmentPropertyValue.h>

namespace {

// Gives an empty string where the setting does not exist, which both callers treat like an editor
// left blank.
QString externalEditorSetting()
{
    const EnvironmentPropertyValue *editor =
        environmentSetting(QStringLiteral("Environment/Project Explorer/External Editor"));
    return editor ? editor->value() : QString();
}
} // namespace

// Fills the suffix table that editFile, viewFile, runFile and languageOfFile look types up in.
// Each suffix gets a type object of its own, even where several suffixes share one class, so "htm"
// and "html" hold two separate HtmlFileType objects.
void CorvelWindow::registerFileTypes()
{
    FileTypes &table = fileTypeTable;
    for (const char *suffix : {"duz", "olnProject"})
        table.add(QLatin1String(suffix), new ProjectFileType(this));
    for (const char *suffix : {"htm", "html"})
        table.add(QLatin1String(suffix), new HtmlFileType(this));
    table.add(QStringLiteral("md"), new MarkdownFileType(this));
    table.add(QStringLiteral("js"), new JavaScriptFileType(this));
    table.add(QStringLiteral("bin"), new BinaryFileType(this));
    // XML has no class of its own: the general FileType is set up in place, with Edit given for
    // both of its actions.
    table.add(QStringLiteral("xml"),
              new FileType(QStringLiteral("XML File"), false, FileType::Edit, FileType::Edit, 1, this, nullptr, 0,
                           QString()));
    table.add(QStringLiteral("c"), new CFileType(this));
    // Only the C++ suffixes depend on this switch. "c" and "h" are registered either way, so C
    // sources and headers keep their types with C++ turned off.
    if (cplusplusEnabled()) {
        for (const QString &suffix : cPlusPlusExtensions())
            table.add(suffix, new CppFileType(this));
        for (const QString &suffix : cPlusPlusHeaderExtensions())
            table.add(suffix, new HFileType(this));
    }
    table.add(QStringLiteral("h"), new HFileType(this));
    // "s" and "S" are listed separately, so the table has an entry for either spelling.
    for (const char *suffix : {"s", "S", "asm"})
        table.add(QLatin1String(suffix), new AsmFileType(this));
    table.add(QStringLiteral("inc"), new IncFileType(this));
    for (const char *suffix : {"duq", "dur"})
        table.add(QLatin1String(suffix), new PackageFileType(this));
    table.add(QStringLiteral("py"), new PythonFileType(this));
}

// Handles project files alone. A non-null result says that the type took the file, not that the
// solution opened: what openSolution does has no effect on the value returned.
void *CorvelWindow::onFileLoad(FileType *type, const Path &path, XMLElement *)
{
    if (!dynamic_cast<ProjectFileType *>(type))
        return nullptr;
    openSolution(path.toString(), true);
    return type;
}

// Host mode neither runs, compiles nor builds a single file: a project element is all it takes.
void *CorvelWindow::onFileRun(FileType *type, const Path &, XMLElement *element)
{
    return element ? type : nullptr;
}

void *CorvelWindow::onFileCompile(FileType *type, const Path &, XMLElement *element)
{
    return element ? type : nullptr;
}

void *CorvelWindow::onFileBuild(FileType *type, const Path &, XMLElement *element)
{
    return element ? type : nullptr;
}

// The flag is ignored; both overloads act alike.
void CorvelWindow::editFile(const Path &path, bool)
{
    editFile(path);
}

// A path with no known type is passed over without a message, here and in viewFile. runFile is the
// one that tells the user.
void CorvelWindow::editFile(const Path &path)
{
    if (FileType *type = fileTypeTable.findFileType(path, false))
        type->edit(path, nullptr);
}

void CorvelWindow::viewFile(const Path &path)
{
    if (FileType *type = fileTypeTable.findFileType(path, false))
        type->view(path, nullptr);
}

void CorvelWindow::runFile(const Path &path)
{
    if (FileType *type = fileTypeTable.findFileType(path, false)) {
        type->run(path, nullptr);
        return;
    }
    CorvelMessageBox::ask(CorvelMessageBox::Critical, QStringLiteral("Script System"),
                          QStringLiteral("Can't run script"),
                          QStringLiteral("No script engine registered to run '%1'.").arg(path.toString()), 1);
}

// The engine is chosen by the name's ending, compared with case: "build.js" is evaluated,
// "build.JS" only brings the message. The text passed in is what runs; the file is not read here.
void CorvelWindow::runScript(const Path &path, const QString &text)
{
    const QString name = path.toString();
    if (name.endsWith(QLatin1String(".js")) || name.endsWith(QLatin1String(".fs")))
        evaluateScript(name, text);
    else
        emit message(QStringLiteral("No script engine registered for this file"));
}

// A setting made of blanks counts as none, since simplified() reduces it to an empty string.
// openWithExternalEditor applies the same test, so the two agree on when an editor exists.
bool CorvelWindow::externalEditorSpecified()
{
    return !externalEditorSetting().simplified().isEmpty();
}

// False covers both no editor set and an editor that would not start. Only the second shows a
// warning, so a caller can fall back quietly when nothing is configured.
bool CorvelWindow::openWithExternalEditor(const Path &path)
{
    const QString editor = externalEditorSetting();
    if (editor.simplified().isEmpty())
        return false;
    // The setting names the program: the file is one further argument, never part of a command line.
    if (QTx::runProcess({editor, path.toString()}, false, QString(), nullptr, nullptr, nullptr) == -1) {
        CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Cannot start external editor"),
                              QStringLiteral("The external editor '") + editor +
                                  QStringLiteral("' could not be started."),
                              1);
        return false;
    }
    return true;
}

// Offers the dialog the active project's row, while addNewFileToSelection offers the selected row.
// With no project window the dialog still opens, with a null item.
void CorvelWindow::newFile()
{
    newFileDialog(projectWindow ? projectWindow->activeProjectItem() : nullptr);
}

void CorvelWindow::addNewFileToSelection()
{
    newFileDialog(projectWindow ? projectWindow->currentItem() : nullptr);
}

void CorvelWindow::addExistingItems(Q3ListViewItem *item)
{
    // The cast also yields null for a null item, so this one test covers no selection, rows of
    // another kind and rows without an element.
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    if (!row || !row->element())
        return;
    ProjectElement *element = row->element();
    // The project system comes from the element itself, not from currentProjectSystem, and the
    // chooser starts in that project's directory.
    const QString directory = element->projectSystem->projectDirectory(element);
    const QStringList files =
        chooseFiles(directory, QString(), QStringLiteral("Add Existing Items"), QStringLiteral("Add"));
    // An empty choice adds nothing and also skips the refresh below. With several files the
    // refresh runs once, after the last row is added.
    for (const QString &file : files)
        ProjectWindow::addFilesToFolder(row, file, false);
    // The commands and properties shown follow the new rows.
    if (projectWindow && !files.isEmpty())
        projectWindow->refresh();
}

void CorvelWindow::addExistingFileToSelection()
{
    addExistingItems(projectWindow ? projectWindow->currentItem() : nullptr);
}

void CorvelWindow::addExistingFileToActiveProject()
{
    addExistingItems(projectWindow ? projectWindow->activeProjectItem() : nullptr);
}

// Collects the entries first, turns each into a template, and opens the dialog only when all
// templates are in it. An item that is not a ProjectItem reaches the dialog as null.
void CorvelWindow::newFileDialog(Q3ListViewItem *item)
{
    NewFileDialog dialog(this, dynamic_cast<ProjectItem *>(item));
    prepareNewFileDialog(&dialog);
    // builtinTypeIcon hands over a pixmap that may be null. The copy returned here outlives that
    // pointer, and an empty pixmap stands in where there is no icon.
    const auto icon = [](const char *name) {
        const std::unique_ptr<QPixmap> pixmap = builtinTypeIcon(name);
        return pixmap ? *pixmap : QPixmap();
    };
    const QPixmap source = icon("FileTypeC");
    const QPixmap header = icon("FileTypeHeader");
    const QPixmap assembly = icon("FileTypeAssembly");
    const QPixmap text = builtinFileIcon(BuiltinFileIcon::TextType);
    // The texts are plain pointers, which is enough because the entries below use string literals
    // only, and those last as long as the program.
    struct Entry {
        const char *category, *name, *description, *extension;
        QPixmap pixmap;
    };
    QList<Entry> entries;
    // The entries reach the dialog in the order of this list, so with C++ enabled the C++ file
    // comes ahead of the C file.
    if (cplusplusEnabled())
        entries.append({"C", "C++ File", "Creates a C++ source file.", "cpp", source});
    entries.append({"C", "C File", "Creates a C source file.", "c", source});
    entries.append({"C", "Header File",
                    cplusplusEnabled() ? "Creates a C/C++ header file." : "Creates a C header file.", "h", header});
    // The two assembly entries differ only in their extension, "asm" here and "s" in the next.
    entries.append({"Assembly", "Assembly File", "Creates an assembly language source file.", "asm", assembly});
    entries.append({"Assembly", "Assembly File", "Creates an assembly language source file.", "s", assembly});
    entries.append(
        {"Assembly", "Include File", "Creates an assembly language include file.", "inc", icon("FileTypeInclude")});
    entries.append({"Miscellaneous", "JavaScript File", "Creates a JavaScript file.", "js",
                    builtinFileIcon(BuiltinFileIcon::UnknownType)});
    entries.append({"Miscellaneous", "XML File", "Creates an XML file.", "xml", text});
    entries.append({"Miscellaneous", "Text File", "Creates a text file.", "txt", text});
    // The templates serve this run of the dialog only.
    std::vector<std::unique_ptr<NewFileTemplate>> templates;
    for (const Entry &entry : qAsConst(entries)) {
        // The vector owns the templates and the dialog gets bare pointers. Each template is a
        // separate heap object, so the vector can grow without moving those already added.
        templates.push_back(std::make_unique<NewFileTemplate>(this, QLatin1String(entry.category),
                                                              QLatin1String(entry.name),
                                                              QLatin1String(entry.description),
                                                              QLatin1String(entry.extension), entry.pixmap));
        dialog.addTemplate(templates.back().get());
    }
    dialog.populateAndExec();
}

// Registers one filter in two notations. The name "C Files" with the patterns "*.c *.h" becomes "C
// Files (*.c *.h)" in the file dialog and "C Files|c;h" in the list of the disk explorer.
void CorvelWindow::addFileFilter(const QString &patterns, const QString &name, bool makeDefault)
{
    fileDialog->addFilter(patterns, name + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    // The disk explorer's filters: the extensions of the patterns ("*.c *.h" gives "c;h").
    QStringList extensions;
    // Splits at blanks and semicolons and drops empty parts, so "*.c; *.h" gives two patterns, not
    // three. The loop variable is a copy because remove() changes it in place.
    for (QString pattern : patterns.split(QRegularExpression(QStringLiteral("[ ;]")), Qt::SkipEmptyParts))
        extensions << (pattern == QLatin1String("*") || pattern == QLatin1String("*.*") ? QStringLiteral("*")
                                                                                        : pattern.remove(QStringLiteral("*.")));
    const QString filter = name + QLatin1Char('|') + extensions.join(QLatin1Char(';'));
    // Repeating the same name and patterns leaves a single entry in this list. The file dialog's
    // addFilter, by contrast, is called each time.
    if (!fileFilters().contains(filter))
        fileFilters() << filter;
    // The default is named by the bare patterns, without the display name.
    if (makeDefault)
        fileDialog->setDefaultFilter(patterns);
}

// Picks the start directory in a fixed order: the one asked for, else the last one the dialog
// remembers, else the user's home directory.
QString CorvelWindow::fileDialogDirectory(const QString &directory) const
{
    if (!directory.isEmpty())
        return directory;
    return fileDialog->lastDirectory().isEmpty() ? QTx::homeDirectory() : fileDialog->lastDirectory();
}

QString CorvelWindow::chooseFile(const QString &directory, const QString &fileName, const QString &caption,
                                 const QString &acceptText)
{
    return fileDialog->chooseFile(false, fileDialogDirectory(directory), fileName, caption, acceptText);
}

QStringList CorvelWindow::chooseFiles(const QString &directory, const QString &fileName, const QString &caption,
                                      const QString &acceptText)
{
    return fileDialog->chooseFiles(true, fileDialogDirectory(directory), fileName, caption, acceptText);
}

// Gives the remembered directory as it is, so it may be empty; the fallback to the home directory
// belongs to fileDialogDirectory.
QString CorvelWindow::fileDialogInitialDirectory() const
{
    return fileDialog->lastDirectory();
}

void CorvelWindow::setFileDialogInitialDirectory(const QString &directory)
{
    fileDialog->setLastDirectory(directory);
}

QString CorvelWindow::fileDialogDefaultFilter() const
{
    return fileDialog->defaultFilter();
}

void CorvelWindow::setFileDialogDefaultFilter(const QString &filter)
{
    fileDialog->setDefaultFilter(filter);
}

// Puts back the stored configuration and active project. The box is left with the stored
// configuration as its only entry.
void CorvelWindow::restoreSessionSelection()
{
    // Emptied first: a box still holding "No Configurations" would hide the stored configuration.
    buildConfigurationCombo->clear();
    buildConfigurationCombo->addItem(sessionBuildConfiguration);
    buildConfigurationCombo->setCurrentIndex(0);
    // The configuration is passed along with the project name, so both parts of the selection come
    // from the same session. Without a project window only the box is restored.
    if (projectWindow)
        projectWindow->setActiveProjectByName(sessionActiveProject, sessionBuildConfiguration);
}
