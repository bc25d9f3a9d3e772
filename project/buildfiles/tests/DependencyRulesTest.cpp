/*
 * Checks how the text of a dependency file is split into rules and how a rule is split into
 * targets and prerequisites with their escapes removed. Hand-written rules pin down the edge
 * cases. Real compilers then write dependency files for awkward file names, and the parsed result
 * is compared with what make itself reads from the same file.
 */
#include "DependencyRules.h"
#include "PeerProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One rule as it stands in a dependency file, with the names expected from it.
struct RuleCase
{
    const char *rule;
    QStringList targets;
    QStringList prerequisites;
};

class DependencyRuleCases : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(DependencyRuleCases, SplitsAndUnescapes)
{
    QStringList targets, prerequisites;
    parseDependencyRule(QString::fromUtf8(GetParam().rule), targets, prerequisites);
    EXPECT_EQ(targets, GetParam().targets);
    EXPECT_EQ(prerequisites, GetParam().prerequisites);
}

// Blanks separate names unless a backslash precedes them, and "$$" stands for one "$". A blank
// before the colon leaves an empty target, so "x.o : a.h" has the targets "x.o" and "". Without a
// colon there are no targets and all names count as prerequisites.
INSTANTIATE_TEST_SUITE_P(
    Rules, DependencyRuleCases,
    ::testing::Values(RuleCase{"main.o: main.c util.h", {"main.o"}, {"main.c", "util.h"}},
                      RuleCase{"my\\ main.o: a\\ b.h c\\#d.h e\\:f.h g$$h.h", {"my main.o"},
                               {"a b.h", "c#d.h", "e:f.h", "g$h.h"}},
                      RuleCase{"one.o two.o: x.h", {"one.o", "two.o"}, {"x.h"}},
                      RuleCase{"x.o:    a.h     b.h   ", {"x.o"}, {"a.h", "b.h"}},
                      RuleCase{"x.o : a.h", {"x.o", ""}, {"a.h"}},
                      RuleCase{"a.h b.h", {}, {"a.h", "b.h"}},
                      RuleCase{"x.o: ", {"x.o"}, {}},
                      // A lone "$", a backslash before another character and one at the end stay.
                      RuleCase{"x.o: a$b c\\d e\\", {"x.o"}, {"a$b", "c\\d", "e\\"}}));

TEST(DependencyRulesTest, ContinuationLinesMakeOneRule)
{
    // A backslash and its line end vanish but the blanks around them stay, hence the two blanks
    // between a.h and b.h. A line end with a carriage return counts as well, and the blank line
    // yields no rule.
    EXPECT_EQ(dependencyRules("x.o: a.h \\\n b.h \\\r\n c.h\n\ny.o: d.h\n"),
              QStringList({"x.o: a.h  b.h  c.h", "y.o: d.h"}));
}

// The names make itself reads from a dependency file: its database lists every file it knows as
// "name:" and each target's rule as "target: prerequisites" with the names unescaped.
struct MakeDatabase
{
    QStringList files;
    QStringList rules;
};

// Writes a makefile that includes the dependency file, lets make print its database and collects
// the lines of the files section. Nothing is compiled or built.
MakeDatabase readMakeDatabase(const QString &directory, const QString &dependencyFile)
{
    QFile makefile(directory + "/peer.mk");
    EXPECT_TRUE(makefile.open(QIODevice::WriteOnly));
    // A first goal of its own keeps make from checking the rules it reads.
    makefile.write("peer: ;\ninclude " + dependencyFile.toUtf8() + "\n");
    makefile.close();
    // -p prints the database, -r leaves out the built-in rules, and -q keeps make from running
    // recipes. With -q the exit code tells whether the goal is up to date, so only the error
    // output is checked.
    PeerResult make = runPeerProgram("make", {"-r", "-p", "-q", "-f", "peer.mk"}, directory);
    EXPECT_TRUE(make.errors.isEmpty()) << make.errors.constData();
    MakeDatabase database;
    bool inFiles = false;
    for (const QString &line : QString::fromUtf8(make.output).split('\n')) {
        // Names are taken only between these two headings. Comment lines and recipe lines, which
        // start with a tab, are skipped; a line that ends in a colon is a file without
        // prerequisites, and any other line is a rule.
        if (line == "# Files")
            inFiles = true;
        else if (line.startsWith("# files hash-table"))
            inFiles = false;
        else if (inFiles && !line.isEmpty() && !line.startsWith('#') && !line.startsWith('\t'))
            (line.endsWith(':') ? database.files : database.rules).append(line);
    }
    return database;
}

class CompilerDependencyFiles : public ::testing::TestWithParam<const char *>
{
};

TEST_P(CompilerDependencyFiles, ReadAsMakeReadsThem)
{
    QTemporaryDir directory;
    // Each name holds one character that needs care in a makefile or in the parser: a blank, a
    // hash, a dollar sign and a backslash.
    const QStringList headers = {"a b.h", "c#d.h", "e$f.h", "back\\slash.h"};
    QByteArray source;
    for (const QString &header : headers) {
        QFile(directory.filePath(header)).open(QIODevice::WriteOnly);
        source += "#include \"" + header.toUtf8() + "\"\n";
    }
    QFile sourceFile(directory.filePath("x y.c"));
    ASSERT_TRUE(sourceFile.open(QIODevice::WriteOnly));
    sourceFile.write(source + "int x;\n");
    sourceFile.close();
    // Each -MQ adds a target, quoted for make, so the rule has two targets that both differ from
    // the object file actually written, x.o.
    PeerResult compiler = runPeerProgram(GetParam(),
                                         {"-MD", "-MF", "deps.d", "-MQ", "x y.o", "-MQ", "second#$.o", "-c",
                                          "x y.c", "-o", "x.o"},
                                         directory.path());
    ASSERT_EQ(compiler.exitCode, 0) << compiler.errors.constData();
    QFile dependencyFile(directory.filePath("deps.d"));
    ASSERT_TRUE(dependencyFile.open(QIODevice::ReadOnly));
    QStringList rules = dependencyRules(QString::fromUtf8(dependencyFile.readAll()));
    // Compilers break long rules with continuation lines, and these must still come out as a
    // single rule.
    ASSERT_EQ(rules.size(), 1) << rules.join('\n').toStdString();

    QStringList targets, prerequisites;
    parseDependencyRule(rules.first(), targets, prerequisites);
    EXPECT_EQ(targets, QStringList({"x y.o", "second#$.o"}));
    EXPECT_TRUE(prerequisites.contains("x y.c"));
    EXPECT_TRUE(prerequisites.contains("a b.h"));

    // make reads the file the compiler just wrote, so this has to follow the compile in the same
    // directory.
    MakeDatabase make = readMakeDatabase(directory.path(), "deps.d");
    // make lists each target as a rule of its own with the names unescaped and one blank between
    // them, so the parsed prerequisites must match in order as well as in content.
    for (const QString &target : targets)
        EXPECT_TRUE(make.rules.contains(target + ": " + prerequisites.join(' ')))
            << target.toStdString() << " in\n" << make.rules.join('\n').toStdString();
    // The prerequisites have no rules of their own, so make lists each as its name and a colon.
    for (const QString &prerequisite : prerequisites)
        EXPECT_TRUE(make.files.contains(prerequisite + ':')) << prerequisite.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Compilers, CompilerDependencyFiles,
                         ::testing::Values("gcc", "clang", "arm-none-eabi-gcc"));

// Compilers leave a colon in a prerequisite unescaped (make cannot read that), and the name
// still comes back as the file that was included.
TEST(DependencyRulesTest, UnescapedColonInPrerequisite)
{
    QTemporaryDir directory;
    QFile(directory.filePath("g:h.h")).open(QIODevice::WriteOnly);
    QFile sourceFile(directory.filePath("x.c"));
    ASSERT_TRUE(sourceFile.open(QIODevice::WriteOnly));
    sourceFile.write("#include \"g:h.h\"\n");
    sourceFile.close();
    PeerResult compiler = runPeerProgram("gcc", {"-MD", "-MF", "deps.d", "-c", "x.c", "-o", "x.o"}, directory.path());
    ASSERT_EQ(compiler.exitCode, 0) << compiler.errors.constData();
    QFile dependencyFile(directory.filePath("deps.d"));
    ASSERT_TRUE(dependencyFile.open(QIODevice::ReadOnly));
    QStringList targets, prerequisites;
    for (const QString &rule : dependencyRules(QString::fromUtf8(dependencyFile.readAll())))
        parseDependencyRule(rule, targets, prerequisites);
    EXPECT_EQ(targets, QStringList({"x.o"}));
    // The colon after x.o ends the targets; the one inside g:h.h has to stay part of the name.
    EXPECT_TRUE(prerequisites.contains("g:h.h")) << prerequisites.join('|').toStdString();
}

} // namespace
