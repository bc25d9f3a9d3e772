#include "DiffDocument.h"

#include <base/core/TextFileLines.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/textlog/DiffDisplayWidget.h>

#include <QBoxLayout>

namespace {
FileSelectorComboBox *nameSelector(QWidget *parent, const char *name, const QString &hint)
{
    auto *selector = new FileSelectorComboBox(0, parent, name);
    selector->lineEdit()->setHintText(hint);
    return selector;
}

// The file's lines, split at line feeds with the empty parts kept; an empty file has no lines, so
// comparing it shows only the other file's lines as inserted or deleted.
bool readLines(const QString &path, QStringList &lines, const QStringList &earlier = QStringList())
{
    if (!TextFileLines::read(path, lines, earlier))
        return false;
    // Only an empty file reads as one empty line: a line feed gives two.
    if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear();
    return true;
}
} // namespace

DiffDocument::DiffDocument(QWidget *parent, const char *name, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    if (name)
        setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    auto *names = new QHBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(0);
    first = nameSelector(this, "diff-file1-line-edit:flat", QStringLiteral("First file"));
    second = nameSelector(this, "diff-file2-line-edit:flat", QStringLiteral("Second file"));
    names->addWidget(first, 10);
    names->addSpacing(15);
    names->addWidget(second, 10);
    layout->addLayout(names);
    display = new DiffDisplayWidget(this, "diff-display-widget", {}, false);
    layout->addWidget(display, 100);
    setTabOrder(first, second);
    connect(first->lineEdit(), &QLineEdit::returnPressed, this, &DiffDocument::focusRightEdit);
    connect(second->lineEdit(), &QLineEdit::returnPressed, this, &DiffDocument::focusLeftEdit);
    connect(display, &DiffDisplayWidget::note, this, &DiffDocument::note);
    connect(display, &DiffDisplayWidget::message, this, &DiffDocument::message);
    setFocusProxy(first);
    setAutoFillBackground(true);
}

void DiffDocument::setLeftFileName(const QString &name)
{
    first->setFileName(name);
}

void DiffDocument::setRightFileName(const QString &name)
{
    second->setFileName(name);
}

void DiffDocument::refresh()
{
    recompare();
}

void DiffDocument::recompare()
{
    // A missing name or file leaves the last comparison on screen, without a message.
    const QString leftName = first->fileName(), rightName = second->fileName();
    if (leftName.isEmpty() || rightName.isEmpty())
        return;
    QStringList left, right;
    if (readLines(leftName, left) && readLines(rightName, right, left))
        display->compare(left, right);
}

void DiffDocument::nextDifference()
{
    display->nextDifference();
}

void DiffDocument::prevDifference()
{
    display->prevDifference();
}

void DiffDocument::viewSideBySide()
{
    display->viewSideBySide();
}

void DiffDocument::viewAboveAndBelow()
{
    display->viewAboveAndBelow();
}

void DiffDocument::swapFiles()
{
    const QString leftName = first->fileName();
    first->setFileName(second->fileName());
    second->setFileName(leftName);
    recompare();
}

void DiffDocument::focusLeftEdit()
{
    first->setFocus(Qt::OtherFocusReason);
    recompare();
}

void DiffDocument::focusRightEdit()
{
    second->setFocus(Qt::OtherFocusReason);
    recompare();
}
