/*
 * Checks how register elements become the registers a debugger works with, and how target
 * properties decide which elements apply. A fake target serves both as the source of properties
 * and as the helpers handed to the conversion. Groups are turned into register lists, and a
 * register builds its fields from the child elements at the first request. Registers keep pointers
 * to their element and helpers, so the map and the target must outlive them. The last test takes a
 * real device through the conversion, a save and a reload.
 */
#include "MemoryMapTestSupport.h"
#include "RegisterGroupTable.h"
#include "SvdRegisterTree.h"
#include "SharedTestData.h"
#include "TargetPropertyFilter.h"
#include "XMLDebuggerRegister.h"
#include "XMLElement.h"
#include "base/core/tests/TempTree.h"

#include <QMap>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// A target whose properties the test sets.
class FakeTarget : public TargetPropertyFilter
{
public:
    // A missing key and an empty value are different cases: the first makes the lookup fail, the
    // second succeeds with an empty text.
    QMap<QString, QString> properties;

protected:
    bool targetProperty(const QString &name, QString *value) const override
    {
        // QMap::value would give an empty string for an unknown name too, so the presence test has
        // to come first.
        if (!properties.contains(name))
            return false;
        *value = properties.value(name);
        return true;
    }
};

// Core registers by their names in the usual numbering.
uint32_t coreRegisterNumber(const QString &name)
{
    // The name arrives without its "@", so "@sp" in a start attribute becomes 13. Names other than
    // sp and pc, r0 among them, give 0.
    return name == "sp" ? 13 : name == "pc" ? 15 : 0;
}

// The caller owns the list. Its registers still refer to the helpers and to the elements of the
// map.
std::unique_ptr<DebuggerRegisterList> groupRegisters(SymbolicDebuggerInterfaceHelpers *helpers, const XMLElement *group)
{
    return RegisterGroupTable::groupElementRegisters(helpers, group, coreRegisterNumber);
}

std::string names(const DebuggerRegisterList &list)
{
    std::string out;
    // A std::string must not be built from a null pointer, so a register without a name is written
    // as "(null)".
    for (const auto &reg : list)
        out += (out.empty() ? "" : ",") + std::string(reg->name ? reg->name : "(null)");
    return out;
}

// Each entry tries one rule, with Chip set to "C". NOSTART is dropped for want of a start,
// OTHERCHIP because "A,B" lacks C, and the BitField because it is no register. BAD stays, with 0
// for its unreadable start and ReadWrite for its unknown access. NONE stays too, marked as not
// accessible.
const char *const kCpu = "<RegisterGroup name='CPU' start='0xE000E000'>"
                         "<Register name='R0' start='@r0' size='4'/>"
                         "<Register name='SP' start='@sp' size='4' access='ReadOnly' description='stack' format='fp'/>"
                         "<Register name='CTRL' start='0xE000ED00 + 8' size='0x4' access='WriteOnly'/>"
                         "<Register name='REL' start='+0x10' size='2'/>"
                         "<Register name='BAD' start='junk' access='Odd'/>"
                         "<Register name='NOSTART' size='4'/>"
                         "<Register name='OTHERCHIP' start='1' property='Chip' value='A,B'/>"
                         "<Register name='THISCHIP' start='2' property='Chip' value='B,C'/>"
                         "<BitField name='NOTAREGISTER' start='3'/>"
                         "<Register name='NONE' start='4' access='None'/>"
                         "</RegisterGroup>";

// Loads the CPU group afresh for each test, with a target whose Chip is "C". If loading fails in
// SetUp, the test body does not run.
class RegisterGroupTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        target.properties["Chip"] = "C";
        ASSERT_TRUE(map.loadText(kCpu));
    }

    RecordingMemoryMap map;
    FakeTarget target;
};
}

TEST(TargetPropertyFilterTest, ElementsApplyByTargetProperty)
{
    FakeTarget target;
    target.properties["Chip"] = "B";
    target.properties["Empty"] = "";
    RecordingMemoryMap map;
    // Value lists are split at commas, compared with case, and their empty entries dropped: "A,,B"
    // accepts B, while ",," does not match a property that is empty. A condition without a value
    // list fails. Numbered pairs are joined by "and", so a match in value2 does not make up for a
    // miss in value.
    const struct {
        const char *element;
        bool applies;
    } cases[] = {
        {"<R/>", true},
        {"<R property='Chip' value='A,B'/>", true},
        {"<R property='Chip' value='A'/>", false},
        {"<R property='Chip' value='a,b'/>", false},
        {"<R property='Chip'/>", false},
        // A value list without a text offers no choice, not the empty one.
        {"<R property='Empty'/>", false},
        {"<R property='Empty' value=',,'/>", false},
        {"<R property='Chip' value='A,,B'/>", true},
        {"<R property='Missing' value='B'/>", false},
        {"<R property='Chip' value='B' property2='Empty' value2='X,'/>", false},
        {"<R property='Chip' value='B' property2='Chip' value2='X,B'/>", true},
        {"<R property='Chip' value='B' property2='Chip'/>", false},
        {"<R property='Chip' value='A' property2='Chip' value2='B'/>", false},
    };
    for (const auto &entry : cases) {
        ASSERT_TRUE(map.loadText(entry.element));
        EXPECT_EQ(target.acceptsElement(map.root), entry.applies) << entry.element;
    }
    // The map still holds the last entry of the table. Plain helpers know no target and refuse it.
    EXPECT_FALSE(SymbolicDebuggerInterfaceHelpers().acceptsElement(map.root));
}

TEST_F(RegisterGroupTableTest, GroupRegistersComeFromTheElement)
{
    // made owns the registers, and list is just a shorter way to reach them.
    const std::unique_ptr<DebuggerRegisterList> made = groupRegisters(&target, map.root);
    const DebuggerRegisterList *list = made.get();
    EXPECT_EQ(names(*list), "R0,SP,CTRL,REL,BAD,THISCHIP,NONE");
    // In the order of the names above. CTRL's start is the sum 0xE000ED00 + 8, and REL's is the
    // group's 0xE000E000 + 0x10. A missing size becomes 0, and format='fp' marks the stack pointer
    // as floating point.
    const struct {
        uint64_t start;
        int size;
        int access;
        bool floatingPoint;
    } expected[] = {
        {0, 4, DebuggerRegister::ReadWrite, false},          {13, 4, DebuggerRegister::ReadOnly, true},
        {0xE000ED08, 4, DebuggerRegister::WriteOnly, false}, {0xE000E010, 2, DebuggerRegister::ReadWrite, false},
        {0, 0, DebuggerRegister::ReadWrite, false},          {2, 0, DebuggerRegister::ReadWrite, false},
        {4, 0, DebuggerRegister::NoAccess, false},
    };
    // Stops the test on a mismatch, so the loop cannot index past the expected rows.
    ASSERT_EQ(list->size(), std::size(expected));
    for (size_t i = 0; i < list->size(); ++i) {
        const DebuggerRegister &reg = *(*list)[i];
        EXPECT_EQ(reg.number, expected[i].start) << reg.name;
        EXPECT_EQ(reg.size, expected[i].size) << reg.name;
        EXPECT_EQ(reg.access, expected[i].access) << reg.name;
        EXPECT_EQ(reg.flag3, expected[i].floatingPoint) << reg.name;
        EXPECT_TRUE(reg.flag1 && !reg.flag2 && reg.flag4) << reg.name;
    }
    EXPECT_STREQ((*list)[1]->description, "stack");
    // An absent description stays a null pointer and does not become an empty string.
    EXPECT_EQ((*list)[0]->description, nullptr);
    // The list holds base class pointers. The cast gives null for another type, so it is checked
    // before use.
    auto *described = dynamic_cast<const XMLDebuggerRegister *>((*list)[0].get());
    ASSERT_NE(described, nullptr);
    // Compares addresses: the register refers to the map's own element, not to a copy.
    EXPECT_EQ(described->element, map.root->firstChild);
    EXPECT_STREQ(described->enumValueAttribute, "value");
    EXPECT_EQ(described->helpers, &target);
}

TEST_F(RegisterGroupTableTest, NestedMissingAndUntargetedGroups)
{
    // A group nested in a segment takes its address from the memory map's worked-out start.
    RecordingMemoryMap nested;
    ASSERT_TRUE(nested.loadText("<MemorySegment start='0x40000000'><RegisterGroup name='G' start='+0x100'>"
                                "<Register name='R' start='+8'/></RegisterGroup></MemorySegment>"));
    // Both starts are relative, so the offsets add up: 0x40000000 + 0x100 + 8 = 0x40000108.
    const auto inner = groupRegisters(&target, MemoryMap::findByName(nested.rootElement(), "G", MemoryMapElement::RegisterGroup));
    ASSERT_EQ(inner->size(), 1u);
    EXPECT_EQ(inner->front()->number, 0x40000108u);
    // A missing group gives an empty list, not a null pointer, so callers can go through the
    // result directly.
    EXPECT_TRUE(groupRegisters(&target, nullptr)->empty());

    // Without a program that knows the target, nothing applies.
    SymbolicDebuggerInterfaceHelpers none;
    // Even registers without any property condition are refused here, such as R0.
    EXPECT_TRUE(groupRegisters(&none, map.root)->empty());
}

TEST(XMLDebuggerRegisterTest, FieldsComeFromTheChildrenWhenAskedFor)
{
    RecordingMemoryMap map;
    ASSERT_TRUE(map.loadText("<Register name='CTRL' size='4'>"
                             "<BitField name='MODE' description='mode' start='0' size='2' start2='8' size2='1'>"
                             "<Enum name='OFF' value='0'/><Enum name='ON' value='0x1' description='on'/>"
                             "<Enum name='OTHERCHIP' value='2' property='Chip'/><Other name='x'/>"
                             "</BitField>"
                             "<BitField name='OTHERCHIP' start='4' size='1' property='Chip' value='A'/>"
                             "</Register>"));
    FakeTarget target;
    target.properties["Chip"] = "B";
    // The last argument names the attribute from which the enum values are read.
    XMLDebuggerRegister reg(&target, map.root, "value");
    EXPECT_STREQ(reg.name, "CTRL");
    EXPECT_EQ(reg.size, 4);
    EXPECT_EQ(reg.access, DebuggerRegister::ReadWrite);

    // Children added before the first request count; the fields are then kept as built.
    map.addBitField(map.root, "31", "1", "EN", QString());
    // This first request builds the fields. EN is already in the tree and counts, LATE comes
    // afterwards and does not. The OTHERCHIP field is left out because Chip is "B", which leaves
    // MODE and EN.
    const std::vector<DebuggerRegisterField> &fields = reg.fieldDescriptions();
    map.addBitField(map.root, "30", "1", "LATE", QString());
    EXPECT_EQ(&reg.fieldDescriptions(), &fields);
    ASSERT_EQ(fields.size(), 2u);
    int count = 0;
    // Gives the same storage as a plain array, with its length in the out parameter.
    EXPECT_EQ(reg.bitFields(count), fields.data());
    EXPECT_EQ(count, 2);
    EXPECT_EQ(reg.fieldCount, 2);
    const DebuggerRegisterField &mode = fields[0];
    EXPECT_STREQ(mode.name, "MODE");
    EXPECT_STREQ(mode.description, "mode");
    EXPECT_EQ(mode.start, 0u);
    EXPECT_EQ(mode.size, 2u);
    EXPECT_EQ(mode.start2, 8u);
    EXPECT_EQ(mode.size2, 1u);
    // Every child element is a named value, whatever its tag and target.
    ASSERT_EQ(mode.enums.size(), 4u);
    EXPECT_STREQ(mode.enums[1].name, "ON");
    EXPECT_STREQ(mode.enums[1].description, "on");
    EXPECT_EQ(mode.enums[1].value, 1u);
    EXPECT_STREQ(mode.enums[2].name, "OTHERCHIP");
    EXPECT_EQ(mode.enums[2].value, 2u);
    EXPECT_STREQ(mode.enums[3].name, "x");
    // An element without a value attribute counts as 0.
    EXPECT_EQ(mode.enums[3].value, 0u);
    EXPECT_STREQ(fields[1].name, "EN");
    EXPECT_EQ(fields[1].start, 31u);
    // A size of 0 for the second range marks a field that lies in one piece.
    EXPECT_EQ(fields[1].size2, 0u);
}

TEST(XMLDebuggerRegisterTest, TheHelpersChooseTheFieldsAndNoHelpersTakeThemAll)
{
    RecordingMemoryMap map;
    ASSERT_TRUE(map.loadText("<Register name='CTRL' size='4'><BitField name='MODE' start='0' size='2'/>"
                             "<BitField name='OTHERCHIP' start='4' size='1' property='Chip' value='A'/></Register>"));
    SymbolicDebuggerInterfaceHelpers unknownTarget;
    // Replaces just the choice of fields, which shows that the register asks this method and not
    // the property conditions directly.
    struct ModeOnly : SymbolicDebuggerInterfaceHelpers
    {
        bool includeRegisterField(const XMLElement *element) const override
        {
            return qstrcmp(element->attribute("name"), "MODE") == 0;
        }
    } modeOnly;
    FakeTarget chipA;
    chipA.properties["Chip"] = "A";
    // Of the two fields, MODE has no condition and OTHERCHIP needs Chip "A". Plain helpers refuse
    // both, and null helpers take both without looking at the condition.
    const struct
    {
        SymbolicDebuggerInterfaceHelpers *helpers;
        size_t fields;
    } cases[] = {{&unknownTarget, 0}, {&modeOnly, 1}, {&chipA, 2}, {nullptr, 2}};
    for (const auto &c : cases) {
        // Built anew for each case, because a register keeps its fields once they are made.
        XMLDebuggerRegister reg(c.helpers, map.root, "value");
        EXPECT_EQ(reg.fieldDescriptions().size(), c.fields) << (c.helpers ? "with helpers" : "without");
    }
}

TEST(RegisterTreeTest, RealDeviceRegistersForTheDebuggerAndOnDisk)
{
    if (sharedTestDataDirectory("svd").isEmpty())
        GTEST_SKIP() << "no register descriptions beside the sources";
    RecordingMemoryMap device;
    ASSERT_TRUE(buildSvdRegisterTree(sharedTestDataDirectory("svd") + "/STM32F103xx.svd", device));
    FakeTarget target;
    const auto made = groupRegisters(&target, MemoryMap::findByName(device.rootElement(), "RCC", MemoryMapElement::RegisterGroup));
    const DebuggerRegisterList *rcc = made.get();
    // Asserted first, as the checks below index into the list.
    ASSERT_GE(rcc->size(), 10u);
    EXPECT_STREQ((*rcc)[0]->name, "CR");
    EXPECT_EQ((*rcc)[0]->number, 0x40021000u);
    EXPECT_EQ((*rcc)[0]->size, 4);
    EXPECT_STREQ((*rcc)[1]->name, "CFGR");
    EXPECT_EQ((*rcc)[1]->number, 0x40021004u);
    // The fields belong to the first register in made, so the reference lasts as long as that
    // list.
    const std::vector<DebuggerRegisterField> &fields = (*rcc)[0]->fieldDescriptions();
    ASSERT_FALSE(fields.empty());
    EXPECT_STREQ(fields[0].name, "HSION");

    // The tree is saved as a register-definition file that a real XML parser accepts and that loads back whole.
    TempTree tree;
    const QString path = tree.path("stm32.xml");
    ASSERT_TRUE(device.saveFile(path));
    QProcess lint;
    lint.start("xmllint", {"--noout", path});
    // A value of -1 waits without a time limit. The exit code can be read once the process has
    // ended.
    lint.waitForFinished(-1);
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    RecordingMemoryMap loaded;
    ASSERT_TRUE(loaded.loadFile(path, QString(), false));
    // Comparing the written text covers the whole tree at once, with no need to walk both maps.
    EXPECT_EQ(documentText(loaded), documentText(device));
    // Also checks that the address is worked out again after loading, not just that the text
    // matches.
    EXPECT_EQ(MemoryMap::findByName(loaded.rootElement(), "CFGR", MemoryMapElement::Register)->start(), 0x40021004u);
}
