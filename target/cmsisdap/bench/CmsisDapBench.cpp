// USB round trips and transfers, counted at the emulated CMSIS-DAP v2 probe, for a 64 KiB read,
// a 64 KiB write and a halt-step-read-registers cycle: ours through the command layer alone and
// through the Cortex-M debug layer over it, against the CMSIS-DAP host peer (Debian's pyocd) on
// the same probe model. The peer's figures are its run with the operation less its run without
// it. Prints all three and the ratios to the peer. A second benchmark downloads and verifies a
// 256 KiB image through the CMSIS-DAP target, into RAM and into flash through a memkit loader,
// against the peer's (flash-free) write and read of the same image, with round trips and bytes per
// KiB.
#include "ARMDCmsisDap.h"
#include "BoundTargetFixture.h"
#include "CMSIS_DAP_ARMTargetInterface.h"
#include "CmsisDapPeerBridge.h"
#include "CmsisDapSeamClient.h"
#include "EmulatedBoard.h"
#include "EmulatedCmsisDapBulk.h"
#include "EmulatedUsbHost.h"
#include "TaviskARMv7MDebugInterface.h"
#include "USBDeviceList.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "target/flashloader/tests/FlashAlgorithmFiles.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr uint32_t ram = 0x20000000;
constexpr unsigned words = 16384;
constexpr uint32_t DHCSR = 0xE000EDF0;

constexpr uint32_t imageBytes = 256 * 1024, imageAt = 0x00100000;

struct Work {
    double roundTrips = 0, transfers = 0, bytes = 0;
    Work operator-(const Work &o) const
    {
        return {roundTrips - o.roundTrips, transfers - o.transfers, bytes - o.bytes};
    }
};

Work countersOf(EmulatedCmsisDapBulk &probe)
{
    const auto &c = probe.counters();
    return {double(c.roundTrips), double(c.transfers()), double(c.bytesOut + c.bytesIn)};
}

struct Bench {
    EmulatedBoard board{EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()};
    EmulatedUsbHost usb;
    EmulatedCmsisDapBulk probe{board};
    Bench() { usb.attach(probe); }
};

// The command layer's record over the bench's probe, opened for SWD.
void openRecord(ARMDRecord &r)
{
    USBDevice device = USBDeviceList::enumerateDevices(USBDevice::Ordinary, 0x1209, 0xDA42).at(0);
    int interface, out, in;
    findCMSISDAPInterface(device.configurations(), interface, out, in);
    ARMD_initCMSISDAPBulk(&r, device, interface, uint8_t(out), uint8_t(in));
    ARMDConfig config;
    config.configFlags = ARMDConfigSWD;
    r.ARMD_open(&r, nullptr, &config, nullptr);
}

// The command layer alone: open over SWD, power up, halt and set up memory, then the measured
// operation.
Work ours(const char *op)
{
    Bench bench;
    ARMDRecord r{};
    openRecord(r);
    r.ARMD_switchJTAGSWD(&r, 1);
    r.ARMD_resetDebugPort(&r);
    r.ARMD_selectAPAccess(&r, 0);
    r.ARMD_writeDPAP(&r, 4, 0x50000000);
    r.ARMD_selectAP(&r, 0, 0);
    const uint32_t halt = 0xA05F0003;
    r.ARMD_apWriteWords(&r, DHCSR, 1, &halt);
    uint32_t regs[20];
    std::vector<uint32_t> data(words);
    const Work before = countersOf(bench.probe);
    bool ok = true;
    if (std::string(op) == "read")
        ok = r.ARMD_apReadWords(&r, ram, words, data.data()) == int(words);
    else if (std::string(op) == "write")
        ok = r.ARMD_apWriteWords(&r, ram, words, data.data()) == int(words);
    else {
        uint32_t dhcsr = 0;
        ok = r.ARMD_apWriteWords(&r, DHCSR, 1, &halt) == 1 && r.ARMD_cmReadRegisters(&r, regs)
            && r.ARMD_cmRestoreRegisters(&r, regs, 1) == 1 && r.ARMD_apReadWords(&r, DHCSR, 1, &dhcsr) == 1
            && r.ARMD_cmReadRegisters(&r, regs);
    }
    const Work done = countersOf(bench.probe) - before;
    r.ARMD_close(&r);
    if (!ok)
        std::fprintf(stderr, "our %s failed\n", op);
    return done;
}

// A hardware target connected over the Cortex-M debug layer on a record, halted.
class LayerSession : public BoundTargetFixture
{
public:
    LayerSession(ARMDRecord *record, EmulatedCortexM &core)
    {
        SetUp();
        host.core = &core;
        layer = connectWith(std::make_unique<TaviskARMv7MDebugInterface>(&target, record));
        layer->stop();
    }
    ~LayerSession() override { TearDown(); }
    void TestBody() override {}

    TaviskARMv7MDebugInterface *layer = nullptr;
};

// The debug layer over the command layer: connect and halt, then the operation as the layer's
// callers make it (a step reads every register at the stop).
Work layerRun(const char *op)
{
    Bench bench;
    ARMDRecord r{};
    openRecord(r);
    Work done;
    {
        LayerSession session(&r, bench.board.core());
        std::vector<uint32_t> data(words, 0x5AA5F00F);
        bool ok = true;
        const Work before = countersOf(bench.probe);
        try {
            if (std::string(op) == "read")
                ok = session.layer->readWords(ram, words, data.data());
            else if (std::string(op) == "write")
                ok = session.layer->writeWords(ram, words, data.data());
            else {
                session.layer->stop();
                session.layer->singleStep();
            }
        } catch (const HException &e) {
            std::fprintf(stderr, "the layer's %s failed: %s\n", op, e.message.c_str());
        }
        done = countersOf(bench.probe) - before;
        if (!ok)
            std::fprintf(stderr, "the layer's %s failed\n", op);
    }
    r.ARMD_close(&r);
    return done;
}

// The image both sides move: a word pattern, as a program's code would not repeat.
std::vector<uint8_t> image()
{
    std::vector<uint8_t> bytes(imageBytes);
    uint32_t x = 12345;
    for (uint8_t &b : bytes) {
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 16);
    }
    return bytes;
}

// A core that runs at full speed between the probe's requests, as a board's does: one wait of the
// host finishes a loader call, so the round trips counted are the protocol's, not the emulator's
// pace.
class FreeRunningCoreHost : public RunningCoreHost
{
public:
    void processEvents() override
    {
        if (core)
            core->advance(1000000);
    }
};

// The CMSIS-DAP target connected to the bench's board as dorrin would: a Cortex-M3 project, SWD,
// with the flash loader when one is named.
class TargetSession : public TargetProjectFixture
{
public:
    explicit TargetSession(EmulatedCortexM &core, const QString &loader = QString())
    {
        SetUp();
        host.core = &core;
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        set("arm_core_type", "Cortex-M3");
        set("arm_target_interface_type", "SWD");
        set("arm_target_flash_loader_file_path", loader);
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
        target.connect(QString(), true);
        target.stop();
    }
    ~TargetSession() override
    {
        target.disconnect();
        TearDown();
    }
    void TestBody() override {}

    FreeRunningCoreHost host;
    CMSIS_DAP_ARMTargetInterface target{&host, false};
};

// Download of the image into the code region and its verify, through the target's memory interface.
Work ourDownload()
{
    Bench bench;
    const std::vector<uint8_t> bytes = image();
    TargetSession session(bench.board.core());
    const Work before = countersOf(bench.probe);
    TargetMemoryInterface &memory = *session.target.memoryInterface();
    memory.writeBytes(imageAt, imageBytes, bytes.data());
    const Work written = countersOf(bench.probe) - before;
    if (!memory.verify(imageAt, imageBytes, bytes.data()))
        std::fprintf(stderr, "our verify failed\n");
    const Work done = countersOf(bench.probe) - before;
    std::printf("ours: download %.0f round trips, verify %.0f\n", written.roundTrips, done.roundTrips - written.roundTrips);
    return done;
}

// The same image erased, programmed and verified in the board's flash through the loader, as a
// load does.
Work ourFlashDownload()
{
    FlashAlgorithmFiles files;
    const QString loader = files.buildMemkitForFlash("bench", 0, 2 * imageBytes);
    if (loader.isEmpty()) {
        std::fprintf(stderr, "the loader was not built: %s\n", files.error.c_str());
        return {};
    }
    Bench bench;
    bench.board.core().setFlash(0, 2 * imageBytes);
    const std::vector<uint8_t> bytes = image();
    MemoryLoadFile file({{"image", imageBytes, imageBytes, bytes}});
    TargetSession session(bench.board.core(), loader);
    const Work before = countersOf(bench.probe);
    bool verified = false;
    session.target.beginLoad(nullptr);
    try {
        session.target.eraseFile(&file, "image", false, false);
        session.target.downloadFile(&file, "image", false, false);
        verified = session.target.verifyFile(&file, "image", false, false);
    } catch (const HException &e) {
        std::fprintf(stderr, "our flash download failed: %s\n", e.message.c_str());
    }
    session.target.endLoad();
    if (!verified)
        std::fprintf(stderr, "our flash verify failed\n");
    return countersOf(bench.probe) - before;
}

Work peerRun(const char *op)
{
    Bench bench;
    std::unique_ptr<CmsisDapSeamClient> client = CmsisDapSeamClient::overBulk(
        0x1209, 0xDA42, EmulatedCmsisDapBulk::CommandOut, EmulatedCmsisDapBulk::ResponseIn);
    CmsisDapPeerBridge bridge(*client);
    QProcess peer;
    peer.start("/usr/bin/python3", {QUENMARK_SOURCE_DIR "/target/cmsisdap/bench/cmsis_dap_bench_peer.py",
                                    "--port", QString::number(bridge.listeningPort()), "--op", op});
    peer.closeWriteChannel();
    peer.waitForStarted(10000);
    bridge.serveUntilClosed(60);
    if (!peer.waitForFinished(60000))
        peer.kill();
    const QByteArray printed = peer.readAllStandardOutput();
    if (!QJsonDocument::fromJson(printed).object()["ok"].toBool())
        std::fprintf(stderr, "the peer's %s failed: %s%s\n", op, printed.constData(),
                     peer.readAllStandardError().constData());
    return countersOf(bench.probe);
}

void BM_CmsisDapAgainstPeer(benchmark::State &state)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    for (auto _ : state) {
        const Work baseline = peerRun("none");
        std::printf("%-10s %12s %12s %12s %12s %12s %12s %9s %9s\n", "operation", "record trips",
                    "layer trips", "peer trips", "record xfers", "layer xfers", "peer xfers", "trips l/p",
                    "xfers l/p");
        for (const char *op : {"read", "write", "cycle"}) {
            const Work record = ours(op);
            const Work layer = layerRun(op);
            const Work theirs = peerRun(op) - baseline;
            std::printf("%-10s %12.0f %12.0f %12.0f %12.0f %12.0f %12.0f %9.2f %9.2f\n", op, record.roundTrips,
                        layer.roundTrips, theirs.roundTrips, record.transfers, layer.transfers, theirs.transfers,
                        layer.roundTrips / theirs.roundTrips, layer.transfers / theirs.transfers);
        }
    }
}

void BM_DownloadAndVerifyAgainstPeer(benchmark::State &state)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    for (auto _ : state) {
        const Work theirs = peerRun("image") - peerRun("none");
        const Work ours = ourDownload();
        const Work flash = ourFlashDownload();
        const double kib = imageBytes / 1024.0;
        std::printf("%-28s %12s %12s %12s %14s\n", "256 KiB download + verify", "round trips", "trips/KiB",
                    "transfers", "bytes moved");
        std::printf("%-28s %12.0f %12.2f %12.0f %14.0f\n", "ours (CMSIS-DAP target)", ours.roundTrips,
                    ours.roundTrips / kib, ours.transfers, ours.bytes);
        std::printf("%-28s %12.0f %12.2f %12.0f %14.0f\n", "ours (flash, memkit loader)", flash.roundTrips,
                    flash.roundTrips / kib, flash.transfers, flash.bytes);
        std::printf("%-28s %12.0f %12.2f %12.0f %14.0f\n", "peer (write + read)", theirs.roundTrips,
                    theirs.roundTrips / kib, theirs.transfers, theirs.bytes);
        std::printf("ratio ours/peer: round trips %.2f, bytes %.2f\n", ours.roundTrips / theirs.roundTrips,
                    ours.bytes / theirs.bytes);
        std::printf("ratio flash/peer: round trips %.2f, bytes %.2f\n", flash.roundTrips / theirs.roundTrips,
                    flash.bytes / theirs.bytes);
    }
}

} // namespace

BENCHMARK(BM_CmsisDapAgainstPeer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadAndVerifyAgainstPeer)->Iterations(1)->Unit(benchmark::kMillisecond);
