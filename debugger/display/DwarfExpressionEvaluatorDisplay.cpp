/*
 * Lists variables as rows and nested groups of a VariableListBuilder. listVariables collects the
 * entries of a frame or of the globals, and showVariable makes a variable's memory the top block
 * and hands it to showValue, which picks a method by DWARF tag; structures, arrays and pointers
 * call back into showValue for their parts. They share two things: `sink`, the builder being
 * filled, and the cursor of the top memory block, which marks where the current item lies and
 * moves on as items are read. The depth passed along ends the recursion at maximumDepth.
 */
#include "DwarfExpressionEvaluator.h"

#include "Demangler.h"
#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"
#include "ElfFile.h"
#include "ElfSymbol.h"
#include "MemoryBlockInterface.h"
#include "ParserException.h"
#include "TemplateName.h"
#include "VariableListBuilder.h"
#include "XMLElement.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

namespace {

// The DWARF tags of class, structure and union types.
bool isStructured(uint32_t tag)
{
    return tag == 0x02 || tag == 0x13 || tag == 0x17;
}

} // namespace

// Null switches type visualisers off: findTypeVisualiser then returns before it touches `parts`.
XMLElement *DwarfExpressionEvaluator::visualiserDocument()
{
    return nullptr;
}

// Makes two passes over the direct children of the root, so an exact name wins over a template
// pattern wherever the two stand in the document. An exact match puts the type name in front of
// what `parts` already held; the pattern pass replaces `parts`, even when it finds nothing.
XMLElement *DwarfExpressionEvaluator::findTypeVisualiser(const QString &typeName, QStringList &parts)
{
    XMLElement *root = visualiserDocument();
    if (!root)
        return nullptr;
    auto elements = [root](const std::function<bool(XMLElement *)> &match) -> XMLElement * {
        for (XMLNode *node = root->firstChild; node; node = node->nextSibling) {
            auto *element = dynamic_cast<XMLElement *>(node);
            // The cast passes over nodes that are not elements, such as text between them, and
            // elements without a Name are skipped before `match` reads it.
            if (element && element->attribute("Name") && match(element))
                return element;
        }
        return nullptr;
    };
    const QByteArray exact = typeName.toUtf8();
    if (XMLElement *found = elements([&](XMLElement *e) { return exact == e->attribute("Name"); })) {
        parts.prepend(typeName);
        return found;
    }
    // Only template instances match patterns; a name without "<" has no parts. The parts are
    // compared as written, white space included. A name that goes on after its arguments (a
    // nested type such as Foo<int>::Node, a pointer) is not an instance of the template.
    auto split = [](const QString &name) {
        return name.trimmed().endsWith(QLatin1Char('>')) ? splitTemplateName(name) : QStringList();
    };
    parts = split(typeName);
    if (parts.isEmpty())
        return nullptr;
    return elements([&](XMLElement *e) {
        const QStringList pattern = split(QString::fromUtf8(e->attribute("Name")));
        // A pattern of the template name alone fits whatever the arguments are. Otherwise the
        // counts must agree: Foo<int,char> has three parts, so Foo<*,char> fits and Foo<*> does
        // not. A Name that is no template gives an empty pattern, which never has the size of
        // `parts`.
        if (pattern.size() == 1)
            return pattern[0] == parts[0];
        if (pattern.size() != parts.size())
            return false;
        for (int i = 0; i < pattern.size(); ++i)
            if (pattern[i] != QLatin1String("*") && pattern[i] != parts[i])
                return false;
        return true;
    });
}

// By default no address is refused; showPointer asks this before it follows a pointer.
bool DwarfExpressionEvaluator::isReadableAddress(uint64_t)
{
    return true;
}

bool DwarfExpressionEvaluator::isFilteredName(const QString &)
{
    return false;
}


// Describes the place of the item at the cursor. Take it before reading the value, because reading
// moves the cursor on and the text would then name the place behind the item.
QString DwarfExpressionEvaluator::locationText(VarInfo *variable)
{
    MemoryBlockInterface *block = topBlock();
    return variable->toString(block ? int32_t(block->position()) : 0);
}

void DwarfExpressionEvaluator::listVariable(const QString &name, const QString &expression, VarInfo *variable,
                                         VariableListBuilder *builder)
{
    sink = builder;
    typeTextOverride.clear();
    showVariable(name, expression, variable, 0);
}

void DwarfExpressionEvaluator::showVariable(const QString &name, const QString &expression, VarInfo *variable,
                                         uint32_t depth)
{
    // A bit field is read through valueOf and gets a single row here, since the tag dispatch below
    // reads whole values at the cursor.
    if (variable->bitOffset || variable->bitSize) {
        const ExpressionValue value = valueOf(variable);
        sink->addValue(name, expression, value, typeText(variable->entry), variable->toString(0));
        return;
    }
    if (isClassMember(variable)) {
        // A bare member name inside a member function: a static one is the global of its qualified
        // name, any other the member of the object "this" points to.
        if (isStaticMember(variable->entry)) {
            showStaticMember(name, variable->entry, sink, depth);
            return;
        }
        // The row keeps the bare name, while the expression becomes this->name, so it can stand on
        // its own. The local shared pointer keeps the member alive during the nested call, which
        // takes a raw one.
        std::shared_ptr<VarInfo> member = thisMember(variable);
        showVariable(name, QLatin1String("this->") + name, member.get(), depth);
        return;
    }
    // From here to the end of the scope topBlock() is this variable's memory, which the methods
    // called below read from.
    PushedVariable pushed(this, variable);
    // Without a type entry the raw word at the cursor is shown as void, or 0 where there is no
    // memory block.
    if (!variable->entry) {
        const QString location = locationText(variable);
        MemoryBlockInterface *block = topBlock();
        const int size = DebugExpressionParser::addressSize;
        sink->addValue(name, expression, ExpressionValue::makeUnsigned(block ? block->readNumber(size) : 0, size),
                       QStringLiteral("void"), location);
        return;
    }
    showValue(name, expression, variable->entry, variable, depth);
}

void DwarfExpressionEvaluator::showStaticMember(const QString &name, DwarfDebuggingInformationEntry *member,
                                             VariableListBuilder *builder, uint32_t depth)
{
    QStringList parts;
    DwarfDebuggingInformationEntry *global = staticMemberGlobal(member, name, parts);
    // A static member that has no global, or one that was optimized away, is left out without a
    // row.
    if (!global || DwarfGlobalLookup::isOptimizedAway(global))
        return;
    std::shared_ptr<VarInfo> variable = variableInfo(global);
    if (!variable)
        return;
    // The builder passed in may differ from the one in progress, which takes over again once the
    // value is shown.
    VariableListBuilder *previous = sink;
    sink = builder;
    PushedVariable pushed(this, variable.get());
    // The qualified name, such as Outer::Inner::count, serves as name and expression alike,
    // because a static member needs no object in front.
    const QString qualified = parts.join(QStringLiteral("::"));
    showValue(qualified, qualified, variable->entry, variable.get(), depth);
    sink = previous;
}

void DwarfExpressionEvaluator::showText(const QString &name, const QString &expression, uint64_t address, int bytes,
                                        const QString &typeText, const QString &location)
{
    // A failed read becomes a row holding the error text, so the rest of the listing goes on.
    try {
        const QByteArray text = readMemoryBlock(address, bytes);
        sink->addValue(name, expression,
                       ExpressionValue::makeStringFromBytes(reinterpret_cast<const unsigned char *>(text.constData()),
                                                            text.size(), true, true),
                       typeText, location);
    } catch (const ParserException &error) {
        sink->addValue(name, expression, ExpressionValue::makeString(error.text(), 0, 0), QStringLiteral("char *"),
                       location);
    }
}

void DwarfExpressionEvaluator::showValue(const QString &name, const QString &expression,
                                      DwarfDebuggingInformationEntry *type, VarInfo *variable, uint32_t depth)
{
    // With a maximumDepth of 3, values at depths 0, 1 and 2 are shown and one at 3 gives no row.
    // This is what ends chains such as a list node that points to itself.
    if (!type || depth + 1 > maximumDepth)
        return;
    ++depth;
    // Arrays are not offered to an interpretation as a whole, but their elements are, as each
    // passes through here on its own.
    if (type->tag != 0x01 && interpretType(name, expression, type, variable, depth))
        return;
    switch (type->tag) {
    case 0x01: showArray(name, expression, type, variable, depth); return;
    case 0x02: case 0x13: case 0x17:
        showStruct(type->tag, name, expression, type, variable, QStringLiteral("."), QString(), depth);
        return;
    case 0x04: reportEnumeration(name, expression, type, variable, depth); return;
    // An rvalue reference shows as a reference does, so a T&& parameter is listed too.
    case 0x0f: case 0x10: case 0x1f: case 0x42: {
        // A pointer entry without a target type stands for void *, so the void base type takes its
        // place.
        DwarfDebuggingInformationEntry *target = typeOf(type);
        showPointer(name, expression, target ? target : types->baseTypeNamed("void"), variable, depth);
        return;
    }
    case 0x15: case 0x2e: {
        // Named by the function symbols at its address, which is where the function lives.
        variable->kind = DebugMarkerType::DataSpace;
        const QString location = locationText(variable);
        MemoryBlockInterface *block = topBlock();
        const uint64_t address = variable->address + (block ? block->position() : 0);
        sink->addValue(name, expression,
                       ExpressionValue::makeString(functionNames(address), DebugExpressionParser::addressSize, address),
                       typeText(type), location);
        return;
    }
    // Typedef, const, volatile and restrict are peeled one at a time through a new call. An
    // interpretation can therefore match a typedef's name before the type beneath it, and each
    // layer uses up one level of depth.
    case 0x16: case 0x26: case 0x35: case 0x37:
        showValue(name, expression, typeOf(type), variable, depth);
        return;
    case 0x24: {
        // A base type has to state its own size and encoding; without either it gives no row.
        if (!type->hasOwnAttribute(0x0b) || !type->hasOwnAttribute(0x3e))
            return;
        const QString location = locationText(variable);
        const uint32_t size = uint32_t(ownNumber(type, 0x0b, 0));
        if (ownNumber(type, 0x3e, 0) != 0x03) {
            sink->addValue(name, expression, readBaseValue(type), typeText(type), location);
            return;
        }
        // A complex number becomes a group of two halves. A size of 16 is read as two 8-byte
        // doubles, 32 as two long doubles, and other sizes as floats.
        const int handle = sink->beginStruct(name, expression, ExpressionValue::makeString(QStringLiteral("<complex>"),
                                                                                           int(size), 0),
                                             typeText(type), location, size);
        DwarfDebuggingInformationEntry *half = types->baseTypeNamed(size == 32 ? "long double"
                                                                    : size == 16 ? "double"
                                                                                 : "float");
        sink->addValue(QStringLiteral("creal(%1)").arg(expression), QStringLiteral("creal(%1)").arg(expression),
                       readFloatingValue(int(size / 2)), typeText(half), location);
        // Taken only now, when reading the real half has moved the cursor to the imaginary one.
        const QString imaginary = locationText(variable);
        sink->addValue(QStringLiteral("cimag(%1)").arg(expression), QStringLiteral("cimag(%1)").arg(expression),
                       readFloatingValue(int(size / 2)), typeText(half), imaginary);
        sink->endStruct(handle);
        return;
    }
    default: return;
    }
}

void DwarfExpressionEvaluator::reportEnumeration(const QString &name, const QString &expression,
                                              DwarfDebuggingInformationEntry *type, VarInfo *variable, uint32_t)
{
    const QString location = locationText(variable);
    sink->addValue(name, expression, readEnumerationValue(type), typeText(type), location);
}

ExpressionValue DwarfExpressionEvaluator::arrayValue(uint32_t elementSize, uint32_t length)
{
    MemoryBlockInterface *block = topBlock();
    // Without 1-byte elements or a memory block nothing is read. The length is capped because it
    // is passed on as an int.
    if (elementSize != 1 || !block)
        return ExpressionValue::makeString(QStringLiteral("<array>"), int(std::min<uint32_t>(length, 0x7fffffff)), 0);
    char text[1025];
    // At most 1024 characters and a terminator fit the buffer. A length of 5 asks for 6 bytes,
    // while 0 (unknown) or 5000 asks for the full 1025.
    block->readString(text, uint32_t(length == 0 || length > 1024 ? 1024 : length) + 1);
    return ExpressionValue::makeStringFromBytes(reinterpret_cast<const unsigned char *>(text), int(std::strlen(text)),
                                                true, true);
}

// The sink chooses the form through isCharArrayType and may narrow the elements by changing
// `first` and `count`: mode 2 gives a group with a row per element, 3 a text, 0 a single row, and
// other modes no row.
void DwarfExpressionEvaluator::showArray(const QString &name, const QString &expression,
                                      DwarfDebuggingInformationEntry *type, VarInfo *variable, uint32_t depth)
{
    MemoryBlockInterface *block = topBlock();
    DwarfDebuggingInformationEntry *element = typeOf(type);
    if (!block || !element)
        return;
    const uint32_t start = block->position();
    QString dimensions;
    std::vector<int64_t> lowerBounds, counts;
    const int32_t total = types->arrayDimensions(type->firstChild, dimensions, lowerBounds, counts);
    const QString typeNameText = typeText(element) + dimensions;
    int first = 0, count = total;
    const int mode = sink->isCharArrayType(expression, typeNameText, first, count);
    // Negative values from the sink or the type are raised to 0 before they enter the unsigned
    // arithmetic below.
    first = std::max(first, 0);
    count = std::max(count, 0);
    const uint64_t elementSize = typeSize(element);
    // Multiplied in 64 bits, since a large count times the element size can exceed 32; the 32-bit
    // length is capped instead of wrapping.
    const uint64_t shown = elementSize * uint64_t(count);
    const uint32_t length = uint32_t(std::min<uint64_t>(shown, UINT32_MAX));
    block->seek(uint32_t(start + elementSize * uint64_t(first)));
    const QString location = locationText(variable);
    if (mode == 2) {
        const int handle = sink->beginArray(name, expression, arrayValue(uint32_t(elementSize), length),
                                            typeNameText, location, shown);
        for (int i = first; i < first + count; ++i) {
            QString index;
            if (counts.size() <= 1) {
                // The index starts at the declared lower bound: with a bound of 1 the first
                // element is shown as [1].
                index = QStringLiteral("[%1]").arg(i + (lowerBounds.empty() ? 0 : lowerBounds[0]));
            } else {
                // Splits the flat number into one index per dimension, the last varying fastest.
                // For int a[2][3] and i = 4: 4 % 3 gives [1], 4 / 3 leaves 1, and 1 % 2 puts
                // another [1] in front, so the row is a[1][1].
                int64_t rest = i;
                for (size_t d = counts.size(); d-- > 0;) {
                    index.prepend(QStringLiteral("[%1]").arg(rest % counts[d]));
                    rest /= counts[d];
                }
            }
            // There is no seek between elements: showing one leaves the cursor at the start of the
            // next.
            showValue(index, expression + index, element, variable, depth);
        }
        sink->endArray(handle);
    } else if (mode == 3) {
        // The whole shown size counts, read a piece at a time so that a bogus size costs only
        // what the text really holds.
        QByteArray text;
        // A size of 3000 is read as 1024, 1024 and 952 bytes; an unknown size of 0 gets one piece.
        // The limit on the text leaves room for one more piece below the largest int, as
        // 0x7ffffc00 - 1 + 1024 is 0x7fffffff.
        for (uint64_t left = shown == 0 ? 1024 : shown; left > 0 && text.size() < 0x7ffffc00;) {
            char piece[1025];
            const uint32_t part = uint32_t(std::min<uint64_t>(left, 1024));
            block->readString(piece, part + 1);
            const uint32_t got = uint32_t(std::strlen(piece));
            text.append(piece, int(got));
            // A piece shorter than asked for means the terminator was met, so the text ends here.
            if (got < part)
                break;
            // readString leaves the cursor in place, so without this step the same piece would be
            // read again.
            block->skip(int32_t(part));
            left -= part;
        }
        sink->addValue(name, expression,
                       ExpressionValue::makeStringFromBytes(reinterpret_cast<const unsigned char *>(text.constData()),
                                                            text.size(), true, true),
                       QStringLiteral("char *"), location);
    } else if (mode == 0) {
        sink->addValue(name, expression, arrayValue(uint32_t(elementSize), length), typeNameText, location);
    }
    block->seek(start);
    block->skip(int32_t(shown));
}

// Lists the members as a group, with `separator` placed between the expression and each member
// name: "." for an object, "->" for one reached by a pointer. A given `location` replaces the
// object's own, so a pointer's row can show where the pointer lies. An empty name opens no group,
// and the members then join the surrounding one.
void DwarfExpressionEvaluator::showStruct(uint32_t tag, const QString &name, const QString &expression,
                                       DwarfDebuggingInformationEntry *type, VarInfo *variable,
                                       const QString &separator, const QString &location, uint32_t depth)
{
    MemoryBlockInterface *block = topBlock();
    // Checked here as well as in showValue, because base classes call this method directly.
    if (!block || depth + 1 > maximumDepth)
        return;
    const uint32_t start = block->position();
    const uint32_t size = typeSize(type);
    const QString where = location.isEmpty() ? variable->toString(int32_t(start)) : location;
    int handle = -1;
    if (!name.isEmpty()) {
        ExpressionValue value;
        if (wholeStructureStore) {
            // The value is the whole structure read as one unsigned number. That read moves the
            // cursor, hence the seek back to the start.
            value = readBaseValue(types->unsignedTypeOfSize(size));
            block->seek(start);
        } else if (separator == QLatin1String("->")) {
            // Behind a pointer the group's value is the address of the object, which is the
            // pointer's value.
            value = ExpressionValue::makeUnsigned(variable->address + int64_t(variable->offset),
                                                  DebugExpressionParser::addressSize);
        } else {
            value = types->compoundValue(tag, size);
        }
        handle = sink->beginStruct(name, expression, value, typeText(type), where, size);
    }
    for (DwarfDebuggingInformationEntry *child = type->firstChild; child; child = child->nextSibling) {
        if (child->tag == 0x0d || child->tag == 0x34) {
            // Static members live apart from the object and are listed by their qualified names; one of
            // the structure's own type (a singleton) would list the structure again.
            if (child->hasOwnAttribute(0x3f)) {
                DwarfDebuggingInformationEntry *memberType = typeOf(child);
                // Looks through one qualifier, so a static const T inside T is recognised as the
                // structure's own type too.
                if (memberType && (memberType->tag == 0x26 || memberType->tag == 0x35 || memberType->tag == 0x37))
                    memberType = typeOf(memberType);
                if (memberType != type)
                    showStaticMember(child->name(), child, sink, depth);
                continue;
            }
            // Sets the cursor from the structure's start, so a member's place does not depend on
            // how far the previous one was read.
            memberLocation(start, child);
            QString memberName = child->name();
            // A dot inside a name, as in _vptr.Foo, would read as a member access in the
            // expression, so it becomes _vptr$Foo.
            memberName.replace(QLatin1Char('.'), QLatin1Char('$'));
            DwarfDebuggingInformationEntry *memberType = typeOf(child);
            if (child->hasOwnAttribute(0x0d)) {
                // DWARF gives a bit field's place in two ways: the older attribute counts within
                // the storage unit, the newer one in bits from the start of the data. The older is
                // preferred when both are present. A newer position of 37 is split into byte 4 and
                // bit 5.
                const bool fromLowEnd = !child->hasOwnAttribute(0x0c) && child->hasOwnAttribute(0x6b);
                const uint64_t position = ownNumber(child, fromLowEnd ? 0x6b : 0x0c, 0);
                const int32_t byteOffset = fromLowEnd ? int32_t(position / 8) : 0;
                const int32_t bitOffset = fromLowEnd ? int32_t(position % 8) : int32_t(position);
                const int32_t bitSize = int32_t(ownNumber(child, 0x0d, 0));
                // The storage size comes from the member itself, else from its type, and falls
                // back to the address size when both give 0.
                int32_t storage = int32_t(ownNumber(child, 0x0b, memberType ? typeSize(memberType) : 0));
                if (storage == 0)
                    storage = DebugExpressionParser::addressSize;
                // A copy, so that the member's place and bit range do not alter the variable the
                // remaining members are shown from.
                VarInfo place(*variable);
                place.offset += int32_t(block->position()) + byteOffset;
                place.size = storage;
                place.bitOffset = bitOffset;
                place.bitSize = bitSize;
                place.dataBitOffset = fromLowEnd;
                const uint64_t bits = block->readBits(uint32_t(byteOffset), storage, bitOffset, bitSize, fromLowEnd);
                sink->addValue(memberName, expression + separator + memberName,
                               bitFieldValue(bits, bitSize, memberType, storage), typeText(memberType),
                               place.toString(0));
            } else if (memberName.isEmpty()) {
                // An unnamed member, such as an anonymous union, passes on the expression of its
                // parent. Its members are then listed beside the parent's own: s.x, with no level
                // in between.
                showValue(QString(), expression, memberType, variable, depth);
            } else if (!isFilteredName(memberName)) {
                showValue(memberName, expression + separator + memberName, memberType, variable, depth);
            }
        } else if (child->tag == 0x1c) {
            // A base is a part of the object at its own offset and becomes a nested group, with an
            // expression such as d::Base.
            memberLocation(start, child);
            DwarfDebuggingInformationEntry *base = typeOf(child);
            // Each base goes one level deeper, so classes that derive from each other still end.
            if (base && base != type)
                showStruct(base->tag, base->name(), expression + QLatin1String("::") + base->name(), base, variable,
                           separator, QString(), depth + 1);
        } else if (child->tag == 0x2e && sink->showMemberFunctions(expression)) {
            showMemberFunction(expression, child, type, separator, start, depth);
        }
    }
    if (handle != -1)
        sink->endStruct(handle);
    // Wherever the members left the cursor, it ends one structure size past the start, which is
    // what an array of structures relies on to reach its next element.
    block->seek(start);
    block->skip(int32_t(size));
}

QString DwarfExpressionEvaluator::functionNames(uint64_t address)
{
    // Several function symbols at one address are joined, as in "a;b". Without an ELF file or a
    // named function symbol the text is empty.
    std::vector<ElfSymbol *> symbols;
    QStringList names;
    if (types->elfFile && types->elfFile->nearestSymbols(address, symbols))
        for (ElfSymbol *symbol : symbols)
            if (symbol->type() == STT_FUNC && !symbol->name.isEmpty())
                names << symbol->name;
    return names.join(QLatin1Char(';'));
}

void DwarfExpressionEvaluator::showMemberFunction(const QString &expression, DwarfDebuggingInformationEntry *function,
                                               DwarfDebuggingInformationEntry *structType, const QString &separator,
                                               uint32_t start, uint32_t depth)
{
    DwarfAttributeValue slot, owner;
    // A function that is not virtual, or has no table slot, does not depend on the object and is
    // shown like a static member. A virtual one is looked up in the object's own table, so the row
    // names the function that a call on this object would reach.
    if (!function->hasOwnAttribute(0x4c) || !function->ownAttribute(0x4d, &slot)) {
        showStaticMember(function->name(), function, sink, depth);
        return;
    }
    uint64_t index = slot.value;
    // The slot is either a plain number or a DWARF expression that has to be evaluated to get the
    // index.
    if (slot.valueClass == DwarfBlockClass) {
        bool isRegister = false, isValue = false;
        uint32_t byteSize = 0, byteOffset = 0;
        index = evaluateLocation(function, slot.block(), uint32_t(slot.value), false, isRegister, isValue, byteSize,
                                 byteOffset);
    }
    // The table is the one of the class the function entry names as its container, or else of the
    // structure being shown.
    DwarfDebuggingInformationEntry *tableOwner = function->ownAttribute(0x1d, &owner) ? resolveType(owner) : structType;
    const uint64_t table = artificialMemberValue(start, tableOwner);
    MemoryBlockInterface *block = topBlock();
    // Fetching the table pointer works through the same memory block, so the cursor is put back to
    // the start of the object.
    if (block)
        block->seek(start);
    // A zero table pointer, as in an object not yet constructed, leaves nothing to look up, so the
    // function gets no row.
    if (table == 0)
        return;
    const int wordSize = DebugExpressionParser::addressSize;
    // With 4-byte words, a table at 0x1000 and index 3, the function address is read from 0x100C.
    const uint64_t address = readSized(table + uint64_t(wordSize) * index, uint32_t(wordSize));
    DwarfDebuggingInformationEntry *target = types->dwarfFile ? types->dwarfFile->entryAtAddress(address) : nullptr;
    // An address without a debug entry is still listed, as a plain number.
    if (!target)
        target = types->baseTypeNamed("unsigned int");
    auto located = makeVariable(DebugMarkerType::Computed, address, target, 0, wordSize);
    PushedVariable pushed(this, located.get());
    const QString name = function->name();
    showValue(name, expression + separator + name, target, located.get(), depth);
}

QString DwarfExpressionEvaluator::textJudgedType(DwarfDebuggingInformationEntry *type)
{
    DwarfDebuggingInformationEntry *stripped = stripQualifiers(type);
    bool typedefed = false;
    // Walks from the type towards its stripped form and stops at the first typedef. For uint8_t
    // the result is the text of the unsigned char beneath it; a type reached without a typedef
    // keeps its own text, qualifiers included.
    for (DwarfDebuggingInformationEntry *t = type; t && t != stripped && !typedefed; t = typeOf(t))
        typedefed = t->tag == 0x16;
    DwarfAttributeValue encoding;
    // DW_ATE_signed_char and DW_ATE_unsigned_char
    if (typedefed && stripped && stripped->tag == 0x24 && stripped->ownAttribute(0x3e, &encoding) &&
        (encoding.value == 6 || encoding.value == 8))
        return typeText(stripped);
    return typeText(type);
}

void DwarfExpressionEvaluator::showPointer(const QString &name, const QString &expression,
                                        DwarfDebuggingInformationEntry *target, VarInfo *variable, uint32_t depth)
{
    MemoryBlockInterface *block = topBlock();
    if (!block)
        return;
    const QString location = locationText(variable);
    const int wordSize = DebugExpressionParser::addressSize;
    const uint64_t pointer = block->readNumber(wordSize);
    const QString targetName = typeText(target);
    int count = 0;
    // The sink picks the form: 0 the pointer's value alone, 1 the target, 2 an array of `count`
    // elements, 3 a text. It judges by the resolved character type, while the rows use targetName,
    // so a uint8_t pointer is still labelled with its typedef.
    int mode = sink->isStringType(expression, textJudgedType(target), pointer, count);
    const ExpressionValue pointerValue = ExpressionValue::makeUnsigned(pointer, wordSize);
    const bool unreadable = pointer == 0 || !isReadableAddress(pointer);
    // A null pointer names no text, though address 0 may well be readable (a vector table): it
    // shows its own value, as gdb's 0x0 does. Any other address is read, and a failure shown.
    if (mode == 3 && pointer == 0)
        mode = 0;
    // A target that may not be read gets one row with a message in place of a group; the null
    // pointer is included, as 0x0.
    if (mode == 1 && unreadable) {
        sink->addValue(name, expression,
                       ExpressionValue::makeString(QStringLiteral("Restricted Memory Address 0x%1").arg(pointer, 0, 16),
                                                   wordSize, pointer),
                       targetName + QLatin1Char('*'), location);
        return;
    }
    if (mode == 1) {
        auto pointee = makeVariable(DebugMarkerType::DataSpace, pointer, target, 0, int32_t(typeSize(target)));
        // A pointer's target is read only as far as it is shown.
        PushedVariable pushed(this, pointee.get(), true);
        DwarfDebuggingInformationEntry *stripped = stripQualifiers(target);
        // A structure opens straight into its members, p->x, and takes the pointer's own location.
        // Another target gets a group holding a single row named *, with the expression (*p).
        if (stripped && isStructured(stripped->tag)) {
            showStruct(stripped->tag, name, expression, stripped, pointee.get(), QStringLiteral("->"), location, depth);
        } else {
            const int handle = sink->beginStruct(name, expression, pointerValue, targetName + QLatin1Char('*'),
                                                 location, uint32_t(wordSize));
            showValue(QStringLiteral("*"), QStringLiteral("(*%1)").arg(expression), target, pointee.get(), depth);
            sink->endStruct(handle);
        }
    } else if (mode == 2) {
        const uint64_t elementSize = typeSize(target);
        // A negative count gives 0 bytes and no element rows. The product is formed in 64 bits and
        // capped separately for the signed size and the unsigned length.
        const uint64_t bytes = elementSize * uint64_t(std::max(count, 0));
        auto elements = makeVariable(DebugMarkerType::DataSpace, pointer, target, 0,
                                     int32_t(std::min<uint64_t>(bytes, 0x7fffffff)));
        PushedVariable pushed(this, elements.get());
        const uint32_t length = uint32_t(std::min<uint64_t>(bytes, UINT32_MAX));
        const int handle = sink->beginArray(name, expression, arrayValue(uint32_t(elementSize), length),
                                            targetName + QStringLiteral("[%1]").arg(count), location, bytes);
        for (int i = 0; i < count; ++i)
            showValue(QStringLiteral("[%1]").arg(i), expression + QStringLiteral("[%1]").arg(i), target,
                      elements.get(), depth);
        sink->endArray(handle);
    } else if (mode == 3) {
        showText(name, expression, pointer, 1024, QStringLiteral("char []"), location);
    } else if (mode == 0) {
        sink->addValue(name, expression, pointerValue, targetName + QLatin1Char('*'), location);
    }
}

void DwarfExpressionEvaluator::collect(int kind, std::vector<DwarfDebuggingInformationEntry *> &entries)
{
    DwarfFile *file = types->dwarfFile;
    if (!file)
        return;
    // The program counter is passed as it is here, while scopesAt below gets it with the load
    // offset taken off.
    DwarfDebuggingInformationEntry *function = file->entryAtAddress(contextPC());
    if (kind == Globals) {
        // Globals come from all compile units, but file statics just from the unit of the current
        // function. If no function lies at the program counter, the statics are left out.
        for (const auto &unit : file->compileUnits)
            collectGlobalVariables(unit->entries(), entries);
        if (function && function->unit)
            collectStaticVariables(function->unit->entries(), entries);
        return;
    }
    if (!function)
        return;
    const std::vector<DwarfDebuggingInformationEntry *> scopes = scopesAt(function, contextPC() - file->loadOffset);
    if (kind == Arguments) {
        // Artificial parameters ("this") are no arguments, also where only the abstract instance
        // says so (a concrete copy of an inlined or out-of-line method).
        DwarfAttributeValue artificial;
        for (DwarfDebuggingInformationEntry *e : scopeVariables(scopes.front()))
            if (e->tag == 0x05 && !e->getAttribute(0x34, &artificial))
                entries.push_back(e);
        return;
    }
    // Goes from the innermost scope outwards. In listVariables the variable visible at the program
    // counter thus comes first and keeps its plain name, and a shadowed outer one gets a number.
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope)
        for (DwarfDebuggingInformationEntry *e : scopeVariables(*scope))
            entries.push_back(e);
}

void DwarfExpressionEvaluator::listVariables(int kind, VariableListBuilder *builder)
{
    std::vector<DwarfDebuggingInformationEntry *> entries;
    collect(kind, entries);
    std::map<QString, int> seen;
    for (DwarfDebuggingInformationEntry *entry : entries) {
        if (entry->hasZeroAddress())
            continue;
        QString name = entry->name();
        const char *linkage = nullptr;
        DwarfAttributeValue value;
        // A global with a linkage name is shown by its demangled, qualified form and is not
        // counted in `seen`.
        if (kind == Globals && entry->getAttribute(0x6e, &value))
            linkage = value.text();
        if (linkage) {
            name = demangleSymbolName(linkage, false);
        } else {
            // Repeated names are told apart by number: the first i stays i, the next become i#1
            // and i#2.
            int &count = seen[name];
            if (count)
                name += QStringLiteral("#%1").arg(count);
            ++count;
        }
        // Declared outside the try block so that the handler can still give the type and place if
        // the failure came after the variable was found.
        std::shared_ptr<VarInfo> variable;
        try {
            variable = variableInfo(entry);
            if (variable)
                listVariable(name, name, variable.get(), builder);
        } catch (const ParserException &error) {
            // The exception may have left groups begun but not ended, so the builder is told to
            // end before the error row is added. The loop then goes on with the next entry.
            builder->end();
            builder->addValue(name, name, ExpressionValue::makeString(error.text(), 0, 0),
                              typeText(variable ? variable->entry : typeOf(entry)),
                              variable ? variable->toString(0) : QString());
        }
    }
}
