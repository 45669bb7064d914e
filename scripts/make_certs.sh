#!/usr/bin/env bash
# A certificate authority of its own and a certificate it signs for servers on this machine
# (127.0.0.1 and localhost, usable for routes between servers too), for the test cluster and
# versus.sh. Made fresh at run time, never committed; keys readable by their owner only.
# Usage: make_certs.sh DIR. Writes DIR/ca.pem, DIR/ca-key.pem, DIR/server.pem, DIR/server-key.pem.
set -euo pipefail
dir=${1:?usage: make_certs.sh DIR}
mkdir -p "$dir"
cd "$dir"
umask 077
curve=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
openssl req -x509 "${curve[@]}" -keyout ca-key.pem -out ca.pem -days 30 -subj "/CN=tessaroo local CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
openssl req "${curve[@]}" -keyout server-key.pem -out server.csr -subj "/CN=localhost" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth,clientAuth\nbasicConstraints=CA:FALSE\n' > server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial -days 30 -extfile server.ext \
  -out server.pem 2>/dev/null
rm -f server.csr server.ext ca.srl
chmod 644 ca.pem server.pem
