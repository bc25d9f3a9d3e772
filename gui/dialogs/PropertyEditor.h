#pragma once
// The dialog that edits one setting: a heading naming it, the editing widgets of its kind in a
// grid, OK and Cancel; the accepted text is what the concrete editor reports.
#include "CorvelDialog.h"

class PropertyValue;
class QGridLayout;

class PropertyEditor : public CorvelDialog
{
    Q_OBJECT
public:
    // Without a geometry name the size is remembered under the property's name.
    PropertyEditor(PropertyValue *value, QWidget *parent, const char *name, const char *geometryName = nullptr);

    virtual void setPropertyValue(PropertyValue *value) { edited = value; }
    virtual QString valueText() const = 0;
    virtual void createEditingWidget(QGridLayout *grid, int row);
    PropertyValue *propertyValue() const { return edited; }
    void setHeading(const QString &text);

protected:
    // Called by each concrete constructor, once its members can answer.
    void build(bool addStretch);

    PropertyValue *edited;
};
