#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs one of them with its seeds and
# dictionary. Findings land in build-fuzz/achados/.
#   fuzz/rodar.sh retorno|entrada [SEGUNDOS] [opções do libFuzzer...]
# Needs Debian's clang (apt-get install clang); SEGUNDOS defaults to 600.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
alvo=${1:?"uso: fuzz/rodar.sh retorno|entrada [SEGUNDOS] [opções do libFuzzer...]"}
segundos=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))
build=${QUITANOR_BUILD_FUZZ:-$raiz/build-fuzz}
case "$alvo" in retorno|entrada) ;; *) echo "alvo desconhecido: $alvo (retorno ou entrada)" >&2; exit 2 ;; esac

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUITANOR_FUZZ=ON
fi
cmake --build "$build" --target "fuzz_$alvo" -j "${JOBS:-2}"

# Seeds: the return fixtures, or the JSON examples (fixtures and the published boletos' inputs),
# with the cases kept from earlier findings.
sementes="$build/sementes/$alvo"
rm -rf "$sementes" && mkdir -p "$sementes" "$build/corpus/$alvo" "$build/achados"
if [ "$alvo" = retorno ]; then
  for f in "$raiz"/tests/fixtures/*/*.ret; do cp "$f" "$sementes/$(basename "$(dirname "$f")")-$(basename "$f")"; done
else
  for f in "$raiz"/tests/fixtures/*/*.json; do
    case "$f" in */vetores/*) continue ;; esac
    cp "$f" "$sementes/$(basename "$(dirname "$f")")-$(basename "$f")"
  done
  python3 - "$raiz/tests/fixtures/vetores" "$sementes" <<'PY'
import json, pathlib, sys
origem, destino = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
for arquivo in sorted(origem.glob("*.json")):
    for i, caso in enumerate(json.loads(arquivo.read_text(encoding="utf-8")).get("casos", [])):
        if "entrada" in caso:
            (destino / f"vetor-{arquivo.stem}-{i}.json").write_text(json.dumps(caso["entrada"], ensure_ascii=False), encoding="utf-8")
PY
fi
if [ -d "$raiz/tests/fixtures/achados/$alvo" ]; then cp "$raiz/tests/fixtures/achados/$alvo"/* "$sementes"/; fi

exec "$build/bin/fuzz_$alvo" "$build/corpus/$alvo" "$sementes" \
  -dict="$raiz/fuzz/$alvo.dict" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/achados/$alvo-" -print_final_stats=1 "$@"
