#include "FileNameClasses.h"
#include "BuildLog.h"
#include "CorvelBuilder.h"
#include "HException.h"
#include "JSONWriting.h"
#include "ProjectSystemBuilder.h"
#include "SARIFImport.h"
#include "SARIFLog.h"
#include "StandardDiagnosticParser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
struct Imported
{
    QStringList shown;
    std::vector<Bookmark> marks;
};

Imported import(const QString &directory, const QString &text)
{
    Imported out;
    SARIFImport(directory).read(text, [&](const QString &shown, const Bookmark &mark) {
        out.shown.append(shown);
        out.marks.push_back(mark);
    });
    return out;
}

QString writeFile(const QString &path, const QByteArray &content = "int x;\n")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}
}

// The shapes of the specification's example logs: a log with no results, and results with a
// rule, a level, a message and a physical location, one of them without a location.
TEST(SARIFImport, ReadsTheShapesOfTheStandardExamples)
{
    QTemporaryDir directory;
    writeFile(directory.path() + "/collections/list.h");
    EXPECT_TRUE(import(directory.path(), R"({"version":"2.1.0","runs":[{"tool":{"driver":{"name":"CodeScanner"}},
        "results":[]}]})").marks.empty());
    EXPECT_TRUE(import(directory.path(), R"({"version":"2.1.0","runs":[]})").marks.empty());

    const Imported got = import(directory.path(), R"({"version":"2.1.0",
      "$schema":"https://json.schemastore.org/sarif-2.1.0.json",
      "runs":[{"tool":{"driver":{"name":"CodeScanner","rules":[{"id":"C2001"}]}},
        "results":[
          {"ruleId":"C2001","level":"error","message":{"text":"Variable \"count\" was used without being initialized."},
           "locations":[{"physicalLocation":{"artifactLocation":{"uri":"collections/list.h","uriBaseId":"SRCROOT"},
             "region":{"startLine":15,"startColumn":9,"endLine":15,"endColumn":14}}}]},
          {"ruleId":"warning","level":"warning","message":{"text":"no location here"}},
          {"level":"note","message":{"markdown":"only markdown"}},
          {"ruleId":"C2002","message":{"text":"no level"},
           "locations":[{"physicalLocation":{"artifactLocation":{"uri":"collections/list.h"}}}]}]}]})");
    ASSERT_EQ(got.marks.size(), 3u) << "a result without message text is skipped";
    EXPECT_EQ(got.marks[0].url(), directory.path() + "/collections/list.h");
    EXPECT_EQ(got.marks[0].line(), 15);
    EXPECT_EQ(got.marks[0].column(), 9);
    EXPECT_EQ(got.marks[0].length(), 5);
    EXPECT_EQ(got.marks[0].kind(), 4);
    EXPECT_EQ(got.marks[0].title(), "Variable \"count\" was used without being initialized.");
    EXPECT_EQ(got.shown[0], "\x1b[1merror\x1b[22m: Variable \"count\" was used without being initialized. \x1b[3m[C2001]");
    EXPECT_EQ(got.marks[1].url(), "");
    EXPECT_EQ(got.marks[1].line(), -1);
    EXPECT_EQ(got.marks[1].column(), -1) << "nothing of the result before it stays";
    EXPECT_EQ(got.shown[1], "\x1b[1mwarning\x1b[22m: no location here") << "a rule equal to its level is not repeated";
    EXPECT_EQ(got.marks[2].kind(), 0);
    EXPECT_EQ(got.marks[2].line(), 0) << "a location without a region";
    EXPECT_THROW(import(directory.path(), "{\"runs\":[{"), HException);

    // A location list that is empty, or whose first entry has no physical location, names no place either.
    for (const char *locations : {"[]", "[{}]", "[{\"logicalLocations\":[]},{\"physicalLocation\":{}}]"}) {
        const Imported none = import(directory.path(), QString(R"({"runs":[{"results":[{"level":"error",
            "message":{"text":"m"},"locations":%1}]}]})").arg(locations));
        ASSERT_EQ(none.marks.size(), 1u) << locations;
        EXPECT_EQ(none.marks[0].url(), "") << locations;
        EXPECT_EQ(none.marks[0].line(), -1) << locations;
    }
}

// A member of the wrong type reads as missing: the result is skipped without its message, a
// field without its value is empty or 0.
TEST(SARIFImport, MembersOfTheWrongTypeReadAsMissing)
{
    QTemporaryDir directory;
    EXPECT_TRUE(import(directory.path(), R"({"runs":[{"results":"many"}]})").marks.empty());

    const Imported got = import(directory.path(), R"({"runs":[{"results":[
        7,
        {"level":"error","message":{"text":12}},
        {"level":["error"],"ruleId":5,"message":{"text":"kept"},
         "locations":[{"physicalLocation":{"artifactLocation":{"uri":3},
           "region":{"startLine":"12","startColumn":1e300,"endColumn":null}}}]},
        {"level":"warning","message":{"text":"after"},"locations":"nowhere"}]}]})");
    ASSERT_EQ(got.marks.size(), 2u);
    EXPECT_EQ(got.marks[0].title(), "kept");
    EXPECT_EQ(got.marks[0].kind(), 0);
    EXPECT_EQ(got.marks[0].url(), "");
    EXPECT_EQ(got.marks[0].line(), 0);
    EXPECT_EQ(got.marks[0].column(), 0) << "a number beyond int reads as 0";
    EXPECT_EQ(got.shown[0], "\x1b[1m\x1b[22m: kept");
    EXPECT_EQ(got.marks[1].title(), "after");
    EXPECT_EQ(got.marks[1].line(), -1);
}

// A diagnostic may point into any file the compiler read (a library header of the installation, a
// source folder beside the solution), as the text parser's locations do.
TEST(SARIFImport, EveryFileURIBecomesTheLocationItNames)
{
    QTemporaryDir directory;
    const struct
    {
        const char *uri;
        const char *path;
    } cases[] = {{"src/a.c", "@/src/a.c"},
                 {"file://@/src/a.c", "@/src/a.c"},
                 {"/usr/include/stdio.h", "/usr/include/stdio.h"},
                 {"../shared/b.c", "@/../shared/b.c"},
                 {"src/./c.c", "@/src/c.c"},
                 {"https://example.com/a.c", "https://example.com/a.c"}};
    for (const auto &c : cases) {
        const QString uri = QString(c.uri).replace('@', directory.path());
        const Imported got = import(directory.path(), R"({"runs":[{"results":[{"level":"error","message":{"text":"m"},
            "locations":[{"physicalLocation":{"artifactLocation":{"uri":")" + uri + R"("},"region":{"startLine":2}}}]}]}]})");
        ASSERT_EQ(got.marks.size(), 1u);
        const QString path = QString(c.path).replace('@', directory.path());
        EXPECT_EQ(got.marks[0].url(), path.startsWith('/') ? QDir::cleanPath(path) : path) << c.uri;
        EXPECT_EQ(got.shown[0], "\x1b[1merror\x1b[22m: m") << c.uri;
        EXPECT_EQ(got.marks[0].line(), 2);
    }
}

namespace {
// A compiler run: gcc's own JSON diagnostics turned into a SARIF log through our JSON writer,
// and its plain text output, for the same source.
struct CompilerRun
{
    QString sarif;
    QStringList textLines;
};

CompilerRun compile(const QString &directory)
{
    CompilerRun run;
    const QStringList common{"-Wall", "-c", "bad.c", "-o", "/dev/null"};
    QProcess gcc;
    gcc.setWorkingDirectory(directory);
    gcc.start("gcc", QStringList{"-fdiagnostics-format=json"} + common);
    gcc.waitForFinished();
    const JSON::Value diagnostics(QString::fromUtf8(gcc.readAllStandardError()));
    QString results;
    const auto quoted = [](QString &out, const QString &text) {
        out += '"';
        appendEscapedString(out, text);
        out += '"';
    };
    for (const JSON::Value *diagnostic : diagnostics.toArray()) {
        const JSON::Value *caret = diagnostic->find("locations[0]caret");
        QString result = "{\"level\":";
        quoted(result, diagnostic->findString("kind"));
        result += ",\"ruleId\":";
        quoted(result, diagnostic->findString("option"));
        result += ",\"message\":{\"text\":";
        quoted(result, diagnostic->findString("message"));
        result += "},\"locations\":[{\"physicalLocation\":{\"artifactLocation\":{\"uri\":";
        quoted(result, caret->findString("file"));
        result += QString("},\"region\":{\"startLine\":%1,\"startColumn\":%2,\"endColumn\":%3}}}]}")
                      .arg(caret->findNumber("line"))
                      .arg(caret->findNumber("column"))
                      .arg(caret->findNumber("column") + 1);
        results += (results.isEmpty() ? "" : ",") + result;
    }
    run.sarif = SARIF::Log("{\"version\":\"2.1.0\",\"runs\":[{\"results\":[" + results + "]}]}").toJson(true);
    gcc.start("gcc", QStringList{"-fdiagnostics-plain-output"} + common);
    gcc.waitForFinished();
    run.textLines = QString::fromUtf8(gcc.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return run;
}

QStringList rows(const BuildLogItem *step)
{
    QStringList out;
    for (int i = 0; i < step->childCount(); ++i) {
        const Bookmark &mark = step->child(i)->bookmark();
        // The plain parser also lists gcc's context lines, which carry no kind.
        if (mark.kind() == 0)
            continue;
        out.append(QString("%1:%2:%3 kind %4 %5")
                       .arg(mark.url())
                       .arg(mark.line())
                       .arg(mark.column())
                       .arg(mark.kind())
                       .arg(mark.title().section(" [-W", 0, 0)));
    }
    return out;
}
}

// The builder reads a SARIF line from a compiler pass (generator 1) and the text parser reads
// the same compiler's plain lines: both give the same rows.
TEST(SARIFImport, AgreesWithTheTextParserOnOneCompilerRun)
{
    QTemporaryDir directory;
    writeFile(directory.path() + "/bad.c", "int f(void) {\n  int unused;\n  return g();\n}\nint h = ;\n");
    const CompilerRun run = compile(directory.path());
    ASSERT_GE(run.textLines.size(), 3);
    // A stand-in compiler pass named "cc1" that prints the log as one line.
    writeFile(directory.path() + "/sarif.json", run.sarif.toUtf8() + "\n");
    writeFile(directory.path() + "/text.txt", run.textLines.join('\n').toUtf8() + "\n");
    const QString pass = writeFile(directory.path() + "/bin/cc1", "#!/bin/sh\ncat \"$1\" >&2\n");
    QFile::setPermissions(pass, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ProjectSystemBuilder owner(nullptr);
    const auto runStep = [&](BuildLog &log, const QString &program, const QString &input) {
        StandardDiagnosticParser parser;
        CorvelBuilder builder(&owner, 1, &parser, &log, 0, true);
        builder.beginStep(nullptr, "Compiling", "Debug", 0);
        builder.runCommand(directory.path(), {program, input}, QString());
        int status = -1;
        while (!builder.commandFinished(nullptr, "Debug", status))
            usleep(1000);
        EXPECT_EQ(status, 0);
        return rows(builder.stepGroup());
    };
    BuildLog sarifLog, textLog;
    const QStringList fromSarif = runStep(sarifLog, pass, "sarif.json");
    QString copy = writeFile(directory.path() + "/bin/as", "#!/bin/sh\ncat \"$1\" >&2\n");
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList fromText = runStep(textLog, copy, "text.txt");
    EXPECT_GE(fromSarif.size(), 3) << fromSarif.join('\n').toStdString();
    EXPECT_EQ(fromSarif, fromText);
    for (const BuildLogTextLine &line : sarifLog.textLines())
        EXPECT_FALSE(line.text.contains("\"runs\"")) << "the log itself is never shown";

    // A line that is not JSON is dropped; from a pass of another generator it goes to the parser.
    writeFile(directory.path() + "/broken.json", "{\"runs\": [\nplain line\n");
    BuildLog brokenLog;
    EXPECT_TRUE(runStep(brokenLog, pass, "broken.json").isEmpty());
    EXPECT_EQ(brokenLog.textLines().size(), 2u) << "the step title and the second line only";

    // Two results on one line, the second without a physical location: it names no file and no line.
    writeFile(directory.path() + "/two.json",
              R"({"runs":[{"results":[{"level":"error","message":{"text":"here"},)"
              R"("locations":[{"physicalLocation":{"artifactLocation":{"uri":"bad.c"},"region":{"startLine":3}}}]},)"
              R"({"level":"warning","message":{"text":"nowhere"},"locations":[{}]}]}]})"
              "\n");
    BuildLog twoLog;
    EXPECT_EQ(runStep(twoLog, pass, "two.json"),
              QStringList({directory.path() + "/bad.c:3:0 kind 4 here", ":-1:-1 kind 3 nowhere"}));

    // Members of the wrong type add no rows of their own and count no warning.
    writeFile(directory.path() + "/typed.json",
              R"({"runs":[{"results":[{"level":3,"message":{"text":"m"}},7,{"level":"error","message":{"text":"e"}}]}]})"
              "\n");
    BuildLog typedLog;
    runStep(typedLog, pass, "typed.json");
    ASSERT_EQ(typedLog.root()->childCount(), 1);
    const BuildLogItem *step = typedLog.root()->child(0);
    QStringList typedRows;
    for (int i = 0; i < step->childCount(); ++i)
        typedRows.append(QString("kind %1 %2").arg(step->child(i)->kind()).arg(step->child(i)->bookmark().title()));
    EXPECT_EQ(typedRows, QStringList({"kind 0 m", "kind 4 e"}));
    EXPECT_EQ(step->warningCount, 0);
    EXPECT_EQ(step->errorCount, 1);
}
