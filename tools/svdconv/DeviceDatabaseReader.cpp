/*
 * Finds one CPU in the database and rebuilds the map's tree from its instances, loading a separate
 * module file for each to fill that instance's group. Registers, bit fields and named values are
 * mostly copied attribute by attribute; names, offsets and register widths are the parts that get
 * rewritten. Failures leave as exceptions, so a module that cannot be loaded ends the run even
 * when earlier instances were read.
 */
#include "DeviceDatabaseReader.h"
#include "BitFieldPlace.h"
#include "ChildElements.h"
#include "MemoryMap.h"
#include "ReaderElements.h"
#include "SvdconvFailure.h"

#include <cstdlib>
#include <cstring>

namespace {
// Case does not matter, so "Reserved_3" counts as well. An element without an id is not reserved.
bool isReserved(const XMLElement *element)
{
    const char *id = element->attribute("id");
    return id && QByteArray(id).toUpper().startsWith("RESERVED");
}

// The number an attribute holds in C syntax; a text that is not one fails the field.
uint64_t fieldNumber(const BitFieldPlace &place, const XMLElement *field, const char *name)
{
    const QByteArray text = field->attribute(name);
    char *end = nullptr;
    const uint64_t value = std::strtoull(text.constData(), &end, 0);
    // The whole text has to be used up: "12x" stops at the x and fails. Empty text needs its own
    // test, because there the end pointer already stands on the terminating zero.
    if (text.isEmpty() || *end)
        place.fail(QByteArray(name) + " \"" + text + "\" is not a number");
    return value;
}

// A field with both its lowest bit and its width given must lie within its register.
void checkPlace(const QString &file, const XMLElement *reg, const QByteArray &registerName, const XMLElement *field)
{
    // A field that lacks either one has no complete place to compare and passes on to the copying
    // as it is.
    if (!field->attribute("end") || !field->attribute("width"))
        return;
    const BitFieldPlace place(file, field->line + 1, registerName, field->attribute("id"));
    const uint64_t registerBits = std::strtoull(reg->attribute("width") ? reg->attribute("width") : "", nullptr, 0);
    // The database gives register widths in bits while the check takes bytes, so 16 becomes 2. An
    // absent width becomes 0, a register of no known size.
    place.check(fieldNumber(place, field, "end"), fieldNumber(place, field, "width"), registerBits / 8);
}

void readModule(MemoryMap &map, const QString &file, const XMLElement *instance, MemoryMapElement *group,
                const XMLElement *module)
{
    const QByteArray prefix = instance->attribute("id");
    forEachChildElement<XMLElement>(module, [&](XMLElement *reg) {
        if (!isTag(reg, "register"))
            return;
        MemoryMapElement *element = appendElement(map, group, "Register");
        if (const char *id = reg->attribute("id")) {
            QByteArray name = id;
            // The group already carries the instance's name, so it is cut from the register's:
            // under "UART0", "UART0_CTL" becomes "CTL". A name without that prefix stays whole.
            if (!prefix.isEmpty() && name.startsWith(prefix)) {
                name.remove(0, prefix.size());
                if (name.startsWith('_'))
                    name.remove(0, 1);
            }
            element->setAttribute("name", name.constData());
        }
        // The offset is written with a plus sign, "0x10" becoming "+0x10", while the group's start
        // is copied bare.
        if (const char *offset = reg->attribute("offset"))
            element->setAttribute("start", (QByteArray("+") + offset).constData());
        // Bits become bytes here. Widths other than the exact texts "8" and "16", 32 among them,
        // leave the size absent.
        const QByteArray width = reg->attribute("width");
        if (width == "16" || width == "8")
            element->setAttribute("size", width == "16" ? "2" : "1");
        copyAttribute(reg, "description", element, "description");
        forEachChildElement<XMLElement>(reg, [&](XMLElement *field) {
            if (!isTag(field, "bitfield") || isReserved(field))
                return;
            // Takes the name from the new element, so an error message shows it without the
            // instance's prefix. The name therefore has to be set before the fields are walked.
            checkPlace(file, reg, element->attribute("name"), field);
            MemoryMapElement *bitField = appendElement(map, element, "BitField");
            copyAttribute(field, "id", bitField, "name");
            copyAttribute(field, "end", bitField, "start");
            copyAttribute(field, "width", bitField, "size");
            forEachChildElement<XMLElement>(field, [&](XMLElement *value) {
                // There is no tag test at this level: each child element of a bit field that is
                // not reserved becomes a named value.
                if (isReserved(value))
                    return;
                MemoryMapElement *item = appendElement(map, bitField, "Enum");
                copyAttribute(value, "id", item, "name");
                copyAttribute(value, "value", item, "start");
            });
        });
    });
}
}

// Null is a valid argument and ends the recursion, since the cast below yields null for nodes that
// are not elements, such as text. A "cpu" with another id is still searched inside.
XMLElement *findCpuElement(XMLElement *element, const QByteArray &id)
{
    if (!element)
        return nullptr;
    const char *own = element->attribute("id");
    if (isTag(element, "cpu") && own && id == own)
        return element;
    for (XMLNode *node = element->firstChild; node; node = node->nextSibling)
        if (XMLElement *found = findCpuElement(dynamic_cast<XMLElement *>(node), id))
            return found;
    return nullptr;
}

// The result is true whenever the function returns; failures are thrown instead. The old tree is
// gone by then, so a caller that catches one is left with a partial map.
bool readRdtCpu(XMLElement *cpu, MemoryMap &map)
{
    delete map.root;
    map.root = map.createElement("Root");
    forEachChildElement<XMLElement>(cpu, [&](XMLElement *instance) {
        if (!isTag(instance, "instance"))
            return;
        MemoryMapElement *group = appendElement(map, map.root, "RegisterGroup");
        copyAttribute(instance, "id", group, "name");
        copyAttribute(instance, "baseaddr", group, "start");
        const char *xml = instance->attribute("xml");
        const char *folder = instance->attribute("xmlpath");
        if (!xml)
            throw SvdconvFailure{"error: instance " + QByteArray(instance->attribute("id")) + " names no module file\n"};
        // Folder "Modules" and file "uart.xml" give "Modules/uart.xml". Nothing is added from the
        // database's own location.
        const QByteArray name = folder ? QByteArray(folder) + "/" + xml : QByteArray(xml);
        // The document lives for one instance, so two instances that name the same file load it
        // twice, each with its own prefix to strip.
        XMLDocument module;
        if (!module.load(name.constData()))
            throw SvdconvFailure{"error: load of " + name + ":" + QByteArray::number(module.errorLine) + " failed "
                                 + QByteArray(module.errorText) + "\n"};
        // A module without a document element leaves its group empty.
        if (module.root)
            readModule(map, QString::fromLocal8Bit(name), instance, group, module.root);
    });
    return true;
}

void readRdtFile(const QString &path, const QString &cpu, MemoryMap &map)
{
    XMLDocument database;
    if (!database.load(path.toLocal8Bit().constData()))
        throw SvdconvFailure{"error: read of " + path.toLocal8Bit() + " failed\n"};
    // The result points into the database, which has to stay alive until the CPU has been read.
    // The map's old tree is untouched until the CPU is found.
    XMLElement *found = findCpuElement(database.root, cpu.toUtf8());
    if (!found)
        throw SvdconvFailure{"error: failed to find CPU " + cpu.toUtf8() + "\n"};
    readRdtCpu(found, map);
}
