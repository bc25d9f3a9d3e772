/*
 * Holds an ordered list of wildcard patterns with their texts, and one style sheet, in
 * function-local statics built at first use.
 */
#include "UrlOverrides.h"

#include <QList>
#include <QPair>
#include <QRegExp>

namespace {

QList<QPair<QString, QString>> &overrides()
{
    static QList<QPair<QString, QString>> list;
    return list;
}

QString &styleSheet()
{
    static QString text;
    return text;
}

} // namespace

namespace UrlOverrides {

void registerOverride(const QString &pattern, const QString &text)
{
    for (auto &entry : overrides()) {
        // Replacing in place keeps the pattern's rank: lookup() takes the earliest registered
        // match.
        if (entry.first == pattern) {
            entry.second = text;
            return;
        }
    }
    overrides().append({pattern, text});
}

bool lookup(const QString &url, QString &text)
{
    for (const auto &entry : overrides()) {
        if (QRegExp(entry.first, Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(url)) {
            text = entry.second;
            return true;
        }
    }
    return false;
}

void clear()
{
    overrides().clear();
}

} // namespace UrlOverrides

QString htmlStyleSheet()
{
    return styleSheet();
}

void setHtmlStyleSheet(const QString &text)
{
    styleSheet() = text;
}
