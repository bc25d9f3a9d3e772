/*
 * Fills the outline's rows from XML nodes, documentation headings and the language server's JSON,
 * and decides which row stands at the caret. The window calls locate on each row in tree order
 * with the same two result pointers, so what one row leaves there may be replaced by a later one.
 * Rows that stand on one line go by line number alone; symbol rows go by their whole range. The
 * values are copied into the rows, which do not need the source nodes or JSON afterwards.
 */
#include "OutlineListViewItem.h"

#include <base/json/JSONAccessors.h>
#include <base/json/JSONValue.h>
#include <base/xml/XMLElement.h>
#include <base/xml/XMLTextNode.h>
#include <gui/icons/IconCatalogue.h>

namespace {

// A node's text on one line: line feeds as blanks, runs of white space as one blank.
QString simplifiedText(const char *text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// The text's lines without the empty ones, joined with blanks and simplified.
QString joinedLines(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).simplified();
}

// (line, column) pairs compared as unsigned numbers, as the protocol's positions are.
bool before(quint32 line, quint32 column, quint32 otherLine, quint32 otherColumn)
{
    return line < otherLine || (line == otherLine && column < otherColumn);
}

} // namespace

void OutlineListViewItem::locateByLine(const QPair<int, int> &position, OutlineListViewItem *&lastBefore,
                                       OutlineListViewItem *&exact)
{
    const int at = line();
    if (at >= 0 && at < position.first)
        lastBefore = this;
    if (at == position.first && !exact)
        exact = this;
}

void XMLOutlineListViewItem::locate(const QPair<int, int> &position, OutlineListViewItem *&lastBefore,
                                    OutlineListViewItem *&exact)
{
    locateByLine(position, lastBefore, exact);
}

void XMLOutlineListViewItem::setNode(const XMLNode *node)
{
    nodeLine = node->line;
    if (auto *element = dynamic_cast<const XMLElement *>(node)) {
        kind = Element;
        name = QString::fromUtf8(element->tagName);
        // This appends to the details, so a node is set on a fresh row; the attributes count
        // towards the limit of 100 below.
        for (const auto &attribute : element->attributes())
            details += QStringLiteral(" %1=\"%2\"").arg(QString::fromUtf8(attribute.first),
                                                         QString::fromUtf8(attribute.second));
        appendText(details, 100, element->firstChild);
    } else if (auto *comment = dynamic_cast<const XMLComment *>(node)) {
        kind = Comment;
        details = joinedLines(comment->text).left(100);
    } else if (auto *data = dynamic_cast<const XMLData *>(node)) {
        kind = CharacterData;
        details = simplifiedText(data->text);
    }
}

void XMLOutlineListViewItem::setAttribute(const QString &attributeName, const QString &value)
{
    kind = Attribute;
    name = attributeName;
    details = QLatin1Char('=') + value;
    // Keeps the attribute from being chosen as the last row before the caret, and its clicks from
    // going anywhere.
    nodeLine = -1;
}

void XMLOutlineListViewItem::appendText(QString &details, int limit, const XMLNode *first)
{
    // The limit holds across the recursion because all levels share one string: at 90 characters a
    // text of 300 is still added whole and gives 391, then every level stops.
    if (details.size() >= limit)
        return;
    for (const XMLNode *node = first; node && details.size() < limit; node = node->nextSibling) {
        if (auto *data = dynamic_cast<const XMLData *>(node))
            details += QLatin1Char(' ') + joinedLines(data->text);
        else if (dynamic_cast<const XMLElement *>(node))
            appendText(details, limit, node->firstChild);
    }
}

DocGenOutlineListViewItem2::DocGenOutlineListViewItem2(QTreeWidget *tree, int line, int kind)
    : OutlineListViewItem(tree), headingLine(line), kind(kind)
{
    setKindIcon();
}

DocGenOutlineListViewItem2::DocGenOutlineListViewItem2(QTreeWidgetItem *parent, int line, int kind)
    : OutlineListViewItem(parent), headingLine(line), kind(kind)
{
    setKindIcon();
}

void DocGenOutlineListViewItem2::setKindIcon()
{
    // Tasks, subsections and kind 5 have icons of their own; the other kinds share the page's.
    static const char *const names[] = {"Note", "Page", "Dot", "Page", "Page", "Book"};
    // The kind is the index into the names, so a kind outside the table gets no icon.
    if (kind < 0 || kind > 5)
        return;
    if (const QIcon *icon = iconPixmap(QLatin1String(names[kind])))
        setIcon(0, *icon);
}

void DocGenOutlineListViewItem2::locate(const QPair<int, int> &position, OutlineListViewItem *&lastBefore,
                                        OutlineListViewItem *&exact)
{
    locateByLine(position, lastBefore, exact);
}

void LanguageServerOutlineListViewItem::locate(const QPair<int, int> &position, OutlineListViewItem *&,
                                               OutlineListViewItem *&exact)
{
    const quint32 line = quint32(position.first);
    const quint32 column = quint32(position.second);
    const bool fromStart = !before(line, column, quint32(range.startLine), quint32(range.startCharacter));
    const bool beforeEnd = before(line, column, quint32(range.endLine), quint32(range.endCharacter));
    if (fromStart && beforeEnd)
        exact = this;
}

void LanguageServerOutlineListViewItem::setSymbol(int symbolKind, const QString &symbolName,
                                                  const QString &symbolDetail)
{
    kind = symbolKind;
    name = symbolName;
    detail = symbolDetail;
}

// Calls itself for the children; each child row is made with this row as its parent, which puts it
// under this row and leaves its deletion to the parent.
void LanguageServerOutlineListViewItem::readSymbol(int symbolKind, const JSON::ObjectMap &symbol, bool showDetails)
{
    setSymbol(symbolKind, JSON::memberString(symbol, QStringLiteral("name")),
              showDetails ? JSON::memberString(symbol, QStringLiteral("detail")) : QString());
    range = LanguageServer::parseRange(symbol);
    selectionRange = LanguageServer::parseRange(symbol, QStringLiteral("selectionRange"));
    for (const JSON::Value *child : JSON::memberArray(symbol, QStringLiteral("children"))) {
        const JSON::ObjectMap &object = child->toObject();
        auto *item = new LanguageServerOutlineListViewItem(this);
        item->readSymbol(int(JSON::memberNumber(object, QStringLiteral("kind"))), object, showDetails);
    }
}
