#include "GUIBuilder.h"

#include <gui/labels/MenuTitle.h>
#include <gui/qtx/QTxSingleWidgetAction.h>
#include <settings/StringProvider.h>

#include <QMultiHash>
#include <QObject>
#include <QWidget>

// Never emptied: the objects in it live as long as the main window.
static QMultiHash<QString, QObject *> &dictionary()
{
    static QMultiHash<QString, QObject *> objects;
    return objects;
}

void GUIBuilder::registerObject(QObject *object)
{
    const QString name = QString::fromLatin1(object->objectName().toLatin1());
    registerObject(object, name.section(QLatin1Char(':'), 0, 0));
}

void GUIBuilder::registerObject(QObject *object, const QString &name)
{
    dictionary().insert(name, object);
}

QObject *GUIBuilder::findObject(const QString &name)
{
    return dictionary().value(name);
}

QString GUIBuilder::lookupString(const QString &key)
{
    StringProvider *strings = StringProvider::global();
    return strings ? strings->string(key) : QString();
}

void GUIBuilder::addMenuTitle(QWidget *menu, const QString &text)
{
    if (text.isEmpty() || !menu || !menu->qt_metacast("Q3PopupMenu"))
        return;
    auto *title = new MenuTitle(menu);
    title->setText(text);
    title->setBackgroundRole(QPalette::Base);
    menu->addAction(new QTx::SingleWidgetAction(title, menu));
}
