#pragma once
// Asks for the slice of an array a variable view lists: the start element and the element count.
#include "ElementRowsDialog.h"

class ArrayStartSizeDialog : public ElementRowsDialog
{
    Q_OBJECT

public:
    ArrayStartSizeDialog(QWidget *parent, unsigned start, unsigned count)
        : ElementRowsDialog(parent, "Array Start Size Dialog", QStringLiteral("Array Slice"),
                            QStringLiteral("Specify Array Slice"),
                            {{QStringLiteral("Start Element"), QStringLiteral("The start element of the array slice."), start},
                             {QStringLiteral("Number Of Elements"),
                              QStringLiteral("The number of elements of the array slice."), count}})
    {
    }
    // The start element; the number of elements goes to count.
    unsigned result(unsigned &count) const
    {
        count = number(1);
        return number(0);
    }
};
