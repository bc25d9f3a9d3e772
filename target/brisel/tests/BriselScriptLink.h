#pragma once
// A data link that plays a script for the Brisel protocol's tests: it keeps every write call's
// bytes apart and every read's length, and answers reads from queued reply bytes. The expected
// bytes of each test come from the probe's framing tables, not from the host code.
#include "ARMDBrisel.h"
#include "HDataLink.h"
#include "HException.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes le(uint32_t value, int width = 4)
{
    Bytes bytes;
    for (int i = 0; i < width; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The message of the HException that the operation throws.
inline std::string failure(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const HException &e) {
        return e.message;
    }
    return "no exception";
}

// What the link saw; it outlives the link, which the record deletes.
struct BriselScript {
    std::vector<Bytes> writes;
    std::vector<int> reads;
    std::deque<uint8_t> replies;
    bool unplugged = false;
    bool deleted = false;

    void reply(const Bytes &bytes) { replies.insert(replies.end(), bytes.begin(), bytes.end()); }
    // The writes from the given one on, and forget them.
    std::vector<Bytes> take()
    {
        std::vector<Bytes> all = std::move(writes);
        writes.clear();
        reads.clear();
        return all;
    }
};

class BriselScriptLink : public HDataLink
{
public:
    explicit BriselScriptLink(std::shared_ptr<BriselScript> script) : script(std::move(script)) {}
    ~BriselScriptLink() override { script->deleted = true; }

    int read(unsigned char *buffer, int count) override
    {
        script->reads.push_back(count);
        if (script->unplugged)
            return -1;
        const int n = std::min(count, int(script->replies.size()));
        std::copy(script->replies.begin(), script->replies.begin() + n, buffer);
        script->replies.erase(script->replies.begin(), script->replies.begin() + n);
        return n;
    }
    int write(const unsigned char *buffer, int count) override
    {
        if (script->unplugged)
            return -1;
        script->writes.emplace_back(buffer, buffer + count);
        return count;
    }

private:
    std::shared_ptr<BriselScript> script;
};

// A Brisel record on a script link whose firmware answers are already known.
struct ScriptedBrisel {
    explicit ScriptedBrisel(int major = 3, int minor = 3, uint32_t capabilities = 0x7800007F)
    {
        ARMD_initBrisel(&record);
        record.link = new BriselScriptLink(script);
        setFirmware(major, minor, capabilities);
    }
    ~ScriptedBrisel() { record.ARMD_close(&record); }
    void setFirmware(int major, int minor, uint32_t capabilities = 0x7800007F)
    {
        ARMDBriselState &state = ARMD_briselState(&record);
        state.briselFirmwareInfo.known = state.briselCapabilities.known = true;
        state.briselFirmwareInfo.major = unsigned(major);
        state.briselFirmwareInfo.minor = unsigned(minor);
        state.briselCapabilities.mask = capabilities;
    }

    std::shared_ptr<BriselScript> script = std::make_shared<BriselScript>();
    ARMDRecord record{};
};
