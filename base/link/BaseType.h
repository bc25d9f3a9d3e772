#pragma once
// The types a cast or "sizeof(" type ")" names: built-in arithmetic types, names the symbol source
// resolves, inline structures and register layouts, pointers and arrays. Each owns what it refers to.
#include <QString>
#include <memory>
#include <vector>

class Expression;

class BaseType
{
public:
    virtual QString toString() const = 0;
    virtual ~BaseType();
};

using BaseTypePtr = std::unique_ptr<BaseType>;

// char, short, int, long, long long, float or double, perhaps unsigned.
class SimpleType : public BaseType
{
public:
    enum Kind { Char = 0, Short = 1, Int = 2, Long = 3, LongLong = 4, Float = 5, Double = 6 };
    SimpleType(int kind, bool isUnsigned) : kind(kind), isUnsigned(isUnsigned) {}
    QString toString() const override;

    int kind;
    bool isUnsigned;
};

// A type name as written ("T", "ns::T", "struct S"), resolved by the parser's symbol source.
class UserType : public BaseType
{
public:
    explicit UserType(const QString &name) : name(name) {}
    QString toString() const override;

    QString name;
};

// One field of an inline structure; an empty name is an unnamed field, bit size 0 no bit field.
struct StructField
{
    QString name;
    BaseTypePtr type;
    int bitSize = 0;
};

// struct { ... } written inline in a cast.
class StructType : public BaseType
{
public:
    QString toString() const override;

    std::vector<StructField> fields;
};

// One named bit range of an inline register layout; a name written as a string keeps its quotes.
struct RegisterField
{
    QString name;
    int bitOffset = 0;
    int bitSize = 0;
};

// register SIZE NAME OFFSET BITS ... ; written inline in a cast.
class RegisterType : public BaseType
{
public:
    QString toString() const override;

    int size = 0;
    std::vector<RegisterField> fields;
};

// T[dimension]; the dimension is an expression over the parser that read it.
class ArrayType : public BaseType
{
public:
    ArrayType(BaseTypePtr elementType, std::unique_ptr<Expression> dimension);
    ~ArrayType() override;
    QString toString() const override;

    BaseTypePtr elementType;
    std::unique_ptr<Expression> dimension;
};

// T*
class PointerType : public BaseType
{
public:
    explicit PointerType(BaseTypePtr targetType) : targetType(std::move(targetType)) {}
    QString toString() const override;

    BaseTypePtr targetType;
};
