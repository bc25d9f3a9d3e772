#pragma once
// How an editor widget answers its document's questions: the suite's warning boxes and file dialogs,
// or the answers handed in by a program without a user.
#include <documents/CodeEditDocumentPrompt.h>

class CodeEdit;

class CodeEditWidgetPrompt : public CodeEditDocumentPrompt
{
public:
    explicit CodeEditWidgetPrompt(CodeEdit &editor) : editor(editor) {}

    int ask(const QString &heading, const QString &text, const QStringList &buttons, int defaultButton = 0) override;
    int askPlaced(const Placement &placement, const QString &heading, const QString &text, const QStringList &buttons,
                  int defaultButton) override;
    QString saveFileName(const QString &caption, const QString &start, bool confirmOverwrite) override;
    QString openFileName(const QString &caption) override;
    void reportFileError(const QString &heading, const QString &text) override;
    // Shows the error box of a file error.
    void showFileError(const QString &heading, const QString &text);

    // Takes the questions when set.
    CodeEditDocumentPrompt *answers = nullptr;

private:
    CodeEdit &editor;
};
