/*
 * Passes the command line to runCrcSum, whose result is the exit status.
 */
#include "ArgumentWords.h"
#include "CrcSum.h"

int main(int argc, char *argv[])
{
    return runCrcSum(QTx::argumentWords(argc, argv));
}
