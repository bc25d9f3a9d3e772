// The main window's print commands: what they find to print, the page set-up's settings, the
// preview, and pages printed to a PDF file with their progress messages.
#include "MainWindowFixture.h"

#include <gui/groups/WindowGroup.h>
#include <gui/print/PaperSizes.h>
#include <gui/print/PrintInterface.h>
#include <gui/print/PrintPreviewDialog.h>
#include <gui/print/QPageSetupDialog.h>
#include <settings/PropertyClass.h>

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QUrl>
#include <WindowScreenshot.h>

namespace {
// A page producer that is also a widget, as the printable views are.
class PagesWidget : public QWidget, public PrintInterface
{
public:
    // The page count is fixed by the caller and does not depend on paper or margins, so a test
    // knows in advance which pages to expect.
    explicit PagesWidget(int count, QWidget *parent = nullptr) : QWidget(parent), count(count) {}
    // prepare and setPageLayout overwrite the same member, so context holds whatever was passed
    // last. One of them must have supplied a painter before printPage draws through it, and tests
    // read the paper size and margins from it after printing.
    void prepare(const PrintContext &c) override { context = c; }
    void setPageLayout(const PrintContext &c) override { context = c; }
    int pageCount() override { return count; }
    void printPage(int page) override
    {
        // Page numbers start at 0 here and at 1 on paper, so page 0 is drawn as "Page 1 of the
        // view".
        context.painter->drawText(0, 100, QStringLiteral("Page %1 of the view").arg(page + 1));
        // Keeps the order and any repeats of the calls, so a skipped or doubled page shows up in a
        // comparison.
        printed.append(page);
    }
    void finish() override {}
    int count;
    PrintContext context;
    QList<int> printed;
};
// A stand-in of the web toolkit's view: the commands know web views by class name and print slot.
// Private to this file, since the program links the toolkit's own view too.
class QWebView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url)
public:
    using QWidget::QWidget;
    // The last part of this address, index.html, is what the preview's title is expected to show.
    QUrl url() const { return QUrl(QStringLiteral("file:///help/pages/index.html")); }
public slots:
    // Draws nothing. It counts the calls and keeps the full-page state of the printer from the
    // latest one.
    void print(QPrinter *printer)
    {
        ++prints;
        fullPage = printer->fullPage();
    }

public:
    int prints = 0;
    // Starts as true so that a later check for false passes only if print() ran with a printer
    // whose full-page mode was off.
    bool fullPage = true;
};
} // namespace

TEST_F(MainWindowTest, PrintTargetIsFoundUpFromTheFocusWidget)
{
    // The widgets nest as plain inside web inside producer, while loose and fallback stand alone.
    // Children are declared after their parents and so are destroyed before them, which keeps a
    // parent from deleting a widget on the stack.
    PagesWidget producer(1);
    QWebView web(&producer);
    QWidget plain(&web);
    QWidget loose;
    PagesWidget fallback(1);
    struct Case {
        QWidget *focus;
        QWidget *fallback;
        QWidget *webView;
        PrintInterface *producer;
    };
    // In order: the web view is met before the producer around it and ends the search; a focused
    // producer is its own target; a widget with nothing printable above it gives way to the
    // fallback; a fallback that cannot print either leaves both results null; and with no focus
    // widget the fallback is used.
    for (const Case &c : {Case{&plain, &fallback, &web, nullptr}, Case{&producer, &fallback, nullptr, &producer},
                          Case{&loose, &fallback, nullptr, &fallback}, Case{&loose, &loose, nullptr, nullptr},
                          Case{nullptr, &fallback, nullptr, &fallback}}) {
        // Both results start null for each case, so nothing carries over from the one before.
        QWidget *webView = nullptr;
        PrintInterface *found = nullptr;
        CorvelWindow::findPrintTarget(c.focus, c.fallback, webView, found);
        EXPECT_EQ(webView, c.webView);
        EXPECT_EQ(found, c.producer);
    }
}

// The installation's descriptions of the page settings, which a test tree need not have installed.
void describePageSettings(EnvironmentSettings &settings)
{
    QStringList papers;
    // Names are added in paper table order, so a name's place in the list equals its index in the
    // table.
    for (int i = 0; i < PaperSizeCount; ++i)
        papers.append(paperSizeNames(i));
    const std::pair<const char *, QStringList> enumerations[] = {
        {"Environment/Printing/Orientation", {"Portrait", "Landscape"}}, {"Environment/Printing/Page Size", papers}};
    // The first name of each list becomes the default: Portrait, and the paper at index 0.
    for (const auto &[key, names] : enumerations) {
        settings.builtinValue(QLatin1String(key))->propertyClass()->setEnumeration(names);
        settings.builtinValue(QLatin1String(key))->propertyClass()->setDefaultValue(names.front());
    }
    for (const char *side : {"Left", "Right", "Top", "Bottom"})
        settings.builtinValue(QStringLiteral("Environment/Printing/%1 Margin").arg(QLatin1String(side)))
            ->propertyClass()
            ->setDefaultValue(QStringLiteral("25"));
}

TEST_F(MainWindowTest, PageSetupReadsAndWritesTheSixSettings)
{
    // Gives the settings their lists and defaults before values are set. The margins not set below
    // stay at 25, which the right margin check relies on.
    describePageSettings(settings);
    setSetting("Environment/Printing/Page Size", "Letter");
    setSetting("Environment/Printing/Orientation", "Landscape");
    setSetting("Environment/Printing/Top Margin", "30");
    // No entry has the number -1, so a callback that never reached the dialog would show in the
    // checks.
    int shownSize = -1, shownOrientation = -1, shownTop = -1;
    // Later than the events the command processes before it runs the dialog.
    QTimer::singleShot(100, [&] {
        // This runs inside the dialog's event loop, while pageSetup() is still waiting, so the
        // locals captured by reference are alive. Closing the dialog at the end is what lets
        // pageSetup() return.
        auto *dialog = qobject_cast<Corvel::QPageSetupDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownSize = dialog->pageSize();
        shownOrientation = dialog->orientation();
        shownTop = dialog->topMargin();
        saveWindowScreenshot(dialog);
        dialog->setLeftMargin(12);
        dialog->accept();
    });
    window->pageSetup();
    // The dialog works with positions in the lists: Letter is entry 2 of the paper sizes, and
    // Landscape is entry 1 after Portrait.
    EXPECT_EQ(shownSize, 2);
    EXPECT_EQ(shownOrientation, 1);
    EXPECT_EQ(shownTop, 30);
    EXPECT_EQ(settings.builtinValue("Environment/Printing/Left Margin")->value(), "12");
    EXPECT_EQ(settings.builtinValue("Environment/Printing/Right Margin")->value(), "25") << "written unchanged";
    EXPECT_EQ(settings.builtinValue("Environment/Printing/Page Size")->value(), "Letter");
    EXPECT_EQ(settings.builtinValue("Environment/Printing/Orientation")->value(), "Landscape");

    QTimer::singleShot(100, [] {
        auto *dialog = qobject_cast<Corvel::QPageSetupDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Differs from the stored 12, so a write on cancel would be noticed.
        dialog->setLeftMargin(40);
        dialog->reject();
    });
    window->pageSetup();
    EXPECT_EQ(settings.builtinValue("Environment/Printing/Left Margin")->value(), "12") << "cancel changes nothing";

    // A name missing from its list counts as the first entry.
    setSetting("Environment/Printing/Page Size", "Quarto");
    QTimer::singleShot(100, [&] {
        auto *dialog = qobject_cast<Corvel::QPageSetupDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownSize = dialog->pageSize();
        dialog->reject();
    });
    window->pageSetup();
    // shownSize still held 2 from the first dialog, so 0 must have come from this one.
    EXPECT_EQ(shownSize, 0);
}

TEST_F(MainWindowTest, PrintPreviewShowsTheFocusedProducer)
{
    showWindow();
    auto *producer = new PagesWidget(2, window.get());
    producer->setFocusPolicy(Qt::StrongFocus);
    producer->show();
    producer->setFocus();
    // Lets the show and the focus change take effect before the command looks for the focus
    // widget.
    QApplication::processEvents();
    bool shown = false;
    // Queued before the command because printPreview() blocks in a modal dialog. The timer fires
    // once that dialog's event loop runs.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<PrintPreviewDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        saveWindowScreenshot(dialog);
        // Closes the preview through its own button, which ends the modal loop and lets
        // printPreview() return.
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    window->printPreview();
    EXPECT_TRUE(shown);
}

// Focus on a part of a window group that is not its page (its heading, say): the group's current
// page is previewed.
TEST_F(MainWindowTest, PrintPreviewFallsBackToTheCurrentWindow)
{
    showWindow();
    auto *producer = new PagesWidget(1);
    auto *group = static_cast<WindowGroup *>(window->editLeftGroup);
    group->addWidget(producer, WindowGroup::Active);
    window->showWindow(producer, true);
    // Sits in the group beside the producer and is no PrintInterface itself, so the search up from
    // the focus widget does not meet the producer.
    auto *plain = new QWidget(group);
    plain->setFocusPolicy(Qt::StrongFocus);
    plain->show();
    plain->setFocus();
    QApplication::processEvents();
    // Focusing plain must not have changed the current window, or the fallback would not be the
    // producer.
    ASSERT_EQ(window->currentWindow(false), producer);
    PrintInterface *previewed = nullptr;
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<PrintPreviewDialog *>(QApplication::activeModalWidget())) {
            previewed = producer;
            dialog->reject();
        }
    });
    window->printPreview();
    EXPECT_EQ(previewed, producer);
}

TEST_F(MainWindowTest, PrintWritesEveryPageWithProgressMessages)
{
    showWindow();
    auto *producer = new PagesWidget(3, window.get());
    producer->setFocusPolicy(Qt::StrongFocus);
    producer->show();
    producer->setFocus();
    QApplication::processEvents();
    // One spy covers both runs: it must still be empty after the cancelled dialog, and then holds
    // the messages of the real print.
    QSignalSpy messages(window.get(), &CorvelWindow::message);

    // Closing a QDialog this way rejects it, which counts as a cancel.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    window->print();
    EXPECT_EQ(messages.count(), 0) << "a cancelled print dialog prints nothing";

    // The dialog took the activation away, so the producer has to get the focus back before the
    // second print looks for it.
    producer->activateWindow();
    producer->setFocus();
    QApplication::processEvents();
    describePageSettings(settings);
    setSetting("Environment/Printing/Page Size", "Letter");
    QTemporaryDir directory;
    const QString pdf = directory.filePath(QStringLiteral("view.pdf"));
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // A producer gets the whole sheet and finds the margins in its PrintContext, unlike a web
        // view, which prints with full-page mode off.
        EXPECT_TRUE(dialog->printer()->fullPage());
        // Sending the output to a file means that no real printer is needed. done() then returns
        // the accepted result without passing through the dialog's accept().
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->done(QDialog::Accepted);
    });
    window->print();
    QStringList texts;
    for (const QList<QVariant> &arguments : messages)
        texts.append(arguments.at(0).toString());
    // Messages count pages from 1, while the producer is asked for pages 0 to 2.
    EXPECT_EQ(texts, QStringList({"Printing...", "Printing (page 1)...", "Printing (page 2)...",
                                  "Printing (page 3)...", "Printed"}));
    EXPECT_EQ(producer->printed, (QList<int>{0, 1, 2}));
    // Letter from the paper table, in whole millimetres, with the default margins of 25.
    EXPECT_EQ(QSize(producer->context.paperWidth, producer->context.paperHeight), QSize(215, 279));
    // The right and bottom edges are inclusive: 215 - 25 - 1 = 189 and 279 - 25 - 1 = 253. That
    // leaves an area of 165 by 229 mm inside the margins.
    EXPECT_EQ(QRect(QPoint(producer->context.mmLeft, producer->context.mmTop),
                    QPoint(producer->context.mmRight, producer->context.mmBottom)),
              QRect(QPoint(25, 25), QPoint(189, 253)));
    // Counts the pages in the finished file, independently of the producer's own record. The
    // pdfinfo program must be installed, or the wait below fails the test.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+3\\n")));
    saveWindowScreenshot(window.get());
}

#include "PrintingTest.moc"

// A web view prints itself: the preview draws through its print slot, and print hands it the printer.
TEST_F(MainWindowTest, WebViewsPrintThemselves)
{
    showWindow();
    auto *producer = new PagesWidget(1, window.get());
    auto *web = new QWebView(producer);
    web->setFocusPolicy(Qt::StrongFocus);
    producer->show();
    web->show();
    web->setFocus();
    QApplication::processEvents();
    QString title;
    QTimer::singleShot(100, [&] {
        // Web views are previewed in Qt's own dialog, not in the PrintPreviewDialog that producers
        // get.
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->reject();
    });
    window->printPreview();
    EXPECT_EQ(title, "Print Preview: index.html");
    // At least one call, not exactly one, because Qt's preview may ask for its pages again when
    // its layout changes.
    EXPECT_GE(web->prints, 1) << "the preview's pages come from the view";
    EXPECT_TRUE(producer->printed.isEmpty()) << "the web view is taken before the producer around it";

    // Clears the preview's calls, so the count below belongs to print() alone.
    web->prints = 0;
    web->activateWindow();
    web->setFocus();
    QApplication::processEvents();
    QTemporaryDir directory;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // QPrinter chooses PDF output from the .pdf ending, so the format is not set separately.
        dialog->printer()->setOutputFileName(directory.filePath(QStringLiteral("web.pdf")));
        dialog->done(QDialog::Accepted);
    });
    // Created after the preview, so it records only messages sent during print().
    QSignalSpy messages(window.get(), &CorvelWindow::message);
    window->print();
    EXPECT_EQ(web->prints, 1);
    EXPECT_FALSE(web->fullPage) << "a web page keeps the printer's margins";
    EXPECT_EQ(messages.count(), 0) << "the web path shows no progress";
}
