/*
 * Fills in a termios structure in memory and touches no device, so the caller has to apply the
 * result. makeSerialAttributes starts from raw mode, clears the flags it decides itself, then adds
 * speed, character size, parity, stop bits and flow control. The speed goes through
 * setSerialSpeed, which turns a plain rate into the platform's code by table.
 */
#include "SerialAttributes.h"

namespace {

struct RateCode
{
    unsigned rate;
    speed_t code;
};

const RateCode rateTable[] = {
    {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200}, {300, B300},
    {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400}, {4800, B4800}, {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
    {460800, B460800}, {500000, B500000}, {576000, B576000}, {921600, B921600},
    {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000}, {2000000, B2000000},
    {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

} // namespace

void setSerialSpeed(termios &attributes, unsigned rate)
{
    // The plain rate stands in until the table matches: 115200 becomes B115200, while 12345 stays
    // 12345.
    speed_t code = speed_t(rate);
    for (const RateCode &entry : rateTable)
        if (entry.rate == rate)
            code = entry.code;
    cfsetispeed(&attributes, code);
    cfsetospeed(&attributes, code);
}

void makeSerialAttributes(termios &attributes, unsigned baudRate, int dataBits, int parity,
                          int twoStopBits, int flowControl)
{
    // cfmakeraw alters flags already in the structure, so the caller must pass an initialised one.
    cfmakeraw(&attributes);
    attributes.c_iflag &= ~(INPCK | IXON | IXOFF);
    attributes.c_cflag &= ~(CRTSCTS | HUPCL | CSTOPB);
    // CREAD turns the receiver on; CLOCAL ignores the modem control lines, so a missing carrier
    // does not hold up the port.
    attributes.c_cflag |= CREAD | CLOCAL;
    // With VMIN and VTIME both zero a read returns at once with what has arrived, possibly
    // nothing. This must follow cfmakeraw, which in glibc stores 1 in VMIN.
    attributes.c_cc[VMIN] = 0;
    attributes.c_cc[VTIME] = 0;
    setSerialSpeed(attributes, baudRate);

    // The size is a field of several bits. Raw mode leaves CS8 there, so adding CS7 without
    // clearing first would still mean 8 bits.
    attributes.c_cflag &= ~CSIZE;
    switch (dataBits) {
    case 5: attributes.c_cflag |= CS5; break;
    case 6: attributes.c_cflag |= CS6; break;
    case 7: attributes.c_cflag |= CS7; break;
    default: attributes.c_cflag |= CS8; break;
    }

    switch (parity) {
    case 0: attributes.c_cflag &= ~(PARENB | PARODD); break;
    case 1: attributes.c_cflag = (attributes.c_cflag | PARENB) & ~PARODD; break;
    case 2: attributes.c_cflag |= PARENB | PARODD; break;
    default: break;
    }

    if (twoStopBits)
        attributes.c_cflag |= CSTOPB;

    switch (flowControl) {
    case 0:
        attributes.c_iflag &= ~(IXON | IXOFF | IXANY);
        attributes.c_cflag &= ~CRTSCTS;
        break;
    case 1:
        attributes.c_iflag |= IXON | IXOFF | IXANY;
        attributes.c_cflag &= ~CRTSCTS;
        break;
    case 2:
        attributes.c_iflag &= ~(IXON | IXOFF | IXANY);
        attributes.c_cflag |= CRTSCTS;
        break;
    default: break;
    }
}
