#pragma once
// A small Interleaved 2 of 5 reader for the tests: finds a 44-digit symbol (start, 22 pairs,
// stop, quiet zones) on the rows of an image and gives back its digits, the way a scanner
// would read the printed bars. Independent of the drawing code: it only sees pixels.
#include <QImage>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QString>
#include <algorithm>

namespace leitor {

struct Corrida {
    bool preta;
    int inicio;
    int largura;
};

// Runs of dark and light pixels along row y of a grey picture.
inline QList<Corrida> corridas(const QImage &cinza, int y)
{
    QList<Corrida> c;
    const uchar *linha = cinza.constScanLine(y);
    for (int x = 0; x < cinza.width(); ++x) {
        const bool preta = linha[x] < 128;
        if (c.isEmpty() || c.last().preta != preta)
            c.append({preta, x, 1});
        else
            ++c.last().largura;
    }
    return c;
}

// Tries to read `pares` pairs of digits starting at the black run `i`; empty when it is not a
// symbol. `estreita` receives the mean narrow width in pixels.
inline QString lerEm(const QList<Corrida> &c, qsizetype i, int pares, double *estreita)
{
    const qsizetype n = 4 + pares * 10 + 3;
    if (i + n > c.size() || i == 0)
        return {};
    int menor = 1 << 30, maior = 0;
    for (qsizetype k = i; k < i + n; ++k) {
        menor = std::min(menor, c[k].largura);
        maior = std::max(maior, c[k].largura);
    }
    if (maior < 2 * menor)
        return {};
    const double limite = (menor + maior) / 2.0;
    auto larga = [&](qsizetype k) { return c[k].largura > limite; };
    // Quiet zones of ten narrow modules on both sides.
    if (c[i - 1].largura < 10 * menor)
        return {};
    if (i + n < c.size() && c[i + n].largura < 10 * menor)
        return {};
    for (int k = 0; k < 4; ++k)
        if (larga(i + k))
            return {};
    const qsizetype fim = i + 4 + pares * 10;
    if (!larga(fim) || larga(fim + 1) || larga(fim + 2))
        return {};

    static const char *padroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                      "10100", "01100", "00011", "10010", "01010"};
    auto digito = [&](const QByteArray &p) -> int {
        for (int d = 0; d < 10; ++d)
            if (p == padroes[d])
                return d;
        return -1;
    };
    QString saida;
    double soma = 0;
    int estreitas = 0;
    for (int par = 0; par < pares; ++par) {
        QByteArray barras, espacos;
        for (int k = 0; k < 5; ++k) {
            const qsizetype b = i + 4 + par * 10 + k * 2;
            barras += larga(b) ? '1' : '0';
            espacos += larga(b + 1) ? '1' : '0';
            for (qsizetype e : {b, b + 1})
                if (!larga(e)) {
                    soma += c[e].largura;
                    ++estreitas;
                }
        }
        const int d1 = digito(barras), d2 = digito(espacos);
        if (d1 < 0 || d2 < 0)
            return {};
        saida += QChar(u'0' + d1);
        saida += QChar(u'0' + d2);
    }
    if (estreita)
        *estreita = estreitas ? soma / estreitas : 0;
    return saida;
}

// Every symbol of `pares` pairs found on row `y` of a grey picture.
inline QStringList lerLinha(const QImage &cinza, int y, int pares = 22, double *estreita = nullptr)
{
    const QList<Corrida> c = corridas(cinza, y);
    QStringList lidos;
    for (qsizetype i = 1; i < c.size(); ++i)
        if (c[i].preta) {
            const QString s = lerEm(c, i, pares, estreita);
            if (!s.isEmpty())
                lidos << s;
        }
    return lidos;
}

// The symbol read on the most rows of the image, and how many rows read it.
inline QString lerImagem(const QImage &img, int *linhas = nullptr, double *estreita = nullptr)
{
    QMap<QString, int> contagem;
    double e = 0;
    const QImage cinza = img.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < cinza.height(); ++y)
        for (const QString &s : lerLinha(cinza, y, 22, &e))
            ++contagem[s];
    QString melhor;
    int vezes = 0;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > vezes) {
            melhor = it.key();
            vezes = it.value();
        }
    if (linhas)
        *linhas = vezes;
    if (estreita)
        *estreita = e;
    return melhor;
}

} // namespace leitor
