/*
 * Holds the behaviour that editors share: following the file's write permission, asking before
 * changes are lost, and leaving the open-editor registry on destruction. The registry and the
 * question are reached through static hooks, so this layer needs no main window.
 */
#include "Edit.h"

#include <base/core/FileFunctions.h>
#include <gui/dialogs/CorvelMessageBox.h>

#include <QApplication>
#include <QFileInfo>

namespace {

int askWithMessageBox(const QString &heading, const QString &text)
{
    const int answer = CorvelMessageBox::ask(CorvelMessageBox::Warning, QApplication::activeWindow(), QString(), heading,
                                             text, CorvelDialog::Yes | CorvelDialog::DefaultButton, CorvelDialog::No,
                                             CorvelDialog::Cancel | CorvelDialog::EscapeButton);
    // Translates the buttons to the indexes askToSave promises: 0 for Yes, 1 for No, 2 for Cancel,
    // and -1 for anything else.
    return answer == CorvelDialog::Yes ? 0 : answer == CorvelDialog::No ? 1 : answer == CorvelDialog::Cancel ? 2 : -1;
}

} // namespace

std::function<void(Edit *)> Edit::removeFromOpenEditors;
std::function<int(const QString &, const QString &)> Edit::askToSave = askWithMessageBox;

Edit::Edit()
{
    // The static local makes the registration run once, with the first editor created.
    static const int registered = qRegisterMetaType<Edit *>();
    Q_UNUSED(registered)
}

Edit::~Edit()
{
    if (removeFromOpenEditors)
        removeFromOpenEditors(this);
}

void Edit::refreshReadOnlyState()
{
    const QFileInfo info(filePath().toString());
    if (info.exists())
        setReadOnly(QTx::isWritableFile(info.filePath()) ? Editable : FileNotWritable, false);
}

int Edit::maybeSave()
{
    if (!isModified())
        return 1;
    const QString path = filePath().toString();
    const int answer = askToSave(QStringLiteral("File %1 is modified").arg(QFileInfo(path).fileName()),
                                 QStringLiteral("Do you want to save the changes made to %1?").arg(path));
    // A failed save counts as cancel, so the caller does not go on and lose the changes.
    if (answer == 0)
        return save() ? 1 : -1;
    return answer == 1 ? 0 : -1;
}
