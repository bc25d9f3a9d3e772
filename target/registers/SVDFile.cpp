#include "SVDFile.h"
#include "HException.h"
#include "QXMLDocument.h"
#include "SvdNumber.h"
#include "XMLElement.h"
#include "XMLTextNode.h"

#include <algorithm>
#include <typeinfo>
#include <cstdio>
#include <cstring>

namespace {
// The reader looks up children by tag many times per register: the parser's nodes are plain
// elements and character data, told apart by their type without a full cast.
XMLElement *asElement(XMLNode *node)
{
    if (typeid(*node) == typeid(XMLElement))
        return static_cast<XMLElement *>(node);
    return typeid(*node) == typeid(XMLData) ? nullptr : dynamic_cast<XMLElement *>(node);
}

bool hasTag(XMLNode *node, const char *tag)
{
    const XMLElement *element = node ? asElement(node) : nullptr;
    return element && element->tagName && element->tagName[0] == tag[0] && std::strcmp(element->tagName, tag) == 0;
}

XMLElement *findChildElement(XMLNode *first, const char *tag)
{
    for (XMLNode *node = first; node; node = node->nextSibling)
        if (hasTag(node, tag))
            return static_cast<XMLElement *>(node);
    return nullptr;
}

bool isData(XMLNode *node)
{
    return typeid(*node) == typeid(XMLData) || dynamic_cast<XMLData *>(node);
}

// The element's character data; a single piece is not copied, as the document outlives the read.
QByteArray elementText(const XMLElement *element)
{
    XMLNode *first = element->firstChild;
    if (first && !first->nextSibling && isData(first)) {
        const char *text = static_cast<XMLData *>(first)->text;
        return QByteArray::fromRawData(text, int(std::strlen(text)));
    }
    QByteArray text;
    for (XMLNode *child = first; child; child = child->nextSibling)
        if (isData(child))
            text += static_cast<XMLData *>(child)->text;
    return text;
}

std::vector<XMLElement *> childElements(const XMLElement *parent, const char *tag)
{
    std::vector<XMLElement *> found;
    for (XMLNode *node = parent->firstChild; node; node = node->nextSibling)
        if (hasTag(node, tag))
            found.push_back(static_cast<XMLElement *>(node));
    return found;
}

QByteArray hexText(const char *format, uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<unsigned long long>(value));
    return text;
}

// The first "%s" replaced by the array index: the dimIndex entry, else the position.
QByteArray indexedName(QByteArray name, const QList<QByteArray> &indexes, uint64_t i)
{
    const int at = name.indexOf("%s");
    if (at >= 0)
        name.replace(at, 2, i < uint64_t(indexes.size()) ? indexes[int(i)] : QByteArray::number(qulonglong(i)));
    return name;
}

QByteArray accessText(const QByteArray &svdAccess)
{
    if (svdAccess == "read-only")
        return "ReadOnly";
    if (svdAccess == "write-only" || svdAccess == "writeOnce")
        return "WriteOnly";
    return "Read/Write";
}

QByteArray orElse(const QByteArray &text, const QByteArray &fallback)
{
    return text.isEmpty() ? fallback : text;
}
}

SVDFile::SVDFile(SystemMacros *context) : MemoryMap(context) {}

SVDFile::~SVDFile() = default;

void SVDFile::formatDescription(QByteArray &text)
{
    text.replace("\\n", "<br/>");
}

void SVDFile::readCpu(XMLElement *) {}

int SVDFile::interruptLimit()
{
    return 0;
}

void SVDFile::setInterruptName(int, const QByteArray &) {}

bool SVDFile::load(const QString &path, unsigned flags, const char *fieldPrefix)
{
    return guardedRead(path, [&] { return readFile(path, root, flags, fieldPrefix); });
}

bool SVDFile::loadDocument(XMLDocument &document, unsigned flags, const char *fieldPrefix)
{
    return guardedRead(fileName, [&] { return readDevice(document, root, flags, fieldPrefix); });
}

bool SVDFile::guardedRead(const QString &shownName, const std::function<bool()> &read)
{
    // A second load starts from a new root instead of merging with the first.
    delete root;
    root = createElement("Processor");
    Reading state;
    state.fileName = shownName.isEmpty() ? QStringLiteral("<document>") : shownName;
    reading = &state;
    bool done = false;
    try {
        done = read();
    } catch (const HException &error) {
        std::snprintf(errorText, sizeof errorText, "%s", error.message.c_str());
    }
    reading = nullptr;
    if (done)
        resolveStartAndSize(rootElement(), 0);
    return done;
}

bool SVDFile::readFile(const QString &path, XMLElement *processor, unsigned flags, const char *fieldPrefix)
{
    QXMLDocument svd(true);
    if (!svd.load(path)) {
        std::snprintf(errorText, sizeof errorText, "%s", svd.errorText);
        errorLine = svd.errorLine;
        return false;
    }
    return readDevice(svd, processor, flags, fieldPrefix);
}

void SVDFile::removeRegisterGroups(const QStringList &names)
{
    if (!root)
        return;
    XMLNode *node = root->firstChild;
    while (node) {
        XMLNode *next = node->nextSibling;
        if (auto *element = dynamic_cast<XMLElement *>(node)) {
            const char *name = element->attribute("name");
            if (names.contains(QString::fromUtf8(name ? name : ""))) {
                root->removeChild(element);
                delete element;
            }
        }
        node = next;
    }
}

QByteArray SVDFile::childText(const XMLElement *element, const char *tag, bool hexPrefixFix)
{
    const XMLElement *child = element ? findChildElement(element->firstChild, tag) : nullptr;
    if (!child)
        return QByteArray();
    QByteArray text = elementText(child);
    if (hexPrefixFix && text.startsWith("0X"))
        text[1] = 'x';
    return text;
}

QByteArray SVDFile::inheritedText(const XMLElement *element, const XMLElement *derived, const char *tag)
{
    QByteArray text = childText(element, tag);
    return text.isEmpty() && derived ? childText(derived, tag) : text;
}

XMLElement *SVDFile::findChildText(XMLNode *start, const char *tag, QByteArray *text)
{
    XMLElement *found = findChildElement(start, tag);
    *text = found ? elementText(found) : QByteArray();
    return found;
}

XMLElement *SVDFile::findElementByChild(XMLNode *start, const char *tag, bool recursive, const char *childTag,
                                        const QByteArray &value)
{
    for (XMLNode *node = start; node; node = node->nextSibling) {
        if (recursive && node->firstChild)
            if (XMLElement *found = findElementByChild(node->firstChild, tag, true, childTag, value))
                return found;
        if (!hasTag(node, tag))
            continue;
        auto *element = static_cast<XMLElement *>(node);
        const XMLElement *child = findChildElement(element->firstChild, childTag);
        if (child && (value.isEmpty() || elementText(child) == value))
            return element;
    }
    return nullptr;
}

XMLElement *SVDFile::findByName(const char *tag, const QByteArray &name)
{
    auto index = reading->byName.find(tag);
    if (index == reading->byName.end()) {
        // One walk instead of one per reference; these elements do not nest, so the first in
        // document order is the one a full search would find.
        index = reading->byName.insert(tag, {});
        std::vector<XMLNode *> pending{reading->svd->root};
        while (!pending.empty()) {
            XMLNode *node = pending.back();
            pending.pop_back();
            if (hasTag(node, tag)) {
                const QByteArray key = childText(static_cast<XMLElement *>(node), "name");
                if (!index->contains(key))
                    index->insert(key, static_cast<XMLElement *>(node));
            }
            std::vector<XMLNode *> children;
            for (XMLNode *child = node->firstChild; child; child = child->nextSibling)
                if (dynamic_cast<XMLElement *>(child))
                    children.push_back(child);
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }
    return index->value(name);
}

XMLElement *SVDFile::resolveDerivedFrom(XMLNode *start, const char *tag, bool recursive, XMLElement *element)
{
    std::vector<XMLElement *> chain{element};
    XMLElement *end = nullptr;
    for (XMLElement *current = element; const char *base = current->attribute("derivedFrom");) {
        XMLElement *found = recursive ? findByName(tag, base) : findElementByChild(start, tag, false, "name", base);
        if (!found)
            break;
        if (std::find(chain.begin(), chain.end(), found) != chain.end()) {
            QByteArray names;
            for (XMLElement *link : chain)
                names += childText(link, "name") + " -> ";
            fail(element, QByteArray("derivedFrom cycle among <") + tag + "> elements: " + names
                              + childText(found, "name"));
        }
        chain.push_back(found);
        end = current = found;
    }
    return end;
}

QList<QByteArray> SVDFile::dimIndexList(const XMLElement *element)
{
    const QByteArray text = element ? elementText(element) : QByteArray();
    QList<QByteArray> range = text.split('-');
    range.removeAll(QByteArray());
    QList<QByteArray> list;
    if (range.size() == 2) {
        bool firstOk = false, lastOk = false;
        const qulonglong first = range[0].toULongLong(&firstOk), last = range[1].toULongLong(&lastOk);
        // Entries past the array's count are never used; the cap keeps a range up to 4294967295 finite.
        for (qulonglong i = first; firstOk && lastOk && i <= last && unsigned(list.size()) < kMaxElements; ++i)
            list.append(QByteArray::number(i));
        return list;
    }
    list = text.split(',');
    list.removeAll(QByteArray());
    return list;
}

void SVDFile::fail(const XMLNode *where, const QByteArray &message)
{
    // Parsed lines count from 0; users count from 1.
    throw HException(QString("%1:%2: %3")
                         .arg(reading->fileName)
                         .arg(where && where->line >= 0 ? where->line + 1 : 0)
                         .arg(QString::fromUtf8(message))
                         .toStdString());
}

uint64_t SVDFile::numberOf(const XMLElement *element, const XMLElement *derived, const char *tag, uint64_t fallback)
{
    const XMLElement *child = element ? findChildElement(element->firstChild, tag) : nullptr;
    QByteArray text = child ? elementText(child) : QByteArray();
    if (text.isEmpty() && derived) {
        child = findChildElement(derived->firstChild, tag);
        text = child ? elementText(child) : QByteArray();
    }
    if (text.isEmpty())
        return fallback;
    uint64_t value = 0;
    if (!SvdNumber::parse(text, &value))
        fail(child, QByteArray("<") + tag + "> \"" + text + "\" is not a number");
    return value;
}

void SVDFile::claimElements(const XMLNode *where, uint64_t count)
{
    if (count > elementLimit - qMin(elementLimit, reading->elements))
        fail(where, "the description asks for more than " + QByteArray::number(elementLimit)
                        + " registers, fields and values");
    reading->elements += unsigned(count);
}

uint64_t SVDFile::checkArray(const XMLNode *where, uint64_t base, uint64_t offset, uint64_t count, uint64_t increment)
{
    // 128-bit arithmetic: offset, count and increment come from the file and may each be near 2^64.
    const unsigned __int128 first = (unsigned __int128)base + offset;
    const unsigned __int128 last = first + (unsigned __int128)(count - 1) * increment;
    if (last > 0xFFFFFFFFu)
        fail(where, "an array of " + QByteArray::number(qulonglong(count)) + " elements "
                        + QByteArray::number(qulonglong(increment)) + " bytes apart from offset "
                        + hexText("0x%llX", uint64_t(first > UINT64_MAX ? UINT64_MAX : first))
                        + " goes past the 32-bit address space");
    if (reading->peripheralBase + last > 0xFFFFFFFFu)
        fail(where, "the address " + hexText("0x%llX", uint64_t(reading->peripheralBase + last))
                        + " (base address " + hexText("0x%llX", reading->peripheralBase) + " plus offset "
                        + hexText("0x%llX", uint64_t(last)) + ") goes past the 32-bit address space");
    return uint64_t(first);
}

QByteArray SVDFile::plainNumber(const XMLNode *where, const QByteArray &text, const char *tag)
{
    if (text.isEmpty() || SvdNumber::isPlain(text))
        return text;
    uint64_t value = 0;
    if (!SvdNumber::parse(text, &value))
        fail(where, QByteArray("<") + tag + "> \"" + text + "\" is not a number");
    return hexText("0x%llX", value);
}

MemoryMapElement *SVDFile::newElement(XMLElement *parent, const char *tag)
{
    auto *element = static_cast<MemoryMapElement *>(createElement(tag));
    if (element)
        parent->appendChild(element);
    return element;
}

void SVDFile::setDescription(XMLElement *element, QByteArray text)
{
    if (text.isEmpty() || (reading->flags & IgnoreDescriptions))
        return;
    formatDescription(text);
    element->setAttribute("description", text.constData());
}

SVDFile::RegisterDefaults SVDFile::RegisterDefaults::below(const XMLElement *element, const XMLElement *derived) const
{
    RegisterDefaults result;
    result.size = orElse(inheritedText(element, derived, "size"), size);
    result.access = orElse(inheritedText(element, derived, "access"), access);
    result.resetValue = orElse(inheritedText(element, derived, "resetValue"), resetValue);
    result.resetMask = orElse(inheritedText(element, derived, "resetMask"), resetMask);
    result.width = width;
    return result;
}

bool SVDFile::readDevice(XMLDocument &svd, XMLElement *processor, unsigned flags, const char *fieldPrefix)
{
    XMLElement *device = svd.root;
    if (!hasTag(device, "device"))
        return false;
    reading->svd = &svd;
    reading->flags = flags;
    reading->fieldPrefix = QByteArray(fieldPrefix).toUpper();
    processor->setAttribute("name", childText(device, "name").constData());
    setDescription(processor, childText(device, "description"));
    RegisterDefaults defaults = RegisterDefaults().below(device, nullptr);
    defaults.width = childText(device, "width");
    if (XMLElement *peripherals = findChildElement(device->firstChild, "peripherals"))
        for (XMLElement *peripheral : childElements(peripherals, "peripheral"))
            readPeripheral(peripherals, peripheral, processor, defaults);
    if (XMLElement *cpu = findChildElement(device->firstChild, "cpu"); cpu && !(flags & IgnoreCpu))
        readCpu(cpu);
    return true;
}

void SVDFile::readPeripheral(XMLElement *peripherals, XMLElement *peripheral, XMLElement *processor,
                             const RegisterDefaults &device)
{
    XMLElement *derived = resolveDerivedFrom(peripherals->firstChild, "peripheral", false, peripheral);
    const QByteArray name = childText(peripheral, "name");
    QByteArray base = childText(peripheral, "baseAddress", true);
    // Binary and scaled forms become hexadecimal, which the memory map's readers all take.
    const uint64_t address = numberOf(peripheral, nullptr, "baseAddress", 0);
    if (address > 0xFFFFFFFFu)
        fail(findChildElement(peripheral->firstChild, "baseAddress"),
             "the base address " + base + " of peripheral " + childText(peripheral, "name")
                 + " goes past the 32-bit address space");
    if (!base.isEmpty() && !SvdNumber::isPlain(base))
        base = hexText("0x%llX", address);
    reading->peripheralBase = address;
    const QByteArray description = inheritedText(peripheral, derived, "description");
    const QByteArray prepend = inheritedText(peripheral, derived, "prependToName");
    const QByteArray append = inheritedText(peripheral, derived, "appendToName");
    const RegisterDefaults defaults = device.below(peripheral, derived);

    XMLElement *registers = findChildElement(peripheral->firstChild, "registers");
    if (!registers && derived)
        registers = findChildElement(derived->firstChild, "registers");
    if (registers) {
        const std::vector<XMLElement *> clusters = childElements(registers, "cluster");
        const bool alternatives = clusters.size() >= 2 && childElements(registers, "register").empty()
                                  && std::all_of(clusters.begin() + 1, clusters.end(), [&](XMLElement *cluster) {
                                         return childText(cluster, "addressOffset") == childText(clusters[0], "addressOffset")
                                                && childText(cluster, "alternateCluster") == childText(clusters[0], "name");
                                     });
        if (alternatives) {
            for (XMLElement *cluster : clusters) {
                MemoryMapElement *group = newElement(processor, "RegisterGroup");
                if (!group)
                    continue;
                group->setAttribute("name", (name + " (" + childText(cluster, "name") + ")").constData());
                group->setAttribute("start", base.constData());
                setDescription(group, description);
                // The layout's own clusters stay, beside its registers.
                const uint64_t offset = checkArray(cluster, 0, numberOf(cluster, nullptr, "addressOffset", 0), 1, 0);
                readRegisterList(cluster, group, prepend, append, offset, defaults.below(cluster, nullptr));
            }
        } else if (MemoryMapElement *group = newElement(processor, "RegisterGroup")) {
            group->setAttribute("name", name.constData());
            group->setAttribute("start", base.constData());
            setDescription(group, description);
            readRegisterList(registers, group, prepend, append, 0, defaults);
        }
    }
    if (!(reading->flags & IgnoreInterrupts))
        readInterrupts(peripheral);
}

void SVDFile::readRegisterList(XMLElement *scope, XMLElement *group, const QByteArray &prefix,
                               const QByteArray &suffix, uint64_t offsetBase, const RegisterDefaults &defaults)
{
    for (XMLNode *node = scope->firstChild; node; node = node->nextSibling) {
        if (hasTag(node, "register"))
            readRegister(scope, group, static_cast<XMLElement *>(node), prefix, suffix, offsetBase, defaults);
        else if (hasTag(node, "cluster"))
            readCluster(static_cast<XMLElement *>(node), group, prefix, suffix, offsetBase, defaults);
    }
}

void SVDFile::readCluster(XMLElement *cluster, XMLElement *group, const QByteArray &prefix, const QByteArray &suffix,
                          uint64_t offsetBase, const RegisterDefaults &defaults)
{
    const bool isArray = !childText(cluster, "dim").isEmpty();
    const uint64_t count = numberOf(cluster, nullptr, "dim", 1);
    const uint64_t increment = numberOf(cluster, nullptr, "dimIncrement", 0);
    const QList<QByteArray> indexes = dimIndexList(findChildElement(cluster->firstChild, "dimIndex"));
    const uint64_t addressOffset = numberOf(cluster, nullptr, "addressOffset", 0);
    if (count == 0)
        return;
    const uint64_t offset = checkArray(cluster, offsetBase, addressOffset, count, increment);
    if (isArray)
        claimElements(cluster, count);
    const QByteArray name = childText(cluster, "name");
    const RegisterDefaults inCluster = defaults.below(cluster, nullptr);
    for (uint64_t i = 0; i < count; ++i)
        readRegisterList(cluster, group, prefix + indexedName(name, indexes, i) + ".", suffix, offset + i * increment,
                         inCluster);
}

void SVDFile::readRegister(XMLElement *scope, XMLElement *group, XMLElement *reg, const QByteArray &prefix,
                           const QByteArray &suffix, uint64_t offsetBase, const RegisterDefaults &defaults)
{
    XMLElement *derived = resolveDerivedFrom(scope->firstChild, "register", false, reg);
    uint64_t count = 1, increment = 0;
    QList<QByteArray> indexes;
    const XMLElement *dimOwner = findChildElement(reg->firstChild, "dim") ? reg : derived;
    if (dimOwner && findChildElement(dimOwner->firstChild, "dim")) {
        // An empty count converts to 0, which makes an empty array.
        count = numberOf(dimOwner, nullptr, "dim", 0);
        increment = numberOf(reg, derived, "dimIncrement", 0);
        const XMLElement *dimIndex = findChildElement(reg->firstChild, "dimIndex");
        if (!dimIndex && derived)
            dimIndex = findChildElement(derived->firstChild, "dimIndex");
        indexes = dimIndexList(dimIndex);
        if (count == 0)
            return;
    }
    const uint64_t offset = checkArray(reg, offsetBase, numberOf(reg, derived, "addressOffset", 0), count, increment);
    claimElements(reg, count);

    const RegisterDefaults own = defaults.below(reg, derived);
    uint64_t size = 0;
    if (const QByteArray sizeText = orElse(own.size, own.width); !sizeText.isEmpty()) {
        if (!SvdNumber::parse(sizeText, &size))
            fail(reg, "the register size \"" + sizeText + "\" is not a number");
        if (!(reading->flags & RegisterSizesInBytes))
            size /= 8;
    }
    const QByteArray sizeText = QByteArray::number(qulonglong(size));
    const QByteArray access = childText(reg, "readAction").isEmpty() ? accessText(own.access) : QByteArray("None");
    const QByteArray name = childText(reg, "name");
    const QByteArray description = inheritedText(reg, derived, "description");
    XMLElement *fields = findChildElement(reg->firstChild, "fields");
    if (!fields && derived)
        fields = findChildElement(derived->firstChild, "fields");

    // SVD writes these in forms the map's C-style readers take otherwise (00000010 as octal, #1010).
    const QByteArray resetValue = plainNumber(reg, own.resetValue, "resetValue");
    const QByteArray resetMask = plainNumber(reg, own.resetMask, "resetMask");
    for (uint64_t i = 0; i < count; ++i) {
        MemoryMapElement *element = newElement(group, "Register");
        if (!element)
            continue;
        element->setAttribute("start", hexText("+0x%llX", (offset + i * increment) & 0xFFFFFFFFu).constData());
        element->setAttribute("size", sizeText.constData());
        element->setAttribute("name", (prefix + (increment ? indexedName(name, indexes, i) : name) + suffix).constData());
        element->setAttribute("access", access.constData());
        setDescription(element, description);
        if (!resetValue.isEmpty())
            element->setAttribute("reset_value", resetValue.constData());
        if (!resetMask.isEmpty())
            element->setAttribute("reset_mask", resetMask.constData());
        if (fields)
            readFields(fields, element);
    }
}

void SVDFile::fieldPosition(XMLElement *field, XMLElement *derived, const QByteArray &named, uint64_t *lsb,
                            uint64_t *width)
{
    const auto number = [&](const char *tag) {
        const QByteArray text = inheritedText(field, derived, tag);
        uint64_t value = 0;
        if (!text.isEmpty() && !SvdNumber::parse(text, &value))
            fail(field, named + ": <" + tag + "> \"" + text + "\" is not a number");
        return value;
    };
    *lsb = 0;
    *width = 0;
    if (!inheritedText(field, derived, "bitOffset").isEmpty()) {
        *lsb = number("bitOffset");
        *width = number("bitWidth");
        return;
    }
    uint64_t msb = 0;
    if (const QByteArray range = inheritedText(field, derived, "bitRange"); !range.isEmpty()) {
        const QList<QByteArray> parts = range.trimmed().mid(1, range.trimmed().size() - 2).split(':');
        if (parts.size() != 2 || !range.trimmed().startsWith('[') || !range.trimmed().endsWith(']')
            || !SvdNumber::parse(parts[0], &msb) || !SvdNumber::parse(parts[1], lsb))
            fail(field, named + ": <bitRange> \"" + range + "\" is not of the form [msb:lsb]");
    } else if (!inheritedText(field, derived, "lsb").isEmpty()) {
        *lsb = number("lsb");
        msb = number("msb");
    } else {
        return;
    }
    if (msb < *lsb)
        fail(field, named + ": the most significant bit " + QByteArray::number(qulonglong(msb))
                        + " lies below the least significant bit " + QByteArray::number(qulonglong(*lsb)));
    *width = msb - *lsb + 1;
}

void SVDFile::readFields(XMLElement *fields, XMLElement *reg)
{
    bool havePivot = false;
    uint64_t pivot = 0;
    for (XMLElement *field : childElements(fields, "field")) {
        XMLElement *derived = resolveDerivedFrom(reading->svd->root, "field", true, field);
        const QByteArray name = childText(field, "name");
        if (!reading->fieldPrefix.isEmpty() && name.toUpper().startsWith(reading->fieldPrefix))
            continue;
        const QByteArray named = "register " + QByteArray(reg->attribute("name")) + ", field " + name;
        uint64_t lsb = 0, width = 0;
        fieldPosition(field, derived, named, &lsb, &width);
        // A field array (CH%s_EN with "dim" 8 and "dimIncrement" 1) stands for that many fields, as
        // register arrays do; left whole, its "%s" would reach every header made from the map.
        uint64_t count = 1, increment = 0;
        QList<QByteArray> indexes;
        const bool isArray = !inheritedText(field, derived, "dim").isEmpty()
                             && !inheritedText(field, derived, "dimIncrement").isEmpty();
        if (isArray) {
            count = qMin<uint64_t>(numberOf(field, derived, "dim", 1), 64);
            increment = numberOf(field, derived, "dimIncrement", 0);
            const XMLElement *dimIndex = findChildElement(field->firstChild, "dimIndex");
            if (!dimIndex && derived)
                dimIndex = findChildElement(derived->firstChild, "dimIndex");
            indexes = dimIndexList(dimIndex);
        }
        claimElements(field, count);
        XMLElement *values = findChildElement(field->firstChild, "enumeratedValues");
        if (!values && derived)
            values = findChildElement(derived->firstChild, "enumeratedValues");
        if (values)
            if (XMLElement *base = resolveDerivedFrom(reading->svd->root, "enumeratedValues", true, values))
                values = base;
        const QByteArray description = inheritedText(field, derived, "description");
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t start = lsb + i * increment;
            auto *bitField = static_cast<MemoryMapElement *>(createElement("BitField"));
            if (!bitField)
                continue;
            // Fields listed high to low or low to high both end up ascending.
            if (!havePivot || start > pivot)
                reg->appendChild(bitField);
            else
                reg->prependChild(bitField);
            if (!havePivot) {
                havePivot = true;
                pivot = start;
            }
            bitField->setAttribute("start", QByteArray::number(qulonglong(start)).constData());
            bitField->setAttribute("size", QByteArray::number(qulonglong(width)).constData());
            bitField->setAttribute("name", (isArray ? indexedName(name, indexes, i) : name).constData());
            if (values)
                readEnumeratedValues(values, bitField);
            setDescription(bitField, description);
        }
    }
}

void SVDFile::readEnumeratedValues(XMLElement *values, XMLElement *bitField)
{
    for (XMLElement *value : childElements(values, "enumeratedValue")) {
        // One walk for the three parts: sets of values are the most numerous elements of a file.
        const XMLElement *parts[3] = {};
        static const char *const tags[3] = {"name", "value", "description"};
        for (XMLNode *node = value->firstChild; node; node = node->nextSibling)
            for (int i = 0; i < 3; ++i)
                if (!parts[i] && hasTag(node, tags[i]))
                    parts[i] = static_cast<XMLElement *>(node);
        const QByteArray name = parts[0] ? elementText(parts[0]) : QByteArray();
        QByteArray number = parts[1] ? elementText(parts[1]) : QByteArray();
        if (number.startsWith('#'))
            number.replace(0, 1, "0b");
        if (name.isEmpty() || number.isEmpty())
            continue;
        claimElements(value, 1);
        MemoryMapElement *element = newElement(bitField, "Enum");
        if (!element)
            continue;
        element->setAttribute("name", name.constData());
        element->setAttribute("start", number.constData());
        if (parts[2])
            setDescription(element, elementText(parts[2]));
    }
}

void SVDFile::readInterrupts(XMLElement *peripheral)
{
    for (XMLElement *interrupt : childElements(peripheral, "interrupt")) {
        XMLNode *cursor = interrupt->firstChild;
        while (cursor) {
            QByteArray name, valueText;
            XMLElement *nameElement = findChildText(cursor, "name", &name);
            XMLElement *valueElement = nameElement ? findChildText(nameElement, "value", &valueText) : nullptr;
            cursor = valueElement;
            if (name.isEmpty() || valueText.isEmpty())
                continue;
            uint64_t number = 0;
            if (!SvdNumber::parse(valueText, &number))
                fail(valueElement, "<value> \"" + valueText + "\" is not a number");
            if (number >= uint64_t(qMax(0, interruptLimit())))
                continue;
            if (name.startsWith("INT_"))
                name.remove(0, 4);
            else if (name.endsWith("_IRQ"))
                name = QByteArray(name.constData(), name.size() - 4);
            setInterruptName(int(number), name);
            // The next pass starts after this pair.
            cursor = valueElement->nextSibling;
        }
    }
}
