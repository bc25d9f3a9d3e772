/*
 * Checks how the command-line parser sorts words into options, files and errors. Most tests build
 * a ParsedLine, which creates the named files, runs pass 0 and then pass 1 on the same words, and
 * leaves the parser, the error record and the printed text to be compared. Some options write
 * process-wide state, which the tests put back so that later ones start from the usual values.
 */
#include "HalvaneArgParse.h"

#include <base/core/UserDirectories.h>
#include <base/qtx/ErrorRecord.h>
#include <gui/application/LauncherSwitch.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// A parser over its own error logger, run with both passes in a folder of existing files.
class ParsedLine
{
public:
    explicit ParsedLine(const QStringList &words, const QStringList &existing = {}) : record("halvane", stream)
    {
        for (const QString &name : existing) {
            QFile file(folder.filePath(name));
            file.open(QIODevice::WriteOnly);
        }
        const QString before = QDir::currentPath();
        // The current directory belongs to the whole process. It is moved so that relative words
        // resolve inside the scratch folder, and put back after both passes.
        QDir::setCurrent(folder.path());
        parser.parse(words, 0);
        errorsAfterPass0 = record.errorCount;
        parser.parse(words, 1);
        QDir::setCurrent(before);
    }
    QString path(const QString &name) const { return QDir(folder.path()).absoluteFilePath(name); }

    // Declaration order matters: the stream writes into the text, the record takes the stream and
    // the parser takes the record, and members are constructed in this order.
    QTemporaryDir folder;
    QString text;
    QTextStream stream{&text};
    ErrorRecord record;
    HalvaneArgParse parser{record};
    int errorsAfterPass0 = 0;
};

} // namespace

TEST(HalvaneArgParse, ErrorsAreCollectedUnderTheProgramName)
{
    ParsedLine unknown({"-foo"});
    EXPECT_EQ(unknown.errorsAfterPass0, 1);
    // The message stands twice because both passes meet the unknown word; the count of 1 above was
    // taken between them.
    EXPECT_EQ(unknown.text, "halvane: error: unrecognised option -foo\nhalvane: error: unrecognised option -foo\n");

    ParsedLine last({"-rootuserdir"});
    EXPECT_EQ(last.errorsAfterPass0, 1);
    EXPECT_TRUE(last.text.startsWith("halvane: error: expected argument for option -rootuserdir\n"));
}

TEST(HalvaneArgParse, PositionalWordsAreClassifiedBySuffix)
{
    ParsedLine line({"x.c", "p.duq", "a.duz", "B.DUZ", "my.app.duz", "q.olnPackage", "y.c", "gone.c"},
                    {"x.c", "p.duq", "a.duz", "B.DUZ", "my.app.duz", "q.olnPackage", "y.c"});
    // Of two solution files the first wins, and B.DUZ appears in none of the lists. With a second
    // dot in its name, my.app.duz counts as an ordinary file.
    EXPECT_EQ(line.parser.solutionFile(), line.path("a.duz"));
    EXPECT_EQ(line.parser.packageFiles(), QStringList({line.path("p.duq"), line.path("q.olnPackage")}));
    EXPECT_EQ(line.parser.otherFiles(), QStringList({line.path("x.c"), line.path("my.app.duz"), line.path("y.c")}));
    // Packages come first, then the solution, then the rest, whatever the order typed: x.c was the
    // first word but is opened fourth.
    EXPECT_EQ(line.parser.filesToOpen(),
              QStringList({line.path("p.duq"), line.path("q.olnPackage"), line.path("a.duz"), line.path("x.c"),
                           line.path("my.app.duz"), line.path("y.c")}));
    // A missing file opens nothing but is kept for the start-up to report; it is no command-line error.
    EXPECT_EQ(line.parser.missingFiles(), QStringList({line.path("gone.c")}));
    EXPECT_EQ(line.record.errorCount, 0);

    // Letter case in the ending does not matter.
    ParsedLine upper({"S.Duz"}, {"S.Duz"});
    EXPECT_EQ(upper.parser.solutionFile(), upper.path("S.Duz"));
}

TEST(HalvaneArgParse, OptionValues)
{
    ParsedLine line({"-set-setting", "a=b", "-set-setting", "novalue", "-set-setting", "a=b=c", "-set-setting", "a=",
                     "-set-setting", "=b", "-set-setting", "a==b", "-D", "NAME", "-D", "X=1=2", "-D", "X=3",
                     "-packagesurl", "http://one", "-packagesurl", "http://two", "-packagesdir", "/p", "-templatesfile",
                     "/t.xml", "-log", "trace.log", "-log-level", "2", "-log-time", "-disable-crash-handler"});
    EXPECT_EQ(line.record.errorCount, 0);
    using Pairs = HalvaneArgParse::Pairs;
    // Six settings are given and two survive: "a=b" and "a==b" both yield a and b. The words with
    // no value, no name or a third part are dropped without an error.
    EXPECT_EQ(line.parser.settingsToApply(), Pairs({{"a", "b"}, {"a", "b"}}));
    // Macros split at the first equals sign only, so "X=1=2" gives X the value "1=2". A repeated
    // name keeps both entries in order.
    EXPECT_EQ(line.parser.macroDefinitions(), Pairs({{"NAME", ""}, {"X", "1=2"}, {"X", "3"}}));
    // Each address is listed once although both passes ran, so a value must be collected in one
    // pass only.
    EXPECT_EQ(line.parser.packagesUrls(), QStringList({"http://one", "http://two"}));
    EXPECT_EQ(line.parser.packagesDirectory(), "/p");
    EXPECT_EQ(line.parser.templatesFile(), "/t.xml");
    // The log file's name is the option's argument, never a file to open.
    EXPECT_TRUE(line.parser.filesToOpen().isEmpty());
    EXPECT_TRUE(line.parser.missingFiles().isEmpty());
}

TEST(HalvaneArgParse, SwitchesAndTheirPasses)
{
    ParsedLine none({});
    EXPECT_TRUE(none.parser.saveSettings());
    EXPECT_FALSE(none.parser.hostMode() || none.parser.noStyle() || none.parser.noLoad() || none.parser.noLsp() ||
                 none.parser.cortexM() || none.parser.initialiseFormattingStyle() ||
                 none.parser.permitMultipleInstances());

    ParsedLine all({"-save-settings-off", "-host", "-nostyle", "-noload", "-nolsp", "-cortexm",
                    "-initialise-formatting-style-settings", "-permit-multiple-corvel-instances", "-disable-launcher"});
    EXPECT_FALSE(all.parser.saveSettings());
    EXPECT_TRUE(all.parser.hostMode() && all.parser.noStyle() && all.parser.noLoad() && all.parser.noLsp() &&
                all.parser.cortexM() && all.parser.initialiseFormattingStyle() &&
                all.parser.permitMultipleInstances());
    // The switch outlives the parser, so it is turned on again for later tests.
    EXPECT_FALSE(*launcherSwitch());
    *launcherSwitch() = true;

    // The root user directory moves in pass 0, before anything else is computed from it.
    QString text;
    QTextStream stream(&text);
    ErrorRecord record("halvane", stream);
    HalvaneArgParse parser(record);
    // Only pass 0 runs here, which is why -host has no effect yet.
    parser.parse({"-rootuserdir", "/r", "-host"}, 0);
    EXPECT_EQ(rootUserDirectory(), "/r");
    EXPECT_FALSE(parser.hostMode());
    setRootUserDirectory(QString());
}

TEST(HalvaneArgParse, IndirectFilesAreParsedInTheSamePass)
{
    QTemporaryDir folder;
    QFile words(folder.filePath("words.txt"));
    ASSERT_TRUE(words.open(QIODevice::WriteOnly));
    // Options may share a line or stand on separate ones. The source file is named by its full
    // path because ParsedLine parses in a different folder.
    words.write("-D A=1\n-packagesurl http://one\n" + folder.filePath("x.c").toUtf8() + "\n");
    words.close();
    QFile source(folder.filePath("x.c"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.close();
    ParsedLine line({"@" + words.fileName()});
    EXPECT_EQ(line.record.errorCount, 0) << line.text.toStdString();
    EXPECT_EQ(line.parser.macroDefinitions(), HalvaneArgParse::Pairs({{"A", "1"}}));
    EXPECT_EQ(line.parser.packagesUrls(), QStringList({"http://one"}));
    EXPECT_EQ(line.parser.otherFiles(), QStringList({folder.filePath("x.c")}));
}
