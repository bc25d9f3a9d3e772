/*
 * Walks the caller's pairs in order and writes the value through the first whose key matches.
 */
#include "ProviderSettings.h"

#include <cstring>

bool ProviderSettings::assign(const char *key, const char *value, std::initializer_list<Setting> settings)
{
    for (const Setting &setting : settings)
        if (std::strcmp(key, setting.first) == 0) {
            *setting.second = value ? value : "";
            return true;
        }
    return false;
}
