#pragma once
// A widget of an options dialog that writes one setting when the dialog applies its pages.
#include <QString>

class PropertyValue;

class PropertyAcceptorInterface
{
public:
    explicit PropertyAcceptorInterface(PropertyValue *value) : settingValue(value) {}
    virtual ~PropertyAcceptorInterface() = default;
    // Writes the widget's value into its setting.
    virtual void acceptProperty() = 0;

protected:
    // The class's long description, the help text the text acceptors offer; empty without a class.
    QString helpText() const;

    PropertyValue *settingValue;
};
