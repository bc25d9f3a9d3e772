// A flash download through the ST-LINK target's loader session: the device's default external
// loader from the programmer installation, run on the emulated core, erases, programs and
// verifies the board's flash; the session ends with the target reset for the program. The board
// holds no program, so the core leaves reset with MSP 0: the loader runs only on the stack that
// its calls hand the core.
#include "STLinkTestBench.h"

#include "FlashAlgorithmFiles.h"

namespace {

class STLinkFlashTest : public STLinkTestBench
{
protected:
    void download();
};

TEST_F(STLinkFlashTest, DownloadsAndVerifiesThroughTheDevicesDefaultLoader)
{
    try {
        download();
    } catch (const HException &e) {
        FAIL() << e.message << "\n" << logged().toStdString();
    }
}

void STLinkFlashTest::download()
{
    FlashAlgorithmFiles files;
    const QString built = files.buildStldr("stm32f4");
    ASSERT_FALSE(built.isEmpty()) << files.error;
    ASSERT_TRUE(QFile::copy(built, STM32DeviceSupport::defaultLoaderPath(installation, identity)));
    writeDataBase(true);
    connectTarget();
    EXPECT_EQ(target.loaderFileNames().front(), STM32DeviceSupport::defaultLoaderPath(installation, identity));

    std::vector<uint8_t> image(0x3000);
    uint32_t x = 7;
    for (uint8_t &b : image)
        b = uint8_t((x = x * 1103515245u + 12345u) >> 16);
    target.resetTarget(true, true);
    EXPECT_TRUE(target.isDownloading());
    target.prepareLoader();
    EXPECT_EQ(host.loaderFilesOut, 1);
    // Only sections wholly inside the loader's flash go through it.
    const struct {
        uint32_t address, size;
        bool skipped;
    } sections[] = {{flashStart, 0x100, false}, {flashStart + flashSize - 4, 8, true}, {0x20000000, 0x40, true}};
    for (const auto &section : sections)
        EXPECT_EQ(target.isNoLoadSection(".data", section.address, section.size), section.skipped)
            << std::hex << section.address;
    TargetMemoryInterface *memory = target.memoryInterface();
    ASSERT_NE(memory, static_cast<TargetMemoryInterface *>(&target));
    memory->eraseAll();
    memory->writeBytes(flashStart, uint32_t(image.size()), image.data());
    EXPECT_TRUE(memory->verify(flashStart, uint32_t(image.size()), image.data()));
    std::vector<uint8_t> changed(image);
    changed[0x1234] ^= 0x40;
    EXPECT_FALSE(memory->verify(flashStart, uint32_t(changed.size()), changed.data()));
    target.finishLoader();
    EXPECT_EQ(host.loaderFilesOut, 0);
    EXPECT_FALSE(target.isDownloading());
    EXPECT_EQ(target.memoryInterface(), static_cast<TargetMemoryInterface *>(&target));

    // The flash holds the image, as the core reads it.
    std::vector<uint8_t> flash(image.size());
    for (size_t i = 0; i < flash.size(); i += 4) {
        const uint32_t word = coreWord(flashStart + uint32_t(i));
        for (size_t b = 0; b < 4; ++b)
            flash[i + b] = uint8_t(word >> (8 * b));
    }
    EXPECT_EQ(flash, image);
}

TEST_F(STLinkFlashTest, ADeviceWithoutEmbeddedFlashOpensNoLoaderSession)
{
    connectTarget();
    EXPECT_TRUE(target.loaderFileNames().front().isEmpty());
    target.prepareLoader();
    EXPECT_EQ(target.memoryInterface(), static_cast<TargetMemoryInterface *>(&target));
}

TEST_F(STLinkFlashTest, ALoaderTheHostCannotReadIsNamed)
{
    connectTarget();
    const QString path = directory.path() + "/missing.stldr";
    target.setLoaderFileName(path);
    try {
        target.prepareLoader();
        FAIL() << "a session without a loader file";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, ("Cannot access " + path).toStdString());
    }
    EXPECT_EQ(target.memoryInterface(), static_cast<TargetMemoryInterface *>(&target));
}

} // namespace
