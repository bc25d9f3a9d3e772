#pragma once
// Turning the serial link's line settings into terminal attributes, kept apart from the
// device so that settings a pseudo-terminal would ignore can still be checked.
#include <termios.h>

// Sets the speed of both directions; a rate without a speed code of its own goes to the
// platform as it is, so where the platform rejects it the previous speed stays.
void setSerialSpeed(termios &attributes, unsigned baudRate);

// Raw, non-blocking-read attributes with the given speed, character size (5 to 7, else 8),
// parity (0 none, 1 even, 2 odd), stop bits and flow control (0 none, 1 XON/XOFF,
// 2 RTS/CTS); other parity and flow codes leave raw mode's setting.
void makeSerialAttributes(termios &attributes, unsigned baudRate, int dataBits, int parity,
                          int twoStopBits, int flowControl);
