/*
 * Splits and joins command lines, sorts file suffixes into C and C++ kinds, lists text encodings
 * and escapes strings for JSON. The functions keep no state between calls. Suffixes are compared
 * exactly and without their dot, so "cpp" is found but "CPP" and ".cpp" are not.
 */
#include "FileNameClasses.h"

QString quoteIfSpaced(const QString &text)
{
    // Quotes already in the text are left alone, so a caller who has any must escape them first.
    return text.contains(QLatin1Char(' ')) ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

QString joinCommandLine(const QStringList &words)
{
    QStringList quoted;
    // Escaping comes before quoting, or the enclosing quotes would be escaped too. The words `a b`
    // and `x"y` become `"a b" x\"y`. `word` is a copy because replace() changes it in place.
    for (QString word : words)
        quoted << quoteIfSpaced(word.replace(QLatin1Char('"'), QLatin1String("\\\"")));
    return quoted.join(QLatin1Char(' '));
}

QStringList splitCommandLine(const QString &text)
{
    QStringList words;
    QString current;
    // Tells an empty word from no word: `a "" b` gives three words, the middle one empty, while
    // repeated blanks add none.
    bool haveCurrent = false;
    bool quoted = false;
    // An escaped quote goes into the word and also toggles this second kind of grouping, so
    // `-DX=\"a b\"` stays one word, `-DX="a b"`.
    bool escapedQuoted = false;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A backslash before anything else, or at the very end, is an ordinary character: `C:\dir`
        // keeps its own.
        if (c == QLatin1Char('\\') && i + 1 < n && text[i + 1] == QLatin1Char('"')) {
            current += QLatin1Char('"');
            haveCurrent = true;
            ++i;
            escapedQuoted = !escapedQuoted;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            if (quoted)
                haveCurrent = true;
        } else if (quoted || escapedQuoted) {
            current += c;
            haveCurrent = true;
        } else if (c == QLatin1Char(' ')) {
            if (haveCurrent) {
                words.append(current);
                current.clear();
                haveCurrent = false;
            }
        } else {
            current += c;
            haveCurrent = true;
        }
    }
    // The last word has no blank after it to store it. A quote left open simply ends with the
    // text.
    if (haveCurrent)
        words.append(current);
    return words;
}

QStringList cPlusPlusExtensions()
{
    return {QStringLiteral("cpp"), QStringLiteral("cxx"), QStringLiteral("cc"), QStringLiteral("cppm"),
            QStringLiteral("cxxm"), QStringLiteral("ccm"), QStringLiteral("ixx")};
}

QStringList cPlusPlusHeaderExtensions()
{
    return {QStringLiteral("hpp"), QStringLiteral("hxx"), QStringLiteral("hh"), QLatin1String(""),
            QStringLiteral("ipp")};
}

bool isCPlusPlusExtension(const QString &suffix)
{
    return cPlusPlusExtensions().contains(suffix);
}

bool isCPlusPlusHeaderExtension(const QString &suffix)
{
    return cPlusPlusHeaderExtensions().contains(suffix);
}

bool isCFamilyExtension(const QString &suffix)
{
    return suffix == QLatin1String("c") || suffix == QLatin1String("h") || isCPlusPlusExtension(suffix) ||
           isCPlusPlusHeaderExtension(suffix);
}

QStringList textEncodingNames(bool includeDefault, bool withCategories)
{
    QStringList entries;
    if (includeDefault)
        entries << QStringLiteral("Default~~Common");
    entries << QStringLiteral("UTF-8~~Common");
    for (int part : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16})
        entries << QStringLiteral("ISO-8859-%1~~ISO").arg(part);
    for (int page : {850, 866, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258})
        entries << QStringLiteral("CP %1~~Code Pages").arg(page);
    for (const char *name : {"BIG-5", "BIG5-HKSCS", "EUC-JP", "EUC-KR", "GB2312", "GBK", "GB18030", "ISO-2022-JP",
                             "Shift-JIS", "TSCII", "KOI8-R", "KOI8-U", "TIS-620"})
        entries << QString::fromLatin1(name) + QStringLiteral("~~Eastern");
    for (const char *name : {"UTF-16", "Apple Roman", "HP-Roman8"})
        entries << QString::fromLatin1(name) + QStringLiteral("~~Others");
    // Each entry holds the mark, so "UTF-8~~Common" is cut to "UTF-8".
    if (!withCategories)
        for (QString &entry : entries)
            entry.truncate(entry.indexOf(QLatin1String("~~")));
    return entries;
}

void appendEscapedString(QString &out, const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    // `run` is the first character not yet copied. Plain stretches are appended in one piece, when
    // a character needing an escape or the end is reached.
    const QChar *run = text.constData();
    const QChar *end = run + text.size();
    for (const QChar *p = run; p != end; ++p) {
        const ushort u = p->unicode();
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
        out.append(run, int(p - run));
        run = p + 1;
        out.append(QLatin1Char('\\'));
        switch (u) {
        case '"': case '\\': out.append(QChar(u)); break;
        case 0x08: out.append(QLatin1Char('b')); break;
        case 0x0c: out.append(QLatin1Char('f')); break;
        case 0x0a: out.append(QLatin1Char('n')); break;
        case 0x0d: out.append(QLatin1Char('r')); break;
        case 0x09: out.append(QLatin1Char('t')); break;
        default:
            // Other control characters have no short form; raw ones would make the JSON text invalid.
            out.append(QLatin1String("u00"));
            out.append(QLatin1Char(hex[u >> 4]));
            out.append(QLatin1Char(hex[u & 15]));
        }
    }
    out.append(run, int(end - run));
}
