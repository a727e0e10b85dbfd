// Test entry for the module's layers: a QApplication on the offscreen platform.
#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // CTest's table of engines: --quitanor-motor=sqlite|postgresql and --quitanor-pg=FILE (the
    // test cluster's connection string) become the variables MotorTeste reads.
    int n = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--quitanor-motor="))
            qputenv("QUITANOR_TESTE_MOTOR", a.mid(17));
        else if (a.startsWith("--quitanor-pg="))
            qputenv("QUITANOR_TESTE_PG", a.mid(14));
        else
            argv[n++] = argv[i];
    }
    argc = n;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
