#pragma once
// The small fixed tables of the driver's option handlers: a name as typed and the text it stands for.
#include <QString>
#include <initializer_list>
#include <utility>

using CcfrontNames = std::initializer_list<std::pair<const char *, const char *>>;

// The text that the table gives the typed name, or null.
inline const char *lookUp(CcfrontNames table, const QString &typed)
{
    for (const auto &[text, name] : table)
        if (typed == QLatin1String(text))
            return name;
    return nullptr;
}
