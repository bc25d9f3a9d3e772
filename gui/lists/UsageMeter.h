#pragma once
// The usage meter of memory-usage rows: a grey frame with open corners and coloured bands.
#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

struct UsageBand {
    double start;
    double size;
    QColor colour;
};

void paintUsageMeter(QPainter *p, int x, int y, int w, int h, int total, const std::vector<UsageBand> &bands);
// The share used of size as "30.1%": tenths of a percent, truncated.
QString usagePercentText(uint64_t used, uint64_t size);
