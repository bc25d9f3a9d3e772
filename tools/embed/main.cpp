/*
 * Creates the application object, then returns runEmbed's status as the exit code.
 */
#include "ArgumentWords.h"
#include "Embed.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return runEmbed(QTx::applicationArguments());
}
