#pragma once
// MD5 digest of a byte stream, given out as its usual 32-character hexadecimal text.
#include <cstddef>

struct MD5Context;

class MD5Sum
{
public:
    MD5Sum();
    MD5Sum(const void *bytes, size_t count);
    MD5Sum(const MD5Sum &) = delete;
    MD5Sum &operator=(const MD5Sum &) = delete;
    virtual ~MD5Sum();

    void update(const void *bytes, size_t count);
    // Finishes the digest on the first call; the text is NUL-terminated and owned by this object.
    const char *hexDigest();

private:
    MD5Context *context;
};
