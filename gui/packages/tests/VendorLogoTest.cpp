// Vendor names to the built-in logos and web sites: lower-cased whole names, three prefix keys,
// shared images, and the pictures themselves.
#include <gui/packages/VendorLogoImages.h>
#include <gui/packages/VendorLogos.h>

#include <QImage>
#include <QPixmap>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// Wraps vendorLogo for these tests and checks its length contract on the way. The preset 12345
// tells whether the call wrote a length: it must stay on a miss and change on a hit.
const unsigned char *logoOf(const QString &name)
{
    quint32 length = 12345;
    const unsigned char *bytes = vendorLogo(name, length);
    EXPECT_EQ(bytes == nullptr, length == 12345) << name.toStdString() << ": the length only with a logo";
    return bytes;
}
} // namespace

TEST(VendorLogo, NamesFindTheirLogoInAnyCaseAndOnlyWhole)
{
    struct Case {
        const char *name;
        const char *sameAs; // null: no logo
    } cases[] = {
        {"STMicroelectronics", "stmicroelectronics"},
        {"ST", "stmicroelectronics"},
        {"stm", nullptr},
        {"Arm", "keil"},
        {"Microsemi", "actel"},
        {"Eta Compute", "etacompute"},
        {"Silabs", "silicon labs"},
        {"TI", "texas instruments"},
        {"Tavisk Associates Ltd.", "tavisk associates"},
        {"Brannoc Semiconductor", "brannoc"},
        {"SemiDrive Technology", "semidrive"},
        {" Atmel", nullptr},
        {"atmel ", nullptr},
        {"Unknown Silicon", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        const unsigned char *found = logoOf(c.name);
        // The pointers are compared, not the pictures, so a pass means both names lead to the same
        // stored bytes. The check for a logo comes first because two misses would also compare
        // equal.
        if (c.sameAs) {
            EXPECT_TRUE(found) << c.name;
            EXPECT_EQ(found, logoOf(c.sameAs)) << c.name;
        } else {
            EXPECT_FALSE(found) << c.name;
        }
    }
    EXPECT_NE(logoOf("atmel"), logoOf("microchip"));
    quint32 length = 0;
    EXPECT_EQ(genericVendorLogo(length), logoOf("Generic"));
    EXPECT_GT(length, 0u);
}

TEST(VendorLogo, WebSitesMatchWholeNamesOnly)
{
    EXPECT_EQ(vendorWebSite("ST"), vendorWebSite("stmicroelectronics"));
    EXPECT_EQ(vendorWebSite("Silicon Labs"), vendorWebSite("silabs"));
    EXPECT_EQ(vendorWebSite("Seeed Corvel"), vendorWebSite("seeedcorvel"));
    EXPECT_EQ(vendorWebSite("Texas Instruments"), vendorWebSite("ti"));
    EXPECT_TRUE(vendorWebSite("Keil").startsWith("https://"));
    EXPECT_TRUE(vendorWebSite("tavisk associates").startsWith("https://"));
    // "arm" and "brannoc" find a logo in the test above yet have no web site, so a name known to
    // one lookup need not be known to the other.
    for (const char *none : {"arm", "Tavisk Associates Ltd.", " st", "brannoc", "generic", "stm"})
        EXPECT_TRUE(vendorWebSite(none).isEmpty()) << none;
}

TEST(VendorLogo, EveryImageIsAPngOfTheLogoSize)
{
    EXPECT_EQ(vendorLogoImageCount, 50);
    QSet<QString> names;
    for (int i = 0; i < vendorLogoImageCount; ++i) {
        const VendorLogoImage &image = vendorLogoImages[i];
        names.insert(image.name);
        QImage picture;
        // ASSERT ends the test here, since an image that failed to load has no size worth
        // checking. The two sizes below are upper limits, so smaller pictures pass.
        ASSERT_TRUE(picture.loadFromData(image.bytes, int(image.length), "PNG")) << image.name;
        EXPECT_LE(picture.width(), 434) << image.name;
        EXPECT_LE(picture.height(), 100) << image.name;
    }
    // The set drops repeats, so two entries sharing a name would make it smaller than the count.
    EXPECT_EQ(names.size(), vendorLogoImageCount);
}
