/*
 * Puts the document's questions to the user through message boxes and file dialogs, unless another
 * prompt is set in answers, which then takes them instead. ask() goes through askPlaced() with a
 * default placement; askPlaced() turns button captions into dialog codes and the returned code
 * back into an index. File errors take a longer way: reportFileError() hands them to the editor,
 * while showFileError() displays them or passes them on to answers.
 */
#include "CodeEditWidgetPrompt.h"

#include "CodeEdit.h"

#include <gui/dialogs/CorvelMessageBox.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QFileDialog>

int CodeEditWidgetPrompt::ask(const QString &heading, const QString &text, const QStringList &buttons, int defaultButton)
{
    if (answers)
        return answers->ask(heading, text, buttons, defaultButton);
    return askPlaced(Placement(), heading, text, buttons, defaultButton);
}

int CodeEditWidgetPrompt::askPlaced(const Placement &placement, const QString &heading, const QString &text,
                                    const QStringList &buttons, int defaultButton)
{
    if (answers)
        return answers->askPlaced(placement, heading, text, buttons, defaultButton);
    // The setting stays null without an environment or a key, and the box is then asked without
    // one.
    EnvironmentSettings *environment = EnvironmentSettings::current();
    PropertyValue *setting = environment && !placement.showAgainKey.isEmpty()
                                 ? environment->builtinValue(placement.showAgainKey)
                                 : nullptr;
    // The box knows its buttons by their codes; each label here is the caption of one of them.
    int values[3] = {};
    QList<int> codes;
    for (int i = 0; i < buttons.size() && i < 3; ++i) {
        int code = 1;
        // Tries the codes upwards from 1, so a label has to be spelled exactly as buttonCaption()
        // gives it.
        while (code <= CorvelDialog::LastButtonKind && CorvelDialog::buttonCaption(code) != buttons[i])
            ++code;
        // The list keeps the bare code, without the flags added to values[i], because the answer
        // is looked up in it: if the second label's code comes back, the result is 1.
        codes.append(code);
        values[i] = code;
        if (i == defaultButton)
            values[i] |= CorvelDialog::DefaultButton | (setting ? CorvelMessageBox::AnswerWhenFalse : 0);
        if (i == placement.escapeButton)
            values[i] |= CorvelDialog::EscapeButton;
    }
    QWidget *parent = placement.parent == Placement::Editor         ? &editor
                      : placement.parent == Placement::ActiveWindow ? QApplication::activeWindow()
                                                                    : nullptr;
    const int answer = CorvelMessageBox::ask(CorvelMessageBox::Warning, parent, placement.caption, heading, text,
                                             values[0], values[1], values[2], setting);
    // Zero and a code that is not in the list both give -1.
    return answer ? codes.indexOf(answer) : -1;
}

QString CodeEditWidgetPrompt::saveFileName(const QString &caption, const QString &start, bool confirmOverwrite)
{
    if (answers)
        return answers->saveFileName(caption, start, confirmOverwrite);
    return QFileDialog::getSaveFileName(&editor, caption, start, QString(), nullptr,
                                        confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
}

QString CodeEditWidgetPrompt::openFileName(const QString &caption)
{
    if (answers)
        return answers->openFileName(caption);
    return QFileDialog::getOpenFileName(&editor, caption);
}

void CodeEditWidgetPrompt::reportFileError(const QString &heading, const QString &text)
{
    editor.reportFileError(heading, text);
}

void CodeEditWidgetPrompt::showFileError(const QString &heading, const QString &text)
{
    if (answers) {
        answers->reportFileError(heading, text);
        return;
    }
    // One button carries both flags, so Return and Escape lead to the same answer.
    CorvelMessageBox::ask(CorvelMessageBox::Critical, QApplication::activeWindow(), QString(), heading, text,
                          CorvelDialog::Ok | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton);
}
