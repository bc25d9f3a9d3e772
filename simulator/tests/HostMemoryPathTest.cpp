// The engine's straight path to plain memory: every load and store gives what the model's own
// accesses give, in both byte orders and for both models, and watchpoints still see them.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "ExceptionRaised.h"
#include "MemoryError.h"
#include "SimHostMemoryWindow.h"
#include "SimMemoryPlugin.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks that accesses through host pointers act like accesses through the memory model, and that
// the window handing out those pointers keeps to its bounds. A SimHostMemoryWindow is attached to
// a model and a lookup function; bytesFor asks the function for the region around an address,
// keeps the answer in a slot and returns a pointer, or null where the model has to answer. The
// same lookups fill a page table, and forget empties both. TwoRegionModel lets the comparison run
// on the in-process model and on the plug-in.
const char *const specification = "RWX 0x1000 0x100;RWX 0x1100 0x100";

// One model of two adjacent regions, the in-process one or the installed plug-in's.
struct TwoRegionModel {
    // Both branches have to describe the same two regions: the plug-in takes them as one string
    // parted by semicolons, the in-process model as an array of items.
    TwoRegionModel(bool plugin, bool littleEndian)
    {
        if (plugin) {
            loaded = SimMemoryPlugin::load(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/simmemory.so_x64"),
                                           QString::fromLatin1(specification), littleEndian);
            model = loaded.model;
            hostBytes = loaded.hostBytes;
        } else {
            const char *items[] = {"RWX 0x1000 0x100", "RWX 0x1100 0x100"};
            region.setSpecification(littleEndian, 2, items);
            model = &region;
            hostBytes = &SimRegionMemory::findHostBytes;
        }
    }
    ~TwoRegionModel() { SimMemoryPlugin::release(loaded); }

    SimRegionMemory region;
    LoadedSimMemory loaded;
    // Borrowed from region or loaded, so it is usable as long as this object lives, and a copy
    // would still point into the first one.
    SimMemoryInterface *model = nullptr;
    SimMemoryHostBytesFunction hostBytes = nullptr;
};

struct Access {
    uint32_t address;
    uint32_t size;
};

// Each size at each alignment, the last bytes of a region, across the two regions, off the end.
const Access accesses[] = {
    {0x1000, 1}, {0x1001, 1}, {0x10FF, 1}, {0x1100, 1}, {0x1200, 1},
    {0x1000, 2}, {0x1001, 2}, {0x1002, 2}, {0x10FE, 2}, {0x10FF, 2}, {0x11FE, 2}, {0x11FF, 2},
    {0x1000, 4}, {0x1001, 4}, {0x1002, 4}, {0x1003, 4}, {0x10FC, 4}, {0x10FD, 4}, {0x10FE, 4},
    {0x11FC, 4}, {0x11FE, 4}, {0x1200, 4},
};

// What an access did: the value, or the failure the stop-on-error options turned it into.
std::string outcome(const std::function<uint32_t()> &access)
{
    // Failures become text, so that two engines can be compared on kind and address as well as on
    // value. An exception of another type passes through and fails the test.
    try {
        return std::to_string(access());
    } catch (const MemoryError &error) {
        return "error " + std::to_string(error.kind) + " at " + std::to_string(error.address);
    } catch (const ExceptionRaised &) {
        return "alignment fault";
    }
}

} // namespace

TEST(HostMemoryPathTest, LoadsAndStoresMatchTheModelsOwnAccesses)
{
    for (bool plugin : {false, true})
        for (bool little : {true, false})
            for (bool faults : {false, true}) {
                SCOPED_TRACE(testing::Message() << (plugin ? "plug-in" : "in-process") << (little ? " little" : " big")
                                                << (faults ? " stopping on errors" : ""));
                // Stores change the memory, so each engine has a model of its own; both start out
                // alike.
                TwoRegionModel fastModel(plugin, little), slowModel(plugin, little);
                ASSERT_TRUE(fastModel.hostBytes);
                SimulatorConfiguration configuration;
                configuration.architecture = v7A;
                configuration.bigEndian = !little;
                auto fast = SimulatorFactory::create(configuration, fastModel.model);
                auto slow = SimulatorFactory::create(configuration, slowModel.model);
                fast->useHostBytes(fastModel.hostBytes);
                slow->useHostBytes(nullptr);
                auto &fastEngine = SimulatorFactory::engine(*fast), &slowEngine = SimulatorFactory::engine(*slow);
                // As a single-register LDR or STR accesses: the only accesses that may be unaligned.
                for (auto *engine : {&fastEngine, &slowEngine}) {
                    // 6 selects the stop on read and write errors; 0 leaves failed accesses to be
                    // compared by the value they give.
                    engine->stopOnErrorOptions = faults ? 6 : 0;
                    engine->singleAccessForm = 1;
                }
                uint32_t value = 0x8899AABBu;
                for (const Access &a : accesses) {
                    SCOPED_TRACE(testing::Message() << std::hex << a.address << " size " << a.size);
                    auto store = [&](ARMInstructionSetSimulatorWithRegisters &e) {
                        return [&] {
                            if (a.size == 1)
                                e.engineWriteByte(a.address, value);
                            else if (a.size == 2)
                                e.engineWriteHalfWord(a.address, value);
                            else
                                e.engineWriteWord(a.address, value);
                            return 0u;
                        };
                    };
                    auto load = [&](ARMInstructionSetSimulatorWithRegisters &e) {
                        return [&] {
                            return a.size == 1 ? e.engineReadByte(a.address)
                                   : a.size == 2 ? e.engineReadHalfWord(a.address) : e.engineReadWord(a.address);
                        };
                    };
                    // The store goes first, so that the load after it reads back what was just
                    // written.
                    EXPECT_EQ(outcome(store(fastEngine)), outcome(store(slowEngine)));
                    EXPECT_EQ(outcome(load(fastEngine)), outcome(load(slowEngine)));
                    // A fresh value per access keeps a store that did nothing from passing on
                    // bytes left by the one before; the product wraps modulo 2^32.
                    value = value * 1664525u + 1013904223u;
                }
                // Comparing whole regions also finds bytes written beside the intended ones, which
                // the load at the same address would miss.
                for (uint32_t start : {0x1000u, 0x1100u}) {
                    uint8_t fastBytes[0x100], slowBytes[0x100];
                    ASSERT_TRUE(fastModel.model->readBytes(start, 0x100, fastBytes));
                    ASSERT_TRUE(slowModel.model->readBytes(start, 0x100, slowBytes));
                    EXPECT_EQ(std::vector<uint8_t>(fastBytes, fastBytes + 0x100),
                              std::vector<uint8_t>(slowBytes, slowBytes + 0x100));
                }
            }
}

TEST(HostMemoryPathTest, TheWindowCoversOneRegionAndNeverOverlappingOnes)
{
    for (bool plugin : {false, true}) {
        TwoRegionModel model(plugin, true);
        SimHostMemoryWindow window;
        window.attach(model.model, model.hostBytes);
        // 0x10FC + 4 is 0x1100, exactly the end of the region, so this still fits.
        EXPECT_TRUE(window.bytesFor(0x10FC, 4, true));
        EXPECT_EQ(window.entryFor(0x10FC).start, 0x1000u);
        EXPECT_EQ(window.entryFor(0x10FC).size, 0x100u);
        EXPECT_FALSE(window.bytesFor(0x10FE, 4, false)) << "across two regions";
        EXPECT_TRUE(window.bytesFor(0x11FF, 1, false));
        EXPECT_FALSE(window.bytesFor(0x1200, 1, false));
        // The bytes are the model's: a store through the window is what the model reads.
        window.store(0x1104, window.bytesFor(0x1104, 4, true), 0x12345678u, 4);
        uint32_t word = 0;
        EXPECT_TRUE(model.model->readWord(0x1104, word));
        EXPECT_EQ(word, 0x12345678u);
    }
    // Where regions overlap, which one answers is the model's business: no window is given.
    SimRegionMemory overlapping;
    overlapping.addRegion(0x1000, 0x100);
    overlapping.addRegion(0x1080, 0x100);
    SimMemoryHostBytes found;
    // 0x1010 lies in the first region alone, yet the lookup is refused, since that region overlaps
    // the second from 0x1080 on.
    EXPECT_FALSE(overlapping.hostBytes(0x1010, found));
    const char *plain[] = {"RAM", "0x1000", "0x100"};
    SimRegionMemory single;
    single.setSpecification(true, 3, plain);
    EXPECT_TRUE(single.hostBytes(0x1010, found));
    LoadedSimMemory loaded = SimMemoryPlugin::load(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/simmemory.so_x64"),
                                                   QStringLiteral("RWX 0x1000 0x100;RWX 0x1080 0x100"), true);
    // The plug-in differs here: its first region is handed out despite the overlap, while the
    // second is withheld even at 0x1100, which the first does not reach.
    EXPECT_TRUE(loaded.hostBytes(loaded.model, 0x1010, &found));
    EXPECT_FALSE(loaded.hostBytes(loaded.model, 0x1100, &found)) << "the second region is shadowed in part";
    SimMemoryPlugin::release(loaded);
}

// Each megabyte keeps the region found there: accesses that go back and forth between flash and
// RAM look each region up once, and no slot reaches the addresses the profile serves itself.
TEST(HostMemoryPathTest, EachRegionKeepsItsOwnSlot)
{
    SimRegionMemory model;
    model.addRegion(0x0, 0x400000);
    model.addRegion(0x20000000, 0x10000);
    model.addRegion(0x21F00000, 0x200000);
    // Static because the lambda is passed as a plain function pointer and so cannot capture a
    // local; it keeps its value between runs, hence the reset.
    static int lookUps;
    lookUps = 0;
    SimHostMemoryWindow window;
    window.attach(&model, [](SimMemoryInterface *memory, uint32_t address, SimMemoryHostBytes *found) {
        ++lookUps;
        return SimRegionMemory::findHostBytes(memory, address, found);
    });
    window.limitTo(0x22000000);
    // The passes alternate between two megabytes with a slot each, so just the first access to
    // each one calls the function.
    for (int pass = 0; pass < 100; ++pass) {
        ASSERT_TRUE(window.bytesFor(0x1000 + 4 * pass, 4, false));
        ASSERT_TRUE(window.bytesFor(0x20000100 + pass, 1, true));
    }
    EXPECT_EQ(lookUps, 2);
    EXPECT_EQ(window.entryFor(0x1000).start, 0u);
    EXPECT_EQ(window.entryFor(0x20000100).start, 0x20000000u);
    // A region that reaches into the profile's space ends, for the window, where that begins.
    EXPECT_TRUE(window.bytesFor(0x21FFFFFC, 4, true));
    // The region starts at 0x21F00000 and runs to 0x22100000; cut at 0x22000000 it keeps 0x100000
    // bytes.
    EXPECT_EQ(window.entryFor(0x21FFFFFC).size, 0x100000u);
    EXPECT_FALSE(window.bytesFor(0x21FFFFFE, 4, false));
    EXPECT_FALSE(window.bytesFor(0x22000000, 4, false));
    // Forgotten, the slots are looked up again.
    window.forget();
    lookUps = 0;
    // Both addresses are in the first megabyte, so the second finds the slot filled by the first.
    EXPECT_TRUE(window.bytesFor(0x1000, 4, false));
    EXPECT_TRUE(window.bytesFor(0x2000, 4, false));
    EXPECT_EQ(lookUps, 1);
}

// Translated code's pages: those wholly inside a region looked up, in the megabyte looked up,
// stores only where the region is writable; none once forgotten.
TEST(HostMemoryPathTest, PagesServeWholePagesOfTheRegionsFound)
{
    SimRegionMemory model;
    model.addRegion(0x0, 0x400000, true);
    model.addRegion(0x20000000, 0x10000);
    // 0x600 bytes end inside a page: the one at 0x20010000 is whole, the one at 0x20010400 is not
    // and must not be served.
    model.addRegion(0x20010000, 0x600);
    model.addRegion(0x30000000, 0x200000);
    SimHostMemoryWindow window;
    // Flash as read-only as a plug-in's "RX" region.
    window.attach(&model, [](SimMemoryInterface *memory, uint32_t address, SimMemoryHostBytes *found) {
        const bool known = SimRegionMemory::findHostBytes(memory, address, found);
        found->writable = found->start != 0;
        return known;
    });
    const auto host = [&](uint32_t address, bool store) -> uint8_t * {
        // The table holds load entries first and store entries pageCount later. An entry is the
        // host address minus the simulated one, so adding the address gives the pointer; zero
        // marks a page that is not served.
        const uintptr_t offset = window.pageTable()[(store ? SimHostMemoryPages::pageCount : 0)
                                                    + (address >> SimHostMemoryPages::pageShift)];
        return offset ? reinterpret_cast<uint8_t *>(offset + address) : nullptr;
    };
    // A lookup fills in pages of its own megabyte, not of the whole region: 0x30000010 leaves
    // 0x30100000 unserved, although that region runs on to 0x30200000.
    for (const uint32_t address : {0x1000u, 0x20000100u, 0x20010010u, 0x30000010u})
        ASSERT_TRUE(window.bytesFor(address, 4, false));
    struct Case {
        uint32_t address;
        bool load, store;
    };
    const Case cases[] = {{0x0, true, false},           {0x3FFFFC, true, false},       {0x20000000, true, true},
                          {0x2000FFFC, true, true},     {0x20010000, true, true},      {0x20010400, false, false},
                          {0x30000000, true, true},     {0x300FFFFC, true, true},      {0x30100000, false, false},
                          {0x10000000, false, false}};
    for (const Case &c : cases) {
        // bytesFor is called just for cases expected to be served, as the call itself could look
        // up the region and fill in the page under test.
        EXPECT_EQ(host(c.address, false), c.load ? window.bytesFor(c.address, 4, false) : nullptr) << std::hex << c.address;
        EXPECT_EQ(host(c.address, true), c.store ? window.bytesFor(c.address, 4, true) : nullptr) << std::hex << c.address;
    }
    ASSERT_TRUE(window.bytesFor(0x30100000, 4, false));
    EXPECT_EQ(host(0x301FFFFC, true), window.bytesFor(0x301FFFFC, 4, true));
    window.forget();
    for (const Case &c : cases)
        EXPECT_FALSE(host(c.address, false) || host(c.address, true)) << std::hex << c.address;
    // unserved is reached without a window, so a page served earlier must not have left an entry
    // in it.
    EXPECT_FALSE(SimHostMemoryPages::unserved()[0x20000000u >> SimHostMemoryPages::pageShift]);
}

TEST(HostMemoryPathTest, WatchpointsAndTheTraceStillSeeLoads)
{
    SimulatorTestBench bench(v7M);
    bench.place(0x1000, "ldr r1, [r0]\n movs r2, #1\n movs r3, #2", true);
    bench.setR(0, 0x20000010);
    bench.simulator->writeWord(0x20000010, 42);
    auto *watchpoint = new ARMSimulatorBreakpoint(0x20000010, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::DataRead);
    bench.engine->breakpoints.add(watchpoint);
    bench.engine->collectBreakpoints();
    bench.engine->setTraceCapacity(16);
    bench.engine->setTraceEnabled(true);
    // The run ends after the load has completed and before the first movs: one instruction, with
    // r1 already loaded.
    EXPECT_EQ(bench.run(10), 1u);
    EXPECT_EQ(bench.r(1), 42u);
    ASSERT_EQ(bench.engine->breakpoints.hitList().size(), 1u);
    bool traced = false;
    bench.engine->traceStart();
    // One matching entry is enough, but it has to carry both the address and the value read.
    while (const SimulatorTraceEntry *entry = bench.engine->nextTraceEntry())
        traced |= entry->kind == 3 && entry->address == 0x20000010 && entry->value == 42;
    EXPECT_TRUE(traced);
}
