#pragma once
// The preprocessor document a CPU register description is read through: reading one reports no
// preprocessor warnings, as such files carry directives for many cores.
#include <base/xml/SilentXMLPP2.h>

class CPURegistersXMLPP2 : public SilentXMLPP2
{
public:
    using SilentXMLPP2::SilentXMLPP2;

    // The description at the path, macros expanded; null with "Failed to load " and the path in
    // error when it cannot be read. The caller owns what it gets.
    static XMLDocument *load(const QString &path, SystemMacros *macros, QString &error);
};
