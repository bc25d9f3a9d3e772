#pragma once
// The process-wide string provider while a GUI builder exists: property classes and widgets of the
// lower layers read the GUI definition's texts through it.
#include <settings/StringProvider.h>

class GUIStringProvider : public StringProvider
{
public:
    // The global builder's text for the key; empty while no builder exists.
    QString string(const QString &key) const override;
};
