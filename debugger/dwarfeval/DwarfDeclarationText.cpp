/*
 * Turns a DWARF type entry into declaration text by following its type references from the outside
 * in. text() notes whether the entry's unit is C++ in a member that the other methods read, then
 * hands the type to declaration(). That builds pointers, arrays and functions around the
 * declarator until it meets a type it does not take apart, which baseText() names or has written
 * out with its members. Members, base classes and parameters go back through declaration(), and
 * the depth passed along ends the walk on types that refer to themselves.
 */
#include "DwarfDeclarationText.h"

#include "DwarfCompilationUnit.h"
#include "DwarfEntryNumbers.h"
#include "DwarfExpressionEvaluator.h"

#include <QStringList>

#include <vector>

namespace {

// A missing attribute counts as false and any nonzero number as true, so for virtuality (0x4c)
// both virtual (1) and pure virtual (2) count.
bool flag(const DwarfDebuggingInformationEntry *entry, uint32_t attribute)
{
    uint64_t value = 0;
    return ownNumber(entry, attribute, value) && value != 0;
}

bool isArtificial(const DwarfDebuggingInformationEntry *entry)
{
    return flag(entry, 0x34);
}

// gdb writes the base types by their short C names, whatever the compiler called them.
QString baseTypeName(const QString &name)
{
    // Whole names are compared: "long int" becomes "long", while "unsigned int" matches no row and
    // comes back unchanged.
    static const struct { const char *compiler, *shortName; } names[] = {
        {"long unsigned int", "unsigned long"}, {"long int", "long"}, {"short int", "short"},
        {"short unsigned int", "unsigned short"}, {"long long int", "long long"},
        {"long long unsigned int", "unsigned long long"},
    };
    for (const auto &n : names)
        if (name == QLatin1String(n.compiler))
            return QString::fromLatin1(n.shortName);
    return name;
}

QString qualifierWords(bool isConst, bool isVolatile)
{
    return QLatin1String(isConst && isVolatile ? "const volatile" : isConst ? "const" : isVolatile ? "volatile" : "");
}

} // namespace

bool DwarfDeclarationText::isCPlusPlus(const DwarfDebuggingInformationEntry *entry)
{
    uint64_t language = 0;
    if (!entry || !entry->unit || !ownNumber(entry->unit->topEntry(), 0x13, language))
        return false;
    // DW_LANG_C_plus_plus, _03, _11, _14
    return language == 0x04 || language == 0x19 || language == 0x1a || language == 0x21;
}

QString DwarfDeclarationText::text(DwarfDebuggingInformationEntry *type, bool expanded)
{
    // Asked of the entry as given, before its type replaces it: a null type, or one that belongs
    // to no unit, could not tell the language.
    cplusplus = isCPlusPlus(type);
    // A member, variable or parameter stands for its type.
    if (type && (type->tag == 0x0d || type->tag == 0x34 || type->tag == 0x05))
        type = types.typeOf(type);
    return declaration(type, QString(), expanded, 0, 0);
}

// The walk runs from the outermost derivation to the base type, putting pointers on the
// declarator's left and bounds and parameter lists on its right. For a pointer p to an array of
// four int it grows from "p" to "*p", "(*p)" and "(*p)[4]", giving "int (*p)[4]".
QString DwarfDeclarationText::declaration(DwarfDebuggingInformationEntry *type, QString declarator, bool expanded,
                                          int indent, uint32_t depth)
{
    // Qualifiers of an array are its elements'; those of a pointer stand after its star.
    bool isConst = false, isVolatile = false;
    for (; type && depth < DwarfExpressionEvaluator::maximumDepth; ++depth) {
        const uint32_t tag = type->tag;
        // Restrict (0x37) is passed over and leaves no word. A typedef is looked through only when
        // expanded; otherwise it ends the walk and its own name is written.
        if (tag == 0x26 || tag == 0x35 || tag == 0x37 || (expanded && tag == 0x16)) {
            isConst |= tag == 0x26;
            isVolatile |= tag == 0x35;
            type = types.typeOf(type);
        } else if (tag == 0x0f || tag == 0x10 || tag == 0x42) {
            const QString qualifiers = qualifierWords(isConst, isVolatile);
            QString pointer = QLatin1String(tag == 0x0f ? "*" : tag == 0x10 ? "&" : "&&");
            // A constant pointer p gives "* const p". No space follows the qualifiers when nothing
            // or an array bound comes next, as in "* const[3]".
            if (!qualifiers.isEmpty())
                pointer += QLatin1Char(' ') + qualifiers +
                           (declarator.isEmpty() || declarator.startsWith(QLatin1Char('[')) ? "" : " ");
            declarator = pointer + declarator;
            // These qualifiers belong to the pointer just written; left set, they would appear
            // again on the type it points to.
            isConst = isVolatile = false;
            type = types.typeOf(type);
            // Bounds and parameter lists bind tighter than a star, so without parentheses a
            // pointer to an array would read as an array of pointers. The look ahead moves only
            // `target`; `type` stays on the qualifiers for the loop to collect.
            DwarfDebuggingInformationEntry *target = type;
            for (int step = 0; target && step < 10 && (target->tag == 0x26 || target->tag == 0x35); ++step)
                target = types.typeOf(target);
            if (target && (target->tag == 0x01 || target->tag == 0x15))
                declarator = QLatin1Char('(') + declarator + QLatin1Char(')');
        } else if (tag == 0x01) {
            // Each dimension is a subrange child, in source order, so a 2 by 3 array appends "[2]"
            // and then "[3]".
            for (DwarfDebuggingInformationEntry *range = type->firstChild; range; range = range->nextSibling) {
                if (range->tag != 0x21)
                    continue;
                uint64_t length = 0;
                if (subrangeLength(range, length))
                    declarator += QStringLiteral("[%1]").arg(length);
                else
                    declarator += QLatin1String("[]");
            }
            type = types.typeOf(type);
        } else if (tag == 0x15 || tag == 0x2e) {
            declarator += QLatin1Char('(') + parameters(type, true, depth + 1) + QLatin1Char(')');
            // What qualified the function must not be written on its return type, whose own
            // qualifiers are gathered next.
            isConst = isVolatile = false;
            // A member function defined outside its class has its return type at its declaration.
            DwarfDebuggingInformationEntry *declared = tag == 0x2e ? type->specification() : nullptr;
            type = types.typeOf(declared && !type->hasOwnAttribute(0x49) ? declared : type);
        } else {
            break;
        }
    }
    QString text = qualifierWords(isConst, isVolatile);
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    // DWARF expresses void by leaving the type reference out, so a pointer without a target ends
    // here as "void *".
    text += type ? baseText(type, expanded, indent, depth) : QStringLiteral("void");
    return declarator.isEmpty() ? text : text + QLatin1Char(' ') + declarator;
}

// Members are listed when asked for, or for a nameless type inside a member list, where indent is
// above 0. Base classes and parameters pass indent 0, so a nameless structure there shortens to
// "struct {...}".
QString DwarfDeclarationText::baseText(DwarfDebuggingInformationEntry *type, bool expanded, int indent,
                                       uint32_t depth)
{
    const QString &name = type->name();
    const char *keyword = nullptr;
    switch (type->tag) {
    case 0x24: return baseTypeName(name.isEmpty() ? QStringLiteral("void") : name);
    case 0x16: return scopedName(type);
    case 0x02: keyword = "class"; break;
    case 0x04: keyword = "enum"; break;
    case 0x13: keyword = "struct"; break;
    case 0x17: keyword = "union"; break;
    default: return types.typeName(type);
    }
    // A member's structure without a name of its own is written out where it stands.
    if (expanded || (indent > 0 && name.isEmpty() && depth < DwarfExpressionEvaluator::maximumDepth))
        return type->tag == 0x04 ? enumerationText(type, QLatin1String(keyword))
                                 : structureText(type, QLatin1String(keyword), indent, depth + 1);
    if (name.isEmpty())
        return QLatin1String(keyword) + QLatin1String(" {...}");
    return cplusplus ? scopedName(type) : QLatin1String(keyword) + QLatin1Char(' ') + name;
}

QString DwarfDeclarationText::structureText(DwarfDebuggingInformationEntry *type, const QString &keyword, int indent,
                                            uint32_t depth)
{
    QString text = keyword;
    if (!type->name().isEmpty())
        text += QLatin1Char(' ') + scopedName(type);
    const QString inside(indent + 4, QLatin1Char(' '));
    // DWARF's access codes are 1 for public, 2 for protected and 3 for private.
    const uint64_t defaultAccess = type->tag == 0x02 ? 3 : 1;
    struct Line { uint64_t access; QString text; };
    std::vector<Line> fields, methods;
    QStringList bases;
    bool labelled = type->tag == 0x02;
    for (DwarfDebuggingInformationEntry *child = type->firstChild; child; child = child->nextSibling) {
        uint64_t access = defaultAccess;
        // Without the attribute `access` keeps the default set above, so the result need not be
        // checked.
        ownNumber(child, 0x32, access);
        if (child->tag == 0x1c) {
            bases << QLatin1String(access == 3 ? "private " : access == 2 ? "protected " : "public ") +
                         (flag(child, 0x4c) ? QLatin1String("virtual ") : QLatin1String("")) +
                         declaration(types.typeOf(child), QString(), false, 0, depth);
            continue;
        }
        // A static data member may be a member entry or a variable entry; the latter counts only
        // when marked as a declaration (0x3c).
        const bool isField = child->tag == 0x0d || (child->tag == 0x34 && child->hasOwnAttribute(0x3c));
        if (!isField && child->tag != 0x2e)
            continue;
        // An artificial member is the virtual table's pointer, which gdb leaves out.
        if (isArtificial(child)) {
            // The table pointer turns the access labels on although it is not listed; an
            // artificial method is dropped without that effect.
            labelled |= isField;
            continue;
        }
        labelled |= access != 1;
        if (isField) {
            const bool isStatic = child->tag == 0x34 || child->hasOwnAttribute(0x3c);
            // The name goes in as the declarator so that bounds land behind it, as in "int a[4]".
            QString field = inside + (isStatic ? QLatin1String("static ") : QLatin1String("")) +
                            declaration(types.typeOf(child), child->name(), false, indent + 4, depth);
            uint64_t bits = 0;
            if (ownNumber(child, 0x0d, bits))
                field += QStringLiteral(" : %1").arg(bits);
            fields.push_back({access, field + QLatin1Char(';')});
            continue;
        }
        // A method whose "this" points to a constant object is a const method.
        DwarfDebuggingInformationEntry *self = child->firstChild;
        DwarfDebuggingInformationEntry *object = self && self->tag == 0x05 && isArtificial(self)
                                                     ? types.typeOf(types.typeOf(self)) : nullptr;
        // The whole call becomes the declarator of the return type, so a method returning a
        // character pointer reads "char *f(int) const".
        const QString call = child->name() + QLatin1Char('(') + parameters(child, false, depth) + QLatin1Char(')') +
                             (object && object->tag == 0x26 ? QLatin1String(" const") : QLatin1String(""));
        DwarfDebuggingInformationEntry *result = types.typeOf(child);
        methods.push_back({access, inside + (flag(child, 0x4c) ? QLatin1String("virtual ") : QLatin1String("")) +
                                       (result ? declaration(result, call, false, indent + 4, depth) : call) +
                                       QLatin1Char(';')});
    }
    if (!bases.isEmpty())
        text += QLatin1String(" : ") + bases.join(QLatin1String(", "));
    text += QLatin1String(" {\n");
    // As gdb writes access: a class, or a structure with members that are not public or a virtual
    // table, names the access wherever it changes; a plain structure only before its methods.
    uint64_t shown = 0;
    const QString indentation(indent + 2, QLatin1Char(' '));
    // `shown` starts at 0, which is no access code, so a labelled list opens with a label. It
    // carries over from fields to methods: a first method with the last field's access gets no
    // second label.
    const auto add = [&](const Line &line) {
        if (labelled && line.access != shown)
            text += indentation + QLatin1String(line.access == 3 ? "private:\n" : line.access == 2 ? "protected:\n"
                                                                                                      : "public:\n");
        shown = line.access;
        text += line.text + QLatin1Char('\n');
    };
    for (const Line &line : fields)
        add(line);
    // Without labels every member is public, so a single "public:" ahead of the methods is enough
    // and add() writes none.
    if (!methods.empty()) {
        if (labelled && !fields.empty())
            text += QLatin1Char('\n');
        else if (!labelled)
            text += indentation + QLatin1String("public:\n");
    }
    for (const Line &line : methods)
        add(line);
    return text + QString(indent, QLatin1Char(' ')) + QLatin1Char('}');
}

QString DwarfDeclarationText::enumerationText(DwarfDebuggingInformationEntry *type, const QString &keyword)
{
    QString text = keyword;
    if (!type->name().isEmpty())
        text += QLatin1Char(' ') + scopedName(type);
    // A C++ enumeration names its underlying type, and its enumerators have its scope's names.
    QString scope;
    // The prefix comes from the enumeration's parent, not from the enumeration: inside struct S an
    // enumerator A reads "S::A", and directly under the unit (0x11) just "A".
    if (cplusplus) {
        if (DwarfDebuggingInformationEntry *underlying = types.typeOf(type))
            text += QLatin1String(" : ") + declaration(underlying, QString(), false, 0, 1);
        if (type->parent && type->parent->tag != 0x11)
            scope = scopedName(type->parent) + QLatin1String("::");
    }
    // An enumerator whose value does not follow from the one before says its value.
    QStringList enumerators;
    // Counting starts at 0 and resumes after each value, so 0, 5 and 6 give "A, B = 5, C".
    int64_t following = 0;
    for (DwarfDebuggingInformationEntry *child = type->firstChild; child; child = child->nextSibling) {
        DwarfAttributeValue value;
        if (child->tag != 0x28 || !child->ownAttribute(0x1c, &value))
            continue;
        const int64_t number = int64_t(value.value);
        enumerators << scope + child->name() + (number == following ? QString() : QStringLiteral(" = %1").arg(number));
        following = number + 1;
    }
    return text + QLatin1String(" {") + enumerators.join(QLatin1String(", ")) + QLatin1Char('}');
}

// Parameter names are left out. Function types keep the artificial "this", while the method lines
// of a structure drop it.
QString DwarfDeclarationText::parameters(DwarfDebuggingInformationEntry *function, bool withArtificial, uint32_t depth)
{
    QStringList texts;
    for (DwarfDebuggingInformationEntry *child = function->firstChild; child; child = child->nextSibling) {
        if (child->tag == 0x05 && (withArtificial || !isArtificial(child)))
            texts << declaration(types.typeOf(child), QString(), false, 0, depth);
        else if (child->tag == 0x18)
            texts << QStringLiteral("...");
    }
    // An empty list is a prototype's "void"; C without a prototype leaves it empty.
    if (texts.isEmpty() && (cplusplus || flag(function, 0x27)))
        return QStringLiteral("void");
    return texts.join(QLatin1String(", "));
}

QString DwarfDeclarationText::scopedName(DwarfDebuggingInformationEntry *entry)
{
    QString text = entry->name();
    if (!cplusplus)
        return text;
    // Scopes are prepended going outward, giving "N::S::T". The first parent that is neither a
    // namespace nor a class, structure or union ends the walk, so a type local to a function gets
    // no prefix from beyond it.
    int depth = 0;
    for (DwarfDebuggingInformationEntry *p = entry->parent; p && depth < int(DwarfExpressionEvaluator::maximumDepth);
         p = p->parent, ++depth) {
        if (p->tag == 0x39)
            text = (p->name().isEmpty() ? QStringLiteral("(anonymous namespace)") : p->name()) + QLatin1String("::") + text;
        else if (p->tag == 0x02 || p->tag == 0x13 || p->tag == 0x17)
            text = p->name() + QLatin1String("::") + text;
        else
            break;
    }
    return text;
}
