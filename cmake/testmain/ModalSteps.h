#pragma once
// Working through the modal windows a test opens, one step per window as a user would.
#include <QApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Hands each modal window that opens to the next step, as a user working through the windows would.
class ModalSteps : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;
    explicit ModalSteps(QList<Step> steps) : steps(std::move(steps))
    {
        startTimer(20);
    }
    int done = 0;

protected:
    void timerEvent(QTimerEvent *) override
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == last || steps.isEmpty())
            return;
        last = modal;
        // From a fresh event, so that a window the step opens gets this timer's attention too.
        QTimer::singleShot(0, modal, [this, modal, step = steps.takeFirst()] {
            step(modal);
            ++done;
        });
    }

private:
    QList<Step> steps;
    // Cleared when the window goes, so that a new window at the same address is still seen.
    QPointer<QWidget> last;
};
