#include "base/Progresso.h"
#include <gtest/gtest.h>
#include <thread>

TEST(Progresso, TextoComNumerosBrasileirosEPercentualInteiro)
{
    struct Caso { const char *etapa; qint64 feito, total; const char *esperado; };
    const Caso casos[] = {
        {"Processando", 1234, 60001, "Processando 1.234 de 60.001 (2%)"},
        {"Processando", 0, 8, "Processando 0 de 8 (0%)"},
        {"Gerando registros", 3, 8, "Gerando registros 3 de 8 (37%)"},
        {"Gerando registros", 8, 8, "Gerando registros 8 de 8 (100%)"},
        {"Processando", 1000000, 1000000, "Processando 1.000.000 de 1.000.000 (100%)"},
        {"Processando", 0, 0, "Processando 0 de 0 (100%)"},   // nothing to do is done
        {"", 1, 3, "1 de 3 (33%)"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(QString::fromUtf8(c.esperado), Progresso::texto(QString::fromUtf8(c.etapa), c.feito, c.total)) << c.esperado;
}

// A display is refreshed at the end of a part at once, and in between only once an interval has
// passed since the last refresh: not at every step.
TEST(Progresso, QuandoRedesenhar)
{
    Progresso p;
    p.iniciar(QStringLiteral("Processando"), 3);
    EXPECT_FALSE(p.avancar());
    EXPECT_FALSE(p.avancar());
    std::this_thread::sleep_for(std::chrono::milliseconds(Progresso::INTERVALO_MS + 50));
    EXPECT_TRUE(p.definir(2)) << "an interval passed";
    EXPECT_FALSE(p.definir(2));
    EXPECT_TRUE(p.avancar()) << "the end";
    EXPECT_EQ(QStringLiteral("Processando 3 de 3 (100%)"), p.texto());
}
