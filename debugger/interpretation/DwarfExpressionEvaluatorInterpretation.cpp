/*
 * Shows a target object the way an XML visualiser element describes it instead of by its debug
 * type. interpretType picks the element and fills the macros, interpretElement dispatches on the
 * tag, and the show methods evaluate the element's expressions and send rows to the sink.
 * Attribute texts are macro-expanded when they are parsed, so parsing has to happen while the
 * element's own macros are in place. During an evaluation HEAD stands for the object and CURRENT
 * for the node being visited, and the same flag that binds them makes assign and call refuse.
 * List, tree and deque walks share listNode, which decides where a walk ends.
 */
#include "DwarfExpressionEvaluator.h"

#include "DwarfCompilationUnit.h"
#include "Expression.h"
#include "MemoryBlockInterface.h"
#include "ParserException.h"
#include "VariableListBuilder.h"
#include "XMLElement.h"

#include <cstring>
#include <set>

namespace {

// Restores the macros and bindings of an enclosing interpretation when a nested one ends.
template <typename T>
class Restored
{
public:
    explicit Restored(T &value) : value(value), saved(value) {}
    // Runs on early returns and exceptions too, so a failed evaluation cannot leave HEAD bound or
    // a nested type's macros in force.
    ~Restored() { value = saved; }
    Restored(const Restored &) = delete;
    Restored &operator=(const Restored &) = delete;

private:
    T &value;
    T saved;
};

// Makes one pass per macro over the whole text, so a value that itself contains a macro is
// expanded only if that key comes later in the map. The closing parenthesis belongs to the
// pattern, which keeps T from matching the start of $(T0). A name without a macro stays in the
// text as written.
QString expandInterpretationMacros(QString text, const MacroMap &macros)
{
    for (auto it = macros.begin(); it != macros.end(); ++it)
        text.replace(QLatin1String("$(") + it.key() + QLatin1Char(')'), it.value());
    return text;
}

// "<list>" for "list<int>".
ExpressionValue containerText(const QString &typeName)
{
    // A name without template arguments is kept whole: "List" becomes "<List>".
    const int angle = typeName.indexOf(QLatin1Char('<'));
    return ExpressionValue::makeString(QLatin1Char('<') + (angle < 0 ? typeName : typeName.left(angle)) +
                                           QLatin1Char('>'),
                                       0, 0);
}

} // namespace

// While an evaluation is bound, these two names hide target symbols of the same name; at other
// times they are looked up like the rest.
MarkerReference DwarfExpressionEvaluator::lookupIdentifier(const QString &name)
{
    if (bound && (name == QLatin1String("HEAD") || name == QLatin1String("CURRENT"))) {
        DwarfDebuggingInformationEntry *type = types->baseTypeNamed("unsigned int");
        // Both names are plain unsigned int numbers, so an expression has to cast them before it
        // can reach a member, as in ((struct List *)HEAD)->first.
        return makeVariable(DebugMarkerType::Computed, name == QLatin1String("HEAD") ? boundHead : boundCurrent, type,
                            0, int32_t(typeSize(type)));
    }
    return lookupSymbol(name);
}

// The numbers reach the expression by two ways that must agree: the members read by
// lookupIdentifier, and the identifiers bound in the parsed tree itself. The binding lasts only
// for evaluate; callers show the result afterwards, when the enclosing state is back.
ExpressionValue DwarfExpressionEvaluator::evaluateWithListBindings(Expression *expression, uint64_t head, uint64_t current)
{
    if (!expression)
        return ExpressionValue();
    // The previous state is put back rather than cleared, so an evaluation started inside another
    // one does not unbind the outer one.
    Restored<bool> keepBound(bound);
    Restored<uint64_t> keepHead(boundHead), keepCurrent(boundCurrent);
    bound = true;
    boundHead = head;
    boundCurrent = current;
    expression->bindIdentifier("HEAD", head);
    expression->bindIdentifier("CURRENT", current);
    // The parsed text is shared through the cache: it must not keep these numbers for its next use.
    struct Unbound
    {
        Expression *expression;
        // Done in a destructor because evaluate may throw, for instance when assign refuses a
        // store.
        ~Unbound()
        {
            expression->bindIdentifier("HEAD", 0);
            expression->bindIdentifier("CURRENT", 0);
        }
    } unbound{expression};
    return expression->evaluate();
}

// The flag separates the two uses of the evaluator: an expression evaluated outside an
// interpretation may still store. The check comes first, so a refused store throws before the
// operand is touched.
ExpressionValue DwarfExpressionEvaluator::assign(MarkerType *object, const ExpressionValue &value)
{
    if (bound)
        throw ParserException(QStringLiteral("a type interpretation cannot change the target"));
    return variableAssign(operand(object), value);
}

// A called function could change target memory by itself, so calls are refused on the same flag as
// stores.
ExpressionValue DwarfExpressionEvaluator::call(MarkerType *function, const QList<ExpressionValue> &arguments)
{
    if (bound)
        throw ParserException(QStringLiteral("a type interpretation cannot change the target"));
    return callFunction(dynamic_cast<VarInfo *>(function), arguments);
}

// The walks rely on 0 for an absent expression: a link that is not described reads as a null
// pointer and ends that direction.
uint64_t DwarfExpressionEvaluator::evaluateToUnsigned(Expression *expression, uint64_t head, uint64_t current)
{
    ExpressionValue value = evaluateWithListBindings(expression, head, current);
    // An expression such as ((struct List *)HEAD)->first yields the member as a variable. What is
    // wanted is the pointer stored in it, so its content is read.
    if (value.kind() == ExpressionValue::Marker)
        value = valueOf(value.markerObject());
    return value.kind() == ExpressionValue::None ? 0 : value.toUnsigned();
}

// With a memory block in use, the object lies at the block's current position, so the result
// changes as soon as something is read from the block. The show methods therefore take the address
// before they evaluate or read.
uint64_t DwarfExpressionEvaluator::objectAddress(VarInfo *variable)
{
    MemoryBlockInterface *block = topBlock();
    return variable->address + int64_t(variable->offset) + (block ? block->position() : 0);
}

// Gives null for a missing, empty or unparsable attribute alike; the caller decides whether that
// attribute was required. The macros are expanded here, so the returned expression no longer
// depends on them and survives a nested interpretation that replaces them. The quiet form is for
// texts that have a second try.
Expression *DwarfExpressionEvaluator::attributeExpression(XMLElement *element, const char *attribute, bool quiet)
{
    const char *text = element->attribute(attribute);
    if (!text || !*text)
        return nullptr;
    return parseCached(expandInterpretationMacros(QString::fromUtf8(text), macros), nullptr, quiet);
}

// Returns false when no interpretation applies, and the object is then shown by its own type. An
// element supplied by the sink for this very expression goes before one found by type name.
bool DwarfExpressionEvaluator::interpretType(const QString &name, const QString &expression,
                                         DwarfDebuggingInformationEntry *type, VarInfo *variable, uint32_t depth)
{
    // Type elements come back here one level deeper, so a chain of types naming each other ends
    // when depth reaches maximumDepth.
    if (depth + 1 > maximumDepth || !type || !sink)
        return false;
    typeTextOverride.clear();
    const QString typeName = type->name();
    XMLElement *element = sink->listDisplaySpec(expression);
    QStringList parts;
    const bool fromBuilder = element != nullptr;
    if (!element && !typeName.isEmpty())
        element = findTypeVisualiser(typeName, parts);
    if (!element)
        return false;
    // Each interpretation starts with no macros and gives the enclosing ones back. showTuple
    // depends on this: it expands its next attribute after a field, possibly interpreted itself,
    // has been shown.
    Restored<MacroMap> keepMacros(macros);
    macros.clear();
    // T is the full type name and the arguments count from zero: parts[1] becomes T0 and parts[2]
    // becomes T1, with surrounding blanks trimmed.
    macros.insert(QStringLiteral("T"), typeName);
    // An exact match leaves the type name alone in the parts: no arguments then.
    if (!fromBuilder && !(parts.size() == 1 && parts[0] == typeName))
        for (int i = 1; i < parts.size(); ++i)
            macros.insert(QStringLiteral("T%1").arg(i - 1), parts[i].simplified());
    macros.insert(QStringLiteral("E"), expression);

    MemoryBlockInterface *block = topBlock();
    // Taken before the interpretation, whose reads may move the block. An object of 8 bytes at
    // position 16 leaves the block at 24, however much of it was read.
    const uint32_t start = block ? block->position() : 0;
    const uint32_t size = typeSize(type);
    if (!interpretElement(element, name, expression, type, variable, depth))
        return false;
    // The caller continues after the object, whatever the interpretation read.
    if ((block = topBlock())) {
        block->seek(start);
        block->skip(int32_t(size));
    }
    return true;
}

// False means the element cannot be used. For String, Expr, List and RBTree the required
// attributes are checked before a row is sent, so the plain display can start afresh. Optional
// attributes are passed on as null.
bool DwarfExpressionEvaluator::interpretElement(XMLElement *element, const QString &name, const QString &expression,
                                            DwarfDebuggingInformationEntry *type, VarInfo *variable, uint32_t depth)
{
    const QByteArray kind(element->tagName);
    if (kind == "Type") {
        const char *text = element->attribute("Type");
        if (!text)
            return false;
        DwarfDebuggingInformationEntry *other = nullptr;
        // A type name the program does not know makes the lookup throw; that only declines this
        // element.
        try {
            other = typeByName(expandInterpretationMacros(QString::fromUtf8(text), macros));
        } catch (const ParserException &) {
            return false;
        }
        // The same variable is interpreted again under the other type, whose name becomes T. An
        // Alias shown as List therefore appears as "<List>".
        return interpretType(name, expression, other, variable, depth + 1);
    }
    if (kind == "String") {
        Expression *data = attributeExpression(element, "Data");
        if (!data)
            return false;
        showString(name, expression, variable, data, attributeExpression(element, "Length"),
                   attributeExpression(element, "Condition"), attributeExpression(element, "Else"));
        return true;
    }
    if (kind == "Expr") {
        Expression *value = attributeExpression(element, "Expr");
        if (!value)
            return false;
        // There is no node to visit here, so CURRENT is 0 and HEAD alone names the object.
        const ExpressionValue result = evaluateWithListBindings(value, variable->address + int64_t(variable->offset), 0);
        // A variable is shown by its own type under the outer name and may be interpreted in turn,
        // as a Wrapper whose inner Pair is a tuple.
        if (auto *found = dynamic_cast<VarInfo *>(result.markerObject()))
            showVariable(name, value->toString(), found, depth);
        else
            sink->addValue(name, value->toString(), result, result.typeName(), QString());
        return true;
    }
    if (kind == "List") {
        Expression *data = attributeExpression(element, "Data");
        Expression *next = attributeExpression(element, "Next");
        if (!data || !next)
            return false;
        showList(name, expression, type->name(), variable, attributeExpression(element, "Condition"),
                 attributeExpression(element, "Head"), data, attributeExpression(element, "Length"), next, depth);
        return true;
    }
    if (kind == "RBTree") {
        // Data is tried quietly because Data1 may take its place; only a failure of the second is
        // reported.
        Expression *data = attributeExpression(element, "Data", true);
        if (!data)
            data = attributeExpression(element, "Data1");
        if (!data)
            return false;
        showTree(name, expression, type->name(), variable, attributeExpression(element, "Condition"),
                 attributeExpression(element, "Head"), data, attributeExpression(element, "Left"),
                 attributeExpression(element, "Length"), attributeExpression(element, "Right"),
                 attributeExpression(element, "Parent"), depth);
        return true;
    }
    if (kind == "Tuple")
        return showTuple(element, name, expression, type, variable, depth);
    if (kind == "Deque") {
        showDeque(name, expression, type->name(), variable, attributeExpression(element, "Length"),
                  attributeExpression(element, "Condition"), attributeExpression(element, "Head"),
                  attributeExpression(element, "Data"), attributeExpression(element, "Next"),
                  attributeExpression(element, "ChunkSize"), attributeExpression(element, "ChunkMap"),
                  attributeExpression(element, "ChunkData"), attributeExpression(element, "ChunkNext"), depth);
        return true;
    }
    return false;
}

// Shows Data when the condition is absent or nonzero, and Else when it is zero. If the chosen
// expression is absent or does not name a variable, no row is added.
void DwarfExpressionEvaluator::showString(const QString &name, const QString &expression, VarInfo *variable,
                                      Expression *data, Expression *length, Expression *condition,
                                      Expression *otherwise)
{
    const uint64_t head = objectAddress(variable);
    Expression *chosen = condition && !evaluateToUnsigned(condition, head, 0) ? otherwise : data;
    const ExpressionValue result = evaluateWithListBindings(chosen, head, 0);
    // The expression has to name the first character as a variable, as *((struct Text
    // *)HEAD)->data does: the address of that variable is where the text starts.
    auto *text = dynamic_cast<VarInfo *>(result.markerObject());
    if (!text)
        return;
    const QString location = text->toString(0);
    int bytes = 1024;
    if (length) {
        const uint64_t n = evaluateToUnsigned(length, head, 0);
        // A zero length gives an empty string without reading characters, whatever the data
        // pointer holds.
        if (n == 0) {
            sink->addValue(name, expression, ExpressionValue::makeStringFromBytes(nullptr, 0, true, true),
                           QStringLiteral("char *"), location);
            return;
        }
        // One byte is added for the terminating zero: length 5 gives 6 bytes and 5 characters.
        // Without a length, or from 1024 up, the buffer stays at 1024 bytes and the text is cut at
        // 1023 characters.
        if (n < 1024)
            bytes = int(n) + 1;
    }
    // A buffer of that many bytes holds one character fewer and the terminating zero.
    showText(name, expression, text->address + int64_t(text->offset), bytes - 1, QStringLiteral("char *"), location);
}

// The row carries the expression's text with CURRENT by name, because the bindings are already
// cleared when it is made.
void DwarfExpressionEvaluator::showItem(const QString &name, Expression *data, const ExpressionValue &value,
                                    uint32_t depth)
{
    if (auto *found = dynamic_cast<VarInfo *>(value.markerObject()))
        showVariable(name, data->toString(), found, depth);
    else
        sink->addValue(name, data->toString(), value, value.typeName(), QString());
}

// The checks run in this order because the condition and the data read through the node: it has to
// be within the limit, readable and new before either is evaluated.
bool DwarfExpressionEvaluator::listNode(uint64_t index, uint64_t node, uint64_t limit, std::set<uint64_t> &visited,
                                    Expression *condition, Expression *data, uint64_t object, uint32_t depth)
{
    // A damaged or circular chain ends at the first node met twice.
    if (index >= limit || !isReadableAddress(node) || !visited.insert(node).second)
        return false;
    // A failing condition ends the whole walk; it does not skip the one node.
    if (condition && !evaluateToUnsigned(condition, object, node))
        return false;
    // Without a data expression the node still counts as visited but adds no row.
    if (data)
        showItem(QString::number(index), data, evaluateWithListBindings(data, object, node), depth);
    return true;
}

// HEAD stays the object throughout, while CURRENT moves from node to node. Length and Head are
// evaluated before there is a node, so CURRENT is the object there too.
void DwarfExpressionEvaluator::showList(const QString &name, const QString &expression, const QString &typeName,
                                    VarInfo *variable, Expression *condition, Expression *head, Expression *data,
                                    Expression *length, Expression *next, uint32_t depth)
{
    const uint64_t object = objectAddress(variable);
    // Without a length the sink is told 0 elements, although the walk may still list up to
    // defaultWalkLimit nodes.
    const uint64_t count = length ? evaluateToUnsigned(length, object, object) : 0;
    const uint64_t limit = length ? count : uint64_t(defaultWalkLimit);
    // Without a Head expression the object itself is the first node.
    uint64_t node = head ? evaluateToUnsigned(head, object, object) : object;
    const int handle = sink->beginArray(name, expression, containerText(typeName), typeName, locationText(variable),
                                        count);
    std::set<uint64_t> visited;
    // For a ring of two nodes with a count of 50, the third step meets the first node again and
    // the walk ends after two rows.
    for (uint64_t i = 0; node != 0 && listNode(i, node, limit, visited, condition, data, object, depth); ++i) {
        node = evaluateToUnsigned(next, object, node);
    }
    sink->endArray(handle);
}

// Visits the nodes in key order without a stack, by stepping to each node's successor: the
// leftmost node below the right child or, without one, the first ancestor reached from its left
// side.
void DwarfExpressionEvaluator::showTree(const QString &name, const QString &expression, const QString &typeName,
                                    VarInfo *variable, Expression *condition, Expression *head, Expression *data,
                                    Expression *left, Expression *length, Expression *right, Expression *parent,
                                    uint32_t depth)
{
    const uint64_t object = objectAddress(variable);
    const uint64_t limit = length ? evaluateToUnsigned(length, object, object) : uint64_t(defaultWalkLimit);
    // The walk does not descend to the left first, so Head has to be the leftmost node. Starting
    // at the root of a tree with keys 1, 2, 3 would list only 2 and 3.
    uint64_t node = head ? evaluateToUnsigned(head, object, object) : object;
    const int handle = sink->beginArray(name, expression, containerText(typeName), typeName, locationText(variable), 0);
    auto link = [&](Expression *e, uint64_t at) { return evaluateToUnsigned(e, object, at); };
    std::set<uint64_t> visited;
    for (uint64_t i = 0; node != 0 && listNode(i, node, limit, visited, condition, data, object, depth); ++i) {
        // With keys 1, 2, 3 and 2 as root: 1 has no right child and moves to its parent 2; 2 moves
        // to its right child 3; 3 climbs past 2 to parent 0, which ends the walk.
        uint64_t r = link(right, node);
        if (r != 0 && isReadableAddress(r)) {
            // The leftmost node below the right child; each step goes one level down, so the
            // descent ends within the walk's bound even when the links form a loop.
            uint64_t x = r;
            for (uint64_t steps = 0; steps < limit; ++steps) {
                // A missing, self-referring or unreadable left link makes x the leftmost node.
                const uint64_t l = link(left, x);
                if (l == 0 || l == x || !isReadableAddress(l))
                    break;
                x = l;
            }
            node = x;
            continue;
        }
        uint64_t p = link(parent, node);
        if (p == 0 || !isReadableAddress(p))
            break;
        // Climbs for as long as the node is a right child, since such a parent has been listed
        // already. The step count bounds the climb when parent links form a loop.
        for (uint64_t steps = 0; steps < limit && p != 0 && isReadableAddress(p) && node == link(right, p); ++steps) {
            node = p;
            p = link(parent, p);
        }
        // Normally p is the successor. In a tree whose header node links back to the root,
        // climbing from a root without a right child ends with node at the header and p at the
        // root again; keeping the header avoids going round, and the length ends the walk there.
        node = link(right, node) == p ? node : p;
    }
    sink->endArray(handle);
}

// Walks elements inside one chunk and changes to the next chunk through a map of chunk pointers.
// CURRENT is the element for Next, ChunkSize and ChunkMap, but the map slot for ChunkData and
// ChunkNext.
void DwarfExpressionEvaluator::showDeque(const QString &name, const QString &expression, const QString &typeName,
                                     VarInfo *variable, Expression *length, Expression *condition, Expression *head,
                                     Expression *data, Expression *next, Expression *chunkSize, Expression *chunkMap,
                                     Expression *chunkData, Expression *chunkNext, uint32_t depth)
{
    const uint64_t object = objectAddress(variable);
    const uint64_t limit = length ? evaluateToUnsigned(length, object, object) : uint64_t(defaultWalkLimit);
    uint64_t element = head ? evaluateToUnsigned(head, object, object) : object;
    // Counted in bytes, because it is added to the chunk's address below: two ints of 4 bytes make
    // 8.
    const uint64_t size = evaluateToUnsigned(chunkSize, object, element);
    uint64_t map = evaluateToUnsigned(chunkMap, object, element);
    uint64_t chunk = evaluateToUnsigned(chunkData, object, map);
    const int handle = sink->beginArray(name, expression, containerText(typeName), typeName, locationText(variable), 0);
    std::set<uint64_t> visited;
    for (uint64_t i = 0; element != 0 && listNode(i, element, limit, visited, condition, data, object, depth); ++i) {
        element = evaluateToUnsigned(next, object, element);
        // With 8-byte chunks, the second step of 4 from the chunk's start lands on its end; the
        // map then moves one slot and the element restarts at the next chunk. The comparison is
        // for equality, so the steps have to meet the end exactly.
        if (element == chunk + size) {
            map = evaluateToUnsigned(chunkNext, object, map);
            chunk = evaluateToUnsigned(chunkData, object, map);
            element = chunk;
        }
    }
    sink->endArray(handle);
}

// Shows one field per attribute other than Name, in the order in which the element holds them.
// HEAD is the object, and $(N) is the field's number.
bool DwarfExpressionEvaluator::showTuple(XMLElement *element, const QString &name, const QString &expression,
                                     DwarfDebuggingInformationEntry *type, VarInfo *variable, uint32_t depth)
{
    MemoryBlockInterface *block = topBlock();
    const uint32_t start = block ? block->position() : 0;
    const uint64_t object = objectAddress(variable);
    const QString location = locationText(variable);
    const ExpressionValue value = defaultValueByType(type);
    // Reading the default value may have moved the block; the fields are evaluated from the
    // object's start again.
    if (block)
        block->seek(start);
    const int handle = sink->beginStruct(name, expression, value, type->name(), location, typeSize(type));
    // Starts at -1 because Name takes a number too: when Name comes first, the field after it is
    // number 0.
    int index = -1;
    for (const auto &attribute : element->attributes()) {
        const int fieldIndex = index++;
        if (std::strcmp(attribute.first, "Name") == 0)
            continue;
        const QString field = QString::fromUtf8(attribute.first);
        // Has to be set before the attribute is parsed, since the parsed text already contains the
        // number.
        macros.insert(QStringLiteral("N"), QString::number(fieldIndex));
        Expression *parsed = attributeExpression(element, attribute.first, true);
        ExpressionValue result;
        bool evaluated = false;
        if (parsed) {
            // A failure here is swallowed because the same attribute gets a second try with the
            // number written as 1U instead of 1. An exception from that second try does reach the
            // caller.
            try {
                result = evaluateWithListBindings(parsed, object, 0);
                evaluated = true;
            } catch (const ParserException &) {
            }
        }
        if (!evaluated) {
            // An index the expression cannot take as a signed number may be taken as an unsigned one.
            macros.insert(QStringLiteral("N"), QString::number(fieldIndex) + QLatin1Char('U'));
            parsed = attributeExpression(element, attribute.first);
            if (!parsed) {
                // The group is already open in the sink, so it is closed before declining.
                sink->endStruct(handle);
                return false;
            }
            result = evaluateWithListBindings(parsed, object, 0);
        }
        if (auto *found = dynamic_cast<VarInfo *>(result.markerObject())) {
            // Such a field would show the object inside itself again: on the variable pair, an
            // attribute with the text $(E) expands to "pair".
            if (parsed->toString() == expression)
                throw ParserException(QLatin1String("tuple expression for ") + field + QLatin1String(" same as ") +
                                      expression);
            showVariable(field, parsed->toString(), found, depth);
        } else {
            sink->addValue(field, parsed->toString(), result, result.typeName(), QString());
        }
    }
    macros.remove(QStringLiteral("N"));
    sink->endStruct(handle);
    return true;
}
