#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix that test-windows.sh prepared (WINEPREFIX),
# then stops that prefix's wineserver: Wine's helper processes hold our output open until
# then, and the serial suite's cable host may close its pseudo-terminals only afterwards.
set -uo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the prefix prepared by test-windows.sh}"
wine "$@"
status=$?
wineserver -k 2>/dev/null
wineserver -w
exit "$status"
