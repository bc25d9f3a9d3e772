/*
 * Checks how pairs of paths turn into directory mappings, how those carry other files over, and
 * how mappings are written as text and removed. Each test builds its own maps. Directory prefixes
 * are compared as component lists, in which the leading empty string stands for the "/" of an
 * absolute path.
 */
#include <debug/DebugSearchFileMap.h>

#include <gtest/gtest.h>

TEST(DebugSearchFileMap, APairWithCommonTrailingPartsMakesARootRuleThatCarriesOtherFilesOver)
{
    DebugSearchFileMap map;
    map.addMapping(Path("/build/src/app/main.c"), Path("/home/u/app/main.c"), true);
    // An assertion that ends the test, since the next lines index the first entry.
    ASSERT_EQ(map.directoryMap().size(), 1);
    EXPECT_EQ(map.directoryMap()[0].from, (QStringList{"", "build", "src"}));
    EXPECT_EQ(map.directoryMap()[0].to, (QStringList{"", "home", "u"}));
    EXPECT_EQ(map.mapDirectory(Path("/build/src/lib/x.c")), "/home/u/lib/x.c");
    // A partly matching prefix counts; the leading empty component of two absolute paths is one.
    EXPECT_EQ(map.mapDirectory(Path("/build/other/y.c")), "/home/u/other/y.c");
    // "relative" differs from the empty component the rule begins with, so not one component
    // matches.
    EXPECT_EQ(map.mapDirectory(Path("relative/y.c")), "");
    EXPECT_EQ(map.mapDirectory(Path()), "") << "an empty path maps to nothing";
    EXPECT_EQ(map.mapDirectory(Path("")), "");
    Path local;
    EXPECT_TRUE(map.lookup(Path("/build/src/app/main.c"), local));
    EXPECT_EQ(local, Path("/home/u/app/main.c"));
    // lookup() knows exact pairs only, although mapDirectory() can carry this very path over.
    EXPECT_FALSE(map.lookup(Path("/build/src/lib/x.c"), local));
}

TEST(DebugSearchFileMap, PairsThatGiveNoRule)
{
    struct Case {
        const char *debuggerPath, *localPath;
    } cases[] = {
        {"/build/src/main.c", "/home/u/other.c"}, // only the file names differ
        {"/build/src/main.c", "src/main.c"},      // one is a trailing part of the other
        {"src/main.c", "/build/src/main.c"},
    };
    for (const Case &c : cases) {
        DebugSearchFileMap map;
        map.addMapping(Path(c.debuggerPath), Path(c.localPath), true);
        EXPECT_TRUE(map.directoryMap().isEmpty()) << c.debuggerPath << " " << c.localPath;
        // The pair is kept as a file mapping even when it yields no directory mapping.
        EXPECT_EQ(map.fileMap().size(), 1);
    }
    DebugSearchFileMap once;
    once.addMapping(Path("/b/x/a.c"), Path("/l/x/a.c"), true);
    once.addMapping(Path("/b/y/a.c"), Path("/m/y/a.c"), true);
    once.addMapping(Path("/b/x/c.c"), Path("/n/x/c.c"), false);
    // The second pair's debugger prefix is the first's: the first rule stays the only one.
    ASSERT_EQ(once.directoryMap().size(), 1);
    // The target is still "/l" of the first pair, not "/m" of the second.
    EXPECT_EQ(once.directoryMap()[0].to, (QStringList{"", "l"}));
}

TEST(DebugSearchFileMap, TextFormIgnoresAnOddLastTextAndKeepsKeyOrder)
{
    DebugSearchFileMap map;
    // This pair has to vanish: reading a list replaces the content instead of adding to it.
    map.addMapping(Path("/old"), Path("/gone"), true);
    map.setFromStringList({"/z/s/b.c", "/l/s/b.c", "/a/s/a.c", "/m/s/a.c", "/lonely.c"});
    // The "/z" pair was read first but comes out last, and the text without a partner is gone.
    EXPECT_EQ(map.toStringList(), (QStringList{"/a/s/a.c", "/m/s/a.c", "/z/s/b.c", "/l/s/b.c"}));
    // The rules are "/a" to "/m" and "/z" to "/l".
    EXPECT_EQ(map.directoryMap().size(), 2);
    map.clear();
    EXPECT_TRUE(map.toStringList().isEmpty());
    EXPECT_TRUE(map.directoryMap().isEmpty());
}

TEST(DebugSearchFileMap, TheLongestMatchingRootWinsAndTheFirstOfEqualOnes)
{
    DebugSearchFileMap map;
    // The three pairs give "/build" to "/home", "/build/release" to "/opt/r" and "/other" to
    // "/srv".
    map.addMapping(Path("/build/x/a.c"), Path("/home/x/a.c"), true);
    map.addMapping(Path("/build/release/y/b.c"), Path("/opt/r/y/b.c"), true);
    map.addMapping(Path("/other/z/c.c"), Path("/srv/z/c.c"), true);
    ASSERT_EQ(map.directoryMap().size(), 3);
    const struct
    {
        const char *file, *mapped;
    } cases[] = {
        {"/build/release/inc/d.h", "/opt/r/inc/d.h"}, // three segments against two
        {"/build/debug/e.c", "/home/debug/e.c"},
        {"/elsewhere/f.c", "/home/elsewhere/f.c"}, // only the leading "/" matches: the first rule
        {"build/g.c", ""},                         // relative: no rule begins with "build"
    };
    // "/build/debug/e.c" shares two components with both "/build" rules, and the one added first
    // decides.
    for (const auto &each : cases)
        EXPECT_EQ(map.mapDirectory(Path(each.file)), each.mapped) << each.file;
    EXPECT_EQ(DebugSearchFileMap().mapDirectory(Path("/build/x/a.c")), "") << "no rules";
}

TEST(DebugSearchFileMap, ARowsTextRemovesItsFileMappingOrElseItsDirectoryMapping)
{
    DebugSearchFileMap map;
    map.addMapping(Path("/build/src/main.c"), Path("/home/me/src/main.c"), true);
    map.addMapping(Path("/build/src/util.c"), Path("/home/me/src/util.c"), true);
    // Both pairs reduce to "/build" to "/home/me", as "src" and the file name are common to their
    // two sides.
    ASSERT_EQ(map.directoryMap().size(), 1) << "the second file under the same tree adds no directory";
    // The result is the number of mappings removed.
    EXPECT_EQ(map.removeFileMapping(Path("/build/src/none.c")), 0);
    map.removeMapping("/unknown");
    EXPECT_EQ(map.fileMap().size(), 2) << "a text that matches nothing is ignored";
    // No file mapping has this path, so the text is taken for the directory mapping that is shown
    // as "/build".
    map.removeMapping("/build");
    EXPECT_TRUE(map.directoryMap().isEmpty());
    EXPECT_EQ(map.fileMap().size(), 2) << "the file mappings stay";
    map.removeMapping("/build/src/main.c");
    EXPECT_EQ(map.toStringList(), (QStringList{"/build/src/util.c", "/home/me/src/util.c"}));
    EXPECT_EQ(map.removeFileMapping(Path("/build/src/util.c")), 1);
    EXPECT_TRUE(map.fileMap().isEmpty());

    // The common tail "b/x.c" uses up all of the local path but its leading empty component. A
    // list with one empty string is not an empty list, so the rule is still made.
    map.addMapping(Path("/a/b/x.c"), Path("/b/x.c"), true);
    ASSERT_EQ(map.directoryMap().size(), 1);
    EXPECT_EQ(map.directoryMap()[0].from, (QStringList{"", "a"}));
    EXPECT_EQ(map.directoryMap()[0].to, QStringList{""}) << "the local head is the root's empty component";
}
