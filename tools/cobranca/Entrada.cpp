// Reading the JSON input into a collection, and the shared pieces of the commands.
#include "Comandos.h"
#include "boleto/CobBanco.h"
#include "boleto/ErroCobranca.h"
#include "boleto/TiposCobranca.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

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

// ---- Values of the input ----

namespace {

// One value of the input with where it is, for the messages.
class Valor {
public:
    Valor(const QJsonValue &v, QString onde) : m_v(v), m_onde(std::move(onde)) {}
    const QString &onde() const { return m_onde; }
    const QJsonValue &json() const { return m_v; }

    [[noreturn]] void falhar(const QString &problema) const
    {
        throw ErroEntrada(QStringLiteral("%1: %2").arg(m_onde, problema));
    }

    QString texto() const
    {
        if (m_v.isString()) return m_v.toString();
        if (m_v.isNull()) return QString();
        if (m_v.isDouble() && std::floor(m_v.toDouble()) == m_v.toDouble() && std::fabs(m_v.toDouble()) < 1e15)
            return QString::number(qint64(m_v.toDouble()));
        falhar(QStringLiteral("esperado um texto."));
    }
    int inteiro() const
    {
        const double d = m_v.toDouble(std::nan(""));
        if (!m_v.isDouble() || std::floor(d) != d || std::fabs(d) > 2147483647.0)
            falhar(QStringLiteral("esperado um número inteiro."));
        return int(d);
    }
    double real() const
    {
        if (!m_v.isDouble()) falhar(QStringLiteral("esperado um número."));
        if (std::fabs(m_v.toDouble()) > 1e14) falhar(QStringLiteral("valor fora do limite."));
        return m_v.toDouble();
    }
    bool logico() const
    {
        if (!m_v.isBool()) falhar(QStringLiteral("esperado true ou false."));
        return m_v.toBool();
    }
    Dinheiro dinheiro() const
    {
        // Amounts of a boleto (value, discounts, interest, fees) are never below zero.
        const auto naoNegativo = [this](Dinheiro d) {
            if (d < Dinheiro()) falhar(QStringLiteral("valor negativo; informe 0 ou mais."));
            return d;
        };
        if (m_v.isDouble()) {
            const double d = m_v.toDouble();
            if (!std::isfinite(d) || std::fabs(d) > 1e14) falhar(QStringLiteral("valor fora do limite."));
            return naoNegativo(Dinheiro::deDouble(d));
        }
        if (m_v.isString()) {
            if (const auto d = Dinheiro::deTexto(m_v.toString())) return naoNegativo(*d);
        }
        falhar(QStringLiteral("esperado um valor em reais (número, como 1234.56)."));
    }
    DataHora data() const
    {
        if (m_v.isNull()) return DataHora();
        if (m_v.isString()) {
            if (m_v.toString().isEmpty()) return DataHora();
            if (const auto d = DataHora::deTexto(m_v.toString())) return *d;
            falhar(QStringLiteral("data inválida \"%1\"; use dd/MM/aaaa.").arg(m_v.toString()));
        }
        falhar(QStringLiteral("esperada uma data \"dd/MM/aaaa\" ou null."));
    }
    template <class E> E enumeracao() const
    {
        if (m_v.isString())
            if (const auto e = enumDeNome<E>(m_v.toString())) return *e;
        QStringList nomes;
        for (const char *n : nomesEnum<E>()) nomes << QString::fromLatin1(n);
        falhar(QStringLiteral("valor %1 inválido; use um de: %2.")
                   .arg(QString::fromUtf8(QJsonDocument(QJsonArray{m_v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1),
                        nomes.join(QStringLiteral(", "))));
    }
    QStringList linhas() const
    {
        if (m_v.isString()) return m_v.toString().split(QLatin1Char('\n'));
        if (!m_v.isArray()) falhar(QStringLiteral("esperada uma lista de textos."));
        QStringList r;
        const QJsonArray a = m_v.toArray();
        for (int i = 0; i < a.size(); ++i) r << Valor(a[i], QStringLiteral("%1[%2]").arg(m_onde).arg(i)).texto();
        return r;
    }
    QJsonObject objeto() const
    {
        if (!m_v.isObject()) falhar(QStringLiteral("esperado um objeto {...}."));
        return m_v.toObject();
    }

private:
    QJsonValue m_v;
    QString m_onde;
};

template <class T> struct Propriedade {
    const char *nome;
    void (*aplicar)(T &alvo, const Valor &valor);
};

// Applies the properties present in `objeto` in the table's order (the order the setters need),
// after refusing any key that the table does not know.
template <class T, std::size_t N>
void aplicar(T &alvo, const QJsonObject &objeto, const Propriedade<T> (&tabela)[N], const QString &onde)
{
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const bool conhecida = std::any_of(std::begin(tabela), std::end(tabela),
                                           [&](const Propriedade<T> &p) { return it.key() == QLatin1String(p.nome); });
        if (!conhecida)
            throw ErroEntrada(QStringLiteral("%1: propriedade desconhecida \"%2\".").arg(onde, it.key()));
    }
    for (const Propriedade<T> &p : tabela) {
        const auto it = objeto.constFind(QLatin1String(p.nome));
        if (it == objeto.constEnd()) continue;
        const Valor v(*it, onde.isEmpty() ? QString::fromLatin1(p.nome) : onde + QLatin1Char('.') + QLatin1String(p.nome));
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
    {"SacadoAvalista", [](TCobSacado &s, V v) { aplicar(s.SacadoAvalista, v.objeto(), AVALISTA, v.onde()); }},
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
         if (v.json().isString()) {
             t.OcorrenciaOriginal.Tipo = v.enumeracao<TCobTipoOcorrencia>();
             return;
         }
         const QJsonObject o = v.objeto();
         for (auto it = o.begin(); it != o.end(); ++it)
             if (it.key() != QLatin1String("Tipo"))
                 v.falhar(QStringLiteral("propriedade desconhecida \"%1\".").arg(it.key()));
         if (o.contains(QLatin1String("Tipo")))
             t.OcorrenciaOriginal.Tipo = Valor(o.value(QLatin1String("Tipo")), v.onde() + QStringLiteral(".Tipo"))
                                             .enumeracao<TCobTipoOcorrencia>();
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
    {"Sacado", [](TCobTitulo &t, V v) { aplicar(t.Sacado, v.objeto(), SACADO, v.onde()); }},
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
};

// The collection: bank first, then the run's date, the beneficiary, and the titles.
struct Raiz {
    EntradaCobranca &entrada;
};
const Propriedade<Raiz> RAIZ[] = {
    {"Banco", [](Raiz &r, V v) {
         const int numero = v.inteiro();
         r.entrada.cob->Banco().setTipoCobranca(TCobBoleto::GetTipoCobranca(numero));
     }},
    {"Agora", [](Raiz &r, V v) {
         if (v.json().isString()) {
             const QDateTime dh = QDateTime::fromString(v.json().toString(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
             if (dh.isValid()) {
                 r.entrada.cob->Agora = DataHora::deDataHora(dh);
                 return;
             }
         }
         const DataHora d = v.data();
         if (d.ehZero()) v.falhar(QStringLiteral("informe a data da execução."));
         r.entrada.cob->Agora = d;
     }},
    {"NumeroRemessa", [](Raiz &r, V v) { r.entrada.numeroRemessa = v.inteiro(); }},
    {"LocalPagamento", [](Raiz &r, V v) { r.entrada.cob->Banco().setLocalPagamento(v.texto()); }},
    {"ImprimirMensagemPadrao", [](Raiz &r, V v) { r.entrada.cob->ImprimirMensagemPadrao = v.logico(); }},
    {"Cedente", [](Raiz &r, V v) { aplicar(r.entrada.cob->Cedente(), v.objeto(), CEDENTE, v.onde()); }},
    {"Titulos", [](Raiz &r, V v) {
         if (!v.json().isArray()) v.falhar(QStringLiteral("esperada uma lista de títulos [...]."));
         const QJsonArray titulos = v.json().toArray();
         r.entrada.cob->ListadeBoletos().reserve(int(titulos.size()));
         for (int i = 0; i < titulos.size(); ++i) {
             const Valor t(titulos[i], QStringLiteral("Titulos[%1]").arg(i));
             aplicar(r.entrada.cob->CriarTituloNaLista(), t.objeto(), TITULO, t.onde());
         }
     }},
};

// The parser's fault in Portuguese (Qt gives it in English).
QString problemaJson(const QJsonParseError &erro)
{
    switch (erro.error) {
    case QJsonParseError::UnterminatedObject: return QStringLiteral("objeto {...} sem o fecho \"}\".");
    case QJsonParseError::MissingNameSeparator: return QStringLiteral("falta \":\" depois do nome da propriedade.");
    case QJsonParseError::UnterminatedArray: return QStringLiteral("lista [...] sem o fecho \"]\".");
    case QJsonParseError::MissingValueSeparator: return QStringLiteral("falta \",\" entre os valores.");
    case QJsonParseError::IllegalValue: return QStringLiteral("valor inválido (o arquivo está vazio ou não é JSON?).");
    case QJsonParseError::TerminationByNumber: return QStringLiteral("o arquivo termina no meio de um número.");
    case QJsonParseError::IllegalNumber: return QStringLiteral("número inválido.");
    case QJsonParseError::IllegalEscapeSequence: return QStringLiteral("sequência de escape inválida num texto.");
    case QJsonParseError::IllegalUTF8String: return QStringLiteral("texto com UTF-8 inválido.");
    case QJsonParseError::UnterminatedString: return QStringLiteral("texto sem as aspas de fecho.");
    case QJsonParseError::MissingObject: return QStringLiteral("esperado um objeto {...}.");
    case QJsonParseError::DeepNesting: return QStringLiteral("objetos e listas aninhados em excesso.");
    case QJsonParseError::DocumentTooLarge: return QStringLiteral("documento grande demais.");
    case QJsonParseError::GarbageAtEnd: return QStringLiteral("há conteúdo depois do fim do JSON.");
    default: return erro.errorString();
    }
}

} // namespace

EntradaCobranca lerEntrada(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroEntrada(QStringLiteral("Não foi possível abrir o arquivo de entrada:\n%1\n%2").arg(arquivo, f.errorString()));
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &erro);
    if (erro.error != QJsonParseError::NoError)
        throw ErroEntrada(QStringLiteral("JSON inválido em %1 (posição %2): %3").arg(arquivo).arg(erro.offset).arg(problemaJson(erro)));
    if (!doc.isObject())
        throw ErroEntrada(QStringLiteral("JSON inválido em %1: esperado um objeto {\"Banco\": ..., \"Cedente\": {...}, \"Titulos\": [...]}.")
                              .arg(arquivo));
    const QJsonObject raiz = doc.object();
    if (!raiz.contains(QLatin1String("Banco")))
        throw ErroEntrada(QStringLiteral("%1: informe o número do banco em \"Banco\".").arg(arquivo));
    EntradaCobranca entrada;
    entrada.cob = std::make_unique<TCobBoleto>();
    Raiz r{entrada};
    aplicar(r, raiz, RAIZ, QString());
    if (!raiz.contains(QLatin1String("Cedente")))
        throw ErroEntrada(QStringLiteral("%1: informe o beneficiário em \"Cedente\".").arg(arquivo));
    return entrada;
}

void exigirTitulos(const EntradaCobranca &entrada, const QString &arquivo)
{
    if (entrada.cob->ListadeBoletos().Count() == 0)
        throw ErroEntrada(QStringLiteral("%1: informe ao menos um título em \"Titulos\".").arg(arquivo));
}

QJsonValue jsonData(DataHora data)
{
    return data.ehZero() ? QJsonValue(QJsonValue::Null) : QJsonValue(data.paraTexto());
}

QJsonValue jsonDinheiro(Dinheiro valor)
{
    return QJsonValue(valor.paraDouble());
}

void escreverJson(const QJsonArray &saida)
{
    const QByteArray bytes = QJsonDocument(saida).toJson(QJsonDocument::Indented);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void exigirArgumentos(const QStringList &argumentos, int quantidade, const char *comando)
{
    if (argumentos.size() == quantidade) return;
    for (const Comando &c : comandos())
        if (qstrcmp(c.nome, comando) == 0)
            throw ErroEntrada(QStringLiteral("Uso: cobranca %1 %2").arg(QString::fromUtf8(c.nome), QString::fromUtf8(c.argumentos)));
    throw ErroEntrada(QStringLiteral("Argumentos inválidos."));
}
