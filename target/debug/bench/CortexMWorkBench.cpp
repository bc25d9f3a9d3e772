// The work a 64 KiB memory read, a 64 KiB write and a halt-step-read-all-registers cycle cost
// on an emulated Cortex-M3 JTAG chain, counted at the board's connector: our maker's-engine
// interface over the default pin engine, and OpenOCD's remote_bitbang session doing the same
// operations on the same board (its cost is the session with the operation less the session
// without it). Prints TCK cycles, DR scans and DAP accesses per operation and the ratio.
#include "TaviskARMv7MDebugInterface.h"

#include "ARMDBoardFixture.h"
#include "BoundTargetFixture.h"
#include "OpenOcdOnBoard.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>

namespace {

struct Work {
    uint64_t tck = 0, scans = 0, accesses = 0;
};

Work counted(EmulatedBoard &board, const std::function<void()> &operation)
{
    board.resetCounters();
    operation();
    const EmulatedWireCounters &c = board.counters();
    return {c.tckCycles, c.jtagScans, c.dapAccesses};
}

// A connected target over the pin engine, with the project the hardware target needs.
class Session : public BoundTargetFixture
{
public:
    Session()
    {
        SetUp();
        layer = connectWith(std::make_unique<TaviskARMv7MDebugInterface>(&target, &chain.record));
        layer->stop();
    }
    ~Session() override { TearDown(); }
    void TestBody() override {}
    void disconnect() { target.disconnect(); }

    ARMDBoardFixture chain;
    TaviskARMv7MDebugInterface *layer = nullptr;
};

Work openOcdWork(EmulatedBoard &board, const QStringList &operation)
{
    const Work base = counted(board, [&] { openOcd(board, {"halt"}); });
    Work with = counted(board, [&] { openOcd(board, QStringList{"halt"} + operation); });
    return {with.tck - base.tck, with.scans - base.scans, with.accesses - base.accesses};
}

void print(const char *what, const Work &ours, const Work &theirs)
{
    auto ratio = [](uint64_t a, uint64_t b) { return b ? double(a) / double(b) : 0.0; };
    std::printf("%-34s ours %10llu TCK %7llu scans %7llu DAP | OpenOCD %10llu TCK %7llu scans %7llu DAP | ratio %.2f TCK %.2f scans\n",
                what, (unsigned long long)ours.tck, (unsigned long long)ours.scans, (unsigned long long)ours.accesses,
                (unsigned long long)theirs.tck, (unsigned long long)theirs.scans, (unsigned long long)theirs.accesses,
                ratio(ours.tck, theirs.tck), ratio(ours.scans, theirs.scans));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Session session;
    EmulatedBoard &board = session.chain.board;
    std::vector<uint32_t> words(16384, 0x5AA5F00F);
    const uint32_t ram = 0x20000000;

    const Work ourWrite = counted(board, [&] { session.layer->writeWords(ram, 16384, words.data()); });
    const Work ourRead = counted(board, [&] { session.layer->readWords(ram, 16384, words.data()); });
    const Work ourCycle = counted(board, [&] { session.layer->singleStep(); });
    session.disconnect();

    QTemporaryFile image;
    image.open();
    image.write(QByteArray(65536, '\x3C'));
    image.flush();
    print("64 KiB write", ourWrite, openOcdWork(board, {"load_image " + image.fileName() + " 0x20000000 bin"}));
    print("64 KiB read", ourRead, openOcdWork(board, {"dump_image /dev/null 0x20000000 65536"}));
    print("halt, step, read all registers", ourCycle, openOcdWork(board, {"step", "reg"}));
    return 0;
}
