#pragma once
// The questions and reports of reading and saving a document; the editor answers them with
// message boxes and file dialogs, tests and programs without windows with their own answers.
#include <QString>
#include <QStringList>

class CodeEditDocumentPrompt
{
public:
    // Where a question is put and what it carries besides its text.
    struct Placement {
        enum Parent { Editor, ActiveWindow, MainWindow };
        Parent parent = Editor;
        // Empty: the box's own caption.
        QString caption;
        // The button Escape takes; none when -1.
        int escapeButton = -1;
        // A yes/no setting bound to a "&Show this dialog next time" box: cleared, the setting becomes
        // "No", and while it is "No" the default button is the answer without asking.
        QString showAgainKey;
    };

    virtual ~CodeEditDocumentPrompt() = default;
    // The index of the button chosen, or -1 when the question was closed. Return takes the button
    // at `defaultButton`.
    virtual int ask(const QString &heading, const QString &text, const QStringList &buttons, int defaultButton = 0) = 0;
    // The question as the editor puts it; answers that need no window ignore the placement.
    virtual int askPlaced(const Placement &, const QString &heading, const QString &text, const QStringList &buttons,
                          int defaultButton)
    {
        return ask(heading, text, buttons, defaultButton);
    }
    // Empty when the user cancelled.
    virtual QString saveFileName(const QString &caption, const QString &start, bool confirmOverwrite) = 0;
    virtual void reportFileError(const QString &heading, const QString &text) = 0;
    // A file to read; empty when the user cancelled.
    virtual QString openFileName(const QString &) { return QString(); }
};
