/*
 * Compares a loaded map's type with the expected ones and builds the message for a mismatch,
 * falling back on the root tag when the document names no type.
 */
#include "MemoryMapDocumentType.h"

#include "MemoryMap.h"
#include "MemoryMapElement.h"

#include <cstring>

QString documentTypeMismatch(const MemoryMap &map, const QString &file, const QStringList &expected)
{
    if (expected.contains(map.documentType))
        return QString();
    const MemoryMapElement *root = map.rootElement();
    // Without a root the tag becomes an empty string, so the comparisons below never receive a
    // null pointer.
    const char *tag = root && root->tagName ? root->tagName : "";
    if (map.documentType.isEmpty() && (std::strcmp(tag, "Root") == 0 || std::strcmp(tag, "Processor") == 0))
        return QString();
    const QString found = map.documentType.isEmpty()
                              ? QStringLiteral("a document with the root element <%1>").arg(QString::fromUtf8(tag))
                              : QStringLiteral("a %1 document").arg(map.documentType);
    return QStringLiteral("%1 is %2, not a %3").arg(file, found, expected.join(QLatin1String(" or ")));
}
