// Test entry point: the suite's classes expect a Qt application object, as every program has one.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

// Window tests link a definition that makes a QApplication instead.
__attribute__((weak)) QCoreApplication *createTestApplication(int &argc, char **argv)
{
    return new QCoreApplication(argc, argv);
}

// A LeakSanitizer build reads this before main: the suite's suppressions, whoever runs the test.
extern "C" const char *__lsan_default_options()
{
    return "suppressions=" QUENMARK_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

int main(int argc, char **argv)
{
    std::unique_ptr<QCoreApplication> app(createTestApplication(argc, argv));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
