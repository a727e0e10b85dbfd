// Speed of the collection engine alone, per bank layout:
//   - barcode + digitable line, titles per second;
//   - remittance building (header, one detail per title, trailer), records per second;
//   - return reading (split, whole-file check, titles filled), lines per second.
// Each measure runs 100,000 titles (or lines) five times and keeps the best run.
//
//   build/bin/motor_bench [titulos [codigo|remessa|retorno]]
//   build/bin/motor_bench arquivos PASTA [titulos]
// The second form writes the inputs of the whole-process measure (bench/cobranca_bench.sh):
// Bradesco titles for the cobranca program (titulos.json, titulos.jsonl) and a Bradesco return
// file of as many details (retorno.ret).
//
// A bank is one row of LAYOUTS: how to configure a collection for it and how to write a return
// file of n details for it.
#include "../tests/nucleo/BancoFicticio.h"
#include "boleto/CobBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <ctime>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using Relogio = std::chrono::steady_clock;

// A 400-column line of zeros with texts at 1-based positions.
QByteArray linha(char tipo, std::initializer_list<std::pair<int, QByteArray>> campos)
{
    // Each column starts as '0', so any position no field names reads as a zero digit. Column 1
    // then takes the record type, and each field is copied over its own span. The line keeps 400
    // bytes as long as every text ends by column 400. For example, the trailers' {2, 393 spaces}
    // covers columns 2 to 394, and {395, six digits} covers 395 to 400.
    QByteArray l(400, '0');
    l[0] = tipo;
    // replace() overwrites exactly texto.size() bytes starting at the 0-based offset. Fields are
    // written in list order, so a later field that overlaps an earlier one wins.
    for (const auto &[pos, texto] : campos) l.replace(pos - 1, texto.size(), texto);
    return l;
}

// Left-pads with zeros to the given width, so numero(42, 6) gives "000042". A number with more
// digits than the width is not cut, and it overwrites the columns after its field.
QByteArray numero(int64_t n, int largura)
{
    return QByteArray::number(qlonglong(n)).rightJustified(largura, '0');
}

// Builds a return file of one header, n details and one trailer. It is the input the retorno
// measure reads for the fictitious layout.
QByteArray retornoFicticio(int n)
{
    QByteArray r;
    // Every record is 400 columns plus "\r\n", so (n + 2) * 402 bytes is the whole file and one
    // reservation is enough.
    r.reserve(qsizetype(n + 2) * 402);
    // This header leaves columns 395 to 400 as zeros, unlike the bank layouts below, which write
    // "000001" there.
    r += linha('0', {{1, "02RETORNO01COBRANCA"}, {27, "00000000000001213141"}, {77, "999"}, {95, "100126"}}) + "\r\n";
    // Detail i carries i in its own numbers and 12345 + i in its amounts, so no two details are
    // equal. Its sequence at column 395 is i + 2, because the header is 1. With n = 3 the details
    // are 2, 3 and 4.
    for (int i = 0; i < n; ++i)
        r += linha('1', {{2, "01172"}, {7, "0000403005"}, {18, "009"}, {21, "SEU" + numero(i, 10) + QByteArray(12, ' ')},
                         {46, numero(i, 11)}, {58, "06"}, {60, "DOC" + numero(i, 7)}, {70, "120126"}, {76, "150126"},
                         {82, numero(12345 + i, 13)}, {108, numero(12345 + i, 13)}, {134, "130126"}, {395, numero(i + 2, 6)}}) +
             "\r\n";
    // The trailer's sequence is n + 2, one past the last detail. For n = 3 that is 5.
    r += linha('9', {{2, QByteArray(393, ' ')}, {395, numero(n + 2, 6)}}) + "\r\n";
    return r;
}

// Bradesco's return positions, as its manual prints them.
QByteArray retornoBradesco(int n)
{
    // Same frame as the fictitious file, with the header, detail count and trailer each ending in
    // "\r\n". gravarArquivos also uses this builder to write retorno.ret.
    QByteArray r;
    r.reserve(qsizetype(n + 2) * 402);
    r += linha('0', {{1, "02RETORNO01COBRANCA"}, {20, QByteArray(7, ' ')}, {27, "00000000000001213141"},
                     {47, QByteArray("BENEFICIARIO").leftJustified(30, ' ')}, {77, "237"},
                     {80, QByteArray("BRADESCO").leftJustified(15, ' ')}, {95, "100126"}, {101, QByteArray(8, ' ')},
                     {109, "00042"}, {395, "000001"}}) +
         "\r\n";
    // The agency 1172 and account 0403005 written in each detail match those of the cobranca
    // header in gravarArquivos.
    for (int i = 0; i < n; ++i)
        r += linha('1', {{2, "02"}, {4, "11222333000181"}, {26, "1172"}, {30, "0403005"}, {37, "0"},
                         {38, ("SEU" + numero(i, 10)).leftJustified(25, ' ')}, {71, numero(i, 11)}, {82, "5"},
                         {109, "06"}, {111, "120126"}, {117, ("DOC" + numero(i, 7)).leftJustified(10, ' ')},
                         {147, "150126"}, {153, numero(12345 + i, 13)}, {254, numero(12345 + i, 13)},
                         {296, "130126"}, {319, "0000000000"}, {395, numero(i + 2, 6)}}) +
             "\r\n";
    r += linha('9', {{2, QByteArray(393, ' ')}, {395, numero(n + 2, 6)}}) + "\r\n";
    return r;
}

// Banco do Brasil's return positions for a seven-digit convênio (details of type 7).
QByteArray retornoBrasil(int n)
{
    // Same shape as the other builders, but every detail's type is '7' rather than '1'.
    QByteArray r;
    r.reserve(qsizetype(n + 2) * 402);
    r += linha('0', {{1, "02RETORNO01COBRANCA"}, {20, QByteArray(7, ' ')}, {27, "1172"}, {31, "0"}, {32, "00403005"},
                     {40, "0"}, {47, QByteArray("BENEFICIARIO").leftJustified(30, ' ')}, {77, "001"},
                     {80, "BANCO DO BRASIL"}, {95, "100126"}, {101, "0000042"}, {150, "2345678"}, {395, "000001"}}) +
         "\r\n";
    // The convênio 2345678 appears at column 32 and again as the first seven digits of the
    // 17-digit number at column 64. It matches what the Banco do Brasil row of LAYOUTS sets.
    for (int i = 0; i < n; ++i)
        r += linha('7', {{2, "02"}, {4, "11222333000181"}, {18, "1172"}, {22, "0"}, {23, "00403005"}, {31, "0"},
                         {32, "2345678"}, {39, ("SEU" + numero(i, 10)).leftJustified(25, ' ')},
                         {64, "2345678" + numero(i, 10)}, {107, "17"}, {109, "06"}, {111, "120126"},
                         {117, ("DOC" + numero(i, 7)).leftJustified(10, ' ')}, {147, "150126"},
                         {153, numero(12345 + i, 13)}, {176, "130126"}, {254, numero(12345 + i, 13)},
                         {395, numero(i + 2, 6)}}) +
             "\r\n";
    r += linha('9', {{2, QByteArray(393, ' ')}, {395, numero(n + 2, 6)}}) + "\r\n";
    return r;
}

// Itaú's return positions, as its manual prints them.
QByteArray retornoItau(int n)
{
    // The header carries agency 1172, account 40300 and check digit 6, the same values the Itaú
    // row sets on the beneficiary.
    QByteArray r;
    r.reserve(qsizetype(n + 2) * 402);
    r += linha('0', {{1, "02RETORNO01COBRANCA"}, {27, "1172"}, {31, "00"}, {33, "40300"}, {38, "6"},
                     {39, QByteArray(8, ' ')}, {47, QByteArray("BENEFICIARIO").leftJustified(30, ' ')}, {77, "341"},
                     {80, QByteArray("BANCO ITAU SA").leftJustified(15, ' ')}, {95, "100126"}, {109, "00042"},
                     {114, "130126"}, {395, "000001"}}) +
         "\r\n";
    // Nosso número here is eight digits, numero(i, 8). The nine bytes at column 108 fill columns
    // 108 to 116 in one field.
    for (int i = 0; i < n; ++i)
        r += linha('1', {{2, "02"}, {4, "11222333000181"}, {18, "1172"}, {24, "40300"}, {29, "6"},
                         {38, ("SEU" + numero(i, 10)).leftJustified(25, ' ')}, {63, numero(i, 8)}, {83, "109"},
                         {108, "I06120126"}, {117, ("DOC" + numero(i, 7)).leftJustified(10, ' ')},
                         {147, "150126"}, {153, numero(12345 + i, 13)}, {166, "2371234001"},
                         {254, numero(12345 + i, 13)}, {296, "130126"},
                         {325, QByteArray("PAGADOR").leftJustified(30, ' ')}, {378, QByteArray(8, ' ')},
                         {393, "B1"}, {395, numero(i + 2, 6)}}) +
             "\r\n";
    r += linha('9', {{2, QByteArray(393, ' ')}, {395, numero(n + 2, 6)}}) + "\r\n";
    return r;
}

// Santander's return positions, as its manual prints them.
QByteArray retornoSantander(int n)
{
    // This header carries no agency or account, only the name, bank code and date.
    QByteArray r;
    r.reserve(qsizetype(n + 2) * 402);
    r += linha('0', {{1, "02RETORNO01COBRANCA"}, {47, QByteArray("BENEFICIARIO").leftJustified(30, ' ')},
                     {77, "033"}, {80, QByteArray("SANTANDER").leftJustified(15, ' ')}, {95, "100126"},
                     {395, "000001"}}) +
         "\r\n";
    // Nosso número at column 63 has seven digits in this layout.
    for (int i = 0; i < n; ++i)
        r += linha('1', {{2, "02"}, {4, "11222333000181"}, {18, "1172"}, {22, "00040300"},
                         {38, ("SEU" + numero(i, 10)).leftJustified(25, ' ')}, {63, numero(i, 7)}, {108, "5"},
                         {109, "06"}, {111, "120126"}, {117, ("DOC" + numero(i, 7)).leftJustified(10, ' ')},
                         {147, "150126"}, {153, numero(12345 + i, 13)}, {254, numero(12345 + i, 13)},
                         {296, "130126"}, {384, "50"}, {395, numero(i + 2, 6)}}) +
             "\r\n";
    r += linha('9', {{2, QByteArray(393, ' ')}, {395, numero(n + 2, 6)}}) + "\r\n";
    return r;
}

// Safra's return positions, as its manual prints them.
QByteArray retornoSafra(int n)
{
    // Agency and account are written as 1172 and 00403005 at columns 18 and 23 of each detail.
    QByteArray r;
    r.reserve(qsizetype(n + 2) * 402);
    r += linha('0', {{1, "02RETORNO01COBRANCA"}, {20, QByteArray(7, ' ')}, {27, "00000001213141"},
                     {41, QByteArray(6, ' ')}, {47, QByteArray("BENEFICIARIO").leftJustified(30, ' ')}, {77, "422"},
                     {80, QByteArray("BANCO SAFRA").leftJustified(15, ' ')}, {95, "100126"}, {392, "042"}, {395, "000001"}}) +
         "\r\n";
    for (int i = 0; i < n; ++i)
        r += linha('1', {{2, "02"}, {4, "11222333000181"}, {18, "1172"}, {22, "0"}, {23, "00403005"}, {31, "0"},
                         {38, ("SEU" + numero(i, 10)).leftJustified(25, ' ')}, {63, numero(i, 9)}, {108, "1"},
                         {109, "06"}, {111, "120126"}, {117, ("DOC" + numero(i, 7)).leftJustified(10, ' ')},
                         {147, "150126"}, {153, numero(12345 + i, 13)}, {254, numero(12345 + i, 13)},
                         {296, "130126"}, {395, numero(i + 2, 6)}}) +
             "\r\n";
    r += linha('9', {{2, QByteArray(393, ' ')}, {395, numero(n + 2, 6)}}) + "\r\n";
    return r;
}

// HSBC's registered-collection (CSB) return positions, as its manual prints them.
QByteArray retornoHSBC(int n)
{
    // The agency 1172 and account 40300 written here match those set by the HSBC row of LAYOUTS.
    // The code at column 109, 00001213141, ends with its CodigoCedente.
    QByteArray r;
    r.reserve(qsizetype(n + 2) * 402);
    r += linha('0', {{1, "02RETORNO01COBRANCA"}, {20, QByteArray(7, ' ')}, {28, "1172"}, {38, "40300"},
                     {47, QByteArray("BENEFICIARIO").leftJustified(30, ' ')}, {77, "399"},
                     {80, QByteArray("HSBC").leftJustified(15, ' ')}, {95, "100126"}, {109, "00001213141"},
                     {120, "130126"}, {389, "00042"}, {395, "000001"}}) +
         "\r\n";
    // Details start with "14" at column 2, where the other layouts write "02".
    for (int i = 0; i < n; ++i)
        r += linha('1', {{2, "14"}, {4, "11222333000181"}, {38, ("SEU" + numero(i, 10)).leftJustified(25, ' ')},
                         {108, "1"}, {109, "06"}, {111, "120126"}, {117, ("DOC" + numero(i, 7)).leftJustified(10, ' ')},
                         {127, numero(i, 11)}, {147, "150126"}, {153, numero(12345 + i, 13)},
                         {254, numero(12345 + i, 13)}, {395, numero(i + 2, 6)}}) +
             "\r\n";
    r += linha('9', {{2, QByteArray(393, ' ')}, {395, numero(n + 2, 6)}}) + "\r\n";
    return r;
}

// Sicoob's return positions, as its manual prints them.
QByteArray retornoSicoob(int n)
{
    // The Sicoob header and details follow the same frame as the others.
    QByteArray r;
    r.reserve(qsizetype(n + 2) * 402);
    // The literal is split after the hex escape so that the A is not read as part of the escape.
    r += linha('0', {{1, "02RETORNO01COBRAN\xC7" "A"}, {20, QByteArray(7, ' ')}, {27, "11720"}, {32, "001213141"},
                     {41, QByteArray(6, ' ')}, {47, QByteArray("BENEFICIARIO").leftJustified(30, ' ')},
                     {77, QByteArray("756BANCOOBCED").leftJustified(18, ' ')}, {95, "100126"}, {101, "0000042"},
                     {108, QByteArray(287, ' ')}, {395, "000001"}}) +
         "\r\n";
    // The agency at column 18 is five digits, 11720, rather than four.
    for (int i = 0; i < n; ++i)
        r += linha('1', {{2, "02"}, {4, "11222333000181"}, {18, "11720"}, {23, "004030050"},
                         {38, ("SEU" + numero(i, 10)).leftJustified(25, ' ')}, {63, numero(i, 11)}, {86, "001"},
                         {109, "06"}, {111, "120126"}, {117, ("DOC" + numero(i, 7)).leftJustified(10, ' ')},
                         {147, "150126"}, {153, numero(12345 + i, 13)}, {176, "130126"}, {254, numero(12345 + i, 13)},
                         {395, numero(i + 2, 6)}}) +
             "\r\n";
    r += linha('9', {{2, QByteArray(393, ' ')}, {395, numero(n + 2, 6)}}) + "\r\n";
    return r;
}

// CECRED's return positions, as its manual prints them.
QByteArray retornoCecred(int n)
{
    // Beneficiary codes sit at columns 27 and 32 of the header.
    QByteArray r;
    r.reserve(qsizetype(n + 2) * 402);
    r += linha('0', {{1, "02RETORNO01COBRANCA"}, {20, QByteArray(7, ' ')}, {27, "11720"}, {32, "004030050"},
                     {47, QByteArray("BENEFICIARIO").leftJustified(30, ' ')},
                     {77, QByteArray("085CECRED").leftJustified(18, ' ')}, {95, "100126"}, {395, "000001"}}) +
         "\r\n";
    // Details are type '7' and fill no inscrição or agency columns; the account is the prefix of
    // the number at column 64.
    for (int i = 0; i < n; ++i)
        r += linha('7', {{39, ("SEU" + numero(i, 10)).leftJustified(25, ' ')}, {64, "04030050" + numero(i, 9)},
                         {107, "09"}, {109, "06"}, {111, "120126"}, {117, ("DOC" + numero(i, 7)).leftJustified(10, ' ')},
                         {147, "150126"}, {153, numero(12345 + i, 13)}, {176, "130126"}, {306, numero(12345 + i, 13)},
                         {395, numero(i + 2, 6)}}) +
             "\r\n";
    r += linha('9', {{2, QByteArray(393, ' ')}, {395, numero(n + 2, 6)}}) + "\r\n";
    return r;
}

// Caixa's return positions, as its manual prints them.
QByteArray retornoCaixa(int n)
{
    // The header code 1172121314 is agency 1172 followed by the six-digit beneficiary code that
    // the Caixa row sets.
    QByteArray r;
    r.reserve(qsizetype(n + 2) * 402);
    r += linha('0', {{1, "02RETORNO01COBRANCA"}, {20, QByteArray(7, ' ')}, {27, "1172121314"},
                     {37, QByteArray(10, ' ')}, {47, QByteArray("BENEFICIARIO").leftJustified(30, ' ')},
                     {77, "104"}, {80, QByteArray("C ECON FEDERAL").leftJustified(15, ' ')}, {95, "100126"},
                     {101, QByteArray(289, ' ')}, {390, "00042"}, {395, "000001"}}) +
         "\r\n";
    // The number at column 59 is i + 1 over 15 digits, and column 109 holds "21" where the other
    // layouts hold "06".
    for (int i = 0; i < n; ++i)
        r += linha('1', {{2, "02"}, {4, "11222333000181"}, {18, "1172121314"}, {28, QByteArray(29, ' ')},
                         {57, "14"}, {59, numero(i + 1, 15)}, {74, QByteArray(6, ' ')}, {80, "00"},
                         {82, QByteArray(25, ' ')}, {107, "01"}, {109, "21"}, {111, "120126"},
                         {117, ("DOC" + numero(i, 7)).leftJustified(10, ' ')}, {127, QByteArray(20, ' ')},
                         {147, "150126"}, {153, numero(12345 + i, 13)}, {166, "10401172"}, {174, "01"},
                         {254, numero(12345 + i, 13)}, {293, " 130126"}, {300, QByteArray(95, ' ')},
                         {395, numero(i + 2, 6)}}) +
             "\r\n";
    r += linha('9', {{2, QByteArray(393, ' ')}, {395, numero(n + 2, 6)}}) + "\r\n";
    return r;
}

// One bank as the measures see it. medirLayout calls configurar before any title is made and calls
// retorno once per layout.
struct LayoutMedido {
    const char *nome;
    // Sets the bank type and beneficiary on a fresh TCobBoleto.
    std::function<void(TCobBoleto &)> configurar;
    // Builds a return file with n details for this bank.
    std::function<QByteArray(int)> retorno;
    // A title made for every layout, shaped for this bank (its carteira, its nosso número).
    std::function<void(TCobTitulo &, int)> ajustarTitulo = {};
};

// main measures these rows in this order. Rows without a fourth member leave ajustarTitulo empty,
// and medirLayout checks for that before calling it.
const LayoutMedido LAYOUTS[] = {
    {"Ficticio (999)", [](TCobBoleto &cob) { ficticio::configurar(cob); }, &retornoFicticio},
    {"Bradesco (237)",
     [](TCobBoleto &cob) {
         cob.Banco().setTipoCobranca(cobBradesco);
         ficticio::preencherBeneficiario(cob.Cedente());
     },
     &retornoBradesco},
    {"Banco do Brasil (001)",
     [](TCobBoleto &cob) {
         cob.Banco().setTipoCobranca(cobBancoDoBrasil);
         ficticio::preencherBeneficiario(cob.Cedente());
         // 2345678 is the convênio that retornoBrasil writes into its header and into each
         // detail's number.
         cob.Cedente().Convenio = QStringLiteral("2345678");
         cob.Cedente().Modalidade = QStringLiteral("019");
     },
     &retornoBrasil},
    {"Itaú (341)",
     [](TCobBoleto &cob) {
         cob.Banco().setTipoCobranca(cobItau);
         TCobCedente &c = cob.Cedente();
         c.TipoInscricao = pJuridica;
         c.setCNPJCPF(QStringLiteral("11222333000181"));
         c.Nome = QStringLiteral("Beneficiário Ação Ltda");
         c.setAgencia(QStringLiteral("1172"));
         c.setConta(QStringLiteral("40300"));
         c.ContaDigito = QStringLiteral("6");
     },
     &retornoItau},
    {"Santander (033)",
     [](TCobBoleto &cob) {
         cob.Banco().setTipoCobranca(cobSantander);
         ficticio::preencherBeneficiario(cob.Cedente());
         // Santander needs a transmission code on the beneficiary.
         cob.Cedente().CodigoTransmissao = QStringLiteral("11720121314100403005");
         cob.Cedente().Modalidade = QStringLiteral("101");
     },
     &retornoSantander},
    {"Safra (422)",
     [](TCobBoleto &cob) {
         cob.Banco().setTipoCobranca(cobBancoSafra);
         ficticio::preencherBeneficiario(cob.Cedente());
     },
     &retornoSafra},
    {"HSBC CSB (399)",
     [](TCobBoleto &cob) {
         cob.Banco().setTipoCobranca(cobHSBC);
         // HSBC accounts have five digits and a two-digit check.
         TCobCedente &c = cob.Cedente();
         c.TipoInscricao = pJuridica;
         c.setCNPJCPF(QStringLiteral("11222333000181"));
         c.Nome = QStringLiteral("Beneficiário Ação Ltda");
         // This code is the tail of 00001213141, which retornoHSBC writes at header column 109.
         c.CodigoCedente = QStringLiteral("1213141");
         c.Convenio = QStringLiteral("12345");
         c.setAgencia(QStringLiteral("1172"));
         c.setConta(QStringLiteral("40300"));
         c.ContaDigito = QStringLiteral("50");
     },
     &retornoHSBC,
     [](TCobTitulo &t, int n) {
         t.setCarteira(QStringLiteral("CSB"));
         // n % 100000 keeps nosso número within five digits. Title 123456 gets 23456, so with more
         // than 100,000 titles the numbers repeat.
         t.setNossoNumero(QString::number(n % 100000));
     }},
    {"Sicoob (756)",
     [](TCobBoleto &cob) {
         cob.Banco().setTipoCobranca(cobBancoob);
         ficticio::preencherBeneficiario(cob.Cedente());
         // Sicoob titles also get carteira 1 from this row's ajustarTitulo.
         cob.Cedente().Modalidade = QStringLiteral("01");
     },
     &retornoSicoob, [](TCobTitulo &t, int) { t.setCarteira(QStringLiteral("1")); }},
    {"CECRED (085)",
     [](TCobBoleto &cob) {
         cob.Banco().setTipoCobranca(cobBancoCECRED);
         ficticio::preencherBeneficiario(cob.Cedente());
         // CECRED's convênio is set on top of the shared fictitious beneficiary.
         cob.Cedente().Convenio = QStringLiteral("101002");
     },
     &retornoCecred},
    {"Caixa (104)",
     [](TCobBoleto &cob) {
         cob.Banco().setTipoCobranca(cobCaixaEconomica);
         ficticio::preencherBeneficiario(cob.Cedente());
         // Caixa's return header holds a six-digit beneficiary code.
         cob.Cedente().CodigoCedente = QStringLiteral("121314");
         // Both fields take the same six digits, which retornoCaixa writes after agency 1172 at
         // header column 27 and detail column 18.
         cob.Cedente().Convenio = QStringLiteral("121314");
     },
     &retornoCaixa,
     [](TCobTitulo &t, int) { t.setCarteira(QStringLiteral("RG")); }},
};

// CPU time of this process: on a shared machine the wall clock also counts other programs.
double segundosCpu()
{
    timespec ts{};
    // This clock counts CPU time of every thread in this process, and not sleeping or waiting.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Both fields start huge so that the first run's figures replace them through std::min.
struct Tempo {
    double cpu = 1e30;
    double parede = 1e30;
};

// Best of five runs, in seconds of CPU and of wall clock.
Tempo melhorDe(const std::function<void()> &medir, const std::function<void()> &preparar = {}, int vezes = 5)
{
    // With vezes 0, both figures stay at 1e30.
    Tempo melhor;
    for (int i = 0; i < vezes; ++i) {
        // preparar runs before either clock is read, so its cost is left out of the figures.
        if (preparar) preparar();
        const auto inicio = Relogio::now();
        const double cpu = segundosCpu();
        medir();
        // The CPU minimum and the wall minimum are kept apart, so they may come from different
        // runs.
        melhor.cpu = std::min(melhor.cpu, segundosCpu() - cpu);
        melhor.parede = std::min(melhor.parede, std::chrono::duration<double>(Relogio::now() - inicio).count());
    }
    return melhor;
}

// Prints one table row whose throughput is quantidade per CPU second. The widths 21, 36 and 7
// match the header main prints.
void relatar(const char *layout, const char *medida, int quantidade, const char *unidade, Tempo t)
{
    // Padded by characters, not bytes, so accented captions stay in their columns.
    const auto coluna = [](const char *texto, int largura) {
        // leftJustified pads with spaces and does not truncate, so a longer caption pushes the
        // later columns right.
        return QString::fromUtf8(texto).leftJustified(largura).toUtf8();
    };
    std::printf("%s %s %8d %s %8.1f ms %8.1f ms %10.0f %s/s\n", coluna(layout, 21).constData(),
                coluna(medida, 36).constData(), quantidade, coluna(unidade, 7).constData(), t.cpu * 1000.0,
                t.parede * 1000.0, quantidade / t.cpu, unidade);
}

// Builds n titles once and then runs the measures that so allows, in order: codigo, then remessa,
// then retorno. Retorno comes last because it clears and refills the same title list.
void medirLayout(const LayoutMedido &l, int n, const QByteArray &so)
{
    TCobBoleto cob;
    // A fixed date, so every layout and run compute against the same day.
    cob.Agora = DataHora::deData(2026, 1, 20);
    // Configured before the titles are made, since ficticio::novoTitulo takes the configured
    // boleto.
    l.configurar(cob);
    cob.ListadeBoletos().reserve(n);
    for (int i = 0; i < n; ++i) {
        // Titles are numbered from 1, and ajustarTitulo receives the same number.
        TCobTitulo &t = ficticio::novoTitulo(cob, i + 1);
        if (l.ajustarTitulo) l.ajustarTitulo(t, i + 1);
    }

    TCobBanco &banco = cob.Banco();
    // Both start at 1, so the check at the end fires only for a part that ran and added nothing.
    // With so = "retorno" both stay 1 and nothing is printed.
    qsizetype soma = 1, bytes = 1;
    if (so.isEmpty() || so == "codigo") {
    // soma adds up over all five runs, and only whether it stays zero is used.
    soma = 0;
    const Tempo tCodigo = melhorDe([&] {
        for (const auto &t : cob.ListadeBoletos()) {
            const QString cb = banco.MontarCodigoBarras(*t);
            soma += banco.MontarLinhaDigitavel(cb, *t).size();
        }
    });
    relatar(l.nome, "código de barras + linha digitável", n, "títulos", tCodigo);
    }

    if (so.isEmpty() || so == "remessa") {
    // Records actually written: some banks add a fine, message or guarantor record per title.
    const qsizetype registros = cob.MontarRemessa(1).size() / 402;
    bytes = 0;
    // Each run builds a remittance with number 1, and its size adds to bytes.
    const Tempo tRemessa = melhorDe([&] { bytes += cob.MontarRemessa(1).size(); });
    relatar(l.nome, "remessa (registros montados)", int(registros), "reg", tRemessa);
    }

    if (so.isEmpty() || so == "retorno") {
    // The file is built once, outside the timed part, and the same bytes are read in every run.
    const QByteArray arquivo = l.retorno(n);
    int lidos = 0;
    // The titles of the previous run are released outside the measure.
    const Tempo tRetorno = melhorDe(
        [&] {
            // preparar clears the list before this call, so the list holds only the titles of this
            // run's file.
            cob.LerRetorno(arquivo, QStringLiteral("bench.ret"));
            // Holds the count from the last run, which is compared with n below.
            lidos = cob.ListadeBoletos().Count();
        },
        [&] { cob.ListadeBoletos().Clear(); });
    if (lidos != n) std::printf("  atenção: %d títulos lidos de %d\n", lidos, n);
    // n + 2 counts the header and trailer together with the details.
    relatar(l.nome, "retorno (linhas lidas)", n + 2, "linhas", tRetorno);
    }
    if (soma == 0 || bytes == 0) std::printf("  (nada medido)\n");
}

// One Bradesco title of the cobranca program's input, as ficticio::novoTitulo fills it.
QByteArray tituloJson(int n)
{
    // Nosso número, document number and seu número all come from n. The value is (12345 + n) / 100
    // to two places, so title 1 is worth 123.46.
    const QByteArray i = QByteArray::number(n);
    return R"({"Carteira":"9","NossoNumero":")" + i + R"(","NumeroDocumento":"DOC)" + i + R"(","SeuNumero":")" + i +
           R"(","Vencimento":"15/01/2026","DataDocumento":"01/12/2025","ValorDocumento":)" +
           QByteArray::number(double(12345 + n) / 100.0, 'f', 2) +
           R"(,"ValorMoraJuros":0.12,"Sacado":{"Pessoa":"pFisica","CNPJCPF":"529.982.247-25",)"
           R"("NomeSacado":"José da Conceição","Logradouro":"Rua São João","Numero":"100","CEP":"01001-000"}})";
}

// Writes titulos.json, titulos.jsonl and retorno.ret into pasta, each describing n titles. It
// returns 1 at the first file it cannot write in full; files already written stay.
int gravarArquivos(const QString &pasta, int n)
{
    QDir().mkpath(pasta);
    // The header is left without its closing brace. The .json file continues it with a Titulos
    // array, and the .jsonl file closes it at once as its first line.
    const QByteArray cabecalho =
        R"({"Banco":237,"Agora":"20/01/2026","NumeroRemessa":1,"Cedente":{"TipoInscricao":"pJuridica",)"
        R"("CNPJCPF":"11222333000181","Nome":"Beneficiário Ação Ltda","CodigoCedente":"1213141",)"
        R"("Agencia":"1172","AgenciaDigito":"0","Conta":"403005","ContaDigito":"0"})";
    QByteArray json = cabecalho + R"(,"Titulos":[)";
    QByteArray jsonl = cabecalho + "}\n";
    for (int i = 1; i <= n; ++i) {
        const QByteArray t = tituloJson(i);
        // A comma goes before every title except the first, so with n = 2 the array reads [T1,T2].
        if (i > 1) json += ',';
        json += t;
        jsonl += t + '\n';
    }
    // "]}" closes the array and then the header object left open above.
    json += "]}\n";
    const std::pair<const char *, QByteArray> arquivos[] = {
        {"titulos.json", json}, {"titulos.jsonl", jsonl}, {"retorno.ret", retornoBradesco(n)}};
    for (const auto &[nome, conteudo] : arquivos) {
        QFile f(QDir(pasta).filePath(QString::fromLatin1(nome)));
        // A short write counts as a failure, just like a failed open.
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size()) {
            std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The "arquivos" form needs a folder. Its count comes from argv[3], where text that is not a
    // number gives 0 and std::max turns it into 1.
    if (argc > 2 && qstrcmp(argv[1], "arquivos") == 0)
        return gravarArquivos(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::max(1, QByteArray(argv[3]).toInt()) : 100000);
    // The same rule as above: "abc" measures 1 title, and no argument measures 100,000.
    const int n = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 100000;
    // An optional second argument measures one thing only: codigo, remessa or retorno.
    const QByteArray so = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    // Column widths match those relatar uses, so the rows line up under this header.
    std::printf("%-21s %-36s %8s %-7s %11s %12s %15s\n", "layout", "medida", "qtde", "", "CPU", "relógio",
                "vazão (CPU)");
    for (const LayoutMedido &l : LAYOUTS) {
        // A layout that throws is reported on one line, and the loop goes on with the next row.
        try {
            medirLayout(l, n, so);
        } catch (const std::exception &e) {
            std::printf("%-21s falhou: %s\n", l.nome, e.what());
        }
    }
    // Returns 0 even when a layout failed; failures are visible only in the printed lines.
    return 0;
}
