/*
 * Checks which steps a build runs, in which order, and what it reports about them. Many tests
 * follow one cycle: build, call ageEverything so that nothing counts as recent, change a single
 * input, build again and compare run.commands and run.lines with the expected lists. Others drive
 * ProjectSystemBuilder or ScriptedBuilder directly, without the fixture's build, and then clear
 * the recorded lists themselves where they use them twice. Commands are compared as recorded text,
 * so their wording and order are part of what is tested.
 */
#include "EngineFixture.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {
class BuildStepsTest : public EngineFixture
{
protected:
    // A library of two files, the first naming a header in its dependency file, and an
    // executable with a linker script that links it.
    void makeSolution()
    {
        lib = project("Lib", "Library");
        app = project("App", "Executable");
        dependsOn(app, "Lib");
        a = file(lib, "a.c");
        b = file(lib, "b.c");
        header = projectDirectory(lib) + "/a.h";
        // Opening for writing is enough to create an empty header. It is not added to the project,
        // so only a dependency file can make it an input of a.c.
        QFile(header).open(QIODevice::WriteOnly);
        set(app, "linker_map_file", "No");
        main = file(app, "main.c");
        script = file(app, "flash.ld", "SECTIONS {}\n");
    }
    // Call this after a build: the object's folder has to exist, and a dependency file written
    // earlier could be replaced by the compile step.
    void writeDependencies(ProjectElement *source, const QStringList &prerequisites)
    {
        const QString object = objectOf(source);
        QFile out(system.dependencyFileName(source, kDebug, object, true, true));
        // The assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // As compilers write them: a blank inside a name is escaped.
        QStringList names{object};
        names += prerequisites;
        // The object's own name is escaped along with the prerequisites. Its folder is called "Lib
        // Debug", so without this the name would read as two words.
        for (QString &name : names)
            name.replace(' ', "\\ ");
        out.write((names.takeFirst() + ": " + names.join(' ') + "\n").toUtf8());
    }
    // The programs and source names of the last build's commands.
    QStringList summary() const
    {
        QStringList names;
        for (const QString &command : run.commands) {
            // A compile of /r/Lib/a.c becomes "cc a.c", while other commands shrink to their
            // program, such as "ar". The split is at every blank, so this relies on the source
            // being the third word, ahead of any path with a blank in it. A shorter cc command
            // gives an empty name instead of a crash.
            const QStringList words = command.split(' ');
            QString name = words.front();
            if (name == "cc")
                name += ' ' + QFileInfo(words.value(2)).fileName();
            names.append(name);
        }
        return names;
    }

    // These stay null until makeSolution has run; tests that lay out their own projects do not use
    // them.
    ProjectElement *lib = nullptr;
    ProjectElement *app = nullptr;
    ProjectElement *a = nullptr;
    ProjectElement *b = nullptr;
    ProjectElement *main = nullptr;
    ProjectElement *script = nullptr;
    QString header;
};

TEST_F(BuildStepsTest, ExactlyTheStepsWhoseInputsChangedRerun)
{
    makeSolution();
    ASSERT_EQ(build(system.solution), BuildResult::Complete);
    // Lib's steps come before App's because App depends on it, and each project's archive or link
    // follows its compiles.
    EXPECT_EQ(summary(), (QStringList{"cc a.c", "cc b.c", "ar", "cc main.c", "ld"}));
    // The linker script is handed over with -T and its absolute path, not listed among the
    // objects.
    EXPECT_TRUE(run.commands.last().contains(" -T " + system.getAbsoluteFilePath(script, kDebug)));
    // The record names a.c as well as the header, since an object whose record names a different
    // a.c is rebuilt. It is written before ageEverything so that the dependency file is old too.
    writeDependencies(a, {system.getAbsoluteFilePath(a, kDebug), header});
    ageEverything();
    EXPECT_EQ(build(system.solution), BuildResult::UpToDate);
    EXPECT_TRUE(run.commands.isEmpty()) << run.lines.join('\n').toStdString();

    // A new object pulls in the archive and then the link, so a change in Lib ends in "ld" as
    // well. A change to main.c's definitions skips the archive, and a change to the script reaches
    // the link alone.
    const struct
    {
        // Held as a function so that the change happens inside the loop, after the ageing; made
        // here, it would be aged with everything else.
        std::function<void()> change;
        QStringList rerun;
    } cases[] = {
        {[&] { touch(header); }, {"cc a.c", "ar", "ld"}},
        {[&] { touch(system.getAbsoluteFilePath(b, kDebug)); }, {"cc b.c", "ar", "ld"}},
        {[&] { touch(system.getAbsoluteFilePath(script, kDebug)); }, {"ld"}},
        {[&] { set(main, "c_preprocessor_definitions", "NEW"); }, {"cc main.c", "ld"}},
        {[&] { QFile::remove(objectOf(b)); }, {"cc b.c", "ar", "ld"}},
    };
    for (const auto &c : cases) {
        // The outputs of the previous round are fresh. Ageing them again leaves the coming change
        // as the only recent thing.
        ageEverything();
        c.change();
        EXPECT_EQ(build(system.solution), BuildResult::Complete);
        EXPECT_EQ(summary(), c.rerun);
    }
}

TEST_F(BuildStepsTest, AnInputChangedInTheTargetsSecondIsNewer)
{
    makeSolution();
    ASSERT_EQ(build(lib), BuildResult::Complete);
    ageEverything();
    // All three files below share this whole second, so only their nanoseconds can tell them
    // apart.
    const qint64 second = QDateTime::currentSecsSinceEpoch() - 50;
    // QDateTime stops at milliseconds and cannot express 100 ns, so the times are set with
    // utimensat. Its two entries are the access time and the modification time.
    const auto setNanoseconds = [](const QString &path, qint64 seconds, long nanoseconds) {
        const timespec times[2] = {{time_t(seconds), nanoseconds}, {time_t(seconds), nanoseconds}};
        utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0);
    };
    setNanoseconds(objectOf(a), second, 100);
    setNanoseconds(system.getAbsoluteFilePath(a, kDebug), second, 100);
    setNanoseconds(system.outputPathFor(StandardProjectSystem::ArchiveLibrary, lib, kDebug, true), second, 100);
    // Source, object and archive have exactly the same time here, and equal counts as up to date:
    // an input must be strictly later to cause a rerun.
    EXPECT_EQ(build(lib), BuildResult::UpToDate) << run.lines.join('\n').toStdString();
    // Half a second against 100 ns, within the same second. A comparison of whole seconds would
    // find them equal and skip the compile.
    setNanoseconds(system.getAbsoluteFilePath(a, kDebug), second, 500000000);
    EXPECT_EQ(build(lib), BuildResult::Complete);
    // The archive follows because a.o is new; b.c was not touched and stays out.
    EXPECT_EQ(summary(), (QStringList{"cc a.c", "ar"}));
    // The explanation shows the times as they were compared.
    const QString at = QDateTime::fromSecsSinceEpoch(second).toString("dd.MM.yyyy hh:mm:ss");
    // The fraction is padded to nine digits, so 100 ns reads .000000100.
    EXPECT_TRUE(run.lines.contains("information a.c (" + at + ".500000000) is later than Lib Debug/a.o (" + at +
                                   ".000000100)."))
        << run.lines.join('\n').toStdString();
}

TEST_F(BuildStepsTest, UpToDateChecksReportWhatTheyFound)
{
    makeSolution();
    build(lib);
    // On a first build the reason given is the absent output, not a comparison of times.
    EXPECT_TRUE(run.lines.contains("information Lib Debug/a.o does not exist.")) << run.lines.join('\n').toStdString();
    ageEverything();
    // Touching only b.c gives one build with both outcomes: a.o is current and b.o is out of date.
    touch(system.getAbsoluteFilePath(b, kDebug));
    build(lib);
    // contains compares whole lines, so punctuation counts: this message has no full stop, while
    // the one for a staged file ends in one.
    EXPECT_TRUE(run.lines.contains("message 'Lib Debug/a.o' is up to date"));
    // The times vary from run to run, so a pattern stands in for them; the size check also demands
    // that the reason is given once.
    EXPECT_EQ(run.lines.filter(QRegularExpression("^information b.c \\(.*\\) is later than Lib Debug/b.o \\(.*\\)\\.$"))
                  .size(),
              1)
        << run.lines.join('\n').toStdString();
    build(lib, BuildFlag::Quiet | BuildFlag::Rebuild);
    // filter looks for a substring, so no line of a quiet build may contain these words anywhere.
    EXPECT_TRUE(run.lines.filter("Checking").isEmpty());
    EXPECT_TRUE(run.lines.filter("information").isEmpty());
}

TEST_F(BuildStepsTest, PreAndPostBuildCommandsRunAsTheirControlSays)
{
    makeSolution();
    set(lib, "pre_build_command", "echo one && echo \"two words\"");
    set(lib, "post_build_command", "echo one&&echo two");
    EXPECT_EQ(build(lib), BuildResult::Complete);
    // The pre-build text is split at " && " into two commands, and the quotes group "two words"
    // without appearing in the record. The post-build text has no blanks around its && and stays a
    // single command.
    EXPECT_EQ(run.commands.filter("echo"), (QStringList{"echo one", "echo two words", "echo one&&echo two"}));
    ageEverything();
    set(lib, "pre_build_command_control", "Run When Build Required");
    set(lib, "post_build_command_control", "Run When Build Has Occurred");
    // With these controls neither command runs when there is nothing to build; the rebuild below
    // brings both back.
    EXPECT_EQ(build(lib), BuildResult::UpToDate);
    EXPECT_TRUE(run.commands.isEmpty()) << run.commands.join('\n').toStdString();
    EXPECT_EQ(build(lib, BuildFlag::Rebuild), BuildResult::Complete);
    // Two commands come from the pre-build text and one from the post-build text.
    EXPECT_EQ(run.commands.filter("echo").size(), 3);
}

// Both link commands publish their output under one macro name, each with its own file.
TEST_F(BuildStepsTest, PreAndPostLinkCommandsEachSeeTheirOwnOutputFile)
{
    makeSolution();
    set(app, "linker_pre_build_command", "echo pre $(PostLinkOutputFilePath)");
    set(app, "linker_pre_build_command_output_file_name", "gen/pre.o");
    set(app, "linker_post_build_command", "echo post $(PostLinkOutputFilePath)");
    set(app, "linker_post_build_command_output_file", "app.hex");
    EXPECT_EQ(build(app), BuildResult::Complete);
    // The same macro gives a different value in each command. The pre-link name is expanded to a
    // path below the project, while the post-link name appears as it was set.
    EXPECT_EQ(run.commands.filter("echo"),
              (QStringList{"echo pre " + projectDirectory(app) + "/gen/pre.o", "echo post app.hex"}));
}

// Wherever the program runs, a relative working directory lies below the project.
TEST_F(BuildStepsTest, RelativeWorkingDirectoriesLieBelowTheProject)
{
    makeSolution();
    set(lib, "pre_build_command", "echo pre");
    set(lib, "pre_build_command_wd", "tools/pre");
    set(a, "compile_post_build_command", "echo post");
    set(a, "compile_post_build_command_wd", "tools");
    EXPECT_EQ(build(lib), BuildResult::Complete);
    // directories runs parallel to commands, so the position of a command also finds the folder it
    // ran in. A command that never ran gives -1, which the assertions catch before the lookup.
    const int pre = int(run.commands.indexOf("echo pre"));
    const int post = int(run.commands.indexOf("echo post"));
    ASSERT_GE(pre, 0);
    ASSERT_GE(post, 0);
    EXPECT_EQ(run.directories.value(pre), projectDirectory(lib) + "/tools/pre");
    // The test never creates this folder, so finding it shows that the build did.
    EXPECT_TRUE(QFileInfo(projectDirectory(lib) + "/tools/pre").isDir());
    EXPECT_EQ(run.directories.value(post), projectDirectory(lib) + "/tools");
}

// A tree copied with its build folders keeps objects whose records name the first place's sources.
TEST_F(BuildStepsTest, AnObjectRecordedForAnotherSourceOfItsNameIsRebuilt)
{
    makeSolution();
    ASSERT_EQ(build(lib), BuildResult::Complete);
    const QString elsewhere = root() + "/elsewhere/a.c";
    QDir().mkpath(root() + "/elsewhere");
    // The other a.c really exists and is aged below with the rest. Neither a missing nor a newer
    // prerequisite can then explain the rebuild; only the differing path can.
    QFile(elsewhere).open(QIODevice::WriteOnly);
    writeDependencies(a, {elsewhere});
    ageEverything();
    EXPECT_EQ(build(lib), BuildResult::Complete);
    // b.o has no such record and is kept, so just one compile and the archive run.
    EXPECT_EQ(summary(), (QStringList{"cc a.c", "ar"}));
    EXPECT_TRUE(run.lines.contains("note 'Lib Debug/a.o' was not built from " +
                                   system.getAbsoluteFilePath(a, kDebug) + "."))
        << run.lines.join('\n').toStdString();
}

TEST_F(BuildStepsTest, DirectoriesAreMadeOnceEach)
{
    ProjectElement *p = project("P", "Executable");
    // Equal names lead to one dirmake, different names to one each with the intermediate folder
    // first, and an empty name to none.
    const struct
    {
        const char *intermediate;
        const char *output;
        QStringList commands;
    } cases[] = {{"obj", "obj", {"dirmake -p obj"}},
                 {"", "out", {"dirmake -p out"}},
                 {"obj", "out", {"dirmake -p obj", "dirmake -p out"}},
                 {"", "", {}}};
    for (const auto &c : cases) {
        set(p, "build_intermediate_directory", c.intermediate);
        set(p, "build_output_directory", c.output);
        ScriptedBuilder builder(run);
        // This calls the engine directly, so the records of the previous row are cleared by hand.
        run.commands.clear();
        run.lines.clear();
        ProjectSystemBuilder engine(&system);
        // The result tells whether there was any directory to make, so it is false only for the
        // row with two empty names.
        EXPECT_EQ(engine.createBuildDirectories(p, kDebug, &builder), !c.commands.isEmpty());
        EXPECT_EQ(run.commands, c.commands);
        // With nothing to make, nothing is reported either.
        EXPECT_EQ(run.lines.isEmpty(), c.commands.isEmpty());
    }
}

TEST_F(BuildStepsTest, AUnityFolderCompilesItsFilesAsOneExceptTheExcluded)
{
    ProjectElement *p = project("P", "Library");
    ProjectElement *unity = system.addFolder(p, "Unity", QString());
    set(unity, "unity_build_file_name", "unity.c");
    set(unity, "unity_build_exclude_filter", "special*");
    ProjectElement *one = file(unity, "one.c");
    file(unity, "two.c");
    file(unity, "special.c");
    EXPECT_EQ(build(p), BuildResult::Complete);
    // special.c matches the exclude filter and keeps a compile of its own; one.c and two.c are
    // reached only through unity.c.
    EXPECT_EQ(summary(), (QStringList{"cc special.c", "cc unity.c", "ar"}));
    QFile generated(projectDirectory(p) + "/unity.c");
    ASSERT_TRUE(generated.open(QIODevice::ReadOnly));
    // The includes use absolute paths in file order, one per line, and the excluded file is
    // absent.
    EXPECT_EQ(QString::fromUtf8(generated.readAll()), "#include \"" + system.getAbsoluteFilePath(one, kDebug) +
                                                        "\"\n#include \"" + projectDirectory(p) + "/two.c\"\n");
    ageEverything();
    EXPECT_EQ(build(p, BuildFlag::NoUnityBuild), BuildResult::Complete);
    // one.o and two.o were never built separately, so they are compiled now, and the archive must
    // take them in. special.o is left from the first build.
    EXPECT_EQ(summary(), (QStringList{"cc one.c", "cc two.c", "ar"})) << "special.o is up to date";
    build(unity, BuildFlag::Clean | BuildFlag::Rebuild | BuildFlag::NoBuild | BuildFlag::Quiet);
    // Cleaning just the folder reports one removal, the generated source.
    EXPECT_EQ(run.lines.filter("remove"), QStringList{"remove " + generated.fileName()});

    // A unity file left as it was would compile stale sources without a word.
    QFile(projectDirectory(p) + "/plain").open(QIODevice::WriteOnly);
    set(unity, "unity_build_file_name", "plain/unity.c");
    // plain is an ordinary file, so no folder of that name can be made to hold unity.c.
    build(p);
    EXPECT_TRUE(run.lines.contains("error cannot write " + projectDirectory(p) + "/plain/unity.c"));
}

TEST_F(BuildStepsTest, CleaningDeletesWhatEachStepWrites)
{
    makeSolution();
    ProjectElement *stage = project("Stage", "Staging");
    file(stage, "data.bin");
    file(stage, "never.bin");
    ASSERT_EQ(build(system.solution), BuildResult::Complete);
    // Takes away one staged copy by hand, so that the clean meets a file that is already gone.
    QFile::remove(projectDirectory(stage) + "/Stage Debug/never.bin");
    // NoBuild keeps the clean from being followed by a new build, which is why the files can be
    // looked for afterwards.
    build(system.solution, BuildFlag::Clean | BuildFlag::Rebuild | BuildFlag::NoBuild | BuildFlag::Quiet);
    const QStringList removed = run.lines.filter(QRegularExpression("^remove "));
    EXPECT_TRUE(removed.contains("remove " + objectOf(a)));
    // The dependency file belongs to the compile step as much as the object does, so it has to go
    // too.
    EXPECT_TRUE(removed.contains("remove " + system.dependencyFileName(a, kDebug, objectOf(a), true, false)));
    EXPECT_TRUE(
        removed.contains("remove " + system.outputPathFor(StandardProjectSystem::ArchiveLibrary, lib, kDebug, true)));
    EXPECT_TRUE(
        removed.contains("remove " + system.outputPathFor(StandardProjectSystem::LinkExecutable, app, kDebug, true)));
    EXPECT_EQ(removed.filter("data.bin").size(), 1);
    EXPECT_TRUE(removed.filter("never.bin").isEmpty()) << "a staged file goes only when it is there";
    // Deleting these files is reported as "remove" lines and takes no command.
    EXPECT_TRUE(run.commands.isEmpty());
    // A line alone does not prove a deletion, so one object is looked up on disk.
    EXPECT_FALSE(QFile::exists(objectOf(a)));
}

TEST_F(BuildStepsTest, StagingCopiesEachFileAndSetsItsMode)
{
    ProjectElement *stage = project("Stage", "Staging");
    file(stage, "data.bin");
    const QString staged = projectDirectory(stage) + "/Stage Debug/data.bin";
    // "No" makes the copy writable and "Yes" makes it read-only. The third value leaves the mode
    // alone, so modeset does not run at all.
    const struct
    {
        const char *readOnly;
        QStringList commands;
    } cases[] = {{"No", {"filecopy data.bin " + staged, "modeset +w " + staged}},
                 {"Yes", {"filecopy data.bin " + staged, "modeset -w " + staged}},
                 {"Don't", {"filecopy data.bin " + staged}}};
    for (const auto &c : cases) {
        set(stage, "stage_set_readonly", c.readOnly);
        // Rebuild forces the copy in every round; a current copy could otherwise be skipped.
        EXPECT_EQ(build(stage, BuildFlag::Rebuild), BuildResult::Complete);
        EXPECT_EQ(run.commands, c.commands);
    }
    ageEverything();
    EXPECT_EQ(build(stage), BuildResult::UpToDate) << run.lines.join('\n').toStdString();
    EXPECT_TRUE(run.lines.contains("message 'Stage Debug/data.bin' is up to date."));
}

TEST_F(BuildStepsTest, TheIntermediateDirectoryIsNotRemovedWhenItHoldsWhatMustStay)
{
    ProjectElement *p = project("P", "Library");
    file(p, "src/a.c");
    set(p, "delete_intermediate_directory", "Yes");
    // obj holds nothing but build results and may go. The refused rows are the project folder, the
    // root, a source folder, the parent folder and an empty name. src looks as harmless as obj,
    // but src/a.c lies in it.
    const struct
    {
        QString directory;
        bool removed;
    } cases[] = {{"obj", true}, {".", false}, {"/", false}, {"src", false}, {"..", false}, {"", false}};
    for (const auto &c : cases) {
        set(p, "build_intermediate_directory", c.directory);
        build(p, BuildFlag::Rebuild);
        // Exactly one of the two must happen in each round: the removal command or the warning
        // that refuses it.
        EXPECT_EQ(run.commands.filter("fileremove").size(), c.removed ? 1 : 0) << c.directory.toStdString();
        EXPECT_EQ(run.lines.filter("warning Refusing").size(), c.removed ? 0 : 1) << c.directory.toStdString();
    }
}

TEST_F(BuildStepsTest, LinkInputProblemsStopTheLink)
{
    ProjectElement *p = project("P", "Executable");
    file(p, "a.c");
    set(p, "inputs_file", "inputs.txt");
    // inputs.txt has been named but not created yet, so the first build fails on opening it.
    EXPECT_EQ(build(p), BuildResult::Failed);
    EXPECT_TRUE(run.lines.contains("error Failed to open the inputs file " + projectDirectory(p) + "/inputs.txt"));
    QFile inputs(projectDirectory(p) + "/inputs.txt");
    inputs.open(QIODevice::WriteOnly);
    // x.o appears twice in the same spelling and once as ./x.o; the error is expected under the
    // plain name.
    inputs.write("x.o\n./x.o\nx.o\n");
    // Closing flushes the text, so the build reads the complete file.
    inputs.close();
    EXPECT_EQ(build(p), BuildResult::Failed);
    EXPECT_TRUE(run.lines.contains("error The object file x.o has been supplied more than once"));
    EXPECT_EQ(run.commands.filter("ld").size(), 0);

    ProjectElement *empty = project("Empty", "Library");
    // A library without files is no failure: the build completes with a note and runs no ar.
    EXPECT_EQ(build(empty), BuildResult::Complete);
    EXPECT_TRUE(run.lines.contains("information Nothing to archive for 'Empty'"));
    EXPECT_TRUE(run.commands.isEmpty());
}

// A link that reads a stale objects file would link the wrong objects without a word.
TEST_F(BuildStepsTest, AnObjectsFileThatCannotBeWrittenIsAnErrorAndTheLinkStillRuns)
{
    ProjectElement *p = project("P", "Externally Built Executable");
    file(p, "a.c");
    set(p, "external_c_compile_command", "cc -o $(TargetPath)");
    set(p, "external_objects_file_name", "plain/objects.txt");
    set(p, "external_link_command", "ld @$(ObjectsFilePath)");
    // An ordinary file sits where the folder should be, so objects.txt cannot be written below it.
    QFile(projectDirectory(p) + "/plain").open(QIODevice::WriteOnly);
    build(p);
    const QString objects = projectDirectory(p) + "/plain/objects.txt";
    EXPECT_TRUE(run.lines.contains("error cannot write " + objects)) << run.lines.join('\n').toStdString();
    // The link command is issued once all the same, with the macro replaced by the path that could
    // not be written.
    EXPECT_EQ(run.commands.filter("ld @" + objects).size(), 1);
}

TEST_F(BuildStepsTest, AValueNeverBecomesAnotherCommandOrWord)
{
    ProjectElement *p = project("P", "Externally Built Executable");
    ProjectElement *source = file(p, "a.c");
    set(p, "macros", "Odd=x && rm -rf y");
    set(p, "external_c_compile_command", "cc $(Defines) -DODD=$(Odd) -o $(TargetPath) $(InputPath)");
    set(p, "c_preprocessor_definitions", "ONE;TWO=2 3");
    set(p, "external_link_command", "ld $(Objects) -o \"$(TargetPath)\"");
    EXPECT_EQ(build(p), BuildResult::Complete);
    const QString object = objectOf(source);
    // The definitions list is split at its semicolon into two -D options. The record shows
    // arguments without quotes, so "TWO=2 3" and the value of Odd appear with bare blanks.
    EXPECT_EQ(run.commands.value(0), "cc -DONE -DTWO=2 3 -DODD=x && rm -rf y -o " + object + " " +
                                         system.getAbsoluteFilePath(source, kDebug));
    // One compile and one link. Had the && inside the value of Odd split the command, there would
    // be a third.
    EXPECT_EQ(run.commands.size(), 2);
    EXPECT_EQ(run.lines.filter("run cc").size(), 1);
}

TEST_F(BuildStepsTest, AnExternalCompileOrLinkEndsWithTheGenericOptionsOfItsTool)
{
    const QString options = root() + "/options.xml";
    QFile xml(options);
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    // The project sets none of these properties, so each default picks the option. The "compiler"
    // entry is meant for C and C++ alike, the others for one tool each.
    xml.write(R"(<options>
        <property tool="compiler" name="speed" type="Enumeration" default="Fast"><enum value="Fast" option="-O2"/></property>
        <property tool="c_compiler" name="c_std" type="Enumeration" default="On"><enum value="On" option="-std=c99"/></property>
        <property tool="cpp_compiler" name="cpp_rtti" type="Enumeration" default="Off"><enum value="Off" option="-fno-rtti"/></property>
        <property tool="assembler" name="asm_listing" type="Enumeration" default="On"><enum value="On" option="-al"/></property>
        <property tool="linker" name="link_gc" type="Enumeration" default="On"><enum value="On" option="--gc-sections"/></property>
        </options>)");
    xml.close();
    ProjectElement *p = project("P", "Externally Built Executable");
    set(p, "build_generic_options_file_name", options);
    set(p, "external_c_compile_command", "cc -c");
    set(p, "external_cpp_compile_command", "c++ -c");
    set(p, "external_assemble_command", "as");
    set(p, "external_link_command", "ld");
    file(p, "a.c");
    file(p, "b.cpp");
    file(p, "c.s");
    EXPECT_EQ(build(p), BuildResult::Complete);
    // The options follow the command's own words, the shared compiler option before the one for
    // the language. The assembler gets neither -O2 nor a language option.
    EXPECT_EQ(run.commands, (QStringList{"cc -c -O2 -std=c99", "c++ -c -O2 -fno-rtti", "as -al", "ld --gc-sections"}));
}

TEST_F(BuildStepsTest, AnExportEmitsEachCommandOnceInPlanOrder)
{
    makeSolution();
    set(lib, "post_build_command", "echo done");
    ProjectSystemBuilder engine(&system);
    ScriptedBuilder builder(run);
    // Nothing has been built before, yet the export is expected to list every step of both
    // projects.
    engine.exportBuild(system.solution, kDebug, &builder, &idler, false, true, false);
    QStringList programs;
    for (const QString &command : run.commands)
        programs.append(command.section(' ', 0, 0));
    // Each project starts with its own dirmake, and Lib's post-build echo comes before anything of
    // App.
    EXPECT_EQ(programs, (QStringList{"dirmake", "cc", "cc", "ar", "echo", "dirmake", "cc", "ld"}));
}

TEST_F(BuildStepsTest, WritingLinesIntoAFolderThatCannotBeMadeIsReported)
{
    ScriptedBuilder builder(run);
    const QString blocked = root() + "/plain";
    QFile(blocked).open(QIODevice::WriteOnly);
    builder.writeLines(blocked + "/sub/file.txt", {"x"});
    // The error names the full path of the file, not the folder that could not be made.
    EXPECT_EQ(run.lines, QStringList{"error cannot dirmake " + blocked + "/sub/file.txt"});
    run.lines.clear();
    builder.writeLines(root() + "/made/file.txt", {"a", "b"});
    QFile written(root() + "/made/file.txt");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Missing folders are created on the way, and every line ends in a newline, the last one
    // included.
    EXPECT_EQ(written.readAll(), "a\nb\n");
    EXPECT_TRUE(run.lines.isEmpty());
    // The folder exists, but a name that long leaves no room to open the file beside it.
    const QString tooLong = root() + "/made/" + QString(250, 'n');
    // 250 characters stay below the 255 bytes that common file systems allow for a name, so the
    // name itself is not what is refused.
    builder.writeLines(tooLong, {"x"});
    EXPECT_EQ(run.lines, QStringList{"error cannot open " + tooLong});
}
}
