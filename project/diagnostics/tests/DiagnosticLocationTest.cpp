// The location a line of tool output names, and the kind of a toolchain program by its name.
#include <project/diagnostics/DiagnosticLocation.h>
#include <project/diagnostics/DiagnosticParser.h>

#include <gtest/gtest.h>

#include <cstring>

TEST(DiagnosticLocation, FileLineAndColumnOfAToolsOutputLine)
{
    // A part that is no number stays in the rest together with its colon, as in "x.c:9:y". A colon
    // that directly follows the file name is consumed when no line comes after it. A number too
    // long for the line is capped at 999999999 instead of overflowing.
    const struct
    {
        const char *text, *path;
        int line, column;
        const char *rest; // what follows the location; null for none found
    } cases[] = {
        {"main.c:12:5: error: x", "main.c", 12, 5, ": error: x"},
        {"In file included from /src/a.h:3,", "/src/a.h", 3, -1, ","},
        {"./b.c:7", "./b.c", 7, -1, ""},
        {"no colon here", "", -1, -1, nullptr},
        {"main.c: warning", "main.c", -1, -1, " warning"},
        {"x.c:9:y", "x.c", 9, -1, ":y"},
        {"a/b.c:99999999999:1", "a/b.c", 999999999, 1, ""},
    };
    for (const auto &each : cases) {
        // The starting values are deliberately wrong, to show that all three outputs are reset
        // even when no location is found.
        QString path = "stale";
        int line = 0, column = 0;
        const char *rest = parseLocation(each.text, path, line, column);
        EXPECT_EQ(path, each.path) << each.text;
        EXPECT_EQ(line, each.line) << each.text;
        EXPECT_EQ(column, each.column) << each.text;
        // An empty rest and a null one differ: "./b.c:7" is a location that ends the text, while
        // null means that none was found.
        if (each.rest) {
            ASSERT_NE(rest, nullptr) << each.text;
            EXPECT_STREQ(rest, each.rest) << each.text;
        } else {
            EXPECT_EQ(rest, nullptr) << each.text;
        }
    }
    QString path = "stale";
    int line = 0, column = 0;
    EXPECT_EQ(parseLocation(nullptr, path, line, column), nullptr);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(line, -1);
    // A named array, so that the returned pointer can be compared with a position in the same
    // storage.
    const char text[] = "ab:cd";
    EXPECT_EQ(findColon(text), text + 2);
    EXPECT_EQ(findColon("abcd"), nullptr);
}

TEST(DiagnosticLocation, ProgramNamesGiveTheirGeneratorID)
{
    // Names match by case, and 0 stands for an unknown program. A target prefix is accepted for
    // gcc, but "arm-none-eabi-ld" gives 0.
    const struct
    {
        const char *name;
        int kind;
    } cases[] = {{"cc1", 1},       {"cc1plus", 2},  {"as", 3},       {"arm-none-eabi-gcc", 4}, {"g++", 5},
                 {"ld", 6},        {"clang", 7},    {"iasmarm", 8},  {"iccarm", 9},            {"ilinkarm", 10},
                 {"ltobridge", 11}, {"arm-none-eabi-ld", 0}, {"LD", 0}, {"clang++", 5}};
    for (const auto &each : cases)
        EXPECT_EQ(classifyTool(each.name), each.kind) << each.name;

    // parse() has to be overridden before a parser can be created; only the naming part of the
    // base class is under test.
    struct Parser : DiagnosticParser {
        bool parse(const QString &, Bookmark &, bool) override { return false; }
    } parser;
    parser.setToolName("arm-none-eabi-gcc");
    EXPECT_EQ(parser.toolName(), "arm-none-eabi-gcc");
    EXPECT_EQ(parser.generator(), Diagnostics::DriverC);
}
