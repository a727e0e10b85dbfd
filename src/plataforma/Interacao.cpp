/*
 * Implements the three answerers of the interaction interface: real Qt dialogs, a scripted
 * answerer for tests, and a console one that never waits. A Qt message box finds an owner window
 * and brings it forward, shows a CaixaMensagem that refuses Esc and closing for Yes/No boxes, and
 * maps the clicked Qt button back to a Resposta code, falling back to the box's negative answer.
 * The scripted answerer records each call in m_chamadas and then takes the next Passo from a
 * first-in, first-out deque, so a test must queue its answers in the order the dialogs appear.
 * comExtensao gives Qt and scripted save dialogs the same extension rule.
 */
#include "plataforma/Interacao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>

namespace {

// Resposta code to Qt button; any other code, such as 0, gives NoButton.
QMessageBox::StandardButton botaoQt(int codigo)
{
    switch (codigo) {
    case Resposta::Ok: return QMessageBox::Ok;
    case Resposta::Cancelar: return QMessageBox::Cancel;
    case Resposta::Sim: return QMessageBox::Yes;
    case Resposta::Nao: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// Qt button to Resposta code; 0 means no standard button was clicked, which mensagem turns into
// the negative answer.
int codigoDe(int botao)
{
    switch (botao) {
    case QMessageBox::Ok: return Resposta::Ok;
    case QMessageBox::Cancel: return Resposta::Cancelar;
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    default: return 0;
    }
}

// Answer of a box closed without a button, or of a question nobody can answer.
int respostaNegativa(Botoes botoes)
{
    switch (botoes) {
    case Botoes::Ok: return Resposta::Ok;
    case Botoes::SimNao: return Resposta::Nao;
    case Botoes::OkCancelar: return Resposta::Cancelar;
    }
    // Reached only for a value outside the enum, answered as OK.
    return Resposta::Ok;
}

// The first button of each set: Sim for Yes/No, Ok for both OK and OK/Cancel.
int respostaPositiva(Botoes botoes)
{
    return botoes == Botoes::SimNao ? Resposta::Sim : Resposta::Ok;
}

// The window a box goes over: the active one, or, while the application is behind another
// program's window (nothing of it active), its modal screen or its main window.
QWidget *janelaDoAplicativo()
{
    if (QWidget *ativa = QApplication::activeWindow())
        return ativa;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // First visible top-level window in Qt's list order, skipping popups and tooltips.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
            return w;
    return nullptr;
}

// The message box of the host's platform: a box with only Yes and No has no answer for Esc or
// the window's close button (the user must choose one); a box with Cancel takes Esc as Cancel.
// On showing it brings the application to the front, so it never waits behind another program.
class CaixaMensagem final : public QMessageBox {
public:
    CaixaMensagem(QWidget *pai, bool exigeResposta) : QMessageBox(pai), m_exigeResposta(exigeResposta)
    {
        // Hides the title bar's close button; closeEvent below still refuses closes that arrive
        // another way.
        if (m_exigeResposta)
            setWindowFlag(Qt::WindowCloseButtonHint, false);
    }

protected:
    void keyPressEvent(QKeyEvent *evento) override
    {
        // Esc is accepted and dropped so QMessageBox never sees it and the box stays open.
        if (m_exigeResposta && evento->matches(QKeySequence::Cancel)) {
            evento->accept();
            return;
        }
        QMessageBox::keyPressEvent(evento);
    }
    void closeEvent(QCloseEvent *evento) override
    {
        if (m_exigeResposta) {
            evento->ignore();
            return;
        }
        QMessageBox::closeEvent(evento);
    }
    void showEvent(QShowEvent *evento) override
    {
        QMessageBox::showEvent(evento);
        // Raised after the base class has shown it; the alert asks the desktop to flag the window
        // when activation is refused.
        raise();
        activateWindow();
        QApplication::alert(this);
    }

private:
    bool m_exigeResposta;
};

QString comExtensao(const QString &caminho, const QString &extensao)
{
    // Unchanged when either string is empty or the name already has a suffix: "relatorio" with
    // "txt" gives "relatorio.txt", "relatorio.csv" stays.
    if (caminho.isEmpty() || extensao.isEmpty() || !QFileInfo(caminho).suffix().isEmpty())
        return caminho;
    return caminho + QLatin1Char('.') + extensao;
}

} // namespace

QString filtroArquivosQt(const QString &filtro)
{
    // No '|' means the filter is already in Qt's form.
    if (!filtro.contains(QLatin1Char('|')))
        return filtro;
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList filtros;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString padroes = partes.at(i + 1);
        padroes.replace(QLatin1Char(';'), QLatin1Char(' '));
        filtros << QStringLiteral("%1 (%2)").arg(partes.at(i).trimmed(), padroes.simplified());
    }
    return filtros.join(QStringLiteral(";;"));
}

// ---- Qt dialogs -------------------------------------------------------------------------------

bool traduzirTextosDoQt()
{
    // Set only after a successful load, so a failed call is retried by the next one; the
    // translator is parented to the application object.
    static QTranslator *traducao = nullptr;
    if (traducao)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
        delete t;
        std::fprintf(stderr, "Tradução do Qt para o português não encontrada em %s (pacote qt6-translations-l10n): "
                             "as caixas de diálogo ficam em inglês.\n", pasta.toLocal8Bit().constData());
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}

// The host's texts break lines with CR (character 13), CR LF or LF CR, which a Windows message
// box shows as one break each; a Qt label breaks only on LF.
QString quebrasParaQt(QString texto)
{
    // Pairs first: turning every CR into LF before them would make "\r\n" two breaks.
    // "a\r\nb\n\rc\rd" becomes "a\nb\nc\nd".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

int InteracaoQt::mensagem(const QString &titulo, const QString &texto, Botoes botoes, Icone icone, int padrao)
{
    QWidget *dono = janelaDoAplicativo();
    // When the application is behind another program, its window is restored and raised first so
    // the box does not open out of sight.
    if (dono && !dono->isActiveWindow()) {
        if (dono->isMinimized())
            dono->showNormal();
        dono->raise();
        dono->activateWindow();
    }
    // Only a Yes/No box demands an answer.
    CaixaMensagem caixa(dono, botoes == Botoes::SimNao);
    caixa.setWindowTitle(titulo);
    caixa.setText(quebrasParaQt(texto));
    switch (icone) {
    case Icone::Nenhum: caixa.setIcon(QMessageBox::NoIcon); break;
    case Icone::Informacao: caixa.setIcon(QMessageBox::Information); break;
    case Icone::Aviso: caixa.setIcon(QMessageBox::Warning); break;
    case Icone::Erro: caixa.setIcon(QMessageBox::Critical); break;
    case Icone::Pergunta: caixa.setIcon(QMessageBox::Question); break;
    }
    switch (botoes) {
    case Botoes::Ok: caixa.setStandardButtons(QMessageBox::Ok); break;
    case Botoes::SimNao: caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Botoes::OkCancelar: caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    }
    const int primeiro = respostaPositiva(botoes);
    // A padrao of 0 picks the set's first button.
    caixa.setDefaultButton(botaoQt(padrao ? padrao : primeiro));
    // Esc answers Cancel here; in an OK box any way out still yields Ok through codigoDe or
    // respostaNegativa.
    if (botoes == Botoes::OkCancelar)
        caixa.setEscapeButton(botaoQt(Resposta::Cancelar));
    caixa.exec();
    // With no button clicked, clickedButton is null, standardButton gives NoButton and codigoDe 0.
    const int codigo = codigoDe(caixa.standardButton(caixa.clickedButton()));
    return codigo ? codigo : respostaNegativa(botoes);
}

std::optional<QString> InteracaoQt::entrada(const QString &titulo, const QString &rotulo, const QString &padrao)
{
    bool ok = false;
    // ok is false only on cancel; OK with an empty field returns an empty string, not nullopt.
    const QString texto = QInputDialog::getText(QApplication::activeWindow(), titulo, rotulo,
                                                QLineEdit::Normal, padrao, &ok);
    if (!ok)
        return std::nullopt;
    return texto;
}

QString InteracaoQt::selecionarPasta(const QString &titulo, const QString &inicial)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, inicial);
}

QString InteracaoQt::abrirArquivo(const QString &titulo, const QString &pasta, const QString &filtro)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, pasta, filtroArquivosQt(filtro));
}

QString InteracaoQt::salvarArquivo(const QString &titulo, const QString &nomeProposto, const QString &filtro,
                                   const QString &extensaoPadrao)
{
    QFileDialog dialogo(QApplication::activeWindow(), titulo, nomeProposto, filtroArquivosQt(filtro));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // Qt adds this suffix to a typed name without one; comExtensao below applies the same rule to
    // the returned path.
    dialogo.setDefaultSuffix(extensaoPadrao);
    if (!nomeProposto.isEmpty())
        dialogo.selectFile(comExtensao(nomeProposto, extensaoPadrao));
    // Cancel or no selection gives an empty path.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return comExtensao(dialogo.selectedFiles().constFirst(), extensaoPadrao);
}

void InteracaoQt::bipe()
{
    QApplication::beep();
}

// ---- Scripted, for tests ----------------------------------------------------------------------

InteracaoRoteirizada &InteracaoRoteirizada::responder(int codigo)
{
    // A button step: the code is returned as given, even one that is not among the box's buttons.
    m_roteiro.push_back(Passo{codigo, false, false, {}});
    return *this;
}

InteracaoRoteirizada &InteracaoRoteirizada::responderTexto(std::optional<QString> texto)
{
    // nullopt becomes a cancelled text step with empty text.
    m_roteiro.push_back(Passo{0, true, !texto.has_value(), texto.value_or(QString())});
    return *this;
}

bool InteracaoRoteirizada::proximo(Passo &passo)
{
    if (m_roteiro.empty())
        return false;
    // Oldest step first.
    passo = m_roteiro.front();
    m_roteiro.pop_front();
    return true;
}

QList<InteracaoRoteirizada::Chamada> InteracaoRoteirizada::mensagens() const
{
    QList<Chamada> lista;
    for (const Chamada &c : m_chamadas)
        if (c.tipo == Tipo::Mensagem)
            lista.append(c);
    return lista;
}

QStringList InteracaoRoteirizada::textos() const
{
    QStringList lista;
    for (const Chamada &c : m_chamadas)
        if (c.tipo == Tipo::Mensagem)
            lista.append(c.texto);
    return lista;
}

void InteracaoRoteirizada::limpar()
{
    m_roteiro.clear();
    m_chamadas.clear();
    m_bipes = 0;
}

int InteracaoRoteirizada::mensagem(const QString &titulo, const QString &texto, Botoes botoes, Icone icone,
                                   int padrao)
{
    // Recorded before any answer is chosen, so OK boxes appear in chamadas but use no step.
    m_chamadas.append(Chamada{Tipo::Mensagem, titulo, texto, botoes, icone, padrao, {}});
    // The callback gets a reference into m_chamadas; the next append may invalidate it.
    if (aoMostrarMensagem)
        aoMostrarMensagem(m_chamadas.last());
    if (botoes == Botoes::Ok)
        return Resposta::Ok;
    // A text step met where a button was expected is used up and answered as the box's negative
    // button.
    if (Passo p; proximo(p))
        return p.ehTexto ? respostaNegativa(botoes) : p.codigo;
    // Script used up: the configured answer, kept within the buttons of the box.
    if (botoes == Botoes::SimNao)
        return (m_padrao == Resposta::Sim || m_padrao == Resposta::Ok) ? Resposta::Sim : Resposta::Nao;
    return (m_padrao == Resposta::Sim || m_padrao == Resposta::Ok) ? Resposta::Ok : Resposta::Cancelar;
}

std::optional<QString> InteracaoRoteirizada::entrada(const QString &titulo, const QString &rotulo,
                                                     const QString &padrao)
{
    m_chamadas.append(Chamada{Tipo::Entrada, titulo, rotulo, Botoes::OkCancelar, Icone::Nenhum, 0, padrao});
    // A button step here is used up and answers nullopt, like a cancel.
    if (Passo p; proximo(p) && p.ehTexto && !p.cancelado)
        return p.texto;
    return std::nullopt;
}

QString InteracaoRoteirizada::selecionarPasta(const QString &titulo, const QString &inicial)
{
    m_chamadas.append(Chamada{Tipo::Pasta, titulo, inicial, Botoes::OkCancelar, Icone::Nenhum, 0, {}});
    // A cancelled text step carries empty text, so it returns empty.
    if (Passo p; proximo(p) && p.ehTexto)
        return p.texto;
    return {};
}

QString InteracaoRoteirizada::abrirArquivo(const QString &titulo, const QString &pasta, const QString &filtro)
{
    m_chamadas.append(Chamada{Tipo::Abrir, titulo, pasta, Botoes::OkCancelar, Icone::Nenhum, 0, filtro});
    if (Passo p; proximo(p) && p.ehTexto)
        return p.texto;
    return {};
}

QString InteracaoRoteirizada::salvarArquivo(const QString &titulo, const QString &nomeProposto,
                                            const QString &filtro, const QString &extensaoPadrao)
{
    m_chamadas.append(Chamada{Tipo::Salvar, titulo, nomeProposto, Botoes::OkCancelar, Icone::Nenhum, 0, filtro});
    // The extension is added as in the Qt dialog: "saida" with "txt" returns "saida.txt".
    if (Passo p; proximo(p) && p.ehTexto)
        return comExtensao(p.texto, extensaoPadrao);
    return {};
}

void InteracaoRoteirizada::bipe()
{
    // Counted and also recorded, so a bipe keeps its place in the call order.
    ++m_bipes;
    m_chamadas.append(Chamada{Tipo::Bipe, {}, {}, Botoes::Ok, Icone::Nenhum, 0, {}});
}

// ---- Console ----------------------------------------------------------------------------------

int InteracaoConsole::mensagem(const QString &titulo, const QString &texto, Botoes botoes, Icone icone, int)
{
    // Error-icon messages go to stderr, all others to stdout.
    FILE *saida = icone == Icone::Erro ? stderr : stdout;
    // With an empty title only the text is printed.
    const QByteArray linha = (titulo.isEmpty() ? texto : titulo + QStringLiteral(": ") + texto).toUtf8();
    std::fprintf(saida, "%s\n", linha.constData());
    // Flushed so each line appears at once, even when the output is piped.
    std::fflush(saida);
    if (botoes == Botoes::Ok)
        return Resposta::Ok;
    // Sim or Ok when built with sim = true, otherwise Nao or Cancelar.
    return m_sim ? respostaPositiva(botoes) : respostaNegativa(botoes);
}

std::optional<QString> InteracaoConsole::entrada(const QString &, const QString &, const QString &padrao)
{
    // The default is returned as if typed; the console never answers nullopt.
    return padrao;
}

// Empty, the same as a cancelled dialog.
QString InteracaoConsole::selecionarPasta(const QString &, const QString &) { return {}; }
QString InteracaoConsole::abrirArquivo(const QString &, const QString &, const QString &) { return {}; }
QString InteracaoConsole::salvarArquivo(const QString &, const QString &, const QString &, const QString &)
{
    return {};
}
