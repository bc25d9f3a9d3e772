// The CDT option readers: list values and the options every CDT toolchain shares.
#include <CdtOptionReaders.h>

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// The caller supplies the document that receives the text, and gets back its root element. A parse
// failure is recorded without stopping the test, since the fatal assertions of GoogleTest need a
// function returning void.
QDomElement parse(QDomDocument &document, const QString &text)
{
    EXPECT_TRUE(document.setContent(text)) << text.toStdString();
    return document.documentElement();
}

TEST(CdtOptionReadersTest, ListValuesKeepOrderDuplicatesAndEmptiesButNeedAValue)
{
    QDomDocument document;
    // Five children cover the cases: two equal values, a foreign element, an entry without the
    // value attribute and one whose value is empty.
    const QDomElement option = parse(document, R"(<option><listOptionValue value="a"/><other value="x"/>
        <listOptionValue/><listOptionValue value=""/><listOptionValue value="a"/></option>)");
    // The foreign element and the entry without an attribute disappear, while the empty value
    // stays between the two "a" entries.
    EXPECT_EQ(getListOptions(option.firstChild()), QStringList({"a", "", "a"}));
    // A null node, which is what firstChild gives for an option without children, yields an empty
    // list.
    EXPECT_EQ(getListOptions(QDomNode()), QStringList());
}

// Each row: the options read in order, then the five texts they leave.
TEST(CdtOptionReadersTest, SharedOptionsFillTheirTextsOnce)
{
    // Rows with two options show what the second one may still change: in the first, "../Asm" is
    // missing because the includes were already filled by the option before it.
    const struct {
        const char *options;
        const char *definitions;
        const char *includes;
        // "O" here means the option left the text alone, since that is the value it starts with;
        // "D" does the same for debugging.
        const char *optimization;
        const char *debugging;
        // Every entry carries its own leading ";", even the first, so a single option yields
        // ";-O2".
        const char *additional;
    } cases[] = {
        {R"(<option valueType="includePath"><listOptionValue value="../Inc"/><listOptionValue value="../Drv"/></option>
            <option valueType="includePath"><listOptionValue value="../Asm"/></option>)",
         "", "../Inc;../Drv", "O", "D", ""},
        // An empty list leaves the text empty for the next option.
        {R"(<option valueType="includePath"/><option valueType="includePath"><listOptionValue value="b"/></option>)",
         "", "b", "O", "D", ""},
        {R"(<option valueType="definedSymbols"><listOptionValue value="A=1"/><listOptionValue value="B"/></option>
            <option valueType="definedSymbols"><listOptionValue value="C"/></option>)",
         "A=1;B", "", "O", "D", ""},
        {R"(<option superClass="x.optimization.level" value="x.level.more"/>)", "", "", "Level 2", "D", ";-O2"},
        {R"(<option superClass="x.optimization.level" value="x.0s"/>)", "", "", "Optimize For Size", "D", ";-Os"},
        {R"(<option superClass="x.optimization.level" value="x.og"/>)", "", "", "Debug", "D", ";-Og"},
        {R"(<option superClass="x.optimization.level" value="x.unknown"/>)", "", "", "O", "D", ""},
        {R"(<option superClass="x.debugging.level" value="x.max"/>)", "", "", "O", "Level 3", ";-g3"},
        {R"(<option superClass="x.debuglevel" value="x.default"/>)", "", "", "O", "Level 2", ";-g"},
        {R"(<option superClass="x.debug.info" value="x.0"/>)", "", "", "O", "None", ";-g0"},
        {R"(<option superClass="x.debug.flags" value="x.g2"/>)", "", "", "O", "D", ""},
        {R"(<option superClass="x.mcmse" value="true"/><option superClass="x.mcmse" value="TRUE"/>)", "", "", "O", "D",
         ";-mcmse"},
    };
    for (const auto &each : cases) {
        QDomDocument document;
        // The wrapper is needed because XML allows one root element, while a row may hold several
        // options side by side.
        const QDomElement root = parse(document, QStringLiteral("<tool>") + each.options + "</tool>");
        // Fresh texts for each row keep the rows independent, but the options within a row share
        // them, which is what the fill-once cases rely on. The two levels start non-empty so that
        // an untouched one can be told from a cleared one.
        QString definitions, includes, optimization = "O", debugging = "D", additional;
        // Stepping by element passes over the whitespace between options that a row spreads over
        // two lines.
        for (QDomElement option = root.firstChildElement(); !option.isNull(); option = option.nextSiblingElement())
            getCompilerOptions(option, definitions, includes, optimization, debugging, additional);
        // Non-fatal checks let one row report all five texts and the remaining rows still run,
        // with the row's options printed to identify it.
        EXPECT_EQ(definitions, each.definitions) << each.options;
        EXPECT_EQ(includes, each.includes) << each.options;
        EXPECT_EQ(optimization, each.optimization) << each.options;
        EXPECT_EQ(debugging, each.debugging) << each.options;
        EXPECT_EQ(additional, each.additional) << each.options;
    }
}

} // namespace
