// Naming JTAG devices from the device list: the shipped list's entries, and the matching rules
// over a small list of the test's own.
#include "JTAGDeviceIdentification.h"

#include "base/core/InstallDirectories.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Identity {
    bool found;
    int type;
    QString name, manufacturer;
    int irLength;
};

Identity identify(uint32_t idcode)
{
    Identity i{};
    i.found = identifyJTAGDevice(idcode, i.type, i.name, i.manufacturer, i.irLength);
    return i;
}

class JTAGDeviceIdentification : public ::testing::Test
{
protected:
    // The installation the build assembles, or a folder holding only the given list.
    void useList(const QByteArray &xml)
    {
        QDir(folder.path()).mkpath("bin");
        QDir(folder.path()).mkpath("targets");
        QFile file(folder.path() + "/targets/devices.xml");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        QTx::setInstallDirectories(folder.path() + "/bin/tool", 1);
    }
    void SetUp() override { QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/tool"), 1); }
    void TearDown() override { QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/tool"), 1); }

    QTemporaryDir folder;
};

TEST_F(JTAGDeviceIdentification, NamesTheShippedDevicesWithTheirKindLengthAndMaker)
{
    struct Case {
        uint32_t idcode;
        Identity expected;
    } cases[] = {
        // Mask 0ff00000 keeps 0BA00000; the kind gives the length, code 23B the maker.
        {0x4BA00477, {true, JTAGDeviceADIv5, "Cortex", "ARM", 4}},
        {0x06410041, {true, JTAGDeviceUnknown, "Boundary-Scan-STM32", "STMicroelectronics", -1}},
        {0x1B7B302F, {true, JTAGDeviceUnknown, "ICEPick", "Texas Instruments", 6}},
        {0x0B900F0F, {true, JTAGDeviceUnknown, "ARM ETB", "ARM", -1}},  // "ARMETB" is no kind of the table
        {0x17B76F0F, {true, JTAGDeviceARM11, "ARM1176JZ(F)-S", "ARM", 5}},
        {0x19264013, {true, JTAGDeviceXScale, "PXA250", "0x009", -1}},
        // A maker entry with a further attribute still matches by its code.
        {0x00000F0F, {false, JTAGDeviceUnknown, "", "ARM", -1}},
        {0x12345679, {false, JTAGDeviceUnknown, "", "0x33c", -1}},
        {0x00000001, {false, JTAGDeviceUnknown, "", "0x000", -1}},
    };
    for (const Case &c : cases) {
        const Identity got = identify(c.idcode);
        SCOPED_TRACE(QString::number(c.idcode, 16).toStdString());
        EXPECT_EQ(got.found, c.expected.found);
        EXPECT_EQ(got.type, c.expected.type);
        EXPECT_EQ(got.name, c.expected.name);
        EXPECT_EQ(got.manufacturer, c.expected.manufacturer);
        EXPECT_EQ(got.irLength, c.expected.irLength);
    }
}

TEST_F(JTAGDeviceIdentification, TheShippedListHoldsTheDeviceGroupsThenTheMakers)
{
    QFile file(jtagDeviceListPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument list;
    ASSERT_TRUE(list.setContent(&file));
    QStringList order, types;
    for (QDomElement e = list.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        order << e.tagName();
        if (e.tagName() == "device")
            types << e.attribute("type");
    }
    EXPECT_EQ(order.count("device"), 95);
    EXPECT_EQ(order.count("manufacturer"), 17);
    EXPECT_EQ(order.indexOf("manufacturer"), 95) << "the makers follow the devices";
    EXPECT_EQ(types.mid(0, 49).count("AVR"), 49);
    EXPECT_EQ(types.mid(49, 6).count("AVRX"), 6);
    EXPECT_EQ(types.mid(79).join(QString()), QString()) << "routers and other devices carry no type";
}

TEST_F(JTAGDeviceIdentification, SkipsEntriesThatCannotMatchAndTakesTheFirstThatDoes)
{
    useList("<devices><group>"
            "<device idcode=\"zz\" type=\"ARM7\">Bad idcode</device>"
            "<device mask=\"xyz\" idcode=\"00000011\">Bad mask</device>"
            "<device idcode=\"00000011\" type=\"ARM9\"></device>"
            "<device idcode=\"00000011\" type=\"ARM9\" irlen=\"7\">Exact</device>"
            "<device mask=\"000000ff\" idcode=\"00000011\" type=\"ADIv5\">Masked</device>"
            "</group>"
            "<manufacturer code=\"008\">Eight</manufacturer><manufacturer code=\"008\">Later</manufacturer>"
            "</devices>");
    const Identity exact = identify(0x00000011);
    EXPECT_TRUE(exact.found);
    EXPECT_EQ(exact.name, "Exact");
    EXPECT_EQ(exact.type, JTAGDeviceARM9);
    EXPECT_EQ(exact.irLength, 7) << "irlen overrides the kind's length";
    EXPECT_EQ(exact.manufacturer, "Eight");
    // An absent mask compares every bit.
    const Identity masked = identify(0x12345611);
    EXPECT_EQ(masked.name, "Masked");
    EXPECT_EQ(masked.irLength, 4);

    useList("<devices");
    EXPECT_FALSE(identify(0x4BA00477).found) << "a list that does not parse names nothing";
    QFile::remove(folder.path() + "/targets/devices.xml");
    const Identity none = identify(0x4BA00477);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.manufacturer, "0x23b");
}

} // namespace
