#pragma once
// Thumb programs made of known instructions, with the control flow each instruction has, and a
// walk through such a program that says what a core executing it would do. Trace streams for
// the decoder tests and benchmark are written from these walks.
#include <cstdint>
#include <map>
#include <random>
#include <vector>

class ThumbProgram
{
public:
    enum Kind { Plain, Conditional, Branch, Call, Return };
    struct Instruction
    {
        uint32_t address = 0;
        int size = 2;
        Kind kind = Plain;
        uint32_t target = 0;
    };
    // One step of a walk: the instruction and whether it executed (conditional branches only
    // fail), and the atom it gives when it is a waypoint.
    struct Step
    {
        uint32_t address;
        bool executed;
        bool waypoint;
    };

    explicit ThumbProgram(uint32_t base = 0x1000) : base(base) {}

    uint32_t here() const { return base + uint32_t(image.size()); }
    int newLabel()
    {
        labels.push_back(0);
        return int(labels.size()) - 1;
    }
    void bind(int label) { labels[label] = here(); }

    void plain16(uint16_t h) { put(h, 0, 2, Plain, -1); }
    void plain32(uint16_t h1, uint16_t h2) { put(h1, h2, 4, Plain, -1); }
    void conditional(int label) { put(0xD100, 0, 2, Conditional, label); } // BNE
    void branch(int label) { put(0xE000, 0, 2, Branch, label); }
    void call(int label) { put(0xF000, 0xF800, 4, Call, label); }
    void returnBX() { put(0x4770, 0, 2, Return, -1); }
    void returnPop() { put(0xBD00, 0, 2, Return, -1); }

    // Resolves the labels into the branch encodings.
    void finish()
    {
        for (const Fixup &f : fixups) {
            Instruction &i = instructions[f.address];
            i.target = labels[f.label];
            const int32_t offset = int32_t(i.target - (i.address + 4));
            uint8_t *p = image.data() + (i.address - base);
            uint16_t h1 = uint16_t(p[0] | p[1] << 8), h2 = uint16_t(p[2] | p[3] << 8);
            if (i.kind == Conditional)
                h1 = uint16_t((h1 & 0xFF00) | ((offset >> 1) & 0xFF));
            else if (i.kind == Branch)
                h1 = uint16_t(0xE000 | ((offset >> 1) & 0x7FF));
            else {
                const uint32_t s = offset < 0, i1 = (offset >> 23) & 1, i2 = (offset >> 22) & 1;
                const uint32_t j1 = !(i1 ^ s), j2 = !(i2 ^ s);
                h1 = uint16_t(0xF000 | s << 10 | ((offset >> 12) & 0x3FF));
                h2 = uint16_t(0xD000 | j1 << 13 | j2 << 11 | ((offset >> 1) & 0x7FF));
            }
            p[0] = uint8_t(h1), p[1] = uint8_t(h1 >> 8), p[2] = uint8_t(h2), p[3] = uint8_t(h2 >> 8);
        }
        fixups.clear();
        // Decoders read four bytes at a time, also at the last halfword instruction.
        image.insert(image.end(), {0x00, 0xBF});
    }

    // A program of `functions` functions; function f calls only functions after it, so calls
    // nest at most `functions` deep, and the first one loops forever.
    static ThumbProgram random(unsigned seed, int functions)
    {
        std::mt19937 rng(seed);
        ThumbProgram p;
        std::vector<int> entries;
        for (int f = 0; f < functions; ++f)
            entries.push_back(p.newLabel());
        for (int f = 0; f < functions; ++f) {
            p.bind(entries[f]);
            const bool pops = rng() % 2;
            if (pops)
                p.plain16(0xB500); // PUSH {LR}
            const int blocks = 2 + int(rng() % 5);
            for (int b = 0; b < blocks; ++b) {
                const int top = p.newLabel(), skip = p.newLabel();
                p.bind(top);
                for (int n = 1 + int(rng() % 6); n > 0; --n) {
                    if (rng() % 4 == 0)
                        p.plain32(0xF8D0, 0x1000); // LDR.W R1, [R0]
                    else
                        p.plain16(uint16_t(0x3001 + (rng() % 7) * 0x100)); // ADDS Rn, #1
                }
                switch (rng() % 4) {
                case 0:
                    p.conditional(skip);
                    p.plain16(0xBF00);
                    break;
                case 1:
                    p.conditional(top);
                    break;
                case 2:
                    if (f + 1 < functions)
                        p.call(entries[f + 1 + rng() % (functions - f - 1)]);
                    break;
                default:
                    break;
                }
                p.bind(skip);
            }
            if (f == 0)
                p.branch(entries[0]);
            else if (pops)
                p.returnPop();
            else
                p.returnBX();
        }
        p.finish();
        return p;
    }

    // Walks from the entry until `waypoints` waypoints have passed; conditional branches go
    // either way at random.
    std::vector<Step> walk(unsigned seed, size_t waypoints, uint32_t entry = 0) const
    {
        std::mt19937 rng(seed);
        std::vector<Step> steps;
        std::vector<uint32_t> returns;
        uint32_t pc = entry ? entry : base;
        while (waypoints > 0) {
            const Instruction &i = instructions.at(pc);
            bool executed = true;
            uint32_t next = pc + uint32_t(i.size);
            switch (i.kind) {
            case Plain:
                break;
            case Conditional:
                executed = rng() % 2;
                if (executed)
                    next = i.target;
                break;
            case Branch:
                next = i.target;
                break;
            case Call:
                returns.push_back(next);
                next = i.target;
                break;
            case Return:
                next = returns.back();
                returns.pop_back();
                break;
            }
            steps.push_back({pc, executed, i.kind != Plain});
            waypoints -= i.kind != Plain;
            pc = next;
        }
        return steps;
    }

    uint32_t base;
    std::vector<uint8_t> image;
    std::map<uint32_t, Instruction> instructions;

private:
    struct Fixup
    {
        uint32_t address;
        int label;
    };

    void put(uint16_t h1, uint16_t h2, int size, Kind kind, int label)
    {
        Instruction i;
        i.address = here();
        i.size = size;
        i.kind = kind;
        instructions[i.address] = i;
        if (label >= 0)
            fixups.push_back({i.address, label});
        image.push_back(uint8_t(h1));
        image.push_back(uint8_t(h1 >> 8));
        if (size == 4) {
            image.push_back(uint8_t(h2));
            image.push_back(uint8_t(h2 >> 8));
        }
    }

    std::vector<uint32_t> labels;
    std::vector<Fixup> fixups;
};
