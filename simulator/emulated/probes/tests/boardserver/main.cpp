// An emulated AN385-like board behind an emulated Kestrix probe, ST-LINK, USB probe (CMSIS-DAP
// v2, the maker's, an FT2232H), HID probe (CMSIS-DAP v1) or 20-pin wiggler on "/dev/parport0", in
// a process of its own, for running the command-line tools through those probes' test libraries
// (the USB and HID libraries' for the USB and HID probes, the preloaded parallel-port library for
// the wiggler): the library in the tool forwards to this server over loopback TCP. The ST-LINK
// board carries an STM32F4 identity in its DBGMCU block. Arguments: "kestrix", "stlink",
// "cmsisdap", "cmsisdaphid", "brisel", "ftdi" or "wiggler", then the
// time limit in seconds, then optionally "pull=UNITS" to pull the cable after so many link
// requests, "die=ADDRESS" to end the server as a killed probe process does once a download has
// written there, and "nohalt".
#include "BoardServer.h"
#include "EmulatedBriselProbe.h"
#include "EmulatedCmsisDapBulk.h"
#include "EmulatedCmsisDapHid.h"
#include "EmulatedFtdiMpsse.h"
#include "EmulatedHidHost.h"
#include "EmulatedKestrixProbe.h"
#include "EmulatedStLink.h"
#include "EmulatedUsbHost.h"
#include "EmulatedWiggler.h"
#include "HidHostForwarding.h"
#include "HidHostService.h"
#include "HidProbeListing.h"
#include "KestrixBoardForwarding.h"
#include "ParallelPortService.h"
#include "StLinkDriverForwarding.h"
#include "UsbHostService.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" void STLinkDriver_UseHost(UsbHost *usbHost);

int main(int argc, char **argv)
{
    const bool stlink = argc > 1 && std::strcmp(argv[1], "stlink") == 0;
    const std::string kind = argc > 1 ? argv[1] : "";
    const bool overUsb = kind == "cmsisdap" || kind == "brisel" || kind == "ftdi";
    if (argc < 2 || (!stlink && !overUsb && kind != "kestrix" && kind != "wiggler" && kind != "cmsisdaphid"))
        return 2;
    const int limitSeconds = argc > 2 ? std::atoi(argv[2]) : 120;
    EmulatedBoard board(exampleBoardModel(), EmulatedBoard::Wiring());
    SharedBoard shared(board);
    applyFaultArguments(shared, argc, argv);
    if (stlink) {
        board.core().memory().addRegion(0xE0042000, 0x1000);
        board.core().memory().writeWord(0xE0042000, 0x10016413);
        EmulatedUsbHost usb;
        EmulatedStLink probe(board);
        probe.setSwoSource([&board] { return board.core().takeSwo(); });
        usb.attach(probe);
        STLinkDriver_UseHost(&usb);
        StLinkDriverService service;
        int status;
        {
            BoardLinkServer server(shared, [&service](BoardMessage &request) { return service.answer(request); });
            status = serveBoard(shared, server.port(), limitSeconds);
        }
        // The driver lets go of the probes before they go.
        STLinkDriver_UseHost(nullptr);
        return status;
    }
    if (overUsb) {
        EmulatedUsbHost usb;
        std::unique_ptr<EmulatedUsbDevice> probe;
        if (kind == "cmsisdap")
            probe = std::make_unique<EmulatedCmsisDapBulk>(board);
        else if (kind == "brisel")
            probe = std::make_unique<EmulatedBriselProbe>(board);
        else
            probe = std::make_unique<EmulatedFtdiMpsse>(&board, nullptr, MpsseEngine::Wiring::genericFt2232Cable());
        usb.attach(*probe);
        UsbHostService service;
        BoardLinkServer server(shared, [&service](BoardMessage &request) { return service.answer(request); });
        return serveBoard(shared, server.port(), limitSeconds);
    }
    if (kind == "cmsisdaphid") {
        EmulatedHidHost hid;
        EmulatedCmsisDapHid probe(board);
        hid.attach(probe);
        EmulatedUsbHost usb;
        HidProbeListing listing(probe.info(), EmulatedCmsisDapHid::defaultSettings().serial);
        usb.attach(listing);
        UsbHostService usbService;
        HidHostService hidService;
        BoardLinkServer server(shared, [&](BoardMessage &request) {
            BoardMessage copy(request.bytes());
            return copy.get() >> 24 == HidHostForwarding::Enumerate >> 24 ? hidService.answer(request)
                                                                           : usbService.answer(request);
        });
        return serveBoard(shared, server.port(), limitSeconds);
    }
    if (kind == "wiggler") {
        EmulatedWiggler cable(board, false);
        ParallelPortService service;
        // The cable's pin writes come by the thousand: the core runs a little between them.
        BoardLinkServer server(shared, [&service](BoardMessage &request) { return service.answer(request); }, 20);
        return serveBoard(shared, server.port(), limitSeconds, 200);
    }
    EmulatedKestrixProbe probe(board);
    BoardLinkServer server(shared, [&probe](BoardMessage &request) { return answerKestrixRequest(probe, request); });
    return serveBoard(shared, server.port(), limitSeconds);
}
