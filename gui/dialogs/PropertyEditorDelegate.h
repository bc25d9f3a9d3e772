#pragma once
// Lets a menu entry edit one property value: it keeps its own copy of the value and stores the
// dialog's text into it when the user accepts.
#include <QObject>

class PropertyValue;

class PropertyEditorDelegate : public QObject
{
    Q_OBJECT
public:
    PropertyEditorDelegate(PropertyValue *value, QObject *parent);
    ~PropertyEditorDelegate() override;

    PropertyValue *propertyValue() const { return value; }

public slots:
    void editProperty();

private:
    PropertyValue *value;
};
