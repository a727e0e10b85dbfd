// Bad return files never crash: every return fixture of every registered bank, mutated at random
// from a fixed seed (bytes changed, cut or inserted; lines shortened, joined, doubled or dropped;
// line ends changed; a byte-order mark; Ctrl-Z; fields filled with digits past any integer),
// goes through the reader of its bank. Each either reads or is refused with a message, in a
// bounded time, and a refused file leaves no title behind. A failing case is written to the
// temporary folder, to be kept as a regression case.
#include "../nucleo/Impressao.h"
#include "../nucleo/RetornoQualquerBanco.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace {

using retorno_qualquer::BancoRegistrado;

struct Fixture {
    QString nome;   // relative to the fixtures folder
    QByteArray bytes;
    const BancoRegistrado *banco;
};

std::vector<Fixture> fixturesDeRetorno()
{
    std::vector<Fixture> r;
    const QDir raiz(QStringLiteral(QUITANOR_FIXTURES));
    QDirIterator it(raiz.path(), {QStringLiteral("*.ret")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = f.readAll();
        r.push_back({raiz.relativeFilePath(caminho), bytes, retorno_qualquer::bancoDoHeader(bytes)});
    }
    std::sort(r.begin(), r.end(), [](const Fixture &a, const Fixture &b) { return a.nome < b.nome; });
    return r;
}

// The mutations, each small and named for the failure message. `g` is the case's own generator.
class Mutador {
public:
    explicit Mutador(uint64_t semente) : m_g(semente) {}

    QByteArray mutar(QByteArray a, QString &descricao)
    {
        const int vezes = 1 + int(sorteio(3));
        for (int i = 0; i < vezes; ++i) a = umaMutacao(std::move(a), descricao);
        return a;
    }

private:
    uint64_t sorteio(uint64_t n) { return n == 0 ? 0 : m_g() % n; }
    qsizetype posicao(const QByteArray &a) { return qsizetype(sorteio(uint64_t(a.size()) + 1)); }

    // Start and length (without terminator) of each line.
    static std::vector<std::pair<qsizetype, qsizetype>> linhas(const QByteArray &a)
    {
        std::vector<std::pair<qsizetype, qsizetype>> r;
        qsizetype inicio = 0;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a[i] != '\n') continue;
            const qsizetype fim = i > inicio && a[i - 1] == '\r' ? i - 1 : i;
            r.emplace_back(inicio, fim - inicio);
            inicio = i + 1;
        }
        if (inicio < a.size()) r.emplace_back(inicio, a.size() - inicio);
        return r;
    }

    QByteArray umaMutacao(QByteArray a, QString &d)
    {
        const auto ls = linhas(a);
        const auto linha = [&]() { return ls.empty() ? std::pair<qsizetype, qsizetype>{0, 0} : ls[sorteio(ls.size())]; };
        switch (sorteio(12)) {
        case 0: {   // bytes changed to any value
            const int n = 1 + int(sorteio(8));
            for (int i = 0; i < n && !a.isEmpty(); ++i) a[sorteio(uint64_t(a.size()))] = char(sorteio(256));
            d += QStringLiteral(" %1 bytes trocados;").arg(n);
            break;
        }
        case 1: {   // cut anywhere
            const qsizetype p = posicao(a);
            a.truncate(p);
            d += QStringLiteral(" cortado em %1;").arg(p);
            break;
        }
        case 2: {   // bytes inserted
            const qsizetype p = posicao(a);
            QByteArray novos;
            for (int i = 0, n = 1 + int(sorteio(6)); i < n; ++i) novos += char(sorteio(256));
            a.insert(p, novos);
            d += QStringLiteral(" %1 bytes inseridos em %2;").arg(novos.size()).arg(p);
            break;
        }
        case 3: {   // a line shortened
            const auto [inicio, tamanho] = linha();
            const qsizetype n = qsizetype(1 + sorteio(uint64_t(std::max<qsizetype>(tamanho, 1))));
            a.remove(inicio + std::max<qsizetype>(0, tamanho - n), std::min(n, tamanho));
            d += QStringLiteral(" linha em %1 encurtada em %2;").arg(inicio).arg(n);
            break;
        }
        case 4: {   // two lines joined
            const auto [inicio, tamanho] = linha();
            qsizetype fim = inicio + tamanho;
            while (fim < a.size() && (a[fim] == '\r' || a[fim] == '\n')) a.remove(fim, 1);
            d += QStringLiteral(" linha em %1 unida à seguinte;").arg(inicio);
            break;
        }
        case 5: {   // line ends
            static const char *const FINS[] = {"\n", "\r", "\n\r", "\r\r\n", ""};
            const int f = int(sorteio(5));
            a.replace("\r\n", FINS[f]);
            d += QStringLiteral(" fins de linha trocados (%1);").arg(f);
            break;
        }
        case 6: {   // a byte-order mark
            static const char *const MARCAS[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "\xEF\xBB"};
            const int m = int(sorteio(4));
            a.prepend(MARCAS[m]);
            d += QStringLiteral(" marca BOM %1;").arg(m);
            break;
        }
        case 7: {   // end-of-file marks, at the end or inside
            if (sorteio(2) == 0) a.append(QByteArray(1 + int(sorteio(3)), '\x1A'));
            else a.insert(posicao(a), '\x1A');
            d += QStringLiteral(" Ctrl-Z;");
            break;
        }
        case 8: {   // a field full of digits, past any 64-bit number
            const auto [inicio, tamanho] = linha();
            if (tamanho > 1) {
                const qsizetype p = inicio + qsizetype(sorteio(uint64_t(tamanho)));
                const qsizetype n = std::min<qsizetype>(inicio + tamanho - p, 10 + qsizetype(sorteio(20)));
                a.replace(p, n, QByteArray(n, '9'));
                d += QStringLiteral(" %1 noves em %2;").arg(n).arg(p);
            }
            break;
        }
        case 9: {   // a line doubled
            const auto [inicio, tamanho] = linha();
            a.insert(inicio, a.mid(inicio, tamanho) + "\r\n");
            d += QStringLiteral(" linha em %1 duplicada;").arg(inicio);
            break;
        }
        case 10: {   // a line dropped
            const auto [inicio, tamanho] = linha();
            qsizetype fim = inicio + tamanho;
            while (fim < a.size() && (a[fim] == '\r' || a[fim] == '\n')) ++fim;
            a.remove(inicio, fim - inicio);
            d += QStringLiteral(" linha em %1 removida;").arg(inicio);
            break;
        }
        default: {   // blanks or letters over part of a line
            const auto [inicio, tamanho] = linha();
            if (tamanho > 0) {
                const qsizetype p = inicio + qsizetype(sorteio(uint64_t(tamanho)));
                const qsizetype n = std::min<qsizetype>(inicio + tamanho - p, 1 + qsizetype(sorteio(12)));
                a.replace(p, n, QByteArray(n, sorteio(2) ? ' ' : 'X'));
                d += QStringLiteral(" %1 brancos/letras em %2;").arg(n).arg(p);
            }
            break;
        }
        }
        return a;
    }

    std::mt19937_64 m_g;
};

// Well above what a reader needs for a file of a few lines, even under the sanitizers: only a
// reader that loops or blows up reaches it.
constexpr qint64 LIMITE_MS = 5000;
constexpr int CASOS_POR_FIXTURE = 400;
constexpr uint64_t SEMENTE = 20260316;

QString guardarCaso(const Fixture &f, int caso, const QByteArray &bytes)
{
    QString nome = f.nome;
    nome.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString caminho = QDir::temp().filePath(QStringLiteral("retorno-mutado-%1-%2").arg(caso).arg(nome));
    QFile out(caminho);
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
    return caminho;
}

TEST(RetornoMutado, CadaBancoRegistradoTemFixtureDeRetorno)
{
    QSet<int> cobertos;
    for (const Fixture &f : fixturesDeRetorno()) {
        ASSERT_NE(f.banco, nullptr) << f.nome.toStdString() << ": o header não traz um banco registrado";
        cobertos.insert(f.banco->numero);
    }
    for (const BancoRegistrado &b : retorno_qualquer::bancos())
        EXPECT_TRUE(cobertos.contains(b.numero))
            << b.nome.toStdString() << " (" << b.numero << ") não tem retorno em tests/fixtures/<banco>/*.ret";
}

TEST(RetornoMutado, FixturesIntactasSaoLidas)
{
    for (const Fixture &f : fixturesDeRetorno()) {
        ASSERT_NE(f.banco, nullptr) << f.nome.toStdString();
        const auto r = retorno_qualquer::ler(f.banco->tipo, f.bytes);
        EXPECT_TRUE(r.lido) << f.nome.toStdString() << ": " << r.mensagem.toStdString();
        EXPECT_GT(r.titulos, 0) << f.nome.toStdString();
    }
}

TEST(RetornoMutado, LidoOuRecusadoComMensagemSemDeixarTitulos)
{
    const auto fixtures = fixturesDeRetorno();
    ASSERT_FALSE(fixtures.empty());
    int lidos = 0, recusados = 0;
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        const Fixture &f = fixtures[i];
        ASSERT_NE(f.banco, nullptr) << f.nome.toStdString();
        for (int caso = 0; caso < CASOS_POR_FIXTURE; ++caso) {
            Mutador m(SEMENTE * 1000003u + i * 10007u + uint64_t(caso));
            QString descricao;
            const QByteArray mutado = m.mutar(f.bytes, descricao);
            const std::string onde = f.nome.toStdString() + " caso " + std::to_string(caso) + ":" + descricao.toStdString();
            QElapsedTimer relogio;
            relogio.start();
            retorno_qualquer::Leitura r;
            try {
                r = retorno_qualquer::ler(f.banco->tipo, mutado);
            } catch (const std::exception &e) {
                ADD_FAILURE() << onde << "\nexceção fora do padrão: " << e.what() << "\nentrada: "
                              << guardarCaso(f, caso, mutado).toStdString();
                continue;
            }
            const qint64 ms = relogio.elapsed();
            EXPECT_LT(ms, LIMITE_MS) << onde << "\nentrada: " << guardarCaso(f, caso, mutado).toStdString();
            if (r.lido) {
                ++lidos;
                continue;
            }
            ++recusados;
            EXPECT_FALSE(r.mensagem.trimmed().isEmpty()) << onde;
            EXPECT_EQ(r.titulos, 0) << onde << "\nmensagem: " << r.mensagem.toStdString()
                                    << "\nentrada: " << guardarCaso(f, caso, mutado).toStdString();
        }
    }
    // The mutations must reach both ends, or the test proves little.
    std::printf("%d casos lidos, %d recusados\n", lidos, recusados);
    EXPECT_GT(lidos, 0);
    EXPECT_GT(recusados, 0);
}

} // namespace
