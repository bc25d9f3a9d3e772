#pragma once
// Edits a list setting one entry per line; blank lines are dropped and, unless the class keeps
// them, the entries' surrounding spaces too.
#include "PropertyEditor.h"

class QPathListEdit;

class StringListPropertyEditor : public PropertyEditor
{
    Q_OBJECT
public:
    StringListPropertyEditor(PropertyValue *value, QWidget *parent, const char *name = nullptr);

    QString valueText() const override;
    void createEditingWidget(QGridLayout *grid, int row) override;
    QPathListEdit *listEdit() const { return list; }

protected:
    // For the editors that share this layout but not its geometry or macros.
    StringListPropertyEditor(PropertyValue *value, QWidget *parent, const char *name, const char *geometryName,
                             bool showMacros);

private:
    QPathListEdit *list = nullptr;
};
