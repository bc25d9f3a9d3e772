/*
 * Checks the radix fallback, prefix and both conversions from a table, then typing, range and a
 * radix change on one box. Probe makes the protected members public, so the tests call them
 * directly without showing a widget.
 */
#include <gui/widgets/SpinBox.h>

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {
// The spin box's protected conversions, as its line edit uses them.
struct Probe : SpinBox
{
    using SpinBox::SpinBox;
    using SpinBox::lineEdit;
    using SpinBox::textFromValue;
    using SpinBox::validate;
    using SpinBox::valueFromText;
};
} // namespace

TEST(SpinBox, RadixPrefixAndConversions)
{
    const struct
    {
        int radix, kept;
        const char *prefix;
        int value;
        const char *text;
    } cases[] = {
        {16, 16, "0x", 255, "ff"}, {1, 16, "0x", 26, "1a"}, {37, 16, "0x", 16, "10"},
        {8, 8, "", 8, "10"},       {2, 2, "", 5, "101"},    {36, 36, "", 35, "z"},
    };
    for (const auto &c : cases) {
        Probe box(0, 1000, 1, nullptr, "box", c.radix);
        EXPECT_EQ(box.radix(), c.kept) << c.radix;
        EXPECT_EQ(box.prefix(), c.prefix) << c.radix;
        EXPECT_EQ(box.textFromValue(c.value), c.text) << c.radix;
        // The prefix goes back on before parsing, so this also covers its removal; for radixes
        // other than 16 it is empty.
        EXPECT_EQ(box.valueFromText(box.prefix() + c.text), c.value) << c.radix;
    }
}

TEST(SpinBox, TypedDigitsOfTheRadixAreTakenAndOthersRefused)
{
    Probe box(0, 0xfff, 1, nullptr, "box", 16);
    EXPECT_EQ(box.objectName(), "box");
    box.setValue(0xab);
    EXPECT_EQ(box.text(), "0xab");
    QString text = "0x1f";
    int position = 0;
    EXPECT_EQ(box.validate(text, position), QValidator::Acceptable);
    text = "0x1g";
    EXPECT_EQ(box.validate(text, position), QValidator::Invalid);
    text = "0x1000";
    EXPECT_EQ(box.validate(text, position), QValidator::Intermediate) << "above the maximum";
    box.lineEdit()->setText("0x2c");
    // Makes the box parse the edited text now instead of when editing ends.
    box.interpretText();
    EXPECT_EQ(box.value(), 0x2c);
    // The value stays 44 and only its text changes: 5 * 8 + 4 gives "54", without "0x".
    box.setRadix(8);
    EXPECT_EQ(box.text(), "54");
}
