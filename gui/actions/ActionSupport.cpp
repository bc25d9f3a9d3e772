#include "ActionSupport.h"

#include <gui/q3/Q3Accel.h>
#include <gui/q3/Q3Action.h>
#include <gui/qtx/QTxWidgets.h>

#include <QToolButton>

QString expandMenuTextTemplate(const QString &menuTemplate, const QString &argument)
{
    if (!menuTemplate.contains(QStringLiteral("%1")))
        return menuTemplate;
    return menuTemplate.arg(argument.isEmpty() ? QString() : QLatin1Char(' ') + argument, 0, QLatin1Char(' '));
}

void AlternateKey::assign(Q3Action *action, const QKeySequence &key, QPointer<Q3Accel> &accelerator)
{
    if (!accelerator) {
        // Keys need a window to live in; an action without a widget parent keeps its key unused.
        auto *window = qobject_cast<QWidget *>(action->parent());
        if (!window) {
            sequence = key;
            return;
        }
        accelerator = new Q3Accel(window);
        itemId = 0;
    }
    if (itemId != 0)
        accelerator->removeItem(itemId);
    itemId = 0;
    if (!key.isEmpty()) {
        itemId = accelerator->insertItem(key);
        if (itemId == 0) {
            // Item 0 means "no entry": the first key takes number 1.
            accelerator->removeItem(0);
            itemId = accelerator->insertItem(key);
        }
        accelerator->connectItem(itemId, action, SLOT(activate()));
    }
    sequence = key;
}

void connectActionButton(QAbstractButton *button, Q3Action *action)
{
    QObject::connect(button, SIGNAL(destroyed(QObject *)), action, SLOT(objectDestroyed(QObject *)));
    QObject::connect(button, SIGNAL(clicked()), action, SLOT(activate()));
    QObject::connect(button, SIGNAL(toggled(bool)), action, SLOT(toolToggled(bool)));
}

QToolButton *makeIconButton(Q3Action *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setFixedSize(22, 22);
    button->setIcon(action->iconSet());
    button->setText(action->text());
    button->setToolTip(action->text());
    button->setCheckable(action->isToggleAction());
    button->setEnabled(action->isEnabled());
    button->setBackgroundRole(QTx::backgroundRole(QTx::PaletteBackground));
    button->setAutoRaise(true);
    connectActionButton(button, action);
    return button;
}
