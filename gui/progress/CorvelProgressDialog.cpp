#include "CorvelProgressDialog.h"

#include "CorvelProgressBar.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CorvelProgressDialog::CorvelProgressDialog(const QString &labelText, const QString &cancelText, int total,
                                           QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    auto *layout = new QVBoxLayout(this);
    text = new QLabel(labelText, this);
    layout->addWidget(text);
    bar = new CorvelProgressBar(this);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    bar->setTotalSteps(total);
    layout->addWidget(bar);
    if (!cancelText.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *cancel = new QPushButton(cancelText, this);
        connect(cancel, &QPushButton::clicked, this, &CorvelProgressDialog::cancelClicked);
        row->addWidget(cancel);
        layout->addLayout(row);
    }
}

void CorvelProgressDialog::setValue(int value)
{
    bar->setProgress(value);
}

void CorvelProgressDialog::cancelClicked()
{
    cancelled = true;
    if (running)
        running->quit();
}

void CorvelProgressDialog::done(int r)
{
    cancelClicked();
    QDialog::done(r);
}

bool CorvelProgressDialog::run(const std::function<bool()> &step, const std::function<void()> &discard)
{
    QEventLoop loop;
    running = &loop;
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, &loop, [this, &step, &loop] {
        if (!cancelled && !step())
            loop.quit();
    });
    bool finished = false;
    if (!cancelled) {
        show();
        ticks.start(0);
        loop.exec();
        ticks.stop();
        finished = !cancelled;
    }
    running = nullptr;
    if (!finished && discard)
        discard();
    hide();
    return finished;
}
