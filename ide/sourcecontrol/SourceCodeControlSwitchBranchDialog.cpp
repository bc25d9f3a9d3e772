/*
 * Asks the provider for its branches while the form is built, then, once the user accepts, drives
 * the provider through up to three requests in a fixed order: delete the current branch, create
 * the typed one, switch. The first refusal is reported and ends the sequence. A null provider
 * gives a form without branches, and accepting it only closes the dialog.
 */
#include "SourceCodeControlSwitchBranchDialog.h"

#include "SourceCodeControlSystemProviderInterface.h"
#include "SourceControl.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelComboBox.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

SourceCodeControlSwitchBranchDialog::SourceCodeControlSwitchBranchDialog(QWidget *parent,
                                                                         SourceCodeControlSystemProviderInterface *provider)
    : CorvelDialog(parent, "SourceCodeControlSettingsDialog", true, "Source Code Control Switch Branch Dialog",
                   QSize(400, 160)),
      provider(provider)
{
    setCaption(QStringLiteral("Source Control"));
    setHeader(QStringLiteral("Switch Branch"));
    std::list<const char *> names;
    // One call gives both answers: the list is filled and the current name returned. The name may
    // be null, as it is from the interface's default, and then the label stays empty. The texts
    // belong to the provider and are turned into QString at once.
    const char *currentName = provider ? provider->getBranches(names) : nullptr;
    current = new QLabel(currentName ? QString::fromLocal8Bit(currentName) : QString(), mainFrame());
    branches = new CorvelComboBox(mainFrame(), "SwitchBranchExisting");
    for (const char *name : names)
        branches->addItem(QString::fromLocal8Bit(name));
    newBranch = new CorvelLineEdit(mainFrame(), "SwitchBranchNew");
    auto *grid = new QGridLayout(mainFrame());
    grid->setContentsMargins(10, 10, 10, 10);
    const std::pair<const char *, QWidget *> rows[] = {
        {"Current Branch:", current}, {"Existing Branch:", branches}, {"Create New Branch:", newBranch}};
    int row = 0;
    for (const auto &[text, field] : rows) {
        auto *label = new QLabel(QLatin1String(text), mainFrame());
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    }
    addButtons(Ok | DefaultButton, Cancel | EscapeButton);
    if (QPushButton *ok = button(Ok))
        ok->setText(QStringLiteral("Switch"));
    deleteCurrent = new QCheckBox(QStringLiteral("&Delete Current Branch"), buttonFrame(true));
    if (auto *buttonRow = qobject_cast<QBoxLayout *>(buttonFrame(true)->layout()))
        buttonRow->insertWidget(0, deleteCurrent);
}

void SourceCodeControlSwitchBranchDialog::accept()
{
    // The fields are still read after this call, so closing must not destroy the dialog's widgets.
    CorvelDialog::accept();
    if (!provider)
        return;
    if (deleteCurrent->isChecked() && !provider->deleteBranch(current->text().toLocal8Bit().constData())) {
        askAfterSourceControlFailure(QStringLiteral("Delete branch failed"));
        return;
    }
    // A refused switch leaves the working copy on the old branch: the user must know before
    // committing there, as for a refused deletion.
    const QByteArray typed = newBranch->text().toLocal8Bit();
    if (!typed.isEmpty() && !provider->createBranch(typed.constData())) {
        askAfterSourceControlFailure(QStringLiteral("Create branch failed"));
        return;
    }
    // A typed name wins over the selected one: with "main" selected and "fix" typed, "fix" is
    // created and switched to; with nothing typed, no branch is created and "main" is the target.
    const QByteArray target = typed.isEmpty() ? branches->currentText().toLocal8Bit() : typed;
    if (!provider->switchToBranch(target.constData()))
        askAfterSourceControlFailure(QStringLiteral("Switch branch failed"));
}
