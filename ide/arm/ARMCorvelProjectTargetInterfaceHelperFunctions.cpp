#include "ARMCorvelProjectTargetInterfaceHelperFunctions.h"

#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>

#include <QApplication>
#include <QInputDialog>

ARMCorvelProjectTargetInterfaceHelperFunctions::ARMCorvelProjectTargetInterfaceHelperFunctions(
    BuildLog *messageLog, BuildLog *log, ElfDwarfFiles *files, Window window)
    : ElfDwarfCorvelProjectTargetInterfaceHelperFunctions(messageLog, log, nullptr, files), window(std::move(window))
{
}

bool ARMCorvelProjectTargetInterfaceHelperFunctions::ask(const QString &text)
{
    return CorvelMessageBox::ask(CorvelMessageBox::Question, QStringLiteral("Target System"), QString(), text,
                                 CorvelDialog::Yes | CorvelDialog::DefaultButton,
                                 CorvelDialog::No | CorvelDialog::EscapeButton) == CorvelDialog::Yes;
}

QString ARMCorvelProjectTargetInterfaceHelperFunctions::chooseItem(const QString &title, const QString &label,
                                                                   const QStringList &items)
{
    bool chosen = false;
    const QString item =
        QInputDialog::getItem(QApplication::activeWindow(), title, label, items, 0, false, &chosen);
    return chosen ? item : QString();
}

void ARMCorvelProjectTargetInterfaceHelperFunctions::terminalWrite(const QString &text)
{
    if (window.terminalWrite)
        window.terminalWrite(text);
}

bool ARMCorvelProjectTargetInterfaceHelperFunctions::runScript(const QString &text, const QString &filePath,
                                                               const QString &)
{
    if (!window.runScript)
        return false;
    window.runScript(text, filePath);
    return true;
}

QStringList ARMCorvelProjectTargetInterfaceHelperFunctions::runScriptWithResult(const QString &text,
                                                                                const QString &filePath,
                                                                                const QStringList &)
{
    runScript(text, filePath, QString());
    return {};
}
