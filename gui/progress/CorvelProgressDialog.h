#pragma once
// A small dialog with a label, a progress bar and an optional cancel button for long work in the
// GUI thread; any way of ending it counts as cancelling.
#include <QDialog>

class CorvelProgressBar;
class QLabel;

class CorvelProgressDialog : public QDialog
{
    Q_OBJECT

public:
    CorvelProgressDialog(const QString &labelText, const QString &cancelText, int total, QWidget *parent,
                         Qt::WindowFlags flags = {});

    bool wasCancelled() const { return cancelled; }
    QLabel *label() const { return text; }
    CorvelProgressBar *progressBar() const { return bar; }

public slots:
    void setValue(int value);
    void done(int r) override;
    void cancelClicked();

private:
    QLabel *text;
    CorvelProgressBar *bar;
    bool cancelled = false;
};
