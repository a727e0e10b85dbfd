// The account choice before a work screen: preselection, the erasing of a default account that
// is gone, and the row qryBancos is left on.
#include "AmbienteConfig.h"
#include "config/TfrmSelBanco.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Sets up the context the way the calling code leaves it. BancoPadrao is copied from the ini, and
// qryBancos is loaded with the active-account query and opened before the screen is created and
// shown. The grid checks expect the rows of that query: active accounts by name.
struct Selecao {
    explicit Selecao(AmbienteConfig &a) : amb(a)
    {
        a.ctx.BancoPadrao = a.lkBanco();   // as ChamaForm reads it
        Consulta &q = *a.ctx.qryBancos;
        q.limpar();
        // Inactive means Inativo true. Rows where it is false or NULL count as active, so the
        // account stored with 1 is left out.
        q.adicionar(QStringLiteral("select * from tabbanco where ((inativo=false) or (inativo is null)) order by banco"));
        q.abrir();
        tela = std::make_unique<TfrmSelBanco>(a.ctx);
        tela->show();
        grade = tela->findChild<QTableWidget *>(QStringLiteral("dbgBancos"));
    }
    // Column 0 of the grid's current row.
    QString bancoAtual() const { return grade->item(grade->currentRow(), 0)->text(); }
    // Selects the last row whose bank matches, then clicks Selecionar. With no match the earlier
    // selection stays and is what gets chosen.
    void escolher(const QString &banco)
    {
        for (int i = 0; i < grade->rowCount(); ++i)
            if (grade->item(i, 0)->text() == banco)
                grade->selectRow(i);
        tela->findChild<QPushButton *>(QStringLiteral("btnSelecionar"))->click();
    }

    AmbienteConfig &amb;
    std::unique_ptr<TfrmSelBanco> tela;
    QTableWidget *grade = nullptr;
};

// Three active accounts and one inactive one. By name the active ones sort in insertion order, so
// rows 0 to 2 match bradesco, itau and safra.
struct TresContas {
    explicit TresContas(AmbienteConfig &amb)
    {
        bradesco = amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("1111"));
        itau = amb.conta(QStringLiteral("Itaú"), 341, QStringLiteral("2222"));
        safra = amb.conta(QStringLiteral("Safra"), 422, QStringLiteral("3333"));
        inativa = amb.conta(QStringLiteral("Caixa"), 104, QStringLiteral("4444"), 1);
    }
    qint64 bradesco, itau, safra, inativa;
};

// Writes the given Controle as the default account under LkBanco in the "Contas a Receber" section
// of the ini.
void definirPadrao(AmbienteConfig &amb, const QString &controle)
{
    amb.ctx.IniQEL->gravarTexto(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco"), controle);
}

// With no default and no earlier choice, the first row by name is current. Rows are selected whole
// and cannot be edited.
TEST(SelBanco, GradeMostraBancoEContaDasContasAtivasPorNome)
{
    AmbienteConfig amb;
    TresContas c(amb);
    Selecao t(amb);
    EXPECT_EQ("Selecione o banco", s(t.tela->windowTitle()));
    ASSERT_EQ(3, t.grade->rowCount());
    EXPECT_EQ("Banco", s(t.grade->horizontalHeaderItem(0)->text()));
    EXPECT_EQ("Conta", s(t.grade->horizontalHeaderItem(1)->text()));
    EXPECT_EQ("Bradesco", s(t.grade->item(0, 0)->text()));
    EXPECT_EQ("1111", s(t.grade->item(0, 1)->text()));
    EXPECT_EQ("Safra", s(t.grade->item(2, 0)->text()));
    EXPECT_EQ("Bradesco", s(t.bancoAtual()));   // no default, nothing chosen: the first row
    EXPECT_EQ(QAbstractItemView::SelectRows, t.grade->selectionBehavior());
    EXPECT_EQ(QAbstractItemView::NoEditTriggers, t.grade->editTriggers());
}

TEST(SelBanco, ContaPadraoPreselecionada)
{
    AmbienteConfig amb;
    TresContas c(amb);
    definirPadrao(amb, QString::number(c.itau));
    Selecao t(amb);
    EXPECT_EQ("Itaú", s(t.bancoAtual()));
    EXPECT_EQ(s(QString::number(c.itau)), s(amb.lkBanco()));
}

// A default that is inactive, or not an account at all ("999"), is erased. The key stays in the
// ini with an empty value, BancoPadrao is emptied too, and the first row is current.
TEST(SelBanco, ContaPadraoInativaOuInexistenteApagadaDoQelIni)
{
    for (const bool inexistente : {false, true}) {
        AmbienteConfig amb;
        TresContas c(amb);
        definirPadrao(amb, inexistente ? QStringLiteral("999") : QString::number(c.inativa));
        Selecao t(amb);
        EXPECT_EQ("Bradesco", s(t.bancoAtual()));
        EXPECT_TRUE(amb.ctx.IniQEL->chaveExiste(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco")));
        EXPECT_EQ("", s(amb.lkBanco()));
        EXPECT_EQ("", s(amb.ctx.BancoPadrao));
    }
}

// A read-only qel.ini: the grid is filled anyway, the failed write is told naming the file, and
// the log says the default stayed.
TEST(SelBanco, ContaPadraoQueNaoPodeSerApagadaDeQelIniSomenteLeitura)
{
    // The ini is made read-only only while the screen is built, then made writable again so later
    // steps and cleanup can touch it. The grid still fills and the value stays in the file. One
    // message titled ERRO names the native path, the log lacks the removal line, and ErrosExecucao
    // records the failure.
    AmbienteConfig amb;
    TresContas c(amb);
    definirPadrao(amb, QString::number(c.inativa));
    const QString ini = amb.ctx.IniQEL->caminho();
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    Selecao t(amb);
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    EXPECT_EQ(3, t.grade->rowCount());
    EXPECT_EQ("Bradesco", s(t.bancoAtual()));
    EXPECT_EQ(s(QString::number(c.inativa)), s(amb.lkBanco())) << "the file is as it was";
    ASSERT_EQ(1, amb.interacao.mensagens().size());
    const InteracaoRoteirizada::Chamada m = amb.interacao.mensagens().at(0);
    EXPECT_EQ(QStringLiteral("ERRO"), m.titulo);
    EXPECT_TRUE(m.texto.contains(QDir::toNativeSeparators(ini))) << s(m.texto);
    EXPECT_TRUE(m.texto.contains(QStringLiteral("somente leitura"))) << s(m.texto);
    QFile arquivoLog(amb.ctx.LogPrincipal.caminho());
    arquivoLog.open(QIODevice::ReadOnly);
    const QString log = QString::fromLatin1(arquivoLog.readAll());
    EXPECT_FALSE(log.contains(QStringLiteral("retirada de LkBanco"))) << s(log);
    EXPECT_TRUE(amb.ctx.ErrosExecucao.join(u'\n').contains(QStringLiteral("não pôde ser retirada"))) << s(amb.ctx.ErrosExecucao.join(u'\n'));

    // The user goes on choosing.
    t.escolher(QStringLiteral("Safra"));
    EXPECT_TRUE(t.tela->Selecionou());
}

// Choosing sets BancoSelecionado and leaves qryBancos on the chosen row. The next screen
// preselects that choice over the default, while the ini keeps the old default untouched.
TEST(SelBanco, EscolhaDeixaQryBancosNaContaEProximaVezPreselecionaEla)
{
    AmbienteConfig amb;
    TresContas c(amb);
    definirPadrao(amb, QString::number(c.bradesco));
    {
        Selecao t(amb);
        EXPECT_EQ("Bradesco", s(t.bancoAtual()));
        t.escolher(QStringLiteral("Safra"));
        EXPECT_TRUE(t.tela->Selecionou());
        EXPECT_FALSE(t.tela->isVisible());
        EXPECT_EQ(s(QString::number(c.safra)), s(amb.ctx.BancoSelecionado));
        EXPECT_EQ(c.safra, amb.ctx.qryBancos->campo(QStringLiteral("Controle")).paraInteiro());
        EXPECT_EQ("3333", s(amb.ctx.qryBancos->campo(QStringLiteral("CedenteConta")).paraTexto()));
    }
    // Later showing in the same run: the last choice wins over the default account.
    Selecao t(amb);
    EXPECT_EQ("Safra", s(t.bancoAtual()));
    EXPECT_EQ(s(QString::number(c.bradesco)), s(amb.lkBanco()));
}

// Cancel leaves Selecionou false and BancoSelecionado as it was, even after another row was
// selected. reject, as Esc would, also chooses nothing.
TEST(SelBanco, CancelarNaoEscolheEMantemEscolhaAnterior)
{
    AmbienteConfig amb;
    TresContas c(amb);
    amb.ctx.BancoSelecionado = QString::number(c.itau);
    {
        Selecao t(amb);
        EXPECT_EQ("Itaú", s(t.bancoAtual()));
        t.grade->selectRow(0);
        t.tela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        EXPECT_FALSE(t.tela->Selecionou());
        EXPECT_EQ(s(QString::number(c.itau)), s(amb.ctx.BancoSelecionado));
    }
    {
        Selecao t(amb);
        t.tela->reject();   // Esc
        EXPECT_FALSE(t.tela->Selecionou());
    }
}

// The first Return in the grid only moves focus to Selecionar and the screen stays open. The
// second, sent to the button, chooses row 1, the second account by name.
TEST(SelBanco, EnterNaGradeLevaAoSelecionarESegundoEnterEscolhe)
{
    AmbienteConfig amb;
    TresContas c(amb);
    Selecao t(amb);
    // Activating and focusing make the focus tracking real, so focusWidget can be compared after
    // the key press.
    t.tela->activateWindow();
    t.grade->setFocus();
    t.grade->selectRow(1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(t.grade, &enter);
    auto *selecionar = t.tela->findChild<QPushButton *>(QStringLiteral("btnSelecionar"));
    EXPECT_EQ(selecionar, t.tela->focusWidget());
    EXPECT_TRUE(t.tela->isVisible());
    QKeyEvent segundo(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(selecionar, &segundo);
    EXPECT_TRUE(t.tela->Selecionou());
    EXPECT_EQ(s(QString::number(c.itau)), s(amb.ctx.BancoSelecionado));
}

}
