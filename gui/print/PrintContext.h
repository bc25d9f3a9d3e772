#pragma once
// The page description shared by printing, the print preview and every printable window.
class QPainter;
class QPaintDevice;
class PrintInterface;

struct PrintContext {
    int mode = 1;
    int paperWidth = 0;
    int paperHeight = 0;
    QPainter *painter = nullptr;
    QPaintDevice *device = nullptr;
    PrintInterface *printable = nullptr;
    // Printable area in millimetres, inclusive.
    int mmLeft = 0, mmTop = 0, mmRight = -1, mmBottom = 0;
    // Printable area in device pixels, inclusive.
    int deviceLeft = 0, deviceTop = 0, deviceRight = -1, deviceBottom = 0;
};
