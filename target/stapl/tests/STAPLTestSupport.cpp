/*
 * Implements the fake JTAG targets and the script runner for the STAPL tests. The player packs
 * bits into output, starts a scan and reads the result back from input; one fake writes the scan
 * down as text, the other shifts it through a modelled TAP and its registers. runScript lends the
 * target to the parser, compiles the text and lets collect flatten the log tree into an STAPLRun.
 */
#include "STAPLTestSupport.h"
#include "BuildLog.h"
#include "STAPLParser.h"

namespace {
TargetInterfaceHelperFunctions *testHelper()
{
    static RecordingHelper helper;
    return &helper;
}
}

JTAGTestTarget::JTAGTestTarget() : StubTarget(testHelper()), TargetJTAGInterface(this)
{
    isOpen = true;
}

void JTAGTestTarget::packScanChain(unsigned data, unsigned lsb, unsigned msb)
{
    // Bit 0 of data lands at lsb: data 5 with lsb 8 and msb 10 sets output 8 and 10 and clears 9.
    // A range may span at most 32 bits, the width of data.
    for (unsigned bit = lsb; bit <= msb; ++bit)
        output[bit] = (data >> (bit - lsb)) & 1;
}

unsigned JTAGTestTarget::unpackScanChain(unsigned lsb, unsigned msb)
{
    unsigned value = 0;
    // Starting at msb + 1 and decrementing inside the test lets the unsigned counter cover an lsb
    // of 0.
    for (unsigned bit = msb + 1; bit-- > lsb;)
        value = value * 2 + input[bit];
    return value;
}

void RecordingJTAG::scan(const char *kind, unsigned length, unsigned count)
{
    trace += kind;
    trace += '(';
    for (unsigned i = 0; i < length; ++i)
        trace += output[i] ? '1' : '0';
    trace += count == 1 ? ")" : ")x" + std::to_string(count);
    // One capture is taken per call, whatever count is; input bits beyond its text are cleared, so
    // nothing stays from the scan before.
    const std::string captured = nextCapture < captures.size() ? captures[nextCapture++] : std::string();
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = i < captured.size() && captured[i] == '1';
}

TapDeviceModel::TapState TapDeviceModel::next(TapState state, bool tms)
{
    switch (state) {
    case TestLogicReset: return tms ? TestLogicReset : RunTestIdle;
    case RunTestIdle: return tms ? SelectDR : RunTestIdle;
    case SelectDR: return tms ? SelectIR : CaptureDR;
    case CaptureDR: return tms ? Exit1DR : ShiftDR;
    case ShiftDR: return tms ? Exit1DR : ShiftDR;
    case Exit1DR: return tms ? UpdateDR : PauseDR;
    case PauseDR: return tms ? Exit2DR : PauseDR;
    case Exit2DR: return tms ? UpdateDR : ShiftDR;
    case UpdateDR: return tms ? SelectDR : RunTestIdle;
    case SelectIR: return tms ? TestLogicReset : CaptureIR;
    case CaptureIR: return tms ? Exit1IR : ShiftIR;
    case ShiftIR: return tms ? Exit1IR : ShiftIR;
    case Exit1IR: return tms ? UpdateIR : PauseIR;
    case PauseIR: return tms ? Exit2IR : PauseIR;
    case Exit2IR: return tms ? UpdateIR : ShiftIR;
    case UpdateIR: return tms ? SelectDR : RunTestIdle;
    }
    return state;
}

void TapDeviceModel::clockTCK()
{
    state = next(state, tms);
    // Reaching reset by clocks alone selects IDCODE again, as the standard asks of a device with
    // that register.
    if (state == TestLogicReset)
        instruction = IdCodeInstruction;
}

void TapDeviceModel::shift(TapState update, unsigned length, unsigned captured, int registerLength, unsigned &updated)
{
    if (state != RunTestIdle)
        ++misplacedScans;
    // TDI enters at the register's top, TDO leaves from bit 0.
    std::vector<bool> reg(static_cast<size_t>(registerLength), false);
    for (int i = 0; i < registerLength; ++i)
        reg[size_t(i)] = (captured >> i) & 1;
    for (unsigned i = 0; i < length; ++i) {
        // Each step lets bit 0 out before the new bit enters at the top. Shifting 1, 0, 1, 1
        // through four bits leaves 1101 binary, 13, as the first bit shifted ends lowest.
        input[i] = reg[0];
        reg.erase(reg.begin());
        reg.push_back(output[i]);
    }
    updated = 0;
    for (int i = registerLength - 1; i >= 0; --i)
        updated = updated * 2 + reg[size_t(i)];
    state = update;
}

void TapDeviceModel::scanIR(unsigned length, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        shift(UpdateIR, length, 0x1, 4, instruction);
        state = UpdateIR;
        // Repeats restart from idle. After the last one the TAP stays in the update state, so a
        // caller that scans again without clocking to idle is counted in misplacedScans.
        if (i + 1 < count)
            state = RunTestIdle;
    }
}

void TapDeviceModel::scanDR(unsigned length, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        unsigned updated = 0;
        // Instructions other than IDCODE and SAMPLE pass through the one-bit bypass register,
        // which captures 0.
        if (instruction == IdCodeInstruction) {
            shift(UpdateDR, length, IdCode, 32, updated);
        } else if (instruction == SampleInstruction) {
            shift(UpdateDR, length, pins, 8, updated);
            outputs = updated;
        } else {
            shift(UpdateDR, length, 0, 1, updated);
        }
        if (i + 1 < count)
            state = RunTestIdle;
    }
}

namespace {
void collect(const BuildLogItem *item, const QString &group, STAPLRun &run)
{
    for (int i = 0; i < item->childCount(); ++i) {
        const BuildLogItem *row = item->child(i);
        // A row with the 0x4000 flag opens a group even when it has no children.
        if (row->childCount() > 0 || row->flags() & 0x4000) {
            run.groups.append(row->messageText());
            collect(row, row->messageText(), run);
            continue;
        }
        run.rows.append(row->messageText());
        const bool isError = row->icon == BuildLogItem::ErrorIcon || row->bookmark().kind() == 4;
        if (isError && !row->bookmark().url().isEmpty())
            run.errorFiles.append(row->bookmark().url());
        if (isError)
            run.errors.append(QStringLiteral("%1: %2").arg(qMax(row->bookmark().line(), 0)).arg(row->messageText()));
        else if (group == QLatin1String("Executing script"))
            run.printed.append(row->messageText());
    }
}
}

STAPLRun runScript(const QString &text, TargetInterface *target)
{
    // The target belongs to the caller, so the static pointer is cleared after the run.
    STAPLParser::setTargetInterface(target);
    STAPLParser player;
    player.compile(QStringLiteral("/scripts/test.stapl"), text);
    STAPLParser::setTargetInterface(nullptr);
    STAPLRun run;
    collect(STAPLParser::log()->root(), QString(), run);
    return run;
}

QString inProcedure(const QString &body)
{
    return QStringLiteral("ACTION A = P;\nPROCEDURE P;\n") + body + QStringLiteral("\nENDPROC;\n");
}
