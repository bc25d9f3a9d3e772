// Hostile, truncated, random and mutated headers: the parser ends, records what it understood and
// neither crashes nor recurses without bound.
#include "ModelDump.h"
#include "TextParser.h"

#include <QFile>
#include <gtest/gtest.h>

#include <random>

namespace {
// The count sets the size of a hostile input: a text of n characters grows to n times the count,
// so the 10 characters of "class A { " repeated 100000 times make a million.
QString repeated(const char *text, int count)
{
    return QString::fromLatin1(text).repeated(count);
}

// The model of a parse, walked whole so that every object is reached.
QString parsedModel(const QString &text)
{
    // The parser is given a pointer to the root, so the root is declared first and destroyed last.
    SourceBrowserRoot root;
    TextParser parser(&root);
    parser.parseText(text);
    return dumpModel(&root);
}

TEST(SourceBrowserRobustness, HostileShapesEndWithWhatWasUnderstood)
{
    const QString before = QStringLiteral("int kept(void);\n");
    // Each text opens with the same good declaration, so there is something to find whatever
    // follows it. What follows is a bracket, comment or string left open, nesting of great depth,
    // or a very long flat run. The QList text is balanced, 100000 deep. The 100001 backslashes are
    // an odd number: 50000 escaped pairs, then one with nothing left to escape.
    const std::vector<QString> hostile = {
        before + QStringLiteral("/* never closed\nint lost;"),
        before + repeated("{", 200000),
        before + repeated("}", 200000),
        before + repeated("namespace a { ", 100000),
        before + repeated("class A { ", 100000),
        before + QStringLiteral("typedef ") + repeated("struct { ", 100000),
        before + QStringLiteral("int x = ") + repeated("(", 100000),
        before + QStringLiteral("QList") + repeated("<QList", 100000) + repeated(">", 100000) + QStringLiteral(" v;"),
        before + QStringLiteral("int f(") + repeated("int a, ", 100000) + QStringLiteral(");"),
        before + QStringLiteral("int ") + repeated("a, *", 100000) + QStringLiteral("b;"),
        before + QStringLiteral("int ") + repeated("word ", 200000),
        before + repeated("__attribute__ ", 100000) + QStringLiteral("int y;"),
        before + QStringLiteral("#define LONG \\\n") + repeated("  x \\\n", 50000),
        before + QStringLiteral("\"") + repeated("\\", 100001),
        before + QStringLiteral("enum { ") + repeated("a = (1, ", 50000),
        before + QStringLiteral("class B : ") + repeated("public C<D, ", 50000),
        before + QStringLiteral("void A::f(") + repeated("(", 100000),
        before + QStringLiteral("typedef void (") + repeated("(*", 100000),
    };
    for (const QString &text : hostile) {
        const QString model = parsedModel(text);
        // The message shows 40 characters, because a whole text would flood the log: the first 16
        // are the good line with its line feed, the other 24 tell which hostile shape it was.
        EXPECT_TRUE(model.contains(QLatin1String("f kept -> int ()"))) << text.left(40).toStdString();
    }
}

TEST(SourceBrowserRobustness, RandomTokenSoup)
{
    const std::vector<const char *> pieces = {
        "int ", "x", "(", ")", "{", "}", "[", "]", "<", ">", ";", ",", "*", "&", "::", "=", "class ", "struct ",
        "union ", "enum ", "typedef ", "namespace ", "template ", "operator", "virtual ", "static ", "const ",
        "public:", "extern \"C\" ", "\"s\"", "'c'", "0x10", "/*! doc */", "//", "\n", "\n#define M(a) a\n",
        "~", "...", "Q_PROPERTY(", "__attribute__", "using ", "throw", ":", "/*", "*/"};
    // The fixed seed makes mt19937 give the same numbers on every run, so a text that fails once
    // fails again.
    std::mt19937 random(113);
    for (int run = 0; run < 3000; ++run) {
        QString text;
        const int length = int(random() % 400);
        for (int i = 0; i < length; ++i)
            text += QLatin1String(pieces[random() % pieces.size()]);
        // The model is dropped, as there is no right answer for such text: the test passes when
        // the parse and the walk over its result both come to an end.
        parsedModel(text);
    }
}

TEST(SourceBrowserRobustness, MutatedRealHeaders)
{
    QFile file(QStringLiteral("/usr/lib/arm-none-eabi/include/stdio.h"));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "needs newlib's stdio.h";
    const QString original = QString::fromLatin1(file.readAll());
    std::mt19937 random(114);
    for (int run = 0; run < 300; ++run) {
        QString text = original;
        for (int edit = 0; edit < 20; ++edit) {
            // The modulo needs a text that isn't empty. One edit takes away at most 39 characters,
            // so the 20 edits of a run take at most 780, and a header longer than that can't run
            // out.
            const int at = int(random() % text.size());
            const int length = int(random() % 40);
            switch (random() % 3) {
            case 0:
                text.remove(at, length);
                break;
            case 1:
                text.insert(at, text.mid(int(random() % text.size()), length));
                break;
            default:
                // This cuts at most `length` characters off the end, however early `at` lies: with
                // 1000 characters, `at` 900 and length 30 the text keeps 970. Cutting at `at`
                // itself would soon leave little to parse.
                text.truncate(qMax(at, text.size() - length));
                break;
            }
        }
        parsedModel(text);
    }
}
}
