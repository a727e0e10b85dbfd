/*
 * Implements the listing's work around one query, qryCr1. Consulta opens it for the account on
 * qryBancos, copies each row into the model together with its Pix state and the running total, and
 * leaves it open on its first row. GerarBoleto relies on that open query: it finds the chosen row
 * again by Controle, builds the title through CriarTituloBoleto, fills the payer from TabCli, and
 * hands the collection to ImpressoraBoleto, which prints the boleto or writes the PDF that the
 * e-mail attaches. A failure in Consulta leaves an empty list and a closed query.
 */
#include "listagem/Listagem.h"
#include "app/Contexto.h"
#include "app/Funcoes.h"
#include "app/Log.h"
#include "app/TabelasPix.h"
#include "base/NomePasta.h"
#include "base/Textos.h"
#include "boleto/CobBoleto.h"
#include "boleto/impressao/CobBoletoFCRelatorio.h"
#include "listagem/CorreioBoleto.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/Interacao.h"
#include "plataforma/Sistema.h"
#include "remessa/ConfiguraCobBoleto.h"
#include "remessa/GeracaoRemessa.h"

#include <QFile>

namespace {

// The page printer with the preview replaceable (tests never open the real dialog).
class ImpressoraBoleto final : public TCobBoletoFCRelatorio {
public:
    // Copied from Listagem::previa before printing; when empty, the base class's own preview runs.
    std::function<void(QPrinter &, const QList<PaginaBoleto> &)> previa;

protected:
    void executarPreview(QPrinter &impressora, const QList<PaginaBoleto> &paginas) override
    {
        if (previa)
            previa(impressora, paginas);
        else
            TCobBoletoFCRelatorio::executarPreview(impressora, paginas);
    }
};

QString semQuebras(QString texto)
{
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    return texto;
}

QString texto(const Consulta &q, const char *coluna)
{
    return q.campo(QLatin1String(coluna)).paraTexto();
}

} // namespace

TCobTitulo &CriarTituloBoleto(TCobBoleto &cob, const ContaRemessa &conta, const Consulta &cr1, BancoHost &banco)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    t.Aceite = conta.Aceite ? atSim : atNao;
    t.DataProcessamento = cob.Agora;
    t.DataDesconto = DataHora();
    t.ValorDesconto = Dinheiro();
    t.EspecieDoc = conta.EspecieDoc;
    t.setCarteira(conta.Carteira);
    t.LocalPagamento = conta.Local;
    t.setVencimento(cr1.campo(QStringLiteral("Vencimento")).paraDataHora());
    t.DataDocumento = cr1.campo(QStringLiteral("Data")).paraDataHora();
    const QString numDoc = texto(cr1, "NumDoc");
    t.setNossoNumero(numDoc);
    t.NumeroDocumento = numDoc;
    t.setValorDocumento(cr1.campo(QStringLiteral("Divida")).paraDinheiro());
    // A boleto híbrido carries the copia e cola the bank's return gave it.
    if (const auto pix = TabelasPix::pixDoRecebivel(banco, conta.Controle, numDoc); pix && pix->registradoComPix())
        t.PixCopiaECola = pix->copiaECola;
    return t;
}

// qryCr1 is bound to the context's database but not opened here; quantidade() stays 0 until
// Consulta runs, so GerarBoleto returns at once.
Listagem::Listagem(Contexto &ctx, PainelListagem &painel)
    : m_ctx(ctx), m_painel(painel), qryCr1(*ctx.BancoDados)
{
}

QString Listagem::ArquivoBoleto(const QString &pastaPrograma, const QString &numDoc)
{
    // The number comes from the host's data: whatever it holds, the file stays in the folder.
    return Funcoes::NaPasta(pastaPrograma, NomePastaSegura(QStringLiteral("Boleto ") + numDoc + QStringLiteral(".pdf")));
}

void Listagem::Consulta(const QString &numDoc)
{
    m_painel.ampulheta(true);
    m_painel.mostrarGrade(false);
    m_painel.travarControles(true);
    m_painel.status(QStringLiteral("Aguarde..."), QString());
    // Lets the screen repaint the locked state and the "Aguarde..." status before the database
    // work blocks.
    m_painel.processarEventos();

    std::vector<LinhaListagem> linhas;
    Dinheiro total;
    QString banco;
    std::optional<QString> falha;
    // Rows and total are gathered in locals and handed to the model only after the try, so a
    // failure halfway shows an empty list instead of a partial one.
    try {
        const ContaRemessa conta = ContaRemessa::ler(*m_ctx.qryBancos);
        banco = conta.Banco;
        qryCr1.limpar();
        qryCr1.adicionar(QStringLiteral("select * from tabcr1"));
        qryCr1.adicionar(QStringLiteral("where (lkbanco=:pBanco) and (not cobdatarem is null)"));
        qryCr1.setInteiro(QStringLiteral("pBanco"), conta.Controle);
        // With an empty number, every receivable of the account with a remittance date is listed;
        // otherwise both sides are upper-cased, so "ab12" matches "AB12" but not "AB123".
        if (!numDoc.isEmpty()) {
            qryCr1.adicionar(QStringLiteral("and (upper(numdoc)=:pNumDoc)"));
            qryCr1.setTexto(QStringLiteral("pNumDoc"), numDoc.toUpper());
        }
        qryCr1.adicionar(QStringLiteral("order by numdoc desc"));
        qryCr1.abrir();

        linhas.reserve(std::size_t(qryCr1.quantidade()));
        // The Pix states of the whole account are read once and matched by document number,
        // instead of one lookup per row.
        const QHash<QString, TabelasPix::PixRecebivel> pix = TabelasPix::pixDaConta(*m_ctx.BancoDados, conta.Controle);
        for (qryCr1.primeiro(); !qryCr1.fim(); qryCr1.proximo()) {
            LinhaListagem l;
            l.Controle = qryCr1.campo(QStringLiteral("Controle")).paraInteiro();
            l.Data = qryCr1.campo(QStringLiteral("Data")).paraDataHora();
            l.Devedor = texto(qryCr1, "Devedor");
            l.Divida = qryCr1.campo(QStringLiteral("Divida")).paraDinheiro();
            l.NumDoc = texto(qryCr1, "NumDoc");
            l.CobDataRem = qryCr1.campo(QStringLiteral("CobDataRem")).paraDataHora();
            l.CobDataReg = qryCr1.campo(QStringLiteral("CobDataReg")).paraDataHora();
            const Campo status = qryCr1.campo(QStringLiteral("CobStatus"));
            // A null CobStatus leaves the row's status unset rather than reading it as 0.
            if (!status.ehNulo())
                l.CobStatus = status.paraInteiro();
            l.CobStatusDH = qryCr1.campo(QStringLiteral("CobStatusDH")).paraDataHora();
            // A receivable registered with Pix shows "Sim" and one with a Pix error shows
            // "Recusado"; one with no Pix entry, or with neither, shows an empty cell.
            if (const auto p = pix.constFind(l.NumDoc); p != pix.constEnd())
                l.Pix = p->registradoComPix() ? QStringLiteral("Sim") : !p->erro.isEmpty() ? QStringLiteral("Recusado") : QString();
            total += l.Divida;
            linhas.push_back(std::move(l));
            m_painel.processarEventos();
        }
        // Rewinds to the first row; GerarBoleto later calls localizar on this same open query.
        qryCr1.primeiro();
    } catch (const std::exception &e) {
        linhas.clear();
        total = Dinheiro();
        // Closing here also makes Pesquisar skip its "não localizado" message, because it checks
        // aberta().
        qryCr1.fechar();
        falha = TextoDoErro(e);
    }

    m_modelo.definir(std::move(linhas));
    m_total = total;
    m_painel.mostrarGrade(true);
    m_painel.travarControles(false);
    // Shown only after a successful search by number that found rows: a search for "12" with one
    // match shows it, while the full listing or a search with no match does not.
    m_mostrarTodos = !falha && !numDoc.isEmpty() && quantidade() > 0;
    m_painel.mostrarTodos(m_mostrarTodos);
    m_painel.status(QStringLiteral("Banco: ") + banco + QStringLiteral(" - Quantidade de boletos: ") + QString::number(quantidade()),
                    QStringLiteral("Valor total: ") + m_total.paraTextoMoeda());
    m_painel.focarGrade();
    m_painel.processarEventos();
    m_painel.ampulheta(false);
    // The error is shown only after the grid is back, the controls unlocked and the cursor
    // restored.
    if (falha)
        TrataErro(m_ctx, *falha);
}

void Listagem::Pesquisar()
{
    const std::optional<QString> resposta = m_ctx.interacao.entrada(
        QStringLiteral("Pesquisar boleto"), QStringLiteral("Informe o número do documento"), QString());
    // A cancelled dialog or a blank answer leaves the current list as it is.
    if (!resposta || Textos::aparar(*resposta).isEmpty())
        return;
    // Closed first so that aberta() afterwards tells whether this search's own query opened.
    qryCr1.fechar();
    Consulta(*resposta);
    // Zero rows on an open query means not found; a closed query means Consulta already reported
    // an error, so no second message is shown.
    if (quantidade() == 0 && qryCr1.aberta()) {
        Mensagem(m_ctx, QStringLiteral("Nº de documento não localizado."));
        Consulta();
    }
}

void Listagem::Fechar()
{
    qryCr1.fechar();
}

void Listagem::GerarBoleto(int acao, int linha)
{
    // Unknown actions and rows outside 0..quantidade()-1 are ignored: with 3 rows, linha 3 returns
    // at once.
    if ((acao != Imprimir && acao != EnviarEmail) || linha < 0 || linha >= quantidade())
        return;
    const LinhaListagem escolhida = m_modelo.linha(linha);

    // A boleto file here can only be left over from a run that was cut short.
    const QString arquivo = ArquivoBoleto(m_ctx.PastaPrograma, escolhida.NumDoc);
    QFile::remove(arquivo);

    TCobBoleto cob;
    cob.Agora = DataHora::deDataHora(m_ctx.relogio.agora());
    // Nothing is locked or created yet, so returning here needs no clean-up.
    if (!ConfiguraCobBoleto(m_ctx, cob))
        return;

    // Set only once the screen is locked for sending, so concluir unlocks only what was locked.
    bool travado = false;
    // Clean-up of every ending, failures included: the screen usable again and the e-mail's PDF
    // gone. A PDF that the user saved from the print preview under the proposed name is the
    // user's file and stays.
    auto concluir = [&] {
        // Also cleared here because a throw from EnviarEmail skips the reset after that call,
        // while cob outlives the mailer.
        cob.MAIL = nullptr;
        if (travado) {
            travado = false;
            m_painel.travarControles(false);
            m_painel.ampulheta(false);
        }
        if (acao == EnviarEmail)
            QFile::remove(arquivo);
    };

    try {
        // CriarTituloBoleto and the LkCliente lookup read the query's current row, so the query
        // must be open and positioned on the chosen title.
        if (!qryCr1.aberta() || !qryCr1.localizar(QStringLiteral("Controle"), escolhida.Controle))
            throw ErroSistema(QStringLiteral("O título do documento ") + escolhida.NumDoc
                              + QStringLiteral(" não está mais na listagem."));
        const ContaRemessa conta = ContaRemessa::ler(*m_ctx.qryBancos);

        TCobTitulo &t = CriarTituloBoleto(cob, conta, qryCr1, *m_ctx.BancoDados);
        const QString numDoc = t.NumeroDocumento;

        ::Consulta qryCli(*m_ctx.BancoDados);
        qryCli.adicionar(QStringLiteral("select nome, cgc, endereco, endnumero, bairro, cidade, estado, cep, email from tabcli "
                                        "where controle=:pCliente"));
        qryCli.setInteiro(QStringLiteral("pCliente"), qryCr1.campo(QStringLiteral("LkCliente")).paraInteiro());
        qryCli.abrir();
        TCobSacado &s = t.Sacado;
        s.NomeSacado = texto(qryCli, "nome");
        s.CNPJCPF = texto(qryCli, "cgc");
        s.Logradouro = texto(qryCli, "endereco");
        s.Numero = texto(qryCli, "endnumero");
        s.Bairro = texto(qryCli, "bairro");
        s.Cidade = texto(qryCli, "cidade");
        s.UF = texto(qryCli, "estado");
        s.CEP = texto(qryCli, "cep");
        s.Email = texto(qryCli, "email");
        qryCli.fechar();
        // The account's instructions become the boleto's message lines, one per line of text.
        t.Mensagem = Textos::linhas(conta.Instrucoes);

        ImpressoraBoleto impressora;
        impressora.setCobBoleto(&cob);
        impressora.setDirLogo(Funcoes::NaPasta(m_ctx.PastaPrograma, QStringLiteral("Logos")));
        impressora.setNomeArquivo(arquivo);

        if (acao == Imprimir) {
            // The screen's preview function is handed to the printer on each print, so tests
            // replace the dialog.
            impressora.previa = previa;
            cob.Imprimir();
        } else {
            // The stored address is proposed on one line: a line break would only be refused later.
            const std::optional<QString> para = m_ctx.interacao.entrada(
                QStringLiteral("Enviar boleto"), QStringLiteral("Informe o endereço de e-mail"), semQuebras(s.Email).trimmed());
            // A cancelled or blank address ends quietly after concluir runs.
            if (!para || Textos::aparar(*para).isEmpty()) {
                concluir();
                return;
            }
            if (!Funcoes::EmailValido(*para)) {
                concluir();
                Mensagem(m_ctx, QStringLiteral("Endereço de e-mail inválido!"));
                return;
            }
            m_painel.ampulheta(true);
            m_painel.travarControles(true);
            travado = true;
            Correio correio;
            ConfigurarCorreio(*m_ctx.IniQEL, correio);
            TCobEmailCorreio mail(correio);
            cob.MAIL = &mail;
            cob.EnviarEmail(*para, QStringLiteral("Boleto"), {QStringLiteral("Boleto para pagamento em anexo.")}, true);
            // Cleared right after sending because mail is destroyed at the end of this block while
            // cob lives on.
            cob.MAIL = nullptr;
            // Logged without line breaks so that one send stays on one log line.
            GravarLog(m_ctx, QStringLiteral("Boleto do documento ") + numDoc + QStringLiteral(" enviado por e-mail para ")
                                 + semQuebras(*para));
        }
        concluir();
    } catch (const std::exception &e) {
        // Clean-up comes first, so the error appears with the screen unlocked and the e-mail's PDF
        // removed.
        concluir();
        TrataErro(m_ctx, TextoDoErro(e));
    }
}
