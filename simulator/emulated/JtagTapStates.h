#pragma once
// The sixteen states of the IEEE 1149.1 TAP controller and its TMS transitions, shared by the
// emulated TAPs and the host that walks them.
class JtagTapStates
{
public:
    enum State { TestLogicReset, RunTestIdle, SelectDR, CaptureDR, ShiftDR, Exit1DR, PauseDR, Exit2DR, UpdateDR,
                 SelectIR, CaptureIR, ShiftIR, Exit1IR, PauseIR, Exit2IR, UpdateIR };

    static State next(State state, bool tms)
    {
        static const State table[16][2] = {
            {RunTestIdle, TestLogicReset}, {RunTestIdle, SelectDR}, {CaptureDR, SelectIR}, {ShiftDR, Exit1DR},
            {ShiftDR, Exit1DR}, {PauseDR, UpdateDR}, {PauseDR, Exit2DR}, {ShiftDR, UpdateDR},
            {RunTestIdle, SelectDR}, {CaptureIR, TestLogicReset}, {ShiftIR, Exit1IR}, {ShiftIR, Exit1IR},
            {PauseIR, UpdateIR}, {PauseIR, Exit2IR}, {ShiftIR, UpdateIR}, {RunTestIdle, SelectDR}};
        return table[state][tms];
    }
};
