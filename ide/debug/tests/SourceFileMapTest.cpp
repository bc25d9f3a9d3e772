/*
 * Checks a map between the paths a debugger reports and local files. Inserted pairs are kept for
 * exact lookup, and a root rule may be derived from a pair by cutting the trailing components its
 * two paths share. Files without a pair of their own are mapped through these rules, so the order
 * of inserts matters where prefixes are equal. Reading the text form rebuilds the rules as well as
 * the pairs.
 */
#include <debug/SourceFileMap.h>

#include <gtest/gtest.h>

TEST(SourceFileMap, APairWithCommonTrailingPartsMakesARootRuleThatCarriesOtherFilesOver)
{
    SourceFileMap map;
    // Both paths end in app/main.c, so that part is cut and the rest, /build/src and /home/u,
    // becomes the rule.
    map.insert(Path("/build/src/app/main.c"), Path("/home/u/app/main.c"), true);
    ASSERT_EQ(map.rules().size(), 1);
    EXPECT_EQ(map.rules()[0].first, (QStringList{"", "build", "src"}));
    EXPECT_EQ(map.rules()[0].second, (QStringList{"", "home", "u"}));
    EXPECT_EQ(map.mapByMatchingRoots(Path("/build/src/lib/x.c")), "/home/u/lib/x.c");
    // A partly matching prefix counts; the leading empty component of two absolute paths is one.
    EXPECT_EQ(map.mapByMatchingRoots(Path("/build/other/y.c")), "/home/u/other/y.c");
    // A relative path has no leading empty component, so not even one component of the rule
    // matches.
    EXPECT_EQ(map.mapByMatchingRoots(Path("relative/y.c")), "");
    EXPECT_EQ(map.mapByMatchingRoots(Path()), "") << "an empty path maps to nothing";
    EXPECT_EQ(map.mapByMatchingRoots(Path("")), "");
    Path local;
    // lookup() knows only the pairs themselves: lib/x.c, which the rule maps above, is not found
    // here.
    EXPECT_TRUE(map.lookup(Path("/build/src/app/main.c"), local));
    EXPECT_EQ(local, Path("/home/u/app/main.c"));
    EXPECT_FALSE(map.lookup(Path("/build/src/lib/x.c"), local));
}

TEST(SourceFileMap, PairsThatGiveNoRule)
{
    struct Case {
        const char *debuggerPath, *localPath;
    } cases[] = {
        {"/build/src/main.c", "/home/u/other.c"}, // only the file names differ
        {"/build/src/main.c", "src/main.c"},      // one is a trailing part of the other
        {"src/main.c", "/build/src/main.c"},
    };
    for (const Case &c : cases) {
        SourceFileMap map;
        map.insert(Path(c.debuggerPath), Path(c.localPath), true);
        EXPECT_TRUE(map.rules().isEmpty()) << c.debuggerPath << " " << c.localPath;
        // The pair is stored even when no rule comes of it.
        EXPECT_EQ(map.pairs().size(), 1);
    }
    SourceFileMap once;
    once.insert(Path("/b/x/a.c"), Path("/l/x/a.c"), true);
    once.insert(Path("/b/y/a.c"), Path("/m/y/a.c"), true);
    once.insert(Path("/b/x/c.c"), Path("/n/x/c.c"), false);
    // The second pair's debugger prefix is the first's: the first rule stays the only one.
    ASSERT_EQ(once.rules().size(), 1);
    EXPECT_EQ(once.rules()[0].second, (QStringList{"", "l"}));
}

TEST(SourceFileMap, TextFormIgnoresAnOddLastTextAndKeepsKeyOrder)
{
    SourceFileMap map;
    map.insert(Path("/old"), Path("/gone"), true);
    // The list replaces the earlier pair and is read two texts at a time: five texts give two
    // pairs, and the last is dropped.
    map.setFromList({"/z/s/b.c", "/l/s/b.c", "/a/s/a.c", "/m/s/a.c", "/lonely.c"});
    EXPECT_EQ(map.toList(), (QStringList{"/a/s/a.c", "/m/s/a.c", "/z/s/b.c", "/l/s/b.c"}));
    EXPECT_EQ(map.rules().size(), 2);
    map.clear();
    EXPECT_TRUE(map.toList().isEmpty());
    EXPECT_TRUE(map.rules().isEmpty());
}

TEST(SourceFileMap, TheLongestMatchingRootWinsAndTheFirstOfEqualOnes)
{
    SourceFileMap map;
    map.insert(Path("/build/x/a.c"), Path("/home/x/a.c"), true);
    // /build/debug/e.c below matches two components of this rule and two of the one before, so the
    // earlier one wins and gives /home.
    map.insert(Path("/build/release/y/b.c"), Path("/opt/r/y/b.c"), true);
    map.insert(Path("/other/z/c.c"), Path("/srv/z/c.c"), true);
    ASSERT_EQ(map.rules().size(), 3);
    const struct
    {
        const char *file, *mapped;
    } cases[] = {
        {"/build/release/inc/d.h", "/opt/r/inc/d.h"}, // three segments against two
        {"/build/debug/e.c", "/home/debug/e.c"},
        {"/elsewhere/f.c", "/home/elsewhere/f.c"}, // only the leading "/" matches: the first rule
        {"build/g.c", ""},                         // relative: no rule begins with "build"
    };
    for (const auto &each : cases)
        EXPECT_EQ(map.mapByMatchingRoots(Path(each.file)), each.mapped) << each.file;
    EXPECT_EQ(SourceFileMap().mapByMatchingRoots(Path("/build/x/a.c")), "") << "no rules";
}
