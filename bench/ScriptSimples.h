#pragma once
// The yardstick of the run benchmarks: the plain script an operator's database does in the time a
// run should take. It reads every receivable of the folder (the columns a remittance reads, with
// its customer) and updates each one by its key, through one statement prepared once, in one
// transaction, on the folder's own engine. Each row gets a date other than the one it holds (the
// day after it, or 2000-01-01 when it has none): SQLite leaves a page untouched when a row is
// rewritten with the same bytes, so writing back the value read would write nothing at all. The
// script is the last thing done on its folder.
#include "plataforma/BancoHost.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <functional>
#include <ctime>
#include <cstdio>
#include <utility>
#include <vector>

struct MedidaScript {
    int linhas = 0;
    double segundos = 0;
    double cpu = 0;   // processor time of this process (the server's is not in it)
};

inline MedidaScript scriptSimples(const QString &pastaDados)
{
    BancoHost banco(pastaDados);
    const QSqlDatabase db = banco.conexao();
    const auto inicio = std::chrono::steady_clock::now();
    const std::clock_t cpuInicio = std::clock();
    banco.iniciarTransacao();
    QSqlQuery sel(db);
    sel.setForwardOnly(true);
    if (!sel.exec(QStringLiteral("select tabcr1.Controle, tabcr1.Vencimento, tabcr1.data, tabcr1.numdoc, tabcr1.divida, "
                                 "tabcr1.juros, tabcr1.CobDataRem, tabcli.Nome, tabcli.CGC, tabcli.Endereco, "
                                 "tabcli.EndNumero, tabcli.Bairro, tabcli.Cidade, tabcli.Estado, tabcli.CEP "
                                 "from tabcr1 join tabcli on (tabcr1.LkCliente=tabcli.Controle) order by tabcr1.Controle")))
        std::fprintf(stderr, "script: %s\n", qPrintable(sel.lastError().text()));
    std::vector<std::pair<qint64, QVariant>> linhas;
    while (sel.next())
        linhas.emplace_back(sel.value(0).toLongLong(), sel.value(6));
    sel.finish();
    QSqlQuery upd(db);
    upd.prepare(QStringLiteral("update tabcr1 set cobdatarem=? where controle=?"));
    MedidaScript m;
    for (const auto &[chave, valor] : linhas) {
        const QDate lida = valor.toDate();
        upd.bindValue(0, lida.isValid() ? lida.addDays(1) : QDate(2000, 1, 1));
        upd.bindValue(1, chave);
        if (!upd.exec()) {
            std::fprintf(stderr, "script: %s\n", qPrintable(upd.lastError().text()));
            break;
        }
        m.linhas += upd.numRowsAffected();
    }
    banco.confirmarTransacao();
    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    m.cpu = double(std::clock() - cpuInicio) / CLOCKS_PER_SEC;
    return m;
}

// The line printed beside a run: the script's time and the run's time as a multiple of it, which
// is returned.
inline double imprimirScript(const MedidaScript &s, double segundosExecucao)
{
    const double razao = s.segundos > 0 ? segundosExecucao / s.segundos : 0.0;
    std::printf("script simples: %d títulos lidos e atualizados pela chave em %.2f s (processador %.2f s); "
                "execução / script = %.2f\n",
                s.linhas, s.segundos, s.cpu, razao);
    return razao;
}

// One run as a benchmark measured it: its seconds (negative when it did not end) and its time as
// a multiple of the plain script's (0 when the script did not run beside it).
struct MedidaExecucao {
    double segundos = -1;
    double porScript = 0;
};

// "--postgresql CONEXAO" of the benchmarks' command lines, taken out of the arguments; empty
// without it.
inline QString opcaoPostgreSQL(QStringList &args)
{
    const qsizetype i = args.indexOf(QStringLiteral("--postgresql"));
    if (i < 0 || i + 1 >= args.size())
        return {};
    const QString conexao = args.at(i + 1);
    args.remove(i, 2);
    return conexao;
}

// "--repetir N" of the benchmarks' command lines, taken out of the arguments; 1 without it.
inline int opcaoRepetir(QStringList &args)
{
    const qsizetype i = args.indexOf(QStringLiteral("--repetir"));
    if (i < 0 || i + 1 >= args.size())
        return 1;
    const int n = args.at(i + 1).toInt();
    args.remove(i, 2);
    return std::max(1, n);
}

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double mediana(std::vector<double> valores)
{
    if (valores.empty())
        return 0;
    std::sort(valores.begin(), valores.end());
    const std::size_t m = valores.size() / 2;
    return valores.size() % 2 ? valores[m] : (valores[m - 1] + valores[m]) / 2;
}

// A run measured on the folder's engine: `medir(conexao)` measures it once (an empty connection
// string is SQLite). On a server the same run is made on SQLite first, on the same machine at
// nearly the same moment, and the server's time is printed as a multiple of it. With more than
// one round, every round is printed as it ends and then the medians of the rounds: one run
// against one script varies with the machine's other work, the median of a few does much less.
// Returns the exit code.
inline int medirNosMotores(const QString &conexao, const char *rotulo,
                           const std::function<MedidaExecucao(const QString &)> &medir, int rodadas = 1)
{
    std::vector<double> sqlite, porScript, servidor, porSqlite;
    for (int r = 0; r < rodadas; ++r) {
        if (rodadas > 1)
            std::printf("rodada %d de %d\n", r + 1, rodadas);
        const MedidaExecucao local = conexao.isEmpty() ? MedidaExecucao{} : medir(QString());
        const MedidaExecucao m = medir(conexao);
        const MedidaExecucao &noSqlite = conexao.isEmpty() ? m : local;
        if (noSqlite.segundos < 0 || m.segundos < 0)
            return 1;
        sqlite.push_back(noSqlite.segundos);
        if (noSqlite.porScript > 0)
            porScript.push_back(noSqlite.porScript);
        if (!conexao.isEmpty())
            servidor.push_back(m.segundos);
        if (!conexao.isEmpty() && local.segundos > 0) {
            porSqlite.push_back(m.segundos / local.segundos);
            std::printf("%sPostgreSQL / SQLite = %.2f\n", rotulo, porSqlite.back());
        }
        std::fflush(stdout);
    }
    if (rodadas > 1) {
        std::printf("%smediana de %d rodadas: SQLite %.2f s, execução / script = %.2f", rotulo, rodadas, mediana(sqlite),
                    mediana(porScript));
        if (!conexao.isEmpty())
            std::printf("; PostgreSQL %.2f s, PostgreSQL / SQLite = %.2f", mediana(servidor), mediana(porSqlite));
        std::printf("\n");
    }
    return 0;
}
