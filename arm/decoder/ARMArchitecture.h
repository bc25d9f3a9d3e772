#pragma once
// The ARM architecture values with which decoders, disassemblers and listings are made,
// and their names as options and project settings spell them.
#include <string>

enum ARMArchitecture : int {
    unknownArchitecture = 0,
    v4T = 1,
    v5TE = 2,
    v6 = 3,
    v6T2 = 4,
    v6M = 5,
    v7M = 6,
    v7EM = 7,
    v7R = 8,
    v7A = 9,
    v8A = 10,
    v8R = 11,
    v8M_Baseline = 12,
    v8M_Mainline = 13,
    v8_1M_Mainline = 14
};

// "error" for a value outside 0..14.
std::string armArchitectureName(int architecture);
// Either letter case; -1 for a name that is none of them.
int armArchitectureFromName(const std::string &name);
// False for the M profiles, which have no ARM state.
bool armArchitectureHasARMState(int architecture);
