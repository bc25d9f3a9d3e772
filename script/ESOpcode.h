#pragma once
// The instruction set of the bytecode machine: one-byte opcodes, 16-bit big-endian operands.
#include <cstdint>

enum ESOpcode : uint8_t {
    OP_NUM, OP_NUM_0, OP_NUM_1, OP_NUM_2, OP_NUM_3, OP_NUM_4, OP_NUM_M1, OP_NULL, OP_TRUE, OP_FALSE,
    OP_UNDEFINED, OP_THIS, OP_STR, OP_NEW, OP_NEWA, OP_DROP, OP_DUP, OP_VOID, OP_TYPEOF, OP_ENUM,
    OP_NEXT, OP_CLOSURE, OP_MKARRAY, OP_NEWOBJ, OP_WITH, OP_ENDWITH, OP_INITF, OP_CALLW, OP_CALLF,
    OP_CALLG, OP_CALLA, OP_CALLAM, OP_CALLL, OP_CALLLM, OP_CALLX, OP_GETW, OP_GETF, OP_GETG, OP_GETA,
    OP_GETL, OP_GETAM, OP_GETLM, OP_GETX, OP_PUTW, OP_PUTF, OP_PUTG, OP_PUTA, OP_PUTL, OP_PUTAM,
    OP_PUTLM, OP_PUTX, OP_ADD, OP_ADDX, OP_SUB, OP_SUBX, OP_MUL, OP_MULX, OP_DIV, OP_DIVX, OP_MOD,
    OP_MODX, OP_BITAND, OP_BITANDX, OP_BITOR, OP_BITORX, OP_BITXOR, OP_BITXORX, OP_SHL, OP_SHLX,
    OP_SHR, OP_SHRX, OP_USHR, OP_USHRX, OP_INC, OP_INCG, OP_INCA, OP_INCL, OP_INCM, OP_INCLM, OP_DEC,
    OP_DECG, OP_DECA, OP_DECL, OP_DECAM, OP_DECLM, OP_PREINCX, OP_POSTINCX, OP_PREDECX, OP_POSTDECX,
    OP_DELETEW, OP_DELETEX, OP_LT, OP_LE, OP_EQ, OP_NE, OP_IDENTITY, OP_NIDENTITY, OP_LOGNOT,
    OP_BITNOT, OP_POS, OP_NEG, OP_LOGAND, OP_LOGOR, OP_J, OP_JT, OP_JF, OP_JT_DROP, OP_JLT, OP_RET,
    OP_RETU,
    // Forms of our own beyond the classic set: increments of a property reached through an object
    // and a key (the object below the key), a call of a computed callee value, and the arguments object.
    OP_PREINCP, OP_POSTINCP, OP_PREDECP, OP_POSTDECP, OP_CALLV, OP_ARGUMENTS,
    OP_COUNT
};

static_assert(OP_RETU == 109, "opcode numbering is part of the bytecode format");

// Operand shape of an opcode, for the listing and for skipping instructions.
enum class ESOperandKind { None, Const, Name, NameArgc, Slot, SlotArgc, Arg, ArgArgc, Local, LocalArgc,
                           Count, Target, Unit };
ESOperandKind esOperandKind(uint8_t opcode);
const char *esMnemonic(uint8_t opcode); // null for unknown opcodes
int esInstructionLength(uint8_t opcode);
