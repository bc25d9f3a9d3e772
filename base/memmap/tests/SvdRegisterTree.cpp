/*
 * Turns a CMSIS-SVD device description into a memory map tree for tests. buildSvdRegisterTree
 * parses the file, replaces the map's root and adds a group for each peripheral that has
 * registers; addRegisters fills the group with registers and their bit fields. Small helpers read
 * child elements as text, and sizes and bit positions are converted to numbers on the way.
 * Addresses are resolved last, when the whole tree stands.
 */
#include "SvdRegisterTree.h"

#include <QDir>
#include <QRegularExpression>

namespace {
// A missing child gives a null text and one of white space only an empty one, so callers can
// detect both with isEmpty.
QString childText(const XMLElement *element, const char *tag)
{
    const XMLElement *child = XMLElement::findChild(element->firstChild, tag);
    return child ? XMLElement::text(child).simplified() : QString();
}

std::vector<XMLElement *> children(const XMLElement *element, const char *tag)
{
    return XMLElement::collectElements(element->firstChild, tag, false);
}

// The result is null for other values, such as "read-write", and for a register without an access
// element.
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
    // The first spelling present wins. "[7:4]" names the high bit first, so lowest is 4 and width
    // is 7 - 4 + 1 = 4; lsb 4 with msb 7 gives the same. Base 0 lets the separate numbers be
    // written in hex with "0x".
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

void addRegisters(MemoryMap &map, XMLElement *group, const XMLElement *registers, unsigned defaultBits)
{
    for (const XMLElement *reg : children(registers, "register")) {
        const QString sizeText = childText(reg, "size");
        // Sizes are in bits here but go to the map in bytes: "0x20" reads as 32 and is passed on
        // as "4".
        const unsigned bits = sizeText.isEmpty() ? defaultBits : sizeText.toUInt(nullptr, 0);
        XMLElement *added = map.addRegister(group, "+" + childText(reg, "addressOffset"), QString::number(bits / 8),
                                            accessName(childText(reg, "access")), childText(reg, "name"),
                                            childText(reg, "description"));
        const XMLElement *fields = XMLElement::findChild(reg->firstChild, "fields");
        // A register without a fields element loops over an empty vector, as children would read
        // firstChild of a null pointer.
        for (const XMLElement *field : fields ? children(fields, "field") : std::vector<XMLElement *>()) {
            unsigned lowest = 0, width = 0;
            fieldBits(field, &lowest, &width);
            map.addBitField(added, QString::number(lowest), QString::number(width), childText(field, "name"),
                            childText(field, "description"));
        }
    }
}
}

QString svdDirectory()
{
    for (const QString &candidate : {QString(QUENMARK_SOURCE_DIR "/../shared/testdata/svd"),
                                     QString(QUENMARK_SOURCE_DIR "/../../shared/testdata/svd"),
                                     QString("/work/shared/testdata/svd")}) {
        if (QDir(candidate).exists())
            return QDir(candidate).canonicalPath();
    }
    return QString();
}

bool buildSvdRegisterTree(const QString &path, MemoryMap &map)
{
    XMLDocument svd(true);
    if (!svd.load(path.toLocal8Bit().constData()) || !svd.root)
        return false;
    // A failed load has returned before this point, so the caller's old tree is deleted only once
    // a new one can be built.
    delete map.root;
    map.root = map.createElement("Processor");
    map.root->setAttribute("name", childText(svd.root, "name").toUtf8().constData());
    const QString deviceSize = childText(svd.root, "size");
    const unsigned defaultBits = deviceSize.isEmpty() ? 32 : deviceSize.toUInt(nullptr, 0);
    const XMLElement *peripherals = XMLElement::findChild(svd.root->firstChild, "peripherals");
    for (const XMLElement *peripheral : peripherals ? children(peripherals, "peripheral") : std::vector<XMLElement *>()) {
        const XMLElement *registers = XMLElement::findChild(peripheral->firstChild, "registers");
        if (!registers)
            continue;
        XMLElement *group = map.addRegisterGroup(map.root, childText(peripheral, "baseAddress"), QString(),
                                                 childText(peripheral, "name"), childText(peripheral, "description"));
        addRegisters(map, group, registers, defaultBits);
    }
    map.resolveStartAndSize(map.rootElement(), 0);
    return true;
}
