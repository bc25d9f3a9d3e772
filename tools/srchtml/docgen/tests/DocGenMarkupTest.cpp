// The document processor and its commands: what a small document appends to the page body.
#include "DocGen.h"

#include "SourceBrowserMacro.h"
#include "SourceBrowserMethod.h"
#include "SourceBrowserRoot.h"
#include "TextParser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString processed(const QString &text)
{
    DocGen::paragraphTag = QStringLiteral("p");
    DocGen doc;
    doc.pageTitles.insert(QStringLiteral("intro"), QStringLiteral("Introduction"));
    return doc.processMarkup(text, nullptr);
}

struct Case {
    const char *markup;
    const char *body;
};

void expectBodies(const std::initializer_list<Case> &cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(processed(QString::fromUtf8(c.markup)).toStdString(), c.body) << c.markup;
}

TEST(DocGenMarkup, ReadingLoopAndArguments)
{
    expectBodies({
        {"Hello\n\nWorld", "<p>Hello</p><p>World</p>"},
        {"  \n a <> b", "<p>a &nbsp; b</p>"},
        {"<> x", "<p><> x</p>"},
        {"x \\foo y", "<p>x  y</p>"},
        {"\\. \\{ \\}", ""},
        {"\\section Title \\b{x}", "<h3>Title </h3><p><b>x</b></p>"},
        {"\\b{a\\c b}", "<p><b>a\\c b</b></p>"},
        {"\\b{abc\nnext", "<p><b>abc</b>next</p>"},
        {"a\xc2\xb7" "b", "<p>a&#160;b</p>"},
    });
    EXPECT_TRUE(DocGen().processMarkup(QString(), nullptr).isEmpty());
}

TEST(DocGenMarkup, EscapesSymbolsAndStyles)
{
    expectBodies({
        {"\\&", "<p>&amp;</p>"},
        {"\\item x \\&", "<ul><li>x &amp;</li></ul>"},
        {"\\b{x<y & z}", "<p><b>x&lt;y &amp; z</b></p>"},
        {"\\b x<y", "<p><b>x</b><y</p>"},
        {"\\c foo.h", "<p><tt>foo</tt>.h</p>"},
        {"\\c{foo.h}", "<p><tt>foo.h</tt></p>"},
        {"\\c ./run -v", "<p><tt>./run</tt> -v</p>"},
        {"\\b   \\n", "<p><b></b><br/></p>"},
        {"\\pi~r \\pi r \\-~", "<p>&#x3c0;r &#x3c0; r &ndash;~</p>"},
        {"\\... \\hdots~x", "<p>&hellip; &hellip;x</p>"},
        {"\\i{a\xc2\xb7" "b}", "<p><i>a&middot;b</i></p>"},
        {"\\theta \\\\ \\, \\--", "<p>&#x3B8; &#x5c; &#x202f; &mdash;</p>"},
        {"\\dq{q} \\sq s \\bi b \\sup 2", "<p>&ldquo;q&rdquo; &lsquo;s&rsquo; <b><i>b</i></b> <sup>2</sup></p>"},
    });
}

TEST(DocGenMarkup, ListsTablesMatricesAndCode)
{
    expectBodies({
        {"\\item one \\item two\n\n", "<ul><li>one </li>\n<li>two</li></ul>"},
        {"\\term A \\item alpha \\term B \\item beta", "<dl><dt>A </dt>\n<dd>alpha </dd>\n<dt>B </dt>\n<dd>beta</dd></dl>"},
        {"\\item{Note} text", "<ul><li><i>Note</i>:&nbsp;&nbsp;text</li></ul>"},
        {"\\step a \\item b", "<ol><li> a </li></ol><ul><li>b</li></ul>"},
        {"\\table{*,*}\\endtable", "<table bgcolor=\"#f0f0f0\" width=\"100%\" cellpadding=\"2\" cellspacing=\"2\" border=\"0\" cols=\"2\" fm_widths=\"5in,0in\">\n</td></tr></table>"},
        {"\\table{1in,*}\n||x|y\n||1|2\n\n",
         "<table bgcolor=\"#f0f0f0\" width=\"100%\" cellpadding=\"2\" cellspacing=\"2\" border=\"0\" cols=\"2\" fm_widths=\"1in,4in\">\n"
         "\n<tr bgcolor=\"#cccccc\"><td>\nx</td><td>y\n</td></tr>\n<tr><td>1</td><td valign=\"top\">2</td></tr></table>"},
        {"\\table{1in}||-Group\n||a", "<table bgcolor=\"#f0f0f0\" width=\"100%\" cellpadding=\"2\" cellspacing=\"2\" border=\"0\" cols=\"1\" fm_widths=\"1in\">\n"
                                      "<tr><td colspan=\"100%\"><b>Group</b>\n</td></tr>\n<tr><td valign=\"top\">a</td></tr></table>"},
        {"\\table{1in}||a\\item b", "<table bgcolor=\"#f0f0f0\" width=\"100%\" cellpadding=\"2\" cellspacing=\"2\" border=\"0\" cols=\"1\" fm_widths=\"1in\">\n"
                                   "<tr bgcolor=\"#cccccc\"><td>\na</td></tr></table><ul><li>b</li></ul>"},
        {"\\matrix{a,b}|1|2|3\\endmatrix", "<table bgcolor=\"#f0f0f0\" width=\"100%\" cellpadding=\"0\" cellspacing=\"4\" border=\"0\" cols=\"2\" fm_widths=\"2in,2in,2in\">\n"
                                          "<col width=\"47%\"/><col width=\"47%\"/><tr>\n<td valign=\"top\">\n1</td>\n<td valign=\"top\">\n2</td>\n</tr>\n<tr>"
                                          "<td valign=\"top\">\n3</td>\n<td valign=\"top\">\n</td></tr></table>"},
        {"\\code\na < b > c\n\\endcode", "\n<pre class=\"vur-code\">a < b &gt; c</pre>"},
        {"\\present{c} missing.c", "\n<pre class=\"vur-code\">***missing.c not found ***</pre>"},
    });
    const QString code = processed(QStringLiteral("\\code{c}\nint a;\n\\endcode"));
    EXPECT_TRUE(code.startsWith(QLatin1String("\n<pre class=\"vur-code\"><span class=\"vur-code-keyword\">int</span>"))) << code.toStdString();
    EXPECT_TRUE(code.endsWith(QLatin1String(";</span></pre>"))) << code.toStdString();
    // Only the carriage return is skipped: the code begins with the line feed.
    EXPECT_EQ(processed(QStringLiteral("\\code{c}\r\nx\\endcode")).count(QLatin1Char('\n')), 2);

    DocGen wide;
    wide.processMarkup(QStringLiteral("\\matrix{a,b,c,d,e,f,g}"), nullptr);
    EXPECT_EQ(wide.matrixColumnWidth, 11);
    wide.processMarkup(QStringLiteral("\\matrix"), nullptr);
    EXPECT_EQ(wide.matrixColumns, 1);
    EXPECT_EQ(wide.matrixColumnWidth, 97);
    EXPECT_TRUE(processed(QStringLiteral("\\table{1in,2cm,*}")).contains(QLatin1String("cols=\"3\" fm_widths=\"1in,0.787402in,3.2126in\"")));
}

TEST(DocGenMarkup, PresentedFilesAreColouredByTheirSuffix)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (const char *name : {"sample.h", "readme", "notes.txt"}) {
        QFile file{QString::fromLatin1(name)};
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("int a<b;\n");
    }
    const QString header = processed(QStringLiteral("\\present sample.h"));
    const QString bare = processed(QStringLiteral("\\present readme"));
    const QString text = processed(QStringLiteral("\\present notes.txt"));
    const QString inside = processed(QStringLiteral("\\code\nx\n\\present notes.txt"));
    QDir::setCurrent(previous);
    EXPECT_TRUE(header.contains(QLatin1String("vur-code-keyword"))) << header.toStdString();
    EXPECT_TRUE(bare.contains(QLatin1String("vur-code-keyword")));
    EXPECT_EQ(text, QStringLiteral("\n<pre class=\"vur-code\">int a&lt;b;</pre>"));
    EXPECT_EQ(inside, QStringLiteral("\n<pre class=\"vur-code\">x\nint a&lt;b;</pre>"));
}

TEST(DocGenMarkup, FilesOutsideTheTreeAreRefused)
{
    expectBodies({
        {"\\present /etc/passwd", "\n<pre class=\"vur-code\">***/etc/passwd not found ***</pre>"},
        {"\\copyin ../../x.inc", ""},
        {"\\present{c} <b>&.c", "\n<pre class=\"vur-code\">***<b>&.c not found ***</pre>"},
    });
}

TEST(DocGenMarkup, HeadingsPagesAndContents)
{
    expectBodies({
        {"\\section Intro", "<h3>Intro</h3>"},
        {"\\subsection A<B", "<h4>A&lt;B</h4>"},
        {"\\h2 A&B", "<h2>A&amp;B</h2>"},
        {"\\task A&B", "<h5>A&B</h5>"},
        {"\\overview text", "<h3>Overview</h3><p>text</p>"},
        {"\\document D \\subtitle S", "<document>D </document><subtitle>S</subtitle>"},
        {"\\style note\nhi\n\nnext", "<note>\nhi</note><p>next</p>"},
        {"text \\style note more\n\n", "<p>text  more</note>"},
        {"\\rem see \\b{x}", "<p><b>x</b></p>"},
        {"\\copyin page.inc", ""},
        {"\\copy <i>raw</i>", "<i>raw</i>"},
        {"\\line word \\here", ""},
    });

    QList<DocGenPage> pages;
    DocGen doc;
    doc.pages = &pages;
    doc.processMarkup(QStringLiteral("\\title Intro\n\\split a\n\\title A\nText a.\n\\split b\nText b.\n\\contents down\n\\split c\nC.\n"
                                     "\\contents up\n\\contents <separator/>\n\\begin G&H\n\\end\n"
                                     "\\include gnu_ld.xml\n\\include lib.xml\n\\include page.htm\n\\include notes.txt\n\\rawcontent <raw/>\n"),
                      nullptr);
    EXPECT_EQ(doc.contents.join(QLatin1Char('\n')).toStdString(), QStringList({"<content title=\"Intro\">", "</content>", "<content url=\"a.htm\">", "</content>",
                                         "<content url=\"b.htm\">", "<content url=\"c.htm\">", "</content>", "</content>",
                                         "<separator/>", "<content title=\"G&amp;H\">", "</content>",
                                         "<include filename=\"gnu_ld.xml\" />", "<include filename=\"lib.xml\" no_root=\"1\" />",
                                         "<content url=\"page.htm\" />", "<raw/>"}).join(QLatin1Char('\n')).toStdString());
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].fileName, QStringLiteral("a.htm"));
    EXPECT_EQ(pages[0].title, QStringLiteral("A"));
    EXPECT_EQ(pages[2].fileName, QStringLiteral("c.htm"));
    EXPECT_EQ(doc.contentsLevel, 0);
}

TEST(DocGenMarkup, LinksPicturesAndInterfaceTerms)
{
    expectBodies({
        {"\\xref intro", "<p><a href=\"intro.htm\">Introduction</a></p>"},
        {"\\xref{intro see here}", "<p><a href=\"intro.htm\">see here</a></p>"},
        {"\\xref other", "<p><a href=\"other.htm\">other</a></p>"},
        {"\\ref{intro#usage Usage}", "<p><a href=\"intro.htm#usage\">Usage</a></p>"},
        {"\\xref intro.htm", "<p><a href=\"intro.htm\">Introduction</a>.htm</p>"},
        {"\\xref{http://x.org X}", "<p><a href=\"http://x.org\" target=\"_blank\">X</a></p>"},
        {"\\xref{https://x.org}", "<p><a href=\"https://x.org\">https://x.org</a></p>"},
        {"\\titleref intro", "<p><big><a href=\"intro.htm\">Introduction</a></big><br/></p>"},
        {"\\xref{a\"b <c>}", "<p><a href=\"a&quot;b.htm\">&lt;c&gt;</a></p>"},
        {"\\img shot \\img{shot.jpg}", "<p><img src=\"shot.png\" /> <img src=\"shot.jpg\" /></p>"},
        {"\\screen{editor.png The editor window}", "<p><img class=\"screen\" src=\"editor.png\" alt=\"The editor window\"/></p>"},
        {"\\screen editor", "<p><img class=\"screen\" src=\"editor.png\" /></p>"},
        {"\\menu{File > Open}", "<p><b>File &gt; Open</b></p>"},
        {"\\key Save \\ui{OK & go}", "<p><b>Save</b> <b>OK &amp; go</b></p>"},
        {"\\tip Save", "<p><b>***ERROR NO TIP*** Save</b></p>"},
        // Picture names, alternative texts, anchors and scheme entries are the author's HTML.
        {"\\img{pics/a&amp;b} \\screen{../s.png A &amp; B}", "<p><img src=\"pics/a&amp;b.png\" /> <img class=\"screen\" src=\"../s.png\" alt=\"A &amp; B\"/></p>"},
        {"\\xref{intro#a&amp;b}", "<p><a href=\"intro.htm#a&amp;b\">Introduction</a></p>"},
        {"\\choose Nothing", "***ERROR***"},
        {"\\property{No Such Setting}", "<font color=\"red\">Unknown property No Such Setting</font>"},
        {"\\envpage Editor", "<table bgcolor=\"#f0f0f0\" width=\"100%\" cellpadding=\"2\" cellspacing=\"0\" border=\"0\" cols=\"200pt 200pt\">\n"
                             "<tr><td valign=\"center\" bgcolor=\"#cccccc\"><b>Property</b></td> <td valign=\"center\" bgcolor=\"#cccccc\"><b>Description</b></td></tr>\n</table>"},
    });
}

TEST(DocGenMarkup, SchemeEntriesShowAsWrittenAndMissingOnesShowTheName)
{
    DocGen::schemeTable.insert(QStringLiteral("Save.key"), QStringLiteral("Ctrl+<"));
    DocGen::schemeTable.insert(QStringLiteral("Save.tip"), QStringLiteral("Saves <all> & more"));
    expectBodies({
        {"\\key Save \\tip Save", "<p><b>Ctrl+&lt;</b> Saves &lt;all&gt; &amp; more</p>"},
        {"\\key{A&amp;B} \\tip{A&amp;B}", "<p><b>A&amp;B</b> <b>***ERROR NO TIP*** A&amp;B</b></p>"},
    });
    DocGen::schemeTable.clear();
}

TEST(DocGenMarkup, ApiCommentsRecordTheirEntry)
{
    DocGen::apiEntries.clear();
    DocGen::apiGroups.clear();
    DocGen::apiGroupOrder.clear();
    DocGen doc;
    doc.apiModel = std::make_unique<SourceBrowserRoot>();
    SourceBrowserContainer &root = *doc.apiModel;
    TextParser parser(&root);
    parser.parseText(QStringLiteral("/*! \\brief   Adds two   numbers.\n\\param a the first\n\\return\n*/\nint add(int a, int b);\n"
                                    "/*! \\ingroup Strings\n\\grouporder{Strings, Memory}\n\\grouporder{Memory}\n\\c \\this \\synopsis\n"
                                    "\\code\n    int n = strlen(s);\n      // n\n\\endcode\n\\errors\n\\show MAX\n*/\nint strlen(const char *s);\n"
                                    "/*! \\code{js}\n  var a;\n\\endcode */\n#define MAX 10\n"
                                    "/* not documented */\nint plain(void);\n"));
    const SourceBrowserMethod *add = root.methodsNamed(QStringLiteral("add")).value(0);
    const SourceBrowserMethod *length = root.methodsNamed(QStringLiteral("strlen")).value(0);
    ASSERT_TRUE(add && length);
    const QString addBody = doc.processApiComment(add);
    EXPECT_EQ(addBody.toStdString(), "<p><b>a</b> &mdash; the first\n</p><p><b>add</b> returns &mdash;\n</p>");
    doc.body.clear();
    const QString lengthBody = doc.processApiComment(length);
    EXPECT_TRUE(lengthBody.startsWith(QLatin1String("<p><tt>strlen</tt> </p><h5>Synopsis</h5><pre>"))) << lengthBody.toStdString();
    EXPECT_TRUE(lengthBody.contains(QLatin1String(";</span>\n</pre>"))) << lengthBody.toStdString();
    EXPECT_TRUE(lengthBody.contains(QLatin1String("<span class=\"vur-code-text\">n </span>"))) << lengthBody.toStdString();
    EXPECT_TRUE(lengthBody.contains(QLatin1String("\n  <span class=\"vur-code-comment\">// n</span>"))) << lengthBody.toStdString();
    EXPECT_TRUE(lengthBody.contains(QLatin1String("<h5>Errors</h5>")));
    doc.body.clear();
    DocGen::paragraphTag = QStringLiteral("p");
    EXPECT_EQ(doc.processMarkup(QStringLiteral("plain text"), root.methodsNamed(QStringLiteral("plain")).value(0)), QString());
    // An operator's name is escaped like any text, so that it cannot open a tag.
    SourceBrowserMethod less;
    less.setName(QStringLiteral("operator<"));
    less.setComment(QStringLiteral("!\\return"));
    doc.body.clear();
    EXPECT_EQ(doc.processApiComment(&less).toStdString(), "<p><b>operator&lt;</b> returns &mdash;</p>");

    EXPECT_EQ(DocGen::apiEntries.value(QStringLiteral("add")).brief, QStringLiteral("Adds two numbers."));
    EXPECT_EQ(DocGen::apiEntries.value(QStringLiteral("add")).group, QStringLiteral("*** UNASSIGNED GROUP ***"));
    EXPECT_EQ(DocGen::apiEntries.value(QStringLiteral("strlen")).group, QStringLiteral("Strings"));
    EXPECT_FALSE(DocGen::apiEntries.contains(QStringLiteral("plain")));
    EXPECT_EQ(DocGen::apiGroupOrder, QStringList({"Strings", "Memory"}));
    EXPECT_EQ(DocGen::apiGroups, QStringList({"*** UNASSIGNED GROUP ***", "Strings"}));
    DocGen::apiEntries.clear();
    DocGen::apiGroups.clear();
    DocGen::apiGroupOrder.clear();
}

} // namespace
