#pragma once
// What the editors' mouse and menus ask of the main window: files and links they open, the
// definition requests they send, and the debug, target and solution state their menus follow.
#include <input/CodeEditHost.h>

class CorvelWindow;

class CorvelWindowCodeEditHost : public CodeEditHost
{
public:
    explicit CorvelWindowCodeEditHost(CorvelWindow *window) : window(window) {}

    void openTextFile(CodeEdit &edit, const QString &file) override;
    void goToDefinition(CodeEdit &edit, const CodeEditBufferPosition &position) override;
    void goToBookmarkWithSnapback(CodeEdit &edit, int line, const QString &text) override;
    // The window's bookmarks list keeps the editors' bookmarks.
    void addBookmark(CodeEdit &edit, int line, int column, int fill) override;
    void removeBookmarkAt(CodeEdit &edit, int line) override;
    QList<QPair<int, int>> bookmarksInFile(const CodeEdit &edit) const override;
    void goToDeclaration(CodeEdit &edit, const CodeEditBufferPosition &position) override;
    void findReferences(CodeEdit &edit, const CodeEditBufferPosition &position) override;
    void renameSymbol(CodeEdit &edit, const CodeEditBufferPosition &position, const QString &newName) override;
    void switchSourceHeader(CodeEdit &edit) override;
    void runScript(CodeEdit &edit, const QString &file, const QString &text) override;
    void findInFiles() override;
    bool setRunToBreakpoint(CodeEdit &edit, int line) override;
    // The breakpoints window keeps the breakpoints of editors with a file.
    int lineBreakpointState(const CodeEdit &edit, int line, bool &trace) override;
    int addressBreakpointState(uint64_t address, bool &trace) override;
    void setLineBreakpointState(CodeEdit &edit, int line, int state) override;
    void setAddressBreakpointState(uint64_t address, int state) override;
    void addExpressionBreakpoint(const QString &file, int line, const QString &expression) override;
    // The current watch window takes the editors' watches.
    void addWatch(const QString &file, int line, const QString &expression) override;
    void locateMemory(const QString &addressText, const QString &sizeText) override;
    void removeWatch(const QString &file, int line, const QString &expression) override;
    void showWatchWindow() override;
    bool isDebugging() const override;
    void quickWatch(CodeEdit &edit, const Path &path, int line, const QString &expression) override;
    bool setNextStatement(CodeEdit &edit, int line) override;
    HistoryManager *fileHistory() override;
    void focusURL(const QString &url) override;
    bool usesCParser(const CodeEdit &edit) const override;
    QString applicationName() const override;
    bool incrementalFindFlag() const override;
    bool hasWebSearchActions() const override;
    void addWebSearchActions(QMenu *menu) const override;
    bool hasCurrentDebugger() const override;
    bool targetActive() const override;
    bool acceptsLanguageServer(const CodeEdit &edit) const override;
    LanguageServer::Server *languageServerFor(CodeEdit &edit, int &language) override;
    QString clangFormatStylePath() const override;
    void addBuildLogError(const QString &text) override;
    bool canCompileInProject(const CodeEdit &edit) const override;
    void compileInProject(CodeEdit &edit) override;
    bool underSourceControl(const CodeEdit &edit) const override;
    bool canAnalyse(const CodeEdit &edit) const override;
    // The window's Open With menu refilled for the editor's file, so that the menu's element
    // commands (Analyze among them) act on that file.
    QMenu *toolsMenu(CodeEdit &edit) override;

private:
    CorvelWindow *window;
};
