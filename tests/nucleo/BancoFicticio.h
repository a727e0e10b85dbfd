/*
 * Builds a complete bank layout, number 999, out of the engine's generic pieces, plus helpers that
 * put it into a collection with fixed data. Code tables map occurrence and reason codes to
 * TCobTipoOcorrencia values and texts. CampoRegistro tables lay out the 400-column header, detail
 * and trailer of a remittance, and each field reads its value from a small context struct.
 * CampoRetorno tables give the columns of return records. TCobBancoFicticio connects all of this
 * to TCobBancoClass overrides: each Gerar method appends one record built by montarRegistro, and
 * LerRetorno400 checks a file against ret::LAYOUTS before it turns detail lines into titles.
 */
#pragma once
// A stand-in bank layout for the engine's own tests and benchmark: bank 999, "Banco Ficticio".
// It is written exactly as a real bank is (constants, nosso-número digit, free field, printed
// fields, header, detail, trailer, return reader, code tables), so it exercises every piece of
// the bank base. Header-only: the benchmark includes it without linking the test helpers.
#include "boleto/CobBanco.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"
#include "boleto/TabelaCodigos.h"

namespace ficticio {

// ---- Code tables ----

inline constexpr LinhaCodigo OCORRENCIAS_RETORNO[] = {
    {"02", toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {"03", toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {"06", toRetornoLiquidado, "06-Liquidação Normal"},
    {"09", toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
};

// Remittance codes by occurrence type; TipoOcorrenciaToCodRemessa searches only this table and
// writes "01" for a type that is missing from it.
inline constexpr LinhaCodigo OCORRENCIAS_REMESSA[] = {
    {"01", toRemessaRegistrar, "Registrar"},
    {"02", toRemessaBaixar, "Baixar"},
    {"06", toRemessaAlterarVencimento, "Alterar vencimento"},
};

// Reasons are keyed by the pair of type and numeric code, so code 0 reads one way under a
// confirmed entry and another way under a settlement; a pair not listed becomes the zero-filled
// code followed by " - Outros Motivos".
inline constexpr LinhaMotivo MOTIVOS[] = {
    {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
    {toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
    {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
};

// ---- Remittance records ----

using V = ValorCampo;

// Context for the header's field functions; it holds a reference to the collection, so it lives
// only for the montarRegistro call that builds it.
struct Header {
    const TCobBoleto &cob;
    int numeroRemessa;
};

// Columns are 1-based and inclusive: "01REMESSA01" fills 1..11, exactly 11 columns, and the last
// field, 395..400, gives a 6-digit sequence; the ranges run back to back from 1 to 400 with no
// gap. A null function marks a range with no value of its own, the ones named Brancos. The
// header's sequence is the constant 1, so the header must be the first record written.
inline constexpr CampoRegistro<Header> CAMPOS_HEADER[] = {
    {"Identificação do registro, operação, literal, serviço", 1, 11, X, [](const Header &) -> V { return "01REMESSA01"; }},
    {"Literal serviço", 12, 26, X, [](const Header &) -> V { return "COBRANCA"; }},
    {"Código da empresa", 27, 46, N, [](const Header &h) -> V { return h.cob.Cedente().CodigoCedente; }},
    {"Nome da empresa", 47, 76, X, [](const Header &h) -> V { return h.cob.Cedente().Nome; }},
    {"Número do banco", 77, 79, N, [](const Header &) -> V { return "999"; }},
    {"Nome do banco", 80, 94, X, [](const Header &) -> V { return "FICTICIO"; }},
    {"Data da gravação", 95, 100, N, [](const Header &h) -> V { return V::data(h.cob.Agora); }},
    {"Brancos", 101, 110, X, nullptr},
    {"Nº sequencial da remessa", 111, 117, N, [](const Header &h) -> V { return h.numeroRemessa; }},
    {"Brancos", 118, 394, X, nullptr},
    {"Nº sequencial do registro", 395, 400, N, [](const Header &) -> V { return 1; }},
};
// descreverTabela(HEADER) in TabelasCnab describes this same table, so a change to CAMPOS_HEADER
// shows up there too.
inline constexpr LayoutRegistro<Header> HEADER{"Header", CAMPOS_HEADER, true};

// Holds the values the detail fields cannot take from the title or beneficiary alone: the check
// digit, the remittance code for the title's occurrence and the record's sequence. All are
// computed once in GerarRegistroTransacao400.
struct Detalhe {
    const TCobTitulo &t;
    const TCobCedente &c;
    QString digitoNossoNumero;
    QString codigoOcorrencia;
    int sequencia;
};

// The detail also covers 1..400 back to back; the nosso número gets 46..56, 11 columns, the same
// as TamanhoMaximoNossoNum, with its check digit alone in 57. Agency, account, the payer's
// inscription and the CEP go through DigitsOnly, so formatted input loses its punctuation before
// it reaches these numeric columns.
inline constexpr CampoRegistro<Detalhe> CAMPOS_DETALHE[] = {
    {"Identificação do registro", 1, 1, N, [](const Detalhe &) -> V { return 1; }},
    {"Agência", 2, 6, N, [](const Detalhe &d) -> V { return DigitsOnly(d.c.Agencia()); }},
    {"Conta", 7, 16, N, [](const Detalhe &d) -> V { return DigitsOnly(d.c.Conta()); }},
    {"Dígito da conta", 17, 17, X, [](const Detalhe &d) -> V { return d.c.ContaDigito; }},
    {"Carteira", 18, 20, N, [](const Detalhe &d) -> V { return d.t.Carteira(); }},
    {"Nº controle do participante", 21, 45, X, [](const Detalhe &d) -> V { return d.t.SeuNumero; }},
    {"Nosso número", 46, 56, N, [](const Detalhe &d) -> V { return d.t.NossoNumero(); }},
    {"Dígito do nosso número", 57, 57, X, [](const Detalhe &d) -> V { return d.digitoNossoNumero; }},
    {"Código de ocorrência", 58, 59, N, [](const Detalhe &d) -> V { return d.codigoOcorrencia; }},
    {"Nº do documento", 60, 69, X, [](const Detalhe &d) -> V { return d.t.NumeroDocumento; }},
    {"Vencimento", 70, 75, N, [](const Detalhe &d) -> V { return V::data(d.t.Vencimento()); }},
    {"Valor do título", 76, 88, N, [](const Detalhe &d) -> V { return d.t.ValorDocumento(); }},
    {"Espécie", 89, 90, X, [](const Detalhe &d) -> V { return d.t.EspecieDoc; }},
    {"Emissão", 91, 96, N, [](const Detalhe &d) -> V { return V::data(d.t.DataDocumento); }},
    {"Dias para protesto", 97, 98, N, [](const Detalhe &d) -> V { return d.t.DiasDeProtesto(); }},
    {"Mora por dia", 99, 111, N, [](const Detalhe &d) -> V { return d.t.ValorMoraJuros; }},
    {"Data limite do desconto", 112, 117, N, [](const Detalhe &d) -> V { return V::dataOpcional(d.t.DataDesconto); }},
    {"Valor do desconto", 118, 130, N, [](const Detalhe &d) -> V { return d.t.ValorDesconto; }},
    {"Tipo de inscrição do pagador", 131, 132, N, [](const Detalhe &d) -> V { return d.t.Sacado.Pessoa == pJuridica ? 2 : 1; }},
    {"Inscrição do pagador", 133, 146, N, [](const Detalhe &d) -> V { return DigitsOnly(d.t.Sacado.CNPJCPF); }},
    {"Nome do pagador", 147, 186, X, [](const Detalhe &d) -> V { return d.t.Sacado.NomeSacado; }},
    {"Endereço do pagador", 187, 226, X, [](const Detalhe &d) -> V {
         // Street and number are joined with one space, e.g. "Rua A" and "100" give "Rua A 100",
         // into the 40 columns 187..226.
         return d.t.Sacado.Logradouro + QLatin1Char(' ') + d.t.Sacado.Numero; }},
    {"CEP", 227, 234, N, [](const Detalhe &d) -> V { return DigitsOnly(d.t.Sacado.CEP); }},
    {"Mensagem", 235, 294, X, [](const Detalhe &d) -> V {
         // Only the first message line is written; the isEmpty test keeps first() from being
         // called on an empty list.
         return d.t.Mensagem.isEmpty() ? QString() : d.t.Mensagem.first(); }},
    {"Brancos", 295, 394, X, nullptr},
    {"Nº sequencial do registro", 395, 400, N, [](const Detalhe &d) -> V { return d.sequencia; }},
};
inline constexpr LayoutRegistro<Detalhe> DETALHE{"Detalhe", CAMPOS_DETALHE, true};

// The trailer needs only its own sequence number.
struct Trailer {
    int sequencia;
};
// Record type 9 in column 1 is the character ret::LAYOUTS expects for a trailer; everything up to
// column 394 is blank.
inline constexpr CampoRegistro<Trailer> CAMPOS_TRAILER[] = {
    {"Identificação do registro", 1, 1, N, [](const Trailer &) -> V { return 9; }},
    {"Brancos", 2, 394, X, nullptr},
    {"Nº sequencial do registro", 395, 400, N, [](const Trailer &t) -> V { return t.sequencia; }},
};
inline constexpr LayoutRegistro<Trailer> TRAILER{"Trailer", CAMPOS_TRAILER, true};

// ---- Return records ----

namespace ret {
inline constexpr CampoRetorno TIPO{"Identificação do registro", 1, 1, TipoCampoRetorno::Texto};
inline constexpr CampoRetorno CODIGO_EMPRESA{"Código da empresa", 27, 46, TipoCampoRetorno::Texto};
// LerRetorno400 compares this number with Numero, 999, and refuses the file on any other value.
inline constexpr CampoRetorno BANCO{"Número do banco", 77, 79, TipoCampoRetorno::Numero};
inline constexpr CampoRetorno DATA_ARQUIVO{"Data da gravação", 95, 100, TipoCampoRetorno::Data};
// The file number sits in 109..113, across columns that the remittance header leaves blank or uses
// for its own sequence, so the return header does not share the remittance header's layout.
inline constexpr CampoRetorno NUMERO_ARQUIVO{"Nº do aviso bancário", 109, 113, TipoCampoRetorno::Numero};
// The field list for the '0' entry of LAYOUTS.
inline constexpr CampoRetorno HEADER_CAMPOS[] = {CODIGO_EMPRESA, BANCO, DATA_ARQUIVO, NUMERO_ARQUIVO};

// Columns 1..69 of a return detail match the remittance detail; from column 70 on they differ,
// e.g. 70..75 holds the occurrence date here and the due date moves to 76..81.
inline constexpr CampoRetorno AGENCIA{"Agência", 2, 6, TipoCampoRetorno::Texto};
inline constexpr CampoRetorno CONTA{"Conta", 7, 16, TipoCampoRetorno::Texto};
inline constexpr CampoRetorno CARTEIRA{"Carteira", 18, 20, TipoCampoRetorno::Texto};
inline constexpr CampoRetorno SEU_NUMERO{"Nº controle do participante", 21, 45, TipoCampoRetorno::Texto};
inline constexpr CampoRetorno NOSSO_NUMERO{"Nosso número", 46, 56, TipoCampoRetorno::Numero};
inline constexpr CampoRetorno OCORRENCIA{"Código de ocorrência", 58, 59, TipoCampoRetorno::Texto};
inline constexpr CampoRetorno NUMERO_DOCUMENTO{"Nº do documento", 60, 69, TipoCampoRetorno::Texto};
inline constexpr CampoRetorno DATA_OCORRENCIA{"Data da ocorrência", 70, 75, TipoCampoRetorno::Data};
inline constexpr CampoRetorno VENCIMENTO{"Vencimento", 76, 81, TipoCampoRetorno::Data};
inline constexpr CampoRetorno VALOR{"Valor do título", 82, 94, TipoCampoRetorno::Valor};
inline constexpr CampoRetorno TARIFA{"Despesas de cobrança", 95, 107, TipoCampoRetorno::Valor};
inline constexpr CampoRetorno VALOR_PAGO{"Valor pago", 108, 120, TipoCampoRetorno::Valor};
inline constexpr CampoRetorno JUROS{"Juros de mora", 121, 133, TipoCampoRetorno::Valor};
inline constexpr CampoRetorno DATA_CREDITO{"Data do crédito", 134, 139, TipoCampoRetorno::Data};
inline constexpr CampoRetorno MOTIVO{"Motivo", 140, 141, TipoCampoRetorno::Numero};
// The field list for detail records, the '1' entry of LAYOUTS.
inline constexpr CampoRetorno DETALHE_CAMPOS[] = {
    AGENCIA, CONTA, CARTEIRA, SEU_NUMERO, NOSSO_NUMERO, OCORRENCIA, NUMERO_DOCUMENTO,
    DATA_OCORRENCIA, VENCIMENTO, VALOR, TARIFA, VALOR_PAGO, JUROS, DATA_CREDITO, MOTIVO};

// Maps the character in column 1 to a record name and its fields; the trailer '9' has an empty
// list. LerRetorno400 passes this table to verificarRetorno before it reads any field.
inline constexpr LayoutRetorno LAYOUTS[] = {
    {'0', "Header", HEADER_CAMPOS},
    {'1', "Detalhe", DETALHE_CAMPOS},
    {'9', "Trailer", {}},
};
}

// ---- The layout ----

class TCobBancoFicticio : public TCobBancoClass {
public:
    // TamanhoAgencia and TamanhoConta also trim the agency and account read from a return file to
    // 4 of its 5 columns and 7 of its 10, and TamanhoMaximoNossoNum matches the 11 columns 46..56.
    explicit TCobBancoFicticio(TCobBanco &banco) : TCobBancoClass(banco)
    {
        Numero = 999;
        Digito = 9;
        Nome = QStringLiteral("Ficticio");
        TamanhoMaximoNossoNum = 11;
        TamanhoAgencia = 4;
        TamanhoConta = 7;
        TamanhoCarteira = 2;
    }

    // The digit is computed over carteira followed by nosso número. Modulo is member state that
    // every call uses, so each call sets all its inputs before Calcular rather than relying on
    // what an earlier call left there.
    QString CalcularDigitoVerificador(const TCobTitulo &t) override
    {
        Modulo.CalculoPadrao();
        Modulo.MultiplicadorFinal = 7;
        Modulo.Documento = t.Carteira() + t.NossoNumero();
        Modulo.Calcular();
        // When ModuloFinal is 1 the digit is the letter "P"; otherwise it is DigitoFinal written
        // as a number.
        return Modulo.ModuloFinal() == 1 ? QStringLiteral("P") : QString::number(Modulo.DigitoFinal());
    }

    // The free field is the agency's digits zero-filled to 4, then carteira, nosso número, the
    // account's last 7 characters zero-filled to 7, and a final "0". For example, agency "1172"
    // stays "1172" and account "403005" becomes "0403005".
    QString MontarCodigoBarras(const TCobTitulo &t) override
    {
        const TCobCedente &c = CobBoleto().Cedente();
        const QString campoLivre = FillLeft(DigitsOnly(c.Agencia()), 4, QLatin1Char('0')) + t.Carteira() +
                                   t.NossoNumero() + FillLeft(c.Conta().right(7), 7, QLatin1Char('0')) +
                                   QLatin1Char('0');
        return MontarCodigoBarrasPadrao(t, campoLivre);
    }

    // Shows carteira, a slash, nosso número, a hyphen and the digit from
    // CalcularDigitoVerificador, which can be "P".
    QString MontarCampoNossoNumero(const TCobTitulo &t) override
    {
        return t.Carteira() + QLatin1Char('/') + t.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(t);
    }

    // The title is ignored; the field shows the beneficiary's agency and account, each followed by
    // its own digit after a hyphen, with a slash between the two.
    QString MontarCampoCodigoCedente(const TCobTitulo &) override
    {
        const TCobCedente &c = CobBoleto().Cedente();
        return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() + QLatin1Char('-') +
               c.ContaDigito;
    }

    // A type that is not in OCORRENCIAS_RETORNO gives an empty description, not an error.
    QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const override
    {
        const LinhaCodigo *l = linhaDoTipo(OCORRENCIAS_RETORNO, tipo);
        return l ? QString::fromUtf8(l->descricao) : QString();
    }
    // Takes the code as an integer; LerRetorno400 converts the two-character text with toInt, so
    // "06" arrives as 6. A code missing from the table becomes toRetornoOutrasOcorrencias.
    TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override
    {
        return tipoDoCodigo(OCORRENCIAS_RETORNO, codigo, toRetornoOutrasOcorrencias);
    }
    // A type missing from the return table gives "02".
    QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const override
    {
        return codigoDoTipo(OCORRENCIAS_RETORNO, tipo, "02");
    }
    // For example, toRetornoRegistroRecusado with code 2 finds "02-Codigo do registro detalhe
    // invalido", while code 5 is listed under no type and gives "05 - Outros Motivos".
    QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codigo) const override
    {
        const char *d = descricaoMotivo(MOTIVOS, tipo, codigo);
        return d ? QString::fromUtf8(d) : ZeroFillInt(codigo, 2) + QStringLiteral(" - Outros Motivos");
    }
    QString TipoOcorrenciaToCodRemessa(TCobTipoOcorrencia tipo) const override
    {
        return codigoDoTipo(OCORRENCIAS_REMESSA, tipo, "01");
    }

    // numeroRemessa lands in columns 111..117. Call this before any detail, because the detail and
    // trailer sequences count the lines already in remessa.
    void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa) override
    {
        RegistroCnab r;
        montarRegistro(HEADER, Header{CobBoleto(), numeroRemessa}, Nome, r);
        remessa.adicionar(r);
    }

    // The sequence is remessa.Count() + 1, so right after the header the first detail writes 2.
    // The check digit and the remittance code for the title's original occurrence are computed
    // here, once per title.
    void GerarRegistroTransacao400(TCobTitulo &t, TLinhasRemessa &remessa) override
    {
        const Detalhe d{t, CobBoleto().Cedente(), CalcularDigitoVerificador(t),
                        TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), remessa.Count() + 1};
        RegistroCnab r;
        montarRegistro(DETALHE, d, Nome, r);
        remessa.adicionar(r);
    }

    // Count() + 1 makes the trailer's sequence the total record count: a header plus three details
    // are 4 lines, so the trailer writes 5.
    void GerarRegistroTrailler400(TLinhasRemessa &remessa) override
    {
        RegistroCnab r;
        montarRegistro(TRAILER, Trailer{remessa.Count() + 1}, Nome, r);
        remessa.adicionar(r);
    }

    // The file is first checked against ret::LAYOUTS, then the header must name bank 999, then the
    // first detail's agency and account go to ValidarDadosRetorno. The title list is cleared only
    // after all of these, so an exception from any of them leaves the previous list as it was.
    void LerRetorno400(const TLinhasRetorno &linhas) override
    {
        TCobBoleto &cob = CobBoleto();
        verificarRetorno(linhas, ret::LAYOUTS, Nome, cob.Hoje());

        const LinhaCnab header(linhas.linha(0), 1, cob.Hoje());
        if (header.numero(ret::BANCO) != Numero)
            throw ErroCobranca(linhas.nomeArquivo() + QStringLiteral("não é um arquivo de retorno do ") + Nome);
        // The file number and date come from the header only, columns 109..113 and 95..100.
        cob.NumeroArquivo = int(header.numero(ret::NUMERO_ARQUIVO));
        cob.DataArquivo = header.data(ret::DATA_ARQUIVO);

        // Finds the first line whose first byte is '1'. The isEmpty test keeps [0] off an empty
        // line, and the loop stops as soon as a line is found. With no detail the index stays -1
        // and the account check is skipped.
        int primeiroDetalhe = -1;
        for (int i = 1; i < linhas.Count() && primeiroDetalhe < 0; ++i)
            if (!linhas.linha(i).isEmpty() && linhas.linha(i)[0] == '1') primeiroDetalhe = i;
        if (primeiroDetalhe > 0) {
            // The file's 5-column agency and 10-column account are cut to their last 4 and 7
            // characters, e.g. "01172" becomes "1172".
            const LinhaCnab d(linhas.linha(primeiroDetalhe), primeiroDetalhe + 1, cob.Hoje());
            // The file zero-fills agency and account beyond the bank's own widths.
            ValidarDadosRetorno(d.textoAparado(ret::AGENCIA).right(TamanhoAgencia),
                                d.textoAparado(ret::CONTA).right(TamanhoConta));
        }

        // reserve uses the line count, which is at least the number of details, since the header
        // and trailer are lines too.
        cob.ListadeBoletos().Clear();
        cob.ListadeBoletos().reserve(linhas.Count());
        for (int i = 1; i < linhas.Count(); ++i) {
            const LinhaCnab l(linhas.linha(i), i + 1, cob.Hoje());
            // The header, the trailer and any other record type make no title.
            if (l.tipo() != '1') continue;
            TCobTitulo &t = cob.CriarTituloNaLista();
            t.setCarteira(l.texto(ret::CARTEIRA));
            t.SeuNumero = l.texto(ret::SEU_NUMERO);
            t.setNossoNumero(l.texto(ret::NOSSO_NUMERO));
            // The code is kept as text, as read, in CodigoRetorno, while the type comes from its
            // integer value.
            const QString codigo = l.texto(ret::OCORRENCIA);
            t.OcorrenciaOriginal.CodigoRetorno = codigo;
            t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo.toInt());
            t.NumeroDocumento = l.texto(ret::NUMERO_DOCUMENTO);
            t.DataOcorrencia = l.data(ret::DATA_OCORRENCIA);
            t.setVencimento(l.data(ret::VENCIMENTO));
            t.setValorDocumento(l.valor(ret::VALOR));
            t.ValorDespesaCobranca = l.valor(ret::TARIFA);
            t.ValorRecebido = l.valor(ret::VALOR_PAGO);
            t.ValorMoraJuros = l.valor(ret::JUROS);
            t.DataCredito = l.data(ret::DATA_CREDITO);
            // The reason from 140..141 is stored twice: as the code zero-filled to two characters
            // and as its description for the title's type, e.g. 0 on a settlement gives "00" and
            // "00-Titulo pago com dinheiro".
            const int motivo = int(l.numero(ret::MOTIVO));
            t.MotivoRejeicaoComando << ZeroFillInt(motivo, 2);
            t.DescricaoMotivoRejeicaoComando << CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo);
        }
    }

    // One description per remittance record, in the order the records are written.
    std::vector<DescricaoTabelaCnab> TabelasCnab() const override
    {
        return {descreverTabela(HEADER), descreverTabela(DETALHE), descreverTabela(TRAILER)};
    }
};

// The beneficiary of the engine's tests and benchmarks: a company, agreement 1213141,
// agency 1172-0, account 403005-0.
inline void preencherBeneficiario(TCobCedente &c)
{
    c.TipoInscricao = pJuridica;
    c.setCNPJCPF(QStringLiteral("11222333000181"));
    c.Nome = QStringLiteral("Beneficiário Ação Ltda");
    c.CodigoCedente = QStringLiteral("1213141");
    // Four digits, the same as TamanhoAgencia, so the free field takes them without padding.
    c.setAgencia(QStringLiteral("1172"));
    c.AgenciaDigito = QStringLiteral("0");
    // Six digits, one short of TamanhoConta, so the free field pads the account with one leading
    // zero.
    c.setConta(QStringLiteral("403005"));
    c.ContaDigito = QStringLiteral("0");
}

// A collection with the stand-in bank installed and a complete beneficiary.
inline void configurar(TCobBoleto &cob)
{
    // The layout is built on the collection's own TCobBanco, and the unique_ptr passes ownership
    // to it.
    cob.Banco().instalarLayout(std::make_unique<TCobBancoFicticio>(cob.Banco()));
    preencherBeneficiario(cob.Cedente());
}

// One title with every field the stand-in writes.
inline TCobTitulo &novoTitulo(TCobBoleto &cob, int n)
{
    // Each n gives its own nosso número, document number "DOC<n>" and value, e.g. n = 1 gives
    // 12346 centavos, 123.46. n's digits go into the 11-column nosso número. Dates and the payer's
    // data are the same for every n.
    TCobTitulo &t = cob.CriarTituloNaLista();
    t.setCarteira(QStringLiteral("9"));
    t.setNossoNumero(QString::number(n));
    t.NumeroDocumento = QStringLiteral("DOC%1").arg(n);
    t.SeuNumero = QString::number(n);
    t.setVencimento(DataHora::deData(2026, 1, 15));
    t.DataDocumento = DataHora::deData(2025, 12, 1);
    t.setValorDocumento(Dinheiro::deCentavos(12345 + n));
    t.ValorMoraJuros = Dinheiro::deCentavos(12);
    t.Sacado.Pessoa = pFisica;
    // The value is formatted with punctuation; the detail record writes only its digits, through
    // DigitsOnly.
    t.Sacado.CNPJCPF = QStringLiteral("529.982.247-25");
    t.Sacado.NomeSacado = QStringLiteral("José da Conceição");
    t.Sacado.Logradouro = QStringLiteral("Rua São João");
    t.Sacado.Numero = QStringLiteral("100");
    // Once the hyphen is dropped, the CEP's 8 digits fill columns 227..234 exactly.
    t.Sacado.CEP = QStringLiteral("01001-000");
    return t;
}

}
