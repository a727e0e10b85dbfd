// Time of one return run: a Bradesco return file of 10,000 titles (confirmations and payments
// in turn, of the demo's Bradesco account) applied to a demo data folder of 100,000 receivables
// on disk, through the same work the return screen runs. Target: under 10 s on the project's
// machine.
//
//   retorno_bench [titulos_no_arquivo] [receber_na_pasta] [--postgresql CONEXAO] [--repetir N]
//
// After the run, the plain script on the same folder (ScriptSimples.h) with the run's time as a
// multiple of it. With --postgresql the same run is made on SQLite first, and the server's time
// is printed as a multiple of it. With --repetir, N rounds of all that and the medians of the
// figures.
//
// With --postgresql the host tables go into a new database made on that server (CONEXAO: a libpq
// connection string with the right to create databases; it is dropped at the end).
#include "../tests/retorno/RetornoBradesco.h"
#include "app/Contexto.h"
#include "app/DemoDados.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "retorno/ProcessamentoRetorno.h"
#include "../tests/comum/MotorTeste.h"
#include "ScriptSimples.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace rb = retorno_bradesco;

namespace {

// Processor time this process spent in the system (file writes, reads of the database's pages).
double segundosDeSistema()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_stime.tv_sec) + double(uso.ru_stime.tv_usec) / 1e6;
}

// One run on a new folder (on the server of `admin`, or SQLite when empty), and the plain script
// after it.
MedidaExecucao medir(const QString &admin, int titulosArquivo, int receber)
{
    std::unique_ptr<MotorTeste::BancoServidor> servidor;
    if (!admin.isEmpty())
        servidor = std::make_unique<MotorTeste::BancoServidor>(admin);
    QTemporaryDir temp;
    const QString pasta = QDir(temp.path()).filePath(QStringLiteral("dados"));
    const QString programa = QDir(temp.path()).filePath(QStringLiteral("programa"));
    QDir().mkpath(programa);

    using Cronometro = std::chrono::steady_clock;
    auto inicio = Cronometro::now();
    DemoDados::Opcoes opcoes;
    opcoes.titulos = receber;
    opcoes.hoje = QDate(2026, 3, 2);
    if (servidor)
        opcoes.postgresql = servidor->conexao();
    DemoDados::criar(pasta, opcoes);
    std::printf("pasta de demonstração com %d títulos em %.1f s (%s)\n", receber,
                std::chrono::duration<double>(Cronometro::now() - inicio).count(), servidor ? "PostgreSQL" : "SQLite");

    InteracaoRoteirizada interacao;
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 16), QTime(10, 0, 0)));
    Contexto ctx(interacao, relogio);
    ctx.PastaDados = pasta;
    ctx.PastaPrograma = programa;
    ctx.PastaTemp = temp.path() + QStringLiteral("/");
    ctx.IniQEL = std::make_unique<ArquivoIni>(pasta + QStringLiteral("/qel.ini"));
    ctx.IniPrograma = std::make_unique<ArquivoIni>(programa + QStringLiteral("/Configuracoes.ini"));
    ctx.LogPrincipal.abrir(programa + QStringLiteral("/Quitanor.log"));
    ctx.LogErros.abrir(pasta + QStringLiteral("/Quitanor_erros.log"));
    ctx.abrirBancoDados();
    ctx.UsuarioId = 1;
    ctx.PodeQuitar = true;

    // The demo's Bradesco account (5): a payment of every other receivable, a confirmation of
    // the rest, and confirmations of unknown documents when the account has too few.
    std::vector<rb::Detalhe> detalhes;
    {
        Consulta q(*ctx.BancoDados);
        q.adicionar(QStringLiteral("select numdoc, valor from tabcr1 where lkbanco=5 order by controle"));
        q.abrir();
        int i = 0;
        for (q.primeiro(); !q.fim() && int(detalhes.size()) < titulosArquivo; q.proximo(), ++i)
            detalhes.push_back(rb::daContaDemo(i, q.campo(QStringLiteral("numdoc")).paraTexto().toStdString(),
                                               q.campo(QStringLiteral("valor")).paraDinheiro().centavos()));
        for (int n = 0; int(detalhes.size()) < titulosArquivo; ++n)
            detalhes.push_back({.ocorrencia = "02", .documento = std::string("N").append(std::to_string(n)),
                                .nossoNumero = 9000000 + n, .valor = 1000, .conta = "1234567", .digitoConta = "8"});
    }
    const QString arquivo = temp.path() + QStringLiteral("/CN160301.ret");
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(rb::arquivo(detalhes));
    }
    {
        Consulta &q = *ctx.qryBancos;
        q.limpar();
        q.adicionar(QStringLiteral("select * from tabbanco where controle=5"));
        q.abrir();
    }

    ProcessamentoRetorno processamento(ctx);
    QString caminho = arquivo;
    // SQLite's copies of the log of the work above are done before the clock starts, and those of
    // the run's before the script's.
    ctx.BancoDados->aguardarCheckpoint();
    inicio = Cronometro::now();
    const std::clock_t cpuInicio = std::clock();
    const double sistemaInicio = segundosDeSistema();
    const auto resultado = processamento.Executar(caminho);
    const double segundos = std::chrono::duration<double>(Cronometro::now() - inicio).count();
    const double cpu = double(std::clock() - cpuInicio) / CLOCKS_PER_SEC;
    const double sistema = segundosDeSistema() - sistemaInicio;
    const ContadoresRetorno &c = processamento.contadores();
    std::printf("retorno de %d títulos: %s em %.2f s (processador %.2f s, dos quais sistema %.2f s; %.0f títulos/s); atualizados %d, quitados %d, "
                "parcialmente %d, não encontrados %lld\n",
                processamento.quantidadeTitulos(),
                resultado == ProcessamentoRetorno::Resultado::Concluido ? "concluído" : "encerrado antes", segundos, cpu, sistema,
                processamento.quantidadeTitulos() / segundos, c.atualizados, c.quitados, c.quitadosParcialmente,
                (long long)c.naoEncontrados.size());
    ctx.BancoDados->aguardarCheckpoint();
    const double porScript = imprimirScript(scriptSimples(pasta), segundos);
    if (resultado != ProcessamentoRetorno::Resultado::Concluido)
        return {};
    return {segundos, porScript};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString admin = opcaoPostgreSQL(args);
    const int rodadas = opcaoRepetir(args);
    const int titulosArquivo = args.size() > 0 ? args.at(0).toInt() : 10000;
    const int receber = args.size() > 1 ? args.at(1).toInt() : 100000;
    return medirNosMotores(
        admin, "", [&](const QString &conexao) { return medir(conexao, titulosArquivo, receber); }, rodadas);
}
