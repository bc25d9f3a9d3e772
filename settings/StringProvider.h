#pragma once
// The process-wide source of GUI message texts, keyed by an item name, "." and a tag.
// The GUI builder installs the provider over its string table; property classes read through it.
#include <QString>

class StringProvider
{
public:
    virtual ~StringProvider();
    // Empty when the key is unknown.
    virtual QString string(const QString &key) const = 0;

    // Null until a provider is installed; the provider is not owned.
    static StringProvider *global();
    static void setGlobal(StringProvider *provider);
};
