#pragma once
// One installed IDE in the launcher's chooser: its product and major.minor release.
#include <QRadioButton>

struct CorvelInstallation;

class CorvelChooserRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    // The installation stays the list's; the button only points at it.
    CorvelChooserRadioButton(const CorvelInstallation *installation, QWidget *parent);

    const CorvelInstallation *installation() const { return record; }

private:
    const CorvelInstallation *record;
};
