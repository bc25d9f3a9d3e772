#include "CodeEditWidgetPrompt.h"

#include "CodeEdit.h"

#include <base/core/ProductInformation.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

int CodeEditWidgetPrompt::ask(const QString &heading, const QString &text, const QStringList &buttons, int defaultButton)
{
    if (answers)
        return answers->ask(heading, text, buttons, defaultButton);
    return exec(heading, text, buttons, defaultButton, nullptr);
}

int CodeEditWidgetPrompt::askShowingAgain(const QString &heading, const QString &text, const QStringList &buttons,
                                          int defaultButton, const QString &settingKey)
{
    if (answers)
        return answers->askShowingAgain(heading, text, buttons, defaultButton, settingKey);
    bool showAgain = true;
    const int answer = exec(heading, text, buttons, defaultButton, &showAgain);
    EnvironmentSettings *environment = EnvironmentSettings::current();
    if (EnvironmentPropertyValue *setting = environment ? environment->builtinValue(settingKey) : nullptr)
        if (!showAgain)
            setting->setValue(QStringLiteral("No"));
    return answer;
}

int CodeEditWidgetPrompt::exec(const QString &heading, const QString &text, const QStringList &buttons,
                               int defaultButton, bool *showAgain)
{
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(corvelBrandingName()), QString(), QMessageBox::NoButton, &editor);
    if (showAgain) {
        box.setCheckBox(new QCheckBox(QStringLiteral("&Show this dialog next time")));
        box.checkBox()->setChecked(*showAgain);
    }
    box.setText(QStringLiteral("<b>%1</b>").arg(heading.toHtmlEscaped()));
    box.setInformativeText(text);
    QList<QAbstractButton *> made;
    for (const QString &label : buttons)
        made.append(box.addButton(label, made.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    box.setDefaultButton(static_cast<QPushButton *>(made.value(defaultButton, made.first())));
    box.setEscapeButton(made.last());
    box.exec();
    if (showAgain)
        *showAgain = box.checkBox()->isChecked();
    return made.indexOf(box.clickedButton());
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
    QMessageBox box(QMessageBox::Critical, heading, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
