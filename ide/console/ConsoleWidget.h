#pragma once
// A text log whose last line is an input line: a prompt and the text being typed, edited with the
// console's own keys, with a history of submitted lines kept in a setting and Tab completion.
// Return emits inputReady; the owner writes the answer and starts the next input.
#include <gui/textlog/TextLogWidget.h>

#include <QPointer>
#include <QStringList>

class AutocompleteInterface;
class CorvelListBox;
class CorvelPopupMenu;
class EnvironmentPropertyValue;
class Q3PopupMenu;
class QContextMenuEvent;

class ConsoleWidget : public TextLogWidget
{
    Q_OBJECT

public:
    // Neither the setting nor the completion source is owned; both may be null.
    ConsoleWidget(QWidget *parent, EnvironmentPropertyValue *historySetting, AutocompleteInterface *autocomplete);
    ~ConsoleWidget() override;

    // Only while input is active; the last line becomes prompt + text, the caret at the cursor.
    void setInput(const QString &text, int cursor);
    // Printable ASCII goes in (or over, in overwrite mode), a carriage return submits.
    void typeCharacter(QChar character);
    void submitInput();
    // Submitting then adds a line feed after the input line; on by default.
    void setEchoNewline(bool on) { echoNewline = on; }
    // Each character typed in turn, so pasted line feeds vanish and a carriage return submits.
    virtual void pasteText(const QString &text);

    bool isInputActive() const { return inputActive; }
    int inputCursor() const { return cursor; }
    QString prompt() const { return promptText; }
    QStringList history() const { return entries; }
    bool isHistoryEmpty() const { return entries.isEmpty(); }
    int historyIndex() const { return index; }
    bool isOverwrite() const { return overwrite; }
    // The latest completion popup; null before the first.
    CorvelListBox *completionList() const;
    void closeCompletionPopup();
    // The top-left corner of the caret's character cell.
    QPoint caretPoint() const;

public slots:
    void startInput(const QString &prompt);
    void startInput() { startInput(QString()); }
    void lineStart();
    void lineEnd();
    void del();
    void deleteBack();
    void overwriteToggle();
    void addHistoryMenu(Q3PopupMenu *menu);
    void clear() override;
    void setInputString(const QString &text);
    QString inputString() const { return input; }
    void historySelected(int i);
    void completionSelected(const QString &text);

signals:
    void inputReady(const QString &text);

protected:
    // What goes into the input: printable ASCII.
    static bool isPrintable(QChar c);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    // A separator and the history submenu, when there is a history.
    void addHistorySection(CorvelPopupMenu *menu);
    // Without shortcut texts, at the event's position with its first entry active; then deleted.
    void runContextMenu(CorvelPopupMenu *menu, QContextMenuEvent *event);

private:
    void complete();
    void openCompletionList(const QStringList &candidates);

    bool inputActive = false;
    int cursor = 0;
    int index = -1;
    QString promptText;
    QString input;
    QStringList entries;
    bool overwrite = false;
    bool echoNewline = true;
    bool popupArmed = false;
    QPointer<CorvelListBox> completions;
    AutocompleteInterface *autocomplete;
    int wordStart = -1;
    EnvironmentPropertyValue *historySetting;
};
