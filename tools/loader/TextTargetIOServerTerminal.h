#pragma once
// The console as a target program's debug terminal: its output on standard output, the keyboard
// read without waiting through a small line editor with a history, piped input taken as it comes.
#include "target/ioserver/DebugTerminalInterface.h"
#include "target/ioserver/TargetIOServer.h"
#include "target/ioserver/TargetIOServerHelperFunctions.h"

#include <QByteArray>
#include <QStringList>

class TextTargetIOServerTerminal : public DebugTerminalInterface, public TargetIOServerHelperFunctions
{
public:
    TextTargetIOServerTerminal(const TextTargetIOServerTerminal &) = delete;
    TextTargetIOServerTerminal &operator=(const TextTargetIOServerTerminal &) = delete;
    ~TextTargetIOServerTerminal() override;

    TargetIOServer &ioServer() { return server; }

    QString readLine() override;
    // The line readLine would take next, left in place; null when no complete line waits.
    QString nextLine();
    int inputLineCount() override { return linesAvailable(); }
    // A byte as 1 to 255; 0 when nothing waits.
    int readChar() override;
    bool hasInput() override { return charAvailable(); }
    bool inputExhausted() override;

    void writeText(const QString &text) override;
    int linesAvailable();
    bool charAvailable();

    void targetServerError(const QString &) override {}
    void targetBreak() override {}
    // The program asked for console input that had not been typed yet.
    void showTerminalForInput() override { programReadsInput = true; }
    void showTerminalForOutput() override {}
    void targetExit(int status) override { exitRequested(status); }
    void exitRequested(int code);

    int programExitCode() const { return exitCode; }
    bool isQuitRequested() const { return quitRequested; }
    void requestQuit() { quitRequested = true; }
    bool isInteractive() const { return interactive; }
    // Whether the program has waited for its console since it last stopped: typed lines are its own.
    bool isProgramReadingInput() const { return programReadsInput; }
    void setProgramReadsInput(bool reads) { programReadsInput = reads; }
    // Sleeps until input arrives or the milliseconds pass, so an idle prompt takes no processor.
    void waitForInput(int milliseconds);
    // Drops the line being edited and shows the prompt afresh.
    void discardEditedLine();

    void showPrompt(const QString &text);
    void redrawPrompt();
    void printLine(const QString &text);
    void printLines(const QStringList &texts);

    // Takes every byte waiting on the input without ever blocking.
    void pollInput();
    void processKey(unsigned char key);
    void recallHistory(const QString &text);

protected:
    // The descriptors are the standard ones except in tests; the terminal does not own them.
    explicit TextTargetIOServerTerminal(const QStringList &arguments, int inputFd = 0, int outputFd = 1);

private:
    enum class KeyPrefix { None, Scan, Escape, EscapeBracket };

    void takePipedBytes(const char *bytes, int count);
    void selectPrefixedKey(unsigned char key);
    void eraseLeft();
    void endLine();
    void insertKey(unsigned char key);
    QString &editedLine() { return inputLines.last(); }
    void writeBytes(const QByteArray &bytes);

    int inputFd;
    int outputFd;
    TargetIOServer server;
    int exitCode = 0;
    bool quitRequested = false;
    QStringList inputLines{QString(QLatin1String(""))};
    bool interactive = false;
    bool inputEnded = false;
    bool programReadsInput = false;
    int historyIndex = -1;
    int cursor = 0;
    QStringList history;
    QString prompt;
    KeyPrefix keyPrefix = KeyPrefix::None;
};
