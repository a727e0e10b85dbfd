#pragma once
// What the shell's tests share: a private temporary tree (the program's folder, the temporary
// folder and the machine-wide roots all inside it), a scripted Interacao, a clock standing still
// and a context over them; small host databases built table by table.
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "base/Texto1252.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class VariavelTemporaria {
public:
    VariavelTemporaria(const char *nome, const QByteArray &valor)
        : m_nome(nome), m_tinha(qEnvironmentVariableIsSet(nome)), m_antes(qgetenv(nome))
    {
        qputenv(nome, valor);
    }
    ~VariavelTemporaria()
    {
        if (m_tinha)
            qputenv(m_nome, m_antes);
        else
            qunsetenv(m_nome);
    }

private:
    const char *m_nome;
    bool m_tinha;
    QByteArray m_antes;
};

inline QByteArray lerBytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void gravarBytes(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    f.write(bytes);
}

inline QByteArray b1252(const QString &texto)
{
    return Texto1252::codificar(texto);
}

// A host database in `pasta` with the given tables (CREATE TABLE definitions).
inline std::unique_ptr<BancoHost> criarBanco(const QString &pasta,
                                             const QList<std::pair<QString, QStringList>> &tabelas)
{
    QDir().mkpath(pasta);
    auto banco = std::make_unique<BancoHost>(pasta, true);
    for (const auto &[nome, colunas] : tabelas)
        banco->criarTabela(nome, colunas);
    return banco;
}

inline void executar(BancoHost &banco, const QString &sql)
{
    Consulta q(banco);
    q.adicionar(sql);
    q.executar();
}

inline const QStringList &colunasTabUser()
{
    static const QStringList c{"Controle INTEGER", "Nome VARCHAR(30)", "Senha VARCHAR(10)", "Nivel INTEGER",
                               "Inativo BOOLEAN", "mncontasr BOOLEAN", "crQuitar BOOLEAN", "LkLoja INTEGER"};
    return c;
}

inline const QStringList &colunasTabBanco()
{
    static const QStringList c{"Controle INTEGER", "Banco VARCHAR(25)", "Numero INTEGER", "CedenteConta VARCHAR(15)",
                               "Inativo BOOLEAN"};
    return c;
}

struct AmbienteApp {
    QTemporaryDir raiz;
    std::unique_ptr<VariavelTemporaria> xdg;
    std::unique_ptr<VariavelTemporaria> tmp;
    InteracaoRoteirizada interacao;
    RelogioFixo relogio{QDateTime(QDate(2026, 3, 2), QTime(9, 5, 31))};
    Contexto ctx{interacao, relogio};

    AmbienteApp()
    {
        QDir().mkpath(caminho("xdg"));
        QDir().mkpath(caminho("tmp"));
        xdg = std::make_unique<VariavelTemporaria>("XDG_DATA_HOME", caminho("xdg").toLocal8Bit());
        tmp = std::make_unique<VariavelTemporaria>("TMPDIR", caminho("tmp").toLocal8Bit());
    }

    QString caminho(const QString &relativo) const { return raiz.filePath(relativo); }

    // Start-up input that keeps everything inside the temporary tree.
    EntradaInicio entrada(const QString &argumento = {}) const
    {
        EntradaInicio e;
        e.argumento = argumento;
        e.caminhoExecutavel = QStringLiteral("/usr/bin/quitanor");
        e.nomePrograma = QStringLiteral("quitanor-teste");
        e.pastaTrava = caminho("trava");
        QDir().mkpath(e.pastaTrava);
        e.raizes.etc = caminho("etc");
        e.raizes.zeziri = caminho("zeziri");
        return e;
    }

    // A data folder that counts as a host database: TabEst1 and the given tables.
    QString pastaHost(const QString &nome, const QList<std::pair<QString, QStringList>> &tabelas = {})
    {
        const QString pasta = caminho(nome);
        auto lista = tabelas;
        lista.prepend({QStringLiteral("TabEst1"), {QStringLiteral("Controle INTEGER")}});
        criarBanco(pasta, lista);
        return pasta;
    }

    // Logs pointed at files inside the tree, as the start-up leaves them.
    void abrirLogs()
    {
        ctx.PastaPrograma = caminho("programa");
        ctx.PastaDados = caminho("dados");
        QDir().mkpath(ctx.PastaPrograma);
        QDir().mkpath(ctx.PastaDados);
        ctx.LogPrincipal.abrir(ctx.PastaPrograma + "/Quitanor.log");
        ctx.LogErros.abrir(ctx.PastaDados + "/Quitanor_erros.log");
    }
};
