#include "PaperSizes.h"

#include <QPageSize>

namespace {

const struct {
    const char *name;
    int width, height;
} paperSizes[PaperSizeCount] = {
    {"A4", 595, 842},           {"B5 (JIS)", 499, 709},      {"Letter", 612, 792},     {"Legal", 612, 1008},
    {"Executive", 540, 720},    {"A0", 2384, 3370},          {"A1", 1684, 2384},       {"A2", 1191, 1684},
    {"A3", 842, 1191},          {"A5", 420, 595},            {"A6", 298, 420},         {"A7", 210, 298},
    {"A8", 147, 210},           {"A9", 105, 147},            {"B0", 2835, 4008},       {"B1", 2004, 2835},
    {"B10", 88, 125},           {"B2", 1417, 2004},          {"B3", 1001, 1417},       {"B4", 709, 1001},
    {"B6", 354, 499},           {"B7", 249, 354},            {"B8", 176, 249},         {"B9", 125, 176},
    {"Envelope C5", 462, 649},  {"Envelope #10", 298, 683},  {"Envelope DL", 312, 624}, {"Folio", 595, 935},
    {"Ledger", 1225, 791},      {"Tabloid", 791, 1225},
};

const char *const paperSources[PaperSourceCount] = {
    "Only One", "Lower",   "Middle",       "Manual",      "Envelope",       "Envelope (Manual)", "Automatically Select",
    "Tractor",  "Small Format", "Large format", "Large Capacity", "Cassette", "Form Source"};

} // namespace

QString paperSizeNames(int index)
{
    if (index >= 0 && index < PaperSizeCount)
        return QString::fromLatin1(paperSizes[index].name);
    return QString::fromLatin1(index == CustomPaperSize ? "Custom" : "Unknown");
}

QString paperSourceNames(int index)
{
    return QString::fromLatin1(index >= 0 && index < PaperSourceCount ? paperSources[index] : "Unknown");
}

QSize paperSizePoints(int index)
{
    return index >= 0 && index < PaperSizeCount ? QSize(paperSizes[index].width, paperSizes[index].height) : QSize();
}

QSize paperSizeMillimetres(int index)
{
    // The printer's page size numbers are those of the page size table.
    const auto id = index >= 0 && index < PaperSizeCount ? QPageSize::PageSizeId(index) : QPageSize::A4;
    const QSizeF size = QPageSize::size(id, QPageSize::Millimeter);
    return QSize(qRound(size.width()), qRound(size.height()));
}
