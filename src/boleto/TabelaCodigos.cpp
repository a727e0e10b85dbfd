/*
 * Linear lookups over the constexpr code tables. Codes are compared by integer value, kinds and
 * reason pairs by first match, and species by exact text. Each search returns a row pointer or
 * null, and the QString wrappers turn a miss into an empty text or the caller's default.
 */
#include "boleto/TabelaCodigos.h"

int valorCodigo(const char *codigo)
{
    // A null or empty text, or any non-digit character, gives -1. Leading zeros drop out, so "02"
    // gives 2.
    if (!codigo || !*codigo) return -1;
    int v = 0;
    for (const char *p = codigo; *p; ++p) {
        if (*p < '0' || *p > '9') return -1;
        v = v * 10 + (*p - '0');
    }
    return v;
}

const LinhaCodigo *linhaDoCodigo(std::span<const LinhaCodigo> tabela, int codigo)
{
    // Rows are compared by value, so a search for 2 finds the row written "02". The first matching
    // row wins.
    for (const LinhaCodigo &l : tabela)
        if (valorCodigo(l.codigo) == codigo) return &l;
    return nullptr;
}

const char *codigoDaEspecie(std::span<const LinhaEspecie> tabela, QStringView sigla)
{
    for (const LinhaEspecie &e : tabela)
        if (sigla == QLatin1StringView(e.sigla)) return e.codigo;
    return nullptr;
}

QString descricaoDoCodigo(std::span<const LinhaCodigo> tabela, const QString &codigo)
{
    // QString::toInt gives 0 for a text that is not a number, so such a text looks up code 0.
    const LinhaCodigo *linha = linhaDoCodigo(tabela, codigo.toInt());
    return linha ? QString::fromUtf8(linha->descricao) : QString();
}

const LinhaCodigo *linhaDoTipo(std::span<const LinhaCodigo> tabela, TCobTipoOcorrencia tipo)
{
    for (const LinhaCodigo &l : tabela)
        if (l.tipo == tipo) return &l;
    return nullptr;
}

TCobTipoOcorrencia tipoDoCodigo(std::span<const LinhaCodigo> tabela, int codigo,
                                TCobTipoOcorrencia padrao)
{
    const LinhaCodigo *l = linhaDoCodigo(tabela, codigo);
    return l ? l->tipo : padrao;
}

QString codigoDoTipo(std::span<const LinhaCodigo> tabela, TCobTipoOcorrencia tipo,
                     const char *padrao)
{
    const LinhaCodigo *l = linhaDoTipo(tabela, tipo);
    return QString::fromLatin1(l ? l->codigo : padrao);
}

const char *descricaoMotivo(std::span<const LinhaMotivo> tabela, TCobTipoOcorrencia tipo,
                            int codigo)
{
    // A reason matches only under its own kind; the same reason code under another kind is a
    // different row.
    for (const LinhaMotivo &l : tabela)
        if (l.tipo == tipo && l.codigo == codigo) return l.descricao;
    return nullptr;
}

QString descricaoOcorrenciaDesconhecida(const QString &codigo)
{
    // The code text is kept as received, followed by a fixed suffix, e.g. "99" gives "99-Outras
    // ocorrências".
    return codigo + QStringLiteral("-Outras ocorrências");
}
