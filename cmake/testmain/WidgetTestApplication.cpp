// The application object of window tests: a QApplication on the platform the test run chose
// (offscreen unless QT_QPA_PLATFORM says otherwise).
#include <QApplication>

QCoreApplication *createTestApplication(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
}
