/*
 * Supplies the form that derived dialogs complete with their own rows. The constructor lays out
 * the frame and, if the target has loaders, the region row; derived classes then append rows
 * through addRow and addFileRow and finish with addOkCancel. The running row counter places each
 * row below the previous one, so the order of calls is the order on screen.
 */
#include "TargetMemoryFileDialog.h"

#include <base/core/Path.h>
#include <gui/frames/CorvelFrame.h>
#include <target/core/TargetInterface.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TargetMemoryFileDialog::TargetMemoryFileDialog(QWidget *parent, TargetInterface *target, const QString &header)
    : CorvelDialog(parent, nullptr, true, nullptr, QSize())
{
    setMinimumSize(500, 300);
    setFocusPolicy(Qt::StrongFocus);
    setHeader(header);
    mainFrame()->setBackgroundRole(QPalette::Base);
    mainFrame()->setAutoFillBackground(true);
    auto *main = new QVBoxLayout(mainFrame());
    main->setContentsMargins(8, 8, 8, 8);
    main->setSpacing(6);
    grid = new QGridLayout;
    grid->setSpacing(8);
    main->addLayout(grid);
    main->addStretch();
    const QStringList loaders = target->applicableLoaders();
    // Without loaders the combo stays null, and regionText answers with an empty string.
    if (!loaders.isEmpty()) {
        memoryRegionCombo = new QComboBox(mainFrame());
        memoryRegionCombo->addItems(loaders);
        addRow(QStringLiteral("Memory Region"), memoryRegionCombo);
    }
}

QString TargetMemoryFileDialog::regionText() const
{
    return memoryRegionCombo ? memoryRegionCombo->currentText() : QString();
}

void TargetMemoryFileDialog::addRow(const QString &text, QWidget *field, QWidget *third)
{
    auto *label = new QLabel(text, mainFrame());
    label->setBuddy(field);
    grid->addWidget(label, rows, 0);
    grid->addWidget(field, rows, 1);
    if (third)
        grid->addWidget(third, rows, 2);
    ++rows;
}

QPushButton *TargetMemoryFileDialog::addFileRow(const QString &label, const QString &whatsThis)
{
    fileNameEdit = new QLineEdit(mainFrame());
    fileNameEdit->setWhatsThis(whatsThis);
    auto *browse = new QPushButton(QStringLiteral("Browse"), mainFrame());
    addRow(label, fileNameEdit, browse);
    // This class declares no browse() slot. The connection by name looks it up in the object's
    // class at run time, so a derived dialog has to declare it as a slot and call addFileRow from
    // its own constructor or later.
    connect(browse, SIGNAL(clicked()), this, SLOT(browse()));
    return browse;
}

void TargetMemoryFileDialog::addOkCancel()
{
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
    // Index 0 is OK because it is added first. Nothing here enables it again; that is up to the
    // derived dialog.
    buttonAt(0)->setEnabled(false);
}

void TargetMemoryFileDialog::takeChosenFile(const QString &chosen)
{
    // An empty name, as from a cancelled file dialog, keeps the current text. The field exists
    // only after addFileRow.
    if (!chosen.isEmpty())
        fileNameEdit->setText(Path::normalised(chosen));
}
