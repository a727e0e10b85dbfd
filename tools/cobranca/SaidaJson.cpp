// Writing the JSON output: values are encoded straight into large blocks of bytes (UTF-8,
// escaped as JSON), which leave for standard output in few writes. No intermediate QByteArray
// or QString per value.
#include "Comandos.h"
#include "base/TextoJson.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

char *copiar(char *p, std::string_view s)
{
    std::memcpy(p, s.data(), s.size());
    return p + s.size();
}

constexpr std::size_t MAXIMO_NUMERO = 32;

// Money as the shortest number that reads back as the same double (std::to_chars), worked out
// from the ten-thousandths without going through the double: the digits with the trailing zeros
// of the fraction dropped, or the exponent form where that is shorter (1e+06). Amounts of ten
// billion and more, and below a hundredth, take to_chars itself.
char *escreverDinheiro(char *p, Dinheiro valor)
{
    int64_t v = valor.bruto();
    constexpr int64_t LIMITE = 100000000000000LL;
    if (v <= -LIMITE || v >= LIMITE || (v > -100 && v < 100 && v != 0))
        return std::to_chars(p, p + MAXIMO_NUMERO, valor.paraDouble()).ptr;
    if (v < 0) {
        *p++ = '-';
        v = -v;
    }
    const int64_t inteiro = v / Dinheiro::ESCALA;
    const int fracao = int(v % Dinheiro::ESCALA);
    if (fracao == 0) {
        char d[24];
        const int n = int(std::to_chars(d, d + sizeof d, inteiro).ptr - d);
        int significativos = n;
        while (significativos > 1 && d[significativos - 1] == '0') --significativos;
        if (significativos + (significativos > 1 ? 1 : 0) + 4 < n) {
            *p++ = d[0];
            if (significativos > 1) {
                *p++ = '.';
                p = std::copy(d + 1, d + significativos, p);
            }
            const int expoente = n - 1;
            *p++ = 'e';
            *p++ = '+';
            *p++ = char('0' + expoente / 10);
            *p++ = char('0' + expoente % 10);
            return p;
        }
        return std::copy(d, d + n, p);
    }
    p = std::to_chars(p, p + MAXIMO_NUMERO, inteiro).ptr;
    *p++ = '.';
    const char casas[4] = {char('0' + fracao / 1000), char('0' + fracao / 100 % 10), char('0' + fracao / 10 % 10),
                           char('0' + fracao % 10)};
    int k = 4;
    while (casas[k - 1] == '0') --k;
    return std::copy(casas, casas + k, p);
}

constexpr std::size_t MAXIMO_DATA = 12;

} // namespace

// ---- Values as separate texts (the commands that write little) ----

QByteArray jsonData(DataHora data)
{
    return data.ehZero() ? QByteArray("null") : TextoJson::texto(data.paraTexto());
}

QByteArray jsonDinheiro(Dinheiro valor)
{
    char b[MAXIMO_NUMERO];
    return QByteArray(b, escreverDinheiro(b, valor) - b);
}

QByteArray jsonInteiro(qint64 valor)
{
    return QByteArray::number(valor);
}

CampoJson jsonLista(const char *nome, const QStringList &textos)
{
    QList<QByteArray> itens;
    itens.reserve(textos.size());
    for (const QString &t : textos) itens.append(TextoJson::texto(t));
    return CampoJson(nome, std::move(itens));
}

// ---- The blocks of the output ----

// With `adiar`, a chain of blocks that all stay until the end; otherwise one block that goes
// out whenever an object ends past its threshold, so a stream of any size takes the memory of
// one block.
class SaidaJson::Buffer {
public:
    explicit Buffer(bool adiar) : m_adiar(adiar) { novoBloco(adiar ? BLOCO_ADIADO : BLOCO); }

    // Room for `n` more bytes; write there and then call avancar() with the end.
    char *reservar(std::size_t n)
    {
        if (m_usado + n > m_capacidade) crescer(n);
        return m_atual.get() + m_usado;
    }
    void avancar(char *fim) { m_usado = std::size_t(fim - m_atual.get()); }
    void acrescentar(std::string_view s) { avancar(copiar(reservar(s.size()), s)); }

    // After an object: a stream sends what it holds once it is large enough.
    void fimDeObjeto()
    {
        if (!m_adiar && m_usado >= BLOCO) enviar();
    }

    void liberar()
    {
        enviar();
        m_adiar = false;
    }
    std::size_t retidos() const
    {
        std::size_t n = m_usado;
        for (const auto &bloco : m_cheios) n += bloco.second;
        return n;
    }

    void enviar()
    {
        for (const auto &[dados, tamanho] : m_cheios) std::fwrite(dados.get(), 1, tamanho, stdout);
        m_cheios.clear();
        std::fwrite(m_atual.get(), 1, m_usado, stdout);
        m_usado = 0;
    }

private:
    static constexpr std::size_t BLOCO = std::size_t(1) << 16;
    static constexpr std::size_t BLOCO_ADIADO = std::size_t(1) << 20;

    void novoBloco(std::size_t capacidade)
    {
        m_atual = std::make_unique_for_overwrite<char[]>(capacidade);
        m_capacidade = capacidade;
        m_usado = 0;
    }

    void crescer(std::size_t n)
    {
        if (m_adiar) {
            if (m_usado > 0) m_cheios.emplace_back(std::move(m_atual), m_usado);
            novoBloco(std::max(BLOCO_ADIADO, n));
            return;
        }
        // One object larger than the block: the block grows to hold it whole.
        const std::size_t capacidade = std::max(2 * m_capacidade, m_usado + n);
        auto maior = std::make_unique_for_overwrite<char[]>(capacidade);
        std::memcpy(maior.get(), m_atual.get(), m_usado);
        m_atual = std::move(maior);
        m_capacidade = capacidade;
    }

    bool m_adiar;
    std::unique_ptr<char[]> m_atual;
    std::size_t m_capacidade = 0;
    std::size_t m_usado = 0;
    std::vector<std::pair<std::unique_ptr<char[]>, std::size_t>> m_cheios;
};

// ---- The output ----

SaidaJson::SaidaJson(const OpcoesJson &opcoes, bool adiar)
    : m_buffer(std::make_unique<Buffer>(adiar)), m_opcoes(opcoes)
{
    if (!m_opcoes.jsonl) m_buffer->acrescentar(m_opcoes.indentado ? "[\n" : "[");
}

SaidaJson::~SaidaJson() = default;

void SaidaJson::abrirObjeto()
{
    const bool indentado = m_opcoes.indentado;
    if (!m_opcoes.jsonl && !m_primeiro) m_buffer->acrescentar(indentado ? ",\n" : ",");
    m_primeiro = false;
    m_buffer->acrescentar(indentado ? "    {\n" : "{");
}

void SaidaJson::escrever(std::vector<CampoJson> campos)
{
    std::sort(campos.begin(), campos.end(), [](const CampoJson &a, const CampoJson &b) { return std::strcmp(a.nome, b.nome) < 0; });
    Objeto o(*this);
    for (const CampoJson &c : campos) {
        std::size_t tamanho = std::size_t(c.valor.size()) + 32;
        for (const QByteArray &item : c.itens) tamanho += std::size_t(item.size()) + 16;
        o.chave(c.nome, tamanho);
        Buffer &b = *m_buffer;
        if (!c.lista) {
            b.acrescentar(std::string_view(c.valor.constData(), std::size_t(c.valor.size())));
            continue;
        }
        const bool indentado = m_opcoes.indentado;
        b.acrescentar(indentado ? "[\n" : "[");
        for (qsizetype k = 0; k < c.itens.size(); ++k) {
            if (indentado) b.acrescentar("            ");
            b.acrescentar(std::string_view(c.itens[k].constData(), std::size_t(c.itens[k].size())));
            if (k + 1 < c.itens.size()) b.acrescentar(",");
            if (indentado) b.acrescentar("\n");
        }
        b.acrescentar(indentado ? "        ]" : "]");
    }
}

void SaidaJson::concluir()
{
    if (!m_opcoes.jsonl) m_buffer->acrescentar(m_opcoes.indentado && !m_primeiro ? "\n]\n" : "]\n");
    m_buffer->enviar();
    std::fflush(stdout);
}

void SaidaJson::liberar()
{
    m_buffer->liberar();
}

std::size_t SaidaJson::retidos() const
{
    return m_buffer->retidos();
}

// ---- One object ----

SaidaJson::Objeto::Objeto(SaidaJson &saida) : m_saida(saida)
{
    m_saida.abrirObjeto();
}

SaidaJson::Objeto::~Objeto()
{
    const bool indentado = m_saida.m_opcoes.indentado;
    Buffer &b = *m_saida.m_buffer;
    if (indentado) b.acrescentar(m_primeiro ? "    }" : "\n    }");
    else b.acrescentar("}");
    if (m_saida.m_opcoes.jsonl) b.acrescentar("\n");
    b.fimDeObjeto();
}

// The separator and the key; then room for `reserva` bytes of value.
void SaidaJson::Objeto::chave(std::string_view nome, std::size_t reserva)
{
#ifndef NDEBUG
    Q_ASSERT_X(m_anterior.empty() || m_anterior < nome, "SaidaJson::Objeto", "campos fora da ordem dos nomes");
    m_anterior = nome;
#endif
    const bool indentado = m_saida.m_opcoes.indentado;
    const std::string_view n = nome;
    char *p = m_saida.m_buffer->reservar(n.size() + 16 + reserva);
    if (!m_primeiro) p = indentado ? copiar(p, ",\n") : copiar(p, ",");
    m_primeiro = false;
    if (indentado) p = copiar(p, "        ");
    *p++ = '"';
    p = copiar(p, n);
    p = indentado ? copiar(p, "\": ") : copiar(p, "\":");
    m_saida.m_buffer->avancar(p);
}

void SaidaJson::Objeto::texto(std::string_view nome, QStringView valor)
{
    const std::size_t maximo = TextoJson::maximo(std::size_t(valor.size()));
    chave(nome, maximo);
    Buffer &b = *m_saida.m_buffer;
    b.avancar(TextoJson::escrever(b.reservar(maximo), valor));
}

void SaidaJson::Objeto::textoLatin1(std::string_view nome, QLatin1StringView valor)
{
    const std::string_view v(valor.data(), std::size_t(valor.size()));
    chave(nome, v.size() + 2);
    Buffer &b = *m_saida.m_buffer;
    char *p = b.reservar(v.size() + 2);
    *p++ = '"';
    p = copiar(p, v);
    *p++ = '"';
    b.avancar(p);
}

void SaidaJson::Objeto::data(std::string_view nome, DataHora valor)
{
    chave(nome, 0);
    Buffer &b = *m_saida.m_buffer;
    if (char texto[MAXIMO_DATA - 2]; !valor.ehZero() && valor.paraTexto(texto)) {
        char *p = b.reservar(MAXIMO_DATA);
        *p++ = '"';
        p = copiar(p, std::string_view(texto, sizeof texto));
        *p++ = '"';
        b.avancar(p);
        return;
    }
    if (valor.ehZero()) {
        b.acrescentar("null");
        return;
    }
    // A year that takes other than four digits: rare enough for the long way.
    const QString t = valor.paraTexto();
    b.avancar(TextoJson::escrever(b.reservar(TextoJson::maximo(std::size_t(t.size()))), t));
}

void SaidaJson::Objeto::dinheiro(std::string_view nome, Dinheiro valor)
{
    chave(nome, MAXIMO_NUMERO);
    Buffer &b = *m_saida.m_buffer;
    b.avancar(escreverDinheiro(b.reservar(MAXIMO_NUMERO), valor));
}

void SaidaJson::Objeto::lista(std::string_view nome, const QStringList &textos)
{
    chave(nome, 0);
    const bool indentado = m_saida.m_opcoes.indentado;
    Buffer &b = *m_saida.m_buffer;
    b.acrescentar(indentado ? "[\n" : "[");
    for (qsizetype k = 0; k < textos.size(); ++k) {
        char *p = b.reservar(TextoJson::maximo(std::size_t(textos[k].size())) + 16);
        if (indentado) p = copiar(p, "            ");
        p = TextoJson::escrever(p, textos[k]);
        if (k + 1 < textos.size()) *p++ = ',';
        if (indentado) *p++ = '\n';
        b.avancar(p);
    }
    b.acrescentar(indentado ? "        ]" : "]");
}
