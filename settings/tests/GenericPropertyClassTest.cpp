/*
 * Builds property classes from small XML fragments and compares what they report with literal
 * expectations. Each fragment is parsed into a tree whose root element goes to a constructor,
 * which derives the name, order, choices and option texts the tests then ask for. The group tests
 * share one definition of four entries, used to list choices, to look up an entry by exact name or
 * by prefix, and to push an entry's defaults into other classes through a registry. One test goes
 * through a real file instead, because loading evaluates directives before a property element is
 * read.
 */
#include "XmlFixture.h"

#include <base/xml/XMLTextNode.h>

#include <settings/BuildOutputFileNamePropertyClass.h>
#include <settings/FilterPropertyClass.h>
#include <settings/GenericOptionsXMLPP2.h>
#include <settings/GenericPropertyClass.h>
#include <settings/MacroPropertyClass.h>
#include <settings/PropertyClassRegistry.h>
#include <settings/PropertyValueGroupClass.h>

#include <base/core/SystemMacros.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <memory>

namespace {
using Options = QList<GenericPropertyClass::Option>;

// The parsed document is a local that ends with this call, so the tests can only ask the returned
// class for what it took from the element during construction.
std::unique_ptr<GenericPropertyClass> optionClass(const char *xml)
{
    ParsedXml parsed(xml);
    return std::make_unique<GenericPropertyClass>(parsed.root());
}

// The entries differ on purpose: the first has a family and a loader value, the second an alias
// and a define, and the third, which the group's default names, sets one registered property, one
// unregistered property and one without a value. Changing an entry shifts the expectations of all
// the group tests below.
const char groupsXml[] = "<group name=\"Target\" default=\"STM32F1\" order=\"0x10\" target=\"8\" short=\"Processor\">"
                         "<groupEntry name=\"STM32F4\" family=\"ST\"><property name=\"loader\" value=\"f4\"/></groupEntry>"
                         "<groupEntry name=\"STM32F407VG\" aka=\"stm32f2\"><cdefine name=\"F407\"/></groupEntry>"
                         "<groupEntry name=\"STM32F1\"><property name=\"loader\" value=\"f1\"/>"
                         "<property name=\"unknown\" value=\"x\"/><property name=\"memory\"/></groupEntry>"
                         "<groupEntry name=\"hidden\"/>"
                         "</group>";

// The group definition with a comment before its last entry, as a document that keeps comments holds it.
class Groups : public ParsedXml
{
public:
    Groups() : ParsedXml(groupsXml)
    {
        // Stops at the node that has exactly one sibling after it: of the four entries that is the
        // third, STM32F1, so the comment lands between it and hidden. The loop condition reads two
        // siblings ahead and therefore needs a group with at least two children.
        XMLNode *last = root()->firstChild;
        while (last->nextSibling->nextSibling)
            last = last->nextSibling;
        root()->insertChild(last, new XMLComment("later entries are out of reach"));
    }
};

class Registry : public PropertyClassRegistry
{
public:
    // QMap::value gives nullptr for a name that was not put in. The property called unknown in the
    // STM32F1 entry takes this path when defaults are applied.
    PropertyClass *findPropertyClass(const QString &name) override { return classes.value(name); }
    QMap<QString, PropertyClass *> classes;
};
}

TEST(GenericPropertyClass, OptionsFromEnumerationValuesAndChildren)
{
    // The text in parentheses becomes the option: "Level 1 (O1)" gives -O1 and keeps its full text
    // as the choice. A choice without parentheses gets an empty option.
    auto levels = optionClass("<property name=\"opt\" type=\"Enumeration\" enumeration=\"None;Level 1 (O1);Level 2\"/>");
    EXPECT_EQ(levels->options(), Options({{"None", ""}, {"Level 1 (O1)", "-O1"}, {"Level 2", ""}}));
    EXPECT_EQ(levels->enumeration(), QStringList({"None", "Level 1 (O1)", "Level 2"}));

    // The pieces are "a", " b ", "", "c" and "  ". The empty one is dropped, while the blank one
    // survives and is trimmed to an empty choice, so emptiness is judged before trimming. The
    // option and the value are joined with a semicolon, as in -x;a.
    auto values = optionClass("<property values=\"a; b ;;c;  \" option=\"-x\"/>");
    EXPECT_EQ(values->options(), Options({{"a", "-x;a"}, {"b", "-x;b"}, {"c", "-x;c"}, {"", "-x;"}}));

    // With option2 the value is appended directly, so -O and 0 give -O0, and a choice None with an
    // empty option is put in front. The list made with option above gets no such choice.
    auto joined = optionClass("<property values=\"0;1\" option2=\"-O\"/>");
    EXPECT_EQ(joined->options(), Options({{"None", ""}, {"0", "-O0"}, {"1", "-O1"}}));

    auto children = optionClass("<property short=\"Float\" variant=\"clang\" order=\"0x10\" append=\"$(X)\">"
                                "<enum value=\"soft\" value2=\"softfp\" option=\"-mfloat-abi=soft\"/>"
                                "<enum value=\"hard\"/><other value=\"hard\" option=\"-mhard\"/></property>");
    // The enum for hard has no option and adds no entry of its own, whereas the element named
    // other does add one, so hard appears once, with -mhard.
    EXPECT_EQ(children->options(), Options({{"soft", "-mfloat-abi=soft"}, {"hard", "-mhard"}}));
    // The value2 text is a second spelling for the same option. It stays out of the enumeration,
    // yet optionText finds it.
    EXPECT_EQ(children->alternativeOptions(), Options({{"softfp", "-mfloat-abi=soft"}}));
    EXPECT_EQ(children->enumeration(), QStringList({"soft", "hard"}));
    EXPECT_EQ(children->shortDescription(), "Float [clang]");
    EXPECT_EQ(children->variant(), "clang");
    // Order is read as a decimal number here, so "0x10" gives 0, unlike the group below, which
    // reads the same text as 16.
    EXPECT_EQ(children->order(), 0);
    EXPECT_EQ(children->appendText(), "$(X)");
    EXPECT_EQ(children->optionText("softfp"), "-mfloat-abi=soft");
    // A null text tells an unknown value apart from a known one whose option is empty.
    EXPECT_TRUE(children->optionText("none").isNull());

    EXPECT_EQ(optionClass("<property order=\"12\"/>")->order(), 12);
    // No "No", "Yes" fallback for a generic Boolean without options.
    EXPECT_TRUE(optionClass("<property type=\"Boolean\"/>")->enumeration().isEmpty());
}

TEST(GenericPropertyClass, AValueListedTwiceKeepsTheOptionOfItsFirstEntry)
{
    auto twice = optionClass("<property><enum value=\"Fast\" option=\"-O2\"/><enum value=\"Small\" option=\"-Os\"/>"
                             "<enum value=\"Fast\" option=\"-O3\"/></property>");
    EXPECT_EQ(twice->optionText("Fast"), "-O2");
    EXPECT_EQ(twice->optionText("Small"), "-Os");
}

TEST(GenericOptionsXMLPP2, MalformedDirectivesAreDroppedAndTheRestIsRead)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("options.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The define has no name, and CLANG is not defined for this load, so the ifdef goes together
    // with the property inside it. Only the opt property should be left under the root.
    file.write("<options><define value=\"1\"/><ifdef name=\"CLANG\"><property name=\"clang_only\"/></ifdef>"
               "<property name=\"opt\" values=\"0;1\" option2=\"-O\"/></options>");
    // QFile buffers writes; closing it puts the whole text on disk before the loader opens the
    // same path.
    file.close();

    SystemMacros macros;
    GenericOptionsXMLPP2 document(&macros);
    ASSERT_TRUE(document.loadWithMacros(file.fileName(), QString(), false));
    // The cast gives null if the first child is missing or is not an element, and the assertion
    // then ends the test before the pointer is used.
    auto *option = dynamic_cast<XMLElement *>(document.root->firstChild);
    ASSERT_TRUE(option);
    EXPECT_FALSE(option->nextSibling);
    GenericPropertyClass generic(option);
    EXPECT_EQ(generic.name(), "opt");
    EXPECT_EQ(generic.enumeration(), QStringList({"None", "0", "1"}));
}

TEST(PropertyValueGroupClass, ConstructionFromTheGroupElement)
{
    Groups parsed;
    PropertyValueGroupClass group(parsed.root(), true);
    EXPECT_EQ(group.name(), "Target");
    EXPECT_EQ(group.type(), PropertyType::Enumeration);
    // The group element has no page attribute, so this is the fallback; a page that is given, such
    // as Library below, is kept.
    EXPECT_EQ(group.page(), "Code");
    EXPECT_EQ(group.order(), 16);
    EXPECT_EQ(group.target(), 8u);
    EXPECT_TRUE(group.isFromLibrary());
    // Every entry is a choice, also one after a node that is not an element.
    EXPECT_EQ(group.enumeration(), QStringList({"STM32F4", "STM32F407VG", "STM32F1", "hidden"}));
    // Categories run parallel to the choices, with an empty text for an entry without a family.
    // The list is only left empty when no entry has one.
    EXPECT_EQ(group.enumerationCategories(), QStringList({"ST", "", "", ""}));
    EXPECT_TRUE(group.appliesToTarget(8));
    EXPECT_FALSE(group.appliesToTarget(3));
    // A first entry without a family still splits the family off the later ones.
    ParsedXml mixed("<group name=\"Board\"><groupEntry name=\"Any\"/><groupEntry name=\"LPC\" family=\"NXP\"/></group>");
    PropertyValueGroupClass boards(mixed.root(), false);
    EXPECT_EQ(boards.enumeration(), QStringList({"Any", "LPC"}));
    EXPECT_EQ(boards.enumerationCategories(), QStringList({"", "NXP"}));
    // The lookup succeeds only if the choice is the bare entry name, with no trace of the family
    // left in it.
    EXPECT_TRUE(boards.findGroupEntry(boards.enumeration().last()));
    // Without any family the choices are not categorised.
    ParsedXml plain("<group name=\"Board\"><groupEntry name=\"A\"/><groupEntry name=\"B\"/></group>");
    PropertyValueGroupClass uncategorised(plain.root(), false);
    EXPECT_EQ(uncategorised.enumeration(), QStringList({"A", "B"}));
    EXPECT_TRUE(uncategorised.enumerationCategories().isEmpty());

    ParsedXml anyTarget("<group name=\"libcxx_v2\" page=\"Library\"/>");
    PropertyValueGroupClass library(anyTarget.root(), false);
    EXPECT_EQ(library.page(), "Library");
    // A group without a target attribute applies to whatever target is asked for, while the one
    // above accepts 8 and refuses 3.
    EXPECT_TRUE(library.appliesToTarget(3));
    EXPECT_TRUE(library.isCppLibraryGroup());
    EXPECT_FALSE(library.hasDefines());
    EXPECT_TRUE(library.enumeration().isEmpty());
    // The names are compared with case: LibCXX fails although libcxx_v2 passes above. A suffix is
    // accepted after libcxx but not after STLport.
    struct Case {
        const char *xml;
        bool cpp;
    } names[] = {{"<group name=\"LibCXX\"/>", false}, {"<group name=\"STLport2\"/>", false},
                 {"<group name=\"STLport\"/>", true}, {"<group/>", false}};
    for (const Case &c : names) {
        ParsedXml element(c.xml);
        EXPECT_EQ(PropertyValueGroupClass(element.root(), false).isCppLibraryGroup(), c.cpp) << c.xml;
    }
}

TEST(PropertyValueGroupClass, EntryLookups)
{
    Groups parsed;
    PropertyValueGroupClass group(parsed.root(), false);
    // Turns a missing entry into "-", so that a null result can be compared and printed like a
    // name.
    auto name = [](const XMLElement *entry) { return entry ? QString(entry->attribute("name")) : QString("-"); };
    // Finding needs the exact name, case included. Matching ignores case and takes an entry whose
    // name or alias begins the text: stm32f407 starts with STM32F4 but is shorter than
    // STM32F407VG, and STM32F205RB reaches the second entry through its alias stm32f2.
    struct Case {
        const char *text, *found, *matched;
    } cases[] = {
        {"STM32F4", "STM32F4", "STM32F4"},
        // The exact entry wins over an earlier entry that is a prefix of it.
        {"STM32F407VG", "STM32F407VG", "STM32F407VG"},
        {"stm32f407", "-", "STM32F4"},
        {"STM32F205RB", "-", "STM32F407VG"},
        // The walk ends at the comment.
        {"hidden", "-", "-"},
        {"nRF52", "-", "-"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(name(group.findGroupEntry(c.text)), c.found) << c.text;
        EXPECT_EQ(name(group.matchGroupEntry(c.text)), c.matched) << c.text;
    }
    EXPECT_TRUE(group.hasDefines());

    ParsedXml nameless("<group><groupEntry aka=\"x\"/></group>");
    // An absent name must not count as an empty prefix, which would match every text.
    EXPECT_EQ(PropertyValueGroupClass(nameless.root(), false).matchGroupEntry("anything"), nullptr);
}

TEST(PropertyValueGroupClass, EntryDefaults)
{
    Groups parsed;
    PropertyValueGroupClass group(parsed.root(), false);
    PropertyClass loader("loader", PropertyType::String, "", "", "", "", "none", 0);
    PropertyClass memory("memory", PropertyType::String, "", "", "", "", "flash", 0);
    Registry registry;
    // The registry holds plain pointers to the two locals above, so defaults applied through it
    // show up directly in loader and memory.
    registry.classes = {{"loader", &loader}, {"memory", &memory}};

    group.applyGroupEntryDefaults(&registry, "STM32F4");
    EXPECT_EQ(loader.defaultValue(), "f4");
    // STM32F4 does not mention memory, so its default stays as constructed.
    EXPECT_EQ(memory.defaultValue(), "flash");
    // An unknown entry falls back to the class default's entry.
    group.applyGroupEntryDefaults(&registry, "nRF52");
    // The group's default is STM32F1, which sets loader to f1. Its memory property has no value
    // attribute, and that replaces flash with a null default, while the unregistered property is
    // passed over.
    EXPECT_EQ(loader.defaultValue(), "f1");
    EXPECT_TRUE(memory.defaultValue().isNull());

    // Now neither the requested entry nor the default names an entry, so nothing is applied and
    // loader keeps its text.
    group.setDefaultValue("missing");
    loader.setDefaultValue("kept");
    group.applyGroupEntryDefaults(&registry, "nRF52");
    EXPECT_EQ(loader.defaultValue(), "kept");
}

TEST(FixedPropertyClasses, MacroOutputFileAndFilter)
{
    MacroPropertyClass build("ProjectDir", false, "The project directory.");
    EXPECT_EQ(build.name(), "$(ProjectDir)");
    EXPECT_EQ(build.shortDescription(), "$(ProjectDir)");
    EXPECT_EQ(build.page(), "Properties");
    EXPECT_EQ(build.group(), "(Build Macro Values)");
    EXPECT_EQ(build.longDescription(), "The project directory.");
    EXPECT_EQ(build.macroName(), "ProjectDir");
    // The second argument alone chooses between the build and the system group.
    EXPECT_EQ(MacroPropertyClass("HostOS", true, "").group(), "System Macro Values");

    BuildOutputFileNamePropertyClass output;
    EXPECT_EQ(output.name(), "build_output_file_name");
    EXPECT_EQ(output.page(), "Code");
    EXPECT_EQ(output.order(), -225);
    // The default stays null until one of the two make methods is called. Either can be called
    // after the other, as each sets both the group and the default again.
    EXPECT_TRUE(output.defaultValue().isNull());
    output.makeLibraryOutputFileName();
    EXPECT_EQ(output.group(), "Library");
    EXPECT_EQ(output.defaultValue(), "$(OutDir)/$(ProjectName)$(LIB)");
    output.makeBuildOutputFileName();
    EXPECT_EQ(output.group(), "Build");
    EXPECT_EQ(output.shortDescription(), "Executable File Name");
    EXPECT_EQ(output.defaultValue(), "$(OutDir)/$(ProjectName)$(EXE)");
    EXPECT_EQ(output.type(), PropertyType::FileName);

    FilterPropertyClass filter;
    EXPECT_EQ(filter.page(), "Code");
    EXPECT_EQ(filter.group(), "Folder");
    EXPECT_EQ(filter.shortDescription(), "Folder Filter");
    filter.setDynamicFolderFilterDescription();
    EXPECT_EQ(filter.longDescription(), "Dynamic folder filter specification - ; seperated wildcards.");
    filter.setFolderFilterDescription();
    EXPECT_EQ(filter.longDescription(), "A filter used when adding new files to the project.");
}
