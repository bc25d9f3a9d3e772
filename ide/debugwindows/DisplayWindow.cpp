#include "DisplayWindow.h"

#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListViewPrinter.h>
#include <gui/validators/CorvelCheckedFile.h>

#include <QFileDialog>
#include <QTextStream>
#include <QVBoxLayout>

DisplayWindow::DisplayWindow(QWidget *parent, const char *name) : QWidget(parent)
{
    setObjectName(QLatin1String(name));
    list = new CorvelListView(this, name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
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
