#include "app/AplicacaoQuitanor.h"
#include "app/Log.h"
#include <cstdio>

AplicacaoQuitanor::AplicacaoQuitanor(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool AplicacaoQuitanor::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception &e) {
        if (m_ctx)
            TrataErro(*m_ctx, TextoDoErro(e));
        else
            std::fprintf(stderr, "Ocorreu um erro: %s\n", e.what());
    } catch (...) {
        const QString texto = QStringLiteral("erro desconhecido");
        if (m_ctx)
            TrataErro(*m_ctx, texto);
        else
            std::fprintf(stderr, "Ocorreu um erro: %s\n", qPrintable(texto));
    }
    return false;
}
