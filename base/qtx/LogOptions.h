#pragma once
// The start-up options of the diagnostic log, for every program's argument parser.

namespace QTx {

class ArgParse;

// Registers "-log", "-log-flags", "-log-level", "-log-time" and "-log-elapsed-time" in the
// given pass. The program calls applyLogEnvironment() after parsing, so that the
// environment overrides the options, and before it logs anything.
void addLogOptions(ArgParse &parser, int pass);

} // namespace QTx
