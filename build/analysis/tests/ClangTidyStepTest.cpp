/*
 * Checks the commands that the analysis step hands to a builder, and then runs a real analyser to
 * see its finding arrive in the build log. The fixture creates a solution with one project, a C
 * file and a C++ file in a temporary folder, using a project system whose compile arguments are
 * fixed. Most tests pass a builder that only records, so nothing is started. The last one puts a
 * forwarding builder in front of the real one and waits for the process before the step can end.
 */
#include "../../tests/EngineFixture.h"
#include "BuildLog.h"
#include "CorvelBuilder.h"
#include "ProjectElement.h"
#include "ProjectSystemBuilder.h"
#include "ProjectSystemHelpers.h"
#include "StandardDiagnosticParser.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// A project system whose files compile with a fixed include folder and definitions.
class AnalysedProjectSystem : public StandardProjectSystem
{
public:
    AnalysedProjectSystem(SystemMacros *macros, ProjectSystemHelpers *helpers)
        : StandardProjectSystem(macros, QString(), QStringList(), false, QString(), helpers,
                                QStringLiteral("/opt/quenmark"))
    {
    }
    // Tests fill this list to control what $(DEFINES) and $(INCLUDES) stand for in a user's
    // command.
    QStringList preprocessorOptions(ProjectElement *, const QString &) override { return preprocessor; }
    QStringList compileArguments(ProjectElement *element, const QString &configuration) override
    {
        // The -U__clang__ entry is there to be filtered: the expected commands contain every other
        // compile argument but not this one. The language standard shows which of the two file
        // types was recognised.
        return QStringList{QStringLiteral("-I") + baseDirectory(projectOf(element)) + QStringLiteral("/inc"),
                           QStringLiteral("-DLIMIT=4"), QStringLiteral("-U__clang__")} +
               QStringList{fileType(element, configuration) == QLatin1String("C") ? QStringLiteral("-std=c11")
                                                                                   : QStringLiteral("-std=c++17")};
    }
    QStringList preprocessor;
};

// Keeps the commands of the steps it is given.
class RecordingBuilder : public Builder
{
public:
    // Steps and commands are only stored, so the tools and folders named in them need not exist.
    void beginStep(ProjectElement *, const QString &text, const QString &, int) override { titles.append(text); }
    void runCommand(const QString &directory, const QStringList &arguments, const QString &output) override
    {
        directories.append(directory);
        commands.append(arguments);
        outputs.append(output);
    }
    QStringList titles, directories, outputs;
    QList<QStringList> commands;
};

class ClangTidyStepTest : public ::testing::Test
{
protected:
    // The system gets the addresses of the macros and helpers, which are therefore declared ahead
    // of it and outlive it.
    ClangTidyStepTest() : system(&macros, &helpers) {}
    void SetUp() override
    {
        // The solution must exist first, since the project is created below its root element and
        // the files below the project.
        system.newSolution(directory.path(), "S", 0);
        app = system.createProject(system.solution, "App", directory.path() + "/app", "Executable");
        system.rebuildProjectList(nullptr);
        QDir().mkpath(directory.path() + "/app/inc");
        // SLOTS leads to LIMIT, which is defined only on the command line. The condition in main.c
        // thus holds only if both the include folder and the -D argument reach the analyser: 4 > 2
        // leads to the call with a null pointer.
        write("app/inc/limits.h", "#define SLOTS LIMIT\n");
        write("app/main.c", "#include \"limits.h\"\n"
                            "int load(int *p) { return *p; }\n"
                            "int main(void) { int *p = 0; if (SLOTS > 2) return load(p); return 0; }\n");
        write("app/tool.cpp", "int main() { return 0; }\n");
        mainFile = system.addFile(app, "main.c");
        cppFile = system.addFile(app, "tool.cpp");
    }
    void TearDown() override { system.closeSolution(); }
    void write(const QString &name, const QByteArray &text)
    {
        QFile file(directory.path() + '/' + name);
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    void set(ProjectElement *element, const char *name, const QString &value)
    {
        // Values are set for the Common configuration, while the step is run for Debug and is
        // expected to pick them up.
        system.setElementPropertyValue(element, system.ProjectSystem::findPropertyClass(name), "Common", value);
    }
    QStringList argumentsFor(ProjectElement *file)
    {
        RecordingBuilder builder;
        system.clangTidyStep(file, "Debug", &builder);
        // The lookups that follow use value(0), which gives an empty default when nothing was
        // recorded, so a missing command shows up as failed checks and not as an out-of-range
        // access.
        EXPECT_EQ(builder.commands.size(), 1);
        EXPECT_EQ(builder.titles.value(0), "Analyzing " + StandardProjectSystem::elementName(file));
        EXPECT_EQ(builder.directories.value(0), directory.path() + "/app");
        EXPECT_EQ(builder.outputs.value(0), "");
        return builder.commands.value(0);
    }

    QTemporaryDir directory;
    SystemMacros macros;
    WarningProjectHelpers helpers;
    AnalysedProjectSystem system;
    ProjectElement *app = nullptr;
    ProjectElement *mainFile = nullptr;
    ProjectElement *cppFile = nullptr;
};
}

TEST_F(ClangTidyStepTest, DefaultCommandsUseTheFilesCheckListAndCompilerArguments)
{
    const QString include = "-I" + directory.path() + "/app/inc";
    // For a C file the C++ checks are switched off in the check list. What follows the double dash
    // is for the compiler, what precedes it for the analyser.
    EXPECT_EQ(argumentsFor(mainFile),
              (QStringList{"/opt/quenmark/llvm/bin/clang-tidy", directory.path() + "/app/main.c",
                           "-checks=clang-analyzer-*,-clang-analyzer-cplusplus*", "-quiet", "--", include,
                           "-DLIMIT=4", "-std=c11"}));
    set(app, "analyze_command_cpp_options", "-U__clang__;--extra-arg=-w");
    // The option was set on the project and applies to its file. The semicolon separates two
    // entries, of which only --extra-arg=-w survives, placed before the double dash.
    EXPECT_EQ(argumentsFor(cppFile),
              (QStringList{"/opt/quenmark/llvm/bin/clang-tidy", directory.path() + "/app/tool.cpp",
                           "-checks=clang-analyzer-*", "-quiet", "--extra-arg=-w", "--", include, "-DLIMIT=4",
                           "-std=c++17"}));
}

TEST_F(ClangTidyStepTest, AUserCommandGetsTheDefinesAndIncludesWithoutResplittingValues)
{
    // The entries cover a quoted value with a space, both ways of naming an include folder, an
    // -isystem with nothing attached, and an option that belongs to neither macro.
    system.preprocessor = QStringList{"-DNAME=\"a b\"", "-I/my dir/inc", "-isystem/sys dir", "-isystem", "-O2"};
    set(app, "analyze_command", "checker $(DEFINES) -x$(INCLUDES) \"$(ProjectName) x\" $(DEFINES)");
    set(app, "analyze_command_c_options", "-v");
    // Standing alone, $(DEFINES) becomes one argument per define with its space and quotes intact.
    // Inside a word, $(INCLUDES) is joined into that word, each folder quoted and -isystem written
    // as -I. The -O2 entry appears nowhere, and the extra option goes last.
    EXPECT_EQ(argumentsFor(mainFile),
              (QStringList{"checker", "-DNAME=\"a b\"", "-x\"-I/my dir/inc\" \"-I/sys dir\" -I", "App x",
                           "-DNAME=\"a b\"", "-v"}));
}

// clang-tidy itself over the project: its finding lands in the step's log group with file,
// line and check name.
TEST_F(ClangTidyStepTest, ClangTidyFindingsReachTheLogWithFileLineAndCheck)
{
    // Replaces the default tool path by a program name, so this test needs that analyser
    // installed.
    macros.setValue("CLANGTIDY", "clang-tidy-14");
    BuildLog log;
    StandardDiagnosticParser parser;
    ProjectSystemBuilder owner(&system);
    CorvelBuilder builder(&owner, 1, &parser, &log, 0, true);
    // Keep the step's group open to read it: the builder's step ends inside clangTidyStep.
    struct Waiting : public Builder
    {
        CorvelBuilder *real;
        BuildLogItem *step = nullptr;
        void beginStep(ProjectElement *e, const QString &t, const QString &c, int f) override
        {
            real->beginStep(e, t, c, f);
            // The group is remembered while the step is open, as it is read after the step has
            // ended.
            step = real->stepGroup();
        }
        void runCommand(const QString &d, const QStringList &a, const QString &o) override
        {
            real->runCommand(d, a, o);
            int status = -1;
            // Polls until the process is done. Returning earlier would let clangTidyStep() end the
            // step before the findings had arrived.
            while (!real->commandFinished(nullptr, "Debug", status))
                usleep(1000);
        }
        void endStep(ProjectElement *e, const QString &c) override { real->endStep(e, c); }
    } waiting;
    waiting.real = &builder;
    system.clangTidyStep(mainFile, "Debug", &waiting);
    // Stops here if no step was begun, because the loop below dereferences the pointer.
    ASSERT_TRUE(waiting.step);
    QStringList found;
    for (int i = 0; i < waiting.step->childCount(); ++i) {
        const Bookmark &mark = waiting.step->child(i)->bookmark();
        if (mark.kind() == 3)
            found.append(QString("%1:%2 %3").arg(mark.url()).arg(mark.line()).arg(mark.title()));
    }
    // On failure the whole log is printed, which shows why the analyser found nothing or too much.
    ASSERT_EQ(found.size(), 1) << QStringList([&] {
                                      QStringList text;
                                      for (const BuildLogTextLine &line : log.textLines())
                                          text.append(line.text);
                                      return text;
                                  }())
                                      .join("")
                                      .toStdString();
    EXPECT_TRUE(found[0].startsWith(directory.path() + "/app/main.c:2 ")) << found[0].toStdString();
    EXPECT_TRUE(found[0].endsWith("[clang-analyzer-core.NullDereference]")) << found[0].toStdString();
}
