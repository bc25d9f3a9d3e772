/*
 * Turns an XML file or text into a tree of memory-map elements with numeric addresses, and writes
 * such a tree back. Both loaders follow one order: parse, replace the root's Import children by
 * the roots of the files they name, then walk the merged tree to turn start and size texts into
 * numbers. Import names depend on fileName, and the numbers of imported elements depend on their
 * place in the merged tree. Parsing goes through shared members such as root, readOnly and the
 * declaration strings, which the loading helpers set aside and put back. Searches hand out
 * pointers into the tree, which die with it.
 */
#include "MemoryMap.h"
#include "AtomicFile.h"
#include "AttributeNumbers.h"
#include "ChildElements.h"
#include "Logging.h"
#include "SimpleExpressionParser.h"
#include "SystemMacros.h"
#include "XMLWriter.h"

#include <QDir>
#include <QFileInfo>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {
QDateTime modificationTime(const QString &path)
{
    return QFileInfo(path).lastModified();
}
}

MemoryMap::MemoryMap(SystemMacros *macroOwner) : XMLPP2(macroOwner)
{
    keepText = false;
}

MemoryMap::~MemoryMap() = default;

// An element takes the map's readOnly at the moment it is made, so the flag has to be right before
// a parse begins.
XMLElement *MemoryMap::createElement(const char *tag)
{
    return new MemoryMapElement(tag, readOnly);
}

void MemoryMap::reportError(const QString &message)
{
    // The message is passed as an argument of "%s" and not as the format, because the file and
    // element names in it may hold percent signs.
    if (logMask & 2)
        logMessage("warning", 1, "%s", message.toLocal8Bit().constData());
}

// Null when nothing is loaded, and also when the root is not a memory-map element, so callers test
// the result before using it.
MemoryMapElement *MemoryMap::rootElement() const
{
    return dynamic_cast<MemoryMapElement *>(root);
}

bool MemoryMap::loadFile(const QString &path, const QString &macroText, bool preprocessFile)
{
    preprocess = preprocessFile;
    macros = macroText;
    // A file without a declaration or document type must not keep the previous file's.
    clearDeclaration();
    // A relative path was taken from the previous file's folder; this file's imports and its
    // up-to-date check need the path that was actually read.
    const QString file = resolvePath(path, fileName);
    // The old tree is deleted whatever the outcome: a failed load leaves the map without a root,
    // and element pointers taken before the call are dead either way. fileName keeps its old value
    // on failure.
    XMLElement *loaded = loadResolved(file);
    delete root;
    root = loaded;
    if (!root)
        return false;
    documentType = QString::fromUtf8(docType);
    // Has to be set before the imports are read, since their relative names are taken from this
    // file's folder.
    fileName = file;
    resolveImports();
    if (MemoryMapElement *element = rootElement())
        resolveStartAndSize(element, 0);
    return true;
}

bool MemoryMap::loadText(const QString &text)
{
    // A null root after the parse is the sign of failure here, so the old tree has to be gone
    // before the parse starts.
    delete root;
    root = nullptr;
    clearDeclaration();
    QByteArray bytes = text.toLocal8Bit();
    parse(bytes.constData());
    if (!root)
        return false;
    // Text has no folder of its own. With an empty name, resolvePath leaves a relative import as
    // it is, and it is then looked up from the process's current directory.
    fileName.clear();
    resolveImports();
    if (MemoryMapElement *element = rootElement())
        resolveStartAndSize(element, 0);
    return true;
}

QString MemoryMap::expandMacros(const QString &text) const
{
    return macroTable ? macroTable->replaceMacros(text) : text;
}

QString MemoryMap::resolvePath(const QString &path, const QString &relativeTo) const
{
    // Macros are expanded first because one may yield an absolute path, which is then kept
    // unchanged. With relativeTo "/maps/board.xml", the path "regs/chip.xml" becomes
    // "/maps/regs/chip.xml".
    QString expanded = expandMacros(path);
    if (QFileInfo(expanded).isRelative() && !relativeTo.isEmpty())
        expanded = QFileInfo(relativeTo).dir().filePath(expanded);
    return expanded;
}

MemoryMapElement *MemoryMap::loadDocument(const QString &path)
{
    return loadResolved(resolvePath(path, fileName));
}

MemoryMapElement *MemoryMap::loadResolved(const QString &file)
{
    // The parser delivers its tree in root and createElement reads readOnly, so both are lent to
    // this load and restored before any return. That lets an import be read while the importing
    // document's tree is still in use.
    XMLElement *previousRoot = root;
    const bool previousReadOnly = readOnly;
    root = nullptr;
    readOnly = !QFileInfo(file).isWritable();
    const bool ok = preprocess ? loadWithMacros(file, macros, true) : load(file);
    XMLElement *loaded = root;
    root = previousRoot;
    readOnly = previousReadOnly;
    // A failed parse can leave a partial tree behind. Nothing else points to it once root is
    // restored, so it is freed here.
    if (!ok) {
        delete loaded;
        return nullptr;
    }
    // A root of another element class counts as a failed load: the tree is deleted and the caller
    // gets null.
    auto *element = dynamic_cast<MemoryMapElement *>(loaded);
    if (element)
        element->lastModified = modificationTime(file);
    else
        delete loaded;
    return element;
}

// The pointers are nulled after being freed, so calling this twice in a row is harmless and the
// next parse starts without stale strings.
void MemoryMap::clearDeclaration()
{
    std::free(docType);
    std::free(version);
    std::free(encoding);
    docType = version = encoding = nullptr;
}

MemoryMapElement *MemoryMap::loadImport(const QString &path)
{
    // The document's own strings are moved aside and the members nulled, so that neither the
    // nested parse nor clearDeclaration can free them. What the import's parse stored is freed
    // before the saved pointers return; restoring first would free the document's strings instead.
    char *kept[] = {docType, version, encoding};
    docType = version = encoding = nullptr;
    MemoryMapElement *imported = loadDocument(path);
    clearDeclaration();
    docType = kept[0];
    version = kept[1];
    encoding = kept[2];
    return imported;
}

namespace {
// A decimal or hexadecimal literal, optionally after a "+", reads the same as the expression
// evaluator would read it; register files hold a great many of them.
bool readPlainNumber(const char *text, uint64_t *value)
{
    const char *digits = *text == '+' ? text + 1 : text;
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    const char *first = hex ? digits + 2 : digits;
    // The first character must be a digit because strtoull itself would skip blanks and accept a
    // sign. A decimal with a leading zero, such as "010", is left to the expression evaluator,
    // while a lone "0" is read here.
    if (!(hex ? std::isxdigit(uchar(*first)) : std::isdigit(uchar(*first))) || (!hex && *first == '0' && first[1]))
        return false;
    char *end = nullptr;
    // strtoull reports overflow only through errno, which it does not reset on success, so a stale
    // value would reject a good number.
    errno = 0;
    *value = std::strtoull(first, &end, hex ? 16 : 10);
    // Anything after the digits, as in "0x10+4", or a value beyond 64 bits sends the text to the
    // evaluator.
    return *end == 0 && errno == 0;
}

uint64_t evaluate(const char *text, bool *ok)
{
    uint64_t value = 0;
    if (readPlainNumber(text, &value)) {
        if (ok)
            *ok = true;
        return value;
    }
    return evaluateExpressionToUnsigned(SimpleExpressionParser::instance(), QString::fromUtf8(text), ok);
}

bool isImport(const XMLElement *element)
{
    return element->tagName && std::strcmp(element->tagName, "Import") == 0;
}
}

// Looks only at the direct children of the root. An import that can't be loaded leaves its Import
// element in place and does not fail the load of the main file.
void MemoryMap::resolveImports()
{
    MemoryMapElement *top = rootElement();
    if (!top)
        return;
    forEachChildElement<MemoryMapElement>(top, [&](MemoryMapElement *child) {
        if (!isImport(child))
            return;
        const QString name = QString::fromUtf8(child->attribute("filename"));
        // Imports go one level deep: an imported file's own imports stay elements, so a file
        // that imports itself, or one of its importers, is read once more and no further.
        if (MemoryMapElement *imported = loadImport(name)) {
            // The Import element leaves the tree before the imported root takes ownership of it;
            // an element held by both would be deleted twice.
            top->replaceChild(child, imported);
            imported->linkImport(child);
        }
    });
}

// Running this twice restores the tree, because linkImport points both ways and each swap hands
// ownership to the element now in the tree. Children without a link, such as imports that failed
// to load, are passed over.
void MemoryMap::swapImports()
{
    MemoryMapElement *top = rootElement();
    forEachChildElement<MemoryMapElement>(top, [&](MemoryMapElement *child) {
        if (!child->importLink)
            return;
        MemoryMapElement *other = child->importLink;
        top->replaceChild(child, other);
        other->linkImport(child);
    });
}

bool MemoryMap::saveFile(const QString &path)
{
    fileName = path;
    MemoryMapElement *top = rootElement();
    if (!top)
        return false;
    // With the Import elements back in place, the text holds the references and not the imported
    // contents. Changes made inside an imported tree are therefore not written by this call. Each
    // path from here on has to reach the second swap, or the map would be left without its
    // imported elements.
    swapImports();
    const QString file = expandMacros(path);
    indent = 2;
    wrapWidth = 0;
    const std::string text = XMLWriter(indent, wrapWidth).text(*this);
    AtomicFile output(file);
    const bool ok = output.open(0666) && output.write(text.data(), text.size()) && output.commit();
    // A failure is told by the result, with the reason in errorText.
    if (ok)
        top->lastModified = modificationTime(file);
    else
        setError("couldn't write %s", file.toLocal8Bit().constData());
    swapImports();
    return ok;
}

bool MemoryMap::isUpToDate() const
{
    MemoryMapElement *top = rootElement();
    if (!top || modificationTime(expandMacros(fileName)) != top->lastModified)
        return false;
    bool upToDate = true;
    // The files behind the imports count too: each imported root carries the time of its own file,
    // and its linked Import element still holds the file name. One stale file settles the answer,
    // and the remaining children are then skipped.
    forEachChildElement<MemoryMapElement>(top, [&](MemoryMapElement *child) {
        if (upToDate && child->importLink) {
            const QString name = QString::fromUtf8(child->importLink->attribute("filename"));
            upToDate = modificationTime(resolvePath(name, fileName)) == child->lastModified;
        }
    });
    return upToDate;
}

void MemoryMap::reportWrap(const MemoryMapElement *element, const char *what)
{
    // Parsed lines count from 0; users count from 1.
    QString place = fileName.isEmpty() ? QString("<text>") : fileName;
    if (element->line >= 0)
        place += ":" + QString::number(element->line + 1);
    // One arg call fills in all four texts, so a "%1" inside a file or element name is not taken
    // for a placeholder.
    reportError(QString("%1: %2 of %3 \"%4\" goes past the end of the 64-bit address space")
                    .arg(place, what, QString::fromUtf8(element->tagName), QString::fromUtf8(element->name())));
}

// The start attribute must be present, since its text is read without a null check. An empty text
// gives 0, whatever the base.
void MemoryMap::resolveStart(MemoryMapElement *element, uint64_t base)
{
    const char *text = element->startText();
    uint64_t start = 0;
    if (*text) {
        start = evaluate(text, nullptr);
        // Only a leading "+" makes a start relative: with base 0x40000000, "+0x10" gives
        // 0x40000010 and "0x10" stays 0x10. A sum that wraps is smaller than its operands, which
        // is what the test detects; the wrapped value is still stored after the warning.
        if (*text == '+') {
            if (start + base < start)
                reportWrap(element, "the offset from the base");
            start += base;
        }
    }
    element->setStart(start);
}

void MemoryMap::resolveSize(MemoryMapElement *element)
{
    switch (element->kind) {
    case MemoryMapElement::MemorySegment:
    case MemoryMapElement::ProgramSection:
    case MemoryMapElement::RegisterGroup: {
        bool ok = false;
        uint64_t size = evaluate(element->sizeText(), &ok);
        // A size that can't be evaluated leaves the cached size as it was, which is 0 for a newly
        // loaded element.
        if (ok)
            element->setSize(size);
        break;
    }
    case MemoryMapElement::Register:
    case MemoryMapElement::BitField:
    case MemoryMapElement::Enum:
        element->setSize(attributeNumber(element->sizeText()));
        break;
    default:
        return;
    }
    // Testing the last address, not the one after it, lets a range end exactly at the top: start
    // 0xFFFFFFFFFFFFF000 with size 0x1000 gives no warning. Size 0 is excluded because size - 1
    // would wrap. Bit fields and enums are left out, as their starts are not offset by an address.
    if (element->kind != MemoryMapElement::BitField && element->kind != MemoryMapElement::Enum
        && element->size() != 0 && element->start() + (element->size() - 1) < element->start())
        reportWrap(element, "the range");
}

// Containers with a start pass it down as the new base; other elements pass on the base they got.
// A group at 0x40000000 holding a group at "+0x1000" with a register at "+0x4" puts that register
// at 0x40001004. Bit fields and enums use base 0, so theirs stays a position of its own. The start
// is resolved before the size because the range check in resolveSize reads it.
void MemoryMap::resolveStartAndSize(MemoryMapElement *element, uint64_t base)
{
    uint64_t childBase = base;
    if (element->hasAttribute("start")) {
        switch (element->kind) {
        case MemoryMapElement::MemorySegment:
        case MemoryMapElement::ProgramSection:
        case MemoryMapElement::RegisterGroup:
            resolveStart(element, base);
            childBase = element->start();
            break;
        case MemoryMapElement::Register:
            resolveStart(element, base);
            break;
        case MemoryMapElement::BitField:
        case MemoryMapElement::Enum:
            resolveStart(element, 0);
            break;
        default:
            break;
        }
    }
    if (element->hasAttribute("size"))
        resolveSize(element);
    forEachChildElement<MemoryMapElement>(element, [&](MemoryMapElement *child) { resolveStartAndSize(child, childBase); });
}

MemoryMapElement *MemoryMap::findElement(MemoryMapElement *element, MemoryMapElement::Kind kind,
                                         const char *attributeName, const char *value, bool caseSensitive)
{
    if (!element)
        return nullptr;
    if (element->kind == kind) {
        if (!attributeName || !value)
            return element;
        const char *text = element->attribute(attributeName);
        if (text && (caseSensitive ? std::strcmp(text, value) == 0 : strcasecmp(text, value) == 0))
            return element;
    }
    // The walk of a child list ends at its first child that is no element, as every walk here does.
    MemoryMapElement *found = nullptr;
    // The walk has no early exit, so once something is found the remaining siblings are visited
    // without being searched.
    forEachChildElement<MemoryMapElement>(element, [&](MemoryMapElement *child) {
        if (!found)
            found = findElement(child, kind, attributeName, value, caseSensitive);
    });
    return found;
}

MemoryMapElement *MemoryMap::findByName(MemoryMapElement *element, const QString &name, MemoryMapElement::Kind kind)
{
    // The bytes are kept in a local so the pointer stays valid during the search. A null name
    // becomes an empty string here, not a null pointer, so it does not match every element of the
    // kind.
    QByteArray text = name.toUtf8();
    return findElement(element, kind, "name", text.constData(), true);
}

void MemoryMap::collectElements(MemoryMapElement *element, MemoryMapElement::Kind kind, bool prepend,
                                QLinkedList<MemoryMapElement *> &list)
{
    if (!element)
        return;
    if (element->kind == kind) {
        if (prepend)
            list.prepend(element);
        else
            list.append(element);
        // A segment nested in another segment is therefore not listed on its own.
        return;
    }
    forEachChildElement<MemoryMapElement>(element, [&](MemoryMapElement *child) { collectElements(child, kind, prepend, list); });
}

QLinkedList<MemoryMapElement *> MemoryMap::memorySegments(bool reverse) const
{
    QLinkedList<MemoryMapElement *> list;
    collectElements(rootElement(), MemoryMapElement::MemorySegment, reverse, list);
    return list;
}

QLinkedList<MemoryMapElement *> MemoryMap::programSections(MemoryMapElement *element, bool forward)
{
    QLinkedList<MemoryMapElement *> list;
    // The flag is inverted on the way: collecting forward means appending, and backward means
    // prepending, which reverses document order.
    collectElements(element, MemoryMapElement::ProgramSection, !forward, list);
    return list;
}

QLinkedList<MemoryMapElement *> MemoryMap::allElements() const
{
    QLinkedList<MemoryMapElement *> list;
    // An explicit stack: the order is document order without recursing per element.
    QList<XMLNode *> pending;
    if (root)
        pending.append(root);
    while (!pending.isEmpty()) {
        XMLNode *node = pending.takeLast();
        if (auto *element = dynamic_cast<MemoryMapElement *>(node))
            list.append(element);
        // Children are stacked in reverse, so the first child is taken next and its whole subtree
        // comes out before its sibling. A root R with children A and B, where A holds C, gives R,
        // A, C, B. Nodes that are no elements are walked through as well and do not end the list.
        QList<XMLNode *> children;
        for (XMLNode *child = node->firstChild; child; child = child->nextSibling)
            children.prepend(child);
        pending.append(children);
    }
    return list;
}

MemoryMapElement *MemoryMap::cloneElement(const MemoryMapElement *element)
{
    // The copy is writable even when the source is read-only. It has no parent, import link or
    // modification time, and the caller owns it.
    auto *copy = new MemoryMapElement(element->tagName, false);
    element->copyAttributes(copy);
    // The constructor derives the kind from the tag; the source's current kind replaces it. The
    // cached numbers are copied because setting attributes does not compute them.
    copy->kind = element->kind;
    copy->setStart(element->start());
    copy->setSize(element->size());
    forEachChildElement<MemoryMapElement>(element, [&](MemoryMapElement *child) { copy->appendChild(cloneElement(child)); });
    return copy;
}

MemoryMapElement *MemoryMap::addElement(XMLElement *parent, const char *tag, const QString &start,
                                        const QString &size, const QString &access, const QString &name,
                                        const QString &description)
{
    // A memory map's elements are memory-map elements, whatever subclass makes them.
    auto *element = static_cast<MemoryMapElement *>(createElement(tag));
    const struct {
        const char *attribute;
        const QString &text;
    } values[] = {{"name", name}, {"start", start}, {"size", size}, {"access", access}, {"description", description}};
    for (const auto &value : values) {
        // An empty but non-null text still writes an empty attribute. Only texts are set here:
        // start() and size() stay 0 until resolveStartAndSize runs over the new element.
        if (!value.text.isNull())
            element->setAttribute(value.attribute, value.text.toUtf8().constData());
    }
    parent->appendChild(element);
    return element;
}

MemoryMapElement *MemoryMap::addRegisterGroup(XMLElement *parent, const QString &start, const QString &size,
                                              const QString &name, const QString &description)
{
    // The null access text keeps the attribute off the element.
    return addElement(parent, "RegisterGroup", start, size, QString(), name, description);
}

MemoryMapElement *MemoryMap::addRegister(XMLElement *parent, const QString &start, const QString &size,
                                         const QString &access, const QString &name, const QString &description)
{
    return addElement(parent, "Register", start, size, access, name, description);
}

MemoryMapElement *MemoryMap::addBitField(XMLElement *parent, const QString &start, const QString &size,
                                         const QString &name, const QString &description)
{
    return addElement(parent, "BitField", start, size, QString(), name, description);
}
