// The depfile parser: Makefile escapes as compilers write them, rules, and its two errors; and
// the depfiles that arm-none-eabi-gcc and clang write for a real source.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <set>

#include "DependencyFileParser.h"
#include "NinjaPeer.h"
#include "Paths.h"

using namespace ninja;

namespace {

// Wraps a piece in brackets so that a comparison shows where names begin and end: "a b.o" followed
// by "x" gives "[a b.o][x]", while "a" followed by "b.o" gives "[a][b.o]". An empty vector gives
// an empty string.
std::string joined(const std::vector<TextPiece> &pieces)
{
    std::string text;
    for (const TextPiece &piece : pieces)
        text += "[" + piece.toString() + "]";
    return text;
}

TEST(DependencyFileParser, NamesRulesAndErrors)
{
    // An empty error column stands for a successful parse. The outputs and inputs columns are
    // compared just for rows that parse, so in the error rows they have no effect.
    struct Case {
        const char *content;
        const char *outputs;
        const char *inputs;
        const char *error;
    };
    const Case cases[] = {
        {"out.o: a.h b.h", "[out.o]", "[a.h][b.h]", ""},
        {"a\\ b.o: x", "[a b.o]", "[x]", ""},
        {"a\\\\ b.o: x", "[a\\\\][b.o]", "[x]", ""},
        {"o: c\\#d.h c\\:d.h c$$d.h", "[o]", "[c#d.h][c:d.h][c$d.h]", ""},
        {"o: c\\\\\\#d.h", "[o]", "[c\\\\#d.h]", ""},
        {"C\\: x y", "[C\\]", "[x][y]", ""},
        {"o: a.h \\\n b.h \\\r\n c.h\nd.o: e.h", "[o][d.o]", "[a.h][b.h][c.h][e.h]", ""},
        {"o: a.h\\\\\nb.o:", "[o][b.o]", "[a.h\\\\]", ""},
        {"a.o b.o: x.h", "[a.o][b.o]", "[x.h]", ""},
        {"o: a.h a.h b.h a.h", "[o]", "[a.h][b.h]", ""},
        {"o: a;b &c *d \"e\"", "[o]", "[a][b][c][d][e]", ""},
        {"o: a\\x \\y", "[o]", "[a\\x][\\y]", ""},
        {"o: C:\\Windows\\inc.h", "[o]", "[C:\\Windows\\inc.h]", ""},
        {"o: \xc3\xa4.h (x)~{y}%=@[z]!-", "[o]", "[\xc3\xa4.h][(x)~{y}%=@[z]!-]", ""},
        {"out.o: a.h\na.h: b.h", "[out.o]", "[a.h]", "inputs may not also have inputs"},
        {"out.o: a.h\na.h:\n", "[out.o]", "[a.h]", ""},
        {"out.o: a.h\na.h: a.h\n", "[out.o]", "[a.h]", ""},
        {"just a name", "", "", "expected ':' in depfile"},
        {"  \n \n", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        // Content, error text and parser are new for each row, so no names or message carry over
        // from the row before. The content also stays alive until the pieces have been compared.
        std::string content = c.content;
        std::string err;
        DependencyFileParser parser;
        const bool parsed = parser.parse(content, err);
        EXPECT_EQ(parsed, *c.error == '\0') << c.content;
        EXPECT_EQ(err, c.error) << c.content;
        if (parsed) {
            EXPECT_EQ(joined(parser.outputs), c.outputs) << c.content;
            EXPECT_EQ(joined(parser.inputs), c.inputs) << c.content;
        }
    }
}

// Reduces a list of paths to the set of files it names, so that order, duplicates and spelling do
// not count. The loop copies each path because normalizePath rewrites its argument: "inc/../sp
// ace.h" and "sp ace.h" end up as one entry.
std::set<std::string> canonical(const std::vector<std::string> &paths)
{
    std::set<std::string> set;
    for (std::string path : paths) {
        // The call needs somewhere to put this value; the comparison does not use it.
        uint64_t slashBits;
        normalizePath(path, &slashBits);
        set.insert(path);
    }
    return set;
}

// The headers the compiler opened, from the lines of -H.
std::vector<std::string> openedHeaders(const std::string &trace)
{
    std::vector<std::string> headers;
    size_t start = 0;
    while (start < trace.size()) {
        size_t end = trace.find('\n', start);
        // A last line without a newline still counts: end becomes the size, and start then moves
        // past it and ends the loop.
        if (end == std::string::npos)
            end = trace.size();
        const std::string line = trace.substr(start, end - start);
        // A header line is a run of dots for the include depth, a space and the path. For "..
        // /usr/x.h" dots is 2 and the path starts at index 3. Other text gives 0, and an empty
        // line or one of dots alone gives npos; both are passed over.
        const size_t dots = line.find_first_not_of('.');
        if (dots != 0 && dots != std::string::npos && line[dots] == ' ')
            headers.push_back(line.substr(dots + 1));
        start = end + 1;
    }
    return headers;
}

TEST(DependencyFileParser, CompilerDepfilesListWhatTheCompilerOpened)
{
    PeerFolder folder;
    // The names hold a space, '#' and '$', characters that a compiler has to escape in a depfile.
    // The nested header reaches the first one through "../", which allows a second spelling of the
    // same file.
    folder.write("sp ace.h", "#pragma once\nint space;\n");
    folder.write("hash#.h", "#pragma once\nint hash;\n");
    folder.write("dollar$.h", "#pragma once\nint dollar;\n");
    folder.write("inc/nested.h", "#pragma once\n#include \"../sp ace.h\"\n");
    folder.write("my src.c", "#include <stdio.h>\n#include <string.h>\n#include \"sp ace.h\"\n#include \"hash#.h\"\n"
                             "#include \"dollar$.h\"\n#include \"nested.h\"\nint main(void) { return 0; }\n");
    // -H sends the trace of opened headers to standard error, apart from the depfile, and -o fixes
    // the output name that is expected below as "[x.o]".
    const QStringList common = {"-Iinc", "-H", "-c", "my src.c", "-o", "x.o"};
    const std::pair<QString, QStringList> compilers[] = {
        {"arm-none-eabi-gcc", {"-mcpu=cortex-m3"}},
        {"clang", {"--target=arm-none-eabi", "-mcpu=cortex-m3", "-isystem", "/usr/include/newlib"}},
    };
    int compared = 0;
    for (const auto &compiler : compilers) {
        if (QStandardPaths::findExecutable(compiler.first).isEmpty())
            continue;
        QProcess run;
        run.setWorkingDirectory(QString::fromStdString(folder.path()));
        run.start(compiler.first, compiler.second + QStringList{"-MD", "-MF", "x.d"} + common);
        ASSERT_TRUE(run.waitForFinished(60000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        // The message of the assertion above is evaluated just when it fails, so after a
        // successful run the trace is still unread here.
        std::vector<std::string> opened = openedHeaders(run.readAllStandardError().toStdString());
        // The trace names headers, but the depfile also lists the source itself as an input.
        opened.push_back("my src.c");
        // Guards the comparison below: if the trace were not understood, a nearly empty set would
        // be a poor reference. The two standard headers alone bring in many more.
        ASSERT_GT(opened.size(), 10u);

        QFile depfile(QString::fromStdString(folder.path() + "/x.d"));
        ASSERT_TRUE(depfile.open(QIODevice::ReadOnly));
        std::string content = depfile.readAll().toStdString();
        DependencyFileParser parser;
        std::string err;
        ASSERT_TRUE(parser.parse(content, err)) << err;
        ASSERT_EQ(joined(parser.outputs), "[x.o]");
        std::vector<std::string> inputs;
        for (const TextPiece &input : parser.inputs)
            inputs.push_back(input.toString());
        EXPECT_EQ(canonical(inputs), canonical(opened)) << compiler.first.toStdString();
        // Comparing two sets would not notice a name absent from both, so the header with the '$'
        // is also looked up by itself.
        EXPECT_NE(canonical(inputs).count("dollar$.h"), 0u);

        // The compiler's own -M listing reads to the same list.
        QProcess listing;
        listing.setWorkingDirectory(QString::fromStdString(folder.path()));
        // -M prints the rule to standard output instead of compiling. Its output name is not
        // compared, because no -o is given here.
        listing.start(compiler.first, compiler.second + QStringList{"-Iinc", "-M", "my src.c"});
        ASSERT_TRUE(listing.waitForFinished(60000));
        std::string listed = listing.readAllStandardOutput().toStdString();
        DependencyFileParser listParser;
        ASSERT_TRUE(listParser.parse(listed, err)) << err;
        std::vector<std::string> listedInputs;
        for (const TextPiece &input : listParser.inputs)
            listedInputs.push_back(input.toString());
        EXPECT_EQ(canonical(listedInputs), canonical(inputs));
        ++compared;
    }
    // A missing compiler is passed over in the loop; the test counts as skipped when neither was
    // found.
    if (compared == 0)
        GTEST_SKIP() << "no cross compiler installed";
}

}  // namespace
