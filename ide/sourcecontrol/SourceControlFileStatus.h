#pragma once
// What a provider's status answer says of one file; the provider clears and fills it, its texts
// stay the provider's own until its next call.

struct SourceControlStatusFlag
{
    enum : int {
        Controlled = 0x01,
        Locked = 0x02,
        Modified = 0x04,
        UpdateAvailable = 0x08,
        Conflicted = 0x10,
        Removed = 0x20,
        Added = 0x40,
    };
};

struct SourceControlFileStatus
{
    int flags;
    const char *statusText;
    const char *localRevision;
    const char *remoteRevision;
    const char *lastAuthor;
};
