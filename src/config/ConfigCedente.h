#pragma once
// The work behind the beneficiary screen: where the data live (qel.ini [Geral] for a single
// store, the user's TabLoja row with several stores), reading them, checking them and storing
// them.
#include "config/Cedente.h"
#include <QString>
#include <optional>

class Contexto;

class ConfigCedente {
public:
    explicit ConfigCedente(Contexto &ctx);

    QString titulo() const;
    // The stored data, CNPJ reduced to its digits. nullopt when the store's row is missing
    // (the reason was shown): the screen then keeps what it shows.
    std::optional<DadosCedente> carregar();

    // "Salvar": true when the screen is to close (stored, not stored, or nothing to store);
    // false when the data have problems (listed to the user) and the screen stays open.
    // `dados` comes back trimmed, as the screen is to show it.
    bool salvar(DadosCedente &dados, bool alterado);
    // "Sair": with changes asks whether to drop them; keeping them saves.
    bool sair(DadosCedente &dados, bool alterado);

private:
    bool gravar(const DadosCedente &dados);
    std::vector<ChavePixConta> carregarChavesPix();

    Contexto &m_ctx;
};
