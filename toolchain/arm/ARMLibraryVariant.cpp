/*
 * Splits the suffix of a library variant into its parts and maps them to a multilib folder. parse
 * must succeed first, since multilibDirectory works only from the fields it fills. Of these, the
 * extension, small, shortWchar and intEnums have no influence on the folder.
 */
#include "ARMLibraryVariant.h"

#include <QStringList>

namespace {
// Takes the part from the end of the text when it is there.
bool takeSuffix(QString &text, const char *part)
{
    // The text is left untouched when the part is missing, so callers can try one alternative
    // after another.
    if (!text.endsWith(QLatin1String(part)))
        return false;
    text.chop(int(qstrlen(part)));
    return true;
}
}

bool ARMLibraryVariant::parse(const QString &suffix)
{
    *this = ARMLibraryVariant();
    QString rest = suffix;
    // Parts are taken from the end, so these calls run in the reverse order of the text, which
    // must end in _small, _swc, _ienum as far as present. "_v7em_fpv4_sp_d16_hard_t_le_eabi_small"
    // shrinks to "_v7em_fpv4_sp_d16" by the time the words are split.
    intEnums = takeSuffix(rest, "_ienum");
    shortWchar = takeSuffix(rest, "_swc");
    small = takeSuffix(rest, "_small");
    if (!takeSuffix(rest, "_eabi"))
        return false;
    bigEndian = takeSuffix(rest, "_be");
    if (!bigEndian && !takeSuffix(rest, "_le"))
        return false;
    thumb = takeSuffix(rest, "_t");
    if (!thumb && !takeSuffix(rest, "_a"))
        return false;
    hard = takeSuffix(rest, "_hard");
    if (!rest.startsWith(QLatin1Char('_')))
        return false;
    QStringList words = rest.mid(1).split(QLatin1Char('_'));
    architecture = words.takeFirst();
    // The extension is recognised only directly after the architecture. Remaining words are joined
    // again, since unit names contain underscores: fpv4, sp and d16 become fpv4_sp_d16.
    if (!words.isEmpty() && (words.first() == QLatin1String("idiv") || words.first() == QLatin1String("dsp")))
        extension = words.takeFirst();
    fpu = words.join(QLatin1Char('_'));
    return !architecture.isEmpty();
}

QString ARMLibraryVariant::multilibDirectory() const
{
    if (bigEndian || architecture.isEmpty())
        return QString();
    const QString abi = hard ? QStringLiteral("hard") : QStringLiteral("softfp");
    const bool fp = !fpu.isEmpty();
    const bool doublePrecision = fpu == QLatin1String("fpv5_d16");
    // For v7em, fpv5_d16 with hard gives thumb/v7e-m+dp/hard and fpv4_sp_d16 without it
    // thumb/v7e-m+fp/softfp. Without a unit the ABI plays no part.
    const auto profile = [&](const char *folder, bool withFP) {
        if (!withFP)
            return QStringLiteral("thumb/") + QLatin1String(folder) + QStringLiteral("/nofp");
        return QStringLiteral("thumb/") + QLatin1String(folder) +
               (doublePrecision ? QStringLiteral("+dp/") : QStringLiteral("+fp/")) + abi;
    };
    const QString &a = architecture;
    if (a == QLatin1String("v4t"))
        return thumb ? QStringLiteral("thumb/nofp") : QStringLiteral(".");
    if (a == QLatin1String("v5te") || a == QLatin1String("v6")) {
        if (!fp)
            return thumb ? QStringLiteral("thumb/nofp") : QStringLiteral(".");
        // Thumb-1 has no floating-point instructions; the default libraries share the soft-float calls.
        return thumb ? QStringLiteral(".") : QStringLiteral("arm/v5te/") + abi;
    }
    // Cores of this architecture have no floating-point unit, so a variant that names one fits no
    // folder; v7m and v8mbl are handled alike.
    if (a == QLatin1String("v6m"))
        return fp ? QString() : profile("v6-m", false);
    if (a == QLatin1String("v7m"))
        return fp ? QString() : profile("v7-m", false);
    if (a == QLatin1String("v7em"))
        return profile("v7e-m", fp);
    if (a == QLatin1String("v8mbl"))
        return fp ? QString() : profile("v8-m.base", false);
    if (a == QLatin1String("v8mml") || a == QLatin1String("v81mml"))
        return profile("v8-m.main", fp);
    // From here on the thumb flag is not consulted: ARM and Thumb variants share a folder, as
    // these architectures can switch state between calls. v8r without a unit uses the v7 build.
    if (a == QLatin1String("v7r") || (a == QLatin1String("v8r") && !fp))
        return fp ? QStringLiteral("thumb/v7+fp/") + abi : QStringLiteral("thumb/v7/nofp");
    if (a == QLatin1String("v8r"))
        return QStringLiteral("thumb/v7-r+fp.sp/") + abi;
    if (a == QLatin1String("v7a"))
        return fp ? QStringLiteral("thumb/v7-a+fp/") + abi : QStringLiteral("thumb/v7-a/nofp");
    if (a == QLatin1String("v8a"))
        return fp ? QStringLiteral("thumb/v8-a+simd/") + abi : QStringLiteral("thumb/v8-a/nofp");
    return QString();
}
