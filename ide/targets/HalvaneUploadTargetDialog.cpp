/*
 * Sets up the upload form of the memory file dialog, adding format, address and size rows to the
 * file row and enabling OK from the three text fields together.
 */
#include "HalvaneUploadTargetDialog.h"

#include <gui/frames/CorvelFrame.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

HalvaneUploadTargetDialog::HalvaneUploadTargetDialog(QWidget *parent, TargetInterface *target)
    : TargetMemoryFileDialog(parent, target, QStringLiteral("Upload Target Memory"))
{
    setCaption(QStringLiteral("Upload"));
    addFileRow(QStringLiteral("Upload File Name"), QStringLiteral("The filename to upload memory to."));
    fileTypeCombo = new QComboBox(mainFrame());
    // The combo selects its first item by itself, so Binary at index 0 is the format unless the
    // user changes it.
    fileTypeCombo->addItems({"Binary", "Intel Hex", "Hex", "TI Hex", "Motorola S-Record"});
    addRow(QStringLiteral("Upload File Type"), fileTypeCombo);
    addressEdit = new QLineEdit(mainFrame());
    addressEdit->setWhatsThis(QStringLiteral("The start address of memory to upload."));
    addRow(QStringLiteral("Address"), addressEdit);
    sizeEdit = new QLineEdit(mainFrame());
    sizeEdit->setWhatsThis(QStringLiteral("The number of bytes of memory to upload."));
    addRow(QStringLiteral("Size"), sizeEdit);
    addOkCancel();
    for (QLineEdit *edit : {fileNameEdit, addressEdit, sizeEdit})
        connect(edit, &QLineEdit::textChanged, this, &HalvaneUploadTargetDialog::textChanged);
}

void HalvaneUploadTargetDialog::browse()
{
    // A save dialog, since the file is to be written: it accepts a name that does not exist yet.
    takeChosenFile(QFileDialog::getSaveFileName(this, QStringLiteral("Save File"), QString(), QString()));
}

void HalvaneUploadTargetDialog::textChanged(const QString &)
{
    // The slot serves three edits and cannot tell which one changed, so it ignores its argument
    // and reads them all. The address and size are not parsed here.
    buttonAt(0)->setEnabled(!fileNameEdit->text().isEmpty() && !addressEdit->text().isEmpty() &&
                            !sizeEdit->text().isEmpty());
}
