/*
 * Builds the loader files when the first suite starts and lends them to the tests through static
 * members, which later suites find already filled. SetUp fails a test with the builder's error
 * text when one of the files is missing.
 */
#include "FlashLoaderFixture.h"

#include "base/core/HException.h"

FlashAlgorithmFiles *FlashLoaderFixture::files = nullptr;
QString FlashLoaderFixture::flm, FlashLoaderFixture::flmNoVerify, FlashLoaderFixture::stldr;

void FlashLoaderFixture::SetUpTestSuite()
{
    // GoogleTest calls this for each suite derived from the fixture, so the pointer records that
    // the build has run.
    if (files)
        return;
    files = new FlashAlgorithmFiles;
    flm = files->buildFlm("test");
    flmNoVerify = files->buildFlm("noverify", "-DNO_VERIFY");
    stldr = files->buildStldr("test");
}

void FlashLoaderFixture::TearDownTestSuite() {}

void FlashLoaderFixture::SetUp()
{
    ASSERT_FALSE(flm.isEmpty() || flmNoVerify.isEmpty() || stldr.isEmpty()) << files->error;
}

std::unique_ptr<ElfFile> FlashLoaderFixture::open(const QString &path, uint64_t loadOffset)
{
    auto file = std::make_unique<ElfFile>(false, loadOffset, 0);
    file->load(Path(path));
    return file;
}

uint32_t FlashLoaderFixture::control(const ElfFile &file, int index)
{
    const ElfSymbol *symbol = file.findSymbol("TestControl");
    if (!symbol)
        throw HException("no TestControl in the algorithm");
    return uint32_t(symbol->address()) + 4 * index;
}

std::vector<unsigned char> FlashLoaderFixture::pattern(uint32_t size, uint32_t seed)
{
    std::vector<unsigned char> bytes(size);
    uint32_t x = seed * 2654435761u + 1;
    for (auto &byte : bytes) {
        x = x * 1103515245u + 12345u;
        // The byte comes from bits 16 to 23, because the low bits of such a generator repeat after
        // a few steps.
        byte = uint8_t(x >> 16);
    }
    return bytes;
}
