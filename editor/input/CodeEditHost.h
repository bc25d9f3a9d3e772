#pragma once
// What the editor's mouse and menus ask of the main window, which sits in a higher layer: the
// window installs its own host; without one the editor behaves as in a window of its own.
#include <buffer/CodeEditBufferPosition.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class CodeEdit;
namespace LanguageServer {
class Server;
}
class HistoryManager;
class Path;
class QAction;
class QMenu;
class QWidget;

class CodeEditHost
{
public:
    virtual ~CodeEditHost() = default;

    virtual void openTextFile(CodeEdit &, const QString &) {}
    virtual void goToDefinition(CodeEdit &, const CodeEditBufferPosition &) {}
    virtual void goToDeclaration(CodeEdit &, const CodeEditBufferPosition &) {}
    virtual void findReferences(CodeEdit &, const CodeEditBufferPosition &) {}
    // Sent only while the editor's language server runs.
    virtual void renameSymbol(CodeEdit &, const CodeEditBufferPosition &, const QString &) {}
    virtual void switchSourceHeader(CodeEdit &) {}
    virtual void runScript(CodeEdit &, const QString &, const QString &) {}
    // The main window's Find in Files, asked for from the editor's incremental find bar.
    virtual void findInFiles() {}
    // The debugger's run-to breakpoint on the editor's 1-based line, or its execution point moved
    // there; false when it cannot.
    virtual bool setRunToBreakpoint(CodeEdit &, int) { return false; }
    virtual bool setNextStatement(CodeEdit &, int) { return false; }
    // The watch and breakpoint windows, given (file, 1-based line, expression).
    virtual void addWatch(const QString &, int, const QString &) {}
    virtual void removeWatch(const QString &, int, const QString &) {}
    virtual void addExpressionBreakpoint(const QString &, int, const QString &) {}
    // The breakpoints window's state of the editor's 1-based line and its trace flag, and setting
    // it; without a breakpoints window a line has none and setting does nothing.
    virtual int lineBreakpointState(const CodeEdit &, int, bool &) { return 0; }
    // The same for a listing's address; none without a current debugger.
    virtual int addressBreakpointState(uint64_t, bool &) { return 0; }
    virtual void setLineBreakpointState(CodeEdit &, int, int) {}
    virtual void setAddressBreakpointState(uint64_t, int) {}
    virtual bool isDebugging() const { return false; }
    virtual void showWatchWindow() {}
    // The current memory window shows the address and size the texts evaluate to.
    virtual void locateMemory(const QString &, const QString &) {}
    // The modal quick watch of an expression in the scope of the file's 1-based line.
    virtual void quickWatch(CodeEdit &, const Path &, int, const QString &) {}
    // The history of edited files whose visit times closing editors update; null for none.
    virtual HistoryManager *fileHistory() { return nullptr; }
    virtual void focusURL(const QString &) {}
    virtual bool usesCParser(const CodeEdit &edit) const;
    virtual QString applicationName() const { return QStringLiteral("Quenmark"); }
    // Raised by the window's key filter while the Control key is held.
    virtual bool incrementalFindFlag() const { return false; }
    virtual bool hasWebSearchActions() const { return false; }
    virtual void addWebSearchActions(QMenu *) const {}
    virtual bool hasCurrentDebugger() const { return false; }
    virtual bool targetActive() const { return false; }
    // Source control is on and the file is an element of the solution in the active configuration.
    virtual bool underSourceControl(const CodeEdit &) const { return false; }
    // The file is an element of the solution that its project system can analyse.
    virtual bool canAnalyse(const CodeEdit &) const { return false; }
    // The names of the open solution's projects (the shell host's); empty without a solution.
    virtual QStringList projectNames() const;
    // The project-element menu for the editor's file, refilled; null for none.
    virtual QMenu *toolsMenu(CodeEdit &) { return nullptr; }
    // Goes to the 1-based line of the editor's file and the text on it, remembering where the user
    // was so that going back returns there.
    virtual void goToBookmarkWithSnapback(CodeEdit &edit, int line, const QString &text);
    // Whether the editor is one of the documents a language server serves; hover requests ask first.
    virtual bool acceptsLanguageServer(const CodeEdit &) const { return true; }
    // The bookmarks of the editor's file (0-based line, fill), kept by the bookmarks list; without
    // one the editor's own line marks are the bookmarks.
    virtual void addBookmark(CodeEdit &edit, int line, int column, int fill);
    virtual void removeBookmarkAt(CodeEdit &edit, int line);
    virtual QList<QPair<int, int>> bookmarksInFile(const CodeEdit &) const { return {}; }
    // The generated clang-format style file; empty for none.
    virtual QString clangFormatStylePath() const { return QString(); }
    virtual void addBuildLogError(const QString &) {}
    // The editor's file is an element of the solution that its project system can compile in the
    // active configuration, and compiling it there.
    virtual bool canCompileInProject(const CodeEdit &) const { return false; }
    virtual void compileInProject(CodeEdit &) {}
    // The server for the editor's file and the file's server language (1 C, 2 C++, 0 none).
    virtual LanguageServer::Server *languageServerFor(CodeEdit &, int &language)
    {
        language = 0;
        return nullptr;
    }

    static CodeEditHost &current();
    // The main window's host; null goes back to the editor's own.
    static void install(CodeEditHost *host);
};
