// Firmware images of the maker's probe: finding the serial number and product id in the USB
// descriptors, writing them, the vector-table copy and the refusals of files that are not the
// maker's firmware.
#include "BriselFirmwareFile.h"
#include "BriselFirmwareImage.h"
#include "HException.h"
#include "ThrowsHException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST(BriselFirmwareImageTest, ReadsAndWritesTheSerialNumberAndProductId)
{
    FirmwareFile file(1000, "ZT000001");
    BriselFirmwareImage image(file.path());
    EXPECT_EQ(image.serialNumber(), "ZT000001");
    EXPECT_EQ(image.productId(), 2);
    image.setSerialNumber("AB123456");
    EXPECT_EQ(image.serialNumber(), "AB123456");
    EXPECT_EQ(image.bytes().mid(FirmwareFile::serialAt, 4), QByteArray("A\0B\0", 4));
    image.setProductId(0x1234);
    EXPECT_EQ(image.productId(), 0x1234);
    EXPECT_EQ(image.bytes().mid(FirmwareFile::descriptorAt + 6, 2), QByteArray("\x34\x12", 2));
    EXPECT_THAT([&] { image.setSerialNumber("AB1234"); }, failsWith("Cannot set serial number, incorrect size (AB1234)"));
    EXPECT_THAT([&] { image.setSerialNumber(""); }, failsWith("Cannot set serial number, incorrect size ()"));
    EXPECT_EQ(image.bytes().size(), 1000);
}

TEST(BriselFirmwareImageTest, TheLastSerialMarkerCounts)
{
    FirmwareFile file(1000, "ZT000001");
    // An earlier descriptor of another length, as a stale copy in the image would be.
    file.place(-300, std::string("\x28\x40\x29\x23\x06\x03Q\0R\0", 10));
    EXPECT_EQ(BriselFirmwareImage(file.path()).serialNumber(), "ZT000001");
    file.place(200, std::string("\x28\x40\x29\x23\x06\x03Q\0R\0", 10));
    EXPECT_EQ(BriselFirmwareImage(file.path()).serialNumber(), "QR");
}

TEST(BriselFirmwareImageTest, CopiesTheVectorTableToTheApplicationStartAndWritesTheGivenSerial)
{
    FirmwareFile small(600, "ZT000001", true, 200);
    BriselFirmwareImage image(small.path(), "ZT999999");
    ASSERT_EQ(image.bytes().size(), 640) << "grown to hold the copy";
    EXPECT_EQ(image.bytes().mid(512, 128), small.bytes.left(128));
    EXPECT_EQ(image.serialNumber(), "ZT999999");

    FirmwareFile large(2000);
    BriselFirmwareImage unchangedSerial(large.path(), "");
    EXPECT_EQ(unchangedSerial.bytes().size(), 2000);
    EXPECT_EQ(unchangedSerial.bytes().mid(512, 128), large.bytes.left(128));
    EXPECT_EQ(unchangedSerial.bytes().mid(640), large.bytes.mid(640));
    EXPECT_EQ(unchangedSerial.serialNumber(), "ZT000001");
}

TEST(BriselFirmwareImageTest, RefusesFilesThatAreNotTheMakersFirmware)
{
    FirmwareFile unsigned_(1000, "ZT000001", false);
    EXPECT_NO_THROW(BriselFirmwareImage(unsigned_.path())) << "only the preparing constructor asks for the signature";
    EXPECT_THAT([&] { BriselFirmwareImage(unsigned_.path(), ""); }, failsWith("Bad firmware file"));

    FirmwareFile noMarker(1000);
    noMarker.place(20, std::string(4, 'x'));
    EXPECT_THAT([&] { BriselFirmwareImage(noMarker.path()); }, failsWith("Cannot find serial number"));

    FirmwareFile noDescriptor(1000);
    noDescriptor.place(60, std::string(4, 'x'));
    EXPECT_THAT([&] { BriselFirmwareImage(noDescriptor.path()); }, failsWith("Cannot find PID"));

    EXPECT_THAT([] { BriselFirmwareImage(Path("/nonexistent/firmware.bin")); },
                failsWith("Cannot open /nonexistent/firmware.bin"));
}

TEST(BriselFirmwareImageTest, FindsTheLastOccurrenceAndNothingLongerThanTheImage)
{
    FirmwareFile file(800);
    BriselFirmwareImage image(file.path());
    EXPECT_EQ(image.find("\x28\x40\x29\x23", 4), FirmwareFile::markerAt);
    EXPECT_EQ(image.find("nowhere", 7), -1);
    const std::string longer(801, 'a');
    EXPECT_EQ(image.find(longer.data(), 801), -1);
}
