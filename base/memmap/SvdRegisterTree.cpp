/*
 * Loads an SVD device description and rebuilds it as register groups, registers and bit fields
 * through the map's builders. Each peripheral becomes a group under a fresh "Processor" root, and
 * addRegisters fills it, calling itself for nested clusters. Arrays are unrolled by instances
 * before an element is added, so each copy has its own name and offset. Starts inside a peripheral
 * are written as "+0x" texts, which the closing resolveStartAndSize turns into addresses once the
 * whole tree stands.
 */
#include "SvdRegisterTree.h"

#include <QRegularExpression>
#include <cstring>

namespace {
// Gives an empty string when the child is missing, which the callers take as "not stated".
// simplified() folds line breaks and runs of blanks, so a description wrapped over several lines
// becomes one.
QString childText(const XMLElement *element, const char *tag)
{
    const XMLElement *child = XMLElement::findChild(element->firstChild, tag);
    return child ? XMLElement::text(child).simplified() : QString();
}

std::vector<XMLElement *> children(const XMLElement *element, const char *tag)
{
    return XMLElement::collectElements(element->firstChild, tag, false);
}

// Any other access, stated or not, gives a null string, which XMLDebuggerRegister::accessCode
// later reads as ReadWrite.
QString accessName(const QString &svdAccess)
{
    if (svdAccess == "read-only")
        return "ReadOnly";
    if (svdAccess == "write-only")
        return "WriteOnly";
    return QString();
}

// The lowest bit and the width of a field in any of the format's three spellings.
void fieldBits(const XMLElement *field, unsigned *lowest, unsigned *width)
{
    static const QRegularExpression range("\\[(\\d+):(\\d+)\\]");
    const QRegularExpressionMatch match = range.match(childText(field, "bitRange"));
    // "[7:4]" gives lowest 4 and width 7 - 4 + 1 = 4. The same field may be spelled as lsb 4 with
    // msb 7, or as bitOffset 4 with bitWidth 4; base 0 in those two lets the numbers be
    // hexadecimal as well.
    if (match.hasMatch()) {
        *lowest = match.captured(2).toUInt();
        *width = match.captured(1).toUInt() - *lowest + 1;
    } else if (!childText(field, "lsb").isEmpty()) {
        *lowest = childText(field, "lsb").toUInt(nullptr, 0);
        *width = childText(field, "msb").toUInt(nullptr, 0) - *lowest + 1;
    } else {
        *lowest = childText(field, "bitOffset").toUInt(nullptr, 0);
        *width = childText(field, "bitWidth").toUInt(nullptr, 0);
    }
}

// One copy of a register or cluster: an element with "dim" stands for that many, each name's "%s"
// replaced by its index and each offset advanced by the increment.
struct Instance
{
    QString name;
    uint64_t offset;
};

// With name "CH%s", offset 0x10, dim 3, dimIncrement 4 and dimIndex "A,B,C" the result is CHA at
// 0x10, CHB at 0x14 and CHC at 0x18. Without "dim" the element stands for itself alone.
std::vector<Instance> instances(const XMLElement *element)
{
    const QString name = childText(element, "name");
    const uint64_t offset = childText(element, "addressOffset").toULongLong(nullptr, 0);
    const QString dimText = childText(element, "dim");
    if (dimText.isEmpty())
        return {{name, offset}};
    // A count beyond any real device's is a broken file, not a reason to build millions of copies.
    const unsigned count = qMin(dimText.toUInt(nullptr, 0), 4096u);
    const uint64_t increment = childText(element, "dimIncrement").toULongLong(nullptr, 0);
    QStringList indexes = childText(element, "dimIndex").split(QLatin1Char(','), Qt::SkipEmptyParts);
    static const QRegularExpression range("^(\\d+)-(\\d+)$");
    const QRegularExpressionMatch match = range.match(childText(element, "dimIndex"));
    // A range such as "0-3" has no comma, so the split above left it as one text; it is replaced
    // here by "0", "1", "2", "3".
    if (match.hasMatch()) {
        indexes.clear();
        // Stopping at count keeps a huge upper bound from filling the list.
        for (unsigned i = match.captured(1).toUInt(); i <= match.captured(2).toUInt() && unsigned(indexes.size()) < count; ++i)
            indexes.append(QString::number(i));
    }
    std::vector<Instance> result;
    for (unsigned i = 0; i < count; ++i) {
        // An index list whose length differs from the count is not used at all: dim 3 with "A,B"
        // numbers the copies 0, 1 and 2.
        const QString index = unsigned(indexes.size()) == count ? indexes[int(i)].trimmed() : QString::number(i);
        // The bracketed form has to go first: "IRQ[%s]" with index 2 becomes "IRQ2", whereas
        // replacing "%s" first would leave "IRQ[2]".
        result.push_back({QString(name).replace("[%s]", index).replace("%s", index), offset + i * increment});
    }
    return result;
}

// An offset of 16 gives "+0x10". The leading "+" is what makes the start relative to the enclosing
// group.
QString relativeStart(uint64_t offset)
{
    return QStringLiteral("+0x%1").arg(offset, 0, 16);
}

// Registers and clusters of a peripheral or cluster; a cluster becomes a register group of its own.
void addRegisters(MemoryMap &map, XMLElement *group, const XMLElement *registers, unsigned defaultBits, int depth = 0)
{
    for (XMLNode *node = registers->firstChild; node; node = node->nextSibling) {
        const auto *element = dynamic_cast<const XMLElement *>(node);
        // The depth starts at 0 for a peripheral, so up to eight levels of clusters are followed
        // and deeper ones are left out, which bounds the recursion.
        if (element && std::strcmp(element->tagName, "cluster") == 0 && depth < 8) {
            for (const Instance &instance : instances(element)) {
                XMLElement *cluster = map.addRegisterGroup(group, relativeStart(instance.offset), QString(),
                                                           instance.name, childText(element, "description"));
                // The cluster's children are added anew for every copy, so each copy owns a full
                // set of registers.
                addRegisters(map, cluster, element, defaultBits, depth + 1);
            }
        }
        if (!element || std::strcmp(element->tagName, "register") != 0)
            continue;
        const XMLElement *reg = element;
        const QString sizeText = childText(reg, "size");
        // The format counts register sizes in bits but the tree counts bytes, hence the division
        // below: 32 bits become "4".
        const unsigned bits = sizeText.isEmpty() ? defaultBits : sizeText.toUInt(nullptr, 0);
        for (const Instance &instance : instances(reg)) {
            XMLElement *added = map.addRegister(group, relativeStart(instance.offset), QString::number(bits / 8),
                                                accessName(childText(reg, "access")), instance.name,
                                                childText(reg, "description"));
            const XMLElement *fields = XMLElement::findChild(reg->firstChild, "fields");
            for (const XMLElement *field : fields ? children(fields, "field") : std::vector<XMLElement *>()) {
                unsigned lowest = 0, width = 0;
                fieldBits(field, &lowest, &width);
                map.addBitField(added, QString::number(lowest), QString::number(width), childText(field, "name"),
                                childText(field, "description"));
            }
        }
    }
}
}

bool buildSvdRegisterTree(const QString &path, MemoryMap &map)
{
    XMLDocument svd(true);
    // Returning here, before the map is touched, leaves the caller's earlier tree in place when
    // the file cannot be used.
    if (!svd.load(path.toLocal8Bit().constData()) || !svd.root)
        return false;
    // From here on pointers to the old root are invalid. The new root must exist before the first
    // group is added under it.
    delete map.root;
    map.root = map.createElement("Processor");
    map.root->setAttribute("name", childText(svd.root, "name").toUtf8().constData());
    const QString deviceSize = childText(svd.root, "size");
    const unsigned defaultBits = deviceSize.isEmpty() ? 32 : deviceSize.toUInt(nullptr, 0);
    const XMLElement *peripherals = XMLElement::findChild(svd.root->firstChild, "peripherals");
    for (const XMLElement *peripheral : peripherals ? children(peripherals, "peripheral") : std::vector<XMLElement *>()) {
        // A peripheral without a "registers" child gets no group.
        const XMLElement *registers = XMLElement::findChild(peripheral->firstChild, "registers");
        if (!registers)
            continue;
        XMLElement *group = map.addRegisterGroup(map.root, childText(peripheral, "baseAddress"), QString(),
                                                 childText(peripheral, "name"), childText(peripheral, "description"));
        addRegisters(map, group, registers, defaultBits);
    }
    // The builders are handed start and size as texts, so this has to run after the last of them;
    // a register at "+0x4" in a peripheral at 0x40000000 then starts at 0x40000004.
    map.resolveStartAndSize(map.rootElement(), 0);
    return true;
}
