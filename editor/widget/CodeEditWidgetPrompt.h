#pragma once
// How an editor widget answers its document's questions: message boxes and file dialogs over the
// editor, or the answers handed in by a program without a user.
#include <documents/CodeEditDocumentPrompt.h>

class CodeEdit;

class CodeEditWidgetPrompt : public CodeEditDocumentPrompt
{
public:
    explicit CodeEditWidgetPrompt(CodeEdit &editor) : editor(editor) {}

    int ask(const QString &heading, const QString &text, const QStringList &buttons, int defaultButton = 0) override;
    int askShowingAgain(const QString &heading, const QString &text, const QStringList &buttons, int defaultButton,
                        const QString &settingKey) override;
    QString saveFileName(const QString &caption, const QString &start, bool confirmOverwrite) override;
    QString openFileName(const QString &caption) override;
    void reportFileError(const QString &heading, const QString &text) override;
    // Shows the error box of a file error.
    void showFileError(const QString &heading, const QString &text);

    // Takes the questions when set.
    CodeEditDocumentPrompt *answers = nullptr;

private:
    // The warning box over the editor; with a show-again box, starting from and left in `showAgain`, when given.
    int exec(const QString &heading, const QString &text, const QStringList &buttons, int defaultButton,
             bool *showAgain);

    CodeEdit &editor;
};
