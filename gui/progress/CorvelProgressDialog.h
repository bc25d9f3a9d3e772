#pragma once
// A small dialog with a label, a progress bar and an optional cancel button for long work in the
// GUI thread; any way of ending it counts as cancelling.
#include <QDialog>

#include <functional>

class CorvelProgressBar;
class QEventLoop;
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
    // Shows the dialog and runs the work one step at a time from its own event loop, so that it
    // repaints and Cancel is answered even while the steps report nothing. A step answers false
    // when the work is done. After a cancel no further step runs and `discard` removes what the
    // finished steps left behind. True when the work ran to its end.
    bool run(const std::function<bool()> &step, const std::function<void()> &discard = {});

public slots:
    void setValue(int value);
    void done(int r) override;
    void cancelClicked();

private:
    QLabel *text;
    CorvelProgressBar *bar;
    bool cancelled = false;
    QEventLoop *running = nullptr;
};
