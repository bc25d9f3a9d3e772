#include "ESTestContext.h"
#include "script/ESException.h"
#include "script/ESMemberDescriptor.h"

#include <gtest/gtest.h>

namespace {

// A host class as other subsystems write them: a holder object with numbered members.
class HostClass : public ESClass
{
public:
    HostClass() : ESClass("Host") {}

    ESObjectRecord *install(ESContext *context) override
    {
        ESObjectRecord *holder = ESClass::install(context);
        static const struct {
            const char *name, *qualified;
            int length;
        } members[] = {{"argc", "Host.argc", 3}, {"nothing", "Host.nothing", 0}, {"last", "Host.last", 2}};
        for (int i = 0; i < 3; ++i) {
            ESMemberDescriptor d;
            esDefineBuiltinMember(&d, members[i].name, members[i].qualified, members[i].length, 0, i,
                                  i == 0 ? "counts its arguments" : nullptr);
            context->newBuiltinFunction(holder, &d, context->functionPrototype, this);
        }
        return holder;
    }

    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv) override
    {
        switch (function->memberId) {
        case 0:
            argv[0] = esNumberValue(argc);
            return;
        case 1:
            argv[0] = ESContext::stringValue(QStringLiteral("done"));
            return;
        case 2:
            argv[0] = ESContext::stringValue(context->toString(esArgument(argc, argv, 1)));
            return;
        default:
            context->throwPlainError(QStringLiteral("bad signature in builtin call"));
        }
    }
};

} // namespace

TEST(ESNameTest, IndexNamesAreTheInternedTexts)
{
    EXPECT_EQ(esIndexName(5), esInternName(QStringLiteral("5")));
    EXPECT_EQ(esIndexName(1023), esInternName(QStringLiteral("1023")));
    EXPECT_EQ(esIndexName(2000), esInternName(QStringLiteral("2000")));
    ESName *n = esInternName(QStringLiteral("someName"));
    EXPECT_EQ(esNameAt(n->index), n);
    EXPECT_EQ(n->text, QStringLiteral("someName"));
}

TEST(ESObjectTest, PropertyVectorKeepsPositions)
{
    ESTestContext t;
    ESObjectRecord *o = t.c->newPlainObject();
    ESName *a = esInternName(QStringLiteral("a")), *b = esInternName(QStringLiteral("b"));
    const ESValue one = esNumberValue(1), two = esNumberValue(2);
    t.c->put(o, 0, a, &one);
    t.c->put(o, 0, b, &two);
    EXPECT_TRUE(t.c->deleteProperty(o, a));
    EXPECT_TRUE(t.c->deleteProperty(o, a)) << "an absent name deletes too";
    t.c->put(o, 0, a, &two);
    ASSERT_EQ(o->properties.size(), 3u);
    EXPECT_EQ(o->properties[0].name, nullptr);
    EXPECT_EQ(o->properties[1].name, b);
    EXPECT_EQ(o->properties[2].name, a);

    o->properties[1].attributes = ESAttribute::ReadOnly | ESAttribute::DontDelete;
    t.c->put(o, 0, b, &one);
    EXPECT_EQ(t.c->get(o, b).number, 2.0) << "a read-only property keeps its value";
    EXPECT_FALSE(t.c->deleteProperty(o, b));
}

TEST(ESObjectTest, PrototypeChainReadsAndOwnWrites)
{
    ESTestContext t;
    ESObjectRecord *base = t.c->newPlainObject();
    ESObjectRecord *derived = t.c->newObject(base, base->esClass);
    ESName *k = esInternName(QStringLiteral("k"));
    const ESValue one = esNumberValue(1), two = esNumberValue(2);
    t.c->put(base, 0, k, &one);
    EXPECT_EQ(t.c->get(derived, k).number, 1.0);
    EXPECT_TRUE(t.c->hasProperty(derived, k));
    EXPECT_FALSE(t.c->hasOwnProperty(derived, k));
    t.c->put(derived, 0, k, &two);
    EXPECT_EQ(t.c->get(derived, k).number, 2.0);
    EXPECT_EQ(t.c->get(base, k).number, 1.0);
    EXPECT_TRUE(t.c->isPrototypeOf(base, esObjectValue(derived)));
    EXPECT_FALSE(t.c->isPrototypeOf(derived, esObjectValue(derived)));
    EXPECT_TRUE(t.c->propertyIsEnumerable(derived, k));
    EXPECT_TRUE(t.c->get(derived, esInternName(QStringLiteral("absent"))).isUndefined());
}

TEST(ESObjectTest, ArraysForHostCode)
{
    ESTestContext t;
    const ESValue values[] = {esNumberValue(256), esNumberValue(-1)};
    int count = -1;
    std::unique_ptr<uint8_t[]> bytes(t.c->toByteArray(esObjectValue(t.c->newArray(2, values)), &count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(t.c->toByteArray(esObjectValue(t.c->newArray(0, nullptr)), &count), nullptr);
    EXPECT_EQ(count, 0);

    const uint32_t words[] = {1, 4294967295u};
    std::unique_ptr<int32_t[]> ints(t.c->toInt32Array(esObjectValue(t.c->newUint32Array(words, 2)), &count));
    EXPECT_EQ(ints[1], -1);
    EXPECT_EQ(t.c->toStringList(esObjectValue(t.c->newStringArray({QStringLiteral("a"), QStringLiteral("b")}))),
              QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    // A length past the signed range reads as no elements rather than a negative count.
    const ESValue huge = t.evaluate(QStringLiteral("var h = [1]; h.length = 4294967295; h")).value;
    EXPECT_EQ(t.c->toUint32Array(huge, &count), nullptr);
    EXPECT_EQ(count, 0);
    try {
        t.c->toUint16Array(esNumberValue(1), &count);
        ADD_FAILURE() << "no error for a number";
    } catch (const ESException &e) {
        EXPECT_EQ(t.errorText(e.value), QStringLiteral("Error: array argument expected"));
    }
}

TEST(ESClassTest, HostClassMembersAreCalledWithPaddedArguments)
{
    ESTestContext t;
    HostClass host;
    host.install(t.c);
    EXPECT_EQ(t.run(QStringLiteral("Host.argc(1)")), QStringLiteral("3")) << "padded to the declared length";
    EXPECT_EQ(t.run(QStringLiteral("Host.argc(1, 2, 3, 4)")), QStringLiteral("4"));
    EXPECT_EQ(t.run(QStringLiteral("Host.nothing()")), QStringLiteral("done"));
    EXPECT_EQ(t.run(QStringLiteral("Host.last(1)")), QStringLiteral("undefined"));
    EXPECT_EQ(t.run(QStringLiteral("Host.argc.length + Host.nothing.length")), QStringLiteral("3"));
    EXPECT_EQ(t.run(QStringLiteral("Host.argc.help")), QStringLiteral("counts its arguments"));
    EXPECT_EQ(t.run(QStringLiteral("typeof Host.nothing.help")), QStringLiteral("undefined"));
    EXPECT_EQ(t.run(QStringLiteral("new Host.argc()")), QStringLiteral("TypeError: new must be given a constructor object"));
    EXPECT_EQ(t.run(QStringLiteral("new Host()")), QStringLiteral("TypeError: new must be given a constructor object"));
}

TEST(ESObjectTest, LargeObjectsFindTheirPropertiesAfterDeletes)
{
    ESTestContext t;
    EXPECT_EQ(t.run(QStringLiteral("var o = {}; for (var i = 0; i < 200; i++) o[\"p\" + i] = i;"
                                   "delete o.p3; delete o.p150; var before = typeof o.p3;"
                                   "o.p3 = \"again\"; before + o.p3 + o.p150 + o.p199 + o.p0")),
              QStringLiteral("undefinedagainundefined1990"));
    std::vector<ESValue> many(5000, esNumberValue(7));
    ESObjectRecord *a = t.c->newArray(int(many.size()), many.data());
    EXPECT_EQ(t.c->numberValue(t.c->get(a, esNames().length)), 5000);
    EXPECT_EQ(t.c->numberValue(t.c->get(a, esIndexName(4999))), 7);
    EXPECT_TRUE(t.c->deleteIndex(a, 10));
    EXPECT_FALSE(t.c->hasOwnProperty(a, esIndexName(10)));
    EXPECT_TRUE(t.c->hasOwnProperty(a, esIndexName(11)));
}
