#pragma once
// Where crash reports go: the report mail server, the greeting domain, the sender and the recipient,
// and the authorities that vouch for the server's certificate. Deployment values, read from
// "crashsend.ini" in the installation's bin folder, each overridden by the user's own file of that name.
#include <QString>

struct CrashReportSettings
{
    QString server;
    QString greetingDomain;
    QString sender;
    QString recipient;
    QString caCertificates; // empty: the system's authorities

    static CrashReportSettings load();
};
