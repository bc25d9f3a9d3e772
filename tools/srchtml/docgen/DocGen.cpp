/*
 * Builds HTML from block, page and contents decisions. Text gathers in body, where setBlockMode
 * writes the tags that close one block and open the next, until finishPage wraps it with pageShell
 * and appends it to the caller's queue. startPage ends the previous page before naming the new
 * one, while closeContents keeps the separate contents list nested. The colouring helpers and
 * apiGroupTable are static and return their HTML instead of adding it to body.
 */
#include "DocGen.h"

#include "CodeEditDocGenParser.h"
#include "CodeEditParser.h"
#include "SourceBrowserContainer.h"
#include "TextTransforms.h"
#include "XmlPP.h"

#include <QHash>
#include <QSet>
#include <vector>

QString DocGen::paragraphTag;
QMap<QString, CodeEditParser *> DocGen::parserCache;
QMap<QString, DocGenApiEntry> DocGen::apiEntries;
QStringList DocGen::apiGroups;
QStringList DocGen::apiGroupOrder;
QMap<QString, QString> DocGen::schemeTable;

XmlPP &DocGen::schemeDocument()
{
    static XmlPP document(nullptr);
    return document;
}

DocGen::DocGen() = default;

// Defined here because destroying apiModel needs the full SourceBrowserContainer type, which the
// header only forward-declares.
DocGen::~DocGen() = default;

void DocGen::run(const Path &input, const QString &outputDirectory, QList<DocGenPage> *pages, const QStringList &names)
{
    // Entries and groups belong to one input. The group order and the parser cache are left alone
    // and carry over to the next run.
    apiEntries.clear();
    apiGroups.clear();
    blockMode = None;
    this->pages = pages;
    this->outputDirectory = outputDirectory;
    const QString suffix = input.suffix(true);
    if (suffix == QLatin1String("dg")) {
        contentsLevel = 0;
        processMarkupFile(input);
    } else if (suffix == QLatin1String("h")) {
        contentsLevel = 0;
        processHeaderFile(input, names);
    }
}

void DocGen::setBlockMode(int mode, const QString &columns, const QString &widths)
{
    // Asking for Paragraph inside a list, table or code block changes nothing. Any other change
    // closes the current block first, so this method never nests blocks.
    if (mode == blockMode || (mode == Paragraph && blockMode != None))
        return;
    switch (blockMode) {
    case Paragraph:
        if (paragraphTag.isEmpty())
            paragraphTag = QStringLiteral("p");
        body += QStringLiteral("</%1>").arg(paragraphTag);
        paragraphTag = QStringLiteral("p");
        break;
    case BulletList: body += QLatin1String("</li></ul>"); break;
    case NumberedList: body += QLatin1String("</li></ol>"); break;
    case DefinitionList: body += QLatin1String("</dd></dl>"); break;
    case Code:
        // Trims the end of the code in a loop, since these endings can follow each other in any
        // order: "x<br/>&nbsp;" and a newline shrink to "x". The numbers are the lengths of the
        // strings removed.
        for (;;) {
            if (body.endsWith(QLatin1String("&nbsp;")))
                body.chop(6);
            else if (body.endsWith(QLatin1String("<br/>")))
                body.chop(5);
            else if (body.endsWith(QLatin1Char('\n')))
                body.chop(1);
            else
                break;
        }
        body += QLatin1String("</pre>");
        break;
    case Table:
    // Closing ends a cell and a row, but opening writes neither, so the code that fills the table
    // must have both open by now.
    case Matrix: body += QLatin1String("</td></tr></table>"); break;
    default: break;
    }
    switch (mode) {
    case Paragraph:
        if (paragraphTag.isEmpty())
            paragraphTag = QStringLiteral("p");
        body += QStringLiteral("<%1>").arg(paragraphTag);
        break;
    case BulletList: body += QLatin1String("<ul><li>"); break;
    case DefinitionList: body += QLatin1String("<dl><dt>"); break;
    case NumberedList: body += QLatin1String("<ol><li>"); break;
    case Code: body += QLatin1String("\n<pre class=\"vur-code\">"); break;
    case Table:
        body += QStringLiteral("<table bgcolor=\"#f0f0f0\" width=\"100%\" cellpadding=\"2\" cellspacing=\"2\" border=\"0\" cols=\"%1\" fm_widths=\"%2\">\n")
                    .arg(columns, widths);
        break;
    case Matrix:
        body += QStringLiteral("<table bgcolor=\"#f0f0f0\" width=\"100%\" cellpadding=\"0\" cellspacing=\"4\" border=\"0\" cols=\"%1\" fm_widths=\"%2\">\n")
                    .arg(columns, widths);
        for (int i = 0; i < matrixColumns; ++i)
            body += QStringLiteral("<col width=\"%1%\"/>").arg(matrixColumnWidth);
        break;
    default: break;
    }
    blockMode = mode;
}

void DocGen::setTitle(const QString &text)
{
    title = text;
    // An empty title leaves the current block open.
    if (!text.isEmpty())
        setBlockMode(None);
}

void DocGen::startPage(const QString &name, bool hidden)
{
    if (!hidden) {
        // Must come before finishPage, which clears the page name and title read here, and before
        // the new content tag is added, so that the tag lands at the right depth.
        closeContents();
        if (!name.isEmpty())
            contents.append(QStringLiteral("<content url=\"%1.htm\">").arg(name));
    }
    finishPage();
    pageName = name;
}

void DocGen::finishPage()
{
    // Puts the block's end tags into body before the page is built. Text gathered without a page
    // name is then discarded, and a page with an empty body is not queued.
    setBlockMode(None);
    if (!body.isEmpty() && !pageName.isEmpty()) {
        QString fileName = pageName;
        if (!fileName.endsWith(QLatin1String(".htm")))
            fileName += QLatin1String(".htm");
        if (pages)
            pages->append({fileName, title, pageShell(QString(), title, body)});
    }
    pageName.clear();
    title.clear();
    body.clear();
}

void DocGen::closeContents()
{
    const int wanted = contentsLevel;
    if (!pageName.isEmpty() || !title.isEmpty()) {
        // Going deeper leaves the previous content element open, so that the next one becomes its
        // child.
        if (wanted > openContentsLevel) {
            openContentsLevel = wanted;
            return;
        }
        contents.append(QStringLiteral("</content>"));
    }
    // One more element is closed for each level climbed. With a current page, going from level 2
    // to 0 gives three closing tags: one for the page itself and two here.
    for (; wanted < openContentsLevel; --openContentsLevel)
        contents.append(QStringLiteral("</content>"));
    openContentsLevel = wanted;
}

QString DocGen::headingHtml(int level, const QString &text)
{
    // One substitution pass: a heading that itself holds "%1" must not be read as a marker.
    const QString number = QString::number(level + 1);
    // Level 0 gives h1 and level 1 gives h2.
    return QStringLiteral("<h%1>%2</h%1>").arg(number, QTx::escapeXML(text));
}

QString DocGen::characterHtml(QChar character)
{
    if (character.unicode() == 0xB7)
        return QStringLiteral("&#160;");
    return QString(character);
}

QString DocGen::codeClassName(int kind)
{
    // The position is the kind number, so 3 is keyword; a new name goes at the end, with the bound
    // below raised to match. Kind 12 is empty and gets a plain span, like an unknown kind.
    static const char *const names[] = {"text", "literal", "comment", "keyword", "disassembly", "markup",
                                        "control", "operator", "register", "function", "fixme", "attention",
                                        "", "doc-keyword", "doc-argument", "doc-code", "attribute"};
    if (kind < 0 || kind > 16)
        return QString();
    return QString::fromLatin1(names[kind]);
}

// Drops the line number of a BASIC listing and blanks a line that is only a comment mark.
static QString stripBasicLineNumber(QString line)
{
    // Skips leading blanks, digits and a single blank after them: "  10   X=1" becomes "  X=1". A
    // line without a number loses its leading blanks as well.
    int i = 0;
    while (i < line.size() && line.at(i).isSpace())
        ++i;
    while (i < line.size() && line.at(i).unicode() >= '0' && line.at(i).unicode() <= '9')
        ++i;
    if (i < line.size() && line.at(i).isSpace())
        ++i;
    line = line.mid(i);
    return line.trimmed() == QLatin1String("'") ? QString() : line;
}

QString DocGen::colouriseCode(const QString &text, CodeEditParser *parser, bool basic)
{
    QString result;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (basic)
            line = stripBasicLineNumber(line);
        line.append(QChar(0));
        // The parsers' own room, which is larger than a switch before every character needs.
        std::vector<ushort> buffer(size_t(CodeEditParser::outputRoom(line.size())), 0);
        ParseLineInfo info;
        // The parser is reused between texts, so both fields are reset to keep each line
        // independent of what was parsed before it.
        parser->state = 0;
        parser->carriedText.clear();
        parser->parseLine(line.utf16(), buffer.data(), info);
        bool open = false;
        // The buffer starts zero-filled, so the first zero ends the output. The kind after a
        // switch is consumed inside the loop, which lets kind 0, text, pass without ending it.
        for (size_t i = 0; i < buffer.size() && buffer[i]; ++i) {
            if (buffer[i] == CodeEditParser::Switch && i + 1 < buffer.size()) {
                const int kind = buffer[++i];
                if ((kind & 0xFF) == CodeEditParser::AttributesOn || (kind & 0xFF) == CodeEditParser::AttributesOff)
                    continue;
                if (open)
                    result += QLatin1String("</span>");
                const QString suffix = codeClassName(kind);
                result += suffix.isEmpty() ? QStringLiteral("<span>") : QStringLiteral("<span class=\"vur-code-%1\">").arg(suffix);
                open = true;
            } else {
                result += QTx::escapeXML(QString(QChar(buffer[i])));
            }
        }
        if (open)
            result += QLatin1String("</span>");
        result += QLatin1Char('\n');
    }
    // Done after escaping, which would otherwise turn the ampersands of these entities into text.
    result.replace(QLatin1String("\\vdots"), QLatin1String("&#x205e;"));
    result.replace(QLatin1String("\\hdots"), QLatin1String("&hellip;"));
    result.replace(QLatin1String("\\..."), QLatin1String("&hellip;"));
    return result;
}

QString DocGen::highlightCode(const QString &text, const QString &language)
{
    // Parsers are kept by language name. A language without one gives plain escaped text and is
    // not cached, so creation is tried again next time.
    CodeEditParser *parser = parserCache.value(language);
    if (!parser) {
        parser = createCodeBlockParser(language);
        if (!parser)
            return QTx::escapeXML(text);
        parserCache.insert(language, parser);
    }
    return colouriseCode(text, parser, language == QLatin1String("basic"));
}

QString DocGen::pageShell(const QString &style, const QString &title, const QString &body)
{
    // The body is joined on after the substitution, so a "%1" inside it stays as it is. It must be
    // finished HTML, whereas the title is escaped here.
    return QStringLiteral("<html>\n<!--\n  Written by srchtml from the documentation sources: edit those, not this page.\n-->\n<head>\n"
                          "<link rel=\"stylesheet\" href=\"default.css\" />\n"
                          "<title style=\"%1\">%2</title>\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />\n"
                          "</head>\n<body>\n")
               .arg(style, QTx::escapeXML(title))
           + body + QLatin1String("</body>\n</html>\n");
}

QString DocGen::stripCommentStars(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // If any inner line, even a blank one, lacks a leading star, the text is returned untouched,
    // so stars used as bullets in ordinary prose survive. The first and last lines are not tested.
    for (int i = 1; i < lines.size() - 1; ++i)
        if (!lines.at(i).simplified().startsWith(QLatin1Char('*')))
            return text;
    for (QString &line : lines) {
        if (!line.simplified().startsWith(QLatin1Char('*')))
            continue;
        // Everything up to the star becomes one space, so " * Text" turns into "  Text".
        line = QLatin1Char(' ') + line.mid(line.indexOf(QLatin1Char('*')) + 1);
        if (line.trimmed().isEmpty())
            line.clear();
    }
    return lines.join(QLatin1Char('\n'));
}

QString DocGen::apiGroupTable()
{
    // Groups already ordered come first and the rest follow as listed in apiGroups. The set stops
    // a group from being appended twice.
    QSet<QString> ordered(apiGroupOrder.cbegin(), apiGroupOrder.cend());
    for (const QString &group : qAsConst(apiGroups))
        if (!ordered.contains(group)) {
            ordered.insert(group);
            apiGroupOrder.append(group);
        }
    // One pass over the entries, in their name order, gives every group its rows: a header of
    // thousands of calls would otherwise be read once per group.
    QHash<QString, QString> rows;
    for (auto entry = apiEntries.cbegin(); entry != apiEntries.cend(); ++entry)
        rows[entry->group] += QStringLiteral("<tr><td valign=\"center\"><a href=\"%1.htm\" style=\"Heading\">%1</a></td>").arg(entry->pageName)
                              + QString(28, QLatin1Char(' '))
                              + QStringLiteral("<td width=\"100%\">%1</td></tr>\n").arg(QTx::escapeXML(entry->brief));
    QString table = QStringLiteral("<table bgcolor=\"#f0f0f0\" width=\"100%\" cellpadding=\"2\" cellspacing=\"0\" border=\"0\" fm_widths=\"1.1in,*\" style=\"MultiHeadingTable\">\n");
    // A group without entries still gets its title row, while an entry whose group is not in this
    // list is left out.
    for (const QString &group : qAsConst(apiGroupOrder))
        table += QStringLiteral("<tr bgcolor=\"#cccccc\"><td valign=\"center\" colspan=\"2\" style=\"CellTitle\"><b>%1</b></td></tr>\n").arg(group)
                 + rows.value(group);
    return table + QLatin1String("</table>");
}
