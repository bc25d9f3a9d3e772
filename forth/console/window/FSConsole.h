#pragma once
// The Forth console: a console widget whose lines its own Forth interpreter runs at once. It is the
// interpreter's output, the bridge through which the IDE words reach the stacks, and the source of
// word-name completion. A line that runs on can be stopped with Escape, Ctrl+C or the context
// menu's Stop, which end it with the Forth interrupt; what is typed meanwhile waits for the next
// input line.
#include <console/AutocompleteInterface.h>
#include <console/ConsoleWidget.h>
#include <forth/console/engine/ForthEngine.h>
#include <forth/core/GrellanMessageInterface.h>

class CorvelPopupMenu;

class FSConsole : public ConsoleWidget, public GrellanMessageInterface, public ForthEngine, public AutocompleteInterface
{
    Q_OBJECT

public:
    explicit FSConsole(QWidget *parent);

    void write(const QString &text) override;
    void writeLine(const QString &text) override;
    void warning(const ForthLocation &location, const QString &text) override;
    // The names of the wordlist searched first that start with the prefix, in any case; sorted.
    QStringList completions(const QString &prefix) override;
    // The context menu as it would open now; the caller owns it.
    CorvelPopupMenu *contextMenu();
    bool isRunning() const { return running; }
    // Typed while a line runs, for the next input line; a carriage return stands for Return.
    QString typedAhead() const { return ahead; }

public slots:
    void process(const QString &line);
    // Ends the running line at its next step; nothing when no line runs.
    void stop();

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static bool isStopKey(const QKeyEvent *event);

    bool running = false;
    QString ahead;
};
