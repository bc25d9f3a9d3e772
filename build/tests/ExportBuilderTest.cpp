// The build written down as a shell script or a makefile: line shapes, quoting for sh and make,
// and real exports of a solution whose names hold every shell metacharacter, run by sh and make.
#include "ARMProjectSystem.h"
#include "EngineFixture.h"
#include "ExportBuilder.h"
#include "InstallDirectories.h"

#include <QProcess>
#include <QStandardPaths>

namespace {
// The words a shell hands a program for each command line, each ended by a record separator.
QStringList wordsFromShell(const QStringList &lines)
{
    // The lines run as one script in one shell, so a cd on an early line still holds for the later
    // ones.
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), lines.join(QLatin1Char('\n'))});
    shell.waitForFinished(10000);
    // The separator ends each word instead of standing between words: the output of "a" and "b"
    // splits into "a", "b" and an empty piece. That last piece is dropped, while a word that is
    // itself empty is kept. Output with no words at all still splits into one empty piece, so
    // there is something to remove.
    QStringList words = QString::fromUtf8(shell.readAllStandardOutput()).split(QChar(0x1e));
    words.removeLast();
    return words;
}

// Each word breaks in its own way if quoting slips: a split at the blank, a second command after
// ";", an expansion, a file list for "*". The empty one at the end disappears altogether unless it
// is written as a quoted pair.
const QStringList kNastyWords = {QStringLiteral("two words"), QStringLiteral("a;b"),     QStringLiteral("it's"),
                                 QStringLiteral("\"q\""),     QStringLiteral("$HOME"),   QStringLiteral("$(X)"),
                                 QStringLiteral("`id`"),      QStringLiteral("b\\s"),    QStringLiteral("line\nend"),
                                 QStringLiteral("a|b&c>d"),   QStringLiteral("*"),       QString()};

// A name with every character a shell reads specially.
const QString kNastyName = QStringLiteral("N a'm\"e$HOME`touch pwned`$(touch pwned2);&|<>*?[x]#~!{}\\%");
// The same for make, without the characters that no makefile can hold in a file name.
const QString kMakeName = QStringLiteral("N a'm\"e$HOME`touch pwned`${x}&<>#~!{}@,");

QString runTool(const QString &program, const QStringList &arguments, const QString &directory, int *status,
                const QString &input = QString())
{
    // Standard error is merged into the result, so a failed expectation that prints it also shows
    // the tool's own messages.
    QProcess process;
    process.setWorkingDirectory(directory);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!input.isNull())
        process.write(input.toUtf8());
    // Closing the channel gives the tool its end of input. A shell started with -s would otherwise
    // keep waiting for more lines until the timeout.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // A tool that crashed has status -1, which keeps it apart from the exit codes of a normal end.
    return QString::fromUtf8(process.readAll());
}

// Every file below the directory, relative to it.
QStringList filesBelow(const QString &directory)
{
    // Hidden files count too, so a stray dot file is noticed. Directories are not listed, which
    // means an empty one goes unseen.
    QStringList files;
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(directory).relativeFilePath(it.next()));
    // The iterator gives no fixed order; sorting makes lists comparable and messages stable.
    files.sort();
    return files;
}
} // namespace

TEST(ExportBuilderTest, ShellCommandsKeepEveryWordAndChangeDirectoryOnce)
{
    // The third argument picks the format: false for a shell script, true for a makefile.
    ExportBuilder exporter(nullptr, nullptr, false);
    const QString recorder = QStringLiteral("printf");
    // printf turns the octal escape \036 in its format into the byte 0x1e that wordsFromShell
    // splits at. The word is passed as an argument and not as part of the format, so its own
    // backslashes and percent signs stay as they are.
    for (const QString &word : kNastyWords)
        exporter.runCommand(QStringLiteral("/"), {recorder, QStringLiteral("%s\\036"), word}, QString());
    exporter.runCommand(QString(), {recorder, QStringLiteral("%s\\036"), QStringLiteral("last")}, QString());
    EXPECT_EQ(exporter.lines.front(), QStringLiteral("cd /")) << "the build's steps only, from the first";
    EXPECT_EQ(exporter.lines.filter(QRegularExpression(QStringLiteral("^cd "))), QStringList(QStringLiteral("cd /")))
        << "one cd for commands in one directory, none for an empty one";
    // This is the real check of the quoting: the shell has parsed the recorded lines, and each
    // word has to come back unchanged and in order, the empty one and the one with a line end
    // included.
    EXPECT_EQ(wordsFromShell(exporter.lines), kNastyWords + QStringList(QStringLiteral("last")));

    // Remembering the count lets the check below look at nothing but what error() adds. If the
    // line end in the message were kept, its second half would stand on a line of its own and run
    // as a command.
    const int before = exporter.lines.size();
    exporter.error(QStringLiteral("no way\nrm -rf /"));
    EXPECT_EQ(exporter.lines.mid(before), QStringList(QStringLiteral("# ERROR occurred no way rm -rf /")))
        << "one comment line, whatever the message holds";
}

TEST(ExportBuilderTest, WrittenFilesKeepTheirLinesAndTheFirstLineTruncates)
{
    QTemporaryDir directory;
    // The path has a blank, a dollar and quotes in it, and the test does not create "sub dir", so
    // that directory has to come from the exporter.
    const QString target = directory.filePath(QStringLiteral("sub dir/list $x 'y'.ind"));
    ExportBuilder exporter(nullptr, nullptr, false);
    // These are lines a careless echo would spoil: "-n" can be taken as an option, "\n" as an
    // escape, and the backquotes and "$y" are expanded when unquoted.
    const QStringList content = {QStringLiteral("\"a b.o\""), QStringLiteral("-n"), QStringLiteral("`x`\\n$y")};
    exporter.writeLines(target, content);
    // Three lines of content give one redirection that truncates and two that append. The pattern
    // with blanks around a single ">" does not match ">>", so the two counts do not overlap.
    EXPECT_EQ(exporter.lines.filter(QStringLiteral(" > '")).size(), 1);
    EXPECT_EQ(exporter.lines.filter(QStringLiteral(" >> '")).size(), 2);
    // With no content there is no first line to truncate with, yet the file must still come into
    // being, empty.
    exporter.writeLines(target + QStringLiteral(".empty"), {});
    exporter.removeFile(directory.filePath(QStringLiteral("gone $x")), true);
    EXPECT_TRUE(exporter.lines.last().contains(QStringLiteral("/bin/fileremove -f '")));
    // The removal was checked as text; it is taken off so that the shell runs just the lines that
    // write files.
    exporter.lines.removeLast();
    wordsFromShell(exporter.lines);
    // Twice: the second export's first line replaces the file.
    wordsFromShell(exporter.lines);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Had the first line appended as well, the second run would have left six lines here instead
    // of three.
    EXPECT_EQ(file.readAll(), QByteArray("\"a b.o\"\n-n\n`x`\\n$y\n"));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral(".empty")));
    EXPECT_EQ(QFileInfo(target + QStringLiteral(".empty")).size(), 0);
}

TEST(ExportBuilderTest, MakefileRecipesDoubleDollarsAndCollectDirectories)
{
    ExportBuilder exporter(nullptr, nullptr, true);
    EXPECT_TRUE(exporter.lines.isEmpty()) << "a makefile has no script header";
    // A dirmake command is not written as a recipe line; its directory is collected in a separate
    // list, which is why the checks below find one recipe line after two commands.
    exporter.runCommand(QStringLiteral("/w"), {QStringLiteral("dirmake"), QStringLiteral("-p"), QStringLiteral("obj")},
                        QString());
    exporter.runCommand(QStringLiteral("/w"), {QStringLiteral("cc"), QStringLiteral("$(X)"), QStringLiteral("a b")},
                        QString());
    EXPECT_EQ(exporter.directories, QStringList(QStringLiteral("obj")));
    // Make runs each recipe line in a fresh shell, so the cd has to share the line with its
    // command. Make reduces "$$" to "$", and the single quotes then keep the shell from expanding
    // "$(X)".
    EXPECT_EQ(exporter.lines, QStringList(QStringLiteral("\tcd /w && cc '$$(X)' 'a b'")));
    // A line end would cut the recipe in two, and quoting cannot prevent that in make. The command
    // is replaced by a comment and an $(error) call, which stops make when it reads the file.
    exporter.runCommand(QString(), {QStringLiteral("cc"), QStringLiteral("a\nb")}, QString());
    EXPECT_EQ(exporter.lines.mid(1), QStringList({QStringLiteral("# ERROR occurred a command word holds a line end and "
                                                                 "cannot be written into a makefile"),
                                                  QStringLiteral("$(error an export step failed, see the line above)")}))
        << "no recipe line is split";
    // In a target or prerequisite the blank and "#" take a backslash, while the dollar is doubled.
    EXPECT_EQ(ExportBuilder::makeWord(QStringLiteral("a b$c#d")), QStringLiteral("a\\ b$$c\\#d"));
    // These names are refused because escaping is not enough for them: make can read them as
    // separators, patterns, wildcards, archive members or assignments.
    for (const char *name : {"a;b", "a|b", "a:b", "*", "a?", "[a]", "%.o", "a\\b", "lib(m)", "a=b", "a\nb"})
        EXPECT_FALSE(ExportBuilder::makeCanHold(QString::fromUtf8(name))) << name;
    // The name the makefile tests build under must itself pass, or those tests would end in the
    // refusal.
    EXPECT_TRUE(ExportBuilder::makeCanHold(kMakeName));
}

// Sets up a library and an executable that depends on it, with awkward names for the sources, the
// define and the executable's directory. Tests export this solution with exportScript or
// makefileLines and then let sh or make run the result. The directory name is a constructor
// argument, so that a derived fixture can replace it with one make can hold.
class ExportBuildTest : public EngineFixture
{
protected:
    explicit ExportBuildTest(const QString &appDirectory = kNastyName) : EngineFixture(true), appDirectory(appDirectory)
    {
    }
    void SetUp() override
    {
        QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/tests"), 1);
        EngineFixture::SetUp();
        // The skip comes after the base SetUp, so TearDown, which runs for a skipped test too, has
        // a solution to close. The project pointers are still null at that point.
        if (QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-gcc")).isEmpty())
            GTEST_SKIP() << "no ARM cross compiler";
        lib = project("Lib", "Library");
        // The fixture's project() would use one name for both project and directory. Here the
        // project stays "App", which dependsOn can refer to, and the directory alone carries the
        // special characters.
        app = system.createProject(system.solution, QStringLiteral("App"), root() + QLatin1Char('/') + appDirectory,
                                   QStringLiteral("Executable"));
        system.rebuildProjectList(nullptr);
        dependsOn(app, "Lib");
        set(app, "linker_map_file", "No");
        set(app, "c_preprocessor_definitions", QStringLiteral("NAME=\"$x `y`\""));
        // The sources make lost pieces visible: main calls a(), so the link fails without the
        // library, and it reads NAME[0], so the compile fails if the define is dropped or broken
        // by quoting.
        file(lib, "a b'$c.c", "int a(void) { return 1; }\n");
        file(app, "m`a`i$n.c", "int a(void);\nint main(void) { return a() + NAME[0]; }\n");
    }
    QStringList exportScript(ProjectElement *element)
    {
        // The engine is declared first because the exporter is given a pointer to it; the recorded
        // lines are returned as a copy before both go away.
        ProjectSystemBuilder engine(&system);
        ExportBuilder exporter(&engine, nullptr, false);
        engine.exportBuild(element, kDebug, &exporter, &exporter, false, true, false);
        return exporter.lines;
    }
    // No file of that name was made anywhere below the directory.
    void expectNoCommandRan(const QString &directory)
    {
        // The directory names contain "touch pwned" commands, and any of them that ran would leave
        // a file starting with that word. Just the file's own name is compared, since the
        // directory part of the path can contain the word legitimately.
        for (const QString &name : filesBelow(directory))
            EXPECT_FALSE(QFileInfo(name).fileName().startsWith(QStringLiteral("pwned"))) << name.toStdString();
    }
    const QString appDirectory;
    ProjectElement *lib = nullptr;
    ProjectElement *app = nullptr;
};

class MakefileExportTest : public ExportBuildTest
{
protected:
    // Same solution, but in a directory whose name leaves out what makeCanHold refuses, such as
    // ";", "|", "*" and "%".
    MakefileExportTest() : ExportBuildTest(kMakeName) {}
};

// Run by sh, the script builds the solution, and no name runs as a command or writes elsewhere.
TEST_F(ExportBuildTest, TheShellScriptBuildsTheSolutionAndWritesNothingElse)
{
    const QStringList before = filesBelow(root());
    const QStringList script = exportScript(system.solution);
    EXPECT_TRUE(script.filter(QStringLiteral("ERROR occurred")).isEmpty()) << script.join('\n').toStdString();
    // The script runs from an unrelated empty directory, so a relative path or a missing cd would
    // leave a file there.
    QTemporaryDir elsewhere;
    int status = 0;
    // With -s the shell reads the script from its input, so no script file is added to the tree
    // being checked.
    const QString output = runTool(QStringLiteral("/bin/sh"), {QStringLiteral("-s")}, elsewhere.path(), &status,
                                   script.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_EQ(status, 0) << output.toStdString() << script.join('\n').toStdString();
    const QString executable = system.outputFilePath(app, kDebug, true);
    EXPECT_TRUE(QFileInfo::exists(executable)) << executable.toStdString();
    EXPECT_TRUE(filesBelow(elsewhere.path()).isEmpty());
    expectNoCommandRan(root());
    expectNoCommandRan(elsewhere.path());
    EXPECT_GT(filesBelow(root()).size(), before.size());

    const QString shellcheck = QStandardPaths::findExecutable(QStringLiteral("shellcheck"));
    // The lint step is optional: without the tool on the machine the test ends with the checks
    // above.
    if (!shellcheck.isEmpty()) {
        // The steps as recorded: single-quoted "$" words, a bare "cd", one command per written line.
        const QString report = runTool(shellcheck,
                                       {QStringLiteral("-s"), QStringLiteral("sh"),
                                        QStringLiteral("-e"), QStringLiteral("SC2016,SC2164,SC2129"), QStringLiteral("-")},
                                       root(), &status, script.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        EXPECT_EQ(status, 0) << report.toStdString();
    }
}

// make -n accepts the makefile and lists every compile, the archive and the link; make itself builds.
TEST_F(MakefileExportTest, TheMakefileRunsUnderMake)
{
    const QStringList makefile =
        ExportBuilder::makefileLines(&system, system.solution, kDebug, false, [] { return nullptr; });
    // The first target lists its prerequisites on continuation lines, one after another, up to an
    // empty line.
    EXPECT_EQ(makefile.front(), QStringLiteral("all: \\"));
    EXPECT_TRUE(makefile.filter(QStringLiteral("ERROR occurred")).isEmpty()) << makefile.join('\n').toStdString();
    const QString path = ExportBuilder::makefilePath(&system, system.solution);
    EXPECT_EQ(path, system.getSolutionDirectory() + QStringLiteral("/S.mak"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write((makefile.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    out.close();
    int status = 0;
    // A dry run prints the commands without running them, so the steps can be counted before
    // anything is built.
    const QString dryRun = runTool(QStringLiteral("make"), {QStringLiteral("-n"), QStringLiteral("-f"), path}, root(),
                                   &status);
    ASSERT_EQ(status, 0) << dryRun.toStdString() << makefile.join('\n').toStdString();
    // One compile for the source in Lib and one for the source in App.
    EXPECT_EQ(dryRun.count(QStringLiteral(" -c ")), 2) << dryRun.toStdString();
    EXPECT_TRUE(dryRun.contains(QStringLiteral("arm-none-eabi-ar"))) << dryRun.toStdString();
    const QString built = runTool(QStringLiteral("make"), {QStringLiteral("-f"), path}, root(), &status);
    EXPECT_EQ(status, 0) << built.toStdString();
    EXPECT_TRUE(QFileInfo::exists(system.outputFilePath(app, kDebug, true)));
    expectNoCommandRan(root());
    // With -q make runs nothing and reports through its status: 0 when all targets are current, 1
    // when something would be rebuilt. A rule whose target is not the file its recipe writes would
    // show up here.
    EXPECT_EQ(runTool(QStringLiteral("make"), {QStringLiteral("-q"), QStringLiteral("-f"), path}, root(), &status),
              QString());
    EXPECT_EQ(status, 0) << "after a build everything is up to date";
}

// The makefile takes the projects in the solution's build order: each after the projects it depends on,
// and where two depend on each other, the one met first comes first and the cycle is not reported.
TEST_F(MakefileExportTest, ProjectsComeInBuildOrderAndACycleIsCutQuietly)
{
    // Finds a project's line in the list of the first target. The search stops at the empty line
    // that ends the list, so rules further down do not count. For an output named App.elf it looks
    // for a line ending in "App.elf\" and gives its index, or -1 when the project is not listed.
    const auto position = [this](const QStringList &makefile, ProjectElement *project) {
        const QString tail = QFileInfo(system.outputFilePath(project, kDebug, true)).fileName() + QLatin1Char('\\');
        for (int i = 0; i < makefile.size() && !makefile[i].isEmpty(); ++i)
            if (makefile[i].endsWith(tail))
                return i;
        return -1;
    };
    // Exporting App alone has to bring in Lib as well, in the same order as for the whole
    // solution.
    for (ProjectElement *exported : {system.solution, app}) {
        const QStringList makefile = ExportBuilder::makefileLines(&system, exported, kDebug, false, nullptr);
        // Checking Lib for 0 or more first matters: with Lib missing, its -1 would let the
        // comparison below pass.
        EXPECT_GE(position(makefile, lib), 0) << makefile.join('\n').toStdString();
        EXPECT_GT(position(makefile, app), position(makefile, lib)) << makefile.join('\n').toStdString();
    }
    // App already depends on Lib, so this closes the cycle, and the order in the whole solution's
    // makefile turns round.
    dependsOn(lib, "App");
    QStringList makefile = ExportBuilder::makefileLines(&system, system.solution, kDebug, false, nullptr);
    EXPECT_GE(position(makefile, app), 0) << makefile.join('\n').toStdString();
    EXPECT_GT(position(makefile, lib), position(makefile, app)) << "App is met first by name";
    // Exported on its own, App is the sole project with a turn, so Lib drops out of the list.
    makefile = ExportBuilder::makefileLines(&system, app, kDebug, false, nullptr);
    EXPECT_GE(position(makefile, app), 0);
    EXPECT_EQ(position(makefile, lib), -1) << "the dependency that leads back waits for a turn of its own";
    EXPECT_TRUE(helpers.warnings.isEmpty()) << helpers.warnings.join('\n').toStdString();
}

// Sources of one name in two folders: each compile's rule includes the dependency file that compile
// writes, its own, which make's build leaves there.
TEST_F(MakefileExportTest, EachCompileIncludesTheDependencyFileItWrites)
{
    // The functions have different names because both objects go into one executable, where a
    // shared name would be a duplicate symbol.
    const QList<ProjectElement *> sources{file(app, "a/util.c", "int util_a(void) { return 1; }\n"),
                                          file(app, "b/util.c", "int util_b(void) { return 2; }\n")};
    const QStringList makefile =
        ExportBuilder::makefileLines(&system, system.solution, kDebug, false, [] { return nullptr; });
    QStringList dependencyFiles;
    for (ProjectElement *source : sources) {
        // The expected name is derived from each source's own object path, so two sources that
        // shared an object would also share this file and fail the comparison below.
        dependencyFiles.append(system.dependencyFileName(source, kDebug, system.outputFilePath(source, kDebug, true),
                                                         true, false));
        // Make ignores a missing file after "-include", so the first build can start before any
        // compile has written one.
        EXPECT_TRUE(makefile.contains(QStringLiteral("-include ") + ExportBuilder::makeWord(dependencyFiles.last())))
            << makefile.join('\n').toStdString();
    }
    EXPECT_NE(dependencyFiles[0], dependencyFiles[1]);
    const QString path = ExportBuilder::makefilePath(&system, system.solution);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write((makefile.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    out.close();
    int status = 0;
    const QString built = runTool(QStringLiteral("make"), {QStringLiteral("-f"), path}, root(), &status);
    ASSERT_EQ(status, 0) << built.toStdString();
    // The build has to leave the files under exactly the names the makefile includes; otherwise a
    // changed header would go unnoticed in the next make.
    for (const QString &dependencies : dependencyFiles)
        EXPECT_TRUE(QFileInfo::exists(dependencies)) << dependencies.toStdString();
}

// A link file the project names but does not have is the link step's to report; the rule's
// prerequisites are listed without it, and the link rule is written once.
TEST_F(MakefileExportTest, AMissingMemoryMapLeavesOneLinkRule)
{
    set(app, "linker_memory_map_file", "missing.xml");
    const QStringList makefile = ExportBuilder::makefileLines(&system, app, kDebug, false, nullptr);
    // The path is escaped just as in the makefile, and the colon limits the match to lines that
    // define the target, leaving out those that list it as a prerequisite.
    const QString rule = ExportBuilder::makeWord(system.outputFilePath(app, kDebug, true)) + QLatin1Char(':');
    int rules = 0;
    for (const QString &line : makefile)
        rules += line.startsWith(rule);
    // Two rules with recipes for one target would make make warn and drop the first, so the count
    // must be exactly one.
    EXPECT_EQ(rules, 1) << makefile.join('\n').toStdString();
    EXPECT_TRUE(makefile.filter(QStringLiteral("missing.xml")).isEmpty()) << makefile.join('\n').toStdString();
}

// A name that make would read as a pattern, a wildcard or a second rule stops make as it reads.
TEST_F(ExportBuildTest, AMakefileRefusesNamesMakeCannotHold)
{
    // App's directory here has the full set of characters, among them "%", "*" and ";", which
    // makeCanHold refuses.
    const QStringList makefile = ExportBuilder::makefileLines(&system, app, kDebug, false, nullptr);
    EXPECT_FALSE(makefile.filter(QStringLiteral("cannot be written into a makefile")).isEmpty());
    QFile out(root() + QStringLiteral("/x.mak"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write((makefile.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    out.close();
    int status = 0;
    // The $(error) call takes effect while make parses the file, before any recipe starts, hence
    // the failing status.
    const QString output = runTool(QStringLiteral("make"), {QStringLiteral("-f"), out.fileName()}, root(), &status);
    EXPECT_NE(status, 0);
    EXPECT_TRUE(output.contains(QStringLiteral("an export step failed"))) << output.toStdString();
    expectNoCommandRan(root());
    // Lib's own names are acceptable to make, so its missing output shows that the whole run was
    // stopped and not just App's part.
    EXPECT_FALSE(QFileInfo::exists(system.outputFilePath(lib, kDebug, true)));
}

TEST_F(ExportBuildTest, MakefileOfOtherElementsAndSlashedNames)
{
    // The first child need not be a file, so the loop walks the siblings until it meets one.
    ProjectElement *source = StandardProjectSystem::firstChildElement(lib);
    while (source && !StandardProjectSystem::isFile(source))
        source = StandardProjectSystem::nextSiblingElement(source);
    ASSERT_TRUE(source);
    // A single file has no project to list, which leaves the opening line and the empty line that
    // closes the list.
    EXPECT_EQ(ExportBuilder::makefileLines(&system, source, kDebug, false, nullptr),
              QStringList({QStringLiteral("all: \\"), QString()}));
    // Both kinds of slash become underscores, so "a/b\c" gives a_b_c.mak in the solution's
    // directory and not a path into a folder "a".
    StandardProjectSystem::setName(system.solution, QStringLiteral("a/b\\c"));
    EXPECT_EQ(QFileInfo(ExportBuilder::makefilePath(&system, system.solution)).fileName(), QStringLiteral("a_b_c.mak"));
}

namespace {
// Recurses into each directory and copies files one by one. Leaving out "." and ".." is what lets
// the recursion end.
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir())
            copyTree(entry.filePath(), target);
        else
            QFile::copy(entry.filePath(), target);
    }
}
} // namespace

// The shipped example, copied under a name that holds every shell metacharacter, builds from its
// exported script alone, and the script writes nowhere but below the example.
TEST(ExampleExportTest, TheExampleBuildsFromItsScriptUnderAnyName)
{
    if (QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-gcc")).isEmpty())
        GTEST_SKIP() << "no ARM cross compiler";
    QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/tests"), 1);
    QTemporaryDir root;
    // Without "%": the linker reads it in its map file's name as the output file's name.
    const QString solution =
        root.path() + QLatin1Char('/') + QString(kNastyName).remove(QLatin1Char('%')) + QStringLiteral("\nline");
    // Working on a copy keeps the build's outputs out of the source tree. The line end in the
    // directory name adds a case that kNastyName itself lacks.
    copyTree(QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello"), solution);
    SystemMacros macros;
    // The installation path is reached through a macro: the project system below is given
    // "$(CorvelDir)", so the value has to be set before it is constructed.
    macros.setValue(QStringLiteral("CorvelDir"), QStringLiteral(QUENMARK_INSTALL_DIR));
    ARMProjectSystem system(macros, QString(), QStringList(), true, false, nullptr, QString(),
                            QStringLiteral("$(CorvelDir)"));
    system.expandTemplatedProjects(solution + QStringLiteral("/hello.duz"), nullptr, nullptr, nullptr, true);
    // The rest of the test reads the solution, so a load that failed ends it here.
    ASSERT_NE(system.solution, nullptr);
    ProjectSystemBuilder engine(&system);
    ExportBuilder exporter(&engine, nullptr, false);
    engine.exportBuild(system.solution, QStringLiteral("Debug"), &exporter, &exporter, false, true, false);
    const QString script = exporter.lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    EXPECT_TRUE(exporter.lines.filter(QStringLiteral("ERROR occurred")).isEmpty()) << script.toStdString();

    QTemporaryDir elsewhere;
    int status = 0;
    const QString output = runTool(QStringLiteral("/bin/sh"), {QStringLiteral("-s")}, elsewhere.path(), &status, script);
    EXPECT_EQ(status, 0) << output.toStdString() << script.toStdString();
    ProjectElement *hello = system.findProject(QStringLiteral("Hello"));
    ASSERT_NE(hello, nullptr);
    EXPECT_TRUE(QFileInfo::exists(system.outputFilePath(hello, QStringLiteral("Debug"), true)));
    EXPECT_TRUE(filesBelow(elsewhere.path()).isEmpty());
    // What lies below the example is taken out of the list, so anything left was written beside
    // it. The slash added to the prefix matters: without it a sibling whose name merely begins
    // like the example's directory would pass as being inside.
    QStringList outside = filesBelow(root.path());
    outside.erase(std::remove_if(outside.begin(), outside.end(),
                                 [&](const QString &name) { return (root.path() + '/' + name).startsWith(solution + '/'); }),
                  outside.end());
    EXPECT_TRUE(outside.isEmpty()) << outside.join(' ').toStdString();
    for (const QString &name : filesBelow(root.path()))
        EXPECT_FALSE(QFileInfo(name).fileName().startsWith(QStringLiteral("pwned"))) << name.toStdString();
    // This test has no fixture whose TearDown would close the solution.
    system.closeSolution();
}
