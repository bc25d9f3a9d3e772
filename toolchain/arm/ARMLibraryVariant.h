#pragma once
// The parts of a target library variant suffix ("_v7em_fpv4_sp_d16_hard_t_le_eabi_small") and the
// newlib multilib folder of the cross toolchain whose libraries fit that variant.
#include <QString>

class ARMLibraryVariant
{
public:
    // False leaves the parts empty: the text is no variant suffix of a 32-bit target.
    bool parse(const QString &suffix);

    // The folder below the toolchain's library directory ("." for its default libraries, as
    // "-print-multi-directory" names it); empty when the toolchain holds no fitting build, as for
    // big-endian variants, whose little-endian libraries would link but not run.
    QString multilibDirectory() const;

    QString architecture;  // "v7em", "v8mml"...
    QString extension;     // "idiv", "dsp" or empty
    QString fpu;           // "fpv4_sp_d16"... or empty for soft floating point
    bool hard = false;
    bool thumb = false;
    bool bigEndian = false;
    bool small = false;
    bool shortWchar = false;
    bool intEnums = false;
};
