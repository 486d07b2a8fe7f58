#!/usr/bin/env bash
# scripts/install staged in a throw-away root: what it writes (the program and its files
# without the demo or the browser test packages, the systemd units with the limits the
# session cap needs, the settings for production with no secret of the example and a
# database password of its own), that the installed server refuses to start until the
# secrets are filled, and that a second install keeps the administrator's settings.
# Usage: install_test.sh <path of the built bancosangue>
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
binary="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
failures=0
check() { # check DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failures=$((failures + 1)); fi
}
has() { grep -qxF -- "$2" "$1"; }
lacks() { ! grep -qE -- "$2" "$1"; }

bash "$repo/scripts/install" --root "$root" --programa "$binary" --nome bancosangue.teste >"$root/out.txt"
opt="$root/opt/bancosangue"
ini="$root/etc/bancosangue/bancosangue.ini"
unit="$root/etc/systemd/system/bancosangue@.service"

check "the program and the copy script are installed" test -x "$opt/bin/bancosangue" -a -x "$opt/bin/bancosangue-backup"
check "the page's files are installed" test -f "$opt/share/bancosangue/files/js/app.js"
check "without the browser test packages" test ! -e "$opt/share/bancosangue/files/js/node_modules"
check "the schema and reference scripts" test -f "$opt/share/bancosangue/db/health/10-general.sql" -a \
  -f "$opt/share/bancosangue/db/reference/10-referencia.sql" -a -f "$opt/share/bancosangue/db/concede_acesso.sql"
check "never the demo rows" test ! -e "$opt/share/bancosangue/db/demo" -a ! -e "$opt/share/bancosangue/db/demo-photos"
check "the nginx example" test -f "$opt/share/bancosangue/nginx-bancosangue.conf" -a \
  -f "$opt/share/bancosangue/nginx-bancosangue-proxy.conf"

check "one process per port, as the system user" has "$unit" \
  "ExecStart=/opt/bancosangue/bin/bancosangue --config /etc/bancosangue/bancosangue.ini --porta %i"
check "the unit runs as bancosangue" has "$unit" "User=bancosangue"
check "restart on failure" has "$unit" "Restart=on-failure"
check "the open-file limit of 5000 sessions" has "$unit" "LimitNOFILE=32768"
check "the tasks of 5000 sessions" has "$unit" "TasksMax=12288"
check "the daily copy" has "$root/etc/systemd/system/bancosangue-backup.service" \
  "ExecStart=/opt/bancosangue/bin/bancosangue-backup --config /etc/bancosangue/bancosangue.ini --pasta /var/backups/bancosangue"
check "its timer" has "$root/etc/systemd/system/bancosangue-backup.timer" "OnCalendar=*-*-* 02:30:00"

check "settings readable by owner and group only" test "$(stat -c %a "$ini")" = 640
check "no development run" has "$ini" "PermiteDesign=N"
check "only behind the proxy" has "$ini" "Endereco=127.0.0.1"
check "the proxy trusted" has "$ini" "ProxiesConfiaveis=127.0.0.1"
check "the names browsers use" has "$ini" "NomesAceitos=bancosangue.teste"
check "the installed page files" has "$ini" "PastaArquivos=/opt/bancosangue/share/bancosangue/files"
check "the databases on the Firebird server" has "$ini" \
  "DataBase=127.0.0.1:/var/lib/firebird/3.0/data/bancosangue-saude.fdb"
for key in SenhaSYSDBA ChaveGeral ChavePortal ChaveSenha ChaveRelatorio ChaveConversor; do
  check "$key left to fill" has "$ini" "$key="
done
check "a database password of its own" grep -qE '^Senha=[0-9a-f]{48}$' "$ini"
senha="$(sed -n 's/^Senha=//p' "$ini")"
for base in Log Relatorios; do
  check "the ordinary login on the $base database" has "$ini" "Usuario$base=ZJXKRUV8"
  check "with its password" has "$ini" "Senha$base=$senha"
done
check "no secret of the example" lacks "$ini" '^(Senha|SenhaSYSDBA|ChaveGeral|ChavePortal|ChaveSenha|ChaveRelatorio|ChaveConversor)=(troca|masterkey|"#\*@!"|TROCARJA|TROCARCHAVE|trocar12345678)$'
check "not the development stand-in of the postal-code service" lacks "$ini" "^EnderecoBase=https://127.0.0.1:8078"

# The installed server does not start on these settings: it names what is missing.
set +e
QT_QPA_PLATFORM=offscreen "$opt/bin/bancosangue" --config "$ini" >"$root/run.txt" 2>&1
status=$?
set -e
check "the server refuses to start without its secrets" test "$status" = 2
check "and says which" grep -q "Preencha em $ini os segredos desta instalação: .*\[Criptografia\] ChaveGeral" "$root/run.txt"

# A second install keeps the settings the administrator filled.
sed -i 's/^ChaveGeral=$/ChaveGeral="#%&@"/' "$ini"
before="$(sha256sum <"$ini")"
bash "$repo/scripts/install" --root "$root" --programa "$binary" >"$root/out2.txt"
check "a second install keeps the settings" test "$before" = "$(sha256sum <"$ini")"
check "and leaves the new example beside the program" test -f "$opt/share/bancosangue/bancosangue.exemplo.ini"
check "whose database password is another" test "$(grep '^Senha=' "$ini")" != \
  "$(grep '^Senha=' "$opt/share/bancosangue/bancosangue.exemplo.ini")"

[ "$failures" -eq 0 ] || { cat "$root/run.txt" >&2; exit 1; }
