// The text copy's line filter: macro expansion, include lines and conditional blocks.
#include "PreprocessCopy.h"
#include "ToolRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {
// One bit each, so that a test can combine modes with "|".
enum Flags { Expand = 1, Includes = 2, Preprocess = 4 };

// Runs the filter on strings instead of files. The depth of 0 is that of the file named on the
// command line.
std::string filtered(const QString &text, int flags, const MacroMap &macros = MacroMap())
{
    QString input = text;
    QTextStream in(&input, QIODevice::ReadOnly);
    QString output;
    QTextStream out(&output);
    preprocessCopy(in, out, macros, flags & Expand, flags & Includes, flags & Preprocess, 0);
    out.flush();
    return output.toStdString();
}
}

TEST(PreprocessCopyTest, ConditionalBlocks)
{
    // ZERO has the value "0" yet counts as defined: #ifdef asks for the name, not the value. In
    // the nested row the inner #else must not switch output on, because the block around it is
    // dropped; nor may an include in a dropped block be opened.
    const MacroMap macros{{"ZERO", "0"}, {"ON", "1"}};
    const struct
    {
        const char *input;
        const char *output;
    } cases[] = {
        {"#ifdef ZERO\nkept\n#else\ndropped\n#endif\n", "kept\n"},
        {"#ifdef NONE\ndropped\n#else\nkept\n#endif", "kept\n"},
        {"  #ifndef   NONE  \nkept\n#endif\n", "kept\n"},
        {"#ifdef NONE\n#ifdef ON\nno\n#else\nno\n#endif\nno\n#endif\nafter\n", "after\n"},
        {"#endif\n#else\nstray\n", "stray\n"},
        {"#endif // comment\n#if ON\n#define X\n#undef X\n#elif\n", "#endif // comment\n#if ON\n#define X\n#undef X\n#elif\n"},
        {"#ifdef NONE\n#include \"missing.h\"\n#endif\n", ""},
        {"last line\r\nwithout feed", "last line\nwithout feed\n"},
        {"a lone\rCR stays\r\n\nempty line kept\n", "a lone\rCR stays\n\nempty line kept\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(filtered(c.input, Preprocess, macros), c.output) << c.input;
    // With includes alone, conditions are ordinary lines.
    EXPECT_EQ(filtered("#ifdef NONE\nx\n#endif\n", Includes), "#ifdef NONE\nx\n#endif\n");
    // Expansion alone doesn't turn on the conditions either.
    EXPECT_EQ(filtered("#ifdef NONE\nx\n#endif\n", Expand), "#ifdef NONE\nx\n#endif\n");
}

TEST(PreprocessCopyTest, MacroExpansion)
{
    // A reaches "x" through B, so one replacement isn't enough. C is undefined and takes its
    // default; D has none and stays as written.
    const MacroMap macros{{"A", "$(B)"}, {"B", "x"}, {"GROW", "+$(GROW)"}};
    EXPECT_EQ(filtered("$(A) $(C:dflt) $(D)\n", Expand, macros), "x dflt $(D)\n");
    EXPECT_EQ(filtered("$(A)\n", 0, macros), "$(A)\n");
    // A value that keeps growing through its own name ends.
    EXPECT_FALSE(filtered("$(GROW)\n", Expand, macros).empty());
}

TEST(PreprocessCopyTest, IncludeLines)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    // "b.h" is found only because the folder of a.h becomes the working directory while it is
    // read. The #ifdef left open ends with its file, so "after" still comes out.
    writeWholeFile(dir.filePath("sub/a.h"), "a1\n#include \"b.h\"\n#ifdef OPEN\nleft open\n");
    writeWholeFile(dir.filePath("sub/b.h"), "b1\n");
    writeWholeFile(dir.filePath("self.h"), "#include \"self.h\"\n");
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_EQ(filtered("   #include    \"sub/a.h\"  \nafter\n", Preprocess), "a1\nb1\nafter\n");
    // Angle brackets or a missing closing quote make the line ordinary text, which is copied
    // unchanged.
    EXPECT_EQ(filtered("#include <sub/a.h>\n#include \"sub/a.h\n", Includes), "#include <sub/a.h>\n#include \"sub/a.h\n");
    // Compared in canonical form, since the temporary directory may be reached through a link.
    EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).canonicalPath());
    EXPECT_THROW(filtered("#include \"self.h\"\n", Includes), IncludeFailure);
    // A self.h does exist in the working directory, so the second name checks that it isn't taken
    // for the one in the missing folder.
    for (const char *missing : {"none.h", "nodir/self.h"}) {
        try {
            filtered(QStringLiteral("#include \"%1\"\n").arg(missing), Includes);
            ADD_FAILURE() << missing;
        } catch (const IncludeFailure &error) {
            EXPECT_EQ(error.message, "filecopy failed: can't read from \"" + std::string(missing) + "\"");
        }
    }
    // The directory must be back after the exceptions too, including the one thrown many levels
    // deep.
    EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).canonicalPath());
    QDir::setCurrent(saved);
}
