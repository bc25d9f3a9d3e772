// The loader's connect and download flows over a recording target and in-memory load files.
#include "tools/loader/Loader.h"

#include "base/core/HException.h"
#include "base/loadfile/LoadFileInterface.h"
#include "base/loadfile/StandardLoadFileSection.h"
#include "target/core/InertTargetInterface.h"
#include "target/memory/TargetMemoryInterface.h"
#include "target/scripts/tests/QuietProjectHost.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>

namespace {

// A sparse memory: written bytes are kept by address and unwritten ones read as zero. Two switches
// disturb it: failure makes writes throw, and corrupt makes reads return the wrong bytes while the
// stored ones stay intact.
class ByteMapMemory : public TargetMemoryInterface
{
public:
    ByteMapMemory() : TargetMemoryInterface(0, 4, false) {}
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override
    {
        // Thrown before the first byte is stored, so a failed write leaves the map as it was.
        if (!failure.empty())
            throw HException(failure);
        for (uint32_t i = 0; i < count; ++i)
            bytes[address + i] = data[i];
    }
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override
    {
        // The count() check keeps operator[] from inserting a zero for an address that was only
        // read, since the tests compare the whole map. With corrupt set every bit is flipped: 'a'
        // (0x61) reads as 0x9E and an unwritten byte as 0xFF.
        for (uint32_t i = 0; i < count; ++i)
            buffer[i] = (bytes.count(address + i) ? bytes[address + i] : 0) ^ (corrupt ? 0xFF : 0);
        return true;
    }
    MemorySegmentList &memorySegments() override { return segments; }

    std::map<uint64_t, unsigned char> bytes;
    MemorySegmentList segments;
    bool corrupt = false;
    std::string failure;
};

// A host that answers nothing: the load flows only need somewhere to report progress.
class SilentLoadHost : public QuietProjectHost
{
public:
    SilentLoadHost() : QuietProjectHost(nullptr) {}
    void message(const QString &, unsigned) override {}
    // Turning a reported error into an exception lets it end the flow and reach the test with its
    // text unchanged.
    void error(const QString &text) override { throw HException(text.toStdString()); }
    bool runScript(const QString &, const QString &, const QString &) override { return true; }
    QStringList runScriptWithResult(const QString &, const QString &, const QStringList &) override { return {}; }
};

// Work done through the file calls shows up in the call list, in order. Work done through a named
// loader shows up as bytes in one of the two memories, with only the calls around it in the list.
class RecordingLoadTarget : public InertTargetInterface
{
public:
    // The host is a member and is constructed after the base class, so the base constructor may
    // keep this address but must not use the host yet.
    RecordingLoadTarget() : InertTargetInterface(0, QStringLiteral("recording"), &host) {}
    void connect(const QString &, bool) override { isOn = true; }
    void disconnect() override { isOn = false; }
    bool connected() override { return isOn; }
    TargetMemoryInterface *memoryInterface() override { return &memory; }
    TargetMemoryInterface *targetMemoryInterface() override { return &memory; }
    QStringList applicableLoaders() override { return loaders; }
    void selectLoader(const QString &text) override
    {
        // Deselecting is a call with an empty name and is recorded as "loader " with nothing after
        // the space.
        calls << "loader " + text;
        selectedLoader = text;
    }
    // Like a probe: the selected loader has a memory of its own, none is there without one.
    TargetMemoryInterface *loaderMemoryInterface() override { return selectedLoader.isEmpty() ? nullptr : &flash; }
    bool loadBeginScript() override { return true; }
    bool loadEndScript() override { return true; }
    void finishLoad() override { calls << QStringLiteral("end"); }
    void eraseAll() override { calls << QStringLiteral("erase all"); }
    bool eraseAllBeforeDownload() override { return wantsEraseAll; }
    void flush() override { calls << QStringLiteral("flush"); }
    void eraseFile(LoadFileInterface *, const char *name, bool, bool) override { calls << "erase " + QString(name); }
    void downloadFile(LoadFileInterface *, const char *name, bool, bool) override
    {
        calls << "download " + QString(name);
    }
    bool verifyFile(LoadFileInterface *, const char *name, bool, bool) override
    {
        calls << "verify " + QString(name);
        // Returns false for the one file chosen to fail and does not throw, so the wording of the
        // failure that a test sees comes from the loader.
        return QString(name) != failingVerify;
    }

    SilentLoadHost host;
    // Starts connected, so that tests of the download flows need no connect() first.
    bool isOn = true;
    ByteMapMemory memory;
    ByteMapMemory flash;
    QString selectedLoader;
    QStringList loaders;
    QStringList calls;
    QString failingVerify;
    bool wantsEraseAll = false;
};

class OneSectionLoadFile : public LoadFileInterface
{
public:
    OneSectionLoadFile(uint64_t address, QByteArray bytes) : address(address), data(std::move(bytes)) {}
    bool hasEntryPoint() const override { return false; }
    void setEntryPoint(uint64_t) override {}
    uint64_t entryPoint() const override { return 0; }
    bool hasAddresses() const override { return true; }
    void setLoadAddress(uint64_t) override {}

protected:
    bool readSections() override
    {
        // The section is made when the file is read, not when it is constructed. The cast is
        // needed because QByteArray holds plain char.
        sectionList.add(new StandardLoadFileSection(".text", address, uint32_t(data.size()),
                                                    reinterpret_cast<const unsigned char *>(data.constData())));
        return true;
    }

private:
    uint64_t address;
    QByteArray data;
};

struct LoaderFixture : testing::Test
{
    LoaderFixture()
    {
        auto owned = std::make_unique<RecordingLoadTarget>();
        // The raw pointer is taken before ownership moves to the loader. It is valid only while
        // the loader holds this target, so a test that sets another one must update it.
        target = owned.get();
        loader.setTarget(std::move(owned));
    }
    void addFile(const char *name, uint64_t address, const QByteArray &bytes)
    {
        files.push_back(std::make_unique<OneSectionLoadFile>(address, bytes));
        // The loader gets a plain pointer while the fixture owns the file. Growth of the vector
        // moves the unique_ptrs, not the files, so earlier pointers stay valid, and the loader is
        // declared after the vector so that it is destroyed first.
        loader.loadFiles().add(files.back().get(), name, false);
    }
    // Turns the outcome of a download into one string, the exception's message or "no failure", so
    // that success and refusal are compared alike.
    std::string failure(bool eraseAll, bool download, bool verify)
    {
        try {
            loader.download(eraseAll, download, verify);
        } catch (const HException &error) {
            return error.message;
        }
        return "no failure";
    }

    std::vector<std::unique_ptr<OneSectionLoadFile>> files;
    Loader loader;
    RecordingLoadTarget *target = nullptr;
};

TEST_F(LoaderFixture, TargetFlowErasesEachFileBeforeAnyDownloadAndEndsTheLoadOnFailure)
{
    // Added in the opposite order of both name and address, while the calls below are expected
    // with a.elf first: the order of adding does not decide.
    addFile("b.elf", 0x2000, "bb");
    addFile("a.elf", 0x1000, "aa");
    target->failingVerify = QStringLiteral("b.elf");
    EXPECT_EQ(failure(false, true, true), "Verification of b.elf has failed");
    // The flush falls between the last download and the first verify, so nothing is read back
    // while writes may still be held. "end" is recorded although verification failed, so the load
    // is closed on the error path too.
    EXPECT_EQ(target->calls, QStringList({"erase a.elf", "erase b.elf", "download a.elf", "download b.elf", "flush",
                                          "verify a.elf", "verify b.elf", "end"}));

    target->failingVerify.clear();
    // The option, or a target whose loader erases everything first, gives one erase of all.
    for (const bool option : {true, false}) {
        target->calls.clear();
        // Exactly one of the two reasons holds in each round: first the option alone, then the
        // target's own wish alone.
        target->wantsEraseAll = !option;
        EXPECT_EQ(failure(option, true, false), "no failure");
        EXPECT_EQ(target->calls, QStringList({"erase all", "download a.elf", "download b.elf", "flush", "end"}));
    }
}

TEST_F(LoaderFixture, RefusalsBeforeAnythingIsWritten)
{
    addFile("a.elf", 0x1000, "aaaa");
    EXPECT_EQ(failure(false, true, false), "no failure") << "a single file never overlaps";
    // The first file covers 0x1000 to 0x1003 and this one 0x1002 to 0x1003, so two bytes are
    // claimed twice.
    addFile("b.elf", 0x1002, "bb");
    // The single-file download above left its calls in the list, and they would hide whether the
    // refused one did anything.
    target->calls.clear();
    EXPECT_EQ(failure(false, true, false), "cannot download multiple load files because they overlap");
    EXPECT_TRUE(target->calls.isEmpty());

    target->isOn = false;
    // The two files still overlap, yet this message comes out: the connection is checked before
    // the files are.
    EXPECT_EQ(failure(false, true, false), "Target is not connected");
    EXPECT_THROW(loader.disconnect(), HException);
    loader.connect();
    EXPECT_TRUE(target->isOn);
    try {
        loader.connect();
        FAIL();
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Target already connected");
    }

    Loader empty;
    EXPECT_THROW(empty.target(), HException);
}

TEST_F(LoaderFixture, NamedLoaderWritesEveryFileAndAlwaysEndsTheLoad)
{
    addFile("a.elf", 0x1000, "ab");
    addFile("b.elf", 0x3000, "cd");
    loader.setLoaderName(QStringLiteral("flash"));
    // With no loaders on offer the refusal is the heading alone. Each supported name then adds a
    // line that starts with a tab.
    EXPECT_EQ(failure(false, true, false), "Supported loaders:");
    target->loaders = QStringList{"ram", "qspi"};
    EXPECT_EQ(failure(false, true, false), "Supported loaders:\n\tram\n\tqspi");
    // The name is checked before selectLoader() is reached, so a refused name leaves no call
    // behind, not even "end".
    EXPECT_TRUE(target->calls.isEmpty());

    target->loaders << QStringLiteral("flash");
    EXPECT_EQ(failure(false, true, true), "no failure");
    // The whole map is compared, so a stray or padding byte outside the two files would fail as
    // well.
    EXPECT_EQ(target->flash.bytes, (std::map<uint64_t, unsigned char>{
                                       {0x1000, 'a'}, {0x1001, 'b'}, {0x3000, 'c'}, {0x3001, 'd'}}));
    EXPECT_TRUE(target->memory.bytes.empty()) << "the loader's memory, not the target's, is written";
    // No erase or download call appears, because the bytes go straight into the loader's memory.
    // The run below that only verifies has no flush, so the flushes belong to writing. The closing
    // "loader " deselects the loader.
    EXPECT_EQ(target->calls, QStringList({"loader flash", "flush", "flush", "end", "loader "}));

    target->calls.clear();
    // The stored bytes are still right from the run before. Only reading them back goes wrong,
    // which is enough for a verify without a download.
    target->flash.corrupt = true;
    EXPECT_EQ(failure(false, false, true), "Verification of a.elf has failed");
    EXPECT_EQ(target->calls, QStringList({"loader flash", "end", "loader "}));

    // A write failure reaches the user in the target's own words.
    target->calls.clear();
    target->flash.failure = "Flash write failed at 0x00001000";
    EXPECT_EQ(failure(false, true, false), "Flash write failed at 0x00001000");
    // The write throws before any flush, but the load is still ended and the loader deselected, in
    // that order.
    EXPECT_EQ(target->calls, QStringList({"loader flash", "end", "loader "}));
}

TEST_F(LoaderFixture, NamedLoaderWithoutItsOwnMemoryWritesTheTargetMemory)
{
    // Reports no loader memory even while a loader is selected, unlike its base, which returns
    // flash as soon as a name is set.
    struct PlainTarget : RecordingLoadTarget {
        TargetMemoryInterface *loaderMemoryInterface() override { return nullptr; }
    };
    auto owned = std::make_unique<PlainTarget>();
    // The fixture's pointer has to follow, since the loader is about to give up the target it
    // referred to.
    target = owned.get();
    loader.setTarget(std::move(owned));
    target->loaders = QStringList{"flash"};
    addFile("a.elf", 0x1000, "ab");
    loader.setLoaderName(QStringLiteral("flash"));
    EXPECT_EQ(failure(false, true, true), "no failure");
    EXPECT_EQ(target->memory.bytes, (std::map<uint64_t, unsigned char>{{0x1000, 'a'}, {0x1001, 'b'}}));
}

TEST(Loader, SourceLinesCachedPerFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("main.c");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("int x;\r\nint main(void)\n{\n");
    // Closing writes out what QFile still buffers, and the loader opens the file by its path only
    // after that.
    file.close();
    Loader loader;
    EXPECT_EQ(loader.sourceLine(path, 1), QLatin1String("int x;"));
    EXPECT_EQ(loader.sourceLine(path, 3), QLatin1String("{"));
    EXPECT_TRUE(loader.sourceLine(path, 4).isEmpty());
    // A file that cannot be read leaves the last one's lines in place.
    EXPECT_EQ(loader.sourceLine(folder.filePath("missing.c"), 2), QLatin1String("int main(void)"));
}

}
