/*
 * Cuts the text at semicolons, each piece at its colons, and sorts the value into text and unit:
 * quoted strings first, then known suffixes, then bare words.
 */
#include "WebViewStyle.h"

#include <QStringList>

namespace {

// A value that opens with the quote and closes it again: the text between them.
bool quoted(const QString &value, QChar quote, WebViewStyleValue &parsed)
{
    if (!value.startsWith(quote))
        return false;
    const int end = value.indexOf(quote, 1);
    if (end < 0)
        return false;
    // For 'Memory Map' the closing quote is at 11, so ten characters from index 1 are taken.
    // parsed changes only on success, which lets the caller try the other quote.
    parsed.text = value.mid(1, end - 1);
    parsed.unit = WebViewStyleValue::String;
    return true;
}

WebViewStyleValue parsedValue(const QString &value)
{
    WebViewStyleValue parsed;
    if (quoted(value, QLatin1Char('\''), parsed) || quoted(value, QLatin1Char('"'), parsed))
        return parsed;
    const QString lower = value.toLower();
    const struct {
        const char *suffix;
        WebViewStyleValue::Unit unit;
    } units[] = {{"em", WebViewStyleValue::Em}, {"px", WebViewStyleValue::Pixels}, {"%", WebViewStyleValue::Percent}};
    for (const auto &unit : units) {
        if (lower.endsWith(QLatin1String(unit.suffix))) {
            // "20EM" becomes "20em" and, two characters shorter, "20" with unit Em.
            parsed.text = lower.left(lower.size() - int(qstrlen(unit.suffix)));
            parsed.unit = unit.unit;
            return parsed;
        }
    }
    // Bare numbers and words such as "none" both end up as Pixels.
    parsed.text = lower;
    parsed.unit = lower == QLatin1String("auto") ? WebViewStyleValue::Auto : WebViewStyleValue::Pixels;
    return parsed;
}

} // namespace

WebViewStyle parseWebViewStyle(const QString &text)
{
    WebViewStyle style;
    for (const QString &declaration : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = declaration.split(QLatin1Char(':'));
        // Only the part up to a second colon counts: "0.5:extra" gives "0.5".
        const QString value = parts.size() > 1 ? parts.at(1).trimmed() : QString();
        style.insert(parts.at(0).trimmed(), parsedValue(value));
    }
    return style;
}
