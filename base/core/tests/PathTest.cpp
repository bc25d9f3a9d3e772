/*
 * Checks path normalising, comparison, file queries, relative paths, wildcards, abbreviation and
 * directory creation, mostly through tables of inputs with the exact text expected. Relative paths
 * and wildcard matches are instead compared with a peer's answer, from Python's relpath and the C
 * library's fnmatch. Tests that need real files build them in a TempTree of their own. Many cases
 * deliberately reuse one object or result variable across steps, so the order of the lines within
 * a test matters.
 */
#include "DirectoryCreation.h"
#include "Path.h"
#include "Peer.h"
#include "TempTree.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QVariant>
#include <QStringList>
#include <fnmatch.h>
#include <gtest/gtest.h>

namespace {

// Python's own path arithmetic, the peer for relative paths.
QString pythonRelativePath(const QString &target, const QString &base)
{
    // relpath takes the target first and the base second. The empty end keeps a line end out of
    // the output, which is compared as it is.
    return QString::fromLocal8Bit(runPeer(QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import os,sys; print(os.path.relpath(sys.argv[1], sys.argv[2]), end='')"),
         target, base}));
}

// Sorting frees the wildcard checks from the order in which matches are found.
QStringList sortedTexts(const QList<Path> &paths)
{
    QStringList texts;
    for (const Path &path : paths)
        texts.append(path.toString());
    texts.sort();
    return texts;
}

}

TEST(Path, NormalisesComponents)
{
    // A ".." cancels the component before it and stays when there is none, even after the root. In
    // "a/b/../../../x" the first two cancel b and a, and the third remains: "../x". The root alone
    // becomes empty text, and a backslash is an ordinary character.
    const struct { const char *in, *out; } cases[] = {
        {"a/./b//c/", "a/b/c"}, {"/x/../y", "/y"}, {"../a", "../a"}, {"/..", "/.."},
        {"a/../..", ".."}, {".", ""}, {"/", ""}, {"a/b", "a/b"}, {"//a", "/a"},
        {"../../a/b/../c", "../../a/c"}, {"a/b/../../../x", "../x"}, {"a\\b/.", "a\\b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Path::normalised(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(Path, SharingAndNormalisingInPlace)
{
    Path a("a/./b");
    // Copied before a is first compared, to check that the copy's text comes out normalised too.
    Path copyOfA = a;
    const Path b(QStringLiteral("a/b"));
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_EQ(copyOfA.toString(), QStringLiteral("a/b"));

    Path before = a;
    // Changing one path must not reach the copy taken from it just before.
    a.setPath("c/d");
    const Path after = a;
    EXPECT_EQ(before.toString(), QStringLiteral("a/b"));
    EXPECT_EQ(after.toString(), QStringLiteral("c/d"));
    a = a;
    EXPECT_EQ(a.toString(), QStringLiteral("c/d"));

    // Emptiness is not judged by the normalised text: "." has empty text yet counts as a path,
    // unlike a default-constructed one.
    const Path dot(".");
    EXPECT_FALSE(dot.isEmpty());
    EXPECT_TRUE(dot.toString().isEmpty());
    EXPECT_TRUE(Path().isEmpty());
}

TEST(Path, AppendingAndComparing)
{
    Path p("dir/./file");
    const Path shared = p;
    const Path extended = p + QStringLiteral(".c");
    EXPECT_EQ(extended.toString(), QStringLiteral("dir/file.c"));
    // The text is joined first and normalised afterwards: "dir/file/../other" becomes "dir/other".
    // The earlier copy keeps "dir/file".
    p += QStringLiteral("/../other");
    EXPECT_EQ(p.toString(), QStringLiteral("dir/other"));
    EXPECT_EQ(shared.toString(), QStringLiteral("dir/file"));
    EXPECT_TRUE(extended.endsWith(Path("file.c")));
    // The ending is compared as text, so it may start in the middle of a component.
    EXPECT_TRUE(extended.endsWith(Path("le.c")));
    EXPECT_FALSE(extended.endsWith(Path("File.c")));
    EXPECT_NE(Path("a/B"), Path("a/b"));
    EXPECT_TRUE(Path("a/B") < Path("a/b"));
}

TEST(Path, FileQueriesSeeChangesAfterRefresh)
{
    TempTree tree;
    // Created before the file is, so the first exists() must not fix the answer for later calls.
    const Path path(tree.path(QStringLiteral("sub/./x.tar.gz")));
    EXPECT_FALSE(path.exists());
    tree.write(QStringLiteral("sub/x.tar.gz"), "12345");
    EXPECT_TRUE(path.exists());
    EXPECT_EQ(path.size(), 5);
    EXPECT_EQ(path.fileName(), QStringLiteral("x.tar.gz"));
    // For baseName, false cuts at the first dot and true at the last; for suffix, false takes what
    // follows the last dot and true what follows the first.
    EXPECT_EQ(path.baseName(false), QStringLiteral("x"));
    EXPECT_EQ(path.baseName(true), QStringLiteral("x.tar"));
    EXPECT_EQ(path.suffix(false), QStringLiteral("gz"));
    EXPECT_EQ(path.suffix(true), QStringLiteral("tar.gz"));
    EXPECT_EQ(path.directoryPath(false), tree.path(QStringLiteral("sub")));
    EXPECT_FALSE(path.isRelative());
    EXPECT_FALSE(path.isDirectory());
    EXPECT_TRUE(path.lastModified().isValid());
    EXPECT_EQ(path.split(false).last(), QStringLiteral("x.tar.gz"));
    EXPECT_EQ(path.splitDirectory(false).last(), QStringLiteral("sub"));
    EXPECT_TRUE(Path("a/b").isRelative());

    // The size comes from the cache; the time queries read the file again.
    tree.write(QStringLiteral("sub/x.tar.gz"), "1234567890");
    EXPECT_EQ(path.size(), 5);
    EXPECT_TRUE(path.lastRead().isValid());
    EXPECT_EQ(path.size(), 10);
    tree.write(QStringLiteral("sub/x.tar.gz"), "1");
    // Called for its refresh alone; without it size() would still give 10.
    path.created();
    EXPECT_EQ(path.size(), 1);
    EXPECT_TRUE(path.isReadable());
    EXPECT_TRUE(path.isWritable());
}

TEST(Path, RelativePathsMatchPython)
{
    const struct { const char *base, *target; } cases[] = {
        {"/w/proj", "/w/lib/src"}, {"/w/proj", "/w/proj"}, {"/w/proj/a/b", "/w"},
        {"/w", "/w/x/y"}, {"/w/a/./b", "/w/a/c/../d"},
    };
    for (const auto &c : cases) {
        const QString base = QString::fromLatin1(c.base), target = QString::fromLatin1(c.target);
        // Preset so that a call that succeeds without writing its result is noticed, above all
        // where the result should be empty.
        QString result = QStringLiteral("stale");
        ASSERT_TRUE(Path::relativePath(base, target, result)) << c.base << " " << c.target;
        const QString expected = pythonRelativePath(target, base);
        // For equal directories Python prints ".", where Path gives empty text.
        EXPECT_EQ(result, expected == QLatin1String(".") ? QString() : expected) << c.base << " " << c.target;
    }
}

TEST(Path, RelativePathFailures)
{
    QString result = QStringLiteral("stale");
    EXPECT_TRUE(Path::relativePath(QStringLiteral("/any/where"), QStringLiteral("."), result));
    EXPECT_TRUE(result.isEmpty());
    // Paths that share nothing but the root have no relative form here, and the root itself fails
    // on either side.
    EXPECT_FALSE(Path::relativePath(QStringLiteral("/home/a"), QStringLiteral("/opt/b"), result));
    EXPECT_FALSE(Path::relativePath(QStringLiteral("/"), QStringLiteral("/opt/b"), result));
    EXPECT_FALSE(Path::relativePath(QStringLiteral("/opt"), QStringLiteral("/"), result));
    EXPECT_TRUE(result.isEmpty());

    QString file = QStringLiteral("kept");
    EXPECT_TRUE(Path::relativePathTo(QStringLiteral("/w/proj"), QStringLiteral("main.c"), file));
    EXPECT_EQ(file, QStringLiteral("main.c"));
    EXPECT_TRUE(Path::relativePathTo(QStringLiteral("/w/proj"), QStringLiteral("/w/lib/x.c"), file));
    EXPECT_EQ(file, QStringLiteral("../lib/x.c"));
    // On failure the output argument keeps its value, here the one from the call before.
    EXPECT_FALSE(Path::relativePathTo(QStringLiteral("/home/a"), QStringLiteral("/opt/x.c"), file));
    EXPECT_EQ(file, QStringLiteral("../lib/x.c"));
    EXPECT_EQ(Path::relativeOrAbsolutePath(QStringLiteral("/home/a"), QStringLiteral("/opt/x.c")),
              QStringLiteral("/opt/x.c"));
    EXPECT_EQ(Path::relativeOrAbsolutePath(QStringLiteral("/opt/a"), QStringLiteral("/opt/x.c")),
              QStringLiteral("../x.c"));
}

TEST(Path, WildcardsMatchFnmatch)
{
    TempTree tree;
    // Three of these match: one.c, two.c and five.c. The others fail by suffix, by the case of
    // ".C", by the leading dot, or by lying under "other".
    const QStringList files = {"d/ab/sub/one.c", "d/abcdef/sub/two.c", "d/abcdef/sub/two.h", "d/x/sub/three.C",
                               "d/x/sub/.hidden.c", "d/y/other/four.c", "d/a/sub/five.c"};
    for (const QString &f : files)
        tree.write(f);

    QList<Path> found;
    Path::expandWildcards(Path(tree.path(QStringLiteral("d/*/sub/*.c"))), found);
    QStringList expected;
    for (const QString &f : files) {
        const QString full = tree.path(f);
        // FNM_PATHNAME keeps "*" within one component; FNM_PERIOD makes a leading dot match only a
        // written dot.
        if (fnmatch(tree.path(QStringLiteral("d/*/sub/*.c")).toLocal8Bit().constData(),
                    full.toLocal8Bit().constData(), FNM_PATHNAME | FNM_PERIOD) == 0)
            expected.append(full);
    }
    expected.sort();
    // Guards the comparison below from passing on two empty lists.
    EXPECT_EQ(expected.size(), 3);
    EXPECT_EQ(sortedTexts(found), expected);

    found.clear();
    // "?" stands for exactly one character, so "ab" matches while "a" and "abcdef" do not. The
    // match may be a directory.
    Path::expandWildcards(Path(tree.path(QStringLiteral("d/a?/sub"))), found);
    EXPECT_EQ(sortedTexts(found), QStringList{tree.path(QStringLiteral("d/ab/sub"))});

    found.clear();
    Path::expandWildcards(Path(tree.path(QStringLiteral("d/y/other/four.c"))), found);
    // Results are appended: the missing file adds nothing and the one found before stays.
    Path::expandWildcards(Path(tree.path(QStringLiteral("d/y/other/missing.c"))), found);
    EXPECT_EQ(sortedTexts(found), QStringList{tree.path(QStringLiteral("d/y/other/four.c"))});
}

TEST(Path, SortedVectors)
{
    std::vector<Path> paths;
    // "c" and "c/./" are equal once normalised, and insertion keeps both.
    for (const char *text : {"m", "c", "x", "c/./", "a"})
        Path::insertSorted(paths, Path(text));
    QStringList order;
    for (const Path &p : paths)
        order.append(p.toString());
    EXPECT_EQ(order, QStringList({"a", "c", "c", "m", "x"}));
    EXPECT_TRUE(Path::containsSorted(paths, Path("./x")));
    EXPECT_TRUE(Path::containsSorted(paths, Path("a")));
    // The misses cover a gap between elements, a place past the end, and an empty vector.
    EXPECT_FALSE(Path::containsSorted(paths, Path("b")));
    EXPECT_FALSE(Path::containsSorted(paths, Path("z")));
    EXPECT_FALSE(Path::containsSorted({}, Path("z")));
}

TEST(Path, HashesAndVariantsAgreeWithEquality)
{
    // Equal paths must hash alike however they were written, or the set would miss "a/b/".
    QSet<Path> set{Path("a/./b"), Path("c")};
    EXPECT_TRUE(set.contains(Path("a/b/")));
    EXPECT_FALSE(set.contains(Path("a")));
    const QVariant value = QVariant::fromValue(Path("x/../y"));
    EXPECT_EQ(value.value<Path>(), Path("y"));
}

TEST(PathText, ForwardSlashesAndSeparators)
{
    // This conversion does less than normalising: it turns backslashes round and drops one
    // trailing slash, so "a//" keeps the other.
    const struct { const char *in, *out; } cases[] = {{"/", ""}, {"", ""}, {"a\\b\\", "a/b"}, {"a//", "a/"}};
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.in);
        QTx::toForwardSlashes(text);
        EXPECT_EQ(text, QString::fromLatin1(c.out)) << c.in;
    }
    EXPECT_EQ(QTx::forwardSlashPath(QStringLiteral("/a\\b"), true), QStringLiteral("/a/b"));
    EXPECT_EQ(QTx::separatorText(), QStringLiteral("/"));
    EXPECT_EQ(QTx::nativeSeparatorText(), QStringLiteral("/"));
    EXPECT_TRUE(Path::isSeparator(QLatin1Char('/')));
    EXPECT_FALSE(Path::isSeparator(QLatin1Char('\\')));
    EXPECT_TRUE(Path::samePathText(QStringLiteral("a/./b/"), QStringLiteral("a/b")));
}

TEST(PathText, CanonicalPathResolvesLinks)
{
    TempTree tree;
    const QString real = tree.mkdir(QStringLiteral("réal"));
    QFile::link(real, tree.path(QStringLiteral("link")));
    const QString resolved = QTx::canonicalPath(tree.path(QStringLiteral("link")));
    // Qt's own answer is expected rather than real, because the temporary directory may itself lie
    // behind a link.
    EXPECT_EQ(resolved, QFileInfo(real).canonicalFilePath());
    // A path that does not exist comes back unchanged, where QFileInfo would give empty text.
    EXPECT_EQ(QTx::canonicalPath(QStringLiteral("/no/such/thing")), QStringLiteral("/no/such/thing"));
}

TEST(PathText, Abbreviate)
{
    const QString path = QStringLiteral("/home/user/projects/demo/main.c");
    // The path has 31 characters, so width 31 keeps it whole. At 30, keeping "/user" as well would
    // take 32, so the result starts at "/projects" and has 27. At 12 even "/ho.../main.c" is one
    // too long, leaving the file name, which is not cut even at width 0. Mode 1 puts the file name
    // first and shortens the directory after it.
    const struct { int mode, width; const char *out; } cases[] = {
        {0, 40, "/home/user/projects/demo/main.c"}, {0, 31, "/home/user/projects/demo/main.c"},
        {0, 30, "/ho.../projects/demo/main.c"}, {0, 20, "/ho.../demo/main.c"}, {0, 12, "main.c"},
        {0, 0, "main.c"}, {1, 25, "main.c - /ho.../demo"}, {1, 8, "main.c - demo"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(abbreviatePath(path, c.mode, c.width), QString::fromLatin1(c.out)) << c.mode << " " << c.width;
    // A server name is kept whole, unlike "/home"; the result has 19 characters, and "/c" would
    // make it 21.
    EXPECT_EQ(abbreviatePath(QStringLiteral("\\\\server\\share/a/b/c/file.c"), 0, 20),
              QStringLiteral("\\\\server\\.../file.c"));
}

TEST(DirectoryCreation, MakePathCreatesParents)
{
    TempTree tree;
    const QString deep = tree.path(QStringLiteral("a/b/c"));
    EXPECT_TRUE(QTx::makePath(QDir(deep)));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    // A directory that already exists counts as success, and so does the root.
    EXPECT_TRUE(QTx::makePath(QDir(deep)));
    EXPECT_TRUE(QTx::makePath(QDir(QStringLiteral("/"))));

    tree.write(QStringLiteral("file"));
    // A plain file in the place of a parent makes the creation fail.
    EXPECT_FALSE(QTx::makePath(QDir(tree.path(QStringLiteral("file/x/y")))));

    // The last component is taken as a file name, so p/q is created and name.txt is not.
    Path::makeParentDirectory(tree.path(QStringLiteral("p/q/name.txt")));
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("p/q"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("p/q/name.txt"))));

    // The parent of a top-level directory comes out as ".", not as the root.
    EXPECT_EQ(QTx::parentDirectory(QDir(QStringLiteral("/top"))).path(), QStringLiteral("."));
    EXPECT_EQ(QTx::parentDirectory(QDir(QStringLiteral("/top/sub"))).path(), QStringLiteral("/top"));
}
