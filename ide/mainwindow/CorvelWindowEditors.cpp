// The main window's editor windows: opening files in text and binary editors, finding the open
// editor of a file, wiring new editors to the window, saving, closing and reloading them, and the
// small editor commands (switching, paths, pasting, the file-explorer shortcuts).
#include "CorvelWindow.h"

#include <gui/help/HelpSystem.h>

#include <debugwindows/DisassemblyWindow.h>
#include "CorvelWindowSourceDebugger.h"

#include "SessionKeeper.h"

#include <search/NavigationWindows.h>
#include <base/core/ProductInformation.h>
#include <base/core/SystemMacros.h>
#include <base/qtx/ExternalPrograms.h>
#include <editor/binary/BinaryEdit.h>
#include <editor/disassembly/DisassemblyCodeEdit.h>
#include <editor/disassembly/FileDisassemblyCodeEdit.h>
#include <editor/documents/TextCodecDetection.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/clipboard/ClipboardRingWindow.h>
#include <mainwindow/MainWindowGlobals.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <filetypes/PackageFileType.h>
#include <gui/groups/WindowGroup.h>
#include <gui/packages/PackageSystem.h>
#include <ide/dialogs/CorvelSaveFilesDialog.h>
#include <gui/shell/CorvelDockWindow.h>
#include <gui/shell/ProxyAction.h>
#include <gui/windows/WindowSelector.h>
#include <project/StandardProjectSystem.h>
#include <project/buildsteps/CommandFragments.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/BuiltinFileIcons.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/FileType.h>

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopedPointer>
#include <QTextCodec>
#include <QTextDecoder>
#include <QTimer>

namespace {
// The show mode of every newly opened document.
const int kNewDocumentShowMode = 3;

// Both sides of findEdit's comparison go through this, so that two spellings of one file's path
// can match.
QString resolvedPathText(const Path &path)
{
    return QTx::canonicalPath(path.toString());
}

void warnOpenInOtherEditor(const Path &path)
{
    CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(),
                          QStringLiteral("Cannot open ") + QFileInfo(path.toString()).fileName(),
                          QStringLiteral("The file is open in another type of editor.  Files can only be opened as\n"
                                         "one type at a time. Close the existing editor and try again."),
                          1);
}

// A dismissed dialog returns 0 from exec, which is also the answer for cancel, so closing it saves
// and discards nothing.
int askSaveFilesWithDialog(QWidget *parent, const QStringList &files)
{
    CorvelSaveFilesDialog dialog(files, parent);
    return dialog.exec();
}

// Lines split at "\n", "\r\n" and a lone "\r"; the text after the last break is the last line.
QStringList splitAtLineBreaks(const QString &text)
{
    // The text "a\r\nb\rc\n" gives "a", "b", "c" and an empty last line; an empty text gives one
    // empty line, so the result is not an empty list.
    QStringList lines;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        // The pair counts as one break. Without the extra step its "\n" would be a second break
        // and add an empty line.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}
// By name, not by member: the editors die with the window's children, after the window's own part
// is gone, and only a connection by name is then no longer delivered to it.
void connectDestroyed(QWidget *editor, CorvelWindow *window)
{
    // createCodeEdit and createBinaryEdit connect this and addEditorWindow does it again; the
    // unique connection keeps editorDestroyed from running twice for one editor.
    QObject::connect(editor, SIGNAL(destroyed(QObject *)), window, SLOT(editorDestroyed(QObject *)),
                     Qt::UniqueConnection);
}
} // namespace

std::function<int(QWidget *, const QStringList &)> CorvelWindowEditorLists::askSaveFiles = askSaveFilesWithDialog;

Edit *CorvelWindow::findEdit(const Path &path)
{
    const QString target = resolvedPathText(path);
    for (Edit *edit : edits())
        if (resolvedPathText(edit->filePath()) == target)
            return edit;
    return nullptr;
}

// Compares the path as given and the kind as well, unlike findEdit. A program's disassembly
// listing is therefore not mistaken for a source editor of the same path.
CodeEdit *CorvelWindow::findCodeEdit(const Path &path, int editorKind)
{
    for (CodeEdit *edit : codeEditors)
        if (edit->editorKind() == editorKind && edit->filePath() == path)
            return edit;
    return nullptr;
}

Edit *CorvelWindow::currentEdit(bool mainEditorGroup)
{
    // A command chosen from a context menu acts on the editor the menu was opened on, even if
    // another one is current. The cast goes through QWidget because Edit is a separate base of the
    // editor classes.
    if (auto *target = dynamic_cast<Edit *>(qobject_cast<QWidget *>(ProxyAction::contextMenuTarget())))
        return target;
    return dynamic_cast<Edit *>(currentWindow(mainEditorGroup));
}

CodeEdit *CorvelWindow::currentCodeEdit(int mainEditorGroup)
{
    if (auto *target = qobject_cast<CodeEdit *>(ProxyAction::contextMenuTarget()))
        return target;
    // The last focused text editor counts only while it still has the focus; otherwise the
    // window's current document decides, and the result is null when that is no text editor.
    if (lastFocusedCodeEdit && lastFocusedCodeEdit->hasFocus())
        return lastFocusedCodeEdit;
    return dynamic_cast<CodeEdit *>(currentEdit(mainEditorGroup == 1));
}

BinaryEdit *CorvelWindow::currentBinaryEdit()
{
    return dynamic_cast<BinaryEdit *>(currentEdit(false));
}

// A file with a known type is opened by that type, and the new editor is then looked up by path,
// so the result is null when the type opened no editor. modState is used only for a file without a
// type, which opens as text.
Edit *CorvelWindow::openFile(const Path &path, int modState)
{
    if (FileType *type = fileTypeTable.findFileType(path, true)) {
        if (Edit *open = findEdit(path)) {
            focusEdit(open);
            return open;
        }
        type->open(path, nullptr);
        return findEdit(path);
    }
    return openTextFile(path, modState, QString(), QPixmap(), nullptr);
}

Edit *CorvelWindow::openFile(const Path &path)
{
    return openFile(path, 0);
}

// The web browser, the HTML viewer and running the file make no editor, so null from these is not
// a failure. An unknown name opens the file by its type.
Edit *CorvelWindow::openFile(const Path &path, const QString &editorName)
{
    if (editorName == QLatin1String("Text Editor"))
        return openTextFile(path, 0, QString(), QPixmap(), nullptr);
    if (editorName == QLatin1String("Binary Editor"))
        return openBinaryFile(path, 0, QPixmap(), nullptr);
    if (editorName == QLatin1String("Web Browser")) {
        externalBrowserShowURL(QStringLiteral("file://") + path.toString());
        return nullptr;
    }
    if (editorName == QLatin1String("HTML Viewer")) {
        focusURL(path.toString());
        return nullptr;
    }
    if (editorName == QLatin1String("Run File")) {
        runFile(path);
        return nullptr;
    }
    return openFile(path, 0);
}

CodeEdit *CorvelWindow::openTextFile(const Path &path, int modState, const QString &codecName)
{
    return openTextFile(path, modState, codecName, QPixmap(), nullptr);
}

// Opens a file as text or focuses the editor that already has it. Null means that the file is open
// in another kind of editor, which is brought forward with a warning, or that it could not be
// loaded. The editor becomes a window document only after loading has succeeded, so a failed load
// leaves no empty tab.
CodeEdit *CorvelWindow::openTextFile(const Path &path, int modState, const QString &codecName, const QPixmap &icon,
                                     WindowGroup *group)
{
    if (Edit *open = findEdit(path)) {
        auto *text = dynamic_cast<CodeEdit *>(open);
        if (!text) {
            warnOpenInOtherEditor(path);
            focusWindow(dynamic_cast<QWidget *>(open));
            return nullptr;
        }
        // An editor on its way out is passed over: the file opens again in a new one.
        if (!text->isClosing()) {
            focusWindow(text);
            recordFileVisit(text);
            return text;
        }
    }
    CodeEdit *edit = createCodeEdit();
    if (!edit->loadWithEncoding(path.toString(), codecName.isEmpty() ? fileCodecName(path) : codecName)) {
        // The editor is already in codeEditors, and deleting it takes it out again: its destroyed
        // signal reaches editorDestroyed.
        delete edit;
        return nullptr;
    }
    QPixmap shown = icon;
    // The caller's icon comes first, then the one of the file's type, then the built-in text icon.
    if (shown.isNull())
        if (FileType *type = fileTypeTable.findFileType(path, false))
            shown = type->pixmap();
    if (shown.isNull())
        shown = builtinFileIcon(BuiltinFileIcon::TextType);
    edit->setWindowIcon(shown);
    edit->setReadOnly(modState, true);
    edit->updateBuildAnnotations();
    addEditorWindow(edit, group);
    focusWindow(edit);
    recordFileVisit(edit);
    return edit;
}

CodeEdit *CorvelWindow::createCodeEdit()
{
    auto *edit = new CodeEdit(this, Qt::WindowFlags(), 0, true);
    // An editor window deletes itself once it is closed.
    edit->setAttribute(Qt::WA_DeleteOnClose);
    // A window document from the start: loading binds it to its language's server.
    connectDestroyed(edit, this);
    // Listed before anything is loaded into it. addEditorWindow therefore looks for the editor in
    // the list before adding it, and code walking codeEditors can meet one that has no file yet.
    codeEditors.append(edit);
    return edit;
}

Edit *CorvelWindow::openBinaryFile(const Path &path, int modState)
{
    return openBinaryFile(path, modState, QPixmap(), nullptr);
}

Edit *CorvelWindow::openBinaryFile(const Path &path, int modState, const QPixmap &icon, WindowGroup *group)
{
    if (Edit *open = findEdit(path)) {
        if (auto *binary = dynamic_cast<BinaryEdit *>(open)) {
            focusWindow(binary);
            return binary;
        }
        warnOpenInOtherEditor(path);
        return nullptr;
    }
    BinaryEdit *edit = createBinaryEdit();
    if (!edit->load(path)) {
        delete edit;
        return nullptr;
    }
    edit->setWindowIcon(icon.isNull() ? builtinFileIcon(BuiltinFileIcon::BinaryType) : icon);
    // The binary editor follows its file's permission alone: it takes the state and keeps nothing of it.
    edit->setReadOnly(modState, true);
    addEditorWindow(edit, group);
    focusWindow(edit);
    return edit;
}

// The binary editor's signals are connected here at creation. A text editor gets most of its
// connections in addEditorWindow, where the long block is for text editors alone.
BinaryEdit *CorvelWindow::createBinaryEdit()
{
    auto *edit = new BinaryEdit(this, Qt::WindowFlags(), Path());
    edit->setAttribute(Qt::WA_DeleteOnClose);
    connect(edit, SIGNAL(editorFocused()), this, SLOT(editorFocused()));
    connect(edit, SIGNAL(finished()), this, SLOT(updateEditInfo()));
    connect(edit, &BinaryEdit::renamed, this, qOverload<Edit *>(&CorvelWindow::editorRenamed));
    connect(edit, &BinaryEdit::saved, this, &CorvelWindow::editorSaved);
    connectDestroyed(edit, this);
    binaryEditors.append(edit);
    return edit;
}

// Edit is no widget, so the concrete editor class is found first. Null or an editor of another
// class changes nothing.
void CorvelWindow::focusEdit(Edit *edit)
{
    if (auto *text = dynamic_cast<CodeEdit *>(edit))
        focusWindow(text);
    else if (auto *binary = dynamic_cast<BinaryEdit *>(edit))
        focusWindow(binary);
}

// Wires an editor to the window and puts it into a window group. Call it once for an editor: apart
// from the destroyed signal the connections are not unique, and a second call would, for example,
// add each copied text to the clipboard ring twice.
void CorvelWindow::addEditorWindow(QWidget *editor, WindowGroup *group)
{
    connectDestroyed(editor, this);
    if (auto *edit = qobject_cast<CodeEdit *>(editor)) {
        if (!codeEditors.contains(edit))
            codeEditors.append(edit);
        connect(edit, &CodeEdit::message, this, &CorvelWindow::showMessage);
        if (corvelStatusBar) {
            connect(edit, &CodeEdit::error, corvelStatusBar, &CorvelStatusBar::error);
            connect(edit, &CodeEdit::note, corvelStatusBar, &CorvelStatusBar::note);
        }
        connect(edit, qOverload<const QString &>(&CodeEdit::help), this,
                [this](const QString &keyword) { helpSystemObject()->showHelpOnKeyword(keyword); });
        // Every text copied or cut in an editor also becomes an entry of the clipboard ring.
        for (auto announced : {&CodeEdit::textCopied, &CodeEdit::textCut})
            connect(edit, announced, this, [](const QString &text) {
                // Tested when the text is copied, not when the editor is connected, because the
                // ring window may come or go during the editor's life.
                if (clipboardRingWindow)
                    clipboardRingWindow->addClipboardItem(text);
            });
        connect(edit, SIGNAL(finished()), this, SLOT(updateEditInfo()));
        connectEditorToOutline(edit);
        // The editor is the receiver of this connection, so Qt drops it together with the editor
        // and the settings object cannot call into a deleted one.
        if (EnvironmentSettings *settings = EnvironmentSettings::current())
            connect(settings, &EnvironmentSettings::settingChanged, edit,
                    [edit](const QString &key, const QString &, const QString &) { edit->settingChanged(key); });
        connect(edit, SIGNAL(dataTipRequested(CodeEdit *, int, const QString &)), this,
                SLOT(dataTipRequested(CodeEdit *, int, const QString &)));
        connect(edit, SIGNAL(marginTipRequested(CodeEdit *, int)), this,
                SLOT(marginTipRequested(CodeEdit *, int)));
        connect(edit, SIGNAL(editorFocused()), this, SLOT(editorFocused()));
        connect(edit, &CodeEdit::renamed, this, qOverload<Edit *>(&CorvelWindow::editorRenamed));
        connect(edit, &CodeEdit::saved, this, &CorvelWindow::editorSaved);
        connect(edit, &CodeEdit::numberOfLinesChanged, this, &CorvelWindow::editorLinesChanged);
        connect(edit, &CodeEdit::locateDisassembly, this, [this, edit] {
            // The caret line counts from 0 and the debugger's lines from 1. The result -1 means
            // the line has no code, and it must be tested before the cast, which would turn it
            // into the highest address.
            const qint64 address = sourceDebugger->sourceLineAddress(edit->filePath(), edit->caretPosition().line + 1);
            if (address != -1)
                locateDisassembly(uint64_t(address));
        });
        connect(edit, &CodeEdit::editBreakpoint, this, qOverload<>(&CorvelWindow::editBreakpoint));
        connect(edit, &CodeEdit::addFileToProject, this, [edit](const QString &project) {
            if (projectWindow)
                projectWindow->addEditorFileToProject(edit->filePath(), project);
        });
    }
    // Without a given group the document goes to the left editor group. If that does not exist
    // either, the editor is wired but not placed in a group.
    WindowGroup *target = group ? group : editLeftGroup;
    if (target)
        target->addWidget(editor, kNewDocumentShowMode);
    focusWindow(editor);
    refreshWindowActions(dynamic_cast<Edit *>(editor));
    sessionKeeper->editorsChanged();
}

// A file of the solution reads in its own encoding; any other file in the default one.
QString CorvelWindow::fileCodecName(const Path &path)
{
    ProjectElement *file = currentProjectSystem ? currentProjectSystem->findFileElement(
                                                      currentProjectSystem->solution, buildConfiguration(), path)
                                                : nullptr;
    return file ? currentProjectSystem->fileCodecName(file) : QStringLiteral("Default");
}

// Gives the text of a file without opening an editor. If the file is open, that editor is returned
// and lines stays empty, so the caller reads the unsaved text from it. Otherwise the result is
// null and lines holds the file's text; null with no lines at all means that it could not be read,
// since an empty file still gives one empty line.
CodeEdit *CorvelWindow::fileLines(const Path &path, QStringList &lines)
{
    lines.clear();
    if (auto *open = dynamic_cast<CodeEdit *>(findEdit(path)))
        return open;
    QFile file(path.toString());
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    QString name = fileCodecName(path);
    int mark = 0;
    QTextCodec *codec = detectTextCodec(name, mark, bytes);
    if (!codec)
        return nullptr;
    // The caller owns the decoder that makeDecoder returns, hence the scoped pointer.
    QScopedPointer<QTextDecoder> decoder(codec->makeDecoder());
    lines = splitAtLineBreaks(decoder->toUnicode(bytes));
    return nullptr;
}

// Asks one question for all modified editors; true means the caller may go on and close them. With
// nothing modified there is no question. A failed save gives false and stops there, and the
// editors saved before it stay saved.
bool CorvelWindow::querySaveEdits(const QList<Edit *> &editors)
{
    QList<Edit *> modified;
    QStringList names;
    for (Edit *edit : editors)
        if (edit->isModified()) {
            modified.append(edit);
            names.append(edit->filePath().toString());
        }
    if (modified.isEmpty())
        return true;
    const int answer = askSaveFiles(this, names);
    if (answer == 0)
        return false;
    for (Edit *edit : modified) {
        // Discarding only clears the modified state, it does not bring the old text back. That
        // fits callers that close the editors next, which then have nothing left to ask about.
        if (answer != 1)
            edit->markSaved();
        else if (!edit->save())
            return false;
    }
    return true;
}

namespace {
enum class CloseWhich { All, Edited, Unedited };

QList<Edit *> editorsToClose(const QList<Edit *> &all, CloseWhich which)
{
    QList<Edit *> chosen;
    for (Edit *edit : all) {
        // The debugger's disassembly view stays; a file's disassembly listing is a document.
        if (dynamic_cast<DisassemblyCodeEdit *>(edit))
            continue;
        // For All the second test is skipped. For Unedited the right side is false, so an editor
        // is taken when isModified() is false.
        if (which == CloseWhich::All || edit->isModified() == (which == CloseWhich::Edited))
            chosen.append(edit);
    }
    return chosen;
}

// Stops at the first editor that refuses to close.
void closeEach(const QList<Edit *> &editors)
{
    for (Edit *edit : editors)
        if (!edit->close(false))
            return;
}
} // namespace

void CorvelWindow::windowCloseAllClicked()
{
    if (querySaveEdits(edits()))
        closeEach(editorsToClose(edits(), CloseWhich::All));
}

void CorvelWindow::closeAllEditedWindows()
{
    // Chosen before the question and used again after it. Saving or discarding clears the modified
    // state, so a list made afterwards would be empty and nothing would close.
    const QList<Edit *> edited = editorsToClose(edits(), CloseWhich::Edited);
    if (querySaveEdits(edited))
        closeEach(edited);
}

void CorvelWindow::closeAllUneditedWindows()
{
    // No save question is needed, since none of the chosen editors has changes.
    closeEach(editorsToClose(edits(), CloseWhich::Unedited));
}

// Unlike the close-all command this includes the disassembly view and goes on when an editor
// refuses to close. False means that the user cancelled or a save failed, and then nothing has
// been closed.
bool CorvelWindow::closeAllEditors()
{
    if (!querySaveEdits(edits()))
        return false;
    for (Edit *edit : edits())
        edit->close(false);
    return true;
}

// The save question covers the editors among the windows, and all windows are closed after it,
// stopping at the first that refuses. Asking first means that a cancel leaves every window open.
void CorvelWindow::closeWindows(const QList<QWidget *> &windows)
{
    QList<Edit *> editors;
    for (QWidget *window : windows)
        if (Edit *edit = dynamic_cast<Edit *>(window))
            editors.append(edit);
    if (!querySaveEdits(editors))
        return;
    for (QWidget *window : windows)
        if (!window->close())
            return;
}

void CorvelWindow::closeOtherWindows()
{
    if (WindowGroup *group = currentWindowGroup(true)) {
        closeWindows(group->otherWidgets());
    }
}

void CorvelWindow::windowCloseFocused()
{
    QWidget *start = qobject_cast<QWidget *>(ProxyAction::contextMenuTarget());
    if (!start)
        start = QApplication::focusWidget();
    // Walks from the menu's target, or else the focused widget, up to the nearest dock window or
    // grouped document. The focus is usually in some inner widget, which is why the parents are
    // searched. If neither is found, nothing closes.
    for (QWidget *level = start; level; level = level->parentWidget()) {
        if (auto *dock = qobject_cast<CorvelDockWindow *>(level)) {
            // Through the window's own hide command, as its menu entry would.
            dock->hideAction()->activate();
            focusWindow(currentWindow(true));
            return;
        }
        // Only a document of the group itself: an editor inside another window is part of that window.
        if (dynamic_cast<Edit *>(level) && WindowGroup::isInWindowGroup(level)) {
            level->close();
            return;
        }
    }
}

void CorvelWindow::fileCloseClicked()
{
    QWidget *window = currentWindow(false);
    // The current window can be something other than a document, and this command leaves such a
    // window open.
    if (dynamic_cast<Edit *>(window))
        window->close();
}

bool CorvelWindow::saveAll()
{
    bool allSaved = true;
    for (Edit *edit : edits())
        if (edit->isModified()) {
            // save() stands on the left so that it runs for every modified editor. The other way
            // round, the first failure would skip the saves of all editors after it.
            allSaved = edit->save() && allSaved;
            if (projectWindow)
                projectWindow->markProjectsForFile(edit->filePath());
        }
    saveSettings();
    return allSaved;
}

void CorvelWindow::fileSaveAllClicked()
{
    if (projectWindow)
        projectWindow->saveSolution();
    saveAll();
    saveSession();
    refreshEditors();
}

void CorvelWindow::fileSaveAllAndExit()
{
    if (projectWindow)
        projectWindow->saveSolution();
    const bool saved = saveAll();
    saveSession();
    // After a failed save the window stays open, so the text that is not on the disk is not lost.
    // The session has been stored either way.
    if (saved)
        close();
}

void CorvelWindow::refreshEditors()
{
    // The message box below runs its own event loop, and another refresh can arrive while it is
    // open. The flag drops it, so the same file does not get a second question.
    static bool running = false;
    if (running)
        return;
    running = true;
    const QString product = QString::fromLatin1(corvelName());
    for (Edit *edit : edits()) {
        const Path path = edit->filePath();
        // A file that has been deleted is passed over, and its editor keeps the text.
        if (!QFileInfo::exists(path.toString()))
            continue;
        const QDateTime now = path.lastModified();
        // Equal times mean nobody else wrote the file. An unknown time on either side cannot show
        // a change, so here too only the read-only state is brought up to date.
        if (edit->modificationTime.isNull() || now.isNull() || edit->modificationTime == now) {
            edit->refreshReadOnlyState();
            continue;
        }
        const bool modified = edit->isModified();
        const QString question = modified ? QStringLiteral("\n\nThis file has been modified within ") + product +
                                                QStringLiteral(" and has also been modified externally.\n\nDo you "
                                                               "want ") +
                                                product + QStringLiteral(" to re-load this file?")
                                          : QStringLiteral("\n\nDo you want ") + product +
                                                QStringLiteral(" to re-load this file?");
        // The confirmation setting goes to the box only when the editor has no changes of its own.
        // With unsaved changes null is passed instead, as a re-load would throw them away.
        const int answer = CorvelMessageBox::ask(
            CorvelMessageBox::Warning, QString(), QStringLiteral("File modified externally"),
            path.toString() + question, modified ? 0x103 : 0x1103, 0x204, 0,
            modified ? nullptr : environmentSetting(QStringLiteral("Text Editor/Confirm Modified File Reload")));
        if (answer != 3) {
            // Any answer but 3 keeps the editor's text. Taking over the file's new time stops the
            // same change from raising the question at every refresh.
            edit->modificationTime = now;
            edit->refreshReadOnlyState();
            continue;
        }
        // A load that fails leaves the editor's text as it was: the user's changes are kept, and the
        // changed file is not asked about again until it changes once more.
        if (edit->load(path)) {
            edit->refreshReadOnlyState();
            continue;
        }
        edit->modificationTime = now;
        showError(QStringLiteral("Cannot re-load ") + path.toString() +
                  (modified ? QStringLiteral(": the editor keeps its changes") : QString()));
    }
    running = false;
}

void CorvelWindow::updateEditor()
{
    for (CodeEdit *edit : codeEditors)
        edit->update();
    if (disassemblyWindow)
        disassemblyWindow->updateEditor();
}

void CorvelWindow::updateEditor(bool)
{
    updateEditor();
}

void CorvelWindow::editorFocused(Edit *edit)
{
    // locateToPC clears this flag while it moves windows about, so the focus changes it causes
    // have no effect here.
    if (!displayUpdatesEnabled)
        return;
    refreshWindowActions(edit);
    if (!edit)
        return;
    if (projectWindow)
        projectWindow->editorFocused(edit->filePath());
    const EnvironmentPropertyValue *follow = environmentSetting(QStringLiteral("Environment/Debugger/Switch Project"));
    // The project is switched only during a session or with a busy target, and only if the setting
    // exists and is on. editorFocusUpdates can hold it back as well.
    if (!(targetBusy() || mode == 2 || mode == 3) || !follow || !follow->boolValue() || !editorFocusUpdates)
        return;
    // The debug session that resolved the source becomes the current one.
    if (auto *text = dynamic_cast<CodeEdit *>(edit)) {
        QString configuration;
        if (ProjectElement *project = cachedSourceFile(text->filePath(), configuration))
            switchToDebugProject(project, configuration);
    }
}

void CorvelWindow::editorFocused()
{
    // The signal carries no editor, so it is taken from the sender. If that is a widget but no
    // editor, the other overload gets null and just refreshes the window actions.
    if (auto *widget = qobject_cast<QWidget *>(sender()))
        editorFocused(dynamic_cast<Edit *>(widget));
}

void CorvelWindow::editorRenamed(Edit *edit)
{
    if (edit)
        edit->setTitle(edit->filePath().fileName());
}

// A saved solution file leads to a check of the project instead of the fileSaved signal, but only
// outside a debug session, in mode 0.
void CorvelWindow::editorSaved(Edit *edit)
{
    if (!edit)
        return;
    if (currentProjectSystem && mode == 0 && isSolutionFile(currentProjectSystem, edit->filePath().toString()) &&
        canCheckProjectChanged()) {
        // Put off to the next turn of the event loop, so that the check starts after the save that
        // sent this signal has returned. With the window as its context the call is dropped if the
        // window is gone by then.
        QTimer::singleShot(0, this, [this] { checkProjectChanged(); });
        return;
    }
    emit fileSaved(edit->filePath());
}

void CorvelWindow::editorDestroyed(QObject *object)
{
    // The object is only a QObject by now: its address is all that can be compared.
    noteEditorDestroyed();
    sessionKeeper->editorsChanged();
    if (object && object->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(object);
        if (static_cast<QWidget *>(lastFocusedCodeEdit) == widget) {
            // Cleared before the signal goes out, so that a receiver asking for the current editor
            // does not get the one being destroyed.
            lastFocusedCodeEdit = nullptr;
            emit currentCodeEditChanged(nullptr);
        }
        // The editor's Edit part is gone by now: it is found by address among the typed lists,
        // never by a cast through an object that may already be destroyed.
        Edit *gone = nullptr;
        for (CodeEdit *e : codeEditors)
            if (static_cast<QWidget *>(e) == widget)
                gone = e;
        for (BinaryEdit *e : binaryEditors)
            if (static_cast<QWidget *>(e) == widget)
                gone = e;
        // The history holds Edit pointers, whose address can differ from the widget's. The
        // matching one has to be found while the typed lists still hold the editor, hence before
        // the two erasures below.
        if (gone)
            editorFocusHistory.removeAll(gone);
        codeEditors.erase(std::remove_if(codeEditors.begin(), codeEditors.end(),
                                         [widget](CodeEdit *e) { return static_cast<QWidget *>(e) == widget; }),
                          codeEditors.end());
        binaryEditors.erase(std::remove_if(binaryEditors.begin(), binaryEditors.end(),
                                           [widget](BinaryEdit *e) { return static_cast<QWidget *>(e) == widget; }),
                            binaryEditors.end());
    }
    refreshWindowsWindows();
}

void CorvelWindow::editorLinesChanged(int line, int delta)
{
    // Adds the file's path to the signal, so receivers can move what they keep by line without
    // knowing the editor.
    if (auto *edit = qobject_cast<CodeEdit *>(sender()))
        emit fileLinesChanged(edit->filePath(), line, delta);
}

// Steps through the group that holds the focus, 1 forward and -1 back. With the focus outside any
// group nothing happens.
void CorvelWindow::switchEditorTab(int direction)
{
    WindowGroup *group = windowGroupOf(QApplication::focusWidget());
    if (group)
        group->cycleWindows(direction);
}

void CorvelWindow::editorNextTabClicked()
{
    switchEditorTab(1);
}

void CorvelWindow::editorPrevTabClicked()
{
    switchEditorTab(-1);
}

void CorvelWindow::editorNextClicked()
{
    switchEditor(1);
}

void CorvelWindow::editorPrevClicked()
{
    switchEditor(-1);
}

// While the switching key is held the selector shows the open editors, when the setting asks for it.
void CorvelWindow::switchEditor(int direction)
{
    const EnvironmentPropertyValue *show = environmentSetting(QStringLiteral("Environment/Show Selector"));
    if (editorSwitchKeyHeld && show && show->boolValue()) {
        WindowSelector selector(this, nullptr, direction);
        selector.exec();
        return;
    }
    switchEditorTab(direction);
}

void CorvelWindow::selectEditorByIndex()
{
    auto *action = qobject_cast<CorvelAction *>(sender());
    if (!action)
        return;
    const QList<Edit *> all = edits();
    // The action's tag is an index into the list of open editors as it was when the action was set
    // up. Editors may have closed since, so an index outside the list is ignored.
    if (action->tag() >= 0 && action->tag() < all.size())
        focusEdit(all.at(action->tag()));
}

void CorvelWindow::copyFullPath()
{
    // An editor without a path leaves the clipboard as it was.
    if (Edit *edit = currentEdit(false))
        if (!edit->filePath().isEmpty())
            QApplication::clipboard()->setText(edit->filePath().toString(), QClipboard::Clipboard);
}

void CorvelWindow::selectInFileExplorer()
{
    if (Edit *edit = currentEdit(false))
        if (!edit->filePath().isEmpty())
            QTx::openInFileExplorer(edit->filePath());
}

void CorvelWindow::openInFileExplorer()
{
    auto *action = qobject_cast<CorvelAction *>(sender());
    if (!action || !macroTable)
        return;
    // "$(ProjectDir)" and its kin name the active project's folders.
    MacroMap projectMacros;
    // Without a project system or an active project the macro map stays empty, and the text is
    // expanded with the macro table alone.
    if (StandardProjectSystem *system = projectSystem())
        if (ProjectElement *project = system->findProject(activeProjectName()))
            projectMacros = system->getMacros(project, buildConfiguration());
    QTx::openInFileExplorer(Path(macroTable->replaceMacros(projectMacros, action->menuTextArgument(), true, true)));
}

void CorvelWindow::openInFileEditor()
{
    auto *action = qobject_cast<CorvelAction *>(sender());
    if (!action || !macroTable)
        return;
    // No project macros are handed over here, unlike in openInFileExplorer.
    openFile(Path(macroTable->replaceMacros(MacroMap(), action->menuTextArgument(), false, true)), 0);
}

void CorvelWindow::pasteText(const QString &text)
{
    // Pasted as the paste command pastes, in its place in a recording.
    if (CodeEdit *edit = currentCodeEdit(1))
        edit->pasteText(31, text);
}

void CorvelWindow::clearClipboard()
{
    QApplication::clipboard()->clear(QClipboard::Clipboard);
}

// window and edit are the same editor, passed twice because Edit is no widget: titles, icon and
// focus need the one, updateEditInfo the other.
void CorvelWindow::placeUntitled(QWidget *window, Edit *edit, const QString &title, int icon)
{
    window->setWindowIconText(title);
    window->setWindowTitle(title);
    window->setWindowIcon(builtinFileIcon(BuiltinFileIcon(icon)));
    addEditorWindow(window, nullptr);
    focusWindow(window);
    updateEditInfo(edit);
}

// The count is shared by all untitled text files and goes up for the whole run: the first is
// File1.txt, the next File2.txt, even if the first was closed. The title serves as the path,
// though no such file has been written.
CodeEdit *CorvelWindow::newUntitledEditor(const QString &titleFormat)
{
    static int untitledTextCount = 0;
    CodeEdit *edit = createCodeEdit();
    const QString title = titleFormat.arg(++untitledTextCount);
    edit->setFilePath(Path(title), false);
    placeUntitled(edit, edit, title, int(BuiltinFileIcon::TextType));
    return edit;
}

void CorvelWindow::newBlankFile()
{
    newUntitledEditor(QStringLiteral("File%1.txt"));
}

void CorvelWindow::pasteNewDocument()
{
    CodeEdit *edit = newUntitledEditor(QStringLiteral("File%1.txt"));
    edit->paste();
    // Pasting leaves the caret behind the text, so it is moved back to show the document from its
    // beginning.
    edit->documentStart();
}

// Shows generated lines in a new text editor with a proposed file name. For the project Demo and
// the label Map the name is "Demo Map - " followed by the date and, for seven past two in the
// afternoon, "at 14h07.txt". Without project and label the date comes first.
void CorvelWindow::openTextInEditor(const QString &label, const QStringList &lines)
{
    CodeEdit *edit = newUntitledEditor(QStringLiteral("File%1.txt"));
    QString directory;
    QString name;
    if (StandardProjectSystem *system = projectSystem()) {
        directory = system->getSolutionDirectory();
        if (!system->projectNames.isEmpty() && !system->projectNames.first().isEmpty())
            name = system->projectNames.first() + QLatin1Char(' ');
    }
    if (!label.isEmpty())
        name += label + QLatin1Char(' ');
    if (!name.isEmpty())
        name += QStringLiteral("- ");
    name += QDateTime::currentDateTime().toString(QStringLiteral("dd-MMM-yy 'at' hh'h'mm")) + QStringLiteral(".txt");
    const QString path = directory.isEmpty() ? name : directory + QLatin1Char('/') + name;
    edit->setLines(lines);
    // Marked as saved after the lines are set, so closing the window raises no save question. The
    // text is not on the disk at this point; only the path is proposed.
    edit->markSaved();
    edit->setFilePath(Path(path), QFileInfo::exists(path));
}

BinaryEdit *CorvelWindow::openBinaryInEditor()
{
    // Binary files have a count of their own, so Binary1.bin can stand next to File1.txt.
    static int untitledBinaryCount = 0;
    BinaryEdit *edit = createBinaryEdit();
    const QString title = QStringLiteral("Binary%1.bin").arg(++untitledBinaryCount);
    edit->setPath(Path(title));
    placeUntitled(edit, edit, title, int(BuiltinFileIcon::BinaryType));
    return edit;
}

// Viewing a package file installs it; editing one opens its text. A binary type opens in the
// binary editor, any other in the text editor, both with the type's icon.
void *CorvelWindow::onFileView(FileType *type, const Path &path, XMLElement *element)
{
    if (dynamic_cast<PackageFileType *>(type)) {
        QString name = path.baseName(false);
        PackageSystem::instance().installPackageFile(path.toString(), name, true, false, false, false, nullptr);
        // No editor is made, so the type itself serves as a non-null result. The pointer's real
        // type differs from branch to branch, and a caller can only tell null from not null.
        return type;
    }
    return onFileEdit(type, path, element);
}

void *CorvelWindow::onFileEdit(FileType *type, const Path &path, XMLElement *)
{
    if (type->isBinary())
        return openBinaryFile(path, 0, type->pixmap(), nullptr);
    return openTextFile(path, 0, QString(), type->pixmap(), nullptr);
}

// Opens a file's disassembly as a document of the main window. addEditorWindow adds it to
// codeEditors, where locateDisassembly finds it again by path and kind. Null means that no view
// was created.
void *CorvelWindow::onFileDisassemble(FileType *type, const Path &path, XMLElement *element)
{
    FileDisassemblyCodeEdit *view = createDisassemblyEdit(path, element);
    if (!view)
        return nullptr;
    view->load(path);
    view->setWindowIcon(type->pixmap());
    view->updateBuildAnnotations();
    addEditorWindow(view, nullptr);
    return view;
}
