#pragma once
// Runs a program on a pseudo-terminal, as a user at a terminal runs it (python3's pty module):
// everything the terminal showed, with the terminal's CR LF line ends, and the exit status.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct SaidaTerminal {
    int status = -1;   // -1: it did not end normally
    QByteArray saida;
};

inline SaidaTerminal rodarNoTerminal(const QString &programa, const QStringList &argumentos,
                                     const QProcessEnvironment &ambiente, int ms = 120000)
{
    static const char *const script = R"(
import os, pty, sys
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
saida = b''
while True:
    try:
        bloco = os.read(fd, 65536)
    except OSError:
        break
    if not bloco:
        break
    saida += bloco
_, estado = os.waitpid(pid, 0)
sys.stdout.buffer.write(saida)
sys.exit(os.waitstatus_to_exitcode(estado))
)";
    QProcess p;
    p.setProcessEnvironment(ambiente);
    // Debian's python3: the one first on PATH may be another.
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromLatin1(script), programa} + argumentos);
    SaidaTerminal r;
    if (!p.waitForFinished(ms))
        return r;
    r.saida = p.readAllStandardOutput();
    if (p.exitStatus() == QProcess::NormalExit)
        r.status = p.exitCode();
    return r;
}
