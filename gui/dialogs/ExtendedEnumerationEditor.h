#pragma once
// Edits an enumeration setting with many values (devices, for example) in a searchable list grouped
// under category titles; a title is no value, so OK, Return and Enter work only on a value row.
#include "PropertyEditor.h"

class Q3Accel;
class Q3ListBox;
class TargetSelectionWidget;

class ExtendedEnumerationEditor : public PropertyEditor
{
    Q_OBJECT
public:
    ExtendedEnumerationEditor(PropertyValue *value, QWidget *parent, const char *name = nullptr);

    QString valueText() const override;
    void createEditingWidget(QGridLayout *grid, int row) override;
    Q3ListBox *listBox() const;
    TargetSelectionWidget *selectionWidget() const { return selection; }
    Q3Accel *accelerator() const { return accel; }

public slots:
    void listBoxCurrentChanged(int index);

private:
    TargetSelectionWidget *selection = nullptr;
    Q3Accel *accel = nullptr;
};
