/*
 * Resolves names, casts, member accesses and sizes for the expression parser against the debug
 * information and, failing that, the ELF symbol table. The parser-facing callbacks near the end
 * first pass their markers through operand(), which turns a bare class member into a member of
 * "this" or into its global, and then hand a plain variable to the routine that does the work.
 * Names go through lookupSymbol or lookupVariable, which search from the context's innermost scope
 * outwards. Types named in an expression go through typeEntry, which maps the parser's type model
 * to debugging entries. Results are VarInfo objects carrying an address or computed value together
 * with a type entry and a size, and failures are reported by throwing ParserException or
 * OptimizedOutException.
 */
#include "DwarfExpressionEvaluator.h"

#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"
#include "DwarfGlobalLookup.h"
#include "ElfFile.h"
#include "ElfSymbol.h"
#include "Expression.h"
#include "MemoryBlockInterface.h"
#include "ParserException.h"
#include "debugger/expressions/OptimizedOutException.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// True for a class, structure or union entry, and false for null. Only the entry's own tag is
// looked at, so a typedef or const type has to go through stripQualifiers first, as memberPath
// does.
bool isStructured(const DwarfDebuggingInformationEntry *type)
{
    return type && (type->tag == 0x02 || type->tag == 0x13 || type->tag == 0x17);
}

// Pointers and references count alike, so member access through a reference follows the stored
// address just as it does through a pointer. Qualifiers have to be stripped beforehand here too.
bool isPointerTag(const DwarfDebuggingInformationEntry *type)
{
    return type && (type->tag == 0x0f || type->tag == 0x10);
}

void addNumber(DwarfDebuggingInformationEntry *entry, uint32_t attribute, uint64_t value)
{
    DwarfAttributeValue number;
    number.attribute = attribute;
    number.form = 0x07;
    number.value = value;
    entry->addAttribute(number);
}

// Walks the address of each link rather than the entries, so an empty child list and a filled one
// end in the same store. The child goes last, which keeps the children in the order they were
// added.
void addChild(DwarfDebuggingInformationEntry *parent, DwarfDebuggingInformationEntry *child)
{
    child->parent = parent;
    DwarfDebuggingInformationEntry **link = &parent->firstChild;
    while (*link)
        link = &(*link)->nextSibling;
    *link = child;
}

// "struct S", "union U", "enum E" and "class C" name the type S, U, E or C.
QString withoutTagWord(const QString &text)
{
    // The space is part of each word, so "struct S" becomes "S" while a type named "structure" is
    // left alone. At most one word is removed.
    for (const char *word : {"struct ", "union ", "enum ", "class "})
        if (text.startsWith(QLatin1String(word)))
            return text.mid(int(std::strlen(word)));
    return text;
}

} // namespace

// With no context, lookupSymbol skips the scope, class and namespace search and goes straight to
// globals and ELF symbols, and lookupVariable passes no function to the scoped search.
bool DwarfExpressionEvaluator::hasExecutionContext()
{
    return false;
}

uint64_t DwarfExpressionEvaluator::contextPC()
{
    return programCounter();
}

// The empty path tells lookupSymbol that there is no source position, so its search for a variable
// declared at that position is skipped.
Path DwarfExpressionEvaluator::contextSourcePosition(int32_t &line)
{
    line = 0;
    return Path();
}

// Tests the entry's parent as well as its tag, because a variable entry (0x34) may equally be a
// local or a global; only one directly inside a class, structure or union is a member. A null
// object or one without an entry gives false.
bool DwarfExpressionEvaluator::isClassMember(const VarInfo *object)
{
    return object && object->entry && (object->entry->tag == 0x0d || object->entry->tag == 0x34) &&
           isStructured(object->entry->parent);
}

// Static data members come in two forms: a variable entry inside the class, or a member entry that
// carries the external attribute (0x3f). Both must be recognised, or the second form would be
// looked for inside "this".
bool DwarfExpressionEvaluator::isStaticMember(const DwarfDebuggingInformationEntry *member)
{
    return member->tag == 0x34 || member->hasOwnAttribute(0x3f);
}

// A marker that is no VarInfo fails the cast and comes back as null, so callers have to be ready
// for null. An ordinary variable is returned unchanged; only a bare class member is replaced.
VarInfo *DwarfExpressionEvaluator::operand(MarkerType *object)
{
    auto *variable = dynamic_cast<VarInfo *>(object);
    if (!isClassMember(variable))
        return variable;
    if (!isStaticMember(variable->entry))
        return thisMember(variable).get();
    QStringList parts;
    // The class entry only describes a static member, so its storage is sought as a global. The
    // call also receives parts, which supplies the qualified name for the error below, and a
    // global with a zero address counts as not found.
    DwarfDebuggingInformationEntry *global = staticMemberGlobal(variable->entry, variable->entry->name(), parts);
    if (!global || global->hasZeroAddress())
        throw ParserException(parts.join(QStringLiteral("::")) + QLatin1String(" symbol not found"));
    return variableInfo(global).get();
}

std::shared_ptr<VarInfo> DwarfExpressionEvaluator::thisMember(VarInfo *member)
{
    // Unknown or optimized away, "this" says so itself.
    std::shared_ptr<VarInfo> self = lookupSymbol(QStringLiteral("this"));
    if (!self)
        throw ParserException(QStringLiteral("this symbol not found"));
    // The entry is handed over with an empty name, so the member already found is used and no
    // second search by name can pick a different one.
    const ExpressionValue result = memberOf(self.get(), QString(), member->entry);
    return std::dynamic_pointer_cast<VarInfo>(result.markerReference());
}

// Builds the list outermost first, and findInScopes relies on that order by walking it backwards.
// A scope given by contextScope() takes precedence over the address: its parents are climbed up to
// and including the function (0x2e), so a block B2 inside B1 inside f gives f, B1, B2.
std::vector<DwarfDebuggingInformationEntry *> DwarfExpressionEvaluator::scopesAt(DwarfDebuggingInformationEntry *function,
                                                                              uint64_t address)
{
    std::vector<DwarfDebuggingInformationEntry *> scopes;
    if (DwarfDebuggingInformationEntry *scope = contextScope()) {
        // The scopes from the function down to the given one.
        for (DwarfDebuggingInformationEntry *e = scope; e; e = e->tag == 0x2e ? nullptr : e->parent)
            scopes.insert(scopes.begin(), e);
    } else {
        scopes = function->scopeChain(address, inlineEntriesEntered());
    }
    // Inside an inlined call only the call's own scopes are visible, as in a real callee.
    auto call = std::find_if(scopes.rbegin(), scopes.rend(),
                             [](DwarfDebuggingInformationEntry *scope) { return scope->tag == 0x1d; });
    // The reverse search stops at the innermost inlined call. base() points one past that element,
    // so std::prev is needed to keep the call itself: from f, B1, call, B2 the first two are
    // erased, leaving call, B2.
    if (call != scopes.rend())
        scopes.erase(scopes.begin(), std::prev(call.base()));
    return scopes;
}

std::vector<DwarfDebuggingInformationEntry *> DwarfExpressionEvaluator::scopeVariables(DwarfDebuggingInformationEntry *scope)
{
    // concrete gathers the abstract entries that already have a counterpart in this scope. It must
    // be complete before inherit runs, or a variable would be listed twice, once with its location
    // and once without.
    std::vector<DwarfDebuggingInformationEntry *> variables, concrete;
    // A block the compiler left without code (no pc, no ranges) is no scope of its own: gdb reads
    // its variables as the enclosing scope's, and so those of an abstract instance's blocks that
    // the concrete one has no copy of.
    const auto codeless = [](DwarfDebuggingInformationEntry *e) {
        return e->tag == 0x0b && !e->hasOwnAttribute(0x11) && !e->hasOwnAttribute(0x55);
    };
    // A lambda cannot name itself, so it is passed along as self to allow recursion. Origins are
    // noted for every child visited, blocks included, so that inherit later skips a whole abstract
    // block whose concrete copy is a scope of its own. The depth limit bounds the recursion.
    const auto collect = [&](DwarfDebuggingInformationEntry *from, int depth, const auto &self) -> void {
        for (DwarfDebuggingInformationEntry *e = from->firstChild; e; e = e->nextSibling) {
            if (DwarfDebuggingInformationEntry *origin = e->abstractOrigin())
                concrete.push_back(origin);
            if (e->tag == 0x05 || e->tag == 0x34)
                variables.push_back(e);
            else if (codeless(e) && depth < DwarfCompilationUnit::maximumDepth)
                self(e, depth + 1, self);
        }
    };
    collect(scope, 0, collect);
    const auto inherit = [&](DwarfDebuggingInformationEntry *from, int depth, const auto &self) -> void {
        for (DwarfDebuggingInformationEntry *e = from->firstChild; e; e = e->nextSibling) {
            if (std::find(concrete.begin(), concrete.end(), e) != concrete.end())
                continue;
            if (e->tag == 0x05 || e->tag == 0x34)
                variables.push_back(e);
            else if (e->tag == 0x0b && depth < DwarfCompilationUnit::maximumDepth)
                self(e, depth + 1, self);
        }
    };
    // Own variables come first and inherited ones after them. If an inlined call has a copy of
    // parameter a but none of b, the result is the concrete a followed by the abstract b; b then
    // has no location, which lets lookupSymbol report it as optimized out.
    if (DwarfDebuggingInformationEntry *origin = scope->abstractOrigin())
        inherit(origin, 0, inherit);
    return variables;
}

// Goes from the innermost scope outwards and returns the first match, so an inner variable hides
// an outer one of the same name. Within one scope, variables are tried before nested functions,
// and pure declarations (0x3c) never match.
DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::findInScopes(DwarfDebuggingInformationEntry *function,
                                                                   uint64_t address, const QString &name)
{
    const std::vector<DwarfDebuggingInformationEntry *> scopes = scopesAt(function, address);
    const auto named = [&](DwarfDebuggingInformationEntry *e) { return !e->hasOwnAttribute(0x3c) && e->name() == name; };
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
        for (DwarfDebuggingInformationEntry *e : scopeVariables(*scope))
            if (named(e))
                return e;
        for (DwarfDebuggingInformationEntry *e = (*scope)->firstChild; e; e = e->nextSibling)
            if (e->tag == 0x2e && named(e))
                return e;
    }
    return nullptr;
}

std::shared_ptr<VarInfo> DwarfExpressionEvaluator::classMember(DwarfDebuggingInformationEntry *function,
                                                            const QString &name)
{
    // A unit may hold only a declaration of the class (its key function lies in another unit):
    // the members are those of its full type.
    DwarfGlobalLookup *lookup = globalLookup();
    DwarfDebuggingInformationEntry *owner = lookup ? lookup->classOfFunction(function) : function->enclosingClass();
    if (owner == function)
        return nullptr;
    // findMember can return other kinds of entry than data members, so anything but a member or
    // variable entry is refused and the lookup goes on elsewhere.
    DwarfDebuggingInformationEntry *found = owner ? findMember(owner, name, true) : nullptr;
    if (!found || (found->tag != 0x0d && found->tag != 0x34))
        return nullptr;
    // The member itself: operations take a static one as its global and any other as the member
    // of "this", and displays name each accordingly.
    return variableInfo(found);
}

// The order of the steps decides which of several equal names wins: a variable declared at the
// source position, then locals from the inside out, members of the function's class, the scopes
// enclosing the function, globals, and last the ELF symbols. Moving a step changes what a shadowed
// name means. Nothing found ends in an exception, not in null.
std::shared_ptr<VarInfo> DwarfExpressionEvaluator::lookupSymbol(const QString &name)
{
    DwarfFile *file = types->dwarfFile;
    // A name at its own declaration (a data tip over "static int n = 1;") is that declaration,
    // even where the line has no code to give the evaluation a scope.
    int32_t line = 0;
    const Path source = file ? contextSourcePosition(line) : Path();
    if (DwarfGlobalLookup *lookup = source.isEmpty() ? nullptr : globalLookup())
        if (DwarfDebuggingInformationEntry *declared = lookup->findVariableDeclaredAt(name, source, line))
            if (!declared->hasZeroAddress())
                return variableInfo(declared);
    if (file && hasExecutionContext()) {
        // Two kinds of address are in use: entryAtAddress takes the pc as it is, while the scope
        // search wants the file's address, so the load offset is subtracted. With a load offset of
        // 0x1000, pc 0x1234 is searched as 0x234.
        DwarfDebuggingInformationEntry *function = file->entryAtAddress(contextPC());
        DwarfDebuggingInformationEntry *found =
            function ? findInScopes(function, contextPC() - file->loadOffset, name) : nullptr;
        // A fixed context elsewhere than the frame: its locals only have values in the frame's function.
        if (found && !found->hasStaticLocation()) {
            // A variable with a static location can be read from anywhere, so only the others get
            // here. When the frame is in a different function, the name is looked up again there,
            // and the first match is dropped even if the second search finds nothing.
            DwarfDebuggingInformationEntry *frameFunction = file->entryAtAddress(programCounter());
            if (frameFunction && frameFunction != function) {
                function = frameFunction;
                found = findInScopes(function, programCounter() - file->loadOffset, name);
            }
        }
        if (!found && function) {
            // front() is the outermost visible scope, which inside an inlined call is the call and
            // not the function around it. A bare member name is therefore sought in the class of
            // the inlined function.
            if (std::shared_ptr<VarInfo> made = classMember(scopesAt(function, contextPC() - file->loadOffset).front(), name))
                return made;
            for (DwarfDebuggingInformationEntry *scope = function->parent; scope && !found; scope = scope->parent)
                for (DwarfDebuggingInformationEntry *e = scope->firstChild; e && !found; e = e->nextSibling)
                    if ((e->tag == 0x34 || e->tag == 0x2e) && !e->hasOwnAttribute(0x3c) && e->name() == name)
                        found = e;
        }
        // A local or parameter the compiler kept neither in a place nor as a constant, as an
        // inlined call's often are: its value is gone, which is no reason to take a global instead.
        if (found && (found->tag == 0x05 || found->tag == 0x34) && !found->hasOwnAttribute(0x02)
            && !found->hasOwnAttribute(0x1c))
            throw OptimizedOutException(declaredType(found));
        // An entry with a zero address is not accepted, yet it is no error either: the search
        // continues with the globals and the symbol table, where a usable definition may exist.
        if (found && !found->hasZeroAddress())
            return variableInfo(found);
    }
    DwarfGlobalLookup *lookup = globalLookup();
    if (DwarfDebuggingInformationEntry *global = lookup ? lookup->findGlobalCached({name}) : nullptr)
        if (!global->hasZeroAddress())
            return variableInfo(global);
    if (std::shared_ptr<VarInfo> made = symbolVariable(name))
        return made;
    throw ParserException(name + QLatin1String(" symbol not found"));
}

// Makes a variable from a bare ELF symbol, with a type guessed from its size since no debug
// information describes it. Returns null when there is no ELF file or no such symbol, so that the
// caller can report the error.
std::shared_ptr<VarInfo> DwarfExpressionEvaluator::symbolVariable(const QString &name)
{
    ElfSymbol *symbol = types->elfFile ? types->elfFile->findSymbol(name) : nullptr;
    if (!symbol)
        return nullptr;
    const int32_t wordSize = DebugExpressionParser::addressSize;
    if (symbol->type() == STT_OBJECT) {
        // Sizes 1, 2, 4 and 8 become integers that read as one number; another size becomes a byte
        // array, so a symbol of 12 bytes is shown as 12 unsigned chars. The size is capped at
        // 0x7fffffff because the variable keeps it in 32 signed bits.
        const uint64_t size = symbol->st_size;
        DwarfDebuggingInformationEntry *type = size == 1   ? types->baseTypeNamed("unsigned char")
                                               : size == 2 ? types->baseTypeNamed("unsigned short")
                                               : size == 4 ? types->baseTypeNamed("long")
                                               : size == 8 ? types->baseTypeNamed("unsigned long long")
                                                           : arrayOf(types->baseTypeNamed("unsigned char"), size);
        return makeVariable(DebugMarkerType::DataSpace, symbol->address(), type, 0,
                            int32_t(std::min<uint64_t>(size, 0x7fffffff)));
    }
    // A function or other non-object symbol has no data to read, so its address itself becomes the
    // computed value. The type is the subprogram's entry if one is known by that name, otherwise
    // unsigned int.
    DwarfDebuggingInformationEntry *type = nullptr;
    if (types->dwarfFile)
        type = types->dwarfFile->subprogramByName(name);
    return makeVariable(DebugMarkerType::Computed, symbol->address(), type ? type : types->baseTypeNamed("unsigned int"),
                        0, wordSize);
}

// Tries the whole qualified name in the debug information first, with the current function as the
// starting point. Only if that fails is the first part taken as a symbol and the rest as members:
// a, b, c becomes the symbol a followed by the member path b, c.
std::shared_ptr<VarInfo> DwarfExpressionEvaluator::lookupVariable(const QStringList &nameParts)
{
    DwarfGlobalLookup *lookup = globalLookup();
    DwarfDebuggingInformationEntry *function =
        lookup && hasExecutionContext() ? types->dwarfFile->entryAtAddress(contextPC()) : nullptr;
    DwarfDebuggingInformationEntry *entry =
        lookup ? lookup->scopedEntry(nameParts, function, DwarfGlobalLookup::membersOf(this)) : nullptr;
    if (entry) {
        // The linker dropped it: there is no place to read, unlike a value the compiler kept nowhere.
        if (DwarfGlobalLookup::isOptimizedAway(entry))
            throw ParserException(QStringLiteral("optimized away"));
        return variableInfo(entry);
    }
    // Names the debug information does not know: an ELF symbol and members of it.
    std::shared_ptr<VarInfo> object = lookupSymbol(nameParts.first());
    if (nameParts.size() == 1)
        return object;
    return std::dynamic_pointer_cast<VarInfo>(memberPath(object.get(), nameParts.mid(1)).markerReference());
}

DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::arrayOf(DwarfDebuggingInformationEntry *element,
                                                               uint64_t count)
{
    DwarfDebuggingInformationEntry *array = typeReference(0x01, element);
    DwarfDebuggingInformationEntry *range = types->newEntry(0x21);
    // The range stores its highest index, not its length, so 10 elements are written as 9.
    // arrayTypeEntry refuses counts below one before calling, which keeps this subtraction from
    // wrapping.
    addNumber(range, 0x2f, count - 1);
    addChild(array, range);
    return array;
}

// Maps a type of the parser's model to a debugging entry, recursing through arrays and pointers.
// An unhandled kind gives null, which castValue turns into an error and sizeOfType into an empty
// value. Looking up a user type by name may also throw.
DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::typeEntry(BaseType *type)
{
    if (auto *simple = dynamic_cast<SimpleType *>(type))
        return types->baseTypeFor(*simple);
    if (auto *structure = dynamic_cast<StructType *>(type))
        return types->structTypeFor(*structure);
    if (auto *user = dynamic_cast<UserType *>(type))
        return typeByName(withoutTagWord(user->name));
    // Besides yielding a type, this branch changes evaluator state: a register type with fields
    // raises wholeStructureStore. The "or" keeps the flag raised when a register type without
    // fields follows.
    if (auto *registers = dynamic_cast<RegisterType *>(type)) {
        // A register is written as one word, never field by field.
        wholeStructureStore = wholeStructureStore || !registers->fields.empty();
        return types->registerType(*registers);
    }
    if (auto *array = dynamic_cast<ArrayType *>(type))
        return arrayTypeEntry(array);
    if (auto *pointer = dynamic_cast<PointerType *>(type))
        return pointerTypeEntry(pointer);
    return nullptr;
}

DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::arrayTypeEntry(ArrayType *type)
{
    // The dimension is an expression of its own. If it evaluates to a variable, the variable's
    // value is read first, so an array type may be sized by a program variable. Zero, negative and
    // larger than 0x7fffffff counts are all refused with the same message.
    ExpressionValue dimension = type->dimension ? type->dimension->evaluate() : ExpressionValue();
    if (dimension.kind() == ExpressionValue::Marker)
        dimension = valueOf(dimension.markerObject());
    if (!dimension.isInteger())
        throw ParserException(QStringLiteral("bad index type"));
    const int64_t count = dimension.toSigned();
    if (count <= 0 || count > 0x7fffffff)
        throw ParserException(QStringLiteral("bad index type"));
    return arrayOf(typeEntry(type->elementType.get()), uint64_t(count));
}

DwarfDebuggingInformationEntry *DwarfExpressionEvaluator::pointerTypeEntry(PointerType *type)
{
    return typeReference(0x0f, typeEntry(type->targetType.get()));
}

// isSigned matters only on the way from an integer to a floating type: with all 64 bits set the
// number is -1.0 when signed and about 1.8e19 when not. An integer target gets the full 64 bits
// back unshortened; castValue sets the narrower size on the result.
uint64_t DwarfExpressionEvaluator::convertedNumber(SimpleType *type, bool floating, double real, uint64_t integer,
                                                bool isSigned)
{
    const double number = floating ? real : isSigned ? double(int64_t(integer)) : double(integer);
    if (type->kind == SimpleType::Float) {
        // The bit pattern is returned, not the rounded number: 1.0 gives 0x3f800000 in the low 32
        // bits. memcpy copies the bits without breaking the aliasing rules.
        const float single = float(number);
        uint32_t bits;
        std::memcpy(&bits, &single, sizeof bits);
        return bits;
    }
    if (type->kind == SimpleType::Double) {
        const double wide = number;
        uint64_t bits;
        std::memcpy(&bits, &wide, sizeof bits);
        return bits;
    }
    // The range test depends on the integer kinds standing together in the enumeration, from Char
    // to LongLong. A floating source is cut towards zero through a signed type, so -1.5 becomes
    // -1. Kinds outside the range give 0.
    if (type->kind >= SimpleType::Char && type->kind <= SimpleType::LongLong)
        return floating ? uint64_t(int64_t(real)) : integer;
    return 0;
}

// Chooses between converting a value and reinterpreting storage. Numbers, and variables of base or
// enum type cast to a simple type, are converted; an array cast to a pointer yields its address;
// other variables keep their storage and are only viewed as the new type. The order of the tests
// matters, since the last branch takes whatever is left and needs a non-null object.
ExpressionValue DwarfExpressionEvaluator::castValue(BaseType *type, const ExpressionValue &value)
{
    DwarfDebuggingInformationEntry *target = typeEntry(type);
    if (!target)
        throw ParserException(QLatin1String("cannot find ") + type->toString());
    const int32_t wordSize = DebugExpressionParser::addressSize;
    VarInfo *object = value.kind() == ExpressionValue::Marker ? operand(value.markerObject()) : nullptr;
    std::shared_ptr<VarInfo> result;
    auto *simple = dynamic_cast<SimpleType *>(type);
    if (!object && simple && value.isNumeric()) {
        // A constant converts by its value, so (int)2.75 is 2 and not the bits of the double.
        const bool floating = value.kind() == ExpressionValue::Floating;
        result = makeVariable(DebugMarkerType::Computed,
                              convertedNumber(simple, floating, value.toDouble(),
                                              value.kind() == ExpressionValue::Signed ? uint64_t(value.toSigned())
                                                                                      : value.toUnsigned(),
                                              value.kind() == ExpressionValue::Signed),
                              target, 0, wordSize);
    } else if (!object) {
        // For an array type the number is the place of the data, so it becomes an address in data
        // space. For a pointer it is the value itself: cast to an array, 0x2000 names the elements
        // stored there, while cast to a pointer it simply is 0x2000.
        const bool toArray = dynamic_cast<ArrayType *>(type) != nullptr;
        result = makeVariable(toArray ? DebugMarkerType::DataSpace : DebugMarkerType::Computed, value.toUnsigned(),
                              target, 0, wordSize);
    } else if (dynamic_cast<PointerType *>(type) && isArrayType(object)) {
        // The array's address becomes the pointer's value and no memory is read: an array at
        // 0x1000 with offset 8 gives the pointer 0x1008.
        result = makeVariable(DebugMarkerType::Computed, object->address + int64_t(object->offset), target, 0,
                              wordSize);
    } else if (simple && (isBaseType(object) || isEnumType(object))) {
        const bool floating = isFloatType(object);
        double real = 0.0;
        uint64_t integer = 0;
        {
            // The readers and topBlock work on the variable pushed last, so the reads have to stay
            // inside these braces, where pushed is alive. Without a block to read from, the
            // integer stays 0.
            PushedVariable pushed(this, object);
            MemoryBlockInterface *block = topBlock();
            if (floating)
                real = readFloatingValue(object->size).toDouble();
            else if (object->bitOffset || object->bitSize)
                integer = readBitField(object).toUnsigned(); // the field, not the word that holds it
            else if (block)
                integer = block->readNumber(object->size);
        }
        DwarfAttributeValue encoding;
        DwarfDebuggingInformationEntry *sourceType = stripQualifiers(object->entry);
        // The source type's encoding decides about the sign: 0x05, 0x06 and 0x0d are the signed
        // integer, signed char and signed fixed-point encodings. A type without an encoding counts
        // as unsigned.
        const bool isSigned = sourceType && sourceType->ownAttribute(0x3e, &encoding) &&
                              (encoding.value == 0x05 || encoding.value == 0x06 || encoding.value == 0x0d);
        if (isSigned && object->size > 0 && object->size < 8) {
            // Extends the sign to 64 bits: for one byte, sign is 0x80, so 0xff becomes 0x7f and
            // then -1, while 0x05 becomes 0x85 and then 5 again. Eight bytes need no extension,
            // and a size of 0 would make the shift count negative.
            const uint64_t sign = uint64_t(1) << (8 * object->size - 1);
            integer = (integer ^ sign) - sign;
        }
        result = makeVariable(DebugMarkerType::Computed, convertedNumber(simple, floating, real, integer, isSigned),
                              target, 0, wordSize);
    } else {
        // The same storage seen as the other type; a copy, so the operand keeps its own type.
        result = std::make_shared<VarInfo>(*object);
        temporaries.push_back(result);
    }
    // Applies to every branch above, and replaces the word size passed to makeVariable by the
    // target's real size. Clearing the bit position matters for the copied operand, which would
    // otherwise still describe the bit-field it came from.
    result->entry = target;
    result->size = int32_t(typeSize(target));
    result->bitOffset = result->bitSize = 0;
    return ExpressionValue(MarkerReference(result));
}

// Follows the names one at a time, each in the type of the member before it. A pointer or
// reference is looked through by one level at the start and after each step, so a path may cross
// pointers without "->". It works on a copy, leaving the caller's variable unchanged.
ExpressionValue DwarfExpressionEvaluator::memberPath(VarInfo *object, const QStringList &names)
{
    std::shared_ptr<VarInfo> current = std::make_shared<VarInfo>(*object);
    temporaries.push_back(current);
    DwarfDebuggingInformationEntry *type = stripQualifiers(current->entry);
    if (isPointerTag(type))
        type = stripQualifiers(typeOf(type));
    for (const QString &name : names) {
        DwarfDebuggingInformationEntry *found = isStructured(type) ? findMember(type, name, true) : nullptr;
        if (!found || (found->tag != 0x0d && found->tag != 0x34))
            throw ParserException(QLatin1String("unknown field ") + name + QLatin1String(" in type ") +
                                  typeText(current->entry));
        const ExpressionValue next = memberOf(current.get(), QString(), found);
        current = std::dynamic_pointer_cast<VarInfo>(next.markerReference());
        type = stripQualifiers(typeOf(found));
        if (!type)
            break;
        if (isPointerTag(type))
            type = stripQualifiers(typeOf(type));
    }
    return ExpressionValue(MarkerReference(current));
}

ExpressionValue DwarfExpressionEvaluator::sizeOfValue(VarInfo *object)
{
    // Going through uint32_t keeps a size with the top bit set from being sign-extended to 64
    // bits. A null object has size 0.
    return ExpressionValue::makeUnsigned(object ? uint64_t(uint32_t(object->size)) : 0, 4);
}


MarkerReference DwarfExpressionEvaluator::lookupScopedIdentifier(const QStringList &parts)
{
    return lookupVariable(parts);
}

bool DwarfExpressionEvaluator::isTypeName(const QString &text)
{
    DwarfFile *file = types->dwarfFile;
    if (!file)
        return false;
    // The question is only whether such a type exists, so a failed lookup is answered with false
    // and the exception does not reach the parser.
    try {
        return typeByName(withoutTagWord(text)) != nullptr;
    } catch (const ParserException &) {
        return false;
    }
}

bool DwarfExpressionEvaluator::isTemplateName(const QString &name)
{
    return types->dwarfFile && types->dwarfFile->isTemplateName(name);
}

ExpressionValue DwarfExpressionEvaluator::cast(BaseType *type, const ExpressionValue &operandValue)
{
    return castValue(type, operandValue);
}

ExpressionValue DwarfExpressionEvaluator::index(MarkerType *object, int32_t position)
{
    return indexValue(operand(object), position);
}

ExpressionValue DwarfExpressionEvaluator::member(MarkerType *object, const QString &name)
{
    VarInfo *variable = operand(object);
    if (!variable)
        throw ParserException(QLatin1String(" not a structure type"));
    return memberOf(variable, name, nullptr);
}

ExpressionValue DwarfExpressionEvaluator::scopedMember(MarkerType *object, const QStringList &parts)
{
    VarInfo *variable = operand(object);
    if (!variable)
        throw ParserException(QLatin1String(" not a structure type"));
    return memberPath(variable, parts);
}

// Handles both forms of pointer to member: a plain offset, or a location expression attached to
// the pointer's type. The right operand's type must be a pointer-to-member entry (0x1f) that names
// a member type, otherwise it throws.
ExpressionValue DwarfExpressionEvaluator::pointerToMember(MarkerType *object, MarkerType *memberPointer)
{
    VarInfo *self = operand(object);
    VarInfo *pointer = operand(memberPointer);
    DwarfDebuggingInformationEntry *pointerType = pointer ? stripQualifiers(pointer->entry) : nullptr;
    DwarfDebuggingInformationEntry *memberType = pointerType ? typeOf(pointerType) : nullptr;
    if (!self || !pointerType || pointerType->tag != 0x1f || !memberType)
        throw ParserException(QStringLiteral("pointer to member operation failed"));
    // "p->*m" and "s.*m" alike.
    DwarfDebuggingInformationEntry *objectType = stripQualifiers(self->entry);
    // The object's own address serves for "s.*m". For "p->*m" the variable holds that address, so
    // it is read from p instead.
    uint64_t objectAddress = self->address + int64_t(self->offset);
    if (isPointerTag(objectType))
        objectAddress = readPointer(self);
    const uint64_t value = readPointer(pointer);
    DwarfAttributeValue use;
    // Without a use-location attribute (0x4a) the pointer's value is simply added: an object at
    // 0x2000 and a value of 8 give the member at 0x2008.
    if (!pointerType->ownAttribute(0x4a, &use)) {
        // The value of a pointer to a data member is the member's offset in the object.
        return ExpressionValue(MarkerReference(makeVariable(DebugMarkerType::DataSpace, objectAddress + value,
                                                            memberType, 0, int32_t(typeSize(memberType)))));
    }
    uint32_t length = 0;
    const uint8_t *expression = locationExpressionFor(pointerType, length, use);
    if (!expression)
        throw ParserException(QStringLiteral("pointer to member operation failed"));
    bool isRegister = false, isValue = false;
    uint32_t byteSize = 0, byteOffset = 0;
    // The expression starts with two values on its stack, the pointer's value first and the
    // object's address above it. DWARF prescribes this order, and swapping them would break
    // expressions that are not a plain addition.
    const uint64_t address = evaluateLocation(pointerType, expression, length, false, isRegister, isValue, byteSize,
                                              byteOffset, {value, objectAddress});
    auto made = makeVariable(DebugMarkerType::DataSpace, address, memberType, 0,
                             int32_t(byteSize ? byteSize : typeSize(memberType)));
    made->bitOffset = int32_t(byteOffset);
    return ExpressionValue(MarkerReference(made));
}

ExpressionValue DwarfExpressionEvaluator::addressOf(MarkerType *object)
{
    return variableAddressOf(operand(object));
}

ExpressionValue DwarfExpressionEvaluator::sizeOf(MarkerType *object)
{
    return sizeOfValue(operand(object));
}

ExpressionValue DwarfExpressionEvaluator::sizeOfType(BaseType *type)
{
    DwarfDebuggingInformationEntry *entry = nullptr;
    // An unknown type gives an empty value here instead of an error, unlike castValue, which lets
    // the exception through.
    try {
        entry = typeEntry(type);
    } catch (const ParserException &) {
    }
    return entry ? ExpressionValue::makeUnsigned(typeSize(entry), 4) : ExpressionValue();
}


ExpressionValue DwarfExpressionEvaluator::valueOf(MarkerType *object)
{
    return variableValueOf(operand(object));
}

ExpressionValue DwarfExpressionEvaluator::pointerAdd(MarkerType *object, int32_t count)
{
    return variablePointerAdd(operand(object), count);
}

ExpressionValue DwarfExpressionEvaluator::arraySlice(MarkerType *object, uint32_t first, uint32_t last)
{
    return variableArraySlice(operand(object), first, last);
}

ExpressionValue DwarfExpressionEvaluator::artificialArray(MarkerType *object, uint32_t count)
{
    return variableArtificialArray(operand(object), count);
}

bool DwarfExpressionEvaluator::isPointer(MarkerType *object)
{
    return isPointerType(operand(object));
}

bool DwarfExpressionEvaluator::isArray(MarkerType *object)
{
    return isArrayType(operand(object));
}

ExpressionValue DwarfExpressionEvaluator::sourceLineAddress(const QString &fileName, int line)
{
    QString file;
    if (types->dwarfFile)
        for (const QString &candidate : types->dwarfFile->fileNames())
            if (pathEndsWithComponents(candidate, fileName)) {
                file = candidate;
                break;
            }
    // Also covers the case without debug information, where file stays empty; the dereference of
    // dwarfFile below depends on this throw.
    if (file.isEmpty())
        throw ParserException(QStringLiteral("filename not found"));
    uint64_t address = 0;
    if (!types->dwarfFile->sourceAddressMap.lowestLineAddress(Path(file), line, address))
        throw ParserException(QStringLiteral("linenumber not found"));
    return ExpressionValue::makeUnsigned(address, 4);
}
