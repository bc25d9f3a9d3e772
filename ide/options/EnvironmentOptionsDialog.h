#pragma once
// The environment options dialog: one page per settings page, then "Keyboard" and "Color Schemes".
// Property pages store each edit at once; pages with pending state apply it through update().
#include <gui/dialogs/PageDialog.h>

class EnvironmentOptionsDialog : public PageDialog
{
    Q_OBJECT
public:
    explicit EnvironmentOptionsDialog(QWidget *parent);

    // The page that was current when a dialog of this run last closed.
    void showLastPage() { showPage(lastPage); }
    static const QString &lastShownPage() { return lastPage; }

public slots:
    void accept() override;
    void reject() override;
    // Writes back every acceptor of the application, among its widgets and their list items.
    void update();

private:
    static QString lastPage;
};
