# How long each phase of a script took, so that a change that costs minutes shows at once.
# Sourced by scripts/test, scripts/fuzz and .ci/run:
#
#   phase_label="test"        names the script's phases in what is printed
#   phase NAME COMMAND...     runs the command, keeps how long it took, returns its status
#   trap phase_report EXIT    prints the phases and their total when the script ends, also
#                             when a phase failed
#
# With BS_PHASE_LOG naming a file (.ci/run sets it), each phase is also added to that file,
# one "LABEL: NAME<tab>SECONDS" line each, for the caller's own report.

phase_label="${phase_label:-$(basename "$0")}"
phase_lines=()
phase_total=0

phase_clock() {
  printf '%d:%02d' $(($1 / 60)) $(($1 % 60))
}

phase() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  local seconds=$((SECONDS - start))
  phase_lines+=("$name $(phase_clock "$seconds")")
  phase_total=$((phase_total + seconds))
  if [ -n "${BS_PHASE_LOG:-}" ]; then
    printf '%s: %s\t%d\n' "$phase_label" "$name" "$seconds" >>"$BS_PHASE_LOG"
  fi
  return "$status"
}

phase_report() {
  ((${#phase_lines[@]})) || return 0
  local joined
  joined="$(printf ', %s' "${phase_lines[@]}")"
  echo "$phase_label: ${joined:2} (total $(phase_clock "$phase_total"))"
}
