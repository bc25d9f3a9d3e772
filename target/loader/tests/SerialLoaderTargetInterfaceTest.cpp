#include "target/core/tests/TargetTestDoubles.h"

#include "base/core/HException.h"
#include "base/link/HDataLink.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"
#include "target/loader/SerialLoaderTargetInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A socat pty pair whose far end the loader peer script serves; the test talks to the near end.
class LoaderPeer
{
public:
    bool start()
    {
        if (QStandardPaths::findExecutable("socat").isEmpty() || QStandardPaths::findExecutable("python3").isEmpty())
            return false;
        socat.start("socat", {"pty,raw,echo=0,link=" + near(), "pty,raw,echo=0,link=" + far()});
        for (int i = 0; i < 100 && !(QFileInfo::exists(near()) && QFileInfo::exists(far())); ++i)
            QThread::msleep(20);
        if (!QFileInfo::exists(far()))
            return false;
        peer.start("python3", {QString(QUENMARK_TEST_DATA) + "/loader_peer.py", far(), logPath()});
        return peer.waitForStarted() && requests(0, 1).value(0) == "ready";
    }
    ~LoaderPeer()
    {
        for (QProcess *process : {&peer, &socat}) {
            process->kill();
            process->waitForFinished();
        }
    }
    QString near() const { return directory.filePath("near"); }
    QString far() const { return directory.filePath("far"); }
    QString logPath() const { return directory.filePath("requests.log"); }
    // The lines the peer logged after the first `skip`, waiting briefly for the last lines to arrive.
    QStringList requests(int skip = 1, int expected = 1) const
    {
        QStringList lines;
        for (int i = 0; i < 100; ++i) {
            QFile log(logPath());
            if (log.open(QIODevice::ReadOnly))
                lines = QString::fromLatin1(log.readAll()).split('\n', Qt::SkipEmptyParts);
            if (lines.size() >= skip + expected)
                break;
            QThread::msleep(50);
        }
        return lines.mid(skip);
    }

private:
    QTemporaryDir directory;
    QProcess socat;
    QProcess peer;
};

QString valueOf(SerialLoaderTargetInterface &target, const char *name)
{
    std::vector<PropertyValue *> values;
    target.properties(values);
    for (PropertyValue *value : values)
        if (value->propertyClass()->name() == name)
            return value->value();
    return QString();
}

void setValue(SerialLoaderTargetInterface &target, const char *name, const QString &text)
{
    std::vector<PropertyValue *> values;
    target.properties(values);
    for (PropertyValue *value : values)
        if (value->propertyClass()->name() == name)
            value->setPropertyValue(text);
}

std::vector<unsigned char> pattern(uint32_t size)
{
    std::vector<unsigned char> bytes(size);
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 13 + 5);
    return bytes;
}

// Records the time-out the target gives its link; the link answers nothing.
class SilentLink : public HDataLink
{
public:
    explicit SilentLink(unsigned long *timeout) : timeout(timeout) {}
    int read(unsigned char *, int) override { return 0; }
    int write(const unsigned char *, int count) override { return count; }
    void setTimeout(unsigned long milliseconds) override { *timeout = milliseconds; }
    unsigned long *timeout;
};

class SilentSerialLoader : public SerialLoaderTargetInterface
{
public:
    using SerialLoaderTargetInterface::SerialLoaderTargetInterface;
    HDataLink *createDataLink() override { return new SilentLink(&timeout); }
    unsigned long timeout = 0;
};

} // namespace

TEST(SerialLoaderTargetInterface, AFreshTargetListsItsPortSettingsAndIsNeitherConnectedNorStopped)
{
    RecordingHelper helper;
    SerialLoaderTargetInterface target(&helper);
    std::vector<PropertyValue *> values;
    target.properties(values);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(valueOf(target, "port"), "/dev/ttyS0");
    EXPECT_EQ(valueOf(target, "baudrate"), "9600");
    EXPECT_EQ(valueOf(target, "bits"), "8");
    EXPECT_EQ(valueOf(target, "timeout"), "5000");
    EXPECT_FALSE(target.connected());
    EXPECT_FALSE(target.isStopped());
    EXPECT_EQ(target.interfaceKind(), 0x14Fu);
    EXPECT_TRUE(target.eraseSupported());
    EXPECT_THROW(target.pokeUint8(0, 1), HException);
}

TEST(SerialLoaderTargetInterface, AMissingPortFailsWithTheOpenErrorAndLeavesTheTargetDisconnected)
{
    RecordingHelper helper;
    SerialLoaderTargetInterface target(&helper);
    setValue(target, "port", "/dev/quenmark-no-such-port");
    try {
        target.connect(QString(), false);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message.rfind("open error", 0), 0u) << e.message;
    }
    EXPECT_FALSE(target.connected());
}

TEST(SerialLoaderTargetInterface, TheTimeoutPropertyIsTheLinkTimeout)
{
    RecordingHelper helper;
    SilentSerialLoader target(&helper);
    setValue(target, "timeout", "250");
    EXPECT_THROW(target.connect(QString(), false), HException);
    EXPECT_EQ(target.timeout, 250u);
    // The link is held after a failed handshake, as the loader may still be coming up.
    EXPECT_TRUE(target.connected());
}

namespace {

// A serial loader target on the near end of a running loader peer.
class SerialLoaderPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!peer.start())
            GTEST_SKIP() << "socat or python3 is not installed";
        setValue(target, "port", peer.near());
        setValue(target, "baudrate", "115200");
    }
    void connectWithTimeout(const char *milliseconds)
    {
        setValue(target, "timeout", milliseconds);
        target.connect(QString(), false);
        ASSERT_TRUE(target.connected());
    }

    LoaderPeer peer;
    RecordingHelper helper;
    SerialLoaderTargetInterface target{&helper};
};

} // namespace

TEST_F(SerialLoaderPeerTest, DownloadVerifyAndEraseAgainstALoaderPeerOverAPtyPair)
{
    connectWithTimeout("2000");

    const std::vector<unsigned char> small = pattern(3000);
    MemoryLoadFile file({{".text", 0x1000, 3000, small}});
    target.beginLoad(nullptr);
    target.eraseFile(&file, "app.hex", false, false);
    target.downloadFile(&file, "app.hex", false, false);
    target.endLoad();
    EXPECT_TRUE(target.verifyFile(&file, "app.hex", false, false));
    std::vector<unsigned char> back(3000);
    target.peekBytes(0x1000, 1000, back.data());
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + 1000, small.begin()));

    const std::vector<unsigned char> large = pattern(100000);
    MemoryLoadFile big({{".data", 0x20000, 100000, large}});
    target.downloadFile(&big, "big.bin", false, false);
    EXPECT_TRUE(target.verifyFile(&big, "big.bin", false, false));
    big.sections().at(0)->copyData()[70000] ^= 1;
    EXPECT_FALSE(target.verifyFile(&big, "big.bin", true, false));

    helper.log.clear();
    target.eraseAll();
    EXPECT_TRUE(helper.log.empty());
    EXPECT_FALSE(target.verifyFile(&file, "app.hex", false, false));
    target.disconnect();
    EXPECT_FALSE(target.connected());

    const QStringList requests = peer.requests();
    auto indexOf = [&](const QString &line) { return requests.indexOf(line); };
    EXPECT_EQ(requests.first(), "connect");
    EXPECT_EQ(requests.mid(1, 4), (QStringList{"erase 4096 3000", "write 4096 1024", "write 5120 1024", "write 6144 952"}));
    EXPECT_EQ(requests[5], "crc 4096 3000");
    EXPECT_EQ(requests[6], "read 4096 1000");
    EXPECT_GE(indexOf("crc 131072 65536"), 0);
    EXPECT_EQ(requests[indexOf("crc 131072 65536") + 1], "crc 196608 34464");
    EXPECT_EQ(requests.count("eraseall"), 1);
    EXPECT_EQ(requests.last(), "disconnect");
}

TEST_F(SerialLoaderPeerTest, ASilentLoaderEndsTheRequestWithTheLinkTimeout)
{
    connectWithTimeout("300");
    try {
        target.pokeUint8(0xDEAD0000, 1);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "hardware error: target JTAG adapter data link read timed out");
    }
}
