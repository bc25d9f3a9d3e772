#pragma once
// The settings the frame buffer window keeps for one debugged program, as the session stores them.
#include <QString>

struct FrameBufferWindowState
{
    QString name;
    QString addressText;
    QString addressSpace;
    int width = 0;
    int height = 0;
    int format = 0;
    double scaleFactor = 1.0;
    bool accessByDisplayWidth = false;
    bool keepAspectRatio = false;
    bool zoomToFitWindow = false;
    bool showGrid = false;
    int autoEvaluate = 0;
    int refreshPeriod = 0;
};
