/*
 * Runs the preprocessor over small in-memory documents and compares the resulting XML, the
 * variables left behind and the log lines written. The fixture gives each test a temporary folder,
 * a macro table and one processor object, and marks the end of the program-wide log before the
 * test starts. Documents go through one helper that names them as if they lay in that folder, so
 * relative includes find the files a test has written there. Variables set or defined in a test
 * stay in the processor for later documents of the same test, so the order of statements matters.
 */
#include "BuiltinVariables.h"
#include "Logging.h"
#include "SystemMacros.h"
#include "XMLTestSupport.h"
#include "XmlPP.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <ProcessLogFile.h>
#include <gtest/gtest.h>

namespace {

// The log goes to a file for the whole test program, so that messages can be checked.
ProcessLogFile logFile(QStringLiteral("xmlpp"));

// Wraps one processor with the folder and macros it works on. All log checks look at the text
// since the mark, so earlier tests in the same program cannot satisfy or spoil them.
class XmlPPTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setLogMask(3);
        // The mark is taken last, after the mask is set, so newLog() returns only what the test
        // body causes.
        logStart = logFile.end();
    }

    // The log lines written since the test began.
    QString newLog() const { return logFile.since(logStart); }

    // Returns the path from writeTestFile(), which tests pass on as the name of a main document or
    // a file to load.
    QString file(const QString &name, const std::string &text)
    {
        return writeTestFile(dir.path(), name, text);
    }

    // The processed document as one line, without the XML declaration.
    QString process(const QString &text, bool expand = false, const QString &fileName = QString())
    {
        // The reader's message is shown only when the call fails. The check does not stop the
        // test, so the document is still serialised and compared afterwards.
        QString message;
        int line = 0;
        int column = 0;
        EXPECT_TRUE(pp.setContent(text, expand, &message, &line, &column,
                                  fileName.isEmpty() ? dir.filePath("main.xml") : fileName))
            << message.toStdString();
        return pp.document.toString(-1);
    }

    QTemporaryDir dir;
    // Declared before the processor, which takes its address: members are built in this order and
    // destroyed in reverse, so the pointer holds for the processor's whole life.
    SystemMacros macros;
    XmlPP pp{&macros};
    qint64 logStart = 0;
};

} // namespace

TEST_F(XmlPPTest, ConditionalsAndSwitch)
{
    // The processor is shared by all rows below, so CHIP is B in each of them.
    pp.setVariable("CHIP", "B");
    // The rows fix the matching rules. A value is a comma list in which one matching entry is
    // enough, so 'A,,B' accepts B and 'b,B' makes ifnot fail. An undefined name fails if and
    // passes ifnot. In a switch the first matching case wins even after a default, so b is chosen
    // and not d1 or b2; without a match the last default counts, and with neither nothing is left.
    // Text and comments directly inside a switch are dropped.
    const struct { const char *text; const char *result; } cases[] = {
        {"<r><if CHIP='A,,B'><x/></if></r>", "<r><x/></r>"},
        {"<r><if CHIP='A'><x/></if></r>", "<r/>"},
        {"<r><if NONE='A'><x/></if><ifnot NONE='A'><y/></ifnot></r>", "<r><y/></r>"},
        {"<r><ifnot CHIP='A'><y/></ifnot><ifnot CHIP='b,B'><z/></ifnot></r>", "<r><y/></r>"},
        {"<r><ifdef name='CHIP'>1</ifdef><ifndef name='CHIP'>2</ifndef><ifndef name='X'>3</ifndef></r>",
         "<r>13</r>"},
        {"<r><switch name='CHIP'>text<case value='A'>a</case><!--c--><default>d1</default>"
         "<case value='C,B'>b</case><case value='B'>b2</case></switch></r>",
         "<r>b</r>"},
        {"<r><switch name='CHIP'><default>d1</default><case value='A'>a</case><default>d2</default>"
         "</switch></r>",
         "<r>d2</r>"},
        {"<r><switch name='CHIP'><case value='A'>a</case></switch>after</r>", "<r>after</r>"},
        // Character data and comments pass through.
        {"<r> t <!-- c --><if CHIP='B'> in </if></r>", "<r> t <!-- c --> in </r>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(process(c.text), QString(c.result)) << c.text;
    // Must come before the malformed condition below, because newLog() returns everything since
    // the start of the test.
    EXPECT_TRUE(newLog().isEmpty());

    // An if without any condition stays in the output, but its children are still processed: the
    // inner ifdef on an undefined name disappears.
    EXPECT_EQ(process("<r><if><ifdef name='none'/></if></r>"), "<r><if/></r>");
    EXPECT_TRUE(newLog().contains(
        "warning: XmlPP::processConditionals(): one condition required for <if[not]>"));
}

TEST_F(XmlPPTest, DefinitionsAreSharedByTheWholeWalk)
{
    // M is defined inside a condition and N inside another element, yet both are seen by what
    // follows them in document order. The definition without a value leaves no element behind,
    // only a warning.
    EXPECT_EQ(process("<r><if platform='ARM'><define name='M' value='1'/></if>"
                      "<a><define_macro name='N' value='$(M)'/></a><ifdef name='N'><n/></ifdef>"
                      "<define name='broken'/></r>"),
              "<r><a/><n/></r>");
    EXPECT_EQ(pp.variables.value("M"), "1");
    // A value is stored as written; the reference to M is not replaced when N is defined.
    EXPECT_EQ(pp.variables.value("N"), "$(M)");
    EXPECT_TRUE(newLog().contains(
        "warning: XmlPP::processConditionals(): missing name and/or value in <define_macro>"));
    // A later document processed by the same object sees them.
    EXPECT_EQ(process("<r><ifdef name='M'><m/></ifdef></r>"), "<r><m/></r>");
}

TEST_F(XmlPPTest, ExpandsAttributes)
{
    pp.setVariable("V", "v");
    // Qt writes attributes in no fixed order: look at them one by one.
    process("<r><e expand_attributes='a,c' a='$(V)' b='$(V)'/></r>");
    // The element is fetched anew after each run, since the processor's document then holds
    // another tree.
    QDomElement e = pp.document.documentElement().firstChildElement();
    // Three attributes are a, b and c: the controlling list itself is removed, and c, which was
    // listed but absent, is created empty.
    EXPECT_EQ(e.attributes().count(), 3);
    EXPECT_EQ(e.attribute("a"), "v");
    EXPECT_EQ(e.attribute("b"), "$(V)");
    EXPECT_TRUE(e.hasAttribute("c"));
    EXPECT_EQ(e.attribute("c"), "");
    process("<r><e expand_attributes='a' a='$(V)' b='$(V)'/></r>", true);
    e = pp.document.documentElement().firstChildElement();
    // With expansion on for the whole document, the list loses its special role and remains as an
    // ordinary attribute, while b is expanded although it is not listed.
    EXPECT_EQ(e.attribute("expand_attributes"), "a");
    EXPECT_EQ(e.attribute("a"), "v");
    EXPECT_EQ(e.attribute("b"), "v");
}

TEST_F(XmlPPTest, ExpandsDefinitions)
{
    // Empty lowercase and underscore_spaces attributes count as switched on, turning "Two Words"
    // into "two_words". The bars in the document keep the three results apart, the last of which
    // is empty.
    pp.setVariable("Name", "Two Words");
    EXPECT_EQ(process("<r><expand_definition name='Name' lowercase='' underscore_spaces=''/>|"
                      "<expand_definition name='Undefined' default='d'/>|"
                      "<expand_definition name='Undefined'/><x/></r>"),
              "<r>two_words|d|<x/></r>");
    // Only the length is compared, so any four-digit year passes.
    const QString year = process("<r><expand_definition name='DateYear'/></r>");
    EXPECT_EQ(year.size(), QString("<r>2026</r>").size()) << year.toStdString();
}

TEST_F(XmlPPTest, IncludesXml)
{
    // The inner name has no folder and the file exists only under parts, so it must be resolved
    // against the including file and not the main document. Its no_root puts the children in place
    // of the root.
    file("parts/part.xml", "<part p='$(V)'><sub/><include filename='inner.xml' no_root=''/></part>");
    file("parts/inner.xml", "<inner>in<define name='FromInner' value='1'/></inner>");
    file("bad.xml", "<a><b></a>");
    pp.setVariable("V", "v");
    EXPECT_EQ(process("<r><include filename='parts/part.xml'/></r>"),
              "<r><part p=\"$(V)\"><sub/>in</part></r>");
    // A definition made two includes deep reaches the variables of the outer processor.
    EXPECT_TRUE(pp.variables.contains("FromInner"));
    EXPECT_EQ(process("<r><include filename='parts/part.xml' no_root=''/></r>", true),
              "<r><sub/>in</r>");
    // The macros list overrides V for this include alone: the part shows w, while the check after
    // it finds v again.
    EXPECT_EQ(process("<r><include filename='parts/part.xml' expand_macros='' macros='V=w;W=1'/></r>"),
              "<r><part p=\"w\"><sub/>in</part></r>");
    EXPECT_EQ(pp.variables.value("V"), "v");
    // Checked before the failing includes, whose errors would stay in the log from here on.
    EXPECT_TRUE(newLog().isEmpty()) << newLog().toStdString();

    // An include that cannot be read stays in place with its children. With no_root, as in the
    // next check, the element goes and its children remain as the fallback.
    EXPECT_EQ(process("<r><include filename='bad.xml'><k/></include></r>"),
              "<r><include filename=\"bad.xml\"><k/></include></r>");
    EXPECT_EQ(process("<r><include filename='bad.xml' no_root=''><k/></include></r>"), "<r><k/></r>");
    EXPECT_EQ(process("<r><include filename='none.xml'/><include/></r>"),
              "<r><include filename=\"none.xml\"/><include/></r>");
    const QString log = newLog();
    // Qt's reader says what is wrong and where.
    EXPECT_TRUE(log.contains("error: XmlPP: error reading XML - tag mismatch on line 1 column 10 "
                             "of include file " + dir.filePath("bad.xml")))
        << log.toStdString();
    EXPECT_TRUE(log.contains("error: XmlPP::processConditionals could not open include file " +
                             dir.filePath("none.xml")));
    EXPECT_TRUE(log.contains("error: XmlPP::processConditionals(): missing filename in <include>"));
}

TEST_F(XmlPPTest, IncludeNamesExpandOnlyWithExpandMacros)
{
    // The folder name comes from the system macro table, not from the processor's variables.
    // Without expand_macros the reference is taken literally, no such file is found and the
    // element stays.
    file("sub/x.xml", "<x/>");
    macros.systemMacroMap.insert("Sub", "sub");
    EXPECT_EQ(process("<r><include filename='$(Sub)/x.xml' expand_macros=''/></r>"), "<r><x/></r>");
    EXPECT_EQ(process("<r><include filename='$(Sub)/x.xml'/></r>"),
              "<r><include filename=\"$(Sub)/x.xml\"/></r>");
}

TEST_F(XmlPPTest, IncludesText)
{
    // The explicit length of 10 (3 letters, 2 bytes for the accented one, a zero byte, 4 letters)
    // keeps the zero byte and the tail, where a plain literal would end at the zero.
    file("t.txt", std::string("caf\xc3\xa9\0tail", 10));
    // An empty tag falls back to pre and an empty id is left out. Without an encoding each byte
    // becomes one character, so C3 A9 gives two, and the text ends at the zero byte.
    EXPECT_EQ(process("<r><include filename='t.txt' type='text' tag='' class='c' id=''/></r>"),
              QString::fromUtf8("<r><pre class=\"c\">caf\xc3\x83\xc2\xa9</pre></r>"));
    // With UTF-8 named, the two bytes form one character and the text runs on past the zero byte,
    // which has to be appended separately to the expected string.
    EXPECT_EQ(process("<r><include filename='t.txt' type='text' tag='code' encoding='UTF-8'/></r>"),
              QString::fromUtf8("<r><code>caf\xc3\xa9") + QChar(0) + "tail</code></r>");
}

// Cycles end with a logged error instead of recursing without end.
TEST_F(XmlPPTest, IncludeCyclesAreReported)
{
    // The second file spells the first one differently, as ./a.xml. The cycle must be found all
    // the same, although the log shows the path with the dot in it.
    file("a.xml", "<a><include filename='b.xml'/></a>");
    file("b.xml", "<b><include filename='./a.xml'/></b>");
    const QString self = file("self.xml", "<s><include filename='self.xml'/></s>");
    EXPECT_EQ(process("<r><include filename='a.xml'/></r>"),
              "<r><a><b><include filename=\"./a.xml\"/></b></a></r>");
    EXPECT_TRUE(newLog().contains("error: XmlPP::processConditionals(): error: include file '" +
                                  dir.path() + "/./a.xml' includes itself"));
    // The main document counts as part of the chain when its file name is known, so including
    // itself fails at the first level.
    EXPECT_EQ(process("<s><include filename='self.xml'/></s>", false, self),
              "<s><include filename=\"self.xml\"/></s>");

    // A long chain of distinct files is cut at the nesting limit.
    for (int i = 0; i < XmlPP::maxIncludeDepth + 5; ++i)
        file(QString("chain%1.xml").arg(i),
             QString("<c%1><include filename='chain%2.xml'/></c%1>").arg(i).arg(i + 1).toStdString());
    process("<r><include filename='chain0.xml'/></r>");
    // No name repeats in this chain; reaching the limit is reported with the same words as a real
    // cycle.
    EXPECT_TRUE(newLog().contains(QRegularExpression("chain[0-9]+\\.xml' includes itself")));
}

// Four includes per level over six levels would read 5460 files: all levels share one budget.
TEST_F(XmlPPTest, IncludesShareOneBudget)
{
    for (int level = 0; level < 6; ++level)
        file(QString("level%1.xml").arg(level),
             QString("<l>%1</l>")
                 .arg(QString("<include filename='level%1.xml'%2/>").arg(level + 1).arg(level < 5 ? " no_root=''" : "")
                          .repeated(4))
                 .toStdString());
    // The last level is included without no_root, because its root element is what gets counted
    // below.
    file("level6.xml", "<leaf/>");
    // The first read is level0 and the second level1. Below that, two full level2 branches take
    // 341 reads each and give 256 leaves each. The remaining 316 reads end partway through the
    // third branch and add 192, 32 and 12 leaves, making 748.
    const QString processed = process("<r><include filename='level0.xml' no_root=''/></r>");
    // Read depth first: 1000 reads, of which 748 reach the leaves.
    EXPECT_EQ(processed.count("<leaf/>"), 748);
    const QString log = newLog();
    // Many includes are refused once the budget is spent, but the message appears once per
    // document.
    EXPECT_EQ(log.count("not read: more than 1000 includes"), 1) << log.toStdString();
    // The next document has a budget of its own.
    EXPECT_EQ(process("<r><include filename='level6.xml'/></r>"), "<r><leaf/></r>");
}

// Each file passes the reader's bound on its own, but an include deep down adds its depth.
TEST_F(XmlPPTest, IncludedElementsStayWithinTheNestingBound)
{
    // Wraps the inner text in the given number of nested elements. Here 600 levels around a file
    // of 600 come to 1200 and are refused, while 300 around the same file make 900 and pass.
    const auto nested = [](int depth, const QString &inner) {
        return QString("<a>").repeated(depth) + inner + QString("</a>").repeated(depth);
    };
    file("deep.xml", nested(600, QString()).toStdString());
    const QString main = nested(600, "<include filename='deep.xml'><kept/></include>");
    EXPECT_TRUE(process(main).contains("<include filename=\"deep.xml\"><kept/></include>"));
    EXPECT_TRUE(newLog().contains("elements nested too deeply on line 0 column 0 of include file"))
        << newLog().toStdString();
    EXPECT_FALSE(process(nested(300, "<include filename='deep.xml'/>")).contains("include"));
}

TEST_F(XmlPPTest, SelfReferencingMacrosAreReported)
{
    // The value is put in twice, $(A) to x$(A) to xx$(A), and then the remaining reference is left
    // as text and the macro reported.
    EXPECT_EQ(process("<r><define name='A' value='x$(A)'/><e v='$(A)'/></r>", true),
              "<r><e v=\"xx$(A)\"/></r>");
    EXPECT_TRUE(newLog().contains("error: XmlPP::processConditionals(): macro A refers to itself"));
}

TEST_F(XmlPPTest, BuiltinVariables)
{
    // This refers to the shared table itself, so its size has to be checked before a global
    // variable is added below.
    const MacroMap &builtins = *builtinVariables();
    EXPECT_EQ(builtins.value("ide_revision"), "0");
    EXPECT_EQ(builtins.value("ide_major_version"), "5");
    EXPECT_EQ(builtins.value("platform"), "ARM");
    EXPECT_EQ(builtins.value("host_os"), "linux");
    EXPECT_EQ(builtins.value("host"), "UNIX");
    EXPECT_EQ(builtins.value("build"), "RELEASE");
    EXPECT_EQ(builtins.size(), 13);
    XmlPP first(&macros);
    XmlPP::setGlobalVariable("edition", "lite");
    XmlPP second(&macros);
    // A processor takes over the global table when it is constructed: the one made before the
    // change does not see the new entry.
    EXPECT_FALSE(first.variables.contains("edition"));
    EXPECT_EQ(second.variables.value("edition"), "lite");
    EXPECT_EQ(first.variables.value("ide"), second.variables.value("ide"));
    // The table outlives the test, so the entry is taken out again to keep the count right for
    // whatever runs next.
    builtinVariables()->remove("edition");
}

TEST_F(XmlPPTest, LoadsFilesWithDefinitions)
{
    // The value here differs from the one passed to the load, which shows that the passed
    // definitions take precedence.
    pp.setVariable("CHIP", "A");
    const QString path = file("sub/defs.xml", "<r><if CHIP='B'><b/></if><if NAME='Halvane'><n/></if>"
                                              "<include filename='inner.xml'/></r>");
    file("sub/inner.xml", "<inner/>");
    ASSERT_TRUE(pp.loadPreprocessedXML(path, "CHIP=B;NAME=Halvane", false, nullptr, nullptr, nullptr));
    EXPECT_EQ(pp.document.toString(-1).trimmed(), "<r><b/><n/><inner/></r>");
    // The definitions serve that one load: the object's variables are unchanged.
    EXPECT_EQ(pp.variables.value("CHIP"), "A");
    // Without definitions CHIP is A again and NAME is undefined, so both conditions fail and only
    // the include remains.
    ASSERT_TRUE(pp.loadPreprocessedXML(path, "", false, nullptr, nullptr, nullptr));
    EXPECT_EQ(pp.document.toString(-1).trimmed(), "<r><inner/></r>");

    QString message;
    int line = 0, column = 0;
    EXPECT_FALSE(pp.loadPreprocessedXML(file("broken.xml", "<r>\n<a></r>"), "", false, &message, &line, &column));
    EXPECT_FALSE(message.isEmpty());
    // The mismatched end tag stands after the line break, on the second line of the text.
    EXPECT_EQ(line, 2);
    // The position pointers may be null while a message is still asked for.
    EXPECT_FALSE(pp.loadPreprocessedXML(dir.filePath("missing.xml"), "", false, &message, nullptr, nullptr));
    EXPECT_TRUE(message.contains("missing.xml"));
}
