#pragma once
// A dialog whose main area holds a column (or a row) of page buttons beside a stack of pages,
// with a single OK button; the options dialogs are built on it.
#include "CorvelDialog.h"

#include <QMap>

class QAbstractButton;
class QBoxLayout;
class Q3WidgetStack;

class PageDialog : public CorvelDialog
{
    Q_OBJECT
public:
    // Orientation 1 (horizontal) puts the page buttons in a column on the left, any other on top.
    PageDialog(QWidget *parent, const char *name, int orientation, bool modal, bool withHeader,
               const char *geometryName, const QSize &defaultSize, Qt::WindowFlags flags = {});
    PageDialog(QWidget *parent, const char *name, int orientation, bool modal, bool withHeader,
               const char *geometryName, int defaultWidth, Qt::WindowFlags flags = {});

    // A page made with the page stack as its parent, under a button that carries the name.
    void addPage(const QString &name, QWidget *page);
    virtual void showPage(const QString &name);
    // Whether the current page may be left; pages that are no WidgetInitializer always may.
    bool checkCurrentPage();

    Q3WidgetStack *pageStack() const { return stack; }
    // Pages by distinct name: one added again under its name replaces the first.
    int pageCount() const { return buttonsByName.size(); }
    CorvelFrame *pageButtonFrame() const { return buttonFrame; }
    QAbstractButton *pageButton(const QString &name) const { return buttonsByName.value(name); }
    QString currentPageName() const { return currentName; }

public slots:
    void accept() override;
    void reject() override;
    void pageButtonClicked();
    void hideButtons();

private:
    void init(int orientation, bool withHeader);

    Q3WidgetStack *stack = nullptr;
    QMap<QString, QAbstractButton *> buttonsByName;
    QMap<QAbstractButton *, QWidget *> pagesByButton;
    CorvelFrame *buttonFrame = nullptr;
    QBoxLayout *buttonLayout = nullptr;
    QAbstractButton *currentButton = nullptr;
    QString currentName;
    int orientation = Qt::Horizontal;
};
