#pragma once
// Caixa (104) CNAB 400 return files written field by field at the positions of the bank's return
// layout (1-based, first and last column inclusive), for tests and the benchmark. Nothing here
// calls the reader under test. Beneficiary: agency 1234, beneficiary code 654321, CNPJ
// 11.222.333/0001-81 (as the hand-written fixture and the demo folder's Caixa account). A code of
// seven digits is written in Caixa's layout version 007: header 31-37 and 159-161 "007", detail
// 21-27 with 18-20 blank.
#include "RetornoBradesco.h"

namespace retorno_caixa {

using retorno_bradesco::num;
using retorno_bradesco::txt;

struct Detalhe {
    std::string ocorrencia = "01";    // 109-110
    std::string documento;            // 117-126
    int64_t nossoNumero = 0;          // 59-73
    std::string tipo = "1";           // "7" for agreements longer than six characters
    std::string carteira = "14";      // 11/14 RG, 21/24 SR
    std::string motivo = "00";        // 80-81
    std::string dataOcorrencia = "140326";
    std::string vencimento = "100426";
    int64_t valor = 0;                // cents
    int64_t tarifa = 0;
    int64_t abatimento = 0;
    int64_t desconto = 0;
    int64_t pago = 0;
    int64_t juros = 0;
    int64_t multa = 0;
    std::string credito = "000000";
};

inline std::string header(int seq, const std::string &agencia = "1234", const std::string &codigo = "654321",
                          const std::string &banco = "104")
{
    std::string h(400, ' ');
    num(h, 1, 1, 0);
    num(h, 2, 2, 2);
    txt(h, 3, 9, "RETORNO");
    num(h, 10, 11, 1);
    txt(h, 12, 26, "COBRANCA");
    num(h, 27, 30, agencia);
    if (codigo.size() == 7) {
        num(h, 31, 37, codigo);
        num(h, 159, 161, "007");
    } else {
        num(h, 31, 36, codigo);
    }
    txt(h, 47, 76, "EMPRESA TESTE LTDA");
    num(h, 77, 79, banco);
    txt(h, 80, 94, "C ECON FEDERAL");
    num(h, 95, 100, "150326");
    num(h, 390, 394, 42);
    num(h, 395, 400, seq);
    return h;
}

inline std::string detalhe(int seq, const Detalhe &d, const std::string &agencia = "1234",
                           const std::string &codigo = "654321")
{
    std::string l(400, ' ');
    num(l, 1, 1, d.tipo);
    num(l, 2, 3, 2);
    num(l, 4, 17, "11222333000181");
    if (codigo.size() == 7) {
        num(l, 21, 27, codigo);
    } else {
        num(l, 18, 21, agencia);
        num(l, 22, 27, codigo);
    }
    num(l, 57, 58, d.carteira);
    num(l, 59, 73, d.nossoNumero);
    num(l, 80, 81, d.motivo);
    num(l, 107, 108, 1);
    num(l, 109, 110, d.ocorrencia);
    num(l, 111, 116, d.dataOcorrencia);
    txt(l, 117, 126, d.documento);
    num(l, 147, 152, d.vencimento);
    num(l, 153, 165, d.valor);
    num(l, 166, 168, 104);
    num(l, 169, 173, "01234");
    num(l, 174, 175, 1);
    num(l, 176, 188, d.tarifa);
    num(l, 215, 227, 0);
    num(l, 228, 240, d.abatimento);
    num(l, 241, 253, d.desconto);
    num(l, 254, 266, d.pago);
    num(l, 267, 279, d.juros);
    num(l, 280, 292, d.multa);
    num(l, 294, 299, d.credito);
    num(l, 395, 400, seq);
    return l;
}

inline std::string trailer(int seq)
{
    std::string t(400, ' ');
    num(t, 1, 1, 9);
    num(t, 395, 400, seq);
    return t;
}

// The whole file: header, the details in order, trailer; CR LF after every line.
inline QByteArray arquivo(const std::vector<Detalhe> &detalhes, const std::string &agencia = "1234",
                          const std::string &codigo = "654321")
{
    std::string s = header(1, agencia, codigo) + "\r\n";
    int seq = 2;
    for (const Detalhe &d : detalhes)
        s += detalhe(seq++, d, agencia, codigo) + "\r\n";
    s += trailer(seq) + "\r\n";
    return QByteArray::fromStdString(s);
}

} // namespace retorno_caixa
