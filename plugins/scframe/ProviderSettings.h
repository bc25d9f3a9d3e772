#pragma once
// A provider's settings as the host hands them over: each key compared as a whole with the
// provider's own, a null value counting as empty.
#include <initializer_list>
#include <string>
#include <utility>

class ProviderSettings
{
public:
    using Setting = std::pair<const char *, std::string *>;
    // Stores the value into the text of the matching key; false for a key that is none of them.
    static bool assign(const char *key, const char *value, std::initializer_list<Setting> settings);
};
