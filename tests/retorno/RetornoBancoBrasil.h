#pragma once
// Banco do Brasil CNAB 400 return files of a seven-digit convênio (details of type 7), written
// field by field at the positions of the bank's return layout (1-based, first and last column
// inclusive). Nothing here calls the reader under test. Beneficiary as the demo folder's
// Banco do Brasil account: agency 1234-3, account 00045678-9, convênio 2345678, portfolio 17,
// variation 019, CNPJ 12.345.678/0001-95.
#include "RetornoBradesco.h"

namespace retorno_brasil {

using retorno_bradesco::num;
using retorno_bradesco::txt;

struct Detalhe {
    std::string comando = "02";        // 109-110
    std::string natureza = "00";       // 087-088: reason of a refusal, nature of a payment
    std::string documento;             // 117-126, as the remittance sent it
    int64_t nossoNumero = 0;           // the title's 10 digits after the convênio
    std::string dataOcorrencia = "170326";
    std::string vencimento = "100426";
    int64_t valor = 0;                 // cents
    int64_t tarifa = 0;                // 182-188
    int64_t abatimento = 0;
    int64_t desconto = 0;
    int64_t recebido = 0;
    int64_t juros = 0;
    std::string credito = "000000";    // 176-181
    std::string agencia = "1234";
    std::string conta = "00045678";
};

inline std::string header(int seq, const std::string &banco = "001", const std::string &conta = "00045678")
{
    std::string h(400, ' ');
    num(h, 1, 1, 0);
    num(h, 2, 2, 2);
    txt(h, 3, 9, "RETORNO");
    num(h, 10, 11, 1);
    txt(h, 12, 19, "COBRANCA");
    num(h, 27, 30, "1234");
    txt(h, 31, 31, "3");
    num(h, 32, 39, conta);
    txt(h, 40, 40, "9");
    num(h, 41, 46, 0);
    txt(h, 47, 76, "ORVANE MATERIAIS DE CONSTRUCAO");
    num(h, 77, 79, banco);
    txt(h, 80, 94, "BANCO DO BRASIL");
    num(h, 95, 100, "170326");
    num(h, 101, 107, 57);
    num(h, 150, 156, "2345678");
    num(h, 395, 400, seq);
    return h;
}

inline std::string detalhe(int seq, const Detalhe &d)
{
    std::string l(400, ' ');
    num(l, 1, 1, 7);
    num(l, 2, 3, 2);
    num(l, 4, 17, "12345678000195");
    num(l, 18, 21, d.agencia);
    txt(l, 22, 22, "3");
    num(l, 23, 30, d.conta);
    txt(l, 31, 31, "9");
    num(l, 32, 38, "2345678");
    txt(l, 39, 63, "NF" + d.documento);
    num(l, 64, 70, "2345678");
    num(l, 71, 80, d.nossoNumero);
    num(l, 81, 81, 1);                 // simple collection
    num(l, 82, 82, 0);
    num(l, 83, 86, 0);
    num(l, 87, 88, d.natureza);
    num(l, 89, 91, 0);
    num(l, 92, 94, "019");
    num(l, 95, 95, 0);
    num(l, 96, 100, 0);
    num(l, 101, 105, 0);
    num(l, 107, 108, "17");
    num(l, 109, 110, d.comando);
    num(l, 111, 116, d.dataOcorrencia);
    txt(l, 117, 126, d.documento);
    num(l, 147, 152, d.vencimento);
    num(l, 153, 165, d.valor);
    num(l, 166, 168, d.recebido ? 1 : 0);
    num(l, 169, 172, d.recebido ? 1234 : 0);
    txt(l, 173, 173, d.recebido ? "3" : " ");
    num(l, 174, 175, 1);
    num(l, 176, 181, d.credito);
    num(l, 182, 188, d.tarifa);
    num(l, 189, 201, 0);
    num(l, 202, 214, 0);
    num(l, 215, 227, 0);
    num(l, 228, 240, d.abatimento);
    num(l, 241, 253, d.desconto);
    num(l, 254, 266, d.recebido);
    num(l, 267, 279, d.juros);
    num(l, 280, 292, 0);
    num(l, 293, 305, 0);
    num(l, 306, 318, d.recebido);
    num(l, 395, 400, seq);
    return l;
}

inline std::string trailer(int seq, int titulos, int64_t total)
{
    std::string t(400, ' ');
    num(t, 1, 1, 9);
    num(t, 2, 2, 2);
    num(t, 3, 4, 1);
    num(t, 5, 7, 1);
    num(t, 18, 25, titulos);
    num(t, 26, 39, total);
    num(t, 395, 400, seq);
    return t;
}

// The whole file: header, the details in order, trailer; CR LF after every line.
inline QByteArray arquivo(const std::vector<Detalhe> &detalhes, const std::string &banco = "001")
{
    std::string s = header(1, banco) + "\r\n";
    int seq = 2;
    int64_t total = 0;
    for (const Detalhe &d : detalhes) {
        s += detalhe(seq++, d) + "\r\n";
        total += d.valor;
    }
    s += trailer(seq, int(detalhes.size()), total) + "\r\n";
    return QByteArray::fromStdString(s);
}

} // namespace retorno_brasil
