/*
 * Runs the XML preprocessor over small documents and compares the rewritten tree and the reported
 * messages with what is expected. A macro table is created first and handed to the document, the
 * text is parsed, and process() then replaces directives by their results, while loadWithMacros()
 * and loadTextWithMacros() do both steps in one call. Later tests cover includes between files,
 * the limits on loops and includes, and the expansion of attributes. The last ones check that the
 * node links stay consistent for random input and when an error is thrown halfway.
 */
#include "SystemMacros.h"
#include "XMLElement.h"
#include "XMLPP2.h"
#include "XMLTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <random>
#include <gtest/gtest.h>

namespace {
// Collects the messages and lets the walk go on, so a test can check both what was reported and
// what became of the tree.
class RecordingPP : public XMLPP2
{
public:
    explicit RecordingPP(SystemMacros *table) : XMLPP2(table) {}
    void reportError(const QString &message) override { messages << message; }
    QStringList messages;
};

// One row of the directive table: a text, the macros it starts with, and the tree and messages it
// must give.
struct PPCase
{
    const char *text;
    // A name without "=" is defined without a value, which is enough for ifdef.
    const char *macros;
    const char *tree;
    // Empty by default, so a row that lists no message also demands that none is reported.
    const char *messages = "";  // joined with "|"
};

class Preprocess : public ::testing::TestWithParam<PPCase>
{
};

TEST_P(Preprocess, RewritesTheTree)
{
    const PPCase &c = GetParam();
    // The document is given the table's address, so the table comes first and is destroyed last.
    SystemMacros table;
    RecordingPP document(&table);
    ASSERT_TRUE(document.parse(c.text)) << c.text;
    MacroMap macros = makeMacroMap(splitStringList(c.macros, false));
    // With false, macros in ordinary attributes stay as written until a directive asks for
    // expansion. A define with expand_macros does so for the siblings after it and their children:
    // in the row that defines E inside g, a and b get "e", while c, outside g, keeps "$(E)".
    document.process(document.root, "", macros, false);
    EXPECT_EQ(describeDocument(document), c.tree) << c.text;
    EXPECT_EQ(document.messages.join("|").toStdString(), c.messages) << c.text;
}

// Loops stop before end. For add='0x1000' and mul='4', i_ap is i*4+0x1000, so i=1 gives 4100; with
// sub='1', i=0 wraps around to 4294967295. Adding 0x80000000 twice would wrap back to 0, yet that
// loop ends after two rounds. A foreach with several lists makes every combination, the last list
// changing fastest, and an empty list gives none. A definition inside an if ends with it, a second
// default replaces the first, and an expression that cannot be evaluated leaves its macro
// undefined.
const PPCase ppCases[] = {
    // Conditions
    {"<r><if CHIP='A,,B'><x/></if><if CHIP='A'><y/></if></r>", "CHIP=B", "r{x}"},
    {"<r><if CHIP='B'><x/></if><ifnot CHIP='A'><y/></ifnot></r>", "", "r{y}"},
    {"<r><if a='1' b='2'><x/></if></r>", "", "r{if a=1 b=2{x}}",
     "XmlPP::processConditionals(): one condition required for <if[not]>"},
    {"<r><ifex><x/></ifex><ifex expression='1'><y/></ifex><ifex expression='2 &gt; 1'><z/></ifex></r>", "",
     "r{ifex{x},z}"},
    {"<r><ifex expression='$(N) == 3'><z/></ifex></r>", "N=3", "r{z}"},
    {"<r><ifdef name='D'><x/></ifdef><ifndef name='D'><y/></ifndef><ifdef><e/></ifdef></r>", "D", "r{x}"},
    // Switch
    {"<r><switch name='M'><case value='a,b'><A/></case><default><D1/></default><default><D2/></default></switch></r>",
     "M=b", "r{A}"},
    {"<r><switch name='M'><case value='a'><A/></case><default><D1/></default><default><D2/></default></switch></r>",
     "M=z", "r{D2}"},
    {"<r><switch name='M'><case value='a'><A/></case></switch><k/></r>", "", "r{k}"},
    // Definitions and scoping
    {"<r><define name='X' value='1'/><if X='1'><define name='Y' value='2'/><a v='$(Y)'/></if>"
     "<ifdef name='Y'><bad/></ifdef><ifdef name='X'><good/></ifdef></r>",
     "", "r{a v=$(Y),good}"},
    {"<r><define name='S' expression='3+4'/><define name='H' hex_expression='255'/><define name='F' expression='x+1'/>"
     "<define expand_macros='Yes' name='Q' value='q'/><a s='$(S)' h='$(H)' f='$(F)' q='$(Q)'/></r>",
     "", "r{a f=$(F) h=0xFF q=q s=7}"},
    {"<r><define value='1'/><define name='N'/></r>", "", "r",
     "XmlPP::processConditionals(): missing name in <define>|"
     "XmlPP::processConditionals(): missing value or expression in <define>"},
    {"<r><g><define name='E' value='e' expand_macros='Yes'/><a v='$(E)'><b v='$(E)'/></a></g><c v='$(E)'/></r>", "",
     "r{g{a v=e{b v=e}},c v=$(E)}"},
    // Loops
    {"<r><for index='i' start='0' end='3' incr='1'><e n='$(i)' a='$(i_alpha)' h='$(i_hex)' o='$(j)'/></for></r>", "",
     "r{e a=A h=0x0 n=0 o=$(j),e a=B h=0x1 n=1 o=$(j),e a=C h=0x2 n=2 o=$(j)}"},
    {"<r><for index='i' start='0' end='2' incr='1' add='0x1000' mul='4'><e p='$(i_ap)' x='$(i_ap_hex)'/></for></r>",
     "", "r{e p=4096 x=0x1000,e p=4100 x=0x1004}"},
    {"<r><for index='i' start='0' end='4' incr='2' sub='1'><e p='$(i_ap)'/></for></r>", "",
     "r{e p=4294967295,e p=1}"},
    {"<r><for index='i' start='5' end='5' incr='1'><e/></for><k/></r>", "", "r{k}"},
    {"<r><for index='i' start='0' end='3'><e/></for></r>", "", "r",
     "XmlPP::processConditionals(): <for index=\"i\" start=\"0\" end=\"32\" incr=\"1\">"},
    {"<r><for index='i' start='0' end='3' incr='0'><e/></for></r>", "", "r",
     "XmlPP::processConditionals(): <for> with incr 0 never ends"},
    {"<r><for index='i' start='0' end='0xFFFFFFFF' incr='0x80000000'><e n='$(i)'/></for></r>", "",
     "r{e n=0,e n=2147483648}"},
    {"<r><for index='i' start='0' end='2' incr='1'><ifex expression='$(i) == 1'><one/></ifex></for></r>", "",
     "r{one}"},
    {"<r><foreach a='1,2' b='x,y'><e a='$(a)' b='$(b)' n='$(FOREACH_COUNT)'/></foreach></r>", "",
     "r{e a=1 b=x n=0,e a=1 b=y n=1,e a=2 b=x n=2,e a=2 b=y n=3}"},
    {"<r><foreach v='P1,P2,Q1' exclude_wildcard='P*'><e v='$(v)'/></foreach></r>", "", "r{e v=Q1}"},
    {"<r><foreach v='A;B' split_by=';' exclude_entries='Z'><e v='$(v)'/></foreach></r>", "", "r{e v=A,e v=B}",
     "XmlPP::processConditionals(): exclude_entries cannot find entry named Z"},
    {"<r><foreach alpha='A,B' value='A,B' exclude_entries='A'><e a='$(alpha)' v='$(value)'/></foreach></r>", "",
     "r{e a=A v=B,e a=B v=B}"},
    {"<r><foreach v='$(L)' expand_macros=''><e v='$(v)'/></foreach><foreach v=''><x/></foreach></r>", "L=m,n",
     "r{e v=m,e v=n}"},
    {"<r><foreach><e n='$(FOREACH_COUNT)'/></foreach></r>", "", "r{e n=0}"},
    // Stored fragments
    {"<r><xmlput name='F'/><xmldef name='F'><a v='$(M)'/></xmldef><xmlput name='F' macros='M=1'/>"
     "<xmlput name='F' macros='M=2' expand_macros=''/></r>",
     "", "r{xmlput name=F,a v=$(M),a v=2}", "XmlPP::processConditionals(): xmlput cannot fine xmldef named F"},
    {"<r><xmldef name='L'><xmlput name='L'/></xmldef><xmlput name='L'/></r>", "", "r{xmlput name=L}",
     "XmlPP::processConditionals(): xmlput of L inside its own xmldef"},
    {"<r><define name='A' value='$(B)'/><define name='B' value='$(A)'/><define expand_macros='Yes' name='N' value=''/>"
     "<e v='$(A)'/><e v='$(A)'/></r>",
     "", "r{e v=$(A),e v=$(A)}", "XmlPP::processConditionals(): macro A refers to itself"},
    // Directives at the root stay, having no parent to take their result.
    {"<if X='1'><a/></if>", "X=1", "if X=1{a}"},
};
INSTANTIATE_TEST_SUITE_P(Cases, Preprocess, ::testing::ValuesIn(ppCases));

// Base for tests that need real files, because includes are resolved by path.
class PreprocessFiles : public ::testing::Test
{
protected:
    QString file(const QString &name, const std::string &text) { return writeTestFile(dir.path(), name, text); }
    // Loads a file and returns its tree in the short notation. One test may call it repeatedly.
    std::string load(const QString &path, const QString &macros = QString(), bool expand = false)
    {
        // Drops the messages of the previous load, so that a test sees those of the latest one
        // only.
        document.messages.clear();
        EXPECT_TRUE(document.loadWithMacros(path, macros, expand));
        return describeDocument(document);
    }

    QTemporaryDir dir;
    // Members are built in the order of declaration and destroyed in reverse, so the table must
    // stand before the document that is given its address.
    SystemMacros table;
    RecordingPP document{&table};
};

TEST_F(PreprocessFiles, IncludesResolveAgainstTheIncludingFile)
{
    file("sub/inner.xml", "<envelope><leaf/></envelope>");
    file("sub/middle.xml", "<m x='1'><include filename='inner.xml'/></m>");
    file("env.xml", "<envelope><e1/><e2/></envelope>");
    // The table's macros are usable in include file names, here for an absolute path.
    table.setMacro("PartsDir", dir.path(), "");
    QString main = file("main.xml",
                        "<r><include filename='sub/middle.xml'/><include filename='env.xml'/>"
                        "<include filename='sub/middle.xml' no_root=''/><include filename='$(PartsDir)/env.xml'/></r>");
    // In turn: middle.xml, whose inner.xml is found beside it in sub; env.xml without its envelope
    // root, which is dropped; middle.xml again with no_root, which drops m; and env.xml through
    // the macro.
    EXPECT_EQ(load(main), "r{m x=1{leaf},e1,e2,leaf,e1,e2}");
    EXPECT_TRUE(document.messages.isEmpty()) << document.messages.join("|").toStdString();
}

TEST_F(PreprocessFiles, IncludeMacrosAndInheritedAttributes)
{
    file("part.xml", "<p n='$(N)' keep='own'><c v='$(N)'/></p>");
    QString main = file("main.xml",
                        "<r><include filename='part.xml' macros='N=1' expand_macros='' inherit_attributes='keep;gone' "
                        "keep='outer'/><include filename='part.xml'/></r>");
    // The include's own keep='outer' replaces the value from the part, while "gone", which the
    // include does not have, adds nothing. The second include brings no macros, so "$(N)" stays.
    EXPECT_EQ(load(main), "r{p keep=outer n=1{c v=1},p keep=own n=$(N){c v=$(N)}}");
    // The N=1 given by the first include wins over the N=7 of the whole load, which reaches only
    // the second include.
    EXPECT_EQ(load(main, "N=7", true), "r{p keep=outer n=1{c v=1},p keep=own n=7{c v=7}}");
}

TEST_F(PreprocessFiles, FailedIncludesAreReportedAndStay)
{
    // Well-formed as far as it goes but without an element, so it is reported as empty rather than
    // with the parser's error.
    file("empty.xml", "<?xml version='1.0'?>");
    file("broken.xml", "<a>\n<b></c>");
    QString main = file("main.xml",
                        "<r><include filename='missing.xml'><kept/></include><include filename='empty.xml'/>"
                        "<include filename='broken.xml' no_root=''><inner/></include><include/></r>");
    // A failed include stays in place with its children. The one with no_root is still dissolved,
    // so its child moves up in its stead.
    EXPECT_EQ(load(main), "r{include filename=missing.xml{kept},include filename=empty.xml,inner,include}");
    const QString prefix = dir.path() + "/";
    EXPECT_EQ(document.messages,
              QStringList({"XmlPP::processConditionals(): error \"couldn't read " + prefix + "missing.xml\" in include file " +
                               prefix + "missing.xml line:0",
                           "XmlPP::processConditionals(): error: include file '" + prefix + "empty.xml' is empty",
                           "XmlPP::processConditionals(): error \"tagName mismatch\" in include file " + prefix +
                               "broken.xml line:2",
                           "XmlPP::processConditionals(): missing filename in <include>"}));
    // A failed include must not take the root of the including document with it.
    EXPECT_STREQ(document.root->tagName, "r");
}

TEST_F(PreprocessFiles, IncludeCyclesEnd)
{
    file("a.xml", "<a><include filename='b.xml'/></a>");
    // The same file is spelled differently here, so comparing the names as written would not
    // detect the cycle.
    file("b.xml", "<b><include filename='./a.xml'/></b>");
    QString self = file("self.xml", "<s><include filename='self.xml'/></s>");
    // The cycle is cut at the include that would open a.xml again, and that element stays in the
    // tree.
    EXPECT_EQ(load(dir.path() + "/a.xml"), "a{b{include filename=./a.xml}}");
    ASSERT_EQ(document.messages.size(), 1);
    EXPECT_TRUE(document.messages[0].contains("includes itself"));
    EXPECT_EQ(load(self), "s{include filename=self.xml}");
    // load() cleared the list, so this counts the second cycle alone.
    EXPECT_EQ(document.messages.size(), 1);
}

TEST_F(PreprocessFiles, IncludesShareOneBudget)
{
    // Each level includes the next one four times, which would take 5461 reads in all: 1 for
    // level0 and then 4, 16 and so on up to 4096 leaves.
    for (int level = 0; level < 6; ++level) {
        std::string text = "<l>";
        // no_root removes the l wrappers on the way down. Level 5 goes without it, since there the
        // root is the leaf that gets counted.
        for (int i = 0; i < 4; ++i)
            text += "<include filename='level" + std::to_string(level + 1) + ".xml'" + (level < 5 ? " no_root=''" : "") +
                    "/>";
        file(QString("level%1.xml").arg(level), text + "</l>");
    }
    file("level6.xml", "<leaf/>");
    const QString main = file("main.xml", "<r><include filename='level0.xml' no_root=''/></r>");
    // The first two reads open level0 and one level1, and 998 remain. A complete level2 branch
    // costs 341 reads and yields 256 leaves, so two of them give 512 and leave 316 reads. Those
    // bring 192, 32 and 12 more from ever smaller branches, and the last read opens a level5 file
    // whose leaves are no longer read.
    const std::string loaded = load(main);
    // Read depth first: 1000 reads, of which 748 reach the leaves.
    EXPECT_EQ(QString::fromStdString(loaded).count("leaf"), 748);
    // The limit is reported once, although several includes go unread after it.
    ASSERT_EQ(document.messages.size(), 1);
    EXPECT_TRUE(document.messages[0].contains("not read: more than 1000 includes"));
}

TEST_F(PreprocessFiles, RootIncludeBecomesTheRoot)
{
    // The if shows that the included tree is preprocessed too, with the macros given to the load.
    file("real.xml", "<?xml version='1.1'?><!DOCTYPE Real><real><if X='1'><x/></if></real>");
    QString main = file("main.xml", "<?xml version='1.0'?><include filename='real.xml'/>");
    EXPECT_EQ(load(main, "X=1"), "real{x}");
    // The included file takes the place of the whole document, so version and document type come
    // from it as well.
    EXPECT_STREQ(document.version, "1.1");
    EXPECT_STREQ(document.docType, "Real");
}

TEST_F(PreprocessFiles, InnerIncludeKeepsTheDocumentHeader)
{
    file("part.xml", "<?xml version='1.1' encoding='ISO-8859-1'?><!DOCTYPE Part_File><p/>");
    QString main = file("main.xml", "<?xml version='1.0'?><!DOCTYPE Main_File><m><include filename='part.xml'/></m>");
    EXPECT_EQ(load(main), "m{p}");
    EXPECT_STREQ(document.version, "1.0");
    EXPECT_STREQ(document.docType, "Main_File");
    // The main file names no encoding, and the one in the part must not fill the gap.
    EXPECT_EQ(document.encoding, nullptr);
}

TEST_F(PreprocessFiles, LoadFailureReturnsFalse)
{
    EXPECT_FALSE(document.loadWithMacros(dir.path() + "/none.xml", "", false));
    // A main file that cannot be read is signalled by the return value alone, without a call to
    // reportError().
    EXPECT_TRUE(document.messages.isEmpty());
}

// Text handed over as a string keeps every character, inside and beyond Latin-1, and macros expand
// inside such text.
TEST(XMLPP2, TextKeepsItsCharactersBeyondLatin1)
{
    SystemMacros table;
    RecordingPP document(&table);
    // Holds one character inside Latin-1, several beyond it and a macro whose value is also beyond
    // it, so a detour through an 8-bit encoding at any step would show.
    const QString description = QStringLiteral("10 \u00b5s \u2192 \u4f60\u597d $(Who)");
    ASSERT_TRUE(document.loadTextWithMacros(QStringLiteral("<r><e d='%1'/></r>").arg(description),
                                            QStringLiteral("Who=\u4e16\u754c"), true));
    ASSERT_TRUE(document.root && document.root->firstChild);
    // The cast gives null for a node of another kind, which the next line turns into a failure.
    const auto *element = dynamic_cast<XMLElement *>(document.root->firstChild);
    ASSERT_TRUE(element);
    // Attributes are stored as UTF-8 bytes, so they are decoded that way before comparing.
    EXPECT_EQ(QString::fromUtf8(element->attribute("d")).toStdString(),
              QStringLiteral("10 \u00b5s \u2192 \u4f60\u597d \u4e16\u754c").toStdString());
}

// A document class that makes its own elements sees the chosen children go in behind the place
// of the directive as one chain, through the node's own insert operation.
class ChainCountingElement : public XMLElement
{
public:
    using XMLElement::XMLElement;
    // Counts calls, not nodes: a chain of any length adds one.
    void insertChild(XMLNode *after, XMLNode *node) override
    {
        ++chainsInserted;
        XMLElement::insertChild(after, node);
    }
    int chainsInserted = 0;
};

class ChainCountingPP : public RecordingPP
{
public:
    using RecordingPP::RecordingPP;
    // The parser makes its elements through this function, so the root and its children are of the
    // counting type.
    XMLElement *createElement(const char *tag) override { return new ChainCountingElement(tag); }
};

TEST(XMLPP2, SplicedChildrenGoInAsOneChainThroughTheParentsInsert)
{
    SystemMacros table;
    ChainCountingPP document(&table);
    ASSERT_TRUE(document.loadTextWithMacros(QStringLiteral("<r><a/><if M='1'><x/><y/></if><z/></r>"),
                                            QStringLiteral("M=1"), false));
    EXPECT_EQ(describeDocument(document), "r{a,x,y,z}");
    // The if yields both x and y, yet one call is counted, so they went in together. The cast is
    // valid because createElement() made the root.
    EXPECT_EQ(static_cast<ChainCountingElement *>(document.root)->chainsInserted, 1);
    for (XMLNode *child = document.root->firstChild; child; child = child->nextSibling)
        EXPECT_EQ(child->parent, document.root);
    // z was the last child before the splice and must still end the list.
    EXPECT_EQ(document.root->lastChild->nextSibling, nullptr);
    EXPECT_STREQ(static_cast<XMLElement *>(document.root->lastChild)->tagName, "z");
}

TEST(XMLPP2, LoopsShareABudgetOfCopies)
{
    SystemMacros table;
    RecordingPP document(&table);
    // Well below the 0x10000 * 0x10000 copies that the two nested loops ask for.
    document.loopCopyLimit = 5000;
    ASSERT_TRUE(document.parse("<r><for index='i' start='0' end='0x10000' incr='1'>"
                               "<for index='j' start='0' end='0x10000' incr='1'><e/></for></for></r>"));
    MacroMap macros;
    document.process(document.root, "", macros, false);
    int copies = 0;
    for (XMLNode *child = document.root->firstChild; child; child = child->nextSibling)
        ++copies;
    // Copies of the inner loop element use up the limit as well, so the number of e elements that
    // remain may be smaller.
    EXPECT_LE(copies, 5000);
    EXPECT_EQ(document.messages, QStringList{"XmlPP::processConditionals(): loops stopped after creating 5000 elements"});
}

TEST(XMLPP2, CloneAndExpandAttributes)
{
    SystemMacros table;
    RecordingPP document(&table);
    ASSERT_TRUE(document.parse("<a v='$(A)' w='$(B)' n='plain'><b v='$(A)'/></a>"));
    // "$(A)" is replaced in the element and in its child, while "$(B)", which has no value here,
    // stays as written.
    XMLElement *copy = document.copyWithExpandedAttributes(document.root, {{"A", "1"}, {"HostDLL", "x"}});
    EXPECT_EQ(describe(copy), "a n=plain v=1 w=$(B){b v=1}");
    // The copy stands outside the document, so the test deletes it.
    EXPECT_EQ(copy->parent, nullptr);
    delete copy;
    // This call works in place and on the one element: the child keeps "$(A)". B is defined as
    // empty, so w becomes empty instead of staying a reference.
    document.expandAttributeMacros(document.root, {{"B", ""}});
    EXPECT_EQ(describe(document.root), "a n=plain v=$(A) w={b v=$(A)}");
    // Macro values beyond Latin-1 arrive intact in both, as the file's own UTF-8.
    const MacroMap wide{{"A", QString::fromUtf8("\xce\xa9")}};
    document.expandAttributeMacros(document.root, wide);
    EXPECT_STREQ(document.root->attribute("v"), "\xce\xa9");
    copy = document.copyWithExpandedAttributes(dynamic_cast<XMLElement *>(document.root->firstChild), wide);
    EXPECT_STREQ(copy->attribute("v"), "\xce\xa9");
    delete copy;
}
}

namespace {
// Random mixes of directives, to check that every combination leaves a sound tree behind.
std::string randomDirectives(std::mt19937 &random, int depth)
{
    // Paired with closings by position: each opening must have its end tag at the same index
    // there.
    static const char *const openings[] = {
        "<if M='1,2'>", "<ifnot M='2'>", "<ifdef name='M'>", "<ifndef name='N'>", "<ifex expression='$(M) &lt; 2'>",
        "<switch name='M'><case value='1'>", "<for index='i' start='0' end='3' incr='1'>",
        "<foreach v='a,b' exclude_wildcard='b'>", "<xmldef name='D'>", "<xmlput name='D'>", "<e a='$(i)$(v)'>",
        "<include filename='nowhere.xml' no_root=''>", "<define name='M' value='2'>", "<define name='i'>",
        "<if a='1' b='2'>", "<envelope>"};
    // The end of the switch also supplies a default, so that branch occurs whenever M is not 1.
    static const char *const closings[] = {"</if>", "</ifnot>", "</ifdef>", "</ifndef>", "</ifex>",
                                           "</case><default><d/></default></switch>", "</for>", "</foreach>",
                                           "</xmldef>", "</xmlput>", "</e>", "</include>", "</define>",
                                           "</define>", "</if>", "</envelope>"};
    std::string text;
    // Zero to three directives side by side. Starting from depth 4 there are five levels, so at
    // most 3^5 = 243 innermost leaves.
    for (int count = int(random() % 4); count > 0; --count) {
        // The plain remainder gives the same choice with every standard library, which the
        // library's distributions do not promise.
        size_t which = random() % (sizeof openings / sizeof *openings);
        text += openings[which];
        if (depth > 0)
            text += randomDirectives(random, depth - 1);
        else
            text += "<leaf/>";
        text += closings[which];
    }
    return text;
}
}

TEST(XMLPP2, RandomDirectiveMixesLeaveASoundTree)
{
    // With a fixed seed the 300 texts are the same in each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        SystemMacros table;
        RecordingPP document(&table);
        std::string text = "<r>" + randomDirectives(random, 4) + "</r>";
        ASSERT_TRUE(document.parse(text.c_str())) << text;
        MacroMap macros{{"M", "1"}};
        // Even rounds expand macros in attributes, odd ones leave them.
        document.process(document.root, "", macros, round % 2 == 0);
        ASSERT_NE(document.root, nullptr);
        // Every node's parent link and lastChild agree with the lists.
        std::vector<XMLNode *> pending{document.root};
        // Uses a list of pending nodes in place of recursion and visits the nodes reachable from
        // the root.
        while (!pending.empty()) {
            XMLNode *node = pending.back();
            pending.pop_back();
            XMLNode *last = nullptr;
            for (XMLNode *child = node->firstChild; child; child = child->nextSibling) {
                ASSERT_EQ(child->parent, node) << text;
                pending.push_back(child);
                last = child;
            }
            // For a node without children both sides must be null.
            ASSERT_EQ(node->lastChild, last) << text;
        }
    }
}

namespace {
// A preprocessor whose errors end the walk, as the command-line tools' do.
class ThrowingPP : public XMLPP2
{
public:
    explicit ThrowingPP(SystemMacros *table) : XMLPP2(table) {}
    // The exception leaves process() in the middle of its work, so the tree has to be consistent
    // at every point where a message can be reported.
    void reportError(const QString &message) override { throw std::runtime_error(message.toStdString()); }
};

// An error thrown in the middle of the walk leaves every node in the document, which frees them:
// the element being handled, the ones not yet reached and an included tree.
TEST(XMLPP2, AnErrorThrownMidWalkLeavesEveryNodeInTheDocument)
{
    QTemporaryDir dir;
    const QString part = dir.filePath("part.xml");
    QFile partFile(part);
    ASSERT_TRUE(partFile.open(QIODevice::WriteOnly));
    // The include without a filename raises the error, so it occurs inside the included tree and
    // after q was handled.
    partFile.write("<p><q/><include/></p>");
    // Writes out the buffered bytes before the preprocessor reads the file.
    partFile.close();
    // The tree is the state at the moment of the throw. The ifdef still holds its children, an
    // include inside r is still itself, and an include at the root has already been replaced by p.
    // The xmldef has left the tree by then, and the xmlput, whose content failed, stays.
    const struct {
        const char *text;
        const char *tree;
    } cases[] = {
        {"<r><a/><ifdef name='X'><define value='1'/><c/></ifdef><b/></r>", "r{a,ifdef name=X{define value=1,c},b}"},
        {"<r><include filename='part.xml'/><z/></r>", "r{include filename=part.xml,z}"},
        {"<include filename='part.xml'/>", "p{q,include}"},
        {"<r><xmldef name='d'><e><include/></e></xmldef><xmlput name='d'/></r>", "r{xmlput name=d}"},
    };
    for (const auto &c : cases) {
        SystemMacros table;
        ThrowingPP document(&table);
        ASSERT_TRUE(document.parse(c.text)) << c.text;
        MacroMap macros = makeMacroMap(QStringList{"X"});
        // The path passed in fixes the folder in which part.xml is looked up.
        EXPECT_THROW(document.process(document.root, part, macros, false), std::runtime_error) << c.text;
        // Walking the tree after the throw shows that its links still hold; the document then
        // frees it at the end of the round.
        EXPECT_EQ(describeDocument(document), c.tree) << c.text;
    }
}
} // namespace
