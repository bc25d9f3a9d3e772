// The register views of the CoreSight components the ROM-table walk found, as the registers window
// shows them: the funnel, TPIU, SWO, ITM, CTI, PMU and micro trace buffer.
#include "CoreSightDebugInterface.h"

namespace {

using Fields = std::vector<DebuggerRegisterField>;
constexpr int RW = DebuggerRegister::ReadWrite, RO = DebuggerRegister::ReadOnly, WO = DebuggerRegister::WriteOnly;

// Describes the two-bit protocol field in bits 0-1. Value 0 gets a name only when the caller's
// unit has a parallel trace port: the TPIU view passes true and the SWO view false, so a 0 read
// from the SWO register has no name in the list.
Fields protocolField(bool withTracePort)
{
    DebuggerRegisterField protocol;
    protocol.name = "PROTOCOL";
    protocol.start = 0;
    protocol.size = 2;
    if (withTracePort)
        protocol.enums.push_back({"TracePort", nullptr, 0});
    protocol.enums.push_back({"SWO (Manchester)", nullptr, 1});
    protocol.enums.push_back({"SWO (NRZ)", nullptr, 2});
    return {protocol};
}

} // namespace

// "Debug" comes first unconditionally, then each view whose test passes, in table order. The
// strings are keys: registerViewByName and buildComponentView compare against the same spellings,
// so a renamed entry has to change in all three places.
QStringList CoreSightDebugInterface::componentViewNames()
{
    QStringList names{"Debug"};
    const std::pair<const char *, bool> offered[] = {
        {"ETM", etmTraceEnabled()}, {"ETB", usesETB()}, {"CSTF", hasFunnel()}, {"TPIU", hasTPIU()},
        {"ITM", itmTraceEnabled()}, {"CTI", hasCTI()},  {"PMU", hasPMU()},     {"SWO", hasSWO()},
        {"MTB", usesMTB()},
    };
    for (const auto &view : offered)
        if (view.second)
            names << view.first;
    return names;
}

// "Debug", "ETB" and unknown names go to the base class. The returned pointer refers into the map,
// and later insertions leave it valid because std::map does not move its elements.
const DebuggerRegisterList *CoreSightDebugInterface::registerViewByName(const QString &name)
{
    if (name == "ETM") {
        // An identified version() takes precedence over etmV4; with neither, the caller gets null
        // and must handle it.
        if (version() != NotIdentified)
            return ARMETMInterface::registerView();
        return etmV4 ? &ARMETMv4Interface::registerView() : nullptr;
    }
    // Filtering names before the map lookup keeps an unknown name from leaving an empty view
    // behind.
    static const QStringList components{"CSTF", "TPIU", "ITM", "CTI", "PMU", "SWO", "MTB"};
    if (!components.contains(name))
        return ARMDebugInterface::registerViewByName(name);
    auto found = componentViews.find(name);
    if (found == componentViews.end()) {
        // The empty list is inserted first and filled in place. An entry found later is returned
        // as it stands, so the answers of isMProfile() and usesCoreSightITM() and the value of
        // mtbBase at first request stay in it.
        found = componentViews.emplace(name, DebuggerRegisterList()).first;
        buildComponentView(name, found->second);
    }
    return &found->second;
}

void CoreSightDebugInterface::buildComponentView(const QString &name, DebuggerRegisterList &view)
{
    uint32_t page = 0;
    // Captures page by reference, so each branch has to set page before its first add. The index
    // counts 32-bit words from the component's base, not bytes: FFCR at 193 is byte offset 0x304.
    auto add = [&](uint32_t index, const QString &text, int access = RW, const Fields &fields = {}) {
        addDebuggerRegister(view, index, text, access, 4, fields, false, page);
    };
    if (name == "CSTF") {
        page = FunnelPart;
        add(0, "Funnel Control", RW,
            fieldTable({{"EnS0", 0, 1}, {"EnS1", 1, 1}, {"EnS2", 2, 1}, {"EnS3", 3, 1}, {"EnS4", 4, 1}, {"EnS5", 5, 1},
                        {"EnS6", 6, 1}, {"EnS7", 7, 1}, {"HT", 8, 4}}));
        // Three bits per port, so port n starts at bit 3n: EnS7 occupies bits 21-23.
        add(1, "Priority Control", RW,
            fieldTable({{"EnS0", 0, 3}, {"EnS1", 3, 3}, {"EnS2", 6, 3}, {"EnS3", 9, 3}, {"EnS4", 12, 3}, {"EnS5", 15, 3},
                        {"EnS6", 18, 3}, {"EnS7", 21, 3}}));
    } else if (name == "TPIU") {
        page = TPIUPart;
        add(0, "SSPSR", RO);
        add(1, "CSPSR");
        if (isMProfile()) {
            add(4, "ACPR");
            add(60, "SSPR", RW, protocolField(true));
        } else {
            add(64, "Supported Trigger Modes", RO);
            add(65, "Trigger Counter Value");
            add(66, "Trigger Multiplier");
            add(128, "Supported Test Pattern Modes", RO);
            add(129, "Current Test Pattern Modes");
            add(130, "TPRCR");
        }
        add(192, "FFSR", RO, fieldTable({{"FLInProg", 0, 1}, {"FtStopped", 1, 1}, {"TCPresent", 2, 1}, {"FtNonStop", 3, 1}}));
        add(193, "FFCR", RW,
            fieldTable({{"EnFTC", 0, 1}, {"EnFCont", 1, 1}, {"FOnFlln", 4, 1}, {"FOnTrig", 5, 1}, {"FOnMan", 6, 1},
                        {"TrigIn", 8, 1}, {"TrigEVT", 9, 1}, {"TrigFI", 10, 1}, {"StopFI", 12, 1}, {"StopTrig", 13, 1}}));
        add(194, "FSCR");
        if (!isMProfile()) {
            add(256, "EXTCTL_In_Port", RO);
            add(257, "EXTCTL_Out_Port");
        }
    } else if (name == "SWO") {
        page = SWOPart;
        add(0, "SSPSR", RO);
        add(1, "CSPSR");
        add(4, "CODR");
        add(60, "SSPR", RW, protocolField(false));
    } else if (name == "ITM") {
        page = ITMPart;
        // The stimulus ports take one word each, words 0-31, which puts ITM_STIM31 at byte offset
        // 0x7C.
        for (uint32_t n = 0; n < 32; ++n)
            add(n, QString("ITM_STIM%1").arg(n));
        add(896, "ITM_TER0");
        if (usesCoreSightITM())
            add(904, "ITM_TTR");
        add(912, "ITM_TPR");
        add(928, "ITM_TCR", RW,
            fieldTable({{"ITMENA", 0, 1}, {"TSENA", 1, 1}, {"SYNCENA", 2, 1}, {"TXENA", 3, 1}, {"SWOENA", 4, 1},
                        {"TSPrescale", 8, 2}, {"GTSFREQ", 10, 2}, {"TraceBusID", 16, 7}, {"BUSY", 23, 1}}));
        if (usesCoreSightITM())
            add(932, "ITM_SCR");
    } else if (name == "CTI") {
        page = CTIPart;
        add(0, "CTICONTROL");
        add(4, "CTIINTACK", WO);
        add(5, "CTIAPPSET");
        add(6, "CTIAPPCLEAR", WO);
        add(7, "CTIAPPPULSE", WO);
        for (uint32_t n = 0; n < 8; ++n)
            add(8 + n, QString("CTIINEN%1").arg(n));
        // The output enables start at word 40, apart from the input enables in words 8-15;
        // CTIOUTEN7 is therefore word 47, byte offset 0xBC.
        for (uint32_t n = 0; n < 8; ++n)
            add(40 + n, QString("CTIOUTEN%1").arg(n));
        add(76, "CTITRIGINSTATUS", RO);
        add(77, "CTITRIGOUTSTATUS", RO);
        add(78, "CTICHINSTATUS", RO);
        add(79, "CTICHOUTSTATUS", RO);
        add(80, "CTIGATE");
        add(81, "ASICCTL");
    } else if (name == "PMU") {
        page = PMUPart;
        const std::pair<uint32_t, const char *> counters[] = {
            {31, "PMCCNTR"},   {768, "PMCNTENSET"}, {776, "PMCNTENCLR"}, {784, "PMINTENSET"},
            {792, "PMINTENCLR"}, {800, "PMOVSR"},   {816, "PMOVSSET"},
        };
        for (const auto &[index, text] : counters)
            add(index, text);
        add(896, "PMCFGR", RO);
        // As an example of the split, a value of 0x41093000 shows N = 6 (bits 11-15) and IDCODE =
        // 0x09 (bits 16-23).
        add(897, "PMCR", RW,
            fieldTable({{"E", 0, 1}, {"P", 1, 1}, {"C", 2, 1}, {"D", 3, 1}, {"X", 4, 1}, {"DP", 5, 1}, {"N", 11, 5},
                        {"IDCODE", 16, 8}}));
        add(898, "PMUSERENR");
        add(904, "PMCEID0", RO);
        add(905, "PMCEID1", RO);
        add(1004, "PMLAR", WO);
        add(1005, "PMLSR", RO);
        add(1006, "PMAUTHSTATUS", RO);
        add(1007, "PMDEVARCH", RO);
        add(1011, "PMDEVTYPE", RO);
    } else if (name == "MTB") {
        // Memory mapped at the buffer's own base.
        const std::pair<uint32_t, const char *> registers[] = {{0, "POSITION"}, {4, "MASTER"}, {8, "FLOW"}, {12, "BASE"}};
        // Bypasses add because these are absolute addresses with byte offsets, not word indexes
        // within a part's page: with mtbBase at 0xF0000000, FLOW is at 0xF0000008. Only BASE, at
        // offset 12, is read-only.
        for (const auto &[offset, text] : registers)
            addDebuggerRegister(view, mtbBase + offset, text, offset == 12 ? RO : RW, 4, {}, true, 0);
    }
}
