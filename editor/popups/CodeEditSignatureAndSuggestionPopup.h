#pragma once
// The one pop-up below the word being typed: the signature of the call being typed with buttons
// that step through its overloads, the completion suggestions, and a one-line message. Each part
// shows or hides by itself; keys that reach the pop-up go on to its editor.
#include <QFrame>
#include <QPair>
#include <QVector>

class CodeEdit;
class CodeEditSuggestion;
class CorvelListWidget;
class CorvelToolButton;
class MessageLabel;
class QLabel;
class QListWidgetItem;

class CodeEditSignatureAndSuggestionPopup : public QFrame
{
    Q_OBJECT

public:
    // A signature: the label that recognises it again, and the rich text shown.
    using Signature = QPair<QString, QString>;
    static constexpr int MaximumRows = 100;
    static constexpr int VisibleRows = 10;

    explicit CodeEditSignatureAndSuggestionPopup(CodeEdit *editor);

    CodeEdit *editor() const { return edit; }
    // Back to what a new pop-up shows (nothing), for a pop-up taken up again after its dismissal.
    void clearContents();
    // Takes every suggestion: the first MaximumRows become rows, the others are deleted.
    void setSuggestions(const QList<CodeEditSuggestion *> &suggestions);
    void setSignatures(const QVector<Signature> &signatures);
    void setMessage(const QString &text);
    void selectSignature(int index);

    bool isSuggestionListVisible() const;
    bool isSignatureVisible() const;
    bool isMessageVisible() const;
    bool isEmpty() const;
    bool hasCurrentSuggestion() const;
    // The current row's suggestion; without a current row null, or with orFirst row 0's.
    CodeEditSuggestion *currentSuggestion(bool orFirst) const;
    CorvelListWidget *suggestionList() const { return list; }
    int shownSignature() const { return signatureIndex; }
    // The rich text of the signature shown.
    QString shownSignatureText() const;
    QString signatureCounterText() const;
    bool canStepSignatures() const;

public slots:
    void cursorDown();
    void cursorUp();
    void pageDown();
    void pageUp();
    void home();
    void end();
    void nextSignature();
    void previousSignature();
    void suggestionDoubleClicked(QListWidgetItem *item);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Moves the current row by delta, wrapping; from no current row down starts before row 0 and
    // up after the last row.
    void stepRows(int delta);

    CodeEdit *edit;
    CorvelListWidget *list;
    MessageLabel *message;
    QWidget *header;
    CorvelToolButton *nextButton;
    CorvelToolButton *previousButton;
    QLabel *counter;
    QLabel *signatureLabel;
    QVector<Signature> signatures;
    int signatureIndex = -1;
    int eventDepth = 0;
};

// The application's one pop-up; null when none exists.
CodeEditSignatureAndSuggestionPopup *editorCompletionPopup();
// Creates the pop-up for the editor unless one exists (which then keeps its editor).
void ensureEditorCompletionPopup(CodeEdit *editor);
// Shows the pop-up below the start of the word at the caret; dismisses it when nothing is left to show.
void placeEditorCompletionPopup(CodeEdit *editor);
void clearEditorSuggestions();
void clearEditorSignatures();
