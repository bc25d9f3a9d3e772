#include "DisplayWindow.h"

#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListViewPrinter.h>
#include <gui/validators/CorvelCheckedFile.h>

#include <QBoxLayout>
#include <QFileDialog>
#include <QTextStream>
#include <QTimer>

DisplayWindow::DisplayWindow(QWidget *parent, const char *name, const QString &caption)
    : DisplayWindow(parent, name, caption, new CorvelListView(nullptr, name))
{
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
