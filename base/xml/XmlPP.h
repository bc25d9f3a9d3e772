#pragma once
// The first-generation XML preprocessor: runs conditionals, switches, includes and simple
// macro definitions over a Qt DOM document, keeping character data and comments.
// Faults go to the log; processing never stops at one.
#include "MacroMaps.h"

#include <QDomDocument>

class QXmlInputSource;
class QXmlReader;
class SystemMacros;

class XmlPP
{
public:
    // The table is not owned; `variables` starts as a copy of the built-in variables.
    explicit XmlPP(SystemMacros *macroTable);
    XmlPP(const XmlPP &) = delete;
    XmlPP &operator=(const XmlPP &) = delete;
    virtual ~XmlPP();

    void setVariable(const QString &name, const QString &value);
    // Seen by preprocessors constructed afterwards.
    static void setGlobalVariable(const QString &name, const QString &value);

    // Parse into `document` and, on success, process it with `variables`, so that its
    // definitions stay there. The file name is the base of relative includes.
    bool setContent(const QString &text, bool expand, QString *errorMessage, int *errorLine,
                    int *errorColumn, const QString &fileName);
    bool setContent(QXmlInputSource *source, QXmlReader *reader, bool expand,
                    QString *errorMessage, int *errorLine, int *errorColumn,
                    const QString &fileName);

    // Reads and processes a file into `document` with the built-in variables and the definitions
    // ("name=value" entries joined by ";", which win). False, with the parser's message and place
    // through the pointers that are given, when the file cannot be read or does not parse.
    bool loadPreprocessedXML(const QString &fileName, const QString &definitions, bool expand,
                             QString *errorMessage, int *errorLine, int *errorColumn);

    // Processes the node and its following siblings; the macro map is shared by the whole
    // walk, so a definition is seen by everything after it.
    void processConditionals(QDomNode first, const QString &currentFile, MacroMap *macros,
                             bool expand);
    // Every attribute of the element through the macro map alone.
    void expandAttributeMacros(QDomElement element, const MacroMap &macros);

    QDomDocument document;
    SystemMacros *macroTable;
    MacroMap variables;

    // Includes nested deeper than this are refused like a cycle.
    static const int maxIncludeDepth = 64;

private:
    QDomNode processNode(QDomNode node, const QString &currentFile, MacroMap *macros, bool expand);
    QDomNode keep(QDomNode node, const QString &currentFile, MacroMap *macros, bool expand);
    QDomNode splice(QDomNode node, QDomNode chosen, const QString &currentFile, MacroMap *macros,
                    bool expand);
    QDomNode drop(QDomNode node);
    QDomNode include(QDomElement element, const QString &currentFile, MacroMap *macros, bool expand);
    QDomNode includeText(QDomElement element, const QString &path, const QString &currentFile,
                         MacroMap *macros, bool expand);
    QDomNode expandDefinition(QDomElement element, const MacroMap &macros);
    QString expandText(const QString &text, const MacroMap &macros);
    void processDocument(const QString &fileName, MacroMap *macros, bool expand);

    // The files whose includes are being processed, innermost last.
    QStringList includeStack;
    int includesRead = 0;
};
