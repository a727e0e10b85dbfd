#pragma once
// Safra CNAB 400 return files written field by field at the positions of the bank's return
// layout (1-based, first and last column inclusive), for tests. Nothing here calls the reader
// under test. Safra writes the agency with four digits and each detail its own credit date.
#include "RetornoBradesco.h"   // poe/num/txt: a value placed at its positions

namespace retorno_safra {

using retorno_bradesco::num;
using retorno_bradesco::txt;

struct Beneficiario {
    std::string codigoEmpresa = "4567890";  // header 27-40
    std::string agencia = "0040";           // details 18-21
    std::string digitoAgencia = "0";        // 22
    std::string conta = "00027824";         // 23-30
    std::string digitoConta = "7";          // 31
    std::string cnpj = "11222333000181";    // 4-17
    std::string nome = "EMPRESA TESTE LTDA";
};

struct Detalhe {
    std::string ocorrencia = "02";          // 109-110
    std::string documento;                  // 117-126
    std::string nossoNumero;                // 63-71: eight digits and their check digit
    std::string dataOcorrencia = "140326";
    std::string vencimento = "100426";
    int64_t valor = 0;                      // cents
    int64_t tarifa = 0;
    int64_t abatimento = 0;
    int64_t desconto = 0;
    int64_t pago = 0;
    int64_t juros = 0;
    std::string credito = "000000";         // 296-301
    std::string motivo = "   ";             // 105-107
};

// Safra's nosso número: eight digits followed by their digit, modulo 11 with weights 2..9
// from the right; remainder 0 gives 1, remainder 1 gives 0.
inline std::string nossoNumero(const std::string &oito)
{
    int soma = 0, peso = 2;
    for (auto it = oito.rbegin(); it != oito.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return oito + (resto == 0 ? "1" : resto == 1 ? "0" : std::to_string(11 - resto));
}

inline std::string header(const Beneficiario &b)
{
    std::string h(400, ' ');
    num(h, 1, 1, 0);
    num(h, 2, 2, 2);
    txt(h, 3, 9, "RETORNO");
    num(h, 10, 11, 1);
    txt(h, 12, 26, "COBRANCA");
    num(h, 27, 40, b.codigoEmpresa);
    txt(h, 47, 76, b.nome);
    num(h, 77, 79, "422");
    txt(h, 80, 94, "BANCO SAFRA");
    num(h, 95, 100, "150326");
    num(h, 392, 394, 42);
    num(h, 395, 400, 1);
    return h;
}

inline std::string detalhe(int seq, const Beneficiario &b, const Detalhe &d)
{
    std::string l(400, ' ');
    num(l, 1, 1, 1);
    num(l, 2, 3, 2);                  // CNPJ
    num(l, 4, 17, b.cnpj);
    num(l, 18, 21, b.agencia);
    num(l, 22, 22, b.digitoAgencia);
    num(l, 23, 30, b.conta);
    num(l, 31, 31, b.digitoConta);
    txt(l, 38, 62, "NF" + d.documento);
    num(l, 63, 71, d.nossoNumero);
    txt(l, 105, 107, d.motivo);
    num(l, 108, 108, 1);
    num(l, 109, 110, d.ocorrencia);
    num(l, 111, 116, d.dataOcorrencia);
    txt(l, 117, 126, d.documento);
    num(l, 147, 152, d.vencimento);
    num(l, 153, 165, d.valor);
    num(l, 166, 173, "42200000");   // collecting bank and agency
    txt(l, 174, 175, "01");
    num(l, 176, 188, d.tarifa);
    num(l, 189, 201, 0);
    num(l, 215, 227, 0);
    num(l, 228, 240, d.abatimento);
    num(l, 241, 253, d.desconto);
    num(l, 254, 266, d.pago);
    num(l, 267, 279, d.juros);
    num(l, 280, 292, 0);
    num(l, 296, 301, d.credito);
    num(l, 395, 400, seq);
    return l;
}

inline std::string trailer(int seq)
{
    std::string t(400, ' ');
    num(t, 1, 1, 9);
    num(t, 2, 2, 2);
    num(t, 3, 4, 1);
    num(t, 5, 7, 422);
    num(t, 395, 400, seq);
    return t;
}

inline QByteArray arquivo(const Beneficiario &b, const std::vector<Detalhe> &detalhes)
{
    std::string s = header(b) + "\r\n";
    int seq = 2;
    for (const Detalhe &d : detalhes)
        s += detalhe(seq++, b, d) + "\r\n";
    s += trailer(seq) + "\r\n";
    return QByteArray::fromStdString(s);
}

} // namespace retorno_safra
