#include "MethodMatcher.h"

MethodMatcher::MethodMatcher(const QVector<QPair<int, QString>> &methods)
{
    for (const auto &m : methods)
        entries.append({m.first, m.second, m.second, m.second});
}
