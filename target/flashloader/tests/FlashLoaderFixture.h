#pragma once
// What the flash-loader tests share: the algorithm files built once per test program, the
// emulated target, and a loaded, started loader over it.
#include "FlashAlgorithmFiles.h"
#include "UnicornARMTarget.h"

#include "elf/ElfFile.h"
#include "target/flashloader/FlashLoaderImage.h"

#include <gtest/gtest.h>

#include <memory>

class FlashLoaderFixture : public ::testing::Test
{
public:
    static constexpr uint32_t LoaderRamSize = 0x4000;

    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    std::unique_ptr<ElfFile> open(const QString &path, uint64_t loadOffset);
    // The address of an algorithm's TestControl word in target RAM.
    uint32_t control(const ElfFile &file, int index);
    // A random but fixed image of `size` bytes.
    static std::vector<unsigned char> pattern(uint32_t size, uint32_t seed);

    static FlashAlgorithmFiles *files;
    static QString flm, flmNoVerify, stldr;
    UnicornARMTarget target;
};
