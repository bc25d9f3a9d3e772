#pragma once
// The registers window's tree: unsorted, whole rows focused, the bit-field tool tip on its viewport
// and the combo-box editor of enumerated fields in the value column.
#include <gui/lists/CorvelTreeWidget.h>

class RegistersWindowListView : public CorvelTreeWidget
{
    Q_OBJECT

public:
    explicit RegistersWindowListView(QWidget *parent);
};
