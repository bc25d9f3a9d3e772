#include "base/core/ProductInformation.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstring>
#include <gtest/gtest.h>

TEST(ProductInformation, VersionTextsAreComposedOnceIntoOneBuffer)
{
    EXPECT_STREQ(versionString(), "5.4.0");
    EXPECT_EQ(versionString(), versionString());
    EXPECT_STREQ(fullVersionString(), "5.4.0.2026012200.60945");
    EXPECT_EQ(fullVersionString(), fullVersionString());
    EXPECT_EQ(QString("%1.%2").arg(majorVersion()).arg(minorVersion()), releaseString());
    EXPECT_EQ(QString::number(buildNumberValue()), buildNumber());
}

TEST(ProductInformation, AddressFormatFollowsDigits)
{
    char text[32];
    setAddressDigits(16);
    std::snprintf(text, sizeof text, addressFormat(), 0x1234ULL);
    EXPECT_STREQ(text, "0000000000001234");
    setAddressDigits(12);
    std::snprintf(text, sizeof text, addressFormat(), 0x1234u);
    EXPECT_STREQ(text, "00001234");
    setAddressDigits(8);
}

TEST(ProductInformation, Platforms)
{
    EXPECT_EQ(platformNumber("ARM"), 8);
    EXPECT_EQ(platformNumber("RISC-V"), 20);
    EXPECT_EQ(platformNumber("Linux"), 15);
    EXPECT_EQ(platformNumber("arm"), 0);
    EXPECT_STREQ(targetPlatformName(targetId()), "ARM");
    EXPECT_EQ(targetPlatformName(0), nullptr);
    EXPECT_EQ(targetPlatformName(21), nullptr);
    EXPECT_EQ(editionPlatformNumber(productGenericName()), 8);
    EXPECT_EQ(editionPlatformNumber("Unknown"), 0);
    EXPECT_TRUE(isTargetId(8));
}

TEST(ProductInformation, SupportUrlOfUnknownTopicRedirects)
{
    const char *faq = supportUrl("faq");
    EXPECT_NE(supportUrl("support"), faq);
    const char *first = supportUrl("licence");
    EXPECT_TRUE(QString(first).endsWith("?licence"));
    const char *second = supportUrl("news");
    EXPECT_EQ(first, second);
    EXPECT_TRUE(QString(first).endsWith("?news"));
}

TEST(ProductInformation, BannerNamesToolAndRelease)
{
    char *text = nullptr;
    size_t length = 0;
    FILE *stream = open_memstream(&text, &length);
    showBanner("Tembrel", stream);
    std::fclose(stream);
    EXPECT_TRUE(QString(text).startsWith("Quenmark for ARM Tembrel - Release 5.4.0.2026012200.60945\n"));
    EXPECT_TRUE(QString(text).contains(copyrightLines()[0]));
    std::free(text);
}

TEST(ProductInformation, UuidTexts)
{
    const unsigned char bytes[16] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0,
                                     0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    char text[37];
    formatUuid(bytes, text);
    EXPECT_STREQ(text, "12345678-9abc-def0-0123-456789abcdef");
    char a[37], b[37];
    ASSERT_TRUE(newUuidText(a));
    ASSERT_TRUE(newUuidText(b));
    EXPECT_STRNE(a, b);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$").match(a).hasMatch()) << a;
}

TEST(ProductInformation, BuildValuesAndSettings)
{
    EXPECT_EQ(buildDate(), 20260122);
    EXPECT_STREQ(buildDateString(), "2026-01-22");
    EXPECT_EQ(buildTime(), 1027);
    EXPECT_STREQ(buildTimeString(), "10:27:00");
    EXPECT_EQ(QString::number(sourceRevision()), sourceRevisionString());
    EXPECT_STREQ(buildFlavour(), "nextgen");
    const char *sections[] = {defaultCodeSectionName(), defaultConstSectionName(), defaultDataSectionName(),
                              defaultZeroedSectionName(), defaultVectorsSectionName(), defaultIsrSectionName()};
    EXPECT_EQ(QStringList({sections[0], sections[1], sections[2], sections[3], sections[4], sections[5]}),
              QStringList({".text", ".rodata", ".data", ".bss", ".vectors", ".text"}));

    // The branding text is kept by reference, not copied.
    const char *standard = corvelBrandingName();
    EXPECT_STREQ(standard, "Halvane for ARM");
    char branded[] = "Branded";
    setCorvelBrandingName(branded);
    branded[0] = 'b';
    EXPECT_STREQ(corvelBrandingName(), "branded");
    setCorvelBrandingName(standard);

    EXPECT_TRUE(cplusplusEnabled());
    setCplusplusEnabled(false);
    EXPECT_FALSE(cplusplusEnabled());
    setCplusplusEnabled(true);
}
