#pragma once
// The IEEE 1149.1 TAP controller as the STAPL player drives it: the next-state table, the TMS
// level that leads towards a target state, and the walk itself over the JTAG interface in use.

class STAPLTapWalker
{
public:
    // The walker gives up after this many clocks; every state is at most 8 away.
    enum { MaximumClocks = 9 };

    static int nextState(int state, bool tms);
    // The TMS level of the next clock on the way from `state` to `target`.
    static bool tmsTowards(int state, int target);
    // Walks the TAP to `target`; in a state that can stay, a walk to itself gives one clock.
    static void goToState(int target);
    // Test-Logic-Reset from any state: TMS high for six clocks.
    static void resetTap();

private:
    static void clock(bool tms);
};
