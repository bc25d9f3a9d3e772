/*
 * Prints a rule as one line with the numbers its kind uses; a kind outside 0 to 4 prints as
 * "arch".
 */
#include "DwarfRegisterRule.h"

void DwarfRegisterRule::print(FILE *stream) const
{
    switch (kind) {
    case Undefined: std::fprintf(stream, "undef\n"); break;
    case SameValue: std::fprintf(stream, "same\n"); break;
    case Offset: std::fprintf(stream, "offs(%d)\n", offset); break;
    case Register: std::fprintf(stream, "reg(%d)\n", reg); break;
    case RegisterOffset: std::fprintf(stream, "regoffs(%d, %d)\n", reg, offset); break;
    default: std::fprintf(stream, "arch\n"); break;
    }
}
