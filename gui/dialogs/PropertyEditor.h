#pragma once
// The dialog that edits one setting: a heading naming it, the element and configuration of a
// project value, the editing widgets of its kind in a grid, optionally the macros the value may
// use, OK and Cancel, and the property's description; the accepted text is the editor's.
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

    // "$(name)=value" lines of the macros a project value may use, ordered by name.
    static QString macroListText(PropertyValue *value);

public slots:
    void checkSize();

protected:
    // Called by each concrete constructor, once its members can answer.
    void build(bool showMacros, bool addStretch);
    // The short description and a colon, the label of most editing widgets.
    QString propertyLabel() const;

    PropertyValue *edited;
};
