// quitanor-capturas PASTA: pictures of the screens as a user sees them, for the README and for
// looking at the program's texts. Offscreen, on a new demo data folder inside PASTA: the login,
// the main screen, the account choice, the remittance and return screens, every box and window that a remittance run on the demo's Bradesco account
// shows (questions answered Yes), a file dialog, the boleto print preview, and the boleto page
// itself (boleto.png, 150 dpi).
#include "app/AplicacaoQuitanor.h"
#include "app/Contexto.h"
#include "app/DemoDados.h"
#include "app/Inicializacao.h"
#include "app/Login.h"
#include "app/Telas.h"
#include "app/TfrmInicial.h"
#include "app/TfrmLogin.h"
#include "boleto/impressao/CobBoletoFCRelatorio.h"
#include "boleto/impressao/PaginaBoleto.h"
#include "listagem/Listagem.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "remessa/GeracaoRemessa.h"
#include "remessa/TfrmGeraRemessa.h"
#include "retorno/TfrmLerRetorno.h"
#include "../../tests/retorno/RetornoBradesco.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

// Saves every modal window that shows, once per title and text, then answers it: the login
// with the demo's administrator, a message box with Yes (or its only button), anything else
// is closed.
class Fotografo : public QObject {
public:
    explicit Fotografo(QString pasta) : m_pasta(std::move(pasta))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { olhar(); });
        m_timer.start(50);
    }

    void salvar(QWidget *w, const QString &nome) { salvar(w->grab(), nome); }
    void salvar(const QPixmap &imagem, const QString &nome)
    {
        const QString arquivo = QDir(m_pasta).filePath(QStringLiteral("%1-%2.png").arg(++m_n, 2, 10, QLatin1Char('0')).arg(nome));
        imagem.save(arquivo);
        std::printf("%s\n", qPrintable(arquivo));
    }

private:
    void olhar()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == m_ultimo)
            return;
        m_ultimo = w;
        // Let it lay itself out and paint once before the picture.
        QTimer::singleShot(150, w, [this, w] { responder(w); });
    }

    void responder(QWidget *w)
    {
        if (auto *login = qobject_cast<TfrmLogin *>(w)) {
            login->edtUsu->setText(QStringLiteral("ADMIN"));
            login->edtSenha->setText(QString::fromLatin1(DemoDados::SENHA));
            salvar(w, QStringLiteral("login"));
            login->btnOK->click();
        } else if (auto *caixa = qobject_cast<QMessageBox *>(w)) {
            salvar(w, QStringLiteral("mensagem"));
            QAbstractButton *sim = caixa->button(QMessageBox::Yes);
            QAbstractButton *botao = sim ? sim : caixa->defaultButton();
            if (botao)
                botao->click();
            else
                caixa->accept();
        } else if (qobject_cast<QFileDialog *>(w)) {
            salvar(w, QStringLiteral("dialogo-arquivo"));
            static_cast<QDialog *>(w)->reject();
        } else if (qobject_cast<QPrintPreviewDialog *>(w)) {
            w->resize(900, 800);
            QTimer::singleShot(300, w, [this, w] {
                salvar(w, QStringLiteral("previa-boleto"));
                static_cast<QDialog *>(w)->reject();
            });
        } else if (auto *selecionar = w->findChild<QPushButton *>(QStringLiteral("btnSelecionar"))) {
            salvar(w, QStringLiteral("selecao-banco"));
            selecionar->click();
        } else {
            salvar(w, QStringLiteral("janela"));
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        }
        m_ultimo = nullptr;
    }

    QString m_pasta;
    QTimer m_timer;
    QWidget *m_ultimo = nullptr;
    int m_n = 0;
};

bool esperar(const std::function<bool()> &condicao, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Saves the screen while a run works: once its progress bar is part-way, or, when the run is too
// quick for that, as the bar last showed.
class MeioDoProgresso {
public:
    MeioDoProgresso(Fotografo &fotografo, QWidget *tela, QProgressBar *barra, QString nome)
        : m_fotografo(fotografo), m_tela(tela), m_nome(std::move(nome))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, barra] {
            if (!barra->isVisible() || barra->text() == m_texto)
                return;
            m_texto = barra->text();
            m_ultima = m_tela->grab();
            if (barra->value() > 0 && barra->value() < barra->maximum()) {
                m_timer.stop();
                m_fotografo.salvar(m_tela, m_nome);
                m_ultima = QPixmap();
            }
        });
        m_timer.start(0);
    }
    ~MeioDoProgresso()
    {
        if (!m_ultima.isNull())
            m_fotografo.salvar(m_ultima, m_nome);
    }

private:
    Fotografo &m_fotografo;
    QWidget *m_tela;
    QString m_nome, m_texto;
    QPixmap m_ultima;
    QTimer m_timer;
};

// The remittance and the return screens while they work, on a demo folder of its own, big enough
// for their progress bars to be seen part-way: the Bradesco account's remittance, then a return
// file that confirms or pays what it sent.
void capturarProgresso(Fotografo &fotografo, const QString &saida)
{
    const QString demo = saida + QStringLiteral("/demo-progresso");
    if (!QFileInfo::exists(demo + QStringLiteral("/qel.ini")))
        DemoDados::criar(demo, DemoDados::Opcoes{.titulos = 9000});
    InteracaoQt interacao;
    RelogioSistema relogio;
    Contexto ctx(interacao, relogio);
    EntradaInicio entrada;
    entrada.argumento = demo;
    entrada.instanciaUnica = false;
    if (!IniciarAteLogin(ctx, entrada) || !FazerLogin(ctx, QStringLiteral("ADMIN"), QString::fromLatin1(DemoDados::SENHA))) {
        std::fprintf(stderr, "A pasta %s não abriu.\n", qPrintable(demo));
        return;
    }
    Consulta &q = *ctx.qryBancos;
    auto naConta = [&] {
        q.limpar();
        q.adicionar(QStringLiteral("select * from tabbanco where controle=5"));
        q.abrir();
        ctx.BancoSelecionado = q.campo(QStringLiteral("Controle")).paraTexto();
    };
    naConta();
    {
        TfrmGeraRemessa tela(ctx);
        tela.show();
        tela.edtPasta->setText(saida + QStringLiteral("/remessas-progresso"));
        QDir().mkpath(tela.edtPasta->text());
        MeioDoProgresso foto(fotografo, &tela, tela.GaugeRemessa, QStringLiteral("remessa-progresso"));
        tela.btnGerar->click();
    }

    namespace rb = retorno_bradesco;
    std::vector<rb::Detalhe> detalhes;
    {
        Consulta c(*ctx.BancoDados);
        c.adicionar(QStringLiteral("select numdoc, valor from tabcr1 where lkbanco=5 and cobdatarem is not null order by controle"));
        c.abrir();
        int i = 0;
        for (c.primeiro(); !c.fim(); c.proximo(), ++i)
            detalhes.push_back(rb::daContaDemo(i, c.campo(QStringLiteral("numdoc")).paraTexto().toStdString(),
                                               c.campo(QStringLiteral("valor")).paraDinheiro().centavos()));
    }
    const QString arquivo = saida + QStringLiteral("/CN160301.ret");
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(rb::arquivo(detalhes));
    }
    naConta();
    TfrmLerRetorno tela(ctx);
    tela.show();
    tela.edtArquivoRetorno->setText(arquivo);
    MeioDoProgresso foto(fotografo, &tela, tela.Gauge1, QStringLiteral("retorno-progresso"));
    tela.btnLer->click();
    q.fechar();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Uso: quitanor-capturas PASTA\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString saida = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // The program's own folder and the temporary folder inside the output folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(saida + QStringLiteral("/programa")));
    AplicacaoQuitanor app(argc, argv);
    const QString demo = saida + QStringLiteral("/demo");
    if (!QFileInfo::exists(demo + QStringLiteral("/qel.ini")))
        DemoDados::criar(demo, DemoDados::Opcoes{.titulos = 40});

    InteracaoQt interacao;
    RelogioSistema relogio;
    Contexto ctx(interacao, relogio);
    ctx.telas = telasPadrao();
    EntradaInicio entrada;
    entrada.argumento = demo;
    entrada.nomePrograma = QStringLiteral("quitanor-capturas");
    entrada.pastaTrava = saida;

    Fotografo fotografo(saida);
    TfrmInicial frm(ctx, entrada);
    frm.resize(640, 420);
    frm.show();
    if (!esperar([&] { return frm.btnGerar->isEnabled() || !frm.isVisible(); }) || !frm.isVisible()) {
        std::fprintf(stderr, "A tela principal não chegou a ser liberada.\n");
        return 1;
    }
    esperar([] { return false; }, 300);
    fotografo.salvar(&frm, QStringLiteral("tela-principal"));
    // The remittance and return screens, with their progress bars, over the account chosen.
    frm.btnGerar->click();
    frm.btnRetorno->click();

    // A remittance on the demo's Bradesco account, every question answered Yes.
    Consulta &q = *ctx.qryBancos;
    q.limpar();
    q.adicionar(QStringLiteral("select * from tabbanco where controle=5"));
    q.abrir();
    ctx.BancoSelecionado = q.campo(QStringLiteral("Controle")).paraTexto();
    QDir().mkpath(saida + QStringLiteral("/remessas"));
    GeracaoRemessa(ctx).gerar(saida + QStringLiteral("/remessas"));

    // The file dialog of the return screen.
    interacao.abrirArquivo(QStringLiteral("Selecione o arquivo retorno"), saida, QStringLiteral("Arquivo retorno|*.ret"));

    // The first boleto of the list: the print preview, and the page itself.
    q.limpar();
    q.adicionar(QStringLiteral("select * from tabbanco where controle=5"));
    q.abrir();
    PainelListagem painel;
    Listagem listagem(ctx, painel);
    listagem.previa = [&](QPrinter &impressora, const QList<PaginaBoleto> &paginas) {
        if (!paginas.isEmpty())
            TCobBoletoFCRelatorio::RenderizarPagina(paginas.first(), 150).save(saida + QStringLiteral("/boleto.png"));
        // The preview as the listing shows it: the pages drawn on the printer.
        QPrintPreviewDialog previa(&impressora);
        previa.setWindowTitle(QStringLiteral("Visualizar boleto"));
        QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&paginas](QPrinter *pr) {
            QPainter p(pr);
            for (qsizetype i = 0; i < paginas.size(); ++i) {
                if (i > 0)
                    pr->newPage();
                paginaBoleto::desenhar(p, paginas[i]);
            }
        });
        previa.exec();
    };
    listagem.Consulta();
    listagem.GerarBoleto(Listagem::Imprimir, 0);
    capturarProgresso(fotografo, saida);
    frm.close();
    return 0;
}
