// Banco Safra (422), CNAB 400 registered collection, in the order of the bank's manual.
#include "bancos/Safra.h"

#include "boleto/ErroCobranca.h"
#include "boleto/NumeroNoCampo.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"
#include "boleto/TabelaCodigos.h"

#include <array>
#include <cmath>

namespace {
using V = ValorCampo;

// A one-character digit of the beneficiary's data: "0" when empty.
QString digitoDoCampo(const QString &digito)
{
    // Whitespace is trimmed first, so " 5 " becomes "5", and a blank or whitespace-only digit
    // becomes "0". The account and agency digits therefore never leave their one-position fields
    // empty.
    const QString t = digito.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}
} // namespace

// ============================================================================================
// 1. Constants
// ============================================================================================

TCobBancoSafra::TCobBancoSafra(TCobBanco &cobBanco) : TCobBancoClass(cobBanco)
{
    // The return reader checks this bank code against positions 77-79 of the file's header. A file
    // whose header code is not 422 is refused.
    Numero = 422;
    Digito = 7;
    // Nome is passed to every NumeroNoCampo, montarRegistro and ErroCobranca call in this file. It
    // identifies the bank in their messages.
    Nome = QStringLiteral("Banco Safra");
    // The beneficiary's agency is kept with five positions here. The barcode, the printed field
    // and the detail write it with four, and the return reader treats the two as equal once
    // leading zeros are dropped.
    TamanhoAgencia = 5;
    TamanhoConta = 8;
    TamanhoCarteira = 1;
    // NossoNumeroComDigito separately refuses more than eight significant digits. The ninth
    // position of the filed number is taken by the check digit.
    TamanhoMaximoNossoNum = 9;
}

// ============================================================================================
// 2. Nosso-número check digit: modulo 11, weights 2..9 from the right over the number.
//    Remainder 0 gives 1, remainder 1 gives 0, any other r gives 11 - r.
// ============================================================================================

QString TCobBancoSafra::CalcularDigitoVerificador(const TCobTitulo &titulo)
{
    // Modulo is a member reused by every check-digit calculation. It is configured first, then
    // given the document, then calculated, in that order.
    Modulo.CalculoPadrao();
    Modulo.Documento = titulo.NossoNumero();
    Modulo.Calcular();
    // The remainder maps to one digit. For example, remainder 0 gives "1" and remainder 1 gives
    // "0". Remainder 3 gives 11 - 3 = "8", and remainders 2 to 10 give 9 down to 1, so the result
    // always fills exactly one position.
    const int resto = Modulo.ModuloFinal();
    if (resto == 0) return QStringLiteral("1");
    if (resto == 1) return QStringLiteral("0");
    return QString::number(11 - resto);
}

// The nine characters built here feed the barcode free field, the printed nosso número and
// positions 63-71 of the detail. All three show the same value.
QString TCobBancoSafra::NossoNumeroComDigito(const TCobTitulo &titulo)
{
    // Safra numbers its titles with eight digits and files them followed by their check digit.
    const QString digitos = DigitsOnly(titulo.NossoNumero());
    // Only digits count, and leading zeros don't. "000123" and "123" both become "123", and an
    // empty or digit-free number becomes "0", which pads to "00000000".
    const QString numero = digitos.isEmpty() ? QStringLiteral("0") : TrimLeadingZeros(digitos);
    // The limit is checked after leading zeros are removed. "00012345678" has eight significant
    // digits and passes, while "123456789" has nine and throws.
    if (numero.size() > 8)
        throw ErroCobranca(QStringLiteral("%1: o nosso número %2 tem mais de 8 dígitos.")
                               .arg(Nome, titulo.NossoNumero()));
    // Example: nosso número "123" is padded to "00000123", then the check digit is appended,
    // giving nine characters.
    return FillLeft(numero, 8, QLatin1Char('0')) + CalcularDigitoVerificador(titulo);
}

// ============================================================================================
// 3. Barcode free field (positions 20 to 44 of the barcode)
//      20 system "7"   21-24 agency (4)   25 agency digit   26-33 account (8)
//      34 account digit   35-43 nosso número with its digit (9)   44 collection type "2"
// ============================================================================================

QString TCobBancoSafra::MontarCodigoBarras(const TCobTitulo &titulo)
{
    // Everything except the nosso número comes from the beneficiary, not from the title.
    const TCobCedente &c = CobBoleto().Cedente();
    // The widths add up to the 25 positions 20-44: 1 + 4 + 1 + 8 + 1 + 9 + 1 = 25. Each number is
    // fitted to its width by NumeroNoCampo, with a label and Nome for what it reports.
    const QString campoLivre = QLatin1Char('7') + NumeroNoCampo(c.Agencia(), 4, QStringLiteral("a agência"), Nome)
                               + NumeroNoCampo(c.AgenciaDigito, 1, QStringLiteral("o dígito da agência"), Nome)
                               + NumeroNoCampo(c.Conta(), 8, QStringLiteral("a conta"), Nome)
                               + NumeroNoCampo(c.ContaDigito, 1, QStringLiteral("o dígito da conta"), Nome)
                               + NossoNumeroComDigito(titulo) + QLatin1Char('2');
    // The shared builder receives the finished 25-character free field and assembles it with the
    // leading part of the barcode.
    return MontarCodigoBarrasPadrao(titulo, campoLivre);
}

// ============================================================================================
// 4. Printed fields
// ============================================================================================

QString TCobBancoSafra::MontarCampoNossoNumero(const TCobTitulo &titulo)
{
    // The printed field has no slash or hyphen before the check digit. For nosso número 123 it is
    // "00000123" followed by the digit.
    return NossoNumeroComDigito(titulo);
}

// The title parameter is unnamed: the field depends only on the beneficiary.
QString TCobBancoSafra::MontarCampoCodigoCedente(const TCobTitulo &)
{
    const TCobCedente &c = CobBoleto().Cedente();
    // The field is laid out as agency (4) + digit, then " / ", then account (8) + digit. Example:
    // agency 123 with no digit and account 4567 with digit 8 print "01230 / 000045678". Empty
    // digits become "0" through digitoDoCampo.
    return NumeroNoCampo(c.Agencia(), 4, QStringLiteral("a agência"), Nome) + FillLeft(digitoDoCampo(c.AgenciaDigito), 1, QLatin1Char('0'))
           + QStringLiteral(" / ") + NumeroNoCampo(c.Conta(), 8, QStringLiteral("a conta"), Nome)
           + FillLeft(digitoDoCampo(c.ContaDigito), 1, QLatin1Char('0'));
}

// ============================================================================================
// Code tables used by the records (the occurrence and reason tables are at the end)
// ============================================================================================

namespace {

// Movement code (positions 109-110 of the detail); any other kind registers (01).
constexpr LinhaCodigo OCORRENCIAS_REMESSA[] = {
    {"02", toRemessaBaixar, "Pedido de baixa"},
    {"04", toRemessaConcederAbatimento, "Concessão de abatimento"},
    {"05", toRemessaCancelarAbatimento, "Cancelamento de abatimento"},
    {"06", toRemessaAlterarVencimento, "Alteração de vencimento"},
    {"07", toRemessaAlterarExclusivoCliente, "Alteração do uso exclusivo do cliente"},
    {"08", toRemessaAlterarNumeroControle, "Alteração de seu número"},
    {"09", toRemessaProtestar, "Pedido de protesto"},
    {"10", toRemessaNaoProtestar, "Não protestar"},
    {"11", toRemessaNaoCobrarJurosMora, "Não cobrar juros de mora"},
    {"16", toRemessaCobrarJurosMora, "Cobrar juros de mora"},
    {"31", toRemessaAlterarValorTitulo, "Alteração do valor do título"},
};

// Species of the title (positions 148-149): the beneficiary's abbreviation to Safra's code.
constexpr LinhaEspecie ESPECIES[] = {
    {"DM", "01"},   // duplicata mercantil
    {"NP", "02"},   // nota promissória
    {"NS", "03"},   // nota de seguro
    {"RC", "05"},   // recibo
    {"DS", "09"},   // duplicata de serviço
};

// Maps the title's species abbreviation to Safra's two-digit code at positions 148-149.
QString codigoEspecie(const QString &especieDoc)
{
    // The abbreviation is trimmed before lookup, so " DM " still maps to "01".
    const QString sigla = especieDoc.trimmed();
    const char *codigo = codigoDaEspecie(ESPECIES, sigla);
    // An abbreviation missing from ESPECIES is filed as typed, trimmed. For example, "DR" is
    // written as "DR".
    return codigo ? QString::fromLatin1(codigo) : sigla;
}

// Integer of an instruction text; 0 when it is not a number.
int inteiroOuPadrao(const QString &texto, int padrao)
{
    // The text is trimmed before conversion, so " 16 " gives 16. Callers choose the fallback: 0
    // for instructions and counts, -1 for the bank code so that it can never match 422.
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    // Blank or non-numeric text returns padrao.
    return ok ? v : padrao;
}

// ============================================================================================
// 5. Header record
// ============================================================================================

struct HeaderRemessa {
    // A reference to the beneficiary. The struct lives only for one montarRegistro call in
    // GerarRegistroHeader400.
    const TCobCedente &cedente;
    // Written as a six-digit date at positions 95-100.
    DataHora hoje;
    // Written at positions 392-394. The same number is kept in m_numeroRemessa and repeated in
    // every detail and in the trailer.
    int numeroRemessa;
};

// Each entry gives a name, first and last position (1-based, inclusive), text (X) or numeric (N)
// type, and a value function. A nullptr value leaves the positions as filler. The entries cover
// positions 1 to 400 without gaps.
constexpr CampoRegistro<HeaderRemessa> HEADER[] = {
    {"Identificação do registro, operação, literal remessa, código do serviço", 1, 11, X,
     [](const HeaderRemessa &) -> V { return "01REMESSA01"; }},
    {"Literal serviço", 12, 26, X, [](const HeaderRemessa &) -> V { return "COBRANCA"; }},
    {"Código da empresa", 27, 40, N, [](const HeaderRemessa &h) -> V { return h.cedente.CodigoCedente.trimmed(); }},
    {"Brancos", 41, 46, X, nullptr},
    {"Nome da empresa", 47, 76, X, [](const HeaderRemessa &h) -> V { return h.cedente.Nome; }},
    {"Código do banco", 77, 79, N, [](const HeaderRemessa &) -> V { return "422"; }},
    {"Nome do banco", 80, 94, X, [](const HeaderRemessa &) -> V { return "BANCO SAFRA"; }},
    {"Data da gravação do arquivo", 95, 100, N, [](const HeaderRemessa &h) -> V { return V::data(h.hoje); }},
    {"Brancos", 101, 391, X, nullptr},
    {"Número do arquivo", 392, 394, N, [](const HeaderRemessa &h) -> V { return h.numeroRemessa; }},
    {"Número sequencial do registro", 395, 400, N, [](const HeaderRemessa &) -> V { return 1; }},
};
// The header layout carries true, as the trailer's does. The detail's layout carries false.
constexpr LayoutRegistro<HeaderRemessa> LAYOUT_HEADER{"Header", HEADER, true};

// ============================================================================================
// 6. Detail record
// ============================================================================================

struct DetalheRemessa {
    // The title whose fields most value functions read directly.
    const TCobTitulo &t;
    // Supplies the company's inscription type and number and the agency and account digits.
    const TCobCedente &cedente;
    QString agencia;        // four digits
    QString conta;          // eight digits
    QString nossoNumero;    // eight digits and the check digit
    QString ocorrencia;     // movement code
    int instrucao3;         // third instruction, 106-107
    QString instrucao2;     // 159-160
    QString multa;          // 206-218 when they carry the fine; empty for the abatement
    int numeroRemessa;      // the header's, repeated at 392-394
    // Set to remessa.Count() + 1 when the detail is built. With only the header written, the first
    // detail gets 2.
    int sequencia;
};

// pFisica gives "01" and pJuridica gives "02". Any other kind of person gives "03".
V tipoInscricaoSacado(TCobPessoa p)
{
    // Returns the code as a ValorCampo so the lambda at 219-220 can return it directly.
    return p == pFisica ? "01" : p == pJuridica ? "02" : "03";
}

// The positions run contiguously from 1 to 400. Numeric fields with nullptr (102, 103-104,
// 143-147) carry no value from the title.
constexpr CampoRegistro<DetalheRemessa> DETALHE[] = {
    {"Identificação do registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 1; }},
    {"Tipo de inscrição da empresa", 2, 3, N,
     [](const DetalheRemessa &d) -> V { return d.cedente.TipoInscricao == pFisica ? "01" : "02"; }},
    {"Número de inscrição da empresa", 4, 17, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.cedente.CNPJCPF()); }},
    {"Agência", 18, 21, N, [](const DetalheRemessa &d) -> V { return d.agencia; }},
    {"Dígito da agência", 22, 22, N, [](const DetalheRemessa &d) -> V { return digitoDoCampo(d.cedente.AgenciaDigito); }},
    {"Conta", 23, 30, N, [](const DetalheRemessa &d) -> V { return d.conta; }},
    {"Dígito da conta", 31, 31, N, [](const DetalheRemessa &d) -> V { return digitoDoCampo(d.cedente.ContaDigito); }},
    {"Brancos", 32, 37, X, nullptr},
    {"Uso da empresa (seu número)", 38, 62, X, [](const DetalheRemessa &d) -> V { return d.t.SeuNumero; }},
    {"Nosso número", 63, 71, N, [](const DetalheRemessa &d) -> V { return d.nossoNumero; }},
    {"Brancos", 72, 101, X, nullptr},
    {"Código do IOF sobre operações de seguro", 102, 102, N, nullptr},
    {"Identificação do tipo de moeda", 103, 104, N, nullptr},
    {"Branco", 105, 105, X, nullptr},
    {"Terceira instrução de cobrança", 106, 107, N, [](const DetalheRemessa &d) -> V { return d.instrucao3; }},
    {"Carteira", 108, 108, N, [](const DetalheRemessa &d) -> V { return d.t.Carteira().trimmed(); }},
    {"Código de ocorrência", 109, 110, N, [](const DetalheRemessa &d) -> V { return d.ocorrencia; }},
    {"Número do documento", 111, 120, X, [](const DetalheRemessa &d) -> V { return d.t.NumeroDocumento; }},
    {"Data de vencimento", 121, 126, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.Vencimento()); }},
    {"Valor do título", 127, 139, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDocumento(); }},
    {"Código do banco", 140, 142, N, [](const DetalheRemessa &) -> V { return "422"; }},
    {"Agência encarregada da cobrança", 143, 147, N, nullptr},
    {"Espécie do título", 148, 149, X, [](const DetalheRemessa &d) -> V { return codigoEspecie(d.t.EspecieDoc); }},
    {"Aceite", 150, 150, X, [](const DetalheRemessa &d) -> V { return d.t.Aceite == atSim ? "A" : "N"; }},
    {"Data de emissão", 151, 156, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.DataDocumento); }},
    {"Primeira instrução de cobrança", 157, 158, N, [](const DetalheRemessa &d) -> V { return d.t.Instrucao1.trimmed(); }},
    {"Segunda instrução de cobrança", 159, 160, N, [](const DetalheRemessa &d) -> V { return d.instrucao2; }},
    {"Juros de mora por dia de atraso", 161, 173, N, [](const DetalheRemessa &d) -> V { return d.t.ValorMoraJuros; }},
    {"Data limite para concessão de desconto", 174, 179, N,
     [](const DetalheRemessa &d) -> V { return V::dataOpcional(d.t.DataDesconto); }},
    {"Valor do desconto", 180, 192, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDesconto; }},
    {"Valor do IOF", 193, 205, N, [](const DetalheRemessa &d) -> V { return d.t.ValorIOF; }},
    {"Valor do abatimento ou data e percentual da multa", 206, 218, N,
     [](const DetalheRemessa &d) -> V { return d.multa.isEmpty() ? V(d.t.ValorAbatimento) : V(d.multa); }},
    {"Tipo de inscrição do pagador", 219, 220, N, [](const DetalheRemessa &d) -> V { return tipoInscricaoSacado(d.t.Sacado.Pessoa); }},
    {"Número de inscrição do pagador", 221, 234, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.t.Sacado.CNPJCPF); }},
    {"Nome do pagador", 235, 274, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.NomeSacado; }},
    {"Endereço do pagador", 275, 314, X,
     [](const DetalheRemessa &d) -> V { return d.t.Sacado.Logradouro + QLatin1Char(' ') + d.t.Sacado.Numero; }},
    {"Bairro do pagador", 315, 324, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Bairro; }},
    {"Brancos", 325, 326, X, nullptr},
    // The bank reads eight digits: a CEP typed with its hyphen goes without it.
    {"CEP do pagador", 327, 334, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.t.Sacado.CEP); }},
    {"Cidade do pagador", 335, 349, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Cidade; }},
    {"UF do pagador", 350, 351, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.UF; }},
    {"Nome do sacador/avalista", 352, 381, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Avalista(); }},
    {"Brancos", 382, 388, X, nullptr},
    {"Código do banco", 389, 391, N, [](const DetalheRemessa &) -> V { return "422"; }},
    {"Número do arquivo", 392, 394, N, [](const DetalheRemessa &d) -> V { return d.numeroRemessa; }},
    {"Número sequencial do registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia; }},
};
// Names and addresses reach the bank as typed (the detail is not upper-cased).
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_DETALHE{"Detalhe", DETALHE, false};

// ============================================================================================
// 7. Trailer record
// ============================================================================================

struct TrailerRemessa {
    // The count of details built since the last header, filed at positions 369-376.
    int quantidade;
    // The sum of ValorDocumento of those details, filed at positions 377-391.
    Dinheiro total;
    int numeroRemessa;
    // The trailer's own sequence. It follows the last detail, because it is taken from the
    // remittance's line count.
    int sequencia;
};

// The positions cover 1 to 400. The trailer holds only the totals, the file number and its
// sequence.
constexpr CampoRegistro<TrailerRemessa> TRAILER[] = {
    {"Identificação do registro", 1, 1, N, [](const TrailerRemessa &) -> V { return 9; }},
    {"Brancos", 2, 368, X, nullptr},
    {"Quantidade de títulos", 369, 376, N, [](const TrailerRemessa &t) -> V { return t.quantidade; }},
    {"Valor total dos títulos", 377, 391, N, [](const TrailerRemessa &t) -> V { return t.total; }},
    {"Número do arquivo", 392, 394, N, [](const TrailerRemessa &t) -> V { return t.numeroRemessa; }},
    {"Número sequencial do registro", 395, 400, N, [](const TrailerRemessa &t) -> V { return t.sequencia; }},
};
// The trailer layout carries true, as the header's does.
constexpr LayoutRegistro<TrailerRemessa> LAYOUT_TRAILER{"Trailer", TRAILER, true};

// A prefix test on the trimmed text. "16", " 16" and "1605" all count as the fine instruction,
// while "06" and "" do not.
bool comecaCom16(const QString &instrucao)
{
    return instrucao.trimmed().startsWith(QLatin1StringView("16"));
}

} // namespace

// Must run before any detail. It stores the remittance number and zeroes the count and total that
// the details accumulate and the trailer reports.
void TCobBancoSafra::GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa)
{
    // CobBoleto().Agora becomes the file's recording date.
    const HeaderRemessa h{CobBoleto().Cedente(), CobBoleto().Agora, numeroRemessa};
    RegistroCnab r;
    // The record is built completely before it is added, so a field that fails stops the header
    // from reaching the remittance.
    montarRegistro(LAYOUT_HEADER, h, Nome, r);
    remessa.adicionar(r);
    // Details and the trailer repeat this number at positions 392-394.
    m_numeroRemessa = numeroRemessa;
    // Without this reset, a second remittance built by the same object would add its titles to the
    // previous count and total.
    m_quantidadeTitulos = 0;
    m_valorTotal = Dinheiro();
}

// Builds one detail per title. It relies on GerarRegistroHeader400 having run for this remittance.
void TCobBancoSafra::GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa)
{
    const TCobCedente &cedente = CobBoleto().Cedente();
    // A kind that is not in OCORRENCIAS_REMESSA is filed as "01", which includes the plain
    // registration.
    const QString ocorrencia = codigoDoTipo(OCORRENCIAS_REMESSA, titulo.OcorrenciaOriginal.Tipo, "01");

    // A third instruction takes positions 106-107 and turns the second into 10.
    const int instrucao3 = inteiroOuPadrao(titulo.Instrucao3, 0);
    // Example: Instrucao3 "05" gives 5, so positions 159-160 carry "10" and 106-107 carry 5. An
    // empty, "0", negative or non-numeric Instrucao3 gives a value below 1, which keeps the
    // title's own Instrucao2, trimmed.
    const QString instrucao2 = instrucao3 < 1 ? titulo.Instrucao2.trimmed() : QStringLiteral("10");

    // A registration with a fine instruction (16) carries the fine where the abatement goes.
    QString multa;
    // All three conditions are required: a registration, a positive percentage, and instruction 1
    // or 2 starting with 16. This test reads the title's Instrucao2 even when the detail will
    // carry "10" there.
    if (ocorrencia == QLatin1StringView("01") && titulo.PercentualMulta > 0
        && (comecaCom16(titulo.Instrucao1) || comecaCom16(titulo.Instrucao2))) {
        // The percentage is stored in hundredths and rounded. 2.5 becomes 250 and 2.345 becomes
        // 235. The four-digit field holds at most 9999, so 100% (10000) throws.
        const int64_t percentual = std::llround(titulo.PercentualMulta * 100);
        if (percentual > 9999)
            throw ErroCobranca(QStringLiteral("%1, registro Detalhe: o percentual de multa %2 não cabe no campo.")
                                   .arg(Nome)
                                   .arg(titulo.PercentualMulta));
        // The result is 6 + 4 + 3 = 13 characters, exactly positions 206-218. Example: no fine
        // date and 2.5% give "000000" + "0250" + "000" = "0000000250000". When multa stays empty,
        // those positions carry ValorAbatimento instead.
        multa = (titulo.DataMulta.ehZero() ? QStringLiteral("000000") : titulo.DataMulta.formatar(QStringLiteral("ddMMyy")))
                + ZeroFillInt(percentual, 4) + QStringLiteral("000");
    }

    // The agency and account are fitted to four and eight digits here, once, and the lambdas just
    // copy them.
    const DetalheRemessa d{titulo,
                           cedente,
                           NumeroNoCampo(cedente.Agencia(), 4, QStringLiteral("a agência"), Nome),
                           NumeroNoCampo(cedente.Conta(), 8, QStringLiteral("a conta"), Nome),
                           NossoNumeroComDigito(titulo),
                           ocorrencia,
                           instrucao3,
                           instrucao2,
                           multa,
                           m_numeroRemessa,
                           remessa.Count() + 1};
    // As with the header, a field that fails inside montarRegistro throws before the detail is
    // added.
    RegistroCnab detalhe;
    montarRegistro(LAYOUT_DETALHE, d, Nome, detalhe);
    remessa.adicionar(detalhe);
    // The total and the count change only after the detail has been added. A title that threw
    // leaves the trailer's figures untouched.
    m_valorTotal += titulo.ValorDocumento();
    ++m_quantidadeTitulos;
}

// Example: a header and two details make Count() 3, so the trailer gets sequence 4, quantity 2 and
// the sum of both titles.
void TCobBancoSafra::GerarRegistroTrailler400(TLinhasRemessa &remessa)
{
    const TrailerRemessa t{m_quantidadeTitulos, m_valorTotal, m_numeroRemessa, remessa.Count() + 1};
    RegistroCnab r;
    montarRegistro(LAYOUT_TRAILER, t, Nome, r);
    remessa.adicionar(r);
}

// ============================================================================================
// 8. Return reader
// ============================================================================================

namespace {

using TC = TipoCampoRetorno;

namespace ret_header {
// Read as text and trimmed. Unless the beneficiary is read from the file, it must equal
// CodigoCedente zero-filled to 14 digits.
constexpr CampoRetorno CodigoEmpresa{"Código da empresa", 27, 40, TC::Texto};
constexpr CampoRetorno NomeEmpresa{"Nome da empresa", 47, 76, TC::Texto};
// Converted with fallback -1 and compared with Numero, 422.
constexpr CampoRetorno Banco{"Código do banco", 77, 79, TC::Texto};
// Kept as text and converted with TextToDateDef, which falls back to DataHora() for a value it
// can't read.
constexpr CampoRetorno DataGravacao{"Data da gravação do arquivo", 95, 100, TC::Texto};
// Converted with fallback 0 into NumeroArquivo.
constexpr CampoRetorno NumeroArquivo{"Número do arquivo", 392, 394, TC::Texto};
constexpr CampoRetorno CAMPOS[] = {CodigoEmpresa, NomeEmpresa, Banco, DataGravacao, NumeroArquivo};
}

namespace ret_detalhe {
// Turned into the beneficiary's TipoInscricao: 1 is a natural person, and any other value is a
// legal entity.
constexpr CampoRetorno TipoInscricao{"Tipo de inscrição da empresa", 2, 3, TC::Texto};
constexpr CampoRetorno Inscricao{"Número de inscrição da empresa", 4, 17, TC::Texto};
// Four positions, against the five the beneficiary keeps. The reader compares them without leading
// zeros.
constexpr CampoRetorno Agencia{"Agência", 18, 21, TC::Texto};
constexpr CampoRetorno DigitoAgencia{"Dígito da agência", 22, 22, TC::Texto};
constexpr CampoRetorno Conta{"Conta", 23, 30, TC::Texto};
constexpr CampoRetorno DigitoConta{"Dígito da conta", 31, 31, TC::Texto};
constexpr CampoRetorno SeuNumero{"Uso da empresa (seu número)", 38, 62, TC::Texto};
// Nine positions: the eight digits and their check digit, copied to the title unchanged.
constexpr CampoRetorno NossoNumero{"Nosso número", 63, 71, TC::Texto};
// Three positions, read only when the occurrence is 03.
constexpr CampoRetorno MotivoRejeicao{"Motivo da rejeição", 105, 107, TC::Texto};
constexpr CampoRetorno Carteira{"Carteira", 108, 108, TC::Texto};
// Kept both as text in CodigoRetorno and as an integer for CodOcorrenciaToTipo.
constexpr CampoRetorno Ocorrencia{"Código de ocorrência", 109, 110, TC::Texto};
// Data fields are converted by LinhaCnab, which receives the reader's current date.
constexpr CampoRetorno DataOcorrencia{"Data da ocorrência", 111, 116, TC::Data};
constexpr CampoRetorno NumeroDocumento{"Número do documento", 117, 126, TC::Texto};
constexpr CampoRetorno Vencimento{"Data de vencimento", 147, 152, TC::Data};
// Valor fields are converted by LinhaCnab into money values.
constexpr CampoRetorno ValorTitulo{"Valor do título", 153, 165, TC::Valor};
constexpr CampoRetorno Especie{"Espécie do título", 174, 175, TC::Texto};
constexpr CampoRetorno Tarifa{"Despesas de cobrança", 176, 188, TC::Valor};
constexpr CampoRetorno OutrasDespesas{"Outras despesas", 189, 201, TC::Valor};
constexpr CampoRetorno IOF{"Valor do IOF", 215, 227, TC::Valor};
constexpr CampoRetorno Abatimento{"Valor do abatimento", 228, 240, TC::Valor};
constexpr CampoRetorno Desconto{"Valor do desconto", 241, 253, TC::Valor};
constexpr CampoRetorno ValorPago{"Valor pago", 254, 266, TC::Valor};
constexpr CampoRetorno JurosMora{"Juros de mora", 267, 279, TC::Valor};
constexpr CampoRetorno OutrosCreditos{"Outros créditos", 280, 292, TC::Valor};
constexpr CampoRetorno DataCredito{"Data do crédito", 296, 301, TC::Data};
// The full detail list is passed to verificarRetorno through LAYOUTS_RETORNO, so every field here
// is checked on every detail before any title is created.
constexpr CampoRetorno CAMPOS[] = {
    TipoInscricao, Inscricao, Agencia, DigitoAgencia, Conta, DigitoConta, SeuNumero, NossoNumero,
    MotivoRejeicao, Carteira, Ocorrencia, DataOcorrencia, NumeroDocumento, Vencimento, ValorTitulo,
    Especie, Tarifa, OutrasDespesas, IOF, Abatimento, Desconto, ValorPago, JurosMora, OutrosCreditos,
    DataCredito,
};
}

// Each layout is selected by the first character of a line: '0' for the header and '1' for a
// detail.
constexpr LayoutRetorno LAYOUTS_RETORNO[] = {
    {'0', "Header", ret_header::CAMPOS},
    {'1', "Detalhe", ret_detalhe::CAMPOS},
};

} // namespace

// Reads a whole return file in this order: header and bank check, whole-file verification,
// beneficiary check or update, then one title per detail.
void TCobBancoSafra::LerRetorno400(const TLinhasRetorno &retorno)
{
    // Hoje() is passed to each LinhaCnab and to TextToDateDef when they convert dates.
    TCobBoleto &boleto = CobBoleto();
    const QDate hoje = boleto.Hoje();
    const LinhaCnab header(retorno.linha(0), 1, hoje);

    // A bank code that is not numeric yields -1, which can never equal 422, so such a file is
    // refused as belonging to another bank.
    if (inteiroOuPadrao(header.texto(ret_header::Banco), -1) != Numero)
        throw ErroCobranca(retorno.nomeArquivo() + QStringLiteral("não é um arquivo de retorno do ") + Nome);

    // The whole file is checked before any title exists: nothing is applied from a damaged one.
    verificarRetorno(retorno, LAYOUTS_RETORNO, Nome, hoje);

    // These are read before the beneficiary checks because they serve both for validation and,
    // when LeCedenteRetorno is set, for overwriting the beneficiary.
    const QString codigoEmpresa = header.textoAparado(ret_header::CodigoEmpresa);
    const QString nomeEmpresa = header.textoAparado(ret_header::NomeEmpresa);
    // A blank or unreadable date leaves DataArquivo as an empty DataHora.
    boleto.DataArquivo = TextToDateDef(header.texto(ret_header::DataGravacao), u"DD/MM/YY", DataHora(), hoje);
    // A blank or non-numeric file number becomes 0.
    boleto.NumeroArquivo = inteiroOuPadrao(header.texto(ret_header::NumeroArquivo), 0);

    // The beneficiary's agency and account come from the first detail; a file without
    // details has none to check.
    const int primeiroDetalhe = retorno.primeiraDoTipo('1');

    // A non-const reference, because the beneficiary may be overwritten from the file further
    // down.
    TCobCedente &cedente = boleto.Cedente();
    QString agencia, digitoAgencia, conta, digitoConta, inscricao;
    // Stays 0 when the file has no detail. The type is then left as it was, because the assignment
    // below also requires a detail.
    int tipoInscricao = 0;
    if (primeiroDetalhe > 0) {
        const LinhaCnab d(retorno.linha(primeiroDetalhe), primeiroDetalhe + 1, hoje);
        agencia = d.textoAparado(ret_detalhe::Agencia);
        digitoAgencia = d.textoAparado(ret_detalhe::DigitoAgencia);
        conta = d.textoAparado(ret_detalhe::Conta);
        // Read without trimming, unlike the agency digit above.
        digitoConta = d.texto(ret_detalhe::DigitoConta);
        inscricao = d.texto(ret_detalhe::Inscricao);
        tipoInscricao = inteiroOuPadrao(d.texto(ret_detalhe::TipoInscricao), 0);

        // Safra writes the agency with four digits and the beneficiary keeps it with five:
        // the same number, leading zeros aside, is the same agency.
        const QString agenciaCedente = DigitsOnly(cedente.Agencia());
        // Example: the file's "0123" and the beneficiary's "00123" both become "123", so the
        // beneficiary's own "00123" is passed on. Text that is not purely digits makes
        // mesmaAgencia false, and the file's value is passed as read.
        const bool mesmaAgencia = IsDigitsOnly(agencia) && IsDigitsOnly(agenciaCedente)
                                  && TrimLeadingZeros(agencia) == TrimLeadingZeros(agenciaCedente);
        // The agency and account from the first detail are the only ones checked; later details
        // are not compared.
        ValidarDadosRetorno(mesmaAgencia ? agenciaCedente : agencia, conta, QString(), false);
    }

    // Example: CodigoCedente "12345" must appear in the header as "00000000012345". The check is
    // skipped when the beneficiary is about to be taken from the file anyway.
    if (!boleto.LeCedenteRetorno && codigoEmpresa != FillLeft(cedente.CodigoCedente, 14, QLatin1Char('0')))
        throw ErroCobranca(QStringLiteral("Código da Empresa do arquivo inválido"));

    // "01" becomes pFisica. Anything else, including "02", "03" or a non-number read as 0, becomes
    // pJuridica.
    if (primeiroDetalhe > 0) cedente.TipoInscricao = tipoInscricao == 1 ? pFisica : pJuridica;
    if (boleto.LeCedenteRetorno) {
        try {
            // setCNPJCPF may throw ErroCobranca. Catching it here lets the code, name, agency and
            // account below still be copied.
            cedente.setCNPJCPF(inscricao);
        } catch (const ErroCobranca &) {
            // The file's own number is taken as it comes; a bad one is left out.
        }
        // The code is copied as read and trimmed, keeping whatever leading zeros the file has.
        cedente.CodigoCedente = codigoEmpresa;
        cedente.Nome = nomeEmpresa;
        // Agency, digit, account and digit come from the first detail. In a file without details
        // they are empty strings.
        cedente.setAgencia(agencia);
        cedente.AgenciaDigito = digitoAgencia;
        cedente.setConta(conta);
        cedente.ContaDigito = digitoConta;
    }

    TListadeBoletos &lista = boleto.ListadeBoletos();
    // The list is emptied even when the file has no titles, so titles from an earlier read never
    // remain.
    lista.Clear();
    // With only a header and a trailer (two lines) or less, there is nothing to read.
    if (retorno.Count() < 3) return;
    // At most Count() - 2 titles, one per line between the header and the last line.
    lista.reserve(retorno.Count() - 2);

    for (int i = 1; i < retorno.Count() - 1; ++i) {
        const QByteArrayView linha = retorno.linha(i);
        // Blank lines and lines of any record type other than '1' are skipped without creating a
        // title.
        if (linha.isEmpty() || linha[0] != '1') continue;
        // i + 1 is the line's 1-based record number, matching the numbering used for the header.
        const LinhaCnab d(linha, i + 1, hoje);
        namespace c = ret_detalhe;

        // The title is created in the list first, then filled field by field.
        TCobTitulo &t = boleto.CriarTituloNaLista();
        t.SeuNumero = d.texto(c::SeuNumero);
        // As the bank wrote it: the eight digits and their check digit.
        t.setNossoNumero(d.texto(c::NossoNumero));
        const QString codigo = d.texto(c::Ocorrencia);
        // Example: "06" becomes 6, which maps to toRetornoLiquidado. A code missing from the
        // table, such as "99", maps to toRetornoOutrasOcorrencias, and a blank code becomes 0 and
        // maps there too.
        const int ocorrencia = inteiroOuPadrao(codigo, 0);
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        // The bank's original two characters are kept alongside the mapped kind.
        t.OcorrenciaOriginal.CodigoRetorno = codigo;
        t.setCarteira(d.texto(c::Carteira));
        t.DataOcorrencia = d.data(c::DataOcorrencia);
        // Only occurrence 3, a refused entry, carries a reason at positions 105-107.
        if (ocorrencia == 3) {
            const QString motivo = d.texto(c::MotivoRejeicao);
            // The reason is appended, so the raw code and its text are added in parallel.
            t.MotivoRejeicaoComando.append(motivo);
            t.DescricaoMotivoRejeicaoComando.append(
                CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, inteiroOuPadrao(motivo, 0)));
        }
        t.NumeroDocumento = d.texto(c::NumeroDocumento);
        t.setVencimento(d.data(c::Vencimento));
        // The value is taken from positions 153-165, not from the remittance that registered the
        // title.
        t.setValorDocumento(d.valor(c::ValorTitulo));
        t.EspecieDoc = d.texto(c::Especie);
        t.ValorDespesaCobranca = d.valor(c::Tarifa);
        t.ValorOutrasDespesas = d.valor(c::OutrasDespesas);
        t.ValorIOF = d.valor(c::IOF);
        t.ValorAbatimento = d.valor(c::Abatimento);
        t.ValorDesconto = d.valor(c::Desconto);
        // ValorPago from positions 254-266 becomes the amount received.
        t.ValorRecebido = d.valor(c::ValorPago);
        t.ValorMoraJuros = d.valor(c::JurosMora);
        t.ValorOutrosCreditos = d.valor(c::OutrosCreditos);
        // The credit date from positions 296-301 is converted like the other Data fields.
        t.DataCredito = d.data(c::DataCredito);
    }
}

// ============================================================================================
// 9. Code tables
// ============================================================================================

namespace {

// Return occurrences (positions 109-110 of a return detail).
constexpr LinhaCodigo OCORRENCIAS_RETORNO[] = {
    {"02", toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {"03", toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    {"04", toRetornoTransferenciaCarteiraEntrada, "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {"05", toRetornoTransferenciaCarteiraBaixa, "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {"06", toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {"07", toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
    {"09", toRetornoBaixaAutomatica, "09-BAIXADO AUTOMATICAMENTE"},
    {"10", toRetornoBaixadoInstAgencia, "10-BAIXADO CONFORME INSTRUÇÕES"},
    {"11", toRetornoTituloEmSer, "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {"12", toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {"13", toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {"14", toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {"15", toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {"16", toRetornoBaixadoFrancoPagamento, "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {"17", toRetornoEntradaBorderoManual, "17-ENTRADA POR BORDERO MANUAL"},
    {"18", toRetornoAlteracaoUsoCedente, "18-ALTERACAO DE USO DO CEDENTE"},
    {"19", toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {"20", toRetornoRecebimentoInstrucaoSustarProtesto, "20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {"21", toRetornoTransferenciaCedente, "21-TRANSFERÊNCIA DE CEDENTE"},
    {"23", toRetornoEncaminhadoACartorio, "23-TÍTULO ENVIADO A CARTÓRIO"},
    {"40", toRetornoBaixaPorProtesto, "40-BAIXA DE TÍTULO PROTESTADO"},
    {"41", toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {"42", toRetornoRetiradoDeCartorio, "42-TÍTULO RETIRADO DO CARTÓRIO"},
    {"43", toRetornoDespesaCartorio, "43-DESPESA DE CARTÓRIO"},
    {"44", toRetornoDebitoDiretoAutorizado, "44-ACEITE DO TÍTULO DDA PELO SACADO"},
    {"45", toRetornoDebitoDiretoNaoAutorizado, "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
    {"51", toRetornoRecebimentoInstrucaoAlterarValorTitulo, "51-VALOR DO TÍTULO ALTERADO"},
    {"52", toRetornoAlteracaoDataEmissao, "52-ACERTO DE DATA DE EMISSAO"},
    {"53", toRetornoAlteracaoEspecie, "53-ACERTO DE COD ESPECIE DOCTO"},
    {"54", toRetornoAlteracaoSeuNumero, "54-ALTERACAO DE SEU NUMERO"},
    {"60", toRetornoEqualizacaoVendor, "60-EQUALIZACAO VENDOR"},
    {"77", toRetornoRecebimentoInstrucaoAlterarJuros, "77-ALT. INSTR. COBR. - JUROS"},
};

// Remittance codes read back into kinds; any other code is a registration.
constexpr LinhaCodigo CODIGOS_REMESSA_LIDOS[] = {
    {"02", toRemessaBaixar, ""},
    {"04", toRemessaConcederAbatimento, ""},
    {"05", toRemessaCancelarAbatimento, ""},
    {"06", toRemessaAlterarVencimento, ""},
    {"07", toRemessaAlterarExclusivoCliente, ""},
    {"08", toRemessaAlterarNumeroControle, ""},
    {"09", toRemessaProtestar, ""},
    {"10", toRemessaNaoProtestar, ""},
    {"11", toRemessaNaoCobrarJurosMora, ""},
    {"16", toRemessaCobrarJurosMora, ""},
    {"31", toRemessaAlterarValorTitulo, ""},
};

// Reasons of a refused entry (positions 105-107 of an occurrence 03), by code.
constexpr LinhaMotivo MOTIVOS[] = {
    {toRetornoRegistroRecusado, 1, "001-MOEDA INVÁLIDA"},
    {toRetornoRegistroRecusado, 2, "002-MOEDA INVÁLIDA PARA CARTEIRA"},
    {toRetornoRegistroRecusado, 3, "003-CARTEIRA INVÁLIDA"},
    {toRetornoRegistroRecusado, 4, "004-CÓDIGO DE OCORRÊNCIA INVÁLIDO"},
    {toRetornoRegistroRecusado, 5, "005-AGÊNCIA/CONTA INVÁLIDA"},
    {toRetornoRegistroRecusado, 6, "006-TIPO DE INSCRIÇÃO DA EMPRESA INVÁLIDO"},
    {toRetornoRegistroRecusado, 7, "007-NÚMERO DE INSCRIÇÃO DA EMPRESA INVÁLIDO"},
    {toRetornoRegistroRecusado, 8, "008-CONTA NÃO CADASTRADA PARA COBRANÇA"},
    {toRetornoRegistroRecusado, 9, "009-NOSSO NÚMERO INVÁLIDO"},
    {toRetornoRegistroRecusado, 10, "010-NOSSO NÚMERO DUPLICADO"},
    {toRetornoRegistroRecusado, 11, "011-NOSSO NÚMERO FORA DA FAIXA"},
    {toRetornoRegistroRecusado, 12, "012-DÍGITO DO NOSSO NÚMERO INVÁLIDO"},
    {toRetornoRegistroRecusado, 13, "013 - SEU NÚMERO NÃO INFORMADO"},
    {toRetornoRegistroRecusado, 14, "014 - DATA DE VENCIMENTO INVÁLIDA"},
    {toRetornoRegistroRecusado, 15, "015 - CEP ZERADO"},
    {toRetornoRegistroRecusado, 16, "016 - CEP INVÁLIDO"},
    {toRetornoRegistroRecusado, 17, "017 - CEP SEM PRAÇA DE COBRANÇA"},
    {toRetornoRegistroRecusado, 18, "018 - UF DO PAGADOR INVÁLIDA"},
    {toRetornoRegistroRecusado, 19, "019 - PROTESTO IMPRATICÁVEL"},
    {toRetornoRegistroRecusado, 20, "020 - PRAZO DE PROTESTO INVÁLIDO"},
    {toRetornoRegistroRecusado, 21, "021 - DATA DE EMISSÃO INVÁLIDA"},
    {toRetornoRegistroRecusado, 22, "022 - DATA DE VENCIMENTO ANTERIOR À DATA DE EMISSÃO"},
    {toRetornoRegistroRecusado, 23, "023 - VALOR DO TÍTULO INVÁLIDO"},
    {toRetornoRegistroRecusado, 24, "024 - DIGITO VERIFICADOR C1 INVÁLIDO"},
    {toRetornoRegistroRecusado, 25, "025 - DIGITO VERIFICADOR C2 INVÁLIDO"},
    {toRetornoRegistroRecusado, 26, "026 - CÓDIGO DE OPERAÇÃO/OCORRÊNCIA INVÁLIDO"},
    {toRetornoRegistroRecusado, 27, "027 - ESPÉCIE DO TÍTULO INVÁLIDA"},
    {toRetornoRegistroRecusado, 28, "028 - ACEITE INVÁLIDO"},
    {toRetornoRegistroRecusado, 29, "029 - PRIMEIRA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {toRetornoRegistroRecusado, 30, "030 - SEGUNDA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {toRetornoRegistroRecusado, 31, "031 - TERCEIRA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {toRetornoRegistroRecusado, 32, "032 - VALOR DE JUROS DE MORA INVÁLIDO"},
    {toRetornoRegistroRecusado, 33, "033 - VALOR DE JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {toRetornoRegistroRecusado, 34, "034 - DATA LIMITE DE DESCONTO INVÁLIDA"},
    {toRetornoRegistroRecusado, 35, "035 - VALOR DO DESCONTO INVÁLIDO"},
    {toRetornoRegistroRecusado, 36, "036 - VALOR DO DESCONTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {toRetornoRegistroRecusado, 37, "037 - VALOR DO IOF INVÁLIDO"},
    {toRetornoRegistroRecusado, 38, "038 - VALOR DO ABATIMENTO INVÁLIDO"},
    {toRetornoRegistroRecusado, 39, "039 - VALOR DO ABATIMENTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {toRetornoRegistroRecusado, 40, "040 - TIPO DE INSCRIÇÃO DO PAGADOR INVÁLIDO"},
    {toRetornoRegistroRecusado, 41, "041 - NÚMERO DE INSCRIÇÃO DO PAGADOR INVÁLIDO"},
    {toRetornoRegistroRecusado, 42, "042 - NOME DO PAGADOR NÃO INFORMADO"},
    {toRetornoRegistroRecusado, 43, "043 - ENDEREÇO DO PAGADOR NÃO INFORMADO"},
    {toRetornoRegistroRecusado, 44, "044 - BAIRRO DO PAGADOR NÃO INFORMADO"},
    {toRetornoRegistroRecusado, 45, "045 - CIDADE DO PAGADOR NÃO INFORMADA"},
    {toRetornoRegistroRecusado, 46, "046 - NOME DO SACADOR/AVALISTA INVÁLIDO"},
    {toRetornoRegistroRecusado, 47, "047 - TÍTULO JÁ REGISTRADO"},
    {toRetornoRegistroRecusado, 48, "048 - TÍTULO NÃO REGISTRADO"},
    {toRetornoRegistroRecusado, 49, "049 - TÍTULO JÁ BAIXADO"},
    {toRetornoRegistroRecusado, 50, "050 - TÍTULO JÁ LIQUIDADO"},
    {toRetornoRegistroRecusado, 51, "051 - TÍTULO EM CARTÓRIO"},
    {toRetornoRegistroRecusado, 52, "052 - TÍTULO PROTESTADO"},
    {toRetornoRegistroRecusado, 53, "053 - INSTRUÇÃO INCOMPATÍVEL COM A SITUAÇÃO DO TÍTULO"},
    {toRetornoRegistroRecusado, 54, "054 - NOVA DATA DE VENCIMENTO INVÁLIDA"},
    {toRetornoRegistroRecusado, 55, "055 - NOVA DATA DE VENCIMENTO IGUAL À ANTERIOR"},
    {toRetornoRegistroRecusado, 56, "056 - ABATIMENTO NÃO CONCEDIDO"},
    {toRetornoRegistroRecusado, 57, "057 - CANCELAMENTO DE ABATIMENTO SEM ABATIMENTO CONCEDIDO"},
    {toRetornoRegistroRecusado, 58, "058 - SEU NÚMERO INVÁLIDO"},
    {toRetornoRegistroRecusado, 59, "059 - SEU NÚMERO IGUAL AO ANTERIOR"},
    {toRetornoRegistroRecusado, 60, "060 - ALTERAÇÃO DE USO DA EMPRESA INVÁLIDA"},
    {toRetornoRegistroRecusado, 61, "061 - PEDIDO DE PROTESTO PARA TÍTULO SEM INSTRUÇÃO DE PROTESTO"},
    {toRetornoRegistroRecusado, 62, "062 - SUSTAÇÃO DE PROTESTO PARA TÍTULO NÃO PROTESTADO"},
    {toRetornoRegistroRecusado, 63, "063 - NÚMERO DO DOCUMENTO NÃO INFORMADO"},
    {toRetornoRegistroRecusado, 64, "064 - DATA DA MULTA INVÁLIDA"},
    {toRetornoRegistroRecusado, 65, "065 - PERCENTUAL DA MULTA INVÁLIDO"},
    {toRetornoRegistroRecusado, 66, "066 - CÓDIGO DO BANCO INVÁLIDO"},
    {toRetornoRegistroRecusado, 67, "067 - NÚMERO DO ARQUIVO INVÁLIDO"},
    {toRetornoRegistroRecusado, 68, "068 - NÚMERO SEQUENCIAL DO REGISTRO INVÁLIDO"},
    {toRetornoRegistroRecusado, 69, "069 - TIPO DE REGISTRO INVÁLIDO"},
    {toRetornoRegistroRecusado, 70, "070 - CÓDIGO DA EMPRESA INVÁLIDO"},
    {toRetornoRegistroRecusado, 71, "071 - EMPRESA NÃO CADASTRADA"},
    {toRetornoRegistroRecusado, 72, "072 - EMPRESA BLOQUEADA PARA COBRANÇA"},
    {toRetornoRegistroRecusado, 73, "073 - CÓDIGO DO IOF INVÁLIDO"},
    {toRetornoRegistroRecusado, 74, "074 - TIPO DE MOEDA INVÁLIDO"},
    {toRetornoRegistroRecusado, 75, "075 - DATA DE VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
    {toRetornoRegistroRecusado, 76, "076 - VALOR DO TÍTULO ABAIXO DO MÍNIMO PERMITIDO"},
    {toRetornoRegistroRecusado, 77, "077 - VALOR DO TÍTULO ACIMA DO MÁXIMO PERMITIDO"},
    {toRetornoRegistroRecusado, 78, "078 - PAGADOR NÃO ACEITO PELA CARTEIRA"},
    {toRetornoRegistroRecusado, 79, "079 - DADOS DO SACADOR/AVALISTA INCOMPLETOS"},
    {toRetornoRegistroRecusado, 80, "080 - CNPJ/CPF DO SACADOR/AVALISTA INVÁLIDO"},
    {toRetornoRegistroRecusado, 81, "081 - AGÊNCIA COBRADORA INVÁLIDA"},
    {toRetornoRegistroRecusado, 82, "082 - AGÊNCIA COBRADORA SEM CONVÊNIO"},
    {toRetornoRegistroRecusado, 83, "083 - BANCO CORRESPONDENTE NÃO ACEITA O TÍTULO"},
    {toRetornoRegistroRecusado, 84, "084 - TÍTULO COM PAGAMENTO AGENDADO"},
    {toRetornoRegistroRecusado, 85, "085 - TÍTULO COM DÉBITO AUTOMÁTICO"},
    {toRetornoRegistroRecusado, 86, "086 - OPERAÇÃO NÃO PERMITIDA PARA TÍTULO DESCONTADO"},
    {toRetornoRegistroRecusado, 87, "087 - OPERAÇÃO NÃO PERMITIDA PARA TÍTULO CAUCIONADO"},
    {toRetornoRegistroRecusado, 88, "088 - OPERAÇÃO NÃO PERMITIDA PARA TÍTULO VINCULADO"},
    {toRetornoRegistroRecusado, 89, "089 - INSTRUÇÃO EM DUPLICIDADE NO MESMO ARQUIVO"},
    {toRetornoRegistroRecusado, 90, "090 - REGISTRO EM DUPLICIDADE NO MESMO ARQUIVO"},
    {toRetornoRegistroRecusado, 91, "091 - QUANTIDADE DE DIAS DE PROTESTO NÃO PERMITIDA"},
    {toRetornoRegistroRecusado, 92, "092 - DATA DE JUROS DE MORA INVÁLIDA"},
    {toRetornoRegistroRecusado, 93, "093 - TAXA DE JUROS DE MORA INVÁLIDA"},
    {toRetornoRegistroRecusado, 94, "094 - TÍTULO PENHORADO, INSTRUÇÃO NÃO LIBERADA PELA AGÊNCIA"},
    {toRetornoRegistroRecusado, 95, "095 - CÓDIGO DE BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {toRetornoRegistroRecusado, 96, "096 - PRAZO DE BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {toRetornoRegistroRecusado, 97, "097 - E-MAIL DO PAGADOR INVÁLIDO"},
    {toRetornoRegistroRecusado, 98, "098 - MENSAGEM DO TÍTULO INVÁLIDA"},
    {toRetornoRegistroRecusado, 99, "099 - REGISTRO REJEITADO PELO BANCO, CONSULTE A AGÊNCIA"},
    // The bank's code 115 arrives filed as 100.
    {toRetornoRegistroRecusado, 100, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
};

} // namespace

// A numeric lookup in OCORRENCIAS_RETORNO. Any code missing from the table gives
// toRetornoOutrasOcorrencias.
TCobTipoOcorrencia TCobBancoSafra::CodOcorrenciaToTipo(int codigo) const
{
    return tipoDoCodigo(OCORRENCIAS_RETORNO, codigo, toRetornoOutrasOcorrencias);
}

QString TCobBancoSafra::TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const
{
    // A kind missing from OCORRENCIAS_RETORNO gives "02".
    return codigoDoTipo(OCORRENCIAS_RETORNO, tipo, "02");
}

QString TCobBancoSafra::TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const
{
    // The description is found by first turning the kind into its code, then looking that code up
    // in the same table.
    return descricaoDoCodigo(OCORRENCIAS_RETORNO, TipoOCorrenciaToCod(tipo));
}

// Used by LerRetorno400 for occurrence 03 and available to callers for any kind.
QString TCobBancoSafra::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const
{
    // Only refused entries carry a reason.
    if (tipo != toRetornoRegistroRecusado) return QString();
    // Codes 1 to 100 are all in MOTIVOS, so this returns the table text for any of them.
    if (const char *descricao = descricaoMotivo(MOTIVOS, tipo, codMotivo)) return QString::fromUtf8(descricao);
    // Example: code 150 gives "150 - Outros Motivos", and code 0 gives "000 - Outros Motivos".
    return ZeroFillInt(codMotivo, 3) + QStringLiteral(" - Outros Motivos");
}

// Reads a remittance movement code back into a kind. Example: 2 gives toRemessaBaixar, and 1 or
// any code missing from the table gives toRemessaRegistrar.
TCobTipoOcorrencia TCobBancoSafra::CodOcorrenciaToTipoRemessa(int codigo) const
{
    return tipoDoCodigo(CODIGOS_REMESSA_LIDOS, codigo, toRemessaRegistrar);
}

// Describes only the three remittance layouts. The return layouts are not part of the result.
std::vector<DescricaoTabelaCnab> TCobBancoSafra::TabelasCnab() const
{
    return {descreverTabela(LAYOUT_HEADER), descreverTabela(LAYOUT_DETALHE), descreverTabela(LAYOUT_TRAILER)};
}
