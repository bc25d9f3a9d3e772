#include "BoundedDomContent.h"

#include "XMLParser.h"

#include <QDomDocument>
#include <QIODevice>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace {
// The bounded reader reads 8-bit text; a file in UTF-16 or UTF-32, which Qt's reader takes by its
// byte order mark, is handed over as UTF-8.
QByteArray eightBitText(const QByteArray &text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        return text.mid(3);
    if (QTextCodec *codec = QTextCodec::codecForUtfText(text, nullptr))
        return codec->toUnicode(text).toUtf8();
    return text;
}

// Where a text's markup nests, read leniently: every start tag that is not empty opens a level,
// every end tag closes one, and comments, CDATA sections, instructions and the document type
// hold none. Qt's reader stops at its first fault, and up to it reads the markup as this does, so
// the deepest level counted here bounds the deepest it reaches.
class NestingScan
{
public:
    explicit NestingScan(const QByteArray &text) : p(text.constData()), end(p + text.size()) {}

    // False when an element opens deeper than kMaxDepth, with that start tag's line and column.
    bool run()
    {
        while (p < end) {
            if (*p != '<') {
                step();
                continue;
            }
            const int openLine = line, openColumn = column;
            if (startsWith("<!--"))
                skipPast("-->");
            else if (startsWith("<![CDATA["))
                skipPast("]]>");
            else if (startsWith("<?"))
                skipPast("?>");
            else if (startsWith("<!"))
                skipDocumentType();
            else if (startsWith("</")) {
                skipTag();
                if (depth > 0)
                    --depth;
            } else if (skipTag() && p[-2] != '/') {
                if (++depth > int(XMLParser::kMaxDepth)) {
                    line = openLine;
                    column = openColumn;
                    return false;
                }
                deepest = std::max(deepest, depth);
            }
        }
        return true;
    }

    int line = 1;
    int column = 1;
    int deepest = 0;

private:
    bool startsWith(const char *prefix) const
    {
        const size_t length = std::strlen(prefix);
        return size_t(end - p) >= length && std::memcmp(p, prefix, length) == 0;
    }

    // Columns count characters, as Qt's reader does: a UTF-8 sequence is one.
    void step()
    {
        if (*p == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) {
            ++column;
        }
        ++p;
    }

    void skipPast(const char *close)
    {
        while (p < end && !startsWith(close))
            step();
        for (size_t i = std::strlen(close); i > 0 && p < end; --i)
            step();
    }

    void skipQuoted()
    {
        const char quote = *p;
        step();
        while (p < end && *p != quote)
            step();
        if (p < end)
            step();
    }

    // Up to the tag's own ">", past quoted attribute values; true when there is one.
    bool skipTag()
    {
        step();
        while (p < end && *p != '>') {
            if (*p == '"' || *p == '\'')
                skipQuoted();
            else
                step();
        }
        if (p == end)
            return false;
        step();
        return true;
    }

    // The declaration with its internal subset, whose declarations may quote "]" and ">".
    void skipDocumentType()
    {
        step();
        int brackets = 0;
        while (p < end) {
            if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<?")) {
                skipPast("?>");
            } else if (*p == '"' || *p == '\'') {
                skipQuoted();
            } else {
                const char c = *p;
                step();
                if (c == '[')
                    ++brackets;
                else if (c == ']' && brackets > 0)
                    --brackets;
                else if (c == '>' && brackets == 0)
                    return;
            }
        }
    }

    const char *p;
    const char *end;
    int depth = 0;
};

template <typename Text>
bool setCheckedContent(QDomDocument &document, const QByteArray &checked, const Text &text, QString *message,
                       int *line, int *column)
{
    if (!checkXmlNesting(checked, message, line, column))
        return false;
    return document.setContent(text, false, message, line, column);
}
}

bool checkXmlNesting(const QByteArray &text, QString *message, int *line, int *column, int *depth)
{
    NestingScan scan(eightBitText(text));
    const bool ok = scan.run();
    if (ok && depth)
        *depth = scan.deepest;
    if (!ok) {
        if (message)
            *message = QStringLiteral("elements nested too deeply");
        if (line)
            *line = scan.line;
        if (column)
            *column = scan.column;
    }
    return ok;
}

bool setBoundedDomContent(QDomDocument &document, const QByteArray &text, QString *message, int *line, int *column)
{
    return setCheckedContent(document, text, text, message, line, column);
}

bool setBoundedDomContent(QDomDocument &document, const QString &text, QString *message, int *line, int *column)
{
    return setCheckedContent(document, text.toUtf8(), text, message, line, column);
}

bool setBoundedDomContent(QDomDocument &document, QIODevice *device, QString *message, int *line, int *column)
{
    return setBoundedDomContent(document, device->readAll(), message, line, column);
}
