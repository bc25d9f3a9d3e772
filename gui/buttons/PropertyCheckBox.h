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
    PropertyCheckBox(EnvironmentPropertyValue *value, const QString &caption, QWidget *parent);

    EnvironmentPropertyValue *propertyValue() const;

public slots:
    // Signals are blocked meanwhile, so a change that comes from the setting is not written back.
    void propertyChanged();
    // A partly checked box counts as checked.
    void stateChanged(int state);

private:
    QPointer<EnvironmentPropertyValue> value;
};
