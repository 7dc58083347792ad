#!/usr/bin/env bash
# Fails when a declaration in the sources gives a variable, parameter or member a name with a
# type prefix (bool bDone, int nCount, std::string strName, CFoo* pFoo, m_pHistory ...) that is
# not one of the names the design gives that file (design_names.txt). Other names are plain
# camelCase.
# Usage: names_keep_the_rule.sh SOURCE_DIR [FILE TEXT]
# With FILE (a path from SOURCE_DIR) and TEXT, the check also reads TEXT as if FILE held it: a
# probe plants a declaration without touching the tree.
set -euo pipefail
root=$1
allowed=$(dirname "$0")/design_names.txt

# A type (or the end of one: >, *, &), blanks, then the name, then what may follow a declared
# name.
declaration='[\w>*&]\s+[*&]*\K(m_|g_)?(b|n|i|p|str|sz|v|ll|u|e|h|dw)[A-Z]\w*(?=\s*[=;,)({\[:])'

planted=""
if [[ $# -ge 3 ]]; then
  planted=$(mktemp -d)
  trap 'rm -rf "$planted"' EXIT
  mkdir -p "$planted/$(dirname "$2")"
  printf '%s\n' "$3" >"$planted/$2"
fi

# "file:line:name" for each declaration found, the file a path from the source root.
declared() {
  find "$root" \( -name 'build*' -o -name '.*' \) -prune -o \
       \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 grep -onP "$declaration" |
    sed "s|^$root/||"
  if [[ -n $planted ]]; then
    (cd "$planted" && grep -ronP "$declaration" . | sed 's|^\./||')
  fi
}

# "file name" for each name the design gives a file.
given() {
  grep -v '^#' "$allowed" | awk -F': *' 'NF == 2 { n = split($2, names, " ");
                                                   for (i = 1; i <= n; ++i) print $1 " " names[i] }'
}

declarations=$(declared)
found=$(awk -F: 'NR == FNR { given[$0]; next } !(($1 " " $3) in given)' <(given) - <<<"$declarations")
# A name listed for a file that no longer declares it is taken off the list.
stale=$(awk -F: 'NR == FNR { declared[$1 " " $3]; next } !($0 in declared)' - <(given) \
          <<<"$declarations")
status=0
if [[ -n $found ]]; then
  echo "Type-prefixed names outside the design's names for their files (rename them: bool found," \
       "int count, m_history; or, for a name the design gives, list the file in design_names.txt):"
  echo "$found"
  status=1
fi
if [[ -n $stale ]]; then
  echo "design_names.txt lists names their files no longer declare (take them off):"
  echo "$stale"
  status=1
fi
exit $status
