#include "app/BarraProgresso.h"
#include <QProgressBar>
#include <algorithm>
#include <climits>

void BarraProgresso::iniciar(const QString &etapa, qint64 total)
{
    m_progresso.iniciar(etapa, total);
    m_barra->setTextVisible(true);
    m_barra->setAlignment(Qt::AlignCenter);
    m_barra->setRange(0, int(std::clamp<qint64>(total, 1, INT_MAX)));
    mostrar();
    m_barra->show();
}

void BarraProgresso::avancar(qint64 passos)
{
    if (m_progresso.avancar(passos))
        mostrar();
}

void BarraProgresso::definir(qint64 feito)
{
    if (m_progresso.definir(feito))
        mostrar();
}

void BarraProgresso::ocultar()
{
    m_barra->hide();
}

void BarraProgresso::mostrar()
{
    m_barra->setValue(int(std::clamp<qint64>(m_progresso.feito(), 0, m_barra->maximum())));
    m_barra->setFormat(m_progresso.texto());
    // Painted now: a part of the work that lets no window messages run between its steps (the
    // database updates of a remittance, in one transaction) still shows how far it is.
    if (m_barra->isVisible())
        m_barra->repaint();
}
