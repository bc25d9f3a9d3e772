#pragma once
// Arithmetic, bitwise, comparison and float words on typed cells: each applies a cell operation,
// which throws -24 for kinds it has no rule for. Flags are integers: true is 1, except for < and
// WITHIN, whose true is -1.
#include "ForthWord.h"

#include <forth/core/ForthCell.h>
#include <forth/core/PFusedOperation.h>

#include <cmath>

// ( x1 x2 -- x3 ): the operation of x1 with x2; two integers take the integer rule in place.
template <ForthCell (ForthCell::*operation)(const ForthCell &) const, qint64 (*integerOperation)(qint64, qint64)>
class BinaryWord : public pcode, public FusibleWord
{
public:
    void execute(ForthInterpreter &forth) override;
    // An integer literal or I before it.
    FusedItem *fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const override;
};

// ( x1 -- x2 ): the operation of x1 with a fixed integer.
template <ForthCell (ForthCell::*operation)(const ForthCell &) const, qint64 (*integerOperation)(qint64, qint64),
          qint64 operand>
class ImmediateOperandWord : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// ( x1 x2 -- flag ): the test of x1 against x2, or of x1 against 0 when the word takes one cell.
template <bool (ForthCell::*test)(const ForthCell &) const, bool (*integerTest)(qint64, qint64), qint64 truth,
          bool againstZero>
class ComparisonWord : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
    static qint64 integerFlag(qint64 x1, qint64 x2) { return integerTest(x1, x2) ? truth : qint64(0); }
};

// A test of two cells, which an integer pushed just before it may run with as one item.
template <bool (ForthCell::*test)(const ForthCell &) const, bool (*integerTest)(qint64, qint64), qint64 truth>
class BinaryComparisonWord : public ComparisonWord<test, integerTest, truth, false>, public FusibleWord
{
public:
    FusedItem *fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const override;
};

// ( r -- r' ): a function of a float.
template <double (*function)(double)> class FloatWord : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PPlus : public BinaryWord<&ForthCell::add, &ForthCell::integerAdd> {};
class PMinus : public BinaryWord<&ForthCell::subtract, &ForthCell::integerSubtract> {};
class PStar : public BinaryWord<&ForthCell::multiply, &ForthCell::integerMultiply> {};
class PSlash : public BinaryWord<&ForthCell::divide, &ForthCell::integerDivide> {};
class PMod : public BinaryWord<&ForthCell::remainder, &ForthCell::integerRemainder> {};
class PAnd : public BinaryWord<&ForthCell::bitAnd, &ForthCell::integerAnd> {};
class POr : public BinaryWord<&ForthCell::bitOr, &ForthCell::integerOr> {};
class PXor : public BinaryWord<&ForthCell::bitXor, &ForthCell::integerXor> {};
class POnePlus : public ImmediateOperandWord<&ForthCell::add, &ForthCell::integerAdd, 1> {};
class POneMinus : public ImmediateOperandWord<&ForthCell::subtract, &ForthCell::integerSubtract, 1> {};
class PTwoStar : public ImmediateOperandWord<&ForthCell::multiply, &ForthCell::integerMultiply, 2> {};
class PInvert : public ImmediateOperandWord<&ForthCell::bitXor, &ForthCell::integerXor, -1> {};
class PEquals : public BinaryComparisonWord<&ForthCell::equals, &ForthCell::integerEquals, 1> {};
class PNotEquals : public BinaryComparisonWord<&ForthCell::differs, &ForthCell::integerDiffers, 1> {};
class PLessThan : public BinaryComparisonWord<&ForthCell::lessThan, &ForthCell::integerLessThan, -1> {};
class PGreaterThan : public BinaryComparisonWord<&ForthCell::greaterThan, &ForthCell::integerGreaterThan, 1> {};
class PGreaterEqual : public BinaryComparisonWord<&ForthCell::notLessThan, &ForthCell::integerNotLessThan, 1> {};
class PZeroEquals : public ComparisonWord<&ForthCell::equals, &ForthCell::integerEquals, 1, true> {};
class PZeroNotEquals : public ComparisonWord<&ForthCell::differs, &ForthCell::integerDiffers, 1, true> {};
class PZeroLess : public ComparisonWord<&ForthCell::lessThan, &ForthCell::integerLessThan, 1, true> {};
class PZeroGreater : public ComparisonWord<&ForthCell::greaterThan, &ForthCell::integerGreaterThan, 1, true> {};
class PZeroGreaterEqual : public ComparisonWord<&ForthCell::notLessThan, &ForthCell::integerNotLessThan, 1, true> {};
class PFSin : public FloatWord<&std::sin> {};
class PFCos : public FloatWord<&std::cos> {};
class PFTan : public FloatWord<&std::tan> {};
class PFloor : public FloatWord<&std::floor> {};

// ( i1 i2 -- rem quot ).
class PSlashMod : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// ( i1 i2 i3 -- quot ) and ( i1 i2 i3 -- rem quot ): the 64-bit product divided.
class PStarSlash : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PStarSlashMod : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PNegate : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PAbs : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PMin : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PMax : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Shifts by the count modulo 64; RSHIFT fills with zeros, 2/ keeps the sign.
class PLShift : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PRShift : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PTwoSlash : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PUGreaterThan : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PULessThan : public UnimplementedWord
{
};

class PWithin : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};
