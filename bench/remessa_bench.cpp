// Remittance run on a demo data folder of 100,000 open receivables (SQLite on disk, or a
// PostgreSQL server).
//
//   remessa_bench [TITULOS] [PASTA] [--postgresql CONEXAO] [--repetir N]
//
// With --postgresql the host tables go into new databases made on that server (CONEXAO: a libpq
// connection string with the right to create databases; they are dropped at the end).
//
// Two runs for the Bradesco account, each on a fresh copy of the folder:
//   demo    the folder as the demo tool makes it (about a ninth of the receivables are the
//           account's, most of them already registered or overdue);
//   todos   every open receivable charged to the account, unsent and due in the future, so
//           the run writes one title per receivable.
// Prints the seconds of the whole run, of filling the titles and of the bank layout writing
// the file (the parts inside the collection engine), and after the "todos" run the plain script
// on the same folder (ScriptSimples.h) with the run's time as a multiple of it. With --postgresql
// the same runs are made on SQLite first, and the server's "todos" time is printed as a multiple
// of SQLite's. With --repetir, N rounds of all that and the medians of the "todos" figures.
#include "app/Contexto.h"
#include "app/DemoDados.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "remessa/GeracaoRemessa.h"
#include "../tests/comum/MotorTeste.h"
#include "ScriptSimples.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

const QDate HOJE(2026, 3, 9);

struct Medida {
    double cpu = 0;   // processor time of the run: the wall clock of a shared machine says little
    double total = 0, titulos = 0, arquivo = 0;
    int registros = 0, baixas = 0, rejeitados = 0;
    qint64 bytes = 0;
};

qint64 contaBradesco(BancoHost &banco)
{
    Consulta q(banco);
    q.adicionar(QStringLiteral("select controle from tabbanco where numero=237 and ((inativo=false) or (inativo is null))"));
    q.abrir();
    return q.campo(QStringLiteral("controle")).paraInteiro();
}

Medida rodar(const QString &pastaDados, const QString &pastaPrograma, bool todos)
{
    InteracaoRoteirizada interacao;
    interacao.definirRespostaPadrao(Resposta::Sim);
    RelogioFixo relogio(QDateTime(HOJE, QTime(10, 30)));
    Contexto ctx(interacao, relogio);
    ctx.PastaDados = pastaDados;
    ctx.PastaPrograma = pastaPrograma;
    QDir().mkpath(pastaPrograma);
    ctx.IniQEL = std::make_unique<ArquivoIni>(pastaDados + QStringLiteral("/qel.ini"));
    ctx.IniPrograma = std::make_unique<ArquivoIni>(pastaPrograma + QStringLiteral("/Configuracoes.ini"));
    ctx.LogPrincipal.abrir(pastaPrograma + QStringLiteral("/Quitanor.log"));
    ctx.LogErros.abrir(pastaDados + QStringLiteral("/Quitanor_erros.log"));
    ctx.abrirBancoDados();
    const qint64 conta = contaBradesco(*ctx.BancoDados);
    if (todos) {
        Consulta q(*ctx.BancoDados);
        q.adicionar(QStringLiteral("update tabcr1 set lkbanco=:pConta, cobdatarem=null, cobdatareg=null, "
                                   "cobstatus=null, cobstatusdh=null, numdoc=controle, "
                                   "vencimento=:pVenc"));
        q.setInteiro(QStringLiteral("pConta"), conta);
        q.setData(QStringLiteral("pVenc"), DataHora::deData(HOJE.addDays(30)));
        q.executar();
    }
    Consulta &b = *ctx.qryBancos;
    b.adicionar(QStringLiteral("select * from tabbanco where controle=:pC"));
    b.setInteiro(QStringLiteral("pC"), conta);
    b.abrir();
    ctx.BancoSelecionado = QString::number(conta);

    const QString saida = pastaPrograma + QStringLiteral("/saida");
    QDir().mkpath(saida);
    GeracaoRemessa g(ctx);
    // SQLite's copies of the log of the work above are done before the clock starts.
    ctx.BancoDados->aguardarCheckpoint();
    QElapsedTimer t;
    t.start();
    const std::clock_t c0 = std::clock();
    const auto d = g.gerar(saida);
    Medida m;
    m.total = double(t.nsecsElapsed()) / 1e9;
    m.cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
    if (d != GeracaoRemessa::Desfecho::Concluida) {
        std::fprintf(stderr, "a execução não terminou: %s\n", qPrintable(interacao.textos().join(QStringLiteral(" | "))));
        return m;
    }
    const auto &r = g.resultado();
    m.titulos = r.segundosTitulos;
    m.arquivo = r.segundosArquivo;
    m.registros = r.registros;
    m.baixas = r.baixas;
    m.rejeitados = int(r.rejeitados.size());
    m.bytes = QFileInfo(r.arquivo).size();
    return m;
}

bool copiarPasta(const QString &de, const QString &para)
{
    QDir().mkpath(para);
    for (const QFileInfo &f : QDir(de).entryInfoList(QDir::Files))
        if (!QFile::copy(f.filePath(), para + QLatin1Char('/') + f.fileName())) return false;
    return true;
}

// Both runs on new folders (on the server of `admin`, or SQLite when empty) under `raiz`; the
// "todos" run with the plain script beside it (no seconds when a run did nothing).
MedidaExecucao medir(const QString &admin, int titulos, const QString &raiz)
{
    const QString &servidor = admin;
    QTemporaryDir temp(raiz + QStringLiteral("/remessa_bench-XXXXXX"));
    if (!temp.isValid()) {
        std::fprintf(stderr, "não foi possível criar a pasta temporária\n");
        return {};
    }
    const QString modelo = temp.path() + QStringLiteral("/modelo");
    QElapsedTimer t;
    DemoDados::Opcoes op;
    op.titulos = titulos;
    op.hoje = HOJE;
    std::vector<std::unique_ptr<MotorTeste::BancoServidor>> bancos;
    // SQLite: one folder made and copied for each run; a server: one database made for each.
    const auto criarPasta = [&](const QString &pasta) {
        t.start();
        if (!servidor.isEmpty()) {
            bancos.push_back(std::make_unique<MotorTeste::BancoServidor>(servidor));
            op.postgresql = bancos.back()->conexao();
        }
        DemoDados::criar(pasta, op);
        std::printf("pasta de demonstração com %d títulos criada em %.1f s (%s, %s)\n", titulos,
                    double(t.nsecsElapsed()) / 1e9, qPrintable(pasta), servidor.isEmpty() ? "SQLite" : "PostgreSQL");
    };
    if (servidor.isEmpty())
        criarPasta(modelo);

    MedidaExecucao todosMedida;
    for (bool todos : {false, true}) {
        const QString nome = todos ? QStringLiteral("todos") : QStringLiteral("demo");
        const QString dados = temp.path() + QLatin1Char('/') + nome;
        if (!servidor.isEmpty()) {
            criarPasta(dados);
        } else if (!copiarPasta(modelo, dados)) {
            std::fprintf(stderr, "não foi possível copiar a pasta\n");
            return {};
        }
        const Medida m = rodar(dados, dados + QStringLiteral("/programa"), todos);
        if (m.registros + m.baixas == 0)
            return {};
        std::printf("%-5s  execução inteira %6.2f s (processador %5.2f s) | títulos (motor) %5.2f s | arquivo (motor) %5.2f s | "
                    "registros %6d, baixas %5d, rejeitados %6d, %lld bytes\n",
                    qPrintable(nome), m.total, m.cpu, m.titulos, m.arquivo, m.registros, m.baixas, m.rejeitados,
                    static_cast<long long>(m.bytes));
        if (todos) {
            todosMedida.porScript = imprimirScript(scriptSimples(dados), m.total);
            todosMedida.segundos = m.total;
        }
    }
    return todosMedida;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString servidor = opcaoPostgreSQL(args);
    const int rodadas = opcaoRepetir(args);
    const int titulos = args.size() > 0 ? args.at(0).toInt() : 100000;
    const QString raiz = args.size() > 1 ? args.at(1) : QDir::currentPath();
    return medirNosMotores(
        servidor, "todos: ", [&](const QString &conexao) { return medir(conexao, titulos, raiz); }, rodadas);
}
