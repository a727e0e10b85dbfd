// The configuration screen driven as the user drives it: cells typed in the grid, rows changed,
// buttons pressed, questions answered by the script.
#include "AmbienteConfig.h"
#include "config/CacheBancos.h"
#include "config/ContasBancarias.h"
#include "config/TfrmConfiguracoes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Looks the name up in the grid's column list by exact Latin-1 comparison and returns its
// position. An unknown name gives -1, which makes any model index built from it invalid.
int coluna(const char *nome)
{
    const auto &cols = CacheBancos::colunasGrade();
    for (int i = 0; i < cols.size(); ++i)
        if (QLatin1String(cols[i].coluna) == QLatin1String(nome))
            return i;
    return -1;
}

// The screen shown, with what a test does on it.
struct Tela {
    // The member `amb` is declared before `tela`, so the environment is bound before the screen is
    // built over its `ctx`. `show()` opens the dialog without blocking, so the test keeps control.
    // `grade` stays null if no child table is named "dbgBancos".
    explicit Tela(AmbienteConfig &a) : amb(a), tela(a.ctx)
    {
        tela.show();
        grade = tela.findChild<QTableView *>(QStringLiteral("dbgBancos"));
    }
    // Only a screen still open is closed. The default answer is set to No first, so a "save?"
    // question raised by `reject` drops the edits instead of writing them after the test's checks.
    ~Tela()
    {
        if (tela.isVisible()) {
            amb.interacao.definirRespostaPadrao(Resposta::Nao);
            tela.reject();
        }
    }
    // Types into a cell through the grid's own editor, as the keyboard would.
    void digitar(int linha, const char *col, const QString &texto)
    {
        // An unknown column name yields an invalid index, and the editor lookup below then fails
        // the assertion.
        const QModelIndex i = grade->model()->index(linha, coluna(col));
        // Makes the row current before editing, so the typed text belongs to that row.
        grade->setCurrentIndex(i);
        grade->edit(i);
        auto *editor = qobject_cast<QLineEdit *>(grade->indexWidget(i));
        // An `ASSERT` in a helper returns only from `digitar`. The calling test goes on, with the
        // failure recorded.
        ASSERT_NE(editor, nullptr);
        editor->setText(texto);
        // Commits the editor's text to the cell. The row stays in edit until the cursor leaves it,
        // or until Gravar or closing posts it.
        tela.confirmarCelula();
    }
    // Moves the cursor to column 0 of the row. When the row differs from the current one, the row
    // being left is posted and validated.
    void irPara(int linha) { grade->setCurrentIndex(grade->model()->index(linha, 0)); }
    // Reads the cell's display text from the model, meaning what the screen shows and not what the
    // table stores.
    QString celula(int linha, const char *col) const
    {
        return grade->model()->index(linha, coluna(col)).data().toString();
    }
    void clicar(const char *botao) { tela.findChild<QPushButton *>(QLatin1String(botao))->click(); }
    // Returns the first row whose Banco cell matches exactly, or -1. Tests use -1 to show that an
    // account is absent.
    int linhaDe(const QString &banco) const
    {
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            if (celula(i, "Banco") == banco)
                return i;
        return -1;
    }

    AmbienteConfig &amb;
    TfrmConfiguracoes tela;
    QTableView *grade = nullptr;
};

// ---- ValidarDados, each message in its order ----------------------------------------------------

struct CasoValidacao {
    // Becomes the generated test name, so it must be unique within the suite.
    const char *nome;
    // Receives the screen and the row of the account under test, and types the faulty or accepted
    // values into it.
    std::function<void(Tela &, int)> editar;
    const char16_t *mensagem;   // nullptr: accepted
};

// Lets gtest print a case by its name in failure output, instead of dumping the struct's bytes.
void PrintTo(const CasoValidacao &c, std::ostream *os) { *os << c.nome; }

class ValidacaoNaGrade : public ::testing::TestWithParam<CasoValidacao> {};

TEST_P(ValidacaoNaGrade, PrimeiraFalhaMostradaELinhaFicaEmEdicao)
{
    AmbienteConfig amb;
    const qint64 bb = amb.conta(QStringLiteral("Banco do Brasil"), 1, QStringLiteral("1111"));
    amb.conta(QStringLiteral("Itaú"), 341, QStringLiteral("2222"));
    // Makes the first account the default in the "Contas a Receber" settings, which also makes its
    // row start as the current one.
    amb.ctx.IniQEL->gravarTexto(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco"), QString::number(bb));
    Tela t(amb);
    const int linha = t.linhaDe(QStringLiteral("Banco do Brasil"));
    ASSERT_GE(linha, 0);
    GetParam().editar(t, linha);
    // With two rows, `1 - linha` is the other one: row 0 gives 1, and row 1 gives 0.
    t.irPara(1 - linha);   // leaving the row posts it

    CacheBancos &cds = t.tela.trabalho().cdsBancos();
    if (GetParam().mensagem) {
        // Comparing whole lists proves that exactly one message was shown.
        EXPECT_EQ(QStringList{QString::fromUtf16(GetParam().mensagem)}, amb.mensagens());
        EXPECT_EQ(amb.interacao.mensagens().value(0).titulo, QStringLiteral("Atenção"));
        EXPECT_TRUE(cds.emEdicao());
        EXPECT_EQ(linha, t.grade->currentIndex().row());   // the user stays on the row
        // A refused row does not count as a change to the screen.
        EXPECT_FALSE(t.tela.trabalho().alterado());
    } else {
        EXPECT_EQ(QStringList{}, amb.mensagens());
        EXPECT_FALSE(cds.emEdicao());
        // A posted row marks the screen as changed, so Gravar or closing will have something to
        // save.
        EXPECT_TRUE(t.tela.trabalho().alterado());
    }
    // Nothing reaches the table before "&Gravar".
    EXPECT_EQ("Banco do Brasil", s(amb.texto(bb, QStringLiteral("Banco"))));
    // The stored Inicial stays "000001" even in the accepted cases that typed a longer one.
    EXPECT_EQ("000001", s(amb.texto(bb, QStringLiteral("Inicial"))));
}

// The last argument turns each case's `nome` into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidacaoNaGrade,
    ::testing::Values(
        CasoValidacao{"BancoVazio", [](Tela &t, int l) { t.digitar(l, "Banco", QString()); }, u"Informe o nome do banco."},
        CasoValidacao{"NumeroZero", [](Tela &t, int l) { t.digitar(l, "Numero", QStringLiteral("0")); },
                      u"Informe um número válido do banco."},
        CasoValidacao{"NumeroVazio", [](Tela &t, int l) { t.digitar(l, "Numero", QString()); },
                      u"Informe um número válido do banco."},
        CasoValidacao{"CedenteVazio", [](Tela &t, int l) { t.digitar(l, "CedenteNome", QString()); },
                      u"Informe o nome do cedente."},
        CasoValidacao{"BancoDoBrasilInicialCom11",
                      [](Tela &t, int l) { t.digitar(l, "Inicial", QStringLiteral("12345678901")); },
                      u"O número inicial para o Banco do Brasil não pode ser maior que 10 dígitos (não é necessário "
                      u"incluir o número do convênio neste campo)."},
        CasoValidacao{"BancoDoBrasilInicialCom10",
                      [](Tela &t, int l) { t.digitar(l, "Inicial", QStringLiteral("1234567890")); }, nullptr},
        // Several faults at once: only the first in the order is told.
        CasoValidacao{"BancoENumeroECedente",
                      [](Tela &t, int l) {
                          // The faults are typed in the reverse of the check order. The expected
                          // bank message therefore shows that the checks go by field, not by the
                          // order of typing.
                          t.digitar(l, "CedenteNome", QString());
                          t.digitar(l, "Numero", QStringLiteral("0"));
                          t.digitar(l, "Banco", QString());
                      },
                      u"Informe o nome do banco."},
        CasoValidacao{"NumeroECedente",
                      [](Tela &t, int l) {
                          // Without the blank bank, the number check comes before the cedente
                          // check.
                          t.digitar(l, "CedenteNome", QString());
                          t.digitar(l, "Numero", QStringLiteral("0"));
                      },
                      u"Informe um número válido do banco."},
        // A row of another bank takes an Inicial of any length.
        CasoValidacao{"OutroBancoInicialLonga",
                      [](Tela &t, int l) {
                          // The same row with bank number 237 keeps its name but accepts a
                          // 15-digit Inicial. The test expects the 10-digit limit to follow the
                          // bank number.
                          t.digitar(l, "Numero", QStringLiteral("237"));
                          t.digitar(l, "Inicial", QStringLiteral("123456789012345"));
                      },
                      nullptr}),
    [](const ::testing::TestParamInfo<CasoValidacao> &i) { return std::string(i.param.nome); });

TEST(Configuracoes, GravarComLinhaRecusadaNaoGravaNemFecha)
{
    AmbienteConfig amb;
    const qint64 c = amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
    amb.ctx.IniQEL->gravarTexto(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco"), QString::number(c));
    Tela t(amb);
    // Row 0 is the only account. The row is left in edit, not posted.
    t.digitar(0, "CedenteNome", QString());
    // Gravar must post the open row first. The failed check stops the save before anything is
    // written.
    t.clicar("btnGravar");
    EXPECT_EQ(QStringList{QStringLiteral("Informe o nome do cedente.")}, amb.mensagens());
    EXPECT_TRUE(t.tela.isVisible());
    // The stored cedente name is unchanged.
    EXPECT_EQ("Comercial Andorinha Ltda", s(amb.texto(c, QStringLiteral("CedenteNome"))));
    // "&Incluir" waits until the row is posted or given up.
    EXPECT_FALSE(t.tela.findChild<QPushButton *>(QStringLiteral("btnIncluir"))->isEnabled());
}

// ---- access levels ---------------------------------------------------------------------------

TEST(Configuracoes, NivelUmVeMasNaoAltera)
{
    // Access level 1 can list accounts but, as the expectations below show, neither post nor save
    // changes.
    AmbienteConfig amb({.nivel = 1});
    const qint64 a = amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
    amb.conta(QStringLiteral("Itaú"), 341, QStringLiteral("4444"));
    Tela t(amb);
    // Both accounts are listed at level 1.
    EXPECT_EQ(2, t.grade->model()->rowCount());
    const int linha = t.linhaDe(QStringLiteral("Bradesco"));
    t.digitar(linha, "CedenteConta", QStringLiteral("9999"));
    t.irPara(1 - linha);
    // The refusal comes when the row is left, just as a validation failure does.
    EXPECT_EQ(QStringList{QStringLiteral("Seu nível de acesso não permite alterar informações.")}, amb.mensagens());
    // The refused row shows its stored values again.
    EXPECT_EQ("3333", s(t.celula(linha, "CedenteConta")));

    // Clears the recorded messages, so the next check sees only the Gravar attempt.
    amb.interacao.limpar();
    t.digitar(linha, "CedenteConta", QStringLiteral("9999"));
    t.clicar("btnGravar");
    EXPECT_EQ(QStringList{QStringLiteral("Seu nível de acesso não permite alterar informações.")}, amb.mensagens());
    // The table keeps the stored account number, and the dialog stays open.
    EXPECT_EQ("3333", s(amb.texto(a, QStringLiteral("CedenteConta"))));
    EXPECT_TRUE(t.tela.isVisible());
}

// ---- cached edits ----------------------------------------------------------------------------

// Two accounts on screen, Bradesco's account already typed over ("3334") and the cursor on
// Itaú's row: the start of the tests of saving cached edits.
struct DuasContasEditando {
    // Members are built in declaration order: the environment, both accounts, the screen over
    // them, and then the two row lookups, which need the screen.
    AmbienteConfig amb{{.nivel = 2}};
    qint64 a = amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
    qint64 b = amb.conta(QStringLiteral("Itaú"), 341, QStringLiteral("4444"));
    Tela t{amb};
    int la = t.linhaDe(QStringLiteral("Bradesco"));
    int lb = t.linhaDe(QStringLiteral("Itaú"));
    DuasContasEditando()
    {
        // Runs after every member is built. Leaving Bradesco's row posts "3334" into the cache
        // without writing it.
        t.digitar(la, "CedenteConta", QStringLiteral("3334"));
        t.irPara(lb);
    }
};

TEST(Configuracoes, EdicoesChegamATabBancoSoAoGravar)
{
    DuasContasEditando e;
    // Binds references to the members in declaration order, so `t` is the fixture's screen and not
    // a copy.
    auto &[amb, a, b, t, la, lb] = e;
    t.digitar(lb, "Carteira", QStringLiteral("112"));
    t.irPara(la);
    EXPECT_EQ(QStringList{}, amb.mensagens());
    EXPECT_EQ("3333", s(amb.texto(a, QStringLiteral("CedenteConta"))));
    // Before Gravar, the table still holds the stored values, "3333" and "09", although both rows
    // are posted in the cache.
    EXPECT_EQ("09", s(amb.texto(b, QStringLiteral("Carteira"))));

    t.clicar("btnGravar");
    EXPECT_EQ(QStringList{QStringLiteral("As informações foram gravadas.")}, amb.mensagens());
    EXPECT_EQ("3334", s(amb.texto(a, QStringLiteral("CedenteConta"))));
    EXPECT_EQ("112", s(amb.texto(b, QStringLiteral("Carteira"))));
    // Untouched columns keep what they held.
    EXPECT_EQ("000001", s(amb.texto(a, QStringLiteral("Inicial"))));
    // Saving does not fill the untouched Inativo column, which the test expects to still be null.
    EXPECT_TRUE(amb.valor(a, QStringLiteral("Inativo")).isNull());
    // A successful Gravar closes the dialog.
    EXPECT_FALSE(t.tela.isVisible());
}

TEST(Configuracoes, FecharSemGravarDescartaAsEdicoes)
{
    AmbienteConfig amb({.nivel = 2});
    const qint64 a = amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
    amb.conta(QStringLiteral("Itaú"), 341, QStringLiteral("4444"));
    {
        Tela t(amb);
        const int la = t.linhaDe(QStringLiteral("Bradesco"));
        t.digitar(la, "CedenteConta", QStringLiteral("3334"));
        t.irPara(1 - la);
        // Scripts the answer to the next question. No means discard.
        amb.interacao.responder(Resposta::Nao);
        t.clicar("btnSair");
        ASSERT_EQ(1, amb.interacao.mensagens().size());
        EXPECT_EQ("Deseja gravar as informações digitadas?", s(amb.interacao.mensagens()[0].texto));
        EXPECT_EQ("Gravar", s(amb.interacao.mensagens()[0].titulo));
        // The question is asked with Yes as the preselected button, even though the script answers
        // No.
        EXPECT_EQ(Resposta::Sim, amb.interacao.mensagens()[0].padrao);   // Yes preselected
        EXPECT_FALSE(t.tela.isVisible());
        EXPECT_EQ("3333", s(amb.texto(a, QStringLiteral("CedenteConta"))));

        // Shown again: the stored rows, nothing left of the dropped edit.
        amb.interacao.limpar();
        // The same dialog object is shown again. The edit dropped on close is not in its cells.
        t.tela.show();
        EXPECT_EQ("3333", s(t.celula(t.linhaDe(QStringLiteral("Bradesco")), "CedenteConta")));
        // With no changes, Sair closes without asking anything.
        t.clicar("btnSair");
        EXPECT_EQ(QStringList{}, amb.mensagens());
    }
}

TEST(Configuracoes, FecharRespondendoSimGrava)
{
    AmbienteConfig amb({.nivel = 2});
    const qint64 a = amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
    Tela t(amb);
    // The row is never left, so the edit is only in the open cell row and not posted.
    t.digitar(0, "Local", QStringLiteral("Pagável em qualquer banco"));
    // The row is still in edit: leaving asks all the same, and Yes posts and saves it.
    amb.interacao.responder(Resposta::Sim);
    // Here the grid is not given focus, unlike `EscNaGradeDesisteDaLinhaEmEdicao`, so Esc goes to
    // closing the screen rather than dropping the row.
    t.tela.reject();   // Esc
    EXPECT_EQ((QStringList{QStringLiteral("Deseja gravar as informações digitadas?"),
                           QStringLiteral("As informações foram gravadas.")}),
              amb.mensagens());
    EXPECT_EQ("Pagável em qualquer banco", s(amb.texto(a, QStringLiteral("Local"))));
    EXPECT_FALSE(t.tela.isVisible());
}

TEST(Configuracoes, TextoComAspasESqlGravadoEMostradoComoDigitado)
{
    AmbienteConfig amb({.nivel = 2});
    const qint64 a = amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
    // The quotes, semicolon and comment marks must reach the table as plain text.
    const QString nome = QStringLiteral("D'Ávila \"SP\"; drop");
    const QString cedente = QStringLiteral("x'); delete from tabbanco; --");
    {
        // The screen is destroyed at the end of the block, before a fresh one reads the account
        // back.
        Tela t(amb);
        t.digitar(0, "Banco", nome);
        t.digitar(0, "CedenteNome", cedente);
        t.clicar("btnGravar");
    }
    // Still one account: the text deleted nothing.
    EXPECT_EQ(1, amb.contas());
    EXPECT_EQ(s(nome), s(amb.texto(a, QStringLiteral("Banco"))));
    EXPECT_EQ(s(cedente), s(amb.texto(a, QStringLiteral("CedenteNome"))));
    // A new screen loads the rows from the table, so the matching cells show the round trip.
    Tela t(amb);
    EXPECT_EQ(s(nome), s(t.celula(0, "Banco")));
    EXPECT_EQ(s(cedente), s(t.celula(0, "CedenteNome")));
}

TEST(Configuracoes, SoContasAtivasAparecem)
{
    AmbienteConfig amb;
    // The fourth argument sets Inativo. Accounts given -1 and 0 are expected on screen, and the
    // one given 1 is not.
    amb.conta(QStringLiteral("Ativa nula"), 237, QStringLiteral("1"), -1);
    amb.conta(QStringLiteral("Ativa"), 341, QStringLiteral("2"), 0);
    amb.conta(QStringLiteral("Inativa"), 104, QStringLiteral("3"), 1);
    Tela t(amb);
    EXPECT_EQ(2, t.grade->model()->rowCount());
    EXPECT_EQ(-1, t.linhaDe(QStringLiteral("Inativa")));
}

// ---- "&Gravar": the default account and the setting -----------------------------------------

TEST(Configuracoes, SemAlteracaoNadaGravaMasOfereceContaPadrao)
{
    // Level 3 with no edits: the only interaction expected is the default-account question.
    AmbienteConfig amb({.nivel = 3});
    const qint64 a = amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
    Tela t(amb);
    amb.interacao.responder(Resposta::Sim);
    t.clicar("btnGravar");
    // No "gravadas" message follows, since nothing was changed.
    ASSERT_EQ(1, amb.interacao.mensagens().size());
    EXPECT_EQ("Deseja tornar a conta 3333 do banco \"Bradesco\" como padrão para inclusão de novos boletos?",
              s(amb.interacao.mensagens()[0].texto));
    EXPECT_EQ(Resposta::Nao, amb.interacao.mensagens()[0].padrao);   // No preselected
    // A Yes writes the account's id both to the ini's LkBanco and to `ctx.BancoPadrao`.
    EXPECT_EQ(s(QString::number(a)), s(amb.lkBanco()));
    EXPECT_EQ(s(QString::number(a)), s(amb.ctx.BancoPadrao));
    EXPECT_FALSE(t.tela.isVisible());
}

TEST(Configuracoes, ContaPadraoPerguntadaSoAoNivelTresEQuandoDifere)
{
    // `jaPadrao` means LkBanco already names the account, and `pergunta` is whether the question
    // must appear.
    struct Caso {
        int nivel;
        bool jaPadrao;
        bool pergunta;
    };
    // Each case gets a fresh environment. Level 2 is never asked, levels 3 and 5 are asked, and an
    // account that is already the default is not asked.
    for (const Caso c : {Caso{2, false, false}, Caso{3, false, true}, Caso{3, true, false}, Caso{5, false, true}}) {
        AmbienteConfig amb({.nivel = c.nivel});
        const qint64 a = amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
        if (c.jaPadrao)
            amb.ctx.IniQEL->gravarTexto(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco"), QString::number(a));
        Tela t(amb);
        // With No, LkBanco is left as it was: empty, or the preset id.
        t.clicar("btnGravar");   // the script answers No
        // The streamed level names the failing case in gtest's message.
        EXPECT_EQ(c.pergunta ? 1 : 0, amb.mensagens().size()) << "nível " << c.nivel;
        EXPECT_EQ(c.jaPadrao ? s(QString::number(a)) : std::string(), s(amb.lkBanco()));
    }
}

TEST(Configuracoes, GradeVaziaNaoOfereceContaVaziaComoPadrao)
{
    AmbienteConfig amb({.nivel = 3});
    // LkBanco names an account that is not on screen, and with no rows there is no current account
    // to offer.
    amb.ctx.IniQEL->gravarTexto(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco"), QStringLiteral("7"));
    Tela t(amb);
    EXPECT_EQ(0, t.grade->model()->rowCount());
    // Toggling the box is the only change, so Gravar writes settings without a default-account
    // question.
    t.tela.findChild<QCheckBox *>(QStringLiteral("chkApagarArquivo"))->click();
    t.clicar("btnGravar");
    EXPECT_EQ(QStringList{QStringLiteral("As informações foram gravadas.")}, amb.mensagens());
    // The preset LkBanco "7" is left as it was.
    EXPECT_EQ("7", s(amb.lkBanco()));
    EXPECT_TRUE(amb.ctx.IniPrograma->lerLogico(QStringLiteral("Retorno"), QStringLiteral("ApagarArquivoAposLeitura")));
    EXPECT_FALSE(t.tela.isVisible());
}

TEST(Configuracoes, CaixaApagarRetornoLidaEGravada)
{
    AmbienteConfig amb({.nivel = 2});
    amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
    // The stored `true` must be loaded into the box when the screen opens.
    amb.ctx.IniPrograma->gravarLogico(QStringLiteral("Retorno"), QStringLiteral("ApagarArquivoAposLeitura"), true);
    Tela t(amb);
    auto *caixa = t.tela.findChild<QCheckBox *>(QStringLiteral("chkApagarArquivo"));
    EXPECT_TRUE(caixa->isChecked());
    caixa->click();
    t.clicar("btnGravar");
    EXPECT_EQ(QStringList{QStringLiteral("As informações foram gravadas.")}, amb.mensagens());
    // Reading with a default of `true` makes a `false` result prove that `false` was written, not
    // that the key is missing.
    EXPECT_FALSE(amb.ctx.IniPrograma->lerLogico(QStringLiteral("Retorno"), QStringLiteral("ApagarArquivoAposLeitura"), true));
}

TEST(Configuracoes, ContaPadraoComecaSelecionada)
{
    AmbienteConfig amb;
    amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("1"));
    const qint64 b = amb.conta(QStringLiteral("Itaú"), 341, QStringLiteral("2"));
    amb.conta(QStringLiteral("Safra"), 422, QStringLiteral("3"));
    amb.ctx.IniQEL->gravarTexto(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco"), QString::number(b));
    Tela t(amb);
    // The screen opens with the default account's row current, even when that row is not the
    // first.
    EXPECT_EQ(t.linhaDe(QStringLiteral("Itaú")), t.grade->currentIndex().row());
}

// ---- Santander transmission code -------------------------------------------------------------

TEST(Configuracoes, CodigoSantanderPerguntadoEGravadoSemBrancos)
{
    AmbienteConfig amb({.nivel = 2});
    // The fifth argument is the stored transmission code, with surrounding blanks.
    const qint64 a = amb.conta(QStringLiteral("Santander"), 33, QStringLiteral("5555"), -1, QStringLiteral(" ABC1 "));
    Tela t(amb);
    // The scripted text answer for the input prompt, also with blanks.
    amb.interacao.responderTexto(QStringLiteral("  XYZ9  "));
    t.clicar("btnGravar");
    // `chamadas()` records every interaction in order. The prompt comes first, before the
    // "gravadas" message.
    ASSERT_FALSE(amb.interacao.chamadas().isEmpty());
    const auto &entrada = amb.interacao.chamadas()[0];
    EXPECT_EQ(InteracaoRoteirizada::Tipo::Entrada, entrada.tipo);
    EXPECT_EQ("Santander", s(entrada.titulo));
    EXPECT_EQ("Código de transmissão", s(entrada.texto));
    // The prompt is shown the stored code with its blanks removed.
    EXPECT_EQ("ABC1", s(entrada.valorInicial));
    EXPECT_EQ(QStringList{QStringLiteral("As informações foram gravadas.")}, amb.mensagens());
    // The answer is saved trimmed.
    EXPECT_EQ("XYZ9", s(amb.texto(a, QStringLiteral("CedenteCodTrans"))));
}

TEST(Configuracoes, CancelarCodigoSantanderMantemOGravado)
{
    AmbienteConfig amb({.nivel = 2});
    const qint64 a = amb.conta(QStringLiteral("Santander"), 33, QStringLiteral("5555"), -1, QStringLiteral("ABC1"));
    Tela t(amb);
    // `std::nullopt` answers the prompt as if cancelled.
    amb.interacao.responderTexto(std::nullopt);
    t.clicar("btnGravar");
    // A cancel shows no message at all, and the stored code stays as it was.
    EXPECT_EQ(QStringList{}, amb.mensagens());
    EXPECT_EQ("ABC1", s(amb.texto(a, QStringLiteral("CedenteCodTrans"))));
}

TEST(Configuracoes, CodigoSantanderEmTabelaSemAColunaAcrescentaColuna)
{
    // `semCodTrans` builds the table without the CedenteCodTrans column.
    AmbienteConfig amb({.nivel = 2, .semCodTrans = true});
    const qint64 a = amb.conta(QStringLiteral("Santander"), 33, QStringLiteral("5555"));
    Tela t(amb);
    amb.interacao.responderTexto(QStringLiteral("COD77"));
    t.clicar("btnGravar");
    EXPECT_EQ(QStringList{QStringLiteral("As informações foram gravadas.")}, amb.mensagens());
    // Reading the column back shows it was added and filled during the save.
    EXPECT_EQ("COD77", s(amb.texto(a, QStringLiteral("CedenteCodTrans"))));
}

}

namespace {

TEST(Configuracoes, EscNaGradeDesisteDaLinhaEmEdicao)
{
    AmbienteConfig amb({.nivel = 2});
    const qint64 a = amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
    Tela t(amb);
    // The blank cedente leaves the row in edit, and staying on row 0 does not post it.
    t.digitar(0, "CedenteNome", QString());
    t.irPara(0);
    // Esc must reach the grid, so the window is made active and the grid focused. The assertion
    // checks that the focus took.
    QApplication::setActiveWindow(&t.tela);
    t.grade->setFocus();
    ASSERT_TRUE(t.grade->hasFocus());
    // With the grid focused and a row in edit, the first Esc only drops the row's edit and keeps
    // the screen open.
    t.tela.reject();   // Esc
    EXPECT_TRUE(t.tela.isVisible());
    EXPECT_FALSE(t.tela.trabalho().cdsBancos().emEdicao());
    // The cell shows the stored cedente name again.
    EXPECT_EQ("Comercial Andorinha Ltda", s(t.celula(0, "CedenteNome")));
    // A second Esc leaves, with nothing to ask.
    t.tela.reject();
    EXPECT_FALSE(t.tela.isVisible());
    // Nothing is left changed, so there is neither a question nor a message.
    EXPECT_EQ(QStringList{}, amb.mensagens());
    EXPECT_EQ("Comercial Andorinha Ltda", s(amb.texto(a, QStringLiteral("CedenteNome"))));
}

TEST(Configuracoes, SairGravandoLinhaRecusadaFicaNaTela)
{
    AmbienteConfig amb({.nivel = 2});
    amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
    Tela t(amb);
    // The blank bank stays in an unposted row.
    t.digitar(0, "Banco", QString());
    amb.interacao.responder(Resposta::Sim);
    t.clicar("btnSair");
    // Yes tries to post the row before saving. The failed check is shown, and both the screen and
    // the edit stay.
    EXPECT_EQ((QStringList{QStringLiteral("Deseja gravar as informações digitadas?"), QStringLiteral("Informe o nome do banco.")}),
              amb.mensagens());
    EXPECT_TRUE(t.tela.isVisible());
    EXPECT_TRUE(t.tela.trabalho().cdsBancos().emEdicao());
}

// An account removed by another workstation while the screen was open: nothing of the save is
// written (all or nothing), the error is told, and the changes stay on screen to try again.
TEST(Configuracoes, FalhaAoGravarNaoGravaNadaEMantemAsAlteracoes)
{
    DuasContasEditando e;
    auto &[amb, a, b, t, la, lb] = e;
    // Together with the fixture's edit, both accounts are now changed in the cache.
    t.digitar(lb, "CedenteConta", QStringLiteral("4445"));
    t.irPara(la);
    // Deletes the second account straight from the database, bypassing the screen, whose cache
    // still holds the row.
    Consulta apagar(*amb.ctx.BancoDados);
    apagar.adicionar(QStringLiteral("delete from tabbanco where controle=:pC"));
    apagar.setInteiro(QStringLiteral("pC"), b);
    apagar.executar();

    t.clicar("btnGravar");
    ASSERT_EQ(1, amb.mensagens().size());
    // The error names the missing account, and the message is printed if the prefix differs.
    EXPECT_TRUE(amb.mensagens()[0].startsWith(QStringLiteral("Ocorreu um erro: A conta \"Itaú\""))) << s(amb.mensagens()[0]);
    EXPECT_EQ("ERRO", s(amb.interacao.mensagens()[0].titulo));
    // The first account's edit is not written either, even though its row still exists.
    EXPECT_EQ("3333", s(amb.texto(a, QStringLiteral("CedenteConta"))));
    EXPECT_TRUE(t.tela.isVisible());
    EXPECT_TRUE(t.tela.trabalho().alterado());
    // The screen stays marked as changed and keeps the typed value, so Gravar can be pressed
    // again.
    EXPECT_EQ("3334", s(t.celula(la, "CedenteConta")));
}

}
