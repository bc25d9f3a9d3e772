#pragma once
// Describes one built-in member before its function object is made.
#include <cstdint>

struct ESName;

struct ESMemberDescriptor
{
    ESName *name = nullptr;
    ESName *qualifiedName = nullptr;
    int32_t length = 0;
    int32_t memberId = 0;
    uint8_t constructorFlag = 0;
    const char *help = nullptr; // not owned
};

void esDefineBuiltinMember(ESMemberDescriptor *descriptor, const char *name, const char *qualifiedName,
                           int length, int constructorFlag, int memberId, const char *help);
