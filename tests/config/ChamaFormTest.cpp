// The account choice as the main screen's buttons reach it (ChamaForm with the real selection and
// configuration screens), and the beneficiary screen offered at start-up.
#include "AmbienteConfig.h"
#include "app/Inicializacao.h"
#include "app/Principal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Opens the real main screen with its Remessa entry replaced by one that only counts openings. It
// also records the Controle of the row qryBancos is on when called, which is the account the
// choice left selected.
struct Principal3 {
    explicit Principal3(AmbienteConfig &a) : amb(a)
    {
        a.ctx.telas.remessa = Tela{QStringLiteral("Geração do Arquivo Remessa"), [this](Contexto &c, QWidget *) {
                                       ++abertas;
                                       contaVista = c.qryBancos->campo(QStringLiteral("Controle")).paraTexto();
                                   }};
        principal = std::make_unique<Principal>(a.ctx, nullptr, [](int) {});
    }
    AmbienteConfig &amb;
    std::unique_ptr<Principal> principal;
    int abertas = 0;
    QString contaVista;
};

// On the selection screen: the bank of the row it started on, then the choice of `banco`
// (empty: cancel).
void naSelecao(QString *preselecionado, const QString &banco)
{
    // The step is queued before the call that opens the selection screen, because exec() blocks
    // the test until the screen closes.
    QuandoAbrirModal([preselecionado, banco](QWidget *w) {
        auto *grade = w->findChild<QTableWidget *>(QStringLiteral("dbgBancos"));
        if (!grade) {
            ADD_FAILURE() << "a tela aberta não é a seleção de banco";
            w->close();
            return;
        }
        *preselecionado = grade->item(grade->currentRow(), 0)->text();
        if (banco.isEmpty()) {
            w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
            return;
        }
        // Selects the row whose column 0 equals banco; when no row matches, the starting row stays
        // and is the one chosen.
        for (int i = 0; i < grade->rowCount(); ++i)
            if (grade->item(i, 0)->text() == banco)
                grade->selectRow(i);
        w->findChild<QPushButton *>(QStringLiteral("btnSelecionar"))->click();
    });
}

TEST(ChamaFormComSelecao, PadraoInativoApagadoEUltimaEscolhaPreselecionada)
{
    AmbienteConfig amb({.nivel = 1});
    amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("1111"));
    const qint64 itau = amb.conta(QStringLiteral("Itaú"), 341, QStringLiteral("2222"));
    amb.conta(QStringLiteral("Safra"), 422, QStringLiteral("3333"));
    // LkBanco names the inactive Caixa account. The expectations below show it erased and the
    // preselection falling on Bradesco, the first row shown.
    const qint64 inativa = amb.conta(QStringLiteral("Caixa"), 104, QStringLiteral("4444"), 1);
    amb.ctx.IniQEL->gravarTexto(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco"), QString::number(inativa));
    Principal3 p(amb);

    QString preselecionado;
    naSelecao(&preselecionado, QStringLiteral("Itaú"));
    ASSERT_TRUE(p.principal->gerarRemessa());
    EXPECT_EQ("Bradesco", s(preselecionado));
    EXPECT_EQ("", s(amb.lkBanco()));
    EXPECT_EQ(1, p.abertas);
    EXPECT_EQ(s(QString::number(itau)), s(p.contaVista));
    EXPECT_FALSE(amb.ctx.qryBancos->aberta());

    // Next time the last choice comes first; cancelling leaves the screen unopened.
    naSelecao(&preselecionado, QString());
    ASSERT_TRUE(p.principal->gerarRemessa());
    EXPECT_EQ("Itaú", s(preselecionado));
    EXPECT_EQ(1, p.abertas);
    EXPECT_EQ(s(QString::number(itau)), s(amb.ctx.BancoSelecionado));
}

TEST(ChamaFormComSelecao, SemContaAtivaAbreConfiguracoesMesmoNoNivelUm)
{
    AmbienteConfig amb({.nivel = 1});
    // The only account is inactive, so there is nothing to choose: the message is shown and the
    // configuration screen opens in place of the selection.
    amb.conta(QStringLiteral("Caixa"), 104, QStringLiteral("4444"), 1);
    Principal3 p(amb);
    QString aberta;
    QuandoAbrirModal([&aberta](QWidget *w) {
        aberta = w->windowTitle();
        // btnSair closes the configuration screen, letting gerarRemessa return.
        w->findChild<QPushButton *>(QStringLiteral("btnSair"))->click();
    });
    ASSERT_TRUE(p.principal->gerarRemessa());
    EXPECT_EQ(QStringList{QStringLiteral("Será necessário configurar os dados bancários.")}, amb.mensagens());
    EXPECT_EQ("Configurações", s(aberta));
    EXPECT_EQ(0, p.abertas);
}

TEST(VerificacaoCedente, NivelTresRecebeATelaDoCedente)
{
    AmbienteConfig amb({.nivel = 3});
    QString aberta;
    QuandoAbrirModal([&aberta](QWidget *w) {
        aberta = w->windowTitle();
        auto digitar = [w](const char *nome, const QString &texto) {
            w->findChild<QLineEdit *>(QLatin1String(nome))->setText(texto);
        };
        // RazaoSocial is already in qel.ini from AmbienteConfig and Número is not required, so
        // these fields complete the beneficiary.
        digitar("edtCNPJ", QStringLiteral("11444777000161"));
        digitar("edtLogradouro", QStringLiteral("Rua das Flores"));
        digitar("edtBairro", QStringLiteral("Centro"));
        digitar("edtMunicipio", QStringLiteral("Campinas"));
        digitar("edtCEP", QStringLiteral("13010100"));
        w->findChild<QComboBox *>(QStringLiteral("cboxUF"))->setEditText(QStringLiteral("SP"));
        w->findChild<QPushButton *>(QStringLiteral("btnSalvar"))->click();
    });
    // The first call reports Incompleto even though its screen saved everything; the second reads
    // the stored data and reports Completo.
    EXPECT_EQ(ResultadoCedente::Incompleto, VerificarCedente(amb.ctx));
    EXPECT_EQ("Configurar Cedente", s(aberta));
    EXPECT_EQ((QStringList{QStringLiteral("Para utilizar este módulo, é necessário preencher todos os dados da empresa "
                                          "(Cedente)."),
                           QStringLiteral("Configurações do cedente gravadas com sucesso!")}),
              amb.mensagens());
    EXPECT_EQ(ResultadoCedente::Completo, VerificarCedente(amb.ctx));
}

TEST(VerificacaoCedente, AbaixoDoNivelTresSoAvisa)
{
    AmbienteConfig amb({.nivel = 2});
    EXPECT_EQ(ResultadoCedente::Incompleto, VerificarCedente(amb.ctx));
    EXPECT_EQ(QStringList{QStringLiteral("Para utilizar este módulo, é necessário preencher todos os dados da empresa "
                                         "(Cedente), porém seu nível de acesso não permite fazer esta configuração.")},
              amb.mensagens());
    // Below level three only the warning is shown and no modal screen is left open.
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
}

}
