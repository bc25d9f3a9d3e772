// The four model preparations: protocol, model operations, link and time-outs.
#include "ARMDBriselModels.h"
#include "ARMDBriselOperations.h"

#include "HException.h"
#include "USBFtd2xxDataLink.h"
#include "UsbBriselDataLink.h"

using namespace ARMDBriselOperations;
using namespace ARMDBriselModels;

namespace {

// The steps every preparation shares; makeLink makes the model's link and sets its time-outs.
template <typename MakeLink>
void prepare(R *r, int (*setClock)(R *, unsigned), MakeLink makeLink)
{
    ARMD_initBrisel(r);
    // A link left from an earlier preparation would keep the device claimed.
    dropLink(r);
    r->ARMD_setClockFrequency = setClock;
    try {
        makeLink();
    } catch (const HException &) {
        dropLink(r);
        throw;
    }
}

// The libusb link of the probe, with its read and write time-outs.
void libusbLink(R *r, const USBDevice &device)
{
    r->link = UsbBriselDataLink::create(device);
    r->link->setTimeout(10000);
}

} // namespace

void ARMD_initBriselQuazzo(ARMDRecord *record, const USBDevice &device)
{
    prepare(record, quazzoSetClockFrequency, [&] {
        record->link = new USBFtd2xxDataLink(device, -1);
        record->link->primaryTimeout = record->link->secondaryTimeout = 10000;
    });
}

void ARMD_initBriselMyrel(ARMDRecord *record, const USBDevice &device)
{
    prepare(record, myrelSetClockFrequency, [&] { libusbLink(record, device); });
}

void ARMD_initBriselBlorva(ARMDRecord *record, const USBDevice &device)
{
    prepare(record, blorvaSetClockFrequency, [&] { libusbLink(record, device); });
}

void ARMD_initBriselTremmik(ARMDRecord *record, const USBDevice &device)
{
    prepare(record, tremmikSetClockFrequency, [&] {
        record->ARMD_open = tremmikOpen;
        record->ARMD_getTargetVoltage = tremmikGetTargetVoltage;
        libusbLink(record, device);
    });
}
