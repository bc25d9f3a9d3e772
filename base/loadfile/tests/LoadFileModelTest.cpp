/*
 * Exercises the load file model in memory: choosing and creating readers, reading sections on
 * demand, rearranging and searching them, and lists of several files. Many tests use FakeLoadFile,
 * whose readSections turns a layout given by the test into sections, so that addresses beyond 32
 * bits, overlaps and failed reads need no real file. The factory and binary reader tests write
 * small files into a scratch folder instead. sections() is what triggers a read, and the tests
 * count these reads to check when one happens.
 */
#include "BinaryLoadFile.h"
#include "ExpandingLoadFileSection.h"
#include "HException.h"
#include "LoadFileFactory.h"
#include "LoadFileFixture.h"
#include "LoadFileList.h"
#include "MemorySegmentList.h"
#include "StandardLoadFile.h"
#include "StandardLoadFileSection.h"
#include "UploadLoadFileSection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// A load file whose sections the test gives; it counts how often it is read.
class FakeLoadFile : public StandardLoadFile
{
public:
    explicit FakeLoadFile(SectionList layout, bool readable = true) : layout(std::move(layout)), readable(readable) {}
    bool hasAddresses() const override { return true; }
    void setLoadAddress(uint64_t) override {}
    void setLoadable(bool on) { loadable = on; }
    int reads = 0;

protected:
    bool readSections() override
    {
        // Counted before the check for failure, so that failed attempts show up in reads as well.
        ++reads;
        if (!readable)
            return false;
        for (const auto &section : layout)
            sectionList.add(new StandardLoadFileSection("s", section.first, uint32_t(section.second.size()),
                                                        section.second.data()));
        return true;
    }

private:
    // The sections are given pointers into these bytes, and StandardLoadFileSection hands the same
    // pointer back from data(). The layout must therefore stay unchanged while the sections are in
    // use.
    SectionList layout;
    bool readable;
};

Bytes filled(size_t count, unsigned char first)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(first + i);
    return bytes;
}

TEST(LoadFileFactory, TypeFromFileName)
{
    LoadFileFactory factory;
    // An extension matches in all capitals or all small letters, but the mixed app.Hex does not.
    // The dot is required, as bin alone shows, and the last extension decides, so x.s19.gz has no
    // type.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"app.HEX", "ihex"}, {"app.hex", "ihex"},  {"boot.s19", "srec"}, {"a.SREC", "srec"}, {"x.rom", "bin"},
        {"x.BIN", "bin"},    {".lst", "hex"},      {"t.TXT", "tihex"},   {"app.Hex", nullptr}, {"bin", nullptr},
        {"x.elf", nullptr},  {"x.s19.gz", nullptr},
    };
    for (const auto &c : cases) {
        const char *type = factory.typeFromFileName(c.first);
        if (c.second)
            EXPECT_STREQ(type, c.second) << c.first;
        else
            EXPECT_EQ(type, nullptr) << c.first;
    }
    EXPECT_EQ(factory.typeFromFileName(nullptr), nullptr);
    ASSERT_EQ(factory.types.size(), 5u);
    EXPECT_STREQ(factory.types[4].description, "Motorola S-Record");
}

TEST(LoadFileFactory, CreatesReadersByExactTypeName)
{
    ScratchFolder scratch;
    const std::string hex = scratch.write("a.hex", ":0400000001020304F2\n:00000001FF\n");
    LoadFileFactory factory;
    // Type names are matched exactly, unlike file extensions, and an unknown type or a null
    // argument gives null. A known type whose reader cannot take the content throws instead, as
    // the last check shows.
    EXPECT_EQ(factory.create(hex.c_str(), "elf"), nullptr);
    EXPECT_EQ(factory.create(hex.c_str(), "IHEX"), nullptr);
    EXPECT_EQ(factory.create(hex.c_str(), nullptr), nullptr);
    EXPECT_EQ(factory.create(nullptr, "ihex"), nullptr);
    LoadFileInterface *file = factory.create(hex.c_str(), "ihex");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(sectionsOf(*file), (SectionList{{0, {1, 2, 3, 4}}}));
    factory.release(file);
    factory.release(nullptr);
    EXPECT_THROW(factory.create(hex.c_str(), "srec"), HException);
}

TEST(LoadFileInterface, ReadsSectionsOnceAndRetriesAfterFailure)
{
    FakeLoadFile file({{0x100, filled(4, 1)}});
    file.sections();
    file.sections();
    EXPECT_EQ(file.reads, 1);

    // A failed read is not remembered as an empty result: the second call tries again, throws
    // again and brings the count to 2.
    FakeLoadFile broken({}, false);
    for (int i = 0; i < 2; ++i) {
        try {
            broken.sections();
            FAIL();
        } catch (const HException &e) {
            EXPECT_EQ(e.message, "cannot read sections from load file");
        }
    }
    EXPECT_EQ(broken.reads, 2);

    // While the file is not loadable, rearranging it and asking for its sections must not cause a
    // read.
    FakeLoadFile hidden({{0x100, filled(4, 1)}});
    hidden.setLoadable(false);
    hidden.makeContiguous(0);
    hidden.sortSections();
    EXPECT_TRUE(hidden.sections().empty());
    EXPECT_EQ(hidden.reads, 0);
}

TEST(LoadFileInterface, MakeContiguousFillsGapsAndLaterSectionsWin)
{
    // The sections are out of order, and the one at 0x108 lies inside the one at 0x100. It comes
    // later in the list, so its bytes A0 and A1 replace 8 and 9. The gap from 0x110 to 0x11F takes
    // the fill byte, giving 48 bytes in all.
    FakeLoadFile file({{0x120, filled(16, 0x20)}, {0x100, filled(16, 0)}, {0x108, filled(2, 0xA0)}});
    file.makeContiguous(0xFF);
    ASSERT_EQ(file.sections().count(), 1);
    const LoadFileSectionInterface &whole = *file.sections().at(0);
    EXPECT_STREQ(whole.name(), "Contiguous section");
    Bytes expected = filled(16, 0);
    expected[8] = 0xA0;
    expected[9] = 0xA1;
    expected.insert(expected.end(), 16, 0xFF);
    const Bytes tail = filled(16, 0x20);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(sectionsOf(file), (SectionList{{0x100, expected}}));

    FakeLoadFile none({});
    none.makeContiguous(0);
    EXPECT_TRUE(none.sections().empty());
    // A section of no bytes at address 0 gives nothing to join, so it stays as it was, with its
    // own name.
    FakeLoadFile emptyAtZero(SectionList{{0, Bytes()}});
    emptyAtZero.makeContiguous(0);
    EXPECT_STREQ(emptyAtZero.sections().at(0)->name(), "s");

    // A span that no 32-bit section size can hold is refused rather than cut short.
    FakeLoadFile wide({{0x0, filled(1, 0)}, {0x100000000ull, filled(1, 0)}});
    // Addresses 0 through 0x100000000 span 0x100000001 bytes, which 32 bits would cut to 1. The
    // refusal must also leave both sections in place.
    EXPECT_THROW(wide.makeContiguous(0), HException);
    EXPECT_EQ(wide.sections().count(), 2);
}

TEST(LoadFileInterface, SortsSectionsByFullAddress)
{
    // Compared by its low 32 bits, 0x100000000 would count as 0 and sort first.
    FakeLoadFile file({{0x100000000ull, filled(1, 0)}, {0x20000000, filled(1, 0)}, {0x08000000, filled(1, 0)}});
    file.sortSections();
    EXPECT_EQ(file.sections().at(0)->address(), 0x08000000u);
    EXPECT_EQ(file.sections().at(2)->address(), 0x100000000ull);
    EXPECT_EQ(file.sections().totalSize(), 3u);
}

TEST(LoadFileSections, FindSectionNeedsOneSectionForTheWholeRange)
{
    FakeLoadFile file({{0x100, filled(16, 0)}, {0x110, filled(16, 0)}});
    LoadFileSections &sections = file.sections();
    EXPECT_EQ(sections.findSection(0x100, 0), nullptr);
    // The range 0x10E to 0x111 is fully covered by two adjacent sections, but no single one holds
    // it. The next range ends exactly on the last byte of the first section and is found.
    EXPECT_EQ(sections.findSection(0x10E, 4), nullptr);
    EXPECT_EQ(sections.findSection(0x10C, 4), sections.at(0));
    EXPECT_EQ(sections.findSection(0x110, 16), sections.at(1));
    // Address plus size wraps round to 1 here, so a plain comparison of the end could match
    // wrongly.
    EXPECT_EQ(sections.findSection(0xFFFFFFFFFFFFFFFFull, 2), nullptr);
    EXPECT_EQ(sections.firstAddress(), 0x100u);
}

TEST(LoadFileSections, CopiesAndEquality)
{
    const Bytes bytes = filled(8, 0);
    StandardLoadFileSection a("a", 0x100, 8, bytes.data());
    StandardLoadFileSection b("b", 0x100, 8, bytes.data());
    // The names differ, so equality rests on address, size and bytes.
    EXPECT_TRUE(a.equals(b));
    EXPECT_FALSE(a.equals(StandardLoadFileSection("a", 0x101, 8, bytes.data())));
    EXPECT_FALSE(a.equals(StandardLoadFileSection("a", 0x100, 8, nullptr)));
    EXPECT_TRUE(StandardLoadFileSection("", 0, 4, nullptr).equals(StandardLoadFileSection("", 0, 4, nullptr)));

    // The copy is made once and returned again by later calls. data(true) sees changes made to it,
    // while data(false) and equals keep to the original bytes.
    unsigned char *copy = a.copyData();
    EXPECT_EQ(a.copyData(), copy);
    copy[0] = 0x55;
    EXPECT_EQ(a.data(true)[0], 0x55);
    EXPECT_EQ(a.data(false)[0], 0);
    EXPECT_TRUE(a.equals(b));
    // After this call the pointer in copy must not be used, and data(true) falls back to the
    // original bytes.
    a.releaseCopy();
    EXPECT_EQ(a.data(true), bytes.data());

    StandardLoadFileSection bare("", 0, 4, nullptr);
    EXPECT_EQ(Bytes(bare.copyData(), bare.copyData() + 4), Bytes(4, 0));

    ExpandingLoadFileSection growing("", 0x10);
    EXPECT_EQ(growing.data(false), nullptr);
    growing.grow(0);
    EXPECT_EQ(growing.size(), 0u);
    // grow returns the start of the newly added bytes, which are zero. Growing by 2 and setting
    // index 1 gives 0, 7; growing by 3 and setting index 0 appends 9, 0, 0.
    growing.grow(2)[1] = 7;
    growing.grow(3)[0] = 9;
    EXPECT_EQ(Bytes(growing.data(false), growing.data(false) + 5), (Bytes{0, 7, 9, 0, 0}));
    EXPECT_THROW(growing.grow(UINT32_MAX), HException);

    // An uploaded section reads as its own buffer, which starts as zeros.
    UploadLoadFileSection uploaded("flash", 0x08000000, 4);
    EXPECT_EQ(Bytes(uploaded.data(false), uploaded.data(false) + 4), Bytes(4, 0));
    uploaded.buffer()[2] = 0xab;
    EXPECT_EQ(uploaded.data(false)[2], 0xab);
    EXPECT_TRUE(uploaded.equals(uploaded));
    EXPECT_EQ(uploaded.address(), 0x08000000u);
}

TEST(LoadFileList, OverlapIsInclusiveAndEmptySectionsHoldNothing)
{
    struct Case {
        SectionList first;
        SectionList second;
        bool overlap;
    };
    // With 0x100 bytes the first section ends at 0xFF and merely touches its neighbour; one byte
    // more reaches 0x100 and overlaps. An empty section occupies no address, even inside another
    // one. The last case sits on the 4 GiB boundary, where 32-bit arithmetic would confuse
    // 0x100000000 with 0.
    const std::vector<Case> cases = {
        {{{0x0, Bytes(0x100)}}, {{0x100, Bytes(0x100)}}, false},
        {{{0x0, Bytes(0x101)}}, {{0x100, Bytes(0x100)}}, true},
        {{{0x100, Bytes()}}, {{0xFF, Bytes(2)}}, false},
        {{{0xFFFFFFFF, Bytes(1)}}, {{0x100000000ull, Bytes(1)}, {0, Bytes(1)}}, false},
    };
    for (const Case &c : cases) {
        FakeLoadFile a(c.first), b(c.second);
        LoadFileList list;
        list.add(&a, "a", false);
        EXPECT_FALSE(list.overlaps());
        list.add(&b, "b", false);
        EXPECT_EQ(list.overlaps(), c.overlap);
    }
}

TEST(LoadFileList, SortsFilesByFirstAddress)
{
    FakeLoadFile high({{0x100000000ull, Bytes(1)}}), low({{0x300, Bytes(1)}, {0x200, Bytes(1)}}), none({});
    LoadFileList list;
    list.add(&high, "high", true);
    list.add(&low, "low", false);
    list.add(&none, "none", false);
    list.sortByAddress();
    std::vector<std::string> names;
    for (const auto &entry : list)
        names.push_back(entry.fileName);
    EXPECT_EQ(names, (std::vector<std::string>{"none", "low", "high"}));
    EXPECT_EQ(low.sections().firstAddress(), 0x200u);
    // The entry for high was added first and now stands last, so its ownership flag must have
    // moved along with it.
    EXPECT_TRUE(list.at(2).owned);
}

TEST(LoadFileList, ReleasesOnlyTheFilesItOwns)
{
    // Recording the call instead of passing it on matters here, because the files live on the
    // stack and must not be deleted.
    struct CountingFactory : LoadFileFactory {
        std::vector<LoadFileInterface *> released;
        void release(LoadFileInterface *file) override { released.push_back(file); }
    } factory;
    FakeLoadFile mine({}), theirs({});
    LoadFileList list;
    list.add(&mine, "mine", true);
    list.add(&theirs, "theirs", false);
    list.release(factory);
    EXPECT_EQ(factory.released, std::vector<LoadFileInterface *>{&mine});
    EXPECT_EQ(list.count(), 0);
}

TEST(BinaryLoadFile, OneSectionAtTheLoadAddress)
{
    ScratchFolder scratch;
    const Bytes content = filled(1000, 3);
    const std::string name = scratch.write("image.bin", std::string(content.begin(), content.end()));
    BinaryLoadFile file(name.c_str());
    EXPECT_FALSE(file.hasAddresses());
    file.setLoadAddress(0x1000);
    const LoadFileSectionInterface *section = file.sections().at(0);
    EXPECT_STREQ(section->name(), "data");
    EXPECT_EQ(sectionsOf(file), (SectionList{{0x1000, content}}));
    // Setting the address already in force keeps the existing section object, so pointers to it
    // stay good.
    file.setLoadAddress(0x1000);
    EXPECT_EQ(file.sections().at(0), section);
    file.setLoadAddress(0x08000000);
    EXPECT_EQ(sectionsOf(file), (SectionList{{0x08000000, content}}));
    EXPECT_FALSE(file.hasEntryPoint());
    file.setEntryPoint(0x08000101);
    EXPECT_EQ(file.entryPoint(), 0x08000101u);

    BinaryLoadFile empty(scratch.write("empty.bin", "").c_str());
    EXPECT_EQ(sectionsOf(empty), (SectionList{{0, {}}}));
    try {
        BinaryLoadFile missing(scratch.path("missing.bin").c_str());
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "cannot open " + scratch.path("missing.bin"));
    }
    // An empty name gives the path of the folder itself, and a directory must be refused like a
    // missing file.
    EXPECT_THROW(BinaryLoadFile(scratch.path("").c_str()), HException);
}

} // namespace
