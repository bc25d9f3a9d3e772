/*
 * Checks the XML document classes from parsing to writing. Tables of texts are parsed and the
 * trees compared in the short notation of describe(), or written again and compared character by
 * character. Other tests change node lists and attributes directly, where the caller has to keep
 * track of links and ownership. The last group goes through files: saving, loading again, writing
 * large documents in pieces and reporting failures through errorText and errorLine.
 */
#include "QXMLDocument.h"
#include "XMLElement.h"
#include "XMLParser.h"
#include "XMLTestSupport.h"
#include "XMLTextNode.h"
#include "XMLWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {
// One row of the parser table: a text, the setting it is parsed with and the outcome.
struct ParseCase
{
    const char *text;
    // Decides whether text between tags becomes nodes. When it does, empty stretches count too:
    // "<a><b/></a>" gives "a{[],b,[]}" with it and "a{b}" without.
    bool keepText;
    bool ok;
    // Children stand in braces, texts in square brackets, comments as "<! ...>" and CDATA sections
    // as "<C...>".
    const char *tree;  // describe() of the root, or the error text when !ok
};

class XMLParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(XMLParse, GivesTreeOrError)
{
    const ParseCase &c = GetParam();
    // The setting goes in through the constructor, before the text is parsed.
    XMLDocument document(c.keepText);
    EXPECT_EQ(document.parse(c.text), c.ok) << c.text;
    // Rows that must fail compare the error text instead of a tree, so a failure for the wrong
    // reason is noticed too.
    EXPECT_EQ(c.ok ? describeDocument(document) : std::string(document.errorText), c.tree) << c.text;
}

// References up to 255 give one byte and larger ones UTF-8, so "&#256;" becomes the two bytes C4
// 80. Unknown or incomplete references such as "&nbsp;" and "&#12a" stay as written. The line end
// "\r\n" is read as "\n", a processing instruction leaves no node but splits the text around it,
// and a ">" inside a quoted entity value does not end the document type. CDATA sections become
// nodes even when text is dropped.
const ParseCase parseCases[] = {
    {"<a><b/></a>", true, true, "a{[],b,[]}"},
    {"<a><b/></a>", false, true, "a{b}"},
    {"<?xml version='1.0'?><!-- c --><a/><!-- d -->\n", true, true, "a"},
    {"<abc></abd>", false, false, "tagName mismatch"},
    {"<a v='&#x41;&#x4A;&#X41;&#65;&amp;&lt;&gt;&quot;&apos;'/>", false, true, "a v=AJAA&<>\"'"},
    {"<a v='&nbsp;&amp &#12a'/>", false, true, "a v=&nbsp;&amp &#12a"},
    {"<a v='&#256;'/>", false, true, "a v=\xC4\x80"},
    {"<a><!-- a -- b --></a>", true, true, "a{[],<! a -- b >,[]}"},
    {"<a><![CDATA[x<y]]></a>", false, true, "a{<Cx<y>}"},
    {"<a>x\r\ny &amp; z</a>", true, true, "a{[x\ny & z]}"},
    {"<a b='1' c=\"0\"/>", false, true, "a b=1 c=0"},
    {"<!DOCTYPE x [<!ENTITY e 'v>'>]><a/>", false, true, "a"},
    {"<!DOCTYPE x SYSTEM \"x.dtd\"><a/>", false, true, "a"},
    {"<a><?pi data?></a>", true, true, "a{[],[]}"},
    // A text that is not well-formed is an error saying what was wrong, never a partial tree.
    {"", false, false, "no root element"},
    {"<?xml version='1.0'?><!-- c -->", false, false, "no root element"},
    {"<a><b/>", false, false, "element <a> is not closed"},
    {"<a><b>unclosed</a>", false, false, "tagName mismatch"},
    {"<abc></ab>", false, false, "tagName mismatch"},
    {"<a></></a>", false, false, "an end tag without a name"},
    {"</a>", false, false, "end tag </a> without a start tag"},
    {"<a/><b/>", false, false, "a second element after the root element"},
    {"<a/>text", false, false, "text after the root element"},
    {"text<a/>", false, false, "text before the root element"},
    {"\xEF\xBB\xBF<a/>", false, false, "text before the root element"},
    {"<a b='1' b='2'/>", false, false, "attribute b appears twice in <a>"},
    {"<a x y='2'/>", false, false, "attribute x of <a> has no value"},
    {"<a x=v/>", false, false, "the value of attribute x of <a> is not quoted"},
    {"<a x=1>", false, false, "the value of attribute x of <a> is not quoted"},
    {"<a.b/>", false, false, "bad tagName"},
    {"< a/>", false, false, "bad tagName"},
    {"<a/b>", false, false, "bad tagName"},
    {"<a b='unterminated", false, false, "the text ends inside the value of attribute b of <a>"},
    {"<a b='1'", false, false, "the text ends inside the start tag <a>"},
    {"<a><!-- unterminated", false, false, "the text ends inside a comment"},
    {"<a><![CDATA[x", false, false, "the text ends inside a CDATA section"},
    {"<![CDATA[top]]><a/>", false, false, "a CDATA section outside the root element"},
    {"<a>x<!-y</a>", false, false, "markup \"<!\" that is no comment, CDATA section or document type before the root element"},
    {"<?xml version=1.0?><a/>", false, false, "a value of the XML declaration is not quoted"},
    {"<?xml version='1.0'><a/>", false, false, "the XML declaration is not closed by \"?>\""},
    {"<a><?pi data</a>", false, false, "the text ends inside a processing instruction"},
    {"<a></a >x", false, false, "text after the root element"},
    {"<a></a", false, false, "end tag </a> is not closed by \">\""},
};
// Turns each row into a test of its own, so one failing text does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, XMLParse, ::testing::ValuesIn(parseCases));

TEST(XMLDocument, LineNumbersCountNewlinesBeforeTheNode)
{
    // Errors name the line from 1, a leading newline counted; nodes count from 0.
    const struct { const char *text; int line; } errors[] = {
        {"<a></b>", 1},
        {"<a>\n<b>\n<c/>\n\n</d>", 5},
        {"\n<a>\n<b/>\n\n  <c>\n</d>", 6},
    };
    for (const auto &e : errors) {
        XMLDocument failed;
        ASSERT_FALSE(failed.parse(e.text)) << e.text;
        EXPECT_EQ(failed.errorLine, e.line) << e.text;
    }
    // Text is kept here, so the children of a run text, b, text, c, and c is reached over three
    // sibling links.
    XMLDocument counted(true);
    ASSERT_TRUE(counted.parse("\n<a>\n<b/>\n\n  <c/></a>"));
    XMLNode *a = counted.root;
    EXPECT_EQ(a->line, 1);
    EXPECT_EQ(a->firstChild->line, 2);                                     // text after <a>, from its newline
    EXPECT_EQ(a->firstChild->nextSibling->line, 2);                        // <b/>
    EXPECT_EQ(a->firstChild->nextSibling->nextSibling->nextSibling->line, 4);  // <c/>
}

TEST(XMLDocument, DeclarationAndDocumentType)
{
    XMLDocument document;
    ASSERT_TRUE(document.parse("<?xml version=\"1.0\" encoding='UTF-8' standalone='no'?>\n<!DOCTYPE Map>\n<r/>"));
    EXPECT_STREQ(document.version, "1.0");
    EXPECT_STREQ(document.encoding, "UTF-8");
    EXPECT_STREQ(document.docType, "Map");
    // The values come back in double quotes whatever quotes they were read with, and the
    // standalone value, though accepted by the parser, is not written.
    EXPECT_EQ(writeToString(document, 2, 0), "<?xml  version=\"1.0\" encoding=\"UTF-8\" ?>\n<!DOCTYPE Map>\n<r/>\n");
}

TEST(XMLDocument, NestingDepthIsBounded)
{
    // The elements are never closed. Reaching the end of this text would give a different error,
    // so the expected message shows that the depth is checked while tags are still being opened.
    std::string deep;
    for (size_t i = 0; i < XMLParser::kMaxDepth + 1; ++i)
        deep += "<a>";
    XMLDocument document;
    EXPECT_FALSE(document.parse(deep.c_str()));
    EXPECT_STREQ(document.errorText, "elements nested too deeply");
    // Exactly kMaxDepth levels are allowed. The same document object is used again after its
    // failed parse.
    std::string allowed;
    for (size_t i = 0; i < XMLParser::kMaxDepth; ++i)
        allowed += "<a>";
    for (size_t i = 0; i < XMLParser::kMaxDepth; ++i)
        allowed += "</a>";
    EXPECT_TRUE(document.parse(allowed.c_str()));
    delete document.root;
    // The tree has just been deleted by hand, so the pointer is cleared to keep the document from
    // freeing it a second time.
    document.root = nullptr;
}

// One row of the writer table: the text is parsed and must come out as given in written.
struct WriteCase
{
    const char *text;
    // Spaces for each level; 0 also drops the line breaks, so the whole document comes out on one
    // line.
    int indent;
    // The longest line wanted, with 0 for no limit. A tag that would be longer gets one line for
    // each attribute, but a single attribute stays beside its tag however long it is.
    int width;
    const char *written;
    // Comes last and has a default, so rows that do not care about text can leave it out.
    bool keepText = false;
};

class XMLWrite : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(XMLWrite, UsesTheFixedLayout)
{
    const WriteCase &c = GetParam();
    XMLDocument document(c.keepText);
    ASSERT_TRUE(document.parse(c.text));
    EXPECT_EQ(writeToString(document, c.indent, c.width), c.written);
}

// An element with attributes ends in " />", one without in "/>". Children beside text stay on the
// line, since added whitespace would change that text. In the row with stray bytes, "&#xc3;&#xa9;"
// is read as two bytes that together form one valid character and is written as that character.
// The lone C3 and the bytes ED A0 80, which encode a surrogate and are no valid UTF-8, become
// references byte by byte.
const WriteCase writeCases[] = {
    {"<a><b x='1'/><c/></a>", 2, 0, "<a>\n  <b x=\"1\" />\n  <c/>\n</a>\n"},
    {"<a><b x='1'/><c/></a>", 0, 0, "<a><b x=\"1\" /><c/></a>"},
    {"<a>t&amp;\"</a>", 2, 0, "<a>t&amp;&quot;</a>\n", true},
    {"<a v='l1&#xa;l2\te&#233;'/>", 2, 0, "<a v=\"l1&#xa;l2&#x9;e&#xe9;\" />\n"},
    // Whole UTF-8 characters are written as they are; stray bytes and byte references still
    // become references, and those written that way before read back to the same bytes.
    {"<a v='caf\xc3\xa9 &#xc3;&#xa9; \xc3 \xed\xa0\x80 \xf0\x9f\x98\x80'>\xe2\x82\xac</a>", 2, 0,
     "<a v=\"caf\xc3\xa9 \xc3\xa9 &#xc3; &#xed;&#xa0;&#x80; \xf0\x9f\x98\x80\">\xe2\x82\xac</a>\n", true},
    {"<r><e name='abcdefghij' value='0123456789'/></r>", 2, 30,
     "<r>\n  <e\n    name=\"abcdefghij\"\n    value=\"0123456789\" />\n</r>\n"},
    {"<r><e only='abcdefghijabcdefghijabcdefghijabcdefghij'/></r>", 2, 10,
     "<r>\n  <e only=\"abcdefghijabcdefghijabcdefghijabcdefghij\" />\n</r>\n"},
    {"<p>Hello <b>bold</b> world</p>", 2, 0, "<p>Hello <b>bold</b> world</p>\n", true},
    {"<a><![CDATA[d]]><b/></a>", 2, 0, "<a>\n  <![CDATA[d]]>  <b/>\n</a>\n"},
};
INSTANTIATE_TEST_SUITE_P(Cases, XMLWrite, ::testing::ValuesIn(writeCases));

TEST(XMLDocument, NodeListOperations)
{
    XMLElement parent("p");
    // These nodes live on the heap because the list that holds them in the end deletes them.
    auto *a = new XMLElement("a"), *b = new XMLElement("b"), *c = new XMLElement("c");
    parent.appendChild(a);
    parent.prependChild(b);
    EXPECT_EQ(describe(&parent), "p{b,a}");
    parent.removeChild(b);
    EXPECT_EQ(parent.lastChild, a);
    // The caller has to clear stale links before using the node again.
    EXPECT_EQ(b->parent, &parent);  // removal leaves the node's links
    // b still points at a from its first stay in the list. The link is cut so that b goes in as a
    // single node instead of as a chain that leads back to a.
    b->nextSibling = nullptr;
    parent.replaceChild(a, b);
    EXPECT_EQ(describe(&parent), "p{b}");
    // The replaced node belongs to the caller again, since the list no longer holds it.
    delete a;
    // A chain is inserted behind the given child; a foreign "after" appends it.
    auto *d = new XMLElement("d");
    // Linking c to d by hand makes a chain, and one insertChild call takes in both and moves
    // lastChild to d.
    c->nextSibling = d;
    parent.insertChild(b, c);
    EXPECT_EQ(describe(&parent), "p{b,c,d}");
    EXPECT_EQ(parent.lastChild, d);
    XMLElement stranger("s");
    auto *e = new XMLElement("e");
    parent.insertChild(&stranger, e);
    EXPECT_EQ(describe(&parent), "p{b,c,d,e}");
    // Replacing a node that is not a child appends the new one without adopting foreign links.
    auto *f = new XMLElement("f");
    parent.replaceChild(&stranger, f);
    EXPECT_EQ(describe(&parent), "p{b,c,d,e,f}");
    EXPECT_EQ(f->nextSibling, nullptr);
    // Within the list the chain takes the following siblings; an empty list becomes the chain.
    auto *g = new XMLElement("g"), *h = new XMLElement("h");
    g->nextSibling = h;
    // The chain lands in the middle: h is linked on to c, lastChild stays f, and the parent is set
    // on the second node of the chain as well as the first.
    parent.insertChild(b, g);
    EXPECT_EQ(describe(&parent), "p{b,g,h,c,d,e,f}");
    EXPECT_EQ(parent.lastChild, f);
    EXPECT_EQ(h->parent, &parent);
    XMLElement empty("q");
    // g keeps its link to h after the removal, which is the chain wanted below. The link from h to
    // c must be cut, or c and what follows it would be drawn into the other list.
    parent.removeChild(g);
    h->nextSibling = nullptr;
    parent.removeChild(h);
    // With no node to insert behind and no children yet, the chain becomes the whole list and h
    // its last child.
    empty.insertChild(nullptr, g);
    EXPECT_EQ(describe(&empty), "q{g,h}");
    EXPECT_EQ(empty.lastChild, h);
}

TEST(XMLDocument, AttributesAndImport)
{
    XMLElement source("s");
    source.setAttribute("z", "1");
    // A null value is kept as an attribute of its own, distinct from a missing one, and shows up
    // as "(null)".
    source.setAttribute("a", nullptr);
    source.setAttribute("m", "2");
    const char *stored = source.attribute("m");
    source.setAttribute("m", "2");
    // Compares addresses, not characters: pointers obtained earlier stay valid when the same value
    // is set again.
    EXPECT_EQ(source.attribute("m"), stored);  // an equal value is not replaced
    EXPECT_EQ(describe(&source), "s a=(null) m=2 z=1");
    XMLElement target("t");
    target.setAttribute("only", "x");
    target.setAttribute("z", "old");
    source.copyAttributes(&target);
    // Copying replaces z, adds a and m, and leaves the attribute that only the target has.
    EXPECT_EQ(describe(&target), "t a=(null) m=2 only=x z=1");

    source.appendChild(new XMLData("text"));
    source.appendChild(new XMLComment("c"));
    XMLDocument other;
    // The copy takes the attributes and the children with it and leaves the source as it was.
    XMLNode *copy = other.importNode(&source, nullptr);
    EXPECT_EQ(describe(copy), describe(&source));
    // The copy was not read from a text, so it has no line number.
    EXPECT_EQ(copy->line, -1);
    // The copy was not put into any list, so the caller has to delete it.
    delete copy;
}

TEST(XMLDocument, FilesRoundTripAndXmllintAcceptsThem)
{
    QTemporaryDir dir;
    const char *text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE Board_Memory_Definition_File>\n"
        "<Root name=\"r&amp;d\" note=\"line1&#xa;line2 &lt;x&gt; caf\xC3\xA9\">\n"
        "  <MemorySegment name=\"FLASH\" start=\"0x00000000\" size=\"0x80000\" access=\"ReadOnly\" />\n"
        "  <Group><Empty/><Quote q='&quot;'/></Group>\n"
        "</Root>\n";
    // Runs the whole round trip with text dropped and with text kept, each time without a line
    // limit and with one of 40.
    for (int keepText = 0; keepText < 2; ++keepText) {
        for (int width : {0, 40}) {
            QXMLDocument first(keepText);
            ASSERT_TRUE(first.parse(text));
            QString path = dir.path() + "/out.xml";
            ASSERT_TRUE(first.save(path, 2, width));
            EXPECT_TRUE(xmllintAccepts(path));
            QXMLDocument second(keepText);
            ASSERT_TRUE(second.load(path));
            // With text kept, the whitespace between tags belongs to the tree and the written
            // layout can alter it. The first reading is therefore compared only when text is
            // dropped.
            if (!keepText) {
                EXPECT_EQ(describeDocument(second), describeDocument(first));
            }
            EXPECT_STREQ(second.docType, "Board_Memory_Definition_File");
            ASSERT_TRUE(second.save(path, 2, width));
            QXMLDocument third(keepText);
            ASSERT_TRUE(third.load(path));
            // Once a file has the writer's own layout, saving and loading it again must change
            // nothing, whichever setting is used.
            EXPECT_EQ(describeDocument(third), describeDocument(second));
        }
    }
}

// A document of several megabytes is written in pieces, which together are its text; a sink that
// fails is told nothing more, and the save reports it.
TEST(XMLDocument, LargeDocumentsAreWrittenInPiecesThatMakeTheirText)
{
    QXMLDocument document;
    XMLElement *root = document.createElement("solution");
    document.root = root;
    for (int i = 0; i < 20000; ++i) {
        XMLElement *file = document.createElement("file");
        file->setAttribute("file_name", ("src/module" + std::to_string(i) + ".c").c_str());
        // Each options value holds 200 letters and three characters that grow to 15 when escaped.
        // 20000 such values alone make about 4.3 million bytes, enough for the size asserted
        // below.
        file->setAttribute("options", std::string(200, char('a' + i % 26)).append("&\"<").c_str());
        root->appendChild(file);
    }
    const std::string whole = XMLWriter(2, 75).text(document);
    // Below this size the document could fit into few pieces, and the count of pieces further down
    // would prove little.
    ASSERT_GT(whole.size(), size_t(4) << 20);
    std::string joined;
    int pieces = 0;
    // The sink appends each piece and asks for more by returning true.
    EXPECT_TRUE(XMLWriter(2, 75).write(document, [&](const char *bytes, size_t count) {
        joined.append(bytes, count);
        ++pieces;
        return true;
    }));
    EXPECT_EQ(joined, whole);
    EXPECT_GT(pieces, 3);
    pieces = 0;
    // The sink accepts the first piece and refuses the second. A count of exactly 2 shows that it
    // was not called again afterwards.
    EXPECT_FALSE(XMLWriter(2, 75).write(document, [&](const char *, size_t) { return ++pieces < 2; }));
    EXPECT_EQ(pieces, 2);

    QTemporaryDir dir;
    ASSERT_TRUE(document.save(dir.path() + "/large.xml", 2, 75));
    QFile saved(dir.path() + "/large.xml");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Comparing inside EXPECT_TRUE reports a mismatch as false, where EXPECT_EQ would print
    // several megabytes.
    EXPECT_TRUE(saved.readAll().toStdString() == whole);
}

TEST(XMLDocument, LoadAndSaveFailures)
{
    QTemporaryDir dir;
    QXMLDocument document;
    EXPECT_FALSE(document.load(dir.path() + "/missing.xml"));
    EXPECT_EQ(std::string(document.errorText), "couldn't read " + (dir.path() + "/missing.xml").toStdString());
    EXPECT_EQ(document.errorLine, 0);
    // A directory exists but cannot be read as a file, and it gives the same error as a missing
    // file.
    EXPECT_FALSE(document.load(dir.path()));
    EXPECT_EQ(std::string(document.errorText), "couldn't read " + dir.path().toStdString());
    // A failed save has no line to name, so the number set here must still be there afterwards.
    document.errorLine = 7;
    EXPECT_FALSE(document.save(dir.path() + "/no/such/dir/x.xml", 2, 0));
    EXPECT_EQ(std::string(document.errorText), "couldn't write " + (dir.path() + "/no/such/dir/x.xml").toStdString());
    EXPECT_EQ(document.errorLine, 7);

    // A byte-order mark is skipped by load; the old file survives until the new one is complete.
    QString path = writeTestFile(dir.path(), "bom.xml", "\xEF\xBB\xBF<a x='1'/>");
    ASSERT_TRUE(document.load(path));
    EXPECT_EQ(describeDocument(document), "a x=1");
    EXPECT_TRUE(document.save(path, 2, 0));
    // The single entry shows that the save left no temporary file beside the finished one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"bom.xml"});
}

TEST(XMLDocument, ParsesTheRegisterDescriptions)
{
    QDir svd(QUENMARK_SOURCE_DIR "/../../shared/testdata/svd");
    // The second folder is a fallback for when the first does not exist.
    if (!svd.exists())
        svd.setPath("/work/shared/testdata/svd");
    const QStringList files = svd.entryList({"*.svd"});
    // Without this check an empty folder would make the loop run zero times and the test pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QXMLDocument document(true);
        EXPECT_TRUE(document.load(svd.filePath(name))) << name.toStdString() << ": " << document.errorText;
        // Ends the test here, because the next line reads through the root pointer.
        ASSERT_NE(document.root, nullptr);
        // "device" is the root element of the SVD format.
        EXPECT_STREQ(document.root->tagName, "device");
    }
}
}
