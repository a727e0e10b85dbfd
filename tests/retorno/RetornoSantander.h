#pragma once
// Santander (033) CNAB 400 return files written field by field at the positions of the bank's
// return layout (1-based, first and last column inclusive), for tests. Nothing here calls the
// reader under test. Beneficiary: agency 3456, account 13000456-7 (the demo folder's Santander
// account); the CNPJ is given by the caller.
#include "RetornoBradesco.h"

namespace retorno_santander {

using retorno_bradesco::num;
using retorno_bradesco::txt;

// Modulo 11 with weights 2..9 over the twelve-digit nosso número; remainders 0 and 1 give 0.
inline std::string digitoNossoNumero(int64_t nosso)
{
    std::string s = std::to_string(nosso);
    s = std::string(12 - s.size(), '0') + s;
    int soma = 0, peso = 2;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto <= 1 ? "0" : std::to_string(11 - resto);
}

struct Detalhe {
    std::string ocorrencia = "02";    // 109-110
    std::string documento;            // 117-126
    int64_t nossoNumero = 0;          // 63-69, its digit at 70
    std::string carteira = "5";       // 108
    std::string dataOcorrencia = "140326";
    std::string vencimento = "100426";
    int64_t valor = 0;                // cents
    int64_t tarifa = 0;
    int64_t pago = 0;
    std::string credito = "000000";
};

// The account is written without its last digit (22-29 in the details), that digit at 384.
inline std::string header(int seq, const std::string &banco)
{
    std::string h(400, ' ');
    num(h, 1, 1, 0);
    num(h, 2, 2, 2);
    txt(h, 3, 9, "RETORNO");
    num(h, 10, 11, 1);
    txt(h, 12, 26, "COBRANCA");
    num(h, 27, 30, "3456");
    num(h, 31, 38, "01300045");
    num(h, 39, 46, "01300045");
    txt(h, 47, 76, "ORVANE MATERIAIS");
    num(h, 77, 79, banco);
    txt(h, 80, 94, "SANTANDER");
    num(h, 95, 100, "150326");
    num(h, 101, 110, 0);
    num(h, 392, 394, 0);
    num(h, 395, 400, seq);
    return h;
}

inline std::string detalhe(int seq, const Detalhe &d, const std::string &cnpj)
{
    std::string l(400, ' ');
    const std::string dv = digitoNossoNumero(d.nossoNumero);
    num(l, 1, 1, 1);
    num(l, 2, 3, 2);
    num(l, 4, 17, cnpj);
    num(l, 18, 21, "3456");
    num(l, 22, 29, "01300045");
    num(l, 30, 37, "01300045");
    txt(l, 38, 62, "NF" + d.documento);
    num(l, 63, 69, d.nossoNumero);
    num(l, 70, 70, dv);
    num(l, 108, 108, d.carteira);
    num(l, 109, 110, d.ocorrencia);
    num(l, 111, 116, d.dataOcorrencia);
    txt(l, 117, 126, d.documento);
    num(l, 127, 133, d.nossoNumero);
    num(l, 134, 134, dv);
    num(l, 135, 136, 0);
    num(l, 147, 152, d.vencimento);
    num(l, 153, 165, d.valor);
    num(l, 166, 168, 33);
    num(l, 169, 173, "34561");
    num(l, 174, 175, 1);
    num(l, 176, 188, d.tarifa);
    for (int ini = 189; ini <= 280; ini += 13)
        num(l, ini, ini + 12, ini == 254 ? d.pago : 0);
    txt(l, 294, 294, "N");
    num(l, 296, 301, d.credito);
    txt(l, 302, 337, "JOSE DA SILVA");
    num(l, 384, 384, 6);
    num(l, 385, 385, 7);
    num(l, 395, 400, seq);
    return l;
}

inline std::string trailer(int seq, int titulos)
{
    std::string t(400, ' ');
    num(t, 1, 1, 9);
    num(t, 2, 2, 2);
    num(t, 3, 4, 1);
    num(t, 5, 7, 33);
    num(t, 18, 25, titulos);
    num(t, 26, 39, 0);
    num(t, 395, 400, seq);
    return t;
}

// The whole file: header with the bank number given (033 or 353), the details, trailer; CR LF
// after every line.
inline QByteArray arquivo(const std::vector<Detalhe> &detalhes, const std::string &cnpj,
                          const std::string &banco = "033")
{
    std::string s = header(1, banco) + "\r\n";
    int seq = 2;
    for (const Detalhe &d : detalhes)
        s += detalhe(seq++, d, cnpj) + "\r\n";
    s += trailer(seq, int(detalhes.size())) + "\r\n";
    return QByteArray::fromStdString(s);
}

} // namespace retorno_santander
