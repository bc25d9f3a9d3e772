#pragma once
// Asks for the loader and the load file whose memory to read back and compare.
#include "TargetMemoryFileDialog.h"

class HalvaneCompareTargetDialog : public TargetMemoryFileDialog
{
    Q_OBJECT

public:
    HalvaneCompareTargetDialog(QWidget *parent, TargetInterface *target);

public slots:
    void browse();
    // OK needs a file name.
    void textChanged(const QString &text);
};
