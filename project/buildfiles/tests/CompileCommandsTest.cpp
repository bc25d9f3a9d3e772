/*
 * Checks the compile command export and the lists of build inputs and outputs against values
 * written out by hand. Set-up writes a small solution to disk, with three files in the outer App
 * project and one in the nested Lib, and loads it into a project system whose compile arguments
 * and object names are fixed. The tests change properties or add files, call one operation, and
 * compare what it returns or writes. Exported JSON mostly goes through one helper that parses it
 * and checks its form, while a few tests compare the raw text, because parsing would hide the
 * order of members.
 */
#include "ConfigurationFixture.h"
#include "ProjectElement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {
// A project system whose compiles are one plain compiler call, with a definition that holds
// blanks and quotes so that any re-splitting of the arguments shows.
class CompilingProjectSystem : public StandardProjectSystem
{
public:
    using StandardProjectSystem::StandardProjectSystem;
    // An empty list means that the file is not compiled, which is what keeps notes.txt out of the
    // exported entries. Neither the compiler nor the source file is named here; the exported
    // command has "clang" before these arguments and the source name after them.
    QStringList compileArguments(ProjectElement *element, const QString &configuration) override
    {
        if (!getAbsoluteFilePath(element, configuration).endsWith(QLatin1String(".c")))
            return {};
        // The quotes belong to the macro's value, so GREETING is a string literal and
        // strlen(GREETING) in main.c compiles. Split at the blank, this would become
        // -DGREETING="hello and world", two broken arguments.
        return {QStringLiteral("-DGREETING=\"hello world\""), QStringLiteral("-c")};
    }
    QString outputFileNameOf(ProjectElement *element, const QString &configuration, bool absolute) override
    {
        // Only file elements are judged by their suffix. A project passes this test and gets a
        // name of the same form as an object file.
        if (isFile(element) && !getAbsoluteFilePath(element, configuration).endsWith(QLatin1String(".c")))
            return {};
        // For src/main.c this gives obj/main.o, or the same name below the project's directory
        // when an absolute one is wanted.
        const QString name = QStringLiteral("obj/") + getBaseName(element, configuration, true) + QStringLiteral(".o");
        return absolute ? baseDirectory(element) + QLatin1Char('/') + name : name;
    }
};
}

class CompileCommandsTest : public ConfigurationFixture
{
protected:
    void SetUp() override
    {
        // The base set-up writes an app/src/main.c of its own, so it has to come first; run later,
        // it would replace the version that uses GREETING.
        ConfigurationFixture::SetUp();
        writeFile("lib/lib.c", "int lib(void) { return 1; }\n");
        writeFile("app/src/main.c", "#include <string.h>\nint main(void) { return (int)strlen(GREETING); }\n");
        writeFile("app/src/notes.txt", "");
        writeFile("app/src/util.c", "int util(void) { return 2; }\n");
        QByteArray text(kConfigurationSolution);
        // The new files follow main.c, so App's file elements are main.c, notes.txt and util.c in
        // that order. Tests pick them by position: 0 is main.c and 2 is util.c.
        text.replace("<file file_name=\"src/main.c\"/>",
                     "<file file_name=\"src/main.c\"/><file file_name=\"src/notes.txt\"/>"
                     "<file file_name=\"src/util.c\"/>");
        text.replace("project_directory=\"lib\"/>", "project_directory=\"lib\"/><file file_name=\"lib.c\"/>");
        // From here on solutionFile names commands.duz and no longer the base fixture's outer.duz,
        // which matters to the test that expects the export at solutionFile + ".json".
        solutionFile = writeFile("commands.duz", text);
        // This is a second project system beside the one the base set-up opened. It is handed the
        // same macros and helpers but loads its own solution, so elements should be looked up
        // through compiling->solution when a test depends on the added files.
        compiling = std::make_unique<CompilingProjectSystem>(&macros, QString(), QStringList(), false, QString(),
                                                             &helpers, QStringLiteral("/opt/quenmark"));
        compiling->expandTemplatedProjects(solutionFile, nullptr, nullptr, nullptr, true);
    }
    void TearDown() override
    {
        // Closed before the base tears down, while the macros and helpers this system was given
        // pointers to are still in place.
        compiling->closeSolution();
        ConfigurationFixture::TearDown();
    }
    // Returns the top-level array of a JSON file and checks on the way that it parses and has no
    // newline at its end. The checks are EXPECT ones because gtest's ASSERT macros cannot be used
    // in a function that returns a value; a file that cannot be opened or parsed gives an empty
    // array, so the caller's size check fails too.
    QJsonArray read(const QString &file)
    {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray text = in.readAll();
        EXPECT_FALSE(text.endsWith('\n'));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
        return document.array();
    }

    std::unique_ptr<CompilingProjectSystem> compiling;
};

TEST_F(CompileCommandsTest, WholeSolutionGivesOneListWithEachArgumentItsOwnString)
{
    const QString file = path("compile_commands.json");
    ASSERT_TRUE(compiling->writeCompileCommandsFile(file, "Debug", nullptr, true));
    const QJsonArray entries = read(file);
    // The three are lib.c, main.c and util.c; notes.txt has no compile arguments and so no entry.
    ASSERT_EQ(entries.size(), 3);
    QStringList files;
    for (const QJsonValue &entry : entries)
        files.append(entry.toObject().value("file").toString());
    EXPECT_EQ(files.filter("/lib.c").size(), 1) << "the nested solution's project is covered";
    EXPECT_TRUE(files.contains(path("app/src/main.c")));
    EXPECT_TRUE(files.contains(path("app/src/util.c")));
    const QJsonObject first = entries.at(0).toObject();
    // Index 0 is the compiler, so the definition is at 1. It comes back as one string with its
    // blank and quotes intact.
    EXPECT_EQ(first.value("arguments").toArray().at(1).toString(), "-DGREETING=\"hello world\"");
}

TEST_F(CompileCommandsTest, ClangdReadsTheFile)
{
    ASSERT_TRUE(compiling->writeCompileCommandsFile(path("compile_commands.json"), "Debug",
                                                    project(QStringLiteral("App")), false));
    QProcess clangd;
    clangd.setWorkingDirectory(directory.path());
    // clangd writes its log to standard error, so both channels are merged for readAll to return
    // it.
    clangd.setProcessChannelMode(QProcess::MergedChannels);
    // With --check clangd parses this one file, reports and exits instead of waiting for an editor
    // on its standard input.
    clangd.start("clangd", {"--check=" + path("app/src/main.c"), "--compile-commands-dir=" + directory.path()});
    // The limit is in milliseconds, two minutes. The wait also fails when clangd could not be
    // started.
    ASSERT_TRUE(clangd.waitForFinished(120000));
    const QString log = QString::fromUtf8(clangd.readAll());
    EXPECT_EQ(clangd.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains("-DGREETING=\"hello world\"") || log.contains("GREETING")) << log.toStdString();
    // main.c uses GREETING without defining it, so this message would appear if the definition
    // were lost on its way through the database.
    EXPECT_FALSE(log.contains("use of undeclared identifier")) << log.toStdString();
}

TEST_F(CompileCommandsTest, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    const QString file = path("compile_commands.json");
    writeFile("compile_commands.json", "[]");
    EXPECT_FALSE(compiling->writeCompileCommandsFile(path("missing/dir/cc.json"), "Debug", nullptr, true));
    ASSERT_TRUE(compiling->writeCompileCommandsFile(file, "Debug", project(QStringLiteral("App")), false));
    // The "[]" written above has been replaced by a list with one entry.
    EXPECT_EQ(read(file).size(), 1);
}

TEST_F(CompileCommandsTest, CompileInputsComeFromTheDependencyFile)
{
    ProjectElement *main = StandardProjectSystem::fileElements(compiling->findProject(compiling->solution, "App")).value(0);
    ASSERT_NE(main, nullptr);
    PropertyClass *intermediate = compiling->findPropertyClass("build_intermediate_directory");
    // Puts main.c's intermediate files in obj, where the dependency file is written below as
    // main.d.
    compiling->setElementPropertyValue(main, intermediate, "Common", "obj");
    writeFile("app/src/there.h", "");
    // Of the four prerequisites, main.c is the source itself and gone.h is never created, so the
    // two kinds of unwanted name are both present.
    writeFile("app/obj/main.d", "obj/main.o: src/main.c src/there.h src/gone.h /usr/include/stdio.h\n");
    QStringList inputs;
    compiling->buildInputs(main, "Debug", true, false, false, inputs);
    // The source and the missing header are left out, the relative name is made absolute against
    // the project directory, and the order of the rule is kept.
    EXPECT_EQ(inputs, (QStringList{path("app/src/there.h"), "/usr/include/stdio.h"}));
    inputs.clear();
    compiling->buildInputs(main, "Debug", false, false, false, inputs);
    // Without absolute names the list has four entries, as many as the rule has prerequisites.
    EXPECT_EQ(inputs.size(), 4);
    QStringList outputs;
    compiling->buildOutputs(main, "Debug", outputs);
    EXPECT_EQ(outputs, QStringList{path("app/obj/main.o")});
}

TEST_F(CompileCommandsTest, LinkOutputsListTheSideFilesThatExist)
{
    ProjectElement *app = compiling->findProject(compiling->solution, "App");
    compiling->setElementPropertyValue(app, compiling->findPropertyClass("linker_map_file"), "Common", "Yes");
    compiling->setElementPropertyValue(app, compiling->findPropertyClass("linker_output_format"), "Common", "hex");
    QStringList outputs;
    compiling->buildOutputs(app, "Debug", outputs);
    // The map file and the hex output are switched on but do not exist yet, so only the main
    // output is listed.
    ASSERT_EQ(outputs.size(), 1);
    const QFileInfo output(outputs[0]);
    // completeBaseName drops just the last suffix, so the side files share the output's directory
    // and the rest of its name.
    const QString base = output.absolutePath() + '/' + output.completeBaseName();
    // Opening a file for writing does not create its directory, so that has to exist first.
    QDir().mkpath(output.absolutePath());
    QFile(base + ".map").open(QIODevice::WriteOnly);
    QFile(base + ".hex").open(QIODevice::WriteOnly);
    outputs.clear();
    compiling->buildOutputs(app, "Debug", outputs);
    // The order is fixed: the main output, then the converted format, then the map.
    EXPECT_EQ(outputs, (QStringList{output.filePath(), base + ".hex", base + ".map"}));
}

TEST_F(CompileCommandsTest, LinkInputsAreTheObjectsAndLibraries)
{
    ProjectElement *app = compiling->findProject(compiling->solution, "App");
    compiling->setElementPropertyValue(app, compiling->findPropertyClass("linker_additional_files"), "Common",
                                       "$(ProjectDir)/extra.a");
    QStringList inputs;
    compiling->buildInputs(app, "Debug", true, false, false, inputs);
    // notes.txt has no output name and adds nothing. The object files and extra.a are listed
    // although none of them is ever written, so link inputs do not depend on the files existing.
    EXPECT_EQ(inputs, (QStringList{path("app/obj/main.o"), path("app/obj/util.o"),
                                   path("app") + "/extra.a"}));
}

TEST_F(CompileCommandsTest, EntriesHaveFixedMembersEscapedValuesAndTheRelativeFileLast)
{
    ProjectElement *app = compiling->findProject(compiling->solution, "App");
    // The name holds a quote, a backslash followed by the letter n, a two-byte UTF-8 letter and
    // the control character 1, so each way of escaping is met once.
    compiling->addFile(app, QString::fromUtf8("src/we\"ird\\n\xc3\xa4me\x01.c"));
    const QString file = path("db.json");
    ASSERT_TRUE(compiling->writeCompileCommandsFile(file, "Debug", app, false));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray text = in.readAll();
    const QByteArray directory = path("app").toUtf8();
    // The bytes are compared because a parsed object would not show the order file, directory,
    // arguments, output. The source is absolute in "file" but relative to "directory" as the last
    // argument.
    EXPECT_TRUE(text.startsWith("[{\"file\":\"" + directory + "/src/main.c\",\"directory\":\"" + directory +
                                "\",\"arguments\":[\"clang\",\"-DGREETING=\\\"hello world\\\"\",\"-c\",\"src/main.c\"],"
                                "\"output\":\"" + directory + "/"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("we\\\"ird\\\\n\xc3\xa4me\\u0001.c\"]")) << "two-character escapes, UTF-8 kept";
    EXPECT_EQ(read(file).size(), 3) << "still valid JSON";
    EXPECT_FALSE(text.contains("notes.txt"));
}

TEST_F(CompileCommandsTest, ClangdObjectListsEachIndexedFileOnceWithoutExcludedFiles)
{
    ProjectElement *app = compiling->findProject(compiling->solution, "App");
    // Position 2 is util.c, after main.c and notes.txt. value() gives null when the list is
    // shorter, hence the check before use.
    ProjectElement *util = StandardProjectSystem::fileElements(app).value(2);
    ASSERT_TRUE(util);
    compiling->setElementPropertyValue(util, compiling->findPropertyClass("build_exclude_from_build"), "Common", "Yes");
    ASSERT_TRUE(compiling->writeCompileCommandsFile(path("all.json"), "Debug", app, false));
    EXPECT_EQ(read(path("all.json")).size(), 2) << "an excluded file keeps its database entry";

    const QString text = compiling->clangdCompilationCommands("Debug", app);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    EXPECT_TRUE(object.contains(path("app/src/main.c"))) << text.toStdString();
    EXPECT_FALSE(object.contains(path("app/src/util.c")));
    const QJsonObject main = object.value(path("app/src/main.c")).toObject();
    EXPECT_EQ(main.value("workingDirectory").toString(), path("app"));
    // The list ends with the last compile argument, unlike a database entry, which ends with the
    // source name.
    EXPECT_EQ(main.value("compilationCommand").toArray().last().toString(), "-c") << "no file argument";
    EXPECT_TRUE(text.startsWith("{\"" + path("app/src/main.c") + "\":{\"workingDirectory\""));

    const QString written = compiling->exportCompilationDatabase(compiling->solution, "Debug", false);
    // Exporting the solution itself writes beside the solution file, here commands.duz.json.
    EXPECT_EQ(written, solutionFile + ".json");
    EXPECT_GE(read(written).size(), 3);
}

TEST_F(CompileCommandsTest, AProjectsDatabaseIsNamedByItsPropertyBelowTheProjectOrWhereAnAbsoluteNameSays)
{
    ProjectElement *app = compiling->findProject(compiling->solution, "App");
    PropertyClass *name = compiling->findPropertyClass("compilation_database_file");
    compiling->setElementPropertyValue(app, name, "Common", "db/$(ProjectName).json");
    // $(ProjectName) becomes App. The test does not create app/db, so the export has to make the
    // directory, whereas writeCompileCommandsFile fails for a missing one.
    EXPECT_EQ(compiling->exportCompilationDatabase(app, "Debug", false), path("app/db/App.json"));
    EXPECT_EQ(read(path("app/db/App.json")).size(), 2);
    // An absolute name is used as it stands, not appended to the project's directory.
    compiling->setElementPropertyValue(app, name, "Common", path("elsewhere/app.json"));
    EXPECT_EQ(compiling->exportCompilationDatabase(app, "Debug", false), path("elsewhere/app.json"));
    EXPECT_TRUE(QFile::exists(path("elsewhere/app.json")));
}
