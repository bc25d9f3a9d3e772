#include "InternedString.h"

#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const unsigned bucketCount = 1024;
const int blockReserve = 4096;

// Fixed pseudo-random values that spread the texts over the buckets.
constexpr std::array<unsigned, 256> makeHashTable()
{
    std::array<unsigned, 256> table{};
    unsigned state = 0x7BE9C1BDu;
    for (unsigned &entry : table) {
        entry = state;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
    }
    return table;
}

constexpr std::array<unsigned, 256> hashTable = makeHashTable();

class InternTable
{
public:
    InternedString *intern(const char *text, int length)
    {
        unsigned hash = 0;
        for (int i = 0; i < length; ++i)
            hash = hashTable[static_cast<unsigned char>(text[i])] + 2 * hash;
        InternedString *&head = buckets[hash & (bucketCount - 1)];
        for (InternedString *entry = head; entry; entry = entry->next) {
            if (entry->length == length && std::memcmp(entry->text, text, length) == 0)
                return entry;
        }
        char *characters = store(length);
        std::memcpy(characters, text, length);
        characters[length] = '\0';
        head = new InternedString{hash, characters, length, head};
        return head;
    }

private:
    // Room for `length` characters and their terminating zero.
    char *store(int length)
    {
        const int size = length + 1;
        if (free <= size) {
            blocks.emplace_back(new char[length + blockReserve]);
            used = blocks.back().get();
            free = length + blockReserve;
        }
        char *result = used;
        used += size;
        free -= size;
        return result;
    }

    std::array<InternedString *, bucketCount> buckets{};
    std::vector<std::unique_ptr<char[]>> blocks;
    char *used = nullptr;
    int free = 0;
};

InternTable &table()
{
    // Never destroyed: entries stay valid for code that runs during exit.
    static InternTable *shared = new InternTable;
    return *shared;
}

char transformed(char c, int mode)
{
    switch (mode & 0xF) {
    case 0: c = static_cast<char>(std::toupper(static_cast<unsigned char>(c))); break;
    case 1: c = static_cast<char>(std::tolower(static_cast<unsigned char>(c))); break;
    default: break;
    }
    if ((mode & 0xF0) == 0x10 && c == '\\')
        return '/';
    if ((mode & 0xF0) == 0x20 && c == '/')
        return '\\';
    return c;
}

} // namespace

InternedString *internString(const char *text, int length, int mode)
{
    if (!text || length < 0)
        text = "", length = 0;
    if (mode == 2)
        return table().intern(text, length);
    std::string copy(text, static_cast<size_t>(length));
    for (char &c : copy)
        c = transformed(c, mode);
    return table().intern(copy.data(), length);
}

InternedString *internCString(const char *text, int mode)
{
    return internString(text, text ? static_cast<int>(std::strlen(text)) : 0, mode);
}

InternedString *internStdString(const std::string &text, int mode)
{
    return internCString(text.c_str(), mode);
}

InternedString *internNumber(long value)
{
    return internStdString(std::to_string(value), 2);
}

std::string formatInternedPair(const std::pair<long, InternedString *> &pair)
{
    return std::string(pair.second->text, pair.second->length) + "(" + std::to_string(pair.first) + ")";
}
