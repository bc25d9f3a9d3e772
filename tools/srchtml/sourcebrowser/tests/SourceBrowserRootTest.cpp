// The root's file bookkeeping: a file parsed again replaces what it gave before, and what another file
// declared stays.
#include "ModelDump.h"
#include "TextParser.h"

#include <gtest/gtest.h>

namespace {
// Nine line feeds make nine lines, one of them a directive. Of the two functions, f belongs to
// class A and g to the root, which is why the root is expected to hold one method.
const char header[] = "#define LIMIT 4\nstruct s { int x; };\nclass A {\n  void f(int x);\n};\nint g(void);\nint v;\n"
                      "namespace N { class B { }; }\ntypedef int T;\n";

TEST(SourceBrowserRoot, ParsingAFileAgainLeavesOneCopy)
{
    SourceBrowserRoot root;
    TextParser parser(&root);
    parser.parseText(QLatin1String(header), QStringLiteral("dir/../h.h"));
    const QString once = dumpModel(&root);
    parser.parseText(QLatin1String(header), QStringLiteral("dir/../h.h"));
    EXPECT_EQ(dumpModel(&root).toStdString(), once.toStdString());
    EXPECT_EQ(root.classes().size(), 2);
    EXPECT_EQ(root.methods().size(), 1);
    SourceBrowserStatistics statistics;
    // The file was parsed as "dir/../h.h" and is found as "h.h", so the root compares cleaned
    // paths. After two parses the count is still 9 and not 18.
    ASSERT_TRUE(root.fileStatistics(QStringLiteral("h.h"), statistics));
    EXPECT_EQ(statistics.lines, 9);
    EXPECT_EQ(statistics.preprocessorLines, 1);
    EXPECT_FALSE(root.fileStatistics(QStringLiteral("never.h"), statistics));
    // A lookup that finds nothing leaves the caller's statistics alone; the 9 is still that of
    // h.h.
    EXPECT_EQ(statistics.lines, 9);
}

TEST(SourceBrowserRoot, ASourceParsedAgainKeepsTheHeadersDeclarations)
{
    SourceBrowserRoot root;
    TextParser parser(&root);
    parser.parseText(QStringLiteral("class A {\n  void f(int x);\n};\n"), QStringLiteral("a.h"));
    // The second pass takes back what the first one gave for a.c. It must remove the definition
    // without the method that a.h declared.
    for (int pass = 0; pass < 2; ++pass)
        parser.parseText(QStringLiteral("void A::f(int x) { }\n"), QStringLiteral("a.c"));
    SourceBrowserContainer *a = root.findClass(QStringLiteral("A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->declarationFile(), QStringLiteral("a.h"));
    ASSERT_EQ(a->methods().size(), 1);
    EXPECT_EQ(a->methods().first()->definitionFile(), QStringLiteral("a.c"));

    root.removeFile(QStringLiteral("a.c"));
    // The class is still the same object, so `a` stays valid for the checks up to the removal of
    // a.h.
    EXPECT_EQ(root.findClass(QStringLiteral("A")), a);
    EXPECT_EQ(a->definitionFile(), QString());
    // -1 means that there is no definition. Declaration lines count from 0, so f on the second
    // line has 1.
    EXPECT_EQ(a->methods().first()->definitionLine(), -1);
    EXPECT_EQ(a->methods().first()->declarationLine(), 1);
    root.removeFile(QStringLiteral("a.h"));
    EXPECT_TRUE(root.classes().isEmpty());
}
}
