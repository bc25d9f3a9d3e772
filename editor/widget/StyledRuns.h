#pragma once
// The runs of a parser-styled line: stretches of one style, as painting and printing draw them.
#include <QString>
#include <QVector>

struct StyledRun {
    int start = 0;  // display column
    int length = 0; // characters
    int style = 0;
    int attributes = 0;
};

// The text of every run is gathered into `text`; a style number of 74 or more keeps the style.
QVector<StyledRun> splitRuns(const ushort *styled, QString &text);
