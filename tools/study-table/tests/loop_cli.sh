#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# study-table loop as a program: its table on the output stream with status
# 0, a misuse refused with status 2, nothing on the output and the message
# in the language the settings or --lang choose.
#   loop_cli.sh STUDY-TABLE
set -uo pipefail
tool=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$("$tool" loop first --integrator --kp 2 --margins)
[ $? -eq 0 ] || fail "--margins: status"
grep -qx 'phase_margin_deg,38.66828249253448228[0-9]*' <<<"$out" || fail "--margins: '$out'"
grep -qx 'gain_margin_db,inf' <<<"$out" || fail "--margins without a -180 crossing: '$out'"

# LANG|OPTIONS|ARGUMENTS|message (grep -F)
cases=(
  "fr_FR.UTF-8||loop first --kp 0 --margins|option --kp : 0 doit être strictement positif"
  "en_US.UTF-8||loop first --kp 0 --margins|option --kp: 0 must be strictly positive"
  "fr_FR.UTF-8|--lang en|loop first --delay -1 --margins|option --delay: -1 must not be negative"
  "en_US.UTF-8|--lang fr|loop first --corrector pd --margins|correcteur inconnu « pd » : p, pi, lead ou pid"
  "en_US.UTF-8||loop first --corrector lead --lead-ratio 1 --step|option --lead-ratio: 1 must be above 1"
  "en_US.UTF-8||loop first --delay 0.5 --poles|--poles: with a delay, the closed loop has infinitely many poles"
  "fr_FR.UTF-8||loop first --step --points 1|option --points : « 1 » n'est pas un nombre de points entier de 2 à 1000000"
  "en_US.UTF-8||loop first|missing output: --margins, --crossings, --step, --ramp, --bode, --nichols or --poles"
  "en_US.UTF-8||loop first --delay 1 --step --to 1e12|option --to: 1e12 s exceeds 300000 times the delay (1 s)"
)
for c in "${cases[@]}"; do
  IFS='|' read -r lang options arguments message <<<"$c"
  # shellcheck disable=SC2086 # the words are meant to be split
  out=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$lang" "$tool" $options $arguments 2>/tmp/loop_cli_err_$$)
  status=$?
  err=$(cat /tmp/loop_cli_err_$$)
  [ "$status" -eq 2 ] || fail "$arguments: status $status"
  [ -z "$out" ] || fail "$arguments: output '$out'"
  grep -qF -- "$message" <<<"$err" || fail "$lang $options $arguments: '$err', expected '$message'"
done
rm -f /tmp/loop_cli_err_$$
# The help lists the loop command, in English too.
help=$(env -u LANGUAGE -u LC_ALL LANG=fr_FR.UTF-8 "$tool" --help)
grep -q '^  study-table loop first --gain K --tau T' <<<"$help" || fail "help: no loop section"
help=$(env -u LANGUAGE -u LC_ALL LANG=en_US.UTF-8 "$tool" --help)
grep -q '^Corrected loop:' <<<"$help" || fail "English help: no loop section"
[ "$failures" -eq 0 ] && echo PASS
exit $((failures > 0))
