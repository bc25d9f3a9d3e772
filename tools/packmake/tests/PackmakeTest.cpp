// packmake as a user runs it: command line, collecting and adding files, the package operations
// and their output, sub-packages, saving through ".part" files, and archives that try to write
// outside the extraction folder.
#include "ArchiveWriter.h"
#include "ToolRun.h"
#include "ZeroTailFiles.h"

#include <gui/packages/PackageArchive.h>
#include <gui/packages/PackageDescriptionFile.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A fixed time for members built in the test itself, so that those archives do not depend on the
// clock.
const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);
// The final stop in the description shows where a sub-package's mark is put, and the "dependents"
// value shows that the main package keeps it while a sub-package does not.
const char *const description =
    "<!DOCTYPE Package_Description_File>\n"
    "<package name=\"mylib\" title=\"My Library\" description=\"Support package.\" dependents=\"x\"/>\n";

// Gives each test a temporary folder of its own and runs the installed packmake as a child process
// with that folder as its current directory. Relative names in the arguments and dir.filePath of
// the same name therefore mean the same file. Results are read back through PackageArchive in the
// test process, independently of packmake's own listing.
class PackmakeTest : public ::testing::Test
{
protected:
    // Creates the folders on the way. The mode is set with chmod, so the umask of the test run
    // does not alter it. A failed assertion in here returns from this helper alone, and the
    // calling test goes on.
    void write(const QString &name, const QByteArray &bytes, int mode = 0644)
    {
        QDir().mkpath(QFileInfo(dir.filePath(name)).path());
        ASSERT_TRUE(writeWholeFile(dir.filePath(name), bytes));
        chmod(dir.filePath(name).toLocal8Bit().constData(), mode_t(mode));
    }
    ToolResult packmake(const QStringList &arguments) { return runTool("packmake", arguments, dir.path()); }
    // Names come in the order the archive holds them, which several tests rely on; those that do
    // not care sort the result.
    QStringList names(const QString &package)
    {
        QStringList result;
        PackageArchive archive(dir.filePath(package));
        for (const auto &member : archive.files())
            result.append(member->name());
        return result;
    }
    QByteArray contents(const QString &package, const QString &member)
    {
        PackageArchive archive(dir.filePath(package));
        return archive.fileContents(member);
    }
    QString attribute(const QString &package, const char *name)
    {
        PackageArchive archive(dir.filePath(package));
        PackageDescriptionFile file;
        file.loadFromArchive(archive);
        return file.packageElement().attribute(QString::fromLatin1(name));
    }

    // packmake -diff and diff(1) of a member against a copy of it in the folder: each is packed into
    // a package of its own, the copy with the member's time so that only the lines differ.
    std::pair<ToolResult, ToolResult> diffWithCopy(const QString &member, const QString &folder, const QByteArray &copy)
    {
        const QString copyPath = folder + "/" + member;
        write(copyPath, copy);
        QFile later(dir.filePath(copyPath));
        EXPECT_TRUE(later.open(QIODevice::ReadWrite));
        EXPECT_TRUE(later.setFileTime(QFileInfo(dir.filePath(member)).lastModified(), QFileDevice::FileModificationTime));
        later.close();
        EXPECT_EQ(packmake({"-c", "ours.duq", member}).status, 0);
        // Run from inside the copy's folder, so that both packages hold the member under the same
        // name; otherwise the comparison would report two unrelated members. The "../" puts the
        // package back beside the first, which works for a folder one level deep.
        EXPECT_EQ(runTool("packmake", {"-c", "../theirs.duq", member}, dir.filePath(folder)).status, 0);
        return {packmake({"-diff", "ours.duq", "theirs.duq"}), runTool("/usr/bin/diff", {member, copyPath}, dir.path())};
    }

    QTemporaryDir dir;
};

} // namespace

// Each bad command line must exit with 1, name its reason on standard error and print nothing on
// standard output.
TEST_F(PackmakeTest, CommandLineErrorsAndUsage)
{
    const struct {
        QStringList arguments;
        QByteArray err;
    } cases[] = {
        {{}, "Usage:\n"},
        {{"-v", "-V"}, "Usage:\n"},
        {{"p.duq"}, "Usage:\n"},
        {{"-c", "p.duq", "-compress"}, "error: compression level expected\n"},
        {{"-c", "p.duq", "-format"}, "error: file format version expected\n"},
        {{"-c", "p.duq", "-sub", "N", "s"}, "error: filter expected\n"},
        {{"-c", "p.duq", "-sub-regexp", "N"}, "error: package suffix expected\n"},
        {{"--c", "p.duq"}, "error: unknown option -c\n"},
        {{"-", "p.duq"}, "error: unknown option \n"},
        {{"-t", "missing.duq"}, "error: missing.duq does not exist\n"},
        {{"-f", "p.duq"}, "error: wildcard expected\n"},
        {{"-x", "p.duq"}, "error: output directory not specified\n"},
        {{"-compare", "p.duq"}, "error: second package file expected\n"},
        {{"-c", "p.duq", "a.c", "-no-dereference-symbolic-links"},
         "error: -no-dereference-symbolic-links requires file format version 2 or later\n"},
        {{"-c", "p.duq", "missing/x.c"}, "error: can't open missing\n"},
        {{"-c", "p.duq", "src/*.c;src/*.h"}, "error: can't open src/*.c;src\n"},
    };
    // The package and the "src" folder exist before the cases run, so that a case fails for the
    // reason it names and not for want of a file.
    write("a.c", "a");
    write("src/x.c", "x");
    ASSERT_EQ(packmake({"-c", "p.duq", "a.c"}).status, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolResult result = packmake(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.err.contains(c.err)) << result.err.toStdString();
        EXPECT_EQ(result.out.toStdString(), std::string(""));
    }
    const ToolResult usage = packmake({});
    EXPECT_TRUE(usage.err.contains("Package Maintainer"));
    EXPECT_TRUE(usage.err.contains("\n\nUsage:\n  packmake [options] package file...\n"));
    EXPECT_TRUE(usage.err.endsWith("  -V               show version\n  -x               extract files from package\n"));
    // The banner goes to standard output before the listing; the last operation option wins.
    const ToolResult listed = packmake({"-t", "p.duq", "-V"});
    EXPECT_TRUE(listed.out.contains("Package Maintainer"));
    // The failing "-c" cases above all named p.duq, so this listing also shows that none of them
    // replaced it.
    EXPECT_TRUE(listed.out.endsWith("a.c\n1 Files, 1 Bytes\n"));
    EXPECT_EQ(packmake({"-c", "-x", "p.duq", "out"}).status, 0);
    EXPECT_EQ(readWholeFile(dir.filePath("out/a.c")), "a");
    // A value is the next word, whatever it begins with.
    write("d/f", "f");
    // Were "-v" taken as an option here, the run would print its "Adding" and "Saving" lines.
    EXPECT_EQ(packmake({"-c", "q.duq", "d", "-exclude", "-v"}).out.toStdString(), std::string(""));
}

// Packs one tree with four sets of options and lets diff(1) judge what comes back.
TEST_F(PackmakeTest, PackagesRoundTripThroughListExtractAndDiff)
{
    write("tree/a.c", "int a;\n", 0755);
    write("tree/sub/deep/b.h", QByteArray(100000, 'b'));
    write("tree/sub/empty", "");
    write("tree/.hidden", "h");
    // The link's target is three characters long, which is the size the link has when it is stored
    // as a link.
    ASSERT_TRUE(QFile::link("a.c", dir.filePath("tree/link")));
    for (const QStringList &options :
         {QStringList{}, {"-bzip2"}, {"-format", "2", "-compress", "0"}, {"-format", "2", "-no-dereference-symbolic-links"}}) {
        SCOPED_TRACE(options.join(' ').toStdString());
        // Extraction refuses to replace existing files without "-overwrite", so the folder of the
        // previous pass has to go.
        QDir(dir.filePath("out")).removeRecursively();
        ASSERT_EQ(packmake(QStringList{"-c", "p.duq", "tree"} + options).status, 0);
        const ToolResult listing = packmake({"-t", "p.duq"});
        // The four members are a.c with 7 bytes, b.h with 100000, the empty file and the link. The
        // link counts 7 bytes when the file it names is stored and 3 when the link itself is,
        // giving 100014 or 100010.
        EXPECT_TRUE(listing.out.endsWith("4 Files, " + QByteArray::number(100000 + 7 + (options.contains("-no-dereference-symbolic-links") ? 3 : 7)) + " Bytes\n"))
            << listing.out.toStdString();
        ASSERT_EQ(packmake({"-x", "p.duq", "out"}).status, 0);
        // With "--no-dereference" diff compares links as links; without it a link replaced by a
        // copy of its file would go unnoticed.
        const ToolResult diff = runTool("/usr/bin/diff", {"-r", "--no-dereference", "tree", "out/tree"}, dir.path());
        // Hidden entries are not collected; a dereferenced link arrives as the file it named.
        if (options.contains("-no-dereference-symbolic-links"))
            EXPECT_EQ(diff.out.toStdString(), std::string("Only in tree: .hidden\n"));
        else
            EXPECT_EQ(diff.out, "Only in tree: .hidden\nFile tree/link is a symbolic link while file out/tree/link is a regular file\n")
                << diff.out.toStdString();
    }
    // The version 2 layout keeps modes; bzip2 implies it.
    PackageArchive bz(dir.filePath("p.duq"));
    // The loop's last pass wrote this package, so reordering the option sets changes what is read
    // here.
    EXPECT_EQ(bz.version(), 2);
    EXPECT_EQ(bz.findFile("tree/a.c")->mode() & 0777, 0755u);
    ASSERT_EQ(packmake({"-c", "z.duq", "tree/a.c", "-zlib", "-v"}).out, "Adding tree/a.c\nSaving z.duq\n");
    // With zlib and no "-format" the package is written in version 1.
    EXPECT_EQ(PackageArchive(dir.filePath("z.duq")).version(), 1);
    EXPECT_EQ(packmake({"-c", "b.duq", "tree/a.c", "-format", "3", "-bzip2", "-v"}).err,
              "error: unsupported package file version\n");
    // The version is refused without a partly written package left behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("b.duq.part")));
}

TEST_F(PackmakeTest, FilesAreCollectedAsNamedAndWalked)
{
    write("a.c", "a");
    write("b.h", "b");
    write("dir/sub/a.c", "s");
    write("dir/top.c", "t");
    write("dir/.hidden", "h");
    write("src/x.c", "x");
    write("src/y.h", "y");
    write("src/z.txt", "z");
    // Wildcards match names as the file system spells them: *.c is not *.C.
    write("src/W.C", "w");
    // The exclusion applies to "dir" although it is given after it. "*.c" and "a.c" find the same
    // file but yield two members, "./a.c" and "a.c", because members are told apart by name.
    ASSERT_EQ(packmake({"-c", "p.duq", "dir", "-exclude", "dir/sub", "*.c", "a.c", "src/*.c *.h"}).status, 0);
    QStringList members = names("p.duq");
    // The walked folder was named first and its file comes first. The rest is sorted before
    // comparing, so the order in which a wildcard finds files is not part of the test.
    EXPECT_EQ(members.takeFirst(), "dir/top.c");
    members.sort();
    EXPECT_EQ(members, QStringList({"./a.c", "a.c", "src/x.c", "src/y.h"}));
    // Links to folders are walked, and one leading back into the walk ends there with a warning.
    ASSERT_TRUE(QFile::link(dir.filePath("dir"), dir.filePath("dir/sub/loop")));
    // The exclude path is taken as spelled: "./dir/sub" does not hold back "dir/sub". The walk
    // therefore enters that folder and meets the link there, and the package gets two members,
    // dir/top.c and dir/sub/a.c.
    const ToolResult walked = packmake({"-c", "q.duq", "dir", "-exclude", "./dir/sub"});
    ASSERT_EQ(walked.status, 0);
    EXPECT_EQ(walked.err.toStdString(), "warning: not walking dir/sub/loop again: a link leads back into it\n");
    EXPECT_EQ(names("q.duq").size(), 2);
    // Adding a file again updates its member where it stands.
    ASSERT_EQ(packmake({"-c", "r.duq", "a.c", "b.h", "-format", "2"}).status, 0);
    write("a.c", "longer", 0600);
    // Naming a.c twice must still leave one member. Its 0600 loses the write bit through
    // "-readonly" and becomes 0400, and the size of 6 shows that the new contents were taken.
    ASSERT_EQ(packmake({"-r", "r.duq", "a.c", "a.c", "-readonly"}).status, 0);
    PackageArchive r(dir.filePath("r.duq"));
    ASSERT_EQ(names("r.duq"), QStringList({"a.c", "b.h"}));
    EXPECT_EQ(r.findFile("a.c")->size(), 6u);
    EXPECT_EQ(r.findFile("a.c")->mode() & 0777, 0400u);
    write("x", "x", 0755);
    ASSERT_EQ(packmake({"-c", "ro.duq", "x", "-readonly", "-format", "2"}).status, 0);
    // Compared without a mask: 0100000 marks a regular file, and 0755 without its three write bits
    // is 0555.
    EXPECT_EQ(PackageArchive(dir.filePath("ro.duq")).findFile("x")->mode(), 0100555u);
    // Creating a package from no files is not an error and gives an archive without members.
    ASSERT_EQ(packmake({"-c", "empty.duq"}).status, 0);
    EXPECT_TRUE(names("empty.duq").isEmpty());
}

// Covers the operations on an existing package that do not extract to a folder: "-d", "-f" and
// "-t".
TEST_F(PackmakeTest, RemovingListingAndWritingOutMembers)
{
    write("a.c", "aaa");
    write("b.h", "bb");
    write("c.h", "c");
    ASSERT_EQ(packmake({"-c", "p.duq", "a.c", "b.h", "c.h"}).status, 0);
    const ToolResult removed = packmake({"-d", "p.duq", "b.h", "nothere", "-v"});
    // A name that is not in the package brings a warning, but the other removals are still saved
    // and the status stays 0.
    EXPECT_EQ(removed.status, 0);
    EXPECT_EQ(removed.out.toStdString(), std::string("Removing b.h\nRemoving nothere\nSaving p.duq\n"));
    EXPECT_EQ(removed.err.toStdString(), std::string("warning: cannot remove nothere\n"));
    EXPECT_EQ(names("p.duq"), QStringList({"a.c", "c.h"}));
    // The contents follow each other without names or separators: "aaa" and "c" make "aaac".
    EXPECT_EQ(packmake({"-f", "p.duq", "*"}).out.toStdString(), std::string("aaac"));
    EXPECT_EQ(packmake({"-t", "p.duq", "*.x"}).out.toStdString(), std::string("0 Files, 0 Bytes\n"));
    // An old member shows its year instead of the time.
    PackageArchive old;
    old.setVersion(2);
    // 0100750 is a regular file that its owner may read, write and run and its group may read and
    // run, listed as "-rwxr-x---". Version 2 is set above because that layout keeps modes.
    old.addData("12345", QDateTime(QDate(2001, 3, 4), QTime(5, 6)), 0100750, "old/file", false);
    old.save(dir.filePath("old.duq"), -1);
    EXPECT_EQ(packmake({"-t", "old.duq"}).out.toStdString(), std::string("-rwxr-x---         5  Mar  4  2001  old/file\n1 Files, 5 Bytes\n"));
}

TEST_F(PackmakeTest, DescriptionsGetTheDateAndAttributesOrStayAsTheyWere)
{
    write("pk/mylib_package.xml", description);
    write("a.c", "a");
    // The definition is split at its first "=", so "version=1.2=b" sets "1.2=b". "novalue" has no
    // "=" and does not fail the run, while "empty=" sets an empty value.
    ASSERT_EQ(packmake({"-c", "p.duq", "a.c", "pk/mylib_package.xml", "-set-attr", "version=1.2=b", "-set-attr",
                        "novalue", "-set-attr", "empty="})
                  .status,
              0);
    // The rewritten description comes first.
    EXPECT_EQ(names("p.duq"), QStringList({"pk/mylib_package.xml", "a.c"}));
    EXPECT_EQ(attribute("p.duq", "version"), "1.2=b");
    EXPECT_EQ(attribute("p.duq", "empty"), "");
    EXPECT_FALSE(attribute("p.duq", "date").isEmpty());
    EXPECT_TRUE(QDateTime::fromString(attribute("p.duq", "date"), Qt::ISODate).isValid());
    const QByteArray before = contents("p.duq", "pk/mylib_package.xml");
    // With "-no-date" and no "-set-attr" there is nothing to change in the description, so its
    // bytes must stay exactly the same although the package is saved again.
    ASSERT_EQ(packmake({"-d", "p.duq", "a.c", "-no-date"}).status, 0);
    EXPECT_EQ(contents("p.duq", "pk/mylib_package.xml"), before);
    // A description that is not well-formed XML stops the run before a package appears.
    write("bad/x_package.xml", "<package");
    const ToolResult bad = packmake({"-c", "q.duq", "bad/x_package.xml"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.startsWith("error: cannot load package description file: bad/x_package.xml - "));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("q.duq")));
}

// The first part splits a library folder by architecture and checks the descriptions derived for
// each package; the second uses explicit patterns.
TEST_F(PackmakeTest, SubPackagesByPatternAndArchitecture)
{
    write("pk/mylib_package.xml", description);
    // The five files cover the cases: two little endian libraries, one with an architecture but no
    // "_le_" or "_be_" that stays in the main package, a RISC-V object matched without regard to
    // endianness, and a text file that no pattern takes.
    write("lib/libc_v7em_le_a.a", "le");
    write("lib/libc_v4t_le_a.a", "v4t");
    write("lib/libc_v7em_a.a", "neither");
    write("lib/libc_rv32imac.o", "rv");
    write("lib/readme.txt", "r");
    QDir().mkpath(dir.filePath("out"));
    ASSERT_EQ(packmake({"-c", "out/p.duq", "lib", "pk/mylib_package.xml", "-sub-arch-endian-compatibility",
                        "-sub-type", "Library", "-v"})
                  .status,
              0);
    // Sub-packages without files are not written, so no "_be" package appears. "p_v7em" and
    // "p_v4t" are there because their little endian siblings are. The "v4t" library also fits the
    // pattern of "v4", but "v4t" is asked first.
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files, QDir::Name),
              QStringList({"p.duq", "p_rv32imac.duq", "p_v4t.duq", "p_v4t_le.duq", "p_v7em.duq", "p_v7em_le.duq"}));
    EXPECT_EQ(names("out/p_v7em_le.duq"), QStringList({"pk/mylib_v7em_le_package.xml", "lib/libc_v7em_le_a.a"}));
    EXPECT_EQ(attribute("out/p_v7em_le.duq", "name"), "mylib_v7em_le");
    EXPECT_EQ(attribute("out/p_v7em_le.duq", "base"), "mylib");
    EXPECT_EQ(attribute("out/p_v7em_le.duq", "dependencies"), "mylib");
    // The mark is the record's name followed by the "-sub-type" value. The title has no final
    // stop, so the mark goes at its end; the description below has one, and the mark goes before
    // it.
    EXPECT_EQ(attribute("out/p_v7em_le.duq", "title"), "My Library [ARMv7E-M Little Endian Library]");
    EXPECT_EQ(attribute("out/p_v7em_le.duq", "description"), "Support package [ARMv7E-M Little Endian Library].");
    EXPECT_EQ(attribute("out/p_v7em_le.duq", "dependents"), "");
    // The compatibility package is empty and depends on the endian packages that were written.
    EXPECT_EQ(names("out/p_v7em.duq"), QStringList({"pk/mylib_v7em_package.xml"}));
    // A big endian sibling is missing from this list because no such package was written.
    EXPECT_EQ(attribute("out/p_v7em.duq", "dependencies"), "mylib;mylib_v7em_le");
    QStringList mainMembers = names("out/p.duq");
    mainMembers.sort();
    EXPECT_EQ(mainMembers, QStringList({"lib/libc_v7em_a.a", "lib/readme.txt", "pk/mylib_package.xml"}));
    // The main package has no record name, so its mark is the type alone, here the default that
    // the architecture options set.
    EXPECT_EQ(attribute("out/p.duq", "title"), "My Library [Common]");
    EXPECT_EQ(attribute("out/p.duq", "dependents"), "x");

    // The first matching pattern wins; a regular expression must match the whole path.
    write("doc/a.txt", "d");
    write("src/a.c", "c");
    ASSERT_EQ(packmake({"-c", "q.duq", "doc", "src", "-sub-regexp", "X", "x", "a\\.c", "-sub", "Docs", "docs",
                        "doc/*", "-sub", "All", "all", "*", "-sub-base-type", "Core", "-sub-no-description-modify"})
                  .status,
              0);
    // The main package is still written when the sub-packages have taken its files.
    EXPECT_TRUE(names("q.duq").isEmpty());
    EXPECT_EQ(names("q_docs.duq"), QStringList({"doc/a.txt"}));
    EXPECT_EQ(names("q_all.duq"), QStringList({"src/a.c"}));
    // A sub-package that received no file leaves nothing on disk.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("q_x.duq")));
    // Replacing reads the sub-package that should receive the file.
    write("lib/libc_v5te_a.a", "v5");
    const ToolResult missing = packmake({"-r", "out/p.duq", "lib/libc_v5te_a.a", "-sub-arch"});
    EXPECT_EQ(missing.err.toStdString(), std::string("error: out/p_v5te.duq does not exist\n"));
}

// The status follows diff(1): 0 for equal packages and 1 for different ones.
TEST_F(PackmakeTest, ComparingAndDiffingPackages)
{
    write("a/x.c", "one\ntwo\nthree\n");
    write("a/same", "s");
    ASSERT_EQ(packmake({"-c", "a.duq", "a/x.c", "a/same"}).status, 0);
    QDir().mkpath(dir.filePath("copy"));
    QFile::copy(dir.filePath("a.duq"), dir.filePath("copy/a.duq"));
    // When the second argument is a folder, the package of the same file name inside it is
    // compared.
    const ToolResult same = packmake({"-compare", "a.duq", "copy"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out.toStdString(), std::string(""));
    write("b/x.c", "one\n2\nthree\nfour\n");
    write("a/only", "o");
    // "a/same" is not written again between the two runs, so the attribute difference expected for
    // it comes from the format version alone.
    ASSERT_EQ(packmake({"-c", "b.duq", "b/x.c", "a/same", "a/only", "-format", "2"}).status, 0);
    PackageArchive b(dir.filePath("b.duq"));
    const ToolResult compared = packmake({"-compare", "a.duq", "b.duq"});
    EXPECT_EQ(compared.status, 1);
    // The report goes through the first package in its member order and then adds what just the
    // second one holds.
    EXPECT_EQ(compared.out, "file format version differs\na/x.c only in a.duq\na/same attributes are different\n"
                            "b/x.c only in b.duq\na/only only in b.duq\n");
    // Line differences in the normal form that diff(1) writes.
    // Ranges of two or more lines, which diff(1) writes the same way.
    const auto [diffed, peer] = diffWithCopy("a/x.c", "c", "one\n2\nthree\nfour\nfive\n");
    ASSERT_EQ(peer.status, 1);
    EXPECT_EQ(diffed.status, 1);
    // Apart from the heading line that names the member, the output must equal that of diff(1) on
    // the same two files.
    EXPECT_EQ(diffed.out.toStdString(), "a/x.c differs\n" + peer.out.toStdString());
}

// A member that cannot be read to its end is an error of the comparison, whether or not its first
// blocks already differ.
TEST_F(PackmakeTest, ComparingWithADamagedPackageIsAnErrorNotADifference)
{
    // Several compressed blocks' worth that does not compress away.
    QByteArray bytes;
    // A fixed seed gives the same bytes in every run. Bits 16 to 23 of each step are used, since
    // the low bits of such a generator repeat after a few steps.
    quint32 seed = 1;
    for (int i = 0; i < 200000; ++i)
        bytes += char((seed = seed * 1103515245u + 12345u) >> 16);
    write("big.bin", bytes);
    ASSERT_EQ(packmake({"-c", "a.duq", "big.bin"}).status, 0);
    QByteArray changed = bytes;
    // Flips a single bit, so the size stays equal and the difference lies at the very start.
    changed[0] = char(changed[0] ^ 1);
    // Members of equal size are read through, so the damage is found; members whose sizes differ
    // differ without a read, damaged or not.
    const struct {
        const char *name;
        QByteArray contents;
        bool error;
    } cases[] = {
        {"unchanged", bytes, true},
        {"first block changed", changed, true},
        {"shorter", bytes.left(199000), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(dir.filePath("b"));
        write("b/big.bin", c.contents);
        QFile::remove(dir.filePath("b.duq"));
        // Packed from inside "b" so that the member is called "big.bin" in both packages and the
        // two are compared with each other.
        ASSERT_EQ(runTool("packmake", {"-c", "../b.duq", "big.bin"}, dir.filePath("b")).status, 0);
        QFile damaged(dir.filePath("b.duq"));
        // Cuts the last 2000 bytes off the package, which leaves the first blocks readable and the
        // member's end missing.
        ASSERT_TRUE(damaged.resize(damaged.size() - 2000));
        const ToolResult compared = packmake({"-compare", "a.duq", "b.duq"});
        // Both an error and a difference exit with 1, so the status cannot tell them apart and the
        // two output streams have to.
        EXPECT_EQ(compared.status, 1);
        if (c.error) {
            EXPECT_TRUE(compared.err.startsWith("error: ")) << compared.err.toStdString();
            EXPECT_FALSE(compared.out.contains("differs")) << compared.out.toStdString();
        } else {
            EXPECT_EQ(compared.err.toStdString(), "");
            // The times are compared too, and the two files may be written in different seconds.
            EXPECT_TRUE(compared.out.startsWith("big.bin differs\n")) << compared.out.toStdString();
        }
    }
}

// Member lines come out byte for byte as stored, as diff(1) writes them, whatever their encoding.
TEST_F(PackmakeTest, DiffingWritesTheLinesAsStored)
{
    // The lone \xe9 is not valid UTF-8 while \xc3\xaf is, so passing these lines through a UTF-8
    // decoder would change the first one. The copy adds a three-byte character on the other side.
    write("e/t.txt", "caf\xe9\nna\xc3\xafve\nsame\n");
    const auto [diffed, peer] = diffWithCopy("e/t.txt", "f", "cafe\n\xe2\x86\x92\nsame\n");
    ASSERT_EQ(peer.status, 1);
    EXPECT_EQ(peer.out, QByteArray("1,2c1,2\n< caf\xe9\n< na\xc3\xafve\n---\n> cafe\n> \xe2\x86\x92\n"));
    EXPECT_EQ(diffed.status, 1);
    EXPECT_EQ(diffed.out.toStdString(), "e/t.txt differs\n" + peer.out.toStdString());
}

// First the plain case of a file already standing in the way, then members whose names or links
// lead elsewhere.
TEST_F(PackmakeTest, ExtractingNeverReplacesUnaskedNorWritesOutside)
{
    write("a.c", "new");
    write("b.c", "b");
    ASSERT_EQ(packmake({"-c", "p.duq", "a.c", "b.c"}).status, 0);
    write("out/a.c", "mine");
    const ToolResult refused = packmake({"-x", "p.duq", "out", "-v"});
    EXPECT_EQ(refused.err.toStdString(), std::string("error: cannot overwrite file out/a.c\n"));
    // The member is announced before the attempt, and the run stops at the first refusal, so b.c
    // is neither announced nor written.
    EXPECT_EQ(refused.out.toStdString(), std::string("Extracting a.c\n"));
    EXPECT_EQ(readWholeFile(dir.filePath("out/a.c")), "mine");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/b.c")));
    const ToolResult replaced = packmake({"-x", "p.duq", "out", "-overwrite", "-v"});
    EXPECT_EQ(replaced.status, 0);
    EXPECT_EQ(replaced.out.toStdString(), std::string("Extracting a.c\nExtracting b.c\n"));
    EXPECT_EQ(readWholeFile(dir.filePath("out/a.c")), "new");

    QDir().mkpath(dir.filePath("elsewhere"));
    // Each archive begins with a harmless "ok" member; if it turned up in the folder, members
    // would be written before the whole archive was checked. Contents beginning with "@" stand for
    // a symbolic link to the rest of the text.
    const struct {
        const char *why;
        QList<QPair<QString, QByteArray>> members;
        QByteArray err;
    } hostile[] = {
        {"climbing", {{"ok", "o"}, {"../../elsewhere/x", "x"}}, "its name leads out of the folder"},
        {"absolute", {{"ok", "o"}, {dir.filePath("elsewhere/x"), "x"}}, "its name leads out of the folder"},
        {"link out", {{"ok", "o"}, {"l", "@../elsewhere"}}, "its link leads out of the folder"},
        {"through a link", {{"ok", "o"}, {"up/x", "x"}}, "is a symbolic link"},
    };
    for (const auto &h : hostile) {
        SCOPED_TRACE(h.why);
        const QString into = dir.filePath(QString("into-") + h.why);
        QDir().mkpath(into);
        // This link is on disk before the run and does not come from the archive. The last case
        // writes to "up/x" and would land in "elsewhere" if the existing link were followed.
        QFile::link(dir.filePath("elsewhere"), into + "/up");
        PackageArchive archive;
        archive.setVersion(2);
        for (const auto &member : h.members) {
            const bool link = member.second.startsWith('@');
            // 0120777 marks the member as a symbolic link, whose data is its target, and 0100644
            // as a regular file.
            archive.addData(link ? member.second.mid(1) : member.second, stamp, link ? 0120777 : 0100644, member.first,
                            false);
        }
        archive.save(dir.filePath("hostile.duq"), -1);
        const ToolResult result = packmake({"-x", "hostile.duq", into});
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.err.endsWith(h.err + "\n")) << result.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(into + "/ok"));
        // The same folder serves each case, so a file that got out in any of them shows here.
        EXPECT_TRUE(QDir(dir.filePath("elsewhere")).isEmpty());
    }
}

TEST_F(PackmakeTest, AnArchiveHoldingANameTwiceIsNotExtracted)
{
    // The uncompressed layout, as another tool may write it: the writer here never repeats a name.
    const auto le32 = [](quint32 value) {
        // Lowest byte first: 3128, which is 0xC38, becomes 38 0C 00 00.
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(value >> (8 * i));
        return bytes;
    };
    QByteArray records, data;
    const QByteArray names[] = {"ok", "d", "d"};
    // The data begins after two 32-bit words and three records of 1040 bytes, at 8 + 3120 = 3128.
    // Each member holds one byte, so the offsets are 3128, 3129 and 3130.
    quint32 offset = 8 + 1040 * 3;
    for (const QByteArray &name : names) {
        // The name is padded with zeros up to byte 1024, where the offset and then the size
        // follow; the last 8 bytes stay zero.
        QByteArray record(1040, '\0');
        record.replace(0, name.size(), name);
        record.replace(1024, 4, le32(offset));
        record.replace(1028, 4, le32(1));
        records += record;
        data += name.left(1);
        offset += 1;
    }
    ASSERT_TRUE(writeWholeFile(dir.filePath("twice.duq"), le32(0x4152C3C8) + le32(3) + records + data));
    const ToolResult result = packmake({"-x", "twice.duq", "into"});
    EXPECT_EQ(result.err.toStdString(), "error: refusing to extract d: the archive holds it twice\n");
    // The refusal comes before even the output folder is made.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("into")));
}

TEST_F(PackmakeTest, AFailedSaveLeavesTheOldPackageAndNoPartFile)
{
    write("a.c", "a");
    ASSERT_EQ(packmake({"-c", "p.duq", "a.c"}).status, 0);
    const QByteArray before = readWholeFile(dir.filePath("p.duq"));
    write("b.c", QByteArray(200000, 'b'));
    // Writes to /dev/full fail for want of space, so a link to it under the name of the ".part"
    // file makes the save fail midway. The 200000 uncompressed bytes make sure there is plenty to
    // write.
    ASSERT_TRUE(QFile::link("/dev/full", dir.filePath("p.duq.part")));
    const ToolResult failed = packmake({"-r", "p.duq", "b.c", "-compress", "0"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.startsWith("error: ")) << failed.err.toStdString();
    // isSymLink looks at the link itself; exists would follow it to the device and say nothing
    // about what was left behind.
    EXPECT_FALSE(QFileInfo(dir.filePath("p.duq.part")).isSymLink());
    EXPECT_EQ(readWholeFile(dir.filePath("p.duq")), before);
}

TEST_F(PackmakeTest, FilesLargerThanTheMemoryTheRunMayTakeArePackedAndExtractedUpToTheFormatsLimit)
{
    // Members stream through small buffers both ways, so a file larger than the run's whole address
    // space packs and unpacks; one larger than the format's sizes can say is refused by name.
    QFile big(dir.filePath("big.bin"));
    // 1.5 GiB. The two marks at the ends show that the contents and the length survive, and the
    // resize between them leaves a hole that takes hardly any disk space.
    const qint64 size = qint64(1536) << 20;
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.write("head") == 4 && big.resize(size - 4) && big.seek(size - 4) &&
                big.write("tail") == 4);
    big.close();
    // "ulimit -v" counts KiB, so the run gets 1 GiB of address space, less than the file's length.
    // The shell hands its first argument after the command text to the command as "$0", here the
    // path of packmake.
    const auto limited = [&](const QString &arguments) {
        return runTool("/bin/sh", {"-c", "ulimit -v 1048576 && exec \"$0\" " + arguments, installedTool("packmake")},
                       dir.path());
    };
    const ToolResult packed = limited("-c big.duq big.bin -compress 1");
    ASSERT_EQ(packed.status, 0) << packed.err.toStdString();
    ASSERT_TRUE(QFile::remove(dir.filePath("big.bin")));
    const ToolResult extracted = limited("-x big.duq out");
    ASSERT_EQ(extracted.status, 0) << extracted.err.toStdString();
    QFile out(dir.filePath("out/big.bin"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.size(), size);
    EXPECT_EQ(out.read(4), "head");
    ASSERT_TRUE(out.seek(size - 4));
    EXPECT_EQ(out.read(4), "tail");
    out.close();

    QFile huge(dir.filePath("huge.bin"));
    // 5 GiB is 5368709120 bytes, above the 4294967295 that an unsigned 32-bit size can hold. The
    // file is one hole, so the test does not write that much.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(5) << 30));
    huge.close();
    const ToolResult refused = packmake({"-c", "huge.duq", "huge.bin"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.toStdString(), "error: cannot add file huge.bin: its 5368709120 bytes are more than the "
                                         "package format's limit of 4294967295 bytes a file\n");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("huge.duq")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("huge.duq.part")));
}

// Each link here stays inside the folder when judged by its own text; trouble arises when another
// member's path goes through it.
TEST_F(PackmakeTest, LinksThroughLinksAreRefusedBeforeAnyMemberIsWritten)
{
    // "q/.." looks like the folder itself, but as "q" is a link to ".", following it leads to the
    // parent, and "p/x" would land there. In the second case the link stays inside, and a member
    // below it is refused all the same.
    const struct {
        const char *why;
        QList<ArchiveMember> members;
        QByteArray err;
    } hostile[] = {
        {"two links that lead out together",
         {{"ok", "o"}, ArchiveMember::link("q", "."), ArchiveMember::link("p", "q/.."), {"p/x", "x"}},
         "error: refusing to extract p: its link passes through the symbolic link q\n"},
        {"a file below a link", {{"ok", "o"}, ArchiveMember::link("l", "."), {"l/x", "x"}},
         "error: refusing to extract l/x: its folder l is a symbolic link of the archive\n"},
    };
    for (const auto &h : hostile) {
        SCOPED_TRACE(h.why);
        write("hostile.duq", ArchiveWriter::archive(h.members));
        QDir().mkpath(dir.filePath("top/into"));
        const ToolResult result = packmake({"-x", "hostile.duq", "top/into"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, h.err);
        EXPECT_TRUE(QDir(dir.filePath("top/into")).isEmpty());
        // Extraction goes one level down so that a file escaping to the parent would appear in
        // "top", where it is looked for.
        EXPECT_EQ(QDir(dir.filePath("top")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"into"});
    }
}

// Shows which files of a solution are packed, under which names, and where the archive goes.
TEST_F(PackmakeTest, SolutionsArePackedWithTheirFilesOnce)
{
    // lib/shared.c is named by both projects, as "../lib/shared.c" seen from "app" and as
    // "shared.c" seen from "lib". The startup file lies under a macro folder outside the solution.
    write("work/app.duz", "<!DOCTYPE Halvane_Project_File>\n"
                          "<solution Name=\"app\" target=\"8\" version=\"2\">\n"
                          "  <project Name=\"App\">\n"
                          "    <configuration Name=\"Common\" project_directory=\"app\" project_type=\"Executable\"/>\n"
                          "    <file file_name=\"main.c\"/>\n"
                          "    <file file_name=\"../lib/shared.c\"/>\n"
                          "    <file file_name=\"$(TargetsDir)/startup.s\"/>\n"
                          "  </project>\n"
                          "  <project Name=\"Lib\">\n"
                          "    <configuration Name=\"Common\" project_directory=\"lib\" project_type=\"Library\"/>\n"
                          "    <file file_name=\"shared.c\"/>\n"
                          "  </project>\n"
                          "</solution>\n");
    write("work/app/main.c", "int main(void) { return 0; }\n");
    write("work/lib/shared.c", "int shared;\n");
    ASSERT_EQ(packmake({"-dur", "work/app.duz"}).status, 0);
    // Names are relative to the solution's folder, the shared file appears once, and the file
    // under $(TargetsDir) is left out. With no output given, the archive lands in the current
    // directory and not in "work".
    EXPECT_EQ(names("app.dur"), QStringList({"app.duz", "app/main.c", "lib/shared.c"}));
    write("work/app_package.xml", "<package name=\"app\"/>\n");
    ASSERT_EQ(packmake({"-dur", "work/app.duz", "packed.dur"}).status, 0);
    // The description is picked up just by standing beside the solution, and is added after the
    // other files.
    EXPECT_EQ(names("packed.dur"), QStringList({"app.duz", "app/main.c", "lib/shared.c", "app_package.xml"}));
    EXPECT_EQ(contents("packed.dur", "lib/shared.c"), "int shared;\n");
    const ToolResult missing = packmake({"-dur", "missing.duz"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith("error: ")) << missing.err.toStdString();
    EXPECT_TRUE(missing.err.contains("missing.duz")) << missing.err.toStdString();
}

// The archive is written straight to its path, which empties it first: a path that is one of the
// solution's own files is refused before it is touched.
TEST_F(PackmakeTest, ASolutionIsNeverPackedOverOneOfItsOwnFiles)
{
    const QByteArray solution = "<!DOCTYPE Halvane_Project_File>\n"
                                "<solution Name=\"app\" target=\"8\" version=\"2\">\n"
                                "  <project Name=\"App\">\n"
                                "    <configuration Name=\"Common\" project_directory=\"app\" project_type=\"Executable\"/>\n"
                                "    <file file_name=\"main.c\"/>\n"
                                "  </project>\n"
                                "</solution>\n";
    write("work/app.duz", solution);
    write("work/app/main.c", "int main(void) { return 0; }\n");
    ASSERT_TRUE(QFile::link("app.duz", dir.filePath("work/linked.dur")));
    // The three outputs reach a packed file in different ways: by its plain path, by a path with
    // "./" in it, and through a symbolic link. Comparing the spelling alone would catch only the
    // first.
    const struct {
        const char *output;
        const char *error;
    } cases[] = {
        {"work/app.duz", "error: cannot save work/app.duz: it is the file packed as app.duz\n"},
        {"work/./app/main.c", "error: cannot save work/./app/main.c: it is the file packed as app/main.c\n"},
        {"work/linked.dur", "error: cannot save work/linked.dur: it is the file packed as app.duz\n"},
    };
    for (const auto &c : cases) {
        const ToolResult refused = packmake({"-dur", "work/app.duz", c.output});
        EXPECT_EQ(refused.status, 1) << c.output;
        EXPECT_EQ(refused.err.toStdString(), c.error);
        // Checked after each case, because a file emptied by one of them would otherwise spoil the
        // next.
        EXPECT_EQ(readWholeFile(dir.filePath("work/app.duz")), solution);
        EXPECT_EQ(readWholeFile(dir.filePath("work/app/main.c")), "int main(void) { return 0; }\n");
    }
}

// Zero blocks are written as holes, so only the file's size says where a member ends: every file
// ending in zeros, sparse or not, comes back as the peer cmp sees it, where nothing stood and over
// older files with "-overwrite".
TEST_F(PackmakeTest, FilesEndingInZeroBytesExtractByteForByte)
{
    QDir().mkpath(dir.filePath("tree/sub"));
    for (const ZeroTailFile &file : zeroTailFiles())
        ASSERT_TRUE(file.write(dir.filePath("tree/sub/") + file.name));
    for (const QStringList &options : {QStringList{}, {"-bzip2"}}) {
        SCOPED_TRACE(options.join(' ').toStdString());
        ASSERT_EQ(packmake(QStringList{"-c", "p.duq", "tree"} + options).status, 0);
        QDir(dir.filePath("fresh")).removeRecursively();
        const ToolResult fresh = packmake({"-x", "p.duq", "fresh"});
        ASSERT_EQ(fresh.status, 0) << fresh.err.toStdString();
        // Older, longer files stand where the members go.
        QDir().mkpath(dir.filePath("older/tree/sub"));
        // Each older file is 9000 bytes longer than its member and filled with "o". If the result
        // were not cut to the member's size, those letters would remain after its end or in its
        // holes.
        for (const ZeroTailFile &file : zeroTailFiles())
            ASSERT_TRUE(writeWholeFile(dir.filePath("older/tree/sub/") + file.name, QByteArray(int(file.size()) + 9000, 'o')));
        const ToolResult over = packmake({"-x", "p.duq", "older", "-overwrite"});
        ASSERT_EQ(over.status, 0) << over.err.toStdString();
        for (const ZeroTailFile &file : zeroTailFiles()) {
            SCOPED_TRACE(file.name);
            const QString source = dir.filePath("tree/sub/") + file.name;
            for (const char *folder : {"fresh", "older"}) {
                const ToolResult same = runTool("/usr/bin/cmp", {source, dir.filePath(folder) + "/tree/sub/" + file.name});
                EXPECT_EQ(same.status, 0) << folder << ": " << same.out.toStdString() << same.err.toStdString();
            }
        }
        // Hidden entries are counted too, so a temporary file left beside the results would make
        // the number too large.
        EXPECT_EQ(QDir(dir.filePath("older/tree/sub")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  int(zeroTailFiles().size()));
    }
}

// A member the disk will not take whole (here a file size limit below its length) fails the run
// by name, and leaves no shortened file as if it were done: where nothing stood nothing stands,
// and an older file stays as it was, with nothing beside it.
TEST_F(PackmakeTest, AMemberThatCannotBeWrittenWholeFailsAndLeavesNothingHalfWritten)
{
    const ZeroTailFile big{"big.bin", 40000, 100003};
    ASSERT_TRUE(big.write(dir.filePath("big.bin")));
    // Packed without the limit, so that the package is complete and the failure belongs to the
    // extraction.
    ASSERT_EQ(packmake({"-c", "p.duq", "big.bin"}).status, 0);
    // bash is named because its "ulimit -f" counts units of 1024 bytes, making 64 of them 65536
    // bytes, while other shells may count 512. An ignored signal stays ignored across exec, so the
    // trap still holds in packmake.
    const auto limited = [&](const QString &arguments) {
        // 64 KiB at most a file, and the signal of passing it ignored so the write itself fails.
        return runTool("/bin/bash", {"-c", "trap '' XFSZ; ulimit -f 64 && exec \"$0\" " + arguments, installedTool("packmake")},
                       dir.path());
    };
    const ToolResult fresh = limited("-x p.duq out");
    EXPECT_EQ(fresh.status, 1);
    EXPECT_EQ(fresh.err.toStdString(), "error: cannot write to output file out/big.bin\n");
    // Looks for hidden entries as well, so a temporary file would show.
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    write("out/big.bin", "older");
    const ToolResult over = limited("-x p.duq out -overwrite");
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.err.toStdString(), "error: cannot write to output file out/big.bin\n");
    // Even with "-overwrite" the old file may be given up only once the new one is complete.
    EXPECT_EQ(readWholeFile(dir.filePath("out/big.bin")), "older");
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"big.bin"}));
}

// A member is made only of a regular file or a link, and folders are walked: a named pipe in a
// folder (which reading would wait on for good) or named itself is refused by name and no package
// is written; an archive holding a device or pipe member is refused before any member is written.
TEST_F(PackmakeTest, PipesAndDevicesAreRefusedWhenPackingAndWhenExtracting)
{
    write("tree/a.c", "a");
    ASSERT_EQ(mkfifo(dir.filePath("tree/pipe").toLocal8Bit().constData(), 0644), 0);
    const std::string refusal = "error: cannot add tree/pipe: it is a named pipe, and a package holds only regular "
                                "files and symbolic links (folders are walked)\n";
    // The pipe is met while walking, named directly, and met with links kept as links; the message
    // must be the same in each case.
    for (const QStringList &arguments : {QStringList{"-c", "p.duq", "tree"}, {"-c", "p.duq", "tree/a.c", "tree/pipe"},
                                         {"-c", "p.duq", "tree", "-format", "2", "-no-dereference-symbolic-links"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolResult refused = packmake(arguments);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err.toStdString(), refusal);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("p.duq")));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("p.duq.part")));
    }
    // The leading digits give the kind of file and the last three the permissions: 0020000 is a
    // character device, 0060000 a block device, 0010000 a pipe and 0140000 a socket.
    const struct {
        quint32 mode;
        const char *kind;
    } members[] = {{0020666, "a character device"}, {0060660, "a block device"}, {0010644, "a named pipe"},
                   {0140755, "a socket"}};
    for (const auto &m : members) {
        SCOPED_TRACE(m.kind);
        ASSERT_TRUE(writeWholeFile(dir.filePath("s.duq"), ArchiveWriter::archive({{"ok", "o"}, {"dev/x", "", m.mode}})));
        // An empty string stands for no option, since "-overwrite" must not lift the refusal.
        for (const char *overwrite : {"", "-overwrite"}) {
            const ToolResult refused = packmake(QStringList{"-x", "s.duq", "out"} + (*overwrite ? QStringList{overwrite} : QStringList{}));
            EXPECT_EQ(refused.status, 1);
            EXPECT_EQ(refused.err.toStdString(), std::string("error: refusing to extract dev/x: it is ") + m.kind +
                                                     ", and only regular files and symbolic links are extracted\n");
            // The output folder is missing altogether, so the "ok" member that comes first was not
            // written either.
            EXPECT_FALSE(QFileInfo::exists(dir.filePath("out")));
        }
    }
}
