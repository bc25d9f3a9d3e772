#pragma once
// Asks for the start address and byte count of a target memory range to erase, lock or unlock.
#include <gui/dialogs/CorvelDialog.h>

#include <cstdint>

class CorvelLineEdit;

class RangeDialog : public CorvelDialog
{
    Q_OBJECT

public:
    // The name is the caption and, followed by " Target Memory", the header.
    RangeDialog(QWidget *parent, const char *name);

    // True when OK was pressed and both texts evaluated (else HException "invalid start address"
    // or "invalid length"); false when cancelled.
    static bool getRange(QWidget *parent, const QString &caption, uint32_t &start, uint32_t &length);

    CorvelLineEdit *startEdit;
    CorvelLineEdit *lengthEdit;
};
