#pragma once
// The script console: each line typed runs in one context that lives from line to line, with the
// standard globals and the IDE's script objects; its value or error is printed, and a line that
// runs on can be stopped from the context menu.
#include "ConsoleWidget.h"

#include <memory>

class MyESContext2;

class JavaScriptConsole : public ConsoleWidget
{
    Q_OBJECT

public:
    explicit JavaScriptConsole(QWidget *parent);
    ~JavaScriptConsole() override;

    // Null until the first line, and again after deleteContext.
    MyESContext2 *scriptContext() const { return context.get(); }
    bool isRunning() const;
    // The context menu as it would open now; the caller owns it.
    CorvelPopupMenu *contextMenu();

public slots:
    void deleteContext();
    void process(const QString &line);
    void stop();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void writeOutcome(const struct ESCompletion &completion);

    std::unique_ptr<MyESContext2> context;
    // A line is on the stack, stopped or not: its context must outlive it.
    bool evaluating = false;
    // Asked for while a line runs: the context goes once the line has ended.
    bool deleteAfterLine = false;
};

// The IDE's one JavaScript console, which the script objects print to; null when there is none.
extern QPointer<JavaScriptConsole> javaScriptConsole;
