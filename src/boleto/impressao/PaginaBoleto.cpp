#include "boleto/impressao/PaginaBoleto.h"
#include "base/Textos.h"

#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "boleto/MensagensPadrao.h"
#include "boleto/RotinasTexto.h"
#include "boleto/impressao/CodigoBarrasI25.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>

namespace paginaBoleto {

QString tituloInstrucoes()
{
    return QStringLiteral("Instruções (Texto de responsabilidade do beneficiário.)");
}

QString enderecoSacado(const QString &logradouro, const QString &numero, const QString &complemento,
                       const QString &bairro, const QString &cidade, const QString &uf, const QString &cep)
{
    // No address at all prints nothing, rather than a line of separators.
    if ((logradouro + numero + complemento + bairro + cidade + uf + cep).trimmed().isEmpty())
        return {};
    return logradouro + QLatin1Char(' ') + numero + QLatin1Char(' ') + complemento + QStringLiteral(" - ") + bairro +
           QStringLiteral(", ") + cidade + QStringLiteral(" / ") + uf + QStringLiteral(" - ") + cep;
}

QString enderecoCedente(const TCobBoleto &cobBoleto)
{
    const TCobCedente &c = cobBoleto.Cedente();
    if ((c.Logradouro + c.NumeroRes + c.Complemento + c.Bairro + c.Cidade + c.UF + c.CEP + c.Telefone).trimmed().isEmpty())
        return {};
    return c.Logradouro + QLatin1Char(',') + c.NumeroRes + QLatin1Char(' ') +
           (c.Complemento.isEmpty() ? QString() : c.Complemento + QLatin1Char(' ')) + c.Bairro + QStringLiteral(", ") +
           c.Cidade + QLatin1Char('/') + c.UF + QLatin1Char(' ') + c.CEP + QStringLiteral(" Fone: ") + c.Telefone;
}

namespace {

QString prefixoDocumento(TCobPessoa pessoa)
{
    switch (pessoa) {
    case pFisica: return QStringLiteral("CPF: ");
    case pJuridica: return QStringLiteral("CNPJ: ");
    default: return QStringLiteral("DOC.: ");
    }
}

QString data(DataHora d) { return d.ehZero() ? QString() : d.paraTexto(); }

// The lines of a text, whatever its line breaks.
QStringList linhasDoTexto(const QString &texto)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    return texto.split(quebra);
}

} // namespace

PaginaBoleto montar(TCobBoleto &cob, TCobTitulo &t, const QImage &logo)
{
    TCobBanco &banco = cob.Banco();
    const TCobCedente &ced = cob.Cedente();
    PaginaBoleto pg;

    pg.codigoBarras = banco.MontarCodigoBarras(t);
    // The bars are drawn for exactly 44 digits: anything else would print a boleto no bank reads.
    if (pg.codigoBarras.size() != 44 || !IsDigitsOnly(pg.codigoBarras))
        throw ErroCobranca(QStringLiteral("Código de barras do documento %1 deve ter 44 dígitos: \"%2\"")
                               .arg(t.NumeroDocumento, pg.codigoBarras));
    pg.linhaDigitavel = banco.MontarLinhaDigitavel(pg.codigoBarras, t);

    for (const QString &linha : t.Mensagem)
        pg.instrucoes += linhasDoTexto(linha);
    AdicionarMensagensPadroes(cob, t, pg.instrucoes);

    pg.logo = logo;
    pg.nomeBanco = banco.Nome();
    const int digito = banco.Digito();
    pg.codigoBanco = QStringLiteral("%1-%2")
                         .arg(banco.Numero(), 3, 10, QLatin1Char('0'))
                         .arg(digito >= 10 ? QStringLiteral("X") : QString::number(digito));
    pg.localPagamento = t.LocalPagamento;
    pg.vencimento = data(t.Vencimento());
    pg.beneficiario = ced.Nome + QStringLiteral(" - ") + prefixoDocumento(ced.TipoInscricao) + ced.CNPJCPF();
    pg.enderecoBeneficiario = enderecoCedente(cob);
    pg.agenciaCodigo = banco.MontarCampoCodigoCedente(t);
    pg.dataDocumento = data(t.DataDocumento);
    pg.numeroDocumento = t.NumeroDocumento;
    pg.especieDoc = t.EspecieDoc;
    pg.aceite = t.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N");
    const DataHora processamento = !t.DataProcessamento.ehZero() ? t.DataProcessamento
                                   : !cob.Agora.ehZero()         ? cob.Agora
                                                                 : DataHora::deData(QDate::currentDate());
    pg.dataProcessamento = data(processamento);
    pg.nossoNumero = banco.MontarCampoNossoNumero(t);
    pg.usoBanco = t.UsoBanco;
    pg.carteira = banco.MontarCampoCarteira(t);
    pg.especie = t.EspecieMod.trimmed().isEmpty() ? QStringLiteral("R$") : t.EspecieMod;
    pg.valorDocumento = t.ValorDocumento() > Dinheiro() ? t.ValorDocumento().paraTextoBR(2) : QString();

    const TCobSacado &s = t.Sacado;
    pg.pagador = s.NomeSacado;
    pg.enderecoPagador = enderecoSacado(s.Logradouro, s.Numero, s.Complemento, s.Bairro, s.Cidade, s.UF, s.CEP);
    pg.documentoPagador = Textos::formatarInscricao(s.CNPJCPF);
    const TCobSacadoAvalista &a = s.SacadoAvalista;
    if (!a.NomeAvalista.isEmpty()) {
        pg.avalista = a.NomeAvalista + QStringLiteral(" - ") + prefixoDocumento(a.Pessoa) + QLatin1Char(' ') + a.CNPJCPF;
        pg.enderecoAvalista = enderecoSacado(a.Logradouro, a.Numero, a.Complemento, a.Bairro, a.Cidade, a.UF, a.CEP);
    }
    // A bank may give one text of several lines (Caixa's service numbers): one printed line each.
    for (const QString &texto : banco.OrientacoesBanco())
        pg.orientacoes += linhasDoTexto(texto);
    return pg;
}

namespace {

// Drawing in millimetres on a device of any resolution.
class Desenho {
public:
    explicit Desenho(QPainter &p) : m_p(p)
    {
        m_k = p.device()->logicalDpiX() / 25.4;
        m_linha = QPen(Qt::black, mm(0.2));
        m_linha.setCapStyle(Qt::FlatCap);
    }

    double mm(double v) const { return v * m_k; }
    QRectF r(double x, double y, double w, double h) const { return QRectF(mm(x), mm(y), mm(w), mm(h)); }
    QPainter &p() { return m_p; }

    static QFont fonte(const char *familia, double pt, bool negrito = false)
    {
        QFont f(QString::fromLatin1(familia));
        f.setStyleHint(qstrcmp(familia, "Courier New") == 0 ? QFont::TypeWriter : QFont::SansSerif);
        f.setPointSizeF(pt);
        f.setBold(negrito);
        // No ligatures: "fi" must stay two letters for whoever searches or copies the PDF text.
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    }

    void linha(double x1, double y1, double x2, double y2, double espessura = 0.2)
    {
        QPen pen = m_linha;
        pen.setWidthF(mm(espessura));
        m_p.setPen(pen);
        m_p.drawLine(QPointF(mm(x1), mm(y1)), QPointF(mm(x2), mm(y2)));
    }

    // Text inside a box: shrunk (down to 60 %) when it does not fit, and only then elided.
    void texto(const QRectF &rmm, const QString &t, QFont f, Qt::Alignment a)
    {
        if (t.isEmpty())
            return;
        const QRectF alvo = r(rmm.x(), rmm.y(), rmm.width(), rmm.height());
        QFontMetricsF fm(f, m_p.device());
        double largura = fm.horizontalAdvance(t);
        QString final = t;
        if (largura > alvo.width()) {
            const double fator = std::max(0.6, alvo.width() / largura);
            f.setPointSizeF(f.pointSizeF() * fator * 0.98);
            fm = QFontMetricsF(f, m_p.device());
            if (fm.horizontalAdvance(t) > alvo.width())
                final = fm.elidedText(t, Qt::ElideRight, alvo.width());
        }
        m_p.setFont(f);
        m_p.setPen(Qt::black);
        m_p.drawText(alvo, int(a) | Qt::TextSingleLine, final);
    }

    // A box of the grid: a small caption at the top and the value below it.
    void caixa(double x, double y, double w, double h, const QString &legenda, const QString &valor,
               Qt::Alignment a = Qt::AlignLeft, bool negrito = false)
    {
        m_p.setPen(m_linha);
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(r(x, y, w, h));
        texto(QRectF(x + 0.8, y + 0.3, w - 1.6, 2.4), legenda, fonte("Arial", 5.5), Qt::AlignLeft | Qt::AlignVCenter);
        texto(QRectF(x + 0.8, y + 2.7, w - 1.6, h - 3.0), valor, fonte("Arial", 8, negrito),
              a | Qt::AlignVCenter);
    }

private:
    QPainter &m_p;
    double m_k = 1;
    QPen m_linha;
};

constexpr double X0 = 9.0;   // left edge of the grid (the software-house text runs left of it)
constexpr double W = 198.0;  // grid width: up to the right margin
constexpr double RC = 48.0;  // right column
constexpr double L = W - RC;

struct Legendas {
    QString numeroDocumento, especieDoc, especie, pagador;
};

// The shared grid of both blocks; returns the y below it.
double grade(Desenho &d, double y, const PaginaBoleto &pg, const Legendas &leg)
{
    const double xR = X0 + L;
    // Row 1
    d.caixa(X0, y, L, 7, QStringLiteral("Local de Pagamento"), pg.localPagamento);
    d.caixa(xR, y, RC, 7, QStringLiteral("Vencimento"), pg.vencimento, Qt::AlignRight, true);
    y += 7;
    // Row 2: beneficiary with its address below
    d.caixa(X0, y, L, 10, QStringLiteral("Beneficiário"), QString());
    d.texto(QRectF(X0 + 0.8, y + 2.7, L - 1.6, 3.5), pg.beneficiario, Desenho::fonte("Arial", 8), Qt::AlignLeft | Qt::AlignVCenter);
    d.texto(QRectF(X0 + 0.8, y + 6.2, L - 1.6, 3.3), pg.enderecoBeneficiario, Desenho::fonte("Arial", 7),
            Qt::AlignLeft | Qt::AlignVCenter);
    d.caixa(xR, y, RC, 10, QStringLiteral("Agência / Código Beneficiário"), pg.agenciaCodigo, Qt::AlignRight);
    y += 10;
    // Row 3
    double x = X0;
    const struct { double w; QString legenda, valor; Qt::Alignment a; } linha3[] = {
        {28, QStringLiteral("Data do Documento"), pg.dataDocumento, Qt::AlignLeft},
        {38, leg.numeroDocumento, pg.numeroDocumento, Qt::AlignLeft},
        {22, leg.especieDoc, pg.especieDoc, Qt::AlignHCenter},
        {14, QStringLiteral("Aceite"), pg.aceite, Qt::AlignHCenter},
        {48, QStringLiteral("Data do Processamento"), pg.dataProcessamento, Qt::AlignLeft},
    };
    for (const auto &c : linha3) {
        d.caixa(x, y, c.w, 7, c.legenda, c.valor, c.a);
        x += c.w;
    }
    d.caixa(xR, y, RC, 7, QStringLiteral("Nosso Número"), pg.nossoNumero, Qt::AlignRight);
    y += 7;
    // Row 4 (the bank-use value is not printed in this layout)
    x = X0;
    const struct { double w; QString legenda, valor; Qt::Alignment a; } linha4[] = {
        {28, QStringLiteral("Uso do Banco"), QString(), Qt::AlignLeft},
        {22, QStringLiteral("Carteira"), pg.carteira, Qt::AlignHCenter},
        {16, leg.especie, pg.especie, Qt::AlignHCenter},
        {38, QStringLiteral("Quantidade"), QString(), Qt::AlignLeft},
        {46, QStringLiteral("Valor"), QString(), Qt::AlignLeft},
    };
    for (const auto &c : linha4) {
        d.caixa(x, y, c.w, 7, c.legenda, c.valor, c.a);
        x += c.w;
    }
    d.caixa(xR, y, RC, 7, QStringLiteral("( = ) Valor do Documento"), pg.valorDocumento, Qt::AlignRight, true);
    y += 7;
    // Row 5: instructions beside the five value boxes
    const double hValor = 6.0, hInstr = 5 * hValor;
    d.caixa(X0, y, L, hInstr, tituloInstrucoes(), QString());
    {
        // Six lines of fixed-pitch text; more lines, or longer ones, shrink the font so that
        // nothing the beneficiary wrote is lost.
        QFont f = Desenho::fonte("Courier New", 8);
        const double altura = hInstr - 3.3, largura = L - 1.6;
        const int n = std::max<int>(6, int(pg.instrucoes.size()));
        QFontMetricsF fm(f, d.p().device());
        double maior = 0;
        for (const QString &l : pg.instrucoes)
            maior = std::max(maior, fm.horizontalAdvance(l));
        double fator = std::min(1.0, d.mm(altura / n) / fm.lineSpacing());
        if (maior > 0)
            fator = std::min(fator, d.mm(largura) / maior);
        f.setPointSizeF(std::max(4.5, f.pointSizeF() * fator * 0.98));
        const double passo = std::min(altura / 6.0, altura / n);
        for (int i = 0; i < pg.instrucoes.size(); ++i)
            d.texto(QRectF(X0 + 0.8, y + 3.0 + i * passo, largura, passo), pg.instrucoes[i], f,
                    Qt::AlignLeft | Qt::AlignVCenter);
    }
    const QString valores[] = {QStringLiteral("( - ) Desconto / Abatimento"), QStringLiteral("( - ) Outras Deducoes"),
                               QStringLiteral("( + ) Mora / Multa / Juros"), QStringLiteral("( + ) Outros Acrescimos"),
                               QStringLiteral("( = ) Valor Cobrado")};
    for (int i = 0; i < 5; ++i)
        d.caixa(xR, y + i * hValor, RC, hValor, valores[i], QString());
    y += hInstr;
    // Row 6: payer
    d.caixa(X0, y, L, 10, leg.pagador, QString());
    d.texto(QRectF(X0 + 0.8, y + 2.7, L - 1.6, 3.5), pg.pagador, Desenho::fonte("Arial", 8), Qt::AlignLeft | Qt::AlignVCenter);
    d.texto(QRectF(X0 + 0.8, y + 6.2, L - 1.6, 3.3), pg.enderecoPagador, Desenho::fonte("Arial", 7),
            Qt::AlignLeft | Qt::AlignVCenter);
    d.caixa(xR, y, RC, 10, QStringLiteral("CPF / CNPJ"), pg.documentoPagador, Qt::AlignRight);
    y += 10;
    // Row 7: guarantor
    d.caixa(X0, y, L, 8, QString(), QString());
    d.texto(QRectF(X0 + 0.8, y + 0.6, 14, 3.2), QStringLiteral("Sacador/"), Desenho::fonte("Arial", 5.5), Qt::AlignLeft | Qt::AlignVCenter);
    d.texto(QRectF(X0 + 0.8, y + 3.8, 14, 3.2), QStringLiteral("Avalista:"), Desenho::fonte("Arial", 5.5), Qt::AlignLeft | Qt::AlignVCenter);
    d.texto(QRectF(X0 + 15, y + 0.6, L - 16, 3.4), pg.avalista, Desenho::fonte("Arial", 7), Qt::AlignLeft | Qt::AlignVCenter);
    d.texto(QRectF(X0 + 15, y + 4.0, L - 16, 3.4), pg.enderecoAvalista, Desenho::fonte("Arial", 7), Qt::AlignLeft | Qt::AlignVCenter);
    d.caixa(xR, y, RC, 8, QStringLiteral("Código de Baixa"), QString());
    return y + 8;
}

// Logo, bank code box and the text at the right of the head row.
double cabecalho(Desenho &d, double y, const PaginaBoleto &pg, const QString &direita, double ptDireita)
{
    const double h = 9.0;
    if (!pg.logo.isNull()) {
        const QRectF caixa = d.r(X0, y + 0.5, 40, h - 1.5);
        QSizeF tam = QSizeF(pg.logo.size()).scaled(caixa.size(), Qt::KeepAspectRatio);
        d.p().drawImage(QRectF(caixa.topLeft() + QPointF(0, (caixa.height() - tam.height()) / 2), tam), pg.logo);
    } else {
        // Without a logo file the bank is still named where its logo goes.
        d.texto(QRectF(X0, y + 1.5, 39, h - 1.5), pg.nomeBanco, Desenho::fonte("Arial", 11, true),
                Qt::AlignLeft | Qt::AlignVCenter);
    }
    d.linha(X0 + 40, y + 1.5, X0 + 40, y + h, 0.5);
    d.linha(X0 + 62, y + 1.5, X0 + 62, y + h, 0.5);
    d.texto(QRectF(X0 + 40, y + 1.5, 22, h - 1.5), pg.codigoBanco, Desenho::fonte("Arial", 15, true), Qt::AlignCenter);
    d.texto(QRectF(X0 + 63, y + 2.5, W - 63, h - 2.5), direita, Desenho::fonte("Arial", ptDireita, true),
            Qt::AlignRight | Qt::AlignVCenter);
    d.linha(X0, y + h, X0 + W, y + h, 0.5);
    return y + h;
}

} // namespace

void desenhar(QPainter &p, const PaginaBoleto &pg)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    Desenho d(p);

    if (!pg.softwareHouse.isEmpty()) {
        p.save();
        p.translate(d.mm(MARGEM_ESQUERDA_MM + 0.5), d.mm(ALTURA_MM - MARGEM_INFERIOR_MM));
        p.rotate(-90);
        p.setFont(Desenho::fonte("Arial", 6));
        p.drawText(QRectF(0, 0, d.mm(ALTURA_MM - MARGEM_SUPERIOR_MM - MARGEM_INFERIOR_MM), d.mm(3)),
                   Qt::AlignLeft | Qt::AlignTop, pg.softwareHouse);
        p.restore();
    }

    // Payer's receipt.
    double y = MARGEM_SUPERIOR_MM;
    y = cabecalho(d, y, pg, QStringLiteral("Recibo do Pagador"), 10);
    y = grade(d, y, pg, {QStringLiteral("Numero do Documento"), QStringLiteral("Especie Doc."), QStringLiteral("Especie"),
                         QStringLiteral("Pagador:")});
    const QFont pequena = Desenho::fonte("Arial", 6);
    const QString cheque[] = {QStringLiteral("Recebimento através do cheque número"),
                              QString(40, QLatin1Char(' ')) + QStringLiteral("do banco."),
                              QStringLiteral("Esta quitação só terá validade após o "),
                              QStringLiteral("pagamento do cheque pelo banco sacado.")};
    for (int i = 0; i < 4; ++i)
        d.texto(QRectF(X0, y + 1 + i * 2.8, 55, 2.8), cheque[i], pequena, Qt::AlignLeft | Qt::AlignVCenter);
    if (!pg.orientacoes.isEmpty()) {
        d.linha(X0 + 58, y + 1, X0 + L - 2, y + 1, 0.15);
        for (int i = 0; i < pg.orientacoes.size() && i < 5; ++i)
            d.texto(QRectF(X0 + 58, y + 1.5 + i * 2.6, L - 60, 2.6), pg.orientacoes[i], Desenho::fonte("Arial", 5.5),
                    Qt::AlignHCenter | Qt::AlignVCenter);
    }
    d.texto(QRectF(X0 + L, y + 1, RC, 3), QStringLiteral("Autenticação Mecânica"), pequena, Qt::AlignRight | Qt::AlignVCenter);
    y += 16;

    // Cut line.
    y += 3;
    {
        QPen pen(Qt::black, d.mm(0.2), Qt::DashLine);
        p.setPen(pen);
        p.drawLine(QPointF(d.mm(X0), d.mm(y)), QPointF(d.mm(X0 + W), d.mm(y)));
        d.texto(QRectF(X0 + W - 60, y - 3, 60, 2.6), QStringLiteral("Corte na linha pontilhada"), pequena,
                Qt::AlignRight | Qt::AlignVCenter);
    }
    y += 5;

    // Ficha de compensação.
    y = cabecalho(d, y, pg, pg.linhaDigitavel, 11.5);
    y = grade(d, y, pg, {QStringLiteral("Número do Documento"), QStringLiteral("Espécie Doc."), QStringLiteral("Espécie Moeda"),
                         QStringLiteral("Pagador")});
    d.texto(QRectF(X0 + L - 30, y + 0.5, RC + 30, 3), QStringLiteral("Autenticação - Ficha de Compensação"),
            Desenho::fonte("Arial", 6.5, true), Qt::AlignRight | Qt::AlignVCenter);
    // The bars start after a white quiet zone; nothing else is drawn around them.
    CodigoBarrasI25::desenhar(p, pg.codigoBarras, QPointF(d.mm(X0 + CodigoBarrasI25::ZONA_SILENCIO_MM), d.mm(y + 3)),
                              d.mm(CodigoBarrasI25::COMPRIMENTO_MM), d.mm(CodigoBarrasI25::ALTURA_MM));
    p.restore();
}

} // namespace paginaBoleto
