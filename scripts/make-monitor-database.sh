#!/usr/bin/env bash
# Builds an enciphered monitor database ("spectrum") from its XML source:
#   scripts/make-monitor-database.sh SOURCE.xml OUTPUT [KEY]
# The file is a random 16-byte vector followed by the XML enciphered with AES-128 in CFB-128
# mode. KEY (16 bytes of text) defaults to ZENTYR_MONITOR_DATABASE_KEY, then to the programs'
# default key (the "MonitorDatabaseKey" setting's default). It prints the version answer a
# server gives for the file: its MD5 digest, "-", its size in bytes.
# The key only keeps the file from being read at a glance; it is no protection.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 SOURCE.xml OUTPUT [KEY]" >&2
  exit 2
fi
source_file=$1
output=$2
key=${3:-${ZENTYR_MONITOR_DATABASE_KEY:-Mq4vTr8kWp2xLz6e}}

if [ "$(printf %s "$key" | wc -c)" -ne 16 ]; then
  echo "$0: the key must be 16 bytes" >&2
  exit 1
fi
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$source_file" || {
  echo "$0: $source_file is not a well-formed XML document" >&2
  exit 1
}

key_hex=$(printf %s "$key" | od -An -tx1 | tr -d ' \n')
vector=$(mktemp)
cipher=$(mktemp)
trap 'rm -f "$vector" "$cipher"' EXIT
openssl rand 16 > "$vector"
vector_hex=$(od -An -tx1 < "$vector" | tr -d ' \n')
openssl enc -aes-128-cfb -nosalt -K "$key_hex" -iv "$vector_hex" -in "$source_file" -out "$cipher"
cat "$vector" "$cipher" > "$output.tmp"
mv "$output.tmp" "$output"

digest=$(openssl dgst -md5 -r "$output" | cut -d' ' -f1)
size=$(wc -c < "$output" | tr -d ' ')
echo "$digest-$size"
