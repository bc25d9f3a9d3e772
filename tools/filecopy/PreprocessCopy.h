#pragma once
// The line filter of filecopy's text copies: macro expansion, include lines followed, and
// #ifdef/#ifndef/#else/#endif blocks kept or dropped by the command line's macros.
#include "HException.h"
#include "MacroMaps.h"

class QTextStream;

// An include nested too deep or one that cannot be read: it ends the run whatever "-nofail" says.
class IncludeFailure : public HException
{
public:
    using HException::HException;
};

// Throws IncludeFailure with the message.
void preprocessCopy(QTextStream &in, QTextStream &out, const MacroMap &macros, bool expandMacros, bool includes,
                    bool preprocess, int depth);
