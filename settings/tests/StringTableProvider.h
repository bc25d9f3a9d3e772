#pragma once
// A global string provider over a table of its own, for tests that read setting descriptions and
// widget texts without a GUI builder.
#include <settings/GUIStringTable.h>
#include <settings/StringProvider.h>

class StringTableProvider : public GUIStringTable, public StringProvider
{
public:
    QString string(const QString &key) const override { return lookupString(key); }
};
