#pragma once
// Texts that cross the plug-in contract are 8-bit C strings in the local encoding; null reads empty.
#include <QString>

inline QString pluginText(const char *text)
{
    return text ? QString::fromLocal8Bit(text) : QString();
}
