#pragma once
// The identifiers of the IDE's application-wide commands with how each is made: its kind and its
// image (one of the icon set, or one drawn for it, shared by the actions that name the same one).

struct ApplicationActionEntry {
    const char *name;
    // ' ' plain, 'T' toggle, 'D' deferred, 'P' over a setting, 'G' in an exclusive group,
    // 'A' an argument slot, 'C' only with crash tests on, 'R' followed by the source-control family.
    char kind;
    const char *iconName;
    const char *ownImage;
};

extern const ApplicationActionEntry applicationActionTable[];
extern const int applicationActionCount;
