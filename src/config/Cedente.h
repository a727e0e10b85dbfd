#pragma once
// The beneficiary (the user's company) as the beneficiary screen edits it, and the checks its
// data must pass before they are stored.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The Pix key of one active bank account (kept in the module's table TabCobPixConta).
struct ChavePixConta {
    qint64 lkBanco = 0;
    QString conta;   // the account's name, as the screen lists it
    QString chave;
    bool operator==(const ChavePixConta &) const = default;
};

struct DadosCedente {
    QString cnpj;
    QString razaoSocial;
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString cidade;
    QString estado;
    QString cep;
    std::vector<ChavePixConta> chavesPix;

    // Surrounding blanks removed from every field.
    void aparar();
    bool operator==(const DadosCedente &) const = default;
};

// CNPJs that may be the beneficiary only in an installation with TabReq (they belong to the
// system's own maker and demonstration setups).
inline constexpr std::array<const char *, 2> CNPJS_RESERVADOS{"47512369000147", "63208194000135"};

// The 27 state codes, sorted.
const QStringList &UnidadesFederacao();

// Every problem of the data, one line each, in the order the user should fix them; empty when
// the data may be stored. Reduces the CEP to its digits and each Pix key to the form the DICT
// writes (the caller stores what is returned in `dados`). `temTabReq` lifts the reserved-CNPJ rule.
QStringList ProblemasCedente(DadosCedente &dados, bool temTabReq);

// The message that lists the problems.
QString MensagemProblemasCedente(const QStringList &problemas);
