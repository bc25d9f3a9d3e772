#pragma once
// An ARM9TDMI-class core (ARM920T or ARM926EJ-S) with its EmbeddedICE logic: the ARM7 model's
// Debug state with the ARM9 pipeline's timing, and the CP15 access of scan chain 15 in each
// core's own protocol, on CP15 registers the model keeps (ID and cache type read-only). ARM920T:
// physical registers by number (40-bit scans) and interpreted access, where an instruction word
// scanned into chain 15 is what a later system-speed LDR or STR of r0 does instead; ARM926EJ-S:
// 48-bit scans that name the register by its fields and show completion in bit 32; a
// Feroceon-type core: no scan chain 15, its CP15 is reached by an MRC or MCR of r0 run at system
// speed, and a DBGRQ stop shows the next instruction. In Thumb Debug state the PC reads a halfword
// further on than the ARM7's.
#include "EmulatedArm7.h"

#include <map>
#include <vector>

class EmulatedArm9 : public EmulatedArm7
{
public:
    enum Model { ARM920T, ARM926EJS, Feroceon };
    static constexpr uint32_t idcodeARM920T = 0x0092001F, idcodeARM926EJS = 0x0792601F, idcodeFeroceon = 0x1092601F;

    explicit EmulatedArm9(Model model);

    Model model() const { return kind; }
    uint32_t idcode() const { return kind == ARM920T ? idcodeARM920T : kind == ARM926EJS ? idcodeARM926EJS : idcodeFeroceon; }
    unsigned chain15Length() const { return kind == ARM920T ? 40 : kind == ARM926EJS ? 48 : 0; }
    uint64_t captureChain15() const;
    void updateChain15(uint64_t value);
    // A register of CRn with opc1, CRm and opc2 all 0.
    uint32_t cp15Register(uint32_t CRn) const { return coprocessorRead(CRn << 16); }
    // Interpreted access is on (ARM920T physical register 30, bit 0).
    bool interpreting() const { return interpreted; }
    // Every CP15 write in arrival order, by register; the cache operations of c7 and the
    // ARM920T's c15 keep no state of their own to show them otherwise.
    struct CP15Write {
        uint32_t opc1, CRn, CRm, opc2, value;
        bool operator==(const CP15Write &o) const
        {
            return opc1 == o.opc1 && CRn == o.CRn && CRm == o.CRm && opc2 == o.opc2 && value == o.value;
        }
    };
    std::vector<CP15Write> cp15Writes;

protected:
    bool systemSpeedInstruction(uint32_t instruction) override;
    // The ARM9TDMI's EmbeddedICE, with its single-step control; the ARM926EJ-S's answers as the ARM7's.
    uint32_t iceVersion() const override { return kind == ARM920T ? 2 : 1; }
    bool requestShowsLastInstruction() const override { return kind != Feroceon; }

private:
    // An MRC or MCR word on CP15; r0 is its transfer register.
    uint32_t coprocessorRead(uint32_t word) const;
    void coprocessorWrite(uint32_t word, uint32_t value);

    const Model kind;
    bool interpreted = false, done = false;
    uint32_t interpretedWord = 0, result = 0;
    // By opc1, CRn, CRm and opc2 as the MRC word holds them.
    std::map<uint32_t, uint32_t> cp15;
};
