/*
 * Answers questions about DWARF types for the expression evaluator: what a type is once typedefs
 * and qualifiers are peeled off, how it prints, how large it is, and which entry a type or member
 * name denotes. The walks rest on typeOf, which follows an entry's type attribute through
 * resolveType. The pointer, array, enum, base and float predicates share strippedTypeOf, which
 * rewrites the object they are given. Recursive walks carry a depth so that circular type data
 * still comes to an end.
 */
#include "DwarfExpressionEvaluator.h"

#include "DwarfCompilationUnit.h"
#include "DwarfEntryNumbers.h"
#include "DwarfFile.h"
#include "ParserException.h"
#include "VarInfo.h"

namespace {

bool isQualifierTag(uint32_t tag)
{
    // typedef, const, volatile, restrict, _Atomic
    return tag == 0x16 || tag == 0x26 || tag == 0x35 || tag == 0x37 || tag == 0x47;
}

// Class, struct, typedef, union and base type: the tags that typeByName and findMember accept as
// types declared inside another type.
bool isNestedTypeTag(uint32_t tag)
{
    return tag == 0x02 || tag == 0x13 || tag == 0x16 || tag == 0x17 || tag == 0x24;
}

} // namespace

DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::voidType() const
{
    return types->baseTypeNamed("void");
}

// A reference that leads nowhere yields void, so broken type data is handled like void instead of
// as null. Without a DwarfFile the entry comes from the reference itself.
DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::resolveType(const DwarfAttributeValue &typeReference)
{
    DwarfDebuggingInformationEntry *type = types->dwarfFile ? types->dwarfFile->resolveTypeReference(typeReference, 0)
                                                            : typeReference.referencedEntry(nullptr);
    return type ? type : voidType();
}

// Null means that the entry has no type attribute, which is how DWARF writes void; a present but
// unresolvable reference gives the void entry instead. Callers choose their own fallback for null,
// such as "void *" in typeName.
DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::typeOf(DwarfDebuggingInformationEntry *entry)
{
    DwarfAttributeValue reference;
    if (!entry || !entry->ownAttribute(0x49, &reference))
        return nullptr;
    return resolveType(reference);
}

// Peels one layer per step: const over typedef over int takes two steps to reach int. A qualifier
// without a type, as in const void, becomes the void entry. The limit of ten steps ends circular
// chains; a longer chain comes back still qualified.
DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::stripQualifiers(DwarfDebuggingInformationEntry *type)
{
    for (int step = 0; type && step < 10 && isQualifierTag(type->tag); ++step) {
        type = typeOf(type);
        if (!type)
            return voidType();
    }
    return type;
}

DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::strippedTypeOf(VarInfo *object)
{
    if (!object)
        return nullptr;
    // The stripped type is stored back, so after one of the predicates the object no longer
    // carries its typedef or const. Code that wants to show the declared type has to read it
    // first.
    object->entry = stripQualifiers(object->entry);
    return object->entry;
}

bool DwarfExpressionEvaluator::isPointerType(VarInfo *object)
{
    DwarfDebuggingInformationEntry *type = strippedTypeOf(object);
    // 0x10 is a C++ reference, which counts as a pointer here.
    return type && (type->tag == 0x0f || type->tag == 0x10);
}

bool DwarfExpressionEvaluator::isArrayType(VarInfo *object)
{
    DwarfDebuggingInformationEntry *type = strippedTypeOf(object);
    return type && type->tag == 0x01;
}

bool DwarfExpressionEvaluator::isEnumType(VarInfo *object)
{
    DwarfDebuggingInformationEntry *type = strippedTypeOf(object);
    return type && type->tag == 0x04;
}

bool DwarfExpressionEvaluator::isBaseType(VarInfo *object)
{
    DwarfDebuggingInformationEntry *type = strippedTypeOf(object);
    return type && type->tag == 0x24;
}

bool DwarfExpressionEvaluator::isFloatType(VarInfo *object)
{
    uint64_t encoding = 0;
    // isBaseType has to run first: it leaves the stripped base type in object->entry, from which
    // the encoding (0x3e) is then read. Encoding 4 is DW_ATE_float.
    return isBaseType(object) && ::ownNumber(object->entry, 0x3e, encoding) && encoding == 4;
}

QString DwarfExpressionEvaluator::typeName(DwarfDebuggingInformationEntry *type)
{
    return typeName(type, 0);
}

// Recurses on the target type and adds its own part before or after the result: a pointer to const
// to char gives "const char*". Beyond the depth limit the inner part is empty, so the text is cut
// short but the call returns.
QString DwarfExpressionEvaluator::typeName(DwarfDebuggingInformationEntry *type, uint32_t depth)
{
    if (!type || depth > maximumDepth)
        return QString();
    auto named = [&](const char *fallback) {
        const QString &own = type->name();
        return own.isEmpty() ? QString::fromLatin1(fallback) : own;
    };
    DwarfDebuggingInformationEntry *target = typeOf(type);
    auto targetText = [&](const char *fallback) {
        return target ? typeName(target, depth + 1) : QString::fromLatin1(fallback);
    };
    switch (type->tag) {
    case 0x01: return target ? typeName(target, depth + 1) + QLatin1String("[]") : QString();
    case 0x02: return named("class");
    case 0x04: return named("enum");
    case 0x0f: case 0x10: return target ? typeName(target, depth + 1) + QLatin1Char('*') : QStringLiteral("void *");
    case 0x13: return named("struct");
    case 0x15: case 0x2e: {
        QString text = targetText("void") + QLatin1Char('(');
        bool first = true;
        // Only formal parameters (0x05) with a type contribute; a subprogram's other children,
        // such as its local variables, are passed over. A function returning int with parameters
        // int and char* reads "int(int, char*)".
        for (DwarfDebuggingInformationEntry *child = type->firstChild; child; child = child->nextSibling) {
            DwarfDebuggingInformationEntry *parameterType = child->tag == 0x05 ? typeOf(child) : nullptr;
            if (!parameterType)
                continue;
            if (!first)
                text += QLatin1String(", ");
            first = false;
            text += typeName(parameterType, depth + 1);
        }
        return text + QLatin1Char(')');
    }
    case 0x16: return type->name();
    case 0x17: return named("union");
    case 0x24: return named("void");
    case 0x26: return QLatin1String("const ") + targetText("void");
    case 0x34: return target ? typeName(target, depth + 1) : QString();
    case 0x35: return QLatin1String("volatile ") + targetText("void");
    default: return QString();
    }
}

QString DwarfExpressionEvaluator::typeText(DwarfDebuggingInformationEntry *type)
{
    if (typeTextOverride.isEmpty())
        return typeName(type);
    QString text;
    // The swap empties the override, so it serves one call and the next call names its type again.
    text.swap(typeTextOverride);
    return text;
}

// A size stated in the entry wins over a computed one. The address size is the fallback for a null
// type, the depth limit and tags without a rule of their own; 0 is reserved for arrays whose
// length is unknown.
uint32_t DwarfExpressionEvaluator::typeSize(DwarfDebuggingInformationEntry *type, uint32_t depth)
{
    const uint32_t pointerSize = uint32_t(addressSize);
    if (depth + 1 > maximumDepth || !type)
        return pointerSize;
    uint64_t size = 0;
    if (::ownNumber(type, 0x0b, size)) {
        // A struct or class that ends in an array of unknown length, as in char data[], reports 0
        // instead of its stated size.
        if (type->tag == 0x13 || type->tag == 0x02) {
            DwarfDebuggingInformationEntry *last = nullptr;
            for (DwarfDebuggingInformationEntry *child = type->firstChild; child; child = child->nextSibling)
                if (child->tag == 0x0d)
                    last = child;
            DwarfDebuggingInformationEntry *lastType = typeOf(last);
            DwarfDebuggingInformationEntry *range = lastType && lastType->tag == 0x01 ? lastType->firstChild : nullptr;
            uint64_t length = 0;
            if (range && range->tag == 0x21 && !subrangeLength(range, length))
                return 0;
        }
        return uint32_t(size);
    }
    DwarfDebuggingInformationEntry *target = typeOf(type);
    switch (type->tag) {
    case 0x16: case 0x26: case 0x35: case 0x37: return target ? typeSize(target, depth + 1) : pointerSize;
    case 0x01: {
        // Elements of an unknown type have no size to multiply: the array counts as an address.
        if (!target)
            return pointerSize;
        // Each subrange child is one dimension: int[3][4] with 4-byte int gives 4 * 3 * 4 = 48.
        uint64_t total = typeSize(target, depth + 1);
        for (DwarfDebuggingInformationEntry *child = type->firstChild; child; child = child->nextSibling) {
            if (child->tag != 0x21)
                continue;
            uint64_t length = 0;
            if (!subrangeLength(child, length))
                return 0;
            total *= length;
        }
        return uint32_t(total);
    }
    default: return pointerSize;
    }
}

DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::typeByName(const QString &text)
{
    DwarfFile *file = types->dwarfFile;
    if (file) {
        if (DwarfDebuggingInformationEntry *type = file->findType(text, 0))
            return type;
        // The whole name was not found, so shorter prefixes are tried: for Outer::Inner the file
        // may know only Outer, and Inner is then looked up among its children.
        const QStringList parts = text.split(QStringLiteral("::"));
        QString prefix;
        for (int i = 0; i < parts.size(); ++i) {
            prefix = i ? prefix + QLatin1String("::") + parts[i] : parts[i];
            DwarfDebuggingInformationEntry *type = file->findType(prefix, 0);
            if (!type)
                continue;
            // Besides accepting the full name, this return keeps parts[i + 1] below in range.
            if (i + 1 == parts.size())
                return type;
            for (DwarfDebuggingInformationEntry *child = type->firstChild; child; child = child->nextSibling)
                if (isNestedTypeTag(child->tag) && child->name() == parts[i + 1])
                    return child;
        }
    }
    throw ParserException(QLatin1String("cannot find ") + text);
}

// Returns a nested type, a data member, a static member or the inheritance entry of a base class
// with that name. Unnamed members are searched as if their contents belonged to this type, as C++
// does for anonymous unions.
DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::findMember(DwarfDebuggingInformationEntry *structType,
                                                             const QString &name, bool searchBases, uint32_t depth)
{
    if (depth > maximumDepth || !structType || !structType->firstChild)
        return nullptr;
    for (DwarfDebuggingInformationEntry *child = structType->firstChild; child; child = child->nextSibling) {
        if (isNestedTypeTag(child->tag) && child->name() == name)
            return child;
        if (child->tag == 0x0d || child->tag == 0x34) {
            if (child->name().isEmpty()) {
                if (DwarfDebuggingInformationEntry *hit = findMember(typeOf(child), name, true, depth + 1))
                    return hit;
            } else if (child->nameMatches(name)) {
                return child;
            }
        } else if (child->tag == 0x1c) {
            DwarfDebuggingInformationEntry *base = typeOf(child);
            if (base && base->name() == name)
                return child;
        }
    }
    // Bases come in a second pass, so a member of the derived type hides one of the same name in a
    // base.
    if (searchBases)
        for (DwarfDebuggingInformationEntry *child = structType->firstChild; child; child = child->nextSibling) {
            DwarfDebuggingInformationEntry *base = child->tag == 0x1c ? typeOf(child) : nullptr;
            if (base && base != structType)
                if (DwarfDebuggingInformationEntry *hit = findMember(base, name, true, depth + 1))
                    return hit;
        }
    return nullptr;
}

// Makes an entry such as a pointer to the given type. With a null type the attribute is left out,
// and typeOf then reports null, which typeName prints as "void *" for a pointer.
DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::typeReference(uint32_t tag, DwarfDebuggingInformationEntry *type)
{
    DwarfDebuggingInformationEntry *made = types->newEntry(tag);
    if (type) {
        DwarfAttributeValue reference;
        reference.attribute = 0x49;
        reference.form = 0x13;
        reference.valueClass = DwarfReferenceClass;
        reference.value = type->offset;
        reference.data = type->unit;
        made->addAttribute(reference);
    }
    return made;
}
