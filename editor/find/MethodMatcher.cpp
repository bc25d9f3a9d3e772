/*
 * Uses a function's listed text for filtering, display and lookup alike.
 */
#include "MethodMatcher.h"

MethodMatcher::MethodMatcher(CodeEdit *, const QVector<QPair<int, QString>> &methods) : DocumentListMatcher("function")
{
    for (const auto &m : methods)
        entries.append({m.first, m.second, m.second, m.second});
}
