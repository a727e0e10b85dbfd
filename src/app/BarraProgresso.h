#pragma once
// A screen's progress bar showing the progress of its work: the part being done and "n de N"
// written on the bar, painted at the start, at the end and at least every
// Progresso::INTERVALO_MS while the work advances (not at every row: a repaint per row would
// cost more than the row), whether or not the work lets window messages run.
#include "base/Progresso.h"

class QProgressBar;

class BarraProgresso {
public:
    explicit BarraProgresso(QProgressBar *barra) : m_barra(barra) {}

    // Shows the bar at 0 of `total`.
    void iniciar(const QString &etapa, qint64 total);
    void avancar(qint64 passos = 1);
    void definir(qint64 feito);
    void ocultar();

    const Progresso &progresso() const { return m_progresso; }

private:
    void mostrar();

    QProgressBar *m_barra;
    Progresso m_progresso;
};
