#pragma once
// HSBC return files of registered collection ("CSB") written field by field at the positions of
// the bank's CNAB 400 return layout (1-based, first and last column inclusive), for tests.
// Nothing here calls the reader under test. A CSB file carries one credit date for the whole
// file in its header (120-125); its details have none.
#include "RetornoBradesco.h"   // poe/num/txt: a value placed at its positions

namespace retorno_hsbc {

using retorno_bradesco::num;
using retorno_bradesco::txt;

// The account of the file, as HSBC writes it.
struct Beneficiario {
    std::string agencia = "0123";        // 28-31
    std::string conta = "12345";         // 38-42
    std::string digitoConta = "06";      // 43-44
    std::string codigo = "123456";       // 109-119, the beneficiary code
    std::string cnpj = "11222333000181"; // details 4-17
    std::string nome = "EMPRESA TESTE LTDA";
};

struct Detalhe {
    std::string ocorrencia = "02";        // 109-110
    std::string documento;                // 117-126, the receivable's document number
    std::string nossoNumero;              // 127-137, with its digit, as the bank prints it
    std::string dataOcorrencia = "140326";
    std::string vencimento = "100426";
    int64_t valor = 0;                    // cents
    int64_t tarifa = 0;
    int64_t abatimento = 0;
    int64_t desconto = 0;
    int64_t pago = 0;
    int64_t juros = 0;
    std::string motivos = "0000000000";
};

// CSB nosso número: beneficiary code (five digits) and number (five) followed by their digit,
// modulo 11 with weights 2..7 from the right, remainders 0 and 1 giving 0.
inline std::string nossoNumeroCSB(const std::string &codigo5, const std::string &numero5)
{
    const std::string base = codigo5 + numero5;
    int soma = 0, peso = 2;
    for (auto it = base.rbegin(); it != base.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return base + std::to_string(resto <= 1 ? 0 : 11 - resto);
}

inline std::string header(const Beneficiario &b, const std::string &credito)
{
    std::string h(400, ' ');
    num(h, 1, 1, 0);
    num(h, 2, 2, 2);
    txt(h, 3, 9, "RETORNO");
    num(h, 10, 11, 1);
    txt(h, 12, 26, "COBRANCA");
    num(h, 27, 27, 0);
    num(h, 28, 31, b.agencia);
    num(h, 32, 33, "55");
    num(h, 34, 37, b.agencia);
    num(h, 38, 42, b.conta);
    num(h, 43, 44, b.digitoConta);
    txt(h, 47, 76, b.nome);
    num(h, 77, 79, "399");
    txt(h, 80, 94, "HSBC");
    num(h, 95, 100, "150326");
    num(h, 109, 119, b.codigo);
    num(h, 120, 125, credito);
    num(h, 389, 393, 42);
    num(h, 395, 400, 1);
    return h;
}

inline std::string detalhe(int seq, const Beneficiario &b, const Detalhe &d)
{
    std::string l(400, ' ');
    num(l, 1, 1, 1);
    num(l, 2, 3, 14);                 // the beneficiary's inscription is a CNPJ
    num(l, 4, 17, b.cnpj);
    txt(l, 38, 62, "NF" + d.documento);
    num(l, 83, 88, 0);                // CNR's credit date: empty in a CSB file
    num(l, 108, 108, 1);              // product 1, registered collection
    num(l, 109, 110, d.ocorrencia);
    num(l, 111, 116, d.dataOcorrencia);
    txt(l, 117, 126, d.documento);
    num(l, 127, 137, d.nossoNumero);
    num(l, 147, 152, d.vencimento);
    num(l, 153, 165, d.valor);
    num(l, 176, 188, d.tarifa);
    num(l, 228, 240, d.abatimento);
    num(l, 241, 253, d.desconto);
    num(l, 254, 266, d.pago);
    num(l, 267, 279, d.juros);
    num(l, 319, 328, d.motivos);
    num(l, 395, 400, seq);
    return l;
}

inline std::string trailer(int seq)
{
    std::string t(400, ' ');
    num(t, 1, 1, 9);
    num(t, 2, 2, 2);
    num(t, 3, 4, 1);
    num(t, 5, 7, 399);
    num(t, 395, 400, seq);
    return t;
}

// Header credited on `credito` (ddmmyy), the details in order, trailer; CR LF after every line.
inline QByteArray arquivoCSB(const Beneficiario &b, const std::string &credito, const std::vector<Detalhe> &detalhes)
{
    std::string s = header(b, credito) + "\r\n";
    int seq = 2;
    for (const Detalhe &d : detalhes)
        s += detalhe(seq++, b, d) + "\r\n";
    s += trailer(seq) + "\r\n";
    return QByteArray::fromStdString(s);
}

} // namespace retorno_hsbc
