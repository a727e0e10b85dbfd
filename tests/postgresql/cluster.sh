#!/usr/bin/env bash
# The tests' throwaway PostgreSQL cluster, started and removed by CTest (a fixture):
#   cluster.sh iniciar ARQUIVO   initdb into a new temporary folder, start it on a free port of
#                                127.0.0.1 and write the admin connection string into ARQUIVO
#   cluster.sh parar ARQUIVO     stop it and remove the folder and ARQUIVO
# As root the server runs as the postgres system user (it refuses to run as root).
set -euo pipefail
acao=${1:?uso: cluster.sh iniciar|parar ARQUIVO}
arquivo=${2:?uso: cluster.sh iniciar|parar ARQUIVO}

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL não está instalado (pacote postgresql; rode ./configurar)" >&2
  exit 1
fi

como_dono() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

parar() {
  [ -f "$arquivo.pasta" ] || return 0
  local pasta
  pasta=$(cat "$arquivo.pasta")
  if [ -d "$pasta/dados" ]; then
    como_dono "$bin/pg_ctl" -D "$pasta/dados" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$pasta"
  rm -f "$arquivo" "$arquivo.pasta"
}

case "$acao" in
  iniciar)
    parar   # a cluster left by a killed run
    pasta=$(mktemp -d /tmp/quitanor-pg.XXXXXX)
    chmod 755 "$pasta"
    echo "$pasta" > "$arquivo.pasta"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$pasta"
    como_dono "$bin/initdb" -D "$pasta/dados" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$pasta/initdb.log" 2>&1 \
      || { cat "$pasta/initdb.log" >&2; exit 1; }
    # A free port: the kernel's pick, released just before the server takes it; tried again
    # when another program took it in between.
    for tentativa in 1 2 3 4 5; do
      porta=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
      if como_dono "$bin/pg_ctl" -D "$pasta/dados" -l "$pasta/servidor.log" -w -t 60 start \
           -o "-p $porta -c listen_addresses=127.0.0.1 -c unix_socket_directories=$pasta -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" >/dev/null; then
        echo "host=127.0.0.1 port=$porta user=postgres dbname=postgres" > "$arquivo"
        echo "cluster de teste em 127.0.0.1:$porta ($pasta)"
        exit 0
      fi
    done
    cat "$pasta/servidor.log" >&2
    exit 1
    ;;
  parar)
    parar
    ;;
  *)
    echo "uso: cluster.sh iniciar|parar ARQUIVO" >&2
    exit 2
    ;;
esac
