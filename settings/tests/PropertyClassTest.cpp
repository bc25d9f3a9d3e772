/*
 * Pins down how a property class normalises what it is given and which texts it accepts as values.
 * Classes are made in three ways: from constructor arguments, from a property element, and from
 * messages that a globally installed string provider looks up by property name. The same member
 * can come out differently on each path, for instance a missing Boolean default, so the tests
 * cover them separately. Warnings are checked by running code in a forked child and reading its
 * log.
 */
#include "LogCapture.h"
#include "XmlFixture.h"

#include <settings/PropertyClass.h>
#include <settings/StringProvider.h>

#include <QColor>
#include <QMap>
#include <gtest/gtest.h>

#include <memory>

namespace {
std::unique_ptr<PropertyClass> classFromElement(const char *xml)
{
    // Only this call keeps the parsed tree, so the class is queried after its element's document
    // has gone out of scope.
    ParsedXml parsed(xml);
    return std::make_unique<PropertyClass>(parsed.root());
}

class MapStringProvider : public StringProvider
{
public:
    // Inside the initialiser, texts is the parameter, which is moved into the member of the same
    // name. Construction also installs the object as the global provider, and nothing here
    // uninstalls it on destruction, so the test has to do that.
    explicit MapStringProvider(QMap<QString, QString> texts) : texts(std::move(texts)) { setGlobal(this); }
    // A missing key gives a null text, which is what leads to the warning about a message that was
    // not found.
    QString string(const QString &key) const override { return texts.value(key); }
    QMap<QString, QString> texts;
};
}

TEST(PropertyType, NamesOfCodes)
{
    EXPECT_STREQ(propertyTypeName(0), "Boolean");
    EXPECT_STREQ(propertyTypeName(2), "IntegerHex");
    // 17 is the last code with a name, so 18 and -1 probe just past both ends of the table.
    EXPECT_STREQ(propertyTypeName(17), "COMPort");
    EXPECT_STREQ(propertyTypeName(18), "Unknown");
    EXPECT_STREQ(propertyTypeName(-1), "Unknown");
    EXPECT_EQ(propertyTypeFromElementName("JavaScript"), PropertyType::JavaScript);
    // Elements name codes 0 to 15 only; other names are Boolean.
    EXPECT_EQ(propertyTypeFromElementName("CommandLine"), PropertyType::Boolean);
    EXPECT_EQ(propertyTypeFromElementName("Bool"), PropertyType::Boolean);
    EXPECT_EQ(propertyTypeFromElementName(nullptr), PropertyType::Boolean);
}

TEST(PropertyClass, BooleanDefaults)
{
    // Null and empty differ for a Boolean: a null default becomes "No", an empty one is kept as it
    // is.
    PropertyClass noDefault("b", PropertyType::Boolean, "", "", "", "", QString(), 0);
    EXPECT_EQ(noDefault.defaultValue(), "No");
    PropertyClass emptyDefault("b", PropertyType::Boolean, "", "", "", "", QString(""), 0);
    EXPECT_EQ(emptyDefault.defaultValue(), "");
    EXPECT_EQ(emptyDefault.enumeration(), QStringList({"No", "Yes"}));
    // The fallback choices are not the class's own, so searches do not find them.
    EXPECT_EQ(emptyDefault.storedEnumeration(), QStringList());
    PropertyClass yes("b", "p", "g", "Short", "Long", true, 3);
    EXPECT_EQ(yes.defaultValue(), "Yes");
    EXPECT_EQ(yes.type(), PropertyType::Boolean);
    // The search text is lower-cased and joins both descriptions and the choices, without name,
    // page or group. This constructor stores No and Yes as the class's own choices, so they appear
    // here, unlike the fallback choices above.
    EXPECT_EQ(yes.searchText(), "short long no yes");
}

TEST(PropertyClass, PageAndGroupNormalisation)
{
    // Page names are matched with case, so General becomes Code but general stays. A group is cut
    // at " Options" including the space: "Target Options Advanced" gives Target, while a group
    // that is just Options has no leading space and stays whole.
    struct Case {
        const char *page, *group, *shownPage, *shownGroup;
    } cases[] = {
        {"Linker", "Git Options", "Code", "Git"},
        {"General", "Options", "Code", "Options"},
        {"C/C++", "Target Options Advanced", "Code", "Target"},
        {"Debugging", "Debug Settings", "Debug", "Debug"},
        {"Debug", "Build Settings Options", "Debug", "Build Settings"},
        {"general", "Subversion Options", "general", "Subversion"},
    };
    for (const Case &c : cases) {
        PropertyClass property("x", PropertyType::String, c.page, c.group, "", "", "", 0);
        EXPECT_EQ(property.page(), c.shownPage) << c.page;
        EXPECT_EQ(property.group(), c.shownGroup) << c.group;
    }
    // The setters have to normalise as the constructor does, or a class changed later would end up
    // on a page of its own.
    PropertyClass property("x", PropertyType::String, "", "", "", "", "", 0);
    property.setGroup("Library Options");
    property.setPage("Linker");
    EXPECT_EQ(property.group(), "Library");
    EXPECT_EQ(property.page(), "Code");
}

TEST(PropertyClass, EnumerationCategories)
{
    // The constructor takes choices literally, so b~~x keeps its marker; only setEnumeration
    // splits categories off.
    PropertyClass property("e", PropertyType::Enumeration, QStringList{"a", "b~~x"}, "", "", "", "", "", 0, 0);
    EXPECT_EQ(property.enumeration(), QStringList({"a", "b~~x"}));
    EXPECT_TRUE(property.enumerationCategories().isEmpty());
    // The first piece is the choice, the second its category, and further pieces are dropped:
    // UTF-8~~Common~~More gives UTF-8 and Common. The plain b gets an empty category, which keeps
    // both lists the same length.
    property.setEnumeration({"a~~x", "b", "UTF-8~~Common~~More"});
    EXPECT_EQ(property.enumeration(), QStringList({"a", "b", "UTF-8"}));
    EXPECT_EQ(property.enumerationCategories(), QStringList({"x", "", "Common"}));
    property.setEnumeration({});
    EXPECT_TRUE(property.enumeration().isEmpty());
    // The categories have to be cleared with the choices, or they would describe entries that no
    // longer exist.
    EXPECT_TRUE(property.enumerationCategories().isEmpty());
}

TEST(PropertyClass, HexFormatting)
{
    // The maximum sets the number of digits: 0xFFFF has four, so 0x1F is padded to 0x001f. The
    // width is a minimum, never a limit: 0x1234 keeps its four digits under a maximum of 0xF. A
    // maximum of 0 still gives one digit.
    struct Case {
        uint32_t value, maximum;
        const char *text;
    } cases[] = {
        {0x1F, 0xFFFF, "0x001f"}, {0x1234, 0xF, "0x1234"},   {0, 0, "0x0"},
        {10, 0xFF, "0x0a"},       {0xABC, 0x1000, "0x0abc"}, {1, 0xFFFFFFFF, "0x00000001"},
        {0xDEADBEEF, 0x10000000, "0xdeadbeef"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatHexValue(c.value, c.maximum), c.text) << c.text;
}

TEST(PropertyClass, IntegerAndColourDefaults)
{
    // The numeric default is stored as text through the hex format, two digits wide for a maximum
    // of 0xFF.
    PropertyClass hex("h", PropertyType::IntegerHex, 0, 0xFF, "", "", "", "", 10, "", "", 0);
    EXPECT_EQ(hex.defaultValue(), "0x0a");
    EXPECT_EQ(hex.singleStep(), 1);
    PropertyClass integer("i", PropertyType::Integer, -5, 5, "", "", "", "", -1, "seconds", "None", 0);
    EXPECT_EQ(integer.defaultValue(), "-1");
    EXPECT_EQ(integer.suffix(), "seconds");
    EXPECT_EQ(integer.specialValueText(), "None");
    PropertyClass colour("c", "", "", "", "", QColor(255, 0, 16), 0);
    EXPECT_EQ(colour.type(), PropertyType::Color);
    EXPECT_EQ(colour.defaultValue(), "#ff0010");
}

TEST(PropertyClass, PropertyElementReader)
{
    auto git = classFromElement("<property name=\"Environment/Source Code Control/GITExecutable\" type=\"FileName\" "
                                "group=\"Git Options\" short=\"Executable\" long=\"Path to the GIT executable.\"/>");
    EXPECT_EQ(git->name(), "Environment/Source Code Control/GITExecutable");
    EXPECT_EQ(git->type(), PropertyType::FileName);
    EXPECT_EQ(git->group(), "Git");
    EXPECT_EQ(git->longDescription(), "Path to the GIT executable.");
    EXPECT_TRUE(git->defaultValue().isNull());
    // A missing page stays empty; it is not turned into Code.
    EXPECT_TRUE(git->page().isEmpty());

    auto untyped = classFromElement("<property name=\"x\" order=\"0x10\"/>");
    EXPECT_EQ(untyped->type(), PropertyType::Boolean);
    // No "No" substitution for element defaults.
    EXPECT_TRUE(untyped->defaultValue().isNull());
    // The base follows the prefix: 0x10 is 16, 010 is octal 8, and a text that is no number gives
    // 0.
    EXPECT_EQ(untyped->order(), 16);
    EXPECT_EQ(classFromElement("<property type=\"Bool\" order=\"010\"/>")->order(), 8);
    EXPECT_EQ(classFromElement("<property order=\"ten\"/>")->order(), 0);

    // An unreadable maximum becomes 0 without affecting the minimum, and the empty piece between
    // the semicolons is dropped from the choices. The empty default attribute gives an empty text,
    // not a null one, so "given but empty" stays distinct from "not given".
    auto ranged = classFromElement("<property type=\"IntegerRange\" minimum=\"2\" maximum=\"x\" singlestep=\"4\" "
                                   "enumeration=\"a;;b\" specialvalue=\"Off\" default=\"\"/>");
    EXPECT_EQ(ranged->minimum(), 2);
    EXPECT_EQ(ranged->maximum(), 0);
    EXPECT_EQ(ranged->singleStep(), 4);
    EXPECT_EQ(ranged->enumeration(), QStringList({"a", "b"}));
    EXPECT_EQ(ranged->specialValueText(), "Off");
    EXPECT_TRUE(ranged->defaultValue().isEmpty() && !ranged->defaultValue().isNull());
}

TEST(PropertyClass, GuiMessageReader)
{
    {
        // Without a provider only the given members are set.
        PropertyClass bare("Text Editor/Tab Size", PropertyType::IntegerRange, 1, 16, 7);
        EXPECT_EQ(bare.maximum(), 16);
        EXPECT_EQ(bare.order(), 7);
        EXPECT_TRUE(bare.page().isEmpty());
    }
    MapStringProvider provider({{"k.page", "General"},
                                {"k.group", "Build Options"},
                                {"k.short", "Short"},
                                {"k.long", "Long"},
                                {"k.default", "b"},
                                {"k.enumerates", "a~~x;;b"},
                                {"k.suffix", "%"},
                                {"k.minimum", "-3"},
                                {"k.maximum", "nine"},
                                {"k.singleStep", "2"}});
    // Each member is looked up under the property name, a dot and the member, as in k.page. Page
    // and group are normalised as usual, and "nine" reads as 0.
    PropertyClass property("k", PropertyType::Enumeration, 0);
    EXPECT_EQ(property.page(), "Code");
    EXPECT_EQ(property.group(), "Build");
    EXPECT_EQ(property.shortDescription(), "Short");
    EXPECT_EQ(property.defaultValue(), "b");
    // Message choices are not split into categories.
    EXPECT_EQ(property.enumeration(), QStringList({"a~~x", "b"}));
    EXPECT_EQ(property.suffix(), "%");
    EXPECT_EQ(property.minimum(), -3);
    EXPECT_EQ(property.maximum(), 0);
    EXPECT_EQ(property.singleStep(), 2);
    PropertyClass ranged("k", PropertyType::IntegerRange, 5, 6, 0);
    // Range arguments take precedence over k.minimum, and k.singleStep is not applied on this path
    // either: the step is 1, not the 2 from the messages.
    EXPECT_EQ(ranged.minimum(), 5);
    EXPECT_EQ(ranged.singleStep(), 1);

    // The forked child inherits the installed provider, which has no text for missing.page. The
    // warning is logged in the child, so the test process has not yet settled its own log
    // destination.
    std::string log = logOutputOf([] { PropertyClass missing("missing", PropertyType::String, 0); });
    EXPECT_NE(log.find("warning"), std::string::npos) << log;
    EXPECT_NE(log.find("PropertyClass::PropertyClass GUIBuilder message missing.page not found\n"), std::string::npos)
        << log;
    // The provider is a local object. Resetting the global pointer keeps later tests from reaching
    // it after it has been destroyed.
    StringProvider::setGlobal(nullptr);
}

TEST(PropertyClass, Flags)
{
    PropertyClass property("e", PropertyType::Enumeration, QStringList{"a"}, "", "", "", "", "", 0, 3);
    EXPECT_TRUE(property.refreshOnChange());
    EXPECT_FALSE(property.trimStringListItems());
    property.setRefreshOnChange(false);
    property.setTrimStringListItems(true);
    EXPECT_FALSE(property.refreshOnChange());
    EXPECT_TRUE(property.trimStringListItems());
    property.setExtraFlag(0x100);
    // 0x100 is the first value that needs a ninth bit, and none of it is kept.
    EXPECT_EQ(property.extraFlag(), 0);
}

TEST(PropertyClass, ValueValidity)
{
    PropertyClass count("n", PropertyType::IntegerRange, 0, 100, "", "", "", "", 4, "", "", 0);
    PropertyClass anyInteger("i", PropertyType::Integer, "", "", "", "", "0", 0);
    // The maximum converts to -1 as an int. Accepting 0xfffffff0 below therefore depends on hex
    // limits being compared as unsigned numbers.
    PropertyClass hex("h", PropertyType::IntegerHex, 0, int(0xFFFFFFFF), "", "", "", "", 0, "", "", 0);
    PropertyClass choice("e", PropertyType::Enumeration, QStringList{"None", "All"}, "", "", "", "", "", 0, 0);
    PropertyClass flag("b", "", "", "", "", false, 0);
    PropertyClass colour("c", "", "", "", "", QColor(Qt::red), 0);
    PropertyClass text("s", PropertyType::String, "", "", "", "", "", 0);
    // Both limits of a range are valid, and so is an empty text. A number must use up the whole
    // text, so 4x fails. Booleans ignore case but choices do not, and a colour needs # with six
    // hex digits. The rows hold references, so the classes above must outlive the table.
    struct Case {
        const PropertyClass &propertyClass;
        const char *text;
        bool valid;
    } cases[] = {
        {count, "", true},           {count, "42", true},        {count, "100", true},
        {count, "-1", false},        {count, "101", false},      {count, "abc", false},
        {count, "4x", false},        {anyInteger, "-7", true},   {anyInteger, "0x10", true},
        {anyInteger, "seven", false}, {hex, "0xfffffff0", true}, {hex, "0xg", false},
        {choice, "All", true},       {choice, "all", false},     {flag, "Yes", true},
        {flag, "TRUE", true},        {flag, "0", true},          {flag, "maybe", false},
        {colour, "#00ff0A", true},   {colour, "red", false},     {colour, "#12345", false},
        {text, "anything", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.propertyClass.isValidValue(c.text), c.valid)
            << c.propertyClass.name().toStdString() << " " << c.text;
    // With this flag set, an enumeration accepts a text outside its choices, which the row for
    // "all" shows it refuses otherwise.
    choice.setExtraFlag(1);
    EXPECT_TRUE(choice.isValidValue("typed"));
    // With no choices to compare against, an enumeration accepts any text.
    PropertyClass later("t", PropertyType::Enumeration, QStringList(), "", "", "", "", "Dark", 0, 0);
    EXPECT_TRUE(later.isValidValue("Light"));
}
