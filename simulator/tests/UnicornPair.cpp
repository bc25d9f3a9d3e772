/*
 * Steps one instruction in the simulator and in unicorn and describes in text where the two part.
 * Each side has its own memory, so code and window are written twice. A test loads code and
 * window, then calls setState(), which resets the simulator, and only after that
 * setFloatingPointState(), if it needs it. step() starts unicorn at the simulator's PC, so a wrong
 * PC has to be caught by difference() after that same step. leftStream() and tookUndefined() look
 * at the simulator alone.
 */
#include "UnicornPair.h"

#include "ARMSimulator.h"
#include "CM3Simulator.h"

#include <sstream>
#include <stdexcept>

namespace {

// unicorn numbers r13-r15 apart from r0-r12.
int unicornNumber(int n)
{
    return n == 13 ? UC_ARM_REG_SP : n == 14 ? UC_ARM_REG_LR : n == 15 ? UC_ARM_REG_PC : UC_ARM_REG_R0 + n;
}

} // namespace

UnicornPair::UnicornPair(const OracleCase &c) : param(c)
{
    // The || chain stops at the first failure. The model has to be chosen right after uc_open,
    // before unicorn initialises the core for the mappings. uc_mem_map takes whole 4 KB pages,
    // hence codeMapping (0x1000) and not codeSize (0x400).
    if (uc_open(UC_ARCH_ARM, uc_mode(c.mClass() ? UC_MODE_THUMB | UC_MODE_MCLASS : c.thumb ? UC_MODE_THUMB : UC_MODE_ARM), &uc) != UC_ERR_OK
        || uc_ctl_set_cpu_model(uc, c.unicornModel) != UC_ERR_OK
        || uc_mem_map(uc, codeBase, codeMapping, UC_PROT_ALL) != UC_ERR_OK
        || uc_mem_map(uc, windowBase, windowSize, UC_PROT_ALL) != UC_ERR_OK)
        throw std::runtime_error("unicorn refused the set-up");
    memory.addRegion(codeBase, codeMapping);
    memory.addRegion(windowBase, windowSize);
    SimulatorConfiguration configuration;
    configuration.architecture = c.architecture;
    configuration.coreType = c.coreType;
    configuration.fpuPresent = c.fpu;
    configuration.d16 = c.d16;
    configuration.singlePrecisionOnly = c.singlePrecisionOnly;
    configuration.securityExtension = c.securityExtension;
    simulator = SimulatorFactory::create(configuration, &memory);
    engine = &SimulatorFactory::engine(*simulator);
    simulator->reset();
}

UnicornPair::~UnicornPair()
{
    if (uc)
        uc_close(uc);
}

void UnicornPair::loadCode(const std::vector<uint8_t> &code)
{
    uc_mem_write(uc, codeBase, code.data(), code.size());
    // unicorn keeps translated blocks by address and the simulator keeps decoded instructions.
    // Without dropping both, code loaded earlier at codeBase could run again in place of the new
    // bytes.
    uc_ctl_remove_cache(uc, codeBase, codeBase + codeSize);
    memory.writeBytes(codeBase, uint32_t(code.size()), code.data());
    engine->forgetDecoded(codeBase, uint32_t(code.size()));
}

void UnicornPair::loadWindow(const std::vector<uint8_t> &window)
{
    uc_mem_write(uc, windowBase, window.data(), window.size());
    memory.writeBytes(windowBase, uint32_t(window.size()), window.data());
}

void UnicornPair::setState(const uint32_t (&registers)[15], uint32_t flags)
{
    simulator->reset();
    engine->vectorCatchMask = 0;
    ARMRegisters &file = simulator->registerFile;
    if (param.mClass()) {
        // Bit 24 is the T bit of the xPSR. M-profile cores run only Thumb code, so it has to be
        // set whatever flags the caller passes.
        uint32_t psr = flags | 0x01000000u;
        uc_reg_write(uc, UC_ARM_REG_XPSR_NZCVQG, &psr);
        file.setRegisterValue(16, psr);
    } else {
        uint32_t cpsr = flags | 0x1D3 | (param.thumb ? 0x20 : 0);
        uc_reg_write(uc, UC_ARM_REG_CPSR, &cpsr);
        file.setRegisterValue(16, cpsr & ~0x100u);
    }
    // Comes after the status write because A-profile cores bank r13 and r14 by mode: the values
    // must land in the Supervisor bank.
    for (int i = 0; i < 15; ++i) {
        uint32_t value = registers[i];
        uc_reg_write(uc, unicornNumber(i), &value);
        file.writeRegister(i, value);
    }
    // Only the simulator's PC is set here; step() passes unicorn its start address.
    file.setRegisterValue(15, codeBase);
}

uint32_t UnicornPair::unicornRegister(int n)
{
    uint32_t value = 0;
    uc_reg_read(uc, unicornNumber(n), &value);
    return value;
}

bool UnicornPair::step()
{
    // Both values are taken before the simulator steps, since stepping changes them. Bit 0 of the
    // start address selects Thumb for unicorn: 0x1002 in Thumb state is passed as 0x1003.
    const uint32_t pc = simulator->registerFile.registerValue(15) & ~1u;
    const bool thumb = simulator->registerFile.isThumbState();
    engine->running = true;
    engine->stepInstruction();
    return uc_emu_start(uc, pc | (thumb ? 1 : 0), 0xFFFFFFFF, 0, 1) == UC_ERR_OK;
}

std::string UnicornPair::difference(uint32_t address)
{
    std::ostringstream out;
    out << std::hex;
    uint32_t ours[16], theirs[16];
    for (int i = 0; i < 16; ++i) {
        ours[i] = simulator->registerFile.readRegister(i);
        theirs[i] = unicornRegister(i);
    }
    ours[15] &= ~1u;
    theirs[15] &= ~1u;
    for (int i = 0; i < 16; ++i)
        if (ours[i] != theirs[i])
            out << " r" << std::dec << i << std::hex << " ours 0x" << ours[i] << " unicorn 0x" << theirs[i];
    // True only for M-profile cores, so Thumb state on an A-profile core still reads the CPSR.
    // Both masks keep NZCVQ (bits 31-27) and GE (bits 19-16); the CPSR one adds the mode and the T
    // bit (0x3F).
    const bool thumb = param.mClass();
    uint32_t status;
    uc_reg_read(uc, thumb ? UC_ARM_REG_XPSR : UC_ARM_REG_CPSR, &status);
    const uint32_t mask = thumb ? 0xF80F0000u : 0xF80F003Fu;
    const uint32_t ourStatus = simulator->registerFile.registerValue(16);
    if ((status & mask) != (ourStatus & mask))
        out << " status ours 0x" << (ourStatus & mask) << " unicorn 0x" << (status & mask);
    std::vector<uint8_t> a(windowSize), b(windowSize);
    memory.readBytes(windowBase, windowSize, a.data());
    uc_mem_read(uc, windowBase, b.data(), windowSize);
    // Reports the first differing byte only, followed by up to eight ours/unicorn pairs from there
    // on. The int casts print numbers where uint8_t would print characters.
    for (uint32_t i = 0; i < windowSize; ++i)
        if (a[i] != b[i]) {
            out << " byte 0x" << windowBase + i << " ours 0x" << int(a[i]) << " unicorn 0x" << int(b[i]);
            for (uint32_t j = i; j < i + 8 && j < windowSize; ++j)
                out << " " << int(a[j]) << "/" << int(b[j]);
            break;
        }
    if (out.tellp() > 0) {
        // Four bytes are read whatever the instruction's length. On a little-endian host a 16-bit
        // instruction is the low half of the number, and the bytes EE B0 first halfword of a
        // 32-bit one also shows there, as in 0x0a40eeb0.
        uint32_t instruction = 0;
        memory.readBytes(address, 4, reinterpret_cast<uint8_t *>(&instruction));
        out << " after the instruction 0x" << instruction << " at 0x" << address;
    }
    return out.str();
}

bool UnicornPair::leftStream()
{
    // A message or a cleared running flag means a stop; step() sets running before each
    // instruction, so a cleared one comes from that step.
    if (engine->message[0] || !engine->running)
        return true;
    if (param.mClass()) {
        auto &m = dynamic_cast<CM3Simulator &>(*engine);
        return m.handlerMode || m.pendingException;
    }
    // setState() starts in Supervisor mode (0x13), so another mode means an exception was entered.
    return (simulator->registerFile.registerValue(16) & 0x1F) != 0x13;
}


bool UnicornPair::tookUndefined()
{
    // 0x1B is Undefined mode, entered by the undefined instruction exception.
    if (!param.mClass())
        return (simulator->registerFile.registerValue(16) & 0x1F) == 0x1B;
    auto &m = dynamic_cast<CM3Simulator &>(*engine);
    // The upper half of CFSR is the UFSR, whose bit 0 is UNDEFINSTR.
    return (m.systemWord(CM3Simulator::CFSR) >> 16) & 1;
}

void UnicornPair::setFloatingPointState(const uint64_t (&doubles)[32], uint32_t fpscr)
{
    auto &unit = dynamic_cast<VFPSimulator &>(*engine);
    if (param.mClass()) {
        // unicorn gives its first floating-point instruction the default FPSCR unless CONTROL.FPCA
        // is set, which only such an instruction does: one VMOV s0, s0 out of the way first.
        static const uint8_t primer[] = {0xB0, 0xEE, 0x40, 0x0A};
        // This is 0x1300, so on M-profile cores unicorn's code bytes from offset 0x300 are
        // overwritten; code under test has to end before that.
        const uint32_t at = codeBase + codeSize - 0x100;
        uc_mem_write(uc, at, primer, sizeof primer);
        uc_emu_start(uc, at | 1, 0xFFFFFFFF, 0, 1);
    }
    const int count = param.d16 ? 16 : 32;
    for (int i = 0; i < count; ++i) {
        uint64_t value = doubles[i];
        uc_reg_write(uc, UC_ARM_REG_D0 + i, &value);
        unit.writeDoubleRegister(uint32_t(i), value);
    }
    // Written after the primer, which would otherwise run first with the default FPSCR in its
    // place.
    uc_reg_write(uc, UC_ARM_REG_FPSCR, &fpscr);
    unit.fpscr = fpscr;
    if (param.mClass()) {
        // CONTROL.FPCA set, so that the first instruction keeps this FPSCR rather than FPDSCR.
        auto &m = dynamic_cast<CM3Simulator &>(*engine);
        m.setSystemWord(CM3Simulator::CPACR, 0x00F00000u);
        m.setSpecialByte(CM3Simulator::controlByteShift, CM3Simulator::controlFPCA);
    } else {
        auto &a = dynamic_cast<ARMSimulator &>(*engine);
        // CPACR bits 20-23 give full access to coprocessors 10 and 11, and bit 30 of FPEXC enables
        // the unit. An A-profile core needs both before it executes a floating-point instruction.
        a.cp15[ARMSimulator::cp15Index(1, 0, 0, 2)] = 0x00F00000u;
        uint32_t cpacr = 0x00F00000u, fpexc = 0x40000000u;
        uc_reg_write(uc, UC_ARM_REG_C1_C0_2, &cpacr);
        uc_reg_write(uc, UC_ARM_REG_FPEXC, &fpexc);
        unit.fpexc = fpexc;
    }
}

std::string UnicornPair::floatingPointDifference(uint32_t fpscrMask)
{
    std::ostringstream out;
    out << std::hex;
    auto &unit = dynamic_cast<VFPSimulator &>(*engine);
    const int count = param.d16 ? 16 : 32;
    for (int i = 0; i < count; ++i) {
        uint64_t theirs = 0;
        uc_reg_read(uc, UC_ARM_REG_D0 + i, &theirs);
        const uint64_t ours = unit.readDoubleRegister(uint32_t(i));
        // Compares bit patterns, so equal NaNs agree while +0 and -0 differ.
        if (ours != theirs)
            out << " d" << std::dec << i << std::hex << " ours 0x" << ours << " unicorn 0x" << theirs;
    }
    uint32_t theirs = 0;
    uc_reg_read(uc, UC_ARM_REG_FPSCR, &theirs);
    if ((unit.fpscr & fpscrMask) != (theirs & fpscrMask))
        out << " fpscr ours 0x" << (unit.fpscr & fpscrMask) << " unicorn 0x" << (theirs & fpscrMask);
    return out.str();
}
