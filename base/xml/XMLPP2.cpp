/*
 * Runs preprocessing directives held as elements in an XML tree and replaces them with their
 * results. loadWithMacros or loadTextWithMacros parses the input, then process starts a Walk for
 * one sibling list; the walk calls process again for child lists, so the two recurse together.
 * Within a Walk, handle picks the directive, whose method outputs nodes, drops them or puts new
 * ones in front of the pending list. Macro changes reach later siblings and their children but not
 * the enclosing list. The document holds what the walks share: definitions, the include and paste
 * stacks and the counters behind the limits.
 */
#include "XMLPP2.h"
#include "PreprocessorRules.h"
#include "StringHelpers.h"
#include "SystemMacros.h"
#include "XMLElement.h"
#include "XMLParser.h"
#include "XMLTextNode.h"
#include "SimpleExpressionParser.h"

#include <QFileInfo>
#include <QRegExp>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
QString attributeText(const XMLElement *element, const char *name)
{
    return QString::fromUtf8(element->attribute(name));
}

QString hexText(uint32_t value)
{
    // The prefix is added after upper-casing, so 255 becomes 0xFF and not 0XFF.
    return "0x" + QString::number(value, 16).toUpper();
}

bool isDirective(const XMLElement *element, const char *tag)
{
    return element->tagName && std::strcmp(element->tagName, tag) == 0;
}

// The element of a loop body's leading run at or after `node`, or null where the run ends. The text
// and comments that only a text-keeping document holds do not end the run.
XMLElement *bodyElement(XMLNode *node)
{
    while (node && (dynamic_cast<XMLData *>(node) || dynamic_cast<XMLComment *>(node)))
        node = node->nextSibling;
    return dynamic_cast<XMLElement *>(node);
}
}

// Runs the directives of one sibling list: carries the list's file, macro map and expand flag,
// which a "define" changes for the rest of the list. The list is taken off its parent and rebuilt
// by appending what each node leaves behind, so a long list costs linear time whatever it holds.
class XMLPP2::Walk
{
public:
    // All of these are references: a define writes through `macros` and `expand`, so the variables
    // must outlive the walk.
    Walk(XMLPP2 &document, const QString &file, MacroMap &macros, bool &expand)
        : document(document), file(file), macros(macros), expand(expand)
    {
    }

    void run(XMLNode *first);

private:
    void handle(XMLElement *element);
    void keep(XMLElement *element);
    void drop(XMLElement *element);
    void splice(XMLElement *element, XMLElement *source);
    void output(XMLNode *node);
    // Appends the (already processed) children of `source` to the rebuilt list.
    void outputChildren(XMLElement *source);
    void processChildren(XMLElement *element, MacroMap childMacros, bool childExpand, const QString &childFile);

    void condition(XMLElement *element, bool negated);
    void ifExpression(XMLElement *element);
    void ifDefined(XMLElement *element, bool negated);
    void switchDirective(XMLElement *element);
    void include(XMLElement *element);
    void define(XMLElement *element);
    void forLoop(XMLElement *element);
    void foreachLoop(XMLElement *element);
    void insertCopies(XMLElement *element, const std::vector<MacroMap> &passes);
    void storeDefinition(XMLElement *element);
    void paste(XMLElement *element);
    // The map and flag for a body that an element's "macros" and "expand_macros" may change.
    void bodyMacros(const XMLElement *element, MacroMap &bodyMap, bool &bodyExpand) const;
    // Deletes an element the walk took out of the tree.
    void discard(XMLElement *element);
    // A reported error may throw: what the walk holds outside the tree goes back into it, so the
    // document still owns every node.
    void restore();

    XMLPP2 &document;
    const QString &file;
    MacroMap &macros;
    bool &expand;
    // The node whose child list is rebuilt; null when the walk is over a parentless root.
    XMLNode *parent = nullptr;
    // Nodes still to be handled, chained through nextSibling and no longer reachable from the
    // parent.
    XMLNode *pending = nullptr;
    // The element being handled while it belongs to no list.
    XMLElement *current = nullptr;
};

void XMLPP2::Walk::run(XMLNode *first)
{
    parent = first->parent;
    if (!parent) {
        // A root has no list to rebuild: only an include can stand in for it.
        for (XMLNode *node = first, *next = nullptr; node; node = next) {
            next = node->nextSibling;
            auto *element = dynamic_cast<XMLElement *>(node);
            if (!element)
                continue;
            if (expand)
                document.expandAttributeMacros(element, macros);
            if (element == document.root && isDirective(element, "include"))
                include(element);
            else
                processChildren(element, macros, expand, file);
        }
        return;
    }
    // Detaching the tail from `first` on turns the parent's list into the output; nodes before
    // `first` stay where they are.
    if (parent->firstChild == first) {
        parent->firstChild = parent->lastChild = nullptr;
    } else {
        XMLNode *previous = parent->firstChild;
        while (previous && previous->nextSibling != first)
            previous = previous->nextSibling;
        if (!previous)
            return;
        previous->nextSibling = nullptr;
        parent->lastChild = previous;
    }
    pending = first;
    while (pending) {
        XMLNode *node = pending;
        pending = node->nextSibling;
        // appendChild needs a null link. The rest of the list is already held by `pending`, so the
        // handler may delete this node or put copies in front of the rest.
        node->nextSibling = nullptr;
        auto *element = dynamic_cast<XMLElement *>(node);
        if (!element) {
            output(node);
            continue;
        }
        current = element;
        try {
            handle(element);
        } catch (...) {
            restore();
            throw;
        }
        current = nullptr;
    }
}

void XMLPP2::Walk::restore()
{
    if (current)
        output(current);
    while (pending) {
        XMLNode *node = pending;
        pending = node->nextSibling;
        node->nextSibling = nullptr;
        output(node);
    }
}

void XMLPP2::Walk::discard(XMLElement *element)
{
    // Cleared first so that restore never puts a deleted element back.
    if (element == current)
        current = nullptr;
    delete element;
}

void XMLPP2::Walk::handle(XMLElement *element)
{
    // Attributes are expanded before dispatch, so directives see the expanded values; the expand
    // flag is the one left by earlier siblings.
    if (expand)
        document.expandAttributeMacros(element, macros);
    if (!element->tagName)
        return keep(element);
    static const struct {
        const char *tag;
        void (Walk::*run)(XMLElement *);
    } directives[] = {
        {"switch", &Walk::switchDirective}, {"include", &Walk::include},      {"define", &Walk::define},
        {"for", &Walk::forLoop},            {"foreach", &Walk::foreachLoop}, {"xmldef", &Walk::storeDefinition},
        {"xmlput", &Walk::paste},           {"ifex", &Walk::ifExpression},
    };
    // The third character tells the two tags apart: it is the terminator in "if" and 'n' in
    // "ifnot".
    if (isDirective(element, "if") || isDirective(element, "ifnot"))
        return condition(element, element->tagName[2] != 0);
    if (isDirective(element, "ifdef") || isDirective(element, "ifndef"))
        return ifDefined(element, element->tagName[2] == 'n');
    for (const auto &directive : directives)
        if (isDirective(element, directive.tag))
            return (this->*directive.run)(element);
    keep(element);
}

// The map and the flag come by value, so a define among the children, even inside an if body, ends
// with that child list.
void XMLPP2::Walk::processChildren(XMLElement *element, MacroMap childMacros, bool childExpand,
                                   const QString &childFile)
{
    document.process(element->firstChild, childFile, childMacros, childExpand);
}

void XMLPP2::Walk::output(XMLNode *node)
{
    if (node == current)
        current = nullptr;
    if (parent)
        parent->appendChild(node);
}

void XMLPP2::Walk::outputChildren(XMLElement *source)
{
    XMLNode *chain = source->firstChild;
    // Unhooked from the source before it is deleted, or its destructor would take the moved nodes
    // along.
    source->firstChild = source->lastChild = nullptr;
    // The chain goes in right behind what the list holds so far: where the spliced element stood.
    if (chain && parent)
        parent->insertChild(parent->lastChild, chain);
}

void XMLPP2::Walk::keep(XMLElement *element)
{
    // Children first: if one throws, the element is still `current` and restore puts it back.
    processChildren(element, macros, expand, file);
    output(element);
}

void XMLPP2::Walk::drop(XMLElement *element)
{
    discard(element);
}

// `source` is the element itself or, for a switch, the chosen option inside it; either way,
// deleting the element frees the source too.
void XMLPP2::Walk::splice(XMLElement *element, XMLElement *source)
{
    processChildren(source, macros, expand, file);
    outputChildren(source);
    if (source != element && source->parent != element)
        delete source;
    discard(element);
}

void XMLPP2::Walk::condition(XMLElement *element, bool negated)
{
    // The test uses the single attribute's name and value, so none or several are reported and the
    // element stays in the output with its children processed.
    if (element->attributeMap.size() != 1) {
        document.reportError(PreprocessorRules::conditionCountMessage());
        return keep(element);
    }
    const auto &only = *element->attributeMap.begin();
    bool holds = PreprocessorRules::conditionHolds(macros, QString::fromUtf8(only.first),
                                                   QString::fromUtf8(only.second));
    // With `negated` set the results swap: a condition that holds splices an "if" and drops an
    // "ifnot".
    return holds != negated ? splice(element, element) : drop(element);
}

void XMLPP2::Walk::ifExpression(XMLElement *element)
{
    const char *expression = element->attribute("expression");
    if (!expression || !*expression)
        return keep(element);
    bool ok = false;
    // Macros are expanded here even when the expand flag is off. An expression that cannot be
    // evaluated counts as false and drops the element.
    QString text = document.expandText(QString::fromUtf8(expression), macros);
    bool value = evaluateExpressionToBool(SimpleExpressionParser::instance(), text, &ok);
    return ok && value ? splice(element, element) : drop(element);
}

void XMLPP2::Walk::ifDefined(XMLElement *element, bool negated)
{
    bool defined = macros.contains(attributeText(element, "name"));
    return defined != negated ? splice(element, element) : drop(element);
}

void XMLPP2::Walk::switchDirective(XMLElement *element)
{
    auto it = macros.constFind(attributeText(element, "name"));
    // A null pointer marks an undefined macro, as distinct from one defined with an empty value.
    const QString *value = it != macros.constEnd() ? &it.value() : nullptr;
    XMLElement *chosen = nullptr;
    XMLElement *fallback = nullptr;
    // The first matching case ends the search. A default is used only when no case matches,
    // wherever it stands; with several, the last one counts.
    for (XMLNode *child = element->firstChild; child && !chosen; child = child->nextSibling) {
        auto *option = dynamic_cast<XMLElement *>(child);
        if (!option)
            continue;
        if (isDirective(option, "case") && PreprocessorRules::caseMatches(value, attributeText(option, "value")))
            chosen = option;
        else if (isDirective(option, "default"))
            fallback = option;
    }
    if (!chosen)
        chosen = fallback;
    return chosen ? splice(element, chosen) : drop(element);
}

void XMLPP2::Walk::bodyMacros(const XMLElement *element, MacroMap &bodyMap, bool &bodyExpand) const
{
    // Merging needs both the "macros" attribute and permission to expand, from the current flag or
    // from the mere presence of "expand_macros". Without "macros", "expand_macros" alone does not
    // turn expansion on for the body.
    bool merged = element->hasAttribute("macros") && (expand || element->hasAttribute("expand_macros"));
    bodyMap = merged ? PreprocessorRules::mergedMacros(attributeText(element, "macros"), macros) : macros;
    bodyExpand = expand || merged;
}

namespace {

// An included file is parsed into the including document: its document type and declaration
// must not replace those of the file being read.
class DocumentHeaderKeeper
{
public:
    explicit DocumentHeaderKeeper(XMLDocument &document)
        : document(document), docType(document.docType), version(document.version), encoding(document.encoding)
    {
        // The old pointers live on in the keeper and the fields are cleared, so a load can store
        // its own header strings without touching the saved ones.
        document.docType = document.version = document.encoding = nullptr;
    }
    ~DocumentHeaderKeeper()
    {
        // Whatever the included file left in the fields is freed before the saved pointers return;
        // as a destructor this also runs when the load throws.
        std::free(document.docType);
        std::free(document.version);
        std::free(document.encoding);
        document.docType = docType;
        document.version = version;
        document.encoding = encoding;
    }
    DocumentHeaderKeeper(const DocumentHeaderKeeper &) = delete;
    DocumentHeaderKeeper &operator=(const DocumentHeaderKeeper &) = delete;

private:
    XMLDocument &document;
    char *docType;
    char *version;
    char *encoding;
};

} // namespace

void XMLPP2::Walk::include(XMLElement *element)
{
    if (!element->hasAttribute("filename")) {
        document.reportError(PreprocessorRules::missingFilenameMessage());
        return keep(element);
    }
    const QString path = PreprocessorRules::includePath(
        document.macroTable->replaceSystemMacros(attributeText(element, "filename")), file);
    const bool noRoot = element->hasAttribute("no_root");
    // A refused include is kept as an element, but with "no_root" and a parent its own children
    // take its place, as the included ones would have.
    auto refused = [&] { return noRoot && parent ? splice(element, element) : keep(element); };
    auto failed = [&](const QString &message) {
        document.reportError(message);
        return refused();
    };
    // The canonical path resolves links and relative parts, so one file reached by two names still
    // counts as the same entry on the stack.
    const QString identity = QFileInfo(path).canonicalFilePath();
    if (document.includeStack.contains(identity) || document.includeStack.size() >= kMaxIncludeDepth)
        return failed(PreprocessorRules::includeCycleMessage(path));
    if (document.includesRead >= PreprocessorRules::kMaxIncludes) {
        // The increment after the comparison makes the report appear once: the first refusal moves
        // the count past the limit, and later ones are silent.
        if (document.includesRead++ == PreprocessorRules::kMaxIncludes)
            document.reportError(PreprocessorRules::includeCountMessage(path));
        return refused();
    }
    ++document.includesRead;

    XMLElement *mainRoot = document.root;
    // Parsing overwrites root without deleting it, so the main tree is set aside and the included
    // root is picked up from the same field.
    document.root = nullptr;
    const bool isRoot = !parent;
    bool ok;
    if (isRoot) {
        // An included root stands for the whole file: its header becomes the document's.
        ok = document.load(path);
    } else {
        const DocumentHeaderKeeper header(document);
        ok = document.load(path);
    }
    XMLElement *included = document.root;
    document.root = mainRoot;
    // A file without any element is empty rather than broken.
    if (!included && (ok || std::strcmp(document.errorText, XMLParser::kNoRootElement) == 0))
        return failed(PreprocessorRules::emptyIncludeMessage(path));
    if (!ok) {
        // A failed parse may leave a partial tree; nothing else owns it, and it goes before the
        // report, which may throw.
        delete included;
        return failed(PreprocessorRules::includeErrorMessage(QString::fromLocal8Bit(document.errorText), path,
                                                             unsigned(document.errorLine)));
    }

    if (isRoot)
        document.root = included;
    const bool envelope = !isRoot && isDirective(included, "envelope");

    MacroMap bodyMap;
    bool bodyExpand = false;
    bodyMacros(element, bodyMap, bodyExpand);
    // processChildren starts below the included root, so the root's own attributes are expanded
    // here, with the map that already contains the include's macros.
    if (bodyExpand)
        document.expandAttributeMacros(included, bodyMap);
    // On the stack just while its children are processed: the same file may be included again next
    // to this one but not inside itself.
    document.includeStack.append(identity);
    try {
        processChildren(included, bodyMap, bodyExpand, path);
    } catch (...) {
        document.includeStack.removeLast();
        // An included root has taken the place of the element in the document.
        delete (isRoot ? element : included);
        throw;
    }
    document.includeStack.removeLast();

    // Each listed attribute that the include carries overrides the included root's own. This has
    // to happen before discard frees the element.
    for (const QString &name : splitNonEmpty(";", attributeText(element, "inherit_attributes"))) {
        QByteArray key = name.toUtf8();
        if (element->hasAttribute(key.constData()))
            included->setAttribute(key.constData(), element->attribute(key.constData()));
    }
    discard(element);
    if ((noRoot && !isRoot) || envelope) {
        outputChildren(included);
        delete included;
    } else {
        output(included);
    }
}

void XMLPP2::Walk::define(XMLElement *element)
{
    const QString name = attributeText(element, "name");
    if (!element->hasAttribute("name")) {
        document.reportError("XmlPP::processConditionals(): missing name in <define>");
    } else if (element->hasAttribute("value")) {
        macros.insert(name, attributeText(element, "value"));
    } else if (element->hasAttribute("expression") || element->hasAttribute("hex_expression")) {
        // "expression" wins when both forms are given. The result is cut to 32 bits: a
        // hex_expression worth 255 is stored as "0xFF", an expression worth 255 as "255". If the
        // evaluation fails, the macro stays as it was.
        bool hex = !element->hasAttribute("expression");
        QString text = attributeText(element, hex ? "hex_expression" : "expression");
        bool ok = false;
        uint32_t value = uint32_t(
            evaluateExpressionToUnsigned(SimpleExpressionParser::instance(),
                                         document.expandText(text, macros), &ok));
        if (ok)
            macros.insert(name, hex ? hexText(value) : QString::number(value));
    } else {
        document.reportError("XmlPP::processConditionals(): missing value or expression in <define>");
    }
    // "Yes" switches expansion on and any other value off, for the siblings that follow; without
    // the attribute the flag stays.
    if (element->hasAttribute("expand_macros"))
        expand = attributeText(element, "expand_macros") == "Yes";
    return drop(element);
}

void XMLPP2::Walk::insertCopies(XMLElement *element, const std::vector<MacroMap> &passes)
{
    XMLNode *firstCopy = nullptr;
    XMLNode *lastCopy = nullptr;
    for (const MacroMap &pass : passes) {
        for (XMLElement *body = bodyElement(element->firstChild); body; body = bodyElement(body->nextSibling)) {
            XMLElement *copy = document.copyWithExpandedAttributes(body, pass);
            (lastCopy ? lastCopy->nextSibling : firstCopy) = copy;
            lastCopy = copy;
        }
    }
    // The copies are examined next, as the nodes that follow the loop.
    if (firstCopy) {
        // This is how nested loops work: the outer index is already filled into the inner loop's
        // attributes when that loop is handled.
        lastCopy->nextSibling = pending;
        pending = firstCopy;
    }
    drop(element);
}

namespace {
// Loops are driven by the input: every loop shares the document's budget of copies.
bool withinBudget(XMLPP2 &document, unsigned &used, unsigned limit, unsigned bodySize)
{
    // A pass is granted whole or not at all: with 8 of 10 used, a body of 3 is refused and the
    // count stays 8.
    if (used + bodySize <= limit) {
        used += bodySize;
        return true;
    }
    if (!document.loopLimitReported)
        document.reportError(
            QString("XmlPP::processConditionals(): loops stopped after creating %1 elements").arg(used));
    document.loopLimitReported = true;
    return false;
}

unsigned leadingElements(const XMLElement *element)
{
    unsigned count = 0;
    for (XMLElement *body = bodyElement(element->firstChild); body; body = bodyElement(body->nextSibling))
        ++count;
    return count;
}
}

void XMLPP2::Walk::forLoop(XMLElement *element)
{
    if (!element->hasAttribute("index") || !element->hasAttribute("start") || !element->hasAttribute("end") ||
        !element->hasAttribute("incr") || !element->firstChild) {
        document.reportError("XmlPP::processConditionals(): <for index=\"i\" start=\"0\" end=\"32\" incr=\"1\">");
        return drop(element);
    }
    // "add", "sub" and "mul" have macros expanded here; "start", "end" and "incr" are evaluated as
    // they stand, so macros in them rely on the expansion in handle. In both, a failed evaluation
    // gives 0.
    auto expanded = [&](const char *name) {
        bool ok = false;
        const char *text = element->attribute(name);
        int64_t value = evaluateExpressionToSigned(
            SimpleExpressionParser::instance(),
            document.expandText(QString::fromUtf8(text), macros), &ok);
        return ok ? uint32_t(value) : 0u;
    };
    auto asWritten = [&](const char *name) {
        bool ok = false;
        uint64_t value = evaluateExpressionToUnsigned(SimpleExpressionParser::instance(), attributeText(element, name), &ok);
        return ok ? uint32_t(value) : 0u;
    };
    auto present = [&](const char *name) { return element->attribute(name) && *element->attribute(name); };
    // "add" wins over "sub". Subtraction is done by adding the unsigned complement: with sub 4,
    // mul 4 and start 1, the sum 4 + 4294967292 wraps to 0.
    uint32_t add = present("add") ? expanded("add") : present("sub") ? 0u - expanded("sub") : 0u;
    uint32_t mul = present("mul") ? expanded("mul") : 1u;
    uint32_t start = asWritten("start"), end = asWritten("end"), incr = asWritten("incr");
    if (incr == 0 && start < end) {
        document.reportError("XmlPP::processConditionals(): <for> with incr 0 never ends");
        return drop(element);
    }
    const QString index = attributeText(element, "index");
    const unsigned bodySize = leadingElements(element);
    std::vector<MacroMap> passes;
    // The running value is mul * i + add, kept up by adding incr * mul. For start 0, end 3, incr
    // 1, mul 4 and add 16, the index runs 0, 1, 2, "_ap" gives 16, 20, 24, "_ap_hex" 0x10, 0x14,
    // 0x18 and "_alpha" A, B, C. The end is exclusive.
    uint32_t a = mul * start + add;
    for (uint32_t i = start; i < end;) {
        if (!withinBudget(document, document.loopCopies, document.loopCopyLimit, bodySize))
            break;
        MacroMap pass;
        pass.insert(index, QString::number(i));
        pass.insert(index + "_alpha", QString(QChar(ushort(65 + i))));
        pass.insert(index + "_hex", hexText(i));
        pass.insert(index + "_ap", QString::number(a));
        pass.insert(index + "_ap_hex", hexText(a));
        passes.push_back(pass);
        // An index that would wrap around has passed the end.
        if (i + incr < i)
            break;
        i += incr;
        a += incr * mul;
    }
    return insertCopies(element, passes);
}

void XMLPP2::Walk::foreachLoop(XMLElement *element)
{
    const QString separator = element->hasAttribute("split_by") ? attributeText(element, "split_by") : ",";
    const bool expandValues = element->hasAttribute("expand_macros");
    auto items = [&](const char *value) {
        QString text = QString::fromUtf8(value);
        if (expandValues)
            text = document.expandText(text, macros);
        // Line breaks go before splitting, so a list may be spread over several lines of the
        // attribute.
        text.remove('\n').remove('\r');
        return splitNonEmpty(separator, text);
    };
    QStringList names;
    std::vector<QStringList> values;
    QStringList excluded;
    std::vector<QRegExp> patterns;
    // An attribute that is not one of the four control names defines a loop variable, in the map's
    // strcmp order and not the order written in the file.
    for (const auto &attribute : element->attributeMap) {
        const char *name = attribute.first;
        if (!std::strcmp(name, "split_by") || !std::strcmp(name, "expand_macros"))
            continue;
        if (!std::strcmp(name, "exclude_entries")) {
            excluded = items(attribute.second);
            continue;
        }
        if (!std::strcmp(name, "exclude_wildcard")) {
            for (const QString &pattern : items(attribute.second))
                patterns.emplace_back(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
            continue;
        }
        QStringList list = items(attribute.second);
        if (!excluded.isEmpty() || !patterns.empty()) {
            for (const QString &entry : excluded)
                if (!list.contains(entry))
                    document.reportError("XmlPP::processConditionals(): exclude_entries cannot find entry named " +
                                         entry);
            QStringList kept;
            for (const QString &value : list) {
                bool drop = excluded.contains(value);
                for (const QRegExp &pattern : patterns)
                    drop = drop || pattern.indexIn(value) >= 0;
                if (!drop)
                    kept << value;
            }
            list = kept;
        }
        names << QString::fromUtf8(name);
        values.push_back(list);
    }
    const unsigned bodySize = leadingElements(element);
    std::vector<MacroMap> passes;
    std::vector<int> position(values.size(), 0);
    // One empty list means no pass at all. With no variables the test holds and the body is copied
    // once, with FOREACH_COUNT 0.
    bool more = std::all_of(values.begin(), values.end(), [](const QStringList &list) { return !list.isEmpty(); });
    for (int count = 0; more && withinBudget(document, document.loopCopies, document.loopCopyLimit, bodySize); ++count) {
        MacroMap pass;
        for (size_t v = 0; v < values.size(); ++v)
            pass.insert(names[int(v)], values[v][position[v]]);
        pass.insert("FOREACH_COUNT", QString::number(count));
        passes.push_back(pass);
        // The last variable changes fastest.
        more = false;
        // Counts like an odometer: a variable past its last value returns to 0 and carries to the
        // one before. With a = 1,2 and b = x,y the passes are 1x, 1y, 2x, 2y; when the first one
        // wraps too, `more` stays false and the loop ends.
        for (size_t v = values.size(); v-- > 0 && !more;) {
            if (++position[v] < values[v].size())
                more = true;
            else
                position[v] = 0;
        }
    }
    return insertCopies(element, passes);
}

void XMLPP2::Walk::storeDefinition(XMLElement *element)
{
    if (!element->hasAttribute("name"))
        return keep(element);
    // The element leaves the tree with its children unprocessed, so directives in its body run at
    // each paste with the macros valid there.
    element->parent = nullptr;
    XMLElement *&slot = document.definitions[attributeText(element, "name")];
    delete slot;
    slot = element;
    if (element == current)
        current = nullptr;
}

void XMLPP2::Walk::paste(XMLElement *element)
{
    if (!element->hasAttribute("name"))
        return keep(element);
    const QString name = attributeText(element, "name");
    // The lookup adds a null entry for an unknown name; deleting null in storeDefinition and the
    // destructor is a no-op.
    XMLElement *definition = document.definitions[name];
    if (!definition) {
        document.reportError("XmlPP::processConditionals(): xmlput cannot fine xmldef named " + name);
        return keep(element);
    }
    if (document.pasteStack.contains(name)) {
        document.reportError("XmlPP::processConditionals(): xmlput of " + name + " inside its own xmldef");
        return keep(element);
    }
    // Work goes on a copy, so the stored definition stays unprocessed for the next paste and may
    // even be replaced while this one runs.
    auto *copy = dynamic_cast<XMLElement *>(document.importNode(definition, nullptr));
    if (!copy)
        return keep(element);
    MacroMap bodyMap;
    bool bodyExpand = false;
    bodyMacros(element, bodyMap, bodyExpand);
    document.pasteStack.append(name);
    try {
        processChildren(copy, bodyMap, bodyExpand, file);
    } catch (...) {
        document.pasteStack.removeLast();
        // The copy is in no tree, so restore would not know of it.
        delete copy;
        throw;
    }
    document.pasteStack.removeLast();
    outputChildren(copy);
    delete copy;
    discard(element);
}

XMLPP2::XMLPP2(SystemMacros *macroTable) : QXMLDocument(false), macroTable(macroTable) {}

XMLPP2::~XMLPP2()
{
    // Definitions live outside the tree, so deleting root does not free them.
    qDeleteAll(definitions);
}

bool XMLPP2::loadWithMacros(const QString &path, const QString &macroText, bool expandMacros)
{
    // A document loaded again drops its earlier tree instead of losing track of it.
    delete root;
    root = nullptr;
    includesRead = 0;
    if (!load(path))
        return false;
    MacroMap macros = makeMacroMap(splitStringList(macroText, false));
    // The main file is the first stack entry, so an include leading back to it is caught as a
    // cycle.
    includeStack.append(QFileInfo(path).canonicalFilePath());
    process(root, path, macros, expandMacros);
    includeStack.removeLast();
    return true;
}

bool XMLPP2::loadTextWithMacros(const QString &text, const QString &macroText, bool expandMacros)
{
    delete root;
    root = nullptr;
    includesRead = 0;
    if (!parse(text.toUtf8().constData()))
        return false;
    MacroMap macros = makeMacroMap(splitStringList(macroText, false));
    process(root, QString(), macros, expandMacros);
    return true;
}

void XMLPP2::process(XMLNode *first, const QString &currentFile, MacroMap &macros, bool expandMacros)
{
    if (!first)
        return;
    // Beyond the limit the list is left as it is, directives included, which bounds the recursion
    // between process and Walk.
    if (nesting >= kMaxNesting) {
        reportError("XmlPP::processConditionals(): error: elements nested too deeply in " + currentFile);
        return;
    }
    ++nesting;
    // `expandMacros` is this call's own copy while `macros` is the caller's map, so just the map
    // can carry changes back.
    Walk(*this, currentFile, macros, expandMacros).run(first);
    --nesting;
}

QString XMLPP2::expandText(const QString &text, const MacroMap &macros)
{
    QString selfReference;
    QString result = macroTable->replaceMacros(macros, text, false, false, &selfReference);
    // A macro name is reported once, however often it is met; unless that report throws, the text
    // from replaceMacros is still used.
    if (!selfReference.isNull() && !reportedSelfReferences.contains(selfReference)) {
        reportedSelfReferences.insert(selfReference);
        reportError("XmlPP::processConditionals(): macro " + selfReference + " refers to itself");
    }
    return result;
}

XMLElement *XMLPP2::copyWithExpandedAttributes(const XMLElement *element, const MacroMap &macros)
{
    XMLElement *copy = createElement(element->tagName);
    for (const auto &attribute : element->attributeMap) {
        // Values without '$' are copied directly, which skips the conversion to QString and back.
        if (!attribute.second || !std::strchr(attribute.second, '$')) {
            copy->setAttribute(attribute.first, attribute.second);
            continue;
        }
        QString value = expandText(QString::fromUtf8(attribute.second), macros);
        copy->setAttribute(attribute.first, value.toUtf8().constData());
    }
    // Other node kinds, such as comments, are left out of the copy.
    for (XMLNode *child = element->firstChild; child; child = child->nextSibling) {
        if (auto *childElement = dynamic_cast<XMLElement *>(child))
            copy->appendChild(copyWithExpandedAttributes(childElement, macros));
        else if (auto *data = dynamic_cast<XMLData *>(child))
            copy->appendChild(new XMLData(data->text)); // only a text-keeping document holds any
    }
    return copy;
}

void XMLPP2::expandAttributeMacros(XMLElement *element, const MacroMap &macros)
{
    for (const auto &attribute : element->attributeMap) {
        if (!attribute.second || !std::strchr(attribute.second, '$'))
            continue;
        QString original = QString::fromUtf8(attribute.second);
        QString value = expandText(original, macros);
        if (value != original) {
            // Storing may reallocate the value only, never the map, so the iteration stays valid.
            element->setAttribute(attribute.first, value.toUtf8().constData());
        }
    }
}
