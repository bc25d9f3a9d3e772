// Case conversion over selections, blocks and the character at the caret, each one undo step.
#include "CommandTable.h"

#include <text/CodeEditCaseConversion.h>

namespace {

using P = CodeEditBufferPosition;
// Checks case conversion at two levels: the free functions that turn one string into another, and
// the editor commands that apply such conversions to a word, a selection, a block or a single
// character. The command tests load a text into the fixture's editor, place the caret, run a
// command and compare the text, caret and selection it leaves.
const P none{-1, -1};

class CodeEditCaseCommandsTest : public CommandTableTest
{
};

TEST(CodeEditCaseConversionTest, SnakeAndCamelCase)
{
    using namespace CodeEditCaseConversion;
    // An underscore is dropped and the character after it raised; in a__b one underscore survives,
    // and the one ending tail_ has nothing to raise.
    const std::vector<std::pair<QString, QString>> camel = {
        {"my_var_name", "myVarName"}, {"a__b", "a_B"}, {"x_1", "x1"}, {"tail_", "tail_"}, {"_x", "X"}};
    for (const auto &[from, to] : camel)
        EXPECT_EQ(camelCase(from), to) << from.toStdString();
    // A split needs a lower-case letter directly before an upper-case one, so neither the run in
    // ABCDef nor the digit in a1B gives one.
    const std::vector<std::pair<QString, QString>> split = {
        {"myVarName", "my_var_name"}, {"ABCDef", "ABCDef"}, {"getX", "get_x"}, {"a1B", "a1B"}};
    for (const auto &[from, to] : split)
        EXPECT_EQ(splitCase(from), to) << from.toStdString();
    EXPECT_EQ(upperHex("0xff + 0Xab"), "0xFF + 0xAB");
    EXPECT_EQ(switchCase(QStringLiteral("aB1")), "Ab1");
    // One unit at a time: the sharp s has no one-unit upper case and stays, the length holds.
    EXPECT_EQ(upper(QString::fromUtf8("stra\xC3\x9F" "e")), QString::fromUtf8("STRA\xC3\x9F" "E"));
}

TEST_F(CodeEditCaseCommandsTest, CaseTable)
{
    runAll({
        {"uppercase", "foo bar", {0, 1}, none, "FOO bar", {0, 3}, {0, 0}, {0, 3}},
        {"lowercase", "ABC\nDEF", {1, 1}, {0, 1}, "Abc\ndEF", {1, 1}, {0, 1}, {1, 1}},
        {"uppercaseHex", "x = 0xff", {0, 8}, {0, 4}, "x = 0xFF", {0, 8}, {0, 4}, {0, 8}},
        {"switchcase", "aB1", {0, 3}, {0, 0}, "Ab1", {0, 3}, {0, 0}, {0, 3}},
        {"camelcase", "int my_var;", {0, 6}, none, "int myVar;", {0, 9}},
        {"splitcase", "getX()", {0, 0}, none, "get_x()", {0, 5}},
    });
}

TEST_F(CodeEditCaseCommandsTest, CharacterAndBlockConversions)
{
    load("ab\ncd");
    edit->setCaretPosition({0, 0});
    edit->uppercaseCharacter();
    EXPECT_EQ(edit->text(), "Ab\ncd");
    EXPECT_EQ(edit->caretPosition(), P(0, 1));
    edit->setCaretPosition({0, 2});
    edit->uppercaseCharacter();
    EXPECT_EQ(edit->text(), "Ab\ncd");
    EXPECT_EQ(edit->caretPosition(), P(1, 0));
    edit->switchCaseCharacter();
    EXPECT_EQ(edit->text(), "Ab\nCd");

    load("abcd\nef\nghij");
    // The block covers columns 1 to 3, so the short row "ef" has just its f inside.
    edit->setCaretPosition({0, 1});
    edit->lineDownBlockExtend();
    edit->lineDownBlockExtend();
    edit->charRightBlockExtend();
    edit->charRightBlockExtend();
    edit->uppercaseSelection();
    EXPECT_EQ(edit->text(), "aBCd\neF\ngHIj");
    EXPECT_EQ(edit->anchorView[0].column, 1);
    EXPECT_EQ(edit->anchorView[1].column, 3);
    EXPECT_TRUE(edit->hasSelection());
    edit->undo();
    EXPECT_EQ(edit->text(), "abcd\nef\nghij");
}

} // namespace
