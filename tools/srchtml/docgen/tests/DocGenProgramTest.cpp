// The installed srchtml as a user runs it: options, usage and errors, where pages go, and the
// test documentation set checked by tidy, a real browser and clang's view of the test header.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString srchtml = QStringLiteral(QUENMARK_INSTALL_DIR "/bin/srchtml");
const QString docset = QStringLiteral(QUENMARK_TEST_DATA "/docset");

struct Result {
    int status;
    QString out;
    QString err;
};

Result run(const QString &program, const QStringList &arguments, const QString &directory)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(program, arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QString readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

class DocGenProgram : public ::testing::Test
{
protected:
    QTemporaryDir dir;
};

TEST_F(DocGenProgram, UsageAndOptionErrors)
{
    const QString usage = QStringLiteral("\nusage: srchtml [options] input_source_files...\n\noptions:\n"
                                         "  -o directory  -  specify output directory\n  -v            -  verbose output\n");
    for (const QStringList &arguments : {QStringList(), QStringList({"-v"}), QStringList({"-o", "x"})}) {
        const Result result = run(srchtml, arguments, dir.path());
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.err.contains(QLatin1String("srchtml"))) << result.err.toStdString();
        EXPECT_TRUE(result.err.endsWith(usage)) << result.err.toStdString();
    }
    const Result last = run(srchtml, {"x.dg", "-o"}, dir.path());
    EXPECT_EQ(last.status, 1);
    EXPECT_EQ(last.err, QStringLiteral("error: output directory expected\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(DocGenProgram, InputsArePagedInOrderIntoTheOutputDirectory)
{
    writeFile(dir.filePath("a.dg"), QStringLiteral("\\split first\nOne.\n\\split second\nTwo & <b>bold</b>."));
    writeFile(dir.filePath("a.tar.dg"), QStringLiteral("\\split skipped\nNo."));
    writeFile(dir.filePath("b.dg"), QString::fromUtf8("\\split third\nThree caf\u00e9s \U0001F600."));
    writeFile(dir.filePath("third.htm"), QStringLiteral("stale"));
    const Result result = run(srchtml, {"-v", "-o", "deep/er/out", "a.dg", "a.tar.dg", "-x", "missing.dg", "b.dg"}, dir.path());
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.toStdString(), "Processing a.dg\nOutputting first.htm\nOutputting second.htm\nProcessing a.tar.dg\n"
                                        "Processing -x\nProcessing missing.dg\nProcessing b.dg\nOutputting third.htm\n");
    const QDir out(dir.filePath("deep/er/out"));
    EXPECT_EQ(out.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList({"first.htm", "second.htm", "third.htm"}));
    EXPECT_TRUE(readFile(out.filePath("second.htm")).contains(QLatin1String("<body>\n<p>Two & <b>bold</b>.</p></body>")));
    EXPECT_EQ(readFile(dir.filePath("third.htm")), QStringLiteral("stale"));
    // Beyond ASCII the text goes out as references, which match the page's declared encoding.
    EXPECT_TRUE(readFile(out.filePath("third.htm")).contains(QLatin1String("<p>Three caf&#xe9;s &#x1f600;.</p>")));
}

TEST_F(DocGenProgram, IconsAreSavedBesideThePagesAndAlwaysReferenced)
{
    writeFile(dir.filePath("a.dg"), QStringLiteral("\\split icons\n\\icon EditFind \\icon NoSuchIcon\n"));
    const Result result = run(srchtml, {"-o", "out", "a.dg"}, dir.path());
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(readFile(dir.filePath("out/icons.htm"))
                    .contains(QLatin1String("<img src=\"images/EditFind.png\" /> <img src=\"images/NoSuchIcon.png\" />")));
    EXPECT_EQ(QImage(dir.filePath("out/images/EditFind.png"), "PNG").size(), QSize(16, 16));
    EXPECT_EQ(QDir(dir.filePath("out/images")).entryList(QDir::Files), QStringList({"EditFind.png"}));
}

TEST_F(DocGenProgram, APageReplacesTheFileOfItsNameAndNeverWritesThroughALink)
{
    writeFile(dir.filePath("a.dg"), QStringLiteral("\\split kept\nNew.\n\\split linked\nThrough?\n"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    writeFile(dir.filePath("out/kept.htm"), QStringLiteral("old page"));
    writeFile(dir.filePath("elsewhere.txt"), QStringLiteral("not a page"));
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere.txt"), dir.filePath("out/linked.htm")));
    const Result result = run(srchtml, {"-o", "out", "a.dg"}, dir.path());
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(readFile(dir.filePath("out/kept.htm")).contains(QLatin1String("<p>New.")));
    EXPECT_FALSE(QFileInfo(dir.filePath("out/linked.htm")).isSymLink());
    EXPECT_TRUE(readFile(dir.filePath("out/linked.htm")).contains(QLatin1String("<p>Through?")));
    EXPECT_EQ(readFile(dir.filePath("elsewhere.txt")), QStringLiteral("not a page"));
}

TEST_F(DocGenProgram, PagesThatCannotBeWrittenOrLeaveTheOutputDirectoryStopTheRun)
{
    writeFile(dir.filePath("a.dg"), QStringLiteral("\\split first\nOne.\n\\split{sub/page}\nTwo.\n"));
    writeFile(dir.filePath("b.dg"), QStringLiteral("\\split later\nNot reached."));
    const Result missing = run(srchtml, {"-o", "out", "a.dg", "b.dg"}, dir.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, QStringLiteral("error: cannot open sub/page.htm\n"));
    EXPECT_TRUE(QFile::exists(dir.filePath("out/first.htm")));
    EXPECT_FALSE(QFile::exists(dir.filePath("out/later.htm")));

    writeFile(dir.filePath("c.dg"), QStringLiteral("\\split{../escape}\nOut.\n"));
    const Result escape = run(srchtml, {"-o", "out", "c.dg"}, dir.path());
    EXPECT_EQ(escape.status, 1);
    EXPECT_EQ(escape.err, QStringLiteral("error: cannot open ../escape.htm: the page lies outside the output directory\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath("escape.htm")));
}

TEST_F(DocGenProgram, InvocationTextsComeFromTheInstalledSchemes)
{
    writeFile(dir.filePath("a.dg"), QStringLiteral("\\split a\n\\choose FocusBreakpointsWindow and \\tip FocusBreakpointsWindow\n"));
    const Result result = run(srchtml, {"a.dg"}, dir.path());
    EXPECT_EQ(result.status, 0);
    const QString page = readFile(dir.filePath("a.htm"));
    EXPECT_TRUE(page.contains(QLatin1String("> Breakpoints</b> or press <b>Ctrl+Alt+B</b><p>and Show and focus the Breakpoints window")))
        << page.toStdString();
}

// The written documentation set, built once for the checks below.
class DocGenDocumentationSet : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        output = new QTemporaryDir;
        result = new Result(run(srchtml, {"-o", output->path(), "guide.dg", "sample.h"}, docset));
    }
    static void TearDownTestSuite()
    {
        delete output;
        delete result;
    }
    static QStringList pageNames() { return QDir(output->path()).entryList({"*.htm"}, QDir::Files, QDir::Name); }
    static QString page(const QString &name) { return output->filePath(name); }

    static QTemporaryDir *output;
    static Result *result;
};
QTemporaryDir *DocGenDocumentationSet::output = nullptr;
Result *DocGenDocumentationSet::result = nullptr;

TEST_F(DocGenDocumentationSet, EveryPageIsWrittenAndValid)
{
    ASSERT_EQ(result->status, 0) << result->err.toStdString();
    EXPECT_EQ(pageNames().join(QLatin1Char(' ')).toStdString(),
              "SAMPLE_MAX.htm add.htm child.htm colour_t.htm intro.htm point.htm reference.htm sample_count.htm sample_h.htm subtract.htm");
    EXPECT_TRUE(result->err.contains(QLatin1String("refused ../outside.dg")));
    EXPECT_TRUE(result->err.contains(QLatin1String("refused /etc/hostname")));
    const QString intro = readFile(page("intro.htm"));
    EXPECT_TRUE(intro.contains(QLatin1String("<h4>Included part</h4><p>Included text.</p>")));
    EXPECT_TRUE(intro.contains(QLatin1String("Kept for ARM.")));
    EXPECT_FALSE(intro.contains(QLatin1String("Dropped for ARM")) || intro.contains(QLatin1String("Linux only")));
    EXPECT_TRUE(intro.contains(QLatin1String("<p>fragment from a file</p>")));
    EXPECT_FALSE(readFile(page("reference.htm")).contains(QLatin1String("SECRET")));

    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidy.isEmpty())
        GTEST_SKIP() << "tidy missing";
    for (const QString &name : pageNames()) {
        const Result checked = run(tidy, {"-q", "-e", page(name)}, output->path());
        // Status 2 means errors; 1 only warnings (the page shell is the classic one without a doctype).
        EXPECT_LT(checked.status, 2) << name.toStdString() << "\n" << checked.err.toStdString();
    }
}

TEST_F(DocGenDocumentationSet, ABrowserSeesTitlesHeadingsLinksAndCells)
{
    ASSERT_EQ(result->status, 0);
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium missing";
    const QStringList browse = {"--headless", "--no-sandbox", "--disable-gpu", "--dump-dom"};
    const QStringList names = pageNames();
    const QSet<QString> written(names.begin(), names.end());
    const QRegularExpression link(QStringLiteral("<a href=\"([^\"#]*)[^\"]*\""));
    QMap<QString, QString> doms;
    for (const QString &name : names) {
        const QString dom = run(chromium, browse + QStringList(QUrl::fromLocalFile(page(name)).toString()), output->path()).out;
        doms.insert(name, dom);
        EXPECT_TRUE(dom.contains(QLatin1String("<body>"))) << name.toStdString();
        for (auto match = link.globalMatch(dom); match.hasNext();) {
            const QString target = match.next().captured(1);
            if (!target.contains(QLatin1Char(':'))) {
                EXPECT_TRUE(written.contains(target)) << name.toStdString() << " links to " << target.toStdString();
            }
        }
    }
    EXPECT_TRUE(doms["intro.htm"].contains(QLatin1String("<title style=\"\">Introduction</title>")));
    EXPECT_TRUE(doms["intro.htm"].contains(QLatin1String("<h3>Welcome &amp; hello</h3>")));
    EXPECT_TRUE(doms["intro.htm"].contains(QLatin1String("<td valign=\"top\">a</td><td valign=\"top\">1</td>")));
    EXPECT_TRUE(doms["intro.htm"].contains(QLatin1String("<b>bold &lt;x&gt;</b>")));
    EXPECT_TRUE(doms["sample_h.htm"].contains(QLatin1String("<title style=\"\">&lt;sample.h&gt;</title>")));
    EXPECT_TRUE(doms["sample_h.htm"].contains(QLatin1String("<h3>API Summary</h3>")));
    EXPECT_TRUE(doms["reference.htm"].contains(QLatin1String("<a href=\"http://example.com\" target=\"_blank\">Example</a>")));

    const QString shots = QStringLiteral(QUENMARK_INSTALL_DIR "/../screenshots");
    QDir().mkpath(shots);
    const QString shot = shots + QStringLiteral("/DocGenDocumentationSet.png");
    QFile::remove(shot);
    run(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--window-size=900,1200", "--screenshot=" + shot,
                   QUrl::fromLocalFile(page("intro.htm")).toString()}, output->path());
    EXPECT_TRUE(QFile::exists(shot));
}

// Top-level declarations of the header that carry a documentation comment, as clang's AST has them.
QMap<QString, QJsonObject> clangDocumentedDeclarations(const QString &clang, const QString &header)
{
    const Result dump = run(clang, {"-x", "c", "-fsyntax-only", "-Xclang", "-ast-dump=json", header}, docset);
    QMap<QString, QJsonObject> found;
    for (const QJsonValue &node : QJsonDocument::fromJson(dump.out.toUtf8()).object().value("inner").toArray()) {
        const QJsonObject declaration = node.toObject();
        if (declaration.value("isImplicit").toBool() || declaration.value("name").toString().isEmpty())
            continue;
        for (const QJsonValue &child : declaration.value("inner").toArray())
            if (child.toObject().value("kind").toString() == QLatin1String("FullComment"))
                found.insert(declaration.value("name").toString(), declaration);
    }
    return found;
}

TEST_F(DocGenDocumentationSet, TheSummaryListsWhatClangFindsDocumented)
{
    ASSERT_EQ(result->status, 0);
    const QString clang = QStandardPaths::findExecutable(QStringLiteral("clang"));
    if (clang.isEmpty())
        GTEST_SKIP() << "clang missing";
    const QMap<QString, QJsonObject> declarations = clangDocumentedDeclarations(clang, QStringLiteral("sample.h"));
    ASSERT_GE(declarations.size(), 4);
    const QString summary = readFile(page("sample_h.htm"));
    for (auto declaration = declarations.cbegin(); declaration != declarations.cend(); ++declaration) {
        const QString &name = declaration.key();
        // clang names the structure by its tag and the enumeration by its typedef, as the model does.
        EXPECT_TRUE(summary.contains(QStringLiteral("<a href=\"%1.htm\" style=\"Heading\">%1</a>").arg(name))) << name.toStdString();
        if (declaration->value("kind").toString() != QLatin1String("FunctionDecl") || !QFile::exists(page(name + ".htm")))
            continue;
        // The synopsis shows clang's declaration: its return type, name and each parameter with its type.
        const QString synopsis = readFile(page(name + ".htm")).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).simplified();
        const QString type = declaration->value("type").toObject().value("qualType").toString();
        QString expected = type.section(QLatin1Char('('), 0, 0).trimmed() + QLatin1Char(' ') + name + QLatin1Char('(');
        QStringList parameters;
        for (const QJsonValue &child : declaration->value("inner").toArray())
            if (child.toObject().value("kind").toString() == QLatin1String("ParmVarDecl"))
                parameters.append(child.toObject().value("type").toObject().value("qualType").toString() + QLatin1Char(' ')
                                  + child.toObject().value("name").toString());
        expected += parameters.join(QLatin1String(", ")) + QLatin1String(");");
        EXPECT_TRUE(synopsis.contains(expected)) << name.toStdString() << ": " << expected.toStdString() << "\nin " << synopsis.toStdString();
    }
}

} // namespace
