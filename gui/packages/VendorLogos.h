#pragma once
// Vendor names to the logos and web sites built into the program. Names are compared in lower case,
// whole, but for a few keys that match every name beginning with them.
#include <QString>

// The PNG bytes of the first matching key's logo, or null (the length untouched).
const unsigned char *vendorLogo(const QString &vendor, quint32 &length);
const unsigned char *genericVendorLogo(quint32 &length);
// Empty when no key matches.
QString vendorWebSite(const QString &vendor);

class QFont;
class QPixmap;

// The vendor's built-in logo, or its name drawn as the logo of a vendor without one.
QPixmap companyLogoPixmap(const QString &vendor, const QFont &font);
