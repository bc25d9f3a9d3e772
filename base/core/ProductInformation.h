#pragma once
// What every program may ask about the product and the build: names, versions,
// the target platform, address width, default section names, the banner and UUID texts.
#include <cstdio>

class QStringList;

int buildNumberValue();
const char *buildNumber();
int buildDate();
const char *buildDateString();
int buildTime();
const char *buildTimeString();
int sourceRevision();
const char *sourceRevisionString();
const char *buildFlavour();

const char *corvelName();
const char *corvelBrandingName();
// The text is kept by reference: it must outlive every later call of corvelBrandingName.
void setCorvelBrandingName(const char *name);
const char *productGenericName();
const char *productName();
const char *companyName();
// Null-terminated.
const char *const *copyrightLines();
const char *productUrl();
// A fixed address for "faq", "suggestion", "support", "packages" and "questionnaire";
// any other topic gives the support server's redirect address with the topic as its
// query, in a buffer that the next such call overwrites.
const char *supportUrl(const char *topic);

const char *releaseString();
int majorVersion();
const char *majorVersionText();
int minorVersion();
const char *minorVersionText();
int revisionNumber();
const char *revisionText();
const char *versionString();
const char *fullVersionString();
// The lines naming the toolchain builds the installation links to, empty ones included.
QStringList toolchainVersionLines();
// "<product> <tool> - Release <full version>" and the copyright lines.
void showBanner(const char *tool, FILE *stream = stderr);

// Extra assembler-source suffixes of the platform for file filters; null when there are none.
const char *const *targetAssemblerSuffixes();
int targetId();
bool isTargetId(int id);
const char *platformName();
// Null outside 1 to 20.
const char *targetPlatformName(int number);
// 0 for an unknown word; the comparison is exact.
int platformNumber(const char *word);
int editionPlatformNumber(const char *edition);

int addressDigits();
void setAddressDigits(int digits);
// "%016llx" for 16 address digits, else "%08x".
const char *addressFormat();
bool cplusplusEnabled();
void setCplusplusEnabled(bool enabled);

const char *defaultCodeSectionName();
const char *defaultConstSectionName();
const char *defaultDataSectionName();
const char *defaultZeroedSectionName();
const char *defaultVectorsSectionName();
const char *defaultIsrSectionName();

bool generateUuid(unsigned char uuid[16]);
// 36 lower-case characters and a NUL.
void formatUuid(const unsigned char uuid[16], char text[37]);
bool newUuidText(char text[37]);
