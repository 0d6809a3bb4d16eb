# How long a test waits for what it needs, for the tests that show a real
# window. Source it, then:
#
#   within_deadline COMMAND [ARGS...]
#
# runs the command again and again until it succeeds (returns 0) or
# `deadline` seconds have passed (returns 1). A wait ends as soon as what it
# waits for has come; the deadline only ends a wait for something that never
# comes, and holds on a machine many times slower than an idle one.
deadline=120

within_deadline() {
  local end=$((SECONDS + deadline))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}
