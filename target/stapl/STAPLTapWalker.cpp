#include "STAPLTapWalker.h"
#include "STAPLRunState.h"
#include "STAPLToken.h"
#include "TargetJTAGInterface.h"

using namespace STAPLToken;

namespace {
struct Transition
{
    int tms1, tms0;
};

// Indexed by state code minus RESET.
const Transition nextStates[16] = {
    {Reset, Idle},          {DrSelect, Idle},       {IrSelect, DrCapture}, {DrExit1, DrShift},
    {DrExit1, DrShift},     {DrUpdate, DrPause},    {DrExit2, DrPause},    {DrUpdate, DrShift},
    {DrSelect, Idle},       {Reset, IrCapture},     {IrExit1, IrShift},    {IrExit1, IrShift},
    {IrUpdate, IrPause},    {IrExit2, IrPause},     {IrUpdate, IrShift},   {DrSelect, Idle}};

constexpr unsigned bit(int state) { return 1u << (state - Reset); }

// For each state, the targets towards which the next clock has TMS low. From IRSELECT the way to
// IDLE and the DR states goes through IRUPDATE, never through RESET.
const unsigned tmsLowTargets[16] = {
    0xffffu & ~bit(Reset),
    0,
    bit(Idle) | bit(DrCapture) | bit(DrShift) | bit(DrExit1) | bit(DrPause) | bit(DrExit2) | bit(DrUpdate),
    bit(DrShift),
    0,
    bit(DrShift) | bit(DrPause) | bit(DrExit2),
    0,
    bit(DrShift) | bit(DrExit1) | bit(DrPause),
    bit(Idle),
    0xffffu & ~bit(Reset) & ~bit(IrSelect),
    bit(IrShift),
    0,
    bit(IrShift) | bit(IrPause) | bit(IrExit2),
    0,
    bit(IrShift) | bit(IrExit1) | bit(IrPause),
    bit(Idle)};
}

int STAPLTapWalker::nextState(int state, bool tms)
{
    const Transition &next = nextStates[state - Reset];
    return tms ? next.tms1 : next.tms0;
}

bool STAPLTapWalker::tmsTowards(int state, int target)
{
    return !(tmsLowTargets[state - Reset] & bit(target));
}

void STAPLTapWalker::clock(bool tms)
{
    TargetJTAGInterface *jtag = STAPLRunState::instance().jtag;
    jtag->setTMS(tms);
    jtag->cycleTCK(1);
}

void STAPLTapWalker::goToState(int target)
{
    int &current = STAPLRunState::instance().currentState;
    if (target == current) {
        if (current == Reset)
            clock(true);
        else if (current == Idle || current == DrShift || current == DrPause || current == IrShift ||
                 current == IrPause)
            clock(false);
        return;
    }
    for (int clocks = 0; clocks < MaximumClocks && current != target; ++clocks) {
        const bool tms = tmsTowards(current, target);
        clock(tms);
        current = nextState(current, tms);
    }
}

void STAPLTapWalker::resetTap()
{
    TargetJTAGInterface *jtag = STAPLRunState::instance().jtag;
    jtag->setTMS(true);
    for (int i = 0; i < 6; ++i)
        jtag->cycleTCK(1);
    STAPLRunState::instance().currentState = Reset;
}
