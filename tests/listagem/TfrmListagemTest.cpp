// The listing screen driven offscreen: opened from the main screen's button, its grid, status
// panels and buttons, the search and the boleto of the selected row.
#include "../comum/TelaModal.h"
#include "AmbienteListagem.h"
#include "app/TfrmInicial.h"
#include "app/Telas.h"
#include "boleto/impressao/PaginaBoleto.h"
#include "listagem/TfrmListagem.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

TEST(TfrmListagem, AbreDoBotaoDaTelaPrincipalEFechaComEsc)
{
    AmbienteListagem amb;
    // One active account: ChamaForm opens the screen without asking.
    amb.executar(QStringLiteral("update tabbanco set inativo=TRUE where controle<>:pC"), {{"pC", amb.bradesco}});
    amb.ctx.telas = telasPadrao();
    // The default screens plus the listing screen, so the main screen's button can open
    // TfrmListagem.
    RegistrarTelaListagem(amb.ctx.telas);
    TfrmInicial inicial(amb.ctx, EntradaInicio{});
    // Enabled by hand, since no login runs here.
    inicial.btnListagem->setEnabled(true);

    bool visto = false;
    QString titulo, banco, total;
    // The start values are the opposite of the expected ones, so a callback that never ran cannot
    // pass.
    int linhas = -1;
    bool imprimir = false, enviar = false, todos = true, gradeComFoco = false;
    QStringList colunas;
    // Opening the screen blocks inside click(), so everything is read in this callback while the
    // screen is up; visto records that it ran.
    quandoAbrir<TfrmListagem>(
        [&](TfrmListagem &tela) {
            titulo = tela.windowTitle();
            banco = tela.painelBanco->text();
            total = tela.painelTotal->text();
            linhas = tela.grdBoletos->model()->rowCount();
            imprimir = tela.btnImprimir->isEnabled();
            enviar = tela.btnEnviar->isEnabled();
            todos = tela.btnMostrarTodos->isVisible();
            gradeComFoco = tela.focusWidget() == tela.grdBoletos;
            for (int c = 0; c < tela.grdBoletos->model()->columnCount(); ++c)
                colunas << tela.grdBoletos->model()->headerData(c, Qt::Horizontal).toString();
            // The first row is selected when the screen opens.
            EXPECT_EQ(0, tela.linhaAtual());
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Esc closes the screen, which lets the click below return.
            QApplication::sendEvent(&tela, &esc);
        },
        &visto);
    inicial.btnListagem->click();

    ASSERT_TRUE(visto);
    EXPECT_EQ(QStringLiteral("Listagem de boletos registrados"), titulo);
    // The count leaves out the boleto that was never sent.
    EXPECT_EQ(QStringLiteral("Banco: Bradesco - Quantidade de boletos: %1").arg(amb.totalBradesco - 1), banco);
    EXPECT_TRUE(total.startsWith(QStringLiteral("Valor total: R$ "))) << total.toStdString();
    EXPECT_EQ(amb.totalBradesco - 1, linhas);
    EXPECT_TRUE(imprimir);
    EXPECT_TRUE(enviar);
    EXPECT_FALSE(todos);
    EXPECT_TRUE(gradeComFoco);
    EXPECT_EQ(QStringList({"Data", "Pagador", "Valor", "Nº do documento", "Data da remessa", "Data do registro", "Status",
                           "Data do status", "Pix"}),
              colunas);
    // Closed: the main screen is unlocked and qryBancos closed again.
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_TRUE(inicial.btnListagem->isEnabled());
    // Closing the listing closes qryBancos again.
    EXPECT_FALSE(amb.ctx.qryBancos->aberta());
    EXPECT_TRUE(amb.interacao.textos().isEmpty());
}

TEST(TfrmListagem, GradeVaziaDesabilitaImprimirEEnviar)
{
    AmbienteListagem amb;
    amb.executar(QStringLiteral("update tabcr1 set cobdatarem=null where lkbanco=:pConta"), {{"pConta", amb.outraConta}});
    amb.escolherConta(amb.outraConta);
    TfrmListagem tela(amb.ctx);
    tela.show();
    EXPECT_EQ(0, tela.grdBoletos->model()->rowCount());
    // With no rows, linhaAtual is -1.
    EXPECT_EQ(-1, tela.linhaAtual());
    // An empty grid disables Imprimir and Enviar, while Pesquisar and Sair stay usable.
    EXPECT_FALSE(tela.btnImprimir->isEnabled());
    EXPECT_FALSE(tela.btnEnviar->isEnabled());
    EXPECT_TRUE(tela.btnPesquisar->isEnabled());
    EXPECT_TRUE(tela.btnSair->isEnabled());
    EXPECT_EQ(QStringLiteral("Banco: Itaú - Quantidade de boletos: 0"), tela.painelBanco->text());
    EXPECT_EQ(QStringLiteral("Valor total: R$ 0,00"), tela.painelTotal->text());
    // Clicking anyway (or through the keyboard accelerator) does nothing.
    tela.btnImprimir->click();
    tela.btnEnviar->click();
    // No prompt and no message was requested.
    EXPECT_TRUE(amb.interacao.chamadas().isEmpty());
    tela.close();
}

TEST(TfrmListagem, PesquisaMostraTodosEVoltaALista)
{
    AmbienteListagem amb;
    TfrmListagem tela(amb.ctx);
    tela.show();
    const int todos = tela.grdBoletos->model()->rowCount();
    // Lower case is enough to find AB-12.
    amb.interacao.responderTexto(QStringLiteral("ab-12"));
    tela.btnPesquisar->click();
    EXPECT_EQ(1, tela.grdBoletos->model()->rowCount());
    EXPECT_TRUE(tela.btnMostrarTodos->isVisible());
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
    EXPECT_EQ(QStringLiteral("Banco: Bradesco - Quantidade de boletos: 1"), tela.painelBanco->text());
    EXPECT_EQ(QStringLiteral("Valor total: R$ 33,33"), tela.painelTotal->text());
    tela.btnMostrarTodos->click();
    EXPECT_EQ(todos, tela.grdBoletos->model()->rowCount());
    EXPECT_FALSE(tela.btnMostrarTodos->isVisible());

    // Nothing found: the message, then the whole list again with its buttons.
    amb.interacao.responderTexto(QStringLiteral("'; drop table tabcr1; --"));
    tela.btnPesquisar->click();
    // A text that matches nothing gives this message and leaves the full list, with Imprimir and
    // Enviar enabled.
    EXPECT_EQ(QStringList{QStringLiteral("Nº de documento não localizado.")}, amb.interacao.textos());
    EXPECT_EQ(todos, tela.grdBoletos->model()->rowCount());
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
    EXPECT_TRUE(tela.btnEnviar->isEnabled());
    EXPECT_FALSE(tela.btnMostrarTodos->isVisible());
    tela.close();
}

TEST(TfrmListagem, ImprimeOBoletoDaLinhaSelecionada)
{
    AmbienteListagem amb;
    TfrmListagem tela(amb.ctx);
    tela.show();
    // The document number of the unconfirmed boleto; the check at 467 requires it not to be row 0,
    // so selecting it really moves the selection.
    const QString numDoc = amb.texto(QStringLiteral("select numdoc from tabcr1 where controle=:pC"), {{"pC", amb.naoConfirmado}});
    int linha = -1;
    for (int i = 0; i < tela.listagem().quantidade(); ++i)
        if (tela.listagem().modelo().linha(i).Controle == amb.naoConfirmado)
            linha = i;
    ASSERT_GT(linha, 0);
    tela.grdBoletos->selectRow(linha);
    EXPECT_EQ(linha, tela.linhaAtual());

    QStringList numeros;
    bool travadaNaPrevia = false;
    // Replacing previa captures the pages instead of showing a preview, noting each page's
    // document number and whether the screen was hidden at that moment.
    tela.listagem().previa = [&](QPrinter &, const QList<PaginaBoleto> &paginas) {
        for (const PaginaBoleto &p : paginas)
            numeros << p.numeroDocumento;
        travadaNaPrevia = !tela.isVisible();
    };
    tela.btnImprimir->click();
    // Exactly one page, for the selected row only.
    EXPECT_EQ(QStringList{numDoc}, numeros);
    EXPECT_FALSE(travadaNaPrevia);
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
    EXPECT_TRUE(tela.btnPesquisar->isEnabled());
    // Printing to the preview leaves boletosNaPasta empty.
    EXPECT_TRUE(amb.boletosNaPasta().isEmpty());
    tela.close();
}

} // namespace
