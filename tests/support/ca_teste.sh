#!/usr/bin/env bash
# tests/support/ca_teste.sh FOLDER: makes, when FOLDER does not hold them yet, a test
# certificate authority (ca.pem, ca.key) and a server certificate it signed for 127.0.0.1
# and localhost (servidor.pem, servidor.key), with openssl. The fake postal-code service
# serves with the server's pair and the system trusts ca.pem alone. Nothing of it is ever
# committed: the tests make theirs at run time, scripts/run in var/cep-teste/.
set -euo pipefail
folder="$1"
[ -s "$folder/servidor.pem" ] && [ -s "$folder/servidor.key" ] && [ -s "$folder/ca.pem" ] && exit 0
mkdir -p "$folder"
chmod 700 "$folder"
cd "$folder"
curve=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
openssl req -x509 "${curve[@]}" -keyout ca.key -out ca.pem -days 3650 -subj "/CN=Autoridade de teste do CEP" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req "${curve[@]}" -keyout servidor.key -out servidor.csr -subj "/CN=127.0.0.1" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
  > servidor.ext
openssl x509 -req -in servidor.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out servidor.pem -days 3650 \
  -extfile servidor.ext 2>/dev/null
rm -f servidor.csr servidor.ext ca.srl
chmod 600 ca.key servidor.key
