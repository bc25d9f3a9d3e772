/*
 * Walks an ordered family list against the installed fonts; pointSize affects only the first
 * entry.
 */
#include "DefaultProportionalFont.h"

#include <QFontDatabase>
#include <QStringList>

#include <utility>

QFont defaultProportionalFont(int pointSize)
{
    // contains() compares whole names with case.
    const QStringList installed = QFontDatabase().families();
    const std::pair<const char *, int> choices[] = {
        {"Segoe UI", pointSize}, {"Application", 10}, {"Sans", 9}, {"Sans Serif", 9}};
    for (const auto &[family, size] : choices)
        if (installed.contains(QLatin1String(family)))
            return QFont(QLatin1String(family), size);
    return QFont();
}
