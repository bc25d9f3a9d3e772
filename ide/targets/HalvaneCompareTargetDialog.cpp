/*
 * Sets up the compare form of the memory file dialog, with a single file row, an open-file chooser
 * behind browse, and an OK button that follows the text of the file name.
 */
#include "HalvaneCompareTargetDialog.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

HalvaneCompareTargetDialog::HalvaneCompareTargetDialog(QWidget *parent, TargetInterface *target)
    : TargetMemoryFileDialog(parent, target, QStringLiteral("Compare Target Memory"))
{
    setCaption(QStringLiteral("Compare"));
    addFileRow(QStringLiteral("Compare File Name"), QStringLiteral("The filename to compare memory to."));
    addOkCancel();
    connect(fileNameEdit, &QLineEdit::textChanged, this, &HalvaneCompareTargetDialog::textChanged);
}

void HalvaneCompareTargetDialog::browse()
{
    takeChosenFile(QFileDialog::getOpenFileName(this, QStringLiteral("Compare File"), QString(), QString()));
}

void HalvaneCompareTargetDialog::textChanged(const QString &text)
{
    // Emptiness is the whole test: whether the file exists is not looked at here.
    buttonAt(0)->setEnabled(!text.isEmpty());
}
