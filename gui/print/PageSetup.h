#pragma once
// The page a printable is laid out on: paper size, orientation and margins, read from the
// printing settings, turned into the print context for a device, and printed to a printer.
#include "PrintContext.h"

#include <functional>

class QPrinter;
class QString;

struct PageSetup {
    int pageSize = 0;    // index into the paper size table
    int orientation = 0; // 0 portrait, 1 landscape
    int leftMargin = 15, rightMargin = 15, topMargin = 15, bottomMargin = 15; // millimetres

    // The "Environment/Printing/..." settings (the enumerations by their index); a setting without
    // a value keeps the default above.
    static PageSetup fromSettings();
    // The paper size and the orientation.
    void applyTo(QPrinter &printer) const;
    // The context for a device of the given resolution, painter and printable.
    PrintContext context(QPaintDevice *device, QPainter *painter, PrintInterface *printable) const;
    // Every page of the printable on the printer (a PDF file when the printer writes one), telling
    // the progress as "Printing...", "Printing (page n)..." and "Printed"; false when the printer
    // cannot be painted on. The page count is asked again before every page.
    bool print(PrintInterface *printable, QPrinter &printer,
               const std::function<void(const QString &)> &progress = {}) const;
};
