#pragma once
// A host data folder made row by row for the module's tests: qel.ini with the company's data,
// qel.sqlite with the host's tables, the program's folder, a context with a scripted Interacao
// and a clock standing still, an operator logged in. Each layer's environment adds its own rows.
#include "ContaEscolhida.h"
#include "MotorTeste.h"
#include "app/Contexto.h"
#include "app/EsquemaHost.h"
#include "base/DataHora.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <map>
#include <memory>

class AmbienteModulo {
public:
    AmbienteModulo(const QDateTime &agora, int usuarioId, bool comTabReq = false)
        : relogio(agora), ctx(interacao, relogio)
    {
        EXPECT_TRUE(temp.isValid());
        dados = temp.path() + QStringLiteral("/dados");
        programa = temp.path() + QStringLiteral("/programa");
        QDir().mkpath(dados);
        QDir().mkpath(programa);
        bancoDaPasta.preparar(dados);
        ctx.PastaDados = dados;
        ctx.PastaPrograma = programa;
        ctx.PastaTemp = temp.path() + QStringLiteral("/tmp/");
        QDir().mkpath(ctx.PastaTemp);
        ctx.IniQEL = std::make_unique<ArquivoIni>(dados + QStringLiteral("/qel.ini"));
        ctx.IniPrograma = std::make_unique<ArquivoIni>(programa + QStringLiteral("/Configuracoes.ini"));
        ctx.LogPrincipal.abrir(programa + QStringLiteral("/Quitanor.log"));
        ctx.LogErros.abrir(dados + QStringLiteral("/Quitanor_erros.log"));
        {
            BancoHost criar(dados, true);
            EsquemaHost::criarTabelasHost(criar, comTabReq);
        }
        ctx.abrirBancoDados();
        ctx.TemTabReq = comTabReq;
        ctx.UsuarioId = usuarioId;
        ctx.UsuarioNome = QStringLiteral("OPERADOR");
        ctx.NivelAcesso = 3;
        ctx.PodeQuitar = true;
        const QString g = QStringLiteral("Geral");
        ctx.IniQEL->gravarTexto(g, QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Logradouro"), QStringLiteral("Rua das Flores"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Bairro"), QStringLiteral("Centro"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("CEP"), QStringLiteral("01001-000"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Cidade"), QStringLiteral("São Paulo"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Estado"), QStringLiteral("SP"));
    }

    QDate hoje() const { return relogio.hoje(); }
    BancoHost &banco() { return *ctx.BancoDados; }

    // INSERT of one row; values are bound (a QDate is stored as a date; money goes as text,
    // which the column's numeric type turns into a number).
    qint64 inserir(const QString &tabela, const std::map<QString, QVariant> &valores)
    {
        QStringList colunas, marcas;
        for (const auto &[coluna, valor] : valores) {
            colunas << coluna;
            marcas << QStringLiteral(":p") + coluna;
        }
        Consulta q(banco());
        q.adicionar(QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(tabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
        for (const auto &[coluna, valor] : valores)
            definir(q, QStringLiteral("p") + coluna, valor);
        q.executar();
        const auto controle = valores.find(QStringLiteral("Controle"));
        return controle != valores.end() ? controle->second.toLongLong() : q.ultimoIdInserido();
    }

    // One column of one row by key ("" when the row or the value is missing).
    Campo campo(const QString &tabela, const QString &coluna, qint64 controle)
    {
        Consulta q(banco());
        q.adicionar(QStringLiteral("select %1 from %2 where controle=:pC").arg(coluna, tabela));
        q.setInteiro(QStringLiteral("pC"), controle);
        q.abrir();
        return q.campo(coluna);
    }

    // Opens the main screen's qryBancos on one account, as ChamaForm leaves it.
    void escolherConta(qint64 controle)
    {
        escolherContaNoContexto(ctx, controle);
    }

    // A Bradesco account (237, agency 1234-5, account digit 6, portfolio 09, agreement 4567890)
    // with the columns each layer's tests set on top.
    qint64 inserirContaBradesco(const std::map<QString, QVariant> &proprios)
    {
        std::map<QString, QVariant> v{
            {QStringLiteral("Numero"), 237},
            {QStringLiteral("Inicial"), QStringLiteral("000001")},
            {QStringLiteral("CedenteAgencia"), QStringLiteral("1234")},
            {QStringLiteral("CedenteAgenciaDV"), QStringLiteral("5")},
            {QStringLiteral("CedenteContaDV"), QStringLiteral("6")},
            {QStringLiteral("Carteira"), QStringLiteral("09")},
            {QStringLiteral("Convenio"), QStringLiteral("4567890")},
            {QStringLiteral("EspecieDoc"), QStringLiteral("DM")},
            {QStringLiteral("Inativo"), false},
        };
        for (const auto &[k, x] : proprios)
            v[k] = x;
        return inserir(QStringLiteral("TabBanco"), v);
    }

    QTemporaryDir temp;
    MotorTeste::BancoDaPasta bancoDaPasta;
    QString dados, programa;
    InteracaoRoteirizada interacao;
    RelogioFixo relogio;
    Contexto ctx;

protected:
    // Binds one value by its type: a QDate as a date, a bool as a logical, numbers as numbers.
    static void definir(Consulta &q, const QString &nome, const QVariant &v)
    {
        if (v.isNull())
            q.setNulo(nome);
        else if (v.typeId() == QMetaType::QDate)
            q.setData(nome, DataHora::deData(v.toDate()));
        else if (v.typeId() == QMetaType::QDateTime)
            q.setDataHora(nome, DataHora::deDataHora(v.toDateTime()));
        else if (v.typeId() == QMetaType::Bool)
            q.setLogico(nome, v.toBool());
        else if (v.typeId() == QMetaType::Double)
            q.setNumero(nome, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            q.setInteiro(nome, v.toLongLong());
        else
            q.setTexto(nome, v.toString());
    }
};
