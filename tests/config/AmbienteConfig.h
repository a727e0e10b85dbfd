/*
 * Sets up a host data folder for the configuration tests in a temporary directory, with a Contexto
 * wired to it, a fixed clock and scripted message boxes. The constructor prepares the engine's
 * database first. It then writes the program and data paths, the two ini files and the logs into
 * the context, and creates TabBanco and TabLoja. TabBanco can be built without its CedenteCodTrans
 * column. Only after that does the context open its database. The helpers add accounts and read
 * TabBanco and qel.ini back through ctx.BancoDados. QuandoAbrirModal keeps polling for the next
 * modal screen, so a test can act on a dialog that exec() is blocking on.
 */
#pragma once
// A small host data folder for the configuration tests: qel.ini, Configuracoes.ini, the logs and
// a qel.sqlite with TabBanco and TabLoja, a context on it with the scripted Interacao, and
// helpers to add accounts and read TabBanco back.
#include "../comum/MotorTeste.h"
#include "app/Contexto.h"
#include "app/EsquemaHost.h"
#include "config/TelasConfiguracao.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

class AmbienteConfig {
public:
    struct Opcoes {
        int nivel = 3;
        bool multiLoja = false;
        // semCodTrans builds TabBanco from the schema's definitions minus the one that starts with
        // CedenteCodTrans.
        bool semCodTrans = false;   // TabBanco as older hosts have it, without CedenteCodTrans
    };

    AmbienteConfig() : AmbienteConfig(Opcoes{}) {}
    explicit AmbienteConfig(const Opcoes &o)
        : relogio(QDateTime(QDate(2026, 3, 2), QTime(10, 0))), ctx(interacao, relogio)
    {
        pasta = dir.path();
        // This must come before BancoHost opens the folder, so that on PostgreSQL the [BancoDados]
        // section already names the new database.
        bancoDaPasta.preparar(pasta);
        QDir(pasta).mkpath(QStringLiteral("programa"));
        ctx.PastaDados = pasta;
        ctx.PastaPrograma = pasta + QStringLiteral("/programa");
        ctx.PastaTemp = pasta + QStringLiteral("/tmp/");
        ctx.IniPrograma = std::make_unique<ArquivoIni>(ctx.PastaPrograma + QStringLiteral("/Configuracoes.ini"));
        ctx.IniQEL = std::make_unique<ArquivoIni>(pasta + QStringLiteral("/qel.ini"));
        ctx.LogPrincipal.abrir(ctx.PastaPrograma + QStringLiteral("/Quitanor.log"));
        ctx.LogErros.abrir(pasta + QStringLiteral("/Quitanor_erros.log"));
        ctx.NivelAcesso = o.nivel;
        ctx.UsuarioId = 1;
        ctx.UsuarioNome = QStringLiteral("TESTE");
        ctx.MultiLoja = o.multiLoja;
        {
            // The inner scope destroys this table-creating BancoHost before ctx.abrirBancoDados
            // opens the context's own one.
            BancoHost novo(pasta, true);
            const EsquemaHost::Tabela *banco = EsquemaHost::tabela(QStringLiteral("TabBanco"));
            if (o.semCodTrans) {
                // The column is matched by the start of its definition, ignoring case, so every
                // other TabBanco column keeps its schema definition.
                QStringList defs;
                for (const QString &d : banco->definicoes)
                    if (!d.startsWith(QLatin1String("CedenteCodTrans"), Qt::CaseInsensitive))
                        defs << d;
                novo.criarTabela(QStringLiteral("TabBanco"), defs);
            } else {
                EsquemaHost::criar(novo, *banco);
            }
            EsquemaHost::criar(novo, *EsquemaHost::tabela(QStringLiteral("TabLoja")));
        }
        ctx.abrirBancoDados();
        // The razão social written here is the one ConfigCedente tests see unless they overwrite
        // it.
        ctx.IniQEL->gravarTexto(QStringLiteral("Geral"), QStringLiteral("RazaoSocial"), QStringLiteral("Comercial Andorinha Ltda"));
        RegistrarTelasConfiguracao(ctx.telas);
    }

    // Adds an account; returns its Controle. `inativo`: 0 false, 1 true, -1 null.
    qint64 conta(const QString &banco, int numero, const QString &conta, int inativo = -1,
                 const QString &codTrans = {})
    {
        Consulta max(*ctx.BancoDados);
        max.adicionar(QStringLiteral("select max(controle) as m from tabbanco"));
        max.abrir();
        // The new Controle is one more than the largest stored: with accounts 1 and 2 already
        // added, the next gets 3.
        const qint64 controle = max.campo(QStringLiteral("m")).paraInteiro() + 1;
        Consulta q(*ctx.BancoDados);
        q.adicionar(QStringLiteral("insert into tabbanco (Controle, Banco, Numero, Inicial, CedenteNome, CedenteAgencia,"));
        // The CedenteCodTrans column and its :pT parameter are added only when a code is given, so
        // the helper also works on a TabBanco made with semCodTrans.
        q.adicionar(QStringLiteral(" CedenteConta, CedenteContaDV, Carteira, Inativo") + (codTrans.isEmpty() ? QString() : QStringLiteral(", CedenteCodTrans")) + QStringLiteral(")"));
        q.adicionar(QStringLiteral("values (:pC, :pB, :pN, '000001', 'Comercial Andorinha Ltda', '1234', :pConta, '5', '09', :pI")
                    + (codTrans.isEmpty() ? QString() : QStringLiteral(", :pT")) + QStringLiteral(")"));
        q.setInteiro(QStringLiteral("pC"), controle);
        q.setTexto(QStringLiteral("pB"), banco);
        q.setInteiro(QStringLiteral("pN"), numero);
        q.setTexto(QStringLiteral("pConta"), conta);
        // inativo below zero stores null, zero stores false and any other value true: conta(...,
        // 1) marks the account inactive.
        if (inativo < 0)
            q.setNulo(QStringLiteral("pI"));
        else
            q.setLogico(QStringLiteral("pI"), inativo != 0);
        if (!codTrans.isEmpty())
            q.setTexto(QStringLiteral("pT"), codTrans);
        q.executar();
        return controle;
    }

    // A column of a TabBanco row as stored.
    QVariant valor(qint64 controle, const QString &coluna)
    {
        Consulta q(*ctx.BancoDados);
        q.adicionar(QStringLiteral("select * from tabbanco where controle=:pC"));
        q.setInteiro(QStringLiteral("pC"), controle);
        q.abrir();
        // A missing row gives an invalid QVariant, which texto turns into an empty string.
        if (q.fim())
            return {};
        return q.campo(coluna).valor();
    }
    QString texto(qint64 controle, const QString &coluna) { return valor(controle, coluna).toString(); }

    int contas()
    {
        Consulta q(*ctx.BancoDados);
        q.adicionar(QStringLiteral("select count(*) as n from tabbanco"));
        q.abrir();
        return int(q.campo(QStringLiteral("n")).paraInteiro());
    }

    QString lkBanco() const { return ctx.IniQEL->lerTexto(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco")); }

    // Texts of the message boxes shown so far.
    QStringList mensagens() const { return interacao.textos(); }

    // Members are built in this order: the temporary directory and its database first, then
    // interacao and relogio, which ctx takes in its constructor.
    QTemporaryDir dir;
    MotorTeste::BancoDaPasta bancoDaPasta;
    QString pasta;
    InteracaoRoteirizada interacao;
    RelogioFixo relogio;
    Contexto ctx;
};

// Runs `passo` on the next modal dialog that opens (a screen shown with exec() from another).
// Gives up after a few seconds, closing nothing: the test then fails on what it expected.
inline void QuandoAbrirModal(std::function<void(QWidget *)> passo, int tentativas = 500)
{
    // Each try re-arms itself 10 ms later, so the default 500 tries wait about five seconds before
    // the failure is recorded.
    QTimer::singleShot(10, [passo, tentativas] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            if (tentativas > 0)
                QuandoAbrirModal(passo, tentativas - 1);
            else
                ADD_FAILURE() << "nenhuma tela modal foi aberta";
            return;
        }
        passo(w);
    });
}

inline std::string s(const QString &t) { return t.toStdString(); }
