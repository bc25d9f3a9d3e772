/*
 * Builds the list of a trace unit's registers for display. registerView() reads three
 * identification registers and, besides the entries it adds unconditionally, lists a register only
 * if those values announce it. The functions before it supply the names of the bit fields for some
 * of the registers. Each table is a function-local static, made on first use and shared by all
 * objects.
 */
#include "ARMETMv4Interface.h"

#include "ARMDebuggerRegister.h"

namespace {

using Fields = std::vector<DebuggerRegisterField>;

// An entry gives a field's name, its lowest bit and its width: INSTP0 is bits 1 and 2. Bits
// without an entry, such as bit 5, are simply not named.
const Fields &configFields()
{
    static const Fields fields = fieldTable({{"INSTP0", 1, 2}, {"BB", 3, 1}, {"CCI", 4, 1}, {"CID", 6, 1},
                                        {"VMID", 7, 1}, {"COND", 8, 3}, {"TS", 11, 1}, {"RS", 12, 1},
                                        {"QE", 13, 2}, {"VMIDOPT", 15, 1}, {"DA", 16, 1}, {"DV", 17, 1}});
    return fields;
}

const Fields &eventControl1Fields()
{
    static const Fields fields =
        fieldTable({{"INSTEN", 0, 4}, {"DATAEN", 4, 1}, {"ATB", 11, 1}, {"LPOVERRIDE", 12, 1}});
    return fields;
}

const Fields &id0Fields()
{
    static const Fields fields = fieldTable(
        {{"INSTP0", 1, 2}, {"TRCDATA", 3, 2}, {"TRCBB", 5, 1}, {"TRCCOND", 6, 1}, {"TRCCCI", 7, 1},
         {"RETSTACK", 9, 1}, {"NUMEVENT", 10, 2}, {"CONDTYPE", 12, 2}, {"QFILT", 14, 1},
         {"QSUPP", 15, 2}, {"TRCEXDATA", 17, 1}, {"TSSIZE", 24, 4}, {"COMMOPT", 29, 1}});
    return fields;
}

const Fields &id3Fields()
{
    // NUMPROC stands twice because the register holds it in two pieces, bits 12 to 13 and bits 28
    // to 30.
    static const Fields fields = fieldTable(
        {{"CCITMIN", 0, 12}, {"NUMPROC", 12, 2}, {"EXLEVEL_S", 16, 4}, {"EXLEVEL_NS", 20, 4},
         {"TRCERR", 24, 1}, {"SYNCPR", 25, 1}, {"STALLCTL", 26, 1}, {"SYSSTALL", 27, 1},
         {"NUMPROC", 28, 3}, {"NOOVERFLOW", 31, 1}});
    return fields;
}

const Fields &id4Fields()
{
    static const Fields fields = fieldTable(
        {{"NUMACPAIRS", 0, 4}, {"NUMDVC", 4, 4}, {"SUPPDAC", 8, 1}, {"NUMPC", 12, 4},
         {"NUMRSPAIR", 16, 4}, {"NUMSSCC", 20, 4}, {"NUMCIDC", 24, 4}, {"NUMVMIDC", 28, 4}});
    return fields;
}

const Fields &id5Fields()
{
    static const Fields fields = fieldTable(
        {{"NUMEXTIN", 0, 9}, {"NUMEXTINSEL", 9, 3}, {"TRACEIDSIZE", 16, 6}, {"ATBTRIG", 22, 1},
         {"LPOVERRIDE", 23, 1}, {"NUMSEQSTATE", 25, 3}, {"NUMCNTR", 28, 3}, {"REDFUNCNTR", 31, 1}});
    return fields;
}

const Fields &comparatorTypeFields()
{
    static const Fields fields = fieldTable(
        {{"TYPE", 0, 2}, {"CONTEXTTYPE", 2, 2}, {"CONTEXT", 4, 3}, {"EXLEVEL_S", 8, 4},
         {"EXLEVEL_NS", 12, 4}, {"DATAMATCH", 16, 2}, {"DATASIZE", 18, 2}, {"DATARANGE", 20, 1},
         {"DTBM", 21, 1}});
    return fields;
}

// The width must be below 32, since shifting by 32 is undefined. With value 0x20000000, low 28 and
// width 3 the result is 2.
uint32_t bitsOf(uint32_t value, int low, int width)
{
    return (value >> low) & ((1u << width) - 1);
}

} // namespace

ARMETMv4Interface::~ARMETMv4Interface() = default;

const DebuggerRegisterList &ARMETMv4Interface::registerView()
{
    // An empty list means not built yet, which works because some registers are added
    // unconditionally. The identification registers are not read again after that.
    if (!view.empty())
        return view;
    const uint32_t id0 = readETMv4Register(TRCIDR0), id4 = readETMv4Register(TRCIDR4),
                   id5 = readETMv4Register(TRCIDR5);
    enum {
        RW = DebuggerRegister::ReadWrite,
        RO = DebuggerRegister::ReadOnly,
        WO = DebuggerRegister::WriteOnly,
    };
    // Entries keep the order of these calls, which is not index order throughout: the type
    // registers from 288 come before the values from 256.
    auto add = [this](int index, const QByteArray &name, int access = RW, const Fields &fields = {}) {
        view.push_back(std::make_unique<ARMDebuggerRegister>(index, name, access, 4, fields,
                                                             RegisterViewTag));
    };
    auto numbered = [](const char *name, uint32_t i) { return QByteArray(name) + QByteArray::number(i); };

    add(1, "TRCPRGCTLR");
    add(2, "TRCPROCSELR");
    add(3, "TRCSTATR", RO);
    add(4, "TRCCONFIGR", RW, configFields());
    add(8, "TRCEVENTCTL0R");
    add(9, "TRCEVENTCTL1R", RW, eventControl1Fields());
    add(11, "TRCSTALLCTLR");
    add(12, "TRCTSCTLR");
    add(13, "TRCSYNCPR");
    // Address comparators are counted in pairs, so their loop below runs to 2 * pairs. Without a
    // pair, the control registers that depend on them are left out too.
    const uint32_t pairs = bitsOf(id4, 0, 4);
    if (pairs)
        add(15, "TRCBBCTLR");
    add(16, "TRCTRACEIDR");
    // Either bit of the two-bit QSUPP field is enough to list the register.
    if (id0 & (3u << 15))
        add(17, "TRCQCTLR");
    add(32, "TRCVICTLR");
    if (pairs) {
        add(33, "TRCVIIECTLR");
        add(34, "TRCVISSCTLR");
    }
    if (bitsOf(id4, 12, 4))
        add(35, "TRCVIPCSSCTLR");
    if (id0 & (3u << 3))
        add(40, "TRCVDCTLR");
    if (pairs) {
        add(41, "TRCVDSACCTLR");
        add(42, "TRCVDARCCTLR");
    }
    if (bitsOf(id5, 25, 3)) {
        add(64, "TRCSEQEVR0");
        add(65, "TRCSEQEVR1");
        add(66, "TRCSEQEVR2");
        add(70, "TRCSEQRSTEVR");
        add(71, "TRCSEQSTR");
    }
    // Counters are listed only where cycle counting is implemented.
    if (id0 & (1u << 7)) {
        add(14, "TRCCCCTLR");
        // A counter takes one index from each of three blocks of four: counter 1 has 85, 81 and
        // 89.
        for (uint32_t i = 0; i < bitsOf(id5, 28, 3); ++i) {
            add(84 + int(i), numbered("TRCCNTCTLR", i));
            add(80 + int(i), numbered("TRCCNTRLDVR", i));
            add(88 + int(i), numbered("TRCCNTVR", i));
        }
    }
    // TRCIDR8 to TRCIDR13 lie at 96 to 101, apart from TRCIDR0 to TRCIDR5 at 120 to 125.
    for (int i = 8; i <= 13; ++i)
        add(88 + i, numbered("TRCIDR", uint32_t(i)), RO);
    add(112, "TRCIMSPEC0");
    add(120, "TRCIDR0", RO, id0Fields());
    add(121, "TRCIDR1", RO);
    add(122, "TRCIDR2", RO);
    add(123, "TRCIDR3", RO, id3Fields());
    add(124, "TRCIDR4", RO, id4Fields());
    add(125, "TRCIDR5", RO, id5Fields());
    for (uint32_t i = 2; i < 2 + bitsOf(id4, 16, 4); ++i)
        add(128 + int(i), numbered("TRCRSCTLR", i));
    for (uint32_t i = 0; i < bitsOf(id4, 20, 4); ++i) {
        add(160 + int(i), numbered("TRCSSCCR", i));
        add(168 + int(i), numbered("TRCSSCSR", i));
        add(176 + int(i), numbered("TRCSSPCICR", i));
    }
    add(192, "TRCOSLAR", WO);
    add(193, "TRCOSLSR", RO);
    add(196, "TRCPDCR");
    add(197, "TRCPDSR", RO);
    // The comparators are 64 bits wide; each gets one entry at the low word of its register.
    for (uint32_t i = 0; i < 2 * pairs; ++i) {
        // With two pairs, i runs from 0 to 3 and the values lie at 256, 258, 260 and 262. Up to
        // eight pairs stay clear of the type registers, as 256 + 2 * 15 is 286.
        add(288 + 2 * int(i), numbered("TRCACATR", i), RW, comparatorTypeFields());
        add(256 + 2 * int(i), numbered("TRCACVR", i));
    }
    for (uint32_t i = 0; i < bitsOf(id4, 4, 4); ++i) {
        // With a step of four, eight comparators take 320 to 348 and stay below the masks at 352.
        add(320 + 4 * int(i), numbered("TRCDVCVR", i));
        add(352 + 4 * int(i), numbered("TRCDVCMR", i));
    }
    // The two control registers are listed only if there is at least one comparator for them.
    if (const uint32_t vmids = bitsOf(id4, 28, 4)) {
        add(418, "TRCVMIDCCTLR0");
        add(419, "TRCVMIDCCTLR1");
        for (uint32_t i = 0; i < vmids; ++i)
            add(400 + 2 * int(i), numbered("TRCVMIDCVR", i));
    }
    if (const uint32_t contexts = bitsOf(id4, 24, 4)) {
        add(416, "TRCCIDCCTLR0");
        add(417, "TRCCIDCCTLR1");
        for (uint32_t i = 0; i < contexts; ++i)
            add(384 + 2 * int(i), numbered("TRCCCIDCVR", i));
    }
    add(960, "TRCITCTRL");
    add(1000, "TRCCLAIMSET");
    add(1001, "TRCCLAIMCLR");
    add(1004, "TRCLAR", WO);
    add(1005, "TRCLSR", RO);
    add(1006, "TRCAUTHSTATUS", RO);
    add(1007, "TRCDEVARCH", RO);
    add(1010, "TRCDEVID", RO);
    add(1011, "TRCDEVTYPE", RO);
    return view;
}
