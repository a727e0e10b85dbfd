#!/usr/bin/env bash
# The cobranca program as a whole process on N Bradesco titles (default 100,000): wall time and
# peak memory of boletos, remessa and retorno (a return file of N details), each run three times,
# and of one PDF of M boletos (default 1,000). Inputs come from `motor_bench arquivos`.
#   bench/cobranca_bench.sh [BUILD] [N] [M]
set -euo pipefail
build=${1:-build}
n=${2:-100000}
m=${3:-1000}
bin="$build/bin"
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
"$bin/motor_bench" arquivos "$pasta" "$n"
"$bin/motor_bench" arquivos "$pasta/pdf" "$m"

medir() {
    local nome=$1
    shift
    for vez in 1 2 3; do
        /usr/bin/time -v "$@" >"$pasta/saida" 2>"$pasta/tempo" || { cat "$pasta/tempo" >&2; exit 1; }
        local relogio memoria
        relogio=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$pasta/tempo")
        memoria=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$pasta/tempo")
        cpu=$(sed -n "s/.*User time (seconds): //p" "$pasta/tempo")
        printf "%-26s relógio %-8s CPU %6ss %8.1f MiB  saída %s bytes\n" "$nome" "$relogio" "$cpu" "$(echo "$memoria / 1024" | bc -l)" \
            "$(stat -c %s "$pasta/saida")"
    done
}

echo "cobranca, $n títulos Bradesco (relógio m:ss, memória máxima, bytes na saída padrão)"
medir "boletos" "$bin/cobranca" boletos "$pasta/titulos.json"
medir "remessa" "$bin/cobranca" remessa "$pasta/titulos.json" "$pasta/saida.rem"
medir "retorno ($n linhas)" "$bin/cobranca" retorno "$pasta/titulos.json" "$pasta/retorno.ret"
if "$bin/cobranca" boletos --jsonl "$pasta/titulos.jsonl" >/dev/null 2>&1; then
    medir "boletos --jsonl" "$bin/cobranca" boletos --jsonl "$pasta/titulos.jsonl"
    medir "remessa --jsonl" "$bin/cobranca" remessa --jsonl "$pasta/titulos.jsonl" "$pasta/saida.rem"
fi
medir "pdf ($m boletos)" "$bin/cobranca" pdf "$pasta/pdf/titulos.json" "$pasta/saida.pdf"
echo "PDF: $(stat -c %s "$pasta/saida.pdf") bytes, $(( $(stat -c %s "$pasta/saida.pdf") / m )) bytes por página"
