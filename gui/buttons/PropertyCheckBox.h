#pragma once
// A check box that shows a Yes/No setting and stores every click in it at once, following changes
// made elsewhere (another dialog bound to the same setting).
#include <QCheckBox>
#include <QPointer>

class EnvironmentPropertyValue;

class PropertyCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    // Without a setting the box is a plain check box.
    PropertyCheckBox(EnvironmentPropertyValue *value, const QString &text, QWidget *parent);

    EnvironmentPropertyValue *propertyValue() const;

private:
    void propertyChanged();

    QPointer<EnvironmentPropertyValue> value;
};
