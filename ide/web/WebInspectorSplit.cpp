/*
 * Puts an inspector of a view's page below the view, in a splitter that takes the view's slot in
 * its layout, and tests key events for one chord.
 */
#include "WebInspectorSplit.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QSplitter>
#include <QWebInspector>
#include <QWebSettings>
#include <QWebView>

QWebInspector *openWebInspector(QBoxLayout *layout, QWebView *view, QWidget *parent)
{
    auto *splitter = new QSplitter(Qt::Vertical, parent);
    // Read before the view is removed, since indexOf() gives -1 afterwards; a view outside this
    // layout gives -1 too, and the splitter then goes last.
    const int index = layout->indexOf(view);
    layout->removeWidget(view);
    layout->insertWidget(index < 0 ? layout->count() : index, splitter, 100);
    splitter->addWidget(view);
    view->page()->settings()->setAttribute(QWebSettings::DeveloperExtrasEnabled, true);
    auto *inspector = new QWebInspector(splitter);
    inspector->setPage(view->page());
    inspector->show();
    splitter->addWidget(inspector);
    return inspector;
}

bool isWebInspectorKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    return event->key() == Qt::Key_E && (event->modifiers() & both) == both;
}
