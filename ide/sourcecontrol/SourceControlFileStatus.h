#pragma once
// What a provider's status answer says of one file; the provider clears and fills it, its texts
// stay the provider's own until its next call.

struct SourceControlStatusFlag
{
    enum : int {
        // Without it the file is not controlled and the other bits and texts mean nothing.
        StatusControlled = 0x01,
        StatusLocked = 0x02,
        StatusModified = 0x04,
        StatusUpdateAvailable = 0x08,
        StatusConflict = 0x10,
        StatusRemoved = 0x20,
        StatusAdded = 0x40,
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
