#pragma once
// The texts of a crash report and its sending: the description of the host system, the time since
// installation, and the mail that carries the report.
#include <QDateTime>
#include <QString>

QString systemReportText();
// "119 seconds", "2 minutes", "47 hours", "2 days": whole seconds from the installation to now.
QString elapsedText(qint64 seconds);
// True when the mail server accepted the report; every failure on the way gives false.
bool sendCrashReport(const QString &text, int port, const QString &server);
// The report server reads its mail on the standard mail port.
constexpr int reportMailPort = 25;
// The settings' report server.
QString reportServer();
