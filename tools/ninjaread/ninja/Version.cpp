/*
 * Compares versions by major and minor number; a third part is ignored. Both strings go through
 * parseVersion, so 1.9 ranks below 1.12. An older required major only warns, an older minor passes
 * silently, and a newer major or minor is fatal.
 */
#include "Version.h"

#include <climits>

#include "Diagnostics.h"

namespace ninja {

const char *const readerVersion = "1.12.1";

// The leading digits from `start` as a number, saturating; 0 without digits.
static int leadingNumber(const std::string &text, size_t start)
{
    long long value = 0;
    // Clamping at each step keeps the product within long long however many digits follow.
    for (size_t i = start; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value >= INT_MAX ? INT_MAX : value * 10 + (text[i] - '0');
    return value > INT_MAX ? INT_MAX : int(value);
}

void parseVersion(const std::string &version, int *major, int *minor)
{
    // No dot means minor 0: "2" is read as 2.0.
    const size_t end = version.find('.');
    *major = leadingNumber(version, 0);
    *minor = end == std::string::npos ? 0 : leadingNumber(version, end + 1);
}

void checkRequiredVersion(const std::string &required)
{
    int ownMajor, ownMinor, fileMajor, fileMinor;
    parseVersion(readerVersion, &ownMajor, &ownMinor);
    parseVersion(required, &fileMajor, &fileMinor);
    if (ownMajor > fileMajor) {
        warning("ninja executable version (%s) greater than build file ninja_required_version (%s); "
                "versions may be incompatible.",
                readerVersion, required.c_str());
        return;
    }
    if (ownMajor < fileMajor || (ownMajor == fileMajor && ownMinor < fileMinor))
        fatal("ninja version (%s) incompatible with build file ninja_required_version version (%s).",
              readerVersion, required.c_str());
}

}  // namespace ninja
