#pragma once
// The main window's side of the target I/O server without its widgets: raising the terminal once
// per session for input and telling the window of flushed output, printing expressions, the session's terminal log and the
// processor check before a download.
#include "TargetIOServerHelperFunctions.h"

#include <functional>

class DebugTerminalModel;
class ProjectElement;
class Settings;
class StandardProjectSystem;
class TargetInterface;

class TargetIOServerWindowServices : public TargetIOServerHelperFunctions
{
public:
    // What the rest of the main window does: show the terminal window when it is hidden, evaluate
    // an expression (false with the parser's message), show an error that leaves the session
    // running, and the session services of the debugger.
    struct Window
    {
        std::function<void()> showTerminal;
        std::function<bool(const QString &expression, QString &valueOrMessage)> evaluate;
        std::function<void(const QString &)> displayError;
        std::function<void(const QString &)> error;
        std::function<void()> debugBreak;
        std::function<void(int)> exit;
        std::function<void(const QString &, uint64_t, const QString &)> loadBreakpoint;
        std::function<void(const QString &)> loadedFile;
        // The question of a processor mismatch; true to download anyway.
        std::function<bool(const QString &text)> askProcessorMismatch;
        // Console output was flushed: the window raises its terminal at the first of a session.
        std::function<void()> outputFlushed;
    };

    TargetIOServerWindowServices(DebugTerminalModel &terminal, Window window);

    // "*DockBottom" in the "Debug" perspective, "DockBottom" elsewhere.
    static QString defaultDockSite(const QString &perspective);

    // A debug session starts: the terminal is raised again at its first input request.
    void startSession();
    void targetServerError(const QString &text) override { window.error(text); }
    void targetBreak() override { window.debugBreak(); }
    void showTerminalForInput() override;
    void showTerminalForOutput() override;
    void targetExit(int status) override { window.exit(status); }
    void setDebugLoadBreakpoint(const QString &file, uint64_t address, const QString &symbol) override
    {
        window.loadBreakpoint(file, address, symbol);
    }
    void addDebugLoadedFile(const QString &file) override { window.loadedFile(file); }
    void printExpression(const QString &expression) override;

    // Opens the project's "debug_terminal_log_file" as the terminal's log; false (with the error shown,
    // the session going on without a log) when it cannot be opened. An empty name closes the log.
    bool openDebugTerminalLog(StandardProjectSystem *system, ProjectElement *project, const QString &configuration,
                              bool truncate);
    // Whether a download may go ahead: the check is off, the project names no "Target", the target
    // matches it, or the user answers to go on.
    bool checkTargetProcessor(const Settings &settings, StandardProjectSystem *system, ProjectElement *project,
                              const QString &configuration, TargetInterface *target);

private:
    DebugTerminalModel &terminal;
    Window window;
    bool showForInput = false;
};
