/*
 * Builds one map of names and values from the product information functions and a few fixed
 * entries. The first call fills it, and later calls return the same pointer without asking the
 * product information again. A change made through that pointer is therefore seen by later
 * callers.
 */
#include "BuiltinVariables.h"

#include "ProductInformation.h"

namespace {

QString lowByte(int number)
{
    // Keeps the lowest eight bits only: 5 gives "5", 261 also gives "5", and -1 gives "255".
    return QString::number(number & 0xff);
}

} // namespace

MacroMap *builtinVariables()
{
    static MacroMap *variables = nullptr;
    if (!variables) {
        variables = new MacroMap;
        MacroMap &v = *variables;
        v.insert("ide", QString::fromLatin1(corvelName()));
        v.insert("ide_branding", QString::fromLatin1(corvelBrandingName()));
        v.insert("ide_owner", QString::fromLatin1(companyName()));
        v.insert("ide_url", QString::fromLatin1(productUrl()));
        v.insert("ide_product_generic_name", QString::fromLatin1(productGenericName()));
        v.insert("ide_major_version", lowByte(majorVersion()));
        v.insert("ide_minor_version", lowByte(minorVersion()));
        v.insert("ide_revision", lowByte(revisionNumber()));
        v.insert("platform", QString::fromLatin1(platformName()));
        v.insert("release", QString::fromLatin1(releaseString()));
        v.insert("host_os", "linux");
        v.insert("build", "RELEASE");
        v.insert("host", "UNIX");
    }
    return variables;
}
