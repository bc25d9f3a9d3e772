#pragma once
// Pure text-to-text transforms: XML entities, tag and terminal-sequence removal, "$(name)"
// expansion from a plain map, wildcard filter lists, edit distance and identifier characters.
#include <QList>
#include <QMap>
#include <QRegExp>
#include <QString>

namespace QTx {

// Replaces double quote, "&", apostrophe, "<", ">" and the middle dot by their entities.
QString escapeXML(const QString &text);
// As escapeXML without the middle dot: the five entities every XML reader knows, for files
// that must stay well-formed without a document type definition.
QString escapeXMLMarkup(const QString &text);
// Replaces "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;" (a plain space) and "&middot;";
// every other reference stays as it is.
QString decodeXMLEntities(const QString &text);
QString stripTags(const QString &text);
// Removes colour ("ESC [ ... m") and erase-line ("ESC [ K") sequences.
QString stripAnsiEscapes(const QString &text);
// "$(name)" becomes the map's value (empty for an unknown name) and "$$" one "$". Unless
// singleLevel, values are expanded in turn; a name met again inside its own value expands
// to nothing, so self-reference ends.
QString expandMacros(const QString &text, const QMap<QString, QString> &map, bool singleLevel);
// Patterns separated by ";" (or by spaces when there is no ";").
QList<QRegExp> wildcardList(const QString &filter);
bool matchesAnyWildcard(const QList<QRegExp> &patterns, const QString &text);
unsigned editDistance(const QString &first, const QString &second, bool caseSensitive);
bool isIdentifierCharacter(QChar c);

} // namespace QTx
