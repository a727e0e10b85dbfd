// Time and size of a demo data folder of N receivables (default 100,000), as the benchmark
// folders of the other measures are made; also the time to read every open receivable of one
// account back through the query class (the remittance's selection).
//
//   demo_bench [titulos] [--postgresql CONEXAO]
//
// With --postgresql the host tables go into a new database made on that server (CONEXAO: a libpq
// connection string with the right to create databases; it is dropped at the end).
#include "app/DemoDados.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "../tests/comum/MotorTeste.h"
#include "ScriptSimples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <ctime>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    std::unique_ptr<MotorTeste::BancoServidor> servidor;
    if (const QString admin = opcaoPostgreSQL(args); !admin.isEmpty())
        servidor = std::make_unique<MotorTeste::BancoServidor>(admin);
    const int titulos = args.size() > 0 ? args.at(0).toInt() : 100000;
    QTemporaryDir temp;
    const QString pasta = QDir(temp.path()).filePath(QStringLiteral("dados"));

    using Relogio = std::chrono::steady_clock;
    auto inicio = Relogio::now();
    const std::clock_t cpuInicio = std::clock();
    DemoDados::Opcoes opcoes;
    opcoes.titulos = titulos;
    opcoes.hoje = QDate(2026, 3, 2);
    if (servidor)
        opcoes.postgresql = servidor->conexao();
    const DemoDados::Resumo r = DemoDados::criar(pasta, opcoes);
    const double segundosCriar = std::chrono::duration<double>(Relogio::now() - inicio).count();
    const double cpuCriar = double(std::clock() - cpuInicio) / CLOCKS_PER_SEC;
    std::printf("pasta de demonstração: %d títulos, %d clientes, %d pedidos em %.2f s (CPU %.2f s, %.0f títulos/s), "
                "%s\n",
                r.titulos, r.clientes, r.pedidos, segundosCriar, cpuCriar, r.titulos / segundosCriar,
                servidor ? "PostgreSQL"
                         : qPrintable(QStringLiteral("qel.sqlite %1 MB")
                                          .arg(QFileInfo(QDir(pasta).filePath(QStringLiteral("qel.sqlite"))).size() / 1048576.0,
                                               0, 'f', 1)));

    BancoHost banco(pasta);
    inicio = Relogio::now();
    Consulta q(banco);
    q.adicionar(QStringLiteral("select tabcr1.Controle, tabcr1.Vencimento, tabcr1.data, tabcr1.numdoc, tabcr1.divida, "
                               "tabcr1.juros, tabcli.Nome, tabcli.CGC, tabcli.Endereco, tabcli.EndNumero, tabcli.Bairro, "
                               "tabcli.Cidade, tabcli.Estado, tabcli.CEP"));
    q.adicionar(QStringLiteral("from tabcr1, tabcli"));
    q.adicionar(QStringLiteral("where (TabCr1.LkCliente=TabCli.Controle) and (tabcr1.lkest3a>0) and (tabcr1.lkbanco=5) "
                               "and (tabcr1.CobDataReg is null) and ((tabcr1.CobDataRem is null) or (tabcr1.CobDataRem<:pHoje))"));
    q.setData(QStringLiteral("pHoje"), DataHora::deData(opcoes.hoje));
    q.abrir();
    Dinheiro total;
    for (; !q.fim(); q.proximo())
        total += q.campo(QStringLiteral("divida")).paraDinheiro();
    const double segundosLer = std::chrono::duration<double>(Relogio::now() - inicio).count();
    std::printf("seleção da remessa de uma conta: %d títulos (R$ %s) em %.3f s\n", q.quantidade(),
                qPrintable(total.paraTextoBR()), segundosLer);
    return 0;
}
