#include "Edit.h"

#include <base/core/FileFunctions.h>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

int askWithMessageBox(const QString &heading, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, heading, text, QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("Save Changes"));
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == yes ? 0 : box.clickedButton() == no ? 1 : box.clickedButton() == cancel ? 2 : -1;
}

} // namespace

std::function<void(Edit *)> Edit::removeFromOpenEditors;
std::function<int(const QString &, const QString &)> Edit::askToSave = askWithMessageBox;

Edit::Edit()
{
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
    if (answer == 0)
        return save() ? 1 : -1;
    return answer == 1 ? 0 : -1;
}
