// Reading the JSON input into a collection as a stream of titles, writing the JSON output, and
// the shared pieces of the commands.
#include "Comandos.h"
#include "boleto/CobBanco.h"
#include "boleto/ErroCobranca.h"
#include "boleto/TiposCobranca.h"

#include <QDateTime>
#include <QFile>
#include <QVarLengthArray>
#include <simdjson.h>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <array>
#include <string>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <vector>

namespace dom = simdjson::dom;

// ---- Registry of commands ----

namespace {
std::vector<Comando> &registro()
{
    static std::vector<Comando> lista;
    return lista;
}
}

RegistroComando::RegistroComando(const char *nome, const char *argumentos, FuncaoComando executar,
                                 bool precisaInterfaceGrafica)
{
    auto &lista = registro();
    lista.push_back({nome, argumentos, executar, precisaInterfaceGrafica});
    std::sort(lista.begin(), lista.end(), [](const Comando &a, const Comando &b) { return qstrcmp(a.nome, b.nome) < 0; });
}

std::span<const Comando> comandos()
{
    return registro();
}

OpcoesJson lerOpcoes(QStringList &argumentos)
{
    OpcoesJson opcoes;
    opcoes.jsonl = argumentos.removeAll(QStringLiteral("--jsonl")) > 0;
    opcoes.indentado = argumentos.removeAll(QStringLiteral("--indentado")) > 0;
    if (opcoes.jsonl && opcoes.indentado)
        throw ErroEntrada(QStringLiteral("Use --jsonl ou --indentado, não os dois."));
    return opcoes;
}

// ---- Values of the input ----

namespace {

QString texto(std::string_view s)
{
    // The parser has checked the UTF-8 already: ASCII, nearly every text of a title, and the
    // two-byte letters of Portuguese (á, ã, ç, é...) are decoded straight into the result, which
    // never needs more units than the text has bytes. Anything else goes through Qt.
    if (s.empty()) return QString::fromUtf8(s.data(), 0);
    QString r(qsizetype(s.size()), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(r.data());
    qsizetype n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out[n++] = c;
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            out[n++] = char16_t(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
            i += 2;
        } else {
            return QString::fromUtf8(s.data(), qsizetype(s.size()));
        }
    }
    r.truncate(n);
    return r;
}

// Calls `ler` with the text as a view: a short ASCII text (a date, a name of a kind) through a
// buffer on the stack, without a QString.
template <class F> auto comTexto(std::string_view s, F &&ler)
{
    constexpr std::size_t CURTO = 32;
    if (s.size() <= CURTO) {
        char16_t b[CURTO];
        bool ascii = true;
        for (std::size_t i = 0; i < s.size() && ascii; ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            ascii = c < 0x80;
            b[i] = c;
        }
        if (ascii) return ler(QStringView(b, qsizetype(s.size())));
    }
    const QString t = texto(s);
    return ler(QStringView(t));
}

// The text last read at one property of a table. Titles of one input mostly repeat many values
// from one to the next (the payer's city and state, the portfolio, the species, the dates, often
// the payer itself): a text equal to the last one is shared instead of converted and allocated
// again.
class TextoRepetido {
public:
    QString de(std::string_view s)
    {
        if (!m_valido || s != std::string_view(m_bytes)) {
            m_bytes.assign(s);
            m_texto = texto(s);
            m_valido = true;
        }
        return m_texto;
    }

private:
    std::string m_bytes;
    QString m_texto;
    bool m_valido = false;
};

// Where a value stands in the input ("Titulos[3].Sacado.CEP"): a chain of places on the stack,
// put into words only when a message needs it.
struct Lugar {
    const Lugar *pai = nullptr;
    const char *nome = nullptr;   // a property...
    int indice = -1;              // ...or a position in a list
    QString texto() const
    {
        const QString p = pai ? pai->texto() : QString();
        if (indice >= 0) return p + QLatin1Char('[') + QString::number(indice) + QLatin1Char(']');
        if (p.isEmpty()) return QString::fromLatin1(nome);
        return p + QLatin1Char('.') + QLatin1String(nome);
    }
};

// One value of the input with where it is, for the messages.
class Valor {
public:
    Valor(dom::element v, const Lugar &lugar, TextoRepetido *repetido = nullptr)
        : m_v(v), m_lugar(lugar), m_repetido(repetido) {}
    const Lugar &lugar() const { return m_lugar; }
    QString onde() const { return m_lugar.texto(); }
    bool ehTexto() const { return m_v.is_string(); }

    [[noreturn]] void falhar(const QString &problema) const
    {
        throw ErroEntrada(QStringLiteral("%1: %2").arg(onde(), problema));
    }

    QString texto() const
    {
        switch (m_v.type()) {
        case dom::element_type::STRING:
            return m_repetido ? m_repetido->de(std::string_view(m_v)) : ::texto(std::string_view(m_v));
        case dom::element_type::NULL_VALUE: return QString();
        case dom::element_type::INT64:
            if (std::llabs(int64_t(m_v)) < 1000000000000000LL) return QString::number(qint64(int64_t(m_v)));
            break;
        case dom::element_type::UINT64:
            if (uint64_t(m_v) < 1000000000000000ULL) return QString::number(quint64(uint64_t(m_v)));
            break;
        case dom::element_type::DOUBLE: {
            const double d = double(m_v);
            if (std::floor(d) == d && std::fabs(d) < 1e15) return QString::number(qint64(d));
            break;
        }
        default: break;
        }
        falhar(QStringLiteral("esperado um texto."));
    }
    int inteiro() const
    {
        double d = std::nan("");
        if (m_v.is_number()) d = numero();
        if (std::isnan(d) || std::floor(d) != d || std::fabs(d) > 2147483647.0)
            falhar(QStringLiteral("esperado um número inteiro."));
        return int(d);
    }
    double real() const
    {
        if (!m_v.is_number()) falhar(QStringLiteral("esperado um número."));
        return numeroLimitado();
    }
    bool logico() const
    {
        if (!m_v.is_bool()) falhar(QStringLiteral("esperado true ou false."));
        return bool(m_v);
    }
    Dinheiro dinheiro() const
    {
        // Amounts of a boleto (value, discounts, interest, fees) are never below zero.
        const auto naoNegativo = [this](Dinheiro d) {
            if (d < Dinheiro()) falhar(QStringLiteral("valor negativo; informe 0 ou mais."));
            return d;
        };
        if (m_v.is_number()) return naoNegativo(Dinheiro::deDouble(numeroLimitado()));
        if (m_v.is_string()) {
            if (const auto d = Dinheiro::deTexto(::texto(std::string_view(m_v)))) return naoNegativo(*d);
        }
        falhar(QStringLiteral("esperado um valor em reais (número, como 1234.56)."));
    }
    DataHora data() const
    {
        if (m_v.is_null()) return DataHora();
        if (m_v.is_string()) {
            const std::string_view t(m_v);
            if (t.empty()) return DataHora();
            if (const auto d = comTexto(t, [](QStringView v) { return DataHora::deTexto(v); })) return *d;
            falhar(QStringLiteral("data inválida \"%1\"; use dd/MM/aaaa.").arg(::texto(t)));
        }
        falhar(QStringLiteral("esperada uma data \"dd/MM/aaaa\" ou null."));
    }
    template <class E> E enumeracao() const
    {
        if (m_v.is_string())
            if (const auto e = comTexto(std::string_view(m_v), [](QStringView v) { return enumDeNome<E>(v); })) return *e;
        QStringList nomes;
        for (const char *n : nomesEnum<E>()) nomes << QString::fromLatin1(n);
        falhar(QStringLiteral("valor %1 inválido; use um de: %2.")
                   .arg(QString::fromStdString(simdjson::minify(m_v)), nomes.join(QStringLiteral(", "))));
    }
    QStringList linhas() const
    {
        if (m_v.is_string()) return ::texto(std::string_view(m_v)).split(QLatin1Char('\n'));
        if (!m_v.is_array()) falhar(QStringLiteral("esperada uma lista de textos."));
        QStringList r;
        int i = 0;
        for (const dom::element e : dom::array(m_v)) r << Valor(e, Lugar{&m_lugar, nullptr, i++}).texto();
        return r;
    }
    dom::object objeto() const
    {
        if (!m_v.is_object()) falhar(QStringLiteral("esperado um objeto {...}."));
        return dom::object(m_v);
    }

private:
    double numero() const
    {
        switch (m_v.type()) {
        case dom::element_type::INT64: return double(int64_t(m_v));
        case dom::element_type::UINT64: return double(uint64_t(m_v));
        default: return double(m_v);
        }
    }
    // A number that the engine's fields can hold (amounts and percentages): beyond that the
    // conversions to money would leave their range.
    double numeroLimitado() const
    {
        const double d = numero();
        if (!std::isfinite(d) || std::fabs(d) > 1e14) falhar(QStringLiteral("valor fora do limite."));
        return d;
    }
    dom::element m_v;
    Lugar m_lugar;
    TextoRepetido *m_repetido;
};

template <class T> struct Propriedade {
    const char *nome;
    void (*aplicar)(T &alvo, const Valor &valor);
};

// Where each name is in its table.
template <class T, std::size_t N> struct IndiceTabela {
    explicit IndiceTabela(const Propriedade<T> (&tabela)[N])
    {
        for (std::size_t i = 0; i < N; ++i) {
            nomes[i] = tabela[i].nome;
            mapa.emplace(nomes[i], int(i));
        }
    }
    // The position of `chave`, the k-th key of its object; -1 when the table has no such name.
    // The objects of one input mostly repeat the same keys in the same order, so the name seen
    // at the same place last time is tried first.
    int posicao(std::string_view chave, std::size_t k) const
    {
        thread_local std::array<int, N> ultima = [] {
            std::array<int, N> a;
            a.fill(-1);
            return a;
        }();
        if (k < N && ultima[k] >= 0 && nomes[std::size_t(ultima[k])] == chave) return ultima[k];
        const auto it = mapa.find(chave);
        const int r = it == mapa.end() ? -1 : it->second;
        if (k < N) ultima[k] = r;
        return r;
    }
    std::array<std::string_view, N> nomes;
    std::unordered_map<std::string_view, int> mapa;
};

template <class T, std::size_t N>
const IndiceTabela<T, N> &indice(const Propriedade<T> (&tabela)[N])
{
    static const IndiceTabela<T, N> i(tabela);
    return i;
}

// Applies the properties present in `objeto` in the table's order (the order the setters need),
// after refusing any key that the table does not know. A key given twice counts once, the last.
template <class T, std::size_t N>
void aplicar(T &alvo, const dom::object &objeto, const Propriedade<T> (&tabela)[N], const Lugar &onde)
{
    const auto &nomes = indice(tabela);
    struct Presente {
        int posicao;
        dom::element valor;
    };
    // Room for the usual number of keys without initialising one per property of the table.
    QVarLengthArray<Presente, 32> presentes;
    std::size_t k = 0;
    for (const dom::key_value_pair campo : objeto) {
        const int posicao = nomes.posicao(campo.key, k++);
        if (posicao < 0)
            throw ErroEntrada(QStringLiteral("%1: propriedade desconhecida \"%2\".").arg(onde.texto(), texto(campo.key)));
        auto *igual = std::find_if(presentes.begin(), presentes.end(), [&](const Presente &p) { return p.posicao == posicao; });
        if (igual != presentes.end()) igual->valor = campo.value;
        else presentes.append({posicao, campo.value});
    }
    const std::size_t quantos = std::size_t(presentes.size());
    // Into the table's order (a handful of keys: insertion).
    for (std::size_t i = 1; i < quantos; ++i)
        for (std::size_t k = i; k > 0 && presentes[k].posicao < presentes[k - 1].posicao; --k)
            std::swap(presentes[k], presentes[k - 1]);
    // Only the reading thread applies properties; its last text of each property is kept.
    thread_local std::array<TextoRepetido, N> repetidos;
    for (std::size_t i = 0; i < quantos; ++i) {
        const Propriedade<T> &p = tabela[presentes[i].posicao];
        const Valor v(presentes[i].valor, Lugar{&onde, p.nome}, &repetidos[std::size_t(presentes[i].posicao)]);
        try {
            p.aplicar(alvo, v);
        } catch (const ErroCobranca &e) {
            // The system's own message first, then where it came from.
            throw ErroEntrada(e.mensagem() + QStringLiteral("\n(em %1)").arg(v.onde()));
        }
    }
}

using V = const Valor &;

const Propriedade<TCobSacadoAvalista> AVALISTA[] = {
    {"Pessoa", [](TCobSacadoAvalista &a, V v) { a.Pessoa = v.enumeracao<TCobPessoa>(); }},
    {"NomeAvalista", [](TCobSacadoAvalista &a, V v) { a.NomeAvalista = v.texto(); }},
    {"CNPJCPF", [](TCobSacadoAvalista &a, V v) { a.CNPJCPF = v.texto(); }},
    {"Logradouro", [](TCobSacadoAvalista &a, V v) { a.Logradouro = v.texto(); }},
    {"Numero", [](TCobSacadoAvalista &a, V v) { a.Numero = v.texto(); }},
    {"Complemento", [](TCobSacadoAvalista &a, V v) { a.Complemento = v.texto(); }},
    {"Bairro", [](TCobSacadoAvalista &a, V v) { a.Bairro = v.texto(); }},
    {"Cidade", [](TCobSacadoAvalista &a, V v) { a.Cidade = v.texto(); }},
    {"UF", [](TCobSacadoAvalista &a, V v) { a.UF = v.texto(); }},
    {"CEP", [](TCobSacadoAvalista &a, V v) { a.CEP = v.texto(); }},
    {"Email", [](TCobSacadoAvalista &a, V v) { a.Email = v.texto(); }},
    {"Fone", [](TCobSacadoAvalista &a, V v) { a.Fone = v.texto(); }},
    {"InscricaoNr", [](TCobSacadoAvalista &a, V v) { a.InscricaoNr = v.texto(); }},
};

const Propriedade<TCobSacado> SACADO[] = {
    {"Pessoa", [](TCobSacado &s, V v) { s.Pessoa = v.enumeracao<TCobPessoa>(); }},
    {"NomeSacado", [](TCobSacado &s, V v) { s.NomeSacado = v.texto(); }},
    {"CNPJCPF", [](TCobSacado &s, V v) { s.CNPJCPF = v.texto(); }},
    {"Logradouro", [](TCobSacado &s, V v) { s.Logradouro = v.texto(); }},
    {"Numero", [](TCobSacado &s, V v) { s.Numero = v.texto(); }},
    {"Complemento", [](TCobSacado &s, V v) { s.Complemento = v.texto(); }},
    {"Bairro", [](TCobSacado &s, V v) { s.Bairro = v.texto(); }},
    {"Cidade", [](TCobSacado &s, V v) { s.Cidade = v.texto(); }},
    {"UF", [](TCobSacado &s, V v) { s.UF = v.texto(); }},
    {"CEP", [](TCobSacado &s, V v) { s.CEP = v.texto(); }},
    {"Email", [](TCobSacado &s, V v) { s.Email = v.texto(); }},
    {"Fone", [](TCobSacado &s, V v) { s.Fone = v.texto(); }},
    {"SacadoAvalista", [](TCobSacado &s, V v) { aplicar(s.SacadoAvalista, v.objeto(), AVALISTA, v.lugar()); }},
    {"Avalista", [](TCobSacado &s, V v) { s.setAvalista(v.texto()); }},
};

const Propriedade<TCobCedente> CEDENTE[] = {
    {"TipoInscricao", [](TCobCedente &c, V v) {
         const TCobPessoa p = v.enumeracao<TCobPessoa>();
         if (p == pOutras) v.falhar(QStringLiteral("o beneficiário é pFisica ou pJuridica."));
         c.TipoInscricao = p;
     }},
    {"CNPJCPF", [](TCobCedente &c, V v) { c.setCNPJCPF(v.texto()); }},
    {"CodigoTransmissao", [](TCobCedente &c, V v) { c.CodigoTransmissao = v.texto(); }},
    {"Logradouro", [](TCobCedente &c, V v) { c.Logradouro = v.texto(); }},
    {"Bairro", [](TCobCedente &c, V v) { c.Bairro = v.texto(); }},
    {"NumeroRes", [](TCobCedente &c, V v) { c.NumeroRes = v.texto(); }},
    {"CEP", [](TCobCedente &c, V v) { c.CEP = v.texto(); }},
    {"Cidade", [](TCobCedente &c, V v) { c.Cidade = v.texto(); }},
    {"CodigoCedente", [](TCobCedente &c, V v) { c.CodigoCedente = v.texto(); }},
    {"Complemento", [](TCobCedente &c, V v) { c.Complemento = v.texto(); }},
    {"Telefone", [](TCobCedente &c, V v) { c.Telefone = v.texto(); }},
    {"Nome", [](TCobCedente &c, V v) { c.Nome = v.texto(); }},
    {"FantasiaCedente", [](TCobCedente &c, V v) { c.FantasiaCedente = v.texto(); }},
    {"Agencia", [](TCobCedente &c, V v) { c.setAgencia(v.texto()); }},
    {"AgenciaDigito", [](TCobCedente &c, V v) { c.AgenciaDigito = v.texto(); }},
    {"Conta", [](TCobCedente &c, V v) { c.setConta(v.texto()); }},
    {"ContaDigito", [](TCobCedente &c, V v) { c.ContaDigito = v.texto(); }},
    {"Modalidade", [](TCobCedente &c, V v) { c.Modalidade = v.texto(); }},
    {"Convenio", [](TCobCedente &c, V v) { c.Convenio = v.texto(); }},
    {"ResponEmissao", [](TCobCedente &c, V v) { c.ResponEmissao = v.enumeracao<TCobResponEmissao>(); }},
    {"CaracTitulo", [](TCobCedente &c, V v) { c.CaracTitulo = v.enumeracao<TCobCaracTitulo>(); }},
    {"UF", [](TCobCedente &c, V v) { c.UF = v.texto(); }},
    {"TipoCarteira", [](TCobCedente &c, V v) { c.TipoCarteira = v.enumeracao<TCobTipoCarteira>(); }},
    {"DigitoVerificadorAgenciaConta", [](TCobCedente &c, V v) { c.DigitoVerificadorAgenciaConta = v.texto(); }},
    {"IdentDistribuicao", [](TCobCedente &c, V v) { c.IdentDistribuicao = v.enumeracao<TCobIdentDistribuicao>(); }},
    {"Operacao", [](TCobCedente &c, V v) { c.Operacao = v.texto(); }},
    {"ChavePix", [](TCobCedente &c, V v) { c.setChavePix(v.texto()); }},
};

// Carteira before NossoNumero (the size may depend on it); Vencimento and the kinds of day
// count before the protest and listing dates; TotalParcelas before Parcela.
const Propriedade<TCobTitulo> TITULO[] = {
    {"Carteira", [](TCobTitulo &t, V v) { t.setCarteira(v.texto()); }},
    {"NossoNumero", [](TCobTitulo &t, V v) { t.setNossoNumero(v.texto()); }},
    {"Instrucao1", [](TCobTitulo &t, V v) { t.Instrucao1 = v.texto(); }},
    {"Instrucao2", [](TCobTitulo &t, V v) { t.Instrucao2 = v.texto(); }},
    {"Instrucao3", [](TCobTitulo &t, V v) { t.Instrucao3 = v.texto(); }},
    {"LocalPagamento", [](TCobTitulo &t, V v) { t.LocalPagamento = v.texto(); }},
    {"OcorrenciaOriginal", [](TCobTitulo &t, V v) {
         if (v.ehTexto()) {
             t.OcorrenciaOriginal.Tipo = v.enumeracao<TCobTipoOcorrencia>();
             return;
         }
         const dom::object o = v.objeto();
         for (const dom::key_value_pair campo : o)
             if (campo.key != "Tipo")
                 v.falhar(QStringLiteral("propriedade desconhecida \"%1\".").arg(texto(campo.key)));
         dom::element tipo;
         if (o.at_key("Tipo").get(tipo) == simdjson::SUCCESS) {
             t.OcorrenciaOriginal.Tipo = Valor(tipo, Lugar{&v.lugar(), "Tipo"}).enumeracao<TCobTipoOcorrencia>();
         }
     }},
    {"TipoDesconto", [](TCobTitulo &t, V v) { t.TipoDesconto = v.enumeracao<TCobTipoDesconto>(); }},
    {"TipoDesconto2", [](TCobTitulo &t, V v) { t.TipoDesconto2 = v.enumeracao<TCobTipoDesconto>(); }},
    {"TotalParcelas", [](TCobTitulo &t, V v) { t.setTotalParcelas(v.inteiro()); }},
    {"Parcela", [](TCobTitulo &t, V v) { t.setParcela(v.inteiro()); }},
    {"PercentualMulta", [](TCobTitulo &t, V v) { t.PercentualMulta = v.real(); }},
    {"MultaValorFixo", [](TCobTitulo &t, V v) { t.MultaValorFixo = v.logico(); }},
    {"SeuNumero", [](TCobTitulo &t, V v) { t.SeuNumero = v.texto(); }},
    {"TipoImpressao", [](TCobTitulo &t, V v) { t.TipoImpressao = v.enumeracao<TCobTipoImpressao>(); }},
    {"ValorDescontoAntDia", [](TCobTitulo &t, V v) { t.ValorDescontoAntDia = v.dinheiro(); }},
    {"Vencimento", [](TCobTitulo &t, V v) { t.setVencimento(v.data()); }},
    {"TipoDiasProtesto", [](TCobTitulo &t, V v) { t.setTipoDiasProtesto(v.enumeracao<TCobTipoDiasIntrucao>()); }},
    {"TipoDiasNegativacao", [](TCobTitulo &t, V v) { t.setTipoDiasNegativacao(v.enumeracao<TCobTipoDiasIntrucao>()); }},
    {"DataProtesto", [](TCobTitulo &t, V v) { t.setDataProtesto(v.data()); }},
    {"DiasDeProtesto", [](TCobTitulo &t, V v) { t.setDiasDeProtesto(v.inteiro()); }},
    {"DataNegativacao", [](TCobTitulo &t, V v) { t.setDataNegativacao(v.data()); }},
    {"DiasDeNegativacao", [](TCobTitulo &t, V v) { t.setDiasDeNegativacao(v.inteiro()); }},
    {"DataDocumento", [](TCobTitulo &t, V v) { t.DataDocumento = v.data(); }},
    {"NumeroDocumento", [](TCobTitulo &t, V v) { t.NumeroDocumento = v.texto(); }},
    {"EspecieDoc", [](TCobTitulo &t, V v) { t.EspecieDoc = v.texto(); }},
    {"Aceite", [](TCobTitulo &t, V v) { t.Aceite = v.enumeracao<TCobAceiteTitulo>(); }},
    {"DataProcessamento", [](TCobTitulo &t, V v) { t.DataProcessamento = v.data(); }},
    {"NossoNumeroCorrespondente", [](TCobTitulo &t, V v) { t.NossoNumeroCorrespondente = v.texto(); }},
    {"UsoBanco", [](TCobTitulo &t, V v) { t.UsoBanco = v.texto(); }},
    {"EspecieMod", [](TCobTitulo &t, V v) { t.EspecieMod = v.texto(); }},
    {"ValorDocumento", [](TCobTitulo &t, V v) { t.setValorDocumento(v.dinheiro()); }},
    {"Mensagem", [](TCobTitulo &t, V v) { t.Mensagem = v.linhas(); }},
    {"Informativo", [](TCobTitulo &t, V v) { t.Informativo = v.linhas(); }},
    {"Sacado", [](TCobTitulo &t, V v) { aplicar(t.Sacado, v.objeto(), SACADO, v.lugar()); }},
    {"Detalhamento", [](TCobTitulo &t, V v) { t.Detalhamento = v.linhas(); }},
    {"Verso", [](TCobTitulo &t, V v) { t.Verso = v.logico(); }},
    {"ArquivoLogoEmp", [](TCobTitulo &t, V v) { t.ArquivoLogoEmp = v.texto(); }},
    {"Competencia", [](TCobTitulo &t, V v) { t.Competencia = v.texto(); }},
    {"DataOcorrencia", [](TCobTitulo &t, V v) { t.DataOcorrencia = v.data(); }},
    {"DataCredito", [](TCobTitulo &t, V v) { t.DataCredito = v.data(); }},
    {"DataAbatimento", [](TCobTitulo &t, V v) { t.DataAbatimento = v.data(); }},
    {"DataDesconto", [](TCobTitulo &t, V v) { t.DataDesconto = v.data(); }},
    {"DataDesconto2", [](TCobTitulo &t, V v) { t.DataDesconto2 = v.data(); }},
    {"DataMoraJuros", [](TCobTitulo &t, V v) { t.DataMoraJuros = v.data(); }},
    {"DataMulta", [](TCobTitulo &t, V v) { t.DataMulta = v.data(); }},
    {"DataBaixa", [](TCobTitulo &t, V v) { t.DataBaixa = v.data(); }},
    {"DataLimitePagto", [](TCobTitulo &t, V v) { t.DataLimitePagto = v.data(); }},
    {"ValorDespesaCobranca", [](TCobTitulo &t, V v) { t.ValorDespesaCobranca = v.dinheiro(); }},
    {"ValorAbatimento", [](TCobTitulo &t, V v) { t.ValorAbatimento = v.dinheiro(); }},
    {"ValorDesconto", [](TCobTitulo &t, V v) { t.ValorDesconto = v.dinheiro(); }},
    {"ValorDesconto2", [](TCobTitulo &t, V v) { t.ValorDesconto2 = v.dinheiro(); }},
    {"ValorMoraJuros", [](TCobTitulo &t, V v) { t.ValorMoraJuros = v.dinheiro(); }},
    {"ValorIOF", [](TCobTitulo &t, V v) { t.ValorIOF = v.dinheiro(); }},
    {"ValorOutrasDespesas", [](TCobTitulo &t, V v) { t.ValorOutrasDespesas = v.dinheiro(); }},
    {"ValorOutrosCreditos", [](TCobTitulo &t, V v) { t.ValorOutrosCreditos = v.dinheiro(); }},
    {"ValorRecebido", [](TCobTitulo &t, V v) { t.ValorRecebido = v.dinheiro(); }},
    {"Referencia", [](TCobTitulo &t, V v) { t.Referencia = v.texto(); }},
    {"Versao", [](TCobTitulo &t, V v) { t.Versao = v.texto(); }},
    {"TextoLivre", [](TCobTitulo &t, V v) { t.TextoLivre = v.texto(); }},
    {"CodigoMora", [](TCobTitulo &t, V v) { t.setCodigoMora(v.texto()); }},
    {"CodigoLiquidacao", [](TCobTitulo &t, V v) { t.CodigoLiquidacao = v.texto(); }},
    {"CodigoLiquidacaoDescricao", [](TCobTitulo &t, V v) { t.CodigoLiquidacaoDescricao = v.texto(); }},
    {"CarteiraEnvio", [](TCobTitulo &t, V v) { t.CarteiraEnvio = v.enumeracao<TCobCarteiraEnvio>(); }},
    {"CodigoNegativacao", [](TCobTitulo &t, V v) { t.CodigoNegativacao = v.enumeracao<TCobCodigoNegativacao>(); }},
    {"CodigoDesconto", [](TCobTitulo &t, V v) { t.CodigoDesconto = v.enumeracao<TCobCodigoDesconto>(); }},
    {"CodigoMoraJuros", [](TCobTitulo &t, V v) { t.CodigoMoraJuros = v.enumeracao<TCobCodigoJuros>(); }},
    {"CodigoMulta", [](TCobTitulo &t, V v) { t.CodigoMulta = v.enumeracao<TCobCodigoMulta>(); }},
    {"CodigoGeracao", [](TCobTitulo &t, V v) { t.setCodigoGeracao(v.texto()); }},
    {"ValorPago", [](TCobTitulo &t, V v) { t.ValorPago = v.dinheiro(); }},
    {"CaracTitulo", [](TCobTitulo &t, V v) { t.CaracTitulo = v.enumeracao<TCobCaracTitulo>(); }},
    // The string the payer's app reads from the QR: checked here, so a bad one stops the run.
    {"PixCopiaECola", [](TCobTitulo &t, V v) {
         const QString texto = v.texto().trimmed();
         if (!texto.isEmpty()) BrCode::exigirValido(texto);
         t.PixCopiaECola = texto;
     }},
};

// The collection: bank first, then the run's date, the beneficiary. The titles are read apart,
// as a stream.
struct Raiz {
    TCobBoleto &cob;
    int &numeroRemessa;
};
const Propriedade<Raiz> RAIZ[] = {
    {"Banco", [](Raiz &r, V v) {
         const int numero = v.inteiro();
         r.cob.Banco().setTipoCobranca(TCobBoleto::GetTipoCobranca(numero));
     }},
    {"Agora", [](Raiz &r, V v) {
         if (v.ehTexto()) {
             const QDateTime dh = QDateTime::fromString(v.texto(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
             if (dh.isValid()) {
                 r.cob.Agora = DataHora::deDataHora(dh);
                 return;
             }
         }
         const DataHora d = v.data();
         if (d.ehZero()) v.falhar(QStringLiteral("informe a data da execução."));
         r.cob.Agora = d;
     }},
    {"NumeroRemessa", [](Raiz &r, V v) { r.numeroRemessa = v.inteiro(); }},
    {"LocalPagamento", [](Raiz &r, V v) { r.cob.Banco().setLocalPagamento(v.texto()); }},
    {"ImprimirMensagemPadrao", [](Raiz &r, V v) { r.cob.ImprimirMensagemPadrao = v.logico(); }},
    {"Cedente", [](Raiz &r, V v) { aplicar(r.cob.Cedente(), v.objeto(), CEDENTE, v.lugar()); }},
};

const char *const TITULOS = "Titulos";

QString mensagemSimdjson(simdjson::error_code erro)
{
    switch (erro) {
    case simdjson::UTF8_ERROR: return QStringLiteral("texto que não está em UTF-8.");
    case simdjson::NUMBER_ERROR: return QStringLiteral("número inválido.");
    case simdjson::STRING_ERROR:
    case simdjson::UNESCAPED_CHARS: return QStringLiteral("texto inválido (aspas, barra invertida ou caractere de controle).");
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR: return QStringLiteral("valor inválido; use um texto entre aspas, um número, true, false ou null.");
    case simdjson::DEPTH_ERROR: return QStringLiteral("objetos e listas aninhados em excesso.");
    case simdjson::EMPTY: return QStringLiteral("valor ausente.");
    case simdjson::TAPE_ERROR: return QStringLiteral("estrutura inválida (vírgula, dois-pontos, chave ou colchete faltando ou sobrando).");
    case simdjson::INCOMPLETE_ARRAY_OR_OBJECT: return QStringLiteral("objeto ou lista sem o fecho \"}\" ou \"]\".");
    case simdjson::UNCLOSED_STRING: return QStringLiteral("texto sem as aspas de fecho.");
    case simdjson::TRAILING_CONTENT: return QStringLiteral("há conteúdo depois do fim do valor.");
    case simdjson::CAPACITY: return QStringLiteral("documento grande demais.");
    default: return QStringLiteral("estrutura inválida (%1).").arg(QString::fromUtf8(simdjson::error_message(erro)));
    }
}

} // namespace

// ---- The input as a stream ----

namespace {
// From `k`, inside a JSON text of b[0..n), the position of its closing quote, or n or more when
// the buffer ends first (one past the end after a backslash that ends it: the character it
// escapes is then skipped when more is read). Each escaped character is stepped over.
std::size_t fimDoTexto(const char *b, std::size_t k, std::size_t n)
{
#ifdef __SSE2__
    // Sixteen bytes at a time up to the first quote or backslash.
    const __m128i aspas = _mm_set1_epi8('"');
    const __m128i barra = _mm_set1_epi8('\\');
    while (k + 16 <= n) {
        const __m128i bloco = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + k));
        const unsigned mascara = unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bloco, aspas), _mm_cmpeq_epi8(bloco, barra))));
        if (mascara == 0) {
            k += 16;
            continue;
        }
        k += unsigned(__builtin_ctz(mascara));
        if (b[k] == '"') return k;
        k += 2;
    }
#endif
    while (k < n && b[k] != '"') k += b[k] == '\\' ? 2 : 1;
    return k;
}

#ifdef __SSE2__
// Inside an object or list that starts before `k` (depth > 0), steps over whole blocks of 64
// bytes at a time: a mask of the quotes gives, by a running xor, the bytes inside texts; the
// braces and brackets outside them change the depth. Returns the length of the value when it
// ends in these blocks, 0 otherwise. It stops before a block with a backslash (escapes are
// followed one by one by the caller, from `retomar` on) and when fewer than 64 bytes are left;
// k, the depth and whether k is inside a text are then where it stopped.
std::size_t medirBlocos(const char *b, std::size_t &k, std::size_t n, int &profundidade, bool &emTexto,
                        std::size_t &retomar)
{
    const __m128i aspas = _mm_set1_epi8('"');
    const __m128i barra = _mm_set1_epi8('\\');
    const __m128i abre = _mm_set1_epi8('{');    // '[' | 0x20 == '{'
    const __m128i fecha = _mm_set1_epi8('}');   // ']' | 0x20 == '}'
    const __m128i bit = _mm_set1_epi8(0x20);
    const auto mascara = [](__m128i igual, int j) { return uint64_t(uint16_t(_mm_movemask_epi8(igual))) << (16 * j); };
    while (k + 64 <= n) {
        uint64_t q = 0, e = 0, a = 0, f = 0;
        for (int j = 0; j < 4; ++j) {
            const __m128i bloco = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + k + 16 * std::size_t(j)));
            const __m128i m = _mm_or_si128(bloco, bit);
            q |= mascara(_mm_cmpeq_epi8(bloco, aspas), j);
            e |= mascara(_mm_cmpeq_epi8(bloco, barra), j);
            a |= mascara(_mm_cmpeq_epi8(m, abre), j);
            f |= mascara(_mm_cmpeq_epi8(m, fecha), j);
        }
        if (e != 0) {
            retomar = k + 64;
            return 0;
        }
        // Bit i set: byte i is inside a text (its opening quote included, its closing one not).
        uint64_t dentro = q;
        for (int d = 1; d < 64; d *= 2) dentro ^= dentro << d;
        if (emTexto) dentro = ~dentro;
        emTexto = (dentro >> 63) != 0;
        a &= ~dentro;
        f &= ~dentro;
        // A block holds few of them: each is taken in turn.
        for (uint64_t estrutura = a | f; estrutura != 0; estrutura &= estrutura - 1) {
            const int i = __builtin_ctzll(estrutura);
            if ((a >> i) & 1) ++profundidade;
            else if (--profundidade == 0) return k + std::size_t(i) + 1;
        }
        k += 64;
    }
    return 0;
}
#endif
}

// Reads the input file through a window that holds at most one title (and what a read of the
// disk brings), whatever the file's size.
class EntradaCobranca::Leitor {
public:
    Leitor(const QString &arquivo, bool jsonl) : m_nome(arquivo), m_arquivo(arquivo), m_jsonl(jsonl)
    {
        if (!m_arquivo.open(QIODevice::ReadOnly))
            throw ErroEntrada(QStringLiteral("Não foi possível abrir o arquivo de entrada:\n%1\n%2")
                                  .arg(arquivo, m_arquivo.errorString()));
        m_buf.resize(BLOCO + simdjson::SIMDJSON_PADDING);
        m_cob = std::make_unique<TCobBoleto>();
        if (m_jsonl) lerCabecalhoJsonl();
        else lerRaiz();
    }

    TCobBoleto &cob() const { return *m_cob; }
    int numeroRemessa() const { return m_numeroRemessa; }
    int lidos() const { return m_indice; }
    const QString &nome() const { return m_nome; }

    TCobTitulo *proximo(bool esvaziar)
    {
        if (m_fim) return nullptr;
        std::size_t tamanho = 0;
        if (m_jsonl) {
            tamanho = proximaLinha();
            if (tamanho == 0) {
                m_fim = true;
                return nullptr;
            }
        } else {
            int c = olhar();
            if (m_indice > 0 && c == ',') {
                ++m_ini;
                c = olhar();
            } else if (c == ']') {
                ++m_ini;
                m_fim = true;
                depoisDosTitulos();
                return nullptr;
            } else if (m_indice > 0) {
                invalido(QStringLiteral("esperada \",\" ou \"]\" entre os títulos."));
            }
            if (c < 0) invalido(QStringLiteral("o arquivo terminou no meio da lista de títulos."));
            tamanho = medirValor();
            if (tamanho == 0) invalido(QStringLiteral("esperado um título {...}."));
        }
        const dom::element e = analisar(m_ini, tamanho);
        m_ini += tamanho;
        if (esvaziar) m_cob->ListadeBoletos().Clear();
        const Lugar titulos{nullptr, TITULOS};
        const Lugar onde{&titulos, nullptr, m_indice};
        ++m_indice;
        TCobTitulo &t = m_cob->CriarTituloNaLista();
        if (!e.is_object()) throw ErroEntrada(QStringLiteral("%1: esperado um objeto {...}.").arg(onde.texto()));
        aplicar(t, dom::object(e), TITULO, onde);
        return &t;
    }

private:
    static constexpr std::size_t BLOCO = 1 << 20;

    [[noreturn]] void invalido(const QString &problema, qint64 posicao = -1) const
    {
        if (posicao < 0) posicao = m_base + qint64(m_ini);
        throw ErroEntrada(QStringLiteral("JSON inválido em %1 (posição %2): %3").arg(m_nome).arg(posicao).arg(problema));
    }
    [[noreturn]] void vazio() const
    {
        invalido(QStringLiteral("valor inválido (o arquivo está vazio ou não é JSON?)."), 0);
    }
    [[noreturn]] void naoEhObjeto() const
    {
        throw ErroEntrada(QStringLiteral("JSON inválido em %1: esperado um objeto {\"Banco\": ..., \"Cedente\": {...}, \"Titulos\": [...]}.")
                              .arg(m_nome));
    }

    // Moves what is still unread to the front and reads more of the file; false at its end.
    bool encher()
    {
        if (m_eof) return false;
        if (m_ini > 0) {
            std::memmove(m_buf.data(), m_buf.data() + m_ini, m_fimDados - m_ini);
            m_base += qint64(m_ini);
            m_fimDados -= m_ini;
            m_ini = 0;
        }
        const std::size_t capacidade = m_buf.size() - simdjson::SIMDJSON_PADDING;
        if (m_fimDados + BLOCO / 2 > capacidade) m_buf.resize(capacidade * 2 + simdjson::SIMDJSON_PADDING);
        const qint64 lidos = m_arquivo.read(m_buf.data() + m_fimDados,
                                            qint64(m_buf.size() - simdjson::SIMDJSON_PADDING - m_fimDados));
        if (lidos < 0)
            throw ErroEntrada(QStringLiteral("Não foi possível ler o arquivo de entrada:\n%1\n%2").arg(m_nome, m_arquivo.errorString()));
        if (lidos == 0) {
            m_eof = true;
            return false;
        }
        m_fimDados += std::size_t(lidos);
        return true;
    }

    // The next character that is not blank, without taking it; -1 at the end of the file.
    int olhar()
    {
        for (;;) {
            while (m_ini < m_fimDados) {
                const char c = m_buf[m_ini];
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return static_cast<unsigned char>(c);
                ++m_ini;
            }
            if (!encher()) return -1;
        }
    }

    // The length of the JSON value that starts at m_ini (structure only; its contents are
    // checked when it is parsed); 0 when there is no value there.
    std::size_t medirValor()
    {
        std::size_t k = 0;
        int profundidade = 0;
        bool emTexto = false;
        std::size_t retomar = 0;   // no blocks before this position (one of them has a backslash)
        for (;;) {
            while (m_ini + k < m_fimDados) {
                const char *b = m_buf.data() + m_ini;
                const std::size_t n = m_fimDados - m_ini;
#ifdef __SSE2__
                if (profundidade > 0 && k >= retomar && k + 64 <= n) {
                    if (const std::size_t fim = medirBlocos(b, k, n, profundidade, emTexto, retomar)) return fim;
                    continue;
                }
#endif
                if (emTexto) {
                    // A backslash that ends the buffer leaves k one past it, on the character
                    // it escapes.
                    k = fimDoTexto(b, k, n);
                    if (k >= n) break;
                    ++k;
                    emTexto = false;
                    if (profundidade == 0) return k;
                    continue;
                }
                const char c = b[k];
                switch (c) {
                case '"': emTexto = true; break;
                case '{':
                case '[': ++profundidade; break;
                case '}':
                case ']':
                    if (profundidade == 0) return k;
                    if (--profundidade == 0) return k + 1;
                    break;
                case ',':
                case ' ':
                case '\t':
                case '\r':
                case '\n':
                    if (profundidade == 0) return k;
                    break;
                default: break;
                }
                ++k;
            }
            if (!encher()) {
                if (profundidade == 0 && !emTexto) return k;
                invalido(QStringLiteral("o arquivo terminou no meio de um valor."));
            }
        }
    }

    // The length of the next line that is not blank (without its end), from m_ini; 0 at the end.
    std::size_t proximaLinha()
    {
        for (;;) {
            if (olhar() < 0) return 0;
            const char *b = m_buf.data() + m_ini;
            const void *fim = std::memchr(b, '\n', m_fimDados - m_ini);
            if (fim || !encher()) {
                if (!fim && m_fimDados == m_ini) return 0;
                std::size_t n = fim ? std::size_t(static_cast<const char *>(fim) - (m_buf.data() + m_ini)) : m_fimDados - m_ini;
                while (n > 0 && (m_buf[m_ini + n - 1] == '\r' || m_buf[m_ini + n - 1] == ' ' || m_buf[m_ini + n - 1] == '\t')) --n;
                return n;
            }
        }
    }

    dom::element analisar(std::size_t inicio, std::size_t tamanho)
    {
        dom::element e;
        const auto erro = m_parser.parse(m_buf.data() + inicio, tamanho, false).get(e);
        if (erro) invalido(mensagemSimdjson(erro), m_base + qint64(inicio));
        return e;
    }

    // The object form: the collection's properties are gathered as text until "Titulos" (or
    // the end), applied, and the titles then follow one by one. When "Titulos" is not the last
    // property, the whole object is looked through first, so the titles always come after the
    // collection's properties wherever they stand.
    void lerRaiz()
    {
        const int c = olhar();
        if (c < 0) vazio();
        if (c != '{') naoEhObjeto();
        ++m_ini;
        const bool titulosPorUltimo = terminaEmLista();
        qint64 posicaoTitulos = -1;
        bool primeiro = true;
        for (;;) {
            QByteArray chave;
            if (!proximaChave(chave, primeiro)) break;
            primeiro = false;
            if (chave == TITULOS) {
                posicaoTitulos = m_base + qint64(m_ini);
                if (titulosPorUltimo) break;
                const std::size_t n = medirValor();
                if (n == 0) invalido(QStringLiteral("valor ausente."));
                m_ini += n;
                continue;
            }
            guardarValor(chave);
        }
        if (posicaoTitulos < 0 || !titulosPorUltimo) depoisDoObjeto();
        aplicarRaiz();
        if (posicaoTitulos < 0) {
            m_fim = true;
            return;
        }
        if (!titulosPorUltimo) {
            m_arquivo.seek(posicaoTitulos);
            m_base = posicaoTitulos;
            m_ini = m_fimDados = 0;
            m_eof = false;
            m_resto = false;
        } else {
            m_resto = true;
        }
        if (olhar() != '[')
            throw ErroEntrada(QStringLiteral("%1: esperada uma lista de títulos [...].").arg(QLatin1String(TITULOS)));
        ++m_ini;
    }

    // Whether the file ends in "] }": then "Titulos", the only list of the collection, is
    // most likely its last property, and the titles can be read on the first pass.
    bool terminaEmLista()
    {
        const qint64 tamanho = m_arquivo.size();
        const qint64 inicio = std::max<qint64>(0, tamanho - 4096);
        const qint64 agora = m_arquivo.pos();
        m_arquivo.seek(inicio);
        const QByteArray fim = m_arquivo.read(tamanho - inicio).trimmed();
        m_arquivo.seek(agora);
        if (!fim.endsWith('}')) return false;
        return fim.chopped(1).trimmed().endsWith(']');
    }

    // Reads `"chave":` of the next property of the object; false at its "}".
    bool proximaChave(QByteArray &chave, bool primeiro)
    {
        int c = olhar();
        if (c == '}') {
            ++m_ini;
            return false;
        }
        if (!primeiro) {
            if (c != ',') invalido(QStringLiteral("esperada \",\" ou \"}\" entre as propriedades."));
            ++m_ini;
            c = olhar();
        }
        if (c != '"') invalido(QStringLiteral("esperado o nome de uma propriedade entre aspas."));
        const std::size_t n = medirValor();
        const dom::element e = analisar(m_ini, n);
        chave = QByteArray(std::string_view(e).data(), qsizetype(std::string_view(e).size()));
        m_ini += n;
        if (olhar() != ':') invalido(QStringLiteral("esperado \":\" depois do nome da propriedade."));
        ++m_ini;
        olhar();
        return true;
    }

    void guardarValor(const QByteArray &chave)
    {
        const std::size_t n = medirValor();
        if (n == 0) invalido(QStringLiteral("valor ausente."));
        analisar(m_ini, n);   // checked where it stands, for the position in the message
        m_raiz.append({chave, QByteArray(m_buf.data() + m_ini, qsizetype(n))});
        m_ini += n;
    }

    // After the object's "}": only blanks.
    void depoisDoObjeto()
    {
        if (olhar() >= 0) invalido(QStringLiteral("conteúdo depois do fim do objeto."));
    }

    // After the titles' "]" on the first pass: the rest of the object.
    void depoisDosTitulos()
    {
        if (!m_resto) return;
        m_resto = false;
        QByteArray chave;
        while (proximaChave(chave, false)) {
            if (chave == TITULOS) invalido(QStringLiteral("\"Titulos\" repetido."));
            m_raiz.clear();
            guardarValor(chave);
            aplicarObjetoRaiz(guardados());
        }
        depoisDoObjeto();
    }

    void aplicarRaiz()
    {
        aplicarColecao(guardados());
    }

    // The properties kept by guardarValor, as one object (valid until the next call).
    dom::object guardados()
    {
        QByteArray objeto = "{";
        for (const auto &[chave, valor] : m_raiz) {
            if (objeto.size() > 1) objeto += ',';
            objeto += TextoJson::texto(QString::fromUtf8(chave)) + ':' + valor;
        }
        objeto += '}';
        dom::element e;
        if (const auto erro = m_parserRaiz.parse(objeto.constData(), std::size_t(objeto.size())).get(e))
            invalido(mensagemSimdjson(erro), 0);
        return dom::object(e);
    }

    // The collection's properties, in either form. Every command needs the bank, before
    // anything else, and the beneficiary.
    void aplicarColecao(const dom::object &o)
    {
        if (o.at_key("Banco").error()) throw ErroEntrada(QStringLiteral("%1: informe o número do banco em \"Banco\".").arg(m_nome));
        aplicarObjetoRaiz(o);
        if (o.at_key("Cedente").error()) throw ErroEntrada(QStringLiteral("%1: informe o beneficiário em \"Cedente\".").arg(m_nome));
    }

    void aplicarObjetoRaiz(const dom::object &o)
    {
        Raiz r{*m_cob, m_numeroRemessa};
        aplicar(r, o, RAIZ, Lugar{});
    }

    // The line form: the first line is the collection, every further line one title.
    void lerCabecalhoJsonl()
    {
        const std::size_t n = proximaLinha();
        if (n == 0) vazio();
        const dom::element e = analisar(m_ini, n);
        m_ini += n;
        if (!e.is_object()) naoEhObjeto();
        const dom::object o(e);
        if (!o.at_key(TITULOS).error())
            throw ErroEntrada(QStringLiteral("%1: na forma --jsonl a primeira linha traz o banco e o beneficiário; cada título "
                                             "vem numa linha própria, depois dela.").arg(m_nome));
        aplicarColecao(o);
    }

    QString m_nome;
    QFile m_arquivo;
    bool m_jsonl;
    std::vector<char> m_buf;
    std::size_t m_ini = 0, m_fimDados = 0;
    qint64 m_base = 0;   // the file position of m_buf[0]
    bool m_eof = false;
    bool m_fim = false;
    bool m_resto = false;   // after the titles, more of the object to read
    int m_indice = 0;
    dom::parser m_parser, m_parserRaiz;
    std::unique_ptr<TCobBoleto> m_cob;
    int m_numeroRemessa = 0;
    QList<std::pair<QByteArray, QByteArray>> m_raiz;
};

EntradaCobranca::EntradaCobranca(const QString &arquivo, bool jsonl) : m_leitor(std::make_unique<Leitor>(arquivo, jsonl)) {}
EntradaCobranca::~EntradaCobranca() = default;
TCobBoleto &EntradaCobranca::cob() const { return m_leitor->cob(); }
int EntradaCobranca::numeroRemessa() const { return m_leitor->numeroRemessa(); }
TCobTitulo *EntradaCobranca::proximoTitulo() { return m_leitor->proximo(true); }
TCobTitulo *EntradaCobranca::primeiroTitulo()
{
    if (TCobTitulo *t = proximoTitulo()) return t;
    throw ErroEntrada(QStringLiteral("%1: informe ao menos um título em \"Titulos\".").arg(m_leitor->nome()));
}
int EntradaCobranca::lidos() const { return m_leitor->lidos(); }

std::vector<std::unique_ptr<TCobTitulo>> EntradaCobranca::lerLote(int maximo, bool exigir, std::exception_ptr &erro)
{
    TListadeBoletos &lista = cob().ListadeBoletos();
    lista.Clear();
    int completos = 0;
    try {
        while (completos < maximo && m_leitor->proximo(false)) ++completos;
    } catch (...) {
        erro = std::current_exception();
    }
    std::vector<std::unique_ptr<TCobTitulo>> lote = lista.RetirarTodos();
    lote.resize(std::size_t(completos));   // without the title that failed half-way
    if (exigir && completos == 0 && !erro)
        erro = std::make_exception_ptr(
            ErroEntrada(QStringLiteral("%1: informe ao menos um título em \"Titulos\".").arg(m_leitor->nome())));
    return lote;
}

void paraCadaTitulo(EntradaCobranca &entrada, const std::function<void(TCobTitulo &, int)> &trabalhar)
{
    // Batches of titles through a short queue: the reader waits when the worker is behind, so
    // memory holds a few batches whatever the input's size.
    constexpr int LOTE = 512;
    constexpr std::size_t FILA = 4;
    using Lote = std::vector<std::unique_ptr<TCobTitulo>>;
    std::mutex mutex;
    std::condition_variable mudou;
    std::deque<Lote> fila;
    // Titles are let go on the thread that made them: memory freed on another thread costs the
    // allocator far more.
    std::vector<Lote> feitos;
    bool fim = false, parar = false;
    std::exception_ptr erroLeitura, erroTrabalho;

    std::thread trabalhador([&] {
        int indice = 0;
        for (;;) {
            Lote lote;
            {
                std::unique_lock trava(mutex);
                mudou.wait(trava, [&] { return !fila.empty() || fim; });
                if (fila.empty()) return;
                lote = std::move(fila.front());
                fila.pop_front();
            }
            mudou.notify_all();
            try {
                for (const auto &t : lote) trabalhar(*t, indice++);
            } catch (...) {
                std::lock_guard trava(mutex);
                erroTrabalho = std::current_exception();
                parar = true;
                feitos.push_back(std::move(lote));
                mudou.notify_all();
                return;
            }
            std::lock_guard trava(mutex);
            feitos.push_back(std::move(lote));
        }
    });
    for (bool primeiro = true;; primeiro = false) {
        Lote lote = entrada.lerLote(LOTE, primeiro, erroLeitura);
        const bool ultimo = lote.empty() || erroLeitura;
        std::vector<Lote> liberar;
        {
            std::unique_lock trava(mutex);
            mudou.wait(trava, [&] { return fila.size() < FILA || parar; });
            liberar.swap(feitos);
            if (parar) break;
            if (!lote.empty()) fila.push_back(std::move(lote));
        }
        mudou.notify_all();
        liberar.clear();
        if (ultimo) break;
    }
    {
        std::lock_guard trava(mutex);
        fim = true;
    }
    mudou.notify_all();
    trabalhador.join();
    // The worker has taken every title read before a reading failure: its own failure, if any,
    // comes first in the titles' order.
    if (erroTrabalho) std::rethrow_exception(erroTrabalho);
    if (erroLeitura) std::rethrow_exception(erroLeitura);
}

void EntradaCobranca::lerTodos()
{
    while (m_leitor->proximo(false)) {
    }
}

void exigirArgumentos(const QStringList &argumentos, int quantidade, const char *comando)
{
    if (argumentos.size() == quantidade) return;
    for (const Comando &c : comandos())
        if (qstrcmp(c.nome, comando) == 0)
            throw ErroEntrada(QStringLiteral("Uso: cobranca %1 %2").arg(QString::fromUtf8(c.nome), QString::fromUtf8(c.argumentos)));
    throw ErroEntrada(QStringLiteral("Argumentos inválidos."));
}
