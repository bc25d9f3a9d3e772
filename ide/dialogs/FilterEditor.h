#pragma once
// The editor of a folder's "filter": the wildcards chosen from the registered file-type filters
// or typed in.
#include <gui/dialogs/PropertyEditor.h>

class CorvelComboBox;
class QLabel;

class FilterEditor : public PropertyEditor
{
    Q_OBJECT

public:
    // The patterns are the file-type filters the main window registered, in registration order.
    FilterEditor(PropertyValue *value, QWidget *parent, const QStringList &patterns);

    void setPropertyValue(PropertyValue *value) override;
    QString valueText() const override;

    CorvelComboBox *filterBox() const { return filter; }
    QLabel *folderLabel() const { return folder; }

private:
    QLabel *folder;
    CorvelComboBox *filter;
};
