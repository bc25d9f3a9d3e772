#pragma once
// The web developer tools of a page: a vertical splitter takes the view's place in its layout and
// holds the view above an inspector of its page.
class QBoxLayout;
class QWebInspector;
class QWebView;
class QWidget;

QWebInspector *openWebInspector(QBoxLayout *layout, QWebView *view, QWidget *parent);

class QKeyEvent;
// Ctrl+Shift+E, whatever other modifiers are held.
bool isWebInspectorKey(const QKeyEvent *event);
