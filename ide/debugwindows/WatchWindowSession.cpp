// The watch window's element of the session file: "Watches" with one "Watchpoint" per watch.
#include "WatchWindow.h"

#include "VariableView.h"
#include "VariableViewItem.h"

#include <gui/lists/CorvelComboBox.h>

#include <QDir>
#include <QDomDocument>
#include <QDomElement>

// Writes one element per named row, in the order of the list; the placeholder row has no name and
// is left out. The frequency is saved as its text, not its index, and needs the combo box from
// installToolbar().
void WatchWindow::saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory)
{
    QDomElement watches = document.createElement(QStringLiteral("Watches"));
    watches.setAttribute(QStringLiteral("active"), current == this ? QStringLiteral("1") : QStringLiteral("0"));
    watches.setAttribute(QStringLiteral("update"), frequency->currentText());
    element.appendChild(watches);
    for (Q3ListViewItem *item = view()->firstChild(); item; item = item->nextSibling()) {
        if (item->rtti() != VariableViewItem::Rtti || item->text(VariableView::ExpressionColumn).isEmpty())
            continue;
        auto *row = static_cast<VariableViewItem *>(item);
        QDomElement point = document.createElement(QStringLiteral("Watchpoint"));
        // Written relative to the session's directory where possible, which lets the session move
        // together with its sources. A watch without a file gets an empty name, which
        // restoreSession() turns back into an empty path.
        point.setAttribute(QStringLiteral("filename"),
                           row->path.isEmpty() ? QString()
                                               : Path::relativeOrAbsolutePath(sessionDirectory, row->path.toString()));
        point.setAttribute(QStringLiteral("linenumber"), QString::number(row->line));
        point.setAttribute(QStringLiteral("name"), row->text(VariableView::ExpressionColumn));
        point.setAttribute(QStringLiteral("expression"), row->expression);
        point.setAttribute(QStringLiteral("radix"), QString::number(row->format));
        // The presence of these attributes tells restoreSession() that the row had display
        // choices, so they are left out entirely for a row without them.
        if (row->userDisplay) {
            point.setAttribute(QStringLiteral("numelements"), QString::number(row->count));
            point.setAttribute(QStringLiteral("evalMode"), QString::number(row->mode));
            point.setAttribute(QStringLiteral("list"), row->listField);
        }
        watches.appendChild(point);
    }
}

// Replaces the rows by those of the session, unevaluated until the next rebuild. Without a
// "Watches" element the loop finds nothing and just the placeholder row remains.
void WatchWindow::restoreSession(QDomDocument &, const QDomElement &element, const QString &sessionDirectory)
{
    view()->clear();
    const QDomElement watches = element.firstChildElement(QStringLiteral("Watches"));
    if (watches.attribute(QStringLiteral("active")) == QLatin1String("1"))
        current = this;
    // Sets the box alone; the timer follows when start() reads it.
    if (watches.hasAttribute(QStringLiteral("update")))
        VariableView::setComboBoxText(frequency, watches.attribute(QStringLiteral("update")));
    VariableViewItem *previous = nullptr;
    for (QDomElement point = watches.firstChildElement(); !point.isNull(); point = point.nextSiblingElement()) {
        if (point.tagName() != QLatin1String("Watchpoint"))
            continue;
        QString file = point.attribute(QStringLiteral("filename"));
        // With the session in /work/demo, "../lib/a.c" becomes "/work/demo/../lib/a.c" here and
        // "/work/lib/a.c" after cleanPath() below, the form that comparisons with other paths
        // need.
        if (!file.isEmpty() && QDir::isRelativePath(file))
            file = sessionDirectory + QLatin1Char('/') + file;
        const int line = point.attribute(QStringLiteral("linenumber")).toInt();
        const QString name = point.attribute(QStringLiteral("name"));
        const QString expression = point.attribute(QStringLiteral("expression"));
        const int radix = point.attribute(QStringLiteral("radix")).toInt();
        // An entry without a name or an expression could not be shown or evaluated, so it is
        // dropped.
        if (name.isEmpty() || expression.isEmpty())
            continue;
        // A missing or unreadable radix reads as 0 and becomes -1, the row's initial format; a
        // saved -1 comes back unchanged.
        auto *row = new VariableViewItem(view(), previous, QString(), file.isEmpty() ? Path() : Path(QDir::cleanPath(file)),
                                         line, name, expression, QString(), radix == 0 ? -1 : radix);
        const int elements = point.attribute(QStringLiteral("numelements")).toInt();
        if (elements != 0)
            row->count = elements;
        if (point.hasAttribute(QStringLiteral("evalMode")))
            row->mode = point.attribute(QStringLiteral("evalMode")).toInt();
        if (point.hasAttribute(QStringLiteral("list")))
            row->setListField(point.attribute(QStringLiteral("list")));
        // A row saved with a count of 0 still has its "evalMode" attribute, so it counts as a row
        // with display choices again.
        row->userDisplay = elements != 0 || point.hasAttribute(QStringLiteral("evalMode")) ||
                           point.hasAttribute(QStringLiteral("list"));
        row->setRenameEnabled(VariableView::ExpressionColumn, true);
        previous = row;
    }
    view()->ensurePlaceholderRow();
}
