#pragma once
// The environment options dialog: one property page per settings page, then "Keyboard" and "Color
// Schemes", under a search box that narrows every page at once. Property pages store each edit at
// once; pages with pending state apply it through update().
#include <gui/dialogs/PageDialog.h>

#include <QList>

class PropertyAcceptorInterface;
class SearchBox;

class EnvironmentOptionsDialog : public PageDialog
{
    Q_OBJECT
public:
    explicit EnvironmentOptionsDialog(QWidget *parent);

    void showPage(const QString &name) override;
    // The page that was current when a dialog of this run last closed.
    void showLastPage() { showPage(lastPage); }
    static const QString &lastShownPage() { return lastPage; }
    SearchBox *searchBox() const { return search; }

public slots:
    void accept() override;
    void reject() override;
    // Writes back every acceptor of the application, among its widgets and their list items.
    void update();
    // Narrows the shown page when it filters itself; the property pages follow the search box directly.
    void setFilter(const QString &text);

private:
    // What the last update() found; not owned, and not kept beyond the next update().
    QList<PropertyAcceptorInterface *> acceptors;
    SearchBox *search;
    static QString lastPage;
};
