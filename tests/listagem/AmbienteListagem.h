/*
 * Test fixture for the receivables listing. It takes a 300-title demo folder and prepares the
 * receivables of the account with bank number 237 as sent, registered and worth VALOR. Among the
 * lowest keys it picks one to carry document number "AB-12", one left unsent and one sent but
 * unconfirmed. It then opens the screen's account query on that account. Tests act on the Listagem
 * through ctx, drive questions through interacao, and read back what PainelGravado recorded, the
 * receivables in the database, the logs and the files left in the program folder.
 */
#pragma once
// What the listing tests share: a demo data folder whose Bradesco receivables are marked as sent
// and registered by the test itself, a context over it with a scripted Interacao and a clock
// standing still, and a panel that records what the screen would show.
#include "../comum/ContaEscolhida.h"
#include "../comum/PastaDemo.h"
#include "app/Contexto.h"
#include "base/DataHora.h"
#include "listagem/Listagem.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The screen's side of the listing, written down.
struct PainelGravado : PainelListagem {
    int cursores = 0;
    bool travado = false;
    bool grade = true;
    bool todos = false;
    QString banco, total;
    QStringList eventos;

    void ampulheta(bool ligada) override { cursores += ligada ? 1 : -1; }
    // Keeps the last state and also logs each change, so both the final state and the sequence can
    // be checked.
    void travarControles(bool t) override
    {
        travado = t;
        eventos << (t ? QStringLiteral("travar") : QStringLiteral("destravar"));
    }
    void mostrarGrade(bool v) override { grade = v; }
    // Keeps only the last bank and total shown, and logs the bank in eventos, so the order of
    // status changes against locking is visible.
    void status(const QString &b, const QString &t) override
    {
        banco = b;
        total = t;
        eventos << QStringLiteral("status:") + b;
    }
    void mostrarTodos(bool v) override { todos = v; }
};

class AmbienteListagem {
public:
    // Every Bradesco receivable of the demo, sent on 20/02 and registered on 22/02, worth 33,33;
    // the lowest key gets the document number "AB-12"; one stays unsent and one unconfirmed.
    static constexpr const char *VALOR = "33.33";

    // Members are built in declaration order, so interacao and relogio exist before ctx takes
    // them. The clock stands still at 10:15 on 02/03/2026, after the 20/02 send date and the 22/02
    // registration date.
    AmbienteListagem()
        : demo(PastaDemo::Opcoes{.titulos = 300}), relogio(QDateTime(QDate(2026, 3, 2), QTime(10, 15, 0))),
          ctx(interacao, relogio)
    {
        EXPECT_TRUE(temp.isValid());
        ctx.PastaDados = demo.pasta();
        ctx.PastaPrograma = temp.path() + QStringLiteral("/programa");
        ctx.PastaTemp = temp.path() + QStringLiteral("/tmp/");
        QDir().mkpath(ctx.PastaPrograma);
        QDir().mkpath(ctx.PastaTemp);
        ctx.IniQEL = std::make_unique<ArquivoIni>(demo.arquivo(QStringLiteral("qel.ini")));
        ctx.IniPrograma = std::make_unique<ArquivoIni>(ctx.PastaPrograma + QStringLiteral("/Configuracoes.ini"));
        ctx.LogPrincipal.abrir(ctx.PastaPrograma + QStringLiteral("/Quitanor.log"));
        ctx.LogErros.abrir(demo.arquivo(QStringLiteral("Quitanor_erros.log")));
        ctx.abrirBancoDados();
        ctx.UsuarioId = 1;
        ctx.UsuarioNome = QStringLiteral("OPERADOR");
        ctx.NivelAcesso = 3;

        // Account keys looked up by bank number. outraConta is the number-341 account, for tests
        // that switch accounts.
        bradesco = inteiro(QStringLiteral("select controle from tabbanco where numero=:pN"), {{"pN", 237}});
        outraConta = inteiro(QStringLiteral("select controle from tabbanco where numero=:pN"), {{"pN", 341}});
        // Every receivable of the 237 account gets the send date, the registration date, status 40
        // with its timestamp, and a debt of 33.33. The debt is bound as text.
        executar(QStringLiteral("update tabcr1 set cobdatarem=:pRem, cobdatareg=:pReg, cobstatus=40, cobstatusdh=:pDH, "
                                "divida=:pValor where lkbanco=:pConta"),
                 {{"pRem", QDate(2026, 2, 20)}, {"pReg", QDate(2026, 2, 22)},
                  {"pDH", QDateTime(QDate(2026, 2, 22), QTime(8, 0, 0))}, {"pValor", QString::fromLatin1(VALOR)},
                  {"pConta", bradesco}});
        // Ordering by controle makes the choice repeatable: the lowest key becomes primeiro, the
        // next naoEnviado and the third naoConfirmado.
        Consulta q(banco());
        q.adicionar(QStringLiteral("select controle from tabcr1 where lkbanco=:pConta order by controle"));
        q.setInteiro(QStringLiteral("pConta"), bradesco);
        q.abrir();
        totalBradesco = q.quantidade();
        EXPECT_GE(totalBradesco, 5);
        primeiro = q.campo(QStringLiteral("controle")).paraInteiro();
        q.proximo();
        naoEnviado = q.campo(QStringLiteral("controle")).paraInteiro();
        q.proximo();
        naoConfirmado = q.campo(QStringLiteral("controle")).paraInteiro();
        executar(QStringLiteral("update tabcr1 set numdoc=:pDoc where controle=:pC"), {{"pDoc", "AB-12"}, {"pC", primeiro}});
        // naoEnviado loses all four collection columns, so it looks never sent.
        executar(QStringLiteral("update tabcr1 set cobdatarem=null, cobdatareg=null, cobstatus=null, cobstatusdh=null "
                                "where controle=:pC"),
                 {{"pC", naoEnviado}});
        // naoConfirmado keeps its send date but loses its registration date and gets status 0.
        executar(QStringLiteral("update tabcr1 set cobdatareg=null, cobstatus=0 where controle=:pC"), {{"pC", naoConfirmado}});
        // Opened after all the updates, so the account query starts on the account whose rows were
        // just prepared.
        escolherConta(bradesco);
    }

    BancoHost &banco() { return *ctx.BancoDados; }

    // Opens the main screen's qryBancos on one account, as ChamaForm leaves it.
    void escolherConta(qint64 controle)
    {
        escolherContaNoContexto(ctx, controle);
    }

    using Parametros = QList<std::pair<const char *, QVariant>>;

    int executar(const QString &sql, const Parametros &parametros = {})
    {
        Consulta q(banco());
        q.adicionar(sql);
        definir(q, parametros);
        return q.executar();
    }

    // Both helpers read the first column of the first row, whatever its name.
    qint64 inteiro(const QString &sql, const Parametros &parametros = {})
    {
        Consulta q(banco());
        q.adicionar(sql);
        definir(q, parametros);
        q.abrir();
        return q.campo(q.nomesCampos().value(0)).paraInteiro();
    }

    QString texto(const QString &sql, const Parametros &parametros = {})
    {
        Consulta q(banco());
        q.adicionar(sql);
        definir(q, parametros);
        q.abrir();
        return q.campo(q.nomesCampos().value(0)).paraTexto();
    }

    // The payer of a receivable, given a name and an e-mail address.
    qint64 pagadorDe(qint64 titulo, const QString &nome, const QString &email)
    {
        // The customer row itself is changed, so every receivable of that customer shows the new
        // name and e-mail. The customer key is returned.
        const qint64 cliente = inteiro(QStringLiteral("select lkcliente from tabcr1 where controle=:pC"), {{"pC", titulo}});
        executar(QStringLiteral("update tabcli set nome=:pNome, email=:pEmail where controle=:pC"),
                 {{"pNome", nome}, {"pEmail", email}, {"pC", cliente}});
        return cliente;
    }

    // Boleto files left in the program's folder.
    QStringList boletosNaPasta() const
    {
        // Lists PDF files and also hidden dot-files, so leftover temporary files in the program
        // folder are caught too.
        return QDir(ctx.PastaPrograma).entryList({QStringLiteral("*.pdf"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    }

    // Both log readers return an empty array when the file is missing or cannot be opened.
    QByteArray logErros() const
    {
        QFile f(demo.arquivo(QStringLiteral("Quitanor_erros.log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QByteArray logPrincipal() const
    {
        QFile f(ctx.PastaPrograma + QStringLiteral("/Quitanor.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir temp;
    PastaDemo demo;
    InteracaoRoteirizada interacao;
    RelogioFixo relogio;
    Contexto ctx;
    qint64 bradesco = 0, outraConta = 0;
    int totalBradesco = 0;
    qint64 primeiro = 0, naoEnviado = 0, naoConfirmado = 0;

private:
    // QDate and QDateTime are bound as dates and timestamps, Int and LongLong as integers, and
    // anything else as text. That is why the string "AB-12" and VALOR both go through setTexto.
    static void definir(Consulta &q, const Parametros &parametros)
    {
        for (const auto &[nome, v] : parametros) {
            const QString n = QString::fromLatin1(nome);
            if (v.typeId() == QMetaType::QDate) q.setData(n, DataHora::deData(v.toDate()));
            else if (v.typeId() == QMetaType::QDateTime) q.setDataHora(n, DataHora::deDataHora(v.toDateTime()));
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) q.setInteiro(n, v.toLongLong());
            else q.setTexto(n, v.toString());
        }
    }
};
