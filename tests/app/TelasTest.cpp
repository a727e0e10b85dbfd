// The real screens offscreen: the main screen with start-up and login, the login screen's
// controls, control locking, the text window and the plain account choice.
#include "AmbienteApp.h"
#include "../comum/PastaDemo.h"
#include "app/EstadoControles.h"
#include "app/SelecaoBanco.h"
#include "app/Telas.h"
#include "app/TfrmInicial.h"
#include "app/TfrmLogin.h"
#include "app/TfrmMostraTexto.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <functional>

namespace {
// Runs events until the condition holds or the time is up.
bool esperar(const std::function<bool()> &condicao, int ms = 20000)
{
    // The clock starts before the first check, so a condition that already holds returns true at
    // once without running any events; on timeout it returns false and leaves the assertion and
    // its message to the caller.
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        // Each pass runs at most 20 ms of events, so the condition is checked again about every 20
        // ms. QuandoAbrir's timer fires here, or inside the event loop of a modal dialog that
        // these events start.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Types the text into the widget key by key, as a user does.
void digitar(QWidget *w, const QString &texto)
{
    // Each character goes as a press and a release with key code 0 and the character as the
    // event's text. sendEvent delivers them at once, so the widget already holds the text when
    // this returns, and a maximum length cuts it as it would on real typing.
    for (QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
}

// Only a press is sent: the screens here act on the press of Return, Escape and F10.
void tecla(QWidget *w, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// Calls `acao` with the modal dialog of type T as soon as one shows (once).
template <class T>
class QuandoAbrir {
public:
    // The 20 ms timer polls the application's active modal widget. qobject_cast skips any modal
    // widget that is not a T, and a T that is not yet visible is checked again on the next tick.
    explicit QuandoAbrir(std::function<void(T *)> acao) : m_acao(std::move(acao))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget()); d && d->isVisible()) {
                // The timer is stopped before acao runs, so acao is called only once, even when it
                // clicks buttons that start nested event loops in which the timer could fire
                // again.
                m_timer.stop();
                m_vista = true;
                m_acao(d);
            }
        });
        m_timer.start(20);
    }
    bool vista() const { return m_vista; }

private:
    QTimer m_timer;
    std::function<void(T *)> m_acao;
    // Set once acao has been called, so a test can tell a dialog that never showed from one whose
    // checks passed.
    bool m_vista = false;
};

// The buttons are in the order of the captions the first test lists, so index i pairs each button
// with its caption.
QList<QPushButton *> botoes(TfrmInicial &f)
{
    return {f.btnGerar, f.btnRetorno, f.btnListagem, f.btnEnviar, f.btnConfiguracoes, f.btnEncerrar};
}
}

TEST(TelaInicial, InicioLoginEBotoesLiberados)
{
    AmbienteApp a;
    // A demo folder with 20 titles. Its path is given with a trailing slash, and PastaDados is
    // later expected to keep it that way.
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 20});
    a.ctx.telas = telasPadrao();
    QStringList abertas;
    // Opening the configuration screen only records its name, so the click below opens no window.
    // The other screens, the login among them, stay as telasPadrao gives them.
    a.ctx.telas.configuracoes.abrir = [&](Contexto &, QWidget *) { abertas.append(QStringLiteral("Configurações")); };
    TfrmInicial frm(a.ctx, a.entrada(demo.pasta() + u'/'));
    EXPECT_EQ(QStringLiteral("Gestão de cobrança"), frm.windowTitle());
    const QStringList legendas{QStringLiteral("&Gerar arquivo remessa para transmitir ao banco"),
                               QStringLiteral("&Processar arquivo retorno recebido do banco"),
                               QStringLiteral("&Listagem de boletos registrados"),
                               QStringLiteral("Enviar boletos por e-mail"), QStringLiteral("&Configurações"),
                               QStringLiteral("&Encerrar")};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(legendas[i], botoes(frm)[i]->text());
        EXPECT_FALSE(botoes(frm)[i]->isEnabled()) << "locked until the login";
    }

    // Both start at the value that fails their check, so a login dialog that never ran cannot pass
    // them.
    bool okAntes = true, okDepois = false;
    QString senhaDigitada;
    QuandoAbrir<TfrmLogin> login([&](TfrmLogin *l) {
        EXPECT_EQ(QStringLiteral("Acesso ao sistema"), l->windowTitle());
        okAntes = l->btnOK->isEnabled();
        l->edtUsu->setFocus();
        digitar(l->edtUsu, QStringLiteral("admin"));
        tecla(l->edtUsu, Qt::Key_Return);   // moves on to the password
        // Seven characters go into a field of at most six (see the login screen test). The seventh
        // is dropped, and the six that remain are what this login accepts.
        digitar(l->edtSenha, QStringLiteral("1234567"));
        senhaDigitada = l->edtSenha->text();
        okDepois = l->btnOK->isEnabled();
        l->btnOK->click();
    });
    frm.show();
    // The wait ends when a successful login has unlocked the buttons or when the window has
    // closed. The second assertion tells the two apart, and the shown messages are printed to
    // explain a failure.
    ASSERT_TRUE(esperar([&] { return frm.btnGerar->isEnabled() || !frm.isVisible(); }))
        << a.interacao.textos().join(" | ").toStdString();
    ASSERT_TRUE(frm.isVisible()) << a.interacao.textos().join(" | ").toStdString();
    EXPECT_TRUE(login.vista());
    EXPECT_FALSE(okAntes);
    EXPECT_TRUE(okDepois);
    EXPECT_EQ(QStringLiteral("123456"), senhaDigitada) << "six characters at most";
    for (QPushButton *b : botoes(frm))
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // Level 3, and the name in capitals although it was typed in lower case.
    EXPECT_EQ(3, a.ctx.NivelAcesso);
    EXPECT_EQ(QStringLiteral("ADMIN"), a.ctx.UsuarioNome);
    EXPECT_EQ(demo.pasta() + u'/', a.ctx.PastaDados);
    EXPECT_EQ(QStringList{QStringLiteral("Usuário: ADMIN\n\rNível de acesso: 3")}, a.interacao.textos())
        << "the demo company is complete: no beneficiary notice";

    // Level 3 reaches the configuration screen; F10 shows the version whatever has the focus.
    frm.btnConfiguracoes->click();
    EXPECT_EQ(QStringList{QStringLiteral("Configurações")}, abertas);
    frm.btnListagem->setFocus();
    // The key goes to a button rather than the form, to show the shortcut works whichever control
    // has the focus. It adds a second message to the texts.
    tecla(frm.btnListagem, Qt::Key_F10);
    ASSERT_EQ(2, a.interacao.textos().size()) << a.interacao.textos().join(" | ").toStdString();
    EXPECT_TRUE(a.interacao.textos()[1].startsWith(QStringLiteral("Versão deste software: ")));

    // Esc presses "&Encerrar".
    tecla(frm.btnGerar, Qt::Key_Escape);
    // Esc went to btnGerar and closed the window. The log is then read back, and the closing text
    // is searched for in the bytes b1252 gives for it.
    EXPECT_FALSE(frm.isVisible());
    const QByteArray log = lerBytes(a.ctx.LogPrincipal.caminho());
    EXPECT_TRUE(log.contains(b1252(QStringLiteral("Encerrando aplicação"))));
    EXPECT_TRUE(log.contains("Login OK"));
}

TEST(TelaInicial, LoginCanceladoFechaOPrograma)
{
    AmbienteApp a;
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 5});
    a.ctx.telas = telasPadrao();
    TfrmInicial frm(a.ctx, a.entrada(demo.pasta()));
    // Escape is pressed on the dialog itself, which cancels it.
    QuandoAbrir<TfrmLogin> login([](TfrmLogin *l) { tecla(l, Qt::Key_Escape); });
    frm.show();
    // The wait ends only when start-up has finished and the window is hidden, so what is checked
    // is the close that start-up chose.
    ASSERT_TRUE(esperar([&] { return frm.iniciado() && !frm.isVisible(); }));
    EXPECT_TRUE(login.vista());
    EXPECT_EQ(QStringList{QStringLiteral("Acesso ao sistema cancelado.")}, a.interacao.textos());
    EXPECT_EQ(0, a.ctx.NivelAcesso);
}

TEST(TelaInicial, SemBancoDeDadosFechaOPrograma)
{
    AmbienteApp a;
    // The folder exists but holds nothing, so start-up finds no database in it. No screens are
    // set, because the run ends before any login.
    QDir().mkpath(a.caminho("vazia"));
    TfrmInicial frm(a.ctx, a.entrada(a.caminho("vazia")));
    frm.show();
    ASSERT_TRUE(esperar([&] { return frm.iniciado() && !frm.isVisible(); }));
    ASSERT_EQ(1, a.interacao.textos().size());
    EXPECT_TRUE(a.interacao.textos()[0].contains(QStringLiteral("não existe um banco de dados na pasta ")));
}

// A multi-store folder without the user's store row: the error, and the process ends at once,
// with nothing logged after the error.
TEST(TelaInicial, LojaSemCadastroEncerraNaHora)
{
    AmbienteApp a;
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 5, .multiLoja = true});
    {
        // The host is opened and closed in its own scope, before the screen opens the same folder.
        // Every store row is deleted, so the user's store has none.
        BancoHost banco(demo.pasta(), false);
        executar(banco, QStringLiteral("delete from TabLoja"));
    }
    a.ctx.telas = telasPadrao();
    TfrmInicial frm(a.ctx, a.entrada(demo.pasta()));
    // The fields are set directly and OK is clicked. The login goes through, and start-up moves on
    // to the store lookup, which fails.
    QuandoAbrir<TfrmLogin> login([](TfrmLogin *l) {
        l->edtUsu->setText(QStringLiteral("ADMIN"));
        l->edtSenha->setText(QStringLiteral("123456"));
        l->btnOK->click();
    });
    frm.show();
    ASSERT_TRUE(esperar([&] { return frm.iniciado() && !frm.isVisible(); }));
    // The store error ends the run with exit code 1.
    EXPECT_EQ(1, frm.codigoSaida());
    const QString erro = QStringLiteral("ERRO! Não foram localizadas as informações do cedente em TabLoja.db");
    // value() gives an empty string for an empty list, so with no messages the comparison fails
    // instead of reading out of range.
    EXPECT_EQ(erro, a.interacao.textos().value(a.interacao.textos().size() - 1));
    const QByteArray log = lerBytes(a.ctx.LogPrincipal.caminho());
    // The last place the error's bytes appear. From there to the end there must be no closing
    // line, and the trimmed tail must end with the error itself.
    const qsizetype linhaErro = log.lastIndexOf(b1252(erro));
    ASSERT_GE(linhaErro, 0);
    EXPECT_FALSE(log.mid(linhaErro).contains(b1252(QStringLiteral("Encerrando aplicação")))) << log.mid(linhaErro).toStdString();
    EXPECT_TRUE(log.mid(linhaErro).trimmed().endsWith("TabLoja.db")) << "the error is the run's last line";
}

TEST(TelaLogin, NomePropostoEFoco)
{
    AmbienteApp a;
    a.abrirLogs();
    a.ctx.IniPrograma = std::make_unique<ArquivoIni>(a.ctx.PastaPrograma + "/Configuracoes.ini");
    // The proposed user is written to the program's ini file before the screen is built.
    a.ctx.IniPrograma->gravarTexto("Login", "Usuario", "GERENTE");
    TfrmLogin l(a.ctx);
    l.show();
    // Lets the show finish, so the focus is settled. The focus and the name are read while the
    // screen is still shown.
    QCoreApplication::processEvents();
    QWidget *foco = l.focusWidget();
    const QString nome = l.edtUsu->text();
    EXPECT_FALSE(l.btnOK->isEnabled());
    l.hide();
    EXPECT_EQ(QStringLiteral("GERENTE"), nome);
    EXPECT_EQ(l.edtSenha, foco);
    EXPECT_EQ(6, l.edtSenha->maxLength());
    EXPECT_EQ(QLineEdit::Password, l.edtSenha->echoMode());
}

TEST(EstadoControles, LimpaHabilitaEDesabilita)
{
    QWidget form;
    auto *edt = new QLineEdit(QStringLiteral("texto"), &form);
    auto *memo = new QPlainTextEdit(QStringLiteral("linhas"), &form);
    auto *spin = new QSpinBox(&form);
    spin->setValue(5);
    auto *combo = new QComboBox(&form);
    combo->addItems({"a", "b"});
    combo->setCurrentIndex(1);
    auto *radio = new QRadioButton(&form);
    radio->setChecked(true);
    auto *check = new QCheckBox(&form);
    check->setChecked(true);
    auto *btn = new QPushButton(&form);
    auto *grade = new QTableWidget(1, 1, &form);
    auto *rotulo = new QLabel(QStringLiteral("rótulo"), &form);
    // The label is left out of the list and checked on its own: EstadoControles leaves it enabled
    // and keeps its text.
    const QList<QWidget *> controles{edt, memo, spin, combo, radio, check, btn, grade};

    // Mode 2 disables every input control and keeps its value.
    EstadoControles(2, &form);
    for (QWidget *w : controles)
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_EQ(QStringLiteral("texto"), edt->text()) << "mode 2 keeps the values";
    EXPECT_TRUE(rotulo->isEnabled());

    // Mode 1 enables them again, with values kept, as the check box shows.
    EstadoControles(1, &form);
    for (QWidget *w : controles)
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(check->isChecked());

    // Mode 0 clears each control to its empty state: no text, the spin box at 0, no current combo
    // item (-1), and radio and check box unchecked. The label's text stays.
    EstadoControles(0, &form);
    EXPECT_EQ(QString(), edt->text());
    EXPECT_EQ(QString(), memo->toPlainText());
    EXPECT_EQ(0, spin->value());
    EXPECT_EQ(-1, combo->currentIndex());
    EXPECT_FALSE(radio->isChecked());
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(QStringLiteral("rótulo"), rotulo->text());
    // The controls are still enabled after clearing.
    for (QWidget *w : controles)
        EXPECT_TRUE(w->isEnabled());
    EstadoControles(2, nullptr);   // nothing to do, no failure
}

TEST(TelaMostraTexto, SalvarPropoeOTituloEGravaAsLinhas)
{
    AmbienteApp a;
    const QString destino = a.caminho("Erros.txt");
    // One answer is queued for the save prompt. The first click gets this path; the second gets
    // none and counts as cancelled.
    a.interacao.responderTexto(destino);
    TfrmMostraTexto janela(a.ctx);
    janela.setWindowTitle(QStringLiteral("Erros"));
    janela.definirLinhas({QStringLiteral("09:05:31 - título inválido"), QStringLiteral("09:05:32 - outro")});
    EXPECT_EQ(QStringLiteral("&Fechar"), janela.btnFechar->text());
    janela.btnSalvar->click();
    // The prompt was recorded as a save titled Salvar, with the window title proposed as the name.
    ASSERT_EQ(1, a.interacao.chamadas().size());
    const auto &c = a.interacao.chamadas()[0];
    EXPECT_EQ(InteracaoRoteirizada::Tipo::Salvar, c.tipo);
    EXPECT_EQ(QStringLiteral("Salvar"), c.titulo);
    EXPECT_EQ(QStringLiteral("Erros"), c.texto);
    // Each accented letter is written as a single byte, and every line ends with CR LF, the last
    // one included.
    EXPECT_EQ(QByteArray("09:05:31 - t\xEDtulo inv\xE1lido\r\n09:05:32 - outro\r\n"), lerBytes(destino));

    // Cancelled: nothing written, no message.
    janela.btnSalvar->click();
    // Neither click showed a message.
    EXPECT_TRUE(a.interacao.mensagens().isEmpty());
}

TEST(SelecaoBanco, EscolhaSimplesDeixaAConsultaNaConta)
{
    AmbienteApp a;
    a.abrirLogs();
    // A database with only TabBanco and three accounts whose first column is 1, 2 and 3. The
    // handle is released before the context opens the same database.
    auto banco = criarBanco(a.ctx.PastaDados, {{QStringLiteral("TabBanco"), colunasTabBanco()}});
    executar(*banco, "insert into TabBanco values (1, 'Bradesco', 237, '111', 0)");
    executar(*banco, "insert into TabBanco values (2, 'Caixa', 104, '222', 0)");
    executar(*banco, "insert into TabBanco values (3, 'Itaú', 341, '333', 0)");
    banco.reset();
    a.ctx.abrirBancoDados();
    // The query the choice reads, ordered by the bank column. The default account is the one with
    // 3.
    a.ctx.qryBancos->adicionar("select * from tabbanco order by banco");
    a.ctx.qryBancos->abrir();
    a.ctx.BancoPadrao = QStringLiteral("3");

    struct Caso { QString selecionado; bool confirmar; bool esperado; QString conta; };
    const Caso casos[] = {
        {{}, true, true, "3"},       // the default account is offered
        {"2", true, true, "2"},      // the account chosen earlier wins over the default
        {"2", false, false, "2"},    // cancelled: nothing changes
    };
    for (const auto &c : casos) {
        // Reset for each case: an empty value means no earlier choice, so the default is offered.
        a.ctx.BancoSelecionado = c.selecionado;
        // A new watcher for each case, destroyed at the end of the iteration so that its timer
        // does not outlive the case. The button is found by object name.
        QuandoAbrir<QDialog> dlg([&](QDialog *d) {
            EXPECT_EQ(QStringLiteral("Selecione o banco"), d->windowTitle());
            d->findChild<QPushButton *>(c.confirmar ? "btnSelecionar" : "btnCancelar")->click();
        });
        EXPECT_EQ(c.esperado, SelecionarBancoSimples(a.ctx, nullptr));
        EXPECT_EQ(c.conta, a.ctx.BancoSelecionado);
        // Only a confirmed choice is checked against the query's current row, which must be the
        // chosen account.
        if (c.esperado)
            EXPECT_EQ(c.conta, a.ctx.qryBancos->campo("Controle").paraTexto());
    }
}
