/*
 * Sends each eligible order's boletos by e-mail, one message per order with one PDF per boleto.
 * Executar reads orders dated after DataInicial with either of two payment kinds, asks before
 * starting, and hands each order to processarPedido. That skips orders without bank boletos or
 * already recorded as sent, checks the address, moves due dates that are too close, builds the
 * PDFs, sends, and records the message in TabEnvioBoletoEmail. Orders not sent are appended to
 * BoletosNaoEnviados.txt; the run stops at limite sent messages. PainelEnvio carries cursor,
 * locking and progress, with PainelJanela for the main window.
 */
#include "listagem/EnvioBoletosEmail.h"
#include "app/ArquivoLog.h"
#include "app/BarraProgresso.h"
#include "app/Contexto.h"
#include "app/EstadoControles.h"
#include "app/Funcoes.h"
#include "app/Log.h"
#include "base/Textos.h"
#include "boleto/CobBoleto.h"
#include "boleto/impressao/CobBoletoFCRelatorio.h"
#include "listagem/CorreioBoleto.h"
#include "listagem/Listagem.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Correio.h"
#include "plataforma/Interacao.h"
#include "plataforma/Sistema.h"
#include "remessa/ConfiguraCobBoleto.h"
#include "remessa/GeracaoRemessa.h"
#include "app/Telas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QWidget>
#include <memory>

namespace {

// CRLF, used between message paragraphs and between the account's instructions and the reference
// line.
const QString QUEBRA = QStringLiteral("\r\n");

// The run ends here; the user was already told why.
struct Encerrar {};

QString texto(const Consulta &q, const char *coluna)
{
    return q.campo(QLatin1String(coluna)).paraTexto();
}

// The order's PDF files are removed however the order's handling ends.
struct ArquivosPedido {
    QStringList arquivos;
    ~ArquivosPedido()
    {
        for (const QString &a : std::as_const(arquivos))
            QFile::remove(a);
    }
};

} // namespace

// Runs pending Qt events so status text and progress repaint during long steps.
void PainelEnvio::processarEventos()
{
    QCoreApplication::processEvents();
}

struct EnvioBoletosEmail::Pedido {
    QString controle;
    QString codigoCliente, email, nome, cgc, endereco, numero, cidade, bairro, estado, cep;
};

EnvioBoletosEmail::EnvioBoletosEmail(Contexto &ctx, PainelEnvio &painel) : m_ctx(ctx), m_painel(painel) {}

// Fixed cut-off date; only orders dated after it are read.
QDate EnvioBoletosEmail::DataInicial()
{
    return QDate(2016, 2, 16);
}

// A single boleto whose order has one product found in SERVICOS_PEDIDO gets that product's phrase.
// Otherwise the order number is used, plural when there is more than one boleto: order "123" with
// 2 boletos gives "Boletos referentes ao pedido 123", with 1 boleto and no product "Boleto
// referente ao pedido 123".
QString EnvioBoletosEmail::Cabecalho(const QString &pedido, int receber, int produtoUnico)
{
    if (receber == 1 && produtoUnico != 0)
        for (const ServicoPedido &s : SERVICOS_PEDIDO)
            if (s.produto == produtoUnico)
                return QStringLiteral("Boleto referente ") + QString::fromUtf8(s.frase);
    const QString p = receber > 1 ? QStringLiteral("s") : QString();
    return QStringLiteral("Boleto") + p + QStringLiteral(" referente") + p + QStringLiteral(" ao pedido ") + pedido;
}

// Four paragraphs, each already ending in blank lines but the last; enviarMensagem joins them with
// CRLF. plural adds the "s" to file and boleto.
QStringList EnvioBoletosEmail::LinhasMensagem(const QString &cabecalho, bool plural, const QString &codigoCliente)
{
    const QString p = plural ? QStringLiteral("s") : QString();
    const QString duas = QUEBRA + QUEBRA;
    return {
        cabecalho + QStringLiteral(" (em anexo).") + duas + QStringLiteral("ATENÇÃO: Para visualizar ou imprimir, recomendamos salvar o")
            + p + QStringLiteral(" arquivo") + p + QStringLiteral(" em anexo no seu computador.") + duas,
        QStringLiteral("DICA: Você pode pagar este") + p + QStringLiteral(" boleto") + p
            + QStringLiteral(" pela internet, basta copiar e colar na tela do seu \"Internet banking\" os 47 números que estão no")
            + p + QStringLiteral(" boleto") + p
            + QStringLiteral(" em anexo, ao lado do nome do banco. Portanto, para pagamento pela internet, não é necessário imprimir.")
            + duas,
        QStringLiteral("Código de cliente: ") + codigoCliente + duas,
        QStringLiteral("Envio automático."),
    };
}

bool EnvioBoletosEmail::EnderecoUtilizavel(const QString &endereco)
{
    // A line break would let the customer's record write headers of its own; a list of
    // addresses would send one customer's boletos to someone else as well.
    if (endereco.count(QLatin1Char('@')) != 1)
        return false;
    try {
        Correio::validarEndereco(endereco, QStringLiteral("destinatário"));
    } catch (const ErroCorreio &) {
        return false;
    }
    return true;
}

QString EnvioBoletosEmail::LinhaNaoEnviado(const QString &pedido, const QString &email) const
{
    // One line per order: line breaks of a broken address become blanks.
    QString endereco = email;
    endereco.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Time taken from the context's clock, so tests can fix it.
    return DataHora::deDataHora(m_ctx.relogio.agora()).paraTextoComHora() + QStringLiteral(" - Pedido ") + pedido
           + QStringLiteral(" - Email: ") + endereco;
}

EnvioBoletosEmail::ResultadoPedido EnvioBoletosEmail::processarPedido(const Pedido &p)
{
    Consulta qryCr1(*m_ctx.BancoDados);
    // Only receivables tied to a bank account (lkbanco>0), oldest due date first, controle
    // breaking ties; this order is also the order of the PDFs.
    qryCr1.adicionar(QStringLiteral("select controle, origem, data, vencimento, numdoc, divida, lkbanco, CobDataRem from tabcr1 "
                                    "where (lkest3a=:pPedido) and (lkbanco>0) order by vencimento, controle"));
    qryCr1.setInteiro(QStringLiteral("pPedido"), p.controle.toLongLong());
    qryCr1.abrir();
    const int receber = qryCr1.quantidade();
    // No bank boletos: the order is skipped and not listed as unsent.
    if (receber == 0)
        return ResultadoPedido::Ignorado;

    // An order found in either table counts as already handled and is skipped.
    for (const char *tabela : {"TabEnvioBoletoEmail", "TabEnvioPedidoEmail"}) {
        Consulta q(*m_ctx.BancoDados);
        q.adicionar(QStringLiteral("select lkest3a from %1 where lkest3a=:pPedido").arg(QLatin1String(tabela)));
        q.setInteiro(QStringLiteral("pPedido"), p.controle.toLongLong());
        q.abrir();
        if (q.quantidade() > 0)
            return ResultadoPedido::Ignorado;
    }

    // Checked before any due date moves or PDF is made, so a bad address changes nothing in the
    // database.
    if (!EnderecoUtilizavel(p.email))
        return ResultadoPedido::NaoEnviado;

    int produtoUnico = 0;
    // The product is looked up only for a single boleto, and used only when the order has exactly
    // one item line.
    if (receber == 1) {
        Consulta q(*m_ctx.BancoDados);
        q.adicionar(QStringLiteral("select lkproduto from tabest3b where lkest3a=:pPedido"));
        q.setInteiro(QStringLiteral("pPedido"), p.controle.toLongLong());
        q.abrir();
        if (q.quantidade() == 1)
            produtoUnico = int(q.campo(QStringLiteral("lkproduto")).paraInteiro());
    }
    const bool plural = receber > 1;
    const QString cabecalho = Cabecalho(p.controle, receber, produtoUnico);

    // Due dates are committed before the PDFs are made, so the boletos carry the new dates even
    // when the send later fails.
    moverVencimentos(qryCr1);

    // The order goes out with all its boletos or waits for a later run: a message with part of
    // them would be recorded as sent and the missing boleto never reach the customer.
    ArquivosPedido pdfs;
    for (qryCr1.primeiro(); !qryCr1.fim(); qryCr1.proximo()) {
        const QString arquivo = gerarPdf(p, qryCr1);
        if (arquivo.isEmpty())
            return ResultadoPedido::NaoEnviado;
        pdfs.arquivos << arquivo;
    }

    if (!enviarMensagem(p, LinhasMensagem(cabecalho, plural, p.codigoCliente), pdfs.arquivos)) {
        GravarLog(m_ctx, QStringLiteral("ERRO: O sistema não conseguiu enviar o e-mail para ") + p.email);
        return ResultadoPedido::NaoEnviado;
    }
    // Set right after the send so Executar does not list this order as unsent if the recording
    // below throws.
    m_enviadoAtual = true;
    // Recorded at once: the next run must know of this message even when this one stops.
    try {
        Consulta ins(*m_ctx.BancoDados);
        ins.adicionar(QStringLiteral("insert into TabEnvioBoletoEmail(datahora,lkest3a,email) values(:pAgora,:pCodVenda,:pEmail)"));
        ins.setDataHora(QStringLiteral("pAgora"), DataHora::deDataHora(m_ctx.relogio.agora()));
        ins.setInteiro(QStringLiteral("pCodVenda"), p.controle.toLongLong());
        ins.setTexto(QStringLiteral("pEmail"), p.email);
        // Exactly one row must be inserted; any other count becomes an error naming the order and
        // the address, which ends the run.
        if (const int linhas = ins.executar(); linhas != 1)
            throw ErroBanco(QStringLiteral("foram incluídos %1 registros").arg(linhas));
    } catch (const std::exception &e) {
        throw ErroSistema(QStringLiteral("O e-mail do pedido ") + p.controle + QStringLiteral(" foi enviado para ") + p.email
                          + QStringLiteral(", mas não foi registrado em TabEnvioBoletoEmail: ") + TextoDoErro(e));
    }
    // Counts only messages sent and recorded; this is what limite is compared with.
    ++m_enviados;
    return ResultadoPedido::Enviado;
}

void EnvioBoletosEmail::moverVencimentos(Consulta &qryCr1)
{
    // The order's due dates move together: a run stopped here leaves all of them or none moved.
    BancoHost &banco = *m_ctx.BancoDados;
    const DataHora hoje = DataHora::deData(m_hoje);
    // New due date: ten days after the run's start day.
    const DataHora novo = hoje.maisDias(10);
    banco.iniciarTransacao();
    try {
        for (qryCr1.primeiro(); !qryCr1.fim(); qryCr1.proximo()) {
            const DataHora vencimento = qryCr1.campo(QStringLiteral("vencimento")).paraDataHora().semHora();
            // A boleto moves only when today is later than ten days before its due date and
            // CobDataRem is zero. Due in 9 days: moved to today plus 10; due in exactly 10 days:
            // left as is.
            if (!(hoje > vencimento.maisDias(-10)) || !qryCr1.campo(QStringLiteral("CobDataRem")).paraDataHora().ehZero())
                continue;
            const QString controle = texto(qryCr1, "controle");
            Consulta upd(banco);
            upd.adicionar(QStringLiteral("update tabcr1 set vencimento=:pVenc where controle=:pControle"));
            upd.setData(QStringLiteral("pVenc"), novo);
            upd.setInteiro(QStringLiteral("pControle"), controle.toLongLong());
            const int linhas = upd.executar();
            // Any count but one rolls back every move of this order, tells the user and stops the
            // whole run.
            if (linhas != 1) {
                banco.desfazerTransacao();
                m_painel.ampulheta(false);
                Mensagem(m_ctx, QStringLiteral("Erro ao atualizar TabCr1.Controle=") + controle
                                    + QStringLiteral(" - Foram atualizados ") + QString::number(linhas),
                         QStringLiteral("ERRO"), 0, true);
                throw Encerrar{};
            }
            GravarLog(m_ctx, QStringLiteral("Alterou vencimento do boleto ") + texto(qryCr1, "numdoc") + QStringLiteral(" para ")
                                 + novo.paraTexto() + QStringLiteral(" - Vencimento original: ") + vencimento.paraTexto());
        }
        banco.confirmarTransacao();
    } catch (...) {
        // The transaction may already be rolled back, as on the path above, so it is undone only
        // while still open.
        if (banco.emTransacao())
            banco.desfazerTransacao();
        throw;
    }
    // The boletos show the due dates in force.
    qryCr1.abrir();
}

QString EnvioBoletosEmail::gerarPdf(const Pedido &p, const Consulta &cr1)
{
    const qint64 lkBanco = cr1.campo(QStringLiteral("lkbanco")).paraInteiro();
    Consulta &contas = *m_ctx.qryBancos;
    // The account is reloaded only when the boleto's lkbanco differs from the last one loaded or
    // qryBancos is closed; Executar sets m_contaCarregada to -1 so the first boleto always loads.
    if (lkBanco != m_contaCarregada || !contas.aberta()) {
        contas.limpar();
        contas.adicionar(QStringLiteral("select * from tabbanco where controle=:pBanco"));
        contas.setInteiro(QStringLiteral("pBanco"), lkBanco);
        contas.abrir();
        m_contaCarregada = lkBanco;
    }
    TCobBoleto cob;
    cob.Agora = DataHora::deDataHora(m_ctx.relogio.agora());
    // Not exactly one account row, or a setup that fails, gives an empty name, which makes the
    // order unsent.
    if (contas.quantidade() != 1 || !ConfiguraCobBoleto(m_ctx, cob))
        return {};
    const ContaRemessa conta = ContaRemessa::ler(contas);
    TCobTitulo &t = CriarTituloBoleto(cob, conta, cr1, *m_ctx.BancoDados);
    TCobSacado &s = t.Sacado;
    s.NomeSacado = p.nome;
    s.CNPJCPF = p.cgc;
    s.Logradouro = p.endereco;
    s.Numero = p.numero;
    s.Bairro = p.bairro;
    s.Cidade = p.cidade;
    s.UF = p.estado;
    s.CEP = p.cep;
    s.Email = p.email;
    // The boleto's message lines are the account's instructions followed by a reference line with
    // the receivable's origem.
    t.Mensagem = Textos::linhas(conta.Instrucoes + QUEBRA + QStringLiteral("Referência: ") + texto(cr1, "origem"));

    const QString arquivo = Listagem::ArquivoBoleto(m_ctx.PastaPrograma, t.NumeroDocumento);
    // Any older file of the same name is removed first.
    QFile::remove(arquivo);
    TCobBoletoFCRelatorio impressora;
    impressora.MostrarProgresso = false;
    impressora.setCobBoleto(&cob);
    impressora.setDirLogo(Funcoes::NaPasta(m_ctx.PastaPrograma, QStringLiteral("Logos")));
    impressora.setNomeArquivo(arquivo);
    try {
        // The name returned by GerarPDF is what processarPedido lists and attaches; an empty name
        // is treated as a failure there.
        return cob.GerarPDF();
    } catch (const std::exception &e) {
        // The account's data (an unfilled check digit, say) keep this boleto from being made: the
        // order waits for the account to be mended, and the other customers' orders go on.
        QFile::remove(arquivo);
        GravarLog(m_ctx, QStringLiteral("Não foi possível gerar o boleto do documento ") + t.NumeroDocumento
                             + QStringLiteral(" do pedido ") + p.controle + QStringLiteral(": ") + TextoDoErro(e),
                  true);
        return {};
    }
}

// A new mailer per message, set from IniQEL and then passed to m_configurarCorreio when set. Only
// ErroCorreio turns into false; other exceptions leave the method.
bool EnvioBoletosEmail::enviarMensagem(const Pedido &p, const QStringList &linhas, const QStringList &pdfs)
{
    try {
        Correio correio;
        ConfigurarCorreio(*m_ctx.IniQEL, correio);
        if (m_configurarCorreio)
            m_configurarCorreio(correio);
        correio.adicionarDestinatario(p.email, Textos::aparar(p.nome));
        correio.setAssunto(QStringLiteral("Boleto para pagamento"));
        correio.setCorpo(linhas.join(QUEBRA));
        for (const QString &pdf : pdfs)
            correio.adicionarAnexo(pdf, QFileInfo(pdf).fileName(), true);
        m_ctx.status(QStringLiteral("Enviando email para ") + p.email);
        // Lets the status text repaint before the blocking send.
        m_painel.processarEventos();
        correio.enviar();
        m_ctx.status(QStringLiteral("Email enviado!"));
        return true;
    } catch (const ErroCorreio &e) {
        m_painel.ampulheta(false);
        Mensagem(m_ctx, QStringLiteral("Ocorreu um erro ao enviar e-mail para ") + p.email + QUEBRA
                            + QStringLiteral("Mensagem de erro: ") + e.mensagem(),
                 QStringLiteral("ERRO"), 0, true);
        return false;
    }
}

EnvioBoletosEmail::Desfecho EnvioBoletosEmail::Executar()
{
    // Without TemTabReq the run stops here, before the panel is locked or any state changes.
    if (!m_ctx.TemTabReq) {
        Mensagem(m_ctx, QStringLiteral("Opção em desenvolvimento."));
        return Desfecho::Indisponivel;
    }
    // Per-run state is reset; m_hoje is fixed once, so every order in the run uses the same day
    // even past midnight.
    m_enviados = 0;
    m_limiteAtingido = false;
    m_hoje = m_ctx.relogio.hoje();
    m_contaCarregada = -1;
    m_painel.travar(true);
    m_painel.ampulheta(true);

    // Unsent orders are collected here and written to the file only at the end, by gravar.
    ArquivoLog naoEnviados;
    naoEnviados.abrir(Funcoes::NaPasta(m_ctx.PastaPrograma, QStringLiteral("BoletosNaoEnviados.txt")));
    Desfecho desfecho = Desfecho::Concluido;
    try {
        GravarLog(m_ctx, QStringLiteral("Envio de boletos por e-mail - Iniciando o processamento - Abrindo TabEst3a.db"));
        m_ctx.status(QStringLiteral("Iniciando processamento..."));
        Consulta qryPedidos(*m_ctx.BancoDados);
        qryPedidos.adicionar(QStringLiteral("select tabest3a.controle, tabest3a.lkcliente, tabcli.codigo, tabcli.email, tabcli.nome, "
                                            "tabcli.CGC, tabcli.Endereco, tabcli.EndNumero, tabcli.Cidade, tabcli.Bairro, "
                                            "tabcli.Estado, tabcli.cep"));
        qryPedidos.adicionar(QStringLiteral("from tabest3a, tabcli where (tabcli.controle=tabest3a.lkcliente) and "
                                            "(tabest3a.data>:pDataInicial) and (tabest3a.lkreceb=4 or tabest3a.lkreceb=6)"));
        qryPedidos.adicionar(QStringLiteral("order by tabest3a.controle"));
        qryPedidos.setData(QStringLiteral("pDataInicial"), DataHora::deData(DataInicial()));
        qryPedidos.abrir();
        // The count is used both for the question and for the progress total.
        const int registros = qryPedidos.quantidade();
        // The user answers with the normal cursor.
        m_painel.ampulheta(false);
        if (registros == 0) {
            Mensagem(m_ctx, QStringLiteral("Não existem registros para processar."));
        } else if (Mensagem(m_ctx, QStringLiteral("Serão processados ") + QString::number(registros)
                                       + QStringLiteral(" registros, deseja continuar?"),
                            {}, -2) != Resposta::Sim) {
            // Any answer other than Sim cancels the run before any order is touched.
            desfecho = Desfecho::Cancelado;
        } else {
            GravarLog(m_ctx, QStringLiteral("Nº de registros: ") + QString::number(registros));
            m_painel.iniciarProgresso(registros, QStringLiteral("Processando pedidos"));
            for (; !qryPedidos.fim(); qryPedidos.proximo()) {
                Pedido p;
                p.controle = texto(qryPedidos, "controle");
                p.codigoCliente = texto(qryPedidos, "codigo");
                p.email = Textos::aparar(texto(qryPedidos, "email"));
                p.nome = texto(qryPedidos, "nome");
                p.cgc = texto(qryPedidos, "CGC");
                p.endereco = texto(qryPedidos, "Endereco");
                p.numero = texto(qryPedidos, "EndNumero");
                p.cidade = texto(qryPedidos, "Cidade");
                p.bairro = texto(qryPedidos, "Bairro");
                p.estado = texto(qryPedidos, "Estado");
                p.cep = texto(qryPedidos, "cep");
                m_painel.ampulheta(true);
                m_ctx.status(QStringLiteral("Processando pedido ") + p.controle);
                m_painel.processarEventos();
                m_enviadoAtual = false;
                bool naLista = false;
                try {
                    // Only NaoEnviado orders are listed; skipped and sent orders are not.
                    naLista = processarPedido(p) == ResultadoPedido::NaoEnviado;
                } catch (...) {
                    // An order stopped half-way before its message went out keeps its trace too.
                    if (!m_enviadoAtual)
                        naoEnviados.acrescentar(LinhaNaoEnviado(p.controle, p.email));
                    throw;
                }
                if (naLista)
                    naoEnviados.acrescentar(LinhaNaoEnviado(p.controle, p.email));
                m_painel.avancarProgresso();
                m_painel.processarEventos();
                // Checked after each order, so the run stops right after the limite-th message is
                // sent and still ends as Concluido.
                if (m_enviados >= limite) {
                    m_limiteAtingido = true;
                    m_painel.ampulheta(false);
                    Mensagem(m_ctx, QStringLiteral("Foi atingido o limite máximo de envio de e-mails diário (%1).").arg(limite),
                             {}, 0, true);
                    break;
                }
            }
            m_painel.ampulheta(false);
            m_ctx.status(QStringLiteral("Concluído!"));
            Mensagem(m_ctx, QStringLiteral("Concluído, boletos enviados: ") + QString::number(m_enviados), {}, 0, true);
        }
    } catch (const Encerrar &) {
        // The user already saw the reason, so only the outcome is set.
        desfecho = Desfecho::Erro;
    } catch (const std::exception &e) {
        desfecho = Desfecho::Erro;
        m_painel.ampulheta(false);
        Mensagem(m_ctx, QStringLiteral("ERRO: ") + TextoDoErro(e), QStringLiteral("ERRO"), 0, true);
    }

    // Also after an error: no order's trace is lost and the main screen is usable again.
    QString falha;
    // Runs after every outcome, including errors, so listed orders are not lost; a failed write is
    // only logged.
    if (!naoEnviados.gravar(&falha))
        GravarLogErro(m_ctx, QStringLiteral("Erro ao gravar a lista de boletos não enviados: ") + falha);
    // Closes the shared account query gerarPdf used.
    if (m_ctx.qryBancos)
        m_ctx.qryBancos->fechar();
    m_ctx.status(QStringLiteral("Pasta de dados: ") + m_ctx.PastaDados);
    m_painel.encerrarProgresso();
    m_painel.ampulheta(false);
    m_painel.travar(false);
    return desfecho;
}

namespace {

// The main screen while the batch runs: its controls locked, the hourglass cursor, and a progress
// bar in its status bar.
class PainelJanela final : public PainelEnvio {
public:
    explicit PainelJanela(QWidget *janela) : m_janela(janela) {}
    // A progress bar is shown only when the window is a QMainWindow; otherwise m_barra stays null
    // and the other progress calls do nothing.
    void iniciarProgresso(int total, const QString &etapa) override
    {
        auto *principal = qobject_cast<QMainWindow *>(m_janela);
        if (!principal)
            return;
        // The bar is created once and reused until encerrarProgresso deletes it.
        if (!m_barraQt) {
            m_barraQt = new QProgressBar(principal->statusBar());
            m_barraQt->setObjectName(QStringLiteral("GaugeEnvio"));
            m_barraQt->setMinimumWidth(260);
            principal->statusBar()->addPermanentWidget(m_barraQt);
            m_barra = std::make_unique<BarraProgresso>(m_barraQt);
        }
        m_barra->iniciar(etapa, total);
    }
    void avancarProgresso() override
    {
        if (m_barra)
            m_barra->avancar();
    }
    void encerrarProgresso() override
    {
        m_barra.reset();
        // The QPointer is null if the status bar already deleted the bar, and deleting null does
        // nothing.
        delete m_barraQt.data();
    }
    void travar(bool travado) override
    {
        // EstadoControles gets 2 to lock the window and 1 to unlock it.
        if (m_janela)
            EstadoControles(travado ? 2 : 1, m_janela);
    }
    void ampulheta(bool ligada) override
    {
        // m_cursor keeps at most one override cursor pushed: true, true, false leaves none.
        if (ligada && !m_cursor) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_cursor = true;
        } else if (!ligada && m_cursor) {
            QApplication::restoreOverrideCursor();
            m_cursor = false;
        }
    }
    // Destruction undoes the cursor and removes the bar even if a run left them.
    ~PainelJanela() override
    {
        ampulheta(false);
        encerrarProgresso();
    }

private:
    QWidget *m_janela;
    bool m_cursor = false;
    QPointer<QProgressBar> m_barraQt;
    std::unique_ptr<BarraProgresso> m_barra;
};

} // namespace

void RegistrarEnvioBoletos(Telas &telas)
{
    // Each call builds a fresh panel for its window and runs one batch; the outcome is not used
    // here.
    telas.enviarBoletos = [](Contexto &ctx, QWidget *janela) {
        PainelJanela painel(janela);
        EnvioBoletosEmail(ctx, painel).Executar();
    };
}
