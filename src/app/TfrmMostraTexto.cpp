/*
 * Read-only text window and two helpers around it. MostrarTexto builds the window, sets the
 * caption and the lines, centres it on the primary screen and runs it modally. SalvarLinhasComo
 * asks for a file and writes lines to it. The window's Salvar button calls SalvarLinhasComo with
 * the caption as the proposed name and the memo's current lines.
 */
#include "app/TfrmMostraTexto.h"
#include "app/Contexto.h"
#include "app/Funcoes.h"
#include "app/Log.h"
#include "plataforma/Interacao.h"
#include "plataforma/Sistema.h"
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmMostraTexto::TfrmMostraTexto(Contexto &ctx, QWidget *pai)
    : QDialog(pai), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmMostraTexto"));
    setSizeGripEnabled(true);
    mmTexto = new QPlainTextEdit(this);
    mmTexto->setObjectName(QStringLiteral("mmTexto"));
    mmTexto->setReadOnly(true);
    // No wrapping and a fixed-pitch font keep fixed-width lines in their columns.
    mmTexto->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    mmTexto->setFont(fonte);

    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(btnSalvar);
    barra->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mmTexto);
    layout->addLayout(barra);
    resize(720, 480);

    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmMostraTexto::btnSalvarClick);
}

void TfrmMostraTexto::definirLinhas(const QStringList &linhas)
{
    mmTexto->setPlainText(linhas.join(u'\n'));
}

QStringList TfrmMostraTexto::linhas() const
{
    const QString texto = mmTexto->toPlainText();
    // An empty memo gives no lines rather than one empty line; otherwise joining and splitting
    // round-trip the lines, so {"a", "", "b"} comes back as three lines.
    return texto.isEmpty() ? QStringList() : texto.split(u'\n');
}

void TfrmMostraTexto::btnSalvarClick()
{
    SalvarLinhasComo(m_ctx, windowTitle(), linhas());
}

void MostrarTexto(Contexto &ctx, const QString &titulo, const QStringList &linhas, QWidget *pai)
{
    TfrmMostraTexto janela(ctx, pai);
    janela.setWindowTitle(titulo);
    janela.definirLinhas(linhas);
    if (QScreen *tela = QGuiApplication::primaryScreen())
        janela.move(tela->availableGeometry().center() - janela.rect().center());
    janela.exec();
}

bool SalvarLinhasComo(Contexto &ctx, const QString &nomeProposto, const QStringList &linhas)
{
    const QString caminho = ctx.interacao.salvarArquivo(QStringLiteral("Salvar"), nomeProposto,
                                                        QStringLiteral("Arquivo texto (*.txt)"), QStringLiteral("txt"));
    // An empty path means the user cancelled the file dialog, and nothing is written.
    if (caminho.isEmpty())
        return false;
    try {
        Funcoes::GravarArquivoTexto(caminho, linhas);
        return true;
    } catch (const ErroSistema &e) {
        Mensagem(ctx, e.mensagem(), QStringLiteral("ERRO"));
        return false;
    }
}
