#include "TextTransforms.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace QTx {

namespace {

// Builds a text from an input with some spans replaced; when no span was replaced the
// input itself comes back, sharing its data.
class SpanReplacer
{
public:
    explicit SpanReplacer(const QString &text) : text(text) {}

    template <class Replacement>
    void replace(int from, int end, const Replacement &replacement)
    {
        result.append(text.midRef(copied, from - copied)).append(replacement);
        copied = end;
        replaced = true;
    }
    void remove(int from, int end) { replace(from, end, QLatin1String()); }

    QString finish()
    {
        if (!replaced)
            return text;
        result.append(text.midRef(copied));
        return result;
    }

private:
    const QString &text;
    QString result;
    int copied = 0;
    bool replaced = false;
};

const char *entityFor(QChar c, bool withMiddleDot)
{
    switch (c.unicode()) {
    case '"':
        return "&quot;";
    case '&':
        return "&amp;";
    case '\'':
        return "&apos;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case 0x00B7:
        return withMiddleDot ? "&middot;" : nullptr;
    default:
        return nullptr;
    }
}

QString escapeEntities(const QString &text, bool withMiddleDot)
{
    SpanReplacer out(text);
    for (int i = 0; i < text.size(); ++i) {
        if (const char *entity = entityFor(text[i], withMiddleDot))
            out.replace(i, i + 1, QLatin1String(entity));
    }
    return out.finish();
}

QChar characterForEntity(const QStringRef &name)
{
    static const struct {
        const char *name;
        ushort character;
    } entities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}, {"middot", 0x00B7}};
    for (const auto &entity : entities) {
        if (name == QLatin1String(entity.name))
            return QChar(entity.character);
    }
    return QChar();
}

// Expands one text; `active` holds the names whose values are being expanded around it.
void expandInto(QString &out, const QString &text, const QMap<QString, QString> &map, bool singleLevel, QStringList &active)
{
    int i = 0;
    while (i < text.size()) {
        const int dollar = text.indexOf(QLatin1Char('$'), i);
        if (dollar < 0 || dollar + 1 >= text.size()) {
            out.append(text.midRef(i));
            return;
        }
        out.append(text.midRef(i, dollar - i));
        const QChar next = text[dollar + 1];
        if (next == QLatin1Char('$')) {
            out.append(QLatin1Char('$'));
            i = dollar + 2;
        } else if (next == QLatin1Char('(')) {
            const int close = text.indexOf(QLatin1Char(')'), dollar + 2);
            if (close < 0)
                return;
            const QString name = text.mid(dollar + 2, close - dollar - 2);
            const QString value = map.value(name);
            if (singleLevel) {
                out.append(value);
            } else if (!active.contains(name)) {
                active.append(name);
                expandInto(out, value, map, singleLevel, active);
                active.removeLast();
            }
            i = close + 1;
        } else {
            out.append(QLatin1Char('$'));
            i = dollar + 1;
        }
    }
}

} // namespace

QString escapeXML(const QString &text)
{
    return escapeEntities(text, true);
}

QString escapeXMLMarkup(const QString &text)
{
    return escapeEntities(text, false);
}

QString decodeXMLEntities(const QString &text)
{
    SpanReplacer out(text);
    int i = 0;
    for (;;) {
        const int amp = text.indexOf(QLatin1Char('&'), i);
        const int semicolon = amp < 0 ? -1 : text.indexOf(QLatin1Char(';'), amp + 1);
        if (semicolon < 0)
            break;
        const QChar c = characterForEntity(text.midRef(amp + 1, semicolon - amp - 1));
        if (!c.isNull())
            out.replace(amp, semicolon + 1, c);
        i = semicolon + 1;
    }
    return out.finish();
}

QString stripTags(const QString &text)
{
    SpanReplacer out(text);
    int i = 0;
    for (;;) {
        const int open = text.indexOf(QLatin1Char('<'), i);
        const int close = open < 0 ? -1 : text.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            break;
        out.remove(open, close + 1);
        i = close + 1;
    }
    return out.finish();
}

QString stripAnsiEscapes(const QString &text)
{
    const QString introducer = QStringLiteral("\x1b[");
    SpanReplacer out(text);
    int from = 0;
    for (;;) {
        const int escape = text.indexOf(introducer, from);
        if (escape < 0)
            break;
        int end;
        if (escape + 2 < text.size() && text[escape + 2] == QLatin1Char('K')) {
            end = escape + 3;
        } else {
            const int m = text.indexOf(QLatin1Char('m'), escape + 2);
            if (m < 0) {
                from = escape + 2;
                continue;
            }
            end = m + 1;
        }
        out.remove(escape, end);
        from = end;
    }
    return out.finish();
}

QString expandMacros(const QString &text, const QMap<QString, QString> &map, bool singleLevel)
{
    QString out;
    QStringList active;
    expandInto(out, text, map, singleLevel, active);
    return out;
}

QList<QRegExp> wildcardList(const QString &filter)
{
    QList<QRegExp> patterns;
    const QChar separator = !filter.contains(QLatin1Char(';')) && filter.contains(QLatin1Char(' ')) ? QLatin1Char(' ')
                                                                                                     : QLatin1Char(';');
    for (const QString &piece : filter.split(separator, Qt::SkipEmptyParts))
        patterns.append(QRegExp(piece.trimmed(), Qt::CaseSensitive, QRegExp::Wildcard));
    return patterns;
}

bool matchesAnyWildcard(const QList<QRegExp> &patterns, const QString &text)
{
    return std::any_of(patterns.begin(), patterns.end(), [&text](const QRegExp &pattern) { return pattern.exactMatch(text); });
}

unsigned editDistance(const QString &first, const QString &second, bool caseSensitive)
{
    const QString a = caseSensitive ? first : first.toLower();
    const QString b = caseSensitive ? second : second.toLower();
    // Two rows of the classic matrix: each row needs only the one above it.
    std::vector<unsigned> previous(size_t(b.size()) + 1), current(previous.size());
    for (size_t j = 0; j < previous.size(); ++j)
        previous[j] = unsigned(j);
    for (int i = 1; i <= a.size(); ++i) {
        current[0] = unsigned(i);
        for (int j = 1; j <= b.size(); ++j) {
            const unsigned substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous.back();
}

bool isIdentifierCharacter(QChar c)
{
    return c.isLetter() || c.isDigit() || c == QLatin1Char('_');
}

} // namespace QTx
