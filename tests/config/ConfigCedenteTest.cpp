// The beneficiary screen: reading, the list of problems of one attempt, storing in qel.ini or in
// the store's TabLoja row, leaving with and without changes.
#include "AmbienteConfig.h"
#include "config/Cedente.h"
#include "config/TfrmConfigCedente.h"
#include "app/TabelasPix.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QString GERAL = QStringLiteral("Geral");
// The tests treat this CNPJ as valid; the cases below make it invalid by changing its last digit
// or its length.
const char *CNPJ_VALIDO = "11444777000161";

struct TelaCedente {
    // The screen is shown at once, since the tests check focus, visibility and the dialog closing
    // itself.
    explicit TelaCedente(AmbienteConfig &a) : amb(a), tela(std::make_unique<TfrmConfigCedente>(a.ctx)) { tela->show(); }
    QLineEdit *edit(const char *nome) const { return tela->findChild<QLineEdit *>(QLatin1String(nome)); }
    QComboBox *uf() const { return tela->findChild<QComboBox *>(QStringLiteral("cboxUF")); }
    void clicar(const char *nome) { tela->findChild<QPushButton *>(QLatin1String(nome))->click(); }
    // Typing replaces the field's text the way the keyboard does (validators apply).
    void digitar(QWidget *w, const QString &texto)
    {
        // Selecting all, deleting and inserting goes through the line edit's validator, unlike
        // setText. A refused text therefore leaves the field empty, as the tests then expect.
        auto *e = qobject_cast<QLineEdit *>(w);
        if (!e)
            e = qobject_cast<QComboBox *>(w)->lineEdit();
        e->selectAll();
        e->del();
        e->insert(texto);
    }
    void preencherValido()
    {
        digitar(edit("edtCNPJ"), QLatin1String(CNPJ_VALIDO));
        digitar(edit("edtRazaoSocial"), QStringLiteral("Comercial Andorinha Ltda"));
        digitar(edit("edtLogradouro"), QStringLiteral("Rua das Flores"));
        digitar(edit("edtNumero"), QStringLiteral("100"));
        digitar(edit("edtBairro"), QStringLiteral("Centro"));
        digitar(edit("edtMunicipio"), QStringLiteral("Campinas"));
        // The state is typed in lower case; the screen turns it into capitals.
        digitar(uf(), QStringLiteral("sp"));
        digitar(edit("edtCEP"), QStringLiteral("13010100"));
    }

    AmbienteConfig &amb;
    std::unique_ptr<TfrmConfigCedente> tela;
};

void gravarIni(AmbienteConfig &amb, const QList<QPair<const char *, QString>> &chaves)
{
    for (const auto &[chave, valor] : chaves)
        amb.ctx.IniQEL->gravarTexto(GERAL, QLatin1String(chave), valor);
}

QString ini(AmbienteConfig &amb, const char *chave)
{
    return amb.ctx.IniQEL->lerTexto(GERAL, QLatin1String(chave));
}

// ---- the problems of one attempt, all in one message, in order --------------------------------

struct CasoProblemas {
    const char *nome;
    DadosCedente dados;
    bool temTabReq;
    QStringList problemas;
};

// Makes GoogleTest name a case by its nome in failure messages instead of printing the struct's
// bytes.
void PrintTo(const CasoProblemas &c, std::ostream *os) { *os << c.nome; }

class ProblemasDoCedente : public ::testing::TestWithParam<CasoProblemas> {};

TEST_P(ProblemasDoCedente, NaOrdem)
{
    DadosCedente d = GetParam().dados;
    EXPECT_EQ(GetParam().problemas, ProblemasCedente(d, GetParam().temTabReq));
}

// The reference beneficiary with no problems. Número and complemento are left empty, so the Valido
// case also shows that neither is required.
DadosCedente valido()
{
    return {QString::fromLatin1(CNPJ_VALIDO), QStringLiteral("ACME"), QStringLiteral("Rua A"), QString(), QString(),
            QStringLiteral("Centro"), QStringLiteral("Campinas"), QStringLiteral("SP"), QStringLiteral("13010100")};
}

DadosCedente com(std::function<void(DadosCedente &)> mudar)
{
    DadosCedente d = valido();
    mudar(d);
    return d;
}

// Each case starts from valido() and changes only what its name says; problemas is the exact list,
// in order, that one check returns. ReservadoComTabReq shows the reserved CNPJs pass when
// temTabReq is true. CepComTraco shows that eight digits with a hyphen are accepted, and
// CepSoTraco that a lone hyphen counts as not informed.
INSTANTIATE_TEST_SUITE_P(
    Casos, ProblemasDoCedente,
    ::testing::Values(
        CasoProblemas{"Valido", valido(), false, {}},
        CasoProblemas{"TudoVazio", DadosCedente{}, false,
                      {QStringLiteral("- CNPJ não informado"), QStringLiteral("- Razão social do cedente não informada"),
                       QStringLiteral("- Endereço do cedente não informado"),
                       QStringLiteral("- Bairro do cedente não informado"),
                       QStringLiteral("- Município do cedente não informado"),
                       QStringLiteral("- CEP do cedente não informado"),
                       QStringLiteral("- Estado do cedente não informado")}},
        CasoProblemas{"DigitoErrado", com([](DadosCedente &d) { d.cnpj = QStringLiteral("11444777000162"); }), false,
                      {QStringLiteral("- CNPJ inválido")}},
        CasoProblemas{"Alfanumerico", com([](DadosCedente &d) { d.cnpj = QStringLiteral("12ABC34501DE35"); }), false, {}},
        CasoProblemas{"AlfanumericoDigitoErrado", com([](DadosCedente &d) { d.cnpj = QStringLiteral("12ABC34501DE36"); }),
                      false, {QStringLiteral("- CNPJ inválido")}},
        CasoProblemas{"CnpjCurto", com([](DadosCedente &d) { d.cnpj = QStringLiteral("1144477700016"); }), false,
                      {QStringLiteral("- CNPJ inválido")}},
        CasoProblemas{"CnpjZeros", com([](DadosCedente &d) { d.cnpj = QStringLiteral("00000000000000"); }), false,
                      {QStringLiteral("- CNPJ inválido")}},
        CasoProblemas{"Reservado1", com([](DadosCedente &d) { d.cnpj = QLatin1String(CNPJS_RESERVADOS[0]); }), false,
                      {QStringLiteral("- O CNPJ digitado não pode ser utilizado como cedente.")}},
        CasoProblemas{"Reservado2ComOutros",
                      com([](DadosCedente &d) {
                          // A reserved CNPJ is listed first among the problems. A state of one
                          // letter counts as invalid rather than missing.
                          d.cnpj = QLatin1String(CNPJS_RESERVADOS[1]);
                          d.cidade.clear();
                          d.estado = QStringLiteral("S");
                      }),
                      false,
                      {QStringLiteral("- O CNPJ digitado não pode ser utilizado como cedente."),
                       QStringLiteral("- Município do cedente não informado"),
                       QStringLiteral("- Estado do cedente inválido")}},
        CasoProblemas{"ReservadoComTabReq", com([](DadosCedente &d) { d.cnpj = QLatin1String(CNPJS_RESERVADOS[0]); }),
                      true, {}},
        CasoProblemas{"Cep7", com([](DadosCedente &d) { d.cep = QStringLiteral("1301010"); }), false,
                      {QStringLiteral("- CEP do cedente inválido")}},
        CasoProblemas{"CepComTraco", com([](DadosCedente &d) { d.cep = QStringLiteral("13010-100"); }), false, {}},
        CasoProblemas{"CepSoTraco", com([](DadosCedente &d) { d.cep = QStringLiteral("-"); }), false,
                      {QStringLiteral("- CEP do cedente não informado")}},
        CasoProblemas{"Estado3", com([](DadosCedente &d) { d.estado = QStringLiteral("SPX"); }), false,
                      {QStringLiteral("- Estado do cedente inválido")}}),
    [](const ::testing::TestParamInfo<CasoProblemas> &i) { return std::string(i.param.nome); });

TEST(CnpjsReservados, SaoCnpjsValidosEDiferentes)
{
    // With temTabReq set, each reserved CNPJ must pass every other check, so each is itself a
    // well-formed CNPJ; the last check requires the two to differ.
    for (const char *c : CNPJS_RESERVADOS) {
        DadosCedente d = valido();
        d.cnpj = QLatin1String(c);
        EXPECT_EQ(QStringList{}, ProblemasCedente(d, true)) << c;
    }
    EXPECT_STRNE(CNPJS_RESERVADOS[0], CNPJS_RESERVADOS[1]);
}

// ---- the screen, single store (qel.ini) ------------------------------------------------------

TEST(ConfigCedente, MostraOQelIniEOFocoVaiAoPrimeiroVazio)
{
    AmbienteConfig amb;
    // The ini holds a formatted CNPJ and CEP and a razão social with spaces around it; the screen
    // shows digits only and trimmed text.
    gravarIni(amb, {{"CNPJ", QStringLiteral("11.444.777/0001-61")},
                    {"RazaoSocial", QStringLiteral("  Comercial Andorinha Ltda  ")},
                    {"Logradouro", QStringLiteral("Rua das Flores")},
                    {"CEP", QStringLiteral("13010-100")},
                    {"Estado", QStringLiteral("SP")}});
    TelaCedente t(amb);
    EXPECT_EQ("Configurar Cedente", s(t.tela->windowTitle()));
    EXPECT_EQ(CNPJ_VALIDO, s(t.edit("edtCNPJ")->text()));
    EXPECT_EQ("Comercial Andorinha Ltda", s(t.edit("edtRazaoSocial")->text()));
    EXPECT_EQ("13010100", s(t.edit("edtCEP")->text()));
    EXPECT_EQ("SP", s(t.uf()->currentText()));
    // CNPJ, Razão Social, Endereço, CEP filled: Município is the first empty one in focus order.
    EXPECT_EQ(t.edit("edtMunicipio"), t.tela->focusWidget());
    // Loading the stored values does not count as a change, so leaving would not ask about
    // discarding.
    EXPECT_FALSE(t.tela->alterado());
}

TEST(ConfigCedente, TudoPreenchidoFocoEmSair)
{
    AmbienteConfig amb;
    // With every field filled there is no empty field to take the focus, and it goes to btnSair.
    gravarIni(amb, {{"CNPJ", QLatin1String(CNPJ_VALIDO)}, {"RazaoSocial", QStringLiteral("A")},
                    {"Logradouro", QStringLiteral("B")}, {"Numero", QStringLiteral("1")},
                    {"Complemento", QStringLiteral("C")}, {"Bairro", QStringLiteral("D")},
                    {"Cidade", QStringLiteral("E")}, {"Estado", QStringLiteral("SP")},
                    {"CEP", QStringLiteral("13010100")}});
    TelaCedente t(amb);
    EXPECT_EQ(t.tela->findChild<QPushButton *>(QStringLiteral("btnSair")), t.tela->focusWidget());
}

TEST(ConfigCedente, SairSemTocarNadaNaoPerguntaNemGrava)
{
    AmbienteConfig amb;
    // The ini's bytes are read before the screen opens, so the comparison below shows leaving
    // wrote nothing at all, not even unchanged values.
    const QByteArray antes = [&] {
        QFile f(amb.ctx.IniQEL->caminho());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    TelaCedente t(amb);
    t.clicar("btnSair");
    EXPECT_FALSE(t.tela->isVisible());
    EXPECT_EQ(QStringList{}, amb.mensagens());
    QFile f(amb.ctx.IniQEL->caminho());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(antes, f.readAll());
}

TEST(ConfigCedente, TodosOsProblemasNumaMensagemETelaFicaAberta)
{
    AmbienteConfig amb;
    // The razão social written by AmbienteConfig is emptied, so it shows up among the problems.
    amb.ctx.IniQEL->gravarTexto(GERAL, QStringLiteral("RazaoSocial"), QString());
    TelaCedente t(amb);
    t.digitar(t.edit("edtCNPJ"), QStringLiteral("11444777000162"));
    t.digitar(t.edit("edtCEP"), QStringLiteral("1301010"));
    // Three spaces count as an address not informed.
    t.digitar(t.edit("edtLogradouro"), QStringLiteral("   "));
    t.clicar("btnSalvar");
    // Every problem comes in one message box, in the same order as ProblemasCedente. The screen
    // stays open with the typed text kept.
    EXPECT_EQ(QStringList{QStringLiteral("As seguintes configurações estão incorretas:\n\n"
                                         "- CNPJ inválido\n"
                                         "- Razão social do cedente não informada\n"
                                         "- Endereço do cedente não informado\n"
                                         "- Bairro do cedente não informado\n"
                                         "- Município do cedente não informado\n"
                                         "- CEP do cedente inválido\n"
                                         "- Estado do cedente não informado")},
              amb.mensagens());
    EXPECT_TRUE(t.tela->isVisible());
    EXPECT_EQ("11444777000162", s(t.edit("edtCNPJ")->text()));
    // Nothing reaches qel.ini while any problem remains.
    EXPECT_EQ("", s(ini(amb, "CNPJ")));
}

TEST(ConfigCedente, GravaNoQelIniSemBrancosEstadoEmMaiusculas)
{
    AmbienteConfig amb;
    TelaCedente t(amb);
    t.preencherValido();
    // Quotes, a semicolon and an equals sign must come back from qel.ini exactly; only the
    // surrounding spaces are trimmed.
    t.digitar(t.edit("edtRazaoSocial"), QStringLiteral("  Andorinha \"Matriz\"; Ltda = 'SA'  "));
    t.digitar(t.edit("edtBairro"), QStringLiteral(" Centro "));
    EXPECT_EQ("SP", s(t.uf()->currentText()));   // typed in capitals
    t.clicar("btnSalvar");
    EXPECT_EQ(QStringList{QStringLiteral("Configurações do cedente gravadas com sucesso!")}, amb.mensagens());
    EXPECT_FALSE(t.tela->isVisible());
    EXPECT_EQ(CNPJ_VALIDO, s(ini(amb, "CNPJ")));
    EXPECT_EQ("Andorinha \"Matriz\"; Ltda = 'SA'", s(ini(amb, "RazaoSocial")));
    EXPECT_EQ("Rua das Flores", s(ini(amb, "Logradouro")));
    EXPECT_EQ("100", s(ini(amb, "Numero")));
    EXPECT_EQ("", s(ini(amb, "Complemento")));
    EXPECT_EQ("Centro", s(ini(amb, "Bairro")));
    EXPECT_EQ("Campinas", s(ini(amb, "Cidade")));
    EXPECT_EQ("SP", s(ini(amb, "Estado")));
    EXPECT_EQ("13010100", s(ini(amb, "CEP")));

    // Shown again exactly as typed.
    TelaCedente outra(amb);
    // A second screen reading the stored file shows the quoted name unchanged.
    EXPECT_EQ("Andorinha \"Matriz\"; Ltda = 'SA'", s(outra.edit("edtRazaoSocial")->text()));
}

// "Chave Pix": one row per active account; a key of no kind is listed with the other problems
// and nothing is stored; a good one is stored as the DICT writes it.
TEST(ConfigCedente, ChavePixDeCadaConta)
{
    AmbienteConfig amb;
    // Santander and Itaú are active and the third account is inactive; only Itaú starts with a
    // stored key.
    const qint64 santander = amb.conta(QStringLiteral("Santander"), 33, QStringLiteral("13000456"));
    amb.conta(QStringLiteral("Antiga"), 237, QStringLiteral("1"), 1);
    const qint64 itau = amb.conta(QStringLiteral("Itaú"), 341, QStringLiteral("56789"));
    TabelasPix::gravarChaveDaConta(*amb.ctx.BancoDados, itau, QStringLiteral("11444777000161"));
    TelaCedente t(amb);
    t.preencherValido();
    auto *tabela = t.tela->findChild<QTableWidget *>(QStringLiteral("tblChavePix"));
    ASSERT_NE(nullptr, tabela);
    ASSERT_EQ(2, tabela->rowCount());   // the inactive account is not listed
    // Itaú is row 0 although Santander was added first.
    EXPECT_EQ("Itaú", s(tabela->item(0, 0)->text()));
    EXPECT_EQ("11444777000161", s(tabela->item(0, 1)->text()));
    EXPECT_EQ("Santander", s(tabela->item(1, 0)->text()));
    EXPECT_EQ("", s(tabela->item(1, 1)->text()));
    // The bank column cannot be edited; only the key column takes input.
    EXPECT_FALSE(tabela->item(0, 0)->flags() & Qt::ItemIsEditable);
    // When QUITANOR_CAPTURA names a folder, a picture of the screen is saved there.
    if (const QByteArray pasta = qgetenv("QUITANOR_CAPTURA"); !pasta.isEmpty())
        t.tela->grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/cedente-chave-pix.png"));

    // "financeiro" is no kind of key, so saving is refused with that one problem and Santander's
    // key stays empty.
    tabela->item(1, 1)->setText(QStringLiteral("financeiro"));
    t.clicar("btnSalvar");
    EXPECT_EQ(QStringList{QStringLiteral("As seguintes configurações estão incorretas:\n\n"
                                         "- Chave Pix da conta Santander inválida: use um CPF, um CNPJ, um telefone (+55 e o "
                                         "número), um e-mail ou uma chave aleatória")},
              amb.mensagens());
    EXPECT_TRUE(t.tela->isVisible());
    EXPECT_EQ("", s(TabelasPix::chaveDaConta(*amb.ctx.BancoDados, santander)));

    // The recorded messages are cleared so the next check sees only the second save.
    amb.interacao.limpar();
    // The e-mail with spaces and capitals is stored trimmed and in lower case, and emptying Itaú's
    // cell removes its stored key.
    tabela->item(1, 1)->setText(QStringLiteral(" Financeiro@Andorinha.com.br "));
    tabela->item(0, 1)->setText(QString());
    t.clicar("btnSalvar");
    EXPECT_EQ(QStringList{QStringLiteral("Configurações do cedente gravadas com sucesso!")}, amb.mensagens());
    EXPECT_EQ("financeiro@andorinha.com.br", s(TabelasPix::chaveDaConta(*amb.ctx.BancoDados, santander)));
    EXPECT_EQ("", s(TabelasPix::chaveDaConta(*amb.ctx.BancoDados, itau)));
}

TEST(ConfigCedente, CamposSoDigitosNoLimite)
{
    AmbienteConfig amb;
    TelaCedente t(amb);
    // Each refused text leaves the field empty, because digitar cleared it first. Punctuation,
    // fifteen characters and an accented letter are all refused; the fourteen-character CNPJ is
    // taken.
    t.digitar(t.edit("edtCNPJ"), QStringLiteral("11.444"));
    EXPECT_EQ("", s(t.edit("edtCNPJ")->text()));
    t.digitar(t.edit("edtCNPJ"), QStringLiteral("114447770001612"));
    EXPECT_EQ("", s(t.edit("edtCNPJ")->text()));
    t.digitar(t.edit("edtCNPJ"), QStringLiteral("12ÁBC34501DE35"));
    EXPECT_EQ("", s(t.edit("edtCNPJ")->text()));
    t.digitar(t.edit("edtCNPJ"), QLatin1String(CNPJ_VALIDO));
    EXPECT_EQ(CNPJ_VALIDO, s(t.edit("edtCNPJ")->text()));
    // Nine digits are more than a CEP holds, so the field stays empty.
    t.digitar(t.edit("edtCEP"), QStringLiteral("130101001"));
    EXPECT_EQ("", s(t.edit("edtCEP")->text()));
    // The UF list has 27 entries, AC first and TO last.
    EXPECT_EQ(27, t.uf()->count());
    EXPECT_EQ("AC", s(t.uf()->itemText(0)));
    EXPECT_EQ("TO", s(t.uf()->itemText(26)));
}

// An alphanumeric CNPJ is typed in any case, shown and stored in upper case; a wrong check digit
// is refused with the screen's message and nothing is stored.
TEST(ConfigCedente, CNPJAlfanumerico)
{
    AmbienteConfig amb;
    TelaCedente t(amb);
    t.preencherValido();
    // Lower-case letters become capitals as they are typed; this CNPJ is the
    // AlfanumericoDigitoErrado one, so saving is refused.
    t.digitar(t.edit("edtCNPJ"), QStringLiteral("12abc34501de36"));
    EXPECT_EQ("12ABC34501DE36", s(t.edit("edtCNPJ")->text()));
    t.clicar("btnSalvar");
    EXPECT_EQ(QStringList{MensagemProblemasCedente({QStringLiteral("- CNPJ inválido")})}, amb.mensagens());
    EXPECT_TRUE(t.tela->isVisible());
    EXPECT_EQ("", s(ini(amb, "CNPJ")));

    // The same CNPJ ending in 5, the Alfanumerico case, saves and is shown back in capitals.
    t.digitar(t.edit("edtCNPJ"), QStringLiteral("12abc34501de35"));
    t.clicar("btnSalvar");
    EXPECT_EQ(QStringLiteral("Configurações do cedente gravadas com sucesso!"), amb.mensagens().last());
    EXPECT_FALSE(t.tela->isVisible());
    EXPECT_EQ("12ABC34501DE35", s(ini(amb, "CNPJ")));
    TelaCedente outra(amb);
    EXPECT_EQ("12ABC34501DE35", s(outra.edit("edtCNPJ")->text()));
}

TEST(ConfigCedente, SairComAlteracoes)
{
    struct Caso {
        int resposta;
        bool grava;
    };
    // Answering Sim to the discard question closes without storing, and Nao stores before closing.
    // Either way the screen closes and the question's default answer is Nao.
    for (const Caso c : {Caso{Resposta::Sim, false}, Caso{Resposta::Nao, true}}) {
        AmbienteConfig amb;
        TelaCedente t(amb);
        t.preencherValido();
        amb.interacao.responder(c.resposta);
        // The question is asked because preencherValido changed the fields.
        t.tela->reject();   // Esc presses "Sair"
        ASSERT_GE(amb.interacao.mensagens().size(), 1);
        EXPECT_EQ("Deseja descartar as alterações efetuadas?", s(amb.interacao.mensagens()[0].texto));
        EXPECT_EQ(Resposta::Nao, amb.interacao.mensagens()[0].padrao);
        EXPECT_FALSE(t.tela->isVisible());
        EXPECT_EQ(c.grava ? CNPJ_VALIDO : "", s(ini(amb, "CNPJ")));
    }
}

TEST(ConfigCedente, EnterPassaAoProximoCampo)
{
    AmbienteConfig amb;
    TelaCedente t(amb);
    t.edit("edtCNPJ")->setFocus();
    // Return in a field moves the focus to the next field instead of accepting the dialog, which
    // stays open.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(t.edit("edtCNPJ"), &enter);
    EXPECT_EQ(t.edit("edtRazaoSocial"), t.tela->focusWidget());
    EXPECT_TRUE(t.tela->isVisible());
}

// ---- several stores (TabLoja) ----------------------------------------------------------------

struct Loja {
    // Inserts a TabLoja row with a formatted CNPJ and CEP and makes it the context's store
    // (Controle 2 unless given).
    explicit Loja(AmbienteConfig &amb, int id = 2)
    {
        Consulta q(*amb.ctx.BancoDados);
        q.adicionar(QStringLiteral("insert into tabloja (Controle, Nome, CNPJ, RazaoSocial, CEP, Logradouro, Numero, Bairro, "
                                   "Cidade, Estado) values (:pId, 'Loja Centro', '11.444.777/0001-61', 'Andorinha Centro', "
                                   "'13010-100', 'Rua A', '10', 'Centro', 'Campinas', 'SP')"));
        q.setInteiro(QStringLiteral("pId"), id);
        q.executar();
        amb.ctx.LojaId = id;
        amb.ctx.LojaNome = QStringLiteral("Loja Centro");
    }
};

QString coluna(AmbienteConfig &amb, const char *nome)
{
    Consulta q(*amb.ctx.BancoDados);
    q.adicionar(QStringLiteral("select * from tabloja where controle=:pId"));
    q.setInteiro(QStringLiteral("pId"), amb.ctx.LojaId);
    q.abrir();
    // A missing row reads as "<sem loja>", which no expected value equals.
    return q.fim() ? QStringLiteral("<sem loja>") : q.campo(QLatin1String(nome)).paraTexto();
}

TEST(ConfigCedenteMultiLoja, MostraEGravaALinhaDaLoja)
{
    AmbienteConfig amb({.multiLoja = true});
    Loja loja(amb);
    TelaCedente t(amb);
    // With several stores the title names the store, and the fields come from its TabLoja row,
    // with CNPJ and CEP shown as digits.
    EXPECT_EQ("Configurar Cedente - Loja: Loja Centro", s(t.tela->windowTitle()));
    EXPECT_EQ(CNPJ_VALIDO, s(t.edit("edtCNPJ")->text()));
    EXPECT_EQ("Andorinha Centro", s(t.edit("edtRazaoSocial")->text()));
    // A name holding a quote, a semicolon and an SQL comment must be stored in the row exactly,
    // and the row must still be there to read.
    const QString nome = QStringLiteral("Andorinha'); delete from tabloja; --");
    t.digitar(t.edit("edtRazaoSocial"), nome);
    t.digitar(t.edit("edtComplemento"), QStringLiteral("Sala 2"));
    t.digitar(t.uf(), QStringLiteral("mg"));
    t.clicar("btnSalvar");
    EXPECT_EQ(QStringList{QStringLiteral("Configurações do cedente gravadas com sucesso!")}, amb.mensagens());
    EXPECT_EQ(s(nome), s(coluna(amb, "RazaoSocial")));
    EXPECT_EQ(CNPJ_VALIDO, s(coluna(amb, "CNPJ")));
    EXPECT_EQ("13010100", s(coluna(amb, "CEP")));
    EXPECT_EQ("Sala 2", s(coluna(amb, "Complemento")));
    EXPECT_EQ("MG", s(coluna(amb, "Estado")));
    // qel.ini is not the store's place.
    EXPECT_EQ("", s(ini(amb, "CNPJ")));
}

TEST(ConfigCedenteMultiLoja, LojaQueSumiuNaoGrava)
{
    AmbienteConfig amb({.multiLoja = true});
    Loja loja(amb);
    TelaCedente t(amb);
    t.digitar(t.edit("edtBairro"), QStringLiteral("Cambuí"));
    // The store's row is deleted while the screen is open. Saving then reports that nothing was
    // stored and still closes the screen.
    Consulta apagar(*amb.ctx.BancoDados);
    apagar.adicionar(QStringLiteral("delete from tabloja"));
    apagar.executar();
    t.clicar("btnSalvar");
    EXPECT_EQ(QStringList{QStringLiteral("ERRO! As configurações do cedente NÃO foram gravadas.")}, amb.mensagens());
    EXPECT_FALSE(t.tela->isVisible());
}

TEST(ConfigCedenteMultiLoja, LojaInexistenteAoAbrir)
{
    AmbienteConfig amb({.multiLoja = true});
    // No TabLoja row has Controle 9, so opening reports an error and leaves the fields empty.
    amb.ctx.LojaId = 9;
    TelaCedente t(amb);
    ASSERT_EQ(1, amb.interacao.mensagens().size());
    EXPECT_EQ("Não foram localizadas as informações do cedente em TabLoja.db", s(amb.interacao.mensagens()[0].texto));
    EXPECT_EQ("ERRO", s(amb.interacao.mensagens()[0].titulo));
    EXPECT_EQ("", s(t.edit("edtCNPJ")->text()));
}

}
