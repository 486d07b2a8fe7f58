#!/usr/bin/env bash
# tests/support/certificados_cadsus.sh FOLDER: makes, when FOLDER does not hold them yet,
# the institution's client certificates of the national register's tests as PKCS#12 files,
# signed by the test authority of FOLDER (ca.pem, ca.key, made by ca_teste.sh first), with
# openssl. Every file's password is in senha.txt.
#   cliente.pfx          the institution's certificate, modern encryption (AES, SHA-256)
#   cliente-legado.pfx   the same certificate and key, encrypted the old way (RC2/3DES)
#   vencido.pfx          a certificate of the same authority that expired in 2021
#   outro.pfx            a valid certificate of another key (another thumbprint)
#   estranho.pfx         a valid certificate of another authority (estranha-ca.pem), which
#                        the token service does not know
# and cliente.id, vencido.id, outro.id, estranho.id: each certificate's SHA-1 thumbprint,
# upper-case hex, as the settings keep it; cliente.data and vencido.data: their expiry as
# "dd/mm/yyyy"; credenciais.txt: the user name and the password (random) of the
# credentials way, one a line, which the fake register accepts.
# Nothing of it is ever committed: the tests make theirs at run time, scripts/run in
# var/cadsus-teste/.
set -euo pipefail
folder="$1"
[ -s "$folder/cliente.pfx" ] && [ -s "$folder/estranho.pfx" ] && exit 0
cd "$folder"
senha="senha-de-teste-$(openssl rand -hex 8)"
printf '%s' "$senha" > senha.txt
printf 'hemocentro.teste\nbarramento-%s\n' "$(openssl rand -hex 8)" > credenciais.txt
chmod 600 senha.txt credenciais.txt
curve=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
printf 'basicConstraints=CA:FALSE\nextendedKeyUsage=clientAuth\n' > cliente.ext

assina() { # name subject [openssl ca dates]
  openssl req "${curve[@]}" -keyout "$1.key" -out "$1.csr" -subj "$2" 2>/dev/null
  openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -out "$1.pem" -days 3650 \
    -extfile cliente.ext 2>/dev/null
}
exporta() { # name pfx [extra options]
  local nome="$1" pfx="$2"; shift 2
  openssl pkcs12 -export -inkey "$nome.key" -in "$nome.pem" -out "$pfx" -passout "pass:$senha" "$@" 2>/dev/null
}
impressao() {
  openssl x509 -in "$1.pem" -noout -fingerprint -sha1 | sed -e 's/.*=//' -e 's/://g' | tr a-f A-F > "$1.id"
}

assina cliente "/CN=HEMOCENTRO MUNICIPAL DE TESTE:11222333000181"
exporta cliente cliente.pfx -keypbe AES-256-CBC -certpbe AES-256-CBC -macalg sha256
exporta cliente cliente-legado.pfx -legacy
impressao cliente
date -d "$(openssl x509 -in cliente.pem -noout -enddate | sed 's/.*=//')" +%d/%m/%Y | tr -d '\n' > cliente.data
assina outro "/CN=OUTRA INSTITUICAO DE TESTE:99888777000166"
exporta outro outro.pfx
impressao outro

# An expired one needs dates of the past: openssl ca takes them.
mkdir -p ca-db
: > ca-db/index.txt
echo 1000 > ca-db/serial
cat > ca-db/ca.cnf <<CNF
[ca]
default_ca = teste
[teste]
database = ca-db/index.txt
new_certs_dir = ca-db
serial = ca-db/serial
default_md = sha256
policy = livre
copy_extensions = none
[livre]
commonName = supplied
CNF
openssl req "${curve[@]}" -keyout vencido.key -out vencido.csr -subj "/CN=HEMOCENTRO VENCIDO DE TESTE" 2>/dev/null
openssl ca -batch -config ca-db/ca.cnf -cert ca.pem -keyfile ca.key -in vencido.csr -out vencido.pem -notext \
  -startdate 20200101000000Z -enddate 20210101000000Z -extfile cliente.ext 2>/dev/null
exporta vencido vencido.pfx
impressao vencido
printf '01/01/2021' > vencido.data

# Another authority, which the token service does not trust.
openssl req -x509 "${curve[@]}" -keyout estranha-ca.key -out estranha-ca.pem -days 3650 \
  -subj "/CN=Autoridade estranha de teste" -addext "basicConstraints=critical,CA:TRUE" 2>/dev/null
openssl req "${curve[@]}" -keyout estranho.key -out estranho.csr -subj "/CN=CLIENTE ESTRANHO" 2>/dev/null
openssl x509 -req -in estranho.csr -CA estranha-ca.pem -CAkey estranha-ca.key -CAcreateserial -out estranho.pem \
  -days 3650 -extfile cliente.ext 2>/dev/null
exporta estranho estranho.pfx
impressao estranho

rm -rf ./*.csr ./*.srl cliente.ext ca-db estranha-ca.key
chmod 600 ./*.key ./*.pfx
