#pragma once
// The questions and reports of reading and saving a document; the editor answers them with
// message boxes and file dialogs, tests and programs without windows with their own answers.
#include <QString>
#include <QStringList>

class CodeEditDocumentPrompt
{
public:
    virtual ~CodeEditDocumentPrompt() = default;
    // The index of the button chosen, or -1 when the question was closed. Return takes the button
    // at `defaultButton`, Escape the last one.
    virtual int ask(const QString &heading, const QString &text, const QStringList &buttons, int defaultButton = 0) = 0;
    // The same question with a "&Show this dialog next time" box bound to the yes/no setting of
    // that key: cleared, the setting becomes "No".
    virtual int askShowingAgain(const QString &heading, const QString &text, const QStringList &buttons,
                                int defaultButton, const QString &)
    {
        return ask(heading, text, buttons, defaultButton);
    }
    // Empty when the user cancelled.
    virtual QString saveFileName(const QString &caption, const QString &start, bool confirmOverwrite) = 0;
    virtual void reportFileError(const QString &heading, const QString &text) = 0;
    // A file to read; empty when the user cancelled.
    virtual QString openFileName(const QString &) { return QString(); }
};
