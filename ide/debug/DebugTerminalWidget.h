#pragma once
// The debug terminal: a text log showing what the debugged program writes, with what the user types
// kept as the program's input (echoed at the end of the log unless echo is off), over the terminal
// model that also keeps the session's log file.
#include <target/terminal/DebugTerminalModel.h>
#include <gui/textlog/TextLogWidget.h>

// Code holding the widget as a Qt object reaches the terminal through qobject_cast.
Q_DECLARE_INTERFACE(DebugTerminalInterface, "DebugTerminalInterface")

class DebugTerminalWidget : public TextLogWidget, public DebugTerminalInterface
{
    Q_OBJECT
    Q_INTERFACES(DebugTerminalInterface)

public:
    explicit DebugTerminalWidget(QWidget *parent);

    // Output of the program: written to the log file first, shown before the pending input.
    void writeText(const QString &text) override;
    QString readLine() override;
    int inputLineCount() override { return model.inputLineCount(); }
    int readChar() override { return model.readChar(); }
    bool hasInput() override { return model.hasInput(); }

    void resetInput() { model.resetInput(); }
    QString takeAllInput() { return model.takeAllInput(); }
    QStringList pendingInput() const { return model.pendingInput(); }
    // An empty path closes the log and opens none; false when the file cannot be opened.
    bool setLogFile(const QString &path, bool overwrite) { return model.openLogFile(path, overwrite); }
    // Whether typed input also shows in the terminal's log.
    void setEcho(bool on) { echoInput = on; }
    DebugTerminalModel &terminalModel() { return model; }

    // SGR sequences that give the following output the colour (0 to 9) or the attribute.
    void setTextColor(int color);
    void setBackgroundColor(int color);
    void setBold(bool on);
    void setUnderline(bool on);

    // Typed or pasted input: kept for the program, echoed, announced by inputAvailable().
    void sendInput(const QString &text);
    void typeCharacter(QChar character) { sendInput(QString(character)); }
    void pasteText(const QString &text) override { sendInput(text); }
    // Anything typed, a complete line or not; the complete lines not yet read.
    bool hasPendingInput() override;
    int completeLineCount() override { return pendingInput().size() - 1; }
    void populateContextMenu(QMenu *menu) override;
    QColor terminalColor(int index, bool bright) const override;

public slots:
    void clear() override;
    void backscrollBufferLinesSettingChanged();
    void highlightLinksSettingChanged();
    void exportToTextEditor();

signals:
    void inputAvailable();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Tab and Backtab are the program's keys, not focus moves.
    bool focusNextPrevChild(bool) override { return false; }

private:
    // The model's output as it arrives (the I/O server's printed expressions too).
    void showOutput(const QString &text);

    DebugTerminalModel model;
    bool echoInput = true;
};
