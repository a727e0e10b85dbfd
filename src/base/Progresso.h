#pragma once
// How far a long piece of work is: the part being done and n of N, the text every display of it
// shows ("Processando 1.234 de 60.001 (2%)"), and when a display should be refreshed: at the
// start, at the end, and at least every INTERVALO_MS while the work advances. QtCore only, so
// the screens, the console and the boleto printer share it.
#include <QElapsedTimer>
#include <QString>

class Progresso {
public:
    static constexpr qint64 INTERVALO_MS = 200;

    // "Processando 1.234 de 60.001 (2%)": the numbers in Brazilian form, the whole percentage.
    static QString texto(const QString &etapa, qint64 feito, qint64 total);

    void iniciar(const QString &etapa, qint64 total);
    // Advances by `passos` (or to `feito`); true when the display should be refreshed now.
    bool avancar(qint64 passos = 1);
    bool definir(qint64 feito);

    QString texto() const { return texto(m_etapa, m_feito, m_total); }
    const QString &etapa() const { return m_etapa; }
    qint64 feito() const { return m_feito; }
    qint64 total() const { return m_total; }

private:
    bool hora();

    QString m_etapa;
    qint64 m_feito = 0;
    qint64 m_total = 0;
    QElapsedTimer m_relogio;
    qint64 m_ultimo = 0;
};
