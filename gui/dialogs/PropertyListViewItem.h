#pragma once
// A row of a property list: one property value, its class's short text in column 0.
#include <gui/lists/AdornedListViewItem.h>

class PropertyValue;

class PropertyListViewItem : public AdornedListViewItem
{
    Q_OBJECT

public:
    static constexpr int Rtti = 4096;

    // The value is not owned: it belongs to its list or its project element.
    PropertyListViewItem(Q3ListView *view, Q3ListViewItem *after, PropertyValue *value, bool showValueState);
    PropertyListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, PropertyValue *value,
                         bool showValueState);

    PropertyValue *propertyValue() const { return value; }
    // The old value is not freed.
    void setPropertyValue(PropertyValue *newValue);
    bool showsValueState() const { return valueState; }

    QString text(int column) const override;
    void setText(int column, const QString &text) override;
    int rtti() const override { return Rtti; }

    // The inherited contributions to a project value, as rich text lines; empty when there are none.
    QString sourcesText() const;

private:
    PropertyValue *value;
    bool valueState;
};
