#pragma once
// A page of XHTML with its own macro map: loaded with "$(name)" references expanded, written back
// as text whose characters beyond ASCII are character references.
#include "MacroMaps.h"

#include <QDomDocument>
#include <QString>

class XhtmlDocument
{
public:
    // Predefines "Day", "Month" (its full name) and "Year" from today's date.
    XhtmlDocument();

    void setMacro(const QString &name, const QString &value);
    // Throws HException "cannot open xml file <path>", or the parser's message with its place.
    void load(const QString &path, bool expandMacros = true);
    // Throws HException "cannot open <path>"; the old file stays whole when the write fails.
    void save(const QString &path, int indent) const;
    QString toText(int indent) const;

    QDomDocument document;
    MacroMap macros;

private:
    void expandNode(QDomNode node) const;
};
