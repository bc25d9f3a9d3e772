#pragma once
// The debug terminal without its widget: the text a target program wrote, what the user typed
// (complete lines and loose keys), and the session's log file.
#include "DebugTerminalInterface.h"

#include <QFile>
#include <QStringList>
#include <functional>

class DebugTerminalModel : public DebugTerminalInterface
{
public:
    void appendText(const QString &text) override;
    QString readLine() override;
    int linesAvailable() override { return int(lines.size()); }
    int readChar() override;
    bool inputAvailable() override { return !lines.isEmpty() || !keys.isEmpty(); }

    // What the user typed: each line end completes a line, the rest waits as loose keys.
    void type(const QString &text);
    // An empty path closes the log and opens none; false when the file cannot be opened.
    bool openLogFile(const QString &path, bool truncate);
    void clear();
    const QString &text() const { return shown; }
    // Every appended text, as plain text: a receiver that shows it in a page escapes it first.
    void setTextAppended(std::function<void(const QString &)> receiver) { textAppended = std::move(receiver); }

private:
    QString shown;
    QStringList lines;
    QString keys;
    QFile log;
    std::function<void(const QString &)> textAppended;
};
