// The Clang arguments and preprocessor options of a small C/C++ project, as the language server and
// clang-tidy get them, checked with clangd and clang-tidy-14.
#include "ARMSystemFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace {

class ARMCodeAnalysisPeerTest : public ARMSystemFixture
{
protected:
    static void writeFile(const QString &path, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Exit code and both streams of a peer run in the project directory.
    int run(const QString &program, const QStringList &arguments, QString &output)
    {
        QProcess process;
        process.setWorkingDirectory(directory.path());
        // clangd writes its log to standard error, so both streams are joined to make the failure
        // message useful.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        // Gives -1 when the program doesn't start, needs more than two minutes or crashes. The
        // tests expect 0, so these fail too, but output is then left untouched and the message may
        // be empty.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        output = QString::fromLocal8Bit(process.readAll());
        return process.exitCode();
    }
};

TEST_F(ARMCodeAnalysisPeerTest, TheLanguageServerAndClangTidyAcceptEveryEntry)
{
    // Both tools are looked up under their versioned names, and the test is skipped, not failed,
    // on a machine that lacks either.
    const QString clangd = QStandardPaths::findExecutable(QStringLiteral("clangd-14"));
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("clang-tidy-14"));
    if (clangd.isEmpty() || tidy.isEmpty())
        GTEST_SKIP() << "clangd-14 and clang-tidy-14 are needed";
    // The header lies in inc and BOARD is defined nowhere in the sources, so main.c parses only if
    // the include directory and the definition from the project reach the tool.
    writeFile(directory.filePath("inc/config.h"), "#pragma once\n#define ANSWER 42\n");
    writeFile(directory.filePath("main.c"), "#include \"config.h\"\nint answer(void) { return ANSWER + BOARD; }\n");
    // The #error fires if the target isn't ARMv7E-M or if __clang__ is visible. The arguments
    // therefore have to select the Cortex-M4 and also hide Clang's own macro, so that code sees
    // the macros of a GCC build.
    writeFile(directory.filePath("util.cpp"),
              "#include \"config.h\"\nstruct S { int f() const { return ANSWER; } };\nint use() { return S().f(); }\n"
              "#if !defined(__ARM_ARCH_7EM__) || defined(__clang__)\n#error target\n#endif\n");
    set({{"arm_core_type", "Cortex-M4"}, {"c_user_include_directories", "inc"},
         {"c_preprocessor_definitions", "BOARD=1"}});
    QJsonArray database;
    for (ProjectElement *file : {cFile, cppFile}) {
        // The first entry of a compilation database command is the compiler itself, so the real
        // options have to start after it.
        QStringList arguments{QStringLiteral("clang")};
        arguments += system->clangArguments(file, debug);
        arguments += system->preprocessorOptions(file, debug);
        arguments << QStringLiteral("-c") << system->getAbsoluteFilePath(file, debug);
        // An argument array needs no shell quoting, so a path with spaces stays one argument.
        database.append(QJsonObject{{"directory", directory.path()},
                                    {"file", system->getAbsoluteFilePath(file, debug)},
                                    {"arguments", QJsonArray::fromStringList(arguments)}});
    }
    // Written once both entries are complete and before either tool starts, since both read it
    // from the project directory.
    writeFile(directory.filePath("compile_commands.json"), QJsonDocument(database).toJson());
    for (const char *name : {"main.c", "util.cpp"}) {
        QString output;
        // With --check, clangd parses the one file and exits, with a non-zero code on errors, so
        // no editor session is needed.
        EXPECT_EQ(run(clangd, {QStringLiteral("--check=") + directory.filePath(QLatin1String(name)),
                               QStringLiteral("--compile-commands-dir=") + directory.path()},
                      output),
                  0)
            << output.toStdString();
        EXPECT_EQ(run(tidy, {QStringLiteral("-p"), directory.path(), QStringLiteral("--checks=-*,clang-analyzer-*"),
                             QStringLiteral("--warnings-as-errors=*"), directory.filePath(QLatin1String(name))},
                      output),
                  0)
            << output.toStdString();
    }
}

} // namespace
