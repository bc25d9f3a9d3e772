#include "CorvelWebViewDockWindow.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QSplitter>
#include <QWebInspector>
#include <QWebSettings>
#include <QWebView>

CorvelWebViewDockWindow::CorvelWebViewDockWindow(const QString &caption, const QIcon &icon,
                                                 const char *dockWindowName, QWidget *parent, const char *name)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name), view(new QWebView(this))
{
    contentLayout()->addWidget(view, 100);
}

void CorvelWebViewDockWindow::keyPressEvent(QKeyEvent *event)
{
    if (inspectorEnabled && event->key() == Qt::Key_E &&
        (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == (Qt::ControlModifier | Qt::ShiftModifier)) {
        toggleInspector();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CorvelWebViewDockWindow::toggleInspector()
{
    if (webInspector) {
        webInspector->setVisible(webInspector->isHidden());
        return;
    }
    QBoxLayout *layout = contentLayout();
    splitter = new QSplitter(Qt::Vertical, this);
    layout->insertWidget(layout->indexOf(view), splitter, 100);
    layout->removeWidget(view);
    splitter->addWidget(view);
    view->page()->settings()->setAttribute(QWebSettings::DeveloperExtrasEnabled, true);
    webInspector = new QWebInspector(splitter);
    webInspector->setPage(view->page());
    webInspector->show();
    splitter->addWidget(webInspector);
}
