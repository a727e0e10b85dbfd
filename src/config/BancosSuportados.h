#pragma once
// The banks an account can be opened for, in the order the insert screen lists them.
#include <QString>
#include <array>

struct TBancos {
    const char16_t *Nome;
    int Numero;
};

inline constexpr std::array<TBancos, 9> BancosSuportados{{
    {u"Banco do Brasil", 1},
    {u"Santander", 33},
    {u"Cecred", 85},
    {u"Caixa Econômica", 104},
    {u"Bradesco", 237},
    {u"Itaú", 341},
    {u"HSBC", 399},
    {u"Safra", 422},
    {u"BANCOOB", 756},
}};

// The bank whose transmission code is asked for when an account is saved.
inline constexpr int NUMERO_SANTANDER = 33;
