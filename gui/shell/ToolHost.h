#pragma once
// What the tools of the Tools menu ask of the main window, which lives in a higher layer: the
// Output window's pages, the code editors and the browser. The main window installs its host at
// start-up; without one the tools find no pages and no editors.
#include <QString>

class BuildLog;
class SystemMacros;

class ToolHost
{
public:
    virtual ~ToolHost();

    // The installed host, or a default one that does nothing.
    static ToolHost *current();
    static void install(ToolHost *host);

    // The IDE's system macros; null without a main window.
    virtual const SystemMacros *systemMacros() { return nullptr; }
    // "Environment/Build/Show Command Lines".
    virtual bool showCommandLines() { return false; }
    // The directory of the open solution file; empty without a solution.
    virtual QString solutionDirectory() { return QString(); }

    // The IDE's build log, where single build steps outside a build report.
    virtual BuildLog *buildLog() { return nullptr; }
    // Adds the log to the Output window as the page of that name.
    virtual void registerLog(const QString &, BuildLog *) {}
    // Selects the named page of the Output window and shows the window.
    virtual void showLog(const QString &) {}
    // Loads the file into the code editor that has it open, else into a new untitled one.
    virtual void showOutputFile(const QString &) {}
    // Opens the query with the current code editor's selection, the word at the caret selected
    // first when nothing is; nothing without a code editor.
    virtual void searchWeb(const QString &) {}
};
