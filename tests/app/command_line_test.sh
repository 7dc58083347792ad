#!/usr/bin/env bash
# Runs pelk and pelk-site with the command lines below and checks the exit status, which
# stream the text goes to and a piece of it. Usage: command_line_test.sh PELK PELK_SITE
# [WITH_WINDOW], WITH_WINDOW OFF for a build without the window (ON when left out).
set -uo pipefail
pelk=$1
pelk_site=$2
with_window=${3:-ON}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The price history of these runs goes to the scratch folder, not the user's own.
export XDG_DATA_HOME="$scratch/data"
failures=0

# expect STATUS STREAM TEXT -- COMMAND...: STREAM (stdout or stderr) holds TEXT, the other
# stream is empty. Standard input is empty unless SCRIPT is set.
expect() {
  local status=$1 stream=$2 text=$3
  shift 4
  printf '%b' "${SCRIPT:-}" | "$@" >"$scratch/stdout" 2>"$scratch/stderr"
  local got=$?
  local other=stderr
  [ "$stream" = stderr ] && other=stdout
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$text" "$scratch/$stream" || [ -s "$scratch/$other" ]; then
    echo "FAILED: $* (exit $got, expected $status with \"$text\" on $stream only)"
    sed 's/^/  stdout: /' "$scratch/stdout"
    sed 's/^/  stderr: /' "$scratch/stderr"
    failures=$((failures + 1))
  fi
}

expect 0 stdout "usage: pelk [--site ADDRESS]" -- "$pelk" --help
expect 0 stdout "-h, --help" -- "$pelk" -h
expect 0 stdout "pelk 1." -- "$pelk" --version
expect 0 stdout "usage: pelk-site [--port N]" -- "$pelk_site" --help
expect 0 stdout "usage: pelk-site [--port N]" -- "$pelk_site" -h
expect 0 stdout "pelk-site 1." -- "$pelk_site" --version

# Options in any order: --help and --version anywhere, also after Qt's options or a command;
# --help lists the script commands.
expect 0 stdout "pelk 1." -- "$pelk" -style Fusion --version
expect 0 stdout "pelk 1." -- "$pelk" --site 127.0.0.1:1 -platform offscreen --version
expect 0 stdout "usage: pelk [--site ADDRESS]" -- "$pelk" dump-list --help
expect 0 stdout "export markdown|csv FILE" -- "$pelk" --headless --help
for command in "search C" "find K KEYWORD" "pick C P" auto-pick delivery-fee undo \
  "report, copy-report" fit-only "history C" show; do
  expect 0 stdout "  $command" -- "$pelk" --help
done
SCRIPT='show\n' expect 0 stdout "total" -- "$pelk" --site 127.0.0.1:1 --headless
SCRIPT='show\n' expect 0 stdout "total" -- "$pelk" -style Fusion --verbose --headless --site 127.0.0.1:1 -reverse
SCRIPT='show\n' expect 0 stdout "total" -- "$pelk" --no-history --headless -platform=offscreen --site 127.0.0.1:1
expect 2 stderr "pelk dump-list: cannot read $scratch/none" -- "$pelk" --hex dump-list "$scratch/none"
expect 2 stderr "usage: pelk --headless" -- "$pelk" -frobnicate --headless

expect 2 stderr "pelk: unknown option --frobnicate" -- "$pelk" --frobnicate
expect 2 stderr "pelk: unknown command frobnicate" -- "$pelk" frobnicate
expect 2 stderr "pelk: --site needs an address" -- "$pelk" --site
expect 2 stderr "pelk: usage: pelk --headless" -- "$pelk" --headless --frobnicate
expect 2 stderr "pelk: cannot read $scratch/missing.txt: No such file or directory" -- \
  "$pelk" --headless "$scratch/missing.txt"
expect 2 stderr "pelk-site: unknown option --frobnicate" -- "$pelk_site" --frobnicate 1
# Qt's own options go to Qt, which takes those it knows: what it leaves is refused.
if [ "$with_window" = ON ]; then
  expect 2 stderr "pelk: unknown option -frobnicate" -- "$pelk" -platform offscreen -frobnicate
  expect 2 stderr "pelk: unknown option Fusion2" -- "$pelk" -style=Fusion -platform offscreen --verbose -reverse Fusion2
fi
expect 2 stderr "pelk-site: bad value for --port: 70000" -- "$pelk_site" --port 70000

# Site addresses: refused before anything starts, naming what was given and where (the window
# settles its site the same way, but a build without Qt has no window to try it on).
expect 2 stderr '--site: "ftp://127.0.0.1/" is not an http:// address' -- \
  "$pelk" --headless --site ftp://127.0.0.1/
expect 2 stderr '--site: "127.0.0.1:abc" has a port' -- "$pelk" --headless --site 127.0.0.1:abc
expect 2 stderr '--site: "http://127.0.0.1:8949/price_left.html" names a page' -- \
  "$pelk" --headless --site http://127.0.0.1:8949/price_left.html
expect 2 stderr 'PELK_SITE: "127.0.0.1:99999" has a port' -- env PELK_SITE=127.0.0.1:99999 "$pelk" --headless
SCRIPT='show\n' expect 0 stdout "total" -- "$pelk" --headless --site http://127.0.0.1:1/

# A site that cannot be reached: the message on standard output, the line that asked for it on
# standard error, exit status 3.
SCRIPT='search 0\n' expect 3 stdout "message" -- \
  sh -c '"$0" --headless --site 127.0.0.1:1 2>/dev/null' "$pelk"
SCRIPT='search 0\n' expect 3 stderr "line 1: http://127.0.0.1:1/" -- \
  sh -c '"$0" --headless --site 127.0.0.1:1 >/dev/null' "$pelk"
# A file that cannot be written: exit status 4, above the 3 of the site.
SCRIPT='search 0\nsave-list\n' expect 4 stderr "line 2: cannot write save.pelk" -- \
  sh -c 'cd "$1" && : >save.pelk && chmod 444 save.pelk && "$0" --headless --site 127.0.0.1:1 >/dev/null' \
  "$pelk" "$scratch"

# The request log: PELK_LOG=1 and --verbose write a line for the site that cannot be reached.
SCRIPT='search 0\n' expect 3 stderr "pelk: connect http://127.0.0.1:1/: failed" -- \
  sh -c '"$0" --headless --verbose --site 127.0.0.1:1 >/dev/null' "$pelk"
SCRIPT='search 0\n' expect 3 stderr "pelk: connect http://127.0.0.1:1/: failed" -- \
  sh -c 'PELK_LOG=1 "$0" --headless --site 127.0.0.1:1 >/dev/null' "$pelk"

# A link from the command line prints escaped in its error line (the runs above made the
# history file).
expect 1 stderr 'pelk: /x\x1b[2J\nY: not in the price history' -- "$pelk" history $'/x\e[2J\nY'

[ "$failures" -eq 0 ] || { echo "$failures command line(s) failed"; exit 1; }
echo "all command lines behaved"
