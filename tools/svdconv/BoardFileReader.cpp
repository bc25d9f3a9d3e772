/*
 * Builds the register tree in nested passes over one parsed XML file: peripherals become groups,
 * registers go under their group and bit fields under their register. The enumerations are
 * gathered from the board before the peripherals are walked, so a field may refer to one that
 * stands later in the file. The gathered pointers lead into the parsed document, which therefore
 * has to outlive the walk. A bit field is checked before its element is made, and a failed check
 * ends the run with the tree partly built.
 */
#include "BoardFileReader.h"
#include "BitFieldPlace.h"
#include "ChildElements.h"
#include "MemoryMap.h"
#include "ReaderElements.h"
#include "SvdconvFailure.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// Base 0 accepts decimal, 0x hexadecimal and octal with a leading 0, so "0x1F" gives 31 and "010"
// gives 8. An absent attribute counts as 0, which the place check takes as a register of no known
// size.
uint64_t literal(const XMLElement *element, const char *name)
{
    const char *text = element->attribute(name);
    return text ? std::strtoull(text, nullptr, 0) : 0;
}

void addEnums(MemoryMap &map, MemoryMapElement *bitField, const XMLElement *enumeration)
{
    const char *values = enumeration->attribute("values");
    if (!values)
        return;
    int index = 0;
    for (const QByteArray &piece : QByteArray(values).split(',')) {
        // An empty piece uses up no number: "Off,,On" gives Off 0 and On 1.
        if (piece.isEmpty())
            continue;
        MemoryMapElement *value = appendElement(map, bitField, "Enum");
        value->setAttribute("name", piece.constData());
        value->setAttribute("start", QByteArray::number(index++).constData());
    }
}
}

void readTcfFile(const QString &path, MemoryMap &map)
{
    XMLDocument document;
    if (!document.load(path.toLocal8Bit().constData()))
        throw SvdconvFailure{"error: read of " + path.toLocal8Bit() + " failed\n"};
    XMLElement *boards = document.root;
    auto *board = boards ? dynamic_cast<XMLElement *>(boards->firstChild) : nullptr;
    // Nothing has been deleted yet, so the map leaves here just as it came.
    if (!isTag(boards, "boards") || !isTag(board, "board"))
        return;
    std::vector<const XMLElement *> enumerations;
    forEachChildElement<XMLElement>(board, [&](XMLElement *element) {
        if (isTag(element, "enumeration"))
            enumerations.push_back(element);
    });
    delete map.root;
    map.root = map.createElement("Root");
    forEachChildElement<XMLElement>(board, [&](XMLElement *peripheral) {
        if (!isTag(peripheral, "peripheral"))
            return;
        MemoryMapElement *group = appendElement(map, map.root, "RegisterGroup");
        copyAttribute(peripheral, "name", group, "name");
        copyAttribute(peripheral, "offset", group, "start");
        forEachChildElement<XMLElement>(peripheral, [&](XMLElement *reg) {
            if (!isTag(reg, "register"))
                return;
            MemoryMapElement *element = appendElement(map, group, "Register");
            copyAttribute(reg, "name", element, "name");
            copyAttribute(reg, "offset", element, "start");
            copyAttribute(reg, "size", element, "size");
            forEachChildElement<XMLElement>(reg, [&](XMLElement *field) {
                if (!isTag(field, "bitField"))
                    return;
                // Parsed lines count from 0.
                const BitFieldPlace place(path, field->line + 1, reg->attribute("name"), field->attribute("name"));
                const uint64_t low = literal(field, "low_bit"), high = literal(field, "high_bit");
                // Tested before the subtraction because both values are unsigned: with low 5 and
                // high 3 the width would wrap to a huge number.
                if (high < low)
                    place.fail("high_bit " + QByteArray::number(qulonglong(high)) + " lies below low_bit "
                               + QByteArray::number(qulonglong(low)));
                // Both ends belong to the field, hence the 1: bits 4 to 7 give a width of 4.
                place.check(low, high - low + 1, literal(reg, "size"));
                MemoryMapElement *bitField = appendElement(map, element, "BitField");
                copyAttribute(field, "name", bitField, "name");
                copyAttribute(field, "low_bit", bitField, "start");
                bitField->setAttribute("size", QByteArray::number(qulonglong(high - low + 1)).constData());
                const char *id = field->attribute("enumerationId");
                if (!id)
                    return;
                // The first enumeration of that name wins; an id that matches none leaves the
                // field without named values and is no error.
                const auto found = std::find_if(enumerations.begin(), enumerations.end(), [&](const XMLElement *e) {
                    const char *name = e->attribute("name");
                    return name && std::strcmp(name, id) == 0;
                });
                if (found != enumerations.end())
                    addEnums(map, bitField, *found);
            });
        });
    });
}
