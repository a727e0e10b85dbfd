/*
 * Fills a TCobBoleto's bank type and beneficiary from one bank-account row: the current row of
 * ctx.qryBancos, or a query the caller passes. The address comes from the user's store row or from
 * qel.ini, and the account's Pix key is attached when it is valid. The public entry wraps the work
 * so that any std::exception becomes a message, two log lines and a false result. An unsupported
 * bank number also gives false, after its own message.
 */
#include "remessa/ConfiguraCobBoleto.h"
#include "app/Contexto.h"
#include "app/Log.h"
#include "app/TabelasPix.h"
#include "base/Textos.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/Consulta.h"

namespace {

struct BancoAceito {
    int numero;
    TCobTipoCobranca tipo;
};
// Looked up by linear scan in TipoCobrancaDoNumero. A bank number absent from this list makes
// configuration stop with "não é suportado".
constexpr BancoAceito BANCOS[] = {
    {1, cobBancoDoBrasil}, {33, cobSantander}, {85, cobBancoCECRED},
    {104, cobCaixaEconomica}, {237, cobBradesco}, {341, cobItau},
    {399, cobHSBC}, {422, cobBancoSafra}, {756, cobBancoob},
};

QString texto(const Consulta &q, const char *coluna)
{
    return q.campo(QLatin1String(coluna)).paraTexto();
}

// The beneficiary's registration number and address: the user's store in multi-store mode,
// the company in qel.ini otherwise.
void preencherEndereco(Contexto &ctx, TCobCedente &cedente)
{
    if (ctx.MultiLoja) {
        Consulta &loja = *ctx.qryLojas;
        // qryLojas is shared through ctx, so it is cleared before the statement is added and
        // closed before returning.
        loja.limpar();
        loja.adicionar(QStringLiteral("select * from tabloja where controle=:pLoja"));
        loja.setInteiro(QStringLiteral("pLoja"), ctx.LojaId);
        loja.abrir();
        // Exactly one store row is required. For zero or several rows the message is shown, the
        // address fields are left untouched, and configuration still goes on to succeed.
        if (loja.quantidade() == 1) {
            cedente.setCNPJCPF(texto(loja, "CNPJ"));
            cedente.Logradouro = texto(loja, "Logradouro");
            cedente.NumeroRes = texto(loja, "Numero");
            cedente.Complemento = texto(loja, "Complemento");
            cedente.Bairro = texto(loja, "Bairro");
            cedente.CEP = texto(loja, "CEP");
            cedente.Cidade = texto(loja, "Cidade");
            cedente.UF = texto(loja, "Estado");
        } else {
            Mensagem(ctx, QStringLiteral("Não foram localizadas as informações do cedente em TabLoja.db"),
                     QStringLiteral("ERRO"), 0, true);
        }
        loja.fechar();
        return;
    }
    const ArquivoIni &ini = *ctx.IniQEL;
    const QString geral = QStringLiteral("Geral");
    cedente.setCNPJCPF(ini.lerTexto(geral, QStringLiteral("CNPJ")));
    cedente.Logradouro = ini.lerTexto(geral, QStringLiteral("Logradouro"));
    cedente.NumeroRes = ini.lerTexto(geral, QStringLiteral("Numero"));
    cedente.Complemento = ini.lerTexto(geral, QStringLiteral("Complemento"));
    cedente.Bairro = ini.lerTexto(geral, QStringLiteral("Bairro"));
    cedente.CEP = ini.lerTexto(geral, QStringLiteral("CEP"));
    cedente.Cidade = ini.lerTexto(geral, QStringLiteral("Cidade"));
    cedente.UF = ini.lerTexto(geral, QStringLiteral("Estado"));
}

bool configurar(Contexto &ctx, TCobBoleto &cob, const Consulta &conta)
{
    // Set to c400 for every bank this code accepts.
    cob.LayoutRemessa = c400;

    const int numero = int(conta.campo(QStringLiteral("numero")).paraInteiro());
    const auto tipo = TipoCobrancaDoNumero(numero);
    if (!tipo) {
        Mensagem(ctx, QStringLiteral("O banco %1 não é suportado.").arg(Textos::zerosEsquerda(numero, 3)),
                 QStringLiteral("ERRO"), 0, true);
        return false;
    }
    cob.Banco().setTipoCobranca(*tipo);

    const QString conv = texto(conta, "Convenio");
    const QString cedConta = texto(conta, "CedenteConta");
    const QString cedContaDV = texto(conta, "CedenteContaDV");
    const QString cedAgencia = texto(conta, "CedenteAgencia");
    // A blank Convenio falls back to the account number, and that value feeds both CodigoCedente
    // and Convenio.
    const QString convenio = conv.isEmpty() ? cedConta : conv;

    QString codigoCedente = cedConta + cedContaDV;
    switch (*tipo) {
    case cobCaixaEconomica:
    case cobBradesco:
    case cobBancoob: codigoCedente = convenio; break;
    case cobItau: codigoCedente = cedAgencia + cedConta + cedContaDV; break;
    default: break;
    }

    TCobCedente &cedente = cob.Cedente();
    if (*tipo == cobSantander)
        cedente.CodigoTransmissao = texto(conta, "CedenteCodTrans");
    cedente.CaracTitulo = tcSimples;
    cedente.ResponEmissao = tbCliEmite;
    cedente.TipoCarteira = tctRegistrada;
    cedente.TipoInscricao = pJuridica;
    cedente.CodigoCedente = *tipo == cobSantander ? convenio : codigoCedente;
    cedente.setAgencia(cedAgencia);
    cedente.AgenciaDigito = texto(conta, "CedenteAgenciaDV");
    cedente.setConta(cedConta);
    cedente.ContaDigito = cedContaDV;
    cedente.Nome = texto(conta, "CedenteNome");
    cedente.Convenio = convenio;
    // Santander and Bancoob take Modalidade from Carteira; the other banks take it from Variacao.
    cedente.Modalidade = (*tipo == cobSantander || *tipo == cobBancoob) ? texto(conta, "Carteira")
                                                                          : texto(conta, "Variacao");
    preencherEndereco(ctx, cedente);
    // The account's Pix key makes its boletos híbridos; a stored key that is no longer valid
    // is reported and the boletos go without Pix.
    try {
        // Only ErroCobranca is caught here, so the boleto goes on without Pix. Any other exception
        // reaches the outer handler and makes configuration fail.
        cedente.setChavePix(TabelasPix::chaveDaConta(*ctx.BancoDados, conta.campo(QStringLiteral("Controle")).paraInteiro()));
    } catch (const ErroCobranca &e) {
        GravarLogErro(ctx, QStringLiteral("Conta ") + texto(conta, "Banco") + QStringLiteral(": ") + e.mensagem());
    }
    return true;
}

} // namespace

std::optional<TCobTipoCobranca> TipoCobrancaDoNumero(int numero)
{
    for (const BancoAceito &b : BANCOS)
        if (b.numero == numero) return b.tipo;
    return std::nullopt;
}

// Uses whatever row ctx.qryBancos is positioned on, so the caller must have moved it to the
// account first.
bool ConfiguraCobBoleto(Contexto &ctx, TCobBoleto &cob)
{
    return ConfiguraCobBoleto(ctx, cob, *ctx.qryBancos);
}

bool ConfiguraCobBoleto(Contexto &ctx, TCobBoleto &cob, const Consulta &conta)
{
    try {
        return configurar(ctx, cob, conta);
    } catch (const std::exception &e) {
        const QString erro = TextoDoErro(e);
        Mensagem(ctx, QStringLiteral("Ocorreu um erro no sistema: ") + erro, QStringLiteral("ERRO"));
        const QString linha = QStringLiteral("Erro na rotina ConfiguraCobBoleto: ") + erro;
        GravarLogErro(ctx, linha);
        GravarLog(ctx, linha);
        return false;
    }
}
