#pragma once
// The debug terminal without its widget: the text a target program writes passed on to its
// receiver, what the user typed (complete lines and loose keys), and the session's log file.
#include "DebugTerminalInterface.h"

#include <QFile>
#include <QStringList>
#include <functional>

class DebugTerminalModel : public DebugTerminalInterface
{
public:
    void writeText(const QString &text) override;
    QString readLine() override;
    int inputLineCount() override { return int(lines.size()); }
    int readChar() override;
    bool hasInput() override { return !lines.isEmpty() || !keys.isEmpty(); }

    // What the user typed: each line end completes a line, the rest waits as loose keys.
    void type(const QString &text);
    // The input not yet read, oldest first: the complete lines, then the line being typed.
    QStringList pendingInput() const { return QStringList(lines) << keys; }
    void resetInput();
    // Every pending entry joined with line feeds (the line being typed has none); the input is reset.
    QString takeAllInput();
    // An empty path closes the log and opens none; false when the file cannot be opened.
    bool openLogFile(const QString &path, bool truncate);
    // Drops the pending input; an open log file is emptied and stays open.
    void clear();
    // Every appended text, as plain text: a receiver that shows it in a page escapes it first.
    void setTextAppended(std::function<void(const QString &)> receiver) { textAppended = std::move(receiver); }

private:
    QStringList lines;
    QString keys;
    QFile log;
    std::function<void(const QString &)> textAppended;
};
