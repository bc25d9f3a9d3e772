#pragma once
// The login to the current source-control provider: user name and password, offered again with the
// typed texts after a failed login.
#include <gui/dialogs/CorvelDialog.h>

class CorvelLineEdit;
struct SourceControlCredentials;

class SourceCodeControlSettingsDialog : public CorvelDialog
{
    Q_OBJECT

public:
    SourceCodeControlSettingsDialog(QWidget *parent, const QString &providerName,
                                    const SourceControlCredentials &credentials);

    CorvelLineEdit *userNameEdit() const { return user; }
    CorvelLineEdit *passwordEdit() const { return password; }
    // The typed texts as the provider reads them.
    SourceControlCredentials typedCredentials() const;

private:
    CorvelLineEdit *user;
    CorvelLineEdit *password;
};
