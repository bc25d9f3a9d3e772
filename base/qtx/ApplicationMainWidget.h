#pragma once
// The application's main widget: the window that prompts of the framework take as their parent.
// Qt 5 keeps no such widget itself, so start-up names it here.
class QWidget;

namespace QTx {
// The widget is watched: once it is destroyed there is no main widget.
void setMainWidget(QWidget *widget);
// Null until start-up names one, and in programs without a main window.
QWidget *mainWidget();
}
