#pragma once
// The tree a parsed expression becomes: nodes that evaluate, print, copy and bind placeholder
// names, asking their parser's hooks for whatever needs symbols, registers or target memory.
#include "BaseType.h"
#include "ExpressionOperations.h"
#include "ExpressionValue.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ExpressionParser;
class MarkerType;

// The base of every node; the node's parser answers what the tree cannot compute itself.
class Expression
{
public:
    explicit Expression(ExpressionParser *parser) : parser(parser) {}
    Expression(const Expression &) = delete;
    Expression &operator=(const Expression &) = delete;
    virtual ExpressionValue evaluate() = 0;
    virtual QString toString() const = 0;
    virtual ~Expression();
    // Gives every identifier of that name the value (0 unbinds it).
    virtual void bindIdentifier(const char *name, uint64_t value);
    // A new independent tree; nodes that cannot be copied throw ParserException.
    virtual Expression *duplicate() const;

    // Not owned; must outlive the tree.
    ExpressionParser *parser;
};

using ExpressionPtr = std::unique_ptr<Expression>;

// A node over one owned operand.
class UnaryExpression : public Expression
{
public:
    UnaryExpression(ExpressionParser *parser, ExpressionPtr operand);
    void bindIdentifier(const char *name, uint64_t value) override;

    ExpressionPtr operand;
};

// !x, ~x and -x.
template <UnaryOperator Op>
class UnaryOperatorExpression : public UnaryExpression
{
public:
    using UnaryExpression::UnaryExpression;
    ExpressionValue evaluate() override;
    QString toString() const override;
};

using LogicalNotExpression = UnaryOperatorExpression<UnaryOperator::LogicalNot>;
using BitNotExpression = UnaryOperatorExpression<UnaryOperator::BitNot>;
using NegateExpression = UnaryOperatorExpression<UnaryOperator::Negate>;

// A node over two owned operands.
class BinaryExpression : public Expression
{
public:
    BinaryExpression(ExpressionParser *parser, ExpressionPtr left, ExpressionPtr right);
    ~BinaryExpression() override;
    void bindIdentifier(const char *name, uint64_t value) override;

    ExpressionPtr left;
    ExpressionPtr right;
};

// The arithmetic, bitwise, logical, comparison and shift operators; the right side of && and || is
// evaluated only when the left does not decide the result.
template <BinaryOperator Op>
class BinaryOperatorExpression : public BinaryExpression
{
public:
    using BinaryExpression::BinaryExpression;
    ExpressionValue evaluate() override;
    QString toString() const override;
};

using PlusExpression = BinaryOperatorExpression<BinaryOperator::Plus>;
using MinusExpression = BinaryOperatorExpression<BinaryOperator::Minus>;
using MultiplyExpression = BinaryOperatorExpression<BinaryOperator::Multiply>;
using DivideExpression = BinaryOperatorExpression<BinaryOperator::Divide>;
using ModExpression = BinaryOperatorExpression<BinaryOperator::Mod>;
using BitAndExpression = BinaryOperatorExpression<BinaryOperator::BitAnd>;
using BitOrExpression = BinaryOperatorExpression<BinaryOperator::BitOr>;
using BitXorExpression = BinaryOperatorExpression<BinaryOperator::BitXor>;
using LogicalAndExpression = BinaryOperatorExpression<BinaryOperator::LogicalAnd>;
using LogicalOrExpression = BinaryOperatorExpression<BinaryOperator::LogicalOr>;
using EqExpression = BinaryOperatorExpression<BinaryOperator::Eq>;
using NeExpression = BinaryOperatorExpression<BinaryOperator::Ne>;
using LtExpression = BinaryOperatorExpression<BinaryOperator::Lt>;
using LeExpression = BinaryOperatorExpression<BinaryOperator::Le>;
using GtExpression = BinaryOperatorExpression<BinaryOperator::Gt>;
using GeExpression = BinaryOperatorExpression<BinaryOperator::Ge>;
using LshiftExpression = BinaryOperatorExpression<BinaryOperator::Lshift>;
using RshiftExpression = BinaryOperatorExpression<BinaryOperator::Rshift>;

// a = b: stores through the parser into the entity on the left.
class AssignExpression : public BinaryExpression
{
public:
    using BinaryExpression::BinaryExpression;
    ExpressionValue evaluate() override;
    QString toString() const override;
};

// a[i]: left is the indexed operand, right the index.
class LeftSquareBracketExpression : public BinaryExpression
{
public:
    using BinaryExpression::BinaryExpression;
    ExpressionValue evaluate() override;
    QString toString() const override;
    Expression *duplicate() const override;
};

// a.b and a->b: right is the member's name node.
class DotExpression : public BinaryExpression
{
public:
    using BinaryExpression::BinaryExpression;
    ExpressionValue evaluate() override;
    QString toString() const override;
    Expression *duplicate() const override;
};

// a.*b
class PtrToMemberExpression : public BinaryExpression
{
public:
    using BinaryExpression::BinaryExpression;
    ExpressionValue evaluate() override;
    QString toString() const override;
    Expression *duplicate() const override;
};

// A fixed value.
class ConstantExpression : public Expression
{
public:
    ConstantExpression(ExpressionParser *parser, const ExpressionValue &value);
    ExpressionValue evaluate() override;
    QString toString() const override;
    Expression *duplicate() const override;

    ExpressionValue value;
};

// The literal nodes the parser makes behave as constants. An integer or character literal:
class IntegerConstantExpression : public ConstantExpression
{
public:
    using ConstantExpression::ConstantExpression;
};

// A floating literal.
class FloatConstantExpression : public ConstantExpression
{
public:
    using ConstantExpression::ConstantExpression;
};

// A string literal, without its quotes.
class StringConstantExpression : public ConstantExpression
{
public:
    using ConstantExpression::ConstantExpression;
};

// A name the parser looks up, unless a placeholder value is bound to it.
class IdentifierExpression : public Expression
{
public:
    IdentifierExpression(ExpressionParser *parser, const QString &name);
    ExpressionValue evaluate() override;
    QString toString() const override;
    void bindIdentifier(const char *name, uint64_t value) override;
    Expression *duplicate() const override;

    QString name;
    uint64_t boundValue = 0;
};

// A name written in parts with "::".
class ScopedIdentifierExpression : public Expression
{
public:
    ScopedIdentifierExpression(ExpressionParser *parser, const QStringList &names);
    ExpressionValue evaluate() override;
    QString toString() const override;
    Expression *duplicate() const override;

    QStringList names;
};

// @name: a register the parser looks up.
class RegisterExpression : public Expression
{
public:
    RegisterExpression(ExpressionParser *parser, const QString &name);
    ExpressionValue evaluate() override;
    QString toString() const override;

    QString name;
};

// &x
class AddressofExpression : public Expression
{
public:
    AddressofExpression(ExpressionParser *parser, ExpressionPtr operand);
    ExpressionValue evaluate() override;
    QString toString() const override;
    void bindIdentifier(const char *name, uint64_t value) override;

    ExpressionPtr operand;
};

// sizeof x or sizeof(type): exactly one of the operand and the type is set.
class SizeofExpression : public Expression
{
public:
    SizeofExpression(ExpressionParser *parser, ExpressionPtr operand);
    SizeofExpression(ExpressionParser *parser, BaseTypePtr type);
    ~SizeofExpression() override;
    ExpressionValue evaluate() override;
    QString toString() const override;
    void bindIdentifier(const char *name, uint64_t value) override;

    ExpressionPtr operand;
    BaseTypePtr type;
};

// (type)operand: the parser decides what the type makes of the value.
class CastExpression : public Expression
{
public:
    CastExpression(ExpressionParser *parser, BaseTypePtr type, ExpressionPtr operand);
    ~CastExpression() override;
    ExpressionValue evaluate() override;
    QString toString() const override;
    void bindIdentifier(const char *name, uint64_t value) override;

    BaseTypePtr type;
    ExpressionPtr operand;
};

// symbolat(x): the symbol at the entity's address.
class SymbolAtExpression : public Expression
{
public:
    SymbolAtExpression(ExpressionParser *parser, ExpressionPtr operand);
    ExpressionValue evaluate() override;
    QString toString() const override;
    void bindIdentifier(const char *name, uint64_t value) override;

    ExpressionPtr operand;
};

// f(a, b): a call the parser makes on the target.
class CallExpression : public Expression
{
public:
    CallExpression(ExpressionParser *parser, ExpressionPtr function, std::vector<ExpressionPtr> arguments);
    ~CallExpression() override;
    ExpressionValue evaluate() override;
    QString toString() const override;

    ExpressionPtr function;
    std::vector<ExpressionPtr> arguments;
};

// addressof("file", line): the code address of a source line.
class AddressofLineExpression : public Expression
{
public:
    AddressofLineExpression(ExpressionParser *parser, const QString &fileName, int line);
    ExpressionValue evaluate() override;
    QString toString() const override;

    QString fileName;
    int line;
};

// a[start:stop]
class ArraySliceExpression : public Expression
{
public:
    ArraySliceExpression(ExpressionParser *parser, ExpressionPtr array, ExpressionPtr start, ExpressionPtr stop);
    ~ArraySliceExpression() override;
    ExpressionValue evaluate() override;
    QString toString() const override;

    ExpressionPtr array;
    ExpressionPtr start;
    ExpressionPtr stop;
};

// first@count: count objects of first's type in memory from first on, as one array.
class ArtificialArrayExpression : public Expression
{
public:
    ArtificialArrayExpression(ExpressionParser *parser, ExpressionPtr first, ExpressionPtr count);
    ExpressionValue evaluate() override;
    QString toString() const override;

    ExpressionPtr first;
    ExpressionPtr count;
};
