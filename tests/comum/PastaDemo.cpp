/*
 * Builds a demo data folder in a temporary directory through DemoDados::criar, on a fresh
 * PostgreSQL database when the tests run on that engine, and dumps a host database as ordered text
 * so that two folders can be compared line by line.
 */
#include "PastaDemo.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"

#include <QDir>
#include <stdexcept>

PastaDemo::PastaDemo(const Opcoes &opcoes) : m_opcoes(opcoes)
{
    if (!m_temp.isValid())
        throw std::runtime_error("não foi possível criar a pasta temporária da demonstração");
    m_pasta = QDir(m_temp.path()).filePath(QStringLiteral("dados"));
    DemoDados::Opcoes o;
    o.titulos = opcoes.titulos;
    o.semente = opcoes.semente;
    o.multiLoja = opcoes.multiLoja;
    o.tabReq = opcoes.tabReq;
    o.hoje = opcoes.hoje;
    // The database exists before criar runs, and criar receives its connection string in
    // o.postgresql.
    if (MotorTeste::postgresql()) {
        m_servidor = std::make_unique<MotorTeste::BancoServidor>();
        o.postgresql = m_servidor->conexao();
    }
    m_resumo = DemoDados::criar(m_pasta, o);
}

QString PastaDemo::arquivo(const QString &nome) const
{
    return QDir(m_pasta).filePath(nome);
}

QStringList conteudoTabelas(const QString &pasta)
{
    BancoHost banco(pasta);
    return conteudoTabelas(banco);
}

QStringList conteudoTabelas(BancoHost &banco)
{
    QStringList tabelas = banco.conexao().tables(QSql::Tables);
    for (QString &t : tabelas)
        t = t.toLower();
    tabelas.sort(Qt::CaseInsensitive);
    QStringList linhas;
    for (const QString &t : std::as_const(tabelas)) {
        linhas << QStringLiteral("[%1]").arg(t);
        QStringList ordem;
        // Ordering by every column position gives a fixed row order on either engine: a table of
        // three columns is read with order by 1,2,3.
        for (qsizetype i = 1; i <= banco.colunas(t).size(); ++i)
            ordem << QString::number(i);
        Consulta q(banco);
        q.adicionar(QStringLiteral("select * from %1 order by %2").arg(t, ordem.join(QLatin1Char(','))));
        q.abrir();
        for (; !q.fim(); q.proximo()) {
            QStringList campos;
            for (const QString &c : q.nomesCampos())
                campos << (q.campo(c).ehNulo() ? QStringLiteral("NULL") : q.campo(c).paraTexto());
            linhas << campos.join(QLatin1Char('|'));
        }
    }
    return linhas;
}
