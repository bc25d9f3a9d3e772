#pragma once
// The editor of the debugger's floating-point display format: a conversion and a precision,
// written back as "%." precision and the conversion letter.
#include <gui/dialogs/PropertyEditor.h>

class CorvelComboBox;

class FloatingPointFormatEditor : public PropertyEditor
{
    Q_OBJECT

public:
    FloatingPointFormatEditor(PropertyValue *value, QWidget *parent);

    void setPropertyValue(PropertyValue *value) override;
    QString valueText() const override;
    // Reads a printf directive such as "%g" or "%.6f"; a malformed one reads as general, precision 9.
    void setFormatText(const QString &text);

    CorvelComboBox *formatBox() const { return format; }
    CorvelComboBox *precisionBox() const { return precision; }

private:
    CorvelComboBox *format;
    CorvelComboBox *precision;
};
