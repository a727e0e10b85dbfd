#include "retorno/ProcessamentoRetorno.h"
#include "app/ArquivoLog.h"
#include "app/TabelasPix.h"
#include "app/Contexto.h"
#include "app/EsquemaHost.h"
#include "app/Funcoes.h"
#include "app/Log.h"
#include "base/NomePasta.h"
#include "base/Texto1252.h"
#include "base/Textos.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "plataforma/LotePostgres.h"
#include "plataforma/Sistema.h"
#include "remessa/CodigoCobStatus.h"
#include "remessa/ConfiguraCobBoleto.h"
#include "retorno/LocalizarPasta.h"
#include "retorno/ReajustaCR.h"
#include <QDir>
#include <algorithm>
#include <optional>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QRegularExpression>

namespace {

const QString CR = QStringLiteral("\r");
const QString ATENCAO = QStringLiteral("Atenção");
const QString ERRO = QStringLiteral("ERRO");

// The groups of occurrence kinds that the application treats apart.
bool ehRegistro(TCobTipoOcorrencia t)
{
    return t == toRetornoRegistroConfirmado || t == toRetornoLiquidadoSemRegistro;
}

bool ehRecusa(TCobTipoOcorrencia t)
{
    return t == toRetornoRegistroRecusado;
}

bool ehBaixa(TCobTipoOcorrencia t)
{
    switch (t) {
    case toRetornoBaixado:
    case toRetornoBaixadoFrancoPagamento:
    case toRetornoBaixadoInstAgencia:
    case toRetornoBaixadoPorDevolucao:
    case toRetornoBaixadoViaArquivo:
    case toRetornoBaixaSimples:
    case toRetornoBaixaAutomatica:         // the bank wrote the title off on its own (Banco do Brasil, Santander, Safra code 09)
    case toRetornoBaixaManualConfirmada:   // Caixa's confirmed manual write-off (code 02)
    case toRetornoBaixaSolicitada:         // a write-off request the bank confirmed (Sicoob, CECRED code 10)
        return true;
    default: return false;
    }
}

bool ehLiquidacao(TCobTipoOcorrencia t)
{
    switch (t) {
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoParcialmente:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro: return true;
    default: return false;
    }
}

// The CobStatus a return kind stores. The table of stored codes is fixed (the host reads it), so
// a kind the run takes as a write-off without a code of its own (Caixa's confirmed manual
// write-off) stores the code of "written off": the receivable never stays marked as registered.
int codigoCobStatusRetorno(TCobTipoOcorrencia t)
{
    const int codigo = CodigoCobStatus(t);
    if (codigo == SEM_CODIGO_COB_STATUS && ehBaixa(t))
        return CodigoCobStatus(toRetornoBaixado);
    return codigo;
}

// Stops the run at an early end, after the transaction was undone.
struct FimAntecipado {};

// Text of a stored date column the way the host shows it ("dd/MM/yyyy", empty for null).
QString textoData(const Campo &c)
{
    return c.paraDataHora().paraTexto();
}

// A statement as the main log shows it: the values of the named parameters written in, so the log
// says which row was deleted or which order was marked paid. The statement itself still runs
// with its parameters; only the logged text carries the values.
QString comValores(const QString &sql, std::initializer_list<std::pair<QString, QString>> valores)
{
    // One pass over the statement: each ":nome" given is written as its value (the values are
    // not searched again).
    const QStringView texto = QStringView(sql).trimmed();
    const qsizetype n = texto.size();
    QString r;
    r.reserve(n + 64);
    qsizetype copiado = 0;
    for (qsizetype i = texto.indexOf(u':'); i >= 0; i = texto.indexOf(u':', i)) {
        qsizetype fim = i + 1;
        while (fim < n && (texto[fim].isLetterOrNumber() || texto[fim] == u'_'))
            ++fim;
        const QStringView nome = texto.sliced(i + 1, fim - i - 1);
        for (const auto &[marcado, valor] : valores)
            if (nome == marcado) {
                r += texto.sliced(copiado, i - copiado);
                r += valor;
                copiado = fim;
                break;
            }
        i = fim;
    }
    r += texto.sliced(copiado);
    return r;
}

// A column's value written into a logged statement: its text as stored, or null.
QString valorLogado(const Campo &c)
{
    return c.ehNulo() || c.paraTexto().trimmed().isEmpty() ? QStringLiteral("null") : c.paraTexto().trimmed();
}

// A text written into a logged statement as an SQL literal.
QString textoLogado(const QString &t)
{
    return u'\'' + QString(t).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
}

// Copies a column of the found row into a parameter keeping a null a null.
void copiarInteiro(Consulta &q, const QString &param, const Campo &c)
{
    if (c.ehNulo() || c.paraTexto().trimmed().isEmpty())
        q.setNulo(param);
    else
        q.setInteiro(param, c.paraInteiro());
}

void copiarTexto(Consulta &q, const QString &param, const Campo &c)
{
    if (c.ehNulo())
        q.setNulo(param);
    else
        q.setTexto(param, c.paraTexto());
}

void copiarTextoOuNulo(Consulta &q, const QString &param, const Campo &c)
{
    if (c.ehNulo() || c.paraTexto().trimmed().isEmpty())
        q.setNulo(param);
    else
        q.setTexto(param, c.paraTexto());
}

void copiarDinheiro(Consulta &q, const QString &param, const Campo &c)
{
    if (c.ehNulo())
        q.setNulo(param);
    else
        q.setDinheiro(param, c.paraDinheiro());
}

void copiarNumero(Consulta &q, const QString &param, const Campo &c)
{
    if (c.ehNulo())
        q.setNulo(param);
    else
        q.setNumero(param, c.paraDouble());
}

QString nomeSemPasta(const QString &caminho)
{
    const qsizetype i = std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\'));
    return caminho.mid(i + 1);
}

QString pastaDoCaminho(const QString &caminho)
{
    const qsizetype i = std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\'));
    return caminho.left(i + 1);
}

} // namespace

// The TabCr1 row the current record belongs to, read once.
struct ProcessamentoRetorno::Registro {
    std::unique_ptr<Consulta> q;
    // The partial payments already in TabCr3, when read ahead with the row.
    std::optional<Dinheiro> pagoParcial;
    Campo campo(const char *nome) const { return q->campoPorLiteral(nome); }
    qint64 controle() const { return campo("Controle").paraInteiro(); }
};

QString EtapaProcessamentoRetorno()
{
    return QStringLiteral("Processando");
}

ContaRetorno ContaDaConsulta(const Consulta &q)
{
    auto campo = [&q](const char *nome) { return q.campo(QLatin1String(nome)); };
    ContaRetorno c;
    c.Controle = campo("Controle").paraInteiro();
    c.Banco = campo("Banco").paraTexto();
    c.numero = int(campo("numero").paraInteiro());
    c.Inicial = campo("Inicial").paraTexto();
    c.CedenteConta = campo("CedenteConta").paraTexto();
    c.CobRegMulta = campo("CobRegMulta").paraDinheiro();
    c.CobRegDias = int(campo("CobRegDias").paraInteiro());
    c.lkcx2 = campo("lkcx2").paraInteiro();
    c.lkcx3 = campo("lkcx3").paraInteiro();
    c.lkconta = campo("lkconta").paraInteiro();
    c.taxa = campo("taxa").paraDinheiro();
    return c;
}

void GarantirTabCobRet(Contexto &ctx)
{
    BancoHost &banco = *ctx.BancoDados;
    EsquemaHost::criarSeFaltar(banco, EsquemaHost::tabCobRet());
    try {
        Consulta q(banco);
        q.adicionar(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UX_TabCobRet_MD5 ON TabCobRet (MD5)"));
        q.executar();
    } catch (const ErroBanco &e) {
        GravarLogErro(ctx, QStringLiteral("Não foi possível criar o índice único de TabCobRet.MD5: ")
                               + TextoDoErro(e));
    }
}

QString PastaCopiasRetorno(const Contexto &ctx, const QString &nomeConta)
{
    return Funcoes::NaPasta(Funcoes::NaPasta(ctx.PastaPrograma, QStringLiteral("Retornos")),
                            NomePastaSegura(nomeConta));
}

QString ConteudoRetorno(const QByteArray &bytes)
{
    // Every line ends in CR LF (CR LF, a lone LF or a lone CR read as one break); an empty last
    // line is dropped.
    return Texto1252::decodificar(ArquivoLog::normalizarQuebras(bytes));
}

ProcessamentoRetorno::ProcessamentoRetorno(Contexto &ctx, AcompanhamentoRetorno acompanhamento)
    : m_ctx(ctx), m_acomp(std::move(acompanhamento))
{
}

// Rows of TabCr1 by document number, for the documents of the file.
struct ProcessamentoRetorno::Antecipados {
    std::shared_ptr<BancoHost::ColunasResultado> colunas;
    QHash<QString, std::vector<QList<QVariant>>> porDocumento;
    QSet<QString> lidos;   // documents asked for already: their rows may have changed since
    // The sum of each read-ahead receivable's partial payments (TabCr3); none: no payment.
    QHash<qint64, Dinheiro> pagoParcial;
};

ProcessamentoRetorno::~ProcessamentoRetorno() = default;

// One select for many documents instead of one for each title (on a server, a round trip each).
// The rows a title reads are the ones its own select would have read: only a title's own
// document's rows are changed by applying it, so each document is read ahead only up to its
// first title; a later title of the same document reads the table again.
void ProcessamentoRetorno::anteciparLeitura()
{
    m_antecipados = std::make_unique<Antecipados>();
    QStringList documentos;
    QSet<QString> vistos;
    for (const TDadosRetorno &r : m_dados)
        if (!r.NumeroDocumento.isEmpty() && !vistos.contains(r.NumeroDocumento)) {
            vistos.insert(r.NumeroDocumento);
            documentos.append(r.NumeroDocumento);
        }
    BancoHost &banco = *m_ctx.BancoDados;
    std::vector<qint64> controles;
    Consulta q(banco);
    q.adicionar(QStringLiteral("select * from TabCr1 where (lkbanco=:pLkBanco) and numdoc")
                + banco.comparacaoEmLista(QStringLiteral("pDocumentos"), true));
    constexpr qsizetype LOTE = 1000;
    for (qsizetype inicio = 0; inicio < documentos.size(); inicio += LOTE) {
        q.setInteiro(QStringLiteral("pLkBanco"), m_conta.Controle);
        q.setTexto(QStringLiteral("pDocumentos"), banco.listaDeTextos(documentos.mid(inicio, LOTE)));
        q.abrir();
        if (!m_antecipados->colunas)
            m_antecipados->colunas = q.colunas();
        qsizetype indiceDoc = -1;
        const QStringList nomes = q.nomesCampos();
        for (qsizetype i = 0; i < nomes.size() && indiceDoc < 0; ++i)
            if (nomes.at(i).compare(QLatin1String("numdoc"), Qt::CaseInsensitive) == 0)
                indiceDoc = i;
        const int indiceControle = q.indiceCampo(QStringLiteral("Controle"));
        for (QList<QVariant> &linha : q.tomarLinhas()) {
            controles.push_back(Campo(linha.at(indiceControle)).paraInteiro());
            m_antecipados->porDocumento[Campo(linha.at(indiceDoc)).paraTexto()].push_back(std::move(linha));
        }
    }
    if (!m_antecipados->colunas) {
        m_antecipados.reset();
        return;
    }
    // The partial payments of those receivables, summed as PagamentosParciais sums them: TabCr3
    // changes only when a receivable's own document is applied, so the sum holds up to its first
    // title, as its rows do.
    Consulta p(banco);
    p.adicionar(QStringLiteral("select lkcr, sum(valor) as soma from tabcr3 where lkcr")
                + banco.comparacaoEmLista(QStringLiteral("pChaves")) + QStringLiteral(" group by lkcr"));
    for (std::size_t inicio = 0; inicio < controles.size(); inicio += std::size_t(LOTE)) {
        const std::size_t fim = std::min(controles.size(), inicio + std::size_t(LOTE));
        p.setTexto(QStringLiteral("pChaves"), banco.listaDeChaves(controles.data() + inicio, controles.data() + fim));
        p.abrir();
        const int indiceChave = p.indiceCampo(QStringLiteral("lkcr"));
        const int indiceSoma = p.indiceCampo(QStringLiteral("soma"));
        for (p.primeiro(); !p.fim(); p.proximo())
            m_antecipados->pagoParcial.insert(p.campoEm(indiceChave).paraInteiro(), p.campoEm(indiceSoma).paraDinheiro());
    }
}

Dinheiro ProcessamentoRetorno::pagoParcialmente(const Registro &R)
{
    return R.pagoParcial ? *R.pagoParcial : PagamentosParciais(*m_ctx.BancoDados, R.controle());
}

bool ProcessamentoRetorno::lerAntecipado(Consulta &q, const QString &numDoc)
{
    if (!m_antecipados || m_antecipados->lidos.contains(numDoc))
        return false;
    m_antecipados->lidos.insert(numDoc);
    if (m_emLote) {
        // The batch may be done again: the rows stay until it stands.
        m_lidosNoLote.push_back(numDoc);
        q.abrirCom(m_antecipados->colunas, m_antecipados->porDocumento.value(numDoc));
    } else {
        q.abrirCom(m_antecipados->colunas, m_antecipados->porDocumento.take(numDoc));
    }
    return true;
}

void ProcessamentoRetorno::status(int painel, const QString &texto)
{
    if (m_acomp.status)
        m_acomp.status(painel, texto);
}

void ProcessamentoRetorno::processarEventos()
{
    if (m_acomp.processarEventos)
        m_acomp.processarEventos();
}

QString ProcessamentoRetorno::Procurar()
{
    const QString parte = QStringLiteral("cn");
    const QString extensao = QStringLiteral("ret");
    const bool aindaTem = !PastaDialogo.isEmpty()
                          && !LocalizarPasta(parte, extensao, PastaDialogo, {}, false).isEmpty();
    if (!aindaTem) {
        status(1, QStringLiteral("Procurando pasta que contém arquivo(s) de retorno..."));
        processarEventos();
        const QString achada = LocalizarPasta(parte, extensao, QDir::homePath(),
                                              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                              true, m_acomp.processarEventos);
        status(1, {});
        if (!achada.isEmpty())
            PastaDialogo = achada;
    }
    return m_ctx.interacao.abrirArquivo(QStringLiteral("Abrir"), PastaDialogo,
                                         QStringLiteral("Arquivos de retorno (*.ret)"));
}

QString ProcessamentoRetorno::textoResumo() const
{
    QString t = QStringLiteral("Arquivo de retorno processado.") + CR + QStringLiteral("Registros atualizados: ")
                + QString::number(m_cont.atualizados);
    auto linha = [&t](const char *rotulo, qsizetype n) {
        if (n >= 1)
            t += CR + QString::fromUtf8(rotulo) + QString::number(n);
    };
    linha("Quitados: ", m_cont.quitados);
    linha("Quitados parcialmente: ", m_cont.quitadosParcialmente);
    linha("Apagados: ", m_cont.apagados);
    linha("Não quitados: ", m_cont.naoQuitados);
    linha("Não encontrados: ", m_cont.naoEncontrados.size());
    if (!m_cont.pixBaixados.isEmpty())
        t += CR + QStringLiteral("Título com Pix baixado pelo banco: confira se foi pago por Pix: ")
             + m_cont.pixBaixados.join(QStringLiteral(", "));
    return t;
}

ProcessamentoRetorno::Resultado ProcessamentoRetorno::Executar(QString &caminho)
{
    // The logs stay open for the run.
    ArquivoLog::Sessao sessaoLog(m_ctx.LogPrincipal), sessaoErros(m_ctx.LogErros);
    try {
        return executar(caminho);
    } catch (const FimAntecipado &) {
        return Resultado::EncerradoAntes;
    }
}

ProcessamentoRetorno::Resultado ProcessamentoRetorno::executar(QString &caminho)
{
    // 1. The run's today and now.
    m_agoraQt = m_ctx.relogio.agora();
    m_agora = DataHora::deDataHora(m_agoraQt);
    m_hoje = m_agora.semHora();
    m_cont = {};
    m_dados.clear();
    m_gravou = false;

    // Intake: the file given and present.
    if (caminho.trimmed().isEmpty()) {
        Mensagem(m_ctx, QStringLiteral("Informe o arquivo de retorno."), ATENCAO);
        caminho = Procurar();
        if (caminho.trimmed().isEmpty())
            return Resultado::EncerradoAntes;
    }
    if (!QFileInfo(caminho).isFile()) {
        Mensagem(m_ctx, QStringLiteral("O arquivo \"") + caminho + QStringLiteral("\" não existe."), ATENCAO);
        return Resultado::EncerradoAntes;
    }
    status(1, QStringLiteral("Verificando arquivo..."));
    m_ctx.ErrosExecucao.clear();

    m_conta = ContaDaConsulta(*m_ctx.qryBancos);
    const QString nomeArquivo = nomeSemPasta(caminho);

    // The copy kept in the program's folder.
    const QString pastaCopias = PastaCopiasRetorno(m_ctx, m_conta.Banco);
    const QString copia = Funcoes::NaPasta(pastaCopias, nomeArquivo);
    {
        QDir().mkpath(pastaCopias);
        const bool mesmoArquivo = QFileInfo(copia).exists()
                                  && QFileInfo(copia).canonicalFilePath() == QFileInfo(caminho).canonicalFilePath();
        if (!mesmoArquivo) {
            QFile::remove(copia);
            QFile::copy(caminho, copia);
        }
    }
    QFile arquivoCopia(copia);
    if (!QFileInfo(copia).isFile() || !arquivoCopia.open(QIODevice::ReadOnly)) {
        Mensagem(m_ctx, QStringLiteral("Falha na cópia do arquivo de retorno para a pasta ") + pastaCopias, ERRO, 0,
                 true);
        return Resultado::EncerradoAntes;
    }
    // Digest, content and titles all come from the same bytes.
    const QByteArray bytes = arquivoCopia.readAll();
    arquivoCopia.close();
    const QString md5 = Sistema::md5Arquivo(copia);

    GarantirTabCobRet(m_ctx);
    TabelasPix::garantir(*m_ctx.BancoDados);
    const QString anterior = dataProcessadoAnterior(md5);
    if (!anterior.isEmpty()) {
        Mensagem(m_ctx, QStringLiteral("O arquivo ") + nomeArquivo + QStringLiteral(" já foi processado em ") + anterior,
                 ATENCAO);
        return Resultado::EncerradoAntes;
    }

    // Reading the file into titles, then into the work list.
    {
        TCobBoleto cob;
        cob.Agora = m_agora;
        if (!ConfiguraCobBoleto(m_ctx, cob))
            return Resultado::EncerradoAntes;
        cob.DirArqRetorno = pastaDoCaminho(caminho);
        cob.NomeArqRetorno = nomeArquivo;
        try {
            cob.LerRetorno(bytes, caminho);
        } catch (const ErroCobranca &e) {
            // A damaged file or another bank's or beneficiary's file: nothing was touched.
            Mensagem(m_ctx, TextoDoErro(e), ERRO, 0, true);
            return Resultado::EncerradoAntes;
        }
        const int n = cob.ListadeBoletos().Count();
        if (n == 0) {
            Mensagem(m_ctx, QStringLiteral("O arquivo ") + caminho + QStringLiteral(" não contém registros."), ATENCAO,
                     0, true);
            return Resultado::EncerradoAntes;
        }
        Mensagem(m_ctx, QStringLiteral("Nº de registros que serão processados: ") + QString::number(n), ATENCAO, 0,
                 true);
        status(1, QStringLiteral("Lendo arquivo de retorno..."));
        m_dados.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            m_dados.push_back(DadosDoTitulo(cob.ListadeBoletos()[i], m_conta.Inicial, cob.Banco()));
            processarEventos();
        }
    }

    m_nomeFantasia = m_ctx.IniQEL ? m_ctx.IniQEL->lerTexto(QStringLiteral("Geral"), QStringLiteral("NomeFantasia"))
                                  : QString();

    BancoHost &banco = *m_ctx.BancoDados;
    const QString conteudo = ConteudoRetorno(bytes);
    bool alterou = false;
    banco.iniciarTransacao();
    try {
        alterou = aplicarRun(nomeArquivo, md5, conteudo);
        banco.confirmarTransacao();
    } catch (const FimAntecipado &) {
        if (banco.emTransacao())
            banco.desfazerTransacao();
        if (m_acomp.encerrarProgresso)
            m_acomp.encerrarProgresso();
        throw;
    } catch (...) {
        if (banco.emTransacao())
            banco.desfazerTransacao();
        if (m_acomp.encerrarProgresso)
            m_acomp.encerrarProgresso();
        status(1, {});
        throw;
    }

    // After the commit: the settings, and the source file when the user wants it gone.
    if (alterou) {
        m_ctx.IniPrograma->gravarTexto(m_conta.Banco, QStringLiteral("PastaLerRetorno"), pastaDoCaminho(caminho));
        m_ctx.IniQEL->gravarData(QStringLiteral("Quitanor.exe"),
                                 QStringLiteral("UltimaLeituraRetorno") + QString::number(m_conta.numero), m_hoje);
        if (m_ctx.IniPrograma->lerLogico(QStringLiteral("Retorno"), QStringLiteral("ApagarArquivoAposLeitura"), false)
            && QFileInfo(caminho).canonicalFilePath() != QFileInfo(copia).canonicalFilePath())
            QFile::remove(caminho);
    }

    // The report.
    if (!m_cont.naoEncontrados.isEmpty()) {
        QString lista;
        for (const QString &d : m_cont.naoEncontrados)
            lista += d + QStringLiteral("\r\n");
        GravarLogErro(m_ctx, QStringLiteral("Títulos não encontrados no arquivo de retorno ") + nomeArquivo
                                 + QStringLiteral(": ") + CR + lista);
    }
    Mensagem(m_ctx, textoResumo(), ATENCAO, 0, true);
    if (!m_cont.recusados.isEmpty())
        GravarLogErro(m_ctx, QStringLiteral("Documentos que tiveram o registro recusado pelo banco: ")
                                 + m_cont.recusados.join(QStringLiteral(", ")));
    if (!m_ctx.ErrosExecucao.isEmpty() && m_acomp.mostrarErros) {
        const QString quando = m_ctx.relogio.agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")).left(16);
        QStringList linhas{QString(), QStringLiteral("Erros ocorridos na leitura do arquivo ") + nomeArquivo, QString()};
        linhas += m_ctx.ErrosExecucao;
        m_acomp.mostrarErros(quando + QStringLiteral(" - Erros na leitura do arquivo de retorno ") + nomeArquivo, linhas);
    }
    if (m_acomp.encerrarProgresso)
        m_acomp.encerrarProgresso();
    return Resultado::Concluido;
}

QString ProcessamentoRetorno::dataProcessadoAnterior(const QString &md5)
{
    Consulta q(*m_ctx.BancoDados);
    q.adicionar(QStringLiteral("select datahora from tabcobret where md5=:pMD5"));
    q.setTexto(QStringLiteral("pMD5"), md5);
    q.abrir();
    if (q.quantidade() == 0)
        return {};
    return q.campo(QStringLiteral("datahora")).paraDataHora().paraTextoComHora();
}

// Steps 7 to 14 of a run, inside its transaction. True when the host's tables were changed
// (the file is then recorded).
bool ProcessamentoRetorno::aplicarRun(const QString &nomeArquivo, const QString &md5, const QString &conteudo)
{
    const int n = int(m_dados.size());
    // The file is claimed first: a second workstation taking in the same file at the same time
    // waits here for this run's end and then finds the file processed, before it changes anything.
    gravarArquivo(nomeArquivo, md5, conteudo);
    m_marcador = sortearMarcador();
    anteciparLeitura();

    status(0, QStringLiteral("Aguarde, processando ") + QString::number(n) + QStringLiteral(" registros - Banco: ")
                  + m_conta.Banco);
    if (m_acomp.iniciarProgresso)
        m_acomp.iniciarProgresso(n);
    m_lotesDesfeitos = 0;
    for (int i = 0; i < n;)
        i = aplicarLote(i, nomeArquivo);
    lancarCaixa();
    status(0, QStringLiteral("Concluído!"));

    // A run whose only change was a cash-book entry is recorded too, so a second reading of the
    // file cannot post the same fees again.
    const bool alterou = m_cont.atualizados + m_cont.quitados + m_cont.quitadosParcialmente + m_cont.apagados
                                 + m_cont.naoQuitados
                             > 0
                         || m_cont.lancouCaixa;
    if (!alterou) {
        // Nothing was changed: the file may be read again later.
        Consulta q(*m_ctx.BancoDados);
        q.adicionar(QStringLiteral("delete from tabcobret where md5=:pMD5"));
        q.setTexto(QStringLiteral("pMD5"), md5);
        q.executar();
        m_gravou = false;
    }
    return alterou;
}

void ProcessamentoRetorno::aplicarTitulo(int i, const QString &nomeArquivo)
{
    aplicar(m_dados[std::size_t(i)], i, nomeArquivo);
    if (m_atualizou)
        ++m_cont.atualizados;
    if (m_acomp.progresso)
        m_acomp.progresso(i + 1);
    processarEventos();
}

void ProcessamentoRetorno::comando(const QString &sql)
{
    Consulta q(*m_ctx.BancoDados);
    q.adicionar(sql);
    q.executar();
}

// On a server every statement waited for is a round trip, and a title makes a few changes of
// rows: a batch of titles sends its changes without waiting, each expected to change the rows the
// title's reading of the tables says it will (the row read, by its key). Everything else the
// titles do is done as always; any read or other statement first takes the answers sent for.
// When the answers are all as expected, the batch stands as if each statement had been waited for. When
// any is not (a row changed by another workstation meanwhile, a trigger of the host that skipped
// a row, a statement refused), the batch's changes are undone to the savepoint taken before it,
// with its log lines, errors and counters, and its titles are applied again statement by
// statement, which meets the difference exactly where the title decides on it. After a few
// such batches the run stops batching.
int ProcessamentoRetorno::aplicarLote(int inicio, const QString &nomeArquivo)
{
    constexpr int TITULOS_POR_LOTE = 500;
    constexpr int LOTES_DESFEITOS_MAXIMO = 3;
    BancoHost &banco = *m_ctx.BancoDados;
    const int fim = std::min(int(m_dados.size()), inicio + TITULOS_POR_LOTE);
    // The log lines of a few titles go to the files together: one write for them instead of
    // one for every line. The run is one transaction, so a run that dies in the middle of them
    // loses only lines of work its transaction never committed.
    constexpr int TITULOS_POR_ESCRITA_DOS_LOGS = 32;
    const auto umAUm = [&] {
        for (int i = inicio; i < fim;) {
            RetencaoLogs logs(m_ctx);
            m_logsDoLote = &logs;
            const auto fimDaRetencao = qScopeGuard([&] { m_logsDoLote = nullptr; });
            for (const int ate = std::min(fim, i + TITULOS_POR_ESCRITA_DOS_LOGS); i < ate; ++i)
                aplicarTitulo(i, nomeArquivo);
        }
        return fim;
    };
    if (!banco.ehPostgreSQL() || m_lotesDesfeitos >= LOTES_DESFEITOS_MAXIMO)
        return umAUm();

    if (!banco.abrirLote())
        return umAUm();
    comando(QStringLiteral("SAVEPOINT pr_lote"));
    const ContadoresRetorno contadores = m_cont;
    m_lidosNoLote.clear();
    m_fecharLote = false;
    m_emLote = true;
    RetencaoLogs logs(m_ctx);
    m_logsDoLote = &logs;
    const auto fimDaRetencao = qScopeGuard([&] { m_logsDoLote = nullptr; });
    int i = inicio;
    try {
        for (; i < fim && !m_fecharLote; ++i)
            aplicarTitulo(i, nomeArquivo);
        banco.fecharLote();
    } catch (const LoteDesfeito &) {
        m_emLote = false;
        banco.abandonarLote();
        logs.descartar();
        m_cont = contadores;
        for (const QString &doc : m_lidosNoLote)
            m_antecipados->lidos.remove(doc);
        m_lidosNoLote.clear();
        comando(QStringLiteral("ROLLBACK TO SAVEPOINT pr_lote"));
        comando(QStringLiteral("RELEASE SAVEPOINT pr_lote"));
        ++m_lotesDesfeitos;
        return umAUm();
    } catch (...) {
        m_emLote = false;
        banco.abandonarLote();
        throw;
    }
    m_emLote = false;
    logs.soltar();
    comando(QStringLiteral("RELEASE SAVEPOINT pr_lote"));
    if (m_antecipados)
        for (const QString &doc : m_lidosNoLote)
            m_antecipados->porDocumento.remove(doc);
    m_lidosNoLote.clear();
    return i;
}

void ProcessamentoRetorno::confirmarLoteAntesDeMensagem()
{
    if (m_emLote) {
        m_ctx.BancoDados->aguardarLote();
        m_fecharLote = true;
    }
    // What the batch did stands: its lines are in the files while the operator reads the message.
    if (m_logsDoLote) {
        m_logsDoLote->soltar();
        m_logsDoLote = nullptr;
    }
}

void ProcessamentoRetorno::gravarArquivo(const QString &nomeArquivo, const QString &md5, const QString &conteudo)
{
    // Checked again inside the transaction: another workstation may have taken the same file in
    // while this one worked; the unique index refuses the second row in any case.
    QString anterior = dataProcessadoAnterior(md5);
    if (anterior.isEmpty()) {
        try {
            Consulta q(*m_ctx.BancoDados);
            q.adicionar(QStringLiteral("insert into tabcobret(datahora,arquivo,md5,quantreg,lkbanco,lkuser,conteudo) "
                                       "values(:pAgora,:pArquivo,:pMD5,:pQuantReg,:pLkBanco,:pLkUser,:pConteudo)"));
            q.setDataHora(QStringLiteral("pAgora"), m_agora);
            q.setTexto(QStringLiteral("pArquivo"), nomeArquivo);
            q.setTexto(QStringLiteral("pMD5"), md5);
            q.setInteiro(QStringLiteral("pQuantReg"), qint64(m_dados.size()));
            q.setInteiro(QStringLiteral("pLkBanco"), m_conta.Controle);
            q.setInteiro(QStringLiteral("pLkUser"), m_ctx.UsuarioId);
            q.setTexto(QStringLiteral("pConteudo"), conteudo);
            // In a savepoint: on PostgreSQL a refused row would leave the transaction unusable
            // for the look-up below.
            executarProtegido(q, true);
            m_gravou = true;
            return;
        } catch (const ErroBanco &) {
            anterior = dataProcessadoAnterior(md5);
            if (anterior.isEmpty())
                throw;
        }
    }
    m_ctx.BancoDados->desfazerTransacao();
    Mensagem(m_ctx, QStringLiteral("O arquivo ") + nomeArquivo + QStringLiteral(" já foi processado em ") + anterior,
             ATENCAO);
    throw FimAntecipado{};
}

qint64 ProcessamentoRetorno::sortearMarcador()
{
    // A marker left by an earlier run that could not post its entry must not be reused, or this
    // run's credit entry would take in that run's receivables.
    Consulta q(*m_ctx.BancoDados);
    for (;;) {
        const qint64 marcador = -qint64(QRandomGenerator::global()->bounded(1, 10000));
        // Another workstation's run may hold the same number, not yet written.
        if (!m_ctx.BancoDados->reservarNaTransacao(BancoHost::Reserva::MarcadorCaixa, marcador))
            continue;
        q.limpar();
        q.adicionar(QStringLiteral("select (select count(*) from tabcr2 where lkcx1=:pM1) + "
                                   "(select count(*) from tabcx1 where lkest3a=:pM2) as usados"));
        q.setInteiro(QStringLiteral("pM1"), marcador);
        q.setInteiro(QStringLiteral("pM2"), marcador);
        q.abrir();
        if (q.campo(QStringLiteral("usados")).paraInteiro() == 0)
            return marcador;
    }
}

int ProcessamentoRetorno::executarLogado(Consulta &q, const QString &textoLog)
{
    GravarLog(m_ctx, textoLog);
    const int linhas = q.executarPrevisto(1);
    GravarLog(m_ctx, QStringLiteral("RowsAffected: ") + QString::number(linhas));
    return linhas;
}

// A statement whose failure the run survives: inside a savepoint, so that a failed statement
// leaves nothing of itself and the transaction usable. Throws what the statement threw.
int ProcessamentoRetorno::executarProtegido(Consulta &q, bool valoresAParte)
{
    BancoHost &banco = *m_ctx.BancoDados;
    const QString ponto = QStringLiteral("pr_%1").arg(++m_pontoSalvo);
    Consulta sp(banco);
    sp.adicionar(QStringLiteral("SAVEPOINT ") + ponto);
    sp.executar();
    // On a server the driver writes every value into the statement's text, escaped, for the
    // server to read back: for a whole return file most of the insert's time. As a batch of one
    // statement the values go as parameters; its failure is the statement's.
    const auto executar = [&] {
        if (!valoresAParte || !banco.abrirLote())
            return q.executar();
        try {
            const int linhas = q.executarPrevisto(1);
            banco.fecharLote();
            return linhas;
        } catch (const LoteDesfeito &e) {
            banco.abandonarLote();
            throw ErroBanco(QStringLiteral("Erro ao executar o comando SQL"), e.motivo);
        } catch (...) {
            banco.abandonarLote();
            throw;
        }
    };
    try {
        const int linhas = executar();
        sp.limpar();
        sp.adicionar(QStringLiteral("RELEASE SAVEPOINT ") + ponto);
        sp.executar();
        return linhas;
    } catch (...) {
        sp.limpar();
        sp.adicionar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto);
        sp.executar();
        sp.limpar();
        sp.adicionar(QStringLiteral("RELEASE SAVEPOINT ") + ponto);
        sp.executar();
        throw;
    }
}

QString ProcessamentoRetorno::textoObs(const Registro &R, const QString &fragmentos) const
{
    QString obs = R.campo("obs").paraTexto();
    if (!obs.isEmpty())
        obs += CR + CR;
    return obs + m_agora.paraTextoComHora() + fragmentos;
}

// What the bank sent for a boleto híbrido is kept for its receivable (the newest replaces what was
// kept). A write-off of a receivable registered with Pix that carries an amount paid is the
// payment through the QR, and is booked as one; without the amount it stays a write-off, and
// the run's summary lists it for the operator to check the statement.
TDadosRetorno ProcessamentoRetorno::comPix(const TDadosRetorno &r)
{
    const QString &numDoc = r.NumeroDocumento;
    if (numDoc.isEmpty())
        return r;
    BancoHost &banco = *m_ctx.BancoDados;
    const TabelasPix::PixRecebivel enviado{r.PixUrl, r.PixTxId, r.PixCopiaECola, r.PixErro};
    if (!enviado.vazio()) {
        Consulta q(banco);
        q.adicionar(QStringLiteral("select count(*) as n from tabcr1 where (numdoc=:pNumDoc) and (lkbanco=:pLkBanco)"));
        q.adicionar(QStringLiteral("union all select count(*) as n from tabcr2 where (numdoc=:pNumDoc2) and (lkbanco=:pLkBanco2)"));
        q.setTexto(QStringLiteral("pNumDoc"), numDoc);
        q.setInteiro(QStringLiteral("pLkBanco"), m_conta.Controle);
        q.setTexto(QStringLiteral("pNumDoc2"), numDoc);
        q.setInteiro(QStringLiteral("pLkBanco2"), m_conta.Controle);
        q.abrir();
        qint64 achados = 0;
        for (q.primeiro(); !q.fim(); q.proximo())
            achados += q.campo(QStringLiteral("n")).paraInteiro();
        if (achados > 0) {
            TabelasPix::gravarPixDoRecebivel(banco, m_conta.Controle, numDoc, enviado, m_agora);
            GravarLog(m_ctx, QStringLiteral("Pix do documento ") + numDoc
                                 + (enviado.erro.isEmpty() ? QStringLiteral(" registrado") : QStringLiteral(" recusado: ") + enviado.erro));
        }
    }
    // Itaú reports the payment through the QR as 10 "Baixa por ter sido liquidado".
    if (!ehBaixa(r.OcorrenciaTipo) && r.OcorrenciaTipo != toRetornoBaixaPorTerSidoLiquidado)
        return r;
    const auto pix = TabelasPix::pixDoRecebivel(banco, m_conta.Controle, numDoc);
    if (!pix || !pix->registradoComPix())
        return r;
    if (r.ValorRecebido > Dinheiro()) {
        TDadosRetorno pago = r;
        pago.OcorrenciaTipo = toRetornoLiquidado;
        GravarLog(m_ctx, QStringLiteral("Documento ") + numDoc + QStringLiteral(" baixado pelo banco com valor pago: ")
                             + QStringLiteral("pagamento por Pix."));
        return pago;
    }
    m_cont.pixBaixados.append(numDoc);
    return r;
}

void ProcessamentoRetorno::aplicar(const TDadosRetorno &lido, int i, const QString &nomeArquivo)
{
    const TDadosRetorno r = comPix(lido);
    m_atualizou = false;
    const TCobTipoOcorrencia tipo = r.OcorrenciaTipo;
    if (ehBaixa(tipo))
        ++m_cont.baixas;
    const QString &numDoc = r.NumeroDocumento;
    if (numDoc.isEmpty()) {
        status(1, QStringLiteral("Linha ") + QString::number(i) + QStringLiteral(" sem número de documento"));
        GravarLogErro(m_ctx, QStringLiteral("Arquivo de retorno ") + nomeArquivo + QStringLiteral(" - Linha ")
                                 + QString::number(i) + QStringLiteral(" com número do documento vazio. Ocorrencia: ")
                                 + r.DescOcorrencia);
        return;
    }
    status(1, QStringLiteral("Processando documento ") + numDoc);

    if (ehRecusa(tipo)) {
        m_cont.recusados.append(numDoc);
        if (!r.MotivoRejCmd.isEmpty())
            GravarLogErro(m_ctx, QStringLiteral("Registro do título ") + numDoc
                                     + QStringLiteral(" recusado pelo banco, motivo: ") + r.MotivoRejCmd);
    }

    Registro R;
    R.q = std::make_unique<Consulta>(*m_ctx.BancoDados);
    R.q->adicionar(QStringLiteral("select * from TabCr1 where (numdoc=:pNumDoc) and (lkbanco=:pLkBanco)"));
    R.q->setTexto(QStringLiteral("pNumDoc"), numDoc);
    R.q->setInteiro(QStringLiteral("pLkBanco"), m_conta.Controle);
    if (lerAntecipado(*R.q, numDoc)) {
        if (R.q->quantidade() == 1)
            R.pagoParcial = m_antecipados->pagoParcial.value(R.controle());
    } else {
        R.q->abrir();
    }
    if (R.q->quantidade() > 1) {
        confirmarLoteAntesDeMensagem();
        Mensagem(m_ctx,
                 QStringLiteral("ERRO!!! O número de documento ") + numDoc
                     + QStringLiteral(" foi encontrado em mais de um registro na tabela TabCr1.db."),
                 ERRO, 0, true);
        return;
    }
    if (R.q->quantidade() == 0) {
        caminhoTabCr2(r, numDoc);
        return;
    }

    bool tratado = ehRegistro(tipo);
    const int codigo = codigoCobStatusRetorno(tipo);
    // A payment's new status is written only when the payment leaves the row in TabCr1 with it:
    // a partial payment sets those columns again, a full one moves the row to TabCr2 with the
    // new status, so on their usual path the write would be undone at once (on a server, a
    // change of the row and of each of its indexes for nothing).
    std::unique_ptr<Consulta> statusAdiado;
    if (codigo == SEM_CODIGO_COB_STATUS) {
        // A kind without a stored code keeps the receivable's status; it is reported below.
        tratado = false;
    } else {
        const Campo atual = R.campo("CobStatus");
        if (atual.ehNulo() || atual.paraInteiro() != codigo) {
            auto u = std::make_unique<Consulta>(*m_ctx.BancoDados);
            if (ehRegistro(tipo) && R.campo("CobDataReg").ehNulo()) {
                u->adicionar(QStringLiteral("update tabcr1 set CobDataReg=:pCobDataReg, CobStatus=:pCobStatus, "
                                            "CobStatusDH=:pCobStatusDH where controle=:pControle"));
                // A registration without a date is dated by the run, never 30/12/1899.
                u->setData(QStringLiteral("pCobDataReg"), r.DataOcorrencia.ehZero() ? m_hoje : r.DataOcorrencia);
            } else {
                u->adicionar(QStringLiteral(
                    "update tabcr1 set CobStatus=:pCobStatus, CobStatusDH=:pCobStatusDH where controle=:pControle"));
            }
            u->setInteiro(QStringLiteral("pCobStatus"), codigo);
            u->setDataHora(QStringLiteral("pCobStatusDH"), m_agora);
            u->setInteiro(QStringLiteral("pControle"), R.controle());
            if (ehLiquidacao(tipo) && !ehBaixa(tipo))
                statusAdiado = std::move(u);
            else
                // The row was just read by its key: one row (checked with the batch's answers).
                m_atualizou = u->executarPrevisto(1) == 1;
            GravarLog(m_ctx, QStringLiteral("Atualizou TabCr1.NumDoc=") + numDoc + QStringLiteral(" com status ")
                                 + r.DescOcorrencia);
        }
    }

    if (ehBaixa(tipo))
        baixaTabCr1(r, R, numDoc);
    if (ehLiquidacao(tipo))
        liquidacao(r, R, numDoc, std::move(statusAdiado));

    tratado = tratado || ehBaixa(tipo) || ehRecusa(tipo) || ehLiquidacao(tipo);
    if (codigo == SEM_CODIGO_COB_STATUS)
        tratado = false;
    if (!tratado) {
        QString linha = QStringLiteral("Documento ") + numDoc + QStringLiteral(" contém ocorrência não tratada: ")
                        + r.DescOcorrencia;
        if (!r.MotivoRejCmd.isEmpty())
            linha += QStringLiteral(" - ") + r.MotivoRejCmd;
        GravarLogErro(m_ctx, linha);
    }
}

void ProcessamentoRetorno::caminhoTabCr2(const TDadosRetorno &r, const QString &numDoc)
{
    Consulta q(*m_ctx.BancoDados);
    q.adicionar(QStringLiteral(
        "select Controle, CobDataReg, CobStatus, CobBaixar from TabCr2 where (numdoc=:pNumDoc) and (lkbanco=:pLkBanco)"));
    q.setTexto(QStringLiteral("pNumDoc"), numDoc);
    q.setInteiro(QStringLiteral("pLkBanco"), m_conta.Controle);
    q.abrir();
    if (q.quantidade() != 1) {
        m_cont.naoEncontrados.append(numDoc);
        return;
    }
    const TCobTipoOcorrencia tipo = r.OcorrenciaTipo;
    const int codigo = codigoCobStatusRetorno(tipo);
    if (codigo == SEM_CODIGO_COB_STATUS) {
        GravarLogErro(m_ctx, QStringLiteral("Documento ") + numDoc + QStringLiteral(" contém ocorrência não tratada: ")
                                 + r.DescOcorrencia);
        return;
    }
    bool ok = false;
    const int atual = q.campo(QStringLiteral("CobStatus")).paraTexto().trimmed().toInt(&ok);
    const bool contaComoBaixa =
        ehBaixa(tipo) || (tipo == toRetornoLiquidado && q.campo(QStringLiteral("CobBaixar")).paraInteiro() > 0);
    if (!contaComoBaixa && codigo == (ok ? atual : 0))
        return;
    Consulta u(*m_ctx.BancoDados);
    u.adicionar(QStringLiteral("update tabcr2 set CobStatus=:pCobStatus, CobStatusDH=:pCobStatusDH")
                + (contaComoBaixa ? QStringLiteral(", CobBaixar=0") : QString())
                + QStringLiteral(" where controle=:pControle"));
    u.setInteiro(QStringLiteral("pCobStatus"), codigo);
    u.setDataHora(QStringLiteral("pCobStatusDH"), m_agora);
    u.setInteiro(QStringLiteral("pControle"), q.campo(QStringLiteral("Controle")).paraInteiro());
    m_atualizou = u.executarPrevisto(1) == 1;
    GravarLog(m_ctx, QStringLiteral("Atualizou TabCr2.NumDoc=") + numDoc + QStringLiteral(" com status ")
                         + r.DescOcorrencia);
}

void ProcessamentoRetorno::baixaTabCr1(const TDadosRetorno &r, const Registro &R, const QString &numDoc)
{
    const Dinheiro multa = (m_conta.CobRegMulta > Dinheiro() && R.campo("CobRegMulta").paraDinheiro().ehZero())
                               ? m_conta.CobRegMulta
                               : Dinheiro();
    const qint64 cobBaixar = R.campo("CobBaixar").paraInteiro();
    const qint64 controle = R.controle();

    if (cobBaixar == 1) {
        bool remover = false;
        const qint64 lkEst3a = R.campo("LkEst3a").paraInteiro();
        if (lkEst3a <= 0) {
            remover = true;
        } else {
            Consulta p(*m_ctx.BancoDados);
            p.adicionar(QStringLiteral("select controle from tabest3a where controle=:pLkEst3a"));
            p.setInteiro(QStringLiteral("pLkEst3a"), lkEst3a);
            const QString instrucao = comValores(p.sql(), {{QStringLiteral("pLkEst3a"), QString::number(lkEst3a)}});
            GravarLog(m_ctx, instrucao);
            try {
                // A select leaves nothing to undo; the savepoint keeps a failed one from spoiling
                // the transaction on engines that abort it.
                Consulta sp(*m_ctx.BancoDados);
                sp.adicionar(QStringLiteral("SAVEPOINT pr_pedido"));
                sp.executar();
                try {
                    p.abrir();
                } catch (...) {
                    sp.limpar();
                    sp.adicionar(QStringLiteral("ROLLBACK TO SAVEPOINT pr_pedido"));
                    sp.executar();
                    throw;
                }
                sp.limpar();
                sp.adicionar(QStringLiteral("RELEASE SAVEPOINT pr_pedido"));
                sp.executar();
                GravarLog(m_ctx, QStringLiteral("RowsAffected: ") + QString::number(p.quantidade()));
                remover = p.quantidade() == 0;
            } catch (const std::exception &e) {
                GravarLogErro(m_ctx, QStringLiteral("Erro na instrução \"") + instrucao
                                         + QStringLiteral("\" - Mensagem de erro: ") + TextoDoErro(e));
            }
        }
        if (remover) {
            Consulta d(*m_ctx.BancoDados);
            d.adicionar(QStringLiteral("delete from tabcr1 where controle=:pControle"));
            d.setInteiro(QStringLiteral("pControle"), controle);
            const int linhas = executarLogado(d, comValores(d.sql(), {{QStringLiteral("pControle"), QString::number(controle)}}));
            m_atualizou = linhas == 1;
            m_cont.apagados += linhas;
        }
        return;
    }

    Consulta u(*m_ctx.BancoDados);
    if (cobBaixar == 3) {
        const QString obs = textoObs(
            R, QStringLiteral(" - Alteração de dados devido a baixa do título por vencimento superior a ")
                   + QString::number(m_conta.CobRegDias) + QStringLiteral(" dias. Dados anteriores:") + CR
                   + QStringLiteral("Local de pagamento: ") + R.campo("local").paraTexto() + CR
                   + QStringLiteral("Nº do documento: ") + R.campo("numdoc").paraTexto() + CR
                   + QStringLiteral("Registro do boleto: ") + textoData(R.campo("cobDataReg"))
                   + QStringLiteral(" - Status: ") + R.campo("CobStatus").paraTexto() + CR
                   + QStringLiteral("Ocorrência retornada: ") + r.DescOcorrencia);
        u.adicionar(QStringLiteral("update tabcr1 set divida=:pDivida, local=:pLocal, tipocobra=:pTipoCobra, "
                                   "numdoc=:pNumDOC, ")
                    + (multa > Dinheiro() ? QStringLiteral("CobRegMulta=:pMulta, ") : QString())
                    + QStringLiteral("lkbanco=null, cobdatarem=null, cobdatareg=null, cobstatus=null, "
                                     "cobstatusdh=null, cobbaixar=null, obs=:pOBS where controle=:pControle"));
        u.setDinheiro(QStringLiteral("pDivida"), ReajustaCR(ValoresDoReceber(*R.q), pagoParcialmente(R), m_hoje, false, false) + multa);
        u.setTexto(QStringLiteral("pTipoCobra"), QStringLiteral("Carteira"));
        u.setTexto(QStringLiteral("pOBS"), obs);
    } else {
        const QString obs = textoObs(
            R, QStringLiteral(" - Alteração de dados devido a baixa do título direto no banco. Dados anteriores:") + CR
                   + QStringLiteral("Nº do documento: ") + R.campo("numdoc").paraTexto() + CR
                   + QStringLiteral("Registro do boleto: ") + textoData(R.campo("cobDataReg")) + CR
                   + QStringLiteral("Ocorrência retornada: ") + r.DescOcorrencia);
        u.adicionar(QStringLiteral("update tabcr1 set numdoc=:pNumDOC, local=:pLocal, lkbanco=null, cobdatarem=null, "
                                   "cobdatareg=null, cobstatus=null, cobstatusdh=null, obs=:pOBS")
                    + (multa > Dinheiro() ? QStringLiteral(", CobRegMulta=:pMulta ") : QStringLiteral(" "))
                    + QStringLiteral("where controle=:pControle"));
        u.setTexto(QStringLiteral("pOBS"), obs);
    }
    u.setTexto(QStringLiteral("pLocal"), m_nomeFantasia);
    u.setTexto(QStringLiteral("pNumDOC"), QString::number(controle));
    if (multa > Dinheiro())
        u.setDinheiro(QStringLiteral("pMulta"), multa);
    u.setInteiro(QStringLiteral("pControle"), controle);
    m_atualizou = u.executarPrevisto(1) == 1;
    if (cobBaixar == 3)
        GravarLog(m_ctx, QStringLiteral("Atualizou TabCr1.NumDoc=") + numDoc
                             + QStringLiteral(" - Baixa do título por vencimento superior a ")
                             + QString::number(m_conta.CobRegDias) + QStringLiteral(" dias."));
    else
        GravarLog(m_ctx, QStringLiteral("Atualizou TabCr1.NumDoc=") + numDoc
                             + QStringLiteral(" - Baixa do título direto no banco"));
}

void ProcessamentoRetorno::liquidacao(TDadosRetorno r, const Registro &R, const QString &numDoc,
                                      std::unique_ptr<Consulta> statusAdiado)
{
    BancoHost &banco = *m_ctx.BancoDados;
    bool movido = false;
    bool parcial = false;
    const qint64 controle = R.controle();
    // The status held back by the caller: made unnecessary by a change of the same row by its key
    // (whose rows tell whether the row was there to update), else written at the end.
    const auto statusSuperado = [&](int linhas) {
        if (statusAdiado) {
            m_atualizou = linhas == 1;
            statusAdiado.reset();
        }
    };

    const Dinheiro esperado = ReajustaCR(ValoresDoReceber(*R.q), pagoParcialmente(R), r.DataPagto, false, false);
    Dinheiro pago = r.ValorPago;
    if (r.ValorMoraJuros > Dinheiro())
        pago += r.ValorMoraJuros;
    if (r.ValorAbatimento > Dinheiro())
        pago -= r.ValorAbatimento;
    if (r.ValorDesconto > Dinheiro())
        pago -= r.ValorDesconto;
    r.ValorPago = pago;

    if (ArredondaValor(2, pago) != ArredondaValor(2, esperado))
        GravarLogErro(m_ctx, QStringLiteral("Valor do documento ") + numDoc + QStringLiteral(" (")
                                 + pago.paraTextoSimplesBR() + QStringLiteral(") diferente do valor no banco de dados (")
                                 + esperado.paraTextoSimplesBR() + QStringLiteral(")"));

    if (esperado > pago && esperado - pago > Dinheiro::deReais(1)) {
        if (pago > Dinheiro()) {
            GravarLog(m_ctx, QStringLiteral("Quitando parcialmente documento ") + numDoc + QStringLiteral(" - LkCliente: ")
                                 + R.campo("LkCliente").paraTexto() + QStringLiteral(" - ") + r.DescOcorrencia);
            // The date the bank gave for the payment: the write-off date when the layout fills
            // it, else the payment date, else the run's date.
            const DataHora dataPagamento = !r.DataBaixa.ehZero()   ? r.DataBaixa
                                           : !r.DataPagto.ehZero() ? r.DataPagto
                                                                   : m_hoje;
            Consulta ins(banco);
            ins.adicionar(QStringLiteral("insert into tabcr3(data,lkcr,valor) values(:pDataPG,:pLkCr1,:pValorPG)"));
            ins.setData(QStringLiteral("pDataPG"), dataPagamento);
            ins.setInteiro(QStringLiteral("pLkCr1"), controle);
            ins.setDinheiro(QStringLiteral("pValorPG"), pago);
            if (ins.executarPrevisto(1) == 1) {
                ++m_cont.quitadosParcialmente;
                GravarLogErro(m_ctx, QStringLiteral("Valor pago no boleto ") + R.campo("numdoc").paraTexto()
                                         + QStringLiteral(" (") + pago.paraTextoMoeda()
                                         + QStringLiteral(") é menor que o valor que deveria ser pago (")
                                         + esperado.paraTextoMoeda() + QStringLiteral("). ")
                                         + QStringLiteral("O título foi quitado parcialmente, nº do documento foi "
                                                          "alterado para ")
                                         + QString::number(controle));
                parcial = true;
                const QString obs = textoObs(
                    R, QStringLiteral(" - Alteração de dados devido ao valor pago ter sido inferior ao valor do título. "
                                      "Dados anteriores:")
                           + CR + QStringLiteral("Local de pagamento: ") + R.campo("local").paraTexto() + CR
                           + QStringLiteral("Nº do documento: ") + R.campo("numdoc").paraTexto() + CR
                           + QStringLiteral("Registro do boleto: ") + textoData(R.campo("cobDataReg"))
                           + QStringLiteral(" - Status: ") + R.campo("CobStatus").paraTexto() + CR
                           + QStringLiteral("Ocorrência retornada: ") + r.DescOcorrencia);
                Consulta u(banco);
                u.adicionar(QStringLiteral(
                    "update tabcr1 set totalpago=:pTotalPG, divida=:pDivida, local=:pLocal, tipocobra=:pTipoCobra, "
                    "numdoc=:pNumDOC, lkbanco=null, cobdatarem=null, cobdatareg=null, cobstatus=null, "
                    "cobstatusdh=null, obs=:pOBS where controle=:pControle"));
                u.setDinheiro(QStringLiteral("pTotalPG"), pago);
                u.setDinheiro(QStringLiteral("pDivida"), esperado - pago);
                u.setTexto(QStringLiteral("pLocal"), m_nomeFantasia);
                u.setTexto(QStringLiteral("pTipoCobra"), QStringLiteral("Carteira"));
                u.setTexto(QStringLiteral("pNumDOC"), QString::number(controle));
                u.setTexto(QStringLiteral("pOBS"), obs);
                u.setInteiro(QStringLiteral("pControle"), controle);
                statusSuperado(u.executarPrevisto(1));
            } else {
                // The payment was not recorded: the title stays as it was and is reported.
                GravarLogErro(m_ctx, QStringLiteral("Erro ao incluir o pagamento parcial do documento ") + numDoc
                                         + QStringLiteral(" em TabCr3."));
                ++m_cont.naoQuitados;
                GravarLog(m_ctx, QStringLiteral("Documento ") + numDoc + QStringLiteral(" NÃO QUITADO!"));
            }
        }
    } else {
        GravarLog(m_ctx, QStringLiteral("Quitando documento ") + numDoc + QStringLiteral(" - ") + r.DescOcorrencia);
        const qint64 lkEst3a = R.campo("lkest3a").paraInteiro();
        const QString lkCliente = R.campo("lkcliente").paraTexto().trimmed();

        DataHora vencimento = R.campo("vencimento").paraDataHora();
        if (m_ctx.TemTabReq && R.q->temCampo(QStringLiteral("avisos")) && R.campo("avisos").paraInteiro() == -1
            && R.campo("datacobra").paraDataHora() > DataHora())
            vencimento = R.campo("datacobra").paraDataHora();

        Consulta ins(banco);
        ins.adicionar(QStringLiteral(
            "insert into tabcr2(controle,data,numdoc,devedor,lkcliente,tagcliente,valor,vencimento,origem,totalpago,"
            "dataquita,tipocobra,parcela,obs,local,lkest3a,juros,lkbanco,lkcr4,lkcx1,CobDataRem,CobDataReg,CobStatus,"
            "CobStatusDH,CobRegMulta)"));
        ins.adicionar(QStringLiteral(
            "values(:pControle,:pData,:pNumDoc,:pDevedor,:pLkCliente,:pTagCliente,:pValor,:pVenc,:pOrigem,:pValorPG,"
            ":pDataPG,:pTipoCobra,:pParcela,:pOBS,:pLocal,:pLkEst3a,:pJuros,:pLkBanco,:pLkCr4,:pLkCx1,:pCobDtRm,"
            ":pCobDataReg,:pCobStatus,:pCobStatusDH,:pCRMulta)"));
        ins.setInteiro(QStringLiteral("pControle"), controle);
        ins.setData(QStringLiteral("pData"), R.campo("data").paraDataHora());
        copiarTexto(ins, QStringLiteral("pNumDoc"), R.campo("numdoc"));
        copiarTexto(ins, QStringLiteral("pDevedor"), R.campo("devedor"));
        copiarInteiro(ins, QStringLiteral("pLkCliente"), R.campo("lkcliente"));
        copiarTextoOuNulo(ins, QStringLiteral("pTagCliente"), R.campo("tagcliente"));
        copiarDinheiro(ins, QStringLiteral("pValor"), R.campo("valor"));
        ins.setData(QStringLiteral("pVenc"), vencimento);
        copiarTexto(ins, QStringLiteral("pOrigem"), R.campo("origem"));
        ins.setDinheiro(QStringLiteral("pValorPG"), pago);
        ins.setData(QStringLiteral("pDataPG"), r.DataPagto);
        copiarTexto(ins, QStringLiteral("pTipoCobra"), R.campo("tipocobra"));
        copiarTexto(ins, QStringLiteral("pParcela"), R.campo("parcela"));
        copiarTexto(ins, QStringLiteral("pOBS"), R.campo("obs"));
        copiarTexto(ins, QStringLiteral("pLocal"), R.campo("local"));
        copiarInteiro(ins, QStringLiteral("pLkEst3a"), R.campo("lkest3a"));
        copiarNumero(ins, QStringLiteral("pJuros"), R.campo("juros"));
        copiarInteiro(ins, QStringLiteral("pLkBanco"), R.campo("lkbanco"));
        copiarInteiro(ins, QStringLiteral("pLkCr4"), R.campo("lkcr4"));
        ins.setInteiro(QStringLiteral("pLkCx1"), m_marcador);
        ins.setData(QStringLiteral("pCobDtRm"), R.campo("CobDataRem").paraDataHora());
        ins.setData(QStringLiteral("pCobDataReg"), R.campo("CobDataReg").paraDataHora());
        const int codigo = codigoCobStatusRetorno(r.OcorrenciaTipo);
        if (codigo == SEM_CODIGO_COB_STATUS)
            copiarInteiro(ins, QStringLiteral("pCobStatus"), R.campo("CobStatus"));
        else
            ins.setInteiro(QStringLiteral("pCobStatus"), codigo);
        ins.setDataHora(QStringLiteral("pCobStatusDH"), m_agora);
        copiarDinheiro(ins, QStringLiteral("pCRMulta"), R.campo("CobRegMulta"));
        const int inseridas = ins.executarPrevisto(1);
        GravarLog(m_ctx, comValores(ins.sql(), {{QStringLiteral("pControle"), QString::number(controle)},
                                                {QStringLiteral("pLkCliente"), valorLogado(R.campo("lkcliente"))},
                                                {QStringLiteral("pTagCliente"), valorLogado(R.campo("tagcliente"))},
                                                {QStringLiteral("pTipoCobra"), textoLogado(R.campo("tipocobra").paraTexto())}})
                             + QStringLiteral("  - RowsAffected: ") + QString::number(inseridas));

        if (inseridas == 1) {
            Consulta d(banco);
            d.adicionar(QStringLiteral("delete from tabcr1 where controle=:pControle"));
            d.setInteiro(QStringLiteral("pControle"), controle);
            const int apagadas = d.executarPrevisto(1);
            GravarLog(m_ctx, comValores(d.sql(), {{QStringLiteral("pControle"), QString::number(controle)}})
                                 + QStringLiteral("  - RowsAffected: ") + QString::number(apagadas));
            if (apagadas == 1) {
                movido = true;
                statusSuperado(apagadas);
            } else {
                GravarLogErro(m_ctx, QStringLiteral("Erro ao apagar TabCr1.Controle=") + QString::number(controle));
                Consulta desfaz(banco);
                desfaz.adicionar(QStringLiteral("delete from tabcr2 where controle=:pControle and lkcx1=:pLkCx1"));
                desfaz.setInteiro(QStringLiteral("pControle"), controle);
                desfaz.setInteiro(QStringLiteral("pLkCx1"), m_marcador);
                const int desfeitas = desfaz.executar();
                GravarLog(m_ctx, comValores(desfaz.sql(), {{QStringLiteral("pControle"), QString::number(controle)},
                                                           {QStringLiteral("pLkCx1"), QString::number(m_marcador)}})
                                     + QStringLiteral("  - RowsAffected: ") + QString::number(desfeitas));
            }
        }

        if (!m_cont.dataCredito.ehZero() && m_cont.dataCredito != r.DataCredito)
            GravarLogErro(m_ctx, QStringLiteral("Data de crédito do título ") + numDoc + QStringLiteral(" está diferente."));
        m_cont.dataCredito = r.DataCredito;

        if (movido) {
            ++m_cont.quitados;
            GravarLog(m_ctx, QStringLiteral("Documento ") + numDoc + QStringLiteral(" quitado"));
            if (m_ctx.TemTabReq) {
                if (lkEst3a > 0) {
                    Consulta p(banco);
                    p.adicionar(QStringLiteral("update TabEst3a set StatusPagamento=1 where controle=:pLkEst3a"));
                    p.setInteiro(QStringLiteral("pLkEst3a"), lkEst3a);
                    const QString instrucao = comValores(p.sql(), {{QStringLiteral("pLkEst3a"), QString::number(lkEst3a)}});
                    try {
                        GravarLog(m_ctx, instrucao);
                        const int linhas = executarProtegido(p);
                        GravarLog(m_ctx, QStringLiteral("RowsAffected: ") + QString::number(linhas));
                    } catch (const std::exception &e) {
                        GravarLogErro(m_ctx, QStringLiteral("Erro na instrução \"") + instrucao
                                                 + QStringLiteral("\" - Mensagem de erro: ") + TextoDoErro(e));
                    }
                }
                // ClienteDevedor answers false on a failure too: that failure must not mark the
                // customer as settled.
                const qsizetype errosAntes = m_ctx.ErrosExecucao.size();
                const bool devedor = Funcoes::ClienteDevedor(m_ctx, lkCliente);
                if (m_ctx.ErrosExecucao.size() != errosAntes) {
                    GravarLogErro(m_ctx, QStringLiteral("Erro ao atualizar TabCDEDFe: não foi possível verificar se o "
                                                        "cliente ")
                                             + lkCliente + QStringLiteral(" está devedor."));
                } else if (!devedor) {
                    try {
                        Consulta c(banco);
                        c.adicionar(QStringLiteral("select cgc from tabcli where controle=:pCliente"));
                        c.setInteiro(QStringLiteral("pCliente"), lkCliente.toLongLong());
                        c.abrir();
                        if (c.quantidade() > 0) {
                            const QString cnpj = Textos::inscricao(c.campo(QStringLiteral("cgc")).paraTexto());
                            if (!cnpj.isEmpty()) {
                                Consulta u(banco);
                                u.adicionar(QStringLiteral(
                                    "update TabCDEDFe set quitou=true where (cnpj=:pCNPJ) and (quitou is null)"));
                                u.setTexto(QStringLiteral("pCNPJ"), cnpj);
                                GravarLog(m_ctx, comValores(u.sql(), {{QStringLiteral("pCNPJ"), textoLogado(cnpj)}}));
                                const int linhas = executarProtegido(u);
                                GravarLog(m_ctx, QStringLiteral("RowsAffected: ") + QString::number(linhas));
                            }
                        }
                    } catch (const std::exception &e) {
                        GravarLogErro(m_ctx, QStringLiteral("Erro ao atualizar TabCDEDFe: ") + TextoDoErro(e));
                    }
                }
            }
        } else {
            ++m_cont.naoQuitados;
            GravarLog(m_ctx, QStringLiteral("Documento ") + numDoc + QStringLiteral(" NÃO QUITADO!"));
        }
    }
    if (movido || parcial)
        m_cont.totalLiquidado += pago;
    if (statusAdiado)
        m_atualizou = statusAdiado->executarPrevisto(1) == 1;
}

void ProcessamentoRetorno::lancarCaixa()
{
    BancoHost &banco = *m_ctx.BancoDados;
    if (m_cont.dataCredito.ehZero())
        m_cont.dataCredito = m_hoje;
    try {
        if (m_cont.totalLiquidado > Dinheiro() && m_conta.lkcx2 > 0 && m_conta.lkcx3 > 0) {
            const QString texto = QStringLiteral("Lançando no caixa...");
            status(0, texto);
            GravarLog(m_ctx, texto);
            processarEventos();
            Consulta ins(banco);
            ins.adicionar(QStringLiteral("insert into tabcx1(data,historico,valor,operacao,lkconta,lkcaixa,lkuser,"
                                         "lkest3a,datalanc) "));
            ins.adicionar(QStringLiteral("values(:pData,:pHist,:pValor,'C',:pLkCx2,:pLkCx3,:pLkUser,:pLkEst3a,"
                                         ":pDataHoje)"));
            ins.setData(QStringLiteral("pData"), m_cont.dataCredito);
            ins.setTexto(QStringLiteral("pHist"), QStringLiteral("Cobrança - Liquidação de ")
                                                      + QString::number(m_cont.quitados + m_cont.quitadosParcialmente)
                                                      + QStringLiteral(" títulos"));
            ins.setDinheiro(QStringLiteral("pValor"), m_cont.totalLiquidado);
            ins.setInteiro(QStringLiteral("pLkCx2"), m_conta.lkcx2);
            ins.setInteiro(QStringLiteral("pLkCx3"), m_conta.lkcx3);
            ins.setInteiro(QStringLiteral("pLkUser"), m_ctx.UsuarioId);
            ins.setInteiro(QStringLiteral("pLkEst3a"), m_marcador);
            ins.setData(QStringLiteral("pDataHoje"), m_hoje);
            executarProtegido(ins);
            m_cont.lancouCaixa = true;

            Consulta q(banco);
            q.adicionar(QStringLiteral("select controle from tabcx1 where lkest3a=:pMarcador"));
            q.setInteiro(QStringLiteral("pMarcador"), m_marcador);
            q.abrir();
            if (q.quantidade() == 1) {
                const qint64 chave = q.campo(QStringLiteral("controle")).paraInteiro();
                Consulta u(banco);
                u.adicionar(QStringLiteral("update tabcr2 set lkcx1=:pChave where lkcx1=:pMarcador"));
                u.setInteiro(QStringLiteral("pChave"), chave);
                u.setInteiro(QStringLiteral("pMarcador"), m_marcador);
                executarProtegido(u);
                Consulta z(banco);
                z.adicionar(QStringLiteral("update tabcx1 set lkest3a=0 where controle=:pChave"));
                z.setInteiro(QStringLiteral("pChave"), chave);
                executarProtegido(z);
            }
        }

        Dinheiro tarifa = m_conta.taxa;
        if (m_ctx.TemTabReq)
            tarifa = Dinheiro::deDouble(m_ctx.IniPrograma->lerNumero(QStringLiteral("Itaú"), QStringLiteral("Tarifa"), 3.02));
        const int quantidade = m_cont.quitados + m_cont.quitadosParcialmente + m_cont.baixas;
        if (quantidade > 0 && tarifa > Dinheiro() && m_conta.lkconta > 0) {
            GravarLog(m_ctx, QStringLiteral("Lançando tarifas no caixa"));
            processarEventos();
            Consulta ins(banco);
            ins.adicionar(QStringLiteral("insert into tabcx1(data,historico,valor,operacao,lkconta,lkcaixa,lkuser,"
                                         "datalanc,obs) "));
            ins.adicionar(QStringLiteral("values(:pData,:pHist,:pValor,'D',:pLkCx2,:pLkCx3,:pLkUser,:pDataHoje,:pOBS)"));
            ins.setData(QStringLiteral("pData"), m_cont.dataCredito);
            ins.setTexto(QStringLiteral("pHist"), QStringLiteral("Cobrança - Tarifas ref. ") + QString::number(quantidade)
                                                      + QStringLiteral(" títulos"));
            ins.setDinheiro(QStringLiteral("pValor"), -tarifa.vezes(int64_t(quantidade)));
            ins.setInteiro(QStringLiteral("pLkCx2"), m_conta.lkconta);
            ins.setInteiro(QStringLiteral("pLkCx3"), m_conta.lkcx3);
            ins.setInteiro(QStringLiteral("pLkUser"), m_ctx.UsuarioId);
            ins.setData(QStringLiteral("pDataHoje"), m_hoje);
            ins.setTexto(QStringLiteral("pOBS"), QStringLiteral("Tarifa por título: ") + tarifa.paraTextoMoeda() + CR
                                                     + QStringLiteral("Quitados: ")
                                                     + QString::number(m_cont.quitados + m_cont.quitadosParcialmente)
                                                     + CR + QStringLiteral("Baixados: ")
                                                     + QString::number(m_cont.baixas));
            executarProtegido(ins);
            m_cont.lancouCaixa = true;
        }
    } catch (const std::exception &e) {
        Mensagem(m_ctx, QStringLiteral("Erro ao lançar tarifas no caixa: ") + TextoDoErro(e), ERRO, 0, true);
    }
}
