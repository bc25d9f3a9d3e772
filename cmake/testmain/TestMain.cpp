// Test entry point: the suite's classes expect a Qt application object, as every program has one.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

// Window tests link a definition that makes a QApplication instead.
__attribute__((weak)) QCoreApplication *createTestApplication(int &argc, char **argv)
{
    return new QCoreApplication(argc, argv);
}

int main(int argc, char **argv)
{
    std::unique_ptr<QCoreApplication> app(createTestApplication(argc, argv));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
