/*
 * Lays out a login form for the provider named by the caller, starts it with the credentials it is
 * given, and turns the edited texts back into credentials on request. Texts are decoded from the
 * local 8-bit encoding on the way in and encoded to it on the way out. Nothing is stored or sent
 * from here: the caller reads typedCredentials() and does the login.
 */
#include "SourceCodeControlSettingsDialog.h"

#include "SourceControlCredentials.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

SourceCodeControlSettingsDialog::SourceCodeControlSettingsDialog(QWidget *parent, const QString &providerName,
                                                                 const SourceControlCredentials &credentials)
    : CorvelDialog(parent, "SourceCodeControlSettingsDialog", true, "Source Code Control Settings Dialog",
                   QSize(360, 140))
{
    setCaption(QStringLiteral("Source Control"));
    setHeader(QStringLiteral("Configure %1 source control").arg(providerName));
    user = new CorvelLineEdit(QString::fromLocal8Bit(credentials.user.c_str()), mainFrame(), "VCSLoginUserName:flat");
    password = new CorvelLineEdit(QString::fromLocal8Bit(credentials.password.c_str()), mainFrame(),
                                  "VCSLoginPassword:flat");
    password->setEchoMode(QLineEdit::Password);
    auto *grid = new QGridLayout(mainFrame());
    grid->setContentsMargins(10, 10, 10, 10);
    const std::pair<const char *, CorvelLineEdit *> rows[] = {{"Username:", user}, {"Password:", password}};
    int row = 0;
    for (const auto &[text, edit] : rows) {
        auto *label = new QLabel(QLatin1String(text), mainFrame());
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        // The row moves on only after the label has used it, so label and edit share a row: 0 for
        // the user name, 1 for the password.
        grid->addWidget(edit, row++, 1);
    }
    addButtons(Ok | DefaultButton, Cancel | EscapeButton);
    if (QPushButton *ok = button(Ok))
        ok->setText(QStringLiteral("Login"));
    user->setFocus();
}

SourceControlCredentials SourceCodeControlSettingsDialog::typedCredentials() const
{
    return {user->text().toLocal8Bit().toStdString(), password->text().toLocal8Bit().toStdString()};
}
