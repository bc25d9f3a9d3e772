#pragma once
// The installer file's trailer and stub stream: the bzip2 stream at the end of the file that holds
// the setup program and its libraries as a tree of entries.
#include <bzlib.h>

#include <cstdint>
#include <cstdio>

struct InstallerHeader
{
    uint16_t flags = 0; // bit 0: needs the super-user; bit 2: post-extraction commands
    uint32_t payloadSize = 0;
    uint16_t commandLength = 0;
};

enum InstallerHeaderFlags : uint16_t { NeedsSuperUser = 1, ExtractCommands = 4 };

struct InstallerStream
{
    FILE *file = nullptr;
    BZFILE *reader = nullptr;
    InstallerHeader header;
    char command[256] = {};
    uint32_t streamOffset = 0;
    uint32_t entryAreaSize = 0;

    void closeReader();
    void close();
};

// Checks the trailer's sizes against the file before anything is read through them.
InstallerStream openInstallerStream(const char *installerPath);

// Unpacks one list of entries into the current directory, directories recursively (at most 64
// deep); a name that is not one plain path component is refused before anything is written for it.
void extractEntries(BZFILE *reader, uint32_t total);

// The entry-area bytes consumed so far, and the files written (later: removed).
uint32_t &streamPosition();
uint64_t &fileCounter();
