#include "remessa/GeracaoRemessa.h"
#include "app/Contexto.h"
#include "app/Funcoes.h"
#include "app/Log.h"
#include "base/NomePasta.h"
#include "base/Textos.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/LotePostgres.h"
#include "plataforma/Sistema.h"
#include "remessa/CodigoCobStatus.h"
#include "remessa/ConfiguraCobBoleto.h"

#include <algorithm>
#include <array>
#include <QDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstring>
#include <QFileInfo>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

const QString SECAO_QUITANOR_EXE = QStringLiteral("Quitanor.exe");
const QString CR = QStringLiteral("\r");
const QChar ASPAS = QLatin1Char('"');
const QString TITULO_ERRO = QStringLiteral("ERRO");
const QString TEXTO_ERRO_BD = QStringLiteral("ERRO na atualização do banco de dados");
const QString TITULO_ESCOLHER_PASTA =
    QStringLiteral("Selecione a pasta onde será gravado o arquivo remesssa");
constexpr int LIMITE_REJEITADOS_LISTADOS = 20;

// The payer's kind from its CPF or CNPJ: a CNPJ, numeric or alphanumeric, has 14 characters,
// a CPF 11 digits.
TCobPessoa pessoaDoDocumento(const QString &cgc)
{
    return Textos::inscricao(cgc).size() > 11 ? pJuridica : pFisica;
}

// The run's own failures (the file, the folders); the text is the message shown.
class ErroRemessa : public std::runtime_error {
public:
    explicit ErroRemessa(const QString &m) : std::runtime_error(m.toStdString()) {}
};

QString texto(const Consulta &q, const char *coluna)
{
    return q.campo(QLatin1String(coluna)).paraTexto();
}

// The bank layouts that number their files (Caixa and Bradesco).
bool numeraRemessa(int numeroBanco)
{
    return numeroBanco == 104 || numeroBanco == 237;
}

QString semBarraFinal(QString pasta)
{
    while (pasta.size() > 1 && (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))))
        pasta.chop(1);
    return pasta;
}

// Writes the bytes to a new file and forces them to the disk; the file must not exist.
void gravarArquivoNovo(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ErroRemessa(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
    // In pieces of 1 MiB: the kernel takes one write of a whole remittance (tens of megabytes)
    // many times slower than the same bytes in pieces.
    constexpr qsizetype PEDACO = qsizetype(1) << 20;
    bool ok = true;
    for (qsizetype i = 0; ok && i < conteudo.size(); i += PEDACO) {
        const qsizetype n = std::min(PEDACO, conteudo.size() - i);
        ok = f.write(conteudo.constData() + i, n) == n;
    }
    ok = ok && f.flush() && ::fsync(f.handle()) == 0;
    const QString erro = f.errorString();
    f.close();
    if (!ok) {
        QFile::remove(caminho);
        throw ErroRemessa(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, erro));
    }
}

// A name is taken even by a link that points nowhere: writing through it would create a file
// somewhere else.
bool nomeOcupado(const QString &caminho)
{
    const QFileInfo info(caminho);
    return info.exists() || info.isSymLink();
}

// Gives the file its final name only when that name is free, atomically: the name is never
// taken over, not even from a link. False with errno when it could not.
bool renomearSemSobrescrever(const QString &de, const QString &para)
{
    const QByteArray origem = QFile::encodeName(de);
    const QByteArray destino = QFile::encodeName(para);
    if (::renameat2(AT_FDCWD, origem.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // File systems without that rename: a second link to the data, which fails when the name
    // exists, then the temporary name goes.
    if (::link(origem.constData(), destino.constData()) == 0) {
        ::unlink(origem.constData());
        return true;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return false;
    // Nor links (some network shares): check and rename.
    if (nomeOcupado(para)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(origem.constData(), destino.constData()) == 0;
}

} // namespace

// ---- free helpers -------------------------------------------------------------------------

ContaRemessa ContaRemessa::ler(const Consulta &q)
{
    ContaRemessa c;
    c.Controle = q.campo(QStringLiteral("Controle")).paraInteiro();
    c.numero = int(q.campo(QStringLiteral("numero")).paraInteiro());
    c.Banco = texto(q, "Banco");
    c.CedenteConta = texto(q, "CedenteConta");
    c.Aceite = q.campo(QStringLiteral("Aceite")).paraLogico();
    c.EspecieDoc = texto(q, "EspecieDoc");
    c.Carteira = texto(q, "Carteira");
    c.Local = texto(q, "Local");
    c.Instrucoes = texto(q, "Instrucoes");
    c.Convenio = texto(q, "Convenio");
    c.Inicial = texto(q, "Inicial");
    c.CobRegDias = int(q.campo(QStringLiteral("CobRegDias")).paraInteiro());
    return c;
}

Dinheiro PercentualDe(Dinheiro base, double percentual)
{
    // The rate as the decimal the user typed: nine places are far beyond any rate stored and
    // drop the binary noise of the double.
    constexpr int64_t ESCALA_TAXA = 1'000'000'000;
    // A run reads the same rate on row after row: the last one is turned into decimal once.
    thread_local double ultimoPercentual = 0;
    thread_local __int128 ultimaTaxa = 0;
    thread_local bool temUltima = false;
    __int128 taxa;
    if (temUltima && std::memcmp(&ultimoPercentual, &percentual, sizeof percentual) == 0) {
        taxa = ultimaTaxa;
    } else {
        const QString t = QString::number(percentual, 'f', 9);
        const bool negativo = t.startsWith(QLatin1Char('-'));
        const QString semSinal = negativo ? t.mid(1) : t;
        const qsizetype ponto = semSinal.indexOf(QLatin1Char('.'));
        bool ok1 = false, ok2 = false;
        const int64_t inteira = semSinal.left(ponto).toLongLong(&ok1);
        const int64_t fracao = semSinal.mid(ponto + 1).toLongLong(&ok2);
        if (!ok1 || !ok2 || ponto < 0)
            throw std::invalid_argument("percentual inválido");
        taxa = (__int128(inteira) * ESCALA_TAXA + fracao) * (negativo ? -1 : 1);
        ultimoPercentual = percentual;
        ultimaTaxa = taxa;
        temUltima = true;
    }
    // base (0.0001) x taxa (1e-9) / 100 -> 0.0001: divide by 100 x 1e9, half to even.
    const __int128 num = __int128(base.bruto()) * taxa;
    const __int128 den = __int128(100) * ESCALA_TAXA;
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) r = -r;
    const __int128 dobro = r * 2;
    if (dobro > den || (dobro == den && (q % 2 != 0)))
        q += num < 0 ? -1 : 1;
    return Dinheiro::deBruto(int64_t(q));
}

bool UFValida(const QString &estado)
{
    static const QString UFS = QStringLiteral(
        ",AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,MG,PA,PB,PR,PE,PI,RJ,RN,RS,RO,RR,SC,SP,SE,TO,EX,");
    // Two capital letters, as the rows almost always hold it: nothing to clean.
    if (estado.size() == 2 && estado[0] >= QLatin1Char('A') && estado[0] <= QLatin1Char('Z')
        && estado[1] >= QLatin1Char('A') && estado[1] <= QLatin1Char('Z')) {
        for (qsizetype i = 0; i + 3 < UFS.size(); i += 3)
            if (UFS[i + 1] == estado[0] && UFS[i + 2] == estado[1])
                return true;
        return false;
    }
    QString uf = estado;
    uf.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    uf = Textos::aparar(uf).toUpper();
    if (uf.isEmpty()) return false;
    return UFS.contains(QLatin1Char(',') + uf + QLatin1Char(','));
}

// ---- the run ------------------------------------------------------------------------------

// The stored values of one row before the run changed them, to put back when the file cannot
// be given its final name after the changes were committed.
// At most three columns a row (kept inline: a remittance keeps one for every receivable).
struct Restauro {
    struct Coluna {
        const char *nome;
        QVariant valor;
    };
    const char *tabela;
    qint64 controle;
    std::array<Coluna, 3> colunas;
    int quantas;

    Restauro(const char *t, qint64 c, std::initializer_list<Coluna> lista) : tabela(t), controle(c), colunas{}, quantas(0)
    {
        for (const Coluna &col : lista)
            colunas[std::size_t(quantas++)] = col;
    }
};

struct GeracaoRemessa::Execucao {
    QDate hoje;
    QDateTime agora;
    ContaRemessa conta;
    qint64 lkBanco = 0;
    // Temporary files written, removed unless they got their final name.
    QStringList temporarios;
    bool transacaoAberta = false;
    std::vector<Restauro> restauros;
    // The account, held from the first read to the last write: two runs of one account at
    // once would put the same receivables in two files.
    std::unique_ptr<BancoHost::Trava> travaConta;
};

namespace {

QVariant valorBruto(const Consulta &q, const char *coluna)
{
    return q.campo(QLatin1String(coluna)).valor();
}

// Puts the rows back as they were, in one transaction of its own.
void restaurar(BancoHost &banco, const std::vector<Restauro> &restauros)
{
    banco.iniciarTransacao();
    try {
        Consulta q(banco);
        for (const Restauro &r : restauros) {
            QStringList sets;
            for (int i = 0; i < r.quantas; ++i)
                sets << QLatin1String(r.colunas[std::size_t(i)].nome) + QStringLiteral("=:p%1").arg(i);
            q.limpar();
            q.adicionar(QStringLiteral("update %1 set %2 where controle=:pControle")
                            .arg(QLatin1String(r.tabela), sets.join(QStringLiteral(", "))));
            for (int i = 0; i < r.quantas; ++i) {
                const QString nome = QStringLiteral("p%1").arg(i);
                const QVariant &v = r.colunas[std::size_t(i)].valor;
                if (v.isNull()) q.setNulo(nome);
                else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) q.setInteiro(nome, v.toLongLong());
                else q.setTexto(nome, v.toString());
            }
            q.setInteiro(QStringLiteral("pControle"), r.controle);
            q.executar();
        }
        banco.confirmarTransacao();
    } catch (...) {
        banco.desfazerTransacao();
        throw;
    }
}

} // namespace

GeracaoRemessa::GeracaoRemessa(Contexto &ctx, PainelRemessa *painel)
    : renomearArquivo(&renomearSemSobrescrever), m_ctx(ctx), m_painel(painel ? painel : &m_semPainel)
{
}

QString GeracaoRemessa::textoBanco() const
{
    const ContaRemessa c = ContaRemessa::ler(*m_ctx.qryBancos);
    return QStringLiteral("Banco: ") + c.Banco + QStringLiteral(" - ") + c.CedenteConta;
}

QString GeracaoRemessa::textoData() const
{
    return QStringLiteral("Data: ") + m_ctx.relogio.hoje().toString(QStringLiteral("dd/MM/yyyy"));
}

QString GeracaoRemessa::pastaProposta() const
{
    const ContaRemessa c = ContaRemessa::ler(*m_ctx.qryBancos);
    return m_ctx.IniPrograma->lerTexto(c.Banco, QStringLiteral("PastaSalvarRemessa"));
}

QString GeracaoRemessa::escolherPasta(const QString &atual)
{
    const QString escolhida = Funcoes::SelecionarPasta(m_ctx, TITULO_ESCOLHER_PASTA, 0, atual);
    return escolhida.isEmpty() ? atual : escolhida;
}

GeracaoRemessa::Desfecho GeracaoRemessa::gerar(const QString &pastaDigitada)
{
    m_resultado = Resultado{};
    m_pasta = pastaDigitada;
    // The logs stay open for the run.
    ArquivoLog::Sessao sessaoLog(m_ctx.LogPrincipal), sessaoErros(m_ctx.LogErros);
    Execucao ex;
    Desfecho d;
    try {
        d = executar(ex, pastaDigitada);
    } catch (const std::exception &e) {
        if (ex.transacaoAberta) {
            try {
                m_ctx.BancoDados->desfazerTransacao();
            } catch (const std::exception &) {
                // The connection is gone; SQLite drops an unfinished transaction by itself.
            }
        }
        for (const QString &t : std::as_const(ex.temporarios)) QFile::remove(t);
        const QString erro = TextoDoErro(e);
        GravarLog(m_ctx, QStringLiteral("ERRO: ") + erro);
        Mensagem(m_ctx, QStringLiteral("Ocorreu um erro no sistema: ") + erro, TITULO_ERRO);
        d = Desfecho::Erro;
    }
    for (const QString &t : std::as_const(ex.temporarios)) QFile::remove(t);
    m_painel->ampulheta(false);
    if (d != Desfecho::Erro && d != Desfecho::Parada) m_painel->ocultarProgresso();
    return d;
}

GeracaoRemessa::Desfecho GeracaoRemessa::executar(Execucao &ex, const QString &pastaDigitada)
{
    Contexto &ctx = m_ctx;
    ArquivoIni &iniQEL = *ctx.IniQEL;
    PainelRemessa &painel = *m_painel;

    // 1. The run's today and now; the account.
    ex.agora = ctx.relogio.agora();
    ex.hoje = ex.agora.date();
    const DataHora hoje = DataHora::deData(ex.hoje);
    const DataHora agora = DataHora::deDataHora(ex.agora);
    if (ctx.BancoSelecionado.isEmpty())
        ctx.BancoSelecionado = ctx.qryBancos->campo(QStringLiteral("Controle")).paraTexto();
    ex.conta = ContaRemessa::ler(*ctx.qryBancos);
    const ContaRemessa &conta = ex.conta;
    bool okBanco = false;
    ex.lkBanco = ctx.BancoSelecionado.toLongLong(&okBanco);
    if (!okBanco)
        throw ErroRemessa(QStringLiteral("Conta bancária inválida: ") + ctx.BancoSelecionado);
    const QString lkBancoTexto = ctx.BancoSelecionado;

    const QString chaveRetorno = QStringLiteral("UltimaLeituraRetorno") + QString::number(conta.numero);
    GravarLog(ctx, QStringLiteral("Verificando ") + iniQEL.caminho() + QStringLiteral(" - [Quitanor.exe] - ")
                       + chaveRetorno);
    const DataHora ultimoRetorno = iniQEL.lerData(SECAO_QUITANOR_EXE, chaveRetorno);
    // A missing key is the date 0, which the short date format writes as the day the count of
    // days starts.
    GravarLog(ctx, QStringLiteral("Retornou ")
                       + (ultimoRetorno.ehZero() ? QDate(1899, 12, 30).toString(QStringLiteral("dd/MM/yyyy"))
                                                 : ultimoRetorno.paraTexto()));

    // 2. A return file should be read before the remittance.
    if (!ultimoRetorno.ehZero() && ultimoRetorno.semHora() < hoje) {
        if (Mensagem(ctx, QStringLiteral("Não foi processado nenhum arquivo de retorno hoje. Recomendamos que o "
                                         "arquivo de retorno seja processado antes da geração do arquivo "
                                         "remessa. Deseja continuar?"),
                     {}, -2) != 6)
            return Desfecho::Fechar;
    }

    // 3. The folder.
    const QString pasta = semBarraFinal(Textos::aparar(pastaDigitada));
    m_pasta = pasta;
    if (pasta.isEmpty()) {
        Mensagem(ctx, QStringLiteral("Selecione a pasta para salvar o arquivo."));
        m_pasta = escolherPasta(pasta);
        return Desfecho::Parada;
    }
    if (!QFileInfo(pasta).isDir()) {
        bool criada = false;
        if (Mensagem(ctx, QStringLiteral("A pasta ") + ASPAS + pasta + ASPAS
                              + QStringLiteral(" para salvar o arquivo não existe. Deseja criar esta pasta agora?"),
                     {}, -2) == 6) {
            criada = QDir().mkpath(pasta);
            if (!criada)
                Mensagem(ctx, QStringLiteral("Erro ao criar a pasta ") + pasta, TITULO_ERRO, 0, true);
        }
        if (!QFileInfo(pasta).isDir())
            m_pasta = escolherPasta(pasta);
        // On a screen the user presses the button again; a run without a window has nobody to
        // press it and goes on into the folder it created.
        if (!criada || !seguirAposCriarPasta)
            return Desfecho::Parada;
        Mensagem(ctx, QStringLiteral("A pasta ") + ASPAS + pasta + ASPAS + QStringLiteral(" foi criada."), {}, 0, true);
    }

    // 4. The run starts, holding the account against other workstations.
    ex.travaConta = ctx.BancoDados->travar(BancoHost::Reserva::ContaRemessa, ex.lkBanco);
    if (!ex.travaConta) {
        GravarLog(ctx, QStringLiteral("Remessa da conta ") + lkBancoTexto + QStringLiteral(" em andamento em outra estação"));
        Mensagem(ctx, QStringLiteral("O arquivo remessa do ") + conta.Banco
                          + QStringLiteral(" está sendo gerado em outra estação. Aguarde o término e tente novamente."),
                 TITULO_ERRO, 0, true);
        return Desfecho::Fechar;
    }
    painel.ampulheta(true);
    painel.travarControles(true);
    GravarLog(ctx, QStringLiteral("Iniciando geração de remessa (LkBanco=") + lkBancoTexto + QStringLiteral(")"));
    painel.status(QStringLiteral("Aguarde, acessando banco de dados..."));
    painel.processarEventos();

    // 5. Registered titles overdue beyond the account's limit are marked for write-off. The mark
    // is a fact about the title, kept whatever the user answers next.
    if (conta.CobRegDias > 0) {
        Consulta q(*ctx.BancoDados);
        q.adicionar(QStringLiteral("update TabCr1 set CobBaixar=3 where (LkBanco=:pBanco) and (CobDataReg>:pDataIni) "
                                   "and (vencimento<:pData)"));
        q.setInteiro(QStringLiteral("pBanco"), ex.lkBanco);
        q.setData(QStringLiteral("pDataIni"), DataHora::deData(2016, 1, 1));
        q.setData(QStringLiteral("pData"), DataHora::deData(ex.hoje.addDays(-conta.CobRegDias)));
        const int marcados = q.executar();
        if (marcados > 0)
            GravarLog(ctx, QStringLiteral("Numero de registros marcados para serem baixados por estarem vencidos a mais de ")
                               + QString::number(conta.CobRegDias) + QStringLiteral(" dias: ")
                               + QString::number(marcados));
    }

    // 6. What was already sent today (all accounts; the user's store in multi-store mode).
    Consulta qryCr1(*ctx.BancoDados);
    qryCr1.adicionar(QStringLiteral("select tabcr1.controle") + (ctx.MultiLoja ? QStringLiteral(", tabest3a.lkloja") : QString())
                     + QStringLiteral(" from tabcr1 "));
    if (ctx.MultiLoja) qryCr1.adicionar(QStringLiteral("join tabest3a on tabest3a.controle=tabcr1.lkest3a"));
    qryCr1.adicionar(QStringLiteral("where (TabCr1.CobDataRem=:pHoje)"));
    if (ctx.MultiLoja) qryCr1.adicionar(QStringLiteral("and (tabest3a.lkloja=:pLoja)"));
    qryCr1.setData(QStringLiteral("pHoje"), hoje);
    if (ctx.MultiLoja) qryCr1.setInteiro(QStringLiteral("pLoja"), ctx.LojaId);
    qryCr1.abrir();
    const int enviadosHoje = qryCr1.quantidade();
    qryCr1.fechar();
    painel.status(QStringLiteral("Total de registros enviados para remessa hoje: ") + QString::number(enviadosHoje));
    if (enviadosHoje > 0) {
        if (Mensagem(ctx, QStringLiteral("Já foram gerados hoje arquivos de remessa, totalizando ")
                              + QString::number(enviadosHoje) + QStringLiteral(" registro")
                              + (enviadosHoje == 1 ? QStringLiteral(" ") : QStringLiteral("s. "))
                              + QStringLiteral("Deseja gerar um novo arquivo remessa?"),
                     {}, -2, true) != 6)
            return Desfecho::Fechar;
    }

    // 7. Receivables to register: of an order, charged to this account, not registered, not
    // sent today.
    GravarLog(ctx, QStringLiteral("Acessando TabCr1.db"));
    const QString colunasCliente = QStringLiteral(
        "tabcli.Nome, tabcli.CGC, tabcli.Endereco, tabcli.EndNumero, tabcli.Bairro, tabcli.Cidade, tabcli.Estado, "
        "tabcli.CEP");
    qryCr1.limpar();
    qryCr1.adicionar(QStringLiteral("select tabcr1.Controle, tabcr1.Vencimento, tabcr1.data, tabcr1.numdoc, "
                                    "tabcr1.divida, tabcr1.juros, tabcr1.CobDataRem, "));
    qryCr1.adicionar(colunasCliente + (ctx.MultiLoja ? QStringLiteral(", tabest3a.lkloja ") : QStringLiteral(" ")));
    qryCr1.adicionar(QStringLiteral("from tabcr1 join tabcli on (TabCr1.LkCliente=TabCli.Controle)"));
    if (ctx.MultiLoja) qryCr1.adicionar(QStringLiteral("join tabest3a on tabest3a.controle=tabcr1.lkest3a"));
    qryCr1.adicionar(QStringLiteral("where (tabcr1.lkest3a>0) and (tabcr1.lkbanco=:pBanco) and (tabcr1.CobDataReg is null) "
                                    "and ((tabcr1.CobDataRem is null) or (tabcr1.CobDataRem<:pHoje)) "));
    if (ctx.MultiLoja) qryCr1.adicionar(QStringLiteral("and (tabest3a.lkloja=:pLoja)"));
    qryCr1.adicionar(QStringLiteral("order by tabcr1.Controle"));
    qryCr1.setInteiro(QStringLiteral("pBanco"), ex.lkBanco);
    qryCr1.setData(QStringLiteral("pHoje"), hoje);
    if (ctx.MultiLoja) qryCr1.setInteiro(QStringLiteral("pLoja"), ctx.LojaId);
    qryCr1.abrir();
    const int nRegistrar = qryCr1.quantidade();

    // 8. Write-off requests: settled receivables still registered (TabCr2), and open ones
    // marked that were sent before (TabCr1).
    GravarLog(ctx, QStringLiteral("Acessando TabCr2.db"));
    Consulta qryCr2(*ctx.BancoDados);
    qryCr2.adicionar(QStringLiteral("select tabcr2.Vencimento, tabcr2.data, tabcr2.numdoc, tabcr2.valor, tabcr2.controle, "
                                    "tabcr2.CobDataRem, tabcr2.CobStatus, tabcr2.CobStatusDH, "));
    qryCr2.adicionar(colunasCliente + (ctx.MultiLoja ? QStringLiteral(", tabest3a.lkloja ") : QStringLiteral(" ")));
    qryCr2.adicionar(QStringLiteral("from tabcr2 join tabcli on (TabCr2.LkCliente=TabCli.Controle)"));
    if (ctx.MultiLoja) qryCr2.adicionar(QStringLiteral("join tabest3a on tabest3a.controle=tabcr2.lkest3a"));
    qryCr2.adicionar(QStringLiteral("where (tabcr2.lkbanco=:pBanco) and (tabcr2.CobBaixar>0) "
                                    "and ((tabcr2.CobDataRem is null) or (tabcr2.CobDataRem<:pHoje)) "));
    if (ctx.MultiLoja) qryCr2.adicionar(QStringLiteral("and (tabest3a.lkloja=:pLoja)"));
    qryCr2.adicionar(QStringLiteral("order by tabcr2.Controle"));
    qryCr2.setInteiro(QStringLiteral("pBanco"), ex.lkBanco);
    qryCr2.setData(QStringLiteral("pHoje"), hoje);
    if (ctx.MultiLoja) qryCr2.setInteiro(QStringLiteral("pLoja"), ctx.LojaId);
    qryCr2.abrir();

    GravarLog(ctx, QStringLiteral("Acessando TabCr1.db - Verificando registros marcados para baixa"));
    Consulta qryCr1Baixas(*ctx.BancoDados);
    qryCr1Baixas.adicionar(QStringLiteral("select tabcr1.controle, tabcr1.Vencimento, tabcr1.data, tabcr1.numdoc, tabcr1.valor, "
                                          "tabcr1.CobDataRem, tabcr1.CobStatus, tabcr1.CobStatusDH, "));
    qryCr1Baixas.adicionar(colunasCliente + QStringLiteral(" "));
    qryCr1Baixas.adicionar(QStringLiteral("from tabcr1 join tabcli on (TabCr1.LkCliente=TabCli.Controle)"));
    qryCr1Baixas.adicionar(QStringLiteral("where (tabcr1.lkbanco=:pBanco) and (tabcr1.CobBaixar>0) and (tabcr1.CobDataRem<:pHoje)"));
    qryCr1Baixas.adicionar(QStringLiteral("order by tabcr1.controle"));
    qryCr1Baixas.setInteiro(QStringLiteral("pBanco"), ex.lkBanco);
    qryCr1Baixas.setData(QStringLiteral("pHoje"), hoje);
    qryCr1Baixas.abrir();
    const int nBaixasCr1 = qryCr1Baixas.quantidade();
    if (nBaixasCr1 == 0) qryCr1Baixas.fechar();

    const int total = nRegistrar + qryCr2.quantidade() + nBaixasCr1;
    if (total == 0) {
        Mensagem(ctx, QStringLiteral("Não existem registros para geração de arquivo remessa."), {}, 0, true);
        return Desfecho::Fechar;
    }

    // 9. Confirmation.
    if (Mensagem(ctx, QStringLiteral("Nº de registros que serão processados: ") + QString::number(total) + CR + CR
                          + QStringLiteral("Confirma a geração do arquivo remessa do ") + conta.Banco + QStringLiteral("?"),
                 {}, -2) != 6)
        return Desfecho::Fechar;

    // 10. The collection.
    TCobBoleto cob;
    cob.Agora = agora;
    if (!ConfiguraCobBoleto(ctx, cob, *ctx.qryBancos))
        return Desfecho::Fechar;
    const TCobTipoCobranca tipo = cob.Banco().TipoCobranca();
    const QString gerando = QStringLiteral("Aguarde, gerando ") + QString::number(nRegistrar) + QStringLiteral(" registros...");
    painel.status(gerando);
    GravarLog(ctx, gerando);
    painel.iniciarProgresso(total, QStringLiteral("Gerando registros"));
    painel.processarEventos();

    const double percentualMulta = iniQEL.lerNumero(QStringLiteral("Quitanor"), QStringLiteral("PercentualMulta"), 0);
    const QStringList instrucoes = Textos::linhas(conta.Instrucoes);
    const bool jurosPercentual = tipo == cobSantander || tipo == cobBradesco;
    const bool cepSoDigitos = tipo == cobBradesco || tipo == cobBancoob;
    const bool bancoDoBrasil = tipo == cobBancoDoBrasil;

    // The changes the run makes to the host tables, applied together after the file is written.
    std::vector<qint64> chavesRegistradas;
    chavesRegistradas.reserve(std::size_t(nRegistrar));
    std::vector<std::pair<qint64, QString>> novosNumDoc;   // Banco do Brasil
    std::optional<QString> novoInicial;                     // Banco do Brasil
    bool inicialVisto = false;
    std::vector<qint64> chavesBaixaCr2, chavesBaixaCr1;
    QStringList &rejeitados = m_resultado.rejeitados;
    ex.restauros.reserve(std::size_t(total));

    // The file is built as the titles are: each title's records are written while it is at hand
    // and the title is let go, so no list of every title is kept. A failure of the file is held
    // and raised where the whole file is wanted (step 16), after the selection's report, as
    // when the file was built from the finished list.
    const QString chaveNumero = QStringLiteral("NumeroRemessa") + lkBancoTexto;
    const int numeroRemessa = numeraRemessa(conta.numero) ? iniQEL.lerInteiro(SECAO_QUITANOR_EXE, chaveNumero, 1) : 1;
    std::optional<TRemessaEmPartes> arquivo;
    std::exception_ptr falhaArquivo;
    int nTitulos = 0;
    qint64 nsArquivo = 0;
    const auto paraOArquivo = [&](TCobTitulo &t) {
        ++nTitulos;
        if (!falhaArquivo) {
            QElapsedTimer relogio;
            relogio.start();
            try {
                if (!arquivo)
                    arquivo.emplace(cob, numeroRemessa);
                arquivo->adicionar(t);
            } catch (...) {
                falhaArquivo = std::current_exception();
            }
            nsArquivo += relogio.nsecsElapsed();
        }
        cob.ListadeBoletos().Clear();
    };

    // On a server, the mark of the registrations (step 20) goes ahead while the file is built: its
    // transaction opens here, the marks are sent in batches of keys without waiting, and the
    // server updates the rows while this side builds and writes the file. Nothing is committed
    // before step 18, after the file is written, as before; a run that ends or fails before
    // that undoes the transaction. Step 20 then reads the answers; when a batch did not mark
    // every row it was sent for (a row removed meanwhile), the marks are undone and made again
    // there statement by statement, as without this.
    BancoHost &banco = *ctx.BancoDados;
    bool adiantado = false;
    std::size_t enviadas = 0;
    Consulta marcaRegistradas(banco);
    if (banco.ehPostgreSQL()) {
        banco.iniciarTransacao();
        ex.transacaoAberta = true;
        adiantado = banco.abrirLote();
        if (adiantado) {
            marcaRegistradas.adicionar(QStringLiteral("update tabcr1 set cobdatarem=:pHoje where controle")
                                       + banco.comparacaoEmLista(QStringLiteral("pChaves")));
            marcaRegistradas.setData(QStringLiteral("pHoje"), hoje);
        } else {
            banco.desfazerTransacao();
            ex.transacaoAberta = false;
        }
    }
    const auto enviarRegistradas = [&](std::size_t minimo) {
        constexpr std::size_t CHAVES_POR_COMANDO = 5000;
        while (adiantado && chavesRegistradas.size() > enviadas && chavesRegistradas.size() - enviadas >= minimo) {
            const std::size_t n = std::min(chavesRegistradas.size() - enviadas, CHAVES_POR_COMANDO);
            const qint64 *inicio = chavesRegistradas.data() + enviadas;
            marcaRegistradas.setTexto(QStringLiteral("pChaves"), banco.listaDeChaves(inicio, inicio + n));
            marcaRegistradas.executarPrevisto(int(n));
            enviadas += n;
        }
    };

    // 11-12. One registration per valid receivable.
    QElapsedTimer relogioTitulos;
    relogioTitulos.start();
    // The columns found by name once; each row is read by position.
    const struct {
        int numdoc, vencimento, estado, controle, divida, juros, data, nome, cgc, endereco, endNumero, bairro, cidade,
            cep, cobDataRem;
    } col{qryCr1.indiceCampo(QStringLiteral("numdoc")),    qryCr1.indiceCampo(QStringLiteral("Vencimento")),
          qryCr1.indiceCampo(QStringLiteral("Estado")),    qryCr1.indiceCampo(QStringLiteral("Controle")),
          qryCr1.indiceCampo(QStringLiteral("divida")),    qryCr1.indiceCampo(QStringLiteral("juros")),
          qryCr1.indiceCampo(QStringLiteral("data")),      qryCr1.indiceCampo(QStringLiteral("Nome")),
          qryCr1.indiceCampo(QStringLiteral("CGC")),       qryCr1.indiceCampo(QStringLiteral("Endereco")),
          qryCr1.indiceCampo(QStringLiteral("EndNumero")), qryCr1.indiceCampo(QStringLiteral("Bairro")),
          qryCr1.indiceCampo(QStringLiteral("Cidade")),    qryCr1.indiceCampo(QStringLiteral("CEP")),
          qryCr1.indiceCampo(QStringLiteral("CobDataRem"))};
    const auto textoEm = [&qryCr1](int coluna) { return qryCr1.campoEm(coluna).paraTexto(); };
    for (qryCr1.primeiro(); !qryCr1.fim(); qryCr1.proximo()) {
        painel.avancarProgresso();
        painel.processarEventos();
        const QString numDoc = textoEm(col.numdoc);
        const DataHora vencimento = qryCr1.campoEm(col.vencimento).paraDataHora();
        const QString estado = textoEm(col.estado);
        bool valido = true;
        if (!(vencimento.semHora() > hoje)) {
            rejeitados << numDoc + QStringLiteral(" - Vencimento: ") + vencimento.paraTexto() + QStringLiteral(".");
            valido = false;
        }
        if (!UFValida(estado)) {
            rejeitados << numDoc + QStringLiteral(" - UF ") + ASPAS + estado + ASPAS + QStringLiteral(" está incorreta.");
            valido = false;
        }
        if (!valido) continue;

        const qint64 controle = qryCr1.campoEm(col.controle).paraInteiro();
        const Dinheiro divida = qryCr1.campoEm(col.divida).paraDinheiro();
        const double juros = qryCr1.campoEm(col.juros).paraDouble();
        TCobTitulo &t = cob.CriarTituloNaLista();
        t.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
        t.Aceite = conta.Aceite ? atSim : atNao;
        t.DataProcessamento = agora;
        t.DataDesconto = DataHora();
        t.ValorDesconto = Dinheiro();
        t.EspecieDoc = conta.EspecieDoc;
        t.setCarteira(conta.Carteira);
        t.LocalPagamento = conta.Local;
        t.setVencimento(vencimento);
        t.DataDocumento = qryCr1.campoEm(col.data).paraDataHora();
        t.setNossoNumero(numDoc);
        t.NumeroDocumento = numDoc;
        t.setValorDocumento(divida);
        t.ValorMoraJuros = jurosPercentual ? PercentualDe(divida, juros) : Dinheiro::deDouble(juros);
        if (bancoDoBrasil) {
            const QString doc = Textos::aparar(numDoc);
            // The convênio is cut off by its own length: a fixed seven would take the first
            // digit of the title's number with it on six-digit convênios.
            const QString convenio = Textos::aparar(conta.Convenio);
            if (!convenio.isEmpty() && doc.startsWith(convenio)) {
                t.NumeroDocumento = doc.mid(convenio.size(), 20);
                novosNumDoc.emplace_back(controle, t.NumeroDocumento);
                ex.restauros.push_back({"tabcr1", controle, {{"numdoc", qryCr1.campoEm(col.numdoc).valor()}}});
                if (!inicialVisto) {
                    inicialVisto = true;
                    const QString inicial = Textos::aparar(conta.Inicial);
                    if (inicial.startsWith(convenio)) {
                        novoInicial = inicial.mid(convenio.size(), 20);
                        ex.restauros.push_back({"tabbanco", conta.Controle,
                                                {{"inicial", ctx.qryBancos->campo(QStringLiteral("Inicial")).valor()}}});
                    }
                }
            }
        }
        TCobSacado &s = t.Sacado;
        s.NomeSacado = Textos::aparar(textoEm(col.nome));
        s.CNPJCPF = Textos::aparar(textoEm(col.cgc));
        s.Logradouro = Textos::aparar(textoEm(col.endereco));
        s.Numero = Textos::aparar(textoEm(col.endNumero));
        s.Bairro = Textos::aparar(textoEm(col.bairro));
        s.Cidade = Textos::aparar(textoEm(col.cidade));
        s.UF = Textos::aparar(estado);
        s.CEP = Textos::aparar(textoEm(col.cep));
        if (cepSoDigitos) s.CEP = Textos::somenteDigitos(s.CEP);
        s.Pessoa = pessoaDoDocumento(s.CNPJCPF);
        t.Mensagem = instrucoes;
        if (percentualMulta > 0) t.PercentualMulta = percentualMulta;
        chavesRegistradas.push_back(controle);
        ex.restauros.push_back({"tabcr1", controle, {{"cobdatarem", qryCr1.campoEm(col.cobDataRem).valor()}}});
        paraOArquivo(t);
        enviarRegistradas(5000);
    }
    qryCr1.fechar();
    enviarRegistradas(1);

    // 13. Write-off titles: settled receivables first, then open ones; no checks.
    auto tituloBaixa = [&](const Consulta &q, const char *tabela) {
        ex.restauros.push_back({tabela, q.campo(QStringLiteral("controle")).paraInteiro(),
                                {{"CobDataRem", valorBruto(q, "CobDataRem")},
                                 {"CobStatus", valorBruto(q, "CobStatus")},
                                 {"CobStatusDH", valorBruto(q, "CobStatusDH")}}});
        painel.avancarProgresso();
        painel.processarEventos();
        const QString numDoc = texto(q, "numdoc");
        TCobTitulo &t = cob.CriarTituloNaLista();
        t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
        t.EspecieDoc = conta.EspecieDoc;
        t.setCarteira(conta.Carteira);
        t.setVencimento(q.campo(QStringLiteral("Vencimento")).paraDataHora());
        t.DataDocumento = q.campo(QStringLiteral("data")).paraDataHora();
        t.setNossoNumero(numDoc);
        t.NumeroDocumento = numDoc;
        t.setValorDocumento(q.campo(QStringLiteral("valor")).paraDinheiro());
        TCobSacado &s = t.Sacado;
        s.NomeSacado = texto(q, "Nome");
        s.CNPJCPF = texto(q, "CGC");
        s.Logradouro = texto(q, "Endereco");
        s.Numero = texto(q, "EndNumero");
        s.Bairro = texto(q, "Bairro");
        s.Cidade = texto(q, "Cidade");
        s.UF = texto(q, "Estado");
        s.CEP = texto(q, "CEP");
        // The bank files the request under the payer's inscription and its kind: a company's
        // CNPJ under the kind of a person would be another payer.
        s.Pessoa = pessoaDoDocumento(s.CNPJCPF);
        paraOArquivo(t);
    };
    for (qryCr2.primeiro(); !qryCr2.fim(); qryCr2.proximo()) {
        tituloBaixa(qryCr2, "tabcr2");
        chavesBaixaCr2.push_back(qryCr2.campo(QStringLiteral("controle")).paraInteiro());
    }
    qryCr2.fechar();
    if (qryCr1Baixas.aberta()) {
        for (qryCr1Baixas.primeiro(); !qryCr1Baixas.fim(); qryCr1Baixas.proximo()) {
            tituloBaixa(qryCr1Baixas, "tabcr1");
            chavesBaixaCr1.push_back(qryCr1Baixas.campo(QStringLiteral("controle")).paraInteiro());
        }
        qryCr1Baixas.fechar();
    }
    m_resultado.segundosTitulos = double(relogioTitulos.nsecsElapsed() - nsArquivo) / 1e9;

    // 14. The rejected receivables.
    if (!rejeitados.isEmpty()) {
        if (rejeitados.size() > LIMITE_REJEITADOS_LISTADOS) {
            m_resultado.relatorio = QStringLiteral("TOTAL DE LANÇAMENTOS NÃO INCLUÍDOS (INCORRETOS): ")
                                    + QString::number(rejeitados.size());
        } else {
            m_resultado.relatorio = QStringLiteral("Os lançamentos abaixo não foram incluídos porque estão incorretos:") + CR;
            for (const QString &l : std::as_const(rejeitados)) m_resultado.relatorio += CR + l;
        }
        GravarLogErro(ctx, QStringLiteral("Registros não incluídos na remessa:") + CR
                               + rejeitados.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    // 15. Nothing to send.
    if (nTitulos == 0) {
        if (ex.transacaoAberta) {
            banco.desfazerTransacao();
            ex.transacaoAberta = false;
        }
        Mensagem(ctx, m_resultado.relatorio.isEmpty()
                          ? QStringLiteral("Nenhum arquivo foi gerado.")
                          : m_resultado.relatorio + CR + CR + QStringLiteral("Nenhum arquivo foi gerado."));
        return Desfecho::Fechar;
    }
    m_resultado.titulos = nTitulos;
    m_resultado.chavesRegistradas = QList<qint64>(chavesRegistradas.begin(), chavesRegistradas.end());
    m_resultado.chavesBaixaCr2 = QList<qint64>(chavesBaixaCr2.begin(), chavesBaixaCr2.end());
    m_resultado.chavesBaixaCr1 = QList<qint64>(chavesBaixaCr1.begin(), chavesBaixaCr1.end());
    m_resultado.registros = int(chavesRegistradas.size());
    m_resultado.baixas = int(chavesBaixaCr2.size() + chavesBaixaCr1.size());

    // 16. The file, whole in memory, then written under temporary names beside its two places.
    m_resultado.numeroRemessa = numeroRemessa;
    if (falhaArquivo)
        std::rethrow_exception(falhaArquivo);
    QElapsedTimer relogioArquivo;
    relogioArquivo.start();
    arquivo->concluir();
    const QByteArray conteudo = arquivo->retirar();
    m_resultado.segundosArquivo = double(nsArquivo + relogioArquivo.nsecsElapsed()) / 1e9;

    const QString pastaHistorico = ctx.PastaPrograma + QStringLiteral("/Remessas/") + NomePastaSegura(conta.Banco);
    if (!QDir().mkpath(pastaHistorico))
        throw ErroRemessa(QStringLiteral("Não foi possível criar a pasta ") + pastaHistorico);
    const QString base = ex.agora.toString(QStringLiteral("MMddHHmm"));
    auto nomeLivre = [&](int desde) {
        for (int n = desde;; ++n) {
            const QString nome = n == 1 ? base + QStringLiteral(".rem") : base + QStringLiteral("_%1.rem").arg(n);
            if (!nomeOcupado(Funcoes::NaPasta(pasta, nome)) && !nomeOcupado(Funcoes::NaPasta(pastaHistorico, nome)))
                return std::pair{n, nome};
        }
    };
    auto [sufixo, nome] = nomeLivre(1);
    const QString parcial = QStringLiteral(".") + base + QStringLiteral(".rem.%1.parcial").arg(QCoreApplication::applicationPid());
    // The folder chosen may be the archive itself ("&Escolher pasta" reaches it): the file is
    // written there once and is its own archive copy.
    const bool pastaEHistorico = QFileInfo(pasta).canonicalFilePath() == QFileInfo(pastaHistorico).canonicalFilePath();
    const QString tempPasta = Funcoes::NaPasta(pasta, parcial);
    const QString tempHistorico = Funcoes::NaPasta(pastaHistorico, parcial);
    QFile::remove(tempPasta);
    ex.temporarios << tempPasta;
    gravarArquivoNovo(tempPasta, conteudo);
    if (!pastaEHistorico) {
        QFile::remove(tempHistorico);
        ex.temporarios << tempHistorico;
        gravarArquivoNovo(tempHistorico, conteudo);
    }

    // 18. The host tables, in one transaction.
    painel.status(QStringLiteral("Atualizando banco de dados..."));
    painel.iniciarProgresso(int(chavesRegistradas.size() + chavesBaixaCr2.size()) + 1,
                            QStringLiteral("Atualizando banco de dados"));
    painel.processarEventos();
    const int status = CodigoCobStatus(toRemessaBaixar);
    QStringList avisos;   // count mismatches, shown once the transaction is over

    // 20. Registrations sent today.
    const auto avancar = [&painel](int n) {
        for (int i = 0; i < n; ++i) painel.avancarProgresso();
    };
    int atualizados = -1;
    if (adiantado) {
        try {
            banco.fecharLote();
            atualizados = int(chavesRegistradas.size());
            avancar(atualizados);
        } catch (const LoteDesfeito &) {
            banco.abandonarLote();
            banco.desfazerTransacao();
            ex.transacaoAberta = false;
        }
    }
    if (!ex.transacaoAberta) {
        banco.iniciarTransacao();
        ex.transacaoAberta = true;
    }
    Consulta upd(*ctx.BancoDados);
    if (atualizados < 0) {
        upd.adicionar(QStringLiteral("update tabcr1 set cobdatarem=:pHoje where controle=:pControle"));
        upd.setData(QStringLiteral("pHoje"), hoje);
        atualizados = upd.executarPorChaves(QStringLiteral("pControle"), chavesRegistradas, avancar);
    }
    GravarLog(ctx, QStringLiteral("TabCr1.CobDataRem - Registros atualizados: ") + QString::number(atualizados));
    if (atualizados != int(chavesRegistradas.size()))
        avisos << TEXTO_ERRO_BD + QStringLiteral(" (data da remessa).");
    // Banco do Brasil: the document number without the agreement prefix, and the account's numbering.
    for (const auto &[chave, numDoc] : novosNumDoc) {
        upd.limpar();
        upd.adicionar(QStringLiteral("update tabcr1 set numdoc=:pNumDoc where controle=:pControle"));
        upd.setTexto(QStringLiteral("pNumDoc"), numDoc);
        upd.setInteiro(QStringLiteral("pControle"), chave);
        upd.executar();
    }
    if (novoInicial) {
        upd.limpar();
        upd.adicionar(QStringLiteral("update tabbanco set inicial=:pInicial where controle=:pControle"));
        upd.setTexto(QStringLiteral("pInicial"), *novoInicial);
        upd.setInteiro(QStringLiteral("pControle"), conta.Controle);
        upd.executar();
    }
    // 21. Write-off requests sent.
    // The write-off request sent, marked on the rows of one table by their keys.
    const auto marcarBaixas = [&](const QString &tabela, const std::vector<qint64> &chaves,
                                  const std::function<void(int)> &feitas) {
        upd.limpar();
        upd.adicionar(QStringLiteral("update %1 set CobDataRem=:pHoje, CobStatus=:pStatus, CobStatusDH=:pAgora").arg(tabela));
        upd.adicionar(QStringLiteral("where controle=:pControle"));
        upd.setData(QStringLiteral("pHoje"), hoje);
        upd.setInteiro(QStringLiteral("pStatus"), status);
        upd.setDataHora(QStringLiteral("pAgora"), agora);
        return upd.executarPorChaves(QStringLiteral("pControle"), chaves, feitas);
    };
    if (!chavesBaixaCr2.empty()) {
        const int n = marcarBaixas(QStringLiteral("TabCr2"), chavesBaixaCr2, avancar);
        GravarLog(ctx, QStringLiteral("TabCr2.CobDataRem, TabCr2.CobStatus, TabCr2.CobStatusDH - Registros atualizados: ")
                           + QString::number(n));
        if (n != int(chavesBaixaCr2.size())) avisos << TEXTO_ERRO_BD + QStringLiteral(" (Baixas)");
    }
    if (!chavesBaixaCr1.empty()) {
        // By the keys written, so a row marked after the selection is not taken as sent.
        const int n = marcarBaixas(QStringLiteral("TabCr1"), chavesBaixaCr1, {});
        GravarLog(ctx, QStringLiteral("TabCr1.CobDataRem, TabCr1.CobStatus, TabCr1.CobStatusDH - Registros atualizados: ")
                           + QString::number(n));
        if (n != int(chavesBaixaCr1.size()))
            avisos << TEXTO_ERRO_BD + QStringLiteral(" (registros aguardando baixa para serem apagados).") + CR + CR
                          + QStringLiteral("Registros que deveriam ser atualizados: ") + QString::number(chavesBaixaCr1.size())
                          + CR + QStringLiteral("Registros que foram atualizados: ") + QString::number(n);
    }
    ctx.BancoDados->confirmarTransacao();
    ex.transacaoAberta = false;

    // 19. The next remittance number, written and read back.
    if (numeraRemessa(conta.numero)) {
        const int proximo = numeroRemessa + 1;
        GravarLog(ctx, QStringLiteral("Salvando número da próxima remessa (") + QString::number(proximo) + QStringLiteral(") em ")
                           + iniQEL.caminho() + QStringLiteral(" - Ident: ") + chaveNumero);
        for (;;) {
            QString falha;
            try {
                iniQEL.gravarInteiro(SECAO_QUITANOR_EXE, chaveNumero, proximo);
            } catch (const std::exception &e) {
                falha = TextoDoErro(e);
            }
            const int lido = iniQEL.lerInteiro(SECAO_QUITANOR_EXE, chaveNumero, 0);
            if (lido == proximo) break;
            GravarLog(ctx, QStringLiteral("ERRO AO SALVAR NÚMERO DA PRÓXIMA REMESSA! NÚMERO QUE FOI SALVO: ") + QString::number(lido)
                               + (falha.isEmpty() ? QString() : QStringLiteral(" (") + falha + QStringLiteral(")")),
                      true);
            if (Mensagem(ctx, QStringLiteral("ERRO na gravação do número da próxima remessa (") + QString::number(proximo)
                                  + QStringLiteral("). Tentar novamente?"),
                         {}, -2) != 6)
                break;
        }
    }

    // 17. The file under its final name: the chosen folder first, then the archive. A name
    // taken meanwhile moves both to the next free one.
    QString final;
    for (;;) {
        final = Funcoes::NaPasta(pasta, nome);
        if (renomearArquivo(tempPasta, final)) break;
        if (errno != EEXIST || !QFileInfo::exists(tempPasta)) {
            final.clear();
            break;
        }
        std::tie(sufixo, nome) = nomeLivre(sufixo + 1);
    }
    if (final.isEmpty()) {
        // Nothing may stay marked as sent for a file that is not there, and its number is free.
        restaurar(*ctx.BancoDados, ex.restauros);
        if (numeraRemessa(conta.numero)) {
            try {
                iniQEL.gravarInteiro(SECAO_QUITANOR_EXE, chaveNumero, numeroRemessa);
            } catch (const std::exception &e) {
                GravarLog(ctx, TextoDoErro(e), true);
            }
        }
        Mensagem(ctx, QStringLiteral("ERRO! O arquivo NÃO foi gerado."), TITULO_ERRO, 0, true);
        return Desfecho::Fechar;
    }
    ex.temporarios.removeAll(tempPasta);
    m_resultado.nomeArquivo = nome;
    m_resultado.arquivo = final;
    const QString finalHistorico = Funcoes::NaPasta(pastaHistorico, nome);
    if (pastaEHistorico) {
        m_resultado.arquivoHistorico = final;
    } else if (renomearArquivo(tempHistorico, finalHistorico)) {
        ex.temporarios.removeAll(tempHistorico);
        m_resultado.arquivoHistorico = finalHistorico;
    } else {
        GravarLog(ctx, QStringLiteral("Não foi possível guardar a cópia do arquivo remessa em ") + finalHistorico, true);
    }
    GravarLog(ctx, QStringLiteral("Arquivo ") + ASPAS + nome + ASPAS + QStringLiteral(" está na pasta ") + ASPAS + pasta + ASPAS
                       + QStringLiteral(". Atualizando banco de dados..."));
    for (const QString &aviso : std::as_const(avisos)) Mensagem(ctx, aviso, TITULO_ERRO, 0, true);

    // 22-23. Done.
    painel.avancarProgresso();
    painel.status(QStringLiteral("Processamento concluído!"));
    try {
        ctx.IniPrograma->gravarTexto(conta.Banco, QStringLiteral("PastaSalvarRemessa"), pasta);
    } catch (const std::exception &e) {
        // Only the folder proposed next time is lost: the run itself is complete.
        GravarLog(ctx, TextoDoErro(e), true);
    }
    QString final2 = QStringLiteral("Arquivo de remessa ") + ASPAS + final + ASPAS + QStringLiteral(" gerado com sucesso.") + CR
                     + QStringLiteral("Nº de registros: ") + QString::number(nTitulos);
    if (m_resultado.baixas > 0) final2 += CR + QStringLiteral("Nº de baixas: ") + QString::number(m_resultado.baixas);
    if (!m_resultado.relatorio.isEmpty()) final2 += CR + CR + m_resultado.relatorio;
    GravarLog(ctx, final2);
    painel.ocultarProgresso();
    Mensagem(ctx, final2);
    return Desfecho::Concluida;
}

// ---- reversal and today's count -----------------------------------------------------------

int GeracaoRemessa::reverter()
{
    Contexto &ctx = m_ctx;
    if (Mensagem(ctx, QStringLiteral("Esta opção vai reverter todas as remessas de REGISTRO DE TÍTULOS feitas HOJE, sendo "
                                     "possível gerar novamente outra remessa com os mesmos títulos. SE VOCÊ JÁ ENVIOU HOJE "
                                     "ALGUM ARQUIVO DE REMESSA VÁLIDO PARA O BANCO, NÃO CONTINUE!!! Deseja continuar?"),
                 {}, -2) != 6)
        return -1;
    if (Mensagem(ctx, QStringLiteral("RESPONDA A PERGUNTA ABAIXO COM ATENÇÃO!!!") + CR + CR
                          + QStringLiteral("VOCÊ JÁ ENVIOU ALGUM ARQUIVO DE REMESSA HOJE PARA O BANCO?"),
                 {}, -2) == 6) {
        if (Mensagem(ctx, QStringLiteral("O arquivo de remessa que foi enviado HOJE foi aceito pelo banco?"), {}, -3) == 6) {
            Mensagem(ctx, QStringLiteral("Não existe necessidade de reverter as remessas enviadas hoje."));
            return -1;
        }
    }
    m_painel->ampulheta(true);
    GravarLog(ctx, QStringLiteral("Iniciando rotina para reverter remessa gerada"));
    m_painel->travarControles(true);
    int alterados = -1;
    QString falha;
    try {
        if (ctx.BancoSelecionado.isEmpty())
            ctx.BancoSelecionado = ctx.qryBancos->campo(QStringLiteral("Controle")).paraTexto();
        bool ok = false;
        const qint64 lkBanco = ctx.BancoSelecionado.toLongLong(&ok);
        if (!ok) throw ErroRemessa(QStringLiteral("Conta bancária inválida: ") + ctx.BancoSelecionado);
        // Today is the day the user asks, not the day the screen was opened.
        const DataHora hoje = DataHora::deData(ctx.relogio.hoje());
        Consulta q(*ctx.BancoDados);
        q.adicionar(QStringLiteral("update tabcr1 set cobdatarem=null"));
        q.adicionar(QStringLiteral("where (lkbanco=:pBanco) and (cobdatarem=:pHoje) and (cobdatareg is null) and "
                                   "(cobstatus is null) and (cobstatusdh is null)"));
        q.setInteiro(QStringLiteral("pBanco"), lkBanco);
        q.setData(QStringLiteral("pHoje"), hoje);
        alterados = q.executar();
    } catch (const std::exception &e) {
        falha = TextoDoErro(e);
    }
    m_painel->ampulheta(false);
    m_painel->travarControles(false);
    if (!falha.isEmpty()) {
        Mensagem(ctx, QStringLiteral("Erro ao reverter remessas geradas: ") + falha, TITULO_ERRO, 0, true);
        return -1;
    }
    Mensagem(ctx, QStringLiteral("Processamento concluído. Nº de registros alterados: ") + QString::number(alterados), {}, 0,
             true);
    return alterados;
}

int GeracaoRemessa::contarEnviadosHoje()
{
    Contexto &ctx = m_ctx;
    m_painel->ampulheta(true);
    int total = -1;
    try {
        Consulta q(*ctx.BancoDados);
        q.adicionar(QStringLiteral("select controle from tabcr1 where CobDataRem=:pHoje"));
        q.setData(QStringLiteral("pHoje"), DataHora::deData(ctx.relogio.hoje()));
        q.abrir();
        total = q.quantidade();
    } catch (const std::exception &e) {
        Mensagem(ctx, QStringLiteral("Ocorreu um erro no sistema: ") + TextoDoErro(e), TITULO_ERRO);
        m_painel->ampulheta(false);
        return -1;
    }
    const QString texto = QStringLiteral("Total de registros enviados para remessa hoje: ") + QString::number(total);
    m_painel->status(texto);
    Mensagem(ctx, texto);
    m_painel->ampulheta(false);
    return total;
}
