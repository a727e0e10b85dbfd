// Banco do Brasil (001), CNAB 400 registered collection, in the order of the bank's manual.
#include "bancos/BancoBrasil.h"

#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"
#include "boleto/TabelaCodigos.h"

#include <array>
#include <cmath>

namespace {
using V = ValorCampo;

// The bank's name, used as Nome and so as the name that the record builders and the error messages
// carry.
const QString NOME_BANCO = QStringLiteral("Banco do Brasil");

// A text of digits read as a number: the value without its leading zeros, so that the
// formatter zero-fills it and refuses it when it does not fit (a longer agency or account is
// never cut to another one's number).
V numeroDeTexto(const QString &texto)
{
    // Non-digits are dropped first. Example: agency "00452" gives "452", which a four-column N
    // field writes as 0452; a text with no digits gives 0.
    const QString digitos = DigitsOnly(texto);
    return digitos.isEmpty() ? V(0) : V(TrimLeadingZeros(digitos));
}

// Portfolio as an integer; a portfolio that is not a number is an error for the title.
int carteiraInteira(const TCobTitulo &t)
{
    // The portfolio is trimmed before it is parsed: " 17" gives 17, while "" or "17A" throws, so
    // the title gets no record.
    bool ok = false;
    const int n = t.Carteira().trimmed().toInt(&ok);
    if (!ok)
        throw ErroCobranca(QStringLiteral("Banco do Brasil, título %1: a carteira \"%2\" não é um número.")
                               .arg(t.NumeroDocumento, t.Carteira()));
    return n;
}

bool carteiraLivre(const QString &carteira)
{
    // The portfolio is compared as given, not trimmed: only exactly "16" and "18" are free-number
    // portfolios.
    return carteira == QLatin1StringView("16") || carteira == QLatin1StringView("18");
}
} // namespace

// ============================================================================================
// 1. Constants
// ============================================================================================

TCobBancoBrasil::TCobBancoBrasil(TCobBanco &cobBanco) : TCobBancoClass(cobBanco)
{
    // Numero is also what lerRetorno compares with the bank code of a return header.
    Numero = 1;
    Digito = 9;
    Nome = NOME_BANCO;
    TamanhoMaximoNossoNum = 0;   // the size always comes from CalcularTamMaximoNossoNumero
    TamanhoAgencia = 4;
    TamanhoConta = 12;
    TamanhoCarteira = 2;
    CodigosMoraAceitos = QStringLiteral("123");
}

// ============================================================================================
// 2. Nosso número: size by convênio and portfolio, the full number, check digit
// ============================================================================================

int TCobBancoBrasil::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                                  const QString &)
{
    // Both checks throw before any size is chosen, so every caller (NossoNumeroBrasil,
    // MontarCodigoBarras, MontarCampoNossoNumero) fails on an empty convênio or an empty
    // portfolio.
    const QString convenio = CobBoleto().Cedente().Convenio.trimmed();
    if (convenio.isEmpty())
        throw ErroCobranca(QStringLiteral("Banco do Brasil requer que o Convênio do Cedente seja informado."));
    const QString c = carteira.trimmed();
    // The portfolio is checked after the convênio, so a title missing both is told only about the
    // convênio.
    if (c.isEmpty())
        throw ErroCobranca(QStringLiteral("Banco do Brasil requer que a carteira seja informada antes do Nosso Número."));
    // n counts every character of the trimmed number, digits or not; the third parameter is not
    // used.
    const qsizetype l = convenio.size();
    const qsizetype n = nossoNumero.trimmed().size();

    // 17-digit numbers chosen by the beneficiary ("nosso número livre").
    if (l == 6 && carteiraLivre(c) && n > 10) return 17;
    // A seven-digit convênio takes the 17-digit free number only with portfolio 18, not with 16.
    if (l == 7 && c == QLatin1StringView("18") && n > 10) return 17;
    // From here the size depends on the convênio alone, except for six digits. Examples: convênio
    // 1234 gives 7 and 12345 gives 5. 123456 gives 5 with portfolio 17 and 11 with portfolio 11.
    // Seven or more digits give 10.
    if (l <= 4) return 7;
    if (l == 5) return 5;
    if (l == 6) {
        const bool cinco = c == QLatin1StringView("12") || c == QLatin1StringView("15") ||
                           c == QLatin1StringView("17") || c == QLatin1StringView("18");
        return cinco ? 5 : 11;
    }
    return 10;
}

namespace {
// The title's number in exactly `largura` digits. A number with more significant digits is an
// error: it is never cut to another title's number.
QString numeroEmDigitos(const TCobTitulo &t, const QString &convenio, int largura)
{
    // Non-digits are dropped and leading zeros trimmed before the size is checked. Examples at
    // width 7: "12-3" gives 0000123 and "0000000042" gives 0000042, while "12345678" throws with
    // the title, the number, the width and the convênio.
    const QString digitos = TrimLeadingZeros(DigitsOnly(t.NossoNumero()));
    if (digitos.size() > largura)
        throw ErroCobranca(QStringLiteral("Banco do Brasil, título %1: o nosso número %2 não cabe em %3 dígitos "
                                          "com o convênio %4.")
                               .arg(t.NumeroDocumento, t.NossoNumero())
                               .arg(largura)
                               .arg(convenio));
    return FillLeft(digitos, largura, QLatin1Char('0'));
}
} // namespace

QString TCobBancoBrasil::NossoNumeroBrasil(const TCobTitulo &titulo)
{
    // The untrimmed size of the convênio picks the form. The widths are fixed for each size, and
    // tamanho only marks the 17-digit cases. Every form except the free one is the convênio
    // followed by the number: 4+7 and 6+5 make 11 digits, 7+10 and 8+9 make 17.
    const QString convenio = CobBoleto().Cedente().Convenio;
    const qsizetype s = convenio.size();
    const QString &nn = titulo.NossoNumero();
    // This call also throws for an empty convênio or portfolio, so an empty convênio never reaches
    // the forms below.
    const int tamanho = CalcularTamMaximoNossoNumero(titulo.Carteira(), nn, {});

    // The free number is returned alone; MontarCodigoBarras puts the convênio in front of it.
    if (carteiraLivre(titulo.Carteira()) && s == 6 && tamanho == 17)
        return numeroEmDigitos(titulo, convenio, 17);
    // Convênios of four and six digits: the title's own rightmost digits, never the first
    // ones of a longer number (the bank's 11-digit form: convênio + sequence).
    if (s <= 4) return FillLeft(convenio, 4, QLatin1Char('0')) + numeroEmDigitos(titulo, convenio, 7);
    // Example: convênio 12345 is padded to 012345 and number 789 becomes 00789, which gives
    // 01234500789.
    if (s <= 6) return FillLeft(convenio, 6, QLatin1Char('0')) + numeroEmDigitos(titulo, convenio, 5);
    if (s == 7) {
        // A 17-digit number already carrying the convênio is the full number itself.
        if (tamanho == 17 && nn.size() == 17 && nn.startsWith(convenio)) return nn;
        // Example: convênio 1234567 and number 42 give 1234567 followed by 0000000042, 17 digits
        // in all.
        return convenio + numeroEmDigitos(titulo, convenio, 10);
    }
    // Convênio of eight digits: convênio + the title's number in nine digits (the bank's
    // 17-digit form).
    if (s == 8) return convenio + numeroEmDigitos(titulo, convenio, 9);
    // Reached for a convênio of nine or more characters.
    throw ErroCobranca(QStringLiteral("Banco do Brasil: o convênio \"%1\" tem mais de 8 dígitos.").arg(convenio));
}

QString TCobBancoBrasil::CalcularDigitoVerificador(const TCobTitulo &titulo)
{
    // The digit covers the full number that NossoNumeroBrasil builds, convênio included, and it
    // throws wherever that call throws.
    const QString documento = NossoNumeroBrasil(titulo);
    // Modulo is shared by every call, so each call sets the mode, both multipliers and the text
    // before Calcular.
    Modulo.CalculoPadrao();
    Modulo.MultiplicadorInicial = 9;
    Modulo.MultiplicadorFinal = 2;
    Modulo.Documento = documento;
    Modulo.Calcular();
    // The digit is the remainder itself; 10 is written as X.
    const int resto = Modulo.ModuloFinal();
    return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

// ============================================================================================
// 3. Barcode free field (positions 20 to 44 of the barcode)
//    Convênio of 6, portfolio 16/18, 17-digit number: convênio (6), number (17), "21".
//    Convênio of up to 6: full nosso número (11), agency (4), account (8), portfolio (2).
//    Convênio of 7 or 8: "000000", full nosso número (17), portfolio (2).
// ============================================================================================

QString TCobBancoBrasil::MontarCodigoBarras(const TCobTitulo &titulo)
{
    // All three forms fill the 25 positions when the portfolio has two characters: 6 + 17 + 2, 11
    // + 4 + 8 + 2, and 6 + 17 + 2.
    const TCobCedente &cedente = CobBoleto().Cedente();
    // The size is of the untrimmed convênio, as in NossoNumeroBrasil, so both functions take the
    // same branch for the same convênio.
    const qsizetype s = cedente.Convenio.size();
    const int tamanho = CalcularTamMaximoNossoNumero(titulo.Carteira(), titulo.NossoNumero(), {});
    const QString nosso = NossoNumeroBrasil(titulo);

    QString campoLivre;
    if (carteiraLivre(titulo.Carteira()) && s == 6 && tamanho == 17) {
        campoLivre = cedente.Convenio + nosso + QStringLiteral("21");
    } else if (s <= 6) {
        // Agency and account are taken as digits without leading zeros, so 0452 and 452 are the
        // same agency. An agency of five significant digits, or an account of nine, is refused
        // before any text is built.
        const QString agencia = TrimLeadingZeros(DigitsOnly(cedente.Agencia()));
        const QString conta = TrimLeadingZeros(DigitsOnly(cedente.Conta()));
        // A longer agency or account would be cut to another one's number: refuse it instead.
        if (agencia.size() > 4 || conta.size() > 8)
            throw ErroCobranca(QStringLiteral("Banco do Brasil, código de barras: a agência \"%1\" ou a conta \"%2\" "
                                              "não cabe no campo livre (4 e 8 dígitos).")
                                   .arg(cedente.Agencia(), cedente.Conta()));
        // Example: nosso número 12340000056, agency 452, account 12345 and portfolio 18 give
        // 12340000056, 0452, 00012345 and 18 run together.
        campoLivre = nosso + FillLeft(agencia, 4, QLatin1Char('0')) + FillLeft(conta, 8, QLatin1Char('0'))
                     + titulo.Carteira();
    } else {
        // Seven- and eight-digit convênios start with six zeros, because their nosso número is
        // already 17 digits.
        campoLivre = QStringLiteral("000000") + nosso + titulo.Carteira();
    }
    return MontarCodigoBarrasPadrao(titulo, campoLivre);
}

// ============================================================================================
// 4. Printed fields
// ============================================================================================

QString TCobBancoBrasil::MontarCampoNossoNumero(const TCobTitulo &titulo)
{
    // Example: convênio 1234 and number 56 print 12340000056-D, where D comes from
    // CalcularDigitoVerificador; a seven-digit convênio prints its 17 digits alone.
    const QString f = NossoNumeroBrasil(titulo);
    const qsizetype s = CobBoleto().Cedente().Convenio.size();
    // The 17-digit numbers of convênios of seven and eight digits carry no check digit.
    if (s == 7 || s == 8 ||
        (s == 6 && CalcularTamMaximoNossoNumero(titulo.Carteira(), DigitsOnly(titulo.NossoNumero()), {}) == 17))
        return f;
    // Convênios of up to six characters, outside the free 17-digit case, print the 11 digits, a
    // dash and the check digit.
    return f + QLatin1Char('-') + CalcularDigitoVerificador(titulo);
}

QString TCobBancoBrasil::MontarCampoCodigoCedente(const TCobTitulo &)
{
    const TCobCedente &c = CobBoleto().Cedente();
    bool ok = false;
    // The account is read as a number so its leading zeros drop. Agency 0452 with digit 7 and
    // account 00012345 with digit 8 print 0452-7/12345-8. An account that is not a number prints
    // 0.
    const qlonglong conta = c.Conta().trimmed().toLongLong(&ok);
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/')
           + QString::number(ok ? conta : 0) + QLatin1Char('-') + c.ContaDigito;
}

QString TCobBancoBrasil::MontarCampoCarteira(const TCobTitulo &titulo)
{
    const QString &modalidade = CobBoleto().Cedente().Modalidade;
    // Example: portfolio 17 with modalidade 019 prints 17/019; without a modalidade it prints just
    // 17.
    return modalidade.isEmpty() ? titulo.Carteira() : titulo.Carteira() + QLatin1Char('/') + modalidade;
}

// ============================================================================================
// Code tables used by the records (the occurrence and reason tables are at the end)
// ============================================================================================

namespace {

// Command of the detail (positions 109-110); any other kind registers (01).
constexpr LinhaCodigo OCORRENCIAS_REMESSA[] = {
    {"02", toRemessaBaixar, "Pedido de baixa"},
    {"04", toRemessaConcederAbatimento, "Concessão de abatimento"},
    {"05", toRemessaCancelarAbatimento, "Cancelamento de abatimento"},
    {"06", toRemessaAlterarVencimento, "Alteração de vencimento"},
    {"07", toRemessaAlterarControleParticipante, "Alteração do número de controle do participante"},
    {"08", toRemessaAlterarNumeroControle, "Alteração do número do título dado pelo cedente"},
    {"09", toRemessaProtestar, "Instrução para protestar"},
    {"10", toRemessaCancelarInstrucaoProtestoBaixa, "Instrução para sustar protesto"},
    {"10", toRemessaCancelarInstrucaoProtesto, "Instrução para sustar protesto"},
    {"11", toRemessaDispensarJuros, "Instrução para dispensar juros"},
    {"12", toRemessaAlterarNomeEnderecoSacado, "Alteração de nome e endereço do sacado"},
    {"31", toRemessaOutrasOcorrencias, "Conceder desconto"},
    {"32", toRemessaCancelarDesconto, "Não conceder desconto"},
    {"40", toRemessaAlterarModalidade, "Alteração de modalidade"},
};

// Remittance codes read back into kinds; any other code is a registration.
constexpr LinhaCodigo CODIGOS_REMESSA_LIDOS[] = {
    {"02", toRemessaBaixar, ""},
    {"04", toRemessaConcederAbatimento, ""},
    {"05", toRemessaCancelarAbatimento, ""},
    {"06", toRemessaAlterarVencimento, ""},
    {"07", toRemessaAlterarControleParticipante, ""},
    {"08", toRemessaAlterarNumeroControle, ""},
    {"09", toRemessaProtestar, ""},
    {"10", toRemessaCancelarInstrucaoProtestoBaixa, ""},
    {"11", toRemessaDispensarJuros, ""},
    {"12", toRemessaAlterarNomeEnderecoSacado, ""},
    {"31", toRemessaOutrasOcorrencias, ""},
    {"32", toRemessaCancelarDesconto, ""},
    {"40", toRemessaAlterarModalidade, ""},
};

// Species of the title (positions 148-149); any other "00".
constexpr LinhaEspecie ESPECIES[] = {
    {"DM", "01"},   // duplicata mercantil
    {"NP", "02"},   // nota promissória
    {"NS", "03"},   // nota de seguro
    {"RC", "05"},   // recibo
    {"LC", "08"},   // letra de câmbio
    {"DS", "12"},   // duplicata de serviço
    {"ND", "13"},   // nota de débito
};

// An unlisted species, for example CH, or an empty one is sent as 00.
const char *codigoEspecie(const QString &especieDoc)
{
    const char *codigo = codigoDaEspecie(ESPECIES, especieDoc);
    return codigo ? codigo : "00";
}

// ============================================================================================
// 5. Header record
// ============================================================================================

struct HeaderRemessa {
    // The fields that the header's field functions read. cedente is a reference, so the struct
    // lives only while one header is built.
    const TCobCedente &cedente;
    DataHora hoje;
    // The caller's remittance number, written zero-filled in the seven columns 101-107: 42 becomes
    // 0000042.
    int numeroRemessa;
};

// Columns 1-40 and 47-107 are the same in both header layouts. The two macros share them and are
// undefined once both tables exist.
#define BB_HEADER_INICIO                                                                                          \
    {"Identificação do registro, operação, literal remessa, código do serviço", 1, 11, X,                        \
     [](const HeaderRemessa &) -> V { return "01REMESSA01"; }},                                                  \
    {"Literal serviço", 12, 26, X, [](const HeaderRemessa &) -> V { return "COBRANCA"; }},                        \
    {"Prefixo da agência", 27, 30, N, [](const HeaderRemessa &h) -> V { return numeroDeTexto(h.cedente.Agencia()); }}, \
    {"Dígito da agência", 31, 31, X, [](const HeaderRemessa &h) -> V { return h.cedente.AgenciaDigito; }},         \
    {"Número da conta corrente", 32, 39, N, [](const HeaderRemessa &h) -> V { return numeroDeTexto(h.cedente.Conta()); }}, \
    {"Dígito da conta corrente", 40, 40, X, [](const HeaderRemessa &h) -> V { return h.cedente.ContaDigito; }}

#define BB_HEADER_MEIO                                                                                            \
    {"Nome do cedente", 47, 76, X, [](const HeaderRemessa &h) -> V { return h.cedente.Nome; }},                   \
    {"Código do banco", 77, 79, N, [](const HeaderRemessa &) -> V { return "001"; }},                             \
    {"Nome do banco", 80, 94, X, [](const HeaderRemessa &) -> V { return "BANCO DO BRASIL"; }},                   \
    {"Data da gravação", 95, 100, N, [](const HeaderRemessa &h) -> V { return V::data(h.hoje); }},                \
    {"Sequencial da remessa", 101, 107, N, [](const HeaderRemessa &h) -> V { return h.numeroRemessa; }}

// Convênio of up to six digits.
constexpr CampoRegistro<HeaderRemessa> HEADER6[] = {
    BB_HEADER_INICIO,
    {"Número do convênio", 41, 46, N, [](const HeaderRemessa &h) -> V { return numeroDeTexto(h.cedente.Convenio); }},
    BB_HEADER_MEIO,
    {"Complemento do registro: brancos", 108, 394, X, nullptr},
    {"Sequencial do registro", 395, 400, N, [](const HeaderRemessa &) -> V { return 1; }},
};
// Both header tables end with the sequence 1 at 395-400, because the header is always the file's
// first record.
constexpr LayoutRegistro<HeaderRemessa> LAYOUT_HEADER6{"Header (convênio de até 6 dígitos)", HEADER6, true};

// Convênio of seven (or eight) digits: the convênio moves to 130-136.
constexpr CampoRegistro<HeaderRemessa> HEADER7[] = {
    BB_HEADER_INICIO,
    {"Complemento do registro: zeros", 41, 46, N, nullptr},
    BB_HEADER_MEIO,
    {"Complemento do registro: brancos", 108, 129, X, nullptr},
    {"Número do convênio líder", 130, 136, N, [](const HeaderRemessa &h) -> V { return numeroDeTexto(h.cedente.Convenio); }},
    {"Complemento do registro: brancos", 137, 394, X, nullptr},
    {"Sequencial do registro", 395, 400, N, [](const HeaderRemessa &) -> V { return 1; }},
};
// HEADER7 fills 41-46 with zeros and writes the convênio at 130-136 instead;
// GerarRegistroHeader400 picks it for seven or more characters.
constexpr LayoutRegistro<HeaderRemessa> LAYOUT_HEADER7{"Header (convênio de 7 dígitos)", HEADER7, true};

#undef BB_HEADER_INICIO
#undef BB_HEADER_MEIO

// ============================================================================================
// 6. Detail record (type 1 or 7) and fine record (type 5)
// ============================================================================================

struct DetalheRemessa {
    // t and cedente are references, so a DetalheRemessa lives only while one title's two records
    // are built.
    const TCobTitulo &t;
    const TCobCedente &cedente;
    QString nossoNumero;      // full nosso número, or zeros when the bank numbers the title
    QString digito;           // its check digit (type 1 only); blank when the bank numbers it
    QString caracteristica;   // "02VIN", "04DSC", "08VDR" or empty
    QString ocorrencia;       // command, two digits
    // instrucao1 is the first instruction after the protest rules; instrucao2 is the title's
    // second instruction, trimmed.
    QString instrucao1, instrucao2;
    QString diasProtesto;     // two digits, or empty
    QString mensagem;         // 352-391
    // True when the guarantor has a CPF/CNPJ. It writes A at 82 in type 1 or at 88 in type 7, and
    // a blank otherwise.
    bool avalista;
    // Example: a PercentualMulta of 2.5 gives 250.
    int64_t multa;            // fine with two implied decimals
    int sequencia;            // of the detail; the fine record takes the next one
};

V tipoInscricaoCedente(const DetalheRemessa &d)
{
    // A beneficiary that is pFisica is 01; every other kind is 02.
    return d.cedente.TipoInscricao == pFisica ? "01" : "02";
}

QString enderecoSacado(const TCobSacado &s)
{
    // The separators stay when a part is empty: street "Rua A", number "10" and no complement give
    // "Rua A, 10, ".
    return s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + QStringLiteral(", ")
           + s.Complemento.trimmed();
}

V tipoSacado(TCobPessoa p)
{
    // A drawee that is neither pFisica nor pJuridica is sent as 00.
    return p == pFisica ? "01" : p == pJuridica ? "02" : "00";
}

// Positions 002-031, the same in both detail types.
#define BB_DETALHE_CEDENTE                                                                                      \
    {"Tipo de inscrição do cedente", 2, 3, N, [](const DetalheRemessa &d) -> V { return tipoInscricaoCedente(d); }}, \
    {"Número do CPF/CNPJ do cedente", 4, 17, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.cedente.CNPJCPF()); }}, \
    {"Prefixo da agência", 18, 21, N, [](const DetalheRemessa &d) -> V { return numeroDeTexto(d.cedente.Agencia()); }}, \
    {"Dígito da agência", 22, 22, X, [](const DetalheRemessa &d) -> V { return d.cedente.AgenciaDigito; }},      \
    {"Número da conta corrente", 23, 30, N, [](const DetalheRemessa &d) -> V { return numeroDeTexto(d.cedente.Conta()); }}, \
    {"Dígito da conta corrente", 31, 31, X, [](const DetalheRemessa &d) -> V { return d.cedente.ContaDigito; }}

// Positions 102-400, the same in both detail types.
#define BB_DETALHE_TITULO                                                                                       \
    {"Tipo de cobrança", 102, 106, X, [](const DetalheRemessa &d) -> V { return d.caracteristica; }},            \
    {"Carteira de cobrança", 107, 108, N, [](const DetalheRemessa &d) -> V { return d.t.Carteira(); }},          \
    {"Comando", 109, 110, N, [](const DetalheRemessa &d) -> V { return d.ocorrencia; }},                         \
    {"Seu número / número do título atribuído pelo cedente", 111, 120, X,                                        \
     [](const DetalheRemessa &d) -> V { return d.t.NumeroDocumento; }},                                          \
    {"Data de vencimento", 121, 126, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.Vencimento()); }}, \
    {"Valor do título", 127, 139, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDocumento(); }},         \
    {"Número do banco", 140, 142, N, [](const DetalheRemessa &) -> V { return "001"; }},                         \
    {"Prefixo da agência cobradora", 143, 146, N, nullptr},                                                      \
    {"Dígito da agência cobradora", 147, 147, X, nullptr},                                                       \
    {"Espécie de título", 148, 149, N, [](const DetalheRemessa &d) -> V { return codigoEspecie(d.t.EspecieDoc); }}, \
    {"Aceite do título", 150, 150, X, [](const DetalheRemessa &d) -> V { return d.t.Aceite == atSim ? "A" : "N"; }}, \
    {"Data de emissão", 151, 156, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.DataDocumento); }},   \
    {"Instrução codificada 1", 157, 158, N, [](const DetalheRemessa &d) -> V { return d.instrucao1; }},          \
    {"Instrução codificada 2", 159, 160, N, [](const DetalheRemessa &d) -> V { return d.instrucao2; }},          \
    {"Juros de mora por dia de atraso", 161, 173, N, [](const DetalheRemessa &d) -> V { return d.t.ValorMoraJuros; }}, \
    {"Data limite para concessão de desconto", 174, 179, N,                                                      \
     [](const DetalheRemessa &d) -> V {                                                                          \
         if (d.t.ValorDesconto <= Dinheiro()) return "000000";                                                   \
         static const DataHora inicio2000 = DataHora::deData(2000, 1, 1);                                        \
         /* A discount without a date runs up to the due date: the bank's 777777. */                            \
         return d.t.DataDesconto <= inicio2000 ? V("777777") : V::data(d.t.DataDesconto);                        \
     }},                                                                                                         \
    {"Valor do desconto", 180, 192, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDesconto; }},          \
    {"Valor do IOF", 193, 205, N, [](const DetalheRemessa &d) -> V { return d.t.ValorIOF; }},                    \
    {"Valor do abatimento", 206, 218, N, [](const DetalheRemessa &d) -> V { return d.t.ValorAbatimento; }},      \
    {"Tipo de inscrição do sacado", 219, 220, N, [](const DetalheRemessa &d) -> V { return tipoSacado(d.t.Sacado.Pessoa); }}, \
    {"Número do CNPJ ou CPF do sacado", 221, 234, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.t.Sacado.CNPJCPF); }}, \
    {"Nome do sacado", 235, 271, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.NomeSacado; }},         \
    {"Complemento do registro: brancos", 272, 274, X, nullptr},                                                  \
    {"Endereço do sacado", 275, 314, X, [](const DetalheRemessa &d) -> V { return enderecoSacado(d.t.Sacado); }}, \
    {"Bairro do sacado", 315, 326, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Bairro.trimmed(); }}, \
    {"CEP do endereço do sacado", 327, 334, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.t.Sacado.CEP); }}, \
    {"Cidade do sacado", 335, 349, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Cidade.trimmed(); }}, \
    {"UF da cidade do sacado", 350, 351, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.UF; }},         \
    {"Observações / mensagem ou sacador/avalista", 352, 391, X, [](const DetalheRemessa &d) -> V { return d.mensagem; }}, \
    {"Número de dias para protesto", 392, 393, X, [](const DetalheRemessa &d) -> V { return d.diasProtesto; }},  \
    {"Complemento do registro: brancos", 394, 394, X, nullptr},                                                  \
    {"Sequencial de registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia; }}

// Type 1: convênio of up to six digits.
constexpr CampoRegistro<DetalheRemessa> DETALHE1[] = {
    {"Identificação do registro detalhe", 1, 1, N, [](const DetalheRemessa &) -> V { return 1; }},
    BB_DETALHE_CEDENTE,
    // The convênio as the bank numbers it, right-aligned in its six columns.
    {"Número do convênio", 32, 37, X,
     [](const DetalheRemessa &d) -> V { return FillLeft(d.cedente.Convenio.trimmed(), 6); }},
    {"Código de controle da empresa", 38, 62, X, [](const DetalheRemessa &d) -> V { return d.t.SeuNumero; }},
    {"Nosso número", 63, 73, N, [](const DetalheRemessa &d) -> V { return TrimLeadingZeros(d.nossoNumero); }},
    {"Dígito verificador do nosso número", 74, 74, X, [](const DetalheRemessa &d) -> V { return d.digito; }},
    {"Número da prestação", 75, 78, N, nullptr},
    {"Complemento do registro: brancos", 79, 81, X, nullptr},
    {"Indicativo de sacador/avalista", 82, 82, X, [](const DetalheRemessa &d) -> V { return d.avalista ? "A" : ""; }},
    {"Complemento do registro: brancos", 83, 85, X, nullptr},
    {"Variação da carteira", 86, 88, N, [](const DetalheRemessa &d) -> V { return d.cedente.Modalidade.trimmed(); }},
    {"Conta caução e bordero", 89, 101, N, nullptr},
    BB_DETALHE_TITULO,
};
// Type 1, for a trimmed convênio of up to six characters, has the six-column convênio and the
// 11-digit nosso número, with its digit at 74.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_DETALHE1{"Detalhe (tipo 1)", DETALHE1, true};

// Type 7: convênio of seven digits (and the eight-digit convênios, which number like them).
constexpr CampoRegistro<DetalheRemessa> DETALHE7[] = {
    {"Identificação do registro detalhe", 1, 1, N, [](const DetalheRemessa &) -> V { return 7; }},
    BB_DETALHE_CEDENTE,
    {"Número do convênio de cobrança do cedente", 32, 38, N,
     [](const DetalheRemessa &d) -> V { return numeroDeTexto(d.cedente.Convenio); }},
    {"Código de controle da empresa", 39, 63, X, [](const DetalheRemessa &d) -> V { return d.t.SeuNumero; }},
    {"Nosso número", 64, 80, N, [](const DetalheRemessa &d) -> V { return TrimLeadingZeros(d.nossoNumero); }},
    {"Número da prestação", 81, 84, N, nullptr},
    {"Complemento do registro: brancos", 85, 87, X, nullptr},
    {"Indicativo de sacador/avalista", 88, 88, X, [](const DetalheRemessa &d) -> V { return d.avalista ? "A" : ""; }},
    {"Complemento do registro: brancos", 89, 91, X, nullptr},
    {"Variação da carteira", 92, 94, N, [](const DetalheRemessa &d) -> V { return d.cedente.Modalidade.trimmed(); }},
    {"Conta caução e bordero", 95, 101, N, nullptr},
    BB_DETALHE_TITULO,
};
// Type 7 has a seven-column convênio and a 17-digit nosso número, with no column for a digit.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_DETALHE7{"Detalhe (tipo 7)", DETALHE7, true};

#undef BB_DETALHE_CEDENTE
#undef BB_DETALHE_TITULO

// A fine record follows every detail, with or without a fine. Code 9 means no fine, with an empty
// DataHora as the start date. Otherwise the code is 1 when MultaValorFixo is set and 2 when it is
// not. The value is the same PercentualMulta times 100 in both cases.
constexpr CampoRegistro<DetalheRemessa> MULTA[] = {
    {"Identificação do registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 5; }},
    {"Tipo de serviço: multa", 2, 3, N, [](const DetalheRemessa &) -> V { return 99; }},
    {"Código da multa", 4, 4, N,
     [](const DetalheRemessa &d) -> V { return d.t.PercentualMulta <= 0 ? 9 : d.t.MultaValorFixo ? 1 : 2; }},
    {"Data de início da cobrança da multa", 5, 10, N,
     [](const DetalheRemessa &d) -> V { return V::dataOpcional(d.t.PercentualMulta > 0 ? d.t.DataMulta : DataHora()); }},
    {"Valor ou percentual da multa", 11, 22, N, [](const DetalheRemessa &d) -> V { return d.multa; }},
    {"Complemento do registro: brancos", 23, 394, X, nullptr},
    {"Sequencial do registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia + 1; }},
};
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_MULTA{"Multa (tipo 5)", MULTA, true};

// ============================================================================================
// 7. Trailer record: the common CNAB 400 trailer ("9", blanks, the sequence number),
//    written by adicionarTrailer400.
//    Below it, helpers of the record writers.
// ============================================================================================

QString doisDigitos(int n)
{
    // At least two digits: 5 gives 05, while 123 stays 123.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// An instruction code without surrounding blanks: the formatter zero-fills it to two digits
// and refuses a longer one.
QString instrucao(const QString &i)
{
    return i.trimmed();
}

} // namespace

// The header is built into its own record before it is added, so a field that cannot be formatted
// throws with nothing added.
void TCobBancoBrasil::GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa)
{
    const TCobCedente &cedente = CobBoleto().Cedente();
    const HeaderRemessa h{cedente, CobBoleto().Agora, numeroRemessa};
    RegistroCnab r;
    // The trimmed length decides, so " 123456" still takes the six-digit header.
    if (cedente.Convenio.trimmed().size() <= 6) montarRegistro(LAYOUT_HEADER6, h, Nome, r);
    else montarRegistro(LAYOUT_HEADER7, h, Nome, r);
    remessa.adicionar(r);
}

// Writes two records per title, the detail and then the fine. Every step that can throw runs
// before either record is appended, so a refused title leaves the remittance as it was. The 07 of
// semProtesto is written to the title only after both records are in.
void TCobBancoBrasil::GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa)
{
    const TCobCedente &cedente = CobBoleto().Cedente();
    // The portfolio is parsed first: one that is not a number throws before any record exists.
    const int carteira = carteiraInteira(titulo);

    // The bank numbers the titles of these portfolios itself: twenty zeros and no digit.
    QString nossoNumero, digito;
    // Portfolios 11, 31 and 51 always qualify; 12, 15 and 17 qualify unless ResponEmissao is
    // tbCliEmite.
    if (carteira == 11 || carteira == 31 || carteira == 51 ||
        ((carteira == 12 || carteira == 15 || carteira == 17) && cedente.ResponEmissao != tbCliEmite)) {
        // Twenty zeros are more than either nosso número field holds, but TrimLeadingZeros in the
        // field functions leaves no significant digit to overflow.
        nossoNumero = QString(20, QLatin1Char('0'));
        // A single blank for the digit column of the type 1 detail; the type 7 detail has no digit
        // column.
        digito = QStringLiteral(" ");
    } else {
        nossoNumero = NossoNumeroBrasil(titulo);
        // Both calls may throw, for example when the title's number has more digits than its form
        // allows.
        digito = CalcularDigitoVerificador(titulo);
    }

    QString caracteristica;
    // Only portfolios 11 and 17 carry a characteristic. Any other characteristic, or any other
    // portfolio, leaves 102-106 blank.
    if (carteira == 11 || carteira == 17) {
        switch (cedente.CaracTitulo) {
        case tcVinculada: caracteristica = QStringLiteral("02VIN"); break;
        case tcDescontada: caracteristica = QStringLiteral("04DSC"); break;
        case tcVendor: caracteristica = QStringLiteral("08VDR"); break;
        default: break;
        }
    }

    // Instructions (157-160) and protest days (392-393).
    const QString i1 = instrucao(titulo.Instrucao1);
    const QString i2 = instrucao(titulo.Instrucao2);
    // instrucao1 keeps the title's own first instruction unless a protest rule below sets it; the
    // second instruction is sent unchanged.
    QString instrucao1 = i1;
    // -1 means no days, so the field at 392-393 stays empty.
    int diasProtesto = -1;
    bool semProtesto = false;
    const DataHora vencimento = titulo.Vencimento();
    // 88 in either instruction sends the title's DiasDeProtesto as the days and leaves both
    // instructions as given, trimmed.
    if (titulo.Instrucao1 == QLatin1StringView("88") || titulo.Instrucao2 == QLatin1StringView("88")) {
        diasProtesto = titulo.DiasDeProtesto();
    } else if (titulo.DataProtesto().dias() > 0 && titulo.DataProtesto() > vencimento) {
        const int d = WholeDaysBetween(vencimento, titulo.DataProtesto());
        const QString i1Aparado = titulo.Instrucao1.trimmed();
        // Example: due on the 10th, protest on the 14th. d is 4, so a blank first instruction
        // becomes 04 and no days are written; a title whose first instruction is already something
        // else keeps it.
        if (d >= 3 && d <= 5) {
            // Protest after 3, 4 or 5 days is an instruction code of its own.
            if (i1Aparado.isEmpty() || i1Aparado == doisDigitos(d)) instrucao1 = doisDigitos(d);
        } else {
            // Example: a protest 10 days after the due date sends 06, with 10 at 392-393. A
            // different first instruction is kept, but the days are still written.
            if (i1Aparado.isEmpty() || i1Aparado == QLatin1StringView("06")) instrucao1 = QStringLiteral("06");
            diasProtesto = d;
        }
    } else {
        // With no 88 and no later protest date, 07 replaces whatever first instruction the title
        // had.
        instrucao1 = QStringLiteral("07");   // no protest
        // Remembered so that the title's first instruction is set to 07 only after both records
        // have been added.
        semProtesto = true;
    }
    // Only a count above 99 is refused, for example 88 with 120 days; the title then adds no
    // record.
    if (diasProtesto > 99)
        throw ErroCobranca(QStringLiteral("Banco do Brasil, título %1: %2 dias para protesto não cabem em 2 dígitos.")
                               .arg(titulo.NumeroDocumento)
                               .arg(diasProtesto));

    // Message: the first line of the title's message, else the guarantor.
    const TCobSacadoAvalista &avalista = titulo.Sacado.SacadoAvalista;
    // A guarantor counts only when its CPF/CNPJ is filled.
    const bool temAvalista = !avalista.CNPJCPF.isEmpty();
    QString mensagem;
    // With a full-length name and a 14-digit CNPJ the guarantor text is 21 + 5 + 14 = 40
    // characters, the width of 352-391; for a person it is 25 + 4 + 11 = 40.
    if (!titulo.Mensagem.isEmpty()) mensagem = titulo.Mensagem.first();
    else if (temAvalista)
        mensagem = avalista.Pessoa == pJuridica
                       ? avalista.NomeAvalista.left(21) + QStringLiteral(" CNPJ") + avalista.CNPJCPF
                       : avalista.NomeAvalista.left(25) + QStringLiteral(" CPF") + avalista.CNPJCPF;

    // Rounded to a whole number of hundredths: 2 gives 200.
    const int64_t multa = int64_t(std::llround(titulo.PercentualMulta * 100));

    // The command is the remittance code of the title's original kind, or 01 for a kind not
    // listed; both protest-cancel kinds send 10. The sequence is the next line: after the header
    // and two titles (five lines) the detail is 6 and the fine record 7.
    const DetalheRemessa d{titulo,
                           cedente,
                           nossoNumero,
                           digito,
                           caracteristica,
                           codigoDoTipo(OCORRENCIAS_REMESSA, titulo.OcorrenciaOriginal.Tipo, "01"),
                           instrucao1,
                           i2,
                           diasProtesto >= 0 ? doisDigitos(diasProtesto) : QString(),
                           mensagem,
                           temAvalista,
                           multa,
                           remessa.Count() + 1};

    // Both records of the title are built before either is appended: a title that fails
    // leaves nothing behind.
    RegistroCnab detalhe, registroMulta;
    // The detail type follows the trimmed convênio length, as the header's does: type 1 up to six
    // characters, type 7 beyond.
    if (cedente.Convenio.trimmed().size() <= 6) montarRegistro(LAYOUT_DETALHE1, d, Nome, detalhe);
    else montarRegistro(LAYOUT_DETALHE7, d, Nome, detalhe);
    // The fine record is built from the same fields and takes the sequence after the detail's.
    montarRegistro(LAYOUT_MULTA, d, Nome, registroMulta);
    // Both records are appended only after both are built, detail first, so the fine record's
    // sequence follows the detail's.
    remessa.adicionar(detalhe);
    remessa.adicionar(registroMulta);
    // The title keeps the "no protest" instruction it was sent with.
    if (semProtesto) titulo.Instrucao1 = QStringLiteral("07");
}

void TCobBancoBrasil::GerarRegistroTrailler400(TLinhasRemessa &remessa)
{
    // The common trailer is the file's last record, so it is written after every title.
    adicionarTrailer400(remessa, Nome);
}

// ============================================================================================
// 8. Return readers: the layout of convênios of up to six digits (details of type 1) and of
//    seven (details of type 7, and type 1 read the same way), taken from the file itself
// ============================================================================================

namespace {

using TC = TipoCampoRetorno;

namespace ret_header {
// The return header repeats the columns of the remittance header from 27 to 107; agency and
// account are read as text and trimmed in lerRetorno.
constexpr CampoRetorno Agencia{"Prefixo da agência", 27, 30, TC::Texto};
constexpr CampoRetorno DigitoAgencia{"Dígito da agência", 31, 31, TC::Texto};
constexpr CampoRetorno Conta{"Número da conta corrente", 32, 39, TC::Texto};
constexpr CampoRetorno DigitoConta{"Dígito da conta corrente", 40, 40, TC::Texto};
constexpr CampoRetorno Convenio6{"Número do convênio", 41, 46, TC::Texto};
constexpr CampoRetorno NomeCedente{"Nome do cedente", 47, 76, TC::Texto};
constexpr CampoRetorno Banco{"Código do banco", 77, 79, TC::Texto};
// Read as text and turned into a date by TextToDateDef in lerRetorno.
constexpr CampoRetorno DataGravacao{"Data da gravação", 95, 100, TC::Texto};
// inteiroOuPadrao turns it into NumeroArquivo, which is 0 when the text is not a number.
constexpr CampoRetorno Sequencial{"Sequencial do retorno", 101, 107, TC::Texto};
// The seven-digit convênio of the return header, at 150-156. LerRetorno400 also reads it to pick
// the layout of a file that has no details.
constexpr CampoRetorno Convenio7{"Número do convênio líder", 150, 156, TC::Texto};
// The header fields that both return layouts check.
constexpr CampoRetorno CAMPOS[] = {Agencia, DigitoAgencia, Conta, DigitoConta, Convenio6, NomeCedente, Banco,
                                   DataGravacao, Sequencial, Convenio7};
}

// Positions that both detail types share.
namespace ret_detalhe {
// The convênio columns of a type 1 detail, 32-37, six columns as in the remittance.
constexpr CampoRetorno Convenio6{"Número do convênio", 32, 37, TC::Texto};
// In the seven-digit layout the convênio is one column longer, so the participant's control number
// moves from 38-62 to 39-63.
constexpr CampoRetorno Convenio7{"Número do convênio de cobrança do cedente", 32, 38, TC::Texto};
constexpr CampoRetorno SeuNumero6{"Número de controle do participante", 38, 62, TC::Texto};
constexpr CampoRetorno SeuNumero7{"Número de controle do participante", 39, 63, TC::Texto};
// CBR643: the bank's nosso número (convênio and the title's number) is all digits; blanks or
// letters there are a file of another layout (another bank's file with 001 in its header).
constexpr CampoRetorno NossoNumeroBanco6{"Nosso número", 63, 73, TC::Digitos};
// The whole 17-digit number of the seven-digit layout, checked as digits only; the title's part is
// read through NossoNumero7 or NossoNumero8.
constexpr CampoRetorno NossoNumeroBanco7{"Nosso número", 64, 80, TC::Digitos};
// The last five digits of 63-73, used for five- and six-digit convênios, which leave five digits
// to the title.
constexpr CampoRetorno NossoNumero6{"Nosso número (sequencial)", 69, 73, TC::Texto};
// The last ten digits of 64-80: a seven-digit convênio leaves ten to the title.
constexpr CampoRetorno NossoNumero7{"Nosso número (sequencial)", 71, 80, TC::Texto};
// The bank's nosso número is the convênio followed by the title's number: 4 + 7 digits in the
// type 1 detail, 8 + 9 in the type 7 one.
constexpr CampoRetorno NossoNumero4{"Nosso número (sequencial)", 67, 73, TC::Texto};
// The last nine digits of 64-80, for eight-digit convênios; NossoNumero4 takes the last seven
// digits of 63-73 for four-digit ones.
constexpr CampoRetorno NossoNumero8{"Nosso número (sequencial)", 72, 80, TC::Texto};
// The reason of a type 1 detail is a number field and that of the seven-digit layout a text field;
// lerRetorno reads each in its own way.
constexpr CampoRetorno Motivo6{"Natureza do recebimento", 81, 82, TC::Numero};
constexpr CampoRetorno Motivo7{"Natureza do recebimento", 87, 88, TC::Texto};
constexpr CampoRetorno Carteira{"Carteira", 107, 108, TC::Texto};
constexpr CampoRetorno Comando{"Comando", 109, 110, TC::Texto};
constexpr CampoRetorno DataOcorrencia{"Data de liquidação/ocorrência", 111, 116, TC::Data};
// Both layouts read the document number at 117-126, while the remittance writes its own at
// 111-120.
constexpr CampoRetorno NumeroDocumento{"Número do título dado pelo cedente", 117, 126, TC::Texto};
constexpr CampoRetorno Vencimento{"Data de vencimento", 147, 152, TC::Data};
constexpr CampoRetorno ValorTitulo{"Valor do título", 153, 165, TC::Valor};
constexpr CampoRetorno DataCredito{"Data do crédito", 176, 181, TC::Data};
// The fee spans only seven columns, 182-188, while the other values span thirteen.
constexpr CampoRetorno Tarifa{"Valor da tarifa", 182, 188, TC::Valor};
constexpr CampoRetorno OutrasDespesas{"Outras despesas", 189, 201, TC::Valor};
constexpr CampoRetorno IOF{"IOF", 215, 227, TC::Valor};
constexpr CampoRetorno Abatimento{"Valor do abatimento", 228, 240, TC::Valor};
constexpr CampoRetorno Desconto{"Desconto concedido", 241, 253, TC::Valor};
constexpr CampoRetorno ValorRecebido{"Valor recebido", 254, 266, TC::Valor};
constexpr CampoRetorno JurosMora{"Juros de mora", 267, 279, TC::Valor};
constexpr CampoRetorno OutrosCreditos{"Outros recebimentos", 280, 292, TC::Valor};
// Both lists name the same fields, each at its layout's columns; the shared fields from 107 on are
// the same objects in both.
constexpr CampoRetorno CAMPOS6[] = {SeuNumero6, NossoNumeroBanco6, NossoNumero6, Motivo6, Carteira,
                                    Comando, DataOcorrencia, NumeroDocumento, Vencimento, ValorTitulo, DataCredito,
                                    Tarifa, OutrasDespesas, IOF, Abatimento, Desconto, ValorRecebido, JurosMora,
                                    OutrosCreditos};
constexpr CampoRetorno CAMPOS7[] = {SeuNumero7, NossoNumeroBanco7, NossoNumero7, Motivo7, Carteira,
                                    Comando, DataOcorrencia, NumeroDocumento, Vencimento, ValorTitulo, DataCredito,
                                    Tarifa, OutrasDespesas, IOF, Abatimento, Desconto, ValorRecebido, JurosMora,
                                    OutrosCreditos};
}

// The layout up to six digits has type 1 details only.
constexpr LayoutRetorno LAYOUTS_RETORNO6[] = {
    {'0', "Header", ret_header::CAMPOS},
    {'1', "Detalhe (tipo 1)", ret_detalhe::CAMPOS6},
};
// In the seven-digit layout, type 1 and type 7 lines are both read with the seven-digit columns.
constexpr LayoutRetorno LAYOUTS_RETORNO7[] = {
    {'0', "Header", ret_header::CAMPOS},
    {'1', "Detalhe (tipo 1)", ret_detalhe::CAMPOS7},
    {'7', "Detalhe (tipo 7)", ret_detalhe::CAMPOS7},
};

// Example: " 06" gives 6, while an empty or non-numeric text such as "A1" gives padrao.
int inteiroOuPadrao(const QString &texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// Codes 05, 06, 07, 08, 15 and 46 are settlements; only these fill the title's settlement code.
bool ehLiquidacao(int ocorrencia)
{
    switch (ocorrencia) {
    case 5: case 6: case 7: case 8: case 15: case 46: return true;
    default: return false;
    }
}

// A convênio field that names none: blanks or zeros.
bool semConvenio(const QString &campo)
{
    // An empty field also counts as naming no convênio. Example: "0000000" or blanks name none,
    // while "0001234" names one.
    for (QChar c : campo)
        if (c != QLatin1Char(' ') && c != QLatin1Char('0')) return false;
    return true;
}

} // namespace

void TCobBancoBrasil::LerRetorno400(const TLinhasRetorno &retorno)
{
    // CBR643: the file says which layout it is in, whatever the account's convênio. Its first
    // detail is of type 7 in the layout of seven-digit convênios and of type 1 in the layout of
    // those up to six; a file without details is told by its header, which names a seven-digit
    // convênio at 150-156.
    int primeiro = 1;
    // The scan starts after the header and skips every line that is not 1 or 7. Example: a header,
    // a line starting with 5, then a line starting with 7. The first detail is the 7 line, so the
    // seven-digit layout is used.
    while (primeiro < retorno.Count() && !retorno.linha(primeiro).startsWith('1')
           && !retorno.linha(primeiro).startsWith('7'))
        ++primeiro;
    bool convenio7;
    // When a detail exists, its first character alone decides the layout.
    if (primeiro < retorno.Count()) {
        convenio7 = retorno.linha(primeiro).startsWith('7');
    } else {
        const QByteArrayView header = retorno.linha(0);
        // A header shorter than the end of column 156 counts as the layout for convênios of up to
        // six digits.
        convenio7 = header.size() >= ret_header::Convenio7.fim
                    && !semConvenio(LinhaCnab(header, 1, CobBoleto().Hoje()).texto(ret_header::Convenio7));
    }
    if (convenio7) LerRetorno400Convenio7(retorno);
    else LerRetorno400Convenio6(retorno);
}

void TCobBancoBrasil::LerRetorno400Convenio6(const TLinhasRetorno &retorno)
{
    // Reads the file in the layout for convênios of up to six digits, whatever the account's
    // convênio.
    lerRetorno(retorno, false);
}

void TCobBancoBrasil::LerRetorno400Convenio7(const TLinhasRetorno &retorno)
{
    lerRetorno(retorno, true);
}

// Reads the file into ListadeBoletos. It checks the bank code and every line and takes the file's
// convênio. It then either fills the beneficiary from the header or requires the convênio to
// match. Last, it makes one title per detail line. A throw before the list is cleared leaves the
// list as it was.
void TCobBancoBrasil::lerRetorno(const TLinhasRetorno &retorno, bool convenio7)
{
    TCobBoleto &boleto = CobBoleto();
    const QDate hoje = boleto.Hoje();
    // The allowed width is widened while titles are read (20 in the seven-digit layout, 11 in the
    // other) and set to 10 after the last detail.
    TamanhoMaximoNossoNum = convenio7 ? 20 : 11;
    // Lines are numbered from 1 for LinhaCnab: the header is 1, and line i is i + 1.
    const LinhaCnab header(retorno.linha(0), 1, hoje);

    // The bank code at 77-79 must read 1; blanks or letters read as 0 and are refused too.
    if (inteiroOuPadrao(header.texto(ret_header::Banco), 0) != Numero)
        throw ErroCobranca(retorno.nomeArquivo() + QStringLiteral("não é um arquivo de retorno do ") + Nome);

    // The whole file is checked before any title exists: nothing is applied from a damaged one.
    if (convenio7) verificarRetorno(retorno, LAYOUTS_RETORNO7, Nome, hoje);
    else verificarRetorno(retorno, LAYOUTS_RETORNO6, Nome, hoje);

    namespace c = ret_detalhe;
    // The lines that are titles: type 1, and type 7 in the seven-digit layout.
    const auto ehDetalhe = [convenio7](QByteArrayView l) {
        // A 7 line counts as a title only in the seven-digit layout; in the other layout it is
        // skipped.
        return !l.isEmpty() && (l[0] == '1' || (convenio7 && l[0] == '7'));
    };
    const QString nome = header.textoAparado(ret_header::NomeCedente);
    const QString agencia = header.textoAparado(ret_header::Agencia);
    // The one-character digits are taken untrimmed, so a blank digit stays a blank.
    const QString digitoAgencia = header.texto(ret_header::DigitoAgencia);
    const QString conta = header.textoAparado(ret_header::Conta);
    const QString digitoConta = header.texto(ret_header::DigitoConta);
    const CampoRetorno &convenioDetalhe = convenio7 ? c::Convenio7 : c::Convenio6;
    // The file's convênio: the header's; a header that names none leaves it to the details.
    QString convenio = header.textoAparado(convenio7 ? ret_header::Convenio7 : ret_header::Convenio6);
    // Scans the lines between the header and the last line until a detail names a convênio.
    // Example: zeros at 41-46 of the header and 123456 at 32-37 of the first detail give 123456.
    for (int i = 1; semConvenio(convenio) && i < retorno.Count() - 1; ++i) {
        if (ehDetalhe(retorno.linha(i)))
            convenio = LinhaCnab(retorno.linha(i), i + 1, hoje).textoAparado(convenioDetalhe);
    }
    // A sequence that is not a number leaves the file number at 0.
    boleto.NumeroArquivo = inteiroOuPadrao(header.texto(ret_header::Sequencial), 0);
    boleto.DataArquivo = TextToDateDef(header.texto(ret_header::DataGravacao), u"DD/MM/YY", DataHora(), hoje);

    ValidarDadosRetorno(agencia, conta, {}, false);

    TCobCedente &cedente = boleto.Cedente();
    // Read before LeCedenteRetorno may overwrite the beneficiary's convênio with the file's.
    const QString daConta = cedente.Convenio.trimmed();
    // With LeCedenteRetorno the file fills the beneficiary, its convênio included; otherwise the
    // file's convênio must match the account's.
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = nome;
        cedente.setAgencia(agencia);
        cedente.AgenciaDigito = digitoAgencia;
        cedente.setConta(conta);
        cedente.ContaDigito = digitoConta;
        cedente.CodigoCedente = convenio;
        // The convênio found in the header, or in the first detail that names one, becomes both
        // CodigoCedente and Convenio.
        cedente.Convenio = convenio;
    } else {
        // CBR643: a return belongs to one convênio; agency and account alone would let the file
        // of another convênio of the same account through.
        if (!MesmoNumero(convenio, daConta))
            throw ErroCobranca(QStringLiteral("Convênio %1 do arquivo não corresponde ao convênio %2 do Cedente! "
                                              "O arquivo é de outro convênio; nenhum título foi lido.")
                                   .arg(semConvenio(convenio) ? QStringLiteral("(não informado)") : convenio,
                                        daConta.isEmpty() ? QStringLiteral("(não informado)") : daConta));
    }

    TListadeBoletos &lista = boleto.ListadeBoletos();
    // The list is emptied before any title is made, also when the file then turns out to have
    // none.
    lista.Clear();
    // With fewer than three lines there is no room for a detail between the header and the last
    // line.
    if (retorno.Count() < 3) return;
    // At most one title per line between the first line and the last.
    lista.reserve(retorno.Count() - 2);

    const CampoRetorno &seuNumero = convenio7 ? c::SeuNumero7 : c::SeuNumero6;
    // The title's number is what follows the beneficiary's convênio, never part of the convênio
    // (four- and eight-digit convênios leave 7 and 9 digits to the title).
    const qsizetype tamanhoConvenio = cedente.Convenio.trimmed().size();
    const CampoRetorno &nossoNumero = convenio7 ? (tamanhoConvenio >= 8 ? c::NossoNumero8 : c::NossoNumero7)
                                                : (tamanhoConvenio <= 4 ? c::NossoNumero4 : c::NossoNumero6);
    // The raw columns of the last convênio checked: while details repeat the same bytes, no new
    // check is made.
    QByteArrayView conferido;   // the columns of a detail already found to be the account's
    // The last line is never read as a title.
    for (int i = 1; i < retorno.Count() - 1; ++i) {
        const QByteArrayView linha = retorno.linha(i);
        if (!ehDetalhe(linha)) continue;
        const LinhaCnab d(linha, i + 1, hoje);
        // CBR643: each detail names its convênio too (zeros: none). Checked here, in the one pass
        // over the file; a refusal takes back the titles already made.
        if (!boleto.LeCedenteRetorno && d.bruto(convenioDetalhe) != conferido) {
            const QString doDetalhe = d.textoAparado(convenioDetalhe);
            // A detail whose convênio is blank or zeros passes; one that names a different
            // convênio refuses the file.
            if (!semConvenio(doDetalhe) && !MesmoNumero(doDetalhe, daConta)) {
                // The titles already made are dropped before the refusal, so none of this file's
                // titles remain.
                lista.Clear();
                recusarRetorno(i + 1, QStringLiteral("o convênio %1 do detalhe não é o convênio %2 do Cedente.")
                                          .arg(doDetalhe, daConta));
            }
            conferido = d.bruto(convenioDetalhe);
        }

        // The new title is already in the list; each field below is filled from this line.
        TCobTitulo &t = boleto.CriarTituloNaLista();
        t.SeuNumero = d.texto(seuNumero);
        t.NumeroDocumento = d.texto(c::NumeroDocumento);
        const QString codigo = d.texto(c::Comando);
        // A command that is not a number gives 0. Unlisted codes map to
        // toRetornoOutrasOcorrencias, and the text as read is kept beside the kind.
        const int ocorrencia = inteiroOuPadrao(codigo, 0);
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.CodigoRetorno = codigo;
        t.DataOcorrencia = d.data(c::DataOcorrencia);
        t.setVencimento(d.data(c::Vencimento));
        t.setValorDocumento(d.valor(c::ValorTitulo));
        t.ValorIOF = d.valor(c::IOF);
        t.ValorAbatimento = d.valor(c::Abatimento);
        t.ValorDesconto = d.valor(c::Desconto);
        t.ValorRecebido = d.valor(c::ValorRecebido);
        t.ValorMoraJuros = d.valor(c::JurosMora);
        t.ValorOutrosCreditos = d.valor(c::OutrosCreditos);
        t.setCarteira(d.texto(c::Carteira));
        // Only the title's part of the number, the part after the convênio.
        t.setNossoNumero(d.texto(nossoNumero));
        t.ValorDespesaCobranca = d.valor(c::Tarifa);
        t.ValorOutrasDespesas = d.valor(c::OutrasDespesas);
        t.DataCredito = d.data(c::DataCredito);

        if (ehLiquidacao(ocorrencia)) {
            // The seven-digit layout keeps the code as read, "06"; the other layout writes the
            // number, so "06" becomes "6".
            t.CodigoLiquidacao = convenio7 ? codigo : QString::number(ocorrencia);
            // The description is that of the kind; for example, code 06 gives "06-Liquidação
            // Normal".
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
        }

        // Commands 02 to 10 carry a reason in both layouts; 85 and above carry one only in the
        // layout for up to six digits.
        const bool temMotivo = (ocorrencia >= 2 && ocorrencia <= 10) || (!convenio7 && ocorrencia >= 85);
        if (temMotivo) {
            const CampoRetorno &campo = convenio7 ? c::Motivo7 : c::Motivo6;
            // Example: a seven-digit layout reason of " 3" or "03" gives 3, and a non-numeric one
            // gives 0.
            const int motivo = convenio7 ? inteiroOuPadrao(d.texto(campo), 0) : int(d.numero(campo));
            // The raw text is kept next to its description. Both are appended, so the title's
            // earlier reasons stay.
            t.MotivoRejeicaoComando.append(d.texto(campo));
            t.DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
        }
    }
    // Set back to 10 once every title of the file has its number.
    TamanhoMaximoNossoNum = 10;
}

// ============================================================================================
// 9. Code tables
// ============================================================================================

namespace {

// Return occurrences (positions 109-110 of a return detail).
constexpr LinhaCodigo OCORRENCIAS_RETORNO[] = {
    {"02", toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
    {"03", toRetornoComandoRecusado, "03-Comando recusado"},
    {"05", toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {"06", toRetornoLiquidado, "06-Liquidação Normal"},
    {"07", toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
    {"08", toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
    {"09", toRetornoBaixaAutomatica, "09-Baixa de Título"},
    {"10", toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {"11", toRetornoTituloEmSer, "11-Titulos em Ser"},
    {"12", toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {"13", toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {"14", toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
    {"15", toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {"16", toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
    {"19", toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
    {"20", toRetornoDebitoEmConta, "20-Débito em Conta"},
    {"21", toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
    {"22", toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
    {"23", toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
    {"24", toRetornoProtestoSustado, "24-Sustar Protesto"},
    {"25", toRetornoJurosDispensados, "25-Dispensar Juros"},
    {"28", toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
    {"31", toRetornoDescontoConcedido, "31-Conceder desconto"},
    {"32", toRetornoDescontoCancelado, "32-Não conceder desconto"},
    {"33", toRetornoDescontoRetificado, "33-Retificar desconto"},
    {"34", toRetornoAlterarDataDesconto, "34-Alterar data para desconto"},
    {"35", toRetornoRecebimentoInstrucaoAlterarJuros, "35-Cobrar multa"},
    {"36", toRetornoRecebimentoInstrucaoDispensarJuros, "36-Dispensar multa"},
    {"37", toRetornoDispensarIndexador, "37-Dispensar indexador"},
    {"38", toRetornoDispensarPrazoLimiteRecebimento, "38-Dispensar prazo limite para recebimento"},
    {"39", toRetornoAlterarPrazoLimiteRecebimento, "39-Alterar prazo limite para recebimento"},
    {"44", toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
    {"46", toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
    {"72", toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
    {"85", toRetornoInclusaoNegativacao, "85 – Inclusão de Negativação"},
    {"86", toRetornoExclusaoNegativacao, "86 – Exclusão de Negativação"},
    {"96", toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    // Read as the expense it is, so the receivable's notes carry the code that arrived.
    {"97", toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
    {"98", toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
};

// Reasons, by the occurrence they come with.
constexpr LinhaMotivo MOTIVOS[] = {
    // 03 - Comando recusado
    {toRetornoComandoRecusado, 1, "01-Identificação inválida"},
    {toRetornoComandoRecusado, 2, "02-Variação da carteira inválida"},
    {toRetornoComandoRecusado, 3, "03-Valor dos juros por um dia inválido"},
    {toRetornoComandoRecusado, 4, "04-Valor do desconto inválido"},
    {toRetornoComandoRecusado, 5, "05-Espécie de título inválida para carteira/variação"},
    {toRetornoComandoRecusado, 6, "06-Espécie de valor invariável inválido"},
    {toRetornoComandoRecusado, 7, "07-Prefixo da agência usuária inválido"},
    {toRetornoComandoRecusado, 8, "08-Valor do título/apólice inválido"},
    {toRetornoComandoRecusado, 9, "09-Data de vencimento inválida"},
    {toRetornoComandoRecusado, 10, "10-Fora do prazo/só admissível na carteira"},
    {toRetornoComandoRecusado, 11, "11-Inexistência de margem para desconto"},
    {toRetornoComandoRecusado, 12, "12-O banco não tem agência na praça do sacado"},
    {toRetornoComandoRecusado, 13, "13-Razões cadastrais"},
    {toRetornoComandoRecusado, 14, "14-Sacado interligado com o sacador (só admissível em cobrança simples - cart. 11 e 17)"},
    {toRetornoComandoRecusado, 15, "15-Título sacado contra órgão do Poder Público (só admissível na carteira 11 e sem ordem de protesto)"},
    {toRetornoComandoRecusado, 16, "16-Título preenchido de forma irregular"},
    {toRetornoComandoRecusado, 17, "17-Título rasurado"},
    {toRetornoComandoRecusado, 18, "18-Endereço do sacado não localizado ou incompleto"},
    {toRetornoComandoRecusado, 19, "19-Código do cedente inválido"},
    {toRetornoComandoRecusado, 20, "20-Nome/endereço do cliente não informado (ECT)"},
    {toRetornoComandoRecusado, 21, "21-Carteira inválida"},
    {toRetornoComandoRecusado, 22, "22-Quantidade de valor variável inválida"},
    {toRetornoComandoRecusado, 23, "23-Faixa nosso número excedida"},
    {toRetornoComandoRecusado, 24, "24-Valor do abatimento inválido"},
    {toRetornoComandoRecusado, 25, "25-Novo número do título dado pelo cedente inválido (seu número)"},
    {toRetornoComandoRecusado, 26, "26-Valor do IOF de seguro inválido"},
    {toRetornoComandoRecusado, 27, "27-Nome do sacado/cedente inválido"},
    {toRetornoComandoRecusado, 28, "28-Data do novo vencimento inválida"},
    {toRetornoComandoRecusado, 29, "29-Endereço não informado"},
    {toRetornoComandoRecusado, 30, "30-Registro de título já liquidado (carteira 17 - tipo 4)"},
    {toRetornoComandoRecusado, 31, "31-Número do borderô inválido"},
    {toRetornoComandoRecusado, 32, "32-Nome da pessoa autorizada inválido"},
    {toRetornoComandoRecusado, 33, "33-Nosso número já existente"},
    {toRetornoComandoRecusado, 34, "34-Número da prestação do contrato inválido"},
    {toRetornoComandoRecusado, 35, "35-Percentual de desconto inválido"},
    {toRetornoComandoRecusado, 36, "36-Dias para fichamento de protesto inválido"},
    {toRetornoComandoRecusado, 37, "37-Data de emissão do título inválida"},
    {toRetornoComandoRecusado, 38, "38-Data do vencimento anterior à data da emissão do título"},
    {toRetornoComandoRecusado, 39, "39-Comando de alteração indevido para a carteira"},
    {toRetornoComandoRecusado, 40, "40-Tipo de moeda inválido"},
    {toRetornoComandoRecusado, 41, "41-Abatimento não permitido"},
    {toRetornoComandoRecusado, 42, "42-CEP/UF inválido/não compatíveis (ECT)"},
    {toRetornoComandoRecusado, 43, "43-Código de unidade variável incompatível com a data de emissão do título"},
    {toRetornoComandoRecusado, 44, "44-Dados para débito ao sacado inválidos"},
    {toRetornoComandoRecusado, 45, "45-Carteira/variação encerrada"},
    {toRetornoComandoRecusado, 46, "46-Convênio encerrado"},
    {toRetornoComandoRecusado, 47, "47-Título tem valor diverso do informado"},
    {toRetornoComandoRecusado, 48, "48-Motivo de baixa inválido para a carteira"},
    {toRetornoComandoRecusado, 49, "49-Abatimento a cancelar não consta do título"},
    {toRetornoComandoRecusado, 50, "50-Comando incompatível com a carteira"},
    {toRetornoComandoRecusado, 51, "51-Código do convenente inválido"},
    {toRetornoComandoRecusado, 52, "52-Abatimento igual ou maior que o valor do título"},
    {toRetornoComandoRecusado, 53, "53-Título já se encontra na situação pretendida"},
    {toRetornoComandoRecusado, 54, "54-Título fora do prazo admitido para a conta 1"},
    {toRetornoComandoRecusado, 55, "55-Novo vencimento fora dos limites da carteira"},
    {toRetornoComandoRecusado, 56, "56-Título não pertence ao convenente"},
    {toRetornoComandoRecusado, 57, "57-Variação incompatível com a carteira"},
    {toRetornoComandoRecusado, 58, "58-Impossível a transferência para a carteira indicada"},
    {toRetornoComandoRecusado, 59, "59-Título vencido em transferência para a carteira 51"},
    {toRetornoComandoRecusado, 60, "60-Título com prazo superior a 179 dias em transferência para carteira 51"},
    {toRetornoComandoRecusado, 61, "61-Título já foi fichado para protesto"},
    {toRetornoComandoRecusado, 62, "62-Alteração da situação de débito inválida para o código de responsabilidade"},
    {toRetornoComandoRecusado, 63, "63-DV do nosso número inválido"},
    {toRetornoComandoRecusado, 64, "64-Título não passível de débito/baixa - situação anormal"},
    {toRetornoComandoRecusado, 65, "65-Título com ordem de não protestar - não pode ser encaminhado a cartório"},
    {toRetornoComandoRecusado, 66, "66-Número do documento do sacado (CNPJ/CPF) inválido"},
    {toRetornoComandoRecusado, 67, "66-Título/carne rejeitado"},
    {toRetornoComandoRecusado, 68, "68-Código/data/percentual de multa inválido"},
    {toRetornoComandoRecusado, 69, "69-Valor/percentual de juros inválido"},
    {toRetornoComandoRecusado, 70, "70-Título já se encontra isento de juros"},
    {toRetornoComandoRecusado, 71, "71-Código de juros inválido"},
    {toRetornoComandoRecusado, 72, "72-Prefixo da agência cobradora inválido"},
    {toRetornoComandoRecusado, 73, "73–Numero do controle do participante inválido"},
    {toRetornoComandoRecusado, 74, "74–Cliente não cadastrado no CIOPE (desconto/vendor)"},
    {toRetornoComandoRecusado, 75, "75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido"},
    {toRetornoComandoRecusado, 76, "76–Título excluído automaticamente por decurso de prazo CIOPE (desconto/vendor)"},
    {toRetornoComandoRecusado, 77, "77–Título vencido transferido para a conta 1 - carteira vinculada"},
    {toRetornoComandoRecusado, 80, "80-Nosso número inválido"},
    {toRetornoComandoRecusado, 81, "81-Data para concessão do desconto inválida"},
    {toRetornoComandoRecusado, 82, "82-CEP do sacado inválido"},
    {toRetornoComandoRecusado, 83, "83-Carteira/variação não localizada no cedente"},
    {toRetornoComandoRecusado, 84, "84-Título não localizado na existencia"},
    {toRetornoComandoRecusado, 99, "99-Outros motivos"},

    // Exclusão de negativação
    {toRetornoConfirmacaoPedidoExclNegativacao, 1, "01-Exclusão cancelada"},
    {toRetornoConfirmacaoPedidoExclNegativacao, 2, "02-Negativação excluída no agente negativador"},
    {toRetornoConfirmacaoPedidoExclNegativacao, 3, "03-Negativação excluída - devolução pelos correios"},
    {toRetornoConfirmacaoPedidoExclNegativacao, 4, "04-Negativação excluída - data de ocorrência decursada"},
    {toRetornoConfirmacaoPedidoExclNegativacao, 5, "05-Negativação excluída - determinação judicial"},
    {toRetornoConfirmacaoPedidoExclNegativacao, 6, "06-Negativação excluída - contestação do interessado"},
    {toRetornoConfirmacaoPedidoExclNegativacao, 7, "07-Negativação excluída - carta não retornou do correio"},
    {toRetornoConfirmacaoPedidoExclNegativacao, 8, "08-Exclusão negativação recusada - registro inexistente"},
    {toRetornoConfirmacaoPedidoExclNegativacao, 15, "09-Exclusão negativação recusada - motivos diversos"},
    {toRetornoExclusaoNegativacao, 1, "01-Exclusão cancelada"},
    {toRetornoExclusaoNegativacao, 2, "02-Negativação excluída no agente negativador"},
    {toRetornoExclusaoNegativacao, 3, "03-Negativação excluída - devolução pelos correios"},
    {toRetornoExclusaoNegativacao, 4, "04-Negativação excluída - data de ocorrência decursada"},
    {toRetornoExclusaoNegativacao, 5, "05-Negativação excluída - determinação judicial"},
    {toRetornoExclusaoNegativacao, 6, "06-Negativação excluída - contestação do interessado"},
    {toRetornoExclusaoNegativacao, 7, "07-Negativação excluída - carta não retornou do correio"},
    {toRetornoExclusaoNegativacao, 8, "08-Exclusão negativação recusada - registro inexistente"},
    {toRetornoExclusaoNegativacao, 15, "09-Exclusão negativação recusada - motivos diversos"},

    // Inclusão de negativação
#define BB_MOTIVOS_NEGATIVACAO(tipo)                                                                  \
    {tipo, 1, "01-Negativação aceita no BB"},                                                         \
    {tipo, 2, "02-Negativação aceita no agente negativador"},                                         \
    {tipo, 3, "03-Inclusão cancelada"},                                                               \
    {tipo, 4, "04-Negativação recusada - pagador menor de idade"},                                    \
    {tipo, 5, "05-Negativação recusada - espécie do boleto não permitida"},                           \
    {tipo, 6, "06-Negativação recusada - beneficiário não é PJ"},                                     \
    {tipo, 7, "07-Negativação recusada - moeda do boleto não é Real"},                                \
    {tipo, 8, "08-Negativação recusada - endereço do pagador inválido"},                              \
    {tipo, 9, "09-Negativação recusada pelo agente negativado"},                                      \
    {tipo, 10, "10-Negativação recusada - situação do boleto não permite NGTV"},                      \
    {tipo, 11, "11-Negativação recusada - cadastro do benef. desatualizado"},                         \
    {tipo, 12, "12-Negativação recusada - boleto inexistente"},                                       \
    {tipo, 13, "13-Negativação recusada - pagador não identificado"},                                 \
    {tipo, 14, "14-Recusa de tarifação de negativação"},                                              \
    {tipo, 15, "15-Negativação recusada - motivos diversos"}
    BB_MOTIVOS_NEGATIVACAO(toRetornoConfirmacaoRecebPedidoNegativacao),
    BB_MOTIVOS_NEGATIVACAO(toRetornoInclusaoNegativacao),
#undef BB_MOTIVOS_NEGATIVACAO

    // Liquidações
#define BB_MOTIVOS_LIQUIDACAO(tipo)                                                                   \
    {tipo, 1, "01-Liquidação normal"},                                                                \
    {tipo, 2, "02-Liquidação parcial"},                                                               \
    {tipo, 3, "03-Liquidação por saldo"},                                                             \
    {tipo, 4, "04-Liquidação com cheque a compensar"},                                                \
    {tipo, 5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},                            \
    {tipo, 7, "07-Liquidação na apresentação"},                                                       \
    {tipo, 9, "09-Liquidação em cartório"}
    BB_MOTIVOS_LIQUIDACAO(toRetornoLiquidado),
    BB_MOTIVOS_LIQUIDACAO(toRetornoLiquidadoEmCartorio),
    BB_MOTIVOS_LIQUIDACAO(toRetornoLiquidadoPorConta),
    BB_MOTIVOS_LIQUIDACAO(toRetornoLiquidadoSaldoRestante),
    BB_MOTIVOS_LIQUIDACAO(toRetornoLiquidadoSemRegistro),
#undef BB_MOTIVOS_LIQUIDACAO

    // Tipo de cobrança alterado; título pago em cheque
    {toRetornoTipoCobrancaAlterado, 0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {toRetornoTipoCobrancaAlterado, 52, "52-Reembolso de título vendor ou descontado"},
    {toRetornoTituloPagoEmCheque, 0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {toRetornoTituloPagoEmCheque, 52, "52-Reembolso de título vendor ou descontado"},
};

// A linear scan over MOTIVOS: true for any kind with at least one reason row.
bool temTabelaDeMotivos(TCobTipoOcorrencia tipo)
{
    for (const LinhaMotivo &m : MOTIVOS)
        if (m.tipo == tipo) return true;
    return false;
}

} // namespace

TCobTipoOcorrencia TCobBancoBrasil::CodOcorrenciaToTipo(int codigo) const
{
    // A code not in OCORRENCIAS_RETORNO, for example 99, becomes toRetornoOutrasOcorrencias.
    return tipoDoCodigo(OCORRENCIAS_RETORNO, codigo, toRetornoOutrasOcorrencias);
}

QString TCobBancoBrasil::TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const
{
    // A kind not in OCORRENCIAS_RETORNO gives 02.
    return codigoDoTipo(OCORRENCIAS_RETORNO, tipo, "02");
}

QString TCobBancoBrasil::TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const
{
    // Goes through the code, so each kind is described by the text of the code that
    // TipoOCorrenciaToCod gives it.
    return descricaoDoCodigo(OCORRENCIAS_RETORNO, TipoOCorrenciaToCod(tipo));
}

QString TCobBancoBrasil::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const
{
    // Examples: toRetornoComandoRecusado with 33 gives its listed text. With 78, which is unlisted
    // for a kind that has a table, it gives an empty text. toRetornoBaixaSolicitada has no table,
    // so with 5 it gives "05 - Outros Motivos".
    if (const char *descricao = descricaoMotivo(MOTIVOS, tipo, codMotivo)) return QString::fromUtf8(descricao);
    // A kind with a table and a code it does not list has no text; a kind without a table
    // names the code.
    if (temTabelaDeMotivos(tipo)) return QString();
    return QStringLiteral("%1 - Outros Motivos").arg(codMotivo, 2, 10, QLatin1Char('0'));
}

TCobTipoOcorrencia TCobBancoBrasil::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Reads a remittance command back: 10 gives toRemessaCancelarInstrucaoProtestoBaixa, and an
    // unlisted code such as 01 gives toRemessaRegistrar.
    return tipoDoCodigo(CODIGOS_REMESSA_LIDOS, codigo, toRemessaRegistrar);
}

std::vector<DescricaoTabelaCnab> TCobBancoBrasil::TabelasCnab() const
{
    // Describes every record layout this bank writes, including the common CNAB 400 trailer.
    return {descreverTabela(LAYOUT_HEADER6), descreverTabela(LAYOUT_HEADER7), descreverTabela(LAYOUT_DETALHE1),
            descreverTabela(LAYOUT_DETALHE7), descreverTabela(LAYOUT_MULTA),  descreverTabela(LAYOUT_TRAILER_400)};
}
