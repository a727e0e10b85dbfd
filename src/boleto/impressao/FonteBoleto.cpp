/*
 * Reads the needed tables of a system TrueType font through QRawFont and measures text from the
 * font's own advances, so on-screen and PDF layout agree. FaceTrueType::de loads each family and
 * weight once and keeps it until the application object ends. glifo fills a lazy
 * character-to-glyph cache that later measuring and subsetting reuse. subconjunto rebuilds a
 * minimal TrueType file from the loaded tables, dropping hinting and renumbering glyphs, so that
 * the PDF writer can embed only the glyphs a document uses.
 */
#include "boleto/impressao/FonteBoleto.h"

#include "boleto/ErroCobranca.h"

#include <QCoreApplication>
#include <QRawFont>
#include <memory>
#include <algorithm>
#include <array>
#include <cmath>

QFont FonteBoleto::qfont() const
{
    QFont f(familia == Mono ? QStringLiteral("Courier New") : QStringLiteral("Arial"));
    f.setStyleHint(familia == Mono ? QFont::TypeWriter : QFont::SansSerif);
    f.setPointSizeF(pt);
    f.setBold(negrito);
    // No ligatures: "fi" must stay two letters for whoever searches or copies the text.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

namespace {

// Big-endian read that gives 0 when it would run past the end, so a short or damaged table yields
// zeros instead of reading out of bounds.
quint16 u16(const QByteArray &b, qsizetype i)
{
    if (i < 0 || i + 2 > b.size())
        return 0;
    return quint16((uchar(b[i]) << 8) | uchar(b[i + 1]));
}

qint16 s16(const QByteArray &b, qsizetype i) { return qint16(u16(b, i)); }

quint32 u32(const QByteArray &b, qsizetype i)
{
    return (quint32(u16(b, i)) << 16) | u16(b, i + 2);
}

void por16(QByteArray &b, qsizetype i, quint16 v)
{
    if (i >= 0 && i + 2 <= b.size()) {
        b[i] = char(v >> 8);
        b[i + 1] = char(v);
    }
}

void mais16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v));
}

void mais32(QByteArray &b, quint32 v)
{
    mais16(b, quint16(v >> 16));
    mais16(b, quint16(v));
}

// Sums the data as big-endian 32-bit words, padding the last word with zeros; a 5-byte table is
// two words, the second being byte 4 shifted left by 24.
quint32 somaTabela(const QByteArray &t)
{
    quint32 soma = 0;
    const qsizetype n = (t.size() + 3) / 4;
    for (qsizetype i = 0; i < n; ++i) {
        quint32 v = 0;
        for (int k = 0; k < 4; ++k) {
            const qsizetype j = i * 4 + k;
            v = (v << 8) | (j < t.size() ? uchar(t[j]) : 0);
        }
        soma += v;
    }
    return soma;
}

// The PostScript name (name 6) of a 'name' table, when it has one in a readable encoding.
QString nomeNaTabela(const QByteArray &nome)
{
    // Name records are 12 bytes each and start at byte 6; `inicio` is where their strings begin.
    // Platforms 0 and 3 hold UTF-16BE, and any other platform is read as Latin-1.
    const int quantos = u16(nome, 2), inicio = u16(nome, 4);
    for (int i = 0; i < quantos; ++i) {
        const qsizetype r = 6 + qsizetype(i) * 12;
        const int plataforma = u16(nome, r), id = u16(nome, r + 6), tamanho = u16(nome, r + 8), pos = u16(nome, r + 10);
        if (id != 6 || inicio + pos + tamanho > nome.size())
            continue;
        const QByteArray bruto = nome.mid(inicio + pos, tamanho);
        QString s;
        if (plataforma == 3 || plataforma == 0) {
            for (qsizetype k = 0; k + 1 < bruto.size(); k += 2)
                s += QChar(u16(bruto, k));
        } else {
            s = QString::fromLatin1(bruto);
        }
        // Only what a PDF name may hold without escapes.
        QString limpo;
        for (QChar c : s)
            if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("()<>[]{}/%#").contains(c))
                limpo += c;
        if (!limpo.isEmpty())
            return limpo;
    }
    return {};
}

// Calls `f` with the position of each part of a composite glyph (its flags; the part's glyph
// number follows them) and returns where the parts end.
template <class F> qsizetype componentes(const QByteArray &g, F f)
{
    // Parts start after the 10-byte glyph header. Flag 0x1 makes the two offsets 2 bytes each
    // rather than 1, and 0x8, 0x40 or 0x80 add a 2, 4 or 8-byte transform. For example, flags
    // 0x0021|0x8 at p=10 move p to 20, and bit 0x20 says another part follows.
    qsizetype p = 10;
    for (;;) {
        if (p + 4 > g.size())
            return g.size();
        const quint16 marcas = u16(g, p);
        f(p);
        p += 4 + ((marcas & 0x1) ? 4 : 2);
        if (marcas & 0x8)
            p += 2;
        else if (marcas & 0x40)
            p += 4;
        else if (marcas & 0x80)
            p += 8;
        if (!(marcas & 0x20))
            return p;
    }
}

// A glyph without its hinting program: a page is shown and printed at resolutions where the
// outlines alone are right, and the programs are most of a font's bytes.
QByteArray semInstrucoes(QByteArray g)
{
    if (g.size() < 12)
        return g;
    // For a simple glyph the instruction length follows one 2-byte end point per contour; with 2
    // contours it sits at offset 14. Its bytes are cut and the length is set to 0.
    const int contornos = s16(g, 0);
    if (contornos >= 0) {
        const qsizetype pos = 10 + 2 * qsizetype(contornos);
        const quint16 tamanho = u16(g, pos);
        if (pos + 2 + tamanho > g.size())
            return g;
        g.remove(pos + 2, tamanho);
        por16(g, pos, 0);
        return g;
    }
    const qsizetype p = componentes(g, [&g](qsizetype pos) {
        // The composite's own program goes too.
        por16(g, pos, quint16(u16(g, pos) & ~0x100));
    });
    // Cuts whatever followed the last part (the composite's program), whose flag bit was just
    // cleared.
    if (p <= g.size())
        g.truncate(p);
    return g;
}

} // namespace

namespace {
std::array<std::unique_ptr<FaceTrueType>, 4> &faces()
{
    // Slots are Sans, Sans bold, Mono, Mono bold, in that order, matching the index built in `de`.
    static std::array<std::unique_ptr<FaceTrueType>, 4> todas;
    return todas;
}
} // namespace

const FaceTrueType &FaceTrueType::de(FonteBoleto::Familia familia, bool negrito)
{
    std::unique_ptr<FaceTrueType> &f = faces()[(familia == FonteBoleto::Mono ? 2 : 0) + (negrito ? 1 : 0)];
    if (!f) {
        // Qt's fonts go with the application object: the faces are let go before it ends.
        if (std::all_of(faces().begin(), faces().end(), [](const auto &p) { return !p; }))
            qAddPostRoutine([] {
                for (auto &p : faces())
                    p.reset();
            });
        std::unique_ptr<FaceTrueType> nova(new FaceTrueType);
        FonteBoleto fb;
        fb.familia = familia;
        fb.negrito = negrito;
        nova->carregar(fb.qfont());
        nova->m_mono = familia == FonteBoleto::Mono;
        f = std::move(nova);
    }
    return *f;
}

void FaceTrueType::carregar(const QFont &fonte)
{
    QRawFont &raw = m_fonte;
    raw = QRawFont::fromFont(fonte);
    if (raw.isValid()) {
        m_head = raw.fontTable("head");
        m_hhea = raw.fontTable("hhea");
        m_maxp = raw.fontTable("maxp");
        m_hmtx = raw.fontTable("hmtx");
        m_loca = raw.fontTable("loca");
        m_glyf = raw.fontTable("glyf");
    }
    // Outlines in TrueType form are what the PDF embeds; a system without them cannot make the page.
    if (!raw.isValid() || m_head.size() < 54 || m_hhea.size() < 36 || m_maxp.size() < 6 || m_glyf.isEmpty() ||
        m_loca.isEmpty() || m_hmtx.isEmpty())
        throw ErroCobranca(QStringLiteral("Fonte \"%1\" do boleto não encontrada no sistema (instale fonts-liberation)")
                               .arg(fonte.family()));
    // Units per em, kept at least 16 so that divisions by it stay finite.
    m_unidades = std::max<int>(16, u16(m_head, 18));
    m_locaLonga = s16(m_head, 50) != 0;
    m_numGlifos = u16(m_maxp, 4);
    // Only the first `metricas` glyphs have their own advance; later ones reuse the last. With 3
    // long metrics, glyph 5 reads the advance at byte 8.
    const int metricas = std::max<int>(1, std::min<int>(u16(m_hhea, 34), int(m_hmtx.size() / 4)));
    m_avancosFonte.resize(std::max(1, m_numGlifos));
    m_avancos.resize(m_avancosFonte.size());
    for (size_t g = 0; g < m_avancosFonte.size(); ++g) {
        m_avancosFonte[g] = u16(m_hmtx, qsizetype(std::min<size_t>(g, metricas - 1)) * 4);
        m_avancos[g] = double(m_avancosFonte[g]) / m_unidades;
    }
    const auto milesimos = [this](int v) { return int(std::lround(v * 1000.0 / m_unidades)); };
    m_caixa[0] = milesimos(s16(m_head, 36));
    m_caixa[1] = milesimos(s16(m_head, 38));
    m_caixa[2] = milesimos(s16(m_head, 40));
    m_caixa[3] = milesimos(s16(m_head, 42));

    // Vertical measures as Qt gives them, so that text sits where a QPainter would put it.
    QRawFont grande = raw;
    // Measuring at 1000 pixels turns Qt's metrics into fractions of the size with three digits
    // kept.
    grande.setPixelSize(1000);
    m_ascendente = grande.ascent() / 1000.0;
    m_descendente = grande.descent() / 1000.0;
    m_entrelinha = grande.leading() / 1000.0;
    m_alturaMaiusculas = int(std::lround(grande.capHeight()));
    if (m_alturaMaiusculas <= 0)
        m_alturaMaiusculas = int(std::lround(m_ascendente * 1000));

    m_nomePostScript = nomeNaTabela(raw.fontTable("name"));
    if (m_nomePostScript.isEmpty())
        m_nomePostScript = raw.familyName().remove(QLatin1Char(' ')) + (fonte.bold() ? QStringLiteral("-Bold") : QString());
    // One slot per BMP character, 0 meaning not looked up yet.
    m_cmap.assign(0x10000, 0);
}

quint16 FaceTrueType::glifo(char32_t c) const
{
    // The cache stores glyph + 1, so a cached missing glyph (1) is told apart from an unasked one
    // (0).
    if (c < 0x10000 && m_cmap[c])
        return quint16(m_cmap[c] - 1);
    QChar par[2];
    int n = 1;
    if (c >= 0x10000) {
        par[0] = QChar::highSurrogate(c);
        par[1] = QChar::lowSurrogate(c);
        n = 2;
    } else {
        par[0] = QChar(char16_t(c));
    }
    quint32 g[2] = {0, 0};
    int quantos = 2;
    // A failed lookup, or an index the face does not have, becomes glyph 0. Characters above
    // U+FFFF are looked up each time and never cached.
    if (!m_fonte.glyphIndexesForChars(par, n, g, &quantos) || quantos < 1 || g[0] >= quint32(m_numGlifos))
        g[0] = 0;
    if (c < 0x10000)
        m_cmap[c] = g[0] + 1;
    return quint16(g[0]);
}

int FaceTrueType::avancoMilesimos(quint16 glifo) const
{
    return int(std::lround(avanco(glifo) * 1000.0));
}

QRawFont FaceTrueType::fonteQt(double pixels) const
{
    // Only the last size asked for is kept; asking with alternating sizes rebuilds the QRawFont
    // each time.
    if (m_fonteNoTamanho.pixelSize() != pixels || !m_fonteNoTamanho.isValid()) {
        m_fonteNoTamanho = m_fonte;
        m_fonteNoTamanho.setPixelSize(pixels);
    }
    return m_fonteNoTamanho;
}

FaceTrueType::Glifos FaceTrueType::glifos(const QString &texto, double pixels) const
{
    Glifos g;
    double x = 0;
    // Pen positions come from the design advances scaled to `pixels`, with no kerning, matching
    // what `largura` measures.
    paraCadaCaractere(texto, [&](char32_t c) {
        const quint16 gl = glifo(c);
        g.indices.append(gl);
        g.posicoes.append(QPointF(x, 0));
        x += avanco(gl) * pixels;
    });
    return g;
}

double FaceTrueType::largura(const QString &texto, double pt) const
{
    double soma = 0;
    paraCadaCaractere(texto, [&](char32_t c) { soma += avanco(glifo(c)); });
    // Sum of advances times points gives points; 25.4/72 turns them into millimetres. An advance
    // sum of 2.5 at 10 pt is 25 pt, about 8.82 mm.
    return soma * pt * (25.4 / 72.0);
}

QByteArray FaceTrueType::glifoBruto(quint16 g) const
{
    if (g >= m_numGlifos)
        return {};
    // Short `loca` entries hold half the offset, hence the doubling.
    const quint32 inicio = m_locaLonga ? u32(m_loca, qsizetype(g) * 4) : quint32(u16(m_loca, qsizetype(g) * 2)) * 2;
    const quint32 fim = m_locaLonga ? u32(m_loca, qsizetype(g + 1) * 4) : quint32(u16(m_loca, qsizetype(g + 1) * 2)) * 2;
    // A glyph with no outline (equal offsets, as for a blank) or with bad offsets comes back
    // empty.
    if (fim <= inicio || fim > quint32(m_glyf.size()))
        return {};
    return m_glyf.mid(inicio, fim - inicio);
}

QByteArray FaceTrueType::subconjunto(std::vector<quint16> glifos) const
{
    // Glyph 0 is put first when missing, so that new number 0 stays the missing-glyph box.
    if (glifos.empty() || glifos[0] != 0)
        glifos.insert(glifos.begin(), 0);
    // `novo` maps an old glyph number to its new one; -1 means not yet placed. Duplicates keep
    // their first position.
    std::vector<int> novo(std::max(1, m_numGlifos), -1);
    for (size_t i = 0; i < glifos.size(); ++i)
        if (glifos[i] < novo.size() && novo[glifos[i]] < 0)
            novo[glifos[i]] = int(i);

    QByteArray glyf, loca;
    loca.reserve(qsizetype(glifos.size() + 1) * 4);
    // The bound is read on every pass, so parts appended while a composite is handled are copied
    // in their turn, along with their own parts.
    for (size_t i = 0; i < glifos.size(); ++i) {
        QByteArray g = semInstrucoes(glifoBruto(glifos[i]));
        if (g.size() >= 10 && s16(g, 0) < 0) {
            // A composite glyph: its parts come along, and it points at their new numbers.
            componentes(g, [&](qsizetype pos) {
                const quint16 antigo = u16(g, pos + 2);
                if (antigo >= novo.size())
                    return;
                if (novo[antigo] < 0) {
                    novo[antigo] = int(glifos.size());
                    glifos.push_back(antigo);
                }
                por16(g, pos + 2, quint16(novo[antigo]));
            });
        }
        // Offsets are always written as 32-bit values, which the head change below declares, and
        // each glyph is padded to 4 bytes.
        mais32(loca, quint32(glyf.size()));
        glyf += g;
        while (glyf.size() % 4)
            glyf.append('\0');
    }
    mais32(loca, quint32(glyf.size()));

    const quint16 n = quint16(glifos.size());
    const int metricas = std::max<int>(1, std::min<int>(u16(m_hhea, 34), int(m_hmtx.size() / 4)));
    QByteArray hmtx;
    hmtx.reserve(qsizetype(n) * 4);
    for (quint16 antigo : glifos) {
        // Left side bearings of glyphs past the long metrics lie in the array that follows them, 2
        // bytes each.
        const qsizetype lsb = antigo < metricas ? qsizetype(antigo) * 4 + 2 : qsizetype(metricas) * 4 + 2 * (antigo - metricas);
        mais16(hmtx, antigo < m_avancosFonte.size() ? m_avancosFonte[antigo] : 0);
        mais16(hmtx, u16(m_hmtx, lsb));
    }
    QByteArray head = m_head, hhea = m_hhea, maxp = m_maxp;
    // The checksum adjustment is zeroed before sums are taken, as the format requires, and filled
    // in at the end.
    por16(head, 8, 0);
    por16(head, 10, 0);
    por16(head, 50, 1);   // long offsets in 'loca'
    por16(hhea, 34, n);
    por16(maxp, 4, n);

    struct Tabela {
        const char *etiqueta;
        const QByteArray *dados;
    };
    // Tags are kept in ascending order, which readers of the table directory rely on; empty tables
    // are left out.
    std::vector<Tabela> tabelas{{"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
                                {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
    std::erase_if(tabelas, [](const Tabela &t) { return t.dados->isEmpty(); });
    const quint16 quantas = quint16(tabelas.size());
    // `potencia` is the largest power of two not above the table count. With 6 tables it is 4,
    // giving 64, exponent 2 and 32 for the three directory fields.
    quint16 potencia = 1, expoente = 0;
    while (potencia * 2 <= quantas) {
        potencia *= 2;
        ++expoente;
    }
    QByteArray saida;
    mais32(saida, 0x00010000);
    mais16(saida, quantas);
    mais16(saida, quint16(potencia * 16));
    mais16(saida, expoente);
    mais16(saida, quint16(quantas * 16 - potencia * 16));
    // Table data starts after the 12-byte header and 16 bytes per directory entry, which is 108
    // for 6 tables.
    quint32 posicao = 12 + 16 * quantas;
    qsizetype posHead = 0;
    for (const Tabela &t : tabelas) {
        saida.append(t.etiqueta, 4);
        mais32(saida, somaTabela(*t.dados));
        mais32(saida, posicao);
        mais32(saida, quint32(t.dados->size()));
        if (t.dados == &head)
            posHead = posicao;
        posicao += quint32((t.dados->size() + 3) & ~3);
    }
    for (const Tabela &t : tabelas) {
        saida += *t.dados;
        while (saida.size() % 4)
            saida.append('\0');
    }
    // The adjustment makes the sum of the whole file come to the constant the TrueType format
    // fixes.
    const quint32 ajuste = 0xB1B0AFBAu - somaTabela(saida);
    por16(saida, posHead + 8, quint16(ajuste >> 16));
    por16(saida, posHead + 10, quint16(ajuste));
    return saida;
}
