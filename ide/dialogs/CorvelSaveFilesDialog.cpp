/*
 * Builds a modal question from a header, a list of the items and a row of three buttons, and
 * reports the answer as the dialog's result code. The list is created before the dialog is sized,
 * because its font and the item names determine the width.
 */
#include "CorvelSaveFilesDialog.h"

#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/MessageBoxShield.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/paint/FillStyle.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// The long side of the dialog: room for 80 average characters or the widest name, plus a margin,
// never more than half the screen the dialog is on.
int dialogWidth(const QListWidget *list, const QStringList &items, int screenWidth)
{
    const QFontMetrics metrics(list->font());
    int width = 80 * metrics.averageCharWidth();
    for (const QString &item : items)
        width = std::max(width, metrics.horizontalAdvance(item));
    width += 10 * metrics.averageCharWidth();
    // With 7-pixel average characters and a widest name of 500 pixels, the width is 560 + 70 =
    // 630; a screen 1000 pixels wide cuts that to 500.
    return std::min(width, screenWidth / 2);
}
} // namespace

CorvelSaveFilesDialog::CorvelSaveFilesDialog(const QStringList &items, QWidget *parent)
    : CorvelDialog(parent, nullptr, true, nullptr, QSize(-1, -1)), list(nullptr)
{
    setHeader(tr("Save changes to the following items?"), FillStyle(46));
    setHeaderIcon(messageBoxShield(CorvelMessageBox::Information));
    auto *body = new QVBoxLayout(mainFrame());
    list = new QListWidget(mainFrame());
    list->addItems(items);
    body->addWidget(list);

    // The dialog is still under construction here, so the parent, if there is one, tells which
    // screen counts.
    const int screen = QApplication::desktop()->availableGeometry(parent ? parent : this).width();
    const int width = dialogWidth(list, items, screen);
    // The height follows from the width by the golden ratio: 630 wide gives 389 high.
    setMinimumSize(width, int(width / 1.618));

    auto *row = new QHBoxLayout(buttonFrame(false));
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(5);
    row->addStretch();
    auto *yes = new QPushButton(tr("&Yes"), buttonFrame(false));
    yes->setDefault(true);
    auto *no = new QPushButton(tr("&No"), buttonFrame(false));
    auto *cancel = new QPushButton(tr("&Cancel"), buttonFrame(false));
    for (QPushButton *button : {yes, no, cancel})
        row->addWidget(button);
    connect(yes, &QPushButton::clicked, this, &CorvelSaveFilesDialog::accept);
    connect(no, &QPushButton::clicked, this, &CorvelSaveFilesDialog::noClicked);
    connect(cancel, &QPushButton::clicked, this, &CorvelSaveFilesDialog::reject);
    // The shortcut clicks the button instead of calling accept, so keyboard and mouse take the
    // same path.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this), &QShortcut::activated, yes,
            &QPushButton::click);
}

void CorvelSaveFilesDialog::noClicked()
{
    // Accept and reject already yield 1 and 0, so No needs a third code of its own to be told
    // apart from Cancel.
    done(DiscardAnswer);
}
