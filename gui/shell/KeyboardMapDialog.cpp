#include "KeyboardMapDialog.h"

#include <base/core/TextTransforms.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3ListViewItem.h>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>

// The commands the map lists: named ones, without the placeholders named "unnamed" or "(...)".
static QList<CorvelAction *> listedCommands(QObject *owner)
{
    QList<CorvelAction *> commands;
    if (!owner)
        return commands;
    for (QObject *child : owner->children())
        if (auto *action = qobject_cast<CorvelAction *>(child)) {
            const QString name = action->objectName();
            if (!name.isEmpty() && name != QLatin1String("unnamed") && !name.startsWith(QLatin1Char('(')))
                commands << action;
        }
    return commands;
}

KeyboardMapDialog::KeyboardMapDialog(QWidget *parent)
    : CorvelDialog(parent, nullptr, true, "Keyboard Map Dialog", QSize(700, 450)), commandOwner(parent)
{
    setMinimumSize(700, 450);
    setWindowTitle(QStringLiteral("Keyboard Map"));
    auto *mainRow = new QHBoxLayout(mainFrame());
    mainRow->setContentsMargins(8, 8, 8, 8);
    mainRow->setSpacing(6);
    list = new CorvelListView(mainFrame(), "keyboard-map-listview:flat");
    list->setFrameStyle(QFrame::Box | QFrame::Plain);
    list->setLineWidth(1);
    for (const char *column : {"Command", "Menu", "Keys", "Description"})
        list->addColumn(QLatin1String(column));
    list->setResizeMode(Q3ListView::LastColumn);
    list->setShowSortIndicator(true);
    list->setAllColumnsShowFocus(true);
    mainRow->addWidget(list);

    auto *buttonRow = new QHBoxLayout(buttonFrame(true));
    buttonRow->setContentsMargins(8, 8, 8, 8);
    buttonRow->setSpacing(5);
    buttonRow->addStretch();
    auto *report = new QPushButton(QStringLiteral("Report"), buttonFrame(true));
    auto *close = new QPushButton(QStringLiteral("Close"), buttonFrame(true));
    close->setDefault(true);
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+Return")));
    buttonRow->addWidget(report);
    buttonRow->addWidget(close);
    connect(report, &QPushButton::clicked, this, &KeyboardMapDialog::generateReport);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    for (CorvelAction *action : listedCommands(commandOwner)) {
        const QString name = QStringLiteral("  ") + action->objectName();
        const QString path = GUIBuilder::menuItemPathIfKnown(action);
        auto addRow = [this, &name, &path, action](const QKeySequence &key) {
            const QString keys = key.toString(QKeySequence::NativeText);
            if (Q3ListViewItem *first = list->firstChild())
                new Q3ListViewItem(list, first, name, path, keys, action->statusTip());
            else
                new Q3ListViewItem(list, name, path, keys, action->statusTip());
        };
        if (!action->alternateKey().isEmpty())
            addRow(action->alternateKey());
        addRow(action->accel());
    }
}

// A fragment of a message scheme: one item per command a scheme can name.
void KeyboardMapDialog::generateReport()
{
    QString text;
    const QObjectList children = commandOwner ? commandOwner->children() : QObjectList();
    for (QObject *child : children) {
        auto *action = qobject_cast<CorvelAction *>(child);
        const QString name = action ? action->objectName() : QString();
        if (!action || ((name.isEmpty() || name == QLatin1String("unnamed")) && action->statusTip().isEmpty()))
            continue;
        text += QStringLiteral("<item name=\"%1\">\n").arg(action->objectName());
        // The menu text as the scheme gives it: a "%1" template stays a template.
        text += QStringLiteral("  <menu>") + QTx::escapeXML(action->menuTextTemplate()) + QStringLiteral("</menu>\n");
        text += QStringLiteral("  <text>") + QTx::escapeXML(action->text()) + QStringLiteral("</text>\n");
        text += QStringLiteral("  <tip>") + QTx::escapeXML(action->statusTip()) + QStringLiteral("</tip>\n");
        text += QStringLiteral("</item>\n");
    }
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}
