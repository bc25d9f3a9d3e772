/*
 * Puts the questions that come up while a checked file is opened to the user, as modal message
 * boxes over the active window, and turns the pressed button into a bool. Only Yes counts as
 * consent, so any other result leaves the file or folder alone. The replace question alone hands
 * the setting on; the setting is a borrowed pointer that this class never deletes.
 */
#include "CorvelCheckedFilePrompt.h"

#include <gui/dialogs/CorvelMessageBox.h>

#include <QApplication>
#include <QFileInfo>

namespace {

QWidget *mainWindow()
{
    // Null when no window of the application is active; the box then gets no parent.
    QWidget *active = QApplication::activeWindow();
    return active ? active->window() : nullptr;
}

} // namespace

bool CorvelCheckedFilePrompt::confirmReplace(const QString &name)
{
    // No is both default and escape button, so a hasty Enter or Esc keeps the existing file. The 0
    // fills the third button's place so that the setting can follow it.
    return CorvelMessageBox::ask(CorvelMessageBox::Warning, mainWindow(), QStringLiteral("Warning"),
                                 QStringLiteral("File '%1' exists").arg(QFileInfo(name).fileName()),
                                 QStringLiteral("The file '") + name +
                                     QStringLiteral("' already exists.\n\nDo you want to replace it?"),
                                 CorvelDialog::Yes | CorvelMessageBox::AnswerWhenFalse,
                                 CorvelDialog::No | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton, 0,
                                 replaceSetting) == CorvelDialog::Yes;
}

bool CorvelCheckedFilePrompt::confirmCreateDirectory(const QString &directory)
{
    // Creating a folder destroys nothing, so here Enter means Yes.
    return CorvelMessageBox::ask(CorvelMessageBox::Warning, mainWindow(), QStringLiteral("Warning"),
                                 QStringLiteral("Directory does not exist"),
                                 QStringLiteral("The directory '") + directory +
                                     QStringLiteral("' does not exist.\n\nDo you want to create it?"),
                                 CorvelDialog::Yes | CorvelDialog::DefaultButton,
                                 CorvelDialog::No | CorvelDialog::EscapeButton) == CorvelDialog::Yes;
}

void CorvelCheckedFilePrompt::reportDirectoryNotCreated(const QString &directory)
{
    CorvelMessageBox::ask(CorvelMessageBox::Critical, mainWindow(), QStringLiteral("Error"),
                          QStringLiteral("Can't create directory"),
                          QStringLiteral("Cannot create directory '") + directory + QStringLiteral("'."),
                          CorvelDialog::Ok | CorvelDialog::DefaultButton);
}
