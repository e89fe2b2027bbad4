#!/bin/sh
# Writes the manual with this build's Content-Security-Policy sources on the line @QMAKER_CSP@:
# they change with the page's script and style, so the manual cannot hold them as written.
#   manual-with-csp.sh QMAKER IN OUT
set -eu
qmaker=$1 in=$2 out=$3
"$qmaker" --csp | sed 's/$/\r/' > "$out.csp"
sed -e '/^@QMAKER_CSP@\r$/{' -e "r $out.csp" -e 'd' -e '}' "$in" > "$out.tmp"
rm "$out.csp"
mv "$out.tmp" "$out"
