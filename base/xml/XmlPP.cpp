/*
 * Carries out the preprocessing directives in a Qt DOM tree, editing it in place: conditionals
 * give way to the chosen branch, definitions fill a macro map and includes bring in other files.
 * The public loaders parse with a nesting bound, then processDocument resets the include state and
 * starts processConditionals. That loop hands nodes to processNode, which returns the sibling to
 * visit next, so the helpers can remove or replace the current node. Children are handled by
 * calling the loop again in document order, and the shared macro map carries definitions forward.
 * includeStack and includesRead limit XML includes across the recursion.
 */
#include "XmlPP.h"

#include "BoundedDomContent.h"
#include "BuiltinVariables.h"
#include "FileObservations.h"
#include "Logging.h"
#include "PreprocessorRules.h"
#include "StringHelpers.h"
#include "SystemMacros.h"
#include "XMLParser.h"

#include <QDomNamedNodeMap>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QXmlInputSource>

namespace {

void logError(const QString &text)
{
    if (logMask & 1)
        logMessage("error", 1, "%s", text.toLocal8Bit().constData());
}

void logWarning(const QString &text)
{
    if (logMask & 2)
        logMessage("warning", 1, "%s", text.toLocal8Bit().constData());
}

const char *const couldNotOpen = "XmlPP::processConditionals could not open include file ";

// A file's identity on the include stack: another name of the same file is the same file.
QString fileIdentity(const QString &path)
{
    // canonicalFilePath is empty for a file that does not exist; the path as given is used then.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// Moves the children of `from`, in order, to just after `after`.
void moveChildrenAfter(QDomNode from, QDomNode after)
{
    QDomNode parent = after.parentNode();
    // insertAfter takes the child out of its old parent, so firstChild is a new node in each
    // round. Moving the insertion point along keeps the order: children a, b behind n give n, a,
    // b, not n, b, a.
    for (QDomNode child = from.firstChild(); !child.isNull(); child = from.firstChild()) {
        parent.insertAfter(child, after);
        after = child;
    }
}

} // namespace

XmlPP::XmlPP(SystemMacros *macroTable) : macroTable(macroTable), variables(*builtinVariables()) {}

XmlPP::~XmlPP() = default;

void XmlPP::setVariable(const QString &name, const QString &value)
{
    variables.insert(name, value);
}

void XmlPP::setGlobalVariable(const QString &name, const QString &value)
{
    builtinVariables()->insert(name, value);
}

void XmlPP::processDocument(const QString &fileName, MacroMap *macros, bool expand)
{
    // Reset here so that one object can process several documents in turn. The document's own file
    // is the first entry, so an include that leads back to it is refused.
    includeStack.clear();
    includesRead = 0;
    if (!fileName.isEmpty())
        includeStack.append(fileIdentity(fileName));
    processConditionals(document, fileName, macros, expand);
}

bool XmlPP::loadPreprocessedXML(const QString &fileName, const QString &definitions, bool expand,
                                QString *errorMessage, int *errorLine, int *errorColumn)
{
    FileObservations::note(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorMessage)
            *errorMessage = "Cannot open " + fileName + " for reading";
        return false;
    }
    // A local map: definitions passed in and those made by the file end with this call, whereas
    // setContent works on the member map itself.
    MacroMap macros = definitions.isEmpty()
                          ? variables
                          : SystemMacros::mergeMacroMaps(variables, makeMacroMap(splitStringList(definitions, false)));
    const QString text = QString::fromUtf8(file.readAll());
    if (!setBoundedDomContent(document, text, errorMessage, errorLine, errorColumn))
        return false;
    processDocument(fileName, &macros, expand);
    return true;
}

bool XmlPP::setContent(const QString &text, bool expand, QString *errorMessage, int *errorLine,
                       int *errorColumn, const QString &fileName)
{
    if (!setBoundedDomContent(document, text, errorMessage, errorLine, errorColumn))
        return false;
    processDocument(fileName, &variables, expand);
    return true;
}

bool XmlPP::setContent(QXmlInputSource *source, QXmlReader *reader, bool expand,
                       QString *errorMessage, int *errorLine, int *errorColumn,
                       const QString &fileName)
{
    // The nesting check has to come first: Qt's reader can end the program on very deep input, so
    // it sees the source only once the check has passed.
    if (!checkXmlNesting(source->data().toUtf8(), errorMessage, errorLine, errorColumn) ||
        !document.setContent(source, reader, errorMessage, errorLine, errorColumn))
        return false;
    processDocument(fileName, &variables, expand);
    return true;
}

void XmlPP::processConditionals(QDomNode first, const QString &currentFile, MacroMap *macros,
                                bool expand)
{
    // processNode returns the next node because the current one may have left the tree, and then
    // has no siblings to follow.
    for (QDomNode node = first; !node.isNull();)
        node = processNode(node, currentFile, macros, expand);
}

QString XmlPP::expandText(const QString &text, const MacroMap &macros)
{
    const QString expanded = macroTable->replaceMacros(macros, text, false, false);
    // The expander leaves a reference to a defined macro only when it refers to itself.
    if (expanded.contains(QLatin1String("$("))) {
        for (auto it = macros.constBegin(); it != macros.constEnd(); ++it) {
            if (expanded.contains(QLatin1String("$(") + it.key() + QLatin1Char(')'))) {
                logError("XmlPP::processConditionals(): macro " + it.key() + " refers to itself");
                break;
            }
        }
    }
    return expanded;
}

void XmlPP::expandAttributeMacros(QDomElement element, const MacroMap &macros)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        QDomAttr attribute = attributes.item(i).toAttr();
        attribute.setValue(expandText(attribute.value(), macros));
    }
}

QDomNode XmlPP::keep(QDomNode node, const QString &currentFile, MacroMap *macros, bool expand)
{
    processConditionals(node.firstChild(), currentFile, macros, expand);
    return node.nextSibling();
}

QDomNode XmlPP::drop(QDomNode node)
{
    const QDomNode next = node.nextSibling();
    node.parentNode().removeChild(node);
    return next;
}

// Puts the children of the chosen element in the node's place. Chosen is the node itself or, for a
// switch, one of its branches; the other branches go unprocessed, so definitions in them never
// take effect.
QDomNode XmlPP::splice(QDomNode node, QDomNode chosen, const QString &currentFile,
                       MacroMap *macros, bool expand)
{
    // The children are processed before they move, and the next sibling is read before they land
    // behind the node. Read later, it would be the first moved child, and the walk would process
    // the branch twice.
    processConditionals(chosen.firstChild(), currentFile, macros, expand);
    const QDomNode next = node.nextSibling();
    moveChildrenAfter(chosen, node);
    node.parentNode().removeChild(node);
    return next;
}

QDomNode XmlPP::processNode(QDomNode node, const QString &currentFile, MacroMap *macros,
                            bool expand)
{
    // Null for text, comments and other non-elements: it then has no attributes and an empty tag
    // name, matches no directive and ends in keep.
    QDomElement element = node.toElement();
    // Attributes are expanded before the tag is looked at, so conditions, include names and
    // definition values below already see the expanded text.
    if (expand) {
        expandAttributeMacros(element, *macros);
    } else if (element.hasAttribute(QStringLiteral("expand_attributes"))) {
        const QString listed = element.attribute(QStringLiteral("expand_attributes"));
        // Removed before the directives are read: an if with a condition and this attribute then
        // has one attribute left, as the count check below demands.
        element.removeAttribute(QStringLiteral("expand_attributes"));
        for (const QString &name : splitNonEmpty(QStringLiteral(","), listed))
            element.setAttribute(name, expandText(element.attribute(name), *macros));
    }

    const QString tag = element.tagName();
    if (tag == QLatin1String("if") || tag == QLatin1String("ifnot")) {
        const QDomNamedNodeMap attributes = element.attributes();
        if (attributes.count() != 1) {
            logWarning(PreprocessorRules::conditionCountMessage());
            return keep(node, currentFile, macros, expand);
        }
        const QDomAttr condition = attributes.item(0).toAttr();
        const bool matches =
            PreprocessorRules::conditionHolds(*macros, condition.name(), condition.value());
        // One test serves both tags: if is kept on true == true, ifnot on false == false, and
        // unequal pairs are dropped.
        if (matches == (tag == QLatin1String("if")))
            return splice(node, node, currentFile, macros, expand);
        return drop(node);
    }
    if (tag == QLatin1String("ifdef") || tag == QLatin1String("ifndef")) {
        const bool defined = macros->contains(element.attribute(QStringLiteral("name")));
        if (defined == (tag == QLatin1String("ifdef")))
            return splice(node, node, currentFile, macros, expand);
        return drop(node);
    }
    if (tag == QLatin1String("switch")) {
        const auto found = macros->constFind(element.attribute(QStringLiteral("name")));
        // Null when the macro is not defined. The pointer leads into the map, so it is used only
        // in the loop below, before splice can run definitions that change the map.
        const QString *value = found == macros->constEnd() ? nullptr : &found.value();
        QDomElement chosen;
        QDomElement fallback;
        // The first matching case wins, wherever default stands; with no match the last default is
        // used, and with neither the whole switch is dropped.
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (child.tagName() == QLatin1String("case") &&
                PreprocessorRules::caseMatches(value, child.attribute(QStringLiteral("value")))) {
                chosen = child;
                break;
            }
            if (child.tagName() == QLatin1String("default"))
                fallback = child;
        }
        if (chosen.isNull())
            chosen = fallback;
        return chosen.isNull() ? drop(node) : splice(node, chosen, currentFile, macros, expand);
    }
    if (tag == QLatin1String("include"))
        return include(element, currentFile, macros, expand);
    // The macro replaces an earlier value and is seen from the next node on. With expansion on,
    // references in its value were already replaced above, so later changes to those macros do not
    // reach it.
    if (tag == QLatin1String("define") || tag == QLatin1String("define_macro")) {
        if (element.hasAttribute(QStringLiteral("name")) && element.hasAttribute(QStringLiteral("value")))
            macros->insert(element.attribute(QStringLiteral("name")), element.attribute(QStringLiteral("value")));
        else
            logWarning("XmlPP::processConditionals(): missing name and/or value in <define_macro>");
        return drop(node);
    }
    if (tag == QLatin1String("expand_definition"))
        return expandDefinition(element, *macros);
    return keep(node, currentFile, macros, expand);
}

namespace {
int elementDepth(const QDomNode &node)
{
    int depth = 0;
    for (QDomNode ancestor = node; ancestor.isElement(); ancestor = ancestor.parentNode())
        ++depth;
    return depth;
}

// The included root takes the place of an element `depth` levels down: the two together stay
// within the bound of the reader that checked each file on its own.
bool readIncluded(QDomDocument &included, const QByteArray &text, int depth, QString *message, int *line,
                  int *column)
{
    int includedDepth = 0;
    if (!checkXmlNesting(text, message, line, column, &includedDepth))
        return false;
    // The include element gives up its own level, hence the minus one: an include at depth 3 (the
    // root is 1) with a file 2 deep reaches 3 - 1 + 2 = 4.
    if (depth - 1 + includedDepth > int(XMLParser::kMaxDepth)) {
        *message = QStringLiteral("elements nested too deeply");
        *line = 0;
        *column = 0;
        return false;
    }
    return included.setContent(QString::fromUtf8(text), false, message, line, column);
}
}

QDomNode XmlPP::include(QDomElement element, const QString &currentFile, MacroMap *macros,
                        bool expand)
{
    if (!element.hasAttribute(QStringLiteral("filename"))) {
        logError(PreprocessorRules::missingFilenameMessage());
        return keep(element, currentFile, macros, expand);
    }
    QString name = element.attribute(QStringLiteral("filename"));
    // Without a macro table (a definition read on its own) the name stays as written.
    if (macroTable && element.hasAttribute(QStringLiteral("expand_macros")))
        name = macroTable->replaceSystemMacros(name);
    const QString path = PreprocessorRules::includePath(name, currentFile);

    // Text includes branch off here, so they are neither checked for cycles nor counted against
    // the limit on includes.
    if (element.attribute(QStringLiteral("type")) == QLatin1String("text"))
        return includeText(element, path, currentFile, macros, expand);

    const QString identity = fileIdentity(path);
    // A named document holds one of the 64 places, so its includes can nest 63 deep: with 64
    // entries on the stack the next one is refused.
    if (includeStack.contains(identity) || includeStack.size() >= maxIncludeDepth) {
        logError(PreprocessorRules::includeCycleMessage(path));
        return keep(element, currentFile, macros, expand);
    }
    if (includesRead >= PreprocessorRules::kMaxIncludes) {
        // The counter steps past the limit on the first refusal, so the message is logged once and
        // later includes are refused in silence.
        if (includesRead++ == PreprocessorRules::kMaxIncludes)
            logError(PreprocessorRules::includeCountMessage(path));
        return keep(element, currentFile, macros, expand);
    }
    ++includesRead;

    FileObservations::note(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logError(couldNotOpen + path);
        return keep(element, currentFile, macros, expand);
    }
    QDomDocument included;
    QString message;
    int line = 0;
    int column = 0;
    const bool noRoot = element.hasAttribute(QStringLiteral("no_root"));
    if (!readIncluded(included, file.readAll(), elementDepth(element), &message, &line, &column)) {
        logError(QString::asprintf("XmlPP: error reading XML - %s on line %d column %d of include file %s",
                                   message.toLocal8Bit().constData(), line, column,
                                   path.toUtf8().constData()));
        if (noRoot)
            return splice(element, element, currentFile, macros, expand);
        return keep(element, currentFile, macros, expand);
    }

    // A deep copy that belongs to this document. The replaced element leaves the tree, but its
    // handle keeps the attributes that are read below.
    QDomNode root = element.ownerDocument().importNode(included.documentElement(), true);
    element.parentNode().replaceChild(root, element);

    MacroMap merged;
    MacroMap *bodyMacros = macros;
    bool bodyExpand = expand;
    const bool hasMacros = element.hasAttribute(QStringLiteral("macros"));
    // With its own macros the body gets a separate map, and definitions made in the file end with
    // it; otherwise they go into the caller's map and outlast the include. The root's attributes
    // are expanded here because the root itself never passes through processNode.
    if (hasMacros && (expand || element.hasAttribute(QStringLiteral("expand_macros")))) {
        merged = PreprocessorRules::mergedMacros(element.attribute(QStringLiteral("macros")), *macros);
        bodyMacros = &merged;
        bodyExpand = true;
        expandAttributeMacros(root.toElement(), merged);
    } else if (expand) {
        expandAttributeMacros(root.toElement(), *macros);
    }

    // On the stack only while the body is processed: the same file may be included again later,
    // just not from inside itself.
    includeStack.append(identity);
    QDomNode next;
    if (noRoot) {
        next = splice(root, root, path, bodyMacros, bodyExpand);
    } else {
        processConditionals(root.firstChild(), path, bodyMacros, bodyExpand);
        next = root.nextSibling();
    }
    includeStack.removeLast();
    return next;
}

QDomNode XmlPP::includeText(QDomElement element, const QString &path,
                            const QString &currentFile, MacroMap *macros, bool expand)
{
    FileObservations::note(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logError(couldNotOpen + path);
        return keep(element, currentFile, macros, expand);
    }
    const QByteArray bytes = file.readAll();
    QString tag = element.attribute(QStringLiteral("tag"));
    QDomDocument owner = element.ownerDocument();
    QDomElement pre = owner.createElement(tag.isEmpty() ? QStringLiteral("pre") : tag);
    for (const char *copied : {"class", "id", "style"}) {
        const QString value = element.attribute(QLatin1String(copied));
        if (!value.isEmpty())
            pre.setAttribute(QLatin1String(copied), value);
    }
    const QString encoding = element.attribute(QStringLiteral("encoding"));
    QTextCodec *codec = encoding.isEmpty() ? nullptr : QTextCodec::codecForName(encoding.toLatin1());
    // Without a known codec, 8-bit text up to the first zero byte.
    pre.appendChild(owner.createTextNode(codec ? codec->toUnicode(bytes)
                                               : QString::fromLatin1(bytes.constData())));
    element.parentNode().replaceChild(pre, element);
    return pre.nextSibling();
}

QDomNode XmlPP::expandDefinition(QDomElement element, const MacroMap &macros)
{
    const QString name = element.attribute(QStringLiteral("name"));
    QString value;
    const auto it = macros.constFind(name);
    // The macro map comes before the built-in macros. An empty value from either counts as none,
    // so the default attribute is tried; if that is empty too, the element is dropped.
    if (it != macros.constEnd())
        value = it.value();
    else if (!builtinMacroValue(name, value))
        value.clear();
    if (value.isEmpty())
        value = element.attribute(QStringLiteral("default"));
    if (value.isEmpty())
        return drop(element);
    // Both changes apply to the default as well, with lowercase first: Foo Bar becomes foo_bar.
    if (element.hasAttribute(QStringLiteral("lowercase")))
        value = value.toLower();
    if (element.hasAttribute(QStringLiteral("underscore_spaces")))
        value.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QDomText text = element.ownerDocument().createTextNode(value);
    element.parentNode().replaceChild(text, element);
    return text.nextSibling();
}
