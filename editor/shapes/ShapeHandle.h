#pragma once
// A grip of a shape that a view draws and lets the user drag: where it is and what kind it is.
// A kind mask has bit (1 << kind) set for each kind it holds.
#include <QPoint>

struct ShapeHandle {
    enum Kind {
        HandleTop,
        HandleBottom,
        HandleLeft,
        HandleRight,
        HandleTopLeft,
        HandleTopRight,
        HandleBottomLeft,
        HandleBottomRight,
        HandleParameter,
        HandleEndPoint,
        HandleControlPoint,
        HandleConnector,
        HandleNone,
    };
    static constexpr unsigned ConnectorMask = 1u << HandleConnector;

    QPoint position;
    int kind = HandleNone;
};
