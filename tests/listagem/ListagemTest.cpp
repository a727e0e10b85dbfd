// The listing of boletos sent to the bank, without a screen: what it shows, its count and total,
// and the search by document number, whatever the user types.
#include "AmbienteListagem.h"
#include "app/TabelasPix.h"
#include "base/Dinheiro.h"

namespace {

// Goes through the model's index and data calls, as a view would, and gives the cell as text; an
// empty cell comes back as an empty QString.
QString celula(ModeloListagem &m, int linha, int coluna)
{
    return m.data(m.index(linha, coluna)).toString();
}

// Collects the NumDoc of each row, in display order, so tests can check both the sort order and
// which rows a search left.
QStringList numerosNaLista(Listagem &l)
{
    QStringList r;
    for (int i = 0; i < l.quantidade(); ++i)
        r << l.modelo().linha(i).NumDoc;
    return r;
}

// The Pix column: "Sim" for a boleto the bank registered with its QR, "Recusado" when the bank
// refused the Pix part, empty for the others.
TEST(Listagem, ColunaPixDosBoletosHibridos)
{
    AmbienteListagem amb;
    // Runs before gravarPixDoRecebivel, so the Pix data of AB-12 can be recorded for the Bradesco
    // account.
    TabelasPix::garantir(amb.banco());
    // A record with a QR text and a transaction id, and an empty fourth field, is what makes the
    // row show "Sim".
    TabelasPix::gravarPixDoRecebivel(amb.banco(), amb.bradesco, QStringLiteral("AB-12"),
                                     {QStringLiteral("qrpix.bradesco.com.br/qr/v2/x"), QStringLiteral("TX1"), QString(), QString()},
                                     DataHora::deData(2026, 3, 2));
    PainelGravado painel;
    Listagem l(amb.ctx, painel);
    l.Consulta();
    // Row 0 must be AB-12, the newest number, before its Pix cell is read; row 1 has no Pix
    // record, so its cell is empty.
    ASSERT_EQ(QStringLiteral("AB-12"), l.modelo().linha(0).NumDoc);
    EXPECT_EQ(QStringLiteral("Sim"), celula(l.modelo(), 0, ModeloListagem::Pix));
    EXPECT_EQ(QString(), celula(l.modelo(), 1, ModeloListagem::Pix));

    // A later record with only the fourth field filled makes the same row read "Recusado" after
    // reloading, so the later record decides the cell.
    TabelasPix::gravarPixDoRecebivel(amb.banco(), amb.bradesco, QStringLiteral("AB-12"),
                                     {QString(), QString(), QString(), QStringLiteral("003-Chave Pix inválida")},
                                     DataHora::deData(2026, 3, 3));
    // Same Listagem object: Consulta reloads the rows each time rather than keeping the first
    // result.
    l.Consulta();
    EXPECT_EQ(QStringLiteral("Recusado"), celula(l.modelo(), 0, ModeloListagem::Pix));
}

TEST(Listagem, MostraOsEnviadosDaContaComQuantidadeETotal)
{
    AmbienteListagem amb;
    PainelGravado painel;
    Listagem l(amb.ctx, painel);
    l.Consulta();

    const int esperados = amb.totalBradesco - 1;   // all but the one never sent
    ASSERT_EQ(esperados, l.quantidade());
    // Every listed boleto has the value AmbienteListagem::VALOR, so the total is that value times
    // the count; with 5 rows, 3333 centavos × 5 gives "R$ 166,65" on the panel.
    EXPECT_EQ(Dinheiro::deTexto(QString::fromLatin1(AmbienteListagem::VALOR))->vezes(esperados), l.total());
    EXPECT_EQ(QStringLiteral("Banco: Bradesco - Quantidade de boletos: %1").arg(esperados), painel.banco);
    EXPECT_EQ(QStringLiteral("Valor total: R$ ") + Dinheiro::deCentavos(3333LL * esperados).paraTextoBR(2), painel.total);
    EXPECT_FALSE(painel.todos);
    EXPECT_FALSE(l.mostrarTodosVisivel());
    EXPECT_TRUE(painel.grade);
    // The panel is unlocked and the cursor count is back to zero once Consulta returns.
    EXPECT_FALSE(painel.travado);
    EXPECT_EQ(0, painel.cursores);
    // "Aguarde..." while it loads, then the account.
    EXPECT_EQ(QStringList({QStringLiteral("travar"), QStringLiteral("status:Aguarde..."), QStringLiteral("destravar")}),
              painel.eventos.mid(0, 3));

    // Newest document number first, as text: letters after digits.
    const QStringList numeros = numerosNaLista(l);
    QStringList ordenados = numeros;
    std::sort(ordenados.begin(), ordenados.end(), std::greater<QString>());
    // Compares against a copy sorted in descending text order; for example "AB-12" comes before
    // "123" because 'A' is above '1'.
    EXPECT_EQ(ordenados, numeros);
    EXPECT_EQ(QStringLiteral("AB-12"), numeros.value(0));

    ModeloListagem &m = l.modelo();
    const QStringList titulos{"Data", "Pagador", "Valor", "Nº do documento", "Data da remessa", "Data do registro",
                              "Status", "Data do status", "Pix"};
    // Nine columns, in the order and with the titles the screen shows.
    ASSERT_EQ(titulos.size(), m.columnCount());
    for (int c = 0; c < m.columnCount(); ++c)
        EXPECT_EQ(titulos[c], m.headerData(c, Qt::Horizontal).toString());
    // Money is shown with a decimal comma and without "R$": 3333 centavos becomes "33,33".
    EXPECT_EQ(QStringLiteral("33,33"), celula(m, 0, ModeloListagem::Valor));
    EXPECT_EQ(QStringLiteral("20/02/2026"), celula(m, 0, ModeloListagem::DataRemessa));
    EXPECT_EQ(QStringLiteral("22/02/2026"), celula(m, 0, ModeloListagem::DataRegistro));
    EXPECT_EQ(QStringLiteral("40"), celula(m, 0, ModeloListagem::Status));
    // Dates read dd/MM/yyyy; the status date also carries the time.
    EXPECT_EQ(QStringLiteral("22/02/2026 08:00:00"), celula(m, 0, ModeloListagem::DataStatus));
    // Pagador is the devedor column of tabcr1 for the control of the first row.
    EXPECT_EQ(amb.texto(QStringLiteral("select devedor from tabcr1 where controle=:pC"), {{"pC", amb.primeiro}}),
              celula(m, 0, ModeloListagem::Pagador));

    // Sent but not yet confirmed by the bank: listed, without registration date.
    bool vistoNaoConfirmado = false;
    for (int i = 0; i < l.quantidade(); ++i) {
        // The boleto that was never sent must not appear in any row.
        EXPECT_NE(amb.naoEnviado, m.linha(i).Controle);
        if (m.linha(i).Controle == amb.naoConfirmado) {
            vistoNaoConfirmado = true;
            EXPECT_EQ(QString(), celula(m, i, ModeloListagem::DataRegistro));
            // The unconfirmed boleto shows status "0", while a registered one shows "40".
            EXPECT_EQ(QStringLiteral("0"), celula(m, i, ModeloListagem::Status));
        }
    }
    // Makes sure the loop actually met the unconfirmed row, so its checks ran.
    EXPECT_TRUE(vistoNaoConfirmado);
}

TEST(Listagem, ContaSemEnviadosMostraListaVaziaComTotalZero)
{
    AmbienteListagem amb;
    // Clearing cobdatarem on every receivable of the other account leaves that account with
    // nothing sent.
    amb.executar(QStringLiteral("update tabcr1 set cobdatarem=null where lkbanco=:pConta"), {{"pConta", amb.outraConta}});
    // The account is chosen before the Listagem is built, so the listing reads this account.
    amb.escolherConta(amb.outraConta);
    PainelGravado painel;
    Listagem l(amb.ctx, painel);
    l.Consulta();
    EXPECT_EQ(0, l.quantidade());
    EXPECT_EQ(0, l.modelo().rowCount());
    // Even with no rows, the panel names the bank and shows a zero count and a zero total.
    EXPECT_EQ(QStringLiteral("Banco: Itaú - Quantidade de boletos: 0"), painel.banco);
    EXPECT_EQ(QStringLiteral("Valor total: R$ 0,00"), painel.total);
    EXPECT_FALSE(painel.todos);
}

// Whatever is typed in the search box is a value compared with whole document numbers.
TEST(Listagem, PesquisaPorNumeroDoDocumento)
{
    struct Caso {
        const char *digitado;
        bool achado;
    };
    // Each typed text, with whether it must find AB-12 alone; texts written like SQL must be
    // matched as plain text.
    const Caso casos[] = {
        {"AB-12", true},
        {"ab-12", true},                                // any letter case
        {" AB-12", false},                              // blanks are part of what is searched
        {"AB-1", false},                                // the whole number, not a part
        {"AB%", false},                                 // no pattern matching
        {"' or '1'='1", false},
        {"AB-12' or numdoc<>'", false},
        {"x'); delete from tabcr1; --", false},
        {"\"AB-12\"", false},
    };
    AmbienteListagem amb;
    // The row count taken before the cases is compared at the end, which shows that no typed text
    // changed tabcr1.
    const qint64 linhasAntes = amb.inteiro(QStringLiteral("select count(*) from tabcr1"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        // Clears the calls and messages recorded so far, so each case sees only its own prompt and
        // message.
        amb.interacao.limpar();
        PainelGravado painel;
        // A fresh panel and Listagem for each case, so a filtered list from one case cannot carry
        // into the next.
        Listagem l(amb.ctx, painel);
        l.Consulta();
        const int todos = l.quantidade();
        // Queues the answer that the next text prompt returns.
        amb.interacao.responderTexto(QString::fromUtf8(c.digitado));
        l.Pesquisar();

        const QList<InteracaoRoteirizada::Chamada> chamadas = amb.interacao.chamadas();
        ASSERT_GE(chamadas.size(), 1);
        EXPECT_EQ(QStringLiteral("Pesquisar boleto"), chamadas[0].titulo);
        EXPECT_EQ(QStringLiteral("Informe o número do documento"), chamadas[0].texto);
        // The prompt opens with an empty box.
        EXPECT_EQ(QString(), chamadas[0].valorInicial);
        if (c.achado) {
            EXPECT_EQ(QStringList{QStringLiteral("AB-12")}, numerosNaLista(l));
            EXPECT_EQ(QStringLiteral("Banco: Bradesco - Quantidade de boletos: 1"), painel.banco);
            EXPECT_EQ(QStringLiteral("Valor total: R$ 33,33"), painel.total);
            EXPECT_TRUE(painel.todos);
            // A match shows no message; the list itself shows the result.
            EXPECT_TRUE(amb.interacao.textos().isEmpty());
            // "&Mostrar todos" brings the whole list back and hides itself.
            l.Consulta();
            EXPECT_EQ(todos, l.quantidade());
            EXPECT_FALSE(painel.todos);
        } else {
            // No match gives exactly this one message and leaves the whole list, with its full
            // count, on the panel.
            EXPECT_EQ(QStringList{QStringLiteral("Nº de documento não localizado.")}, amb.interacao.textos());
            EXPECT_EQ(todos, l.quantidade());
            EXPECT_FALSE(painel.todos);
            EXPECT_EQ(QStringLiteral("Banco: Bradesco - Quantidade de boletos: %1").arg(todos), painel.banco);
        }
        EXPECT_FALSE(painel.travado);
        EXPECT_EQ(0, painel.cursores);
    }
    EXPECT_EQ(linhasAntes, amb.inteiro(QStringLiteral("select count(*) from tabcr1")));
    // No case may write to the error log.
    EXPECT_TRUE(amb.logErros().isEmpty());
}

TEST(Listagem, PesquisaCanceladaOuEmBrancoNaoMudaALista)
{
    AmbienteListagem amb;
    PainelGravado painel;
    Listagem l(amb.ctx, painel);
    l.Consulta();
    const int todos = l.quantidade();
    // No answer (cancelled) and an answer made only of blanks and a tab are both taken as no
    // search.
    for (const std::optional<QString> &resposta : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  \t "))}) {
        painel.eventos.clear();
        amb.interacao.responderTexto(resposta);
        l.Pesquisar();
        EXPECT_EQ(todos, l.quantidade());
        EXPECT_TRUE(painel.eventos.isEmpty());   // not even reloaded
    }
    // No "not found" message either.
    EXPECT_TRUE(amb.interacao.textos().isEmpty());
}

TEST(Listagem, FalhaDoBancoDeDadosDestravaEMostraOErro)
{
    AmbienteListagem amb;
    PainelGravado painel;
    Listagem l(amb.ctx, painel);
    // Renaming tabcr1 makes the listing query fail.
    amb.executar(QStringLiteral("alter table tabcr1 rename to tabcr1_fora"));
    l.Consulta();
    // On failure the list is empty, yet the panel is unlocked and the cursor count is back to
    // zero.
    EXPECT_EQ(0, l.quantidade());
    EXPECT_FALSE(painel.travado);
    EXPECT_TRUE(painel.grade);
    EXPECT_EQ(0, painel.cursores);
    const QStringList textos = amb.interacao.textos();
    ASSERT_EQ(1, textos.size());
    // Exactly one message, starting with the error prefix, and the failure is also written to the
    // error log.
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Ocorreu um erro: "))) << textos[0].toStdString();
    EXPECT_FALSE(amb.logErros().isEmpty());
}

} // namespace
