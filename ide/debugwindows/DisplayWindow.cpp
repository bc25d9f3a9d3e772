#include "DisplayWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <editor/widget/CodeEdit.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListViewPrinter.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/validators/CorvelCheckedFile.h>

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QTextStream>
#include <QTimer>

DisplayWindow::DisplayWindow(QWidget *parent, const char *name, const QString &caption)
    : DisplayWindow(parent, name, caption, new CorvelListView(nullptr, name))
{
    // The windows with a list of their own kind (the variable views) bring their own menus.
    connect(list, &Q3ListView::contextMenuRequested, this,
            [this](Q3ListViewItem *, const QPoint &position, int) { popupContextMenu(position); });
}

DisplayWindow::DisplayWindow(QWidget *parent, const char *name, const QString &caption, CorvelListView *view)
    : CorvelDockWindow(caption, QIcon(), name, parent, name), list(view)
{
    list->setParent(this);
    contentLayout()->addWidget(list, 100);
}

void DisplayWindow::invalidate()
{
    outOfDate = true;
    if (isVisible())
        QTimer::singleShot(0, this, &DisplayWindow::updateIfOutOfDate);
}

void DisplayWindow::updateIfOutOfDate()
{
    if (!outOfDate)
        return;
    outOfDate = false;
    updateDisplay();
}

void DisplayWindow::showEvent(QShowEvent *event)
{
    CorvelDockWindow::showEvent(event);
    if (outOfDate)
        QTimer::singleShot(0, this, &DisplayWindow::updateIfOutOfDate);
}

QStringList DisplayWindow::contentLines()
{
    ListViewPrinter printer;
    printer.setListView(list);
    QString text = printer.allText();
    if (text.isEmpty())
        return {};
    text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void DisplayWindow::saveToFile()
{
    // The checked file asks about an existing file; the dialog must not ask first.
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save Display As"), QString(), QString(),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return;
    CorvelCheckedFile file(name);
    if (!file.open(QIODevice::WriteOnly, false))
        return;
    QTextStream out(&file);
    for (const QString &line : contentLines())
        out << line << "\n";
}

void DisplayWindow::exportToCorvel()
{
    const QStringList lines = contentLines();
    if (lines.isEmpty() || !corvelWindow)
        return;
    corvelWindow->newUntitledEditor(QStringLiteral("File%1.txt"))->setLines(lines);
}

void DisplayWindow::contextMenuEvent(QContextMenuEvent *event)
{
    popupContextMenu(event->globalPos());
    event->accept();
}

void DisplayWindow::popupContextMenu(const QPoint &globalPosition)
{
    CorvelPopupMenu menu(this, "display-popup");
    contextMenuHook(&menu);
    menu.addAction(QStringLiteral("&Refresh"), this, &DisplayWindow::refresh);
    if (canExport()) {
        menu.addAction(QStringLiteral("&Save To File"), this, &DisplayWindow::saveToFile);
        menu.addAction(QStringLiteral("&Export To Corvel"), this, &DisplayWindow::exportToCorvel);
    }
    menu.exec(globalPosition, menu.actions().value(0));
}
