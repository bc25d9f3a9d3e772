#pragma once
// The crash reporter's command line: nothing without an argument, "--test [port [server]]" sends a
// test report and prints "OK" or "FAILED", anything else is a minidump to report in the dialog.
#include <QStringList>

namespace CrashSendProgram {

// The test mode's body: the system description and the test note for the port.
QString testReportText(int port);
// Port and server of "--test [port [server]]": 25 and the settings' server by default, and a port
// that is no number reads as 0.
void testTarget(const QStringList &arguments, int &port, QString &server);
int run(int argc, char *argv[]);

} // namespace CrashSendProgram
