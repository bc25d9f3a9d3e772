/*
 * Builds the options dialog from the current settings and applies what its pages hold when it is
 * accepted. The constructor adds the pages and connects the search box twice: straight to every
 * property page, and to setFilter(), which serves the page in view. Accepting closes through the
 * base class and then runs update(), which looks through all widgets of the application, so pages
 * of another living dialog are applied too. Both ways of closing store the page name in a static
 * that all instances share.
 */
#include "EnvironmentOptionsDialog.h"

#include <base/core/UserDirectories.h>
#include <editor/schemes/EditorColorSchemeOptions.h>
#include <gui/dialogs/EnvironmentOptionsPageFilterInterface.h>
#include <gui/dialogs/EnvironmentPropertyOptionsWidget.h>
#include <gui/dialogs/PropertyAcceptorInterface.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/q3/Q3ListView.h>
#include <gui/q3/Q3ListViewItem.h>
#include <gui/q3/Q3WidgetStack.h>
#include <gui/shell/KeyboardShortcutsWidget.h>
#include <ide/mainwindow/MainWindowGlobals.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>

// Empty until the first accept() or reject() of the run; showLastPage() then passes an empty name
// to showPage().
QString EnvironmentOptionsDialog::lastPage;

namespace {
// Children first, then the item, siblings in order.
void collectAcceptors(Q3ListViewItem *item, QList<PropertyAcceptorInterface *> &acceptors)
{
    // The loop follows the siblings and the recursion goes down, so a null item from an empty list
    // or a leaf ends at once. A with children B and C, followed by D, is collected as B, C, A, D.
    for (; item; item = item->nextSibling()) {
        collectAcceptors(item->firstChild(), acceptors);
        if (auto *acceptor = dynamic_cast<PropertyAcceptorInterface *>(item))
            acceptors << acceptor;
    }
}
} // namespace

EnvironmentOptionsDialog::EnvironmentOptionsDialog(QWidget *parent)
    : PageDialog(parent, "$ide_environment_options_dialog", Qt::Horizontal, true, true, "Environment Options Dialog",
                 QSize(800, 600), Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      search(new SearchBox(headerFrame(), "environment-options-search", SearchBox::ClearButton))
{
    setWindowTitle(tr("Options"));
    auto *header = new QHBoxLayout(headerFrame());
    header->setContentsMargins(10, 10, 10, 10);
    header->setSpacing(0);
    header->addWidget(new QLabel(tr("Environment Options"), headerFrame()));
    header->addStretch(100);
    search->setHintText(tr("Search"));
    search->setFixedWidth(150);
    header->addWidget(search);
    connect(search->lineEdit(), &QLineEdit::textChanged, this, &EnvironmentOptionsDialog::setFilter);

    // Without settings the dialog has neither property pages nor "Color Schemes"; "Keyboard"
    // depends on ideActions alone.
    EnvironmentSettings *settings = EnvironmentSettings::current();
    if (settings)
        for (const QString &page : settings->pageNames()) {
            // The settings own the lists; the view edits the values, never the lists.
            auto *values = const_cast<PropertyValueList *>(settings->pageValues(page));
            auto *widget = new EnvironmentPropertyOptionsWidget(pageStack(), page.toLatin1().constData(), values,
                                                                QString(), true, 5);
            addPage(page, widget);
            connect(search->lineEdit(), &QLineEdit::textChanged, widget,
                    &EnvironmentPropertyOptionsWidget::setPropertyFilter);
        }
    if (ideActions)
        addPage(QStringLiteral("Keyboard"),
                new KeyboardShortcutsWidget(ideActions, userKeyboardFile(), installedKeyboardFile(), pageStack()));
    EnvironmentPropertyValue *scheme =
        settings ? settings->builtinValue(QStringLiteral("Text Editor/Color Scheme V4")) : nullptr;
    if (scheme)
        addPage(QStringLiteral("Color Schemes"), new EditorColorSchemeOptions(pageStack(), scheme));
}

void EnvironmentOptionsDialog::showPage(const QString &name)
{
    // The base class switches first, so that setFilter() finds the new page as the visible one.
    // Text typed earlier went only to the page then in view, so it is handed over again here.
    PageDialog::showPage(name);
    setFilter(search->lineEdit()->text());
}

void EnvironmentOptionsDialog::setFilter(const QString &text)
{
    // A page without the filter interface is left as it is.
    if (auto *page = dynamic_cast<EnvironmentOptionsPageFilterInterface *>(pageStack()->visibleWidget()))
        page->setFilter(text);
}

void EnvironmentOptionsDialog::accept()
{
    lastPage = currentPageName();
    PageDialog::accept();
    // Also when the page refused to be left: what the pages hold is applied either way.
    update();
}

void EnvironmentOptionsDialog::reject()
{
    lastPage = currentPageName();
    PageDialog::reject();
}

// Hides QWidget::update(), so a call through a pointer to this dialog applies values and does not
// ask for a repaint.
void EnvironmentOptionsDialog::update()
{
    // Widgets and items found by an earlier run may be gone by now, so nothing is carried over.
    acceptors.clear();
    for (QWidget *widget : QApplication::allWidgets()) {
        // List items are not widgets and do not appear in allWidgets(), so they are reached
        // through their list. The list widget itself is still tested below.
        if (auto *list = qobject_cast<Q3ListView *>(widget))
            collectAcceptors(list->firstChild(), acceptors);
        if (auto *acceptor = dynamic_cast<PropertyAcceptorInterface *>(widget))
            acceptors << acceptor;
    }
    // Everything is collected before the first value is applied, so acceptProperty() must not
    // delete another acceptor in the list.
    for (PropertyAcceptorInterface *acceptor : acceptors)
        acceptor->acceptProperty();
}
