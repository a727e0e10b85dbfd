/*
 * Checks the mapping between occurrence kinds and the numeric codes stored for them. Named kinds
 * map to fixed codes, and every code from 0 to 180 maps to exactly one kind and back. Kinds
 * without a code yield a sentinel outside that range.
 */
#include "remessa/CodigoCobStatus.h"
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(CodigoCobStatus, CodigosGuardadosNaoSaoOrdinais)
{
    struct Caso {
        const char *tipo;
        int codigo;
    };
    // Each name is turned into the enum value by enumDeNome, and then checked both ways: kind to
    // code and code to kind.
    const Caso casos[] = {
        {"toRemessaRegistrar", 0},
        {"toRemessaBaixar", 1},
        {"toRemessaProtestar", 9},
        {"toRemessaExcluirSacadorAvalista", 39},
        {"toRetornoRegistroConfirmado", 40},
        {"toRetornoRegistroRecusado", 45},
        {"toRetornoLiquidado", 47},
        {"toRetornoBaixado", 56},
        {"toRetornoTituloEmSer", 69},
        {"toRetornoAlteracaoDadosRejeitados", 99},
        {"toRetornoTipoCobrancaAlterado", 140},
        {"toRetornoChequeCompensado", 169},
        {"toRetornoSustacaoEnvioCartorio", 180},
    };
    for (const Caso &c : casos) {
        const auto tipo = enumDeNome<TCobTipoOcorrencia>(QString::fromLatin1(c.tipo));
        ASSERT_TRUE(tipo.has_value()) << c.tipo;
        EXPECT_EQ(c.codigo, CodigoCobStatus(*tipo)) << c.tipo;
        EXPECT_EQ(tipo, TipoDoCodigoCobStatus(c.codigo)) << c.tipo;
    }
    // The enum value of this kind is 229 while its stored code is 40, so the stored code cannot be
    // taken from the enum's position.
    EXPECT_EQ(229, int(toRetornoRegistroConfirmado));
}

TEST(CodigoCobStatus, CadaCodigoDe0a180NomeiaUmTipoEVolta)
{
    std::set<int> tipos;
    for (int codigo = 0; codigo <= 180; ++codigo) {
        const auto tipo = TipoDoCodigoCobStatus(codigo);
        ASSERT_TRUE(tipo.has_value()) << codigo;
        // Inserting into the set fails when a smaller code already returned the same kind, which
        // would break the one-to-one mapping.
        EXPECT_TRUE(tipos.insert(int(*tipo)).second) << "tipo repetido no código " << codigo;
        EXPECT_EQ(codigo, CodigoCobStatus(*tipo)) << nomeEnum(*tipo).data();
    }
    // Remittance kinds take 0-39 and return kinds 40-180.
    for (int codigo = 0; codigo <= 180; ++codigo) {
        const QString nome = nomeEnum(*TipoDoCodigoCobStatus(codigo));
        // The split is checked by name prefix: every code below 40 must name a remittance kind,
        // and every other code must not.
        EXPECT_EQ(codigo < 40, nome.startsWith(QLatin1String("toRemessa"))) << codigo;
    }
    EXPECT_FALSE(TipoDoCodigoCobStatus(-1).has_value());
    EXPECT_FALSE(TipoDoCodigoCobStatus(181).has_value());
}

TEST(CodigoCobStatus, TiposSemCodigoDaoValorForaDaFaixa)
{
    int semCodigo = 0;
    for (int i = 0; i < QUANTIDADE_TCobTipoOcorrencia; ++i) {
        const auto tipo = TCobTipoOcorrencia(i);
        if (!TemCodigoCobStatus(tipo)) {
            ++semCodigo;
            EXPECT_EQ(SEM_CODIGO_COB_STATUS, CodigoCobStatus(tipo)) << nomeEnum(tipo).data();
        }
    }
    // Counts every enum value from 0 up to the kind count; 119 of them have no stored code.
    EXPECT_EQ(119, semCodigo);
    for (auto tipo : {toTipoOcorrenciaNenhum, toRemessaAlterarNumeroDiasProtesto, toRetornoLiquidadoOnLine,
                      toRetornoEstornoBaixaLiquidacao, toRetornoIOFInvalido})
        EXPECT_EQ(SEM_CODIGO_COB_STATUS, CodigoCobStatus(tipo)) << nomeEnum(tipo).data();
    // A value beyond the enum's range also yields the sentinel instead of failing.
    EXPECT_EQ(SEM_CODIGO_COB_STATUS, CodigoCobStatus(TCobTipoOcorrencia(300)));
}

} // namespace
