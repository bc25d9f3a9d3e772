// Printing a printable: the paper tables, the page set-up dialog and its page picture, the print
// preview's navigation and drawing, and the pages written to a PDF file read back with pdftotext.
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/lists/ListViewPrinter.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/print/PageSetup.h>
#include <gui/print/PaperSizes.h>
#include <gui/print/PreviewWidget.h>
#include <gui/print/PrintInterface.h>
#include <gui/print/PrintPreviewDialog.h>
#include <gui/print/QPagePreviewWidget.h>
#include <gui/print/QPageSetupDialog.h>
#include <gui/q3/Q3ButtonGroup.h>

#include <QBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <tuple>
#include <QToolButton>
#include <WindowScreenshot.h>

namespace {

// Pages of text, one heading and a few lines each, drawn where the printable area begins.
class TextPages : public PrintInterface
{
public:
    // The count is fixed here, so the page total does not depend on the layout and the tests can
    // state it exactly.
    explicit TextPages(int count) : count(count) {}
    void prepare(const PrintContext &c) override
    {
        // A copy is kept because printPage receives just a page number; its painter comes from the
        // latest prepare or setPageLayout call.
        context = c;
        ++prepared;
        // Has to be noted during the call: the preview dialog ends the painter as soon as prepare
        // returns.
        measuredOnActivePainter = c.painter && c.painter->isActive();
    }
    void setPageLayout(const PrintContext &c) override { context = c; }
    int pageCount() override { return count; }
    void printPage(int page) override
    {
        QPainter *p = context.painter;
        QFont font = p->font();
        // Set for each page, because beginning a painter resets its font and the preview begins it
        // at each paint.
        font.setPointSize(14);
        p->setFont(font);
        p->setPen(Qt::black);
        const int line = p->fontMetrics().lineSpacing();
        // drawText takes the baseline, so a y of 0 would put the heading above the printable area;
        // one line spacing brings it inside.
        p->drawText(0, line, QStringLiteral("Register page %1 of %2").arg(page + 1).arg(count));
        // Numbers run on across pages: page 0 has R1 to R3 and page 1 has R4 to R6. The offset of
        // two leaves a blank line under the heading.
        for (int i = 1; i <= 3; ++i)
            p->drawText(0, line * (i + 2), QStringLiteral("R%1 = 0x%2").arg(page * 3 + i).arg(page * 3 + i, 8, 16, QChar('0')));
        // Keeps the order and the repeats, so a test can compare the whole sequence of drawn
        // pages.
        printed.append(page);
    }
    void finish() override { ++finished; }

    int count;
    PrintContext context;
    QList<int> printed;
    int prepared = 0, finished = 0;
    bool measuredOnActivePainter = false;
};

// Runs a tool and returns its standard output. A tool that cannot start, takes over 30 seconds or
// exits with an error marks the test as failed, but the text is still returned and the caller goes
// on.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << qPrintable(program);
    EXPECT_EQ(process.exitCode(), 0) << qPrintable(program) << process.readAllStandardError().constData();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Checks both ends of the tables: size 30 is still named, 31 and -1 are not, and the last paper
// source is 12.
TEST(PrintPreview, PaperTables)
{
    EXPECT_EQ(paperSizeNames(0), "A4");
    EXPECT_EQ(paperSizeNames(1), "B5 (JIS)");
    EXPECT_EQ(paperSizeNames(25), "Envelope #10");
    EXPECT_EQ(paperSizeNames(29), "Tabloid");
    EXPECT_EQ(paperSizeNames(30), "Custom");
    EXPECT_EQ(paperSizeNames(31), "Unknown");
    EXPECT_EQ(paperSizeNames(-1), "Unknown");
    EXPECT_EQ(paperSourceNames(0), "Only One");
    EXPECT_EQ(paperSourceNames(9), "Large format");
    EXPECT_EQ(paperSourceNames(12), "Form Source");
    EXPECT_EQ(paperSourceNames(13), "Unknown");
    // Index 28 is wider than high before any orientation is applied, here as well as in
    // millimetres below.
    EXPECT_EQ(paperSizePoints(28), QSize(1225, 791));
    EXPECT_EQ(paperSizeMillimetres(0), QSize(210, 297));
    // Whole millimetres as printing lays pages out, not the paper's rounded size.
    const std::pair<int, QSize> millimetres[] = {{2, {215, 279}},  {3, {215, 355}},  {4, {190, 254}},
                                                 {24, {163, 229}}, {28, {432, 279}}, {30, {210, 297}}};
    for (const auto &[index, size] : millimetres)
        EXPECT_EQ(paperSizeMillimetres(index), size) << index;
}

TEST(PrintPreview, PagePictureGeometry)
{
    Corvel::QPagePreviewWidget picture(nullptr);
    picture.resize(200, 200);
    // The height decides: 200 - 20 = 180, the width is 595 * 180 / 842 = 127 and the left edge
    // (200 - 127) / 2 = 36.
    EXPECT_EQ(picture.pageRect(), QRect(36, 10, 127, 180)) << "portrait A4";
    // points(15) = 43: l = 127 * 43 / 595 = 9, t = 180 * 43 / 842 = 9.
    EXPECT_EQ(picture.marginRect(), QRect(QPoint(36 + 9, 10 + 9), QPoint(36 + 127 - 9 - 1, 10 + 180 - 9 - 1)));
    picture.setOrientation(QPrinter::Landscape);
    picture.setPageSize(QPrinter::Letter);
    // Now the width decides, which fixes the left edge at 10.
    EXPECT_EQ(picture.pageRect().x(), 10) << "landscape Letter is wider than high";
    EXPECT_GT(picture.pageRect().width(), picture.pageRect().height());
    // points(140) = 397 is just over half of Letter's 11 inches, 792 points. Each margin takes 90
    // of the 180 pixels, so together they reach the full width and the rectangle is null.
    picture.setLeftMargin(140);
    picture.setRightMargin(140);
    EXPECT_TRUE(picture.marginRect().isNull()) << "margins as wide as the page draw no rectangle";
    // The side margins go back to 15 so that the next null result can come from top and bottom
    // alone: 110 + 110 mm exceeds the sheet's height of about 216 mm.
    picture.setLeftMargin(15);
    picture.setRightMargin(15);
    picture.setTopMargin(110);
    picture.setBottomMargin(110);
    EXPECT_TRUE(picture.marginRect().isNull());
    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    const QImage shot = picture.grab().toImage();
    const QRect page = picture.pageRect();
    // The shadow is the page moved by 5 pixels, so a point 3 beyond the bottom right corner lies
    // in it and outside the sheet.
    EXPECT_EQ(shot.pixel(page.right() + 3, page.bottom() + 3), picture.palette().color(QPalette::Dark).rgb())
        << "the shadow";
    EXPECT_EQ(shot.pixel(page.center()), picture.palette().color(QPalette::Base).rgb());
}

TEST(PrintPreview, PageSetupDialog)
{
    // Holds the settings in memory. It is declared before both dialogs, so it outlives them and
    // carries the geometry from the first to the second.
    MemoryEnvironmentStore store;
    {
        Corvel::QPageSetupDialog dialog(nullptr, "page-setup");
        EXPECT_EQ(dialog.windowTitle(), "Page Setup");
        ASSERT_EQ(dialog.paperSizeCombo()->count(), 30);
        ASSERT_EQ(dialog.paperSourceCombo()->count(), 11);
        // The sizes stop at 29 and the sources run from 1 to 11, so these three names must be
        // missing.
        EXPECT_EQ(dialog.paperSizeCombo()->findText("Custom"), -1);
        EXPECT_EQ(dialog.paperSourceCombo()->findText("Only One"), -1);
        EXPECT_EQ(dialog.paperSourceCombo()->findText("Form Source"), -1);
        EXPECT_EQ(dialog.paperSourceCombo()->itemText(0), "Lower");
        for (int i = 0; i < 30; ++i) {
            // Comparing cache keys works because the icons are static: a freshly drawn icon would
            // look the same but have another key.
            const QIcon expected = i >= 24 && i <= 26 ? Corvel::QPageSetupDialog::envelopeIcon()
                                                      : Corvel::QPageSetupDialog::paperIcon();
            EXPECT_EQ(dialog.paperSizeCombo()->itemIcon(i).cacheKey(), expected.cacheKey()) << i;
        }
        EXPECT_EQ(dialog.leftMargin(), 15);
        EXPECT_EQ(dialog.bottomMargin(), 15);
        EXPECT_EQ(dialog.orientation(), 0);
        EXPECT_EQ(dialog.preview()->leftMargin(), 15);
        for (const char *group : {"paperGroupBox", "marginGroupBox", "previewGroupBox"})
            EXPECT_NE(dialog.findChild<Q3GroupBox *>(group), nullptr) << group;
        auto *orientations = dialog.findChild<Q3ButtonGroup *>("orientationGroupBox");
        ASSERT_NE(orientations, nullptr);
        EXPECT_EQ(orientations->title(), "Orientation");
        EXPECT_EQ(orientations->selectedId(), 0);
        // Asks for the frame the constructor already made and checks that it was built without a
        // grip.
        EXPECT_EQ(dialog.buttonFrame(false)->sizeGrip(), nullptr);
        ASSERT_EQ(dialog.buttonCount(), 2);
        EXPECT_EQ(dialog.buttonAt(0)->text(), "OK");
        EXPECT_EQ(dialog.buttonAt(1)->text(), "Cancel");

        // The spin boxes limit the value to 1 to 250, and the picture must follow the limited
        // value, not the requested one.
        dialog.setLeftMargin(0);
        EXPECT_EQ(dialog.leftMargin(), 1) << "clamped to 1 mm";
        dialog.setRightMargin(400);
        EXPECT_EQ(dialog.rightMargin(), 250);
        EXPECT_EQ(dialog.preview()->leftMargin(), 1);
        dialog.setOrientation(QPrinter::Landscape);
        EXPECT_EQ(dialog.orientation(), 1);
        EXPECT_EQ(dialog.preview()->orientation(), 1);
        // Calls the slot that a choice in the combo box would reach; row 2 is Letter.
        dialog.paperSizeChanged(2);
        EXPECT_EQ(dialog.pageSize(), 2);
        EXPECT_EQ(dialog.preview()->pageSize(), 2);

        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        saveWindowScreenshot(&dialog);
        auto *portrait = dialog.findChild<QRadioButton *>("portraitRadioButton");
        // The dialog stands on landscape from the step above, so this click really changes the
        // orientation.
        QTest::mouseClick(portrait, Qt::LeftButton);
        EXPECT_EQ(dialog.preview()->orientation(), 0) << "a click updates the picture";
        EXPECT_EQ(orientations->selectedId(), 0);
        EXPECT_FALSE(dialog.findChild<QRadioButton *>("landscapeRadioButton")->isChecked());
        auto *top = dialog.findChild<QSpinBox *>("margin-top-spin");
        top->setFocus();
        // Without the selection the typed digits would be added to the 15 already there instead of
        // replacing it.
        top->selectAll();
        QTest::keyClicks(top, "22");
        EXPECT_EQ(dialog.topMargin(), 22);
        // One step of the spin box is 1 mm, which takes 22 to 23.
        QTest::keyClick(top, Qt::Key_Up);
        EXPECT_EQ(dialog.topMargin(), 23);
        // Gives the window a position of its own, so that the geometry compared further down is
        // not just a default.
        dialog.move(40, 60);
        // exec() blocks until the dialog closes, so the click is queued beforehand and runs inside
        // the dialog's event loop.
        QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.buttonAt(0), Qt::LeftButton); });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
    // The block above has ended, so the first dialog is closed and destroyed before its stored
    // geometry is read.
    ASSERT_TRUE(store.values.contains("Environment/Page Setup Dialog/Geometry"));
    const QString saved = store.values.value("Environment/Page Setup Dialog/Geometry");
    // The geometry is compared without showing the dialog, which means the constructor must
    // already have restored it.
    Corvel::QPageSetupDialog again(nullptr, "page-setup");
    EXPECT_EQ(QString("%1,%2,%3,%4").arg(again.x()).arg(again.y()).arg(again.width()).arg(again.height()), saved);
    // Escape has to act as Cancel, the button added with EscapeButton and RejectButton.
    QTimer::singleShot(0, &again, [&] { QTest::keyClick(&again, Qt::Key_Escape); });
    EXPECT_EQ(again.exec(), QDialog::Rejected);
}

TEST(PrintPreview, PageOutlineAndShadowOfThePreview)
{
    PreviewWidget widget(nullptr);
    // Has neither painter nor printable, so painting stops after the empty sheet and its shadow.
    PrintContext context;
    context.paperWidth = 210;
    context.paperHeight = 297;
    widget.init(context);
    QPalette grey = widget.palette();
    grey.setColor(QPalette::Base, Qt::gray); // tells the widget's ground from the white page
    widget.setPalette(grey);
    widget.resize(300, 400);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    const QImage shot = widget.grab().toImage();
    const QRect page = widget.pageRect();
    // pageRect is 20 pixels shorter than the ph used in paintEvent; adding them back lets the
    // offsets below match the painting code.
    const int pw = page.width(), ph = page.height() + 20;
    // Along a row, column 0 is outline, 1 to pw - 4 are paper, pw - 3 is outline and the last two
    // are shadow. The shadow's vertical lines start at row 2, so row 1 still shows the grey
    // ground.
    struct Case {
        int x, y;
        QColor color;
        const char *what;
    } cases[] = {
        {0, 10, Qt::black, "left outline"},        {1, 10, Qt::white, "page"},
        {pw - 4, 10, Qt::white, "page"},           {pw - 3, 10, Qt::black, "right outline"},
        {pw - 2, 10, Qt::black, "shadow"},         {pw - 1, 10, Qt::black, "shadow"},
        {10, ph - 24, Qt::white, "page"},          {10, ph - 23, Qt::black, "bottom outline"},
        {10, ph - 21, Qt::black, "shadow"},        {pw - 2, 1, Qt::gray, "no shadow at the top corner"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shot.pixelColor(page.left() + c.x, page.top() + c.y), c.color) << c.what << " " << c.x << "," << c.y;
}

TEST(PrintPreview, CustomPaperIsPicturedAsA4)
{
    Corvel::QPagePreviewWidget picture(nullptr);
    picture.resize(200, 200);
    const QRect a4 = picture.pageRect();
    // The paper table has an empty size for Custom. The picture must look like index 0, and its
    // margins must still be computed.
    picture.setPageSize(QPrinter::Custom); // has no size of its own
    EXPECT_EQ(picture.pageRect(), a4);
    EXPECT_FALSE(picture.marginRect().isNull());
}

TEST(PrintPreview, NavigationAndDrawing)
{
    // An empty store leaves the default page set-up in force, which is what the paper and margin
    // numbers below assume.
    MemoryEnvironmentStore store;
    TextPages pages(3);
    PrintPreviewDialog preview(&pages, nullptr);
    EXPECT_EQ(preview.windowTitle(), "Preview");
    // The constructor has already moved from -1 to page 0, before the window is shown.
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_EQ(preview.pageLabel()->text(), "Page 1 of 3");
    EXPECT_FALSE(preview.firstButton()->isEnabled());
    EXPECT_FALSE(preview.previousButton()->isEnabled());
    EXPECT_TRUE(preview.nextButton()->isEnabled());
    EXPECT_TRUE(preview.lastButton()->isEnabled());
    EXPECT_EQ(pages.context.paperWidth, 210);
    // 210 mm less two margins of 15 leaves 180; the edge is inclusive, so the last millimetre is
    // 194.
    EXPECT_EQ(pages.context.mmRight, 15 + 180 - 1);
    EXPECT_EQ(preview.previewWidget()->scrollBar()->maximum(), 2);
    EXPECT_EQ(pages.prepared, 1);
    EXPECT_TRUE(pages.measuredOnActivePainter) << "the producer can measure its fonts";
    EXPECT_EQ(preview.headerLabel()->text(), "Preview");

    // The page buttons lead the button row, each with its icon, its text below it and as its tip;
    // Close ends the row; the page number has the second frame to itself.
    auto *row = qobject_cast<QBoxLayout *>(preview.closeButton()->parentWidget()->layout());
    ASSERT_NE(row, nullptr);
    const QList<QToolButton *> buttons = {preview.firstButton(), preview.previousButton(), preview.nextButton(),
                                          preview.lastButton()};
    for (int i = 0; i < buttons.size(); ++i) {
        QToolButton *b = buttons[i];
        EXPECT_EQ(row->indexOf(b), i) << b->text().toStdString();
        EXPECT_EQ(b->toolTip(), b->text());
        EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_TRUE(b->autoRaise());
        // Previous and Next, at positions 1 and 2, repeat while held; First and Last have nothing
        // to repeat.
        EXPECT_EQ(b->autoRepeat(), i == 1 || i == 2) << b->text().toStdString();
    }
    EXPECT_EQ(row->indexOf(preview.closeButton()), row->count() - 1);
    // The item before Close is the stretch, which pushes Close to the far end of the row.
    EXPECT_EQ(row->stretch(row->count() - 2), 100);
    EXPECT_EQ(preview.closeButton()->text(), "Close");
    EXPECT_FALSE(preview.closeButton()->isDefault());
    EXPECT_EQ(preview.pageLabel()->parentWidget(), preview.optionsFrame(false));

    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    saveWindowScreenshot(&preview);
    // Showing the window has already drawn pages; clearing the list ties the check below to the
    // click.
    pages.printed.clear();
    QTest::mouseClick(preview.nextButton(), Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.previewWidget()->scrollBar()->value(), 1);
    // updateControls calls repaint, which paints at once, so the page is in the list without
    // waiting for events.
    EXPECT_TRUE(pages.printed.contains(1)) << "the page was drawn";
    EXPECT_TRUE(preview.firstButton()->isEnabled());
    QTest::mouseClick(preview.lastButton(), Qt::LeftButton);
    EXPECT_EQ(preview.pageLabel()->text(), "Page 3 of 3");
    EXPECT_FALSE(preview.nextButton()->isEnabled());
    EXPECT_FALSE(preview.lastButton()->isEnabled());
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2) << "next on the last page changes nothing";
    // 99 is cut to the last page, 2, which is the current one, so the call returns early.
    preview.setPageNumber(99);
    EXPECT_EQ(preview.currentPage(), 2);

    // The drawn page: dark text inside the white page, left of the scroll bar.
    const QImage shot = preview.previewWidget()->grab().toImage();
    const QRect page = preview.previewWidget()->pageRect();
    int dark = 0;
    // Looks at the top third of the sheet, where the text is, and starts two pixels in so that the
    // outline is not counted. The comparison adds 1 for a dark pixel and 0 otherwise.
    for (int y = page.top() + 2; y < page.top() + page.height() / 3; ++y)
        for (int x = page.left() + 2; x < page.right() - 2; ++x)
            dark += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20) << "text on the page";
    // Three rows above the rectangle's bottom is the last white row: below it come the outline and
    // two rows of shadow.
    EXPECT_EQ(shot.pixelColor(page.left() + 3, page.bottom() - 3), QColor(Qt::white)) << "below the text";
    EXPECT_EQ(preview.previewWidget()->scrollBar()->geometry().right(), preview.previewWidget()->width() - 3);

    // The vertical delta is 0, so the handler returns before it looks at a direction.
    QWheelEvent sideways(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
    QApplication::sendEvent(&preview, &sideways);
    EXPECT_EQ(preview.currentPage(), 2) << "a horizontal wheel keeps the page";
    // A positive vertical delta means the previous page, 2 to 1; the negative one below leads back
    // to 2. sendEvent delivers directly, so the result can be checked on the next line.
    QWheelEvent up(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&preview, &up);
    EXPECT_EQ(preview.currentPage(), 1);
    QWheelEvent down(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&preview, &down);
    EXPECT_EQ(preview.currentPage(), 2);

    // Window shortcuts react in the active window alone, so the keys below have to wait for the
    // activation.
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QTest::keyClick(&preview, Qt::Key_Home);
    EXPECT_EQ(preview.currentPage(), 0);
    // Already on page 0, so this checks that a repeated request is harmless to the state.
    preview.firstPage();
    EXPECT_EQ(preview.currentPage(), 0);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 1);
    QTest::keyClick(&preview, Qt::Key_End);
    EXPECT_EQ(preview.currentPage(), 2);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.currentPage(), 1);
    bool openAfterAltL = false;
    // Alt+L belongs to "&Last". Visibility is recorded between the key and the click, since the
    // click on Close ends exec() and hides the dialog in either case.
    QTimer::singleShot(0, &preview, [&] {
        QTest::keyClick(&preview, Qt::Key_L, Qt::AltModifier);
        openAfterAltL = preview.isVisible();
        QTest::mouseClick(preview.closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(preview.exec(), QDialog::Rejected) << "Close";
    EXPECT_TRUE(openAfterAltL) << "Close has no mnemonic";
}

// A list window previews as many rows on a page as the page holds, not one row per page.
TEST(PrintPreview, AListPreviewsAPageOfRowsAtATime)
{
    MemoryEnvironmentStore store;
    CorvelListView rows(nullptr, "rows");
    rows.addColumn("Row", 80);
    // -1 switches sorting off, so the rows stay in the order of insertion.
    rows.setSorting(-1);
    Q3ListViewItem *after = nullptr;
    for (int i = 1; i <= 100; ++i)
        after = new CorvelListViewItem(&rows, after, QString("row %1").arg(i));
    ListViewPrinter printer;
    printer.setListView(&rows);
    PrintPreviewDialog preview(&printer, nullptr);
    const int pages = preview.previewWidget()->scrollBar()->maximum() + 1;
    // The exact count depends on the font's row height; 2 to 5 pages mean at least 20 rows on a
    // full page.
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 5);
    EXPECT_EQ(preview.pageLabel()->text(), QString("Page 1 of %1").arg(pages));
}

TEST(PrintPreview, EmptyPrintableAndSettings)
{
    MemoryEnvironmentStore store;
    // Stored before the dialog is made, because its constructor is what reads the settings.
    store.values.insert("Environment/Printing/Orientation", "1");
    store.values.insert("Environment/Printing/Left Margin", "20");
    TextPages none(0);
    PrintPreviewDialog preview(&none, nullptr);
    // The count of 0 makes the target -1, which ends at page 0; the label adds one to that and
    // prints the count as it is.
    EXPECT_EQ(preview.pageLabel()->text(), "Page 1 of 0");
    for (QToolButton *b : {preview.firstButton(), preview.previousButton(), preview.nextButton(), preview.lastButton()})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(none.context.paperWidth, 297) << "landscape swaps the paper";
    EXPECT_EQ(none.context.mmLeft, 20);
    // Just the left margin was stored, so the right one is still 15: the width is 262 mm and the
    // last millimetre 281.
    EXPECT_EQ(none.context.mmRight, 20 + (297 - 20 - 15) - 1);
}

// The printable area on a 600 dpi device with the default margins, portrait and landscape.
TEST(PrintPreview, PrintableAreaInDevicePixels)
{
    QImage device(10, 10, QImage::Format_RGB32);
    // 23622 dots per metre are 600 dpi, rounded to a whole number.
    device.setDotsPerMeterX(23622);
    device.setDotsPerMeterY(23622);
    PageSetup setup;
    setup.leftMargin = setup.rightMargin = setup.topMargin = setup.bottomMargin = 25;
    // 25 mm at 600 dpi are 590.55 pixels, cut to 590. The width of 160 mm gives 3779, so the
    // inclusive right edge is 590 + 3779 - 1 = 4368; the height of 247 mm gives 5834 and 6423.
    // Landscape exchanges the two.
    for (const auto &[orientation, mm, pixels] :
         {std::tuple{0, QRect(QPoint(25, 25), QPoint(184, 271)), QRect(QPoint(590, 590), QPoint(4368, 6423))},
          std::tuple{1, QRect(QPoint(25, 25), QPoint(271, 184)), QRect(QPoint(590, 590), QPoint(6423, 4368))}}) {
        setup.orientation = orientation;
        // The area follows from the set-up and the device, so painter and printable can be null.
        const PrintContext c = setup.context(&device, nullptr, nullptr);
        EXPECT_EQ(QRect(QPoint(c.mmLeft, c.mmTop), QPoint(c.mmRight, c.mmBottom)), mm) << orientation;
        EXPECT_EQ(QRect(QPoint(c.deviceLeft, c.deviceTop), QPoint(c.deviceRight, c.deviceBottom)), pixels)
            << orientation;
    }
}

// A producer without pages still gets the painter begun and ended, and both messages.
TEST(PrintPreview, NoPagesPrintsNothing)
{
    QTemporaryDir dir;
    TextPages none(0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("none.pdf"));
    QStringList messages;
    ASSERT_TRUE(PageSetup().print(&none, printer, [&](const QString &text) { messages.append(text); }));
    // No message for a page may stand between the first and the last.
    EXPECT_EQ(messages, QStringList({"Printing...", "Printed"}));
    EXPECT_TRUE(none.printed.isEmpty());
    EXPECT_EQ(none.prepared, 1);
}

TEST(PrintPreview, PagesPrintedToAPdfFile)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("registers.pdf");
    TextPages pages(3);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PageSetup setup;
    setup.leftMargin = 25;
    setup.applyTo(printer);
    // The margins are the layout's own, on the whole sheet.
    printer.setFullPage(true);
    QStringList messages;
    ASSERT_TRUE(setup.print(&pages, printer, [&](const QString &text) { messages.append(text); }));
    EXPECT_EQ(messages, QStringList({"Printing...", "Printing (page 1)...", "Printing (page 2)...",
                                     "Printing (page 3)...", "Printed"}));
    EXPECT_EQ(pages.prepared, 1);
    EXPECT_EQ(pages.finished, 0) << "printing leaves the producer's end to the producer";
    // Each page is drawn once, in rising order.
    EXPECT_EQ(pages.printed, (QList<int>{0, 1, 2}));
    // The margin in pixels is cut, not rounded: at 1200 dpi, 25 mm are 1181.1 and become 1181.
    EXPECT_EQ(pages.context.deviceLeft, int(25 * printer.logicalDpiX() / 25.4));

    const QString info = run("pdfinfo", {pdf});
    // A page break too many, before the first page or after the last, would show up here as a
    // fourth page.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains("595.276 x 841.89 pts (A4)") || info.contains("(A4)")) << info.toStdString();
    // The tool counts pages from 1, while printPage counts from 0.
    for (int page = 1; page <= 3; ++page) {
        const QString text =
            run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        EXPECT_TRUE(text.contains(QString("Register page %1 of 3").arg(page))) << text.toStdString();
        // page * 3 is the last register on a page, so this also proves that the bottom line was
        // written: page 2 must contain R6 = 0x00000006.
        EXPECT_TRUE(text.contains(QString("R%1 = 0x%2").arg(page * 3).arg(page * 3, 8, 16, QChar('0'))))
            << text.toStdString();
    }
    // The margin moves the text: with 25 mm the first characters stand about an inch in.
    const QString bbox = run("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    // The first xMin belongs to the first word and is measured in points from the left edge of the
    // sheet.
    const QRegularExpressionMatch first = QRegularExpression("xMin=\"([0-9.]+)\"").match(bbox);
    ASSERT_TRUE(first.hasMatch());
    // 25 mm are 70.9 points; the tolerance of 3 allows for the space in front of the first letter.
    EXPECT_NEAR(first.captured(1).toDouble(), 25 / 25.4 * 72, 3);
}
