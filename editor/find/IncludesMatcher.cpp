#include "IncludesMatcher.h"

IncludesMatcher::IncludesMatcher(const QVector<QPair<int, QString>> &includes)
{
    for (const auto &i : includes)
        entries.append({i.first, i.second, i.second.simplified(), QStringLiteral("#include ") + i.second});
}
