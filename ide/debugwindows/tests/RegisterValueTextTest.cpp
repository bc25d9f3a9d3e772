// The registers window's value texts and register paths, and the view state's session element.
#include <gui/lists/RegisterValueText.h>
#include <debugwindows/RegistersWindow.h>
#include <debugwindows/RegisterWindowState.h>

#include <QDomDocument>
#include <gtest/gtest.h>

// Checks the functions that turn raw register bits into text and back, the rules for CPU group
// names and register paths, and the XML element that stores a register view's state. The value
// tests pass plain uint64_t bit patterns, so floating cases are written as the hexadecimal of
// their encoding. The last test writes a state with toElement and reads it back with fromElement,
// then probes the reader with an element of another tag.
TEST(RegisterValueText, FormatsRegistersAndBitFields)
{
    struct Case
    {
        // Raw bits. A register gives its size in bytes and bits 0; a bit field gives its width in
        // bits.
        uint64_t value;
        uint32_t size, bits;
        int format;
        bool isFloat, separator;
        const char *text;
    };
    // The size fixes the digit count: one byte in binary has eight digits, and two bytes in octal
    // have the leading 0 plus six digits, so 8 gives 0000010.
    const Case cases[] = {
        {0x1F, 4, 0, Hexadecimal, false, false, "0x0000001f"},
        {0x1F, 4, 0, Hexadecimal, false, true, "0x0000'001f"},
        {0x5, 1, 0, Binary, false, false, "0b00000101"},
        {0xF, 4, 0, Binary, false, true, "0b0000'0000'0000'0000'0000'0000'0000'1111"},
        {8, 2, 0, Octal, false, false, "0000010"},
        {0xFFFFFFFF, 4, 0, Decimal, false, false, "-1"},
        {0xFFFFFFFF, 4, 0, Unsigned, false, false, "4294967295"},
        {1234567, 4, 0, Unsigned, false, true, "1'234'567"},
        {0x3FC00000, 4, 0, Decimal, true, false, "1.5"},
        {0x7F800000, 4, 0, Decimal, true, false, "Inf"},
        {'A', 4, 0, Ascii, false, false, "A"},
        {7, 4, 0, Ascii, false, false, "\\u0007"},
        // Bit fields: their own width, unsigned, never grouped.
        {5, 0, 3, Hexadecimal, false, true, "0x5"},
        {5, 0, 3, Binary, false, true, "0b101"},
        {7, 0, 3, Decimal, false, false, "7"},
        {3, 0, 5, Octal, false, false, "03"},
        {3, 1, 0, Octal, false, false, "0003"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatRegisterValue(c.value, c.size, c.bits, c.format, c.isFloat, c.separator), c.text)
            << c.text;
}

TEST(RegisterValueText, ParsesTypedTextAndReplacesFieldBits)
{
    EXPECT_EQ(parseRegisterText("0x10", 4, Hexadecimal, false), 16u);
    // The 0b prefix decides the base, although the format passed is Decimal.
    EXPECT_EQ(parseRegisterText("0b101", 4, Decimal, false), 5u);
    EXPECT_EQ(parseRegisterText("1'000", 4, Unsigned, false), 1000u);
    EXPECT_EQ(parseRegisterText("1.5", 4, Decimal, true), 0x3FC00000u) << "the single's bit pattern";
    // The size picks the encoding: four bytes give a single, eight a double.
    EXPECT_EQ(parseRegisterText("1.5", 8, Decimal, true), 0x3FF8000000000000u);
    EXPECT_EQ(parseRegisterText("0x2", 4, Hexadecimal, true), 2u) << "only decimal text is floating";

    // The arguments are value, first bit, width and new field: bits 4 to 7 of 0xFF are cleared,
    // leaving 0x0F.
    EXPECT_EQ(replaceBitField(0xFF, 4, 4, 0), 0x0Fu);
    // A field as wide as the register: shifting a 32-bit one by 32 is undefined in C++.
    EXPECT_EQ(replaceBitField(0xFFFFFFFF, 0, 32, 0xFFFF), 0xFFFFu) << "the field's bits are replaced";
    EXPECT_EQ(replaceBitField(0, 28, 4, 0x1F), 0xF0000000u) << "the value is cut to the field";
    EXPECT_EQ(bitRangeText(5, 1), "[5:5]");
    // The high bit is first + width - 1, here 0 + 9 - 1 = 8.
    EXPECT_EQ(bitRangeText(0, 9), "[8:0]");
}

TEST(RegisterValueText, CPUGroupNamesAndPaths)
{
    // "ABI, Core" is accepted without the word CPU, so a word search alone would not do.
    for (const char *name : {"CPU", "CPU - Stack Pointers", "CPU, FPU", "ABI, Core", "Core CPU Registers", "Main CPU"})
        EXPECT_TRUE(RegistersWindow::isCPUGroupName(name)) << name;
    for (const char *name : {"CPUX", "MyCPU", "cpu", "UART1"})
        EXPECT_FALSE(RegistersWindow::isCPUGroupName(name)) << name;
    EXPECT_EQ(registerPathParts("CPU/pc"), (QStringList{"CPU", "pc"}));
    EXPECT_EQ(registerPathParts("/CPU//pc/"), (QStringList{"CPU", "pc"}));
    EXPECT_EQ(registerPathParts("CPU/a/b").size(), 3) << "a name holding / is no register path";
    EXPECT_EQ(accessText(1), "ReadOnly");
    EXPECT_EQ(accessText(7), "");
}

TEST(RegisterWindowState, SessionElementKeepsTheListsInOrder)
{
    RegisterWindowState state;
    state.name = "Hello_Debug";
    state.openNodes = QStringList{"CPU", "CPU/xpsr"};
    state.binaryNodes = QStringList{"CPU/r0"};
    state.visibleNodes = QStringList{"CPU/r0", "CPU/xpsr"};
    QDomDocument document;
    const QDomElement element = state.toElement(document);
    EXPECT_EQ(element.tagName(), "RegisterWindow");
    const QDomNamedNodeMap attributes = element.attributes();
    // The attribute count is fixed: eight are written although four members were set.
    EXPECT_EQ(attributes.count(), 8);
    EXPECT_EQ(element.attribute("openNodes"), "CPU;CPU/xpsr");
    EXPECT_EQ(element.attribute("octalNodes"), "") << "an empty list gives an empty attribute";

    const RegisterWindowState back = RegisterWindowState::fromElement(element);
    EXPECT_EQ(back.name, state.name);
    EXPECT_EQ(back.openNodes, state.openNodes);
    EXPECT_EQ(back.binaryNodes, state.binaryNodes);
    EXPECT_EQ(back.visibleNodes, state.visibleNodes);
    EXPECT_TRUE(back.octalNodes.isEmpty());

    QDomElement other = document.createElement("Unknown");
    other.setAttribute("visibleNodes", ";CPU/pc;;");
    const RegisterWindowState read = RegisterWindowState::fromElement(other);
    EXPECT_EQ(read.visibleNodes, QStringList{"CPU/pc"}) << "empty parts are dropped, the tag is not checked";
    EXPECT_TRUE(read.name.isEmpty());

    RegisterWindowState formats;
    // The result points at the member itself, so a caller can edit that list in place, but must
    // expect null for a format without one.
    EXPECT_EQ(formats.formatList(2), &formats.binaryNodes);
    EXPECT_EQ(formats.formatList(1), &formats.asciiNodes);
    EXPECT_EQ(formats.formatList(16), nullptr);
}
