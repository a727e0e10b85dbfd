#pragma once
// Leaves the main screen's qryBancos on one account, as ChamaForm does before opening a screen.
#include "app/Contexto.h"
#include "plataforma/Consulta.h"

#include <QString>
#include <gtest/gtest.h>

inline void escolherContaNoContexto(Contexto &ctx, qint64 controle)
{
    Consulta &q = *ctx.qryBancos;
    q.limpar();
    q.adicionar(QStringLiteral("select * from tabbanco where controle=:pC"));
    q.setInteiro(QStringLiteral("pC"), controle);
    q.abrir();
    ASSERT_EQ(1, q.quantidade());
    ctx.BancoSelecionado = QString::number(controle);
}
