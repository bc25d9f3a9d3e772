#include "CorvelProgressDialog.h"

#include "CorvelProgressBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
}

void CorvelProgressDialog::done(int r)
{
    cancelClicked();
    QDialog::done(r);
}
