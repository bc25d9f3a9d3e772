/*
 * Feeds single lines and whole compiler outputs to the parser and checks the bookmarks it fills.
 * Each test gets its own temporary directory with a real src/main.c, because GCC-style lines lead
 * only to files that exist. The single-line tests state the expected fields directly. The last
 * test runs real compilers twice on the same broken sources, once for plain text and once for a
 * structured format, and expects the same diagnostics in the same order.
 */
#include "Bookmark.h"
#include "GCCDiagnosticParser.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Creates missing parent directories first. A failed ASSERT leaves only this function, not the
// test that called it.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// What a listed diagnostic says, for comparing with the compilers' own structured output.
struct Seen
{
    QString file;
    int line;
    int column;
    int kind;
    QString message;
    bool operator==(const Seen &other) const
    {
        return file == other.file && line == other.line && column == other.column && kind == other.kind &&
               message == other.message;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Seen.
// Without it a failed comparison could not show the diagnostics in readable form.
void PrintTo(const Seen &seen, std::ostream *out)
{
    *out << seen.file.toStdString() << ':' << seen.line << ':' << seen.column << " kind " << seen.kind << ' '
         << seen.message.toStdString();
}

// Maps the compilers' severity names to Bookmark's kinds. "fatal error" counts as an error, as it
// does in the parser, and an unknown name gives 0.
int kindOf(const QString &name)
{
    return name == QLatin1String("error") || name == QLatin1String("fatal error") ? 4
           : name == QLatin1String("warning")                                     ? 3
           : name == QLatin1String("note")                                        ? 2
                                                                                  : 0;
}
} // namespace

// The parser with its tool kind open to the test.
class KindParser : public GCCDiagnosticParser
{
public:
    using DiagnosticParser::generatorId;
};

class GCCDiagnosticParserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Relative names in the test lines are resolved against this directory, so it has to be
        // set before a line is parsed.
        parser.setDirectory(directory.path());
        writeFile(directory.filePath(QStringLiteral("src/main.c")), "int main;\n");
    }
    // Starts from an empty bookmark, so no expectation can be met by what an earlier line left.
    // The kind is stored in the parser and stays in force after the call.
    bool parse(const QString &line, int kind = 0)
    {
        parser.generatorId = Diagnostics::GeneratorID(kind);
        bookmark = Bookmark();
        return parser.parse(line, bookmark, true);
    }
    // Every diagnostic of a tool's output that the parser lists, of kind note and above.
    std::vector<Seen> listed(const QString &output)
    {
        std::vector<Seen> seen;
        // The current kind is passed back in, as the default 0 would undo the tool a test has
        // chosen. The limit of 2 leaves out context lines and lines without severity.
        for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!parser.ignoreLine(line) && parse(line, parser.generatorId) && bookmark.kind() >= 2)
                seen.push_back({bookmark.url(), bookmark.line(), bookmark.column(), bookmark.kind(), bookmark.title()});
        return seen;
    }

    QTemporaryDir directory;
    KindParser parser;
    Bookmark bookmark;
};

// Covers the three outcomes for a location: an existing file, a missing one, and a message that
// has none.
TEST_F(GCCDiagnosticParserTest, CompilerLinesResolveOnlyExistingFiles)
{
    const QString main = directory.filePath(QStringLiteral("src/main.c"));
    EXPECT_TRUE(parse(QStringLiteral("src/main.c:12:5: error: expected ';'")));
    EXPECT_EQ(bookmark.url(), main);
    EXPECT_EQ(bookmark.line(), 12);
    EXPECT_EQ(bookmark.column(), 5);
    EXPECT_EQ(bookmark.kind(), 4);
    EXPECT_EQ(bookmark.title(), QStringLiteral("expected ';'"));

    // The missing file costs the bookmark its path only. The line is still listed, with its number
    // and severity.
    EXPECT_TRUE(parse(QStringLiteral("src/gone.c:12:5: error: expected ';'")));
    EXPECT_TRUE(bookmark.url().isEmpty());
    EXPECT_EQ(bookmark.line(), 12);
    EXPECT_EQ(bookmark.kind(), 4);

    // With a single number the column stays -1. The trailing CR must not end up in the title.
    EXPECT_TRUE(parse(QStringLiteral("src/main.c:3: warning: unused\r")));
    EXPECT_EQ(bookmark.kind(), 3);
    EXPECT_EQ(bookmark.title(), QStringLiteral("unused"));
    EXPECT_EQ(bookmark.column(), -1);

    // "cannot open" takes the whole line, so the keyword is not cut off as in the lines above.
    EXPECT_TRUE(parse(QStringLiteral("error: cannot open output file x.o")));
    EXPECT_EQ(bookmark.title(), QStringLiteral("error: cannot open output file x.o"));
}

TEST_F(GCCDiagnosticParserTest, ContextLinesAndLinkerMessages)
{
    const QString main = directory.filePath(QStringLiteral("src/main.c"));
    // The comma after the number ends the location and does not reach the title, which is built
    // from the file's name.
    EXPECT_TRUE(parse(QStringLiteral("In file included from ") + main + QStringLiteral(":3,")));
    EXPECT_EQ(bookmark.kind(), 1);
    EXPECT_EQ(bookmark.line(), 3);
    EXPECT_EQ(bookmark.title(), QStringLiteral("Included From File 'main.c'"));
    // The 17 leading spaces matter, because the parser compares exactly the first 22 characters.
    EXPECT_TRUE(parse(QStringLiteral("                 from src/main.c:7:")));
    EXPECT_EQ(bookmark.url(), main);
    EXPECT_EQ(bookmark.line(), 7);
    // A context file keeps the joined name as it stands.
    EXPECT_TRUE(parse(QStringLiteral("                 from ./src/main.c:8:")));
    EXPECT_EQ(bookmark.url(), directory.path() + QStringLiteral("/./src/main.c"));
    // A header whose name lies beyond Latin-1 is found as the compiler names it.
    const QString header = directory.filePath(QString::fromUtf8("src/\u5934\u2192.h"));
    writeFile(header, "int h;\n");
    EXPECT_TRUE(parse(QStringLiteral("In file included from ") + header + QStringLiteral(":2,")));
    EXPECT_EQ(bookmark.url(), header);
    EXPECT_EQ(bookmark.line(), 2);

    // The object must exist here: otherwise its path would be dropped as a missing file and the
    // rule for the suffix "o" would go untested.
    writeFile(directory.filePath(QStringLiteral("main.o")), "");
    const QString undefined = QStringLiteral("main.o:(.text+0x8): undefined reference to `f'");
    EXPECT_TRUE(parse(undefined));
    EXPECT_EQ(bookmark.kind(), 4);
    EXPECT_EQ(bookmark.title(), undefined);
    EXPECT_TRUE(bookmark.url().isEmpty());

    // Through the driver, the linker's own path is no place to lead to.
    writeFile(directory.filePath(QStringLiteral("bin/ld")), "");
    // For kind 4 a file named ld is passed over, and the text holds no keyword, so nothing is left
    // to report.
    EXPECT_FALSE(parse(QStringLiteral("bin/ld: cannot find -lzz"), 4));
    EXPECT_TRUE(bookmark.url().isEmpty());
    // The same line under kind 0 is listed with bin/ld as its file, which shows that the rule
    // depends on the kind.
    EXPECT_TRUE(parse(QStringLiteral("bin/ld: cannot find -lzz"), 0));
    EXPECT_EQ(bookmark.url(), directory.filePath(QStringLiteral("bin/ld")));

    EXPECT_TRUE(parser.ignoreLine(QStringLiteral("src/main.c: In function 'main':")));
    EXPECT_TRUE(parser.ignoreLine(QString::fromUtf8("src/main.c: In function \u2018main\u2019:")));
    EXPECT_TRUE(parser.ignoreLine(QString::fromUtf8("src/a.cpp: In member function \u2018void A::f()\u2019:")));
    // Has no quote after "In function", so it is a real note and must not be ignored.
    EXPECT_FALSE(parser.ignoreLine(QStringLiteral("src/main.c:2:1: note: In function names")));
    EXPECT_FALSE(parser.ignoreLine(QStringLiteral("src/main.c:1:1: error: x")));

    // Kind 6 cuts the text after "ld: " and then after ".o:", which leaves the space at the start
    // of the title.
    EXPECT_TRUE(parse(QStringLiteral("/usr/bin/ld: main.o: in function `g': main.c:(.text+0x4): boom"), 6));
    EXPECT_EQ(bookmark.kind(), 4);
    EXPECT_EQ(bookmark.title(), QStringLiteral(" in function `g': main.c:(.text+0x4): boom"));
    // Without "ld: " in it, the line becomes a note with its full text, even though it says
    // "error".
    EXPECT_TRUE(parse(QStringLiteral("collect2: error"), 6));
    EXPECT_EQ(bookmark.kind(), 2);
    EXPECT_EQ(bookmark.title(), QStringLiteral("collect2: error"));
}

TEST_F(GCCDiagnosticParserTest, IarAndBridgeRules)
{
    // The IAR rules neither resolve the name nor look for it on disk, so the path stays relative
    // although no such file exists.
    EXPECT_TRUE(parse(QStringLiteral("\"src/x.c\",42  Error[Pe020]: identifier \"y\" is undefined"), 9));
    EXPECT_EQ(bookmark.url(), QStringLiteral("src/x.c"));
    EXPECT_EQ(bookmark.line(), 42);
    EXPECT_EQ(bookmark.column(), 0);
    EXPECT_EQ(bookmark.kind(), 4);
    EXPECT_EQ(bookmark.title(), QStringLiteral("Error[Pe020]: identifier \"y\" is undefined"));
    // Calls the parser directly, because the helper would replace the bookmark and hide whether a
    // refused line leaves it untouched.
    bookmark = Bookmark(QStringLiteral("kept"), 1, 1, QStringLiteral("t"), 3);
    parser.generatorId = Diagnostics::IARLinker;
    EXPECT_FALSE(parser.parse(QStringLiteral("Linking done"), bookmark, false));
    EXPECT_EQ(bookmark.url(), QStringLiteral("kept"));
    // Kind 11 lists lines that match no rule, but not the marker lines that hold a caret.
    EXPECT_FALSE(parse(QStringLiteral("    ^~~~"), 11));
    EXPECT_TRUE(parse(QStringLiteral("plain bridge output"), 11));
    EXPECT_EQ(bookmark.kind(), 0);
    EXPECT_EQ(bookmark.title(), QStringLiteral("plain bridge output"));
}

// A target prefix does not change the kind, so arm-none-eabi-gcc is a driver like any other. clang
// and clang++ have kinds of their own, and an unknown program gives 0.
TEST_F(GCCDiagnosticParserTest, GeneratorIDsFromProgramNames)
{
    const std::pair<const char *, int> names[] = {
        {"cc1", 1}, {"cc1plus", 2}, {"as", 3},     {"arm-none-eabi-gcc", 4}, {"clang++", 5},
        {"ld", 6},  {"clang", 7},   {"iccarm", 9}, {"ltobridge", 11},        {"make", 0}};
    for (const auto &[name, kind] : names) {
        parser.setToolName(QLatin1String(name));
        EXPECT_EQ(parser.generatorId, kind) << name;
    }
}

// The helper hands over an empty bookmark each time, so main.c could reappear only if the parser
// itself kept something from the first line.
TEST_F(GCCDiagnosticParserTest, AnyLineIsTakenWithoutCrashOrStaleFile)
{
    const QString main = directory.filePath(QStringLiteral("src/main.c"));
    ASSERT_TRUE(parse(QStringLiteral("src/main.c:1:1: error: first")));
    ASSERT_EQ(bookmark.url(), main);
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    // The first entry joins a file name of 200000 characters with a line number too large for an
    // int. Others stop right after a prefix or colon, where nothing is left to read.
    const QString lines[] = {QString(200000, QLatin1Char('x')) + QStringLiteral(":99999999999999999:1: error: y"),
                             QString::fromLatin1(binary),
                             QStringLiteral("no colon here"),
                             QStringLiteral(":"),
                             QStringLiteral("In file included from "),
                             QStringLiteral(" at "),
                             QString()};
    for (const QString &line : lines)
        for (int kind : {0, 4, 6, 8, 9, 10, 11}) {
            parse(line, kind);
            EXPECT_NE(bookmark.url(), main);
        }
}

// Uses the compilers' structured formats as the reference, so the expected messages need not be
// written down and follow the installed compilers.
TEST_F(GCCDiagnosticParserTest, SameDiagnosticsAsTheCompilersStructuredOutput)
{
    const QString gcc = QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-gcc"));
    const QString clang = QStandardPaths::findExecutable(QStringLiteral("clang-14"));
    if (gcc.isEmpty() || clang.isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc or clang-14 is not installed";
    // Puts an error into an included header, so that include context lines and a second file name
    // appear in the output.
    writeFile(directory.filePath(QStringLiteral("inc/bad.h")), "static int h(void) { return \"x\"; }\n");
    // Mixes errors with code that -Wall only warns about, so more than one severity is compared.
    writeFile(directory.filePath(QStringLiteral("broken.c")),
              "#include \"inc/bad.h\"\nint f(int a)\n{\n    int unused;\n    return b + a;\n}\n"
              "void g(void) { undefined_fn(); }\nstruct S { int x; } s = { .y = 1 };\n"
              "int k(void) { return 1 }\n");
    // The template fails only once it is instantiated, and `a` is an object of an abstract class.
    // Such errors come with context lines or notes, which the C source hardly covers.
    writeFile(directory.filePath(QStringLiteral("broken.cpp")),
              "template <class T> int t(T v) { return v.missing; }\nint u() { return t(1); }\n"
              "struct A { virtual void f() = 0; };\nA a;\n");
    // Takes the arguments by value because it adds to them. The exit status is not looked at,
    // since these sources are meant to fail; the diagnostics are read from the error stream.
    const auto run = [&](const QString &program, QStringList arguments) {
        QProcess process;
        process.setWorkingDirectory(directory.path());
        arguments << QStringLiteral("-o") << QStringLiteral("/dev/null");
        process.start(program, arguments);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardError());
    };
    for (const char *source : {"broken.c", "broken.cpp"}) {
        const QStringList common = {QStringLiteral("-c"), QStringLiteral("-Wall"), QLatin1String(source)};
        // Must come before `listed`, which reads the kind that this sets.
        parser.setToolName(QStringLiteral("cc1"));
        std::vector<Seen> fromText =
            listed(run(gcc, common + QStringList{QStringLiteral("-fmessage-length=0"),
                                                 QStringLiteral("-fno-diagnostics-show-caret")}));
        // The template-instantiation context lines are notes here; the structured output has no entry for them.
        fromText.erase(std::remove_if(fromText.begin(), fromText.end(),
                                      [](const Seen &seen) {
                                          return seen.message.startsWith(QLatin1String("In instantiation of")) ||
                                                 seen.message.contains(QLatin1String("required from"));
                                      }),
                       fromText.end());
        std::vector<Seen> fromJson;
        const QJsonArray diagnostics =
            QJsonDocument::fromJson(
                run(gcc, common + QStringList{QStringLiteral("-fdiagnostics-format=json")}).toUtf8())
                .array();
        // A std::function, because the lambda calls itself for nested diagnostics.
        std::function<void(const QJsonObject &)> add = [&](const QJsonObject &diagnostic) {
            const QJsonObject caret =
                diagnostic[QLatin1String("locations")].toArray()[0].toObject()[QLatin1String("caret")].toObject();
            QString message = diagnostic[QLatin1String("message")].toString();
            const QString option = diagnostic[QLatin1String("option")].toString();
            // The text form ends a message with its option, such as " [-Wunused-variable]", while
            // JSON keeps the two apart. They are joined here so that the messages compare equal.
            if (!option.isEmpty())
                message += QStringLiteral(" [") + option + QLatin1Char(']');
            // Joined with the directory and cleaned, which gives the absolute form the parser
            // stores.
            fromJson.push_back({QDir::cleanPath(directory.filePath(caret[QLatin1String("file")].toString())),
                                caret[QLatin1String("line")].toInt(), caret[QLatin1String("column")].toInt(),
                                kindOf(diagnostic[QLatin1String("kind")].toString()), message});
            // Children are the notes of a diagnostic. Adding them right after their parent gives
            // the order of the text output.
            for (const QJsonValue child : diagnostic[QLatin1String("children")].toArray())
                add(child.toObject());
        };
        for (const QJsonValue diagnostic : diagnostics)
            add(diagnostic.toObject());
        // Keeps the comparison below from passing on two empty lists, for instance when a run
        // produced nothing.
        EXPECT_GE(fromJson.size(), 3u) << source;
        EXPECT_EQ(fromText, fromJson) << source;

        parser.setToolName(QStringLiteral("clang"));
        const QStringList clangCommon =
            common + QStringList{QStringLiteral("--target=arm-none-eabi"), QStringLiteral("-fno-caret-diagnostics")};
        const std::vector<Seen> fromClang = listed(run(clang, clangCommon));
        std::vector<Seen> fromColumns;
        // Reads lines such as "broken.c(5,12): error: text" into file, line, column, severity and
        // message. Summary lines do not fit the pattern and are left out.
        const QRegularExpression msvc(QStringLiteral("^(.*)\\((\\d+),(\\d+)\\): (error|warning|note): (.*)$"));
        for (const QString &line : run(clang, clangCommon + QStringList{QStringLiteral("-fdiagnostics-format=msvc")})
                                       .split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = msvc.match(line);
            if (match.hasMatch())
                fromColumns.push_back({QDir::cleanPath(directory.filePath(match.captured(1))),
                                       match.captured(2).toInt(), match.captured(3).toInt(), kindOf(match.captured(4)),
                                       match.captured(5)});
        }
        // As for GCC, a minimum count makes sure that there is something to compare.
        EXPECT_GE(fromColumns.size(), 3u) << source;
        EXPECT_EQ(fromClang, fromColumns) << source;
    }
}
