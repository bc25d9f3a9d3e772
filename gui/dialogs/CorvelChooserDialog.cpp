#include "CorvelChooserDialog.h"

#include "CorvelChooserRadioButton.h"

#include <base/core/ProductInformation.h>
#include <settings/CorvelInstallations.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CorvelChooserDialog::CorvelChooserDialog(const CorvelInstallations &installations, int code, QWidget *parent)
    : QDialog(parent), list(installations), productCode(code)
{
    setObjectName(QStringLiteral("halvane-chooser-dialog"));
    setModal(true);
    const QString name = QString::fromUtf8(corvelName());
    setWindowTitle(name + QStringLiteral(" Launcher"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(new QLabel(QStringLiteral("<p>There are multiple versions of ") + name +
                                     QStringLiteral(" installed, please select which version of you want to use.</p>"),
                                 this));
    auto *group = new QGroupBox(QStringLiteral("Select Installation"), this);
    auto *buttons = new QVBoxLayout(group);
    layout->addWidget(group);
    layout->addStretch();
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &CorvelChooserDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &CorvelChooserDialog::onCancel);

    chosen = list.rememberedChoice(productCode);
    for (const CorvelInstallation *record : list.records()) {
        auto *button = new CorvelChooserRadioButton(record, group);
        buttons->addWidget(button);
        button->setChecked(record == chosen);
        connect(button, &QRadioButton::clicked, this, &CorvelChooserDialog::buttonClicked);
    }
}

void CorvelChooserDialog::buttonClicked()
{
    if (auto *button = qobject_cast<CorvelChooserRadioButton *>(sender()))
        chosen = button->installation();
}

void CorvelChooserDialog::onOk()
{
    if (chosen)
        CorvelInstallations::rememberChoice(*chosen, productCode);
    done(1);
}

void CorvelChooserDialog::onCancel()
{
    done(0);
}
