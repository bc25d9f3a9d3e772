// Text of CDP, MCR/MRC and MCRR/MRRC: the generic form naming the coprocessor, or, when the
// front end's hooks ask for them, the own names of the XScale DSP accumulator, the GPIO and
// the double-precision coprocessors.
#include "ARMInstructionSetDisassembler.h"

#include <cstring>
#include <initializer_list>

namespace {

const char *const gpioRegisters[4] = {"out_", "oe_", "in_", "???"};
const char *const gpioOperations[4] = {"put", "xor", "set", "clr"};

} // namespace

void ARMInstructionSetDisassembler::writeCoprocessorMnemonic(
    const char *text, uint32_t two, uint32_t coprocessor)
{
    // The zero fill keeps the text terminated: strncpy adds no terminator when it copies all 5
    // characters, and the 2 simply replaces the first zero, as in mrrc2.
    char mnemonic[8] = {};
    std::strncpy(mnemonic, text, 5);
    if (two)
        mnemonic[std::strlen(mnemonic)] = '2';
    writeMnemonic(mnemonic, false);
    writeText(" p");
    writeDecimal(coprocessor);
    writeText(", ");
}

void ARMInstructionSetDisassembler::writeRegisterPair(uint32_t Rt, uint32_t Rt2)
{
    writeRegister(Rt);
    writeText(", ");
    writeRegister(Rt2);
}

void ARMInstructionSetDisassembler::coprocessorMoveTwoRegisters(uint32_t two, bool L, uint32_t Rt2,
    uint32_t Rt, uint32_t coprocessor, uint32_t opc1, uint32_t CRm)
{
    bool named = useGpioAndDoubleCoprocessorNames();
    if (coprocessor == 0 && useXScaleDspNames()) {
        writeMnemonic(L ? "mra" : "mar", false);
        // The destination comes first: the register pair for a read, the accumulator for a write.
        if (L) {
            writeChar(' ');
            writeRegisterPair(Rt, Rt2);
            writeText(", acc");
            writeDecimal(CRm);
        } else {
            writeText(" acc");
            writeDecimal(CRm);
            writeText(", ");
            writeRegisterPair(Rt, Rt2);
        }
        return;
    }
    if (named && coprocessor == 0) {
        // Bits 3..2 of CRm pick the register name: CRm = 4 gives index 1, oe_.
        const char *reg = gpioRegisters[CRm >> 2 & 3];
        if (two) {
            writeText("gpioc_index_");
            writeText(reg);
            writeText("_get");
        } else if (opc1 == 4) {
            writeText("gpioc_bit_");
            writeText(reg);
            writeText("put");
        } else if (opc1 < 4) {
            writeText("gpioc_hilo_");
            writeText(reg);
            writeText("???");
        } else if (opc1 < 8) {
            // Only opc1 5 to 7 arrive here, so the low two bits are 1 to 3: 6 gives set2.
            writeText("gpioc_bit_");
            writeText(reg);
            writeText(gpioOperations[opc1 & 3]);
            writeChar('2');
        } else {
            writeText("gpioc_index");
            writeText(opc1 < 12 ? "???" : gpioOperations[opc1 & 3]);
        }
        writeChar(' ');
        writeRegisterPair(Rt, Rt2);
        return;
    }
    if (named && (coprocessor == 4 || coprocessor == 5)) {
        writeText(coprocessor == 4 ? "dcp_" : "dcpns_");
        const char *name = "";
        if (!L) {
            // Every write names "w" first, so a combination without a name keeps the letter.
            writeChar('w');
            static const char *const opc1Names[13] = {"", "", "xms", "xmo", "xdd", "xdq", "xuc",
                "xic", "xdc", "xfc", "xfm", "xfd", "xfg"};
            // Opcodes 0 and 1 need CRm to tell their names apart, which is why their entries in
            // the table above are empty: opc1 = 1 with CRm = 2 gives wxyu.
            static const char *const first[2][3] = {{"xmd", "ymd", "efd"}, {"xup", "yup", "xyu"}};
            if (opc1 < 2)
                name = CRm < 3 ? first[opc1][CRm] : "";
            else if (opc1 < 13)
                name = opc1Names[opc1];
        } else {
            writeChar(two ? 'p' : 'r');
            static const char *const byCRm[11]
                = {"", "", "", "", "xms", "yms", "", "", "xmd", "ymd", "efd"};
            static const char *const crm0[12]
                = {"", "dda", "", "dds", "", "ddm", "", "ddd", "", "ddq", "", "ddg"};
            static const char *const crm1[4] = {"", "xyh", "ymr", "xmq"};
            // CRm from 4 to 10 decides alone; for 0 and 1 opc1 picks the name. The range tests
            // keep the indexes inside the tables, and what they reject, like the empty entries,
            // leaves just the letter.
            if (CRm >= 4 && CRm <= 10)
                name = byCRm[CRm];
            else if (CRm == 0 && opc1 < 12)
                name = crm0[opc1];
            else if (CRm == 1 && opc1 < 4)
                name = crm1[opc1];
        }
        writeText(name);
        writeChar(' ');
        writeRegisterPair(Rt, Rt2);
        return;
    }
    writeCoprocessorMnemonic(L ? "mrrc" : "mcrr", two, coprocessor);
    writeDecimal(opc1);
    writeText(", ");
    writeRegisterPair(Rt, Rt2);
    writeText(", c");
    writeDecimal(CRm);
}

void ARMInstructionSetDisassembler::coprocessorDataProcessing(uint32_t two, uint32_t opc1,
    uint32_t CRn, uint32_t CRd, uint32_t coprocessor, uint32_t opc2, uint32_t CRm)
{
    if (useGpioAndDoubleCoprocessorNames() && (coprocessor == 4 || coprocessor == 5)) {
        writeText(coprocessor == 4 ? "dcp_" : "dcpns_");
        // CRm acts as part of the opcode: opc1 = 1 is add1 with CRm = 0 and sub1 otherwise.
        if (opc1 == 0)
            writeText(CRm == 0 ? "init" : "add0");
        else if (opc1 == 1)
            writeText(CRm == 0 ? "add1" : "sub1");
        else if (opc1 == 2)
            writeText("sqr0");
        else if (opc1 == 8 && opc2 == 0 && CRm == 2)
            writeText("norm");
        else if (opc1 == 8 && opc2 == 1 && (CRm == 0 || CRm == 2))
            writeText(CRm == 0 ? "nrdd" : "nrdf");
        else if (opc1 == 8 && CRm == 0 && (opc2 == 2 || opc2 == 3))
            writeText(opc2 == 2 ? "ntdc" : "nrdc");
        return;
    }
    writeCoprocessorMnemonic("cdp", two, coprocessor);
    writeDecimal(opc1);
    // The text order is CRd, CRn, CRm, unlike the parameter order.
    for (uint32_t number : {CRd, CRn, CRm}) {
        writeText(", c");
        writeDecimal(number);
    }
    writeText(", ");
    // opc2 is written even when zero, whereas coprocessorMoveRegister leaves a zero out.
    writeDecimal(opc2);
}

void ARMInstructionSetDisassembler::coprocessorMoveRegister(uint32_t two, uint32_t opc1, bool L,
    uint32_t CRn, uint32_t Rt, uint32_t coprocessor, uint32_t opc2, uint32_t CRm)
{
    bool named = useGpioAndDoubleCoprocessorNames();
    if (named && (coprocessor == 4 || coprocessor == 5)) {
        writeText(coprocessor == 4 ? "dcp_" : "dcpns_");
        writeChar(two ? 'p' : 'r');
        static const char *const crm2[6] = {"dfa", "dfs", "dfm", "dfd", "dfq", "dfg"};
        if (CRm == 0 && opc2 < 2)
            writeText(opc2 ? "cmp" : "xvd");
        else if (CRm == 2 && opc2 < 6)
            writeText(crm2[opc2]);
        else if (CRm == 3 && opc2 < 2)
            writeText(opc2 ? "duc" : "dic");
    } else if (coprocessor == 0 && useXScaleDspNames()) {
        static const char *const names[16]
            = {"mia", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "miaph",
                nullptr, nullptr, nullptr, "miabb", "miabt", "miatb", "miatt"};
        // CRn selects the operation, 12 giving miabb; a null entry has no name and goes to
        // armUndefined before this method writes any text.
        if (!names[CRn & 15]) {
            armUndefined();
            return;
        }
        writeMnemonic(names[CRn & 15], false);
        writeText(" acc");
        writeDecimal(opc2);
        writeText(", ");
        writeRegister(CRm);
        writeText(", ");
        writeRegister(Rt);
        return;
    } else if (coprocessor == 0 && named) {
        writeText("gpioc_");
        if (L) {
            // A read takes both choices from opc1: 5 has low bits 01 and bit 2 set, giving
            // hi_oe_get.
            writeText(opc1 & 3 ? "hi_" : "lo_");
            writeText(opc1 & 4 ? "oe_" : "out_");
            writeText("get");
        } else if (opc1 < 4) {
            // A write takes them from CRm and the action from opc1: CRm = 5 with opc1 = 2 gives
            // hi_oe_set.
            writeText(CRm & 3 ? "hi_" : "lo_");
            writeText(gpioRegisters[CRm >> 2 & 3]);
            writeText(gpioOperations[opc1]);
        } else {
            writeText(gpioRegisters[CRm >> 2 & 3]);
            writeText("oe_");
        }
    } else {
        // PowerQuad names nothing of its own on coprocessor 0: its hook is asked, the text stays
        // generic.
        if (coprocessor == 0)
            usePowerQuadNames();
        writeCoprocessorMnemonic(L ? "mrc" : "mcr", two, coprocessor);
        writeDecimal(opc1);
        writeText(", ");
        writeRegister(Rt);
        writeText(", c");
        writeDecimal(CRn);
        writeText(", c");
        writeDecimal(CRm);
        if (opc2) {
            writeText(", ");
            writeDecimal(opc2);
        }
        return;
    }
    // Only the GPIO and double-precision names reach this point and share the register operand;
    // the other branches have returned by now.
    writeChar(' ');
    writeRegister(Rt);
}
