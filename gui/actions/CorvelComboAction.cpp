/*
 * Shows one action as several combo boxes that stay in step. A hidden master box, made by init in
 * every constructor, holds the items and the current index; addTo makes a further box that copies
 * it. The setters run over comboList, master included, so boxes placed later start with the same
 * content. A user's choice in a placed box goes out as the action's activated signal with its
 * index, and the other boxes follow when setCurrentItem is called.
 */
#include "CorvelComboAction.h"

#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelComboBox.h>

#include <QSignalBlocker>
#include <QToolBar>

CorvelComboAction::CorvelComboAction(QObject *parent, const char *name) : CorvelAction(parent, name, false)
{
    init();
}

CorvelComboAction::CorvelComboAction(const QIcon &icon, QObject *parent, const char *name)
    : CorvelAction(icon, parent, name, false)
{
    init();
}

CorvelComboAction::CorvelComboAction(const QString &text, const QIcon &icon, const QString &menuText,
                                     const QKeySequence &key, QObject *parent, const char *name)
    : CorvelAction(text, icon, menuText, key, parent, name, false)
{
    init();
}

CorvelComboAction::CorvelComboAction(const QString &text, const QString &menuText, const QKeySequence &key,
                                     QObject *parent, const char *name)
    : CorvelAction(text, menuText, key, parent, name, false)
{
    init();
}

// The master is deleted with the members after this body has run. Without the disconnect its
// destroyed signal would call comboDestroyed on an action that is already being taken apart.
CorvelComboAction::~CorvelComboAction()
{
    // The boxes in strips outlive nothing of ours; only the master is the action's own.
    for (CorvelComboBox *combo : comboList)
        disconnect(combo, nullptr, this, nullptr);
}

void CorvelComboAction::init()
{
    // masterCombo is still null during this call, so createCombo skips the copying and makes an
    // empty box, which is listed in comboList like the later ones.
    masterCombo.reset(createCombo(nullptr, ""));
    masterCombo->hide();
}

CorvelComboBox *CorvelComboAction::createCombo(QWidget *parent, const char *name)
{
    auto *combo = new CorvelComboBox(parent, name);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFocusPolicy(Qt::NoFocus);
    combo->setMinimumWidth(minimumWidth);
    combo->hide();
    combo->setToolTip(toolTip());
    if (CorvelComboBox *m = masterCombo.get()) {
        // Adding the first item moves the index of an empty box from -1 to 0; the blocker keeps
        // that and the setCurrentIndex below from sending signals while the copy is filled.
        const QSignalBlocker quiet(combo);
        const QPixmap pixmap = iconSet().pixmap(16, 16);
        for (int i = 0; i < m->count(); ++i)
            combo->addItem(QIcon(pixmap), m->itemText(i));
        combo->setCurrentIndex(m->currentIndex());
        combo->setHintText(m->hintText());
        combo->setEmptyText(m->emptyText(), m->fillStyle());
    }
    comboList.append(combo);
    connect(combo, &QObject::destroyed, this, &CorvelComboAction::comboDestroyed);
    return combo;
}

bool CorvelComboAction::addTo(QWidget *container)
{
    auto *strip = qobject_cast<WidgetStrip *>(container);
    auto *bar = qobject_cast<QToolBar *>(container);
    // Tested before createCombo, so that a refused container leaves no box behind in comboList.
    if (!strip && !bar)
        return false;
    CorvelComboBox *combo = createCombo(container, (objectName() + QStringLiteral(":flat")).toLatin1().constData());
    // QComboBox sends activated for a choice by the user and not for setCurrentIndex, so
    // setCurrentItem does not echo out of the action.
    connect(combo, qOverload<int>(&QComboBox::activated), this, &CorvelComboAction::activated);
    if (strip)
        strip->addWidget(combo, stretchFactor);
    else
        bar->addWidget(combo);
    combo->show();
    return true;
}

void CorvelComboAction::setVisible(bool visible)
{
    CorvelAction::setVisible(visible);
    // The master is in this list too; having no parent, it would open as a window of its own if it
    // were shown.
    for (CorvelComboBox *combo : comboList)
        combo->setVisible(visible && combo != masterCombo.get());
}

void CorvelComboAction::setToolTip(const QString &text)
{
    CorvelAction::setToolTip(text);
    for (CorvelComboBox *combo : comboList) {
        combo->setToolTip(QString());
        combo->setToolTip(text);
    }
}

void CorvelComboAction::clear()
{
    for (CorvelComboBox *combo : comboList) {
        const QSignalBlocker quiet(combo);
        combo->clear();
    }
}

void CorvelComboAction::insertItem(const QString &text)
{
    const QPixmap pixmap = iconSet().pixmap(16, 16);
    for (CorvelComboBox *combo : comboList)
        combo->addItem(QIcon(pixmap), text);
}

void CorvelComboAction::setCurrentItem(int index)
{
    for (CorvelComboBox *combo : comboList) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(index);
    }
}

void CorvelComboAction::removeItem(int index)
{
    for (CorvelComboBox *combo : comboList) {
        const QSignalBlocker quiet(combo);
        combo->removeItem(index);
    }
}

void CorvelComboAction::setHintText(const QString &text)
{
    for (CorvelComboBox *combo : comboList)
        combo->setHintText(text);
}

void CorvelComboAction::setEmptyText(const QString &text)
{
    for (CorvelComboBox *combo : comboList)
        combo->setEmptyText(text);
}

void CorvelComboAction::setEmptyText(const QString &text, const FillStyle &style)
{
    for (CorvelComboBox *combo : comboList)
        combo->setEmptyText(text, style);
}

int CorvelComboAction::count() const
{
    return masterCombo->count();
}

int CorvelComboAction::currentItem() const
{
    return masterCombo->currentIndex();
}

void CorvelComboAction::comboDestroyed()
{
    // By now the sender is reduced to its QObject part, so it serves as an address to look for. A
    // direct call has no sender and changes nothing.
    if (QObject *s = sender())
        forgetDestroyed(comboList, s);
}
