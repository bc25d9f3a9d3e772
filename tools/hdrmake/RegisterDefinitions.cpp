/*
 * Walks the memory map tree and prints C macros for its registers, bit fields, vectors and, on
 * request, group bases and offsets. writeDefinitions() descends through the containers and passes
 * registers to writeRegister(), which passes their fields to writeBitField(). Names can be cleaned
 * by fixName(), and two sets remember the register and field names already printed, so that a
 * repeat is dropped with a warning. The sets outlive a run, so resetDefinedNames() has to come
 * before each new header, and the shared options must be set by then.
 */
#include "RegisterDefinitions.h"

#include "HeaderOptions.h"
#include "MemoryMapElement.h"

#include <QSet>
#include <QTextStream>
#include <cstdio>

namespace {
QSet<QString> definedRegisters;
QSet<QString> definedBitFields;

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

QString hex(uint64_t value)
{
    return QString::asprintf("0x%llX", static_cast<unsigned long long>(value));
}

// A 32-bit value shifted left; bits past 31, and shifts of 32 or more, fall away.
uint32_t shifted(uint32_t value, uint64_t bit)
{
    // Widening to 64 bits first lets the high bits be cut off cleanly: 0xFF shifted by 28 is
    // 0xFF0000000, which becomes 0xF0000000.
    return bit < 32 ? uint32_t(uint64_t(value) << bit) : 0;
}

// Asking also records the name, so a caller may ask just once for each definition it is about to
// write.
bool alreadyDefined(QSet<QString> &names, const QString &name)
{
    if (names.contains(name)) {
        fprintf(stderr, "warning: ignoring multiply defined symbol %s\n", qPrintable(name));
        return true;
    }
    names.insert(name);
    return false;
}

QString typeName(const MemoryMapElement *reg)
{
    if (reg->hasSize()) {
        switch (reg->size()) {
        case 1:
            return QStringLiteral("unsigned char");
        case 2:
            return QStringLiteral("unsigned short");
        case 4:
            return QStringLiteral("unsigned long");
        }
    }
    // Reached when the size is absent or is one that has no case above, such as 8.
    return QStringLiteral("unsigned");
}

void writeBitField(QTextStream &out, const MemoryMapElement *reg, const MemoryMapElement *parent,
                   const MemoryMapElement *field)
{
    const HeaderOptions &options = headerOptions();
    const QString &P = options.defPrefixString;
    const QString fieldName = text(field->name());
    // A match has to begin at the first character: the expression RES drops RESERVED but keeps
    // PRESCALE, where it is found at 1. The name is tested as the map gives it, before any
    // cleaning.
    if (!options.excludeBitField.isEmpty() && options.excludeBitField.indexIn(fieldName) == 0)
        return;
    QString F = fieldName;
    fixName(F);
    // Without the register in front, equal field names in two registers collide, and the later one
    // is dropped with a warning.
    const QString full = options.noPrependReg ? F : registerName(reg, parent) + "_" + F;
    if (alreadyDefined(definedBitFields, full))
        return;
    QString alias;
    if (reg->hasAttribute("aka")) {
        alias = text(reg->attribute("aka")) + "_" + F;
        fixName(alias);
    }
    const uint64_t size = field->size();
    const uint64_t bit = field->start();
    // Size 3 at bit 4 gives (1 << 3) - 1 = 7 and then 0x70. Sizes above 31 take all ones directly,
    // because shifting a 32-bit 1 by 32 is undefined.
    const uint32_t mask = shifted(size > 31 ? 0xFFFFFFFFu : uint32_t((1u << size) - 1), bit);
    out << "#define " << P << full << "_MASK " << hex(mask) << "\n";
    if (!alias.isEmpty())
        out << "#define " << P << alias << "_MASK " << P << full << "_MASK\n";
    if (size == 1) {
        // A single bit at position 5 is written as 0x20, or as 0x5 with "-singlebitfieldnames".
        const uint32_t value = options.singleBitFieldNames ? uint32_t(bit) : shifted(1, bit);
        out << "#define " << P << full << " " << hex(value) << "\n";
        if (!alias.isEmpty())
            out << "#define " << P << alias << " " << P << full << "\n";
        const uint64_t base = options.bitBandBase;
        const uint64_t end = uint32_t(options.bitBandBase + options.bitBandSpan);
        if (options.bitBandBase != 0xFFFFFFFF && base <= reg->start() && reg->start() < end) {
            // Each byte of the range has 32 bytes of bit-band addresses, four for each bit. With
            // base 0x40000000 and end 0x42000000, bit 3 of the register at 0x40000010 is at
            // 0x42000000 + 0x200 + 0xC = 0x4200020C.
            const uint64_t address = end + 32 * (reg->start() - base) + 4 * bit;
            out << "#define " << P << full << "_BITBAND_ADDRESS " << hex(address) << "\n";
            out << "#define " << P << full << "_BITBAND (*(volatile unsigned *)" << hex(address) << ")\n";
        }
    }
    out << "#define " << P << full << "_BIT " << text(field->startText()) << "\n";
    if (!alias.isEmpty())
        out << "#define " << P << alias << "_BIT " << P << full << "_BIT\n";
}

void writeRegister(QTextStream &out, const MemoryMapElement *reg, bool regBaseOffs, bool noBitFields)
{
    const HeaderOptions &options = headerOptions();
    const QString &P = options.defPrefixString;
    // The cast gives null when the parent is not a memory map element; the register then gets no
    // group prefix and no offset.
    const auto *parent = dynamic_cast<const MemoryMapElement *>(reg->parent);
    out << "\n";
    const QString N = registerName(reg, parent);
    // A repeated register loses its own macros here, but its bit fields are still visited below
    // and checked against their own set.
    if (!alreadyDefined(definedRegisters, N)) {
        out << "#define " << P << N << options.regString << " (*(volatile " << typeName(reg) << " *)" << hex(reg->start())
            << ")\n";
        QString alias;
        if (reg->hasAttribute("aka")) {
            alias = text(reg->attribute("aka"));
            fixName(alias);
        }
        // The alias stands for the register, so it expands to the name that carries the suffix.
        if (!alias.isEmpty())
            out << "#define " << P << alias << " " << P << N << options.regString << "\n";
        // The offset counts from the start of the group: a register at 0x40000010 in a group at
        // 0x40000000 gets 0x10.
        if (regBaseOffs && parent && parent->hasStart()) {
            out << "#define " << P << N << options.regOffsetString << " " << hex(reg->start() - parent->start()) << "\n";
            if (!alias.isEmpty())
                out << "#define " << P << alias << options.regOffsetString << " " << P << N << options.regOffsetString
                    << "\n";
        }
    }
    // The list holds names as the map spells them, so neither the group prefix nor a cleaned name
    // matches.
    if (noBitFields || options.excludedRegisters.contains(text(reg->name())))
        return;
    for (XMLNode *node = reg->firstChild; node; node = node->nextSibling) {
        const auto *field = dynamic_cast<const MemoryMapElement *>(node);
        if (!field)
            return;
        // A field of size 0 covers no bits, and its mask would be 0.
        if (field->kind == MemoryMapElement::BitField && field->size() != 0)
            writeBitField(out, reg, parent, field);
    }
}
}

void resetDefinedNames()
{
    definedRegisters.clear();
    definedBitFields.clear();
}

// Changes the name in place, and does so only with "-fixdefs"; otherwise names reach the header as
// the map has them.
void fixName(QString &name)
{
    if (!headerOptions().fixDefs)
        return;
    if (!name.isEmpty() && name[0].isNumber())
        name.prepend(QLatin1Char('_'));
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // A "(...)" after a blank, or with more after it, names an alternative layout of a group
    // ("TC0 (COUNT8)_CTRLA"), which the identifier keeps so that each layout's registers stay
    // apart (TC0_COUNT8_CTRLA); any other is a remark and goes ("sp(r13)" is sp).
    const int open = name.indexOf(QLatin1Char('('));
    const int close = open >= 0 ? name.indexOf(QLatin1Char(')'), open) : -1;
    // In "TC0 (COUNT8)_CTRLA" the parentheses are at 4 and 11; dropping them leaves "TC0
    // COUNT8_CTRLA", and the loop below turns the blank into '_'. In "sp(r13)" nothing follows and
    // no blank precedes, so the name is cut at 2. An unclosed parenthesis is cut as well.
    if (close > open && (close + 1 < name.size() || (open > 0 && name[open - 1] == QLatin1Char(' '))))
        name = name.left(open) + name.mid(open + 1, close - open - 1) + name.mid(close + 1);
    else if (open >= 0)
        name.truncate(open);
    // Whatever else a C identifier cannot hold ("%s" of an array the file left unexpanded, "+", a
    // letter outside ASCII) would break the macro too.
    for (QChar &c : name)
        if (!(c.unicode() < 128 && (c.isLetterOrNumber() || c == '_')))
            c = '_';
}

QString registerName(const MemoryMapElement *reg, const MemoryMapElement *parent)
{
    QString name;
    // The group name is joined on before cleaning, because fixName() looks at what follows a
    // parenthesis: "GRP(x)" with "_CTRL" becomes GRPx_CTRL, while "GRP(x)" alone would become GRP.
    if (parent && (headerOptions().prependRegGroup || parent->hasAttribute("prepend_group_name")))
        name = text(parent->name()) + "_";
    name += text(reg->name());
    fixName(name);
    return name;
}

// Handles `first` and its following siblings in file order, going into containers as it meets
// them. A null `first` writes nothing, and a node that is not a memory map element ends the walk
// at that level.
void writeDefinitions(QTextStream &out, XMLNode *first, bool regBaseOffs, bool noBitFields)
{
    const HeaderOptions &options = headerOptions();
    for (XMLNode *node = first; node; node = node->nextSibling) {
        auto *element = dynamic_cast<MemoryMapElement *>(node);
        if (!element)
            return;
        switch (element->kind) {
        case MemoryMapElement::Root:
        case MemoryMapElement::MemorySegment:
        case MemoryMapElement::Processor:
            writeDefinitions(out, element->firstChild, regBaseOffs, noBitFields);
            break;
        case MemoryMapElement::RegisterGroup:
            if (regBaseOffs && element->hasStart()) {
                QString group = text(element->name());
                fixName(group);
                const QString name = options.defPrefixString + group + options.regBaseString;
                // Base names are not kept in the sets of defined names; the #ifndef lets the first
                // definition stand when a name comes up again.
                out << "\n#ifndef " << name << "\n#define " << name << " " << hex(element->start()) << "\n#endif\n";
            }
            writeDefinitions(out, element->firstChild, regBaseOffs, noBitFields);
            break;
        case MemoryMapElement::Register:
            writeRegister(out, element, regBaseOffs, noBitFields);
            break;
        case MemoryMapElement::Vector:
            // Vectors are written as the map spells them, with neither the definition prefix nor
            // cleaning.
            out << "#define " << text(element->name()) << " " << text(element->startText()) << "\n";
            break;
        default:
            break;
        }
    }
}
