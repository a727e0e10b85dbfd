#pragma once
// `quitanor remessa` run inside the test on a demo data folder (60 receivables, today 02/03/2026):
// a program folder of its own (XDG_DATA_HOME), an output folder, the scripted Interacao, a fixed
// clock and the start-up's folders in the test's temporary folder.
#include "PastaDemo.h"
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "plataforma/Interacao.h"
#include "remessa/LinhaComandoRemessa.h"

#include <QDir>
#include <QTemporaryDir>

struct AmbienteLinhaRemessa {
    PastaDemo demo{PastaDemo::Opcoes{.titulos = 60, .hoje = QDate(2026, 3, 2)}};
    QTemporaryDir temp;
    QString saida;
    InteracaoRoteirizada interacao;
    RelogioFixo relogio{QDateTime(QDate(2026, 3, 2), QTime(8, 15))};
    EntradaInicio entrada;

    explicit AmbienteLinhaRemessa(const QString &nomePrograma)
    {
        qputenv("XDG_DATA_HOME", (temp.path() + QStringLiteral("/xdg")).toLocal8Bit());
        saida = temp.path() + QStringLiteral("/saida");
        QDir().mkpath(saida);
        entrada.pastaTrava = temp.path();
        entrada.nomePrograma = nomePrograma;
        entrada.raizes.etc = temp.path() + QStringLiteral("/etc");
        entrada.raizes.zeziri = temp.path() + QStringLiteral("/zeziri");
    }

    // The remittance of the account into `saida`, as the demo's operator.
    int remessa(int conta)
    {
        return RemessaLinhaComando::executar({QStringLiteral("--dados"), demo.pasta(), QStringLiteral("--usuario"),
                                              QStringLiteral("operador"), QStringLiteral("--senha"), QStringLiteral("123456"),
                                              QStringLiteral("--conta"), QString::number(conta), QStringLiteral("--pasta"), saida},
                                             interacao, relogio, entrada);
    }
};
