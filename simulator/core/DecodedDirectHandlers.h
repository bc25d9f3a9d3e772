#pragma once
// Handlers the block loop of an M-profile engine runs in place of the recorded executors on a
// whole pass of a block without IT state: the hottest data forms without their flag work where
// the block's own instructions overwrite the flags before anything may read or stack them, and
// the hottest loads and stores straight to the host bytes of plain memory (anything else about
// an access, and every other instruction, goes through the recorded executor as before).
#include "DecodedBlock.h"
#include "DecodedExecutorTable.h"

#include <cstring>

template <typename Engine>
struct DecodedDirectHandlers {
    using Executor = DecodedInstruction::Executor;

    // Fills in the direct handlers of a block just decoded from the executors recorded in it.
    static void choose(DecodedBlock &block)
    {
        // Inside an IT block data forms set no flags and conditional ones may not run: left alone.
        if (block.holdsIfThen)
            return;
        const DecodedExecutorTable &e = DecodedExecutorTable::of<Engine>();
        // Backwards: the flags some later instruction may read before one of the forms below
        // writes them. Any other instruction may read them, fault or leave the block, where the
        // flags must be exact; so may the block's end.
        uint8_t live = NZCV;
        for (size_t k = block.instructions.size(); k-- > 0;) {
            DecodedInstruction &i = block.instructions[k];
            const FlagEffect effect = flagEffect(i, e);
            // The direct path asks no condition: only for what the loop runs unconditionally.
            if (i.asksIT || i.condition == 14)
                i.direct = handler(i, e, effect.writes && !(effect.writes & live));
            live = effect.pure ? uint8_t(live & ~effect.kills) : uint8_t(NZCV);
        }
    }

private:
    enum : uint8_t { NZ = 12, NZC = 14, NZCV = 15 };

    // What one of the pure forms (no access, no branch, no fault, no flag read) does to the flags:
    // those it may write and those it always writes. Any other instruction is not pure.
    struct FlagEffect {
        uint8_t writes = 0, kills = 0;
        bool pure = false;
    };
    static FlagEffect flagEffect(const DecodedInstruction &i, const DecodedExecutorTable &e)
    {
        const uint32_t *f = i.fields;
        const uint32_t op = f[0];
        if (i.execute == e.thumbImmediate8)
            return op == 0 ? FlagEffect{NZ, NZ, true} : FlagEffect{NZCV, NZCV, true};
        if (i.execute == e.thumbAddSubtractImmediate3 || i.execute == e.thumbAddSubtractRegister)
            return {NZCV, NZCV, true};
        // LSL #0 keeps C.
        if (i.execute == e.thumbShiftImmediate && op < 3)
            return op == 0 && f[1] == 0 ? FlagEffect{NZ, NZ, true} : FlagEffect{NZC, NZC, true};
        if (i.execute == e.thumbDataProcessingRegister) {
            switch (op) {
            case 0: case 1: case 8: case 12: case 13: case 14: case 15: return {NZ, NZ, true};
            case 9: case 10: case 11: return {NZCV, NZCV, true};
            // A shift by a register amount of 0 keeps C.
            case 2: case 3: case 4: case 7: return {NZC, NZ, true};
            default: return {};
            }
        }
        if (i.execute == e.thumbHighRegisterOperation && op == 2 && plainRegister(f[2]) && f[1] != 15)
            return {0, 0, true};
        if (i.execute == e.thumb2DataProcessingShiftedRegister && wideShiftedDirect(f))
            return f[1] ? FlagEffect{NZCV, 0, true} : FlagEffect{0, 0, true};
        if (i.execute == e.thumb2DataProcessingModifiedImmediate && (wideDirect(f) || wideCompare(f))) {
            if (!f[1])
                return {0, 0, true};
            if (op >= 8)
                return {NZCV, NZCV, true};
            // A logical operation's carry is the immediate's where it makes one.
            bool produced = false, carry = false;
            ARMInstructionSetDecoder::thumbExpandImmediate(f[4], &produced, &carry);
            return produced ? FlagEffect{NZC, NZC, true} : FlagEffect{NZ, NZ, true};
        }
        if (i.execute == e.thumb2AddSubtractWide && f[1] == (f[0] ? 2u : 0u) && f[2] != 15 && plainRegister(f[3]))
            return {0, 0, true};
        return {};
    }
    // AND, BIC, ORR, ORN, EOR, ADD, SUB and RSB (MOV and MVN with Rn 15) into a plain register.
    static bool wideDirect(const uint32_t *f)
    {
        const uint32_t op = f[0], Rn = f[2];
        return (op <= 4 || op == 8 || op == 13 || op == 14) && (Rn != 15 || op == 2 || op == 3) && plainRegister(f[3]);
    }
    // TST, TEQ, CMN and CMP: S with Rd 15.
    static bool wideCompare(const uint32_t *f)
    {
        return f[1] && f[3] == 15 && f[2] != 15 && (f[0] == 0 || f[0] == 4 || f[0] == 8 || f[0] == 13);
    }
    // The same of a plain register with any immediate shift but RRX, which reads C.
    static bool wideShiftedDirect(const uint32_t *f)
    {
        return wideDirect(f) && plainRegister(f[6]) && !f[7] && !(f[5] == 3 && f[4] == 0);
    }

    static Executor handler(DecodedInstruction &i, const DecodedExecutorTable &e, bool flagsDead)
    {
        const uint32_t *f = i.fields;
        if (i.execute == e.thumbImmediate8)
            return flagsDead ? &immediate8 : &immediate8WithFlags;
        if (flagsDead && i.execute == e.thumbAddSubtractImmediate3)
            return &addSubtractImmediate3;
        if (flagsDead && i.execute == e.thumbAddSubtractRegister)
            return &addSubtractRegister;
        if (flagsDead && i.execute == e.thumbShiftImmediate)
            return &shiftImmediate;
        if (flagsDead && i.execute == e.thumbDataProcessingRegister)
            return &dataProcessingRegister;
        if (i.execute == e.thumbHighRegisterOperation && flagEffect(i, e).pure)
            return &moveRegister;
        // With S only where its flags are dead.
        if (i.execute == e.thumb2DataProcessingShiftedRegister && wideShiftedDirect(f) && (!f[1] || flagsDead))
            return &wideShiftedRegister;
        if (i.execute == e.thumb2DataProcessingModifiedImmediate && flagEffect(i, e).pure && (!f[1] || flagsDead)) {
            if (wideCompare(f))
                return &nothing;
            // The expanded immediate goes after the form's own fields.
            i.fields[5] = ARMInstructionSetDecoder::thumbExpandImmediate(f[4], nullptr, nullptr);
            return &wideModifiedImmediate;
        }
        if (i.execute == e.thumb2AddSubtractWide && flagEffect(i, e).pure)
            return &addSubtractWide;
        if (i.execute == e.thumbLoadStoreImmediate)
            return &loadStoreImmediate;
        if (i.execute == e.thumbLoadStoreRegisterOffset)
            return &loadStoreRegisterOffset;
        // Allocated forms into a plain register from any base but the PC.
        if ((i.execute == e.thumb2LoadStoreImmediate12 || i.execute == e.thumb2LoadStoreRegisterOffset)
            && f[1] < 3 && !(f[0] && !f[2]) && f[3] != 15 && plainRegister(f[4])
            && (i.execute == e.thumb2LoadStoreImmediate12 || f[6] < 13))
            return i.execute == e.thumb2LoadStoreImmediate12 ? &wideImmediate12 : &wideRegisterOffset;
        return nullptr;
    }

    static bool plainRegister(uint32_t n) { return n < 13 || n == 14; }
    static Engine &engine(ARMInstructionSetSimulator &s) { return static_cast<Engine &>(s); }

    // CMP without its flags changes nothing at all.
    static void immediate8(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        uint32_t *r = engine(s).registerSlots;
        switch (f[0]) {
        case 0: r[f[1]] = f[2]; break;
        case 2: r[f[1]] += f[2]; break;
        case 3: r[f[1]] -= f[2]; break;
        default: break;
        }
    }
    // Flags live: straight to the status word, no IT state being possible.
    static void immediate8WithFlags(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        Engine &self = engine(s);
        uint32_t *r = self.registerSlots;
        const uint32_t a = r[f[1]], b = f[2];
        switch (f[0]) {
        case 0: r[f[1]] = b; self.setFlagsNZOnly(b); break;
        case 1: self.setFlagsForSubtract(a, b, a - b); break;
        case 2: r[f[1]] = a + b; self.setFlagsForAdd(a, b, a + b); break;
        default: r[f[1]] = a - b; self.setFlagsForSubtract(a, b, a - b); break;
        }
    }
    static void moveRegister(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        uint32_t *r = engine(s).registerSlots;
        r[f[2]] = r[f[1]];
    }
    static void nothing(ARMInstructionSetSimulator &, const uint32_t *) {}
    // One of the operations wideDirect allows.
    static uint32_t wideOperation(uint32_t op, uint32_t a, uint32_t b)
    {
        switch (op) {
        case 0: return a & b;
        case 1: return a & ~b;
        case 2: return a | b;
        case 3: return a | ~b;
        case 4: return a ^ b;
        case 8: return a + b;
        case 13: return a - b;
        default: return b - a;
        }
    }
    static void wideShiftedRegister(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        Engine &self = engine(s);
        uint32_t *r = self.registerSlots;
        r[f[3]] = wideOperation(f[0], f[2] == 15 ? 0 : r[f[2]], self.shiftImmediate(r[f[6]], f[5], f[4]).value);
    }
    static void wideModifiedImmediate(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        uint32_t *r = engine(s).registerSlots;
        r[f[3]] = wideOperation(f[0], f[2] == 15 ? 0 : r[f[2]], f[5]);
    }
    static void addSubtractWide(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        uint32_t *r = engine(s).registerSlots;
        r[f[3]] = f[0] ? r[f[2]] - f[4] : r[f[2]] + f[4];
    }
    static void addSubtractImmediate3(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        uint32_t *r = engine(s).registerSlots;
        r[f[3]] = f[0] ? r[f[2]] + f[1] : r[f[2]] - f[1];
    }
    static void addSubtractRegister(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        uint32_t *r = engine(s).registerSlots;
        r[f[3]] = f[0] ? r[f[2]] + r[f[1]] : r[f[2]] - r[f[1]];
    }

    static void shiftImmediate(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        Engine &self = engine(s);
        self.registerSlots[f[3]] = self.shiftImmediate(self.registerSlots[f[2]], f[0], f[1]).value;
    }
    // Only the forms that read no flag (not ADC, SBC) reach here; TST, CMP and CMN change nothing.
    static void dataProcessingRegister(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        static const uint8_t shiftTypes[8] = {0, 0, Engine::LSL, Engine::LSR, Engine::ASR, 0, 0, Engine::ROR};
        Engine &self = engine(s);
        uint32_t *r = self.registerSlots;
        const uint32_t op = f[0], a = r[f[2]], b = r[f[1]];
        uint32_t &d = r[f[2]];
        switch (op) {
        case 0: d = a & b; break;
        case 1: d = a ^ b; break;
        case 2: case 3: case 4: case 7: d = self.shiftRegister(a, shiftTypes[op], b & 0xFF).value; break;
        case 9: d = 0 - b; break;
        case 12: d = a | b; break;
        case 13: d = a * b; break;
        case 14: d = a & ~b; break;
        case 15: d = ~b; break;
        default: break;
        }
    }

    // The host bytes of an aligned access inside the engine's window, or null; only where no
    // watchpoint or trace must see it, and little-endian on both sides (a register's low bytes
    // are its first).
    static uint8_t *plainBytes(Engine &self, uint32_t address, uint32_t size, bool write)
    {
        const SimHostMemoryWindowEntry &w = self.translationWindow[address >> SimHostMemoryWindow::entryShift];
        const uint32_t offset = address - w.start, limit = write ? w.storeSize : w.loadSize;
        if ((address & (size - 1)) || offset >= limit || size > limit - offset || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
            || self.dataWatchpointCount || self.traceEnabled)
            return nullptr;
        return w.bytes + offset;
    }
    // One access of Rt; false where the recorded executor must serve it.
    static bool transfer(Engine &self, bool load, uint32_t size, bool isSigned, uint32_t address, uint32_t Rt)
    {
        uint8_t *p = plainBytes(self, address, size, !load);
        if (!p)
            return false;
        uint32_t *r = self.registerSlots;
        if (load) {
            uint32_t value = 0;
            std::memcpy(&value, p, size);
            if (isSigned && size < 4)
                value = size == 1 ? uint32_t(int32_t(int8_t(value))) : uint32_t(int32_t(int16_t(value)));
            r[Rt] = value;
            return true;
        }
        std::memcpy(p, &r[Rt], size);
        self.forgetDecoded(address, size);
        return true;
    }
    static void loadStoreImmediate(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        Engine &self = engine(s);
        const uint32_t size = f[0] ? 1 : 4;
        if (!transfer(self, f[1], size, false, self.registerSlots[f[3]] + f[2] * size, f[4]))
            self.Engine::thumbLoadStoreImmediate(f[0], f[1], f[2], f[3], f[4]);
    }
    static void loadStoreRegisterOffset(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        // STR, STRH, STRB, LDRSB, LDR, LDRH, LDRB, LDRSH
        static const uint8_t sizes[8] = {4, 2, 1, 1, 4, 2, 1, 2};
        Engine &self = engine(s);
        const uint32_t op = f[0], *r = self.registerSlots;
        if (!transfer(self, op >= 3, sizes[op], op == 3 || op == 7, r[f[2]] + r[f[1]], f[3]))
            self.Engine::thumbLoadStoreRegisterOffset(f[0], f[1], f[2], f[3]);
    }
    static void wideImmediate12(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        Engine &self = engine(s);
        if (!transfer(self, f[2], 1u << f[1], f[0], self.registerSlots[f[3]] + f[5], f[4]))
            self.Engine::thumb2LoadStoreImmediate12(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    static void wideRegisterOffset(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        Engine &self = engine(s);
        const uint32_t *r = self.registerSlots;
        if (!transfer(self, f[2], 1u << f[1], f[0], r[f[3]] + (r[f[6]] << f[5]), f[4]))
            self.Engine::thumb2LoadStoreRegisterOffset(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    }
};
