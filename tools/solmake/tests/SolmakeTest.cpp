// solmake as a user runs it: the command line, uVision workspaces (projects, properties, groups,
// libraries and dependencies, templates expanded and the solution built with tembrel) and IAR
// workspaces.
#include "ToolRun.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One target, with the output folder ".\Objects\" fixed. A null createExecutable leaves the
// element out, while "" writes it empty, as for a target that does not say what it makes. The
// groups and controls are pasted in as XML, so their text must already be escaped.
QByteArray target(const QByteArray &createExecutable, const QByteArray &outputName, const QByteArray &groups,
                  const QByteArray &controls = "")
{
    return "<Target><TargetName>T</TargetName><TargetOption><TargetCommonOption>"
           "<OutputDirectory>.\\Objects\\</OutputDirectory><OutputName>" + outputName + "</OutputName>" +
           (createExecutable.isNull() ? QByteArray() : "<CreateExecutable>" + createExecutable + "</CreateExecutable>") +
           "</TargetCommonOption><TargetArmAds><Cads><VariousControls>" + controls +
           "</VariousControls></Cads></TargetArmAds></TargetOption><Groups>" + groups + "</Groups></Target>";
}

// The file name is cut from the path after its backslashes become slashes, so that ".\src\skip.c"
// gives "skip.c", the name a -filter-file pattern is matched against. The path itself is written
// unchanged, which leaves the normalising to the conversion. FileType is 1 even for libraries; the
// converter tells those by their suffix.
QByteArray group(const QByteArray &name, const QList<QByteArray> &paths)
{
    QByteArray files;
    for (const QByteArray &path : paths)
        files += "<File><FileName>" + QFileInfo(QString::fromLatin1(path).replace('\\', '/')).fileName().toLatin1() +
                 "</FileName><FileType>1</FileType><FilePath>" + path + "</FilePath></File>";
    return "<Group><GroupName>" + name + "</GroupName><Files>" + files + "</Files></Group>";
}

// Each test has a temporary folder of its own, which is also the directory solmake runs in, so
// inputs such as "ws/work.uvmpw" are relative to it. The helpers write workspaces below it and
// read the converted solution back as XML.
class SolmakeTest : public ::testing::Test
{
protected:
    // A failed ASSERT leaves only this function: the test is marked as failed, but its caller
    // carries on. Missing folders on the way to the file are made first.
    void write(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(dir.filePath(name)).path());
        ASSERT_TRUE(writeWholeFile(dir.filePath(name), bytes));
    }
    void project(const QString &path, const QByteArray &targets)
    {
        write(path, "<?xml version=\"1.0\"?>\n<Project><Targets>" + targets + "</Targets></Project>\n");
    }
    void workspace(const QString &path, const QStringList &projects)
    {
        QByteArray entries;
        for (const QString &p : projects)
            entries += "<project><PathAndName>" + p.toLatin1() + "</PathAndName></project>";
        write(path, "<?xml version=\"1.0\"?>\n<ProjectWorkspace>" + entries + "</ProjectWorkspace>\n");
    }
    // A library and a program that links it, with a group of its own that has no name; its source
    // uses two definitions of its Define field.
    void standardWorkspace()
    {
        // The include path holds a lone ".", a trailing backslash and empty parts, each of which
        // needs its own handling. The library's project comes first, so the program's dependency
        // points back at it.
        project("ws/lib/mathlib.uvprojx",
                target("0", "mathlib", group("Math", {".\\scale.c"}), "<IncludePath>.;..\\inc\\;;</IncludePath>"));
        // The second target leaves CreateExecutable empty and must give no project. The Source
        // group mixes a source, a file to be filtered, a library and a library suffix in capitals;
        // the unnamed group must vanish with lost.c. In the definitions, a comma with a blank, a
        // double blank and an escaped quote try out the separators.
        project("ws/app/blinky.uvprojx",
                target("1", "blinky",
                       group("Source", {".\\src\\util.c", ".\\src\\skip.c", "..\\lib\\mathlib.lib", ".\\src\\up.LIB"}) +
                           group("", {".\\src\\lost.c"}),
                       "<Define>A=1, B  NAME=\"a b,\\\" c\"</Define><Undefine>NDEBUG,TRACE</Undefine>") +
                    target("", "ignored", group("Other", {".\\src\\other.c"})));
        // The empty entry at the end names no project and must be passed over.
        workspace("ws/work.uvmpw", {".\\lib\\mathlib.uvprojx", ".\\app\\blinky.uvprojx", ""});
        write("ws/lib/scale.c", "int scale(int x) { return 10 * x; }\n");
        write("ws/app/src/skip.c", "int skipped;\n");
        // This compiles only if A and B both arrive as definitions. With A=1 and B defined without
        // a value, which the compiler takes as 1, twice(1) is 10 / 5 * 1 * 1 = 2.
        write("ws/app/src/util.c", "int scale(int);\nint twice(int x) { return scale(x) / 5 * A * B; }\n");
    }
    ToolResult solmake(const QStringList &arguments) { return runTool("solmake", arguments, dir.path()); }
    // The tree lives in the fixture's document, so the returned element stays usable after the
    // call. Another call refills that document, so finish with the elements of one solution before
    // reading the next.
    QDomElement solution(const QString &path)
    {
        document.setContent(readWholeFile(dir.filePath(path)));
        return document.documentElement();
    }
    // "(none)" means there is no configuration of that name, while "" means it lacks the property
    // or has it empty, so an expected "" also shows that the configuration exists.
    static QString configuration(const QDomElement &project, const QString &name, const QString &property)
    {
        for (QDomElement c = project.firstChildElement("configuration"); !c.isNull();
             c = c.nextSiblingElement("configuration"))
            if (c.attribute("Name") == name)
                return c.attribute(property);
        return "(none)";
    }
    // The file names of every file element below the project, in document order.
    static QStringList fileNames(const QDomElement &project)
    {
        QStringList files;
        const QDomNodeList fileElements = project.elementsByTagName("file");
        for (int i = 0; i < fileElements.size(); ++i)
            files.append(fileElements.at(i).toElement().attribute("file_name"));
        return files;
    }

    QTemporaryDir dir;
    QDomDocument document;
};

} // namespace

TEST_F(SolmakeTest, CommandLineErrorsAndUsage)
{
    // An empty err demands a silent stderr; any other is only the beginning of the message, as the
    // usage text goes on after it. The rows with -c-vector-table show that options are checked per
    // command: uvision2duz takes it, iar2duz does not. A known command without inputs is no fault
    // and returns 0.
    const struct {
        QStringList arguments;
        int status;
        QByteArray err;
    } cases[] = {
        {{}, 1, "Usage:\n  solmake command [options] pdsc_file(s)\n"},
        {{"-help"}, 1, "unknown command '-help'\n\nUsage:\n"},
        {{"uvision2duz", "-help"}, 1, "error: unknown option -help\n"},
        {{"uvision2duz", "-D"}, 1, "error: argument expected\n"},
        {{"iar2duz", "-c-vector-table"}, 1, "error: unknown option -c-vector-table\n"},
        {{"uvision2duz", "-c-vector-table", "-verbose"}, 0, ""},
        {{"iar2duz"}, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolResult result = solmake(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(c.err.isEmpty() ? result.err.isEmpty() : result.err.startsWith(c.err)) << result.err.toStdString();
        EXPECT_EQ(result.out, "");
    }
    EXPECT_TRUE(solmake({}).err.endsWith("  -verbose                        Enable verbose output\n\n"));
    // The successful runs had no input either, so no run may leave a file behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SolmakeTest, UvisionTargetsBecomeProjectsWithTheirSettingsFilesAndDependencies)
{
    standardWorkspace();
    const ToolResult result = solmake({"uvision2duz", "ws/work.uvmpw", "-library-template", "LIB",
                                       "-filter-file", "skip.*"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const QDomElement root = solution("ws/work.duz");
    EXPECT_EQ(root.attribute("Name"), "work");
    const QDomElement lib = root.firstChildElement("project");
    const QDomElement app = lib.nextSiblingElement("project");
    EXPECT_TRUE(app.nextSiblingElement("project").isNull());
    EXPECT_EQ(lib.attribute("Name"), "mathlib");
    EXPECT_EQ(lib.attribute("template_name"), "LIB");
    EXPECT_EQ(app.attribute("Name"), "blinky");
    // A missing attribute would read as "" too, so its presence is checked before its empty value.
    EXPECT_TRUE(app.hasAttribute("template_name"));
    EXPECT_EQ(app.attribute("template_name"), "");
    EXPECT_EQ(configuration(lib, "Common", "project_directory"), "./lib");
    // From ".;..\inc\;;": the "." is the project folder itself, "..\inc\" loses its trailing
    // separator and the empty parts drop out. The path is set in Debug and Release, which leaves
    // Common without one.
    EXPECT_EQ(configuration(lib, "Debug", "c_user_include_directories"), "$(ProjectDir);$(ProjectDir)/../inc");
    EXPECT_EQ(configuration(lib, "Release", "c_user_include_directories"), "$(ProjectDir);$(ProjectDir)/../inc");
    EXPECT_EQ(configuration(lib, "Common", "c_user_include_directories"), "");
    // Commas and blanks part the definitions, except inside a quoted string.
    EXPECT_EQ(configuration(app, "Common", "c_preprocessor_definitions"), "A=1;B;NAME=\"a b,\\\\\" c\"");
    EXPECT_EQ(configuration(app, "Common", "c_preprocessor_undefinitions"), "NDEBUG;TRACE");
    EXPECT_EQ(configuration(app, "Common", "build_output_directory"), "./Objects");
    EXPECT_EQ(configuration(app, "Common", "project_dependencies"), "mathlib");
    // Libraries become dependencies, filters match the file name, and an unnamed group is left out.
    const QStringList files = fileNames(app);
    // Of the target's five files two remain: skip.c is filtered, mathlib.lib became the dependency
    // and lost.c went with its unnamed group. up.LIB stays a file because the suffix is compared
    // with case.
    EXPECT_EQ(files, QStringList({"src/util.c", "src/up.LIB"})) << files.join(' ').toStdString();
    const QDomElement sources = app.firstChildElement("folder");
    EXPECT_EQ(sources.attribute("Name"), "Source Files");
    EXPECT_EQ(sources.firstChildElement("folder").attribute("Name"), "Source");
}

TEST_F(SolmakeTest, ConvertedSolutionsBuildWithTembrel)
{
    // A real build needs all three of these; if one is missing the test is skipped, not failed.
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc") || !QFileInfo::exists(installedTool("tembrel")) ||
        !QFileInfo::exists(QUENMARK_INSTALL_DIR "/lib/libc_v7m_t_le_eabi.a"))
        GTEST_SKIP() << "needs the cross compiler and the installation's built target libraries";
    standardWorkspace();
    // The template's library sources and the program's own main; the layout comes from the template.
    write("ws/lib/library.c", "int library;\n");
    write("ws/lib/library.h", "extern int library;\n");
    // As main.c exists, completeTemplateFiles leaves the template's element for it alone and the
    // program's own main is built. With twice(1) being 2, it would return 0.
    write("ws/app/main.c", "int twice(int);\nint main(void) { return twice(1) - 2; }\n");
    const ToolResult converted = solmake({"uvision2duz", "ws/work.uvmpw", "-library-template", "CORTEX_M_LIB",
                                          "-executable-template", "CORTEX_M_EXE", "-expand-templates"});
    ASSERT_EQ(converted.status, 0) << converted.err.toStdString();
    const QDomElement app = solution("ws/work.duz").firstChildElement("project").nextSiblingElement("project");
    // The converter sets no project_type, so this value shows that the expansion took place.
    EXPECT_EQ(configuration(app, "Common", "project_type"), "Executable");
    const ToolResult built = runTool("tembrel", {"-config", "Debug", "work.duz"}, dir.filePath("ws"));
    EXPECT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
}

TEST_F(SolmakeTest, ExpandedTemplatesWriteTheLayoutTheyNameAndLeaveOutTheirSample)
{
    standardWorkspace();
    // Unlike in the build test, no main.c is written beforehand, so the files the template names
    // are missing and must be either written or dropped.
    const ToolResult converted = solmake({"uvision2duz", "ws/work.uvmpw", "-library-template", "CORTEX_M_LIB",
                                          "-executable-template", "CORTEX_M_EXE", "-expand-templates"});
    ASSERT_EQ(converted.status, 0) << converted.err.toStdString();
    const QDomElement app = solution("ws/work.duz").firstChildElement("project").nextSiblingElement("project");
    // The attribute is gone after the expansion, which is why convert collects the template names
    // before it.
    EXPECT_FALSE(app.hasAttribute("template_name"));
    const QStringList files = fileNames(app);
    // The converted project keeps its own sources; of the template's files it keeps the layout the
    // build reads, written beside it, and not the sample program, which is not there.
    for (const char *name : {"MemoryMap.xml", "flash_placement.xml"}) {
        EXPECT_TRUE(files.contains(name)) << name << ": " << files.join(' ').toStdString();
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QString("ws/app/") + name))) << name;
        EXPECT_TRUE(converted.out.contains(dir.filePath(QString("ws/app/") + name).toLocal8Bit() +
                                           ": written from the project template\n"))
            << converted.out.toStdString();
    }
    // The element came with the template and was removed again, since there is no main.c in the
    // folder and the build reads no layout from it.
    EXPECT_FALSE(files.contains("main.c")) << files.join(' ').toStdString();
    EXPECT_TRUE(files.contains("src/util.c")) << files.join(' ').toStdString();

    // A template that does not exist ends the run with the expansion's message.
    const ToolResult unknown = solmake({"uvision2duz", "ws/work.uvmpw", "-library-template", "CORTEX_M_LIB",
                                        "-executable-template", "NO_SUCH_TEMPLATE", "-expand-templates"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err.toStdString(), "error: project template not found\n");
}

TEST_F(SolmakeTest, FaultyWorkspacesAreReportedAndEarlierSolutionsStay)
{
    standardWorkspace();
    project("bad/p.uvprojx", "");
    workspace("bad/bad.uvmpw", {"p.uvprojx"});
    workspace("gone/gone.uvmpw", {"nothere.uvprojx"});
    write("broken/broken.uvmpw", "<ProjectWorkspace>");
    const struct {
        const char *input;
        QByteArray err;
    } cases[] = {
        {"bad/bad.uvmpw", "error: no target specified\n"},
        {"gone/gone.uvmpw", "error: Cannot open nothere.uvprojx for reading\n"},
        {"broken/broken.uvmpw", "error: unexpected end of file line: 1 column: 19\n"},
        {"missing/x.uvmpw", "/missing does not exist\n"},
    };
    // Each run converts the good workspace first and the faulty one second, in one process, to
    // show that the fault ends the run with status 1 without undoing what was saved.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        const ToolResult result = solmake({"uvision2duz", "ws/work.uvmpw", c.input});
        EXPECT_EQ(result.status, 1);
        // Only the end is compared, because the message for the missing folder has the temporary
        // path in front.
        EXPECT_TRUE(result.err.endsWith(c.err)) << result.err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("ws/work.duz")));
        // A solution is written only after its workspace was read, so no file may appear beside
        // the faulty one.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QFileInfo(c.input).path() + "/" +
                                                    QFileInfo(c.input).completeBaseName() + ".duz")));
        // Removed so that the next round's check can only be met by its own run.
        QFile::remove(dir.filePath("ws/work.duz"));
    }
}

TEST_F(SolmakeTest, IarWorkspacesGiveTheSolutionAfterReadingEveryProject)
{
    write("iar/app.ewp", "<project><configuration><settings><name>ICCARM</name></settings></configuration></project>");
    // $WS_DIR$ is replaced by ".", so the member is opened as "./iar/app.ewp" from the test
    // folder, where the run starts.
    write("iar/ws.eww", "<workspace><project><path>$WS_DIR$/iar/app.ewp</path></project></workspace>");
    ASSERT_EQ(solmake({"iar2duz", "iar/ws.eww"}).status, 0);
    const QDomElement root = solution("iar/ws.duz");
    EXPECT_EQ(root.attribute("Name"), "ws");
    EXPECT_TRUE(root.firstChildElement("project").isNull());
    // Project paths are taken from where solmake runs, not from the workspace's folder.
    const ToolResult elsewhere = runTool("solmake", {"iar2duz", "ws.eww"}, dir.filePath("iar"));
    EXPECT_EQ(elsewhere.status, 1);
    EXPECT_EQ(elsewhere.err.toStdString(), "error: Cannot open ./iar/app.ewp for reading\n");
}

namespace {

QByteArray cproject(const QByteArray &type, const QByteArray &configurations)
{
    return "<?xml version=\"1.0\"?>\n<cproject><storageModule>" + configurations +
           "</storageModule><storageModule><project id=\"x\" name=\"" + type + "\"/></storageModule></cproject>\n";
}

QByteArray cconfiguration(const QByteArray &name, const QByteArray &options)
{
    return "<cconfiguration><storageModule><configuration name=\"" + name + "\">" + options +
           "</configuration></storageModule></cconfiguration>";
}

// Values marked builtIn come with the tool chain, not from the user, and are expected to be left
// out of the conversion.
QByteArray option(const QByteArray &valueType, const QList<QByteArray> &values, const QByteArray &builtIn = "false")
{
    QByteArray list;
    for (const QByteArray &value : values)
        list += "<listOptionValue builtIn=\"" + builtIn + "\" value=\"" + value + "\"/>";
    return "<option name=\"o\" valueType=\"" + valueType + "\">" + list + "</option>";
}

// An empty string among the references gives an empty project element, which must not turn into a
// dependency.
QByteArray description(const QByteArray &name, const QList<QByteArray> &references, const QByteArray &links = "")
{
    QByteArray projects;
    for (const QByteArray &reference : references)
        projects += "<project>" + reference + "</project>";
    return "<?xml version=\"1.0\"?>\n<projectDescription><name>" + name + "</name><projects>" + projects +
           "</projects><linkedResources>" + links + "</linkedResources></projectDescription>\n";
}

QByteArray link(const QByteArray &location)
{
    return "<link><name>x</name><type>1</type><locationURI>" + location + "</locationURI></link>";
}

} // namespace

TEST_F(SolmakeTest, EclipseProjectsGetTheirConfigurationsSourcesAndLinks)
{
    // The first link climbs two folders from the project, the second none; the virtual one names
    // no file and the last is filtered. The first two should come out as "../../src/a.c" and
    // "b.c", after the folder's own files.
    write("ews/app/.project", description("app", {"lib", ""},
                                          link("PARENT-2-PROJECT_LOC/src/a.c") + link("PARENT-0-PROJECT_LOC/b.c") +
                                              link("virtual:/virtual") + link("drop/skip.c")));
    // NOISE is to be filtered, HIDDEN is built in, and the include paths are the same in both
    // configurations so that they can merge. The microcontroller option stands in Debug only.
    // Release has a backslash and a ";" inside definitions, which the list text must escape.
    write("ews/app/.cproject",
          cproject("Executable",
                   cconfiguration("Debug", option("definedSymbols", {"DEBUG=1", "BOTH", "NOISE=2"}) +
                                               option("definedSymbols", {"HIDDEN"}, "true") +
                                               option("includePath", {"&quot;../Inc&quot;", "${workspace_loc:/lib/inc}",
                                                                      "../${ProjName}\\sub"}) +
                                               "<option name=\"Microcontroller\" valueType=\"string\" value=\"STM32F407\"/>") +
                       cconfiguration("Release", option("definedSymbols", {"NDEBUG", "BOTH", "TAB_CH='\\t'",
                                                                           "SEP=&quot;;&quot;"}) +
                                                     option("includePath", {"&quot;../Inc&quot;", "${workspace_loc:/lib/inc}",
                                                                            "../${ProjName}\\sub"}))));
    write("ews/app/main.c", "");
    // Neither this file nor a.b.c is expected in the project, and nothing below a folder whose
    // name starts with a dot is either.
    write("ews/app/Main.C", "");
    write("ews/app/a.b.c", "");
    write("ews/app/skip.c", "");
    write("ews/app/sub/x.h", "");
    write("ews/app/.settings/hidden.c", "");
    write("ews/lib/.project", description("lib", {}));
    write("ews/lib/.cproject", cproject("Static Library", cconfiguration("Debug", "")));
    write("ews/lib/scale.c", "");
    // A description without a .cproject beside it is to give no project.
    write("ews/plain/.project", description("plain", {}));
    const ToolResult result = solmake({"eclipse2duz", "ews", "-library-template", "LIB", "-filter-file", "skip.*",
                                       "-filter-definition", "NOISE", "-D", "EXTRA", "-P", "arm_core_type=Cortex-M4"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.toStdString(), "cproject found: ./app/.project\nproject name: app\n"
                                        "cproject found: ./lib/.project\nproject name: lib\n");
    const QDomElement root = solution("ews/ews.duz");
    const QDomElement app = root.firstChildElement("project");
    const QDomElement lib = app.nextSiblingElement("project");
    EXPECT_TRUE(lib.nextSiblingElement("project").isNull());
    EXPECT_EQ(app.attribute("Name"), "app");
    // No executable template was given on the command line; with STM32F407 in the microcontroller
    // option the project still gets one, and the same value appears in Target.
    EXPECT_EQ(app.attribute("template_name"), "STM32_EXE");
    EXPECT_EQ(configuration(app, "Common", "Target"), "STM32F407");
    EXPECT_EQ(configuration(app, "Common", "project_dependencies"), "lib");
    EXPECT_EQ(configuration(app, "Common", "arm_core_type"), "Cortex-M4");
    // NOISE=2 and the built-in HIDDEN are gone, and the -D definition follows the configuration's
    // own.
    EXPECT_EQ(configuration(app, "Debug", "c_preprocessor_definitions"), "DEBUG=1;BOTH;EXTRA");
    // A backslash or ";" inside a definition stays part of it.
    EXPECT_EQ(configuration(app, "Release", "c_preprocessor_definitions"),
              "NDEBUG;BOTH;TAB_CH='\\\\t';SEP=\"\\;\";EXTRA");
    // Both configurations had these paths, so they moved to Common and Debug is left empty. The
    // quotes and the leading "../" are dropped, the workspace location becomes the solution's
    // folder, and ${ProjName} becomes "app".
    EXPECT_EQ(configuration(app, "Common", "c_user_include_directories"), "Inc;$(SolutionDir)/lib/inc;app/sub");
    EXPECT_EQ(configuration(app, "Debug", "c_user_include_directories"), "");
    const QStringList files = fileNames(app);
    EXPECT_EQ(files, QStringList({"main.c", "sub/x.h", "../../src/a.c", "b.c"})) << files.join(' ').toStdString();
    // A single configuration serves both and so lands in Common; the library takes its template.
    EXPECT_EQ(lib.attribute("template_name"), "LIB");
    EXPECT_EQ(configuration(lib, "Common", "c_preprocessor_definitions"), "EXTRA");

    // Each row is a .cproject that must be refused. The last is refused because neither an
    // executable template nor a microcontroller is given.
    const struct {
        QByteArray cproject;
        std::string err;
    } faults[] = {
        {"<cproject/>", "error: no project element found\n"},
        {"<cproject><project name=\"Executable\"/><project name=\"Executable\"/></cproject>",
         "error: multiple project elements found\n"},
        {cproject("Executable", cconfiguration("Other", "")), "error: Debug and Release configuration not specified\n"},
        {cproject("Shared Library", cconfiguration("Debug", "")), "error: unsupport project type: Shared Library\n"},
        {cproject("Executable", cconfiguration("Debug", "")), "error: executable template not specified\n"},
    };
    // The same project is rewritten each round; as no round may write a solution, the check for
    // its absence needs no clearing up in between.
    for (const auto &f : faults) {
        SCOPED_TRACE(f.err);
        write("bad/p/.project", description("p", {}));
        write("bad/p/.cproject", f.cproject);
        const ToolResult failed = solmake({"eclipse2duz", "bad"});
        EXPECT_EQ(failed.status, 1);
        EXPECT_EQ(failed.err.toStdString().substr(0, f.err.size()), f.err);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("bad/bad.duz")));
    }
    // Without inputs the current directory becomes the solution "project".
    const ToolResult here = runTool("solmake", {"eclipse2duz", "-library-template", "LIB", "-expand-templates"},
                                    dir.filePath("ews/lib"));
    EXPECT_EQ(here.status, 0) << here.err.toStdString();
    // The name is still there in spite of -expand-templates: a run without inputs saves and
    // returns before the step that expands.
    EXPECT_EQ(solution("ews/lib/project.duz").firstChildElement("project").attribute("template_name"), "LIB");
}

// Workspaces as their tools write them: an IAR member with backslashes; Eclipse definitions that
// each tool repeats, in quotes, kept as often as they come; an include folder under a variable; a workspace
// named by its folder, also as "."; a project description file is no workspace folder.
TEST_F(SolmakeTest, WorkspacesAsTheirToolsWriteThemConvert)
{
    write("iar/app.ewp", "<project/>");
    write("iar/ws.eww", "<workspace><project><path>$WS_DIR$\\iar\\app.ewp</path></project></workspace>");
    EXPECT_EQ(solmake({"iar2duz", "iar/ws.eww"}).status, 0);

    // The quotes belong to the option's text and not to the definition, so they must not reach the
    // list.
    const QByteArray symbols = option("definedSymbols", {"&quot;CPU_MKL46Z256VLH4&quot;", "DEBUG"});
    write("kds/.project", description("kds", {}));
    write("kds/.cproject",
          cproject("Executable", cconfiguration("Debug", symbols + symbols + symbols +
                                                             option("includePath", {"&quot;${PROJECT_KSDK_PATH}/rtos/inc&quot;",
                                                                                    "../inc", "${ProjName}/board"}))));
    write("kds/main.c", "");
    const ToolResult file = solmake({"eclipse2duz", "kds/.project", "-executable-template", "CORTEX_M_EXE"});
    EXPECT_EQ(file.status, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("kds/kds.duz")));
    const ToolResult named = solmake({"eclipse2duz", "kds", "-executable-template", "CORTEX_M_EXE"});
    ASSERT_EQ(named.status, 0) << named.err.toStdString();
    const QDomElement project = solution("kds/kds.duz").firstChildElement("project");
    // Each option's values are taken as they come, repeated ones too.
    EXPECT_EQ(configuration(project, "Common", "c_preprocessor_definitions"),
              "CPU_MKL46Z256VLH4;DEBUG;CPU_MKL46Z256VLH4;DEBUG;CPU_MKL46Z256VLH4;DEBUG");
    // The unknown variable is kept as a macro of the same name, "../inc" loses its "../", and
    // ${ProjName} gives the project's name.
    EXPECT_EQ(configuration(project, "Common", "c_user_include_directories"), "$(PROJECT_KSDK_PATH)/rtos/inc;inc;kds/board");
    EXPECT_EQ(project.firstChildElement("folder").firstChildElement("file").attribute("file_name"), "main.c");

    // The solution of the run before must go first, or the check below would pass without this run
    // writing anything.
    QFile::remove(dir.filePath("kds/kds.duz"));
    const ToolResult here =
        runTool("solmake", {"eclipse2duz", ".", "-executable-template", "CORTEX_M_EXE"}, dir.filePath("kds"));
    EXPECT_EQ(here.status, 0) << here.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("kds/kds.duz")));
    // A solution named after the argument "." itself would be called "..duz".
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("kds/..duz")));
}

// An Eclipse program converted over its template builds: its quoted definition reaches the
// compiler as the definition, and the layout comes from the template.
TEST_F(SolmakeTest, AConvertedEclipseProgramBuildsWithTembrel)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc") || !QFileInfo::exists(installedTool("tembrel")) ||
        !QFileInfo::exists(QUENMARK_INSTALL_DIR "/lib/libc_v7m_t_le_eabi.a"))
        GTEST_SKIP() << "needs the cross compiler and the installation's built target libraries";
    const QString fixture = QUENMARK_SOURCE_DIR "/plugins/eclipsereader/tests/data/program/";
    // Copied into the test folder because the conversion writes the solution and the layout files
    // beside the project, which must not happen in the source tree.
    for (const char *name : {".project", ".cproject", "main.c"})
        write(QString("prog/") + name, readWholeFile(fixture + name));
    const ToolResult converted =
        solmake({"eclipse2duz", "prog", "-executable-template", "CORTEX_M_EXE", "-expand-templates"});
    ASSERT_EQ(converted.status, 0) << converted.err.toStdString();
    const ToolResult built = runTool("tembrel", {"-config", "Debug", "prog.duz"}, dir.filePath("prog"));
    EXPECT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
    // The output folder joins the project's name and the configuration; the project is blinky
    // although its folder and solution are called prog.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("prog/blinky Debug/blinky.elf")));
}
