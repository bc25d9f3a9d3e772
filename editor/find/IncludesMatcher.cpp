/*
 * Filters on the raw include target, shows it simplified, and looks for the directive in the
 * editor.
 */
#include "IncludesMatcher.h"

IncludesMatcher::IncludesMatcher(CodeEdit *, const QVector<QPair<int, QString>> &includes)
    : DocumentListMatcher("FileTypeHeader")
{
    for (const auto &i : includes)
        entries.append({i.first, i.second, i.second.simplified(), QStringLiteral("#include ") + i.second});
}
