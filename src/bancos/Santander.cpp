// Santander (033), CNAB 400 registered collection, in the order of the bank's manual.
#include "bancos/Santander.h"

#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"
#include "boleto/TabelaCodigos.h"

#include <array>

namespace {
using V = ValorCampo;
}

// ============================================================================================
// 1. Constants
// ============================================================================================

TCobBancoSantander::TCobBancoSantander(TCobBanco &cobBanco) : TCobBancoClass(cobBanco)
{
    // Numero and NumeroCorrespondente are the only two values LerRetorno400 accepts in a return
    // header's bank code. A header with any other number, or an unreadable one, makes it throw
    // before verificarRetorno runs.
    Numero = 33;
    Digito = 7;
    Nome = QStringLiteral("Santander");
    // The nosso número is zero-filled to this width in the printed field. With its check digit
    // appended, it fills the thirteen barcode digits 28-40.
    TamanhoMaximoNossoNum = 12;
    TamanhoCarteira = 3;
    // LerRetorno400 zero-fills the account it rebuilds from a return detail to this width before
    // setting it on the beneficiary.
    TamanhoConta = 11;
    // Santander's return files may carry the bank's other number in their header.
    NumeroCorrespondente = 353;
}

// ============================================================================================
// 2. Nosso-número check digit: modulo 11, weights 2..9 from the right, over the twelve digits;
//    remainders 0 and 1 give 0.
// ============================================================================================

QString TCobBancoSantander::CalcularDigitoVerificador(const TCobTitulo &titulo)
{
    // Modulo is a member shared by every call. CalculoPadrao runs first each time, then the
    // document is assigned, then Calcular runs, and only then is DigitoFinal read.
    Modulo.CalculoPadrao();
    Modulo.Documento = titulo.NossoNumero();
    Modulo.Calcular();
    // The digit comes back as text so callers can join it to other text. The barcode appends it to
    // the nosso número, the printed field puts it after a space, and record 1 writes it at
    // position 70.
    return QString::number(Modulo.DigitoFinal());
}

namespace {

// A number typed by the beneficiary (codes, portfolio) for a field of `largura` digits: its
// digits zero-filled; letters or more significant digits than the field holds are an error,
// never a cut number that would name someone else's account.
QString numeroQueCabe(const QString &texto, int largura, const char *campo)
{
    // Surrounding blanks are dropped first, so " 123 " is treated as 123.
    const QString t = texto.trimmed();
    // An empty value passes this check and comes out as all zeros. Leading zeros never count
    // against the width: for a width of 7, "00001234" is accepted, while "12345678" and "12A"
    // throw ErroCobranca naming the field.
    if (!t.isEmpty() && (!IsDigitsOnly(t) || TrimLeadingZeros(t).size() > largura))
        throw ErroCobranca(QStringLiteral("Santander, %1: o valor \"%2\" não cabe em %3 dígitos.")
                               .arg(QString::fromUtf8(campo), texto)
                               .arg(largura));
    // Only a text longer than the field loses its leading zeros before filling, so it can fit; a
    // shorter one keeps its own zeros. Example, width 7: "00001234" becomes "1234" and then
    // "0001234", and "42" becomes "0000042".
    return FillLeft(t.size() > largura ? TrimLeadingZeros(t) : t, largura, QLatin1Char('0'));
}

} // namespace

// ============================================================================================
// 3. Barcode free field (positions 20 to 44 of the barcode)
//      20 "9"   21-27 beneficiary code (7)   28-40 nosso número and its digit (13)
//      41 "0"   42-44 modality (3)
// ============================================================================================

QString TCobBancoSantander::MontarCodigoBarras(const TCobTitulo &titulo)
{
    // The beneficiary code and modality come from the boleto's cedente, and the nosso número comes
    // from the title. Each piece goes through numeroQueCabe, so an oversized or non-numeric value
    // throws and no barcode is produced.
    const TCobCedente &cedente = CobBoleto().Cedente();
    // The pieces add up to 1 + 7 + 13 + 1 + 3 = 25 characters. The check digit is appended before
    // padding, so nosso número "1234" with digit "5" becomes "0000000012345".
    const QString campoLivre = QLatin1Char('9')
                               + numeroQueCabe(cedente.CodigoCedente, 7, "código do beneficiário")
                               + numeroQueCabe(titulo.NossoNumero() + CalcularDigitoVerificador(titulo), 13,
                                               "nosso número")
                               + QLatin1Char('0') + numeroQueCabe(cedente.Modalidade, 3, "modalidade");
    return MontarCodigoBarrasPadrao(titulo, campoLivre);
}

// ============================================================================================
// 4. Printed fields
// ============================================================================================

QString TCobBancoSantander::MontarCampoNossoNumero(const TCobTitulo &titulo)
{
    // A title read from a return file holds the one-digit portfolio code; the boleto shows the
    // portfolio it stands for, and the title keeps it.
    bool ok = false;
    // Only a whole number from 4 to 6 is translated; a blank portfolio or one already written as
    // "101" is left as it is.
    const int codigo = titulo.Carteira().trimmed().toInt(&ok);
    if (ok && codigo >= 4 && codigo <= 6) {
        // The array is indexed by code minus 4: code 4 gives "102", 5 gives "101" and 6 gives
        // "201", the reverse of what codigoCarteira produces.
        static const char *const CARTEIRAS[] = {"102", "101", "201"};
        // The title is written through const_cast. A later call therefore sees the three-digit
        // portfolio and leaves it alone.
        const_cast<TCobTitulo &>(titulo).setCarteira(QString::fromLatin1(CARTEIRAS[codigo - 4]));
    }
    // The nosso número is zero-filled to twelve characters and followed by a space and its check
    // digit, for example "000000001234 5".
    return FillLeft(titulo.NossoNumero(), 12, QLatin1Char('0')) + QLatin1Char(' ')
           + CalcularDigitoVerificador(titulo);
}

QString TCobBancoSantander::MontarCampoCodigoCedente(const TCobTitulo &)
{
    // The cedente comes from the boleto; the title parameter is not read.
    const TCobCedente &c = CobBoleto().Cedente();
    // Printed as agency, hyphen, agency digit, slash and beneficiary code, for example
    // "1234-5/7654321". The stored values are used without padding or trimming.
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.CodigoCedente;
}

// ============================================================================================
// Code tables used by the records (the occurrence and reason tables are at the end)
// ============================================================================================

namespace {

// Command code (positions 109-110 of the detail); any other kind registers (01).
constexpr LinhaCodigo OCORRENCIAS_REMESSA[] = {
    {"02", toRemessaBaixar, "Pedido de baixa"},
    {"04", toRemessaConcederAbatimento, "Concessão de abatimento"},
    {"05", toRemessaCancelarAbatimento, "Cancelamento de abatimento"},
    {"06", toRemessaAlterarVencimento, "Alteração de vencimento"},
    {"07", toRemessaAlterarControleParticipante, "Alteração do número de controle do participante"},
    {"08", toRemessaAlterarNumeroControle, "Alteração de seu número"},
    {"09", toRemessaProtestar, "Protestar"},
    {"18", toRemessaCancelarInstrucaoProtesto, "Sustar protesto"},
    {"98", toRemessaNaoProtestar, "Não protestar"},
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
    {"10", toRemessaConcederDesconto, ""},
    {"11", toRemessaCancelarDesconto, ""},
    {"18", toRemessaCancelarInstrucaoProtesto, ""},
    {"31", toRemessaAlterarOutrosDados, ""},
    {"98", toRemessaNaoProtestar, ""},
};

// Species: the beneficiary's abbreviation, Santander's code in the remittance, and the
// abbreviation a return file's code stands for.
struct EspecieSantander {
    // Compared exactly, case included, against the trimmed EspecieDoc in codigoEspecie.
    const char *sigla;
    // Written as two zero-filled digits in the remittance, and matched against the number read
    // from a return detail.
    int codigo;
    // Equal to sigla in every row except LC: its code 7 reads back as "LS", so a title sent as LC
    // returns as LS.
    const char *siglaRetorno;
};
constexpr EspecieSantander ESPECIES[] = {
    {"DM", 1, "DM"},    // duplicata mercantil
    {"NP", 2, "NP"},    // nota promissória
    {"NS", 3, "NS"},    // nota de seguro
    {"RC", 5, "RC"},    // recibo
    {"DS", 6, "DS"},    // duplicata de serviço
    {"LC", 7, "LS"},    // letra de câmbio
    {"BDP", 8, "BDP"},  // boleto de proposta
    {"BCC", 19, "BCC"}, // bonificação
};

QString codigoEspecie(const QString &especieDoc)
{
    // The lookup is on the trimmed text: "DM" gives "01" and "BCC" gives "19".
    const QString sigla = especieDoc.trimmed();
    for (const EspecieSantander &e : ESPECIES)
        if (sigla == QLatin1StringView(e.sigla)) return ZeroFillInt(e.codigo, 2);
    // An abbreviation not in the table keeps its own letters, so "X" becomes " X".
    return FillLeft(sigla, 2, QLatin1Char(' '));   // written as given, right-aligned
}

QString especieDoCodigo(int codigo)
{
    // Codes are unique in ESPECIES, so each code has one answer: 1 gives "DM" and 7 gives "LS".
    for (const EspecieSantander &e : ESPECIES)
        if (e.codigo == codigo) return QString::fromLatin1(e.siglaRetorno);
    // Any other code, including the 0 that LerRetorno400 uses for an unreadable field, leaves the
    // title's species empty.
    return QString();
}

// The one-digit portfolio code of the detail (position 108) from the title's portfolio.
int codigoCarteira(const QString &carteira)
{
    bool ok = false;
    const int c = carteira.trimmed().toInt(&ok);
    // A portfolio that is blank or not a whole number gives 0.
    if (!ok) return 0;
    // The three portfolio numbers map to codes 5, 6 and 4, the same pairs MontarCampoNossoNumero
    // uses to turn a code back into a portfolio. A portfolio already given as "5" passes through
    // as 5.
    switch (c) {
    case 101: return 5;   // cobrança simples rápida com registro
    case 201: return 6;   // penhor rápida com registro
    case 102: return 4;   // cobrança simples sem registro
    default: return c;    // already a code; a longer number does not fit the field and is refused
    }
}

// ============================================================================================
// 5. Header record
// ============================================================================================

struct HeaderRemessa {
    // Borrowed, not owned: a HeaderRemessa is built on the stack in GerarRegistroHeader400 and
    // lives only through its montarRegistro call.
    const TCobCedente &cedente;
    // The recording date, taken from the boleto's Agora when the header is built.
    DataHora hoje;
};

// Each row gives a label, the first and last position (1-based, inclusive), the type N or X, and a
// producer. The rows run in position order and cover 1 to 400 with no gap. Rows whose producer is
// nullptr take nothing from the record's data.
constexpr CampoRegistro<HeaderRemessa> HEADER[] = {
    {"Código do registro, código da remessa, literal de transmissão, código do serviço", 1, 11, X,
     [](const HeaderRemessa &) -> V { return "01REMESSA01"; }},
    {"Literal de serviço", 12, 26, X, [](const HeaderRemessa &) -> V { return "COBRANCA"; }},
    {"Código de transmissão", 27, 46, N, [](const HeaderRemessa &h) -> V { return h.cedente.CodigoTransmissao.trimmed(); }},
    {"Nome do beneficiário", 47, 76, X, [](const HeaderRemessa &h) -> V { return h.cedente.Nome; }},
    {"Código do banco", 77, 79, N, [](const HeaderRemessa &) -> V { return "033"; }},
    {"Nome do banco", 80, 94, X, [](const HeaderRemessa &) -> V { return "SANTANDER"; }},
    {"Data de gravação", 95, 100, N, [](const HeaderRemessa &h) -> V { return V::data(h.hoje); }},
    {"Zeros", 101, 116, N, nullptr},
    {"Brancos", 117, 391, X, nullptr},
    {"Número da versão da remessa", 392, 394, N, [](const HeaderRemessa &) -> V { return "000"; }},
    {"Número sequencial do registro", 395, 400, N, [](const HeaderRemessa &) -> V { return 1; }},
};
constexpr LayoutRegistro<HeaderRemessa> LAYOUT_HEADER{"Header", HEADER, true};

// ============================================================================================
// 6. Detail record (type 1) and message records (type 2)
// ============================================================================================

struct DetalheRemessa {
    // References to the title and the beneficiary. The struct is built in
    // GerarRegistroTransacao400 and used only by montarRegistro calls inside it, including through
    // the type 2 records that point back to it.
    const TCobTitulo &t;
    const TCobCedente &cedente;
    QString digito;         // nosso-número check digit
    int carteira;           // portfolio code, position 108
    QString ocorrencia;     // command code, two digits
    // Example: a PercentualMulta of 2.5 is rounded to two places and stored as 250, written in
    // positions 79-82 as 0250.
    int64_t multa;          // fine percentage with two implied decimals
    // The whole days from due date to protest date when a protest applies, otherwise 0. Since it
    // is already a V, the producer returns it unchanged.
    V diasProtesto;
    // Set to the remittance's record count plus one when built. The header is therefore 1 and the
    // first detail 2.
    int sequencia;          // of the type 1 record; message records follow it
};

// Built once at static initialization. The comparison in dataDesde2000 is strict, so 1 January
// 2000 itself is written as a date.
const DataHora INICIO_2000 = DataHora::deData(2000, 1, 1);

// Dates before 2000 (and no date) go as zeros.
V dataDesde2000(DataHora d)
{
    return V::dataOpcional(d < INICIO_2000 ? DataHora() : d);
}

// The transmission code filled with zeros on the right, as the detail records carry it; one
// longer than the field is left whole so that the formatter refuses it.
V transmissaoADireita(const TCobCedente &c)
{
    // Blanks around the code are dropped before filling.
    const QString t = c.CodigoTransmissao.trimmed();
    // Example: "12345" becomes "12345000000000000000". The header and the type 2 records pass the
    // trimmed code without this right fill.
    return t.size() >= 20 ? t : FillRight(t, 20, QLatin1Char('0'));
}

QString ultimoCaractere(const QString &t)
{
    // Gives position 384 its character, for example "8" from account "12345678"; an empty account
    // gives an empty string.
    return t.isEmpty() ? QString() : t.right(1);
}

V tipoSacado(TCobPessoa p)
{
    // pFisica gives 01, pJuridica gives 02, and any other TCobPessoa value gives 99.
    return p == pFisica ? "01" : p == pJuridica ? "02" : "99";
}

// Producers read only from DetalheRemessa. What record 1 needs beyond the title and cedente (check
// digit, portfolio code, command, fine, protest days, sequence) is computed once in
// GerarRegistroTransacao400 and stored there.
constexpr CampoRegistro<DetalheRemessa> DETALHE[] = {
    {"Código do registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 1; }},
    {"Tipo de inscrição do beneficiário", 2, 3, N,
     [](const DetalheRemessa &d) -> V { return d.cedente.TipoInscricao == pJuridica ? "02" : "01"; }},
    {"CNPJ ou CPF do beneficiário", 4, 17, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.cedente.CNPJCPF()); }},
    {"Código de transmissão", 18, 37, N, [](const DetalheRemessa &d) -> V { return transmissaoADireita(d.cedente); }},
    {"Número de controle do participante", 38, 62, X, [](const DetalheRemessa &d) -> V { return d.t.SeuNumero; }},
    // The bank's record holds seven digits of the nosso número: a longer number is refused,
    // not cut to the last seven (that would be another title's number at the bank).
    {"Nosso número", 63, 69, N, [](const DetalheRemessa &d) -> V { return TrimLeadingZeros(d.t.NossoNumero()); }},
    {"Dígito do nosso número", 70, 70, N, [](const DetalheRemessa &d) -> V { return d.digito; }},
    {"Data do segundo desconto", 71, 76, N, [](const DetalheRemessa &d) -> V { return dataDesde2000(d.t.DataAbatimento); }},
    {"Branco", 77, 77, X, nullptr},
    {"Informação de multa", 78, 78, N, [](const DetalheRemessa &d) -> V { return d.t.PercentualMulta > 0 ? 4 : 0; }},
    {"Percentual de multa", 79, 82, N, [](const DetalheRemessa &d) -> V { return d.multa; }},
    {"Unidade de valor moeda corrente", 83, 84, N, [](const DetalheRemessa &) -> V { return "00"; }},
    {"Valor do título em outra unidade", 85, 97, N, nullptr},
    {"Brancos", 98, 101, X, nullptr},
    {"Data para cobrança de multa", 102, 107, N, [](const DetalheRemessa &d) -> V { return V::dataOpcional(d.t.DataMulta); }},
    {"Código da carteira", 108, 108, N, [](const DetalheRemessa &d) -> V { return d.carteira; }},
    {"Código da ocorrência", 109, 110, N, [](const DetalheRemessa &d) -> V { return d.ocorrencia; }},
    {"Seu número", 111, 120, X, [](const DetalheRemessa &d) -> V { return d.t.NumeroDocumento; }},
    {"Data de vencimento do título", 121, 126, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.Vencimento()); }},
    {"Valor do título", 127, 139, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDocumento(); }},
    {"Número do banco cobrador", 140, 142, N, [](const DetalheRemessa &) -> V { return "033"; }},
    {"Código da agência cobradora", 143, 147, N,
     [](const DetalheRemessa &d) -> V {
         // The collecting agency is filled only for portfolio code 5, which codigoCarteira gives
         // for 101; every other portfolio sends 0.
         if (d.carteira != 5) return 0;
         // The digits of the agency and of its digit are joined and stripped of leading zeros
         // before the N field fills them. Example: agency "0123" with digit "4" gives "1234".
         return TrimLeadingZeros(DigitsOnly(d.cedente.Agencia()) + DigitsOnly(d.cedente.AgenciaDigito));
     }},
    {"Espécie de documento", 148, 149, X, [](const DetalheRemessa &d) -> V { return codigoEspecie(d.t.EspecieDoc); }},
    {"Tipo de aceite", 150, 150, X, [](const DetalheRemessa &) -> V { return "N"; }},
    {"Data de emissão do título", 151, 156, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.DataDocumento); }},
    {"Primeira instrução cobrança", 157, 158, N, [](const DetalheRemessa &d) -> V { return d.t.Instrucao1.trimmed(); }},
    {"Segunda instrução cobrança", 159, 160, N, [](const DetalheRemessa &d) -> V { return d.t.Instrucao2.trimmed(); }},
    {"Valor de mora a ser cobrado por dia de atraso", 161, 173, N, [](const DetalheRemessa &d) -> V { return d.t.ValorMoraJuros; }},
    {"Data limite para concessão de desconto", 174, 179, N, [](const DetalheRemessa &d) -> V { return dataDesde2000(d.t.DataDesconto); }},
    {"Valor de desconto a ser concedido", 180, 192, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDesconto; }},
    {"Valor do IOF a ser recolhido", 193, 205, N, [](const DetalheRemessa &d) -> V { return d.t.ValorIOF; }},
    {"Valor do abatimento ou do segundo desconto", 206, 218, N, [](const DetalheRemessa &d) -> V { return d.t.ValorAbatimento; }},
    {"Tipo de inscrição do pagador", 219, 220, N, [](const DetalheRemessa &d) -> V { return tipoSacado(d.t.Sacado.Pessoa); }},
    {"CNPJ ou CPF do pagador", 221, 234, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.t.Sacado.CNPJCPF); }},
    {"Nome do pagador", 235, 274, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.NomeSacado; }},
    {"Endereço do pagador", 275, 314, X,
     [](const DetalheRemessa &d) -> V { return d.t.Sacado.Logradouro + QLatin1Char(' ') + d.t.Sacado.Numero; }},
    {"Bairro do pagador", 315, 326, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Bairro; }},
    {"CEP do pagador", 327, 334, X, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.t.Sacado.CEP); }},
    {"Município do pagador", 335, 349, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Cidade; }},
    {"UF do pagador", 350, 351, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.UF; }},
    {"Nome do sacador/avalista ou mensagem", 352, 381, X, nullptr},
    {"Branco e identificador do complemento", 382, 383, X, [](const DetalheRemessa &) -> V { return " I"; }},
    {"Complemento (último dígito da conta)", 384, 384, X, [](const DetalheRemessa &d) -> V { return ultimoCaractere(d.cedente.Conta()); }},
    {"Complemento (dígito da conta)", 385, 385, X,
     [](const DetalheRemessa &d) -> V { return FillLeft(d.cedente.ContaDigito, 1, QLatin1Char(' ')); }},
    {"Brancos", 386, 391, X, nullptr},
    {"Número de dias para protesto", 392, 393, N, [](const DetalheRemessa &d) -> V { return d.diasProtesto; }},
    {"Branco", 394, 394, X, nullptr},
    {"Número sequencial do registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia; }},
};
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_DETALHE{"Detalhe", DETALHE, true};

// A type 2 record for one message line of a title. It borrows the detail's data and the line, so
// it is built and formatted inside GerarRegistroTransacao400 while both are alive.
struct MensagemRemessa {
    const DetalheRemessa &d;
    const QString &linha;
    // Each message line gets its own sequence number, consecutive after the detail and after the
    // Pix record when there is one.
    int sequencia;
};

// Positions 18-37 and 384-385 come from the same cedente as record 1. Positions 48-49 carry 01 in
// every line, whatever its place among the title's messages.
constexpr CampoRegistro<MensagemRemessa> MENSAGEM[] = {
    {"Código do registro", 1, 1, N, [](const MensagemRemessa &) -> V { return 2; }},
    {"Brancos", 2, 17, X, nullptr},
    {"Código de transmissão", 18, 37, N, [](const MensagemRemessa &m) -> V { return m.d.cedente.CodigoTransmissao.trimmed(); }},
    {"Brancos", 38, 47, X, nullptr},
    {"Número da mensagem", 48, 49, N, [](const MensagemRemessa &) -> V { return "01"; }},
    {"Mensagem", 50, 99, X, [](const MensagemRemessa &m) -> V { return m.linha; }},
    {"Brancos", 100, 382, X, nullptr},
    {"Identificador do complemento", 383, 383, X, [](const MensagemRemessa &) -> V { return "I"; }},
    {"Complemento (último dígito da conta)", 384, 384, X, [](const MensagemRemessa &m) -> V { return ultimoCaractere(m.d.cedente.Conta()); }},
    {"Complemento (dígito da conta)", 385, 385, X,
     [](const MensagemRemessa &m) -> V { return FillLeft(m.d.cedente.ContaDigito, 1, QLatin1Char(' ')); }},
    {"Brancos", 386, 394, X, nullptr},
    {"Número sequencial do registro", 395, 400, N, [](const MensagemRemessa &m) -> V { return m.sequencia; }},
};
constexpr LayoutRegistro<MensagemRemessa> LAYOUT_MENSAGEM{"Mensagem (tipo 2)", MENSAGEM, true};

// Record 8, the Pix QR of a boleto híbrido. Santander reads it only right after the record 1
// of an entry (01) of carteira 101 ("Rápida com registro") and needs the beneficiary's DICT
// key registered at the bank. The key goes as typed in the DICT: no upper case.
struct PixRemessa {
    // Borrowed references to the title and to the key, which comes from the cedente's ChavePix.
    // Both outlive the single montarRegistro call that reads them.
    const TCobTitulo &t;
    const QString &chave;
    int tipoChave;   // 1 CPF, 2 CNPJ, 3 phone, 4 e-mail, 5 random
    // The detail's sequence plus one: this record sits right after its record 1.
    int sequencia;
};

// The maximum and minimum values both take the title's document value. Besides these, only the key
// type, the key and the sequence change from one title to the next.
constexpr CampoRegistro<PixRemessa> PIX[] = {
    {"Código do registro", 1, 1, N, [](const PixRemessa &) -> V { return 8; }},
    // Santander manual v2.29: a boleto takes payment type 00 (as the profile), one payment, by value.
    {"Tipo de pagamento", 2, 3, N, [](const PixRemessa &) -> V { return "00"; }},
    {"Quantidade de pagamentos", 4, 5, N, [](const PixRemessa &) -> V { return "01"; }},
    {"Tipo de valor", 6, 6, N, [](const PixRemessa &) -> V { return 2; }},
    {"Valor máximo", 7, 19, N, [](const PixRemessa &p) -> V { return p.t.ValorDocumento(); }},
    {"Percentual máximo", 20, 24, N, [](const PixRemessa &) -> V { return "10000"; }},
    {"Valor mínimo", 25, 37, N, [](const PixRemessa &p) -> V { return p.t.ValorDocumento(); }},
    {"Percentual mínimo", 38, 42, N, [](const PixRemessa &) -> V { return "10000"; }},
    {"Tipo de chave DICT", 43, 43, N, [](const PixRemessa &p) -> V { return p.tipoChave; }},
    {"Chave DICT", 44, 120, X, [](const PixRemessa &p) -> V { return p.chave; }},
    // Blank: the bank makes the txid.
    {"TXID", 121, 155, X, nullptr},
    {"Brancos", 156, 394, X, nullptr},
    {"Número sequencial do registro", 395, 400, N, [](const PixRemessa &p) -> V { return p.sequencia; }},
};
constexpr LayoutRegistro<PixRemessa> LAYOUT_PIX{"Pix (tipo 8)", PIX, false};

// ============================================================================================
// 7. Trailer record
// ============================================================================================

struct TrailerRemessa {
    int linhas;   // of the whole file, the trailer included
    // The sum of ValorDocumento over the titles added since the last header, kept in
    // FvTotalTitulos.
    Dinheiro total;
};

// Positions 2-7 and 395-400 both carry linhas, because the trailer is the last record of the file.
// Example: a header plus three details gives Count 4, so the trailer writes 5 in both.
constexpr CampoRegistro<TrailerRemessa> TRAILER[] = {
    {"Código do registro", 1, 1, N, [](const TrailerRemessa &) -> V { return 9; }},
    {"Quantidade total de linhas no arquivo", 2, 7, N, [](const TrailerRemessa &t) -> V { return t.linhas; }},
    {"Valor total dos títulos", 8, 20, N, [](const TrailerRemessa &t) -> V { return t.total; }},
    {"Zeros", 21, 394, N, nullptr},
    {"Número sequencial do registro", 395, 400, N, [](const TrailerRemessa &t) -> V { return t.linhas; }},
};
constexpr LayoutRegistro<TrailerRemessa> LAYOUT_TRAILER{"Trailer", TRAILER, true};

} // namespace

void TCobBancoSantander::GerarRegistroHeader400(int, TLinhasRemessa &remessa)
{
    // The total starts over with each header. The header must therefore be generated before any
    // title, and the trailer's total covers only the titles after it.
    FvTotalTitulos = Dinheiro();
    // The integer parameter is not read; the beneficiary and the boleto's Agora are all the header
    // needs.
    const HeaderRemessa h{CobBoleto().Cedente(), CobBoleto().Agora};
    RegistroCnab r;
    // If montarRegistro throws here, the next line is never reached and nothing is added to the
    // remittance.
    montarRegistro(LAYOUT_HEADER, h, Nome, r);
    remessa.adicionar(r);
}

void TCobBancoSantander::GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa)
{
    const TCobCedente &cedente = CobBoleto().Cedente();
    // Read once; both the protest test and the day count use it.
    const DataHora vencimento = titulo.Vencimento();
    // A protest applies only when the protest date has a positive dias() and falls after the due
    // date. Otherwise the days go as 0 and no instruction is added.
    const bool protesto = titulo.DataProtesto().dias() > 0 && titulo.DataProtesto() > vencimento;

    // Protest: instruction 06 with the number of days, in the first free instruction.
    if (protesto && titulo.Instrucao1.trimmed() != QLatin1StringView("06")
        && titulo.Instrucao2.trimmed() != QLatin1StringView("06")) {
        // Instrucao1 is taken when blank; otherwise Instrucao2 receives 06, replacing whatever it
        // held. The change is made on the title itself, before the detail is built, so the
        // instruction fields of record 1 already read 06.
        if (titulo.Instrucao1.trimmed().isEmpty()) titulo.Instrucao1 = QStringLiteral("06");
        else titulo.Instrucao2 = QStringLiteral("06");
    }

    // The command comes from the title's original occurrence kind. Any kind outside
    // OCORRENCIAS_REMESSA is written as 01, including the kinds that only CODIGOS_REMESSA_LIDOS
    // lists (10, 11, 31). Protest days example: due 10 March, protest 15 March gives 5.
    const DetalheRemessa d{titulo,
                           cedente,
                           CalcularDigitoVerificador(titulo),
                           codigoCarteira(titulo.Carteira()),
                           codigoDoTipo(OCORRENCIAS_REMESSA, titulo.OcorrenciaOriginal.Tipo, "01"),
                           Dinheiro::deDouble(titulo.PercentualMulta).arredondado(2).centavos(),
                           protesto ? V(WholeDaysBetween(vencimento, titulo.DataProtesto())) : V(0),
                           remessa.Count() + 1};

    // The Pix record follows the record 1 of an entry of carteira 101 when the account has a key.
    const bool pix = !cedente.ChavePix().isEmpty() && d.carteira == 5 && d.ocorrencia == QLatin1StringView("01");

    // Every record of the title is built before any is appended, and the total grows only
    // then: a title that fails leaves nothing behind, in the file or in the trailer's total.
    RegistroCnab detalhe, registroPix;
    // The detail is built first. If any of its fields is refused, montarRegistro throws and
    // neither the Pix record nor the message records are built.
    montarRegistro(LAYOUT_DETALHE, d, Nome, detalhe);
    // The Pix record goes into its own RegistroCnab, not the remittance. A key the formatter
    // refuses therefore stops the title before anything is appended.
    if (pix)
        montarRegistro(LAYOUT_PIX,
                       PixRemessa{titulo, cedente.ChavePix(), int(cedente.TipoChavePix()), d.sequencia + 1}, Nome,
                       registroPix);
    // With a Pix record the messages start two past the detail, otherwise one past it. Example: a
    // remittance holding only its header gives detail 2, Pix 3, and messages 4 and 5.
    const int primeiraMensagem = d.sequencia + (pix ? 2 : 1);
    // One record per message line. A title with no messages gets an empty vector, and the append
    // loop below adds nothing for it.
    std::vector<RegistroCnab> mensagens(std::size_t(titulo.Mensagem.size()));
    for (qsizetype i = 0; i < titulo.Mensagem.size(); ++i)
        montarRegistro(LAYOUT_MENSAGEM, MensagemRemessa{d, titulo.Mensagem.at(i), primeiraMensagem + int(i)}, Nome,
                       mensagens[std::size_t(i)]);
    // Records are appended in sequence order: detail, then Pix, then messages, matching the
    // numbers given when each was built.
    remessa.adicionar(detalhe);
    if (pix) remessa.adicionar(registroPix);
    for (const RegistroCnab &m : mensagens) remessa.adicionar(m);
    // The document value is added only after every record is in the remittance. The trailer's
    // total therefore counts only titles actually written.
    FvTotalTitulos += titulo.ValorDocumento();
}

void TCobBancoSantander::GerarRegistroTrailler400(TLinhasRemessa &remessa)
{
    RegistroCnab r;
    // remessa.Count() + 1 counts the trailer itself, and FvTotalTitulos holds the sum since the
    // header.
    montarRegistro(LAYOUT_TRAILER, TrailerRemessa{remessa.Count() + 1, FvTotalTitulos}, Nome, r);
    remessa.adicionar(r);
}

// ============================================================================================
// 8. Return reader
// ============================================================================================

namespace {

using TC = TipoCampoRetorno;

namespace ret_header {
constexpr CampoRetorno NomeBeneficiario{"Nome do beneficiário", 47, 76, TC::Texto};
constexpr CampoRetorno Banco{"Código do banco", 77, 79, TC::Texto};
// Stored on the boleto both as DataCreditoLanc and as DataArquivo.
constexpr CampoRetorno DataGravacao{"Data do movimento", 95, 100, TC::Data};
// The header fields handed to verificarRetorno through LAYOUTS_RETORNO; LerRetorno400 reads these
// same three.
constexpr CampoRetorno CAMPOS[] = {NomeBeneficiario, Banco, DataGravacao};
}

namespace ret_detalhe {
constexpr CampoRetorno TipoInscricao{"Tipo de inscrição do beneficiário", 2, 3, TC::Texto};
constexpr CampoRetorno Inscricao{"CNPJ ou CPF do beneficiário", 4, 17, TC::Texto};
// The last eleven characters of the inscription span. They are read instead of Inscricao when the
// inscription type is 1.
constexpr CampoRetorno InscricaoCPF{"CPF do beneficiário", 7, 17, TC::Texto};
constexpr CampoRetorno Agencia{"Código da agência do beneficiário", 18, 21, TC::Texto};
constexpr CampoRetorno Conta{"Conta movimento do beneficiário", 22, 29, TC::Texto};
constexpr CampoRetorno ControleParticipante{"Número de controle do participante", 38, 62, TC::Texto};
// Seven characters, the same span 63-69 that the remittance writes.
constexpr CampoRetorno NossoNumero{"Nosso número", 63, 69, TC::Texto};
// The one-digit portfolio code. MontarCampoNossoNumero turns 4, 5 and 6 back into portfolio
// numbers when the title is printed.
constexpr CampoRetorno Carteira{"Código da carteira", 108, 108, TC::Texto};
constexpr CampoRetorno Ocorrencia{"Código de ocorrência", 109, 110, TC::Texto};
constexpr CampoRetorno DataOcorrencia{"Data da ocorrência", 111, 116, TC::Data};
constexpr CampoRetorno NumeroDocumento{"Seu número", 117, 126, TC::Texto};
// A number above zero here makes LerRetorno400 collect the three error fields as rejection
// reasons; blank or zero skips them.
constexpr CampoRetorno ComErro{"Código de erro", 135, 136, TC::Texto};
constexpr CampoRetorno Erro1{"Primeiro código de erro", 137, 139, TC::Texto};
constexpr CampoRetorno Erro2{"Segundo código de erro", 140, 142, TC::Texto};
constexpr CampoRetorno Erro3{"Terceiro código de erro", 143, 145, TC::Texto};
constexpr CampoRetorno Vencimento{"Data de vencimento", 147, 152, TC::Data};
constexpr CampoRetorno ValorTitulo{"Valor do título", 153, 165, TC::Valor};
constexpr CampoRetorno Especie{"Espécie do documento", 174, 175, TC::Texto};
constexpr CampoRetorno Tarifa{"Valor da tarifa cobrada", 176, 188, TC::Valor};
constexpr CampoRetorno OutrasDespesas{"Valor de outras despesas", 189, 201, TC::Valor};
// Added to JurosMora; the title keeps only the sum, in ValorMoraJuros.
constexpr CampoRetorno JurosAtraso{"Valor dos juros de atraso", 202, 214, TC::Valor};
constexpr CampoRetorno IOF{"Valor do IOF devido", 215, 227, TC::Valor};
constexpr CampoRetorno Abatimento{"Valor do abatimento concedido", 228, 240, TC::Valor};
constexpr CampoRetorno Desconto{"Valor do desconto concedido", 241, 253, TC::Valor};
constexpr CampoRetorno ValorPago{"Valor total recebido", 254, 266, TC::Valor};
constexpr CampoRetorno JurosMora{"Valor dos juros de mora", 267, 279, TC::Valor};
constexpr CampoRetorno OutrosCreditos{"Valor de outros créditos", 280, 292, TC::Valor};
// Only "N" reads as atNao; any other content, blank included, reads as atSim.
constexpr CampoRetorno Aceite{"Aceite", 294, 294, TC::Texto};
constexpr CampoRetorno DataCredito{"Data do crédito", 296, 301, TC::Data};
constexpr CampoRetorno NomePagador{"Nome do pagador", 302, 337, TC::Texto};
// Appended to the digits of Conta when the beneficiary's account is rebuilt from the first detail.
constexpr CampoRetorno ContaComplemento{"Complemento (último dígito da conta)", 384, 384, TC::Texto};
constexpr CampoRetorno DigitoConta{"Complemento (dígito da conta)", 385, 385, TC::Texto};
// Every detail field above except InscricaoCPF, whose span lies inside Inscricao.
constexpr CampoRetorno CAMPOS[] = {
    TipoInscricao, Inscricao, Agencia, Conta, ControleParticipante, NossoNumero, Carteira,
    Ocorrencia, DataOcorrencia, NumeroDocumento, ComErro, Erro1, Erro2, Erro3, Vencimento,
    ValorTitulo, Especie, Tarifa, OutrasDespesas, JurosAtraso, IOF, Abatimento, Desconto,
    ValorPago, JurosMora, OutrosCreditos, Aceite, DataCredito, NomePagador, ContaComplemento,
    DigitoConta,
};
// The three error fields in order. They are walked both for rejection reasons and for the Pix
// write-off check.
constexpr std::array<CampoRetorno, 3> ERROS{Erro1, Erro2, Erro3};
}

// Record 2 of a return, after the record 1 of its title: the DICT key (its kind in column 2)
// or, with column 2 blank, the URL of the dynamic QR the bank made; and the txid.
namespace ret_pix {
// A blank key type tells LerRetorno400 that the next field holds a URL, not a key.
constexpr CampoRetorno TipoChave{"Tipo de chave DICT", 2, 2, TC::Texto};
constexpr CampoRetorno ChaveOuUrl{"Chave DICT ou URL do QR", 3, 79, TC::Texto};
constexpr CampoRetorno TxId{"TXID", 80, 114, TC::Texto};
constexpr CampoRetorno CAMPOS[] = {TipoChave, ChaveOuUrl, TxId};
}

// Lines are told apart by their first character. In a return, '2' is the Pix record, while in the
// remittance record 2 is a message.
constexpr LayoutRetorno LAYOUTS_RETORNO[] = {
    {'0', "Header", ret_header::CAMPOS},
    {'1', "Detalhe", ret_detalhe::CAMPOS},
    {'2', "Pix (tipo 2)", ret_pix::CAMPOS},
};

// Santander manual v2.29: movement 09 with reason 510 "Baixado por Pagamento via Pix" is a payment.
constexpr int MOTIVO_BAIXA_POR_PIX = 510;

// " 15 " gives 15, while blank text or text such as "1A" gives padrao. Callers choose what an
// unreadable field means: -1 for the bank code, 0 elsewhere.
int inteiroOuPadrao(const QString &texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

} // namespace

// The header's bank code is checked first, then verificarRetorno checks the whole file. A pass
// over the lines then takes the beneficiary from the first detail. A last pass creates one title
// per type 1 line and attaches each type 2 line to the title just before it.
void TCobBancoSantander::LerRetorno400(const TLinhasRetorno &retorno)
{
    TCobBoleto &boleto = CobBoleto();
    const QDate hoje = boleto.Hoje();
    // The header is the first line. LinhaCnab receives the line's 1-based position in the file (i
    // + 1 for the others) and today's date.
    const LinhaCnab header(retorno.linha(0), 1, hoje);

    // "033" gives 33 and "353" gives 353; an unreadable code gives -1, which matches neither.
    const int banco = inteiroOuPadrao(header.texto(ret_header::Banco), -1);
    if (banco != Numero && banco != NumeroCorrespondente)
        throw ErroCobranca(retorno.nomeArquivo() + QStringLiteral("não é um arquivo de retorno do ") + Nome);

    // The whole file is checked before any title exists: nothing is applied from a damaged one.
    verificarRetorno(retorno, LAYOUTS_RETORNO, Nome, hoje);

    // Taken from the header, trimmed, and given to the beneficiary only if a detail is found.
    const QString nomeBeneficiario = header.textoAparado(ret_header::NomeBeneficiario);
    const DataHora dataArquivo = header.data(ret_header::DataGravacao);
    // DataCreditoLanc is set before the beneficiary loop; DataArquivo gets the same date after it.
    boleto.DataCreditoLanc = dataArquivo;

    // The beneficiary comes from the first detail; a file without details has none to check.
    TCobCedente &cedente = boleto.Cedente();
    // Lines that are empty or not type 1 are skipped, and the loop stops at the first detail.
    for (int i = 1; i < retorno.Count(); ++i) {
        const QByteArrayView l = retorno.linha(i);
        if (l.isEmpty() || l[0] != '1') continue;
        const LinhaCnab d(l, i + 1, hoje);
        namespace c = ret_detalhe;
        const QString agencia = d.textoAparado(c::Agencia);
        // Example: account "01234567" with complement "8" gives "012345678", then "00012345678" at
        // eleven characters.
        const QString conta = FillLeft(DigitsOnly(d.textoAparado(c::Conta) + d.texto(c::ContaComplemento)),
                                       TamanhoConta, QLatin1Char('0'));
        // Type 1 means a CPF; anything else, unreadable text included, is taken as a CNPJ.
        const bool cpf = inteiroOuPadrao(d.texto(c::TipoInscricao), 0) == 1;
        // A CPF is read from the last eleven positions of the span, a CNPJ from all fourteen.
        const QString inscricao = cpf ? d.texto(c::InscricaoCPF) : d.texto(c::Inscricao);

        // Called with false as its last argument before any beneficiary field changes.
        ValidarDadosRetorno(agencia, conta, inscricao, false);
        // The kind before the number: the setter checks the number by it.
        cedente.TipoInscricao = cpf ? pFisica : pJuridica;
        cedente.Nome = nomeBeneficiario;
        cedente.setCNPJCPF(inscricao);
        cedente.setAgencia(agencia);
        // None of the fields read carries an agency digit, so it is set to "0".
        cedente.AgenciaDigito = QStringLiteral("0");
        cedente.setConta(conta);
        // The account digit is stored as read, without trimming.
        cedente.ContaDigito = d.texto(c::DigitoConta);
        break;
    }
    boleto.DataArquivo = dataArquivo;

    TListadeBoletos &lista = boleto.ListadeBoletos();
    // The list is emptied before any title is created, so a second read replaces the titles of the
    // first.
    lista.Clear();
    // With fewer than three lines the list stays empty; the beneficiary and dates set above
    // remain.
    if (retorno.Count() < 3) return;
    // The line count minus header and trailer bounds the number of type 1 records. Pix lines make
    // it larger than needed.
    lista.reserve(retorno.Count() - 2);

    TCobTitulo *ultimo = nullptr;   // the title of the last record 1, for its Pix record
    for (int i = 1; i < retorno.Count(); ++i) {
        const QByteArrayView linha = retorno.linha(i);
        // A type 2 line before any detail finds ultimo null. It falls to the next test, which
        // skips it because its first character is not '1'.
        if (!linha.isEmpty() && linha[0] == '2' && ultimo) {
            const LinhaCnab p(linha, i + 1, hoje);
            const QString chaveOuUrl = p.textoAparado(ret_pix::ChaveOuUrl);
            // With a blank key type, the URL and the untrimmed txid go to LerPixDaUrl; with a key,
            // only the trimmed txid is kept on the title.
            if (p.textoAparado(ret_pix::TipoChave).isEmpty()) LerPixDaUrl(*ultimo, chaveOuUrl, p.texto(ret_pix::TxId));
            else ultimo->PixTxId = p.textoAparado(ret_pix::TxId);
            continue;
        }
        // Only type 1 lines make titles; header, trailer and any other lines end here.
        if (linha.isEmpty() || linha[0] != '1') continue;
        const LinhaCnab d(linha, i + 1, hoje);
        namespace c = ret_detalhe;

        // The title is created in the list before its fields are read, and ultimo points at it for
        // any Pix line that follows.
        TCobTitulo &t = boleto.CriarTituloNaLista();
        ultimo = &t;
        t.SeuNumero = d.texto(c::ControleParticipante);
        t.setNossoNumero(d.texto(c::NossoNumero));
        t.setCarteira(d.texto(c::Carteira));

        // The raw two-character code is kept in CodigoRetorno. An unreadable code becomes 0, which
        // CodOcorrenciaToTipo turns into toRetornoOutrasOcorrencias.
        const QString codigo = d.texto(c::Ocorrencia);
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(inteiroOuPadrao(codigo, 0));
        t.OcorrenciaOriginal.CodigoRetorno = codigo;
        t.DataOcorrencia = d.data(c::DataOcorrencia);
        t.NumeroDocumento = d.texto(c::NumeroDocumento);

        // Up to three error codes, only when the record says it has errors.
        if (inteiroOuPadrao(d.texto(c::ComErro), 0) > 0) {
            // The Pix write-off check after this block reads the same three fields whether or not
            // the error flag is set.
            for (const CampoRetorno &campo : c::ERROS) {
                const QString erro = d.texto(campo);
                // Blank fields are skipped. Each code kept is stored as read and paired with its
                // description, for example "051" with "051-TITULO NAO ENCONTRADO".
                if (erro.trimmed().isEmpty()) continue;
                t.MotivoRejeicaoComando.append(erro);
                t.DescricaoMotivoRejeicaoComando.append(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, inteiroOuPadrao(erro, 0)));
            }
        }
        // A write-off the bank reports as paid by Pix is a liquidation, with its amount paid.
        if (t.OcorrenciaOriginal.Tipo == toRetornoBaixaAutomatica)
            for (const CampoRetorno &campo : c::ERROS)
                if (inteiroOuPadrao(d.texto(campo), 0) == MOTIVO_BAIXA_POR_PIX) t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;

        // Dates and values are read with the field types the layout declares for them.
        t.setVencimento(d.data(c::Vencimento));
        t.setValorDocumento(d.valor(c::ValorTitulo));
        // Example: code 07 gives "LS"; an unknown or unreadable code leaves EspecieDoc empty.
        t.EspecieDoc = especieDoCodigo(inteiroOuPadrao(d.texto(c::Especie), 0));
        t.ValorDespesaCobranca = d.valor(c::Tarifa);
        t.ValorOutrasDespesas = d.valor(c::OutrasDespesas);
        // The two interest spans, 202-214 and 267-279, are summed into one value.
        t.ValorMoraJuros = d.valor(c::JurosAtraso) + d.valor(c::JurosMora);
        t.ValorIOF = d.valor(c::IOF);
        t.ValorAbatimento = d.valor(c::Abatimento);
        t.ValorDesconto = d.valor(c::Desconto);
        // Read the same way for every occurrence, including a write-off turned into a liquidation
        // above.
        t.ValorRecebido = d.valor(c::ValorPago);
        t.ValorOutrosCreditos = d.valor(c::OutrosCreditos);
        t.Aceite = d.texto(c::Aceite) == QLatin1StringView("N") ? atNao : atSim;
        t.DataCredito = d.data(c::DataCredito);
        t.Sacado.NomeSacado = d.texto(c::NomePagador);
    }
}

// ============================================================================================
// 9. Code tables
// ============================================================================================

namespace {

// Return occurrences (positions 109-110 of a return detail), both ways.
constexpr LinhaCodigo OCORRENCIAS_RETORNO[] = {
    {"01", toRetornoTituloNaoExiste, "01-Título Não Existe"},
    {"02", toRetornoRegistroConfirmado, "02-Entrada Tít.Confirmada"},
    {"03", toRetornoRegistroRecusado, "03-Entrada Tít.Rejeitada"},
    {"04", toRetornoTransferenciaCarteiraEntrada, "04-Transf. de Carteira/Entrada"},
    {"05", toRetornoTransferenciaCarteiraBaixa, "05-Transf. de Carteira/Baixa"},
    {"06", toRetornoLiquidado, "06-Liquidação"},
    {"07", toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
    {"08", toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
    {"09", toRetornoBaixaAutomatica, "09-Baixa Automática"},
    {"10", toRetornoBaixadoInstAgencia, "10-Tít.Baix.Conf.Instrução"},
    {"11", toRetornoTituloEmSer, "11-Em Ser"},
    {"12", toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {"13", toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {"14", toRetornoVencimentoAlterado, "14-Prorrogação de Vencimento"},
    {"15", toRetornoProtestado, "15-Confirmação de Protesto"},
    {"16", toRetornoTituloJaBaixado, "16-Tít.Já Baixado/Liquidado"},
    {"17", toRetornoLiquidadoEmCartorio, "17-Liquidado em Cartório"},
    {"21", toRetornoEncaminhadoACartorio, "21-Tít. Enviado a Cartório"},
    {"22", toRetornoRetiradoDeCartorio, "22-Tít. Retirado de Cartório"},
    {"23", toRetornoEntradaEmCartorio, "23-Remessa a Cartório"},
    {"24", toRetornoCustasCartorio, "24-Custas de Cartório"},
    {"25", toRetornoRecebimentoInstrucaoProtestar, "25-Protestar Título"},
    {"26", toRetornoRecebimentoInstrucaoSustarProtesto, "26-Sustar Protesto"},
    {"27", toRetornoAlteracaoUsoCedente, "27-Confirmação alt.de outros dados"},
    {"28", toRetornoDebitoTarifas, "28-Débito de tarifas e custas"},
    {"29", toRetornoOcorrenciasDoSacado, "29-Ocorrência do sacado"},
    {"30", toRetornoAlteracaoDadosRejeitados, "30-Alteração de dados rejeitada"},
    {"32", toRetornoIOFInvalido, "32-Código IOF Inválido"},
    {"38", toRetornoRecebimentoInstrucaoNaoProtestar, "38-Recebimento da Instrução Não Protestar"},
    {"51", toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido Pelo Sacado"},
    {"52", toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido Pelo Sacado"},
    {"53", toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado Pela CIP"},
};

// Codes read into a kind whose own code is another one (19 is reported as 25, 20 as 26).
constexpr LinhaCodigo OCORRENCIAS_SO_LEITURA[] = {
    {"19", toRetornoRecebimentoInstrucaoProtestar, "19-Recebimento da Instrução Protesto"},
    {"20", toRetornoRecebimentoInstrucaoSustarProtesto, "20-Recebimento da Instrução Não Protestar"},
};

// Error codes of a return detail (positions 137-145); the bank's texts.
constexpr LinhaCodigo MOTIVOS[] = {
    {"001", toTipoOcorrenciaNenhum, "001-NOSSO NUMERO NAO NUMERICO"},
    {"002", toTipoOcorrenciaNenhum, "002-VALOR DO ABATIMENTO NAO NUMERICO"},
    {"003", toTipoOcorrenciaNenhum, "003-DATA VENCIMENTO NAO NUMERICA"},
    {"004", toTipoOcorrenciaNenhum, "004-CONTA COBRANCA NAO NUMERICA"},
    {"005", toTipoOcorrenciaNenhum, "005-CODIGO DA CARTEIRA NAO NUMERICO"},
    {"006", toTipoOcorrenciaNenhum, "006-CODIGO DA CARTEIRA INVALIDO"},
    {"007", toTipoOcorrenciaNenhum, "007-ESPECIE DO DOCUMENTO INVALIDA"},
    {"008", toTipoOcorrenciaNenhum, "008-UNIDADE DE VALOR NAO NUMERICA"},
    {"009", toTipoOcorrenciaNenhum, "009-UNIDADE DE VALOR INVALIDA"},
    {"010", toTipoOcorrenciaNenhum, "010-CODIGO PRIMEIRA INSTRUCAO NAO NUMERICA"},
    {"011", toTipoOcorrenciaNenhum, "011-CODIGO SEGUNDA INSTRUCAO NAO NUMERICA"},
    {"012", toTipoOcorrenciaNenhum, "012-VALOR DO TITULO EM OUTRA UNIDADE"},
    {"013", toTipoOcorrenciaNenhum, "013-VALOR DO TITULO NAO NUMERICO"},
    {"014", toTipoOcorrenciaNenhum, "014-VALOR DE MORA NAO NUMERICO"},
    {"015", toTipoOcorrenciaNenhum, "015-DATA EMISSAO NAO NUMERICA"},
    {"016", toTipoOcorrenciaNenhum, "016-DATA DE VENCIMENTO INVALIDA"},
    {"017", toTipoOcorrenciaNenhum, "017-CODIGO DA AGENCIA COBRADORA NAO NUMERICA"},
    {"018", toTipoOcorrenciaNenhum, "018-VALOR DO IOC NAO NUMERICO"},
    {"019", toTipoOcorrenciaNenhum, "019-NUMERO DO CEP NAO NUMERICO"},
    {"020", toTipoOcorrenciaNenhum, "020-TIPO INSCRICAO NAO NUMERICO"},
    {"021", toTipoOcorrenciaNenhum, "021-NUMERO DO CGC OU CPF NAO NUMERICO"},
    {"022", toTipoOcorrenciaNenhum, "022-CODIGO OCORRENCIA INVALIDO"},
    {"024", toTipoOcorrenciaNenhum, "024-TOTAL PARCELA NAO NUMERICO"},
    {"025", toTipoOcorrenciaNenhum, "025-VALOR DESCONTO NAO NUMERICO"},
    {"026", toTipoOcorrenciaNenhum, "026-CODIGO BANCO COBRADOR INVALIDO"},
    {"027", toTipoOcorrenciaNenhum, "027-NUMERO PARCELAS CARNE NAO NUMERICO"},
    {"028", toTipoOcorrenciaNenhum, "028-NUMERO PARCELAS CARNE ZERADO"},
    {"029", toTipoOcorrenciaNenhum, "029-VALOR DE MORA INVALIDO"},
    {"030", toTipoOcorrenciaNenhum, "030-DT VENC MENOR DE 15 DIAS DA DT PROCES"},
    {"039", toTipoOcorrenciaNenhum, "039-PERFIL NAO ACEITA TITULO EM BCO CORRESP"},
    {"041", toTipoOcorrenciaNenhum, "041-AGENCIA COBRADORA NAO ENCONTRADA"},
    {"042", toTipoOcorrenciaNenhum, "042-CONTA COBRANCA INVALIDA"},
    {"043", toTipoOcorrenciaNenhum, "043-NAO BAIXAR, COMPL. INFORMADO INVALIDO"},
    {"044", toTipoOcorrenciaNenhum, "044-NAO PROTESTAR, COMPL. INFORMADO INVALIDO"},
    {"045", toTipoOcorrenciaNenhum, "045-QTD DE DIAS DE BAIXA NAO PREENCHIDO"},
    {"046", toTipoOcorrenciaNenhum, "046-QTD DE DIAS PROTESTO NAO PREENCHIDO"},
    {"047", toTipoOcorrenciaNenhum, "047-TOT PARC. INF. NAO BATE C/ QTD PARC GER"},
    {"048", toTipoOcorrenciaNenhum, "048-CARNE COM PARCELAS COM ERRO"},
    {"049", toTipoOcorrenciaNenhum, "049-SEU NUMERO NAO CONFERE COM O CARNE"},
    {"051", toTipoOcorrenciaNenhum, "051-TITULO NAO ENCONTRADO"},
    {"052", toTipoOcorrenciaNenhum, "052-OCOR. NAO ACATADA, TITULO LIQUIDADO"},
    {"053", toTipoOcorrenciaNenhum, "053-OCOR. NAO ACATADA, TITULO BAIXADO"},
    {"054", toTipoOcorrenciaNenhum, "054-TITULO COM ORDEM DE PROTESTO JA EMITIDA"},
    {"055", toTipoOcorrenciaNenhum, "055-OCOR. NAO ACATADA, TITULO JA PROTESTADO"},
    {"056", toTipoOcorrenciaNenhum, "056-OCOR. NAO ACATADA, TIT. NAO VENCIDO"},
    {"057", toTipoOcorrenciaNenhum, "057-CEP DO SACADO INCORRETO"},
    {"058", toTipoOcorrenciaNenhum, "058-CGC/CPF INCORRETO"},
    {"059", toTipoOcorrenciaNenhum, "059-INSTRUCAO ACEITA SO P/ COBRANCA SIMPLES"},
    {"060", toTipoOcorrenciaNenhum, "060-ESPECIE DOCUMENTO NAO PROTESTAVEL"},
    {"061", toTipoOcorrenciaNenhum, "061-CEDENTE SEM CARTA DE PROTESTO"},
    {"062", toTipoOcorrenciaNenhum, "062-SACADO NAO PROTESTAVEL"},
    {"063", toTipoOcorrenciaNenhum, "063-CEP NAO ENCONTRADO NA TABELA DE PRACAS"},
    {"064", toTipoOcorrenciaNenhum, "064-TIPO DE COBRANCA NAO PERMITE PROTESTO"},
    {"065", toTipoOcorrenciaNenhum, "065-PEDIDO SUSTACAO JA SOLICITADO"},
    {"066", toTipoOcorrenciaNenhum, "066-SUSTACAO PROTESTO FORA DE PRAZO"},
    {"067", toTipoOcorrenciaNenhum, "067-CLIENTE NAO TRANSMITE REG. DE OCORRENCIA"},
    {"068", toTipoOcorrenciaNenhum, "068-TIPO DE VENCIMENTO INVALIDO"},
    {"069", toTipoOcorrenciaNenhum, "069-PRODUTO DIFERENTE DE COBRANCA SIMPLES"},
    {"070", toTipoOcorrenciaNenhum, "070-DATA PRORROGACAO MENOR QUE DATA VENCTO"},
    {"071", toTipoOcorrenciaNenhum, "071-DATA ANTECIPACAO MAIOR QUE DATA VENCTO"},
    {"072", toTipoOcorrenciaNenhum, "072-DATA DOCUMENTO SUPERIOR A DATA INSTRUCAO"},
    {"073", toTipoOcorrenciaNenhum, "073-ABATIMENTO MAIOR/IGUAL AO VALOR TITULO"},
    {"074", toTipoOcorrenciaNenhum, "074-PRIM. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {"075", toTipoOcorrenciaNenhum, "075-SEG. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {"076", toTipoOcorrenciaNenhum, "076-TERC. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {"077", toTipoOcorrenciaNenhum, "077-DESC. POR ANTEC. MAIOR/IGUAL VLR TITULO"},
    {"078", toTipoOcorrenciaNenhum, "078-NAO EXISTE ABATIMENTO P/ CANCELAR"},
    {"079", toTipoOcorrenciaNenhum, "079-NAO EXISTE PRIM. DESCONTO P/ CANCELAR"},
    {"080", toTipoOcorrenciaNenhum, "080-NAO EXISTE SEG. DESCONTO P/ CANCELAR"},
    {"081", toTipoOcorrenciaNenhum, "081-NAO EXISTE TERC. DESCONTO P/ CANCELAR"},
    {"082", toTipoOcorrenciaNenhum, "082-NAO EXISTE DESC. POR ANTEC. P/ CANCELAR"},
    {"084", toTipoOcorrenciaNenhum, "084-JA EXISTE SEGUNDO DESCONTO"},
    {"085", toTipoOcorrenciaNenhum, "085-JA EXISTE TERCEIRO DESCONTO"},
    {"086", toTipoOcorrenciaNenhum, "086-DATA SEGUNDO DESCONTO INVALIDA"},
    {"087", toTipoOcorrenciaNenhum, "087-DATA TERCEIRO DESCONTO INVALIDA"},
    {"089", toTipoOcorrenciaNenhum, "089-DATA MULTA MENOR/IGUAL QUE VENCIMENTO"},
    {"090", toTipoOcorrenciaNenhum, "090-JA EXISTE DESCONTO POR DIA ANTECIPACAO"},
    {"091", toTipoOcorrenciaNenhum, "091-JA EXISTE CONCESSAO DE DESCONTO"},
    {"092", toTipoOcorrenciaNenhum, "092-NOSSO NUMERO JA CADASTRADO"},
    {"093", toTipoOcorrenciaNenhum, "093-VALOR DO TITULO NAO INFORMADO"},
    {"094", toTipoOcorrenciaNenhum, "094-VALOR TIT. EM OUTRA MOEDA NAO INFORMADO"},
    {"095", toTipoOcorrenciaNenhum, "095-PERFIL NAO ACEITA VALOR TITULO ZERADO"},
    {"096", toTipoOcorrenciaNenhum, "096-ESPECIE DOCTO NAO PERMITE PROTESTO"},
    {"097", toTipoOcorrenciaNenhum, "097-ESPECIE DOCTO NAO PERMITE IOC ZERADO"},
    {"098", toTipoOcorrenciaNenhum, "098-DATA EMISSAO INVALIDA"},
    {"099", toTipoOcorrenciaNenhum, "099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO"},
    {"100", toTipoOcorrenciaNenhum, "100-DATA EMISSAO MAIOR QUE A DATA VENCIMENTO"},
    {"101", toTipoOcorrenciaNenhum, "101-NOME DO SACADO NAO INFORMADO"},
    {"102", toTipoOcorrenciaNenhum, "102-ENDERECO DO SACADO NAO INFORMADO"},
    {"103", toTipoOcorrenciaNenhum, "103-MUNICIPIO DO SACADO NAO INFORMADO"},
    {"104", toTipoOcorrenciaNenhum, "104-UNIDADE DA FEDERACAO NAO INFORMADA"},
    {"105", toTipoOcorrenciaNenhum, "105-TIPO INSCRICAO NAO EXISTE"},
    {"106", toTipoOcorrenciaNenhum, "106-CGC/CPF NAO INFORMADO"},
    {"107", toTipoOcorrenciaNenhum, "107-UNIDADE DA FEDERACAO INCORRETA"},
    {"108", toTipoOcorrenciaNenhum, "108-DIGITO CGC/CPF INCORRETO"},
    {"109", toTipoOcorrenciaNenhum, "109-VALOR MORA TEM QUE SER ZERO (TIT = ZERO)"},
    {"110", toTipoOcorrenciaNenhum, "110-DATA PRIMEIRO DESCONTO INVALIDA"},
    {"111", toTipoOcorrenciaNenhum, "111-DATA DESCONTO NAO NUMERICA"},
    {"112", toTipoOcorrenciaNenhum, "112-VALOR DESCONTO NAO INFORMADO"},
    {"113", toTipoOcorrenciaNenhum, "113-VALOR DESCONTO INVALIDO"},
    {"114", toTipoOcorrenciaNenhum, "114-VALOR ABATIMENTO NAO INFORMADO"},
    {"115", toTipoOcorrenciaNenhum, "115-VALOR ABATIMENTO MAIOR VALOR TITULO"},
    {"116", toTipoOcorrenciaNenhum, "116-DATA MULTA NAO NUMERICA"},
    {"117", toTipoOcorrenciaNenhum, "117-VALOR DESCONTO MAIOR VALOR TITULO"},
    {"118", toTipoOcorrenciaNenhum, "118-DATA MULTA NAO INFORMADA"},
    {"119", toTipoOcorrenciaNenhum, "119-DATA MULTA MAIOR QUE DATA DE VENCIMENTO"},
    {"120", toTipoOcorrenciaNenhum, "120-PERCENTUAL MULTA NAO NUMERICO"},
    {"121", toTipoOcorrenciaNenhum, "121-PERCENTUAL MULTA NAO INFORMADO"},
    {"122", toTipoOcorrenciaNenhum, "122-VALOR IOF MAIOR QUE VALOR TITULO"},
    {"123", toTipoOcorrenciaNenhum, "123-CEP DO SACADO NAO NUMERICO"},
    {"124", toTipoOcorrenciaNenhum, "124-CEP SACADO NAO ENCONTRADO"},
    {"126", toTipoOcorrenciaNenhum, "126-CODIGO P. BAIXA / DEVOL. INVALIDO"},
    {"127", toTipoOcorrenciaNenhum, "127-CODIGO P. BAIXA / DEVOL. NAO NUMERICA"},
    {"128", toTipoOcorrenciaNenhum, "128-CODIGO PROTESTO INVALIDO"},
    {"129", toTipoOcorrenciaNenhum, "129-ESPEC DE DOCUMENTO NAO NUMERICA"},
    {"130", toTipoOcorrenciaNenhum, "130-FORMA DE CADASTRAMENTO NAO NUMERICA"},
    {"131", toTipoOcorrenciaNenhum, "131-FORMA DE CADASTRAMENTO INVALIDA"},
    {"132", toTipoOcorrenciaNenhum, "132-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 3"},
    {"133", toTipoOcorrenciaNenhum, "133-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 4"},
    {"134", toTipoOcorrenciaNenhum, "134-CODIGO DO MOV. REMESSA NAO NUMERICO"},
    {"135", toTipoOcorrenciaNenhum, "135-CODIGO DO MOV. REMESSA INVALIDO"},
    {"136", toTipoOcorrenciaNenhum, "136-CODIGO BCO NA COMPENSACAO NAO NUMERICO"},
    {"138", toTipoOcorrenciaNenhum, "138-NUM. LOTE REMESSA(DETALHE) NAO NUMERICO"},
    {"140", toTipoOcorrenciaNenhum, "140-COD. SEQUEC.DO REG. DETALHE INVALIDO"},
    {"141", toTipoOcorrenciaNenhum, "141-NUM. SEQ. REG. DO LOTE NAO NUMERICO"},
    {"142", toTipoOcorrenciaNenhum, "142-NUM.AG.CEDENTE/DIG.NAO NUMERICO"},
    {"144", toTipoOcorrenciaNenhum, "144-TIPO DE DOCUMENTO NAO NUMERICO"},
    {"145", toTipoOcorrenciaNenhum, "145-TIPO DE DOCUMENTO INVALIDO"},
    {"146", toTipoOcorrenciaNenhum, "146-CODIGO P. PROTESTO NAO NUMERICO"},
    {"147", toTipoOcorrenciaNenhum, "147-QTDE DE DIAS P. PROTESTO INVALIDO"},
    {"148", toTipoOcorrenciaNenhum, "148-QTDE DE DIAS P. PROTESTO NAO NUMERICO"},
    {"149", toTipoOcorrenciaNenhum, "149-CODIGO DE MORA INVALIDO"},
    {"150", toTipoOcorrenciaNenhum, "150-CODIGO DE MORA NAO NUMERICO"},
    {"151", toTipoOcorrenciaNenhum, "151-VL.MORA IGUAL A ZEROS P. COD.MORA 1"},
    {"152", toTipoOcorrenciaNenhum, "152-VL. TAXA MORA IGUAL A ZEROS P.COD MORA 2"},
    {"154", toTipoOcorrenciaNenhum, "154-VL. MORA NAO NUMERICO P. COD MORA 1"},
    {"155", toTipoOcorrenciaNenhum, "155-VL. TAXA MORA NAO NUMERICO P.COD MORA 2"},
    {"156", toTipoOcorrenciaNenhum, "156-VL. MORA DIFERENTE DE ZEROS P.COD.MORA 3"},
    {"157", toTipoOcorrenciaNenhum, "157-DATA MORA NAO NUMERICA"},
    {"158", toTipoOcorrenciaNenhum, "158-DATA MORA INVALIDA"},
    {"160", toTipoOcorrenciaNenhum, "160-TIPO INSCRICAO DO SACADOR/AVALISTA INVALIDO"},
    {"161", toTipoOcorrenciaNenhum, "161-NUM.INSCRICAO DO SACADOR/AVALISTA INVALIDO"},
    {"162", toTipoOcorrenciaNenhum, "162-NOME DO SACADOR/AVALISTA NAO INFORMADO"},
    {"163", toTipoOcorrenciaNenhum, "163-ENDERECO DO SACADOR/AVALISTA NAO INFORMADO"},
    {"164", toTipoOcorrenciaNenhum, "164-CEP DO SACADOR/AVALISTA INVALIDO"},
    {"165", toTipoOcorrenciaNenhum, "165-CIDADE DO SACADOR/AVALISTA NAO INFORMADA"},
    {"166", toTipoOcorrenciaNenhum, "166-UF DO SACADOR/AVALISTA NAO INFORMADA"},
    {"167", toTipoOcorrenciaNenhum, "167-UF DO SACADOR/AVALISTA INVALIDA"},
    {"168", toTipoOcorrenciaNenhum, "168-TIPO DE DOCUMENTO DE INSCRICAO NAO NUMERICO"},
    {"169", toTipoOcorrenciaNenhum, "169-TIPO DE COBRANCA INVALIDO"},
    {"170", toTipoOcorrenciaNenhum, "170-CODIGO DE DESCONTO INVALIDO"},
    {"199", toTipoOcorrenciaNenhum, "199-TIPO INSCRICAO SACADOR/AVALISTA NAO INFORMADO"},
    {"200", toTipoOcorrenciaNenhum, "200-INSCRICAO SACADOR/AVALISTA NAO NUMERICA"},
    {"201", toTipoOcorrenciaNenhum, "201-ALT. DO CONTR. PARTICIPANTE INVALIDO"},
    {"202", toTipoOcorrenciaNenhum, "202-ALT. DO SEU NUMERO INVALIDA"},
    {"218", toTipoOcorrenciaNenhum, "218-BCO COMPENSACAO NAO NUMERICO (D3Q)"},
    {"219", toTipoOcorrenciaNenhum, "219-BCO COMPENSACAO INVALIDO (D3Q)"},
    {"220", toTipoOcorrenciaNenhum, "220-NUM. DO LOTE REMESSA NAO NUMERICO(D3Q)"},
    {"221", toTipoOcorrenciaNenhum, "221-NUM. SEQ. REG. NO LOTE (D3Q)"},
    {"222", toTipoOcorrenciaNenhum, "222-TIPO INSC.SACADO NAO NUMERICO (D3Q)"},
    {"223", toTipoOcorrenciaNenhum, "223-TIPO INSC.SACADO INVALIDO (D3Q)"},
    {"224", toTipoOcorrenciaNenhum, "224-NUM.INSC.SACADO NAO NUMERICO (D3Q)"},
    {"225", toTipoOcorrenciaNenhum, "225-NUM.INSC.SAC.INVALIDO/DIGITO INVALIDO (D3Q)"},
    {"226", toTipoOcorrenciaNenhum, "226-NUM.BCO COMPENSACAO NAO NUMERICO (D3R)"},
    {"228", toTipoOcorrenciaNenhum, "228-NUM.LOTE REMESSA NAO NUMERICO (D3R)"},
    {"229", toTipoOcorrenciaNenhum, "229-NUM.SEQ.REG.LOTE NAO NUMERICO (D3R)"},
    {"246", toTipoOcorrenciaNenhum, "246-COD.BCO COMPENSACAO NAO NUMERICO (D3S)"},
    {"247", toTipoOcorrenciaNenhum, "247-COD.BANCO COMPENSACAO INVALIDO (D3S)"},
    {"248", toTipoOcorrenciaNenhum, "248-NUM.LOTE REMESSA NAO NUMERICO (D3S)"},
    {"249", toTipoOcorrenciaNenhum, "249-NUM.SEQ.DO REG.LOTE NAO NUMERICO (D3S)"},
    {"250", toTipoOcorrenciaNenhum, "250-NUM.IDENT.DE IMPRESSAO NAO NUMERICO(D3S)"},
    {"251", toTipoOcorrenciaNenhum, "251-NUM.IDENT.DE IMPRESSAO INVALIDO (D3S)"},
    {"252", toTipoOcorrenciaNenhum, "252-NUM.LINHA IMPRESSA NAO NUMERICO(D3S)"},
    {"253", toTipoOcorrenciaNenhum, "253-COD.MSG. P/REC. SAC. NAO NUMERICO (D3S)"},
    {"254", toTipoOcorrenciaNenhum, "254-COD.MSG.P/REC.SACADO INVALIDO(D3S)"},
    {"258", toTipoOcorrenciaNenhum, "258-VL.MORA NAO NUMERICO P.COD=1(D3P)"},
    {"259", toTipoOcorrenciaNenhum, "259-VL.TAXA MORA NAO NUMERICO P.COD=2(D3P)"},
    {"260", toTipoOcorrenciaNenhum, "260-VL.MORA DIFERENTE DE ZEROS P.COD=3(D3P)"},
    {"261", toTipoOcorrenciaNenhum, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
    {"383", toTipoOcorrenciaNenhum, "383-INSTRUCAO EXIGE O REGISTRO TIPO 8"},
    {"501", toTipoOcorrenciaNenhum, "501-CHAVE PIX INVALIDA"},
    {"502", toTipoOcorrenciaNenhum, "502-CHAVE PIX NAO CADASTRADA NO DICT"},
    {"503", toTipoOcorrenciaNenhum, "503-CHAVE PIX NAO PERTENCE AO CNPJ/CPF DO BENEFICIARIO"},
    {"504", toTipoOcorrenciaNenhum, "504-TXID DUPLICADO"},
    {"505", toTipoOcorrenciaNenhum, "505-TXID INVALIDO"},
    {"506", toTipoOcorrenciaNenhum, "506-ALTERACAO PIX RECUSADA"},
    {"507", toTipoOcorrenciaNenhum, "507-CANCELAMENTO PIX RECUSADO"},
    {"508", toTipoOcorrenciaNenhum, "508-TITULO REGISTRADO COM QR CODE PIX"},
    {"509", toTipoOcorrenciaNenhum, "509-TITULO REGISTRADO SEM QR CODE PIX"},
    {"510", toTipoOcorrenciaNenhum, "510-BAIXADO POR PAGAMENTO VIA PIX"},
    {"511", toTipoOcorrenciaNenhum, "511-LIQUIDADO POR PAGAMENTO VIA PIX"},
};

} // namespace

TCobTipoOcorrencia TCobBancoSantander::CodOcorrenciaToTipo(int codigo) const
{
    const TCobTipoOcorrencia tipo = tipoDoCodigo(OCORRENCIAS_RETORNO, codigo, toRetornoOutrasOcorrencias);
    // The read-only table is consulted only when the main one misses. A code in neither gives
    // toRetornoOutrasOcorrencias.
    return tipo != toRetornoOutrasOcorrencias ? tipo
                                              : tipoDoCodigo(OCORRENCIAS_SO_LEITURA, codigo, toRetornoOutrasOcorrencias);
}

QString TCobBancoSantander::TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const
{
    // A kind missing from OCORRENCIAS_RETORNO, toRetornoOutrasOcorrencias included, gives "02".
    return codigoDoTipo(OCORRENCIAS_RETORNO, tipo, "02");
}

QString TCobBancoSantander::TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const
{
    // The description goes through the code, so a kind without a row of its own is described as
    // code 02.
    return descricaoDoCodigo(OCORRENCIAS_RETORNO, TipoOCorrenciaToCod(tipo));
}

QString TCobBancoSantander::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia, int codMotivo) const
{
    // The occurrence kind is not used; the text depends on the code alone.
    if (const LinhaCodigo *linha = linhaDoCodigo(MOTIVOS, codMotivo)) return QString::fromUtf8(linha->descricao);
    // A code missing from MOTIVOS, for example 37, gives "037 - Outros Motivos".
    return ZeroFillInt(codMotivo, 3) + QStringLiteral(" - Outros Motivos");
}

TCobTipoOcorrencia TCobBancoSantander::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Codes outside CODIGOS_REMESSA_LIDOS, 01 included, give toRemessaRegistrar.
    return tipoDoCodigo(CODIGOS_REMESSA_LIDOS, codigo, toRemessaRegistrar);
}

std::vector<DescricaoTabelaCnab> TCobBancoSantander::TabelasCnab() const
{
    // The five remittance layouts, in the order their records are built; the return layouts are
    // not listed.
    return {descreverTabela(LAYOUT_HEADER), descreverTabela(LAYOUT_DETALHE),
            descreverTabela(LAYOUT_MENSAGEM), descreverTabela(LAYOUT_PIX), descreverTabela(LAYOUT_TRAILER)};
}
