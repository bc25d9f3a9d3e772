#include "PageSetup.h"

#include "PaperSizes.h"
#include "PrintInterface.h"

#include <gui/actions/GuiSettings.h>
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
    const QString key = QStringLiteral("Environment/Printing/%1").arg(QLatin1String(name));
    // The defined setting knows its enumeration: a name missing from it counts as the first.
    if (const EnvironmentPropertyValue *defined = environmentSetting(key)) {
        value = defined->intValue();
        return;
    }
    PropertyClass setting(key, PropertyType::String,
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

void PageSetup::applyTo(QPrinter &printer) const
{
    printer.setPageSize(QPageSize(pageSize >= 0 && pageSize < PaperSizeCount ? QPageSize::PageSizeId(pageSize)
                                                                             : QPageSize::A4));
    printer.setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PageSetup::print(PrintInterface *printable, QPrinter &printer,
                      const std::function<void(const QString &)> &progress) const
{
    const auto tell = [&](const QString &text) {
        if (progress)
            progress(text);
    };
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The producer sets its fonts before the device and the areas are known.
    PrintContext c = context(nullptr, &painter, printable);
    c.device = nullptr;
    c.mmLeft = c.mmTop = c.deviceLeft = c.deviceTop = 0;
    c.mmRight = c.mmBottom = c.deviceRight = c.deviceBottom = -1;
    printable->prepare(c);
    c = context(&printer, &painter, printable);
    printable->setPageLayout(c);
    tell(QStringLiteral("Printing..."));
    for (int page = 0; page < printable->pageCount(); ++page) {
        tell(QStringLiteral("Printing (page %1)...").arg(page + 1));
        painter.save();
        painter.translate(c.deviceLeft, c.deviceTop);
        printable->printPage(page);
        if (page < printable->pageCount() - 1)
            printer.newPage();
        painter.restore();
    }
    const bool ended = painter.end();
    tell(QStringLiteral("Printed"));
    return ended;
}
