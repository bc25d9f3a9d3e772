/*
 * Lets the user choose paper, orientation and margins and mirrors the choices in a small page
 * picture. The widgets hold the margins and the orientation, while the paper size is kept in a
 * field of its own. User input arrives through signals at updatePreview or paperSizeChanged; the
 * setters change a widget and the picture directly. The constructor sets the defaults before it
 * connects the signals, then brings the picture into step once.
 */
#include "QPageSetupDialog.h"

#include "PaperSizes.h"
#include "QPagePreviewWidget.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/q3/Q3ButtonGroup.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace Corvel {

namespace {

// A 16 x 16 sheet; an envelope has its flap drawn in, a paper source is a tray.
QIcon drawnIcon(int kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The pen adds one pixel to a rectangle's width and height: drawRect(3, 1, 9, 13) marks
    // columns 3 to 12 and rows 1 to 14, which fit the 16 pixels.
    p.setPen(QColor(0x50, 0x50, 0x50));
    p.setBrush(Qt::white);
    if (kind == 2) {
        p.drawRect(1, 7, 13, 7);
        p.drawLine(4, 4, 11, 4);
        p.drawLine(4, 7, 4, 4);
        p.drawLine(11, 7, 11, 4);
    } else if (kind == 1) {
        p.drawRect(1, 3, 13, 9);
        p.drawLine(1, 3, 8, 8);
        p.drawLine(8, 8, 14, 3);
    } else {
        p.drawRect(3, 1, 9, 13);
        p.drawLine(5, 4, 10, 4);
        p.drawLine(5, 7, 10, 7);
    }
    return QIcon(pixmap);
}

QGridLayout *groupGrid(Q3GroupBox *group)
{
    auto *grid = new QGridLayout(group);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->setAlignment(Qt::AlignCenter);
    return grid;
}

QSpinBox *marginSpin(QWidget *parent, const char *name)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // The setters rely on this range: setValue turns 0 into 1 and 400 into 250.
    spin->setRange(1, 250);
    spin->setSingleStep(1);
    return spin;
}

} // namespace

// Drawn on the first call and shared afterwards, so copies have the same cache key and can be
// compared by it. A pixmap needs the running GUI application, which is why the icon is not a
// global.
QIcon QPageSetupDialog::paperIcon()
{
    static const QIcon icon = drawnIcon(0);
    return icon;
}

QIcon QPageSetupDialog::envelopeIcon()
{
    static const QIcon icon = drawnIcon(1);
    return icon;
}

QIcon QPageSetupDialog::sourceIcon()
{
    static const QIcon icon = drawnIcon(2);
    return icon;
}

QPageSetupDialog::QPageSetupDialog(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelDialog(parent, name, true, "Page Setup Dialog", QSize(-1, -1), flags)
{
    setCaption(tr("Page Setup"));
    // A temporary printer object is made just to read the name of the default printer.
    setHeader(QStringLiteral("Set up page sizes for ") + QPrinter(QPrinter::ScreenResolution).printerName());
    auto *mainColumn = new QVBoxLayout(mainFrame());
    mainColumn->setSpacing(6);
    mainColumn->setContentsMargins(7, 7, 7, 7);
    auto *topRow = new QHBoxLayout;
    topRow->setSpacing(6);
    topRow->setContentsMargins(0, 0, 0, 0);
    auto *leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(6);
    leftColumn->setContentsMargins(0, 0, 0, 0);

    paperGroup = new Q3GroupBox(tr("Paper"), mainFrame(), "paperGroupBox");
    QGridLayout *paperGrid = groupGrid(paperGroup);
    sizeLabel = new QLabel(tr("Si&ze:"), paperGroup);
    sizeLabel->setObjectName(QStringLiteral("paperSizeLabel"));
    paperGrid->addWidget(sizeLabel, 0, 0);
    sizeCombo = new CorvelComboBox(paperGroup, "paperSizeCombo", false);
    sizeCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Stops before Custom, which has index 30. Rows and page size numbers therefore agree, and
    // setPageSize and paperSizeChanged use one as the other without a lookup.
    for (int i = 0; i < PaperSizeCount; ++i) {
        const QString paperName = paperSizeNames(i);
        sizeCombo->addItem(paperName.startsWith(QLatin1String("Envelope")) ? envelopeIcon() : paperIcon(), paperName);
    }
    paperGrid->addWidget(sizeCombo, 0, 1);
    sourceCombo = new CorvelComboBox(paperGroup, "paperSourceCombo", false);
    sourceCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Leaves out source 0, "Only One", and source 12, "Form Source". Rows are thus one behind the
    // source numbers: row 0 is source 1.
    for (int source = 1; source <= 11; ++source)
        sourceCombo->addItem(sourceIcon(), paperSourceNames(source));
    paperGrid->addWidget(sourceCombo, 1, 1);
    sourceLabel = new QLabel(tr("&Source:"), paperGroup);
    sourceLabel->setObjectName(QStringLiteral("paperSourceLabel"));
    paperGrid->addWidget(sourceLabel, 1, 0);
    leftColumn->addWidget(paperGroup);

    auto *optionsRow = new QHBoxLayout;
    optionsRow->setSpacing(6);
    optionsRow->setContentsMargins(0, 0, 0, 0);
    orientationGroup = new Q3ButtonGroup(tr("Orientation"), mainFrame(), "orientationGroupBox");
    auto *orientationColumn = new QVBoxLayout(orientationGroup);
    orientationColumn->setSpacing(6);
    orientationColumn->setContentsMargins(11, 11, 11, 11);
    orientationColumn->setAlignment(Qt::AlignCenter);
    portrait = new QRadioButton(tr("Portrait"), orientationGroup);
    portrait->setObjectName(QStringLiteral("portraitRadioButton"));
    landscape = new QRadioButton(tr("Landscape"), orientationGroup);
    landscape->setObjectName(QStringLiteral("landscapeRadioButton"));
    // The ids are the values orientation() returns and setOrientation passes to setButton;
    // changing them here means changing them there.
    orientationGroup->insert(portrait, 0);
    orientationGroup->insert(landscape, 1);
    orientationColumn->addWidget(portrait);
    orientationColumn->addWidget(landscape);
    optionsRow->addWidget(orientationGroup);

    marginGroup = new Q3GroupBox(tr("Margins (millimeters)"), mainFrame(), "marginGroupBox");
    QGridLayout *marginGrid = groupGrid(marginGroup);
    // The buddy receives the focus when the label's mnemonic is pressed, so the spin boxes have to
    // exist before their labels are made.
    auto label = [&](const QString &text, const char *objectName, QWidget *buddy, int row, int column) {
        auto *l = new QLabel(text, marginGroup);
        if (objectName)
            l->setObjectName(QLatin1String(objectName));
        l->setBuddy(buddy);
        marginGrid->addWidget(l, row, column);
    };
    leftSpin = marginSpin(marginGroup, "margin-left-spin");
    topSpin = marginSpin(marginGroup, "margin-top-spin");
    rightSpin = marginSpin(marginGroup, "margin-right-spin");
    bottomSpin = marginSpin(marginGroup, "margin-bottom-spin");
    label(tr("&Left:"), "marginLeftLabel", leftSpin, 0, 0);
    marginGrid->addWidget(leftSpin, 0, 1);
    // A fixed 20 pixel gap between the two pairs of label and spin box; column 2 holds nothing
    // else.
    marginGrid->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 2);
    label(QStringLiteral("&Right"), "marginRightLabel", rightSpin, 0, 3);
    marginGrid->addWidget(rightSpin, 0, 4);
    label(tr("&Top"), "marginTopLabel", topSpin, 1, 0);
    marginGrid->addWidget(topSpin, 1, 1);
    marginGrid->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 2);
    label(tr("&Bottom"), "marginBottomLabel", bottomSpin, 1, 3);
    marginGrid->addWidget(bottomSpin, 1, 4);
    optionsRow->addWidget(marginGroup);
    leftColumn->addLayout(optionsRow);
    topRow->addLayout(leftColumn);

    previewGroup = new Q3GroupBox(tr("Preview"), mainFrame(), "previewGroupBox");
    previewGroup->setMinimumSize(150, 0);
    auto *previewColumn = new QVBoxLayout(previewGroup);
    previewColumn->setContentsMargins(10, 10, 10, 10);
    picture = new QPagePreviewWidget(previewGroup);
    previewColumn->addWidget(picture);
    picture->show();
    topRow->addWidget(previewGroup, 100);
    mainColumn->addLayout(topRow);

    buttonFrame(false); // made first, so that the row has no size grip
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
    sizeLabel->setBuddy(sizeCombo);
    sourceLabel->setBuddy(sourceCombo);
    // The chain goes left, right, top, bottom, although the spin boxes are created as left, top,
    // right, bottom. It needs the two buttons, so it comes after addButtons.
    QWidget *order[] = {sizeCombo, sourceCombo, portrait, leftSpin, rightSpin, topSpin, bottomSpin,
                        buttonAt(0), buttonAt(1)};
    // Links neighbours in pairs: nine widgets take eight calls.
    for (size_t i = 1; i < sizeof order / sizeof order[0]; ++i)
        setTabOrder(order[i - 1], order[i]);

    // Nothing is connected yet, so these calls reach the picture through the setters alone and do
    // not run updatePreview for each value.
    setLeftMargin(15);
    setRightMargin(15);
    setTopMargin(15);
    setBottomMargin(15);
    setOrientation(QPrinter::Portrait);
    connect(portrait, &QRadioButton::clicked, this, &QPageSetupDialog::updatePreview);
    connect(landscape, &QRadioButton::clicked, this, &QPageSetupDialog::updatePreview);
    // updatePreview takes no argument; Qt drops the new value and the slot reads the spin boxes
    // itself.
    for (QSpinBox *spin : {leftSpin, topSpin, rightSpin, bottomSpin})
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &QPageSetupDialog::updatePreview);
    // activated reports a choice made by the user, not a change made by setCurrentIndex, so
    // setPageSize can move the combo box without being called again.
    connect(sizeCombo, QOverload<int>::of(&QComboBox::activated), this, &QPageSetupDialog::paperSizeChanged);
    updatePreview();
}

int QPageSetupDialog::orientation() const
{
    // Whatever id is selected other than 1 counts as portrait.
    return orientationGroup->selectedId() == 1 ? 1 : 0;
}

int QPageSetupDialog::leftMargin() const
{
    return leftSpin->value();
}

int QPageSetupDialog::rightMargin() const
{
    return rightSpin->value();
}

int QPageSetupDialog::topMargin() const
{
    return topSpin->value();
}

int QPageSetupDialog::bottomMargin() const
{
    return bottomSpin->value();
}

// The value is read back after setValue, so the picture gets what the spin box accepted: a request
// for 0 shows a margin of 1 mm. The other three margin setters work the same way.
void QPageSetupDialog::setLeftMargin(int mm)
{
    leftSpin->setValue(mm);
    picture->setLeftMargin(leftSpin->value());
}

void QPageSetupDialog::setRightMargin(int mm)
{
    rightSpin->setValue(mm);
    picture->setRightMargin(rightSpin->value());
}

void QPageSetupDialog::setTopMargin(int mm)
{
    topSpin->setValue(mm);
    picture->setTopMargin(topSpin->value());
}

void QPageSetupDialog::setBottomMargin(int mm)
{
    bottomSpin->setValue(mm);
    picture->setBottomMargin(bottomSpin->value());
}

void QPageSetupDialog::setOrientation(QPrinter::Orientation orientation)
{
    // An orientation other than Landscape selects portrait, which is also how the picture treats
    // it.
    orientationGroup->setButton(orientation == QPrinter::Landscape ? 1 : 0);
    picture->setOrientation(orientation);
}

void QPageSetupDialog::setPageSize(QPrinter::PageSize pageSize)
{
    // The size is kept even if the combo box has no such row. Custom, 30, leaves the selection
    // where it was, while pageSize() reports 30 and the picture falls back to the shape of A4.
    size = int(pageSize);
    if (size >= 0 && size < sizeCombo->count())
        sizeCombo->setCurrentIndex(size);
    picture->setPageSize(pageSize);
}

void QPageSetupDialog::paperSizeChanged(int index)
{
    setPageSize(QPrinter::PageSize(index));
}

// Passes on the complete state whichever control changed. The setters merely schedule painting,
// and Qt merges those requests into one paint. The paper comes from the size field, not from the
// combo box, so a size without a row survives a change of margin.
void QPageSetupDialog::updatePreview()
{
    picture->setOrientation(orientation() == 1 ? QPrinter::Landscape : QPrinter::Portrait);
    picture->setPageSize(QPrinter::PageSize(size));
    picture->setLeftMargin(leftSpin->value());
    picture->setRightMargin(rightSpin->value());
    picture->setTopMargin(topSpin->value());
    picture->setBottomMargin(bottomSpin->value());
}

} // namespace Corvel
