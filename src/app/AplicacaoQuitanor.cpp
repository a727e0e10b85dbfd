/*
 * Every event delivery runs inside a guard: an exception from a handler becomes an error text,
 * sent to TrataErro once a context is installed or printed to stderr before that, and the event
 * counts as not handled.
 */
#include "app/AplicacaoQuitanor.h"
#include "app/Log.h"
#include "plataforma/Interacao.h"
#include <QIcon>
#include <cstdio>

AplicacaoQuitanor::AplicacaoQuitanor(int &argc, char **argv)
    : QApplication(argc, argv)
{
    traduzirTextosDoQt();
    // The installed desktop entry and its icon (quitanor.desktop, hicolor "quitanor").
    setDesktopFileName(QStringLiteral("quitanor"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("quitanor")));
}

bool AplicacaoQuitanor::notify(QObject *receptor, QEvent *evento)
{
    // m_ctx stays null until instalarTrataErro, so errors during start-up go to stderr.
    return entregar(m_ctx, [&] { return QApplication::notify(receptor, evento); });
}

bool AplicacaoQuitanor::entregar(Contexto *ctx, const std::function<bool()> &entrega)
{
    QString texto;
    try {
        return entrega();
    } catch (const std::exception &e) {
        texto = TextoDoErro(e);
    } catch (...) {
        // Anything not derived from std::exception still yields a text, so no exception leaves the
        // event loop.
        texto = QStringLiteral("erro desconhecido");
    }
    if (ctx)
        TrataErro(*ctx, texto);
    else
        std::fprintf(stderr, "Ocorreu um erro: %s\n", texto.toLocal8Bit().constData());
    return false;
}
