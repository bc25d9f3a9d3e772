// The main window's printing commands: page set-up, print preview and print of what the user looks at.
#include "CorvelWindow.h"

#include <gui/actions/GuiSettings.h>
#include <gui/print/PageSetup.h>
#include <gui/print/PrintInterface.h>
#include <gui/print/PrintPreviewDialog.h>
#include <gui/print/QPageSetupDialog.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>

#include <memory>

namespace {
// The six page settings, in the order the page set-up reads and writes them.
const char *const kPageSettings[] = {"Environment/Printing/Left Margin",  "Environment/Printing/Right Margin",
                                     "Environment/Printing/Top Margin",   "Environment/Printing/Bottom Margin",
                                     "Environment/Printing/Orientation", "Environment/Printing/Page Size"};

// The index is a position in kPageSettings and must be 0 to 5, as it is not checked. A setting
// that does not exist reads as 0.
int pageSetting(int index)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(kPageSettings[index]));
    return value ? value->intValue() : 0;
}

// Web views come from the web toolkit, which this layer does not link: they are found by class
// name and print through their print(QPrinter *) slot.
bool isWebView(const QWidget *widget)
{
    // The test goes through the meta-object, so it also holds for classes derived from the named
    // one.
    return widget->inherits("QWebView");
}

// The direct connection runs the slot before this returns, so the printer need only live as long
// as the call. A view without such a slot prints nothing.
void printWebView(QWidget *view, QPrinter *printer)
{
    QMetaObject::invokeMethod(view, "print", Qt::DirectConnection, Q_ARG(QPrinter *, printer));
}

// Each call reads the page settings again, so a printer reflects the latest page set-up. The
// caller owns it.
std::unique_ptr<QPrinter> settingsPrinter(QPrinter::PrinterMode mode)
{
    auto printer = std::make_unique<QPrinter>(mode);
    PageSetup::fromSettings().applyTo(*printer);
    return printer;
}
} // namespace

// Walks from the focused widget up through its parents and takes the nearest one that can print,
// so at most one of the two results is set. The fallback is tried only when that finds nothing,
// and only as a PrintInterface; it may be null. Both results null means there is nothing to print.
void CorvelWindow::findPrintTarget(QWidget *focus, QWidget *fallback, QWidget *&webView, PrintInterface *&producer)
{
    webView = nullptr;
    producer = nullptr;
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        // The web view test comes first, so a widget that passed both would be printed as a web
        // view.
        if (isWebView(widget)) {
            webView = widget;
            return;
        }
        if ((producer = dynamic_cast<PrintInterface *>(widget)))
            return;
    }
    producer = dynamic_cast<PrintInterface *>(fallback);
}

void CorvelWindow::pageSetup()
{
    Corvel::QPageSetupDialog dialog(this, "page setup");
    dialog.setLeftMargin(pageSetting(0));
    dialog.setRightMargin(pageSetting(1));
    dialog.setTopMargin(pageSetting(2));
    dialog.setBottomMargin(pageSetting(3));
    // The last two settings hold the numeric values of the printer's enums. A missing one reads as
    // 0, which is portrait for the orientation and A4 for the page size.
    dialog.setOrientation(QPrinter::Orientation(pageSetting(4)));
    dialog.setPageSize(QPrinter::PageSize(pageSetting(5)));
    // Asking for no size makes the dialog shrink to the smallest its layout allows; pending events
    // are handled before it opens.
    dialog.resize(0, 0);
    QApplication::processEvents();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The values must stand in the order of kPageSettings, because the loop pairs them by index:
    // values[4], the orientation, goes to "Environment/Printing/Orientation". Nothing is written
    // if the dialog is cancelled.
    const int values[] = {dialog.leftMargin(),  dialog.rightMargin(), dialog.topMargin(),
                          dialog.bottomMargin(), dialog.orientation(), dialog.pageSize()};
    for (int i = 0; i < 6; ++i)
        if (EnvironmentPropertyValue *setting = environmentSetting(QLatin1String(kPageSettings[i])))
            setting->setValue(values[i]);
}

void CorvelWindow::printPreview()
{
    QWidget *webView = nullptr;
    PrintInterface *producer = nullptr;
    findPrintTarget(QApplication::focusWidget(), currentWindow(false), webView, producer);
    if (webView) {
        std::unique_ptr<QPrinter> printer = settingsPrinter(QPrinter::ScreenResolution);
        QPrintPreviewDialog dialog(printer.get(), this);
        // The title shows the last part of the address's path, so a page at /help/start.htm gives
        // "Print Preview: start.htm".
        dialog.setWindowTitle(QStringLiteral("Print Preview: ") +
                              QFileInfo(webView->property("url").toUrl().path()).fileName());
        // The preview has no content of its own: each time it asks for a repaint, the view prints
        // itself onto the preview's printer.
        connect(&dialog, SIGNAL(paintRequested(QPrinter *)), webView, SLOT(print(QPrinter *)));
        if (dialog.exec() == QDialog::Accepted)
            printWebView(webView, printer.get());
        return;
    }
    if (!producer)
        return;
    // Widgets that implement PrintInterface get the program's own preview dialog, which is handed
    // no printer here.
    PrintPreviewDialog dialog(producer, this);
    dialog.exec();
}

void CorvelWindow::print()
{
    QWidget *webView = nullptr;
    PrintInterface *producer = nullptr;
    findPrintTarget(QApplication::focusWidget(), currentWindow(false), webView, producer);
    // Leaves before the dialog opens, so the user is never asked to choose a printer for nothing.
    if (!webView && !producer)
        return;
    // The resolution depends on the target, which is why the target is looked up before the
    // printer is made.
    std::unique_ptr<QPrinter> printer =
        settingsPrinter(webView ? QPrinter::ScreenResolution : QPrinter::HighResolution);
    // Pages lay out their own margins on the whole sheet; a web page keeps the printer's margins.
    printer->setFullPage(!webView);
    QPrintDialog dialog(printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (webView) {
        printWebView(webView, printer.get());
        return;
    }
    // The page set-up is read from the settings once more for the layout, and its messages are
    // passed on through the window's message signal.
    PageSetup::fromSettings().print(producer, *printer, [this](const QString &text) { emit message(text); });
}
