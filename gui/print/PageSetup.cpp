#include "PageSetup.h"

#include "PaperSizes.h"
#include "PrintInterface.h"

#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {

void readSetting(const char *name, int &value)
{
    PropertyClass setting(QStringLiteral("Environment/Printing/%1").arg(QLatin1String(name)), PropertyType::String,
                          QStringLiteral("(Internal)"), QStringLiteral("(Internal)"), QString(), QString(), QString(),
                          0);
    EnvironmentPropertyValue stored(&setting, 1);
    bool ok = false;
    const int number = stored.value().toInt(&ok);
    if (ok)
        value = number;
}

} // namespace

PageSetup PageSetup::fromSettings()
{
    PageSetup setup;
    readSetting("Page Size", setup.pageSize);
    readSetting("Orientation", setup.orientation);
    readSetting("Left Margin", setup.leftMargin);
    readSetting("Right Margin", setup.rightMargin);
    readSetting("Top Margin", setup.topMargin);
    readSetting("Bottom Margin", setup.bottomMargin);
    return setup;
}

PrintContext PageSetup::context(QPaintDevice *device, QPainter *painter, PrintInterface *printable) const
{
    PrintContext c;
    QSize paper = paperSizeMillimetres(pageSize);
    if (orientation == 1)
        paper.transpose();
    c.paperWidth = paper.width();
    c.paperHeight = paper.height();
    c.painter = painter;
    c.device = device;
    c.printable = printable;
    c.mmLeft = leftMargin;
    c.mmTop = topMargin;
    const int mmWidth = c.paperWidth - leftMargin - rightMargin;
    const int mmHeight = c.paperHeight - topMargin - bottomMargin;
    c.mmRight = c.mmLeft + mmWidth - 1;
    c.mmBottom = c.mmTop + mmHeight - 1;
    const double dpiX = device ? device->logicalDpiX() : 72;
    const double dpiY = device ? device->logicalDpiY() : 72;
    c.deviceLeft = int(leftMargin * dpiX / 25.4);
    c.deviceTop = int(topMargin * dpiY / 25.4);
    c.deviceRight = c.deviceLeft + int(mmWidth * dpiX / 25.4) - 1;
    c.deviceBottom = c.deviceTop + int(mmHeight * dpiY / 25.4) - 1;
    return c;
}

bool PageSetup::print(PrintInterface *printable, QPrinter &printer) const
{
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(pageSize >= 0 && pageSize < PaperSizeCount ? QPageSize::PageSizeId(pageSize)
                                                                             : QPageSize::A4));
    printer.setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const PrintContext c = context(&printer, &painter, printable);
    printable->prepare(c);
    printable->setPageLayout(c);
    const int pages = printable->pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        painter.save();
        painter.translate(c.deviceLeft, c.deviceTop);
        printable->printPage(page);
        painter.restore();
    }
    printable->finish();
    return painter.end();
}
