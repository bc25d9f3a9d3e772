/*
 * Carries out what the editors ask by passing it to the main window or to a tool window:
 * references, bookmarks, breakpoints, memory, watch or project explorer. The host's only own state
 * is the window pointer, so tool windows are looked up at the time of the call. One that is absent
 * makes a request fall back to the CodeEditHost base, do nothing or return a neutral value. Source
 * files are identified by the editor's file path. For run-to-line and set-next-statement, a line
 * in a disassembly listing is first turned into an address, because its number means nothing as a
 * source line.
 */
#include "CorvelWindowCodeEditHost.h"
#include "CorvelWindow.h"

#include <base/core/ProductInformation.h>
#include <build/log/BuildLog.h>
#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/MemoryWindow.h>
#include <debugwindows/QuickWatchDialog.h>
#include <debugwindows/WatchWindow.h>
#include <debugwindows/DisassemblyWindow.h>
#include <disassembly/DisassemblyCodeEdit.h>
#include <disassembly/FileDisassemblyCodeEdit.h>
#include <editor/lsp/LanguageServerRange.h>
#include <ide/bookmarks/BookmarksWindow.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <project/StandardProjectSystem.h>
#include <project/diagnostics/Bookmark.h>
#include <projectexplorer/ProjectWindow.h>
#include <search/NavigationWindows.h>
#include <search/ReferencesWindow.h>
#include <widget/CodeEdit.h>

void CorvelWindowCodeEditHost::openTextFile(CodeEdit &edit, const QString &file)
{
    // The window group is looked up from the asking editor, so the request does not depend on
    // which group happens to be active.
    window->openTextFile(Path(file), 0, QString(), QPixmap(), window->windowGroupOf(&edit));
}

namespace {

// Line and column are copied without a shift, so both types have to count from the same base.
LanguageServer::Position serverPosition(const CodeEditBufferPosition &position)
{
    LanguageServer::Position at;
    at.line = position.line;
    at.character = position.column;
    return at;
}

} // namespace

// The editors' documents are the C and C++ server's.
void CorvelWindowCodeEditHost::goToDefinition(CodeEdit &edit, const CodeEditBufferPosition &position)
{
    window->requestDefinition(edit.filePath(), serverPosition(position));
}

void CorvelWindowCodeEditHost::goToDeclaration(CodeEdit &edit, const CodeEditBufferPosition &position)
{
    window->requestDeclaration(edit.filePath(), serverPosition(position));
}

void CorvelWindowCodeEditHost::findReferences(CodeEdit &edit, const CodeEditBufferPosition &position)
{
    // Without a references window the request is dropped. Unlike the definition and declaration
    // requests, this one hands over the plain line and column, not a server position.
    if (referencesWindow)
        referencesWindow->findReferences(edit.filePath(), position.line, position.column);
}

void CorvelWindowCodeEditHost::renameSymbol(CodeEdit &edit, const CodeEditBufferPosition &position,
                                            const QString &newName)
{
    window->requestSymbolRename(edit.filePath(), serverPosition(position), newName);
}

void CorvelWindowCodeEditHost::switchSourceHeader(CodeEdit &edit)
{
    window->requestSwitchSourceHeader(edit.filePath());
}

void CorvelWindowCodeEditHost::runScript(CodeEdit &, const QString &file, const QString &text)
{
    window->runScript(Path(file), text);
}

void CorvelWindowCodeEditHost::goToBookmarkWithSnapback(CodeEdit &edit, int line, const QString &text)
{
    // The caller gives only a line, so the bookmark's column is -1.
    window->goToBookmarkWithSnapback(Bookmark(edit.filePath().toString(), line, -1, QString(), 0), text);
}

void CorvelWindowCodeEditHost::addBookmark(CodeEdit &edit, int line, int column, int fill)
{
    // Adding, removing and listing bookmarks make the same choice between the bookmarks window and
    // the base class; if one of them differed, an added bookmark could be missing from the list or
    // impossible to remove.
    if (window->bookmarksWindow)
        window->bookmarksWindow->addBookmark(edit.filePath().toString(), line, column, 0, fill);
    else
        CodeEditHost::addBookmark(edit, line, column, fill);
}

void CorvelWindowCodeEditHost::removeBookmarkAt(CodeEdit &edit, int line)
{
    if (window->bookmarksWindow)
        window->bookmarksWindow->removeBookmarkAt(edit.filePath().toString(), line);
    else
        CodeEditHost::removeBookmarkAt(edit, line);
}

QList<QPair<int, int>> CorvelWindowCodeEditHost::bookmarksInFile(const CodeEdit &edit) const
{
    return window->bookmarksWindow ? window->bookmarksWindow->bookmarksInFile(edit.filePath().toString())
                                   : CodeEditHost::bookmarksInFile(edit);
}

namespace {
// Whether the editor shows a disassembly listing, whose lines are addresses instead of source
// lines; then the address of its 1-based line, -1 when the line has none.
bool isListingLine(const CodeEdit &edit, int line, qint64 &address)
{
    if (auto *disassembly = dynamic_cast<const DisassemblyCodeEdit *>(&edit))
        address = disassembly->lineAddress(line - 1);
    else if (auto *file = dynamic_cast<const FileDisassemblyCodeEdit *>(&edit))
        address = file->lineAddress(line - 1);
    else
        return false;
    // True says only that this is a listing, even when the address is -1, so callers have to test
    // the address themselves.
    return true;
}
} // namespace

void CorvelWindowCodeEditHost::findInFiles()
{
    window->findInFiles();
}

bool CorvelWindowCodeEditHost::setRunToBreakpoint(CodeEdit &edit, int line)
{
    qint64 address = -1;
    // A listing line without an address ends here with false; it must not fall through to
    // runToLine, which would take its number for a source line. The sign test comes before the
    // cast, since -1 as uint64_t would be 0xFFFFFFFFFFFFFFFF.
    if (isListingLine(edit, line, address))
        return address >= 0 && DisassemblyWindow::setCursorBreakpoint(window->debugger(), uint64_t(address));
    return window->runToLine(edit.filePath(), line);
}

int CorvelWindowCodeEditHost::lineBreakpointState(const CodeEdit &edit, int line, bool &trace)
{
    // The breakpoints window finds line breakpoints by path, so an editor without a file is
    // answered by the base class.
    if (edit.filePath().isEmpty() || !window->breakpointWindow)
        return CodeEditHost::lineBreakpointState(edit, line, trace);
    return window->breakpointWindow->lineBreakpointState(edit.filePath(), line, trace);
}

int CorvelWindowCodeEditHost::addressBreakpointState(uint64_t address, bool &trace)
{
    // Without a debugger or a breakpoints window the state is 0, and trace keeps the value the
    // caller gave it.
    return window->debugger() && window->breakpointWindow ? window->breakpointWindow->addressBreakpointState(address, trace)
                                                          : 0;
}

void CorvelWindowCodeEditHost::setLineBreakpointState(CodeEdit &edit, int line, int state)
{
    // With no path to file the breakpoint under, or no breakpoints window, the request is dropped.
    if (!edit.filePath().isEmpty() && window->breakpointWindow)
        window->breakpointWindow->setBreakpoint(edit.filePath(), line, state);
}

void CorvelWindowCodeEditHost::setAddressBreakpointState(uint64_t address, int state)
{
    if (window->debugger() && window->breakpointWindow)
        window->breakpointWindow->setBreakpoint(address, state);
}

void CorvelWindowCodeEditHost::addExpressionBreakpoint(const QString &file, int line, const QString &expression)
{
    // An empty expression sets nothing, not even a plain breakpoint on the line.
    if (window->breakpointWindow && !expression.isEmpty())
        window->breakpointWindow->setBreakpoint(Path(file), line, expression);
}

void CorvelWindowCodeEditHost::addWatch(const QString &file, int line, const QString &expression)
{
    if (WatchWindow *watch = WatchWindow::currentWatchWindow())
        watch->addWatch(file.isEmpty() ? Path() : Path(file), line, expression);
}

void CorvelWindowCodeEditHost::removeWatch(const QString &file, int line, const QString &expression)
{
    if (WatchWindow *watch = WatchWindow::currentWatchWindow())
        watch->removeWatch(Path(file), line, expression);
}

bool CorvelWindowCodeEditHost::isDebugging() const
{
    // Wider than targetActive, which asks only targetBusy: a mode of 2 or 3 is enough here even
    // while the target is not busy.
    return window->mode == 2 || window->mode == 3 || window->targetBusy();
}

void CorvelWindowCodeEditHost::locateMemory(const QString &addressText, const QString &sizeText)
{
    // The memory window gets its new address and size before it is shown; without a current one
    // nothing happens.
    if (MemoryWindow *memory = window->currentMemoryWindow) {
        memory->update(addressText, sizeText);
        window->showWindow(memory, false);
    }
}

void CorvelWindowCodeEditHost::showWatchWindow()
{
    if (WatchWindow *watch = WatchWindow::currentWatchWindow())
        window->showWindow(watch, false);
}

void CorvelWindowCodeEditHost::quickWatch(CodeEdit &edit, const Path &path, int line, const QString &expression)
{
    // exec returns only once the dialog is closed, so the expression has to be set before it, and
    // the caller waits until then.
    QuickWatchDialog dialog(&edit, path, line);
    dialog.setExpression(expression);
    dialog.exec();
}

bool CorvelWindowCodeEditHost::setNextStatement(CodeEdit &edit, int line)
{
    qint64 address = -1;
    // In a listing the program counter moves only in session state 3 and to a line that has an
    // address. Source lines skip these tests and leave the decision to the window.
    if (isListingLine(edit, line, address))
        return window->debugSessionState() == 3 && address >= 0 &&
               DisassemblyWindow::setPCToCursor(window->debugger(), uint64_t(address));
    return window->setNextStatement(edit.filePath(), line);
}

HistoryManager *CorvelWindowCodeEditHost::fileHistory()
{
    return window->fileHistoryList();
}

void CorvelWindowCodeEditHost::focusURL(const QString &url)
{
    window->focusURL(url);
}

bool CorvelWindowCodeEditHost::usesCParser(const CodeEdit &edit) const
{
    return CorvelWindow::usesCParser(&edit);
}

QString CorvelWindowCodeEditHost::applicationName() const
{
    return QString::fromLatin1(corvelName());
}

bool CorvelWindowCodeEditHost::incrementalFindFlag() const
{
    return window->controlKeyDown;
}

bool CorvelWindowCodeEditHost::hasWebSearchActions() const
{
    return window->hasWebSearchActions();
}

void CorvelWindowCodeEditHost::addWebSearchActions(QMenu *menu) const
{
    window->addWebSearchActions(menu);
}

bool CorvelWindowCodeEditHost::hasCurrentDebugger() const
{
    return window->debugger() != nullptr;
}

bool CorvelWindowCodeEditHost::targetActive() const
{
    return window->targetBusy();
}

bool CorvelWindowCodeEditHost::acceptsLanguageServer(const CodeEdit &edit) const
{
    return window->acceptsLanguageServer(&edit);
}

LanguageServer::Server *CorvelWindowCodeEditHost::languageServerFor(CodeEdit &edit, int &language)
{
    // The language is written in both cases: 0 for an editor the window does not accept, which
    // also makes the result null. A server is looked up only for a non-zero language.
    language = window->acceptsLanguageServer(&edit) ? window->languageOfFile(edit.filePath()) : 0;
    return language ? window->languageServerForKind(language) : nullptr;
}

QString CorvelWindowCodeEditHost::clangFormatStylePath() const
{
    return CorvelWindow::clangFormatStylePath();
}

// One log at most receives the text; with neither log present it is lost.
void CorvelWindowCodeEditHost::addBuildLogError(const QString &text)
{
    // Formatter errors go to the code formatter's page once it has one.
    if (BuildLog *log = window->codeFormatterLog())
        log->addError(text);
    else if (window->buildLog)
        window->buildLog->addError(text);
}

bool CorvelWindowCodeEditHost::canCompileInProject(const CodeEdit &edit) const
{
    // The same lookup as in compileInProject, so what is offered matches what can be compiled.
    return window->compilableElement(edit.filePath()) != nullptr;
}

void CorvelWindowCodeEditHost::compileInProject(CodeEdit &edit)
{
    // The element is looked up again instead of being kept from canCompileInProject; if there is
    // none now, nothing is compiled.
    if (ProjectElement *element = window->compilableElement(edit.filePath()))
        window->compileElement(element);
}

namespace {

// The solution's element of the editor's file, as the project explorer finds it; null for none.
ProjectElement *explorerElement(const CodeEdit &edit)
{
    return projectWindow ? projectWindow->fileElementForPath(edit.filePath()) : nullptr;
}

} // namespace

bool CorvelWindowCodeEditHost::underSourceControl(const CodeEdit &edit) const
{
    // The explorer lookup comes last, so it runs only when source control is connected. A file
    // outside the solution counts as not controlled.
    return projectWindow && projectWindow->isSourceControlConnected() && explorerElement(edit);
}

bool CorvelWindowCodeEditHost::canAnalyse(const CodeEdit &edit) const
{
    ProjectElement *element = explorerElement(edit);
    // The answer holds for the window's current build configuration and can change with it.
    return element && window->projectSystem()->isAnalyzableFile(element, window->buildConfiguration());
}

QMenu *CorvelWindowCodeEditHost::toolsMenu(CodeEdit &edit)
{
    if (!window->openWithMenu)
        return nullptr;
    // A file outside the solution has no element, so a bookmark with line and column -1 stands for
    // the file as a whole.
    if (ProjectElement *element = explorerElement(edit))
        window->fillOpenWithMenu(element);
    else
        window->fillOpenWithMenu(Bookmark(edit.filePath().toString(), -1, -1, QString(), 0));
    // This is the window's own menu, shared by its editors, not a copy: the next call fills it for
    // another file, so its contents should not be relied on later.
    return window->openWithMenu;
}
