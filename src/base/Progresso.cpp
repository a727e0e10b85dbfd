/*
 * Counts work done against a total and says when a display should redraw: iniciar resets the count
 * and clock, then avancar and definir update the count and answer true at or past the total, or
 * once INTERVALO_MS has passed since the clock last said yes.
 */
#include "base/Progresso.h"
#include <QLocale>
#include <algorithm>

QString Progresso::texto(const QString &etapa, qint64 feito, qint64 total)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // A total of zero or less reads as 100%; 1234 of 60001 gives 123400 / 60001 = 2.
    const qint64 percentual = total > 0 ? std::clamp<qint64>(feito * 100 / total, 0, 100) : 100;
    QString t = brasil.toString(feito) + QStringLiteral(" de ") + brasil.toString(total) + QStringLiteral(" (")
                + QString::number(percentual) + QStringLiteral("%)");
    return etapa.isEmpty() ? t : etapa + u' ' + t;
}

void Progresso::iniciar(const QString &etapa, qint64 total)
{
    m_etapa = etapa;
    m_total = std::max<qint64>(total, 0);
    m_feito = 0;
    m_relogio.start();
    m_ultimo = 0;
}

bool Progresso::avancar(qint64 passos)
{
    return definir(m_feito + passos);
}

bool Progresso::definir(qint64 feito)
{
    m_feito = feito;
    return m_feito >= m_total || hora();
}

bool Progresso::hora()
{
    if (!m_relogio.isValid())
        m_relogio.start();
    const qint64 agora = m_relogio.elapsed();
    if (agora - m_ultimo < INTERVALO_MS)
        return false;
    m_ultimo = agora;
    return true;
}
