#include "plataforma/Interacao.h"
#include "../nucleo/Impressao.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

TEST(InteracaoRoteirizada, RegistraCadaChamadaComTituloTextoEBotoes)
{
    InteracaoRoteirizada ui;
    ui.responder(Resposta::Sim);
    EXPECT_EQ(ui.mensagem("Atenção", "Aviso simples"), Resposta::Ok);
    EXPECT_EQ(ui.mensagem("Pergunta", "Continuar?", Botoes::SimNao, Icone::Pergunta, Resposta::Nao), Resposta::Sim);
    ui.bipe();

    ASSERT_EQ(ui.chamadas().size(), 3);
    const auto &p = ui.chamadas().at(1);
    EXPECT_EQ(p.tipo, InteracaoRoteirizada::Tipo::Mensagem);
    EXPECT_EQ(p.titulo, QString("Pergunta"));
    EXPECT_EQ(p.texto, QString("Continuar?"));
    EXPECT_EQ(p.botoes, Botoes::SimNao);
    EXPECT_EQ(p.icone, Icone::Pergunta);
    EXPECT_EQ(p.padrao, Resposta::Nao);
    EXPECT_EQ(ui.textos(), QStringList({"Aviso simples", "Continuar?"}));
    EXPECT_EQ(ui.bipes(), 1);
    EXPECT_EQ(ui.roteiroRestante(), 0);
}

TEST(InteracaoRoteirizada, CaixaSoComOkNaoGastaPassoDoRoteiro)
{
    InteracaoRoteirizada ui;
    ui.responder(Resposta::Sim);
    ui.mensagem("T", "informação");
    EXPECT_EQ(ui.roteiroRestante(), 1);
    EXPECT_EQ(ui.mensagem("T", "pergunta", Botoes::SimNao), Resposta::Sim);
}

TEST(InteracaoRoteirizada, RoteiroEsgotadoRespondeONegativoConfigurado)
{
    struct Caso {
        int padraoConfigurado;
        Botoes botoes;
        int esperado;
    };
    const Caso casos[] = {
        {Resposta::Nao, Botoes::SimNao, Resposta::Nao},
        {Resposta::Nao, Botoes::OkCancelar, Resposta::Cancelar},
        {Resposta::Nao, Botoes::Ok, Resposta::Ok},
        {Resposta::Sim, Botoes::SimNao, Resposta::Sim},
        {Resposta::Sim, Botoes::OkCancelar, Resposta::Ok},
        {Resposta::Cancelar, Botoes::SimNao, Resposta::Nao},
    };
    for (const Caso &c : casos) {
        InteracaoRoteirizada ui;
        ui.definirRespostaPadrao(c.padraoConfigurado);
        EXPECT_EQ(ui.mensagem("T", "x", c.botoes), c.esperado) << "padrão " << c.padraoConfigurado;
        EXPECT_EQ(ui.chamadas().size(), 1);
    }
}

TEST(InteracaoRoteirizada, EntradaEDialogosRespondemDoRoteiroOuCancelam)
{
    InteracaoRoteirizada ui;
    ui.responderTexto(QString("digitado")).responderTexto(std::nullopt).responderTexto(QString("/tmp/saida"));
    EXPECT_EQ(ui.entrada("Título", "Informe:", "padrão"), std::optional<QString>("digitado"));
    EXPECT_EQ(ui.entrada("Título", "Informe:", "padrão"), std::nullopt);
    EXPECT_EQ(ui.salvarArquivo("Salvar", "Erros", "Arquivo texto (*.txt)", "txt"), QString("/tmp/saida.txt"));
    // Script used up: cancelled.
    EXPECT_EQ(ui.entrada("Título", "Informe:", "padrão"), std::nullopt);
    EXPECT_EQ(ui.selecionarPasta("Pasta", "/home"), QString());
    EXPECT_EQ(ui.abrirArquivo("Abrir", "/home", "*.ret"), QString());

    ASSERT_EQ(ui.chamadas().size(), 6);
    EXPECT_EQ(ui.chamadas().at(0).valorInicial, QString("padrão"));
    EXPECT_EQ(ui.chamadas().at(2).tipo, InteracaoRoteirizada::Tipo::Salvar);
    EXPECT_EQ(ui.chamadas().at(2).texto, QString("Erros"));
    EXPECT_EQ(ui.chamadas().at(4).tipo, InteracaoRoteirizada::Tipo::Pasta);
    EXPECT_TRUE(ui.mensagens().isEmpty());
}

TEST(InteracaoConsole, RespondeSimSoQuandoAutorizadaEErrosVaoParaStderr)
{
    struct Caso {
        bool sim;
        Botoes botoes;
        int esperado;
    };
    const Caso casos[] = {
        {false, Botoes::SimNao, Resposta::Nao},   {true, Botoes::SimNao, Resposta::Sim},
        {false, Botoes::OkCancelar, Resposta::Cancelar}, {true, Botoes::OkCancelar, Resposta::Ok},
        {false, Botoes::Ok, Resposta::Ok},        {true, Botoes::Ok, Resposta::Ok},
    };
    for (const Caso &c : casos) {
        InteracaoConsole ui(c.sim);
        testing::internal::CaptureStdout();
        const int r = ui.mensagem("Atenção", "Pergunta?", c.botoes);
        const std::string saida = testing::internal::GetCapturedStdout();
        EXPECT_EQ(r, c.esperado);
        EXPECT_EQ(saida, "Atenção: Pergunta?\n");
    }

    InteracaoConsole ui(true);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ui.mensagem("ERRO", "Falhou", Botoes::Ok, Icone::Erro);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "ERRO: Falhou\n");
    EXPECT_EQ(ui.entrada("T", "r", "valor padrão"), std::optional<QString>("valor padrão"));
    EXPECT_EQ(ui.selecionarPasta("T"), QString());
    EXPECT_EQ(ui.salvarArquivo("T", "nome", "", "txt"), QString());
}

TEST(Interacao, FiltroDeArquivosNaFormaDoHostViraFormaDoQt)
{
    const std::pair<QString, QString> casos[] = {
        {"Arquivo texto|*.txt", "Arquivo texto (*.txt)"},
        {"Retorno|*.ret;*.RET|Todos os arquivos|*.*", "Retorno (*.ret *.RET);;Todos os arquivos (*.*)"},
        {"Arquivo texto (*.txt)", "Arquivo texto (*.txt)"},
        {"", ""},
    };
    for (const auto &[host, qt] : casos)
        EXPECT_EQ(filtroArquivosQt(host), qt) << host.toStdString();
}

TEST(Interacao, QuebrasDeLinhaDoHostViramQuebrasDoQt)
{
    const std::pair<QString, QString> casos[] = {
        {"Processamento concluído\rTítulos: 3", "Processamento concluído\nTítulos: 3"},
        {"a\r\nb", "a\nb"},
        {"Bem-vindo\n\rUsuário", "Bem-vindo\nUsuário"},
        {"a\r\rb", "a\n\nb"},
        {"sem quebra", "sem quebra"},
    };
    for (const auto &[host, qt] : casos)
        EXPECT_EQ(quebrasParaQt(host), qt) << host.toStdString();
}

// The real box: Enter presses the default button. Esc and the window's close button answer a box
// with Cancel as Cancel and an OK box as OK; in a Yes/No box they do nothing, the box stays
// until one of its buttons is pressed.
TEST(InteracaoQt, BotaoPadraoEEscapeDaCaixaReal)
{
    enum Gesto { Enter, Esc, Fechar };
    struct Caso {
        Botoes botoes;
        int padrao;
        Gesto gesto;
        int esperado;        // the answer of the gesture; 0: the box ignores it
    };
    const Caso casos[] = {
        {Botoes::SimNao, Resposta::Nao, Enter, Resposta::Nao},
        {Botoes::SimNao, 0, Enter, Resposta::Sim},
        {Botoes::SimNao, Resposta::Sim, Esc, 0},
        {Botoes::SimNao, Resposta::Nao, Esc, 0},
        {Botoes::SimNao, Resposta::Nao, Fechar, 0},
        {Botoes::OkCancelar, 0, Esc, Resposta::Cancelar},
        {Botoes::OkCancelar, 0, Fechar, Resposta::Cancelar},
        {Botoes::Ok, 0, Esc, Resposta::Ok},
        {Botoes::Ok, 0, Enter, Resposta::Ok},
    };
    for (const Caso &c : casos) {
        QString titulo;
        bool abertaDepoisDoGesto = false;
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *caixa = qobject_cast<QMessageBox *>(w); caixa && caixa->isVisible()) {
                    titulo = caixa->windowTitle();
                    QWidget *foco = caixa->focusWidget() ? caixa->focusWidget() : caixa;
                    if (c.gesto == Fechar) {
                        caixa->close();
                    } else {
                        QKeyEvent tecla(QEvent::KeyPress, c.gesto == Esc ? Qt::Key_Escape : Qt::Key_Return,
                                        Qt::NoModifier);
                        QCoreApplication::sendEvent(foco, &tecla);
                    }
                    abertaDepoisDoGesto = caixa->isVisible();
                    if (abertaDepoisDoGesto)   // the user then presses a button
                        caixa->button(QMessageBox::Yes)->click();
                }
        });
        InteracaoQt ui;
        const int resposta = ui.mensagem("Título da caixa", "Texto", c.botoes, Icone::Pergunta, c.padrao);
        EXPECT_EQ(titulo, QString("Título da caixa"));
        if (c.esperado == 0) {
            EXPECT_TRUE(abertaDepoisDoGesto) << "gesto " << c.gesto;
            EXPECT_EQ(resposta, Resposta::Sim) << "the button pressed afterwards";
        } else {
            EXPECT_FALSE(abertaDepoisDoGesto) << "gesto " << c.gesto;
            EXPECT_EQ(resposta, c.esperado) << "gesto " << c.gesto;
        }
    }
}

// A box brings the application to the front: it goes over the program's window even when that
// window is not the active one, and it is the active window while it waits.
TEST(InteracaoQt, CaixaTrazOAplicativoParaAFrente)
{
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Principal"));
    janela.show();
    janela.lower();
    QWidget *dono = nullptr;
    bool ativa = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *caixa = qobject_cast<QMessageBox *>(w); caixa && caixa->isVisible()) {
                dono = caixa->parentWidget();
                QCoreApplication::processEvents();
                ativa = caixa->isActiveWindow();
                caixa->button(QMessageBox::Ok)->click();
            }
    });
    InteracaoQt ui;
    ui.mensagem(QStringLiteral("Atenção"), QStringLiteral("Aviso"));
    EXPECT_EQ(&janela, dono);
    EXPECT_TRUE(ativa);
}

// The boxes speak Portuguese: Qt's standard buttons come from its Brazilian Portuguese translation.
TEST(InteracaoQt, BotoesPadraoEmPortugues)
{
    ASSERT_TRUE(traduzirTextosDoQt()) << "instale qt6-translations-l10n";
    EXPECT_TRUE(traduzirTextosDoQt());
    struct Caso {
        Botoes botoes;
        QStringList textos;
    };
    const Caso casos[] = {
        {Botoes::SimNao, {QStringLiteral("Sim"), QStringLiteral("Não")}},
        {Botoes::OkCancelar, {QStringLiteral("OK"), QStringLiteral("Cancelar")}},
        {Botoes::Ok, {QStringLiteral("OK")}},
    };
    for (const Caso &c : casos) {
        QStringList vistos;
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *caixa = qobject_cast<QMessageBox *>(w); caixa && caixa->isVisible()) {
                    for (QAbstractButton *b : caixa->buttons())
                        vistos << b->text().remove(QLatin1Char('&'));
                    caixa->reject();
                }
        });
        InteracaoQt ui;
        ui.mensagem(QStringLiteral("Confirmação"), QStringLiteral("Deseja continuar?"), c.botoes, Icone::Pergunta);
        vistos.sort();
        QStringList esperados = c.textos;
        esperados.sort();
        EXPECT_EQ(esperados, vistos);
    }
}

} // namespace
