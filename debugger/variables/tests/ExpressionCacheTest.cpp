// Register pseudo-variables and the cache of parsed expressions with its failure messages.
#include "CStyleLexer.h"
#include "Expression.h"
#include "MemorySnapshotEvaluator.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Knows the register "r5" and keeps the messages it is given.
class CachingSnapshot : public MemorySnapshotEvaluator
{
public:
    explicit CachingSnapshot(Lexer *lexer) : MemorySnapshotEvaluator(nullptr, lexer) {}
    uint32_t registerNumber(const QString &name) override
    {
        if (name == QLatin1String("r5"))
            return 5;
        // Other names go to the base lookup, which lets "q9" below fail as an unknown register.
        return DebugExpressionParser::registerNumber(name);
    }
    void outputMessage(const QString &text) override { messages << text; }
    QStringList messages;
};

TEST(ExpressionCacheTest, RegistersAndParsedTexts)
{
    CStyleLexer lexer;
    CachingSnapshot evaluator(&lexer);
    try {
        evaluator.lookupRegister(QStringLiteral("q9"));
        // Reached only if the lookup returns instead of throwing.
        ADD_FAILURE();
    } catch (const ParserException &e) {
        EXPECT_EQ(e.text(), QStringLiteral("unknown register"));
    }
    // The static cast checks nothing at run time; the kind is verified on the next line. For a
    // register the address field holds its number, here 5.
    auto r5 = std::static_pointer_cast<VarInfo>(evaluator.lookupRegister(QStringLiteral("r5")));
    EXPECT_EQ(r5->kind, int(DebugMarkerType::Register));
    EXPECT_EQ(r5->address, 5u);
    EXPECT_EQ(evaluator.typeName(r5->entry), QStringLiteral("unsigned int"));
    // A variable a caller still holds outlives the evaluator's own list; the cache does not.
    Expression *held = evaluator.parseCached(QStringLiteral("@r5"), nullptr, false);
    ASSERT_NE(held, nullptr);
    evaluator.clearTemporaries();
    EXPECT_EQ(r5->address, 5u);
    EXPECT_EQ(evaluator.typeName(r5->entry), QStringLiteral("unsigned int")) << "base types stay";
    // The text is parsed anew after the clearing. The old pointer is not compared, as a new
    // expression may get the same address.
    EXPECT_NE(evaluator.parseCached(QStringLiteral("@r5"), nullptr, false), nullptr);

    EXPECT_EQ(evaluator.parseCached(QString(), nullptr, false), nullptr);
    Expression *sum = evaluator.parseCached(QStringLiteral("1+2"), nullptr, false);
    ASSERT_NE(sum, nullptr);
    // The same pointer coming back shows that the second call was served from the cache.
    EXPECT_EQ(evaluator.parseCached(QStringLiteral("1+2"), nullptr, false), sum);
    EXPECT_EQ(sum->evaluate().toUnsigned(), 3u);
    EXPECT_EQ(evaluator.parseCached(QStringLiteral("1 +"), nullptr, false), nullptr);
    EXPECT_EQ(evaluator.parseCached(QStringLiteral("1 +"), nullptr, true), nullptr);
    EXPECT_EQ(evaluator.parseCached(QStringLiteral("1 +"), nullptr, false), nullptr);
    // Three failing calls leave two messages, so a repeated failure is not reported every time.
    // The size is asserted first because the next line indexes the list. That its first message
    // concerns "1 +" also shows that the empty text and the successful parses before it reported
    // nothing.
    ASSERT_EQ(evaluator.messages.size(), 2);
    EXPECT_TRUE(evaluator.messages[0].startsWith(QLatin1String("parsing 1 + caused exception ")));
}

} // namespace
