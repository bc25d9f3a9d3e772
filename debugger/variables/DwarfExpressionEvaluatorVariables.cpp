/*
 * Turns debugging entries into objects and reads or assigns their values. variableInfo finds where
 * an entry lives, locateMember, indexValue and the slice and pointer operations derive further
 * objects, and variableValueOf and assignToVariable move the values. The typed readers and writers
 * take no address: they work on the top memory block, so an object must be pushed through
 * PushedVariable first and stay pushed until the store is done. Objects made on the way are held
 * in temporaries and parsed texts in a cache, and clearTemporaries drops both.
 */
#include "DwarfExpressionEvaluator.h"

#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"
#include "Expression.h"
#include "MemoryBlockInterface.h"
#include "ParserException.h"
#include "debugger/expressions/OptimizedOutException.h"

namespace {

bool ownValue(const DwarfDebuggingInformationEntry *entry, uint32_t attribute, DwarfAttributeValue &value)
{
    return entry && entry->ownAttribute(attribute, &value);
}

// These wrappers (typedef, const, volatile, restrict) do not change how a value is stored, so
// value readers and writers step through them to the type beneath.
bool isQualifier(uint32_t tag)
{
    return tag == 0x16 || tag == 0x26 || tag == 0x35 || tag == 0x37;
}

} // namespace

// types must already be constructed, since its byte order is read while the parser base is built.
DwarfExpressionEvaluator::DwarfExpressionEvaluator(DwarfTypedValues *types, Lexer *lexer, int addressSize)
    : DwarfLocationExpressionEvaluator(types), DebugExpressionParser(lexer, addressSize, types->byteOrder)
{
    // The parameter hides the member, so the qualified name is needed; a plain addressSize =
    // addressSize would only assign the parameter to itself.
    DwarfExpressionEvaluator::addressSize = addressSize;
}

DwarfExpressionEvaluator::~DwarfExpressionEvaluator() = default;

uint64_t DwarfExpressionEvaluator::ownNumber(const DwarfDebuggingInformationEntry *entry, uint32_t attribute,
                                           uint64_t otherwise)
{
    DwarfAttributeValue value;
    return ownValue(entry, attribute, value) ? value.value : otherwise;
}

std::shared_ptr<VarInfo> DwarfExpressionEvaluator::makeVariable(int kind, uint64_t location,
                                                               DwarfDebuggingInformationEntry *type, int32_t offset,
                                                               int32_t size)
{
    auto made = std::make_shared<VarInfo>(this, kind, location, type, offset, size, 0, 0, false,
                                          DebugExpressionParser::addressSize);
    // The list shares ownership, so raw pointers to the object held during evaluation stay valid
    // until clearTemporaries.
    temporaries.push_back(made);
    return made;
}

// Finds the shared owner of a raw pointer. Wrapping the pointer in a new shared_ptr instead would
// give the object two owners and free it twice.
std::shared_ptr<VarInfo> DwarfExpressionEvaluator::temporaryReference(VarInfo *object)
{
    for (auto it = temporaries.rbegin(); it != temporaries.rend(); ++it)
        if (it->get() == object)
            return *it;
    // An object the evaluator did not make is held through a temporary copy.
    auto copy = std::make_shared<VarInfo>(*object);
    temporaries.push_back(copy);
    return copy;
}

// After this, Expression pointers returned by parseCached dangle, and so do raw pointers to
// temporaries that nothing else shares.
void DwarfExpressionEvaluator::clearTemporaries()
{
    temporaries.clear();
    expressionCache.clear();
}

MarkerReference DwarfExpressionEvaluator::lookupRegister(const QString &name)
{
    // The cast to int32_t makes a 32-bit 0xFFFFFFFF into -1, so it is refused as unknown instead
    // of becoming a huge register number.
    const int64_t number = int32_t(registerNumber(name));
    if (number < 0)
        throw ParserException(QStringLiteral("unknown register"));
    DwarfDebuggingInformationEntry *type = types->baseTypeNamed("unsigned int");
    return makeVariable(DebugMarkerType::Register, uint64_t(number), type, 0, int32_t(typeSize(type)));
}

QString DwarfExpressionEvaluator::expressionCacheKey(const QString &text, const void *)
{
    return text;
}

void DwarfExpressionEvaluator::outputMessage(const QString &)
{
}

// The cache owns the returned expression. Null stands for an empty text or a failed parse, and
// failures are not cached, so the same bad text is parsed, and reported unless quiet, again at the
// next call.
Expression *DwarfExpressionEvaluator::parseCached(const QString &text, const void *context, bool quiet)
{
    if (text.isEmpty())
        return nullptr;
    const QString key = expressionCacheKey(text, context);
    auto it = expressionCache.find(key);
    if (it != expressionCache.end())
        return it->second.get();
    std::unique_ptr<Expression> parsed;
    try {
        parsed = parse(key);
    } catch (const ParserException &error) {
        if (!quiet)
            outputMessage(QLatin1String("parsing ") + key + QLatin1String(" caused exception ") + error.text());
        return nullptr;
    }
    if (!parsed)
        return nullptr;
    return (expressionCache[key] = std::move(parsed)).get();
}

// Climbs from the member through its enclosing classes, structures and namespaces, adding each
// name in front: x in class B in namespace A gives A, B, x. The first parent of another sort ends
// the climb, and parts returns the names even when no global is found.
DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::staticMemberGlobal(DwarfDebuggingInformationEntry *member,
                                                                          const QString &name, QStringList &parts)
{
    parts = QStringList{name};
    for (DwarfDebuggingInformationEntry *p = member->parent;
         p && (p->tag == 0x02 || p->tag == 0x13 || p->tag == 0x39) && parts.size() <= int(maximumDepth); p = p->parent)
        parts.prepend(p->name());
    DwarfGlobalLookup *lookup = globalLookup();
    return lookup ? lookup->findGlobalCached(parts) : nullptr;
}

DwarfGlobalLookup *DwarfExpressionEvaluator::globalLookup()
{
    // The answers belong to one program's debug information.
    if (!globals || globals->file != types->dwarfFile)
        globals = types->dwarfFile ? std::make_unique<DwarfGlobalLookup>(types->dwarfFile) : nullptr;
    return globals.get();
}

void DwarfExpressionEvaluator::noteLocationKind(int)
{
}

int DwarfExpressionEvaluator::defaultLocationKind()
{
    return DebugMarkerType::DataSpace;
}

DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::declaredType(DwarfDebuggingInformationEntry *entry)
{
    DwarfDebuggingInformationEntry *type = typeOf(entry);
    DwarfAttributeValue attribute;
    // A definition apart from its declaration (a static member, an inlined copy) has its type there.
    if (!type && entry->getAttribute(0x49, &attribute))
        type = resolveType(attribute);
    return type;
}

// Tries the entry's sources in a fixed order: a location, then a code address, then a constant;
// the first one present decides. Null comes back for a constant in a form not handled here, and a
// variable or parameter with none of the three throws OptimizedOutException unless it is a
// declaration.
std::shared_ptr<VarInfo> DwarfExpressionEvaluator::variableInfo(DwarfDebuggingInformationEntry *entry)
{
    const int32_t wordSize = DebugExpressionParser::addressSize;
    DwarfDebuggingInformationEntry *type = declaredType(entry);
    DwarfAttributeValue attribute;
    // An untyped entry is treated as an unsigned int from here on.
    if (!type)
        type = types->baseTypeNamed("unsigned int");
    if (ownValue(entry, 0x02, attribute)) {
        uint32_t length = 0;
        const uint8_t *expression = locationExpressionFor(entry, length, attribute);
        // A location list without an entry for the pc: the value is nowhere there.
        if (!expression || length == 0)
            throw OptimizedOutException(type);
        noteLocationKind(DebugMarkerType::DataSpace);
        bool isRegister = false, isValue = false;
        uint32_t byteSize = 0, byteOffset = 0;
        uint64_t location = 0;
        try {
            location = evaluateLocation(entry, expression, length, false, isRegister, isValue, byteSize, byteOffset);
        } catch (const OptimizedOutException &gone) {
            // A value its location cannot give (a register a callee lost, an entry value no call
            // site passes) still belongs to a variable of its declared type.
            if (gone.type)
                throw;
            throw OptimizedOutException(type);
        }
        const int kind = isRegister ? DebugMarkerType::Register
                         : isValue  ? DebugMarkerType::Computed
                                    : defaultLocationKind();
        // A nonzero size reported by the location takes precedence over the size of the type.
        auto made = makeVariable(kind, location, type, int32_t(byteOffset),
                                 int32_t(byteSize ? byteSize : typeSize(type)));
        if (highPartValid)
            made->contextValue = highPart;
        return made;
    }
    if (ownValue(entry, 0x11, attribute)) {
        const DwarfFile *file = entry->unit ? entry->unit->file : nullptr;
        const uint64_t low = attribute.value;
        int32_t size = wordSize;
        DwarfAttributeValue high;
        // The end may be an address or a length: from 0x1000, an end address of 0x1040 and a plain
        // 0x40 both give 64 bytes. Without an end the size is one word.
        if (ownValue(entry, 0x12, high))
            size = int32_t(high.isAddressForm() ? high.value - low : high.value);
        // A function serves as its own type, and its address is moved by the file's load offset.
        return makeVariable(DebugMarkerType::Computed, low + (file ? file->loadOffset : 0),
                            entry->tag == 0x2e ? entry : type, 0, size);
    }
    if (ownValue(entry, 0x1c, attribute)) {
        if (attribute.valueClass == DwarfUnsignedClass || attribute.valueClass == DwarfSignedClass)
            return makeVariable(DebugMarkerType::Computed, attribute.value, type, 0, wordSize);
        if (attribute.valueClass != DwarfBlockClass || !attribute.block())
            return nullptr;
        // The reader bounded the block by its section; the object keeps its own copy of the bytes.
        auto made = makeVariable(DebugMarkerType::Computed, 0, type, 0, -int32_t(attribute.value));
        // The size was passed as the negated block length: 12 constant bytes give size -12 and 12
        // bytes in hostBytes.
        made->hostBytes = QByteArray(reinterpret_cast<const char *>(attribute.block()), int(attribute.value));
        return made;
    }
    // A variable or parameter kept neither in a place nor as a constant has no value; a
    // declaration (a static member's) has its value at its definition.
    if ((entry->tag == 0x05 || entry->tag == 0x34) && !entry->hasOwnAttribute(0x3c))
        throw OptimizedOutException(type);
    return makeVariable(DebugMarkerType::Computed, 0, entry, 0, wordSize);
}

// A member without a location starts at 0, as in a union. The location is either a plain offset or
// an expression in a block, which is evaluated.
uint32_t DwarfExpressionEvaluator::memberOffset(DwarfDebuggingInformationEntry *member)
{
    DwarfAttributeValue location;
    if (!ownValue(member, 0x38, location))
        return 0;
    if (location.valueClass != DwarfBlockClass)
        return uint32_t(location.value);
    bool isRegister = false, isValue = false;
    uint32_t byteSize = 0, byteOffset = 0;
    return uint32_t(evaluateLocation(member, location.block(), uint32_t(location.value), true, isRegister, isValue,
                                     byteSize, byteOffset));
}

bool DwarfExpressionEvaluator::locateMember(VarInfo *object, DwarfDebuggingInformationEntry *children,
                                          const QString &name, DwarfDebuggingInformationEntry *target,
                                          int32_t baseOffset)
{
    return locateMember(object, children, name, target, baseOffset, 0);
}

// Searches this level first and then base classes and anonymous members, so a derived class's
// member hides one of the same name in its base. A child matches by being target or, when name is
// not empty, by name. object is changed only on the paths that return true, which lets a failed
// search in one base go on in the next.
bool DwarfExpressionEvaluator::locateMember(VarInfo *object, DwarfDebuggingInformationEntry *children,
                                          const QString &name, DwarfDebuggingInformationEntry *target,
                                          int32_t baseOffset, uint32_t depth)
{
    // Bounds the recursion, so a type that contains itself through damaged debug data ends as not
    // found.
    if (depth > maximumDepth)
        return false;
    for (DwarfDebuggingInformationEntry *child = children; child; child = child->nextSibling) {
        if (child->tag != 0x0d && child->tag != 0x34)
            continue;
        if (child != target && (name.isEmpty() || !child->nameMatches(name)))
            continue;
        // A static member lives apart from the object, as the global of its qualified name.
        if (!child->hasOwnAttribute(0x38) && child->hasOwnAttribute(0x3f)) {
            QStringList parts;
            DwarfDebuggingInformationEntry *global = staticMemberGlobal(child, child->name(), parts);
            std::shared_ptr<VarInfo> made = global ? variableInfo(global) : nullptr;
            if (!made)
                return false;
            object->kind = made->kind;
            object->address = made->address;
            object->offset = made->offset;
            object->size = made->size;
            // A static member is a whole variable, so bit-field details left from the enclosing
            // object must go.
            object->bitOffset = object->bitSize = 0;
            object->dataBitOffset = false;
            object->entry = made->entry;
            object->contextValue = made->contextValue;
            object->hostBytes = made->hostBytes;
            return true;
        }
        DwarfDebuggingInformationEntry *type = typeOf(child);
        if (!type)
            continue;
        int32_t size = int32_t(typeSize(type));
        int32_t bitOffset = 0, bitSize = 0, extra = 0;
        bool fromLowEnd = false;
        DwarfAttributeValue value;
        // A bit field's position comes in one of two forms: as an offset within a storage unit, or
        // as a bit distance from the start of the structure, which the second branch splits.
        if (ownValue(child, 0x0d, value)) {
            bitSize = int32_t(value.value);
            if (ownValue(child, 0x0c, value)) {
                bitOffset = int32_t(value.value);
            } else if (ownValue(child, 0x6b, value)) {
                // A distance of 19 bits gives byte 19 / 8 = 2 and bit 19 & 7 = 3, counted from the
                // low end.
                bitOffset = int32_t(value.value & 7);
                extra = int32_t(value.value / 8);
                fromLowEnd = true;
            }
            // The field's own byte size, where present, replaces that of its declared type as the
            // unit to read; 0 stands for one word.
            if (ownValue(child, 0x0b, value))
                size = value.value ? int32_t(value.value) : DebugExpressionParser::addressSize;
        }
        object->entry = type;
        object->size = size;
        object->bitOffset = bitOffset;
        object->bitSize = bitSize;
        object->dataBitOffset = fromLowEnd;
        // Offsets add up over the levels: a member at 4 in a base class at 8 moves the object by
        // 12.
        object->offset += baseOffset + int32_t(memberOffset(child)) + extra;
        return true;
    }
    for (DwarfDebuggingInformationEntry *child = children; child; child = child->nextSibling) {
        const bool anonymous = child->tag == 0x0d && child->name().isEmpty();
        if (child->tag != 0x1c && !anonymous)
            continue;
        DwarfDebuggingInformationEntry *type = stripQualifiers(typeOf(child));
        if (!type)
            continue;
        const int32_t offset = baseOffset + int32_t(memberOffset(child));
        // Without a name, target can be the base class or anonymous type itself; the object is
        // then seen as that type at its offset.
        if (name.isEmpty() && type == target) {
            object->offset += offset;
            object->entry = target;
            return true;
        }
        // A member entry may belong to a base class or an anonymous member.
        if ((!name.isEmpty() || target) && locateMember(object, type->firstChild, name, target, offset, depth + 1))
            return true;
    }
    return false;
}

// Leaves the top block positioned at the member, ready for the next read; a member without a
// location leaves it at objectOffset.
void DwarfExpressionEvaluator::memberLocation(uint32_t objectOffset, DwarfDebuggingInformationEntry *member)
{
    MemoryBlockInterface *block = topBlock();
    if (!block)
        return;
    block->seek(objectOffset);
    if (member && member->hasOwnAttribute(0x38))
        block->skip(int32_t(memberOffset(member)));
}

uint64_t DwarfExpressionEvaluator::artificialMemberValue(uint32_t objectOffset, DwarfDebuggingInformationEntry *structType)
{
    DwarfDebuggingInformationEntry *member = artificialMember(structType, 0);
    if (!member)
        return 0;
    memberLocation(objectOffset, member);
    MemoryBlockInterface *block = topBlock();
    return block ? block->readNumber(DebugExpressionParser::addressSize) : 0;
}

// Looks for the first compiler-made member, in child order, entering a base class as it is met, so
// a base listed ahead of the members is searched before them. A null type is accepted.
DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::artificialMember(DwarfDebuggingInformationEntry *structType,
                                                                        uint32_t depth)
{
    if (!structType || depth > maximumDepth)
        return nullptr;
    for (DwarfDebuggingInformationEntry *child = structType->firstChild; child; child = child->nextSibling) {
        if (child->tag == 0x0d && child->hasOwnAttribute(0x34))
            return child;
        if (child->tag == 0x1c)
            if (DwarfDebuggingInformationEntry *found = artificialMember(typeOf(child), depth + 1))
                return found;
    }
    return nullptr;
}

PushedVariable::PushedVariable(DwarfExpressionEvaluator *evaluator, VarInfo *object, bool lazy) : evaluator(evaluator)
{
    if (lazy)
        evaluator->pushBlock(object, true);
    else
        evaluator->pushVariableMemory(object);
}

// Popping here keeps the block stack balanced also when a read or store throws.
PushedVariable::~PushedVariable()
{
    evaluator->popBlock();
}

void DwarfExpressionEvaluator::pushVariableMemory(VarInfo *object)
{
    // Objects of unknown size or above 1024 bytes are pushed lazily; one of exactly 1024 is not.
    pushBlock(object, object->size == 0 || object->size > 1024);
}

ExpressionValue DwarfExpressionEvaluator::variableValueOf(MarkerType *marker)
{
    auto *object = dynamic_cast<VarInfo *>(marker);
    if (!object)
        return ExpressionValue();
    PushedVariable pushed(this, object);
    // Must come before the read by type, which would take in the neighbouring bits of the storage
    // unit.
    if (object->bitOffset || object->bitSize)
        return readBitField(object);
    return defaultValueByType(object->entry ? object->entry : types->baseTypeNamed("void"));
}

ExpressionValue DwarfExpressionEvaluator::readBitField(VarInfo *object)
{
    MemoryBlockInterface *block = topBlock();
    if (!block)
        return ExpressionValue();
    return bitFieldValue(block->readBits(0, object->size, object->bitOffset, object->bitSize, object->dataBitOffset),
                         object->bitSize, object->entry, object->size);
}

ExpressionValue DwarfExpressionEvaluator::bitFieldValue(uint64_t bits, int32_t bitSize, DwarfDebuggingInformationEntry *type,
                                                      int32_t size)
{
    // A signed field's top bit is its sign: -3 in four bits must not read as 13.
    const uint64_t encoding = ownNumber(stripQualifiers(type), 0x3e, 0);
    const bool isSigned = encoding == 0x05 || encoding == 0x06 || encoding == 0x0d;
    if (isSigned && bitSize > 0 && bitSize < 64) {
        // For four bits the sign bit is 8: stored 13 gives (13 ^ 8) - 8 = -3, while 5 gives (5 ^
        // 8) - 8 = 5.
        const uint64_t sign = uint64_t(1) << (bitSize - 1);
        return ExpressionValue::makeSigned(int64_t((bits ^ sign) - sign), size);
    }
    return ExpressionValue::makeUnsigned(bits, size);
}

// Gives a value just for types that fit a number or name; structures, unions and arrays return an
// empty value. Typedefs and qualifiers are peeled off one call at a time, with depth limiting a
// cyclic chain.
ExpressionValue DwarfExpressionEvaluator::defaultValueByType(DwarfDebuggingInformationEntry *type, uint32_t depth)
{
    if (!type || depth > maximumDepth)
        return ExpressionValue();
    if (isQualifier(type->tag))
        return defaultValueByType(typeOf(type), depth + 1);
    switch (type->tag) {
    case 0x04: return readEnumerationValue(type);
    case 0x0f: case 0x10: return readBaseValue(types->baseTypeNamed("void"));
    case 0x24: return readBaseValue(type);
    case 0x2e: {
        MemoryBlockInterface *block = topBlock();
        const int size = DebugExpressionParser::addressSize;
        return block ? ExpressionValue::makeUnsigned(block->readNumber(size), size) : ExpressionValue();
    }
    default: return ExpressionValue();
    }
}

QString DwarfExpressionEvaluator::variableText(VarInfo *object, uint32_t format)
{
    return object ? object->toString(int32_t(format)) : QString();
}

ExpressionValue DwarfExpressionEvaluator::readBaseValue(DwarfDebuggingInformationEntry *type)
{
    MemoryBlockInterface *block = topBlock();
    const int size = int(ownNumber(type, 0x0b, 0));
    const uint64_t encoding = ownNumber(type, 0x3e, 0);
    // A missing size counts as 0 and is refused. Floating types skip the size list, since their
    // sizes may differ from it.
    if (!block || (encoding != 0x04 && size != 1 && size != 2 && size != 4 && size != 8))
        return ExpressionValue();
    switch (encoding) {
    case 0x04: return readFloatingValue(size);
    case 0x02: return ExpressionValue::makeBool(uint8_t(block->readNumber(size) == 1));
    case 0x05: case 0x06: case 0x0d: return ExpressionValue::makeSigned(int64_t(block->readNumber(size)), size);
    // A UTF character (0x10) reads as its code unit rather than as nothing.
    case 0x01: case 0x07: case 0x08: case 0x0e: case 0x10:
        return ExpressionValue::makeUnsigned(block->readNumber(size), size);
    default: return ExpressionValue();
    }
}

// A size outside the list writes nothing and leaves the block's position unmoved, which
// assignToVariable takes as nothing to store.
void DwarfExpressionEvaluator::writeBaseValue(DwarfDebuggingInformationEntry *type, const ExpressionValue &value)
{
    MemoryBlockInterface *block = topBlock();
    // Without its size and encoding a base type says nothing of how the value is stored.
    if (!block || !type->hasOwnAttribute(0x0b) || !type->hasOwnAttribute(0x3e))
        return;
    const int size = int(ownNumber(type, 0x0b, 0));
    if (ownNumber(type, 0x3e, 0) == 0x04)
        writeFloatingValue(size, value.toDouble());
    else if (size == 1 || size == 2 || size == 4 || size == 8)
        block->writeNumber(value.toUnsigned(), size);
}

ExpressionValue DwarfExpressionEvaluator::readEnumerationValue(DwarfDebuggingInformationEntry *type)
{
    MemoryBlockInterface *block = topBlock();
    if (!block)
        return ExpressionValue();
    // Without a size the value is read as an int and returned as a bare number, with no search for
    // its name.
    if (!type->hasOwnAttribute(0x0b)) {
        const int size = int(types->intSize);
        return ExpressionValue::makeUnsigned(block->readNumber(size), size);
    }
    const int size = int(ownNumber(type, 0x0b, 0));
    if (size < 1 || size > 8)
        return ExpressionValue();
    const uint64_t raw = block->readNumber(size);
    // Other sizes, such as 3, still give a number but no name. For size 8 the mask is written out,
    // because a shift by 64 is undefined.
    if (size == 1 || size == 2 || size == 4 || size == 8) {
        // The whole constant for size 8: a 64-bit enumerator cut to 32 bits could name another number.
        const uint64_t mask = size == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * size)) - 1;
        // The mask lets a negative enumerator match: -1 held as 64 one bits, masked to one byte,
        // equals a raw 0xFF. The first named match wins when several share a number.
        for (DwarfDebuggingInformationEntry *e = type->firstChild; e; e = e->nextSibling) {
            DwarfAttributeValue value;
            if (e->tag != 0x28 || !ownValue(e, 0x1c, value) || e->name().isEmpty())
                continue;
            // The text carries raw as its payload, so writeEnumerationValue can recover the number
            // from it.
            if ((value.value & mask) == raw)
                return ExpressionValue::makeString(QStringLiteral("%1 (%2)").arg(e->name()).arg(raw), size, raw);
        }
    }
    return ExpressionValue::makeUnsigned(raw, size);
}

void DwarfExpressionEvaluator::writeEnumerationValue(DwarfDebuggingInformationEntry *type, const ExpressionValue &value)
{
    MemoryBlockInterface *block = topBlock();
    const int size = int(typeSize(type));
    if (!block || (size != 1 && size != 2 && size != 4 && size != 8))
        return;
    uint64_t number = value.toUnsigned();
    if (value.kind() == ExpressionValue::String) {
        number = value.payload();
        // A name may come back as shown with its number, "Red (5)".
        QString name = value.text();
        const int numbered = name.indexOf(QLatin1String(" ("));
        if (numbered >= 0)
            name.truncate(numbered);
        for (DwarfDebuggingInformationEntry *e = type->firstChild; e; e = e->nextSibling) {
            if (e->tag == 0x28 && e->hasOwnAttribute(0x1c) && e->name() == name) {
                number = ownNumber(e, 0x1c, number);
                break;
            }
        }
    }
    block->writeNumber(number, size);
}

ExpressionValue DwarfExpressionEvaluator::variableAssign(MarkerType *marker, const ExpressionValue &value)
{
    auto *object = dynamic_cast<VarInfo *>(marker);
    if (!object)
        return ExpressionValue();
    assignToVariable(object, value);
    // The object is evaluated again after the store instead of echoing the operand, which may have
    // been cut to the field or type.
    return valueOf(object);
}

// Edits the pushed block first and passes it on with storeBlock at the end, while the object is
// still pushed.
void DwarfExpressionEvaluator::assignToVariable(VarInfo *object, const ExpressionValue &value)
{
    PushedVariable pushed(this, object);
    MemoryBlockInterface *block = topBlock();
    if (!block)
        return;
    if (object->bitOffset || object->bitSize) {
        // Only the field's own bits: -7 in a four-bit field must not set every bit above it.
        const uint32_t bits = uint32_t(object->bitSize);
        // Four bits give the mask 0xF, which turns -7 into 9; a shift by 64 or more would be
        // undefined.
        const uint64_t mask = bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
        block->writeBits(value.toUnsigned() & mask, 0, object->size, object->bitOffset, object->bitSize,
                         object->dataBitOffset);
    } else {
        const uint32_t before = block->position();
        storeByType(object->entry, value);
        // Types that store nothing (unions, arrays) leave the target untouched.
        if (block->position() == before)
            return;
    }
    storeBlock(object);
}

void DwarfExpressionEvaluator::storeByType(DwarfDebuggingInformationEntry *type, const ExpressionValue &value)
{
    for (uint32_t depth = 0; type && isQualifier(type->tag) && depth <= maximumDepth; ++depth)
        type = typeOf(type);
    MemoryBlockInterface *block = topBlock();
    if (!type || !block)
        return;
    const int wordSize = DebugExpressionParser::addressSize;
    switch (type->tag) {
    case 0x02: case 0x13:
        // Classes and structures are stored only on request and with a known size, as one unsigned
        // number of that size.
        if (wholeStructureStore && type->hasOwnAttribute(0x0b))
            writeBaseValue(types->unsignedTypeOfSize(uint32_t(ownNumber(type, 0x0b, 0))), value);
        break;
    case 0x04: writeEnumerationValue(type, value); break;
    case 0x0f: case 0x10:
        if (value.isInteger()) {
            block->writeNumber(value.toUnsigned(), wordSize);
        } else if (auto *target = dynamic_cast<VarInfo *>(value.markerObject())) {
            // Assigning an object rather than a number stores where it lies: address 0x20000000
            // with offset 8 gives 0x20000008.
            block->writeNumber(target->address + int64_t(target->offset), wordSize);
        }
        break;
    case 0x24: writeBaseValue(type, value); break;
    default: break;
    }
}

// Moves by whole elements, and a negative count moves back. An array becomes a pointer to its
// elements without a memory read; a pointer is read first and its operand is then changed in
// place.
ExpressionValue DwarfExpressionEvaluator::variablePointerAdd(MarkerType *marker, int32_t count)
{
    auto *object = dynamic_cast<VarInfo *>(marker);
    DwarfDebuggingInformationEntry *type = object ? stripQualifiers(object->entry) : nullptr;
    const int wordSize = DebugExpressionParser::addressSize;
    if (type && type->tag == 0x01) {
        DwarfDebuggingInformationEntry *element = typeOf(type);
        if (!element)
            return ExpressionValue();
        auto made = makeVariable(DebugMarkerType::Computed, object->address + int64_t(object->offset),
                                 typeReference(0x0f, element), 0, wordSize);
        // With 4-byte elements, an array at 0x20000000 plus 3 gives 0x2000000C.
        made->address += int64_t(count) * typeSize(element);
        return ExpressionValue(MarkerReference(made));
    }
    if (type && (type->tag == 0x0f || type->tag == 0x10)) {
        // The operand itself becomes the advanced pointer value.
        object->address = readPointer(object);
        // The pointer must be read before these lines, while kind and offset still tell where it
        // is stored; from here address is its value.
        object->kind = DebugMarkerType::Computed;
        object->offset = 0;
        DwarfDebuggingInformationEntry *target = typeOf(type);
        if (!target)
            return ExpressionValue();
        object->address += int64_t(count) * typeSize(stripQualifiers(target));
        return ExpressionValue(MarkerReference(temporaryReference(object)));
    }
    throw ParserException(QStringLiteral("not a pointer/array type"));
}

// Reads the operand as a pointer and looks up the entry at that address. The operand is turned
// into the pointer's value even when nothing is found; the result is then empty.
ExpressionValue DwarfExpressionEvaluator::symbolAt(MarkerType *marker)
{
    auto *object = dynamic_cast<VarInfo *>(marker);
    if (!object)
        return ExpressionValue();
    object->address = readPointer(object);
    object->kind = DebugMarkerType::Computed;
    object->offset = 0;
    DwarfDebuggingInformationEntry *function =
        types->dwarfFile ? types->dwarfFile->entryAtAddress(object->address) : nullptr;
    if (!function)
        return ExpressionValue();
    return ExpressionValue(MarkerReference(makeVariable(DebugMarkerType::Computed, object->address, function, 0,
                                                        DebugExpressionParser::addressSize)));
}

// Both bounds are inclusive: elements 2 to 5 of 4 bytes each give offset 8 and size 16. The new
// array type keeps first as its lower bound, so indexValue on the slice takes the original
// indexes: [3] becomes position 1, at offset 8 + 4 = 12.
ExpressionValue DwarfExpressionEvaluator::variableArraySlice(MarkerType *marker, uint32_t first, uint32_t last)
{
    auto *object = dynamic_cast<VarInfo *>(marker);
    DwarfDebuggingInformationEntry *type = object ? stripQualifiers(object->entry) : nullptr;
    if (!type || type->tag != 0x01)
        throw ParserException(QStringLiteral("not an array type"));
    if (last < first)
        throw ParserException(QStringLiteral("bad array slice"));
    int bounded = 0;
    for (DwarfDebuggingInformationEntry *child = type->firstChild; child; child = child->nextSibling)
        bounded += child->tag == 0x21 && (child->hasOwnAttribute(0x2f) || child->hasOwnAttribute(0x37));
    if (bounded > 1)
        throw ParserException(QStringLiteral("array slice not supported on multi-dimensional arrays"));
    DwarfDebuggingInformationEntry *element = typeOf(type);
    if (!element)
        throw ParserException(QStringLiteral("array untyped"));
    DwarfDebuggingInformationEntry *slice = typeReference(0x01, element);
    DwarfDebuggingInformationEntry *range = types->newEntry(0x21);
    range->parent = slice;
    slice->firstChild = range;
    for (const auto &bound : {std::make_pair(0x22u, first), std::make_pair(0x2fu, last)}) {
        DwarfAttributeValue value;
        value.attribute = bound.first;
        value.form = 0x06;
        value.value = bound.second;
        range->addAttribute(value);
    }
    const uint64_t elementSize = typeSize(element);
    return ExpressionValue(MarkerReference(makeVariable(DebugMarkerType::DataSpace,
                                                        object->address + int64_t(object->offset), slice,
                                                        int32_t(first * elementSize),
                                                        int32_t((uint64_t(last) - first + 1) * elementSize))));
}

// Views the object and the memory after it as an array: a 4-byte object with count 10 gets upper
// bound 9 and size 40.
ExpressionValue DwarfExpressionEvaluator::variableArtificialArray(MarkerType *marker, uint32_t count)
{
    auto *object = dynamic_cast<VarInfo *>(marker);
    // Registers and computed values have no memory to go on into.
    if (!object || object->kind > DebugMarkerType::DataSpace || !object->entry)
        throw ParserException(QStringLiteral("only an object in memory can be extended with @"));
    const uint64_t elementSize = typeSize(object->entry);
    // The total must fit the int32_t size of the object, and a type without a size cannot be
    // repeated.
    if (elementSize == 0 || elementSize * count > 0x7fffffff)
        throw ParserException(QStringLiteral("an array of %1 such elements is too large").arg(count));
    DwarfDebuggingInformationEntry *array = typeReference(0x01, object->entry);
    DwarfDebuggingInformationEntry *range = types->newEntry(0x21);
    range->parent = array;
    array->firstChild = range;
    DwarfAttributeValue bound;
    bound.attribute = 0x2f;
    bound.form = 0x06;
    bound.value = count - 1;
    range->addAttribute(bound);
    const uint64_t address = object->address + int64_t(object->offset);
    return ExpressionValue(
        MarkerReference(makeVariable(object->kind, address, array, 0, int32_t(elementSize * count))));
}

namespace {

// References count as pointers, so members and indexes reach through both. Null gives false.
bool isPointerTag(const DwarfDebuggingInformationEntry *type)
{
    return type && (type->tag == 0x0f || type->tag == 0x10);
}

} // namespace

// The push nests on whatever block is on top and is undone on return. Without a block the result
// is 0, the same as for a null pointer.
uint64_t DwarfExpressionEvaluator::readPointer(VarInfo *variable)
{
    PushedVariable pushed(this, variable);
    MemoryBlockInterface *block = topBlock();
    return block ? block->readNumber(DebugExpressionParser::addressSize) : 0;
}

// Works on a copy, so the operand keeps its place, unlike in variablePointerAdd. A pointer is
// followed first, so the same call serves objects and pointers to them; a pointer to a pointer is
// followed once and then refused.
ExpressionValue DwarfExpressionEvaluator::memberOf(VarInfo *variable, const QString &name,
                                                 DwarfDebuggingInformationEntry *memberEntry)
{
    auto copy = std::make_shared<VarInfo>(*variable);
    temporaries.push_back(copy);
    DwarfDebuggingInformationEntry *type = stripQualifiers(copy->entry);
    if (isPointerTag(type)) {
        copy->address = readPointer(copy.get());
        copy->kind = DebugMarkerType::DataSpace;
        copy->offset = 0;
        copy->entry = typeOf(type);
        copy->size = int32_t(typeSize(copy->entry));
        type = stripQualifiers(copy->entry);
    }
    const QString wanted = name.isEmpty() && memberEntry ? typeText(memberEntry) : name;
    if (type && (type->tag == 0x02 || type->tag == 0x13 || type->tag == 0x17)) {
        if (locateMember(copy.get(), type->firstChild, name, memberEntry, 0))
            return ExpressionValue(MarkerReference(copy));
        throw ParserException(QLatin1String("unknown field ") + wanted + QLatin1String(" in type ") +
                              typeText(copy->entry));
    }
    throw ParserException(typeText(type) + QLatin1String(" not a structure type"));
}

// Selects one element of an array or of the memory a pointer leads to, on a copy of the operand. A
// position outside the array's bounds still gives an object, at the place the arithmetic yields.
ExpressionValue DwarfExpressionEvaluator::indexValue(VarInfo *variable, int32_t position)
{
    DwarfDebuggingInformationEntry *type = variable ? stripQualifiers(variable->entry) : nullptr;
    if (!type || (type->tag != 0x01 && !isPointerTag(type)))
        throw ParserException(QStringLiteral("not an array type"));
    auto copy = std::make_shared<VarInfo>(*variable);
    temporaries.push_back(copy);
    if (isPointerTag(type)) {
        copy->address = readPointer(copy.get());
        copy->kind = DebugMarkerType::DataSpace;
        copy->offset = 0;
    }
    DwarfDebuggingInformationEntry *element = typeOf(type);
    if (element) {
        int64_t lower = 0;
        std::vector<uint64_t> uppers;
        for (DwarfDebuggingInformationEntry *child = type->tag == 0x01 ? type->firstChild : nullptr; child;
             child = child->nextSibling) {
            if (child->tag != 0x21)
                continue;
            DwarfAttributeValue bound;
            if (!lower && child->ownAttribute(0x22, &bound))
                lower = int64_t(bound.value);
            // A count of 4 and an upper bound of 3 describe the same dimension, so counts are
            // stored less one.
            if (child->ownAttribute(0x2f, &bound))
                uppers.push_back(bound.value);
            else if (child->ownAttribute(0x37, &bound))
                uppers.push_back(bound.value - 1);
        }
        DwarfDebuggingInformationEntry *result = element;
        if (uppers.size() > 1) {
            // The remaining dimensions form the element: an array one dimension shorter.
            result = typeReference(0x01, element);
            DwarfDebuggingInformationEntry **link = &result->firstChild;
            // The index uses up the first dimension, so copying starts at the second. For int
            // a[3][4] the bounds are 2 and 3; the element is an array with bound 3, 16 bytes long,
            // and a[2] lies at offset 32.
            for (size_t d = 1; d < uppers.size(); ++d) {
                DwarfDebuggingInformationEntry *range = types->newEntry(0x21);
                range->parent = result;
                DwarfAttributeValue upper;
                upper.attribute = 0x2f;
                upper.form = 0x06;
                upper.value = uppers[d];
                range->addAttribute(upper);
                *link = range;
                link = &range->nextSibling;
            }
        }
        copy->entry = result;
        // For an array that starts at 1, index 3 is position 2.
        position -= int32_t(lower);
    }
    // The size must be taken after entry has become the element type, since the offset is scaled
    // by it.
    copy->size = int32_t(typeSize(copy->entry));
    copy->offset += copy->size * position;
    return ExpressionValue(MarkerReference(copy));
}

// Gives a pointer object whose value is the operand's address plus offset. That result is itself
// computed, so taking its address again throws. Kinds beyond Computed give an empty value.
ExpressionValue DwarfExpressionEvaluator::variableAddressOf(MarkerType *marker)
{
    auto *variable = dynamic_cast<VarInfo *>(marker);
    if (!variable)
        return ExpressionValue();
    if (variable->kind == DebugMarkerType::Register || variable->kind == DebugMarkerType::Computed)
        throw ParserException(QStringLiteral("can't take the address of a register/constant"));
    if (variable->kind > DebugMarkerType::Computed)
        return ExpressionValue();
    return ExpressionValue(MarkerReference(makeVariable(DebugMarkerType::Computed,
                                                        variable->address + int64_t(variable->offset),
                                                        typeReference(0x0f, variable->entry), 0,
                                                        DebugExpressionParser::addressSize)));
}


