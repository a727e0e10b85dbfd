#pragma once
// Bradesco CNAB 400 return files written field by field at the positions of the bank's return
// layout (1-based, first and last column inclusive), for tests and the benchmark. Nothing here
// calls the reader under test. Beneficiary: agency 1234, account 0012345-6, portfolio 09,
// company code 4567890, CNPJ 11.222.333/0001-81 (as the hand-written fixture).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace retorno_bradesco {

inline void poe(std::string &linha, int ini, int fim, const std::string &valor, bool numerico)
{
    const std::size_t largura = std::size_t(fim - ini + 1);
    std::string v = valor;
    if (v.size() > largura)
        throw std::logic_error("campo longo demais: " + std::to_string(ini));
    if (numerico)
        v = std::string(largura - v.size(), '0') + v;
    else
        v += std::string(largura - v.size(), ' ');
    linha.replace(std::size_t(ini - 1), largura, v);
}
inline void num(std::string &l, int ini, int fim, int64_t valor) { poe(l, ini, fim, std::to_string(valor), true); }
inline void num(std::string &l, int ini, int fim, const std::string &valor) { poe(l, ini, fim, valor, true); }
inline void txt(std::string &l, int ini, int fim, const std::string &valor) { poe(l, ini, fim, valor, false); }

// Modulo 11 with weights 2..7 over portfolio + nosso número; remainder 1 is "P", 0 is "0".
inline std::string digitoNossoNumero(const std::string &carteira, const std::string &nosso)
{
    const std::string doc = carteira + nosso;
    int soma = 0, peso = 2;
    for (auto it = doc.rbegin(); it != doc.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    if (resto == 1)
        return "P";
    return resto == 0 ? "0" : std::to_string(11 - resto);
}

struct Detalhe {
    std::string ocorrencia = "02";
    std::string documento;            // positions 117-126
    int64_t nossoNumero = 0;
    std::string dataOcorrencia = "140326";
    std::string vencimento = "100426";
    int64_t valor = 0;                // cents
    int64_t tarifa = 0;
    int64_t abatimento = 0;
    int64_t desconto = 0;
    int64_t pago = 0;
    int64_t juros = 0;
    std::string credito = "000000";
    std::string motivos = "0000000000";
    std::string agencia = "01234";
    std::string conta = "0012345";
    std::string digitoConta = "6";
};

// A title of the demo folder's Bradesco account (1234567-8) by its place in a return file: the
// registration confirmed for an even place, paid in full on 13/03/2026 (credit 16/03/2026) for an
// odd one. The document number is also the nosso número.
inline Detalhe daContaDemo(int lugar, const std::string &documento, int64_t valor)
{
    const bool pago = lugar % 2 != 0;
    Detalhe d{.ocorrencia = pago ? "06" : "02", .documento = documento, .dataOcorrencia = "130326", .valor = valor,
              .credito = pago ? "160326" : "000000", .conta = "1234567", .digitoConta = "8"};
    d.nossoNumero = std::stoll(documento);
    if (pago)
        d.pago = valor;
    return d;
}

inline std::string header(int seq, const std::string &banco = "237", const std::string &empresa = "4567890")
{
    std::string h(400, ' ');
    num(h, 1, 1, 0);
    num(h, 2, 2, 2);
    txt(h, 3, 9, "RETORNO");
    num(h, 10, 11, 1);
    txt(h, 12, 26, "COBRANCA");
    num(h, 27, 46, empresa);
    txt(h, 47, 76, "EMPRESA TESTE LTDA");
    num(h, 77, 79, banco);
    txt(h, 80, 94, "BRADESCO");
    num(h, 95, 100, "150326");
    num(h, 101, 108, "01600000");
    num(h, 109, 113, 42);
    num(h, 380, 385, "160326");
    num(h, 395, 400, seq);
    return h;
}

inline std::string detalhe(int seq, const Detalhe &d)
{
    std::string l(400, ' ');
    const std::string nosso = [&] {
        std::string s = std::to_string(d.nossoNumero);
        return std::string(11 - s.size(), '0') + s;
    }();
    const std::string dv = digitoNossoNumero("09", nosso);
    num(l, 1, 1, 1);
    num(l, 2, 3, 2);
    num(l, 4, 17, "11222333000181");
    num(l, 18, 20, 0);
    num(l, 21, 21, 0);
    num(l, 22, 24, "009");
    num(l, 25, 29, d.agencia);
    num(l, 30, 36, d.conta);
    txt(l, 37, 37, d.digitoConta);
    txt(l, 38, 62, "NF" + d.documento);
    num(l, 63, 70, 0);
    num(l, 71, 81, nosso);
    txt(l, 82, 82, dv);
    num(l, 83, 92, 0);
    num(l, 93, 104, 0);
    num(l, 106, 107, 0);
    num(l, 108, 108, 9);
    txt(l, 109, 110, d.ocorrencia);
    num(l, 111, 116, d.dataOcorrencia);
    txt(l, 117, 126, d.documento);
    txt(l, 127, 146, nosso + dv);
    num(l, 147, 152, d.vencimento);
    num(l, 153, 165, d.valor);
    num(l, 166, 168, d.pago ? 237 : 0);
    num(l, 169, 173, d.pago ? 1234 : 0);
    txt(l, 174, 175, "01");
    num(l, 176, 188, d.tarifa);
    num(l, 189, 201, 0);
    num(l, 202, 214, 0);
    num(l, 215, 227, 0);
    num(l, 228, 240, d.abatimento);
    num(l, 241, 253, d.desconto);
    num(l, 254, 266, d.pago);
    num(l, 267, 279, d.juros);
    num(l, 280, 292, 0);
    num(l, 296, 301, d.credito);
    num(l, 315, 318, 0);
    num(l, 319, 328, d.motivos);
    num(l, 395, 400, seq);
    return l;
}

inline std::string trailer(int seq, int titulos, int64_t total)
{
    std::string t(400, ' ');
    num(t, 1, 1, 9);
    num(t, 2, 2, 2);
    num(t, 3, 4, 1);
    num(t, 5, 7, 237);
    num(t, 18, 25, titulos);
    num(t, 26, 39, total);
    num(t, 40, 47, 42);
    num(t, 395, 400, seq);
    return t;
}

// The whole file: header, the details in order, trailer; CR LF after every line.
inline QByteArray arquivo(const std::vector<Detalhe> &detalhes, const std::string &banco = "237")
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

} // namespace retorno_bradesco
