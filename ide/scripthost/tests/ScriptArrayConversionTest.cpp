// Register values handed back by a script: numbers as 32-bit values, byte arrays as little-endian numbers.
#include <script/tests/ESTestContext.h>
#include <scripthost/ScriptArrayConversion.h>

#include <script/ESCompletion.h>

#include <gtest/gtest.h>

TEST(ScriptArrayConversion, NumbersAndByteArraysBecomeUnsignedValues)
{
    ESTestContext context;
    // One array holds each kind of element, so that a skipped one is also shown not to shift those
    // after it.
    const ESCompletion values = context.evaluate("[-1, 0x12345678, [0x78, 0x56, 0x34, 0x12, 0xf0, 0xde, 0xbc, 0x9a], [],"
                                                 " 'text', 7.9]");
    ASSERT_EQ(values.status, ESCompletion::Normal);
    // Seven values are asked of six elements, so the last index lies past the end.
    const std::unique_ptr<uint64_t[]> converted = scriptArrayToUInt64(context.c, values.value, 7);
    EXPECT_EQ(converted[0], 0xffffffffu) << "the 32-bit value, widened without its sign";
    EXPECT_EQ(converted[1], 0x12345678u);
    // The lowest byte comes first: 0x78 fills bits 0 to 7 and 0x9a the top eight.
    EXPECT_EQ(converted[2], 0x9abcdef012345678u);
    EXPECT_EQ(converted[3], 0u) << "an empty byte array";
    EXPECT_EQ(converted[4], 0u) << "neither a number nor an array";
    EXPECT_EQ(converted[5], 7u);
    EXPECT_EQ(converted[6], 0u) << "past the end of the array";

    // An empty object is still an object, so it goes to the byte conversion and is refused there,
    // whereas 'text' above is passed over.
    const ESCompletion objects = context.evaluate("[{}]");
    EXPECT_ANY_THROW(scriptArrayToUInt64(context.c, objects.value, 1)) << "an object that is not an array";
}
