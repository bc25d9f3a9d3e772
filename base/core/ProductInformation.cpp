/*
 * Answers questions about the product and the build from compiled-in constants, plus a few
 * process-wide settings that callers may replace: the branding name, the address digit count and
 * the C++ flag. Platform numbers count from 1 and tie the name table, the edition table and the
 * lookup functions together. The version texts are joined from the same small pieces that the
 * separate getters return, and the banner prints the longest of them. Callers do not free the
 * returned texts.
 */
#include "ProductInformation.h"

#include <cstring>
#include <initializer_list>
#include <QStringList>
#include <uuid/uuid.h>

namespace {

const char *brandingName = "Halvane for ARM";
int addressDigitCount = 8;
bool cplusplus = true;

// The null entry ends the list; showBanner walks it until it meets that entry.
const char *const copyrights[] = {"Copyright (c) 2004-2026 Tavisk Associates Ltd. All rights reserved.", nullptr};

// The suite family's platforms; this suite is "ARM".
const char *const platformNames[20] = {
    "Platform 1",  "Platform 2",  "Platform 3",  "Platform 4",  "Platform 5", "Platform 6",  "Platform 7",
    "ARM",         "Platform 9",  "Platform 10", "Platform 11", "Platform 12", "Platform 13", "Platform 14",
    "Linux",       "Platform 16", "Platform 17", "Platform 18", "Platform 19", "RISC-V",
};

const struct
{
    const char *name;
    // Counted from 1, so the name is one place lower in platformNames: 20 stands for
    // platformNames[19], "RISC-V".
    int platform;
} editions[] = {
    {"Quenmark for ARM", 8},
    {"Quenmark for RISC-V", 20},
    {"Quenmark for Linux", 15},
};

const struct
{
    const char *topic;
    const char *url;
} supportTopics[] = {
    {"faq", "https://www.tavisk.example/quenmark/faq"},
    {"suggestion", "https://www.tavisk.example/quenmark/suggestion"},
    {"support", "https://www.tavisk.example/quenmark/support"},
    {"packages", "https://www.tavisk.example/quenmark/packages"},
    {"questionnaire", "https://www.tavisk.example/quenmark/questionnaire"},
};

}

// The number and the text are separate literals and have to change together. The value is the
// build date followed by two more digits, which still fits a 32-bit int: 2026012200 is below
// 2147483647.
int buildNumberValue() { return 2026012200; }
const char *buildNumber() { return "2026012200"; }
int buildDate() { return 20260122; }
const char *buildDateString() { return "2026-01-22"; }
// Hours times 100 plus minutes, so 10:27 is 1027. A morning time takes no leading zero, which
// would make the literal octal.
int buildTime() { return 1027; }
const char *buildTimeString() { return "10:27:00"; }
int sourceRevision() { return 60945; }
const char *sourceRevisionString() { return "60945"; }
const char *buildFlavour() { return "nextgen"; }

const char *corvelName() { return "Halvane"; }
const char *corvelBrandingName() { return brandingName; }
void setCorvelBrandingName(const char *name) { brandingName = name; }
const char *productGenericName() { return "Quenmark for ARM"; }
const char *productName() { return "Quenmark"; }
const char *companyName() { return "Tavisk Associates"; }
const char *const *copyrightLines() { return copyrights; }
const char *productUrl() { return "https://www.tavisk.example/quenmark"; }

const char *supportUrl(const char *topic)
{
    for (const auto &entry : supportTopics)
        if (std::strcmp(topic, entry.topic) == 0)
            return entry.url;
    // Static, so that the returned pointer stays valid after the call.
    static char redirect[1024];
    // A long topic is cut so that the address and its NUL fit the buffer.
    std::snprintf(redirect, sizeof redirect, "https://support.tavisk.example/redirect?%s", topic);
    return redirect;
}

const char *releaseString() { return "5.4"; }
int majorVersion() { return 5; }
// Carries its own dot, so the version formats put none between the first two pieces: "5." and "4"
// and then ".0" give "5.4.0".
const char *majorVersionText() { return "5."; }
int minorVersion() { return 4; }
const char *minorVersionText() { return "4"; }
int revisionNumber() { return 0; }
const char *revisionText() { return "0"; }

const char *versionString()
{
    static char text[1024];
    // An empty buffer marks the first call. The pieces are constants, so the text built then
    // serves later calls too.
    if (!text[0])
        std::snprintf(text, sizeof text, "%s%s.%s", majorVersionText(), minorVersionText(), revisionText());
    return text;
}

const char *fullVersionString()
{
    static char text[1024];
    // Gives "5.4.0.2026012200.60945": version, build number, source revision.
    if (!text[0])
        std::snprintf(text, sizeof text, "%s%s.%s.%s.%s", majorVersionText(), minorVersionText(), revisionText(),
                      buildNumber(), sourceRevisionString());
    return text;
}

QStringList toolchainVersionLines()
{
    // The versions are those of the toolchain the installation was configured with: naming
    // builds that are not installed would send users after the wrong compiler's behaviour.
    return {QString(),
            QStringLiteral("GCC/BINUTILS: built using the GNU ARM Embedded Toolchain version " QUENMARK_GCC_VERSION
                           " source distribution"),
            QString(),
            QStringLiteral("Clang/LLVM: built using the version " QUENMARK_LLVM_VERSION " source distribution")};
}

void showBanner(const char *tool, FILE *stream)
{
    std::fprintf(stream, "%s %s - Release %s\n", productGenericName(), tool, fullVersionString());
    for (const char *const *line = copyrightLines(); *line; ++line)
        std::fprintf(stream, "%s\n", *line);
    // Pushes the banner out now, ahead of whatever is later written to the same place by another
    // route.
    std::fflush(stream);
}

const char *const *targetAssemblerSuffixes() { return nullptr; }
// The position of "ARM" in platformNames, counted from 1; it must stay in step with platformName
// and the tables.
int targetId() { return 8; }
bool isTargetId(int id) { return id == targetId(); }
const char *platformName() { return "ARM"; }

const char *targetPlatformName(int number)
{
    // The range is checked before the subtraction: 8 reads index 7, while 0 would read index -1.
    return number >= 1 && number <= 20 ? platformNames[number - 1] : nullptr;
}

int platformNumber(const char *word)
{
    // Just these three platforms are recognised by name: "Linux" gives 15, but "Platform 9" gives
    // 0 although the table holds it. 0 can mean unknown because numbering starts at 1.
    for (int number : {8, 20, 15})
        if (std::strcmp(word, platformNames[number - 1]) == 0)
            return number;
    return 0;
}

int editionPlatformNumber(const char *edition)
{
    // Compares the full edition name: "Quenmark for Linux" gives 15, "Linux" alone gives 0.
    for (const auto &entry : editions)
        if (std::strcmp(edition, entry.name) == 0)
            return entry.platform;
    return 0;
}

int addressDigits() { return addressDigitCount; }
void setAddressDigits(int digits) { addressDigitCount = digits; }
// The format decides the argument type: "%016llx" needs an unsigned long long, "%08x" an unsigned
// int. Callers must convert the address to match.
const char *addressFormat() { return addressDigitCount == 16 ? "%016llx" : "%08x"; }
bool cplusplusEnabled() { return cplusplus; }
void setCplusplusEnabled(bool enabled) { cplusplus = enabled; }

const char *defaultCodeSectionName() { return ".text"; }
const char *defaultConstSectionName() { return ".rodata"; }
const char *defaultDataSectionName() { return ".data"; }
const char *defaultZeroedSectionName() { return ".bss"; }
const char *defaultVectorsSectionName() { return ".vectors"; }
const char *defaultIsrSectionName() { return ".text"; }

bool generateUuid(unsigned char uuid[16])
{
    // uuid_generate reports no failure, so the result is always true.
    uuid_generate(uuid);
    return true;
}

void formatUuid(const unsigned char u[16], char text[37])
{
    // Bytes are printed in array order in groups of 4, 2, 2, 2 and 6: 32 digits, 4 hyphens and the
    // NUL fill the 37 characters.
    std::snprintf(text, 37, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", u[0], u[1], u[2],
                  u[3], u[4], u[5], u[6], u[7], u[8], u[9], u[10], u[11], u[12], u[13], u[14], u[15]);
}

bool newUuidText(char text[37])
{
    unsigned char uuid[16];
    generateUuid(uuid);
    formatUuid(uuid, text);
    return true;
}
