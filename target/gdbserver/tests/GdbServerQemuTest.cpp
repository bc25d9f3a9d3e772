// Download, verify and erase through the GDB-server target against qemu's GDB stub, compared
// with what gdb-multiarch's load and compare-sections make of the same program.
#include "target/arm/tests/ARMTargetStubs.h"
#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "target/gdbserver/ARMGdbServerTargetInterface.h"
#include "target/gdbserver/GdbServerClientLink.h"

#include "base/core/HException.h"
#include "base/loadfile/CodeBuffer.h"
#include "base/loadfile/LoadFileFactory.h"
#include "base/loadfile/LoadFileInterface.h"
#include "settings/PropertyClass.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace {

class GdbServerTarget : public ARMTargetStubs<ARMGdbServerTargetInterface>
{
public:
    using ARMTargetStubs::ARMTargetStubs;
    // Memory access through the server needs no stopped bracket here: qemu starts halted.
    void beginStoppedAccess() override {}
    void endStoppedAccess(unsigned) override {}
    // The board's flash is RAM to qemu; erasing as flash does shows what the erase flows write.
    bool eraseSupported() override { return flashLike; }
    bool eraseRequired() override { return flashLike; }
    void erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount) override
    {
        fill(address, count, 0xFF);
        *erasedStart = address;
        *erasedCount = count;
    }
    bool flashLike = false;
};

int freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

QString run(const QString &program, const QStringList &arguments, const QString &directory = QString())
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromLocal8Bit(process.readAll());
}

const char *programSource = R"(
const unsigned table[64] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597};
unsigned counter = 0x12345678;
unsigned char buffer[32] = "initialised data";
void Reset_Handler(void) { for (;;) counter += table[counter & 63] + buffer[0]; }
__attribute__((section(".vectors"), used)) const void *vectors[2] = {(void *)0x20001000, (void *)Reset_Handler};
)";

const char *linkerScript = R"(
MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 0x40000  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 0x10000 }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH
  .data : { *(.data*) } > RAM AT > FLASH
  /DISCARD/ : { *(.ARM.*) *(.comment) }
}
)";

class GdbServerQemuTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        for (const char *tool : {"qemu-system-arm", "arm-none-eabi-gcc", "gdb-multiarch"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        writeFile("app.c", programSource);
        writeFile("app.ld", linkerScript);
        const QString dir = directory.path();
        const QString output = run("arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-O1", "-nostdlib", "-T", "app.ld",
                                                         "app.c", "-o", "app.elf"}, dir);
        ASSERT_TRUE(QFile::exists(directory.filePath("app.elf"))) << output.toStdString();
        for (const char *name : {"gdb_server_hostname", "gdb_server_port", "gdb_server_reset_command"})
            system->addOwnedClass(new PropertyClass(name, PropertyType::String, QString(), QString(), QString(),
                                                    QString(), QString(), 0));
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
        startQemu();
    }
    void TearDown() override
    {
        target.disconnect();
        qemu.kill();
        qemu.waitForFinished();
        TargetProjectFixture::TearDown();
    }
    void startQemu()
    {
        port = freePort();
        qemu.start("qemu-system-arm", {"-M", "mps2-an385", "-S", "-gdb", QString("tcp:127.0.0.1:%1").arg(port),
                                       "-nographic", "-monitor", "none", "-serial", "none"});
        ASSERT_TRUE(qemu.waitForStarted());
        set("gdb_server_hostname", "127.0.0.1");
        set("gdb_server_port", QString::number(port));
        target.connect(QString(), false);
    }
    // What gdb-multiarch says of the target's memory against the program's sections.
    QString gdbCompare(bool loadFirst)
    {
        target.disconnect();
        QStringList arguments{"-batch", "-nx", "-ex", QString("target remote 127.0.0.1:%1").arg(port)};
        if (loadFirst)
            arguments << "-ex" << "load";
        // Disconnecting, not detaching, leaves the core halted whatever memory now holds.
        arguments << "-ex" << "compare-sections" << "-ex" << "disconnect" << directory.filePath("app.elf");
        const QString output = run("gdb-multiarch", arguments);
        target.connect(QString(), false);
        return output;
    }
    std::unique_ptr<LoadFileInterface> convert(const char *type)
    {
        const QString dir = directory.path();
        const QString elf = directory.filePath("app.elf");
        std::map<std::string, QString> names{{"ihex", "app.hex"}, {"srec", "app.srec"}, {"bin", "app.bin"},
                                             {"tihex", "app.txt"}, {"hex", "app.lst"}};
        const QString name = directory.filePath(names[type]);
        if (std::string(type) == "ihex")
            run("arm-none-eabi-objcopy", {"-O", "ihex", elf, name});
        else if (std::string(type) == "srec")
            run("arm-none-eabi-objcopy", {"-O", "srec", elf, name});
        else if (std::string(type) == "bin")
            run("arm-none-eabi-objcopy", {"-O", "binary", elf, name});
        else if (std::string(type) == "tihex")
            run("srec_cat", {convert("srec") ? directory.filePath("app.srec") : QString(), "-o", name, "-TI_Txt"});
        else {
            std::unique_ptr<LoadFileInterface> records = convert("srec");
            auto writer = CodeBuffer::create("lst", name.toStdString());
            for (const auto &section : records->sections()) {
                writer->setAddress(uint32_t(section->address()));
                writer->writeBytes(section->data(false), section->size());
            }
            writer->finish(0);
        }
        LoadFileInterface *file = factory.create(name.toLocal8Bit().constData(), type);
        if (file && std::string(type) == "bin")
            file->setLoadAddress(0);
        return std::unique_ptr<LoadFileInterface>(file);
    }

    RecordingHelper helper;
    GdbServerTarget target{&helper};
    LoadFileFactory factory;
    QProcess qemu;
    int port = 0;
};

} // namespace

TEST_F(GdbServerQemuTest, ADownloadIsWhatGdbLoadWouldHaveWrittenInEveryLoadFileFormat)
{
    for (const char *type : {"ihex", "srec", "bin", "tihex", "hex"}) {
        SCOPED_TRACE(type);
        // Each format starts from memory that holds none of the program.
        std::vector<unsigned char> zeros(0x400, 0);
        target.pokeBytes(0, 0x400, zeros.data());
        std::unique_ptr<LoadFileInterface> file = convert(type);
        ASSERT_TRUE(file);
        const uint64_t total = file->sections().totalSize();
        ASSERT_GT(total, 64u);
        EXPECT_FALSE(target.verifyFile(file.get(), "app", false, false));

        target.downloadFile(file.get(), "app", false, false);
        EXPECT_EQ(helper.log.back(), "end: Download successful");
        EXPECT_TRUE(target.verifyFile(file.get(), "app", false, false));
        const QString compared = gdbCompare(false);
        EXPECT_TRUE(compared.contains("matched")) << compared.toStdString();
        EXPECT_FALSE(compared.contains("MIS-MATCHED")) << compared.toStdString();

        // What was written reads back byte for byte.
        for (const auto &section : file->sections()) {
            std::vector<unsigned char> back(section->size());
            target.peekBytes(section->address(), section->size(), back.data());
            EXPECT_TRUE(std::equal(back.begin(), back.end(), section->data(false)));
        }
    }
}

TEST_F(GdbServerQemuTest, VerifyAgreesWithGdbCompareSectionsAfterGdbLoad)
{
    const QString loaded = gdbCompare(true);
    EXPECT_FALSE(loaded.contains("MIS-MATCHED")) << loaded.toStdString();
    std::unique_ptr<LoadFileInterface> file = convert("ihex");
    EXPECT_TRUE(target.verifyFile(file.get(), "app.hex", false, false));

    const unsigned char changed = 0x5A;
    target.pokeBytes(0x10, 1, &changed);
    EXPECT_FALSE(target.verifyFile(file.get(), "app.hex", false, false));
    EXPECT_TRUE(gdbCompare(false).contains("MIS-MATCHED"));

    // RAM on this board needs no erasing: the erase flows leave it as it is.
    target.eraseFile(file.get(), "app.hex", false, false);
    EXPECT_FALSE(target.verifyFile(file.get(), "app.hex", false, false));

    // Erased as flash, every byte of the program's ranges reads 0xFF, and gdb sees no section match.
    target.flashLike = true;
    target.beginLoad(nullptr);
    target.eraseFile(file.get(), "app.hex", false, false);
    for (const auto &section : file->sections()) {
        std::vector<unsigned char> back(section->size());
        target.peekBytes(section->address(), section->size(), back.data());
        EXPECT_TRUE(std::all_of(back.begin(), back.end(), [](unsigned char b) { return b == 0xFF; }));
    }
    EXPECT_FALSE(gdbCompare(false).contains(" matched"));
    target.downloadFile(file.get(), "app.hex", false, false);
    target.endLoad();
    EXPECT_TRUE(target.verifyFile(file.get(), "app.hex", false, false));
    EXPECT_FALSE(gdbCompare(false).contains("MIS-MATCHED"));
}

TEST_F(GdbServerQemuTest, TheResetCommandGoesToTheServerAsAMonitorCommand)
{
    set("gdb_server_reset_command", "system_reset");
    // qemu's stub answers monitor commands it does not know with output, not an error.
    EXPECT_NO_THROW(target.impl.sendResetCommand());
    EXPECT_EQ(target.connectionName(), QString("127.0.0.1:%1").arg(port));
}
