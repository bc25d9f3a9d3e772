#include "HException.h"
#include "STAPLParser.h"
#include "STAPLRunState.h"
#include "STAPLTapWalker.h"
#include "STAPLTestSupport.h"
#include "STAPLToken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <queue>

using namespace STAPLToken;

namespace {

const std::string Reset6 = "111111";

// Walks from one state to another over a recording interface; the trace holds the TMS levels.
std::string walk(int from, int to)
{
    RecordingJTAG target;
    STAPLRunState &state = STAPLRunState::instance();
    state.jtag = &target;
    state.currentState = from;
    STAPLTapWalker::goToState(to);
    state.jtag = nullptr;
    EXPECT_EQ(state.currentState, to);
    return target.trace;
}

// Clocks on the shortest way between two states of the IEEE 1149.1 controller, by search.
int shortestPath(int from, int to)
{
    std::vector<int> distance(16, -1);
    std::queue<int> queue;
    distance[size_t(from - Reset)] = 0;
    queue.push(from - Reset);
    while (!queue.empty()) {
        const int state = queue.front();
        queue.pop();
        for (bool tms : {false, true}) {
            const int next = TapDeviceModel::next(TapDeviceModel::TapState(state), tms);
            if (distance[size_t(next)] < 0) {
                distance[size_t(next)] = distance[size_t(state)] + 1;
                queue.push(next);
            }
        }
    }
    return distance[size_t(to - Reset)];
}

TEST(STAPLTapWalker, FollowsTheControllerStateTable)
{
    for (int state = Reset; state <= IrUpdate; ++state)
        for (bool tms : {false, true})
            EXPECT_EQ(STAPLTapWalker::nextState(state, tms) - Reset,
                      TapDeviceModel::next(TapDeviceModel::TapState(state - Reset), tms))
                << state << " " << tms;
}

TEST(STAPLTapWalker, ReachesEveryStateAndStableStatesOnTheShortestPath)
{
    const int stable[] = {Reset, Idle, DrShift, DrPause, IrShift, IrPause};
    for (int from = Reset; from <= IrUpdate; ++from) {
        for (int to = Reset; to <= IrUpdate; ++to) {
            if (from == to)
                continue;
            const std::string tms = walk(from, to);
            // The device's own controller, clocked with the same levels, lands on the target.
            TapDeviceModel::TapState device = TapDeviceModel::TapState(from - Reset);
            for (char level : tms)
                device = TapDeviceModel::next(device, level == '1');
            EXPECT_EQ(device, to - Reset) << from << " -> " << to;
            EXPECT_LE(tms.size(), 8u);
            if (std::find(std::begin(stable), std::end(stable), from) != std::end(stable) &&
                std::find(std::begin(stable), std::end(stable), to) != std::end(stable)) {
                EXPECT_EQ(int(tms.size()), shortestPath(from, to)) << from << " -> " << to;
            }
        }
    }
}

TEST(STAPLTapWalker, TakesTheTablePaths)
{
    EXPECT_EQ(walk(Reset, Idle), "0");
    EXPECT_EQ(walk(Idle, IrShift), "1100");
    EXPECT_EQ(walk(IrSelect, Idle), "0110");
    EXPECT_EQ(walk(Idle, Idle), "0");
    EXPECT_EQ(walk(Reset, Reset), "1");
    EXPECT_EQ(walk(DrUpdate, DrUpdate), "");
}

struct ScanCase
{
    const char *body;
    std::vector<std::string> captures;
    std::string trace;
    QStringList printed;
    QStringList errors;
};

class STAPLScans : public testing::TestWithParam<ScanCase>
{
};

TEST_P(STAPLScans, ShiftsTheExpectedBits)
{
    RecordingJTAG target;
    target.captures = GetParam().captures;
    const STAPLRun run = runScript(inProcedure(QString::fromLatin1(GetParam().body)), &target);
    EXPECT_EQ(run.errors, GetParam().errors);
    EXPECT_EQ(run.printed, GetParam().printed);
    EXPECT_EQ(target.trace, GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, STAPLScans,
    testing::Values(
        ScanCase{"DRSCAN 8, #1;", {}, Reset6 + "0DR(10000000)0", {}, {}},
        ScanCase{"DRSCAN 4, $FF;", {}, Reset6 + "0DR(1111)0", {}, {}},
        ScanCase{"BOOLEAN C[8]; IRSCAN 8, $A5, CAPTURE C[];  PRINT C[], \" \", C[3..0];",
                 {"10110000"}, Reset6 + "0IR(10100101)0", {"$0d $d"}, {}},
        ScanCase{"BOOLEAN R; DRSCAN 8, $00, COMPARE $00, $00, R; PRINT R;", {"11111111"}, Reset6 + "0DR(00000000)0",
                 {"1"}, {}},
        ScanCase{"BOOLEAN R; BOOLEAN C[8]; DRSCAN 8, $F0, CAPTURE C[], COMPARE #10100000, $FF, R; PRINT R;"
                 " DRSCAN 8, $F0, COMPARE #10111111, $0F, R; PRINT R, C[];",
                 {"10110000", "10110000"}, Reset6 + "0DR(00001111)00DR(00001111)0", {"0", "1$0d"}, {}},
        ScanCase{"BOOLEAN R; DRSCAN 8, $00, COMPARE $0, $FF, R;", {}, Reset6 + "0DR(00000000)0", {},
                 {"0: compare data array length smaller than scan data array length"}},
        ScanCase{"BOOLEAN R; DRSCAN 8, $00, COMPARE $00, $0, R;", {}, Reset6 + "0DR(00000000)0", {},
                 {"0: compare mask array length smaller than scan data array length"}},
        ScanCase{"IRSTOP IRPAUSE; DRSTOP DRPAUSE; IRSCAN 2, #11; DRSCAN 1, #1; STATE IDLE;", {},
                 Reset6 + "0IR(11)11010" + "110DR(1)1010" + "110", {}, {}},
        ScanCase{"STATE DRPAUSE IDLE; STATE IDLE; STATE IRPAUSE; STATE RESET; STATE RESET;", {},
                 Reset6 + "0" + "0" + "11010" + "11111" + "1", {}, {}},
        ScanCase{"DRSCAN 513, #1;", {}, Reset6, {}, {"0: scan length '513' too large for Brisel"}},
        ScanCase{"DRSCAN 0, #1;", {}, Reset6, {}, {"0: scan length '0' must be at least 1"}},
        ScanCase{"IRSCAN 0 - 4, #1;", {}, Reset6, {}, {"0: scan length '-4' must be at least 1"}},
        ScanCase{"DRSCAN 8, 1;", {}, Reset6, {}, {"0: bad type"}},
        ScanCase{"WAIT 5 CYCLES; PREDR 2; PRINT 1;", {}, Reset6, {}, {"0: Compiler error: bad token"}}));

TEST(STAPLScans, ShiftsFiveHundredTwelveBits)
{
    RecordingJTAG target;
    const STAPLRun run = runScript(inProcedure(QStringLiteral("BOOLEAN D[512]; D[511] = 1; DRSCAN 512, D[];")), &target);
    EXPECT_EQ(run.errors, QStringList());
    EXPECT_EQ(target.trace, Reset6 + "0DR(" + std::string(511, '0') + "1)0");
}

TEST(STAPLScans, NeedAConnectedJTAGTarget)
{
    const QString script = inProcedure(QStringLiteral("DRSCAN 8, #1;"));
    EXPECT_EQ(runScript(script, nullptr).errors, QStringList{"0: No JTAG interface connected"});
    RecordingJTAG offline;
    offline.disconnect();
    EXPECT_EQ(runScript(script, &offline).errors, QStringList{"0: No JTAG interface connected"});
    EXPECT_EQ(offline.trace, std::string());
    // A target without JTAG access, as the simulator's is.
    RecordingHelper helper;
    StubTarget simulator(&helper);
    simulator.connect(QString(), false);
    EXPECT_EQ(runScript(script, &simulator).errors,
              QStringList{"0: Target interface doesn't support STAPL execution"});
}

TEST(STAPLScans, EndTheRunWhenTheProbeFails)
{
    class FailingProbe : public RecordingJTAG
    {
    public:
        void scanIR(unsigned, unsigned) override { throw HException("probe lost"); }
    } target;
    const STAPLRun run = runScript(inProcedure(QStringLiteral("IRSCAN 2, #1;\nPRINT 1;")), &target);
    EXPECT_EQ(run.errors, QStringList{"0: probe lost"});
    EXPECT_EQ(run.printed, QStringList());
    EXPECT_EQ(runScript(inProcedure(QStringLiteral("PRINT 2;")), &target).printed, QStringList{"2"});
}

TEST(STAPLDevice, ReadsTheModelsRegisters)
{
    TapDeviceModel device;
    const STAPLRun run = runScript(
        inProcedure(QStringLiteral(
            "BOOLEAN ID[32]; BOOLEAN IR[4]; BOOLEAN B[8]; BOOLEAN P[8]; BOOLEAN OK;\n"
            "DRSCAN 32, $00000000, CAPTURE ID[];\n"             // IDCODE after the reset
            "PRINT ID[];\n"
            "IRSCAN 4, $F, CAPTURE IR[];\n"
            "DRSCAN 8, #10110000, CAPTURE B[];\n"               // BYPASS delays by one bit
            "IRSCAN 4, $E; DRSCAN 32, $0, COMPARE $4BA00477, $FFFFFFFF, OK;\n"
            "IRSCAN 4, $0; DRSTOP DRPAUSE; DRSCAN 8, $C3, CAPTURE P[];\n"
            "PRINT IR[], \" \", B[], \" \", OK, \" \", P[];")),
        &device);
    EXPECT_EQ(run.errors, QStringList());
    EXPECT_EQ(run.printed, (QStringList{"$4ba00477", "$1 $1a 1 $5a"}));
    EXPECT_EQ(device.misplacedScans, 0);
    EXPECT_EQ(device.outputs, 0xc3u);
    EXPECT_EQ(device.state, TapDeviceModel::PauseDR);
}

} // namespace
