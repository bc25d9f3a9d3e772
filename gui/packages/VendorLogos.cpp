#include "VendorLogos.h"

#include "VendorLogoImages.h"

#include <gui/icons/TextPixmap.h>
#include <gui/paint/FillStyle.h>

#include <QPixmap>

#include <cstring>

namespace {

struct LogoKey {
    const char *key;
    const char *image;
    bool prefix;
};

// In lookup order; several keys may share one image.
const LogoKey logoKeys[] = {
    {"actel", "microsemi", false},
    {"microsemi", "microsemi", false},
    {"active-semi", "active-semi", false},
    {"ambiq micro", "ambiq-micro", false},
    {"analog devices", "analog-devices", false},
    {"andes technology", "andes-technology", false},
    {"anglia", "anglia", false},
    {"atmel", "atmel", false},
    {"circuitco", "circuitco", false},
    {"diolan", "diolan", false},
    {"elnico", "elnico", false},
    {"embedded artists", "embedded-artists", false},
    {"embest", "embest", false},
    {"energy micro", "energy-micro", false},
    {"etacompute", "eta-compute", false},
    {"eta compute", "eta-compute", false},
    {"freescale", "freescale", false},
    {"fujitsu", "fujitsu", false},
    {"generic", "generic", false},
    {"gigadevice", "gigadevice", false},
    {"hitex", "hitex", false},
    {"holtek", "holtek", false},
    {"hpmicro", "hpmicro", false},
    {"iar", "iar", false},
    {"infineon", "infineon", false},
    {"keil", "keil", false},
    {"arm", "keil", false},
    {"luminary micro", "luminary-micro", false},
    {"makingthings", "makingthings", false},
    {"maxim", "maxim", false},
    {"mindmotion", "mindmotion", false},
    {"ngx", "ngx", false},
    {"nordic semiconductor", "nordic-semiconductor", false},
    {"nuclei", "nuclei", false},
    {"nxp", "nxp", false},
    {"nuvoton", "nuvoton", false},
    {"oki", "oki", false},
    {"olimex", "olimex", false},
    {"microchip", "microchip", false},
    {"revely microsystems", "revely-microsystems", false},
    {"raspberry pi foundation", "raspberry-pi-foundation", false},
    {"renesas", "renesas", false},
    {"tavisk associates", "tavisk-associates", true},
    {"seeed corvel", "seeed-corvel", false},
    {"seeedcorvel", "seeed-corvel", false},
    {"brannoc", "brannoc", true},
    {"semidrive", "semidrive", true},
    {"sifive", "sifive", false},
    {"silicon labs", "silicon-labs", false},
    {"silabs", "silicon-labs", false},
    {"silergy", "silergy", false},
    {"spansion", "spansion", false},
    {"stmicroelectronics", "stmicroelectronics", false},
    {"st", "stmicroelectronics", false},
    {"texas instruments", "texas-instruments", false},
    {"ti", "texas-instruments", false},
    {"toshiba", "toshiba", false},
};

struct WebSiteKey {
    const char *key;
    const char *address;
};

const WebSiteKey webSiteKeys[] = {
    {"analog devices", "https://www.analog.com"},
    {"atmel", "https://www.microchip.com"},
    {"embedded artists", "https://www.embeddedartists.com"},
    {"embest", "https://www.embest-tech.com"},
    {"energy micro", "https://www.silabs.com"},
    {"freescale", "https://www.nxp.com"},
    {"fujitsu", "https://www.fujitsu.com"},
    {"hitex", "https://www.hitex.com"},
    {"iar", "https://www.iar.com"},
    {"keil", "https://www.keil.com"},
    {"makingthings", "https://www.makingthings.com"},
    {"nxp", "https://www.nxp.com"},
    {"nuvoton", "https://www.nuvoton.com"},
    {"olimex", "https://www.olimex.com"},
    {"tavisk associates", "https://www.tavisk.example"},
    {"seeed corvel", "https://www.seeedcorvel.example"},
    {"seeedcorvel", "https://www.seeedcorvel.example"},
    {"silicon labs", "https://www.silabs.com"},
    {"silabs", "https://www.silabs.com"},
    {"stmicroelectronics", "https://www.st.com"},
    {"st", "https://www.st.com"},
    {"texas instruments", "https://www.ti.com"},
    {"ti", "https://www.ti.com"},
    {"toshiba", "https://toshiba.semicon-storage.com"},
};

const VendorLogoImage *image(const char *name)
{
    for (int i = 0; i < vendorLogoImageCount; ++i)
        if (std::strcmp(vendorLogoImages[i].name, name) == 0)
            return &vendorLogoImages[i];
    return nullptr;
}

const unsigned char *bytesOf(const char *name, quint32 &length)
{
    const VendorLogoImage *found = image(name);
    if (!found)
        return nullptr;
    length = found->length;
    return found->bytes;
}

} // namespace

const unsigned char *vendorLogo(const QString &vendor, quint32 &length)
{
    // Only lower-cased: a blank before the name is part of it.
    const QByteArray name = vendor.toLower().toUtf8();
    for (const LogoKey &key : logoKeys)
        if (key.prefix ? name.startsWith(key.key) : name == key.key)
            return bytesOf(key.image, length);
    return nullptr;
}

const unsigned char *genericVendorLogo(quint32 &length)
{
    return bytesOf("generic", length);
}

QString vendorWebSite(const QString &vendor)
{
    const QByteArray name = vendor.toLower().toUtf8();
    for (const WebSiteKey &key : webSiteKeys)
        if (name == key.key)
            return QString::fromLatin1(key.address);
    return QString();
}

QPixmap companyLogoPixmap(const QString &vendor, const QFont &font)
{
    quint32 length = 0;
    if (const unsigned char *bytes = vendorLogo(vendor, length)) {
        // A picture that does not load stays null, and the caller draws no logo.
        QPixmap logo;
        logo.loadFromData(bytes, length, "PNG");
        return logo;
    }
    return makeTextPixmap(FillStyle(3875), vendor, font, 20, 15, 7);
}
