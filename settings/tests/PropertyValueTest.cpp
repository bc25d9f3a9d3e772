/*
 * Exercises property values, which pair a text with a property class that decides how the text
 * converts to and from booleans, numbers, lists, rectangles and fonts. Simple values hold their
 * text themselves, whereas environment and project values go through a store or project system;
 * in-memory replacements for those let the tests see what is loaded, written and reported. The
 * environment store has to be created before the values that use it, since they register while
 * being constructed. Code expected to log warnings runs in a forked child, and the parent then
 * searches the log.
 */
#include "LogCapture.h"

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentValueStore.h>
#include <settings/ProjectPropertySystem.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueList.h>
#include <settings/SimplePropertyValue.h>

#include <base/xml/XMLElement.h>

#include <QFont>
#include <QMap>
#include <QRect>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// These classes are shared by the tests and values point to them, so a test that wants to change a
// class makes its own. The empty default here is deliberate, as a null one would turn into "No".
PropertyClass booleanClass("b", PropertyType::Boolean, "", "", "", "", QString(""), 0);
PropertyClass levelClass("e", PropertyType::Enumeration, QStringList{"None", "Some", "All"}, "", "", "", "", "", 0, 0);
// The hex default is what an empty text reads as: 32.
PropertyClass integerClass("i", PropertyType::Integer, "", "", "", "", "0x20", 0);
PropertyClass hexClass("h", PropertyType::IntegerHex, 0, 0xFFFF, "", "", "", "", 0, "", "", 0);
PropertyClass textClass("s", PropertyType::String, "", "", "", "", "", 0);

class Simple : public SimplePropertyValue
{
public:
    Simple(PropertyClass *propertyClass, const char *text) : SimplePropertyValue(propertyClass, text) {}
};
}

TEST(PropertyValue, BooleanConversions)
{
    // boolValue accepts yes, true and 1 and ignores case, but intValue is the position among the
    // choices No and Yes, compared exactly. So "yes" is true and still gives 0.
    struct Case {
        const char *text;
        bool boolean;
        int number;
    } cases[] = {
        {"Yes", true, 1},  {"yes", true, 0}, {"true", true, 0}, {"TRUE", true, 0}, {"1", true, 0},
        {"No", false, 0},  {"no", false, 0}, {"0", false, 0},   {"", false, 0},    {"maybe", false, 0},
    };
    for (const Case &c : cases) {
        Simple value(&booleanClass, c.text);
        EXPECT_EQ(value.boolValue(), c.boolean) << c.text;
        EXPECT_EQ(value.intValue(), c.number) << c.text;
    }
}

TEST(PropertyValue, EnumerationAndIntegerConversions)
{
    // An enumeration's number is the position of its text, and an unknown text reads as 0, the
    // same as the first choice. Integers take their base from the prefix, so 010 is 8; an empty
    // text uses the class default, and trailing letters make the whole text 0.
    struct Case {
        PropertyClass *propertyClass;
        const char *text;
        bool boolean;
        int number;
    } cases[] = {
        {&levelClass, "None", false, 0},   {&levelClass, "Some", true, 1}, {&levelClass, "All", false, 2},
        {&levelClass, "Many", false, 0},   {&integerClass, "0x10", true, 16}, {&integerClass, "010", false, 8},
        {&integerClass, "", false, 32},    {&integerClass, "-12", false, -12}, {&integerClass, "12ab", false, 0},
    };
    for (const Case &c : cases) {
        Simple value(c.propertyClass, c.text);
        EXPECT_EQ(value.intValue(), c.number) << c.text;
        // Only the enumeration rows have their boolean column compared; for the integer rows just
        // the number counts.
        if (c.propertyClass == &levelClass) {
            EXPECT_EQ(value.boolValue(), c.boolean) << c.text;
        }
    }
}

TEST(PropertyValue, NumberSetters)
{
    Simple hex(&hexClass, "");
    // The class maximum 0xFFFF has four digits, hence the padding to 0x0005.
    hex.setValue(5);
    EXPECT_EQ(hex.value(), "0x0005");
    Simple integer(&integerClass, "");
    integer.setValue(-3);
    EXPECT_EQ(integer.value(), "-3");
    Simple level(&levelClass, "Some");
    // For an enumeration the number is a position in the list, so 2 picks All.
    level.setValue(2);
    EXPECT_EQ(level.value(), "All");
    Simple flag(&booleanClass, "");
    flag.setValue(true);
    EXPECT_EQ(flag.value(), "Yes");

    // A failed expectation in the forked child would not reach the test process. The code
    // therefore logs an "error" line when something is off, and the parent checks that the log
    // contains none.
    std::string log = logOutputOf([] {
        Simple outOfRange(&levelClass, "Some");
        // A position outside the list leaves the value null, not at its old text, and logs two
        // lines, the second naming the class and the number.
        outOfRange.setValue(-1);
        if (!outOfRange.value().isNull())
            logMessage("error", 1, "not null");
        Simple text(&textClass, "kept");
        // A number given to a text property is refused with a warning and the old text stays.
        text.setValue(4);
        if (text.value() != "kept")
            logMessage("error", 1, "changed");
    });
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
    EXPECT_NE(log.find("PropertyValue::setValue(int): Setting an enumeration to a value which isn't in its "
                       "enumerates\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("--- setting e to -1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("PropertyValue::setValue(int): Setting a non-integer property\n"), std::string::npos) << log;
}

// A value made from a number holds the text its class writes for it, read-only and owned by its list.
TEST(PropertyValue, ANumberValueHoldsItsClasssText)
{
    // The class type picks the text: position 1 is Some, 0 is No for a Boolean, and 26 is 0x001a
    // in a class whose maximum has four digits.
    const struct {
        PropertyClass *propertyClass;
        int number;
        const char *text;
    } cases[] = {{&levelClass, 1, "Some"}, {&booleanClass, 0, "No"}, {&hexClass, 26, "0x001a"}, {&integerClass, -7, "-7"}};
    for (const auto &c : cases) {
        SimplePropertyValue value(c.propertyClass, c.number);
        EXPECT_EQ(value.value(), c.text) << c.number;
        EXPECT_TRUE(value.isReadOnly());
        EXPECT_TRUE(value.autoDelete());
    }
}

// A text listed twice reads as its first entry, however it was stored.
TEST(PropertyValue, DuplicateChoicesReadAsTheirFirstEntry)
{
    PropertyClass duplicates("d", PropertyType::Enumeration, QStringList{"Low", "Mid", "High", "Mid"}, "", "", "",
                             "", "", 0, 0);
    Simple value(&duplicates, "");
    // Only the text Mid is stored, not the position. Reading it back searches from the start and
    // finds it at 1, so 3 does not survive the round trip.
    value.setValue(3);
    EXPECT_EQ(value.value(), "Mid");
    EXPECT_EQ(value.intValue(), 1);
    EXPECT_TRUE(value.boolValue());
    // A Boolean with choices of its own follows their order: position 2 stores Off, which is found
    // again at 0 and therefore reads as false.
    PropertyClass flags("f", PropertyType::Boolean, QStringList{"Off", "On", "Off"}, "", "", "", "", "", 0, 0);
    Simple flag(&flags, "");
    flag.setValue(2);
    EXPECT_EQ(flag.value(), "Off");
    EXPECT_EQ(flag.intValue(), 0);
    EXPECT_FALSE(flag.boolValue());
}

TEST(PropertyValue, Rectangles)
{
    // Exactly four integers are needed. The trailing comma in "1,2,3,4," makes a fifth, empty
    // piece and spoils the text, and any failure gives a null rectangle instead of a partly filled
    // one.
    struct Case {
        const char *text;
        QRect rectangle;
    } cases[] = {
        {"10,20,300,400", QRect(10, 20, 300, 400)}, {"10,20,300", QRect()}, {"10,20,x,400", QRect()},
        {"-5,0,1,1", QRect(-5, 0, 1, 1)},           {"1,2,3,4,", QRect()},  {"", QRect()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Simple(&textClass, c.text).rectValue(), c.rectangle) << c.text;
    Simple value(&textClass, "");
    EXPECT_TRUE(value.rectValue().isNull());
    value.setRectValue(QRect(10, 20, 300, 400));
    EXPECT_EQ(value.value(), "10,20,300,400");
}

TEST(PropertyValue, StringListEscaping)
{
    // A semicolon or backslash inside an item gets a backslash in front, so the first row is
    // stored as a\;b;c\\d. Without that, a;b would come back as two items.
    struct Case {
        QStringList items;
        const char *text;
    } cases[] = {
        {{"a;b", "c\\d"}, "a\\;b;c\\\\d"},
        {{"plain", "words"}, "plain;words"},
        {{"trailing\\"}, "trailing\\\\"},
        {{"x"}, "x"},
    };
    for (const Case &c : cases) {
        Simple value(&textClass, "");
        value.setValue(c.items);
        EXPECT_EQ(value.value(), c.text);
        EXPECT_EQ(value.stringListValue(), c.items) << c.text;
    }
    Simple gaps(&textClass, "a;;b");
    EXPECT_EQ(gaps.stringListValue(), QStringList({"a", "b"}));
    // The argument keeps empty items, which are dropped by default.
    EXPECT_EQ(gaps.stringListValue(true), QStringList({"a", "", "b"}));
    // A backslash at the very end has nothing to escape and is kept as an ordinary character.
    Simple lone(&textClass, "a;b\\");
    EXPECT_EQ(lone.stringListValue(), QStringList({"a", "b\\"}));
    // An empty text means the class default, which is split like any stored list.
    PropertyClass withDefault("l", PropertyType::StringList, "", "", "", "", "x;y", 0);
    EXPECT_EQ(Simple(&withDefault, "").stringListValue(), QStringList({"x", "y"}));
}

TEST(PropertyValue, InvalidTextsFallBackToTheDefault)
{
    PropertyClass threads("Environment/Build/Building Threads", PropertyType::IntegerRange, 1, 64, "", "", "", "",
                          4, "", "", 0);
    // A valid text is used as it is, and an empty one gives the class default of 4.
    EXPECT_EQ(Simple(&threads, "8").validIntValue(), 8);
    EXPECT_EQ(Simple(&threads, "").validIntValue(), 4);
    // Both texts fail for different reasons, eight because it is no number and -2 because it lies
    // below the minimum of 1. Each falls back to 4 and is named in the log. As above, a wrong
    // result is reported as an "error" line, since the child cannot fail the test itself.
    std::string log = logOutputOf([&threads] {
        if (Simple(&threads, "eight").validIntValue() != 4 || Simple(&threads, "-2").validValue() != "4")
            logMessage("error", 1, "used the invalid text");
    });
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
    EXPECT_NE(log.find("\"eight\" is not a valid value of Environment/Build/Building Threads"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\"-2\" is not a valid value"), std::string::npos) << log;
}

TEST(PropertyValue, Fonts)
{
    PropertyClass fontClass("f", PropertyType::Font, "", "", "", "", "", 0);
    Simple value(&fontClass, "");
    QFont fallback("Serif", 13);
    // An empty text gives the caller's font, not one built from the empty text.
    EXPECT_EQ(fontFromPropertyValue(&value, fallback), fallback);
    QFont chosen("Monospace", 9);
    value.setFontValue(chosen);
    EXPECT_EQ(value.value(), chosen.toString());
    EXPECT_EQ(fontFromPropertyValue(&value, fallback).family(), "Monospace");
    EXPECT_EQ(fontFromPropertyValue(&value, fallback).pointSize(), 9);
}

TEST(PropertyValue, ClassAssignmentAndDefaults)
{
    PropertyClass readOnlyClass("r", PropertyType::String, "", "", "", "", "fixed", 0);
    readOnlyClass.setReadOnly(true);
    Simple value(nullptr, "x");
    // A value must work without a class: its text stays readable and its number is 0.
    value.setPropertyClass(nullptr);
    EXPECT_EQ(value.value(), "x");
    EXPECT_EQ(value.intValue(), 0);
    // Cleared first, so that the read-only state seen below can only come from the class being
    // assigned.
    value.setReadOnly(false);
    value.setPropertyClass(&readOnlyClass);
    EXPECT_TRUE(value.isReadOnly());
    EXPECT_TRUE(value.hasPropertyClass());
    // Assigning the class replaces the earlier text "x" with the class default.
    EXPECT_EQ(value.value(), "fixed");
    EXPECT_TRUE(value.isDefault());
    // The value is read-only at this point and the text changes all the same: setValue does not
    // enforce the flag, so callers have to look at it themselves.
    value.setValue("Other");
    EXPECT_EQ(value.lowerCaseValue(), "other");
    value.resetToDefault();
    EXPECT_EQ(value.value(), "fixed");
    // The clone is a separate object that the caller owns, though it still points to the same
    // property class.
    std::unique_ptr<PropertyValue> copy(value.clone());
    EXPECT_EQ(copy->value(), "fixed");
    EXPECT_EQ(copy->propertyClass(), &readOnlyClass);
}

namespace {
// Settings stores of its own: a key map that drops entries equal to the default.
class FakeEnvironmentStore : public EnvironmentValueStore
{
public:
    // Construction makes this the current store, so it must come before any environment value in a
    // test.
    FakeEnvironmentStore() { setCurrent(this); }
    QString loadValue(const EnvironmentPropertyValue *value) override
    {
        // A missing key reads as the class default, which is why storeValue can drop such entries
        // without changing what is loaded.
        return keys.value(value->propertyClass()->name(), value->propertyClass()->defaultValue());
    }
    void storeValue(EnvironmentPropertyValue *value, const QString &text) override
    {
        if (text == value->propertyClass()->defaultValue())
            keys.remove(value->propertyClass()->name());
        else
            keys[value->propertyClass()->name()] = text;
    }
    void removeValue(EnvironmentPropertyValue *value) override { keys.remove(value->propertyClass()->name()); }
    // Records which values announce themselves, so a test can tell registered values from those
    // left out.
    void registerValue(EnvironmentPropertyValue *value) override { registered.append(value); }

    QMap<QString, QString> keys;
    QList<EnvironmentPropertyValue *> registered;
};
}

TEST(EnvironmentPropertyValue, CachesWritesChangesAndResets)
{
    FakeEnvironmentStore store;
    PropertyClass tabs("Text Editor/Tab Size", PropertyType::IntegerRange, 1, 16, "Text Editor", "Indent", "", "", 4,
                       "", "", 0);
    // Put in place before the first read, because the value caches whatever it loads then.
    store.keys["Text Editor/Tab Size"] = "8";
    EnvironmentPropertyValue value(&tabs, 1);
    EXPECT_EQ(value.storeIndex(), 1);
    EXPECT_EQ(store.registered, QList<EnvironmentPropertyValue *>{&value});
    // An environment value returns itself as its clone and reports autoDelete as false. Code that
    // owns clones must check autoDelete before deleting, or it would destroy the shared setting.
    EXPECT_EQ(value.clone(), &value);
    EXPECT_FALSE(value.autoDelete());
    EXPECT_EQ(value.intValue(), 8);

    // Once loaded the store is not asked again until the value is invalidated.
    store.keys["Text Editor/Tab Size"] = "2";
    EXPECT_EQ(value.value(), "8");
    value.invalidate();
    EXPECT_EQ(value.value(), "2");

    QSignalSpy changes(&value, &EnvironmentPropertyValue::changed);
    // The text equals the cached one, so no change is signalled.
    value.setValue(QString("2"));
    EXPECT_EQ(changes.count(), 0);
    // 4 is the class default. The change is signalled, and the store removes the key instead of
    // writing it.
    value.setValue(4);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(store.keys.contains("Text Editor/Tab Size"));
    EXPECT_EQ(value.value(), "4");

    value.setValue(12);
    EXPECT_EQ(store.keys.value("Text Editor/Tab Size"), "12");
    value.reset();
    EXPECT_FALSE(store.keys.contains("Text Editor/Tab Size"));
    EXPECT_EQ(value.value(), "4");
    // Three calls changed the value but only two signals were sent, for 4 and for 12; reset goes
    // back to the default without one.
    EXPECT_EQ(changes.count(), 2);
}

TEST(EnvironmentPropertyValue, InternalAndUndescribedValuesAreNotRegistered)
{
    FakeEnvironmentStore store;
    PropertyClass internal("Environment/Dialog/Geometry", PropertyType::String, "(Internal)", "(Internal)",
                           "(Internal)", "(Internal)", "", 0);
    PropertyClass undescribed("Environment/Undescribed", PropertyType::String, "", "", "", "", "", 0);
    EnvironmentPropertyValue a(&internal, 1), b(&undescribed, 0);
    EXPECT_TRUE(store.registered.isEmpty());
    // Not being registered does not stop a value from being stored; the write still reaches the
    // key map.
    a.setValue("1,2,3,4");
    EXPECT_EQ(store.keys.value("Environment/Dialog/Geometry"), "1,2,3,4");
}

namespace {
struct Stored {
    QString configuration, text;
};

class FakeProjectSystem : public ProjectPropertySystem
{
public:
    // Returns a marker with the configuration in it, so a text found by general lookup cannot be
    // mistaken for one set on the element.
    QString getPropertyValue(XMLElement *, PropertyClass *, const QString &configuration) override
    {
        return "looked up in " + configuration;
    }
    QString getElementPropertyValue(XMLElement *element, PropertyClass *propertyClass,
                                    const QString &configuration) override
    {
        // A null text means the element has no value of its own, which is what makes a project
        // value count as inherited.
        return own.value(key(element, propertyClass, configuration));
    }
    void setElementPropertyValue(XMLElement *element, PropertyClass *propertyClass, const QString &configuration,
                                 const QString &text) override
    {
        own[key(element, propertyClass, configuration)] = text;
    }
    XMLElement *projectOf(XMLElement *element) override { return element ? project : nullptr; }
    void invalidateCachedPaths(XMLElement *element) override { invalidated.append(element); }
    void reportProjectChanged(XMLElement *element) override { changedProjects.append(element); }

    static QString key(XMLElement *element, PropertyClass *propertyClass, const QString &configuration)
    {
        // Combining element address, class name and configuration lets one property hold different
        // texts for each file and configuration.
        return QString::number(quintptr(element)) + propertyClass->name() + "|" + configuration;
    }
    QMap<QString, QString> own;
    XMLElement *project = nullptr;
    QList<XMLElement *> invalidated;
    QList<XMLElement *> changedProjects;
};
}

TEST(ProjectPropertyValue, ReadsWritesAndInheritsThroughTheProjectSystem)
{
    FakeProjectSystem system;
    XMLElement project("project"), file("file");
    system.project = &project;
    PropertyClass option("c_preprocessor_definitions", PropertyType::StringList, "", "", "", "", "", 0);
    PropertyClass common("build_quietly", PropertyType::Boolean, "", "", "", "", "", 0);
    common.setConfigurable(false);

    ProjectPropertyValue list(&system, &option, "Debug", &file);
    EXPECT_TRUE(list.autoDelete());
    EXPECT_TRUE(list.isInherited());
    // For this list, value() gives only the element's own text, which is null until something is
    // set. The marker from the general lookup does not appear, though it does for the Boolean
    // below.
    EXPECT_TRUE(list.value().isNull());
    // Writing gives the element a text of its own under Debug, and the value stops being
    // inherited.
    list.setValue(QStringList{"A=1", "B"});
    EXPECT_FALSE(list.isInherited());
    EXPECT_EQ(list.value(), "A=1;B");

    // The class is not configurable, so the value uses Common although it was created for Debug,
    // and the lookup below is made with that name.
    ProjectPropertyValue flag(&system, &common, "Debug", &file);
    EXPECT_EQ(flag.configuration(), "Common");
    EXPECT_EQ(flag.value(), "looked up in Common");

    std::unique_ptr<PropertyValue> copy(list.clone());
    auto *projectCopy = dynamic_cast<ProjectPropertyValue *>(copy.get());
    ASSERT_TRUE(projectCopy);
    EXPECT_EQ(projectCopy->element(), &file);
    // The text is held by the project system, so a copy with the same element, class and
    // configuration reads what the original wrote.
    EXPECT_EQ(projectCopy->value(), "A=1;B");
    // Ordinary properties leave cached paths alone; the directory property below is the one that
    // clears them.
    EXPECT_TRUE(system.invalidated.isEmpty());

    PropertyClass directory("project_directory", PropertyType::DirPath, "", "", "", "", "", 0);
    ProjectDirectoryProjectPropertyValue directoryValue(&system, &directory, "Common", &file);
    // The write is made on file, but both notifications name the project that projectOf returns
    // for it.
    directoryValue.setValue("src");
    EXPECT_EQ(system.invalidated, QList<XMLElement *>{&project});
    EXPECT_EQ(system.changedProjects, QList<XMLElement *>{&project});
    std::unique_ptr<PropertyValue> directoryCopy(directoryValue.clone());
    // The copy has to keep its dynamic type. A plain project value would still write the text, but
    // without the notifications about the project directory.
    EXPECT_TRUE(dynamic_cast<ProjectDirectoryProjectPropertyValue *>(directoryCopy.get()));
    // The original is a temporary that is gone after this statement, so the clone must not depend
    // on it.
    std::unique_ptr<PropertyValue> macrosCopy(ProjectMacrosProjectPropertyValue(&system, &option, "", &file).clone());
    EXPECT_TRUE(dynamic_cast<ProjectMacrosProjectPropertyValue *>(macrosCopy.get()));
}

TEST(PropertyValueList, DeletesOnlyAutoDeleteValues)
{
    FakeEnvironmentStore store;
    EnvironmentPropertyValue setting(&textClass, 1);
    bool deleted = false;
    // Reports its destruction through a reference to the local flag, which outlives the list
    // because it is declared outside the block.
    struct Watched : SimplePropertyValue {
        Watched(bool &flag) : SimplePropertyValue(&textClass), flag(flag) {}
        ~Watched() override { flag = true; }
        bool &flag;
    };
    {
        PropertyValueList list(1);
        EXPECT_EQ(list.kind(), 1);
        // This value lives on the stack and reports autoDelete as false; a list that deleted it
        // anyway would destroy it twice.
        list.append(&setting);
        list.append(new Watched(deleted));
        // The list has to pass over a null entry both when appending and when it is destroyed.
        list.append(nullptr);
    }
    EXPECT_TRUE(deleted);
    // Reading the value after the list is gone shows that it was left alive.
    EXPECT_EQ(setting.value(), "");
}

TEST(PropertyValue, DisplayTextGroupsIntegersAndShowsTheSpecialValue)
{
    // This class has no special text, so 0 is shown as "0 bytes", whereas heap shows Automatic in
    // place of both number and suffix.
    PropertyClass stack("stack", PropertyType::Integer, 0, 1 << 30, "", "", "", "", 0, "bytes", "", 0);
    PropertyClass heap("heap", PropertyType::IntegerRange, 0, 1 << 30, "", "", "", "", 0, "bytes", "Automatic", 0);
    PropertyClass address("address", PropertyType::IntegerHex, 0, 0xFFFF, "", "", "", "", 0, "", "None", 0);
    // A number that names something keeps its digits together.
    PropertyClass port("port", PropertyType::Integer, 0, 65536, "", "", "", "", 0, "", "", 0);
    // Without this, 61234 would be grouped like the byte counts and shown as 61,234.
    port.setPlainDigits(true);
    // Thousands are grouped for integers only; a hex value keeps its stored text, and the comma in
    // "a,b" is simply part of a string.
    const struct {
        PropertyClass *propertyClass;
        const char *text;
        const char *shown;
    } cases[] = {
        {&stack, "1500", "1,500 bytes"}, {&stack, "0", "0 bytes"},      {&heap, "0", "Automatic"},
        {&heap, "1234567", "1,234,567 bytes"}, {&address, "0x0", "None"}, {&address, "0x10", "0x10"},
        {&textClass, "a,b", "a,b"},     {&integerClass, "999", "999"},   {&port, "61234", "61234"},
    };
    for (const auto &c : cases) {
        Simple value(c.propertyClass, c.text);
        EXPECT_EQ(PropertyValue::displayText(&value), QString::fromLatin1(c.shown)) << c.text;
    }
}
