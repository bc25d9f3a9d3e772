/*
 * Fixes the USB ids, pin words and option flags that each adapter model passes to the
 * FTD2xxARMTargetInterface constructor. Models with open-drain options override applyPinOptions,
 * which reads those options and writes the result back into the target's own properties, so a
 * repeated run gives the same words. The generic model has no such step and extends the property
 * listing instead.
 */
#include "FTD2xxAdapterModels.h"

#include "target/core/TargetInterfacePropertyValue.h"

namespace {

using Pins = FTD2xxARMTargetInterface::PinDefaults;

// The pin choice an open-drain option makes: the bit it sets in outputValue and the mask it gives.
struct DrainPins {
    uint16_t openDrain, pushPull;
};

} // namespace

// Both Olimex models and the JTAGkey drive nTRST the same way.
static const DrainPins olimexTrst{0x0400, 0x0100};

// Rewrites outputValue and the signal's mask for its open-drain option.
static void applyDrain(FTD2xxARMTargetInterface &target, FTD2xxARMTargetInterface::Property option,
                       FTD2xxARMTargetInterface::Property mask, const DrainPins &pins)
{
    const bool openDrain = target.value(option)->boolValue();
    const uint16_t set = openDrain ? pins.openDrain : pins.pushPull;
    // Clearing the other choice's bit keeps exactly one of the two set, even when the option has
    // changed since the last run. With olimexTrst and an outputValue of 0x0408, open drain leaves
    // 0x0408, while push-pull clears 0x0400 and sets 0x0100, giving 0x0108.
    const uint16_t clear = openDrain ? pins.pushPull : pins.openDrain;
    TargetInterfacePropertyValue *output = target.value(FTD2xxARMTargetInterface::outputValue);
    output->setValue(int((uint16_t(output->intValue()) & ~clear) | set));
    target.value(mask)->setValue(int(set));
}

// The Olimex models differ only in product ids and name; the pin words and the nTRST option are
// common to both. The name goes to the base twice, as third and as last argument.
OlimexARMUSBTargetInterface::OlimexARMUSBTargetInterface(const QString &productIds, const QString &name,
                                                         TargetInterfaceHelperFunctions *helperFunctions,
                                                         bool cortexMOnly)
    : FTD2xxARMTargetInterface("0x15BA", productIds, name,
                               Pins{0x0408, 0x0F1B, 0x0400, 0, 0x0200, 0x0200, 0, 0, 0, 0, 0, 0, 0x0800, 0x0800, 0,
                                    0x0200},
                               HasTrstOpenDrain, helperFunctions, cortexMOnly, name)
{
}

void OlimexARMUSBTargetInterface::applyPinOptions()
{
    applyDrain(*this, trstOpenDrain, trstMask, olimexTrst);
}

OlimexARMUSBOCDTargetInterface::OlimexARMUSBOCDTargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                               bool cortexMOnly)
    : OlimexARMUSBTargetInterface("0x0003;0x002B", "Olimex ARM-USB-OCD", helperFunctions, cortexMOnly)
{
}

OlimexARMUSBTinyTargetInterface::OlimexARMUSBTinyTargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                                 bool cortexMOnly)
    : OlimexARMUSBTargetInterface("0x0004;0x002A", "Olimex ARM-USB-TINY", helperFunctions, cortexMOnly)
{
}

AmontecJTAGkeyTargetInterface::AmontecJTAGkeyTargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                             bool cortexMOnly)
    : FTD2xxARMTargetInterface("0x0403", "0xCFF8", "Amontec JTAGkey",
                               Pins{0x0C08, 0x0F1B, 0, 0, 0, 0, 0, 0, 0, 0, 0x1000, 0, 0x2000, 0, 0x0010, 0x0010},
                               HasSrstOpenDrain | HasTrstOpenDrain, helperFunctions, cortexMOnly, "Amontec JTAGkey")
{
}

void AmontecJTAGkeyTargetInterface::applyPinOptions()
{
    applyDrain(*this, trstOpenDrain, trstMask, olimexTrst);
    // Works on bits 0x0A00 while nTRST uses 0x0500, so this call keeps the first one's result:
    // with both options off, 0x0C08 becomes 0x0908 and then 0x0308.
    applyDrain(*this, srstOpenDrain, srstMask, DrainPins{0x0800, 0x0200});
}

XverveSignalyzerHTargetInterface::XverveSignalyzerHTargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                                   bool cortexMOnly)
    : FTD2xxARMTargetInterface("0x0403", "0xBCA2", "Xverve Signalyzer H",
                               Pins{0x0008, 0x1F0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                               HasSrstOpenDrain | HasTrstOpenDrain | HasChannel, helperFunctions, cortexMOnly,
                               "Xverve Signalyzer H")
{
}

void XverveSignalyzerHTargetInterface::applyPinOptions()
{
    // The two pairs share no bit, so the order of the calls does not matter: with both options on,
    // 0x0008 becomes 0x0408 and then 0x1408.
    applyDrain(*this, trstOpenDrain, trstMask, DrainPins{0x0400, 0x0200});
    applyDrain(*this, srstOpenDrain, srstMask, DrainPins{0x1000, 0x0800});
}

GenericFT2232TargetInterface::GenericFT2232TargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                           bool cortexMOnly)
    : FTD2xxARMTargetInterface("0x0403", "0x6001;0x6010;0x6011;0x6014", QString(),
                               Pins{0x0C08, 0x0F1B, 0x0400, 0, 0x0200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, HasChannel,
                               helperFunctions, cortexMOnly, "Generic FT2232 Device")
{
}

void GenericFT2232TargetInterface::properties(std::vector<PropertyValue *> &list)
{
    // Relies on the declaration order of Property: whatever lies between usbVid and
    // disconnectedOutputDirection is listed, and the values in between must have no gaps. These
    // entries come before those the base class adds.
    for (int property = usbVid; property <= disconnectedOutputDirection; ++property)
        list.push_back(value(Property(property)));
    FTD2xxARMTargetInterface::properties(list);
}
