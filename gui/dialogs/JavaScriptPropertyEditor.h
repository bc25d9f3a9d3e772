#pragma once
// Edits a script setting as lines of text; the stored text keeps its line breaks.
#include "StringListPropertyEditor.h"

class JavaScriptPropertyEditor : public StringListPropertyEditor
{
    Q_OBJECT
public:
    JavaScriptPropertyEditor(PropertyValue *value, QWidget *parent, const char *name = nullptr);

    QString valueText() const override;
};
