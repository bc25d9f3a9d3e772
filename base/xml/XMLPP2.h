#pragma once
// The suite's XML preprocessor: loads a file into its own element class and rewrites the tree in
// place by running its directives (conditions, switch, include, define, loops, stored fragments).
// Readers derive from it, make their element class in createElement and decide what reportError does.
#include "MacroMaps.h"
#include "QXMLDocument.h"

#include <QMap>
#include <QSet>

class SystemMacros;
class XMLElement;

class XMLPP2 : public QXMLDocument
{
public:
    // Bounds that keep input-driven recursion and loops from exhausting the stack or memory.
    static constexpr int kMaxNesting = 1000;
    static constexpr int kMaxIncludeDepth = 64;
    static constexpr unsigned kMaxLoopCopies = 1u << 20;

    explicit XMLPP2(SystemMacros *macroTable);
    ~XMLPP2() override;

    // False only when the file itself cannot be read; faults found while processing are reported.
    bool loadWithMacros(const QString &path, const QString &macroText, bool expandMacros);
    // The same for a document held as text; false, with nothing processed, when it does not parse.
    bool loadTextWithMacros(const QString &text, const QString &macroText, bool expandMacros);
    // Processes `first` and its following siblings; a "define" writes into `macros`.
    void process(XMLNode *first, const QString &currentFile, MacroMap &macros, bool expandMacros);
    virtual void reportError(const QString &message) = 0;

    // A copy of the element, its child elements and its text, attributes expanded with `macros` alone.
    XMLElement *copyWithExpandedAttributes(const XMLElement *element, const MacroMap &macros);
    // Expands the attributes that hold "$" with `macros` alone.
    void expandAttributeMacros(XMLElement *element, const MacroMap &macros);

    SystemMacros *macroTable;
    QMap<QString, XMLElement *> definitions;
    // Elements that loops may create in this document, all loops together.
    unsigned loopCopyLimit = kMaxLoopCopies;
    bool loopLimitReported = false;

private:
    class Walk;
    friend class Walk;

    // Expansion with `macros` alone; a macro that refers to itself is reported once per document.
    QString expandText(const QString &text, const MacroMap &macros);

    QStringList includeStack;
    QStringList pasteStack;
    QSet<QString> reportedSelfReferences;
    int nesting = 0;
    unsigned loopCopies = 0;
    int includesRead = 0;
};
