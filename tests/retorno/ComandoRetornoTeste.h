/*
 * Comando wraps one QProcess. The constructor fixes its environment and program once, iniciarCom
 * starts it with "retorno" put before the arguments, and esperarFim blocks, gathers the output and
 * returns the status. Tests that must watch or kill a run part-way call iniciar, use processo
 * directly, then esperarFim; executar and executarCom do both steps in one call.
 */
#pragma once
// The program run as `quitanor retorno ...` in a child process, with its folders (program
// folder, temporary folder, home) moved into the test's temporary folder.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

class Comando {
public:
    explicit Comando(const QString &temp)
    {
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        // The offscreen Qt platform lets the child start without a display.
        amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        amb.insert(QStringLiteral("XDG_DATA_HOME"), temp + QStringLiteral("/xdg"));
        amb.insert(QStringLiteral("TMPDIR"), temp + QStringLiteral("/tmp"));
        amb.insert(QStringLiteral("HOME"), temp);
        amb.insert(QStringLiteral("QUITANOR_ETC"), temp + QStringLiteral("/etc"));
        amb.insert(QStringLiteral("QUITANOR_ZEZIRI"), temp + QStringLiteral("/zeziri"));
        // Only the temporary folder is created here; the other folders are left to the program.
        QDir().mkpath(temp + QStringLiteral("/tmp"));
        processo.setProcessEnvironment(amb);
        processo.setProgram(QStringLiteral(QUITANOR_BIN "/quitanor"));
    }

    // `quitanor retorno` as ADMIN on the demo's Bradesco account (5).
    void iniciar(const QString &dados, const QString &arquivo)
    {
        iniciarCom({QStringLiteral("--dados"), dados, QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
                    QStringLiteral("--senha"), QStringLiteral("123456"), QStringLiteral("--conta"), QStringLiteral("5"),
                    arquivo});
    }

    void iniciarCom(const QStringList &argumentos)
    {
        processo.setArguments(QStringList{QStringLiteral("retorno")} + argumentos);
        processo.start();
        ASSERT_TRUE(processo.waitForStarted(10000));
    }

    int executar(const QString &dados, const QString &arquivo)
    {
        iniciar(dados, arquivo);
        return esperarFim();
    }

    int executarCom(const QStringList &argumentos)
    {
        iniciarCom(argumentos);
        return esperarFim();
    }

    // Exit code, or -1 for a crash.
    int esperarFim()
    {
        // Waits up to 100 seconds; on a timeout the failure is recorded but the output read so far
        // is still gathered.
        EXPECT_TRUE(processo.waitForFinished(100000));
        // Standard output comes first, then standard error, so the two are not interleaved in time
        // and tests search the whole text with contains.
        saida = processo.readAllStandardOutput() + processo.readAllStandardError();
        return processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    }

    QProcess processo;
    QByteArray saida;
};

