#pragma once
// The FT2232-based adapter models: each fixes its USB ids, its description, its default pin words
// and which optional options it has; some turn the open-drain choices into pin words at open.
#include "FTD2xxARMTargetInterface.h"

class OlimexARMUSBTargetInterface : public FTD2xxARMTargetInterface
{
public:
    OlimexARMUSBTargetInterface(const QString &productIds, const QString &name,
                                TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
    void applyPinOptions() override;
};

class OlimexARMUSBOCDTargetInterface : public OlimexARMUSBTargetInterface
{
public:
    OlimexARMUSBOCDTargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
};

class OlimexARMUSBTinyTargetInterface : public OlimexARMUSBTargetInterface
{
public:
    OlimexARMUSBTinyTargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
};

class AmontecJTAGkeyTargetInterface : public FTD2xxARMTargetInterface
{
public:
    AmontecJTAGkeyTargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
    void applyPinOptions() override;
};

class XverveSignalyzerHTargetInterface : public FTD2xxARMTargetInterface
{
public:
    XverveSignalyzerHTargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
    void applyPinOptions() override;
};

// The one model whose USB ids and pin words are shown and can be changed.
class GenericFT2232TargetInterface : public FTD2xxARMTargetInterface
{
public:
    GenericFT2232TargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
    void properties(std::vector<PropertyValue *> &list) override;
};
