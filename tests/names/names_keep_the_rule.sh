#!/usr/bin/env bash
# Fails when a declaration in the sources gives a variable, parameter or member a name with a
# type prefix (bool bDone, int nCount, std::string strName, CFoo* pFoo, m_pHistory ...) that is
# not one of the names the design gives (design_names.txt). Other names are plain camelCase.
# Usage: names_keep_the_rule.sh SOURCE_DIR
set -euo pipefail
root=$1
allowed=$(dirname "$0")/design_names.txt

# A type (or the end of one: >, *, &), blanks, then the name, then what may follow a declared
# name.
declaration='[\w>*&]\s+[*&]*\K(m_|g_)?(b|n|i|p|str|sz|v|ll|u|e|h|dw)[A-Z]\w*(?=\s*[=;,)({\[:])'

found=$(find "$root" \( -name 'build*' -o -name '.*' \) -prune -o \
             \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 grep -onP "$declaration" |
        grep -vwFf <(grep -v '^#' "$allowed" | grep .) || true)
if [[ -n $found ]]; then
  echo "Type-prefixed names outside the design's names (rename them: bool found, int count," \
       "m_history):"
  echo "${found//$root\//}"
  exit 1
fi
