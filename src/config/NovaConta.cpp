/*
 * Builds one new TabBanco row in a RegistroBanco and inserts it. abrir makes sure the
 * transmission-code column exists and seeds the row with Inicial 000001 and the beneficiary name.
 * The screen then fills in columns through definir and escolherBanco. gravar checks the access
 * level and the data, takes the next Controle from the table's maximum, and inserts only the
 * non-null columns, each bound as a parameter. controleInserido stays empty until an insert
 * succeeds.
 */
#include "config/NovaConta.h"
#include "app/Contexto.h"
#include "app/Funcoes.h"
#include "app/Log.h"
#include "config/Perguntas.h"
#include "config/BancosSuportados.h"
#include "config/ContasBancarias.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"

NovaConta::NovaConta(Contexto &ctx)
    : m_ctx(ctx)
{
}

bool NovaConta::abrir()
{
    // This is cleared first so that a reopened screen never reports the previous insert.
    m_controleInserido.clear();
    try {
        GarantirColunaCodTrans(m_ctx);
    } catch (const ErroBanco &e) {
        Mensagem(m_ctx, QStringLiteral("Ocorreu um erro no acesso ao banco de dados: ") + e.mensagem(),
                 QStringLiteral("ERRO"), Perguntas::OK, true);
        // The row is not reset on this path, because the caller closes the screen.
        return false;
    }
    // The row starts with no columns, and each definir that follows appends its column. That order
    // becomes the column order of the insert.
    m_registro = RegistroBanco();
    m_registro.definir(QStringLiteral("Inicial"), QStringLiteral("000001"));
    // With several stores, the store name is the beneficiary; otherwise the company name comes
    // from the ini's Geral section.
    m_registro.definir(QStringLiteral("CedenteNome"),
                       m_ctx.MultiLoja ? m_ctx.LojaNome
                                       : m_ctx.IniQEL->lerTexto(QStringLiteral("Geral"), QStringLiteral("RazaoSocial")));
    return true;
}

void NovaConta::definir(const QString &coluna, const QString &texto)
{
    // Empty text becomes a null value, and gravar leaves null columns out of the insert.
    m_registro.definir(coluna, texto.isEmpty() ? QVariant() : QVariant(texto));
}

QString NovaConta::escolherBanco(int indice)
{
    // An index outside the list, such as -1, nulls both columns so they drop out of the insert.
    if (indice < 0 || indice >= int(BancosSuportados.size())) {
        m_registro.definir(QStringLiteral("Banco"), QVariant());
        m_registro.definir(QStringLiteral("Numero"), QVariant());
        return {};
    }
    const TBancos &b = BancosSuportados[indice];
    m_registro.definir(QStringLiteral("Banco"), QString::fromUtf16(b.Nome));
    m_registro.definir(QStringLiteral("Numero"), b.Numero);
    // For example, Numero 1 is returned as "001".
    return Funcoes::ZerosEsquerda(b.Numero, 3);
}

bool NovaConta::gravar()
{
    // Adding an account is a change of the accounts like any edit in the grid.
    if (m_ctx.NivelAcesso < 2) {
        Mensagem(m_ctx, QStringLiteral("Seu nível de acesso não permite alterar informações."), QStringLiteral("Atenção"));
        return false;
    }
    // Only the Santander number asks for the code. It asks before validation so that ValidarDados
    // sees the answer.
    if (m_registro.inteiro(QStringLiteral("Numero")) == NUMERO_SANTANDER) {
        // A cancelled box leaves the account without a code, as an empty answer does.
        definir(QStringLiteral("CedenteCodTrans"), PerguntarCodTrans(m_ctx, QString()).value_or(QString()));
    }
    if (!ValidarDados(m_ctx, m_registro, true))
        return false;
    // This is set after validation, so ValidarDados never sees it, and it always goes into the
    // insert as a boolean.
    m_registro.definir(QStringLiteral("SemFormulario"), true);

    Consulta max(*m_ctx.BancoDados);
    max.adicionar(QStringLiteral("select max(controle) as ultimo from tabbanco"));
    max.abrir();
    // The next Controle is one past the largest; for example, a largest of 41 gives 42.
    const qint64 controle = max.campo(QStringLiteral("ultimo")).paraInteiro() + 1;
    max.fechar();

    // Column names are this program's own; every value goes as a parameter.
    QStringList colunas{QStringLiteral("Controle")};
    // Controle always comes first. Each non-null column then adds its name and a ":p"-prefixed
    // parameter in the same order, so the two lists line up.
    QStringList parametros{QStringLiteral(":pControle")};
    for (int i = 0; i < m_registro.colunas().size(); ++i) {
        if (m_registro.valores()[i].isNull())
            continue;
        colunas << m_registro.colunas()[i];
        parametros << QStringLiteral(":p") + m_registro.colunas()[i];
    }
    Consulta q(*m_ctx.BancoDados);
    q.adicionar(QStringLiteral("insert into tabbanco (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(")"));
    q.adicionar(QStringLiteral("values (") + parametros.join(QStringLiteral(", ")) + QStringLiteral(")"));
    q.setInteiro(QStringLiteral("pControle"), controle);
    // This second pass runs over the same columns with the same null test, so each named parameter
    // gets exactly one value.
    for (int i = 0; i < m_registro.colunas().size(); ++i) {
        const QVariant &v = m_registro.valores()[i];
        if (v.isNull())
            continue;
        const QString nome = QStringLiteral("p") + m_registro.colunas()[i];
        // Booleans and integers keep their types. Everything else, including numbers held as text,
        // is bound as text.
        if (v.typeId() == QMetaType::Bool)
            q.setLogico(nome, v.toBool());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            q.setInteiro(nome, v.toLongLong());
        else
            q.setTexto(nome, v.toString());
    }
    // Exactly one row must be affected. Anything else throws instead of returning, and
    // controleInserido stays empty.
    if (q.executar() != 1)
        throw ErroBanco(QStringLiteral("A conta não foi incluída em TabBanco."));
    // This is set only after the insert has succeeded.
    m_controleInserido = QString::number(controle);
    GravarLog(m_ctx, QStringLiteral("Conta incluída em TabBanco: controle ") + m_controleInserido + QStringLiteral(", banco ")
                         + Funcoes::ZerosEsquerda(m_registro.inteiro(QStringLiteral("Numero")), 3));
    Mensagem(m_ctx, QStringLiteral("Dados inseridos com sucesso."), QStringLiteral("Atenção"));
    return true;
}
