#pragma once
// The preprocessor document a generic options file is read through. Such files are shared between
// toolchain variants and routinely carry directives for other variants, so its diagnostics are dropped.
#include <base/xml/SilentXMLPP2.h>

class GenericOptionsXMLPP2 : public SilentXMLPP2
{
public:
    using SilentXMLPP2::SilentXMLPP2;
};
