#pragma once
// A row of a property list: one property value, its class's short text in column 0 and the
// value, formatted by type, with a tag telling where a project value comes from, in column 1.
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
    ~PropertyListViewItem() override;

    PropertyValue *propertyValue() const { return value; }
    // The old value is not freed.
    void setPropertyValue(PropertyValue *newValue);
    bool showsValueState() const { return valueState; }
    const QString &confirmedPublicConfiguration() const { return confirmedConfiguration; }

    QString text(int column) const override;
    void setText(int column, const QString &text) override;
    void setup() override;
    int rtti() const override { return Rtti; }
    int width(const QFontMetrics &fm, const Q3ListView *view, int column) const override;
    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    QString adornmentText(int column, int part) const override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;
    void createEditors() override;

    // The value as column 1 shows it: formatted by type, with its unit; "None" stands for empty.
    QString settingText() const;
    // The inherited contributions to a project value, as rich text lines; empty when there are none.
    QString sourcesText() const;

public slots:
    // Sets the text after making sure the user means to set it in a public configuration.
    void setValue(PropertyValue *target, const QString &text);
    void setValue(const QString &text);
    void setValue() override;
    void editProperty() override;
    void editPropertyUsingDialog();

private:
    bool maySetIn(PropertyValue *target);
    void showValueInEditor();

    PropertyValue *value;
    QString confirmedConfiguration;
    bool valueState;
};
