#pragma once
// What the ARM build says when the installation has no Clang this host can run.
#include <QString>

inline QString clangUnsupportedMessage()
{
    return QStringLiteral("Clang is not supported on this OS version");
}
