#pragma once
// A preprocessor document that drops its diagnostics, for files written for many variants at
// once, whose directives for the other variants are expected to fail.
#include "XMLPP2.h"

class SilentXMLPP2 : public XMLPP2
{
public:
    explicit SilentXMLPP2(SystemMacros *macroTable);
    ~SilentXMLPP2() override;

    void reportError(const QString &message) override;
};
