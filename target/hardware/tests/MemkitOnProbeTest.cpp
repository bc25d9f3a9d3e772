// A memkit loader on a probe's core: the watchpoint that catches an ARM7/ARM9 core on the loader's
// stop words, and the way back to the loader's return address when it has no exit function.
#include "HardwareTargetTestDoubles.h"

#include "target/debug/ARMDIDebugInterface.h"
#include "elf/ElfFile.h"
#include "target/arm/ARMRegisters.h"
#include "target/flashloader/ARM_MEMKIT_RPC_MemoryInterface.h"
#include "target/flashloader/tests/FlashAlgorithmFiles.h"
#include "target/flashloader/tests/LoaderFailure.h"

#include "base/core/Path.h"

#include <type_traits>

namespace {

constexpr uint32_t ReturnAddress = 0x401;

// The transport of an ARM7/ARM9 layer that no test here reaches.
class QuietICELayer : public FakeLayer<ARMDIDebugInterface>
{
public:
    using FakeLayer::FakeLayer;
    void writeICERegister(uint32_t, uint32_t) override {}
    uint32_t readICERegister(uint32_t) override { return 0; }
    void resetTAP() override {}
    void loadInstruction(uint32_t) override {}
    void selectScanChain(uint32_t) override {}
    void saveCoreState(int) override {}
    void restoreCoreState(int) override {}
    bool storeBytes(uint32_t, uint32_t, const uint8_t *) override { return true; }
    bool loadBytes(uint32_t, uint32_t, uint8_t *) override { return true; }
    bool storeMemory(uint32_t, uint32_t, const uint8_t *) override { return true; }
    bool loadMemory(uint32_t, uint32_t, uint8_t *) override { return true; }
    bool storeHalfWords(uint32_t, uint32_t, const uint16_t *) override { return true; }
    bool loadHalfWords(uint32_t, uint32_t, uint16_t *) override { return true; }
    bool storeWords(uint32_t, uint32_t, const uint32_t *) override { return true; }
    bool loadWords(uint32_t, uint32_t, uint32_t *) override { return true; }
    bool commWordPending() override { return false; }
    void commReadWordsRaw(uint32_t, uint32_t *, uint32_t) override {}
    uint32_t readETMRegisterRaw(uint32_t) override { return 0; }
    void writeETMRegisterRaw(uint32_t, uint32_t) override {}
    uint32_t readRegister(int) override { return 0; }
    void writeRegister(int, uint32_t) override {}
    void readData(int, uint32_t *) override {}
};

// A core that, each time it is let run, stops at once (while `stops` holds) with the registers of
// a memkit loader that reports ready. It keeps the PC it was let run from and, on an ARM7/ARM9
// layer, what watchpoint unit 0 was asked to match.
template <class Base>
class LoaderCore : public Base
{
public:
    using Base::Base;
    void run() override
    {
        ARMRegisters &file = *this->ownerTarget()->armRegisters();
        runFrom.push_back(file.registerValue(15));
        if constexpr (std::is_base_of_v<ARMDIDebugInterface, Base>)
            unitAtRun.push_back(this->requestedUnit(0));
        const uint32_t ready[] = {0x20000000, 0x200000FF, 0, ARM_MEMKIT_RPC_MemoryInterface::ReadyTag};
        for (int n = 0; n < 4; ++n)
            file.setRegisterValue(n, ready[n]);
        file.setRegisterValue(13, 0x20001000);
        file.setRegisterValue(14, ReturnAddress);
        this->halted = stops;
    }
    std::vector<uint32_t> runFrom;
    std::vector<ARMDIDebugInterface::UnitValues> unitAtRun;
    bool stops = true;
};

} // namespace

class MemkitOnProbeTest : public HardwareTargetFixture
{
public:
    static void SetUpTestSuite()
    {
        if (files)
            return;
        files = new FlashAlgorithmFiles;
        withoutExit = files->buildMemkit("noexit", "-DEXIT_NAME=exit_gone -Dmemkit_flush=flush_gone");
    }

protected:
    void SetUp() override
    {
        HardwareTargetFixture::SetUp();
        ASSERT_FALSE(withoutExit.isEmpty()) << files->error;
        loaderFile.load(Path(withoutExit));
    }
    template <class Layer>
    Layer &connectCore(const char *core)
    {
        set("arm_core_type", core);
        bind();
        auto made = std::make_unique<Layer>(&target);
        Layer &layer = *made;
        target.nextDebugInterface = std::move(made);
        target.connect(QString(), false);
        return layer;
    }
    std::unique_ptr<ARM_MEMKIT_RPC_MemoryInterface> startedLoader()
    {
        std::unique_ptr<ARM_MEMKIT_RPC_MemoryInterface> loader(
            ARM_MEMKIT_RPC_MemoryInterface::create(loaderFile, &target, 1000, 5000));
        loader->startLoader(0x101, false, 0, false, 0);
        return loader;
    }

    static FlashAlgorithmFiles *files;
    static QString withoutExit;
    ElfFile loaderFile{false, 0, 0};
};

FlashAlgorithmFiles *MemkitOnProbeTest::files = nullptr;
QString MemkitOnProbeTest::withoutExit;

TEST_F(MemkitOnProbeTest, AnARM7CoreIsCaughtOnTheStopWordsAndSentBackToTheReturnAddress)
{
    auto &core = connectCore<LoaderCore<QuietICELayer>>("ARM7TDMI");
    ASSERT_TRUE(target.usesDISoftwareBreakpoints());
    auto loader = startedLoader();
    ASSERT_TRUE(loader->isRunning());
    using Unit = ARMDIDebugInterface::UnitValues;
    const Unit startStop{0, 0xFFFFFFFF, 0xDFFFDFFF, 0, 0x100, 0xFFFFFFF7};
    const Unit selfBranch{0, 0xFFFFFFFF, 0xEAFFFFFE, 0, 0x100, 0xFFFFFFF7};
    EXPECT_EQ(core.unitAtRun, std::vector<Unit>({startStop}));

    loader->stopLoader();
    EXPECT_FALSE(loader->isRunning());
    EXPECT_EQ(core.unitAtRun.back(), selfBranch);
    EXPECT_EQ(core.runFrom.back(), ReturnAddress);

    // A core that does not come back says so, and a second stop does nothing.
    loader = startedLoader();
    core.stops = false;
    EXPECT_EQ(failure([&] { loader->stopLoader(); }), "MEMKIT RPC exit timed out.");
    const size_t runs = core.runFrom.size();
    loader->stopLoader();
    EXPECT_EQ(core.runFrom.size(), runs);
}

// The debugger offers chained breakpoints for the ARM7/ARM9 layer, whose EmbeddedICE has them.
TEST_F(MemkitOnProbeTest, TheEmbeddedICEOffersChainedBreakpoints)
{
    connectCore<LoaderCore<QuietICELayer>>("ARM7TDMI");
    EXPECT_TRUE(target.supportsChains());
}

TEST_F(MemkitOnProbeTest, AnotherProbeCoreIsLetRunFromTheReturnAddressWithoutWaiting)
{
    auto &core = connectCore<LoaderCore<FakeDebugInterface>>("Cortex-M4");
    auto loader = startedLoader();
    ASSERT_TRUE(loader->isRunning());
    core.stops = false;
    loader->stopLoader(); // no wait for a stop that does not come
    EXPECT_EQ(core.runFrom, std::vector<uint32_t>({0x101, ReturnAddress}));
    EXPECT_FALSE(core.isHalted());
}
