// The window's build exports over the example: the build's commands as a script in a new editor
// that sh runs to the same program whatever the folder's name holds, the makefile saved beside the
// solution, and the compilation database shown and saved.
#include "ExampleWindowTest.h"

#include <editor/widget/CodeEdit.h>
#include <project/StandardProjectSystem.h>

#include <QProcess>
#include <QStandardPaths>

using BuildExportsTest = ExampleWindowTest;

// The script is piped into sh from an unrelated empty folder, so it has to reach the solution by
// itself and quote the folder's name wherever that name appears. The result is judged by the exit
// code, by the program being where the project system expects it, and by which files are left in
// the two temporary folders.
TEST_F(BuildExportsTest, TheExportedScriptRunsUnderShAndWritesOnlyBelowTheSolution)
{
    // The exported steps call the cross compiler, so without it the run under sh would fail for a
    // reason that has nothing to do with the export.
    if (QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-gcc")).isEmpty())
        GTEST_SKIP() << "no ARM cross compiler";
    // Quotes, substitutions, separators, globs and a line end: each would run or split in a script
    // that quoted only blanks.
    const QString folder =
        work.path() + QStringLiteral("/it's \"$(touch pwned1)\" `touch pwned2` ;touch pwned3 & *?[a] {b,c} ~ \\ #\nline");
    openExampleIn(folder);
    StandardProjectSystem *system = arm->projectSystem();
    // Counted before the export, so that one more editor means the last one in the list is the
    // script.
    const int editors = arm->codeEditors.size();
    arm->exportBuild(system->solution, false, true);
    ASSERT_EQ(arm->codeEditors.size(), editors + 1);
    CodeEdit *script = arm->codeEditors.last();
    EXPECT_FALSE(QFileInfo::exists(script->filePath().toString())) << "the script is not saved";
    EXPECT_EQ(arm->mode, 0);
    const QString text = script->text();
    EXPECT_FALSE(text.contains(QStringLiteral("ERROR occurred"))) << text.toStdString();

    // The shell starts in an empty folder of its own. A file written relative to the starting
    // folder, or a substitution run before the script changes folder, would leave something here
    // for the check near the end to find.
    QTemporaryDir elsewhere;
    QProcess shell;
    shell.setWorkingDirectory(elsewhere.path());
    shell.setProcessChannelMode(QProcess::MergedChannels);
    // With -s the shell reads its commands from standard input, so the unsaved editor text can be
    // run without a file.
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-s")});
    ASSERT_TRUE(shell.waitForStarted());
    shell.write((text + QLatin1Char('\n')).toUtf8());
    // Closing the channel gives sh its end of file. Without it the shell would wait for more
    // commands until the 300000 ms limit ran out.
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished(300000));
    // Without "set -e" the shell goes on after a failing command and ends with the status of the
    // last one, so the check for the program's file further down is needed as well.
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAll().toStdString() << text.toStdString();
    EXPECT_FALSE(text.startsWith(QStringLiteral("#!"))) << "the editor gets the build's steps only";
    EXPECT_FALSE(text.contains(QStringLiteral("set -e"))) << text.toStdString();
    const QString shellcheck = QStandardPaths::findExecutable(QStringLiteral("shellcheck"));
    if (!shellcheck.isEmpty()) {
        // The steps as recorded: single-quoted "$" words, a bare "cd", one command per written line.
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        // The excluded codes are the three habits named above, in the same order. "-s sh" checks
        // against plain sh rather than bash, and the final "-" reads the script from standard
        // input.
        check.start(shellcheck, {QStringLiteral("-s"), QStringLiteral("sh"), QStringLiteral("-e"),
                                 QStringLiteral("SC2016,SC2164,SC2129"), QStringLiteral("-")});
        ASSERT_TRUE(check.waitForStarted());
        check.write((text + QLatin1Char('\n')).toUtf8());
        check.closeWriteChannel();
        ASSERT_TRUE(check.waitForFinished(60000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
    }
    ProjectElement *hello = system->findProject(QStringLiteral("Hello"));
    ASSERT_NE(hello, nullptr);
    EXPECT_TRUE(QFileInfo::exists(system->outputFilePath(hello, arm->buildConfiguration(), true)));
    EXPECT_TRUE(filesBelow(elsewhere.path()).isEmpty());
    // The slash after the folder's name matters: a path cut at the name's line end would create a
    // sibling ending in "#", which does not start with the full name and a slash. The pwned names
    // are looked for too, because a substitution run after the change of folder would leave its
    // file inside the solution.
    for (const QString &name : filesBelow(work.path())) {
        EXPECT_TRUE(name.startsWith(folder + QLatin1Char('/'))) << name.toStdString();
        EXPECT_FALSE(QFileInfo(name).fileName().startsWith(QStringLiteral("pwned"))) << name.toStdString();
    }
}

TEST_F(BuildExportsTest, TheMakefileIsSavedBesideTheSolutionAndTheDatabaseIsShownAndSaved)
{
    openExampleIn(work.path() + QStringLiteral("/hello"));
    StandardProjectSystem *system = arm->projectSystem();
    arm->exportMakefile(system->solution);
    const QString makefile = work.path() + QStringLiteral("/hello/hello.mak");
    CodeEdit *shown = arm->findCodeEdit(Path(makefile), 0);
    // Gathered for the failure message, to show which paths are open when the makefile's is not
    // among them.
    QStringList open;
    for (CodeEdit *edit : arm->codeEditors)
        open.append(edit->filePath().toString());
    ASSERT_NE(shown, nullptr) << "expected " << makefile.toStdString() << " among " << open.join(", ").toStdString();
    // Read back from disk rather than from the editor, so that the save itself is tested.
    QFile saved(makefile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(saved.readAll());
    // make builds the first target when it is called without one, so "all" has to lead the file.
    EXPECT_TRUE(written.startsWith(QStringLiteral("all: \\\n"))) << written.toStdString();
    EXPECT_FALSE(shown->isModified());
    EXPECT_EQ(arm->mode, 0);

    // A second export writes into the editor that shows the file.
    const int editors = arm->codeEditors.size();
    arm->exportMakefile(system->solution);
    EXPECT_EQ(arm->codeEditors.size(), editors);

    arm->exportCompilationDatabase(system->solution);
    // The suffix is added to the whole solution file name and does not replace an extension.
    const QString database = system->solutionFileName() + QStringLiteral(".json");
    CodeEdit *data = arm->findCodeEdit(Path(database), 0);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->text().contains(QStringLiteral("main.c"))) << data->text().toStdString();
    EXPECT_FALSE(data->isModified());
}
