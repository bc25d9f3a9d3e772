#pragma once
// A USB device found by enumeration, as a plain record the data links reopen it from: its ids,
// strings and port path, and the description of its configurations for drivers that look for
// an interface or an endpoint.
#include <cstdint>
#include <string>
#include <vector>

struct USBEndpoint {
    int type = 0;  // bits 1-0 of bmAttributes: 0 control, 1 isochronous, 2 bulk, 3 interrupt
    uint8_t address = 0;  // bit 7 set for IN
    uint16_t maxPacketSize = 0;
};

struct USBInterface {
    std::vector<USBEndpoint> endpoints;  // of the first alternate setting
    uint8_t number = 0;
    uint8_t interfaceClass = 0;
    uint8_t subClass = 0;
    uint8_t protocol = 0;
    std::string name;
};

struct USBConfiguration {
    std::vector<USBInterface> interfaces;
};

struct USBDevice {
    enum USBDeviceClass : int { Ordinary = 0 };

    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::string serial;
    std::string manufacturer;
    std::string product;
    USBDeviceClass deviceClass = Ordinary;
    std::string portPath;  // two upper-case hex digits per port from the root hub

    // The configurations of the device now at portPath, in index order; empty when none is.
    std::vector<USBConfiguration> configurations() const;
};
