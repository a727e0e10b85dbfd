#pragma once
// The typefaces of the boleto page and their measures. Text is laid out from the font's own
// design widths, so the page description takes the same decisions (shrinking, eliding, aligning)
// whether it is drawn by a QPainter or written as PDF, at any resolution. The same data gives the
// PDF writer the glyphs to embed: `subconjunto` makes a TrueType font of only the glyphs used.
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <vector>

struct FonteBoleto {
    enum Familia { Sans, Mono };
    Familia familia = Sans;
    double pt = 8;
    bool negrito = false;

    // The face as Qt chooses it ("Arial" or "Courier New", or what the system substitutes).
    QFont qfont() const;
    bool operator==(const FonteBoleto &) const = default;
};

// Each character of a text as the page prints it: a surrogate pair is one character, and a tab or
// another control character from the host's data is a blank rather than a missing-glyph box.
template <class Funcao> void paraCadaCaractere(const QString &texto, Funcao funcao)
{
    const auto *s = reinterpret_cast<const char16_t *>(texto.utf16());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), s[++i]);
        if (c < 0x20 || c == 0x7F)
            c = ' ';
        funcao(c);
    }
}

class FaceTrueType {
public:
    // The face of a family and weight, loaded once per process. Raises ErroCobranca when the
    // system has no outline font to give for it.
    static const FaceTrueType &de(FonteBoleto::Familia familia, bool negrito);
    static const FaceTrueType &de(const FonteBoleto &f) { return de(f.familia, f.negrito); }

    // Glyph of a character (0, the missing-glyph box, when the face has none).
    quint16 glifo(char32_t c) const;
    // Advance of a glyph and vertical measures, as fractions of the font size.
    double avanco(quint16 glifo) const { return glifo < m_avancos.size() ? m_avancos[glifo] : m_avancos.back(); }
    int avancoMilesimos(quint16 glifo) const;
    double ascendente() const { return m_ascendente; }
    double descendente() const { return m_descendente; }
    double entrelinha() const { return m_entrelinha; }

    // The glyphs of a text and where each starts on its baseline, at a size in device pixels.
    struct Glifos {
        QList<quint32> indices;
        QList<QPointF> posicoes;
    };
    Glifos glifos(const QString &texto, double pixels) const;
    // The face for a QPainter, at a size in device pixels.
    QRawFont fonteQt(double pixels) const;

    // Width of a text in millimetres at `pt` points.
    double largura(const QString &texto, double pt) const;

    // PDF font descriptor values, in thousandths of the size.
    QString nomePostScript() const { return m_nomePostScript; }
    int caixaMilesimos(int i) const { return m_caixa[i]; }   // xMin, yMin, xMax, yMax
    int alturaMaiusculas() const { return m_alturaMaiusculas; }
    bool monoespacada() const { return m_mono; }

    // A TrueType font holding only `glifos` (old glyph numbers), in that order: glyph i of the
    // result is glifos[i]; glifos[0] must be 0. Glyphs that others are built of are appended.
    QByteArray subconjunto(std::vector<quint16> glifos) const;

private:
    FaceTrueType() = default;
    void carregar(const QFont &fonte);
    QByteArray glifoBruto(quint16 g) const;

    QByteArray m_head, m_hhea, m_maxp, m_hmtx, m_loca, m_glyf;
    std::vector<double> m_avancos;
    std::vector<quint16> m_avancosFonte;
    int m_unidades = 2048;
    bool m_locaLonga = false;
    int m_numGlifos = 0;
    double m_ascendente = 0.9, m_descendente = 0.2, m_entrelinha = 0;
    int m_caixa[4] = {0, 0, 1000, 1000};
    int m_alturaMaiusculas = 700;
    bool m_mono = false;
    QString m_nomePostScript;
    mutable std::vector<quint32> m_cmap;   // character + 1 → glyph + 1, filled as characters are met
    QRawFont m_fonte;
    mutable QRawFont m_fonteNoTamanho;
};
