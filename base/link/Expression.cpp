/*
 * Evaluates, prints, copies and binds the nodes of an expression tree. Evaluation is recursive: a
 * node evaluates its children, then computes the result through applyUnary, applyBinary or
 * applyLogical, or asks the parser for what needs the target, such as a lookup, a store or a call.
 * Children yield plain values or entities (Marker values), and a node that needs an entity gets it
 * through requireMarker, which throws ParserException for anything else. Nodes keep no result
 * between evaluations, so a second evaluate() repeats the lookups and side effects. bindIdentifier
 * changes what an identifier yields, so it has to run before evaluate().
 */
#include "Expression.h"

#include "ExpressionParser.h"
#include "ParserException.h"

namespace {

// Being noreturn, it can end a branch without a return after it, as requireMarker does.
[[noreturn]] void fail(const char *message)
{
    throw ParserException(QString::fromLatin1(message));
}

// The caller keeps `value` alive while it uses the entity.
MarkerType *requireMarker(const ExpressionValue &value, const char *message)
{
    // A value can be of kind Marker and still hold no entity; testing both means callers get a
    // non-null pointer or an exception.
    if (value.kind() != ExpressionValue::Marker || !value.markerObject())
        fail(message);
    return value.markerObject();
}

const char badExpressionType[] = "bad expression type";

// Null children are allowed here because some nodes have them: a sizeof over a type has no
// operand.
void bindIn(const ExpressionPtr &node, const char *name, uint64_t value)
{
    if (node)
        node->bindIdentifier(name, value);
}

// A null child prints as nothing, so toString() works on incomplete nodes too.
QString text(const ExpressionPtr &node)
{
    return node ? node->toString() : QString();
}

// Wraps the raw pointer from duplicate() at once, so the copied subtree is freed if a later step
// throws. A null child throws just like a node that cannot be copied.
ExpressionPtr copy(const ExpressionPtr &node)
{
    if (!node)
        throw ParserException(QStringLiteral("cannot duplicate expression"));
    return ExpressionPtr(node->duplicate());
}

// A marker on the right of an assignment or an index stands for the value the parser reads.
ExpressionValue valueThroughParser(ExpressionParser *parser, const ExpressionValue &value)
{
    // The parser reads the entity here, whereas resolveMarker asks the entity for its own value;
    // plain values pass through unchanged.
    if (value.kind() == ExpressionValue::Marker)
        return parser->valueOf(value.markerObject());
    return value;
}

// Used for printing, so -5 over a constant prints as NegateExpression(0x5). The last branch takes
// every operator not named before it, so a new one needs its own case.
constexpr const char *unaryName(UnaryOperator op)
{
    return op == UnaryOperator::LogicalNot ? "LogicalNotExpression"
           : op == UnaryOperator::BitNot   ? "BitNotExpression"
                                           : "NegateExpression";
}

} // namespace

Expression::~Expression() = default;

// Nodes without an override end the binding here: the name is not passed on to their children.
void Expression::bindIdentifier(const char *, uint64_t) {}

Expression *Expression::duplicate() const
{
    throw ParserException(QStringLiteral("cannot duplicate expression"));
}

UnaryExpression::UnaryExpression(ExpressionParser *parser, ExpressionPtr operand)
    : Expression(parser), operand(std::move(operand))
{
}

void UnaryExpression::bindIdentifier(const char *name, uint64_t value)
{
    bindIn(operand, name, value);
}

template <UnaryOperator Op>
ExpressionValue UnaryOperatorExpression<Op>::evaluate()
{
    // An entity may be passed as it is; applyUnary reads its value first.
    return applyUnary(Op, operand->evaluate());
}

template <UnaryOperator Op>
QString UnaryOperatorExpression<Op>::toString() const
{
    return QLatin1String(unaryName(Op)) + QLatin1Char('(') + text(operand) + QLatin1Char(')');
}

// The template bodies exist only in this source file, so each operator must be instantiated here
// for other translation units to link. A new unary operator needs a line of its own.
template class UnaryOperatorExpression<UnaryOperator::LogicalNot>;
template class UnaryOperatorExpression<UnaryOperator::BitNot>;
template class UnaryOperatorExpression<UnaryOperator::Negate>;

BinaryExpression::BinaryExpression(ExpressionParser *parser, ExpressionPtr left, ExpressionPtr right)
    : Expression(parser), left(std::move(left)), right(std::move(right))
{
}

// Operands go in the order they were written, not in the members' reverse order.
BinaryExpression::~BinaryExpression()
{
    left.reset();
    right.reset();
}

void BinaryExpression::bindIdentifier(const char *name, uint64_t value)
{
    bindIn(left, name, value);
    bindIn(right, name, value);
}

// The left side is evaluated first for every operator. For && and || the right side is handed over
// as a callback, so that its lookups and side effects happen only if applyLogical asks for it; the
// other operators evaluate it straight away.
template <BinaryOperator Op>
ExpressionValue BinaryOperatorExpression<Op>::evaluate()
{
    const ExpressionValue l = left->evaluate();
    if (Op == BinaryOperator::LogicalAnd || Op == BinaryOperator::LogicalOr)
        return applyLogical(Op, l, [this] { return right->evaluate(); });
    ExpressionValue r = right->evaluate();
    // Only an entity on the left of + takes this path: p + 3 may become a pointerAdd by 3
    // elements, while 3 + p goes on to applyBinary.
    if (Op == BinaryOperator::Plus && l.kind() == ExpressionValue::Marker && l.markerObject()) {
        // Pointer arithmetic scales by the element, which only the parser knows. The right side is
        // resolved once here, so its entity is read only once.
        MarkerType *marker = l.markerObject();
        // Resolving again in applyBinary does no harm, as a plain value comes back unchanged when
        // the checks below fail.
        r = resolveMarker(r);
        if ((parser->isPointer(marker) || parser->isArray(marker)) && r.isInteger())
            return parser->pointerAdd(marker, static_cast<int32_t>(r.toSigned()));
    }
    return applyBinary(Op, l, r);
}

// The parentheses keep the tree's grouping visible: a sum of 1 and the product of 2 and 3 prints
// as (0x1+(0x2*0x3)).
template <BinaryOperator Op>
QString BinaryOperatorExpression<Op>::toString() const
{
    return QLatin1Char('(') + text(left) + QLatin1String(operatorText(Op)) + text(right) + QLatin1Char(')');
}

// As with the unary operators, every alias in the header needs its instantiation here, or its
// evaluate() and toString() stay undefined at link time.
template class BinaryOperatorExpression<BinaryOperator::Plus>;
template class BinaryOperatorExpression<BinaryOperator::Minus>;
template class BinaryOperatorExpression<BinaryOperator::Multiply>;
template class BinaryOperatorExpression<BinaryOperator::Divide>;
template class BinaryOperatorExpression<BinaryOperator::Mod>;
template class BinaryOperatorExpression<BinaryOperator::BitAnd>;
template class BinaryOperatorExpression<BinaryOperator::BitOr>;
template class BinaryOperatorExpression<BinaryOperator::BitXor>;
template class BinaryOperatorExpression<BinaryOperator::LogicalAnd>;
template class BinaryOperatorExpression<BinaryOperator::LogicalOr>;
template class BinaryOperatorExpression<BinaryOperator::Eq>;
template class BinaryOperatorExpression<BinaryOperator::Ne>;
template class BinaryOperatorExpression<BinaryOperator::Lt>;
template class BinaryOperatorExpression<BinaryOperator::Le>;
template class BinaryOperatorExpression<BinaryOperator::Gt>;
template class BinaryOperatorExpression<BinaryOperator::Ge>;
template class BinaryOperatorExpression<BinaryOperator::Lshift>;
template class BinaryOperatorExpression<BinaryOperator::Rshift>;

ExpressionValue AssignExpression::evaluate()
{
    // The value stays in a local because target points to its entity, which must live until assign
    // returns. The target is also checked before the right side runs, so a bad target throws
    // before the right side can have effects.
    const ExpressionValue targetValue = left->evaluate();
    MarkerType *target = requireMarker(targetValue, badExpressionType);
    return parser->assign(target, valueThroughParser(parser, right->evaluate()));
}

QString AssignExpression::toString() const
{
    return QLatin1Char('(') + text(left) + QLatin1Char('=') + text(right) + QLatin1Char(')');
}

// The left side must be an entity and the index may be one: in a[i] the parser reads i to a value
// first, and a[2] passes 2 directly.
ExpressionValue LeftSquareBracketExpression::evaluate()
{
    const ExpressionValue arrayValue = left->evaluate();
    MarkerType *array = requireMarker(arrayValue, badExpressionType);
    const ExpressionValue index = valueThroughParser(parser, right->evaluate());
    // Only an empty value is refused; the other kinds are converted by toSigned, and the low 32
    // bits go to the parser as a signed index, so a negative index is passed on.
    if (index.kind() == ExpressionValue::None)
        fail("bad index type");
    return parser->index(array, static_cast<int32_t>(index.toSigned()));
}

QString LeftSquareBracketExpression::toString() const
{
    return text(left) + QLatin1Char('[') + text(right) + QLatin1Char(']');
}

Expression *LeftSquareBracketExpression::duplicate() const
{
    // Copying the left side into an owning local first fixes the order and frees that copy if
    // copying the right side throws. The caller owns the returned node.
    ExpressionPtr l = copy(left);
    return new LeftSquareBracketExpression(parser, std::move(l), copy(right));
}

ExpressionValue DotExpression::evaluate()
{
    const ExpressionValue objectValue = left->evaluate();
    MarkerType *object = requireMarker(objectValue, badExpressionType);
    // The right node is never evaluated, since its name means something only inside the object;
    // evaluating it would look it up as a free-standing identifier. A value bound to that
    // identifier plays no part here either.
    if (auto *name = dynamic_cast<IdentifierExpression *>(right.get()))
        return parser->member(object, name->name);
    if (auto *scoped = dynamic_cast<ScopedIdentifierExpression *>(right.get()))
        return parser->scopedMember(object, scoped->names);
    // Any other kind of right node gives a default-constructed value, not an exception.
    return ExpressionValue();
}

QString DotExpression::toString() const
{
    return text(left) + QLatin1Char('.') + text(right);
}

Expression *DotExpression::duplicate() const
{
    ExpressionPtr l = copy(left);
    return new DotExpression(parser, std::move(l), copy(right));
}

// Unlike DotExpression, the right side is a real expression: it is evaluated after the left one,
// and both must yield entities.
ExpressionValue PtrToMemberExpression::evaluate()
{
    const ExpressionValue objectValue = left->evaluate();
    MarkerType *object = requireMarker(objectValue, badExpressionType);
    const ExpressionValue memberValue = right->evaluate();
    MarkerType *member = requireMarker(memberValue, badExpressionType);
    return parser->pointerToMember(object, member);
}

QString PtrToMemberExpression::toString() const
{
    return text(left) + QLatin1String(".*") + text(right);
}

Expression *PtrToMemberExpression::duplicate() const
{
    ExpressionPtr l = copy(left);
    return new PtrToMemberExpression(parser, std::move(l), copy(right));
}

ConstantExpression::ConstantExpression(ExpressionParser *parser, const ExpressionValue &value)
    : Expression(parser), value(value)
{
}

ExpressionValue ConstantExpression::evaluate()
{
    return value;
}

// Prints in hexadecimal, so an integer constant 255 becomes 0xff.
QString ConstantExpression::toString() const
{
    return QLatin1String("0x") + QString::number(value.toUnsigned(), 16);
}

Expression *ConstantExpression::duplicate() const
{
    return new ConstantExpression(parser, value);
}

IdentifierExpression::IdentifierExpression(ExpressionParser *parser, const QString &name)
    : Expression(parser), name(name)
{
}

ExpressionValue IdentifierExpression::evaluate()
{
    // Zero marks the unbound state, so a placeholder cannot stand for 0. A bound identifier yields
    // a plain unsigned number of address size without a lookup; as that is not an entity, taking
    // its address throws.
    if (boundValue != 0)
        return ExpressionValue::makeUnsigned(boundValue, parser->addressSize);
    return ExpressionValue(parser->lookupIdentifier(name));
}

QString IdentifierExpression::toString() const
{
    // A bound name prints as its value, so 4096 shows as 0x1000 in place of the name.
    if (boundValue != 0)
        return QLatin1String("0x") + QString::number(boundValue, 16);
    return name;
}

void IdentifierExpression::bindIdentifier(const char *placeholder, uint64_t value)
{
    // The match is exact and case-sensitive, and a node with another name keeps the value it had.
    if (name == QString::fromUtf8(placeholder))
        boundValue = value;
}

// The copy takes the name only and starts unbound, so the same placeholder can be bound to a
// different value in each copy.
Expression *IdentifierExpression::duplicate() const
{
    return new IdentifierExpression(parser, name);
}

ScopedIdentifierExpression::ScopedIdentifierExpression(ExpressionParser *parser, const QStringList &names)
    : Expression(parser), names(names)
{
}

ExpressionValue ScopedIdentifierExpression::evaluate()
{
    return ExpressionValue(parser->lookupScopedIdentifier(names));
}

QString ScopedIdentifierExpression::toString() const
{
    return names.join(QLatin1String("::"));
}

Expression *ScopedIdentifierExpression::duplicate() const
{
    return new ScopedIdentifierExpression(parser, names);
}

RegisterExpression::RegisterExpression(ExpressionParser *parser, const QString &name)
    : Expression(parser), name(name)
{
}

ExpressionValue RegisterExpression::evaluate()
{
    return ExpressionValue(parser->lookupRegister(name));
}

// A register named r0 prints as Identifier(r0), while an IdentifierExpression prints the bare
// name.
QString RegisterExpression::toString() const
{
    return QLatin1String("Identifier(") + name + QLatin1Char(')');
}

AddressofExpression::AddressofExpression(ExpressionParser *parser, ExpressionPtr operand)
    : Expression(parser), operand(std::move(operand))
{
}

void AddressofExpression::bindIdentifier(const char *name, uint64_t value)
{
    bindIn(operand, name, value);
}

ExpressionValue AddressofExpression::evaluate()
{
    // The entity itself goes to the parser, not the value read from it, because a plain value no
    // longer tells where it was stored.
    const ExpressionValue value = operand->evaluate();
    return parser->addressOf(requireMarker(value, "cannot take address of a constant"));
}

QString AddressofExpression::toString() const
{
    return QLatin1String("(&") + text(operand) + QLatin1Char(')');
}

SizeofExpression::SizeofExpression(ExpressionParser *parser, ExpressionPtr operand)
    : Expression(parser), operand(std::move(operand))
{
}

SizeofExpression::SizeofExpression(ExpressionParser *parser, BaseTypePtr type)
    : Expression(parser), type(std::move(type))
{
}

// Each member is released explicitly, the type before the operand; a null one is skipped by
// reset().
SizeofExpression::~SizeofExpression()
{
    type.reset();
    operand.reset();
}

ExpressionValue SizeofExpression::evaluate()
{
    // With a type set, nothing is evaluated. Otherwise the operand is, unlike in C, so sizeof (a =
    // b) carries out the assignment before it asks for the size.
    if (type)
        return parser->sizeOfType(type.get());
    // Guards a node built from a null operand or a null type, which would otherwise be
    // dereferenced below.
    if (!operand)
        fail("cannot determine sizeof of a constant");
    const ExpressionValue value = operand->evaluate();
    return parser->sizeOf(requireMarker(value, "cannot determine sizeof of a constant"));
}

QString SizeofExpression::toString() const
{
    if (type)
        return QLatin1String("sizeof(") + type->toString() + QLatin1Char(')');
    return QLatin1String("sizeof ") + text(operand);
}

void SizeofExpression::bindIdentifier(const char *name, uint64_t value)
{
    bindIn(operand, name, value);
}

CastExpression::CastExpression(ExpressionParser *parser, BaseTypePtr type, ExpressionPtr operand)
    : Expression(parser), type(std::move(type)), operand(std::move(operand))
{
}

// The explicit order releases the type before the operand; left to the language, members go in
// reverse declaration order, operand first.
CastExpression::~CastExpression()
{
    type.reset();
    operand.reset();
}

ExpressionValue CastExpression::evaluate()
{
    return parser->cast(type.get(), operand->evaluate());
}

// The type is dereferenced unchecked, so it must not be null.
QString CastExpression::toString() const
{
    return QLatin1String("((") + type->toString() + QLatin1Char(')') + text(operand) + QLatin1Char(')');
}

void CastExpression::bindIdentifier(const char *name, uint64_t value)
{
    bindIn(operand, name, value);
}

SymbolAtExpression::SymbolAtExpression(ExpressionParser *parser, ExpressionPtr operand)
    : Expression(parser), operand(std::move(operand))
{
}

void SymbolAtExpression::bindIdentifier(const char *name, uint64_t value)
{
    bindIn(operand, name, value);
}

ExpressionValue SymbolAtExpression::evaluate()
{
    // Held in a local so the entity outlives the parser's call.
    const ExpressionValue value = operand->evaluate();
    return parser->symbolAt(requireMarker(value, badExpressionType));
}

QString SymbolAtExpression::toString() const
{
    return QLatin1String("symbolat(") + text(operand) + QLatin1Char(')');
}

CallExpression::CallExpression(ExpressionParser *parser, ExpressionPtr function,
                               std::vector<ExpressionPtr> arguments)
    : Expression(parser), function(std::move(function)), arguments(std::move(arguments))
{
}

// Releases the function first, then the arguments from first to last.
CallExpression::~CallExpression()
{
    function.reset();
    for (ExpressionPtr &argument : arguments)
        argument.reset();
}

// The callee is evaluated and checked before any argument, so calling something that is no entity
// has no side effects from the arguments. Arguments are evaluated in written order and passed on
// unread, entities included; if one throws, the call is not made.
ExpressionValue CallExpression::evaluate()
{
    const ExpressionValue calleeValue = function->evaluate();
    MarkerType *callee = requireMarker(calleeValue, badExpressionType);
    QList<ExpressionValue> values;
    for (const ExpressionPtr &argument : arguments)
        values.append(argument->evaluate());
    return parser->call(callee, values);
}

QString CallExpression::toString() const
{
    QString result = text(function) + QLatin1Char('(');
    for (const ExpressionPtr &argument : arguments)
        result += text(argument);
    return result + QLatin1Char(')');
}

AddressofLineExpression::AddressofLineExpression(ExpressionParser *parser, const QString &fileName, int line)
    : Expression(parser), fileName(fileName), line(line)
{
}

ExpressionValue AddressofLineExpression::evaluate()
{
    return parser->addressOfLine(fileName, line);
}

QString AddressofLineExpression::toString() const
{
    // One pass, so a "%1" in the file name is not taken for the line's place.
    return QStringLiteral("addressof(\"%1\", %2)").arg(fileName, QString::number(line));
}

ArraySliceExpression::ArraySliceExpression(ExpressionParser *parser, ExpressionPtr array, ExpressionPtr start,
                                           ExpressionPtr stop)
    : Expression(parser), array(std::move(array)), start(std::move(start)), stop(std::move(stop))
{
}

// Releases the parts in the order they were written; the default would begin with stop.
ArraySliceExpression::~ArraySliceExpression()
{
    array.reset();
    start.reset();
    stop.reset();
}

// Array, start and stop are evaluated in that order, each checked before the next, so a bad start
// throws before stop is evaluated.
ExpressionValue ArraySliceExpression::evaluate()
{
    const ExpressionValue arrayValue = array->evaluate();
    MarkerType *marker = requireMarker(arrayValue, badExpressionType);
    const ExpressionValue first = start->evaluate();
    // The bound must itself be of kind Signed: an unsigned value throws, and so does an entity,
    // because it is not read to a value here.
    if (first.kind() != ExpressionValue::Signed)
        fail("start should be an integer");
    const ExpressionValue last = stop->evaluate();
    if (last.kind() != ExpressionValue::Signed)
        fail("stop should be an integer");
    // The low 32 bits of each bound are passed on; whether start comes before stop is not checked
    // here.
    return parser->arraySlice(marker, static_cast<uint32_t>(first.toUnsigned()),
                              static_cast<uint32_t>(last.toUnsigned()));
}

QString ArraySliceExpression::toString() const
{
    return text(array) + QLatin1Char('[') + text(start) + QLatin1Char(':') + text(stop) + QLatin1Char(']');
}

ArtificialArrayExpression::ArtificialArrayExpression(ExpressionParser *parser, ExpressionPtr first, ExpressionPtr count)
    : Expression(parser), first(std::move(first)), count(std::move(count))
{
}

ExpressionValue ArtificialArrayExpression::evaluate()
{
    const ExpressionValue firstValue = first->evaluate();
    MarkerType *marker = requireMarker(firstValue, "only an object in memory can be extended with @");
    // Unlike a slice bound, the count may be an entity, so first@n works with a variable n that
    // the parser reads as an integer.
    const ExpressionValue n = valueThroughParser(parser, count->evaluate());
    if (!n.isInteger())
        fail("the count after @ should be an integer");
    // The signed view rejects zero and negative counts, the unsigned one anything above
    // 0x7fffffff. An 8-byte 0x80000000 passes the first test and fails the second, so the 32-bit
    // cast below loses nothing.
    if (n.toSigned() <= 0 || n.toUnsigned() > 0x7fffffff)
        fail("the count after @ should be a positive number");
    return parser->artificialArray(marker, static_cast<uint32_t>(n.toUnsigned()));
}

QString ArtificialArrayExpression::toString() const
{
    return text(first) + QLatin1Char('@') + text(count);
}
