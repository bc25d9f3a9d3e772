// The SVD reader: arrays, clusters, derivation, property inheritance, field order, enumerated
// values and interrupts, the faults a file can hold, and every real description of the test data.
#include "CortexMSVDFile.h"
#include "QXMLDocument.h"
#include "RegisterTreeText.h"
#include "SharedTestData.h"
#include "SystemMacros.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
// Wraps XML fragments in a small device, loads them and compares the resulting tree as text. The
// map lives as long as one test, so several loads in a test go into the same object, and settings
// such as elementLimit or results such as interruptNames can carry over from one load to the next.
class SvdReaderTest : public ::testing::Test
{
protected:
    // Loads a device around the peripherals; false with the reader's message in `error`.
    bool load(const QByteArray &peripherals, const QByteArray &deviceExtra = "<size>32</size>", unsigned flags = 0,
              const char *prefix = nullptr)
    {
        const QByteArray text = "<device>\n<name>DEV</name>\n" + deviceExtra + "\n<peripherals>\n" + peripherals
                                + "\n</peripherals>\n</device>\n";
        QXMLDocument document(true);
        if (!document.parse(text.constData()))
            return false;
        // The document comes from memory, so the name is set by hand; it becomes the "test.svd:"
        // at the head of the messages.
        map.fileName = "test.svd";
        const bool loaded = map.loadDocument(document, flags, prefix);
        error = map.errorText;
        return loaded;
    }
    // The null of findNamed passes through groupText, so a name that is not in the map gives an
    // empty string and the comparison fails with readable text.
    QString group(const char *name) { return groupText(findNamed(map, name)); }

    // Has to stand before map, which is constructed with its address; members are built in the
    // order of declaration and destroyed in reverse, so macros outlives map.
    SystemMacros macros;
    CortexMSVDFile map{&macros};
    QString error;
};

QByteArray peripheral(const QByteArray &registers, const QByteArray &extra = "")
{
    return "<peripheral><name>P</name><baseAddress>0x40000000</baseAddress>" + extra + "<registers>" + registers
           + "</registers></peripheral>";
}
}

TEST_F(SvdReaderTest, RegisterArraysExpandWithTheirIndexes)
{
    // The register CH%s starts at 0x10 and takes its size from the device's 32 bits, hence the 4.
    // Copy i lies at 0x10 + i * dimIncrement, so the fourth is at 0x10 + 3 * 4 = 0x1C. A dimIndex
    // shorter than the array is filled up with the position: "A,B" for four copies gives A, B, 2,
    // 3. A count of zero or an empty <dim> leaves no register at all.
    const struct
    {
        QByteArray dim;
        QString expected;
    } cases[] = {
        {"<dim>4</dim><dimIncrement>4</dimIncrement>",
         "CH0 +0x10 4 Read/Write\nCH1 +0x14 4 Read/Write\nCH2 +0x18 4 Read/Write\nCH3 +0x1C 4 Read/Write\n"},
        {"<dim>4</dim><dimIncrement>4</dimIncrement><dimIndex>A,B,C,D</dimIndex>",
         "CHA +0x10 4 Read/Write\nCHB +0x14 4 Read/Write\nCHC +0x18 4 Read/Write\nCHD +0x1C 4 Read/Write\n"},
        {"<dim>4</dim><dimIncrement>4</dimIncrement><dimIndex>3-6</dimIndex>",
         "CH3 +0x10 4 Read/Write\nCH4 +0x14 4 Read/Write\nCH5 +0x18 4 Read/Write\nCH6 +0x1C 4 Read/Write\n"},
        {"<dim>4</dim><dimIncrement>4</dimIncrement><dimIndex>A,B</dimIndex>",
         "CHA +0x10 4 Read/Write\nCHB +0x14 4 Read/Write\nCH2 +0x18 4 Read/Write\nCH3 +0x1C 4 Read/Write\n"},
        // Without an increment the copies share the start and keep "%s".
        {"<dim>2</dim>", "CH%s +0x10 4 Read/Write\nCH%s +0x10 4 Read/Write\n"},
        {"<dim>0</dim><dimIncrement>4</dimIncrement>", ""},
        {"<dim></dim><dimIncrement>4</dimIncrement>", ""},
        // A range whose end is the largest 32-bit number stops at what the array uses.
        {"<dim>2</dim><dimIncrement>4</dimIncrement><dimIndex>4294967294-4294967295</dimIndex>",
         "CH4294967294 +0x10 4 Read/Write\nCH4294967295 +0x14 4 Read/Write\n"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(load(peripheral("<register><name>CH%s</name>" + c.dim + "<addressOffset>0x10</addressOffset></register>")))
            << error.toStdString();
        EXPECT_EQ(group("P").toStdString(), c.expected.toStdString()) << c.dim.toStdString();
    }
    // The brackets around "%s" stay in the name. The register's own 8 bits replace the device's
    // 32, which gives a size of 1 byte, and with an increment of 1 the copies lie directly next to
    // each other.
    ASSERT_TRUE(load(peripheral("<register><name>ARR[%s]</name><dim>2</dim><dimIncrement>1</dimIncrement><size>8</size></register>")));
    EXPECT_EQ(group("P").toStdString(), "ARR[0] +0x0 1 Read/Write\nARR[1] +0x1 1 Read/Write\n");
    // The group's start is added to each register's offset.
    EXPECT_EQ(findNamed(map, "ARR[1]")->start(), 0x40000001u);
}

TEST_F(SvdReaderTest, ClustersFlattenAndAlternativesBecomeGroups)
{
    // The offsets of cluster, copy and register add up: the second CTRL lies at 0x100 + 1 * 0x20 +
    // 4 = 0x124. The name is joined in the same order, with the peripheral's prefix in front of
    // the cluster path and a dot before the register.
    ASSERT_TRUE(load(peripheral("<cluster><name>CH%s</name><dim>2</dim><dimIncrement>0x20</dimIncrement>"
                                "<addressOffset>0x100</addressOffset><register><name>CTRL</name>"
                                "<addressOffset>4</addressOffset></register></cluster>",
                                "<prependToName>P_</prependToName>")));
    EXPECT_EQ(group("P").toStdString(), "P_CH0.CTRL +0x104 4 Read/Write\nP_CH1.CTRL +0x124 4 Read/Write\n");

    QByteArray clusters;
    // COUNT16 and COUNT32 name COUNT8 as their alternative, while COUNT8 itself refers to nobody.
    // It must still get a group of its own, because the others point to it.
    for (const char *name : {"COUNT8", "COUNT16", "COUNT32"})
        clusters += QByteArray("<cluster><name>") + name + "</name>"
                    + (QByteArray(name) == "COUNT8" ? "" : "<alternateCluster>COUNT8</alternateCluster>")
                    + "<addressOffset>0</addressOffset><register><name>CTRLA</name><addressOffset>0</addressOffset>"
                      "</register></cluster>";
    ASSERT_TRUE(load("<peripheral><name>TC0</name><baseAddress>0x42002000</baseAddress><registers>" + clusters
                     + "</registers></peripheral>"));
    // Each alternative becomes a group named after the peripheral with the cluster in parentheses.
    // The groups describe the same memory, so the last one also has the peripheral's base address.
    // Only these three names may appear, which shows as well that the group from the load before
    // is gone.
    EXPECT_EQ(groupNames(map).toStdString(), "TC0 (COUNT8) TC0 (COUNT16) TC0 (COUNT32)");
    EXPECT_EQ(QString(findNamed(map, "TC0 (COUNT32)")->startText()).toStdString(), "0x42002000");

    // A layout's own clusters stay with its registers.
    QByteArray nested;
    // The same arrangement with an array of clusters inside each layout. The inner cluster has no
    // alternative, so it must be flattened into its layout and not become a group.
    for (const char *name : {"DEVICE", "HOST"})
        nested += QByteArray("<cluster><name>") + name + "</name>"
                  + (QByteArray(name) == "DEVICE" ? "" : "<alternateCluster>DEVICE</alternateCluster>")
                  + "<addressOffset>0</addressOffset><register><name>CTRLA</name><addressOffset>0</addressOffset>"
                    "</register><cluster><name>EP%s</name><dim>2</dim><dimIncrement>0x20</dimIncrement>"
                    "<addressOffset>0x100</addressOffset><register><name>CFG</name><addressOffset>0</addressOffset>"
                    "</register></cluster></cluster>";
    ASSERT_TRUE(load("<peripheral><name>USB</name><baseAddress>0x41000000</baseAddress><registers>" + nested
                     + "</registers></peripheral>"));
    // The layout's name has moved into the group's name and is not repeated in the registers. The
    // inner cluster keeps its part of the path: EP1.CFG lies at 0x100 + 0x20 = 0x120.
    EXPECT_EQ(group("USB (HOST)").toStdString(), "CTRLA +0x0 4 Read/Write\nEP0.CFG +0x100 4 Read/Write\n"
                                                 "EP1.CFG +0x120 4 Read/Write\n");

    // A peripheral holds one <registers> block: a second one is not read.
    ASSERT_TRUE(load("<peripheral><name>P</name><baseAddress>0x40000000</baseAddress>"
                     "<registers><register><name>A</name><addressOffset>0</addressOffset></register></registers>"
                     "<registers><register><name>B</name><addressOffset>4</addressOffset></register></registers>"
                     "</peripheral>"));
    EXPECT_EQ(group("P").toStdString(), "A +0x0 4 Read/Write\n");
}

TEST_F(SvdReaderTest, AddressesPastFourGigabytesAreErrorsNamingTheElement)
{
    const struct
    {
        QByteArray base, registers;
        // Null means that the load has to succeed. A single register is reported as an array of 1
        // element 0 bytes apart, since its message has the same form as that of an array.
        const char *error;
    } cases[] = {
        {"0x1FFFFFFFF", "<register><name>R</name></register>",
         "test.svd:6: the base address 0x1FFFFFFFF of peripheral P goes past the 32-bit address space"},
        {"0x40020800", "<register><name>R</name>\n<addressOffset>0x100000000</addressOffset></register>",
         "test.svd:8: an array of 1 elements 0 bytes apart from offset 0x100000000 goes past the 32-bit address space"},
        {"0xC0000000", "<register><name>R</name>\n<addressOffset>0x40000000</addressOffset></register>",
         "test.svd:8: the address 0x100000000 (base address 0xC0000000 plus offset 0x40000000) goes past the 32-bit "
         "address space"},
        {"0xFFFFFF00", "<register><name>R%s</name>\n<dim>0x80</dim><dimIncrement>4</dimIncrement></register>",
         "test.svd:8: the address 0x1000000FC (base address 0xFFFFFF00 plus offset 0x1FC) goes past the 32-bit "
         "address space"},
        {"0xFFFFFF00", "<register><name>R%s</name>\n<dim>0x40</dim><dimIncrement>4</dimIncrement></register>", nullptr},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(load("<peripheral><name>P</name>\n<baseAddress>" + c.base + "</baseAddress>\n<registers>\n"
                       + c.registers + "</registers></peripheral>"),
                  c.error == nullptr)
            << c.base.toStdString();
        // A null expectation is settled by the result of load alone, and comparing a std::string
        // with it would not be valid.
        if (c.error) {
            EXPECT_EQ(error.toStdString(), c.error);
        }
    }
}

TEST_F(SvdReaderTest, SizesAccessAndResetValuesPassDownTheTree)
{
    // The nearest level that gives a property wins: register before peripheral before device. With
    // flags 0 a size counts bits, so 32 shows as 4 bytes, while in the case with flags 1 a size of
    // 4 shows as 4. The device's <width> serves where no <size> is given, and with neither the
    // size is 0. A read-only register with a readAction shows no access at all.
    const struct
    {
        QByteArray device, peripheralExtra, reg;
        unsigned flags;
        QString expected;
    } cases[] = {
        {"<size>8</size>", "", "<size>32</size>", 0, "R +0x0 4 Read/Write"},
        {"", "", "<size>4</size>", 1, "R +0x0 4 Read/Write"},
        {"<size>32</size>", "", "", 0, "R +0x0 4 Read/Write"},
        {"<width>16</width>", "", "", 0, "R +0x0 2 Read/Write"},
        {"<width>16</width>", "<size>8</size>", "", 0, "R +0x0 1 Read/Write"},
        // Every number form reads as its value, a hexadecimal size too.
        {"", "", "<size>0x20</size>", 0, "R +0x0 4 Read/Write"},
        {"", "", "<size>#100000</size>", 0, "R +0x0 4 Read/Write"},
        {"", "", "", 0, "R +0x0 0 Read/Write"},
        {"<access>read-only</access>", "", "", 0, "R +0x0 0 ReadOnly"},
        {"", "<access>write-only</access>", "", 0, "R +0x0 0 WriteOnly"},
        {"", "", "<access>writeOnce</access>", 0, "R +0x0 0 WriteOnly"},
        {"<access>read-only</access>", "", "<access>read-writeOnce</access>", 0, "R +0x0 0 Read/Write"},
        {"", "", "<access>read-only</access><readAction>clear</readAction>", 0, "R +0x0 0 None"},
    };
    for (const auto &c : cases) {
        // The device part is passed even when it is empty; otherwise the default argument of load
        // would supply 32 bits and hide the cases without a size.
        ASSERT_TRUE(load(peripheral("<register><name>R</name>" + c.reg + "</register>", c.peripheralExtra), c.device, c.flags))
            << error.toStdString();
        EXPECT_EQ(group("P").toStdString(), (c.expected + "\n").toStdString()) << c.device.toStdString() << c.reg.toStdString();
    }
    // Reset values come from the register, else its cluster, peripheral or device, as written.
    ASSERT_TRUE(load(peripheral("<register><name>A</name><resetValue>0x5</resetValue></register>"
                                "<cluster><name>C</name><resetMask>0xFF</resetMask>"
                                "<register><name>B</name></register></cluster>",
                                "<resetValue>0x00000010</resetValue>"),
                     "<resetValue>0x1</resetValue><resetMask>0xFFFFFFFF</resetMask>"));
    // Value and mask are inherited separately. A has its own value but takes the mask from the
    // device. C.B finds a mask in its cluster, yet its value comes from the peripheral, which
    // stands nearer than the device's 0x1.
    EXPECT_STREQ(findNamed(map, "A")->attribute("reset_value"), "0x5");
    EXPECT_STREQ(findNamed(map, "A")->attribute("reset_mask"), "0xFFFFFFFF");
    EXPECT_STREQ(findNamed(map, "C.B")->attribute("reset_value"), "0x00000010");
    EXPECT_STREQ(findNamed(map, "C.B")->attribute("reset_mask"), "0xFF");

    // Forms the map's C-style readers would take otherwise become hexadecimal: a decimal with a leading zero
    // (octal there), "#" binary, a scale letter.
    const struct { const char *written, *shown; } forms[] = {
        {"00000010", "0xA"}, {"#1010", "0xA"}, {"4k", "0x1000"}, {"0x0000FF00", "0x0000FF00"}, {"17", "17"},
    };
    // The same text goes into value and mask, as both have to be converted alike. "00000010" is
    // decimal 10, so 0xA, where an octal reading would give 8; "#1010" is binary 10, also 0xA;
    // "4k" is 4 * 1024 = 0x1000. Forms that are already unambiguous keep their spelling, leading
    // zeros after "0x" included.
    for (const auto &f : forms) {
        ASSERT_TRUE(load(peripheral(QByteArray("<register><name>R</name><resetValue>") + f.written
                                    + "</resetValue><resetMask>" + f.written + "</resetMask></register>")));
        EXPECT_STREQ(findNamed(map, "R")->attribute("reset_value"), f.shown) << f.written;
        EXPECT_STREQ(findNamed(map, "R")->attribute("reset_mask"), f.shown) << f.written;
    }
    EXPECT_FALSE(load(peripheral("<register><name>R</name>\n<resetValue>0xZZ</resetValue></register>")));
    EXPECT_EQ(error.toStdString(), "test.svd:5: <resetValue> \"0xZZ\" is not a number");
}

TEST_F(SvdReaderTest, DerivedElementsTakeWhatTheyLack)
{
    // The end of a chain lends what the element lacks; the middle contributes nothing.
    ASSERT_TRUE(load(peripheral("<register><name>C</name><addressOffset>8</addressOffset><size>16</size>"
                                "<description>from C</description></register>"
                                "<register derivedFrom=\"C\"><name>B</name><addressOffset>4</addressOffset>"
                                "<access>read-only</access></register>"
                                "<register derivedFrom=\"B\"><name>A</name></register>")));
    // A is derived from B, yet it shows C's offset 8 and not B's 4, and Read/Write although B is
    // read-only. B itself keeps its own offset and access and takes only the size, 16 bits or 2
    // bytes, from C.
    EXPECT_EQ(group("P").toStdString(), "C +0x8 2 Read/Write\nB +0x4 2 ReadOnly\nA +0x8 2 Read/Write\n");
    EXPECT_STREQ(findNamed(map, "A")->description(), "from C");

    // Q has no registers of its own and takes those of P. They have to be placed anew from Q's
    // base address; a register that kept P's address would start at 0x40000000.
    ASSERT_TRUE(load(peripheral("<register><name>R</name></register>") +
                     "<peripheral derivedFrom=\"P\"><name>Q</name><baseAddress>0x40001000</baseAddress></peripheral>"));
    EXPECT_EQ(groupNames(map).toStdString(), "P Q");
    // The check for a child turns an empty group into a start of 0, so the comparison fails where
    // the cast pointer would otherwise be followed to nothing.
    EXPECT_EQ(findNamed(map, "Q")->firstChild ? static_cast<MemoryMapElement *>(findNamed(map, "Q")->firstChild)->start() : 0,
              0x40001000u);

    // A loop ends in an error that names its elements and where it starts.
    EXPECT_FALSE(load(peripheral("<register derivedFrom=\"Y\"><name>X</name></register>\n"
                                 "<register derivedFrom=\"X\"><name>Y</name></register>")));
    EXPECT_EQ(error.toStdString(), "test.svd:5: derivedFrom cycle among <register> elements: X -> Y -> X");
    // An element derived from itself is the shortest loop and must be caught too. Only the part of
    // the message about the cycle is compared, so its line number is left open.
    EXPECT_FALSE(load("<peripheral derivedFrom=\"P\"><name>P</name><baseAddress>0</baseAddress></peripheral>"));
    EXPECT_TRUE(error.contains("derivedFrom cycle among <peripheral> elements: P -> P")) << error.toStdString();
}

TEST_F(SvdReaderTest, FieldsPositionsOrderAndValues)
{
    // Builds a single register R at offset 0 whose fields are given as the inner text of each
    // <field>, in the order of the list. That order matters, since the cases below check where
    // each field ends up in the tree.
    auto fields = [](std::initializer_list<const char *> list) {
        QByteArray text;
        for (const char *field : list)
            text += QByteArray("<field>") + field + "</field>";
        return peripheral("<register><name>R</name><fields>" + text + "</fields></register>");
    };
    // Fields written from the highest bit down come out ascending, but the order is not a full
    // sort by position: fields at 4, 0, 8 and 2 come out as 2, 0, 4, 8. A reader that sorted them
    // would fail the second case. The three ways to write a position agree: [7:4] is start 4 and
    // width 4, lsb 3 with msb 5 is start 3 and width 3. A field with no position reads as 0/0.
    const struct
    {
        std::initializer_list<const char *> fields;
        // The whole line of the register, with each field as name@start/width. For field arrays
        // the increment counts bits: CH%s_EN from bit 4 in steps of 2 gives bits 4, 6 and 8.
        const char *expected;
    } cases[] = {
        {{"<name>D</name><bitOffset>24</bitOffset><bitWidth>8</bitWidth>", "<name>C</name><bitOffset>16</bitOffset><bitWidth>8</bitWidth>",
          "<name>B</name><bitOffset>8</bitOffset><bitWidth>8</bitWidth>", "<name>A</name><bitOffset>0</bitOffset><bitWidth>8</bitWidth>"},
         "R +0x0 4 Read/Write A@0/8 B@8/8 C@16/8 D@24/8\n"},
        {{"<name>A</name><bitOffset>4</bitOffset><bitWidth>1</bitWidth>", "<name>B</name><bitOffset>0</bitOffset><bitWidth>1</bitWidth>",
          "<name>C</name><bitOffset>8</bitOffset><bitWidth>1</bitWidth>", "<name>D</name><bitOffset>2</bitOffset><bitWidth>1</bitWidth>"},
         "R +0x0 4 Read/Write D@2/1 B@0/1 A@4/1 C@8/1\n"},
        {{"<name>R</name><bitRange>[7:4]</bitRange>", "<name>L</name><lsb>3</lsb><msb>5</msb>", "<name>N</name>"},
         "R +0x0 4 Read/Write N@0/0 L@3/3 R@4/4\n"},
        {{"<name>H</name><bitOffset>0x1F</bitOffset><bitWidth>1</bitWidth>"}, "R +0x0 4 Read/Write H@31/1\n"},
        // Field arrays expand like register arrays: by the increment, else side by side.
        {{"<name>CH%s_EN</name><bitOffset>4</bitOffset><bitWidth>1</bitWidth><dim>3</dim><dimIncrement>2</dimIncrement>"},
         "R +0x0 4 Read/Write CH0_EN@4/1 CH1_EN@6/1 CH2_EN@8/1\n"},
        {{"<name>M%s</name><bitOffset>0</bitOffset><bitWidth>4</bitWidth><dim>2</dim><dimIncrement>4</dimIncrement>"
          "<dimIndex>A,B</dimIndex>"},
         "R +0x0 4 Read/Write MA@0/4 MB@4/4\n"},
        {{"<name>Z%s</name><bitOffset>0</bitOffset><bitWidth>1</bitWidth><dim>0</dim><dimIncrement>1</dimIncrement>"},
         "R +0x0 4 Read/Write\n"},
        // Without the increment an array has no places for its elements: the field stays as written.
        {{"<name>M%s</name><bitOffset>0</bitOffset><bitWidth>4</bitWidth><dim>2</dim>"}, "R +0x0 4 Read/Write M%s@0/4\n"},
        // Widths and positions stand as written, even where no bit of the register is left for them.
        {{"<name>W</name><bitOffset>3</bitOffset><bitWidth>0</bitWidth>", "<name>M</name><bitOffset>5</bitOffset>"},
         "R +0x0 4 Read/Write W@3/0 M@5/0\n"},
        {{"<name>H</name><bitOffset>30</bitOffset><bitWidth>4</bitWidth>",
          "<name>X</name><bitOffset>0x100000000</bitOffset><bitWidth>1</bitWidth>"},
         "R +0x0 4 Read/Write H@30/4 X@4294967296/1\n"},
        {{"<name>F%s</name><bitOffset>0</bitOffset><bitWidth>8</bitWidth><dim>5</dim><dimIncrement>8</dimIncrement>"},
         "R +0x0 4 Read/Write F0@0/8 F1@8/8 F2@16/8 F3@24/8 F4@32/8\n"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(load(fields(c.fields))) << error.toStdString();
        EXPECT_EQ(group("P").toStdString(), c.expected);
    }
    // A field prefix leaves out the fields it begins, in any case.
    ASSERT_TRUE(load(fields({"<name>RESERVED1</name><bitOffset>1</bitOffset><bitWidth>1</bitWidth>",
                             "<name>EN</name><bitOffset>0</bitOffset><bitWidth>1</bitWidth>"}),
                     "", 0, "reserved"));
    // The size is 0 because this load passes an empty device part and the register gives no size
    // itself.
    EXPECT_EQ(group("P").toStdString(), "R +0x0 0 Read/Write EN@0/1\n");

    // Enumerated values, also through a derived field and a derived set.
    ASSERT_TRUE(load(fields({"<name>M</name><bitOffset>0</bitOffset><bitWidth>3</bitWidth><enumeratedValues><name>MODES</name>"
                             "<enumeratedValue><name>B5</name><value>#101</value><description>five\\nbits</description></enumeratedValue>"
                             "<enumeratedValue><name>H5</name><value>0x5</value></enumeratedValue>"
                             "<enumeratedValue><name>other</name><isDefault>true</isDefault></enumeratedValue>"
                             "</enumeratedValues>",
                             "<name>N</name><bitOffset>3</bitOffset><bitWidth>3</bitWidth>"
                             "<enumeratedValues derivedFrom=\"MODES\"></enumeratedValues>"})));
    // The text form leaves out the values below a field, so they are looked up in the tree
    // directly.
    auto *reg = findNamed(map, "R");
    // M holds the set itself, N refers to it by the name MODES; both must end up with the same
    // children.
    for (const char *fieldName : {"M", "N"}) {
        MemoryMapElement *field = MemoryMap::findElement(reg, MemoryMapElement::BitField, "name", fieldName, true);
        ASSERT_TRUE(field);
        auto *first = static_cast<XMLElement *>(field->firstChild);
        // Exactly two children: the entry marked isDefault has no number and therefore makes no
        // value. The check also guards the pointers that the following lines use.
        ASSERT_TRUE(first && first->nextSibling && !first->nextSibling->nextSibling) << fieldName;
        // The "#" binary form is rewritten with the prefix "0b", whereas "0x5" stays as it is.
        // Both stand for 5, so equal numbers are not merged into one value.
        EXPECT_STREQ(first->attribute("start"), "0b101");
        // The file holds a backslash followed by the letter n, not a real line break, and the
        // reader turns the pair into a <br/>.
        EXPECT_STREQ(first->attribute("description"), "five<br/>bits");
        EXPECT_STREQ(static_cast<XMLElement *>(first->nextSibling)->attribute("start"), "0x5");
    }
}

TEST_F(SvdReaderTest, DescriptionsBaseAddressesInterruptsAndTheCpu)
{
    ASSERT_TRUE(load("<peripheral><name>U</name><baseAddress>0X40000000</baseAddress><description>One.\\nTwo.</description>"
                     "<interrupt><name>INT_UART0</name><value>1</value></interrupt>"
                     "<interrupt><name>UART1_IRQ</name><value>0x10</value></interrupt>"
                     "<interrupt><name>INT_X_IRQ</name><value>3</value></interrupt>"
                     "<interrupt><name>LATE</name><value>1</value></interrupt>"
                     "<interrupt><name>FAR</name><value>512</value></interrupt>"
                     "<registers><register><name>R</name></register></registers></peripheral>"
                     "<peripheral><name>B</name><baseAddress>#1x0k</baseAddress><registers><register><name>T</name>"
                     "</register></registers></peripheral>"
                     "<peripheral><name>D</name><baseAddress>1024</baseAddress><registers><register><name>S</name>"
                     "</register></registers></peripheral>",
                     "<cpu><name>CM4</name><fpuPresent>true</fpuPresent><mpuPresent>1</mpuPresent>"
                     "<nvicPrioBits>4</nvicPrioBits></cpu>"));
    // The capital X of the prefix is made small, while the decimal 1024 below keeps its form.
    EXPECT_STREQ(findNamed(map, "U")->startText(), "0x40000000");
    EXPECT_STREQ(findNamed(map, "U")->description(), "One.<br/>Two.");
    EXPECT_STREQ(findNamed(map, "D")->startText(), "1024");
    // In "#1x0k" the "x" counts as 0, so the digits are binary 100, which is 4, and the scale
    // letter makes it 4 * 1024 = 0x1000.
    EXPECT_STREQ(findNamed(map, "B")->startText(), "0x1000");
    // LATE claims number 1 as well, but the first name given for a number stays. The name loses
    // its INT_ at the front.
    EXPECT_STREQ(map.interruptNames[1], "UART0");
    EXPECT_STREQ(map.interruptNames[16], "UART1");
    // Only one of the two affixes is taken off: with INT_ removed from the front, the _IRQ at the
    // end remains, although UART1_IRQ above loses it.
    EXPECT_STREQ(map.interruptNames[3], "X_IRQ");
    // FAR with number 512 is not counted, so the highest is UART1, written as 0x10.
    EXPECT_EQ(map.highestInterrupt, 16);
    EXPECT_EQ(map.coreNumber, 4);
    // "true" and "1" are both accepted as a set flag.
    EXPECT_TRUE(map.fpuPresent && map.mpuPresent);
    EXPECT_EQ(map.nvicPrioBits, 4);

    // This description names core 3 and only interrupt 1. With the flags set, neither part is read
    // and neither is reset, so the results of the first load remain in the map.
    ASSERT_TRUE(load("<peripheral><name>U</name><baseAddress>0x40000000</baseAddress>"
                     "<interrupt><name>UART0</name><value>1</value></interrupt></peripheral>",
                     "<cpu><name>CM3</name></cpu>", SVDFile::IgnoreDescriptions | SVDFile::IgnoreCpu | SVDFile::IgnoreInterrupts));
    EXPECT_EQ(map.highestInterrupt, 16) << "interrupts kept from the earlier load";
    EXPECT_EQ(map.coreNumber, 4);
}

TEST_F(SvdReaderTest, FaultsOfTheFileAreErrorsNamingWhere)
{
    const struct
    {
        QByteArray registers;
        const char *error;
    } cases[] = {
        {"<register>\n<name>R</name>\n<size>0x2Q</size></register>", "test.svd:9: the register size \"0x2Q\" is not a number"},
        {"<register><name>R</name>\n<addressOffset>12z</addressOffset></register>",
         "test.svd:10: <addressOffset> \"12z\" is not a number"},
        {"<register><name>R</name>\n<dim>99999999999999999999999</dim></register>",
         "test.svd:10: <dim> \"99999999999999999999999\" is not a number"},
        {"<register><name>R%s</name>\n<dim>0x10000000</dim><dimIncrement>0x20</dimIncrement></register>",
         "test.svd:9: an array of 268435456 elements 32 bytes apart from offset 0x0 goes past the 32-bit address space"},
        {"<register><name>R%s</name>\n<dim>0xFFFFFFFF</dim><dimIncrement>1</dimIncrement></register>",
         "test.svd:9: the description asks for more than 2097152 registers, fields and values"},
        {"<register><name>R</name>\n<addressOffset>0xFFFFFFFF</addressOffset></register>", nullptr},
        {"<register><name>R</name>\n<addressOffset>0x100000000</addressOffset></register>",
         "test.svd:9: an array of 1 elements 0 bytes apart from offset 0x100000000 goes past the 32-bit address space"},
        // An offset near 2^64 does not wrap around to a small one.
        {"<cluster><name>C</name><addressOffset>0x10</addressOffset>\n<register><name>R</name>"
         "<addressOffset>0xFFFFFFFFFFFFFFF8</addressOffset></register></cluster>",
         "test.svd:10: an array of 1 elements 0 bytes apart from offset 0xFFFFFFFFFFFFFFFF goes past the 32-bit address space"},
        // A field that cannot stand in its register names the register and the field.
        {"<register><name>R</name><fields>\n<field><name>F</name><bitRange>[7-4]</bitRange></field></fields></register>",
         "test.svd:10: register R, field F: <bitRange> \"[7-4]\" is not of the form [msb:lsb]"},
        {"<register><name>R</name><fields>\n<field><name>F</name><bitRange>[3:5]</bitRange></field></fields></register>",
         "test.svd:10: register R, field F: the most significant bit 3 lies below the least significant bit 5"},
        {"<register><name>R</name><fields>\n<field><name>F</name><lsb>4</lsb><msb>2</msb></field></fields></register>",
         "test.svd:10: register R, field F: the most significant bit 2 lies below the least significant bit 4"},
        {"<register><name>R</name><fields>\n<field><name>F</name><lsb>4</lsb><msb>x</msb></field></fields></register>",
         "test.svd:10: register R, field F: <msb> \"x\" is not a number"},
        // A 64-bit register takes fields above bit 31, and one given as 16 bits still those up to it.
        {"<register><name>R</name><size>64</size><fields>\n<field><name>F</name><bitRange>[47:40]</bitRange></field>"
         "</fields></register>",
         nullptr},
        {"<register><name>R</name><size>16</size><fields>\n<field><name>F</name><bitRange>[31:16]</bitRange></field>"
         "</fields></register>",
         nullptr},
        {"<cluster><name>C%s</name>\n<dim>0x1000</dim><dimIncrement>0x200000</dimIncrement></cluster>",
         "test.svd:9: an array of 4096 elements 2097152 bytes apart from offset 0x0 goes past the 32-bit address space"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(load("<peripheral>\n<name>P</name>\n<baseAddress>0</baseAddress>\n<registers>\n" + c.registers
                       + "</registers></peripheral>"),
                  c.error == nullptr)
            << c.registers.toStdString();
        if (c.error) {
            EXPECT_EQ(error.toStdString(), c.error);
        }
    }
    // A cluster array of arrays cannot multiply past the budget either.
    map.elementLimit = 1000;
    EXPECT_FALSE(load(peripheral("<cluster><name>A%s</name><dim>40</dim><dimIncrement>0x80000</dimIncrement>"
                                 "<cluster><name>B%s</name><dim>40</dim><dimIncrement>4</dimIncrement>"
                                 "<register><name>R</name></register></cluster></cluster>")));
    EXPECT_TRUE(error.contains("more than 1000 ")) << error.toStdString();

    // A file that cannot be opened makes load return false.
    EXPECT_FALSE(map.load("/nonexistent/file.svd", 0, nullptr));
    QXMLDocument notDevice(true);
    // Well-formed XML, so the refusal has to come from the reader, which does not accept <board>
    // as the root.
    ASSERT_TRUE(notDevice.parse("<board/>"));
    EXPECT_FALSE(map.loadDocument(notDevice, 0, nullptr));
    // After the refused documents the map holds no groups, so nothing half-read is left to be
    // shown.
    EXPECT_EQ(groupNames(map).toStdString(), "");
}

TEST_F(SvdReaderTest, RemoveRegisterGroupsByExactName)
{
    // Two groups share the name NVIC and are not neighbours, so the removal must go on after its
    // first hit. Peripherals with an empty <registers/> are enough here, since they still become
    // groups.
    ASSERT_TRUE(load("<peripheral><name>NVIC</name><baseAddress>0</baseAddress><registers/></peripheral>"
                     "<peripheral><name>nvic</name><baseAddress>0</baseAddress><registers/></peripheral>"
                     "<peripheral><name>GPIO</name><baseAddress>0</baseAddress><registers/></peripheral>"
                     "<peripheral><name>NVIC</name><baseAddress>0</baseAddress><registers/></peripheral>"));
    // The comparison respects case, so "nvic" stays, and UART, which no group is called, changes
    // nothing.
    map.removeRegisterGroups({"NVIC", "UART"});
    EXPECT_EQ(groupNames(map).toStdString(), "nvic GPIO");
}

TEST(SvdCorpusTest, EveryRealDescriptionLoads)
{
    const QDir svd(sharedTestDataDirectory("svd"));
    const QStringList files = svd.entryList({"*.svd"});
    // Without this check a missing or empty directory would let the test pass with no file loaded.
    ASSERT_FALSE(files.isEmpty()) << svd.path().toStdString();
    for (const QString &file : files) {
        // A new map for each file, so the interrupt number checked below cannot stem from the file
        // before.
        SystemMacros macros;
        CortexMSVDFile map(&macros);
        ASSERT_TRUE(map.load(svd.filePath(file), 0, nullptr)) << file.toStdString() << ": " << map.errorText;
        QLinkedList<MemoryMapElement *> registers;
        MemoryMap::collectElements(map.rootElement(), MemoryMapElement::Register, false, registers);
        // A lower bound instead of exact counts: it catches a description that loads without error
        // but yields hardly any registers, and it lets files be added without a list of expected
        // numbers.
        EXPECT_GT(registers.size(), 50) << file.toStdString();
        EXPECT_GE(map.highestInterrupt, 0) << file.toStdString();
        for (MemoryMapElement *reg : registers)
            ASSERT_LT(reg->start() + reg->size(), 0x100000000u) << file.toStdString() << " " << reg->name();
    }
}
