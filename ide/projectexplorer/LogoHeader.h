#pragma once
// The header the explorer's editing dialogs share: the product logo and a large title.
class CorvelDialog;
class QString;

void setLogoHeader(CorvelDialog *dialog, const QString &title);
