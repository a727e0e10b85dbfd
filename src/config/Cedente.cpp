/*
 * Trims, checks and normalizes the beneficiary's data before it is stored. ProblemasCedente
 * rewrites the CNPJ, the CEP and every valid Pix key in place while it collects one message line
 * per problem. MensagemProblemasCedente then joins those lines under a heading for the user.
 * ConfigCedente::salvar calls aparar before ProblemasCedente, so a field holding only blanks
 * counts as empty.
 */
#include "config/Cedente.h"
#include "app/Funcoes.h"
#include "base/Textos.h"
#include "boleto/BrCode.h"

void DadosCedente::aparar()
{
    // The list holds pointers so each field is trimmed where it lives; numero and complemento are
    // trimmed too, though ProblemasCedente never requires them.
    for (QString *c : {&cnpj, &razaoSocial, &logradouro, &numero, &complemento, &bairro, &cidade, &estado, &cep})
        *c = c->trimmed();
    for (ChavePixConta &c : chavesPix)
        c.chave = c.chave.trimmed();
}

const QStringList &UnidadesFederacao()
{
    // Built on the first call and shared by every later caller.
    static const QStringList ufs{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    return ufs;
}

QStringList ProblemasCedente(DadosCedente &d, bool temTabReq)
{
    QStringList p;
    // Stored as the bank files and the host key it: digits and upper-case letters.
    d.cnpj = Textos::inscricao(d.cnpj);
    // The reserved CNPJs are compared after inscricao has reduced the input, so a CNPJ typed with
    // dots and a slash still matches; with TabReq the whole check is skipped.
    if (!temTabReq) {
        for (const char *reservado : CNPJS_RESERVADOS)
            if (d.cnpj == QLatin1String(reservado))
                p << QStringLiteral("- O CNPJ digitado não pode ser utilizado como cedente.");
    }
    // Only the digits are kept, so "01310-100" becomes "01310100" and passes the 8-character size
    // check below.
    d.cep = Funcoes::SomenteNumeros(d.cep);

    // Each else-if chain reports at most one problem per field: an empty CNPJ is never also called
    // invalid.
    if (d.cnpj.isEmpty())
        p << QStringLiteral("- CNPJ não informado");
    else if (!Funcoes::CNPJValido(d.cnpj))
        p << QStringLiteral("- CNPJ inválido");
    if (d.razaoSocial.isEmpty())
        p << QStringLiteral("- Razão social do cedente não informada");
    if (d.logradouro.isEmpty())
        p << QStringLiteral("- Endereço do cedente não informado");
    if (d.bairro.isEmpty())
        p << QStringLiteral("- Bairro do cedente não informado");
    if (d.cidade.isEmpty())
        p << QStringLiteral("- Município do cedente não informado");
    if (d.cep.isEmpty())
        p << QStringLiteral("- CEP do cedente não informado");
    else if (d.cep.size() != 8)
        p << QStringLiteral("- CEP do cedente inválido");
    // Only the length is checked, whatever the case; ConfigCedente::gravar upper-cases the state
    // when storing it.
    if (d.estado.isEmpty())
        p << QStringLiteral("- Estado do cedente não informado");
    else if (d.estado.size() != 2)
        p << QStringLiteral("- Estado do cedente inválido");
    // Taken by reference so each accepted key is replaced in the data by its normalized form; a
    // blank key is skipped, and an invalid one is left as typed.
    for (ChavePixConta &c : d.chavesPix) {
        if (c.chave.isEmpty())
            continue;
        if (BrCode::tipoDaChave(c.chave) == BrCode::TipoChavePix::Nenhum)
            p << QStringLiteral("- Chave Pix da conta %1 inválida: use um CPF, um CNPJ, um telefone (+55 e o número), "
                                "um e-mail ou uma chave aleatória")
                     .arg(c.conta);
        else
            c.chave = BrCode::chaveNormalizada(c.chave);
    }
    return p;
}

QString MensagemProblemasCedente(const QStringList &problemas)
{
    // Each problem already starts with "- ", so the joined lines read as a list below the heading.
    return QStringLiteral("As seguintes configurações estão incorretas:\n\n") + problemas.join(QLatin1Char('\n'));
}
