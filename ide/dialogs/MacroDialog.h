#pragma once
// The macros "$(...)" references can use: an element's build macros in a configuration and the
// system macros to read, the global macros to edit; OK stores the global ones.
#include <gui/dialogs/CorvelDialog.h>

class ProjectElement;
class QTextEdit;

class MacroDialog : public CorvelDialog
{
    Q_OBJECT

public:
    // Without an element there is no build section.
    MacroDialog(QWidget *parent, ProjectElement *element, const QString &configuration);

    QTextEdit *buildMacrosEdit = nullptr;
    QTextEdit *globalMacrosEdit = nullptr;
    QTextEdit *systemMacrosEdit = nullptr;

public slots:
    void accept() override;

private:
    QTextEdit *addSection(const QString &title, bool spacingAfter);
};
