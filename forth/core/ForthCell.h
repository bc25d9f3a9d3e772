#pragma once
// The value that the Forth stacks, literals and data regions hold: an integer, a float, a text, a
// data address (a region and a cell offset), an execution token, or a cleared cell. Copied by value;
// the text is shared by reference counting.
#include <QString>
#include <QtGlobal>

#include <utility>

class PMemory;
class pcode;

class ForthCell
{
public:
    enum Kind : qint32 { Empty = 0, DataAddress = 1, CodeAddress = 2, Integer = 3, Float = 4, String = 6 };

    ForthCell() = default;
    ForthCell(qint32 integer) : value(integer), kind(Integer) {}
    ForthCell(qint64 integer) : value(integer), kind(Integer) {}
    ForthCell(double number) : real(number), kind(Float) {}
    ForthCell(const QString &text) : kind(String), text(text) {}
    ForthCell(const ForthCell &) = default;
    ForthCell(ForthCell &&) = default;
    ForthCell &operator=(ForthCell &&) = default;
    // Only a text cell holds a text, so copying between cells of the other kinds, as nearly every
    // word does, leaves the texts alone.
    ForthCell &operator=(const ForthCell &other)
    {
        region = other.region;
        value = other.value;
        real = other.real;
        word = other.word;
        kind = other.kind;
        if (!(text.isNull() && other.text.isNull()))
            text = other.text;
        return *this;
    }
    // Exchanges every part of the two cells, building no cell in between.
    void swap(ForthCell &other) noexcept
    {
        std::swap(region, other.region);
        std::swap(value, other.value);
        std::swap(real, other.real);
        std::swap(word, other.word);
        std::swap(kind, other.kind);
        text.swap(other.text);
    }
    static ForthCell dataAddress(PMemory *region, qint64 offset);
    static ForthCell codeAddress(pcode *word);

    bool isDataAddress() const { return kind == DataAddress; }
    bool isCodeAddress() const { return kind == CodeAddress; }
    bool isInteger() const { return kind == Integer; }
    // Each throws naming what it wanted when the cell is of another kind: -9 for the addresses,
    // -24 for the others.
    PMemory *asRegion() const;
    pcode *asWord() const;
    qint64 asInteger() const;
    double asFloat() const;
    QString asString() const;

    // Integers with integers and a data address moved by an integer; subtracting two addresses of one
    // region gives their distance. Any other pairing throws -24 "invalid operand combination".
    ForthCell add(const ForthCell &b) const;
    ForthCell subtract(const ForthCell &b) const;
    // Only integers and data addresses can be equal; never throws.
    bool equals(const ForthCell &b) const;
    bool differs(const ForthCell &b) const { return !equals(b); }
    // Integers with integers, or an address's offset with an integer; otherwise -24.
    ForthCell bitAnd(const ForthCell &b) const;
    ForthCell bitOr(const ForthCell &b) const;
    ForthCell bitXor(const ForthCell &b) const;
    // Integers only (-24 "unrelocated literal required"); a zero divisor throws -10.
    ForthCell multiply(const ForthCell &b) const;
    ForthCell divide(const ForthCell &b) const;
    ForthCell remainder(const ForthCell &b) const;
    // Integers, or two addresses of one region; otherwise -24 "invalid operand combination".
    bool greaterThan(const ForthCell &b) const;
    bool lessThan(const ForthCell &b) const;
    bool notLessThan(const ForthCell &b) const { return !lessThan(b); }

    // How the cell prints: always decimal, with the address kinds named after their target.
    QString toText() const;

    // The operations' rules for two integers, which the words also apply in place to integers on
    // the stack: sums, differences and products wrap, as the dialect's cells do.
    static qint64 integerAdd(qint64 a, qint64 b) { return qint64(quint64(a) + quint64(b)); }
    static qint64 integerSubtract(qint64 a, qint64 b) { return qint64(quint64(a) - quint64(b)); }
    static qint64 integerMultiply(qint64 a, qint64 b) { return qint64(quint64(a) * quint64(b)); }
    static qint64 integerAnd(qint64 a, qint64 b) { return a & b; }
    static qint64 integerOr(qint64 a, qint64 b) { return a | b; }
    static qint64 integerXor(qint64 a, qint64 b) { return a ^ b; }
    // A zero divisor throws -10.
    static qint64 integerDivide(qint64 a, qint64 b);
    static qint64 integerRemainder(qint64 a, qint64 b);
    static bool integerEquals(qint64 a, qint64 b) { return a == b; }
    static bool integerDiffers(qint64 a, qint64 b) { return a != b; }
    static bool integerLessThan(qint64 a, qint64 b) { return a < b; }
    static bool integerGreaterThan(qint64 a, qint64 b) { return a > b; }
    static bool integerNotLessThan(qint64 a, qint64 b) { return a >= b; }

    PMemory *region = nullptr;
    qint64 value = 0;
    double real = 0;
    pcode *word = nullptr;
    qint32 kind = Empty;
    QString text;

private:
    template <typename Operation> ForthCell bitwise(const ForthCell &b, Operation operation) const;
    // The signed order of the two cells: <0, 0 or >0.
    int compare(const ForthCell &b) const;
};
