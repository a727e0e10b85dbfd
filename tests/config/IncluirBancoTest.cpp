// The insert screen: the bank list, the new row's defaults, the checks and the insert itself.
#include "AmbienteConfig.h"
#include "config/ContasBancarias.h"
#include "config/TfrmConfiguracoes.h"
#include "config/TfrmIncluirBanco.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Test helper around one insert screen bound to the environment's context. It finds every widget
// by objectName, so renaming a widget on the screen makes these lookups return null and the test
// crash at the call.
struct Inclusao {
    // Showing happens here, before any test step. The column test checks that CedenteCodTrans
    // already exists right after construction, and the defaults (Inicial, cedente name) are
    // already in the fields.
    explicit Inclusao(AmbienteConfig &a) : amb(a), tela(a.ctx) { tela.show(); }
    QLineEdit *edit(const char *nome) const { return tela.findChild<QLineEdit *>(QLatin1String(nome)); }
    QComboBox *banco() const { return tela.findChild<QComboBox *>(QStringLiteral("cboBanco")); }
    // findText gives -1 for a name not in the list, which leaves the combo with no bank, the same
    // state a fresh screen starts in.
    void escolher(const QString &nome) { banco()->setCurrentIndex(banco()->findText(nome)); }
    // Fixed values kept as text with their leading zeros. Other tests expect "0123" and "98765"
    // back, so changing them here means changing those expectations.
    void preencher()
    {
        edit("edtAgencia")->setText(QStringLiteral("0123"));
        edit("edtAgenciaDV")->setText(QStringLiteral("4"));
        edit("edtConta")->setText(QStringLiteral("98765"));
        edit("edtContaDV")->setText(QStringLiteral("0"));
        edit("edtCarteira")->setText(QStringLiteral("09"));
        edit("edtLocal")->setText(QStringLiteral("Pagável em qualquer banco até o vencimento"));
    }
    void gravar() { tela.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click(); }
    // The Controle the screen reports for the row it inserted. toLongLong turns empty or
    // non-numeric text into 0, which matches no account.
    qint64 inserida() const { return tela.controleInserido().toLongLong(); }

    // Held by reference: the environment must outlive this helper and its screen.
    AmbienteConfig &amb;
    TfrmIncluirBanco tela;
};

// The list order is fixed and the combo is not editable. The number field is read-only, so the
// number only comes from picking a bank, always with three digits (1 shown as "001").
TEST(IncluirBanco, NoveBancosNaOrdemComONumeroEmTresDigitos)
{
    AmbienteConfig amb;
    Inclusao t(amb);
    const QStringList esperados{QStringLiteral("Banco do Brasil"), QStringLiteral("Santander"), QStringLiteral("Cecred"),
                                QStringLiteral("Caixa Econômica"), QStringLiteral("Bradesco"), QStringLiteral("Itaú"),
                                QStringLiteral("HSBC"), QStringLiteral("Safra"), QStringLiteral("BANCOOB")};
    QStringList nomes;
    for (int i = 0; i < t.banco()->count(); ++i)
        nomes << t.banco()->itemText(i);
    EXPECT_EQ(esperados, nomes);
    EXPECT_FALSE(t.banco()->isEditable());
    EXPECT_TRUE(t.edit("edtNumero")->isReadOnly());

    const QList<QPair<QString, QString>> numeros{{QStringLiteral("Banco do Brasil"), QStringLiteral("001")},
                                                 {QStringLiteral("Santander"), QStringLiteral("033")},
                                                 {QStringLiteral("Cecred"), QStringLiteral("085")},
                                                 {QStringLiteral("Caixa Econômica"), QStringLiteral("104")},
                                                 {QStringLiteral("BANCOOB"), QStringLiteral("756")}};
    // Only five of the nine banks are traced here; each failure is tagged with the bank name.
    for (const auto &[nome, numero] : numeros) {
        t.escolher(nome);
        EXPECT_EQ(s(numero), s(t.edit("edtNumero")->text())) << s(nome);
    }
}

// A new screen starts with no bank (index -1, empty number), Inicial "000001" and the cedente name
// taken from the context. With multiLoja the cedente name is the store name instead.
TEST(IncluirBanco, NovaLinhaComecaComInicialECedente)
{
    {
        AmbienteConfig amb;
        Inclusao t(amb);
        EXPECT_EQ("000001", s(t.edit("edtInicial")->text()));
        EXPECT_EQ("Comercial Andorinha Ltda", s(t.edit("edtCedenteNome")->text()));
        EXPECT_EQ(-1, t.banco()->currentIndex());
        EXPECT_EQ("", s(t.edit("edtNumero")->text()));
    }
    {
        AmbienteConfig amb({.multiLoja = true});
        // Set before the helper is built, because the cedente default is read when the screen
        // opens.
        amb.ctx.LojaNome = QStringLiteral("Loja Centro");
        Inclusao t(amb);
        EXPECT_EQ("Loja Centro", s(t.edit("edtCedenteNome")->text()));
    }
}

// Text fields come back exactly as typed. The number shown as "237" is stored as the integer 237,
// SemFormulario is stored as 1, and fields the screen never sets stay NULL.
TEST(IncluirBanco, GravaALinhaComoDigitadaESemFormulario)
{
    AmbienteConfig amb;
    Inclusao t(amb);
    t.escolher(QStringLiteral("Bradesco"));
    t.preencher();
    // Quotes, a semicolon and comment dashes; the test expects this string back from the database
    // character for character.
    const QString cedente = QStringLiteral("O'Neil \"& Cia\"; drop table tabbanco; --");
    t.edit("edtCedenteNome")->setText(cedente);
    t.tela.findChild<QPlainTextEdit *>(QStringLiteral("memInstrucoes"))->setPlainText(QStringLiteral("Não receber após 30 dias\nMulta de 2%"));
    t.gravar();

    EXPECT_EQ(QStringList{QStringLiteral("Dados inseridos com sucesso.")}, amb.mensagens());
    // A successful insert closes the screen.
    EXPECT_FALSE(t.tela.isVisible());
    ASSERT_EQ(1, amb.contas());
    const qint64 c = t.inserida();
    EXPECT_EQ("Bradesco", s(amb.texto(c, QStringLiteral("Banco"))));
    EXPECT_EQ(237, amb.valor(c, QStringLiteral("Numero")).toInt());
    EXPECT_EQ(s(cedente), s(amb.texto(c, QStringLiteral("CedenteNome"))));
    EXPECT_EQ("000001", s(amb.texto(c, QStringLiteral("Inicial"))));
    EXPECT_EQ("0123", s(amb.texto(c, QStringLiteral("CedenteAgencia"))));
    EXPECT_EQ("98765", s(amb.texto(c, QStringLiteral("CedenteConta"))));
    EXPECT_EQ("Não receber após 30 dias\nMulta de 2%", s(amb.texto(c, QStringLiteral("Instrucoes"))));
    EXPECT_EQ(1, amb.valor(c, QStringLiteral("SemFormulario")).toInt());
    // Not set here: empty, and an account with no Inativo is active.
    EXPECT_TRUE(amb.valor(c, QStringLiteral("Inativo")).isNull());
    EXPECT_TRUE(amb.valor(c, QStringLiteral("Convenio")).isNull());
    EXPECT_TRUE(amb.valor(c, QStringLiteral("CedenteCodTrans")).isNull());
}

// Each case starts with one account of the same bank, with the given Inativo value. Even with that
// account marked inactive (1), the question is asked. It defaults to No: No gives "Operação
// cancelada." and keeps one account, while Yes inserts a second one.
TEST(IncluirBanco, SegundaContaDoMesmoBancoPerguntaENaoCancela)
{
    struct Caso {
        // Passed as-is to amb.conta.
        int inativo;   // of the account already there
        int resposta;
        int contasDepois;
    };
    for (const Caso c : {Caso{-1, Resposta::Nao, 1}, Caso{1, Resposta::Nao, 1}, Caso{0, Resposta::Sim, 2}}) {
        AmbienteConfig amb;
        amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("1111"), c.inativo);
        Inclusao t(amb);
        t.escolher(QStringLiteral("Bradesco"));
        t.preencher();
        // Queued before the click, because the question is asked and answered during gravar.
        amb.interacao.responder(c.resposta);
        t.gravar();
        // Guards the [1] index below: the question plus the outcome message.
        ASSERT_GE(amb.interacao.mensagens().size(), 2);
        const auto pergunta = amb.interacao.mensagens()[0];
        EXPECT_EQ("Este banco já foi incluído. Deseja continuar?", s(pergunta.texto));
        EXPECT_EQ(Botoes::SimNao, pergunta.botoes);
        EXPECT_EQ(Resposta::Nao, pergunta.padrao);
        EXPECT_EQ(c.resposta == Resposta::Sim ? "Dados inseridos com sucesso." : "Operação cancelada.",
                  s(amb.interacao.mensagens()[1].texto));
        EXPECT_EQ(c.contasDepois, amb.contas());
        // Refused: the screen stays with what was typed, ready for another try.
        EXPECT_EQ(c.resposta != Resposta::Sim, t.tela.isVisible());
        if (c.resposta != Resposta::Sim) {
            EXPECT_EQ("98765", s(t.edit("edtConta")->text()));
            EXPECT_TRUE(t.tela.findChild<QPushButton *>(QStringLiteral("btnGravar"))->isEnabled());
        }
    }
}

// Each case uses a fresh environment and expects exactly one message. The bank is checked before
// the cedente, and the last two cases bracket the Inicial limit: 11 digits are refused, 10 are
// accepted.
TEST(IncluirBanco, RecusasDeValidarDados)
{
    struct Caso {
        // nullptr skips escolher, so the combo stays at -1.
        const char *banco;   // nullptr: none chosen
        QString cedente;
        QString inicial;
        const char16_t *mensagem;
    };
    const QList<Caso> casos{
        {nullptr, QStringLiteral("X"), QStringLiteral("1"), u"Informe o nome do banco."},
        {"Itaú", QString(), QStringLiteral("1"), u"Informe o nome do cedente."},
        {"Banco do Brasil", QStringLiteral("X"), QStringLiteral("12345678901"),
         u"O número inicial para o Banco do Brasil não pode ser maior que 10 dígitos (não é necessário incluir o "
         u"número do convênio neste campo)."},
        {"Banco do Brasil", QStringLiteral("X"), QStringLiteral("1234567890"), u"Dados inseridos com sucesso."},
    };
    for (const Caso &c : casos) {
        AmbienteConfig amb;
        Inclusao t(amb);
        if (c.banco)
            t.escolher(QString::fromUtf8(c.banco));
        // QString() overwrites the cedente default, giving the empty-cedente case.
        t.edit("edtCedenteNome")->setText(c.cedente);
        t.edit("edtInicial")->setText(c.inicial);
        t.gravar();
        EXPECT_EQ(QStringList{QString::fromUtf16(c.mensagem)}, amb.mensagens()) << (c.banco ? c.banco : "(nenhum)");
    }
}

// Saving for bank 033 opens an input prompt titled with the bank name, with an empty initial
// value. Spaces around the answer are trimmed before storing, so "  4455667788  " is stored as
// "4455667788".
TEST(IncluirBanco, SantanderPedeCodigoDeTransmissao)
{
    AmbienteConfig amb;
    Inclusao t(amb);
    t.escolher(QStringLiteral("Santander"));
    t.preencher();
    amb.interacao.responderTexto(QStringLiteral("  4455667788  "));
    t.gravar();
    // value(0) gives a default-constructed call when nothing was asked, so a missing prompt fails
    // on tipo instead of indexing out of range.
    const auto &entrada = amb.interacao.chamadas().value(0);
    EXPECT_EQ(InteracaoRoteirizada::Tipo::Entrada, entrada.tipo);
    EXPECT_EQ("Santander", s(entrada.titulo));
    EXPECT_EQ("Código de transmissão", s(entrada.texto));
    EXPECT_EQ("", s(entrada.valorInicial));
    EXPECT_EQ("4455667788", s(amb.texto(t.inserida(), QStringLiteral("CedenteCodTrans"))));
}

// The table starts without CedenteCodTrans but with one row. Opening the insert screen adds the
// column before anything is inserted; the insert then fills it, and a second opening adds nothing.
TEST(IncluirBanco, TabelaSemCodTransGanhaAColunaAntesDaPrimeiraInclusao)
{
    AmbienteConfig amb({.semCodTrans = true});
    amb.conta(QStringLiteral("Itaú"), 341, QStringLiteral("1"));
    ASSERT_FALSE(amb.ctx.BancoDados->colunas(QStringLiteral("TabBanco")).contains(QStringLiteral("CedenteCodTrans"), Qt::CaseInsensitive));
    Inclusao t(amb);
    EXPECT_TRUE(amb.ctx.BancoDados->colunas(QStringLiteral("TabBanco")).contains(QStringLiteral("CedenteCodTrans"), Qt::CaseInsensitive));
    t.escolher(QStringLiteral("Santander"));
    t.preencher();
    amb.interacao.responderTexto(QStringLiteral("COD1"));
    t.gravar();
    EXPECT_EQ(QStringList{QStringLiteral("Dados inseridos com sucesso.")}, amb.mensagens());
    EXPECT_EQ("COD1", s(amb.texto(t.inserida(), QStringLiteral("CedenteCodTrans"))));
    EXPECT_EQ(2, amb.contas());

    // A second showing finds the column and leaves the table alone.
    const int colunas = amb.ctx.BancoDados->colunas(QStringLiteral("TabBanco")).size();
    Inclusao outra(amb);
    EXPECT_EQ(colunas, amb.ctx.BancoDados->colunas(QStringLiteral("TabBanco")).size());
}

// Cancel closes the screen with no insert and no message.
TEST(IncluirBanco, CancelarNaoIncluiNada)
{
    AmbienteConfig amb;
    Inclusao t(amb);
    t.escolher(QStringLiteral("Safra"));
    t.preencher();
    t.tela.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    EXPECT_FALSE(t.tela.isVisible());
    EXPECT_EQ(0, amb.contas());
    EXPECT_EQ(QStringList{}, amb.mensagens());
}

// From the configuration screen: the new account appears in the grid, and what was posted but
// not saved before "&Incluir" is still there to save.
TEST(IncluirBanco, PelaTelaDeConfiguracoesMantemEdicoesNaoGravadas)
{
    // Level 2 configuration screen. An edit to CedenteConta is posted to cdsBancos but not
    // written. Then "&Incluir" opens the insert screen, which is driven from the callback. The new
    // row shows up in the grid as current, while the pending edit stays unwritten until the
    // configuration screen's own save.
    AmbienteConfig amb({.nivel = 2});
    const qint64 a = amb.conta(QStringLiteral("Bradesco"), 237, QStringLiteral("3333"));
    TfrmConfiguracoes conf(amb.ctx);
    conf.show();
    auto *grade = conf.findChild<QTableView *>(QStringLiteral("dbgBancos"));
    grade->model()->setData(grade->model()->index(0, 6), QStringLiteral("3334"));   // CedenteConta
    ASSERT_TRUE(conf.trabalho().cdsBancos().postar());

    // Registered before the click that opens the screen. It fills only the bank and the account,
    // leaving the other fields at their defaults.
    QuandoAbrirModal([](QWidget *w) {
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("cboBanco"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("Itaú")));
        w->findChild<QLineEdit *>(QStringLiteral("edtConta"))->setText(QStringLiteral("7777"));
        w->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    });
    conf.findChild<QPushButton *>(QStringLiteral("btnIncluir"))->click();

    EXPECT_EQ(QStringList{QStringLiteral("Dados inseridos com sucesso.")}, amb.mensagens());
    EXPECT_EQ(2, grade->model()->rowCount());
    EXPECT_EQ("Itaú", s(grade->model()->index(grade->currentIndex().row(), 0).data().toString()));
    // Still the original value: the insert does not write the posted grid edit.
    EXPECT_EQ("3333", s(amb.texto(a, QStringLiteral("CedenteConta"))));
    EXPECT_TRUE(conf.trabalho().alterado());

    // Clears the recorded calls, so the next check sees only the save's message.
    amb.interacao.limpar();
    conf.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    EXPECT_EQ(QStringList{QStringLiteral("As informações foram gravadas.")}, amb.mensagens());
    EXPECT_EQ("3334", s(amb.texto(a, QStringLiteral("CedenteConta"))));
}

}

namespace {
// The bank is chosen and the fields are filled, so the refusal can only come from access level 1.
// Nothing is inserted and the screen stays open.
TEST(IncluirBanco, NivelUmNaoIncluiConta)
{
    AmbienteConfig amb({.nivel = 1});
    Inclusao t(amb);
    t.escolher(QStringLiteral("Bradesco"));
    t.preencher();
    t.gravar();
    EXPECT_EQ(QStringList{QStringLiteral("Seu nível de acesso não permite alterar informações.")}, amb.mensagens());
    EXPECT_EQ(0, amb.contas());
    EXPECT_TRUE(t.tela.isVisible());
}
}

namespace {
// The column takes 20 characters: a longer code is told and asked again, never cut.
TEST(IncluirBanco, CodigoDeTransmissaoLongoDemaisPerguntadoDeNovo)
{
    // Two answers are queued in order. The 21-character one is refused with a message and asked
    // again; the one of exactly 20 characters is stored whole.
    AmbienteConfig amb;
    Inclusao t(amb);
    t.escolher(QStringLiteral("Santander"));
    t.preencher();
    amb.interacao.responderTexto(QStringLiteral("123456789012345678901"));
    amb.interacao.responderTexto(QStringLiteral("12345678901234567890"));
    t.gravar();
    EXPECT_EQ((QStringList{QStringLiteral("O código de transmissão tem no máximo 20 caracteres."),
                           QStringLiteral("Dados inseridos com sucesso.")}),
              amb.mensagens());
    EXPECT_EQ("12345678901234567890", s(amb.texto(t.inserida(), QStringLiteral("CedenteCodTrans"))));
}
}
