#pragma once
// The preprocessor document a generic options file is read through. Such files are shared between
// toolchain variants and routinely carry directives for other variants, so its diagnostics are dropped.
#include <base/xml/XMLPP2.h>

class GenericOptionsXMLPP2 : public XMLPP2
{
public:
    explicit GenericOptionsXMLPP2(SystemMacros *macroTable);
    ~GenericOptionsXMLPP2() override;

    void reportError(const QString &message) override;
};
