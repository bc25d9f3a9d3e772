// Debug source locations of the main window: the local file of a source path the debugger names
// and the debugger's name of a local file, the execution point in the editors and the disassembly
// view, data and margin tips, and extra symbol files.
#include "CorvelWindow.h"

#include <debug/DebugSearchPathDialog.h>
#include <debugwindows/BreakpointWindow.h>
#include <base/core/HException.h>
#include <build/log/BuildLog.h>
#include <base/link/ExpressionValue.h>
#include <base/link/ParserException.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <debugwindows/DataTipText.h>
#include <debugwindows/DebuggerDisplaySettings.h>
#include <debugger/variables/TextVariableView.h>
#include <debugwindows/VariableView.h>
#include <mainwindow/WindowLookups.h>
#include <disassembly/DisassemblyCodeEdit.h>
#include <disassembly/FileDisassemblyCodeEdit.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <project/elements/ProjectElement.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/FileType.h>
#include <settings/FileTypes.h>
#include <settings/SimplePropertyValue.h>
#include <widget/CodeEdit.h>

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

namespace {
// The window's own slots of these names hide the lists they give out.
using Sources = CorvelWindowDebugSourceState;
// Opening a dialog processes events that can ask for further locations: those get no prompt.
bool locatePromptOpen = false;

const EnvironmentPropertyValue *setting(const char *key)
{
    return environmentSetting(QLatin1String(key));
}

// A setting that does not exist counts as off, so callers need no null test of their own.
bool settingOn(const char *key)
{
    const EnvironmentPropertyValue *value = setting(key);
    return value && value->boolValue();
}

// Restores a flag of the window on every way out.
struct Restore
{
    // The flag ends with the value given here, whatever it held before, so the user of this struct
    // picks that value up front. The object refers to the flag and must not outlive it.
    bool &flag;
    bool value;
    ~Restore() { flag = value; }
};
} // namespace

void CorvelWindow::setDebugSearchPath(const QStringList &list)
{
    // A list of one empty string counts as no directories. Kept as it is, the empty entry would
    // make searchSourceDirectories look for "/main.c", in the root of the file system.
    Sources::debugSearchPath = list.size() == 1 && list.first().isEmpty() ? QStringList() : list;
}

void CorvelWindow::setDebugSearchFileMap(const QStringList &list)
{
    Sources::debugSearchFileMap.setFromStringList(list);
}

void CorvelWindowDebugSourceState::clearSourceCaches()
{
    // mapDebugFilePath fills both tables together and compares their counts for a file, so they
    // are emptied together. Its misses are stored too: without this call a file the path map did
    // not know would stay unknown after the map is edited.
    sourcePathSubstitutions.clear();
    sourceFileCache.clear();
}

void CorvelWindow::debugEditSearchPaths()
{
    EnvironmentPropertyValue *global = environmentSetting(QStringLiteral("Environment/Debugger/Source Path"));
    DebugSearchPathDialog dialog(global ? global->stringListValue() : QStringList(), Sources::debugSearchPath,
                                 Sources::debugSearchFileMap, searchPathFlag, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The global list lives in the environment setting and is written back only when that exists;
    // the session's list, the path map and the flag belong to the window.
    if (global)
        global->setValue(dialog.globalSearchPath());
    setDebugSearchPath(dialog.sessionSearchPath());
    Sources::debugSearchFileMap = dialog.pathMap();
    searchPathFlag = dialog.useMatchingRootDirectories();
    clearSourceCaches();
}

// Gives the program file and the path under which the debugger knows a local file. The first pass
// looks in the cache and, on a miss, goes through the sessions' debuggers and stores the programs
// they name; the second pass then answers from the cache. If no session knows the file, the path
// map is read backwards and the program name stays empty.
QPair<QString, Path> CorvelWindow::mapDebugFilePath(const Path &localFile)
{
    if (localFile.toString() == QLatin1String("disassembly"))
        return {QString(), Path()};
    for (int pass = 0; pass < 2; ++pass) {
        if (sourcePathSubstitutions.contains(localFile)) {
            const auto first = sourcePathSubstitutions.constFind(localFile);
            QString program = first.value().first;
            // One program in one session gives its name directly. With main.c built into a.elf and
            // b.elf the file has two entries and the first is no better than the second, so the
            // program of the line that locateEditor last marked is taken.
            if (sourcePathSubstitutions.count(localFile) > 1 || sourceFileCache.count(localFile) != 1)
                program = lastLocatedFile;
            return {program, first.value().second};
        }
        if (pass == 1)
            break;
        bool found = false;
        for (int i = 0; i < debugTargetCount(); ++i) {
            QString configuration;
            ProjectElement *project = debugSessionProject(i, configuration);
            SymbolicDebuggerInterface *sessionDebugger = findDebugger(project, configuration);
            if (!sessionDebugger)
                continue;
            // With no files loaded the debugger cannot say which programs use the source: the
            // local path goes out unchanged, and this answer is not stored.
            if (sessionDebugger->loadedFiles().isEmpty())
                return {QString(), localFile};
            QStringList names;
            if (sessionDebugger->filesUsingSource(localFile, names)) {
                for (const QString &name : names)
                    sourcePathSubstitutions.insert(localFile, qMakePair(name, localFile));
                // One entry for the session, against one per program in the other table. A count
                // other than 1 here therefore also makes the program name ambiguous.
                sourceFileCache.insert(localFile, qMakePair(project, configuration));
                found = true;
            }
        }
        if (!found)
            break;
    }
    Path debuggerPath;
    const QMap<Path, Path> &pairs = Sources::debugSearchFileMap.fileMap();
    // The map leads from debugger path to local file, so the reverse search has to walk it. QMap
    // iterates in key order: of two debugger paths with the same local file the smaller key is
    // taken.
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it)
        if (it.value() == localFile) {
            debuggerPath = it.key();
            break;
        }
    // Stored even when the path is empty, so that a file no debugger knows does not send the next
    // data tip through all the sessions again.
    sourcePathSubstitutions.insert(localFile, qMakePair(QString(), debuggerPath));
    sourceFileCache.insert(localFile, qMakePair(debugSessionProjectElement(), debugSessionConfiguration()));
    return {QString(), debuggerPath};
}

// Looks for the file among the elements below the given project, or below the whole solution
// without one. found is written as soon as an element matches, even if its file is not on the
// disk, so it counts only when the result is true.
bool CorvelWindow::locateProjectFile(ProjectElement *element, const QString &configuration, const Path &file,
                                     Path &found)
{
    ProjectElement *start = element ? element : currentProjectSystem ? currentProjectSystem->solution : nullptr;
    if (!start || !currentProjectSystem)
        return false;
    const QString name = configuration.isEmpty() ? buildConfiguration() : configuration;
    ProjectElement *match = currentProjectSystem->findFileElement(start, name, file);
    // A debugger names a file as the compiler was given it, not always in the project's case.
    if (!match)
        match = currentProjectSystem->findFileByName(start, name, file.toString());
    if (!match)
        return false;
    found = Path(currentProjectSystem->getAbsoluteFilePath(match, name));
    return found.exists();
}

bool CorvelWindow::searchSourceDirectories(const Path &debuggerFile, const QStringList &directories, Path &found)
{
    ProjectElement *project =
        currentProjectSystem && currentProjectSystem->solution ? currentProjectSystem->findProject(activeProjectName())
                                                               : nullptr;
    for (const QString &directory : directories) {
        const QString expanded =
            currentProjectSystem ? currentProjectSystem->expandMacros(project, directory, buildConfiguration()) : directory;
        for (const QString &tail : {debuggerFile.toString(), debuggerFile.fileName()}) {
            found = Path(expanded + QLatin1Char('/') + tail);
            if (found.exists())
                return true;
        }
    }
    return false;
}

// Turns the debugger's path into a local file, asking the user last. The order matters: a stored
// mapping beats the path itself, then come the project, the solution directory, matching root
// directories and the search directories. After a failed search the result can name a file that
// does not exist, so a caller tests exists(), as showSourceLocation does.
Path CorvelWindow::findSourceFile(const Path &debuggerFile, bool ask)
{
    if (debuggerFile.isEmpty())
        return debuggerFile;
    Path candidate;
    if (Sources::debugSearchFileMap.lookup(debuggerFile, candidate)) {
        // An empty target is the stored wish to ignore this file: the search ends and the caller
        // gets an empty path. A target that no longer exists does not end it, and the steps below
        // are tried.
        if (candidate.isEmpty())
            return candidate;
        if (candidate.exists())
            return candidate;
    }
    // A relative path would be tested against the process's current directory, so it is left to
    // the project and solution steps.
    if (!debuggerFile.isRelative() && debuggerFile.exists())
        return debuggerFile;
    if (locateProjectFile(debugSessionProjectElement(), debugSessionConfiguration(), debuggerFile, candidate))
        return candidate;
    if (currentProjectSystem && currentProjectSystem->solution) {
        candidate = Path(currentProjectSystem->getSolutionDirectory() + QLatin1Char('/') + debuggerFile.toString());
        if (candidate.exists())
            return candidate;
    }
    if (searchPathFlag) {
        const QString rooted = Sources::debugSearchFileMap.mapDirectory(debuggerFile);
        if (!rooted.isEmpty() && Path(rooted).exists()) {
            Sources::debugSearchFileMap.addMapping(debuggerFile, Path(rooted), false);
            return Path(rooted);
        }
    }
    const EnvironmentPropertyValue *global = setting("Environment/Debugger/Source Path");
    // The session's directories come before the global ones, so a session can put its own copy of
    // a file first.
    if (searchSourceDirectories(debuggerFile, Sources::debugSearchPath, candidate) ||
        searchSourceDirectories(debuggerFile, global ? global->stringListValue() : QStringList(), candidate))
        return candidate;
    // Auto step stops at every line: a question each time would hold it; the disassembly shows the code.
    if (!ask || autoStep)
        return candidate;
    if (skipLocateSourcePrompt->boolValue()) {
        Sources::debugSearchFileMap.addMapping(debuggerFile, candidate, false);
        return candidate;
    }
    if (locatePromptOpen)
        return candidate;
    // Set up before the flag is raised, so every return below lowers it again. A flag left up
    // would suppress the prompt from then on.
    Restore promptClosed{locatePromptOpen, false};
    locatePromptOpen = true;
    const QString caption = QStringLiteral("Locate ") + debuggerFile.filePath();
    const QString chosen = askLocateSource ? askLocateSource(caption, debuggerFile.fileName())
                                           : chooseFile(QString(), debuggerFile.fileName(), caption, QString());
    if (!chosen.isEmpty()) {
        Sources::debugSearchFileMap.addMapping(debuggerFile, Path(chosen), searchPathFlag);
        return Path(chosen);
    }
    const QString question = QStringLiteral("Ignore searches for '%1' in future?").arg(debuggerFile.toString());
    const bool ignore = askIgnoreSource ? askIgnoreSource(debuggerFile.toString())
                                        : CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(),
                                                                QStringLiteral("Can't find source file"), question, 0x803,
                                                                0x304, 0, skipLocateSourcePrompt) == 3;
    // The empty path stored here is what the lookup at the top recognises. If the user declines,
    // nothing is stored and a later request can ask again.
    if (ignore)
        Sources::debugSearchFileMap.addMapping(debuggerFile, Path(), false);
    return candidate;
}

// Finds the editor of a debugger's source path. Open editors are compared first, which spares the
// search and its prompt. Null means there is no source to show, and the callers turn to the
// disassembly. An editor that was already open is returned without focus; the caller decides about
// that.
CodeEdit *CorvelWindow::showSourceLocation(const QString &programFile, const Path &debuggerFile)
{
    Path localFile = debuggerFile;
    if (!substituteSourcePath(programFile, debuggerFile, localFile))
        localFile = debuggerFile;
    for (CodeEdit *editor : codeEdits())
        if (editor->filePath() == localFile)
            return editor;
    const Path found = findSourceFile(debuggerFile, true);
    if (found.isEmpty() || !found.exists())
        return nullptr;
    if (CodeEdit *editor = findCodeEdit(found, 0))
        return editor;
    CodeEdit *opened = openTextFile(found, 0, QString(), QPixmap(), nullptr);
    if (opened) {
        opened->updateBuildAnnotations();
        focusWindow(opened);
    }
    return opened;
}

void CorvelWindow::clearLocatedLines()
{
    for (CodeEdit *editor : codeEdits())
        editor->setLocatedLine(0);
    if (disassemblyView)
        disassemblyView->setLocatedLine(0);
}

DisassemblyCodeEdit *CorvelWindow::showDisassemblyAt(uint64_t address, bool isProgramCounter)
{
    if (disassemblyView)
        disassemblyView->locate(address, isProgramCounter);
    return disassemblyView;
}

namespace {
// An editor with unsaved changes is never marked: its lines may no longer be the program's.
bool markLine(CodeEdit *editor, int line)
{
    if (!editor || editor->isModified())
        return false;
    editor->setLocatedLine(line);
    return true;
}
} // namespace

void CorvelWindow::locateToPC(uint64_t pc)
{
    clearLocatedLines();
    // Read before any window is shown, because showing one can move the focus; the last step uses
    // it to leave a user who was reading the disassembly there.
    const bool disassemblyFocused = disassemblyHasFocus();
    SymbolicDebuggerInterface *current = debugger();
    if (!current)
        return;
    current->setFrameAtAddress(pc);
    DebuggerLocation location;
    current->frameInfo(current->frame(0), location);
    selectCallFrame(-1);
    updateDebugActions();
    Restore focusBack{autoFocus, true}, displayBack{displayUpdatesEnabled, true};
    autoFocus = false;
    // editorFocused returns at once while this is false, so the windows shown below do not switch
    // the debug project. The two Restore objects set both flags to true on each way out.
    displayUpdatesEnabled = false;
    showDisassemblyAt(pc, true);
    if (location.sourceFile.isEmpty()) {
        if (disassemblyView)
            showWindow(disassemblyView, false);
        return;
    }
    Path path = location.sourceFile;
    if (path.isRelative())
        substituteSourcePath(location.programFile, location.sourceFile, path);
    CodeEdit *editor = showSourceLocation(location.programFile, path);
    if (editor && !editor->isModified()) {
        showWindow(editor, false);
        markLine(editor, location.line);
    } else if (disassemblyView) {
        showWindow(disassemblyView, false);
    }
    if (disassemblyFocused && disassemblyView)
        showWindow(disassemblyView, false);
}

// Shows the line of a given call frame and focuses the window, where locateToPC starts from a bare
// address and uses showWindow. Without source, or with unsaved changes in the editor, the
// disassembly gets the focus.
void CorvelWindow::locateEditor(ElfDwarfFrame *frame)
{
    clearLocatedLines();
    const bool disassemblyFocused = disassemblyHasFocus();
    SymbolicDebuggerInterface *current = debugger();
    DebuggerLocation location;
    if (!current || !current->frameInfo(frame, location))
        return;
    showDisassemblyAt(location.pc, true);
    if (location.sourceFile.isEmpty()) {
        if (disassemblyView)
            focusWindow(disassemblyView);
        return;
    }
    CodeEdit *editor = showSourceLocation(location.programFile, location.sourceFile);
    if (editor && !editor->isModified()) {
        focusEdit(editor);
        markLine(editor, location.line);
        // Kept only when a line was really marked: mapDebugFilePath falls back on it when several
        // programs share a source.
        lastLocatedFile = location.programFile;
        if (disassemblyFocused && disassemblyView)
            focusWindow(disassemblyView);
    } else if (disassemblyView) {
        focusWindow(disassemblyView);
    }
}

void CorvelWindow::locateDisassembly(uint64_t address)
{
    if (mode == 2 || mode == 3 || targetBusy()) {
        if (DisassemblyCodeEdit *view = showDisassemblyAt(address, false))
            focusWindow(view);
        return;
    }
    // Without a session the listing of the program that the active project builds shows the address.
    const Path program = activeProjectExecutablePath();
    if (program.isEmpty())
        return;
    // The editor kind of a file's disassembly listing.
    const int listingKind = 2;
    CodeEdit *editor = findCodeEdit(program, listingKind);
    if (!editor) {
        // The listing is not open yet. The file type is asked to open it, and the lookup is
        // repeated because nothing is taken from the call itself.
        if (FileType *type = fileTypes().findFileType(program, false))
            type->disassemble(program, nullptr);
        editor = findCodeEdit(program, listingKind);
    }
    if (auto *listing = dynamic_cast<FileDisassemblyCodeEdit *>(editor)) {
        listing->locateAddress(address);
        focusWindow(listing);
    }
}

namespace {
QString chooseSymbolFile(CorvelWindow *window, const QString &caption)
{
    StandardProjectSystem *system = window->projectSystem();
    ProjectElement *project = system && system->solution ? system->findProject(window->activeProjectName()) : nullptr;
    const QString directory = project ? system->projectDirectory(project) : QString();
    return QFileDialog::getOpenFileName(window, caption, directory, window->targetDescription());
}
} // namespace

void CorvelWindow::debugLoadSymbols()
{
    const QString file = chooseSymbolFile(this, QStringLiteral("Load Symbols"));
    SymbolicDebuggerInterface *current = debugger();
    if (file.isEmpty() || !current)
        return;
    const QString address = QInputDialog::getText(nullptr, QStringLiteral("Load Symbols"),
                                                  QStringLiteral("Enter Load Address"), QLineEdit::Normal, QString());
    try {
        // The typed address is evaluated as an expression in the current frame. Text that cannot
        // be parsed throws before loadSymbols is reached, so the user sees the message and no
        // symbols are loaded.
        EvaluationContext scope;
        scope.frame = currentFrame();
        ExpressionValue value;
        current->evaluateExpressionValue(scope, address, value);
        current->loadSymbols(Path(file), value.toUnsigned());
    } catch (const ParserException &error) {
        showError(QString::fromStdString(error.message));
    }
}

void CorvelWindow::debugUnLoadSymbols()
{
    const QString file = chooseSymbolFile(this, QStringLiteral("UnLoad Symbols"));
    if (!file.isEmpty())
        if (SymbolicDebuggerInterface *current = debugger())
            current->unloadSymbols(Path(file));
}


void CorvelWindow::dataTipRequested(CodeEdit *editor, int line, const QString &expression)
{
    ElfDwarfFrame *frame = currentFrame();
    SymbolicDebuggerInterface *current = debugger();
    if ((mode != 2 && mode != 3) || !settingOn("Environment/Debugger/Show Data Tips") || !frame || !current || !editor)
        return;
    const std::unique_ptr<TextVariableView> view = displaySettingsTextView();
    const QPair<QString, Path> mapped = mapDebugFilePath(editor->filePath());
    EvaluationContext scope;
    scope.frame = frame;
    scope.fileName = mapped.first;
    scope.path = mapped.second;
    scope.line = line + 1;
    try {
        if (!current->listExpression(scope, expression, expression, view.get()))
            return;
    } catch (const ParserException &) {
        // The pointer often rests on text that is no expression, so a parse error simply gives no
        // tip.
        return;
    }
    ExpressionValue value;
    if (view->singleValue(value) && anyExtendedTooltipMode() && value.isNumeric())
        editor->appendToolTipLine(dataTipFrame(expression, extendedValueRows(value)));
    else
        editor->appendToolTipLine(QStringLiteral("  %1 = %2  ").arg(expression, view->text()));
}

void CorvelWindow::marginTipRequested(CodeEdit *editor, int line)
{
    if (!editor)
        return;
    // A breakpoint's description first; without one, the build's diagnostics of the line.
    QString tip;
    // An empty breakpoint description counts as none, so the build log still gets its turn. The
    // text is escaped so that a diagnostic naming vector<int> shows its angle brackets instead of
    // losing them as markup.
    if ((breakpointWindow->marginTip(editor->filePath(), line + 1, tip) && !tip.isEmpty()) ||
        (buildLog && buildLog->diagnosticsTip(editor->filePath(), line + 1, tip)))
        editor->appendToolTipLine(tip.toHtmlEscaped());
}
