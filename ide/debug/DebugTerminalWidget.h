#pragma once
// The debug terminal's view: the target program's output as it arrives, and what the user types
// kept as the program's input (echoed), over the terminal model and its log file.
#include <target/terminal/DebugTerminalModel.h>

#include <QPlainTextEdit>

class QMenu;

class DebugTerminalWidget : public QPlainTextEdit, public DebugTerminalInterface
{
    Q_OBJECT

public:
    explicit DebugTerminalWidget(QWidget *parent);

    // DebugTerminalInterface: written to the log file first, then shown.
    void appendText(const QString &text) override;
    QString readLine() override { return model.readLine(); }
    int linesAvailable() override { return model.linesAvailable(); }
    int readChar() override { return model.readChar(); }
    bool inputAvailable() override { return model.inputAvailable(); }

    // An empty path closes the log and opens none; false when the file cannot be opened.
    bool openLogFile(const QString &path, bool truncate) { return model.openLogFile(path, truncate); }
    // The terminal's own context-menu entries.
    void populateContextMenu(QMenu *menu);
    DebugTerminalModel &terminalModel() { return model; }

public slots:
    void clear();

signals:
    void textAppended(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void show(const QString &text);

    DebugTerminalModel model;
};
