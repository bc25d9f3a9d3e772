// Breakpoint conditions derived from expression trees: objects in memory and registers, compared
// values under masks, negated ranges, the separators && and ||, and each refusal.
#include "BreakpointCondition.h"
#include "DebuggerBreakpointFailure.h"

#include "base/link/Expression.h"
#include "base/link/ExpressionValue.h"
#include "debugger/expressions/DebugMarkerType.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The null first argument leaves the node without whatever its creator would normally pass there;
// the conditions are derived from the tree alone.
ExpressionPtr constant(const ExpressionValue &value)
{
    return std::make_unique<ConstantExpression>(nullptr, value);
}

// Unsigned and 4 bytes wide unless told otherwise, like the constants the comparisons are made
// with.
ExpressionPtr number(uint64_t value, int size = 4)
{
    return constant(ExpressionValue::makeUnsigned(value, size));
}

// An entity the conditions only ask for its place.
struct Located : DebugMarkerType {
    // The overrides return empty values because they exist just to make the type concrete; kind,
    // address, offset and size are set as plain fields.
    ExpressionValue value() override { return ExpressionValue(); }
    void setLocation(const QString &) override {}
    QString registerText(int32_t) override { return QString(); }
};

// An object of the marker kind at the address (its offset added), of the size.
ExpressionPtr object(uint64_t address, int size, int kind = DebugMarkerType::DataSpace, int offset = 0)
{
    // Shared ownership: the marker reference inside the constant keeps the entity alive after this
    // function returns.
    auto marker = std::make_shared<Located>();
    marker->kind = kind;
    marker->address = address;
    marker->offset = offset;
    marker->size = size;
    return constant(ExpressionValue(MarkerReference(marker)));
}

// Takes both operands over, so a tree passed in with std::move is empty afterwards.
template <typename Node>
ExpressionPtr binary(ExpressionPtr left, ExpressionPtr right)
{
    return std::make_unique<Node>(nullptr, std::move(left), std::move(right));
}

ExpressionPtr negated(ExpressionPtr operand)
{
    return std::make_unique<LogicalNotExpression>(nullptr, std::move(operand));
}

// Collects into a fresh list for each call, so conditions of one tree never mix with those of
// another.
std::vector<BreakpointCondition> conditionsOf(const ExpressionPtr &tree)
{
    std::vector<BreakpointCondition> list;
    collectBreakpointConditions(tree.get(), list);
    return list;
}

// Returns the message of the refusal, or "accepted" when nothing was thrown, so a missing refusal
// shows up as a text mismatch. Exceptions of other types are not caught and fail the test.
std::string failureOf(const ExpressionPtr &tree)
{
    try {
        conditionsOf(tree);
    } catch (const DebuggerBreakpointFailure &failure) {
        return failure.message;
    }
    return "accepted";
}

// Lies outside the unnamed namespace's helpers in use but inside it in scope; as a 64-bit constant
// it compares with the condition's address without conversion.
const uint64_t x = 0x20000010;

} // namespace

TEST(BreakpointConditionTest, ObjectsComparisonsAndMasksGiveOneConditionEach)
{
    // The expected fields follow the order of BreakpointCondition, with `kind` as a plain int that
    // has to match the enumerator's number, such as 2 for Equal.
    struct Case {
        const char *what;
        ExpressionPtr tree;
        int kind;
        bool isRegister;
        uint64_t address;
        uint32_t size, value, mask;
    };
    // Places are worked out by marker kind. In data space the offset is added, so x + 6 gives
    // 0x20000016; a computed object keeps 0x1234 and its offset of 8 is left out; for a register
    // the address is the register's number. A bare number is itself an address and watches one
    // byte there. The floating constant is compared by its bits: 1.5 as a 4-byte float is
    // 0x3FC00000.
    Case cases[] = {
        {"x", object(x, 4), 0, false, x, 4, 0, 0xFFFFFFFF},
        {"x == 5", binary<EqExpression>(object(x, 4), number(5)), 2, false, x, 4, 5, 0xFFFFFFFF},
        {"(x & 0xff) == 5", binary<EqExpression>(binary<BitAndExpression>(object(x, 4), number(0xff)), number(5)), 2,
         false, x, 4, 5, 0xff},
        {"x != 5", binary<NeExpression>(object(x, 4), number(5)), 3, false, x, 4, 5, 0xFFFFFFFF},
        {"x >= 5", binary<GeExpression>(object(x, 4), number(5)), 4, false, x, 4, 5, 0xFFFFFFFF},
        {"x <= 5", binary<LeExpression>(object(x, 4), number(5)), 5, false, x, 4, 5, 0xFFFFFFFF},
        {"x > 5", binary<GtExpression>(object(x, 4), number(5)), 6, false, x, 4, 5, 0xFFFFFFFF},
        {"x < 5", binary<LtExpression>(object(x, 4), number(5)), 7, false, x, 4, 5, 0xFFFFFFFF},
        {"!x", negated(object(x, 4)), 1, false, x, 4, 0, 0xFFFFFFFF},
        {"0x20000000", number(0x20000000), 0, false, 0x20000000, 1, 0, 0xFFFFFFFF},
        {"s.b (base plus offset)", object(x, 2, DebugMarkerType::DataSpace, 6), 0, false, x + 6, 2, 0, 0xFFFFFFFF},
        {"r4", object(4, 4, DebugMarkerType::Register), 0, true, 4, 4, 0, 0xFFFFFFFF},
        {"computed", object(0x1234, 4, DebugMarkerType::Computed, 8), 0, false, 0x1234, 4, 0, 0xFFFFFFFF},
        {"f == 1.5f (bit pattern)", binary<EqExpression>(object(x, 4), constant(ExpressionValue::makeFloating(4, 1.5))),
         2, false, x, 4, 0x3FC00000, 0xFFFFFFFF},
    };
    // By reference, since each case owns its tree and cannot be copied.
    for (const Case &c : cases) {
        const std::vector<BreakpointCondition> list = conditionsOf(c.tree);
        // ASSERT stops the test here, because front() on an empty list below would be undefined.
        ASSERT_EQ(list.size(), 1u) << c.what;
        const BreakpointCondition &got = list.front();
        EXPECT_EQ(got.kind, c.kind) << c.what;
        EXPECT_EQ(got.isRegister, c.isRegister) << c.what;
        EXPECT_EQ(got.address, c.address) << c.what;
        EXPECT_EQ(got.size, c.size) << c.what;
        EXPECT_EQ(got.value, c.value) << c.what;
        EXPECT_EQ(got.mask, c.mask) << c.what;
    }
}

TEST(BreakpointConditionTest, AndAndOrOnlySeparateConditionsInTheirOrder)
{
    const uint64_t y = 0x20000020, z = 0x20000030;
    for (const bool useOr : {false, true}) {
        // Both separators give the same list: the conditions do not record whether they were
        // joined by && or ||.
        ExpressionPtr tree = useOr ? binary<LogicalOrExpression>(object(x, 4), object(y, 2))
                                   : binary<LogicalAndExpression>(object(x, 4), object(y, 2));
        const std::vector<BreakpointCondition> list = conditionsOf(tree);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].address, x);
        EXPECT_EQ(list[1].address, y);
        EXPECT_EQ(list[1].kind, 0);
    }
    // x || y == 1 && !z
    ExpressionPtr either = binary<LogicalOrExpression>(object(x, 4), binary<EqExpression>(object(y, 4), number(1)));
    // Built as (x || y == 1) && !z, nested on the left, and still flattened to x, y, z in reading
    // order.
    const ExpressionPtr chain = binary<LogicalAndExpression>(std::move(either), negated(object(z, 1)));
    const std::vector<BreakpointCondition> list = conditionsOf(chain);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].address, x);
    // Kind 2 is Equal for y == 1, and kind 1 is OutsideRange for !z.
    EXPECT_EQ(list[1].kind, 2);
    EXPECT_EQ(list[2].kind, 1);
    EXPECT_EQ(list[2].address, z);
}

TEST(BreakpointConditionTest, EachRefusalNamesWhatIsMissing)
{
    // The left side of a comparison has to be an object, so 5 == 5 is refused although a bare
    // number is accepted as an address. Negation turns a range inside out but has no meaning here
    // for a comparison. In the last case x alone would be accepted, yet the part after && refuses
    // the whole expression.
    const std::pair<ExpressionPtr, const char *> refused[] = {
        {binary<EqExpression>(binary<BitAndExpression>(object(x, 4), object(x + 4, 4)), number(5)),
         "Constant required for rhs of mask"},
        {binary<EqExpression>(object(x, 4), object(x + 4, 4)), "Constant required for rhs"},
        {binary<EqExpression>(number(5), number(5)), "Symbol required for lhs"},
        {negated(binary<EqExpression>(object(x, 4), number(5))), "! only applicable to range expressions"},
        {constant(ExpressionValue(true)), "Expression has no address"},
        {constant(ExpressionValue::makeFloating(8, 1.5)), "Expression has no address"},
        {constant(ExpressionValue()), "Expression has no address"},
        {binary<LogicalAndExpression>(object(x, 4), constant(ExpressionValue(true))), "Expression has no address"},
    };
    // The tree's own text is added to a mismatch, as the same message is expected from several
    // trees.
    for (const auto &[tree, failure] : refused)
        EXPECT_EQ(failureOf(tree), failure) << tree->toString().toStdString();
}
