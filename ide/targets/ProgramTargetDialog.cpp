/*
 * Gathers a loader, a load file with its type, an address, a size and an action; carrying the
 * action out is left to the code that opens the dialog. The constructor builds the form but leaves
 * the action list empty. memoryInterfaceActivated fills that list from the memory of the picked
 * loader, so the target's loader selection is state this dialog shares with the rest of the
 * program.
 */
#include "ProgramTargetDialog.h"
#include "ProgramAction.h"

#include <mainwindow/HalvaneWindow.h>

#include <base/core/Path.h>
#include <base/loadfile/LoadFileFactory.h>
#include <gui/frames/CorvelFrame.h>
#include <target/core/TargetInterface.h>

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The target is kept as a plain pointer and used again at each loader pick, so it must outlive the
// dialog.
ProgramTargetDialog::ProgramTargetDialog(QWidget *parent, TargetInterface *target)
    : CorvelDialog(parent, nullptr, true, nullptr, QSize()), target(target)
{
    setCaption(QStringLiteral("Program"));
    auto *header = new QHBoxLayout(headerFrame());
    header->setContentsMargins(8, 8, 8, 8);
    header->setSpacing(6);
    header->addWidget(new QLabel(QStringLiteral("Program Target Memory"), headerFrame()));
    header->addStretch();

    auto *main = new QVBoxLayout(mainFrame());
    main->setContentsMargins(8, 8, 8, 8);
    main->setSpacing(6);
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    main->addLayout(grid);
    QWidget *frame = mainFrame();
    memoryRegionCombo = new QComboBox(frame);
    // Adding items makes the first loader current without emitting activated, so the action list
    // stays empty until memoryInterfaceActivated runs.
    memoryRegionCombo->addItems(target->applicableLoaders());
    fileNameEdit = new QLineEdit(frame);
    fileNameEdit->setWhatsThis(QStringLiteral("The filename to program, verify."));
    fileTypeCombo = new QComboBox(frame);
    if (LoadFileFactory *factory = loadFileFactory())
        for (const LoadFileTypeInfo &type : factory->types)
            fileTypeCombo->addItem(QLatin1String(type.description));
    addressEdit = new QLineEdit(frame);
    addressEdit->setWhatsThis(QStringLiteral(
        "The optional load address of the file or the start address of the memory range to erase/lock/unlock."));
    sizeEdit = new QLineEdit(frame);
    sizeEdit->setWhatsThis(QStringLiteral("The number of bytes of the memory range to erase/lock/unlock."));
    actionCombo = new QComboBox(frame);
    const struct {
        const char *label;
        QWidget *field;
    } rows[] = {{"Memory Region", memoryRegionCombo}, {"Program File Name", fileNameEdit},
                {"Program File Type", fileTypeCombo}, {"Address", addressEdit},
                {"Size", sizeEdit},                   {"Action", actionCombo}};
    // The position in the table is also the grid row, which is why the browse button below sits in
    // row 1, beside the file name. The bound of 6 has to follow the table's length.
    for (int row = 0; row < 6; ++row) {
        auto *label = new QLabel(QLatin1String(rows[row].label), frame);
        label->setBuddy(rows[row].field);
        grid->addWidget(label, row, 0);
        grid->addWidget(rows[row].field, row, 1);
    }
    auto *browseButton = new QPushButton(QStringLiteral("Browse"), frame);
    grid->addWidget(browseButton, 1, 2);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
    connect(browseButton, &QPushButton::clicked, this, &ProgramTargetDialog::browse);
    // The activated signal comes from a choice by the user, not from setCurrentIndex or
    // restoreText. Code that presets the region must call the slot itself to get matching actions.
    connect(memoryRegionCombo, qOverload<const QString &>(&QComboBox::activated), this,
            &ProgramTargetDialog::memoryInterfaceActivated);
}

LoadFileFactory *ProgramTargetDialog::loadFileFactory()
{
    // The cast gives null both when there is no window and when it is of another class.
    auto *window = qobject_cast<HalvaneWindow *>(corvelWindow);
    return window ? window->loadFileFactory() : nullptr;
}

void ProgramTargetDialog::restoreText(QComboBox *combo, const QString &text)
{
    // An empty combo stays empty, as it has no item that could take the text.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->count() > 0)
        combo->setItemText(combo->currentIndex(), text);
}

void ProgramTargetDialog::browse()
{
    // Each type adds "name (pattern);;", and the final "All Files (*)" closes the last separator.
    // Without a factory it is the whole filter.
    QString filter;
    if (LoadFileFactory *factory = loadFileFactory())
        for (const LoadFileTypeInfo &type : factory->types)
            filter += QLatin1String(type.name) + QStringLiteral(" (") + QLatin1String(type.filter)
                      + QStringLiteral(");;");
    filter += QStringLiteral("All Files (*)");
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Select File"), fileNameEdit->text(),
                                                        filter);
    // A cancelled file dialog returns an empty string, which must not wipe the name already
    // entered.
    if (!chosen.isEmpty())
        fileNameEdit->setText(Path::normalised(chosen));
}

void ProgramTargetDialog::memoryInterfaceActivated(const QString &loader)
{
    // Read before clear(), which empties the current text.
    const QString remembered = actionCombo->currentText();
    actionCombo->clear();
    // The selection has to come before memoryOf, which answers for the loader selected at that
    // moment.
    target->selectLoader(loader);
    actionCombo->addItems(ProgramActions::offeredBy(LoadBracket::memoryOf(target)));
    if (!remembered.isEmpty())
        restoreText(actionCombo, remembered);
}
