#pragma once
// Asks for the loader, file, format, start address and size of a target memory upload.
#include "TargetMemoryFileDialog.h"

class HalvaneUploadTargetDialog : public TargetMemoryFileDialog
{
    Q_OBJECT

public:
    HalvaneUploadTargetDialog(QWidget *parent, TargetInterface *target);

    QComboBox *fileTypeCombo;
    QLineEdit *addressEdit;
    QLineEdit *sizeEdit;

public slots:
    void browse();
    // OK needs a file name, an address and a size.
    void textChanged(const QString &text);
};
