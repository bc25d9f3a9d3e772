// The application object of these tests is the IDE's own.
#include <mainwindow/CorvelApplication.h>

QCoreApplication *createTestApplication(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new CorvelApplication(argc, argv);
}
