#pragma once
// Asks how many elements a variable view lists behind a pointer.
#include "ElementRowsDialog.h"

class PointerSizeDialog : public ElementRowsDialog
{
    Q_OBJECT

public:
    PointerSizeDialog(QWidget *parent, unsigned count)
        : ElementRowsDialog(parent, "Pointer Size Dialog", QStringLiteral("Array Size"), QStringLiteral("Specify Array Size"),
                            {{QStringLiteral("Number Of Elements"), QStringLiteral("The number of elements of the array."),
                              count}})
    {
    }
    unsigned count() const { return number(0); }
};
