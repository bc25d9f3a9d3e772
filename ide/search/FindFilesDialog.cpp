#include "FindFilesDialog.h"

#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/frames/CorvelFrame.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FindFilesDialog::FindFilesDialog(QWidget *parent)
    : CorvelDialog(parent, "find-files-dialog", true, nullptr, QSize())
{
    setWindowTitle(QStringLiteral("Find in Files"));
    auto *layout = new QVBoxLayout(mainFrame());
    auto *label = new QLabel(QStringLiteral("Fi&nd what:"), mainFrame());
    box = new FindStringComboBox(mainFrame(), "find-files-combo");
    label->setBuddy(box->historyComboBox());
    layout->addWidget(label);
    layout->addWidget(box);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
    connect(box, &FindComboBox::textChanged, this, &FindFilesDialog::findTextChanged);
    findTextChanged(box->historyComboBox()->currentText());
}

void FindFilesDialog::findTextChanged(const QString &text)
{
    button(Ok)->setEnabled(!text.isEmpty());
}

void FindFilesDialog::setFindText(const QString &text)
{
    box->setText(text);
}

void FindFilesDialog::focusFindText()
{
    activateWindow();
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}
