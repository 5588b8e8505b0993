#!/usr/bin/env bash
# Installs what is needed, builds, and starts Fendrik on its default program folder
# (build/dist/). Any arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -x build/dist/fendrik ]; then
    exec build/dist/fendrik "$@"
fi
echo "Built the program folder build/dist/. The search program fendrik is not built yet;"
echo "what there is to run:"
find build/dist -type f -perm -u+x | sed 's/^/  /'
